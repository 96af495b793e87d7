#pragma once

#include "core/utils/load_state.h"
#include "data/models/chapter.h"
#include "features/formulas/formula_index.h"
#include "features/formulas/formula_sections_model.h"
#include "features/practice/practice_subjects_model.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class JeeRepository;
class UserProgressProvider;

// The formula bank: one subject's formulas by chapter, narrowed by a search and by the saved
// filter, with each formula's star following the learner's favourites.
class FormulaBankModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    // The three subjects of the bank, always these, whatever the subjects file lists.
    Q_PROPERTY(PracticeSubjectsModel* subjects READ subjects CONSTANT)
    Q_PROPERTY(QString selectedSubjectId READ selectedSubjectId WRITE setSelectedSubjectId NOTIFY selectedSubjectIdChanged)
    // As typed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool savedOnly READ savedOnly WRITE setSavedOnly NOTIFY savedOnlyChanged)
    Q_PROPERTY(FormulaSectionsModel* sections READ sections CONSTANT)
    // Loaded, and no formula passes the filter.
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    explicit FormulaBankModel(QObject* parent = nullptr);
    FormulaBankModel(JeeRepository& repository, UserProgressProvider& progress, QObject* parent = nullptr);

    LoadState* loadState() { return &m_load; }
    PracticeSubjectsModel* subjects() { return &m_subjects; }
    QString selectedSubjectId() const { return m_selectedSubjectId; }
    void setSelectedSubjectId(const QString& subjectId);
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    bool savedOnly() const { return m_savedOnly; }
    void setSavedOnly(bool savedOnly);
    FormulaSectionsModel* sections() { return &m_sections; }
    bool empty() const { return m_empty; }

    // Reads the formulas and the chapters together; started by the page, "Try again" runs it again.
    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

signals:
    void selectedSubjectIdChanged();
    void queryChanged();
    void savedOnlyChanged();
    void emptyChanged();

private:
    void refresh();

    JeeRepository& m_repository;
    UserProgressProvider& m_progress;
    LoadState m_load;
    PracticeSubjectsModel m_subjects;
    FormulaIndex m_index; // before the sections, whose rows point into its formulas
    FormulaSectionsModel m_sections;
    SharedList<Chapter> m_chapters;
    QString m_selectedSubjectId = QStringLiteral("physics");
    QString m_query;
    bool m_savedOnly = false;
    bool m_empty = false;
};
