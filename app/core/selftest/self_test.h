#pragma once

#include "core/selftest/message_watch.h"
#include "core/selftest/self_test_profile.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QQuickView;

// `--self-test`: the app starts with a throw-away profile, signed in as a student, and opens
// every page of the tour in turn. Each page passes when it opens, draws, settles and closes
// without a warning or a missing picture. One line per page goes to standard output, then a
// summary, and the run ends with exit code 0 when every page passed and 1 otherwise. The resident
// memory is reported once the first page has settled and after each tour, to find leaks.
class SelfTest : public QObject {
public:
    static constexpr char argument[] = "--self-test";
    static constexpr char toursArgument[] = "--tours";
    static constexpr int mostTours = 1000;
    static bool isRequested(const std::vector<std::string>& arguments);
    // How many tours of every page `--tours N` asks for, 1 without it; nullopt when N is not a
    // whole number from 0 to mostTours.
    static std::optional<int> requestedTours(const std::vector<std::string>& arguments);

    // Prepares the profile and starts the run in `view`, which the app's root will fill; false
    // when the profile cannot be made. The run belongs to the application object.
    static bool start(QQuickView& view, const std::vector<std::string>& arguments);

private:
    SelfTest(QQuickView& view, int tours);

    QCoro::Task<void> run();
    QCoro::Task<bool> reachShell();
    QCoro::Task<void> reportIdleMemory();
    QCoro::Task<void> tours();
    void reportMemory(QByteArrayView label);
    void report(const QString& label, QStringList failures);
    void finish();

    QPointer<QQuickView> m_view;
    MessageWatch m_messages;
    SelfTestProfile m_profile;
    int m_tours = 1;
    int m_pages = 0;
    int m_failedPages = 0;
};
