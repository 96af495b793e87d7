#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <vector>

class AuthProvider;
class UserProgressProvider;

// The five cards of the Tests tab. A card whose feature is switched off for the user is drawn
// locked, yet still opens its page, which shows the locked notice itself.
class TestsHomeModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        CardIdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        IconNameRole,
        AccentRole,
        LockedRole,
    };

    explicit TestsHomeModel(QObject* parent = nullptr);
    TestsHomeModel(AuthProvider& auth, UserProgressProvider& progress, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Opens the page of the card at `row`.
    Q_INVOKABLE void open(int row) const;

private:
    enum class Card { DailyPractice, MockTests, WeeklyTest, PracticePapers, TestHistory };
    struct Entry {
        Card card;
        QString cardId;
        QString title;
        QString iconName;
        QColor accent;
        QString featureKey; // empty: never locked
    };

    QString subtitleOf(const Entry& entry) const;

    QPointer<AuthProvider> m_auth;
    QPointer<UserProgressProvider> m_progress;
    std::vector<Entry> m_entries;
};
