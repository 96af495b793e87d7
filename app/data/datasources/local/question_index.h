#pragma once

#include "data/repositories/jee_repository.h"

#include <QHash>

// Every question of the subject lists by id, where a later duplicate wins (a later list over an
// earlier one, a later entry over an earlier one). It points into the lists and keeps them alive.
class QuestionIndex {
public:
    explicit QuestionIndex(std::vector<SharedList<Question>> lists);

    const Question* find(const QString& id) const { return m_byId.value(id); }

private:
    std::vector<SharedList<Question>> m_lists;
    QHash<QString, const Question*> m_byId;
};
