#pragma once

#include "trial_tally.h"

#include <random>

// Starts the service program over one data folder `trials` times; each time it first checks the
// accounts the previous run was making, then registers and verifies new accounts as fast as it
// can until the service is killed with SIGKILL at a random moment. After each kill the service
// must start on its database again and every account be wholly there (it signs in, or, not yet
// verified, takes a new code and verifies) or wholly absent.
TrialTally runServiceTrials(const QString& servicePath, int trials, std::mt19937& random);
