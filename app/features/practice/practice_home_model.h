#pragma once

#include "data/models/chapter.h"
#include "data/models/subject.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

class JeeRepository;
#include "features/quizengine/quiz_session_model.h"

// The practice tab: subjects and chapters loaded once, the chapters of the chosen subject,
// and the start of a chapter's quiz.
class PracticeHomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QVariantList subjects READ subjects NOTIFY changed)
    Q_PROPERTY(QString selectedSubjectId READ selectedSubjectId WRITE setSelectedSubjectId NOTIFY changed)
    Q_PROPERTY(QVariantList chapters READ chapters NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    explicit PracticeHomeModel(QObject* parent = nullptr);
    explicit PracticeHomeModel(JeeRepository& repository, QObject* parent = nullptr);

    bool loaded() const { return m_loaded; }
    QVariantList subjects() const;
    QString selectedSubjectId() const { return m_selectedSubjectId; }
    void setSelectedSubjectId(const QString& subjectId);
    // Chapters of the selected subject in file order: id, name, detail, subjectId.
    QVariantList chapters() const;
    bool busy() const { return m_busy; }

    static QString chapterDetail(const Chapter& chapter);

    Q_INVOKABLE void startChapter(const QString& chapterId);

    QCoro::Task<void> load();

signals:
    void changed();
    void quizReady(QuizSessionModel* session);
    void message(const QString& text);

private:
    QCoro::Task<void> start(Chapter chapter);

    JeeRepository& m_repository;
    std::vector<Subject> m_subjects;
    std::vector<Chapter> m_chapters;
    QString m_selectedSubjectId = QStringLiteral("physics");
    bool m_loaded = false;
    bool m_busy = false;
};
