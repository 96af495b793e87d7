#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The shell's five tabs in order, as the bottom bar shows them, and which one is current.
class ShellTabsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)

public:
    // "Name" apart from a button's own icon, which a delegate cannot redeclare.
    enum Role {
        LabelRole = Qt::UserRole + 1,
        IconNameRole, // drawn when the tab is not current: the outlined form where one exists
        SelectedIconNameRole,
        CurrentRole,
    };
    Q_ENUM(Role)

    explicit ShellTabsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);

    // Asks for the tab at `row`; the shell decides and sets currentTab.
    Q_INVOKABLE void choose(int row);

signals:
    void currentTabChanged();
    void tabChosen(int tab);

private:
    struct Tab {
        QString label;
        QString iconName;
        QString selectedIconName;
    };
    std::vector<Tab> m_tabs;
    int m_currentTab = 0;
};
