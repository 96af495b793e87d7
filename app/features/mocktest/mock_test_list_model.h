/*
 * Joins a load state and a list of tests into one object for a page. QML calls runLoad() and
 * watches the load state, while the rows change inside the list model.
 */
#pragma once

#include "core/utils/load_state.h"
#include "features/mocktest/test_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class JeeRepository;
class UserProgressProvider;

// The mock tests of the content bank, each with its latest score.
class MockTestListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    Q_PROPERTY(TestListModel* tests READ tests CONSTANT)

public:
    explicit MockTestListModel(QObject* parent = nullptr);
    MockTestListModel(JeeRepository& repository, UserProgressProvider& progress, QObject* parent = nullptr);

    // Points at a member, so the address stays the same for the model's lifetime, as the CONSTANT
    // property requires.
    LoadState* loadState() { return &m_load; }
    TestListModel* tests() { return &m_tests; }

    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

private:
    // Held by reference: the repository and the progress provider must outlive this model.
    JeeRepository& m_repository;
    UserProgressProvider& m_progress;
    LoadState m_load;
    TestListModel m_tests;
};
