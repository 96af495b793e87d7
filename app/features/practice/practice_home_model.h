#pragma once

#include "core/utils/load_state.h"
#include "data/models/chapter.h"
#include "features/practice/practice_chapters_model.h"
#include "features/practice/practice_subjects_model.h"
#include "features/quizengine/quiz_session_model.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <vector>

class JeeRepository;

// The practice tab: subjects and chapters loaded once, the chapters of the chosen subject,
// and the start of a chapter's quiz.
class PracticeHomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    Q_PROPERTY(PracticeSubjectsModel* subjects READ subjects CONSTANT)
    Q_PROPERTY(QString selectedSubjectId READ selectedSubjectId WRITE setSelectedSubjectId NOTIFY selectedSubjectIdChanged)
    Q_PROPERTY(PracticeChaptersModel* chapters READ chapters CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit PracticeHomeModel(QObject* parent = nullptr);
    explicit PracticeHomeModel(JeeRepository& repository, QObject* parent = nullptr);

    LoadState* loadState() { return &m_load; }
    PracticeSubjectsModel* subjects() { return &m_subjects; }
    QString selectedSubjectId() const { return m_selectedSubjectId; }
    void setSelectedSubjectId(const QString& subjectId);
    PracticeChaptersModel* chapters() { return &m_chapters; }
    bool busy() const { return m_busy; }

    // Starts the chapter's quiz; the outcome arrives by quizReady() or message().
    Q_INVOKABLE void runStartChapter(const QString& chapterId);
    QCoro::Task<void> startChapter(QString chapterId);

    // Started when the model is made; "Try again" runs it again.
    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

signals:
    void selectedSubjectIdChanged();
    void busyChanged();
    void quizReady(QuizSessionModel* session);
    void message(const QString& text);

private:
    void showSelectedChapters();

    JeeRepository& m_repository;
    LoadState m_load;
    PracticeSubjectsModel m_subjects;
    PracticeChaptersModel m_chapters;
    std::vector<Chapter> m_allChapters;
    QString m_selectedSubjectId = QStringLiteral("physics");
    bool m_busy = false;
};
