/*
 * Measures the contrast of the app's colours, first as pairs taken from the theme and then on
 * pages drawn in a running window. The pair test is arithmetic on colour values, one data row per
 * pair. The page tests drive the app against a local service, let a page settle and gather the
 * audit's complaints as lines of text. The test functions share one window and run in declaration
 * order, so the later ones start from the sign-in page that initTestCase leaves showing.
 */
#include "app_against_service.h"
#include "contrast.h"
#include "core/navigation/navigation.h"
#include "core/providers/theme_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/selftest/page_tour.h"
#include "core/selftest/tour_properties.h"
#include "core/theme/app_theme.h"
#include "data/repositories/jee_repository.h"
#include "features/quizengine/quiz_session_model.h"
#include "root_scene.h"
#include "scene_search.h"
#include "service_harness.h"
#include "test_support.h"

#include <QTemporaryDir>

using namespace TestSupport;

namespace {

const QString adminEmail = QStringLiteral("meera@example.in");
const QString adminPassword = QStringLiteral("meera-pass-1");

// Reads a colour set straight from AppTheme without switching the app's theme, so rows for both
// themes can be built in one pass.
ThemeColors colours(bool dark)
{
    return dark ? AppTheme::dark() : AppTheme::light();
}

} // namespace

// Every text and icon readable on what it is drawn on, in both themes: first the theme's own
// colour pairs, then every page as drawn.
class ThemeContrastTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so the window goes before the service, and the
    // service before the directory the app was prepared with.
    ServiceHarness m_service;
    RootScene m_scene;

    static void useTheme(bool dark)
    {
        // toggle() flips the theme, so calling it when the wanted one is already on would leave
        // the wrong one showing.
        if (ThemeProvider::instance()->isDark() != dark)
            await(ThemeProvider::instance()->toggle());
    }

    // What the window shows once the page has settled (entrance motion and cross-fades over).
    QStringList auditNow(const QString& where, QQuickItem* root = nullptr)
    {
        QTest::qWait(900);
        QStringList failures;
        for (const QString& line : ContrastAudit(*m_scene.view()).failures(root))
            failures.append(where + QStringLiteral(": ") + line);
        return failures;
    }

    // A popup of the page on top, opened, checked on its own and closed again.
    QStringList auditPopup(const QString& name)
    {
        // The search starts at the page on top, so the popup has to belong to it. A missing popup
        // becomes a failure line, and the remaining checks still run.
        QObject* popup = findInScene(m_scene.top(), name);
        if (!popup)
            return { name + QStringLiteral(": not found") };
        QMetaObject::invokeMethod(popup, "open");
        // QTRY_VERIFY leaves with a bare return, which a function returning a QStringList cannot
        // contain, hence the void lambda. A time-out is recorded as a failure, but the method goes
        // on.
        [&] { QTRY_VERIFY(popup->property("opened").toBool()); }();
        // The background's parent also holds the popup's content, so this root covers the whole
        // popup and leaves out the page behind it.
        auto* frame = popup->property("background").value<QQuickItem*>()->parentItem();
        const QStringList failures = auditNow(name, frame);
        QMetaObject::invokeMethod(popup, "close");
        // The popup stays visible through its closing transition; waiting for the end keeps it out
        // of the next measurement.
        [&] { QTRY_VERIFY(!popup->property("visible").toBool()); }();
        return failures;
    }

    // Pushes one page, audits it and waits until the shell is on top again, so the next call has
    // the same starting point.
    QStringList auditPage(Navigation::Page page, const QString& name, const QVariantMap& properties)
    {
        Navigation::instance()->push(page, properties);
        [&] { QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), name, 8000); }();
        const QStringList failures = auditNow(name);
        Navigation::instance()->backToFirst();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), QStringLiteral("homeShell"), 8000); }();
        return failures;
    }

    // The figures agree with each other: 60 + 70 + 50 gives the score of 180, and 50 right, 20
    // wrong and 5 unattempted make 75 questions.
    static TestResult storedResult()
    {
        TestResult result;
        result.id = QStringLiteral("mock-1-1");
        result.testId = QStringLiteral("mock-1");
        result.testTitle = QStringLiteral("Full Mock Test 1");
        result.dateTaken = PreciseDateTime { QDateTime(QDate(2026, 12, 1), QTime(10, 0)), 0 };
        result.score = 180;
        result.totalMarks = 300;
        result.correctCount = 50;
        result.wrongCount = 20;
        result.unattempted = 5;
        result.timeTakenSeconds = 9000;
        result.subjectWiseScore = { { QStringLiteral("physics"), 60 }, { QStringLiteral("chemistry"), 70 },
            { QStringLiteral("maths"), 50 } };
        result.percentile = 97.5;
        result.allIndiaRank = 30000;
        return result;
    }

