#pragma once

#include "core/utils/load_state.h"
#include "data/models/chapter.h"
#include "features/practice/practice_chapters_model.h"
#include "features/quizengine/models/quiz_launch.h"
#include "features/quizengine/quiz_session_model.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

class Clock;
class JeeRepository;

// The By Chapter view: the three subjects of the bank, the chapters of the chosen one, and a
// practice quiz over every question of a chapter.
class ChapterPracticeView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the papers page's model")
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    // Fixed: { subjectId, label } of each subject of the bank, not of the subjects file.
    Q_PROPERTY(QVariantList subjects READ subjects CONSTANT)
    Q_PROPERTY(QString subjectId READ subjectId WRITE setSubjectId NOTIFY subjectIdChanged)
    Q_PROPERTY(PracticeChaptersModel* chapters READ chapters CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    ChapterPracticeView(JeeRepository& repository, const Clock& clock, QObject* parent = nullptr);

    LoadState* loadState() { return &m_load; }
    static QVariantList subjects();
    QString subjectId() const { return m_subjectId; }
    void setSubjectId(const QString& subjectId);
    PracticeChaptersModel* chapters() { return &m_chapters; }
    bool busy() const { return m_busy; }

    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

    // Opens the chapter's quiz by quizReady(), or says by message() that it has no questions.
    Q_INVOKABLE void runPracticeByChapter(const QString& chapterId);
    QCoro::Task<void> practiceByChapter(QString chapterId);

    static QString detailOf(const Chapter& chapter);

signals:
    void subjectIdChanged();
    void busyChanged();
    void quizReady(QuizSessionModel* session);
    void message(const QString& text);

private:
    void showChosenChapters();
    QCoro::Task<QuizLaunch> launch(Chapter chapter) const;

    JeeRepository& m_repository;
    const Clock& m_clock;
    LoadState m_load;
    std::vector<Chapter> m_allChapters;
    QString m_subjectId = QStringLiteral("physics");
    PracticeChaptersModel m_chapters { &ChapterPracticeView::detailOf };
    bool m_busy = false;
};
