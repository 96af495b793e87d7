/*
 * Flattens chapter sections and their formulas into one list of rows and keeps the view informed
 * as they change. show() and toggleSection() first update the sections, then have rowsOfSections()
 * work out the wanted rows, and changeRowsTo() moves the current rows there with insert and remove
 * signals. Section objects are reused between searches of one subject, and their addresses
 * identify the rows, so a header that stays is not rebuilt. What changes on such a header is
 * announced separately afterwards.
 */
#include "features/formulas/formula_sections_model.h"

#include "core/components/subject_style.h"

#include <utility>

namespace {

using RowId = std::pair<const void*, const void*>;

} // namespace

int FormulaSectionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FormulaSectionsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[size_t(index.row())];
    const Section& section = *row.section;
    const Formula* formula = row.formula;
    switch (role) {
    case KindRole:
        return formula ? FormulaRow : SectionRow;
    case SectionKeyRole:
        return section.key;
    case ChapterNameRole:
        return section.chapterName;
    case CountTextRole:
        // Counts the formulas that pass the current filter, also while the section is closed.
        return countText(int(section.formulas.size()));
    case ExpandedRole:
        return section.expanded;
    case FormulaIdRole:
        return formula ? formula->id : QString();
    case TitleRole:
        return formula ? formula->title : QString();
    case ExpressionRole:
        return formula ? formula->expression : QString();
    case DescriptionRole:
        return formula ? formula->description : QString();
    case ColorRole:
        return formula ? SubjectStyle::colorOf(formula->subjectId) : QColor();
    case SavedRole:
        return formula && m_favourites.contains(formula->id);
    }
    return {};
}

QHash<int, QByteArray> FormulaSectionsModel::roleNames() const
{
    return {
        { KindRole, "kind" },
        { SectionKeyRole, "sectionKey" },
        { ChapterNameRole, "chapterName" },
        { CountTextRole, "countText" },
        { ExpandedRole, "expanded" },
        { FormulaIdRole, "formulaId" },
        { TitleRole, "title" },
        { ExpressionRole, "expression" },
        { DescriptionRole, "description" },
        { ColorRole, "color" },
        { SavedRole, "saved" },
    };
}

QString FormulaSectionsModel::countText(int count)
{
    return count == 1 ? tr("%1 formula").arg(count) : tr("%1 formulas").arg(count);
}

void FormulaSectionsModel::show(const QString& subjectId, std::vector<FormulaGroup> groups, bool openNew)
{
    // Sections are looked up for reuse only within one subject; a change of subject ends in a
    // model reset below.
    const bool sameSubject = subjectId == m_subjectId;
    QHash<QString, std::shared_ptr<Section>> shownBefore;
    if (sameSubject) {
        for (const std::shared_ptr<Section>& section : m_sections)
            shownBefore.insert(section->key, section);
    }
    std::vector<std::shared_ptr<Section>> sections;
    QSet<const Section*> recounted;
    for (FormulaGroup& group : groups) {
        // The subject id keeps chapters of the same name in two subjects apart in
        // m_chosenExpanded, which outlives a change of subject.
        const QString key = subjectId + QLatin1Char('-') + group.chapterName;
        std::shared_ptr<Section> section = shownBefore.value(key);
        if (!section) {
            section = std::make_shared<Section>(
                Section { key, group.chapterName, {}, m_chosenExpanded.value(key, openNew) });
        } else if (section->formulas.size() != group.formulas.size()) {
            // The header row stays in place, so its count text needs its own signal. The sizes
            // must be compared before the new formulas are moved in below.
            recounted.insert(section.get());
        }
        section->formulas = std::move(group.formulas);
        sections.push_back(std::move(section));
    }

    if (!sameSubject) {
        beginResetModel();
        m_subjectId = subjectId;
        m_sections = std::move(sections);
        m_rows = rowsOfSections();
        endResetModel();
        return;
    }
    // Sections that go are still held by their rows through shared_ptr, so their addresses stay
    // valid and distinct until changeRowsTo() has removed those rows.
    m_sections = std::move(sections);
    changeRowsTo(rowsOfSections());
    announceHeaders(recounted, CountTextRole);
}

