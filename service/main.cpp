// kalvoran_service: serves accounts, generated exams and downloads until SIGINT or SIGTERM.

#include "create_admin.h"
#include "http_server.h"
#include "service_app.h"
#include "service_settings.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace kalvoran;

namespace {

// Returns the exit code: 1 when the service cannot open or its run fails, 0 after a normal stop.
int serve(const ServiceSettings& settings)
{
    // Signals are taken by one waiting thread, which may safely stop the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before any thread is started, because threads inherit this mask. A thread with
    // these signals unblocked could receive one, and the default action would end the process
    // without stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ServiceApp service(settings);
    QString error;
    if (!service.open(&error)) {
        std::cerr << "kalvoran_service: " << error.toStdString() << std::endl;
        return 1;
    }
    const std::string scheme = service.isTls() ? "https" : "http";
    std::cout << "kalvoran_service listening on " << scheme << "://" << settings.host.toStdString() << ':'
              << service.port() << std::endl;
    std::cout << "kalvoran_service outbox: " << settings.outboxDir().toStdString() << std::endl;
    // Only a warning: the service goes on either way.
    if (!isLoopbackHost(settings.host.toStdString()) && !service.isTls())
        std::cerr
            << "kalvoran_service: warning: serving plain HTTP beyond loopback; passwords cross the network unencrypted"
            << std::endl;

    // Detached because the thread sits in sigwait until a signal comes; joining it would hang if
    // run() returned for another reason.
    std::thread([&service, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        service.stop();
    }).detach();

    const bool served = service.run();
    std::cout << "kalvoran_service stopped" << std::endl;
    return served ? 0 : 1;
}

// The prompt and errors go to stderr, which leaves stdout to the result line. Without a terminal
// there is no prompt, and the password can be piped in.
int createAdmin(const CommandLine& commandLine)
{
    const bool terminal = isatty(STDIN_FILENO);
    if (terminal)
        std::cerr << "Password for " << commandLine.admin.email.toStdString() << ": " << std::flush;
    const std::string password = readPasswordLine(std::cin, terminal);
    if (terminal)
        std::cerr << std::endl;
    // An empty text means the account was created.
    const QString error = createAdminAccount(commandLine.settings, commandLine.admin, password);
    if (!error.isEmpty()) {
        std::cerr << "kalvoran_service create-admin: " << error.toStdString() << std::endl;
        return 1;
    }
    std::cout << "Created " << commandLine.admin.role.toStdString() << ' ' << commandLine.admin.email.toStdString()
              << " (verified)." << std::endl;
    return 0;
}

} // namespace

// Exit codes: 0 for success or help, 1 when a command fails, 2 when the command line cannot be
// used.
int main(int argc, char* argv[])
{
    // Database, key and outbox hold secrets: whatever the service creates is its user's alone.
    umask(077);
    QCoreApplication application(argc, argv);
    // mid(1) drops the program name, so the parser sees arguments only.
    const CommandLine commandLine
        = parseCommandLine(application.arguments().mid(1), QCoreApplication::applicationDirPath(),
            QProcessEnvironment::systemEnvironment());
    switch (commandLine.command) {
    case Command::Help:
        std::cout << helpText().toStdString();
        return 0;
    case Command::Invalid:
        std::cerr << "kalvoran_service: " << commandLine.error.toStdString() << std::endl;
        return 2;
    case Command::CreateAdmin:
        return createAdmin(commandLine);
    case Command::Serve:
        return serve(commandLine.settings);
    }
    // Reached only for a command value that has no case above.
    return 2;
}
