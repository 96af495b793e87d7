/*
 * Gives QML a read-only view of one exam and its latest score. Apart from the title and schedule
 * label, which are passed through from the exam, the texts are worked out at each read, so a
 * binding refreshes only when its NOTIFY signal goes out. Both setters therefore have to emit
 * after they change the members.
 */
#pragma once

#include "core/services/auto_exam_service.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One generated exam shown as a large card with the latest score of its id: this week's test on
// the weekly list, or today's set on the daily practice page.
class AutoExamCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a page's model")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString scheduleLabel READ scheduleLabel NOTIFY scheduleLabelChanged)
    Q_PROPERTY(QString line READ line NOTIFY lineChanged)
    Q_PROPERTY(QString scoreLine READ scoreLine NOTIFY scoreLineChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY actionLabelChanged)
    Q_PROPERTY(bool attempted READ attempted NOTIFY attemptedChanged)

public:
    enum class Kind { ThisWeek, Today };

    AutoExamCard(Kind kind, bool showAdOnComplete, QObject* parent = nullptr);

    // The reference points at the member, so its contents change with the next setExam().
    const AutoPreparedExam& exam() const { return m_exam; }
    void setExam(AutoPreparedExam exam, const QHash<QString, double>& latestScores);
    void setLatestScores(const QHash<QString, double>& latestScores);

    QString title() const { return m_exam.title; }
    QString scheduleLabel() const { return m_exam.scheduleLabel; }
    QString line() const;
    QString scoreLine() const;
    QString actionLabel() const;
    bool attempted() const { return m_latestScore.has_value(); }

    Q_INVOKABLE QVariant instructions() const;

signals:
    void titleChanged();
    void scheduleLabelChanged();
    void lineChanged();
    void scoreLineChanged();
    void actionLabelChanged();
    void attemptedChanged();

private:
    // Signals the properties that depend on the score; the title and schedule label depend on the
    // exam alone and are signalled by setExam().
    void notifyScoreTexts();

    Kind m_kind;
    bool m_showAdOnComplete;
    AutoPreparedExam m_exam;
    // Empty until a result for the exam's id is found.
    std::optional<double> m_latestScore;
};
