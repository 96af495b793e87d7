#pragma once

#include <QCoroTask>
#include <QString>

class AuthProvider;
class UserProgressProvider;

// How a sign-in ended: done, or the text to show; `unverified` when the service refused it only
// because the address has not been confirmed with its code yet.
struct SignInOutcome {
    bool done = false;
    QString failure;
    bool unverified = false;
    bool succeeded() const { return done; }
};

// Attempts a sign-in (by password or by code) and then lets the learner's local name follow the
// account's. The outcome is the sign-in's: it stands even when the name cannot be stored, and
// that failure is logged, not shown as a failed sign-in.
QCoro::Task<SignInOutcome> completeSignIn(
    QCoro::Task<void> signingIn, AuthProvider& auth, UserProgressProvider& progress);
