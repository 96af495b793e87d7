#pragma once

#include "data/models/question.h"
#include "features/quizengine/quiz_figures.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The answer review: every question of an attempt in quiz order, with its status, each option's
// marking, the explanation and the time it took. The attempt is over, so the list never changes.
class QuizReviewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the result of a quiz")

public:
    enum Status {
        Correct,
        Wrong,
        Unattempted,
    };
    Q_ENUM(Status)

    // How one option is shown: the right one wins over the chosen one when they are the same.
    enum Marking {
        Plain,
        RightOption,
        WrongChoice,
    };
    Q_ENUM(Marking)

    enum Role {
        NumberRole = Qt::UserRole + 1, // "Q3"
        QuestionIdRole,
        SubjectIdRole,
        TextRole,
        StatusRole,
        OptionsRole, // [{ letter, text, marking }]
        ExplanationRole,
        TimeTextRole, // "1 min 12 s"; empty when the attempt was not timed
    };

    // `seconds`: each question's time on screen, none where it was not timed.
    QuizReviewModel(std::vector<Question> questions, QuizFigures::Answers answers,
        std::vector<std::optional<qint64>> seconds = {}, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString statusText(Status status);
    Status statusOf(int row) const;
    Marking markingOf(int row, int option) const;
    std::optional<qint64> secondsOf(int row) const { return m_seconds[std::size_t(row)]; }
    QString timeTextOf(int row) const;
    // The timed seconds of the questions with `status`.
    qint64 secondsWith(Status status) const;
    // Up to `count` timed rows, the longest first; equal times keep quiz order.
    std::vector<int> slowestRows(int count) const;

private:
    QVariantList optionsOf(int row) const;

    std::vector<Question> m_questions;
    QuizFigures::Answers m_answers;
    std::vector<std::optional<qint64>> m_seconds;
};
