/*
 * Runs one program to its end and turns its standard output into a first frame time and memory
 * readings. runChild reads the clock just before the spawn, and parseChildOutput subtracts that
 * moment from the one the child printed, which works because both come from the same monotonic
 * clock. Failures at either stage leave as ChildRunError.
 */
#include "startup/child_run.h"

#include "core/utils/resident_memory.h"
#include "first_frame_report.h"

#include <QProcess>

ChildRun parseChildOutput(QByteArrayView output, std::chrono::steady_clock::time_point spawned)
{
    ChildRun run;
    // A separate flag, since firstFrameMs starts at 0 and could not tell a missing report from an
    // instant one.
    bool framed = false;
    const QByteArrayView framePrefix(FirstFrameReport::linePrefix);
    for (const QByteArray& line : output.toByteArray().split('\n')) {
        if (line.startsWith(framePrefix)) {
            bool number = false;
            const qlonglong nanoseconds = line.sliced(framePrefix.size()).trimmed().toLongLong(&number);
            if (!number)
                throw ChildRunError("unreadable first frame line: " + line.toStdString());
            const std::chrono::steady_clock::time_point frame { std::chrono::nanoseconds(nanoseconds) };
            if (frame < spawned)
                throw ChildRunError("first frame reported before the process was started");
            // A frame at 5,250,000,000 ns after a spawn at 5,000,000,000 ns gives 250.0; a
            // repeated line replaces the earlier value.
            run.firstFrameMs = std::chrono::duration<double, std::milli>(frame - spawned).count();
            framed = true;
        } else if (const auto report = ResidentMemory::parseReportLine(line)) {
            run.memoryMiB[report->label] = report->mebibytes;
        }
    }
    if (!framed)
        throw ChildRunError("no first frame reported");
    return run;
}

ChildRun runChild(const ChildCommand& command)
{
    QProcessEnvironment environment = command.environment;
    environment.insert(QLatin1String(FirstFrameReport::variable), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const std::string name = command.program.toStdString();

    // Read before start(), so that the cost of creating the process counts towards the first
    // frame.
    const auto spawned = std::chrono::steady_clock::now();
    process.start(command.program, command.arguments);
    if (!process.waitForStarted(int(command.timeout.count())))
        throw ChildRunError(name + " did not start: " + process.errorString().toStdString());
    if (!process.waitForFinished(int(command.timeout.count()))) {
        process.kill();
        // Lets the killed child end before the QProcess is destroyed.
        process.waitForFinished();
        throw ChildRunError(name + " took longer than " + std::to_string(command.timeout.count()) + " ms");
    }
    const QByteArray output = process.readAllStandardOutput();
    const QByteArray errors = process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw ChildRunError(name + " failed (exit code " + std::to_string(process.exitCode()) + "):\n"
            + output.toStdString() + errors.toStdString());
    try {
        return parseChildOutput(output, spawned);
    } catch (const ChildRunError& error) {
        // Adds the program's name and its error stream, which parseChildOutput is not given.
        throw ChildRunError(name + ": " + error.what() + "\n" + output.toStdString() + errors.toStdString());
    }
}
