#pragma once

#include "core/navigation/sidebar_destination.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

// What the sidebar lists: section captions and entries in order, each entry with its icons,
// its action (a tab or a destination) and whether it is drawn selected.
class AppSidebarModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin WRITE setIsAdmin NOTIFY isAdminChanged)
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName NOTIFY displayNameChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY initialsChanged)

public:
    enum class Kind { Section, Item };
    Q_ENUM(Kind)

    enum Role {
        KindRole = Qt::UserRole + 1,
        LabelRole,
        IconRole,
        SelectedIconRole,
        TabRole, // -1 when the entry opens a destination
        DestinationRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    explicit AppSidebarModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);
    bool isAdmin() const { return m_isAdmin; }
    void setIsAdmin(bool admin);
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString& name);
    QString initials() const { return initialsOf(m_displayName); }

    // Does what the entry at `row` stands for: switches its tab or opens its destination.
    Q_INVOKABLE void choose(int row);

    // First letters of the first two words in their own case; "S" when the name is blank.
    static QString initialsOf(const QString& displayName);

signals:
    void selectedTabChanged();
    void isAdminChanged();
    void displayNameChanged();
    void initialsChanged();
    void tabChosen(int tab);
    void destinationChosen(SidebarDestination::Value destination);

private:
    struct Entry {
        Kind kind = Kind::Item;
        QString label;
        QString icon;
        QString selectedIcon;
        int tab = -1;
        SidebarDestination::Value destination = SidebarDestination::None;
        int selectedWhen = -1; // the tab that draws the entry selected, -1 for never
    };
    static std::vector<Entry> commonEntries();
    static std::vector<Entry> adminEntries();
    bool isSelected(const Entry& entry) const { return entry.selectedWhen >= 0 && entry.selectedWhen == m_selectedTab; }
    void notifySelectionOf(int tab);

    std::vector<Entry> m_entries;
    int m_commonCount = 0; // the rows before the admin section
    int m_selectedTab = 0;
    bool m_isAdmin = false;
    QString m_displayName;
};
