#pragma once

#include "core/utils/load_state.h"
#include "features/mocktest/auto_exam_card.h"
#include "features/mocktest/test_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AutoExamService;
class JeeRepository;
class UserProgressProvider;

// This week's generated test above the archive of weekly tests, each with its latest score. The
// week is the one in which the page was opened.
class WeeklyTestListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)
    Q_PROPERTY(AutoExamCard* thisWeek READ thisWeek CONSTANT)
    Q_PROPERTY(TestListModel* archive READ archive CONSTANT)

public:
    explicit WeeklyTestListModel(QObject* parent = nullptr);
    WeeklyTestListModel(
        JeeRepository& repository, AutoExamService& exams, UserProgressProvider& progress, QObject* parent = nullptr);

    LoadState* loadState() { return &m_load; }
    AutoExamCard* thisWeek() { return &m_thisWeek; }
    TestListModel* archive() { return &m_archive; }

    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

private:
    JeeRepository& m_repository;
    AutoExamService& m_exams;
    UserProgressProvider& m_progress;
    LoadState m_load;
    AutoExamCard m_thisWeek { AutoExamCard::Kind::ThisWeek, true };
    TestListModel m_archive;
};
