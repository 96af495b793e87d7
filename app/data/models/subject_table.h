#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <array>

// The three subjects of the shipped bank, in the order generated exams list them: what the
// repository reads for each and how pages draw and name it.
struct SubjectEntry {
    const char* id;
    // Two names on purpose: chips and figures show the id capitalised ("Maths"), while the
    // sections of generated exams carry the full name ("Mathematics").
    const char* label;
    const char* fullName;
    quint32 rgb;      // 0xRRGGBB
    const char* icon; // Material icon name
    const char* questionFile;

    QString idText() const { return QString::fromLatin1(id); }
    // The names in the interface's language (context "Subject").
    QString labelText() const;
    QString fullNameText() const;
};

namespace SubjectTable {

inline constexpr std::array<SubjectEntry, 3> all { {
    { "physics", QT_TRANSLATE_NOOP("Subject", "Physics"), QT_TRANSLATE_NOOP("Subject", "Physics"), 0x2E6FE0, "bolt",
        "questions_physics.json" },
    { "chemistry", QT_TRANSLATE_NOOP("Subject", "Chemistry"), QT_TRANSLATE_NOOP("Subject", "Chemistry"), 0x2FAE73,
        "science", "questions_chemistry.json" },
    { "maths", QT_TRANSLATE_NOOP("Subject", "Maths"), QT_TRANSLATE_NOOP("Subject", "Mathematics"), 0xD1481E,
        "functions", "questions_maths.json" },
} };

// Any other id is drawn in navy with a book.
inline constexpr quint32 otherRgb = 0x1A3C8E;
inline constexpr char otherIcon[] = "menu_book";

// The entry of `id`, compared exactly (letter case included); null for any other id.
const SubjectEntry* find(const QString& id);
// Its position in all(), or -1.
int indexOf(const QString& id);

} // namespace SubjectTable
