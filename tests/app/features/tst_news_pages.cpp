/*
 * Checks the news list, the article page and the other exams page against real JSON files in a
 * temporary folder. The set-up writes the news, leaves the exams file broken, and sets a German
 * locale and a New York time zone, so that a date formatted through the defaults would come out
 * wrong. Model cases load and read roles directly, while page cases push a route and read the
 * items of the scene. The last case mends the shared exams file, so a case added after it would no
 * longer find a failure.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/models/iso_date_time.h"
#include "features/news/news_article_view.h"
#include "features/news/news_dates.h"
#include "features/news/news_list_model.h"
#include "features/otherexams/other_exams_model.h"
#include "page_stack_host.h"
#include "scene_search.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QQuickView>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// Has to be long enough to overflow two lines of a card in the 800 pixel wide view, or the
// truncation check fails. It is pasted into JSON unescaped, so it must hold no double quote or
// backslash.
const QString longSummary = QStringLiteral(
    "NTA has announced the two sessions of the entrance test for next year, with registration opening in "
    "November and closing in December. Candidates may sit either session or both, and the better score counts. "
    "The information bulletin lists the syllabus, the fee, the exam cities and the documents to keep ready.");

// In file order; the bank gives them newest first.
QByteArray newsFile()
{
    // The dates come in three forms: a plain day, a local time without a zone, and a UTC time.
    // Their order in the file, jan5, dec31, mar1, is neither ascending nor descending, so a list
    // that is merely copied or reversed fails the order check.
    return QStringLiteral(R"([
  {"id": "jan5", "title": "Session dates announced", "summary": "%1",
   "content": "The whole article, which the list never shows.", "date": "2026-01-05", "category": "Exam Updates"},
  {"id": "dec31", "title": "Year-end revision", "summary": "Short.", "content": "Revise.",
   "date": "2025-12-31T18:00:00", "category": "Preparation"},
  {"id": "mar1", "title": "Syllabus note", "summary": "Short.", "content": "Read it.",
   "date": "2026-03-01T02:00:00Z", "category": "Syllabus"}
])")
        .arg(longSummary)
        .toUtf8();
}

QStringList column(const QAbstractItemModel& model, const QByteArray& role)
{
    // The role number is looked up from its name, as QML would address it. An unknown name gives
    // 0, which is Qt::DisplayRole, so a misspelt role shows up as wrong values and not as an
    // error.
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(model.roleNames().key(role)).toString());
    return values;
}

QString textOf(QObject* scope, const QString& name)
{
    // The placeholder for a missing item carries the name that was searched for, so the failed
    // comparison says what was absent.
    QObject* found = findInScene(scope, name);
    return found ? found->property("text").toString() : QStringLiteral("<no %1>").arg(name);
}

} // namespace

// The news list and detail pages and the other exams page over real files: dates under a foreign
// language and another time zone, the order of the bank, what the detail page shows, and a failed
// load that "Try again" mends.
class NewsPagesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString dataFile(const QString& name) const { return m_dir.path() + QStringLiteral("/assets/data/") + name; }

    // The model over a copy of the fixtures whose `file` is broken, then mended.
    template <typename Model>
    void failsUntilMended(const QString& file, int rows)
    {
        // Works in a folder of its own, so breaking the file here does not touch the one that the
        // page cases read.
        QTemporaryDir root;
        copyFixtureAssets(root.path());
        const QString path = root.path() + QStringLiteral("/assets/data/") + file;
        const QByteArray good = readAll(path);
        // Cut off in the middle of an object, so the parser itself fails. The good bytes were read
        // beforehand to be put back later.
        writeAll(path, "[{\"id\": ");
        LocalJeeRepository repository(root.path());
        Model model(repository);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

        await(model.load());
        QCOMPARE(model.loadState()->status(), LoadState::Failed);
        // The error text has to name the file, and the actual text is printed if it does not.
        QVERIFY2(model.loadState()->errorText().contains(file), qPrintable(model.loadState()->errorText()));
        QCOMPARE(model.rowCount(), 0);

        writeAll(path, good);
        // Loading the same model again must clear the old error text as well as fill the rows; a
        // stale message would fail the next checks.
        await(model.load());
        QVERIFY(model.loadState()->ready());
        QVERIFY(model.loadState()->errorText().isEmpty());
        QCOMPARE(model.rowCount(), rows);
    }

private slots:
    void initTestCase()
    {
        // A German default locale and a zone where 02:00 UTC is still the day before.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Set before the first conversion to local time, so that the zone is in force from the
        // start. The comparison after it proves this: 02:00 UTC on March 1 is 21:00 on February 28
        // in New York. Without that check, the date cases could pass in a zone where they prove
        // nothing.
        qputenv("TZ", "America/New_York");
        QCOMPARE(QDateTime(QDate(2026, 3, 1), QTime(2, 0), Qt::UTC).toLocalTime().date(), QDate(2026, 2, 28));

        copyFixtureAssets(m_dir.path());
        // Replaces the fixture's news in the shared folder, before the service locator is given
        // that folder.
        writeAll(dataFile(QStringLiteral("news.json")), newsFile());
        // Broken until the other exams page's failure case mends it; no other case reads it here.
        writeAll(dataFile(QStringLiteral("other_exams.json")), "[{\"id\": ");
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), m_dir.path() + QStringLiteral("/prefs.json") });
    }

    void datesUseEnglishMonthsAndTheirOwnFields_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("longDate");
        QTest::newRow("plain date") << "2026-01-05"
                                    << "Jan 5, 2026"
                                    << "January 5, 2026";
        // 23:45 in New York is 03:45 UTC on October 1, so turning a local time into UTC before
        // formatting would show the wrong day.
        QTest::newRow("local time") << "2025-09-30T23:45:00"
                                    << "Sep 30, 2025"
                                    << "September 30, 2025";
        // Local conversion would give February 28, and the German default would name the month
        // März. The expected text rules out both.
        QTest::newRow("UTC, local day before") << "2026-03-01T02:00:00Z"
                                               << "Mar 1, 2026"
                                               << "March 1, 2026";
        // An offset is held as the UTC instant it names, whose day it is.
        QTest::newRow("offset") << "2026-12-31T23:30:00-05:00"
                                << "Jan 1, 2027"
                                << "January 1, 2027";
        QTest::newRow("two-digit day") << "2026-05-17"
                                       << "May 17, 2026"
                                       << "May 17, 2026";
    }
    void datesUseEnglishMonthsAndTheirOwnFields()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shortDate);
        QFETCH(QString, longDate);
        const std::optional<PreciseDateTime> date = parseIsoDateTime(stored);
        // Stops the case when the text cannot be parsed, before the empty optional is dereferenced
        // below.
        QVERIFY(date);
        QCOMPARE(NewsDates::shortDate(date->dateTime), shortDate);
        QCOMPARE(NewsDates::longDate(date->dateTime), longDate);
    }

    void theListKeepsTheBanksOrderNewestFirst()
    {
        NewsListModel news(ServiceLocator::jeeRepository());
        QAbstractItemModelTester tester(&news, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // A new model already reports Loading before load() is called, so a page built on it has a
        // state to show from the start.
        QCOMPARE(news.loadState()->status(), LoadState::Loading);
        await(news.load());
        QVERIFY(news.loadState()->ready());
        QCOMPARE(column(news, "articleId"), (QStringList { "mar1", "jan5", "dec31" }));
        QCOMPARE(column(news, "shortDate"), (QStringList { "Mar 1, 2026", "Jan 5, 2026", "Dec 31, 2025" }));
        QCOMPARE(column(news, "category"), (QStringList { "Syllabus", "Exam Updates", "Preparation" }));
        QCOMPARE(column(news, "summary").at(1), longSummary);
        // Row 1 is jan5. This role hands over the whole article in one value, including the long
        // date and the content, which the list itself does not show.
        const auto article = news.index(1).data(NewsListModel::ArticleRole).value<NewsArticleView>();
        QCOMPARE(article.title(), QStringLiteral("Session dates announced"));
        QCOMPARE(article.longDate(), QStringLiteral("January 5, 2026"));
        QCOMPARE(article.content(), QStringLiteral("The whole article, which the list never shows."));
    }

    // Three is the number of articles in the fixture's news.json, which the helper copies afresh.
    // It is not tied to newsFile(), which is written to the shared folder only.
    void aBrokenNewsFileFailsTheLoadUntilMended() { failsUntilMended<NewsListModel>("news.json", 3); }
    void aBrokenExamsFileFailsTheLoadUntilMended() { failsUntilMended<OtherExamsModel>("other_exams.json", 1); }

    void aCardOpensTheWholeArticle()
    {
        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"), { 800, 720 });
        QVERIFY(stack);
        Navigation::instance()->push(Navigation::NewsList);
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        auto* list = stack->property("currentItem").value<QQuickItem*>();
        QCOMPARE(textOf(list, QStringLiteral("topBarTitle")), QStringLiteral("Current Affairs & Updates"));
        QTRY_VERIFY(findInScene(list, QStringLiteral("newsCard_jan5")));
        QObject* card = findInScene(list, QStringLiteral("newsCard_jan5"));
        QCOMPARE(textOf(card, QStringLiteral("newsDate")), QStringLiteral("Jan 5, 2026"));
        QCOMPARE(textOf(card, QStringLiteral("categoryText")), QStringLiteral("Exam Updates"));
        auto* summary = findInScene<QQuickItem>(card, QStringLiteral("newsSummary"));
        // The text is measured only once the card has its width, hence the wait. Both the
        // summary's length and the 800 pixel view matter here: a wider view or a shorter text
        // could fit into two lines.
        QTRY_VERIFY(summary->property("truncated").toBool());
        QCOMPARE(summary->property("lineCount").toInt(), 2);

        // Emits the card's signal directly, so no mouse position or scrolling is involved. Depth 3
        // is then the start item, the list and the article.
        QMetaObject::invokeMethod(card, "clicked");
        QTRY_COMPARE(stack->property("depth").toInt(), 3);
        auto* detail = stack->property("currentItem").value<QQuickItem*>();
        QCOMPARE(detail->objectName(), QStringLiteral("newsDetailScreen"));
        QCOMPARE(textOf(detail, QStringLiteral("topBarTitle")), QStringLiteral("Update"));
        QCOMPARE(textOf(detail, QStringLiteral("categoryText")), QStringLiteral("Exam Updates"));
        QCOMPARE(textOf(detail, QStringLiteral("articleTitle")), QStringLiteral("Session dates announced"));
        QCOMPARE(textOf(detail, QStringLiteral("articleDate")), QStringLiteral("January 5, 2026"));
        QCOMPARE(textOf(detail, QStringLiteral("articleContent")),
            QStringLiteral("The whole article, which the list never shows."));
        // The article page shows the content in place of the summary, so no item of that name may
        // exist in it.
        QVERIFY(!findInScene(detail, QStringLiteral("newsSummary")));
    }

    void theOtherExamsPageShowsItsFailureAndTriesAgain()
    {
        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"));
        QVERIFY(stack);
        Navigation::instance()->push(Navigation::OtherExams);
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        auto* page = stack->property("currentItem").value<QQuickItem*>();
        QCOMPARE(textOf(page, QStringLiteral("topBarTitle")), QStringLiteral("Other Competitive Exams"));
        // The failure item is looked up without a wait and its visibility is what changes, so the
        // same pointer can be checked again after the retry.
        auto* failure = findInScene<QQuickItem>(page, QStringLiteral("loadFailure"));
        QTRY_VERIFY(failure->isVisible());
        QVERIFY(!findInScene<QQuickItem>(page, QStringLiteral("loadingIndicator"))->isVisible());
        QVERIFY2(textOf(page, QStringLiteral("loadErrorText")).contains(QStringLiteral("other_exams.json")),
            qPrintable(textOf(page, QStringLiteral("loadErrorText"))));
        QVERIFY(!findInScene(page, QStringLiteral("examCard_bitsat")));

        // The file has to be whole before the button is pressed, since the retry reads it again.
        // The good copy comes from the source tree, because the one in the temporary folder was
        // overwritten during set-up.
        writeAll(dataFile(QStringLiteral("other_exams.json")),
            readAll(sourceDir() + QStringLiteral("/tests/fixtures/assets/data/other_exams.json")));
        QMetaObject::invokeMethod(findInScene(page, QStringLiteral("tryAgainButton")), "clicked");
        // Waits for the card, which appears once the second load has finished; by then the failure
        // must be hidden again.
        QTRY_VERIFY(findInScene(page, QStringLiteral("examCard_bitsat")));
        QVERIFY(!failure->isVisible());
        QObject* card = findInScene(page, QStringLiteral("examCard_bitsat"));
        QCOMPARE(textOf(card, QStringLiteral("examShortName")), QStringLiteral("BITSAT"));
        QCOMPARE(textOf(card, QStringLiteral("examConductingBody")), QStringLiteral("BITS Pilani"));
        QCOMPARE(textOf(card, QStringLiteral("examFullName")), QStringLiteral("BITS Admission Test"));
        QCOMPARE(textOf(card, QStringLiteral("examDescription")), QStringLiteral("Online test."));
    }
};

// Creates the application object before any slot runs, which the views in the page cases depend
// on.
QTEST_MAIN(NewsPagesTest)
#include "tst_news_pages.moc"
