#pragma once

#include "core/navigation/sidebar_destination.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The one way a page opens another: it names the page and its properties, and the page stack
// that the root owns does the rest. No page knows another page's file.
class Navigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Every page that can be opened; the root maps each to its component.
    enum Page {
        SignIn,
        SignUp,
        VerifyCode,
        ForgotPassword,
        ResetPassword,
        Shell,
        Quiz,
        Result,
        AnswerReview,
        RankPredictor,
        RegisteredUsers,
        DailyPractice,
        MockTests,
        WeeklyTests,
        TestHistory,
        Bookmarks,
        ErrorLog,
        StudyHome,
        ChapterNotes,
        FormulaBank,
        CrashCourse,
        PreviousPapers,
        NewsList,
        NewsDetail,
        OtherExams,
        Leaderboard,
        CollegePredictor,
        ChapterPractice,
        DueReviews,
    };
    Q_ENUM(Page)

    static Navigation* instance();
    static Navigation* create(QQmlEngine*, QJSEngine*);

    // Opens `page` over the current one.
    Q_INVOKABLE void push(Navigation::Page page, const QVariantMap& properties = {})
    {
        emit pushRequested(page, properties);
    }
    // `page` takes the current page's place.
    Q_INVOKABLE void replaceCurrent(Navigation::Page page, const QVariantMap& properties = {})
    {
        emit replaceCurrentRequested(page, properties);
    }
    // `page` becomes the only page.
    Q_INVOKABLE void replaceAll(Navigation::Page page, const QVariantMap& properties = {})
    {
        emit replaceAllRequested(page, properties);
    }
    // Closes the current page.
    Q_INVOKABLE void back() { emit backRequested(); }
    // Closes every page above the first.
    Q_INVOKABLE void backToFirst() { emit backToFirstRequested(); }
    // Opens what a sidebar entry names over the shell.
    Q_INVOKABLE void openDestination(SidebarDestination::Value destination);

signals:
    void pushRequested(Navigation::Page page, const QVariantMap& properties);
    void replaceCurrentRequested(Navigation::Page page, const QVariantMap& properties);
    void replaceAllRequested(Navigation::Page page, const QVariantMap& properties);
    void backRequested();
    void backToFirstRequested();

private:
    Navigation() = default;
};