private slots:
    // The service starts first because its port is needed to prepare the app, and the app is
    // prepared before its window shows. A failure here makes Qt Test skip the test functions.
    void initTestCase()
    {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorText()));
        prepareAppAgainstService(m_dir.path(), m_service.port());
        m_service.createAdmin(adminEmail, QStringLiteral("superadmin"), adminPassword);
        QVERIFY(m_scene.show());
        QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), QStringLiteral("loginScreen"), 8000);
    }

    // The lists as they stand give 106 rows: 30 for each theme, 40 more for the dark one and 6 for
    // the navy fills. Tags such as "light text on surface" tell which pair failed.
    void themePairsMeetTheContrast_data()
    {
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("needed");
        for (const bool dark : { false, true }) {
            const ThemeColors theme = colours(dark);
            const QString mode = dark ? QStringLiteral("dark ") : QStringLiteral("light ");
            const QList<QPair<const char*, QColor>> texts { { "text", theme.text },
                { "secondaryText", theme.secondaryText }, { "emphasis", theme.emphasis },
                { "formAccent", theme.formAccent }, { "topBarText", theme.topBarText } };
            const QList<QPair<const char*, QColor>> grounds { { "pageBackground", theme.pageBackground },
                { "surface", theme.surface }, { "chipBackground", theme.chipBackground } };
            for (const auto& [textName, text] : texts)
                for (const auto& [groundName, ground] : grounds)
                    QTest::addRow("%s%s on %s", qPrintable(mode), textName, groundName)
                        << text << ground << Contrast::text;
            QTest::addRow("%sunselectedTab on surface", qPrintable(mode))
                << theme.unselectedTab << theme.surface << Contrast::text;
            // The account forms' own ground, fields and button.
            const QColor field = Contrast::over(theme.signInFieldFill, theme.signInGroundBottom);
            // The ratio is taken between two colours, so the field's fill is first combined with
            // the ground's lower colour and then serves as a third ground.
            for (const auto& [name, ground] :
                QList<QPair<const char*, QColor>> { { "signInGroundTop", theme.signInGroundTop },
                    { "signInGroundBottom", theme.signInGroundBottom }, { "signInFieldFill", field } }) {
                QTest::addRow("%stext on %s", qPrintable(mode), name) << theme.text << ground << Contrast::text;
                QTest::addRow("%sformAccent on %s", qPrintable(mode), name)
                    << theme.formAccent << ground << Contrast::text;
            }
            QTest::addRow("%sformButtonText on formButton", qPrintable(mode))
                << theme.formButtonText << theme.formButton << Contrast::text;
            // The quiz palette: numbers on their tiles, and the coloured tiles against the sheet.
            QTest::addRow("%snotVisitedTileText on notVisitedTile", qPrintable(mode))
                << theme.notVisitedTileText << theme.notVisitedTile << Contrast::text;
            // A tile is measured twice: as the ground of its number, against the text threshold,
            // and as a shape on the sheet, against the one for large items.
            for (const auto& [name, tile] :
                QList<QPair<const char*, QColor>> { { "notAnsweredTile", theme.notAnsweredTile },
                    { "answeredTile", theme.answeredTile }, { "markedTile", theme.markedTile } }) {
                QTest::addRow("%sstateTileText on %s", qPrintable(mode), name)
                    << theme.stateTileText << tile << Contrast::text;
                QTest::addRow("%s%s on surface", qPrintable(mode), name) << tile << theme.surface << Contrast::large;
            }
            // A palette colour shown as text or an icon goes through the theme's tone first.
            const QList<QPair<const char*, QColor>> palette { { "navy", AppTheme::navy() },
                { "deepNavy", AppTheme::deepNavy() }, { "red", AppTheme::red() }, { "grey", AppTheme::grey() },
                { "darkGreen", AppTheme::darkGreen() }, { "green", AppTheme::green() },
                { "orange", AppTheme::orange() }, { "amber", AppTheme::amber() }, { "gold", AppTheme::gold() } };
            // Adds 40 rows: 3 for the error text, 1 for the error box, 27 for nine toned colours
            // on three grounds, and 9 for labels on solid fills. Building rows does not switch the
            // app's theme, so tone() is told the theme by its argument.
            if (dark) {
                // In the light theme the error red is the brand's own.
                for (const auto& [groundName, ground] : grounds)
                    QTest::addRow("dark errorText on %s", groundName) << theme.errorText << ground << Contrast::text;
                QTest::addRow("dark errorBoxText on errorBoxBackground")
                    << theme.errorBoxText << theme.errorBoxBackground << Contrast::text;
                for (const auto& [name, colour] : palette)
                    for (const auto& [groundName, ground] : grounds)
                        QTest::addRow("dark tone(%s) on %s", name, groundName)
                            << AppTheme::tone(colour, true) << ground << Contrast::text;
                // Labels on solid fills of the palette, as avatars, badges and buttons draw them.
                for (const auto& [name, colour] : palette)
                    QTest::addRow("%sinkOn(%s)", qPrintable(mode), name)
                        << AppTheme().inkOn(colour) << colour << Contrast::large;
            }
        }
        // These inks and fills do not come from a ThemeColors set, so they stand outside the theme
        // loop and are checked once.
        for (const auto& [name, fill] : QList<QPair<const char*, QColor>> { { "navy", AppTheme::navy() },
                 { "deepNavy", AppTheme::deepNavy() }, { "sidebarGradientEnd", AppTheme::sidebarGradientEnd() } }) {
            QTest::addRow("onNavy on %s", name) << AppTheme::onNavy() << fill << Contrast::text;
            QTest::addRow("onNavyMuted on %s", name) << AppTheme::onNavyMuted() << fill << Contrast::text;
        }
    }

    void themePairsMeetTheContrast()
    {
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(double, needed);
        const double ratio = Contrast::ratio(foreground, background);
        // A ratio equal to the threshold passes. The message rounds to two decimals, so with a
        // threshold of 4.5 a failing 4.496 would be printed as 4.50.
        QVERIFY2(ratio >= needed,
            qPrintable(QStringLiteral("%1 on %2: %3").arg(foreground.name(), background.name()).arg(ratio, 0, 'f', 2)));
    }

    // The check itself: it must see a text that fades into its card, and pass one that does not.
    void theAuditFindsAnUnreadableText()
    {
        QQuickItem* page = m_scene.top();
        QQmlComponent component(m_scene.view()->engine());
        // Both texts have the same card and font size and differ in colour, so a different verdict
        // on them comes down to contrast.
        component.setData(R"(
            import QtQuick
            Rectangle {
                width: 300; height: 80; color: "#171C2E"
                Text { objectName: "fadedText"; y: 10; text: "Hidden words"; color: "#1A3C8E"; font.pixelSize: 14 }
                Text { objectName: "clearText"; y: 40; text: "Clear words"; color: "#F2F4FA"; font.pixelSize: 14 }
            })",
            QUrl());
        std::unique_ptr<QQuickItem> probe(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(probe, qPrintable(component.errorString()));
        // As a visual child with a high z the probe is drawn above the page's other items. The
        // unique_ptr still owns it and removes it at the end, which keeps it out of later audits.
        probe->setParentItem(page);
        probe->setZ(1000);
        // The whole window is audited, so lines about the page underneath may turn up too.
        // Filtering by the probe's words keeps those from deciding the result.
        const QStringList failures = auditNow(QStringLiteral("probe"));
        QVERIFY2(failures.filter(QStringLiteral("Hidden words")).size() == 1, qPrintable(failures.join('\n')));
        QVERIFY(failures.filter(QStringLiteral("Clear words")).isEmpty());
    }

    // In the dark theme, whose colours are ours rather than the brand's: the sign-in page, then as
    // a signed-in superadministrator every page of the tour, and a quiz with its dialogs, result
    // and review.
    void everyPageIsReadableInTheDarkTheme()
    {
        useTheme(true);
        // Failures are gathered along the walk and judged at its end, so one run reports on the
        // whole of it. The sign-in page comes first, as signing in replaces it.
        QStringList failures = auditNow(QStringLiteral("loginScreen"));
        m_scene.type(QStringLiteral("loginEmailInput"), adminEmail);
        m_scene.type(QStringLiteral("loginPasswordInput"), adminPassword);
        m_scene.click(QStringLiteral("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), QStringLiteral("homeShell"), 8000);
        UserProgressProvider& progress = *UserProgressProvider::instance();
        // Stored before the tour so that there is progress to draw. The ids "a" and "b" name the
        // two questions that the quiz below is built from.
        await(progress.addTestResult(storedResult()));
        await(progress.toggleBookmark(QStringLiteral("a")));
        await(progress.addErrorLogQuestions({ QStringLiteral("b") }));

        QQuickItem* shell = m_scene.top();
        const TourProperties properties
            = await(TourProperties::load(ServiceLocator::jeeRepository(), QLatin1String("student@example.in")));
        for (const PageTour::Stop& stop : PageTour::stops()) {
            const QString name = QString::fromLatin1(stop.itemName);
            // Tabs are part of the shell, so they are selected by property and must be visible
            // before they are measured. Other pages are pushed and left again by auditPage.
            if (stop.isShellTab()) {
                QQuickItem* item = findInScene<QQuickItem>(shell, name);
                QVERIFY(item);
                shell->setProperty("selectedTab", stop.shellTab);
                QTRY_VERIFY(item->isVisible());
                failures += auditNow(name);
            } else if (stop.needs != PageTour::Needs::QuizSession && stop.needs != PageTour::Needs::QuizResult) {
                // The quiz and what follows it are reached below the way a student reaches them.
                failures += auditPage(stop.page, name, properties.of(stop));
            }
        }
        shell->setProperty("selectedTab", 0);

        const auto questions
            = await(ServiceLocator::jeeRepository().getQuestionsByIds({ QStringLiteral("a"), QStringLiteral("b") }));
        QuizConfig config { QStringLiteral("audit"), QStringLiteral("Audit quiz"), questions.copies(), 600, false };
        QuizSessionModel* session = QuizSessionModel::open(config);
        Navigation::instance()->push(Navigation::Quiz, { { QStringLiteral("session"), QVariant::fromValue(session) } });
        QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), QStringLiteral("quizScreen"), 8000);
        session->choose(0);
        failures += auditNow(QStringLiteral("quizScreen"));
        // auditPopup searches the page on top, so the dialogs are checked before runSubmit()
        // brings up the result page.
        for (const char* name : { "submitDialog", "leaveDialog", "paletteSheet" })
            failures += auditPopup(QString::fromLatin1(name));
        session->runSubmit();
        QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), QStringLiteral("resultScreen"), 8000);
        failures += auditNow(QStringLiteral("resultScreen"));
        m_scene.click(QStringLiteral("reviewAnswersButton"));
        QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), QStringLiteral("reviewAnswersScreen"), 8000);
        failures += auditNow(QStringLiteral("reviewAnswersScreen"));
        Navigation::instance()->backToFirst();
        QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), QStringLiteral("homeShell"), 8000);

        // One line each, as a single message would be cut short.
        for (const QString& failure : failures)
            qWarning().noquote() << failure;
        QVERIFY2(failures.isEmpty(), "texts or icons below the contrast asked, listed above");
    }
};

QTEST_MAIN(ThemeContrastTest)
#include "tst_theme_contrast.moc"
