/*
 * Presents the repository's other exams as flat rows for QML. A load is started by runLoad(),
 * tracked in m_load and ends, when it delivers, in setExams(), which replaces all rows at once.
 * The model never edits an exam; it only reads fields by role.
 */
#include "features/otherexams/other_exams_model.h"

#include "core/di/service_locator.h"
#include "core/utils/detached_task.h"
#include "core/utils/load_into.h"

OtherExamsModel::OtherExamsModel(QObject* parent)
    : OtherExamsModel(ServiceLocator::jeeRepository(), parent)
{
}

OtherExamsModel::OtherExamsModel(JeeRepository& repository, QObject* parent)
    : QAbstractListModel(parent)
    , m_repository(repository)
{
}

int OtherExamsModel::rowCount(const QModelIndex& parent) const
{
    // Before the first delivery the list is null and the model is empty.
    return parent.isValid() || !m_exams ? 0 : int(m_exams->size());
}

QVariant OtherExamsModel::data(const QModelIndex& index, int role) const
{
    // checkIndex compares the row with rowCount(), so a null or shorter list is never indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OtherExam& exam = (*m_exams)[std::size_t(index.row())];
    switch (role) {
    case ExamIdRole:
        return exam.id;
    case ShortNameRole:
        return exam.shortName;
    case FullNameRole:
        return exam.fullName;
    case DescriptionRole:
        return exam.description;
    case ConductingBodyRole:
        return exam.conductingBody;
    default:
        return {};
    }
}

QHash<int, QByteArray> OtherExamsModel::roleNames() const
{
    return {
        { ExamIdRole, "examId" },
        { ShortNameRole, "shortName" },
        { FullNameRole, "fullName" },
        { DescriptionRole, "description" },
        { ConductingBodyRole, "conductingBody" },
    };
}

void OtherExamsModel::runLoad()
{
    runDetached(load(), "Loading the other exams");
}

QCoro::Task<void> OtherExamsModel::load()
{
    // Old rows stay in the model until the callback runs.
    return loadInto(
        this, m_load, m_repository.getOtherExams(), [this](SharedList<OtherExam> exams) { setExams(std::move(exams)); });
}

void OtherExamsModel::setExams(SharedList<OtherExam> exams)
{
    // A full reset, since the new list may differ in length and order.
    beginResetModel();
    m_exams = std::move(exams);
    endResetModel();
}