void FormulaSectionsModel::setFavourites(QSet<QString> favourites)
{
    // The new set is in place before any signal, because a view answers dataChanged by reading
    // data() again. The old one is kept to find the rows whose star flipped.
    const QSet<QString> before = std::exchange(m_favourites, std::move(favourites));
    for (int row = 0; row < rowCount(); ++row) {
        const Formula* formula = m_rows[size_t(row)].formula;
        if (formula && before.contains(formula->id) != m_favourites.contains(formula->id))
            emit dataChanged(index(row), index(row), { SavedRole });
    }
}

void FormulaSectionsModel::toggleSection(int row)
{
    // Formula rows and rows out of range are ignored.
    if (row < 0 || row >= rowCount() || m_rows[size_t(row)].formula)
        return;
    // The reference survives the row changes below, since m_sections shares ownership of the
    // section.
    Section& section = *m_rows[size_t(row)].section;
    section.expanded = !section.expanded;
    m_chosenExpanded.insert(section.key, section.expanded);
    // Closing a section with three formulas removes three rows; opening it inserts them again.
    changeRowsTo(rowsOfSections());
    // Inserts and removals below the header do not tell the view that the header itself changed.
    announceHeaders({ &section }, ExpandedRole);
}

// An open section with five formulas gives six rows, a closed one gives only its header.
std::vector<FormulaSectionsModel::Row> FormulaSectionsModel::rowsOfSections() const
{
    std::vector<Row> rows;
    for (const std::shared_ptr<Section>& section : m_sections) {
        rows.push_back({ section, nullptr });
        if (!section->expanded)
            continue;
        for (const Formula* formula : section->formulas)
            rows.push_back({ section, formula });
    }
    return rows;
}

// Both lists follow one order (sections by the syllabus, formulas by file), so the rows that stay
// keep their order: take out the rows that go, then put in the rows that come, run by run.
void FormulaSectionsModel::changeRowsTo(const std::vector<Row>& next)
{
    // A header has a null formula, so its identity differs from that of each formula row in its
    // section.
    const auto idOf = [](const Row& row) { return RowId { row.section.get(), row.formula }; };
    QSet<RowId> staying;
    staying.reserve(qsizetype(next.size()));
    for (const Row& row : next)
        staying.insert(idOf(row));

    // Runs from the end, so a removal does not shift the rows still to be checked. From H, a, b, c
    // to H, b, d this takes out c, then a, and leaves H, b; the second pass then puts d in at row
    // 2.
    for (int last = rowCount() - 1; last >= 0;) {
        if (staying.contains(idOf(m_rows[size_t(last)]))) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !staying.contains(idOf(m_rows[size_t(first - 1)])))
            --first;
        // Qt expects the rows to change between the begin and end calls. Its last row is inclusive
        // while erase() stops before its end, hence the + 1 below.
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }

    // Here m_rows holds only rows that stay, in the order of next, so walking both lists together
    // finds each gap.
    size_t at = 0;
    for (size_t first = 0; first < next.size();) {
        if (at < m_rows.size() && idOf(m_rows[at]) == idOf(next[first])) {
            ++at;
            ++first;
            continue;
        }
        size_t end = first;
        // The run ends at the next row already present; once at has passed the last row, all that
        // is left of next forms one run.
        while (end < next.size() && !(at < m_rows.size() && idOf(m_rows[at]) == idOf(next[end])))
            ++end;
        // The last row is inclusive: three rows put in at 2 are announced as 2 to 4.
        beginInsertRows({}, int(at), int(at + (end - first) - 1));
        m_rows.insert(m_rows.begin() + qsizetype(at), next.begin() + qsizetype(first), next.begin() + qsizetype(end));
        endInsertRows();
        // Steps over the inserted rows, back to the existing row that was waiting before the
        // insert.
        at += end - first;
        first = end;
    }
}

// Finds the headers by scanning the current rows, so it must run after changeRowsTo(), when the
// row numbers are final.
void FormulaSectionsModel::announceHeaders(const QSet<const Section*>& sections, int role)
{
    if (sections.isEmpty())
        return;
    for (int row = 0; row < rowCount(); ++row) {
        const Row& entry = m_rows[size_t(row)];
        if (!entry.formula && sections.contains(entry.section.get()))
            emit dataChanged(index(row), index(row), { role });
    }
}
