/*
 * Formats the counters of a kill series and its number of failures as text.
 */
#include "trial_tally.h"

QString TrialTally::summary() const
{
    return QStringLiteral("%1: %2 trials, %3 killed mid-work, %4 confirmed changes, %5 failures")
        .arg(name)
        .arg(trials)
        .arg(killedMidWork)
        .arg(confirmed)
        .arg(failures.size());
}
