/*
 * Reads the process's resident memory from the Linux status file and converts it to and from a
 * one-line report. Writer and parser share the same prefix and unit, so a change to either
 * constant applies to both. Input that cannot be read or does not fit the format gives an empty
 * optional, never a zero.
 */
#include "core/utils/resident_memory.h"

#include <QFile>

namespace ResidentMemory {

namespace {

    constexpr QByteArrayView reportPrefix = "resident memory ";
    constexpr QByteArrayView reportUnit = " MiB";

} // namespace

std::optional<double> fromStatusText(QByteArrayView status)
{
    // The line reads "VmRSS:\t  123456 kB".
    constexpr QByteArrayView key = "VmRSS:";
    for (const QByteArrayView line : QByteArray::fromRawData(status.data(), status.size()).split('\n')) {
        if (!line.startsWith(key))
            continue;
        const QByteArrayView rest = line.sliced(key.size()).trimmed();
        if (!rest.endsWith(" kB"))
            return std::nullopt;
        bool number = false;
        const qulonglong kibibytes = rest.chopped(3).trimmed().toULongLong(&number);
        if (!number)
            return std::nullopt;
        // 123456 kB come out as 120.5625 MiB.
        return double(kibibytes) / 1024.0;
    }
    return std::nullopt;
}

std::optional<double> ofThisProcess()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromStatusText(status.readAll());
}

QByteArray reportLine(QByteArrayView label, double mebibytes)
{
    // One decimal is written, so 120.5625 reads back as 120.6.
    return reportPrefix.toByteArray() + label.toByteArray() + ": " + QByteArray::number(mebibytes, 'f', 1)
        + reportUnit.toByteArray();
}

std::optional<Report> parseReportLine(QByteArrayView line)
{
    line = line.trimmed();
    // The last colon separates the figure, so a label may hold one itself: "start: idle: 120.6
    // MiB" after the prefix gives the label "start: idle".
    const qsizetype colon = line.lastIndexOf(QByteArrayView(": "));
    // The colon must lie at least one character past the prefix, which refuses an empty label as
    // well as a line with no colon.
    if (!line.startsWith(reportPrefix) || !line.endsWith(reportUnit) || colon < reportPrefix.size() + 1)
        return std::nullopt;
    bool number = false;
    const QByteArrayView figure = line.sliced(colon + 2, line.size() - colon - 2 - reportUnit.size());
    const double mebibytes = figure.toByteArray().toDouble(&number);
    if (!number || mebibytes < 0)
        return std::nullopt;
    return Report { line.sliced(reportPrefix.size(), colon - reportPrefix.size()).toByteArray(), mebibytes };
}

} // namespace ResidentMemory
