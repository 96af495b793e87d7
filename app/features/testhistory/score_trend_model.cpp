/*
 * Turns the stored results into chart points and an average. Each change of the results recomputes
 * everything, and the text and chart flags are announced only if they differ.
 */
#include "features/testhistory/score_trend_model.h"

#include "core/providers/user_progress_provider.h"
#include "features/quizengine/quiz_figures.h"

#include <algorithm>

ScoreTrendModel::ScoreTrendModel(UserProgressProvider& progress, QObject* parent)
    : QObject(parent)
    , m_progress(progress)
{
    connect(&progress, &UserProgressProvider::testResultsChanged, this, &ScoreTrendModel::follow);
    follow();
}

qreal ScoreTrendModel::percentOf(const TestResult& result)
{
    if (result.totalMarks <= 0.0)
        return 0.0;
    // Negative marks can push a score below zero: -6 of 300 is -2%, shown as 0.
    return std::clamp(result.score / result.totalMarks * 100.0, 0.0, 100.0);
}

void ScoreTrendModel::follow()
{
    const std::vector<TestResult>& newestFirst = m_progress.testResults();
    // Both old states must be taken before the points and average are overwritten.
    const QString oldAverageText = averageText();
    const bool showedChart = showsChart();

    m_points.resize(qsizetype(newestFirst.size()));
    double sum = 0.0;
    qsizetype i = 0;
    // Walks backwards to put the oldest first: stored 80, 60, 40 become points 40, 60, 80 with
    // average 60.
    for (auto result = newestFirst.rbegin(); result != newestFirst.rend(); ++result, ++i) {
        m_points[i] = percentOf(*result);
        sum += m_points[i];
    }
    m_average = m_points.isEmpty() ? 0.0 : sum / double(m_points.size());

    emit pointsChanged();
    // Compares the text, so a change too small to show emits nothing.
    if (averageText() != oldAverageText)
        emit averageTextChanged();
    if (showsChart() != showedChart)
        emit showsChartChanged();
}

QString ScoreTrendModel::title() const
{
    return tr("Score trend");
}

QString ScoreTrendModel::averageText() const
{
    return tr("Avg %1%").arg(QuizFigures::marksText(m_average));
}

QString ScoreTrendModel::hint() const
{
    return tr("Take a couple more tests to see your trend.");
}

QString ScoreTrendModel::pointText(int index) const
{
    if (index < 0 || index >= m_points.size())
        return {};
    return tr("%1%").arg(QuizFigures::marksText(m_points[index]));
}
