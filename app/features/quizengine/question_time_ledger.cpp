/*
 * Adds up screen time per question from clock readings. An open span lives only in its index and
 * start reading until stop() folds it into the stored times, so reading the times midway changes
 * nothing.
 */
#include "features/quizengine/question_time_ledger.h"

#include <QElapsedTimer>
#include <algorithm>

QuestionTimeLedger::Clock QuestionTimeLedger::steadyClock()
{
    return [] {
        // Shared by all clocks made here, so their readings have one common zero.
        static const QElapsedTimer started = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return started.elapsed();
    };
}

QuestionTimeLedger::QuestionTimeLedger(std::vector<qint64> spentMillis, Clock clock)
    : m_spent(std::move(spentMillis))
    , m_clock(std::move(clock))
{
}

void QuestionTimeLedger::start(int index)
{
    // Comes before the range check, so an invalid index leaves the ledger stopped.
    stop();
    if (index < 0 || index >= int(m_spent.size()))
        return;
    m_open = index;
    m_openedAt = m_clock();
}

void QuestionTimeLedger::switchTo(int index)
{
    if (running())
        start(index);
}

void QuestionTimeLedger::stop()
{
    if (!running())
        return;
    // Must run before m_open is cleared, since millis() adds the open span only while running.
    m_spent[std::size_t(m_open)] = millis()[std::size_t(m_open)];
    m_open = -1;
}

std::vector<qint64> QuestionTimeLedger::millis() const
{
    std::vector<qint64> spent = m_spent;
    if (running())
        spent[std::size_t(m_open)] += std::max<qint64>(0, m_clock() - m_openedAt);
    return spent;
}

std::vector<qint64> QuestionTimeLedger::seconds() const
{
    std::vector<qint64> rounded = millis();
    // Rounds halves up: 1499 gives 1 and 1500 gives 2.
    for (qint64& value : rounded)
        value = (value + 500) / 1000;
    return rounded;
}
