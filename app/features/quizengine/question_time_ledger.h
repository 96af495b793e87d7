#pragma once

#include <QtGlobal>
#include <functional>
#include <vector>

// How long each question of an attempt has been on screen. One span runs at a time, for the
// question shown; moving to another closes it and opens the next. Times carried over from an
// earlier run are the starting point, so leaving the app and coming back loses nothing.
class QuestionTimeLedger {
public:
    // Milliseconds on a clock that never goes back; only differences are used.
    using Clock = std::function<qint64()>;
    static Clock steadyClock();

    QuestionTimeLedger(std::vector<qint64> spentMillis, Clock clock);

    // Opens the span of `index`, closing any open one.
    void start(int index);
    // Moves a running span to `index`; does nothing while stopped.
    void switchTo(int index);
    void stop();
    bool running() const { return m_open >= 0; }

    // Per question, the open span counted up to now.
    std::vector<qint64> millis() const;
    // The same rounded to whole seconds.
    std::vector<qint64> seconds() const;

private:
    std::vector<qint64> m_spent;
    Clock m_clock;
    int m_open = -1;
    qint64 m_openedAt = 0;
};
