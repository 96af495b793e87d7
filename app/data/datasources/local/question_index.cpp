#include "data/datasources/local/question_index.h"

QuestionIndex::QuestionIndex(std::vector<SharedList<Question>> lists)
    : m_lists(std::move(lists))
{
    std::size_t total = 0;
    for (const auto& list : m_lists)
        total += list->size();
    m_byId.reserve(static_cast<qsizetype>(total));
    for (const auto& list : m_lists) {
        for (const Question& question : *list)
            m_byId.insert(question.id, &question);
    }
}
