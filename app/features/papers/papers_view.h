/*
 * Declares the object that QML binds to for browsing past papers by exam. A load fills the kept
 * list, and a new filter selects from that list again without another read.
 */
#pragma once

#include "core/utils/load_state.h"
#include "data/repositories/jee_repository.h"
#include "features/papers/paper_cards_model.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The Papers view: the past papers as timed tests, filtered by one exam chip.
class PapersView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the papers page's model")
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    Q_PROPERTY(QStringList examChips READ examChips NOTIFY examChipsChanged)
    Q_PROPERTY(QString examFilter READ examFilter WRITE setExamFilter NOTIFY examFilterChanged)
    Q_PROPERTY(PaperCardsModel* cards READ cards CONSTANT)

public:
    explicit PapersView(JeeRepository& repository, QObject* parent = nullptr);

    LoadState* loadState() { return &m_load; }
    QStringList examChips() const { return m_examChips; }
    QString examFilter() const { return m_examFilter; }
    void setExamFilter(const QString& exam);
    // The model is a member, so the pointer holds only as long as the view does.
    PaperCardsModel* cards() { return &m_cards; }

    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

signals:
    void examChipsChanged();
    void examFilterChanged();

private:
    void showChosenPapers();

    // Held by reference and not owned; the repository must outlive the view.
    JeeRepository& m_repository;
    LoadState m_load;
    // Unset until a load first succeeds; holds the papers of all exams, whatever the filter.
    SharedList<PreviousPaper> m_papers;
    QStringList m_examChips;
    // Stored as given, without a check against the chips, and not changed by a load.
    QString m_examFilter;
    PaperCardsModel m_cards;
};
