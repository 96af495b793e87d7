#pragma once

#include "data/models/question.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

class UserProgressProvider;

// The questions of a revision page in the order of their set, each with what its card shows.
// The bookmark mark follows the progress holder at once.
class RevisionQuestionList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by RevisionQuestionsModel")

public:
    enum Role {
        QuestionIdRole = Qt::UserRole + 1,
        SubjectIdRole,
        HeaderRole, // "Chapter {chapterId}", with " · {difficulty}" where the page says so
        TextRole,
        OptionsRole, // [{ letter, text, correct }]
        CorrectIndexRole,
        ExplanationRole,
        BookmarkedRole,
    };
    Q_ENUM(Role)

    explicit RevisionQuestionList(const UserProgressProvider& progress, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<Question>& questions() const { return m_questions; }
    void setQuestions(std::vector<Question> questions);
    void setHeaderShowsDifficulty(bool shows);

private:
    QString headerOf(const Question& question) const;
    QVariantList optionsOf(const Question& question) const;
    void announce(Role role);

    const UserProgressProvider& m_progress;
    std::vector<Question> m_questions;
    bool m_headerShowsDifficulty = false;
};
