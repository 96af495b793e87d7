/*
 * Turns a flat list of documents into the rows of a list, and picks the badge colour for a
 * document type. Both public groupings rest on one helper that keeps first-seen order. The exam
 * grouping runs the session grouping inside each exam, so headings are nested two deep while the
 * result stays one flat vector.
 */
#include "features/papers/official_rows.h"

#include "core/theme/app_theme.h"

#include <algorithm>

namespace {

// The documents of each distinct key, keys in the order they first appear, documents in theirs.
template <typename Key>
std::vector<std::pair<QString, std::vector<OfficialPaper>>> groupsBy(const std::vector<OfficialPaper>& documents, Key key)
{
    std::vector<std::pair<QString, std::vector<OfficialPaper>>> groups;
    for (const OfficialPaper& document : documents) {
        const QString value = key(document);
        // A linear search over the groups found so far keeps them in order of appearance, which a
        // sorted map would lose.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& found) { return found.first == value; });
        // insert() may move the vector's storage, so the iterator it returns has to replace the
        // old one before the next line uses it.
        if (group == groups.end())
            group = groups.insert(groups.end(), { value, {} });
        group->second.push_back(document);
    }
    return groups;
}

} // namespace

std::vector<OfficialRow> groupBySession(const std::vector<OfficialPaper>& documents)
{
    std::vector<OfficialRow> rows;
    for (const auto& [session, members] : groupsBy(documents, [](const OfficialPaper& paper) { return paper.session; })) {
        rows.push_back({ OfficialRowKind::SessionHeading, session, std::nullopt });
        for (const OfficialPaper& document : members)
            rows.push_back({ OfficialRowKind::Document, document.label, document });
    }
    return rows;
}

std::vector<OfficialRow> groupByExam(const std::vector<OfficialPaper>& documents)
{
    std::vector<OfficialRow> rows;
    for (const auto& [exam, members] : groupsBy(documents, [](const OfficialPaper& paper) { return paper.exam; })) {
        rows.push_back({ OfficialRowKind::ExamHeading, exam, std::nullopt });
        // Sessions are grouped within one exam only, so a session name that two exams share gets a
        // heading under each of them.
        const std::vector<OfficialRow> sessions = groupBySession(members);
        rows.insert(rows.end(), sessions.begin(), sessions.end());
    }
    return rows;
}

QColor badgeColor(const QString& docType)
{
    // The match is exact and case-sensitive, so "answer key" falls through to navy.
    if (docType == QLatin1String("Answer Key"))
        return AppTheme::amber();
    if (docType == QLatin1String("Solutions"))
        return AppTheme::green();
    return AppTheme::navy();
}
