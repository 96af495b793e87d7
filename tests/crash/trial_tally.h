#pragma once

#include <QString>
#include <QStringList>

// What a series of kill trials saw: how many ran, how often the kill landed while work was under
// way, and every inconsistency found afterwards.
struct TrialTally {
    QString name;
    int trials = 0;
    int killedMidWork = 0; // the child had started changing things when it was killed
    qint64 confirmed = 0;  // changes the child reported complete before its kill
    QStringList failures;

    void fail(int trial, const QString& what) { failures.append(QStringLiteral("trial %1: %2").arg(trial).arg(what)); }
    QString summary() const;
};
