/*
 * Reads a review card from JSON, checking ranges and the date as well as the kinds, and writes it
 * back under the same four keys.
 */
#include "data/models/review_card.h"

using namespace JsonFields;

ReviewCard ReviewCard::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("review card"));
    ReviewCard card;
    card.repetitions = int(requireInteger(json, "repetitions"));
    card.intervalDays = int(requireInteger(json, "interval"));
    card.easiness = requireNumber(json, "easiness");
    // Zero counts pass, but the ease must be above zero; the negated comparison would also turn
    // away NaN.
    if (card.repetitions < 0 || card.intervalDays < 0 || !(card.easiness > 0.0))
        throw FormatError(QStringLiteral("a review card holds a negative count or ease"));
    const QString dueText = requireText(json, "due");
    card.due = QDate::fromString(dueText, Qt::ISODate);
    // fromString gives an invalid date instead of throwing, for instance for 2026-02-30.
    if (!card.due.isValid())
        throw FormatError(QStringLiteral("\"due\": not an ISO 8601 date: %1").arg(dueText));
    return card;
}

Json ReviewCard::toJson() const
{
    return { { "repetitions", repetitions }, { "interval", intervalDays }, { "easiness", easiness },
        { "due", JsonFields::toJson(due.toString(Qt::ISODate)) } };
}
