/*
 * Holds what a page needs to pick a subject and list its chapters. The load fills the subject list
 * and the full chapter list, and the selected id decides which of those chapters reach the tile
 * model. The page keeps the same sub-model pointers throughout, as only their contents change.
 */
#pragma once

#include "core/utils/load_state.h"
#include "data/models/chapter.h"
#include "features/practice/practice_subjects_model.h"
#include "features/study/study_chapters_model.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <vector>

class JeeRepository;
class UserProgressProvider;

// The study home: subjects and chapters loaded once, and the chosen subject's chapters with their
// revised marks.
class StudyHomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    Q_PROPERTY(PracticeSubjectsModel* subjects READ subjects CONSTANT)
    Q_PROPERTY(QString selectedSubjectId READ selectedSubjectId WRITE setSelectedSubjectId NOTIFY selectedSubjectIdChanged)
    Q_PROPERTY(StudyChaptersModel* chapters READ chapters CONSTANT)

public:
    explicit StudyHomeModel(QObject* parent = nullptr);
    StudyHomeModel(JeeRepository& repository, const UserProgressProvider& progress, QObject* parent = nullptr);

    LoadState* loadState() { return &m_load; }
    PracticeSubjectsModel* subjects() { return &m_subjects; }
    QString selectedSubjectId() const { return m_selectedSubjectId; }
    void setSelectedSubjectId(const QString& subjectId);
    StudyChaptersModel* chapters() { return &m_chapters; }

    // Started by the page; "Try again" runs it again.
    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

signals:
    void selectedSubjectIdChanged();

private:
    // Kept by reference, so the repository must outlive this object.
    JeeRepository& m_repository;
    LoadState m_load;
    PracticeSubjectsModel m_subjects;
    StudyChaptersModel m_chapters;
    // Chapters of all subjects from the last load; empty until one succeeds.
    std::vector<Chapter> m_allChapters;
    // Set from the start, so the first load can fill the tiles without a choice by the user.
    QString m_selectedSubjectId = QStringLiteral("physics");
};
