#pragma once

#include "core/utils/awaited_action.h"

#include <QCoroTask>

class AuthProvider;
class UserProgressProvider;

// Attempts a sign-in (by password or by code) and then lets the learner's local name follow the
// account's. The outcome is the sign-in's: it stands even when the name cannot be stored, and
// that failure is logged, not shown as a failed sign-in.
QCoro::Task<Outcome<void>> completeSignIn(
    QCoro::Task<void> signingIn, AuthProvider& auth, UserProgressProvider& progress);
