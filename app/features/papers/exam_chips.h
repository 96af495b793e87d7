#pragma once

#include <QString>
#include <QStringList>

// The exam chips of the papers page: "All", then every distinct exam in the order it first
// appears. "All" is also the filter that lets every exam through.
namespace ExamChips {

QString all();
QStringList of(const QStringList& exams);
// `chosen` when it is one of `chips`, otherwise "All".
QString selectedOf(const QString& chosen, const QStringList& chips);
bool passes(const QString& exam, const QString& selected);

} // namespace ExamChips
