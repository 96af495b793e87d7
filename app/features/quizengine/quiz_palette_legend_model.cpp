/*
 * Keeps a cached count per question state and serves it as a flat list model. The counts are
 * filled at construction and refreshed from the palette on its dataChanged signal, while data()
 * and summary() read only the cache. Rows follow QuestionStates::all, whereas the cache is indexed
 * by the state's own number.
 */
#include "features/quizengine/quiz_palette_legend_model.h"

#include "features/quizengine/quiz_palette_model.h"

QuizPaletteLegendModel::QuizPaletteLegendModel(const QuizPaletteModel& palette, QObject* parent)
    : QAbstractListModel(parent)
    , m_palette(palette)
{
    for (const QuestionStates::QuestionState state : QuestionStates::all)
        m_counts[std::size_t(state)] = palette.countOf(state);
    connect(&palette, &QAbstractItemModel::dataChanged, this, &QuizPaletteLegendModel::recount);
}

int QuizPaletteLegendModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent reports none.
    return parent.isValid() ? 0 : int(QuestionStates::all.size());
}

QVariant QuizPaletteLegendModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QuestionStates::QuestionState state = QuestionStates::all[std::size_t(index.row())];
    switch (role) {
    case StateRole:
        return int(state);
    case LabelRole:
        return QuestionStates::text(state);
    case CountRole:
        return countOf(state);
    }
    return {};
}

QHash<int, QByteArray> QuizPaletteLegendModel::roleNames() const
{
    return { { StateRole, "questionState" }, { LabelRole, "label" }, { CountRole, "count" } };
}

QString QuizPaletteLegendModel::summary() const
{
    QStringList lines;
    for (const QuestionStates::QuestionState state : QuestionStates::all)
        lines.append(tr("%1: %2").arg(QuestionStates::text(state)).arg(countOf(state)));
    return lines.join(QLatin1Char('\n'));
}

void QuizPaletteLegendModel::recount()
{
    for (int row = 0; row < rowCount(); ++row) {
        const QuestionStates::QuestionState state = QuestionStates::all[std::size_t(row)];
        const int count = m_palette.countOf(state);
        // When one question goes from not answered to answered, two counts differ and only those
        // two rows are announced.
        if (count == m_counts[std::size_t(state)])
            continue;
        // Stored before the signal, so a view that reads back at once gets the new count.
        m_counts[std::size_t(state)] = count;
        const QModelIndex changed = index(row);
        // Names the count role alone, as a row's state and label do not depend on the count.
        emit dataChanged(changed, changed, { CountRole });
    }
}
