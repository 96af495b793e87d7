/*
 * Presents the grouped rows to QML as a flat list and gives the document behind a row back to its
 * owner. Rows are replaced as a whole, so an index held from before setRows() no longer counts.
 */
#include "features/papers/official_rows_model.h"

int OfficialRowsModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has to report none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OfficialRowsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OfficialRow& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case KindRole:
        return row.kind;
    case TextRole:
        return row.text;
    case DocTypeRole:
        // A heading has no document and answers with an empty string here and an invalid colour
        // below.
        return row.document ? row.document->docType : QString();
    case BadgeColorRole:
        return row.document ? badgeColor(row.document->docType) : QColor();
    default:
        return {};
    }
}

QHash<int, QByteArray> OfficialRowsModel::roleNames() const
{
    return {
        { KindRole, "kind" },
        { TextRole, "text" },
        { DocTypeRole, "docType" },
        { BadgeColorRole, "badgeColor" },
    };
}

void OfficialRowsModel::setRows(std::vector<OfficialRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

std::optional<OfficialPaper> OfficialRowsModel::documentAt(int row) const
{
    // Checked by hand because `row` is a plain number, not a model index that checkIndex() could
    // test.
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    return m_rows[std::size_t(row)].document;
}
