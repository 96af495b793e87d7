#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <chrono>
#include <optional>

// The memory a process holds in RAM (VmRSS), and the one line format in which the self-test and
// the start-up benchmark's bare window report it, so that the benchmark reads both alike.
namespace ResidentMemory {

// How long the first page stays drawn and settled before the memory counts as idle.
inline constexpr std::chrono::milliseconds idleQuietPeriod { 1000 };
inline constexpr char idleLabel[] = "idle";

// VmRSS in MiB read from the text of a /proc/<pid>/status file; nullopt when it has none.
std::optional<double> fromStatusText(QByteArrayView status);
// This process's own; nullopt where the system does not say.
std::optional<double> ofThisProcess();

// "resident memory <label>: <MiB, one decimal> MiB", without the line end.
QByteArray reportLine(QByteArrayView label, double mebibytes);
// The label and the MiB of such a line; nullopt for any other line.
struct Report {
    QByteArray label;
    double mebibytes = 0;
};
std::optional<Report> parseReportLine(QByteArrayView line);

} // namespace ResidentMemory
