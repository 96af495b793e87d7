/*
 * Holds past papers as cards for QML, sorting them on the way in and forming the badge and detail
 * texts each time they are asked for. The row number is the link between a card and its paper:
 * instructions() uses it to look up the paper in the same sorted vector.
 */
#include "features/papers/paper_cards_model.h"

#include "features/mocktest/instructions_content.h"

#include <algorithm>

int PaperCardsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_papers.size());
}

QVariant PaperCardsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PreviousPaper& paper = m_papers[std::size_t(index.row())];
    switch (role) {
    case PaperIdRole:
        return paper.id;
    case TitleRole:
        return paper.title;
    case YearBadgeRole:
        return yearBadge(paper.year);
    case DetailRole:
        return detailOf(paper);
    default:
        return {};
    }
}

QHash<int, QByteArray> PaperCardsModel::roleNames() const
{
    return {
        { PaperIdRole, "paperId" },
        { TitleRole, "title" },
        { YearBadgeRole, "yearBadge" },
        { DetailRole, "detail" },
    };
}

void PaperCardsModel::setPapers(std::vector<PreviousPaper> papers)
{
    // The strict comparison makes equal years tie, and the stable sort leaves ties in the order
    // they came.
    std::stable_sort(papers.begin(), papers.end(),
        [](const PreviousPaper& left, const PreviousPaper& right) { return left.year > right.year; });
    // Only the swap needs to lie inside the reset, since the sort works on the parameter.
    beginResetModel();
    m_papers = std::move(papers);
    endResetModel();
}

QVariant PaperCardsModel::instructions(int row) const
{
    // An unknown row gives an invalid QVariant, which QML sees as undefined.
    if (row < 0 || row >= rowCount())
        return {};
    return QVariant::fromValue(instructionsFor(m_papers[std::size_t(row)]));
}

// Keeps the last two digits and pads with a zero: 2005 % 100 is 5, shown as "05". qAbs() keeps a
// minus sign out of the badge.
QString PaperCardsModel::yearBadge(qint64 year)
{
    // Years are four digits; a shorter one still shows two.
    return QStringLiteral("%1").arg(qAbs(year) % 100, 2, 10, QLatin1Char('0'));
}

QString PaperCardsModel::detailOf(const PreviousPaper& paper)
{
    // All four values go in with one arg() call, so a percent sign with a digit inside an exam or
    // shift name is not taken for a placeholder.
    return tr("%1 · %2 · %3 Qs · %4 min")
        .arg(paper.exam, paper.shift, QString::number(paper.totalQuestions()), QString::number(paper.durationMinutes));
}
