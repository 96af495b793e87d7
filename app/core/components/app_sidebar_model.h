#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The sidebar entries that open a page on top of the shell instead of switching the tab.
class SidebarDestination : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An enumeration")
public:
    enum Value {
        dailyPractice,
        rankPredictor,
        collegePredictor,
        studyMaterial,
        formulaBank,
        previousPapers,
        crashCourse,
        leaderboard,
        news,
        otherExams,
        errorLog,
        bookmarks,
        registeredUsers,
    };
    Q_ENUM(Value)

    static QString name(Value value);
};

// What the sidebar lists: section captions and entries in order, each entry with its icons,
// its action (a tab or a destination) and whether it is drawn selected.
class AppSidebarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY changed)
    Q_PROPERTY(bool isAdmin READ isAdmin WRITE setIsAdmin NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    // [{ kind: "section"|"item", label, icon, selectedIcon, tab (-1 when none), destination, selected }]
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

public:
    using QObject::QObject;

    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);
    bool isAdmin() const { return m_isAdmin; }
    void setIsAdmin(bool admin);
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString& name);
    QString initials() const { return initialsOf(m_displayName); }
    QVariantList entries() const { return entriesFor(m_selectedTab, m_isAdmin); }

    // First letters of the first two words in their own case; "S" when the name is blank.
    static QString initialsOf(const QString& displayName);
    static QVariantList entriesFor(int selectedTab, bool isAdmin);

signals:
    void changed();

private:
    int m_selectedTab = 0;
    bool m_isAdmin = false;
    QString m_displayName;
};
