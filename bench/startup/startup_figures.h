#pragma once

#include "startup/child_run.h"

#include <nlohmann/json.hpp>
#include <vector>

// The runs of one benchmark and the figures made of them.
struct StartupRuns {
    QString platform;
    std::vector<ChildRun> app;  // one per round, each started with the self-test and no tour
    std::vector<ChildRun> bare; // one per round, interleaved with the app's
    ChildRun touring;           // one more run of the app through 1 + repeatedTours tours
    int repeatedTours = 0;
};

// The middle value; the mean of the two middle ones for an even count. Throws
// std::invalid_argument for none.
double median(std::vector<double> values);

// The memory a run reported under `label`; throws ChildRunError when it reported none.
double memoryOf(const ChildRun& run, const QByteArray& label);

// One JSON object: the medians of first frame and idle memory for the app and the bare window,
// their ratios, the app's memory after the first tour of every page and how much it grew over
// the repeated tours. Throws ChildRunError when a run lacks a figure.
nlohmann::ordered_json startupFigures(const StartupRuns& runs);
