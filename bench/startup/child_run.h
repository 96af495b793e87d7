#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>
#include <map>
#include <stdexcept>

// One start of a program run by the host, timed from outside: the host says when its first frame
// was swapped, the program what its resident memory was and when.
struct ChildCommand {
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    std::chrono::milliseconds timeout;
};

struct ChildRun {
    double firstFrameMs = 0;                // from the spawn to the first frame swapped
    std::map<QByteArray, double> memoryMiB; // by the label of its report, "idle", "after tour 1", …
};

class ChildRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a finished child said on standard output, for a spawn at `spawned`. Throws ChildRunError
// when it did not report its first frame, or reported one before it was started.
ChildRun parseChildOutput(QByteArrayView output, std::chrono::steady_clock::time_point spawned);

// Starts the command with the first frame report asked for, waits for it to end and reads what
// it said. Throws ChildRunError, with the child's output, when it cannot start, takes longer
// than its timeout (it is then killed), exits other than with 0, or reports no first frame.
ChildRun runChild(const ChildCommand& command);
