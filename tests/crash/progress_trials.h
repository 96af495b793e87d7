#pragma once

#include "trial_tally.h"

#include <random>

// The child's side: makes progress changes in rounds (a test result, a bookmark, a crash-course
// day, the display name) over the preferences file at `file`, and after each round is on disk
// prints its number. Runs until killed.
int runProgressWriter(const QString& file);

// The parent's side: starts `program progress-writer FILE` `trials` times, each over a copy of a
// seeded file, kills it with SIGKILL at a random moment, then checks that the file opens, holds
// everything seeded and every reported round, and is exactly the state after some prefix of the
// changes.
TrialTally runProgressTrials(const QString& program, int trials, std::mt19937& random);
