#pragma once

#include "core/selftest/message_watch.h"
#include "core/selftest/self_test_profile.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <string>
#include <vector>

class QQuickView;

// `--self-test`: the app starts with a throw-away profile, signed in as a student, and opens
// every page of the tour in turn. Each page passes when it opens, draws, settles and closes
// without a warning or a missing picture. One line per page goes to standard output, then a
// summary, and the run ends with exit code 0 when every page passed and 1 otherwise.
class SelfTest : public QObject {
public:
    static constexpr char argument[] = "--self-test";
    static bool isRequested(const std::vector<std::string>& arguments);

    // Prepares the profile and starts the run in `view`, which the app's root will fill; false
    // when the profile cannot be made. The run belongs to the application object.
    static bool start(QQuickView& view);

private:
    explicit SelfTest(QQuickView& view);

    QCoro::Task<void> run();
    QCoro::Task<bool> reachShell();
    QCoro::Task<void> tour();
    void report(const QString& label, QStringList failures);
    void finish();

    QPointer<QQuickView> m_view;
    MessageWatch m_messages;
    SelfTestProfile m_profile;
    int m_pages = 0;
    int m_failedPages = 0;
};
