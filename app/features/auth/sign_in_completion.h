#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

class AuthProvider;
class UserProgressProvider;

// Awaits a sign-in (by password or by code) and then lets the learner's local name follow the
// account's. Gives the sign-in's failure text, or nothing when it succeeded. The sign-in stands
// even when the name cannot be stored: that failure is logged, not shown as a failed sign-in.
QCoro::Task<std::optional<QString>> completeSignIn(QCoro::Task<void> signingIn, AuthProvider& auth,
    UserProgressProvider& progress);
