#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UserProgressProvider;

// The Profile tab: the learner's name and two progress figures from the progress holder, and the
// product's address and version. It keeps no state of its own.
class ProfileModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    Q_PROPERTY(QString avatarInitial READ avatarInitial NOTIFY avatarInitialChanged)
    // "{n} days": crash-course days marked done.
    Q_PROPERTY(QString streakValue READ streakValue NOTIFY streakValueChanged)
    // "{n} attempts": stored test results.
    Q_PROPERTY(QString attemptsValue READ attemptsValue NOTIFY attemptsValueChanged)
    Q_PROPERTY(int bookmarkCount READ bookmarkCount NOTIFY bookmarkCountChanged)
    Q_PROPERTY(QString websiteLine READ websiteLine CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY versionLineChanged)

public:
    explicit ProfileModel(QObject* parent = nullptr);
    explicit ProfileModel(UserProgressProvider& progress, QObject* parent = nullptr);

    QString displayName() const;
    QString avatarInitial() const;
    QString streakValue() const;
    QString attemptsValue() const;
    int bookmarkCount() const;
    QString websiteLine() const;
    QString versionLine() const;

    // The name as typed, trimmed; a blank entry changes nothing.
    QCoro::Task<void> saveName(QString text);
    Q_INVOKABLE void runSaveName(const QString& text);

    static QString initialOf(const QString& displayName);
    // Always the plural word: "1 days", "1 attempts".
    static QString daysText(int days);
    static QString attemptsText(int attempts);
    // From an application version written "{version}+{buildNumber}"; "Version …" while it is empty.
    static QString versionLineOf(const QString& applicationVersion);

signals:
    void displayNameChanged();
    void avatarInitialChanged();
    void streakValueChanged();
    void attemptsValueChanged();
    void bookmarkCountChanged();
    void versionLineChanged();

private:
    UserProgressProvider& m_progress;
};
