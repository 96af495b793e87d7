/*
 * Holds the process-wide repositories and paths in one static object behind the ServiceLocator
 * functions. init() goes through the public setters, so a repository set earlier makes it throw.
 * The setters take ownership, and the getters hand out references into the slots.
 */
#include "core/di/service_locator.h"

#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/local_user_progress_repository.h"

#include <QFileInfo>
#include <stdexcept>

namespace {

struct Slots {
    std::unique_ptr<JeeRepository> jeeRepository;
    std::unique_ptr<UserProgressRepository> userProgressRepository;
    AppPaths paths;
};

// Created on the first call, so it does not depend on the order in which other static objects are
// initialised.
Slots& locatorSlots()
{
    static Slots instance;
    return instance;
}

// Throws before the move, so a filled slot keeps its object and references already handed out stay
// valid.
template <typename T>
void fill(std::unique_ptr<T>& slot, std::unique_ptr<T> value, const char* name)
{
    if (slot)
        throw std::logic_error(std::string(name) + " is already set");
    slot = std::move(value);
}

// Throws for an empty slot instead of dereferencing null.
template <typename T>
T& read(const std::unique_ptr<T>& slot, const char* name)
{
    if (!slot)
        throw std::logic_error(std::string(name) + " is read before ServiceLocator.init");
    return *slot;
}

} // namespace

void ServiceLocator::init(const AppPaths& paths)
{
    setJeeRepository(std::make_unique<LocalJeeRepository>(paths.assetRoot));
    setUserProgressRepository(
        std::make_unique<LocalUserProgressRepository>(PreferencesStore::forFile(paths.preferencesFile)));
    // Stored last: when a setter above throws, the earlier paths remain.
    locatorSlots().paths = paths;
}

void ServiceLocator::setJeeRepository(std::unique_ptr<JeeRepository> repository)
{
    fill(locatorSlots().jeeRepository, std::move(repository), "jeeRepository");
}

void ServiceLocator::setUserProgressRepository(std::unique_ptr<UserProgressRepository> repository)
{
    fill(locatorSlots().userProgressRepository, std::move(repository), "userProgressRepository");
}

JeeRepository& ServiceLocator::jeeRepository()
{
    return read(locatorSlots().jeeRepository, "jeeRepository");
}

UserProgressRepository& ServiceLocator::userProgressRepository()
{
    return read(locatorSlots().userProgressRepository, "userProgressRepository");
}

// Does not throw before init(), unlike the repositories; the paths are then empty strings.
const AppPaths& ServiceLocator::paths()
{
    return locatorSlots().paths;
}

QString ServiceLocator::attemptFolder()
{
    return QFileInfo(locatorSlots().paths.preferencesFile).absolutePath();
}
