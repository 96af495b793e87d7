#pragma once

#include "data/models/official_paper.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

// What a row of the official documents' list is.
namespace OfficialRowKind {
Q_NAMESPACE
QML_ELEMENT

enum Kind {
    ExamHeading,
    SessionHeading,
    Document,
};
Q_ENUM_NS(Kind)

} // namespace OfficialRowKind

// One row of the official documents' list: a heading with its text, or a document.
struct OfficialRow {
    OfficialRowKind::Kind kind = OfficialRowKind::Document;
    QString text; // the heading, or the document's label
    std::optional<OfficialPaper> document;
};

// Per session, in the order each first appears: its heading, then its documents in the given
// order. Nothing is sorted.
std::vector<OfficialRow> groupBySession(const std::vector<OfficialPaper>& documents);

// Per exam, in the order each first appears: its heading, then its documents by session.
std::vector<OfficialRow> groupByExam(const std::vector<OfficialPaper>& documents);

// The badge colour of a document type: amber for answer keys, green for solutions, navy otherwise.
QColor badgeColor(const QString& docType);
