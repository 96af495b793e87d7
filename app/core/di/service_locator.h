#pragma once

#include "core/di/app_paths.h"

#include <memory>

class JeeRepository;
class UserProgressRepository;

// The two process-wide repositories, each set exactly once at start-up.
class ServiceLocator {
public:
    // Creates one LocalJeeRepository and one LocalUserProgressRepository, in that order.
    // A second call fails, naming the slot, and leaves the first repositories in place.
    static void init(const AppPaths& paths);

    static void setJeeRepository(std::unique_ptr<JeeRepository> repository);
    static void setUserProgressRepository(std::unique_ptr<UserProgressRepository> repository);

    // Reading a slot before init is a programming error.
    static JeeRepository& jeeRepository();
    static UserProgressRepository& userProgressRepository();
    static const AppPaths& paths();
    // Where the signed-in student's unfinished test is kept.
    static QString attemptFolder();
};
