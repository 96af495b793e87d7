/*
 * Condenses a benchmark's runs into one flat JSON object. The app and bare runs go through
 * medianOf, so that a single slow round hardly moves a figure, while the touring run is read
 * directly by its tour labels. Figures keep full precision until they are written, so the ratios
 * come from unrounded values.
 */
#include "startup/startup_figures.h"

#include "core/utils/resident_memory.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

QByteArray afterTour(int tour)
{
    return "after tour " + QByteArray::number(tour);
}

double rounded(double value)
{
    // Two decimals: 123.456 becomes 12345.6, then 12346, then 123.46.
    return std::round(value * 100.0) / 100.0;
}

template <typename Figure>
double medianOf(const std::vector<ChildRun>& runs, const Figure& figure)
{
    std::vector<double> values;
    for (const ChildRun& run : runs)
        values.push_back(figure(run));
    // No runs means no values, and median() then throws std::invalid_argument.
    return median(std::move(values));
}

} // namespace

double median(std::vector<double> values)
{
    if (values.empty())
        throw std::invalid_argument("the median of no values");
    std::sort(values.begin(), values.end());
    // For 4, 1, 3, 2 the middle index is 2, so the result is (2 + 3) / 2 = 2.5.
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double memoryOf(const ChildRun& run, const QByteArray& label)
{
    const auto found = run.memoryMiB.find(label);
    if (found == run.memoryMiB.end())
        throw ChildRunError("no resident memory reported " + label.toStdString());
    return found->second;
}

nlohmann::ordered_json startupFigures(const StartupRuns& runs)
{
    const QByteArray idle(ResidentMemory::idleLabel);
    const auto firstFrame = [](const ChildRun& run) { return run.firstFrameMs; };
    const auto idleMemory = [&](const ChildRun& run) { return memoryOf(run, idle); };

    const double appFrame = medianOf(runs.app, firstFrame);
    const double bareFrame = medianOf(runs.bare, firstFrame);
    const double appIdle = medianOf(runs.app, idleMemory);
    const double bareIdle = medianOf(runs.bare, idleMemory);
    const double afterPages = memoryOf(runs.touring, afterTour(1));
    // With 20 repeated tours this is tour 21 minus tour 1, so what the first tour loads is left
    // out; it is negative when memory shrank.
    const double growth = memoryOf(runs.touring, afterTour(1 + runs.repeatedTours)) - afterPages;

    nlohmann::ordered_json figures;
    figures["platform"] = runs.platform.toStdString();
    figures["rounds"] = runs.app.size();
    figures["first_frame_app_ms"] = rounded(appFrame);
    figures["first_frame_bare_ms"] = rounded(bareFrame);
    figures["first_frame_ratio"] = rounded(appFrame / bareFrame);
    figures["rss_app_idle_mb"] = rounded(appIdle);
    figures["rss_bare_idle_mb"] = rounded(bareIdle);
    figures["rss_idle_ratio"] = rounded(appIdle / bareIdle);
    figures["rss_app_after_pages_mb"] = rounded(afterPages);
    figures["rss_after_pages_ratio"] = rounded(afterPages / bareIdle);
    figures["repeated_tours"] = runs.repeatedTours;
    // Named for the full run; with fewer repeated tours it is the growth over those.
    figures["rss_app_growth_20_tours_mb"] = rounded(growth);
    return figures;
}
