#pragma once

#include "core/di/app_paths.h"

#include <memory>

class AccountProgressRepository;
class JeeRepository;

// The two process-wide repositories, each set exactly once at start-up.
class ServiceLocator {
public:
    // Creates one LocalJeeRepository and one AccountProgressRepository, in that order.
    // A second call fails, naming the slot, and leaves the first repositories in place.
    static void init(const AppPaths& paths);

    static void setJeeRepository(std::unique_ptr<JeeRepository> repository);
    static void setUserProgressRepository(std::unique_ptr<AccountProgressRepository> repository);

    // Reading a slot before init is a programming error.
    static JeeRepository& jeeRepository();
    // The progress of the account in use; CurrentAccount moves it from one account to the next.
    static AccountProgressRepository& userProgressRepository();
    static const AppPaths& paths();
};
