#pragma once

#include "core/navigation/navigation.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <vector>

class AuthProvider;

// One of the Home tab's three rows of shortcuts: the picture strip, the quick chips or the feature
// grid. Each opens its page over the shell; a feature switched off for the user is drawn locked
// and opens all the same, for the page itself shows the locked notice.
class HomeShortcutsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Group group READ group WRITE setGroup NOTIFY groupChanged)

public:
    enum Group {
        Showcase,
        QuickStart,
        Features,
    };
    Q_ENUM(Group)

    enum Role {
        ShortcutIdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        IconNameRole,
        AccentRole,
        BadgeRole,
        PictureRole,
        LockedRole,
    };

    explicit HomeShortcutsModel(QObject* parent = nullptr);
    HomeShortcutsModel(AuthProvider& auth, QString assetRoot, QObject* parent = nullptr);

    Group group() const { return m_group; }
    void setGroup(Group group);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Opens the page of the shortcut at `row`.
    Q_INVOKABLE void open(int row) const;

signals:
    void groupChanged();

private:
    struct Shortcut {
        QString id;
        QString title;
        QString subtitle;
        QString iconName;
        QColor accent;
        QString badge;
        QString picture;    // a file under assets/images, or empty
        QString featureKey; // empty: never locked
        Navigation::Page page;
    };
    static std::vector<Shortcut> shortcutsOf(Group group);

    QPointer<AuthProvider> m_auth;
    QString m_assetRoot;
    Group m_group = Features;
    std::vector<Shortcut> m_shortcuts;
};
