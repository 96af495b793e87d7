#pragma once

#include "core/utils/load_state.h"
#include "data/models/chapter.h"
#include "features/quizengine/quiz_session_model.h"
#include "features/study/study_notes_model.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class JeeRepository;

// The notes page of one chapter: its notes, read once, and the chapter's practice quiz.
class ChapterNotesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The Chapter the page was opened for, as the study home's list hands it over; set before the load.
    Q_PROPERTY(QVariant chapter READ chapterValue WRITE setChapterValue NOTIFY chapterChanged)
    Q_PROPERTY(QString chapterName READ chapterName NOTIFY chapterNameChanged)
    Q_PROPERTY(QColor subjectColor READ subjectColor NOTIFY subjectColorChanged)
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    Q_PROPERTY(StudyNotesModel* notes READ notes CONSTANT)
    // Loaded, and the chapter has no notes.
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    // The practice quiz is being put together.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit ChapterNotesModel(QObject* parent = nullptr);
    explicit ChapterNotesModel(JeeRepository& repository, QObject* parent = nullptr);

    const Chapter& chapter() const { return m_chapter; }
    void setChapter(const Chapter& chapter);
    QVariant chapterValue() const { return QVariant::fromValue(m_chapter); }
    void setChapterValue(const QVariant& chapter) { setChapter(chapter.value<Chapter>()); }
    QString chapterName() const { return m_chapter.name; }
    QColor subjectColor() const;
    LoadState* loadState() { return &m_load; }
    StudyNotesModel* notes() { return &m_notes; }
    bool empty() const { return m_empty; }
    bool busy() const { return m_busy; }

    // Started by the page; "Try again" runs it again.
    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

    // Starts the chapter's quiz as the practice tab does; the outcome arrives by quizReady() or message().
    Q_INVOKABLE void runPractice();
    QCoro::Task<void> practice();

signals:
    void chapterChanged();
    void chapterNameChanged();
    void subjectColorChanged();
    void emptyChanged();
    void busyChanged();
    void quizReady(QuizSessionModel* session);
    void message(const QString& text);

private:
    JeeRepository& m_repository;
    Chapter m_chapter;
    LoadState m_load;
    StudyNotesModel m_notes;
    bool m_empty = false;
    bool m_busy = false;
};
