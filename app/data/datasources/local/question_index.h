#pragma once

#include "data/repositories/jee_repository.h"

#include <QStringView>
#include <vector>

// Every question of the subject lists by id, where a later duplicate wins (a later list over an
// earlier one, a later entry over an earlier one). It points into the lists and keeps them alive.
//
// A flat table rather than a QHash: a lookup of a shuffled id then touches one slot and a copy of the
// id kept beside the others, not the key strings scattered through the decoded records, whose cache
// misses were most of the time of a lookup over a large bank.
class QuestionIndex {
public:
    explicit QuestionIndex(std::vector<SharedList<Question>> lists);

    const Question* find(QStringView id) const;

private:
    struct Slot {
        quint64 hash = 0;
        quint32 keyOffset = 0;
        quint32 keyLength = 0;
        const Question* question = nullptr; // null: the slot is free
    };

    static quint64 hashOf(QStringView id);
    QStringView keyOf(const Slot& slot) const;
    std::size_t slotOf(quint64 hash, QStringView id) const;
    void insert(const Question& question);

    std::vector<SharedList<Question>> m_lists;
    std::vector<Slot> m_slots; // a power of two long, at most half full
    std::vector<char16_t> m_keys; // every id, one after another
};
