/*
 * Builds a hash table from question id to question record and looks ids up in it. The constructor
 * sizes the table once and inserts each question; insert() and find() both go through hashOf() and
 * slotOf(), so they follow the same probe path. The table does not grow afterwards, and nothing is
 * removed from it.
 */
#include "data/datasources/local/question_index.h"

#include <bit>
#include <cstring>

QuestionIndex::QuestionIndex(std::vector<SharedList<Question>> lists)
    : m_lists(std::move(lists))
{
    std::size_t total = 0;
    std::size_t characters = 0;
    for (const auto& list : m_lists) {
        total += list->size();
        for (const Question& question : *list)
            characters += std::size_t(question.id.size());
    }
    // Twice the total, rounded up to a power of two: 100 questions give 256 slots, and 3 give the
    // minimum of 16. The free slots this leaves are what ends a probe for an unknown id.
    m_slots.resize(std::bit_ceil(std::max<std::size_t>(total * 2, 16)));
    m_keys.reserve(characters);
    for (const auto& list : m_lists) {
        for (const Question& question : *list)
            insert(question);
    }
}

// 64 bits from eight bytes at a time, finished with a full avalanche so that the low bits, which
// choose the slot, depend on every character.
quint64 QuestionIndex::hashOf(QStringView id)
{
    constexpr quint64 multiplier = 0x9E3779B97F4A7C15ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(id.utf16());
    std::size_t length = std::size_t(id.size()) * sizeof(char16_t);
    quint64 hash = length * multiplier;
    for (; length >= 8; length -= 8, bytes += 8) {
        quint64 chunk;
        std::memcpy(&chunk, bytes, 8);
        hash = std::rotl((hash ^ chunk) * multiplier, 29);
    }
    if (length > 0) {
        quint64 tail = 0;
        std::memcpy(&tail, bytes, length);
        hash = std::rotl((hash ^ tail) * multiplier, 29);
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return hash;
}

QStringView QuestionIndex::keyOf(const Slot& slot) const
{
    return QStringView(m_keys.data() + slot.keyOffset, qsizetype(slot.keyLength));
}

// Where the id sits, or the free slot where it would go.
std::size_t QuestionIndex::slotOf(quint64 hash, QStringView id) const
{
    // With a power-of-two size, masking equals the remainder, and it wraps the probe from the last
    // slot to the first.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = std::size_t(hash) & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (!slot.question || (slot.hash == hash && keyOf(slot) == id))
            return at;
    }
}

void QuestionIndex::insert(const Question& question)
{
    const quint64 hash = hashOf(question.id);
    Slot& slot = m_slots[slotOf(hash, question.id)];
    if (!slot.question) {
        slot = { hash, quint32(m_keys.size()), quint32(question.id.size()), &question };
        m_keys.insert(m_keys.end(), question.id.utf16(), question.id.utf16() + question.id.size());
    }
    // For a repeated id only the pointer changes; the key already stored is reused, so m_keys does
    // not grow.
    slot.question = &question;
}

const Question* QuestionIndex::find(QStringView id) const
{
    // An unknown id ends at a free slot, whose question is null, so the result is null.
    return m_slots[slotOf(hashOf(id), id)].question;
}
