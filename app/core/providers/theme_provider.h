#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class UserProgressRepository;

// Which of the two themes is in force; remembered in the progress store.
class ThemeProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)

public:
    enum class Mode { Light, Dark };
    Q_ENUM(Mode)

    explicit ThemeProvider(UserProgressRepository& repository, QObject* parent = nullptr);

    // The app's one holder, made on first use with the repository of the service locator; its
    // load starts at once.
    static ThemeProvider* instance();
    static ThemeProvider* create(QQmlEngine*, QJSEngine*);

    Mode mode() const { return m_mode; }
    bool isDark() const { return m_mode == Mode::Dark; }

    // Reads the stored flag and notifies, also when nothing changed.
    QCoro::Task<void> load();
    // Flips the mode, notifies at once, then stores the new mode.
    QCoro::Task<void> toggle();

    Q_INVOKABLE void runToggle();

signals:
    void darkChanged();

private:
    UserProgressRepository& m_repository;
    Mode m_mode = Mode::Light;
};
