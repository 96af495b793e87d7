#pragma once

#include "core/selftest/unavailable_service.h"

#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class RunSecretStore;

// A throw-away profile for a self-test: preferences and account folders in a temporary folder
// (removed with the profile), the shipped content as usual, the session's secret in memory, and
// every service client and link pointed at a loopback stand-in that answers "unavailable". The
// user's own files and keyring are never read or written.
class SelfTestProfile {
public:
    static constexpr char studentEmail[] = "self-test.student@example.in";

    SelfTestProfile();
    ~SelfTestProfile();

    // Fills the service locator and puts the session holder, the exam service, the update check
    // and the link opener in place; before anything reads them. False, with the reason in
    // errorText(), when the folder or the loopback port cannot be opened.
    bool install();
    QString errorText() const { return m_error; }

    // Stores a student's session, as a sign-in would, for the session restore to find.
    QCoro::Task<void> storeStudentSession();

private:
    QTemporaryDir m_folder;
    UnavailableService m_service;
    std::shared_ptr<RunSecretStore> m_secrets;
    QString m_preferencesFile;
    QString m_error;
};
