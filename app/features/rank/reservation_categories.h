#pragma once

#include <QStringList>

// The reservation categories the rank and college predictors offer, in the order they are shown.
inline QStringList reservationCategories()
{
    return { QStringLiteral("General"), QStringLiteral("EWS"), QStringLiteral("OBC-NCL"), QStringLiteral("SC"),
        QStringLiteral("ST") };
}
