#pragma once

#include "features/formulas/formula_groups.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

// The formula bank as one list: a row for each chapter section, followed, while the section is
// open, by a row for each of its formulas. A new search changes the rows in place, so the view
// keeps its place and the cards it has; another subject is another list.
class FormulaSectionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by FormulaBankModel")

public:
    enum Kind {
        SectionRow,
        FormulaRow,
    };
    Q_ENUM(Kind)

    enum Role {
        KindRole = Qt::UserRole + 1,
        SectionKeyRole, // "{subject id}-{chapter name}", on both kinds of row
        ChapterNameRole,
        CountTextRole, // "1 formula", "3 formulas"
        ExpandedRole,
        FormulaIdRole, // the formula roles are empty on a section's row
        TitleRole,
        ExpressionRole,
        DescriptionRole,
        ColorRole,
        SavedRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString countText(int count);

    // Shows `groups` of `subjectId`. A section already shown keeps whether it is open; a new one
    // opens as the learner last left its key, or else when `openNew`.
    void show(const QString& subjectId, std::vector<FormulaGroup> groups, bool openNew);
    // The ids whose formulas show as saved.
    void setFavourites(QSet<QString> favourites);

    // Opens or closes the section on `row`, and remembers that under its key for the model's life.
    Q_INVOKABLE void toggleSection(int row);

private:
    struct Section {
        QString key;
        QString chapterName;
        std::vector<const Formula*> formulas;
        bool expanded = false;
    };
    struct Row {
        std::shared_ptr<Section> section;
        const Formula* formula = nullptr; // none on the section's own row
    };

    std::vector<Row> rowsOfSections() const;
    void changeRowsTo(const std::vector<Row>& next);
    void announceHeaders(const QSet<const Section*>& sections, int role);

    QString m_subjectId;
    std::vector<std::shared_ptr<Section>> m_sections;
    std::vector<Row> m_rows;
    QHash<QString, bool> m_chosenExpanded;
    QSet<QString> m_favourites;
};
