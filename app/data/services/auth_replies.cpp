/*
 * Turns completed replies into JSON values or exceptions. parseBody reports an unreadable body as
 * a discarded value, and its callers choose the exception that fits. postReply checks the body
 * before the status, while successBody leaves the status to its caller.
 */
#include "data/services/auth_replies.h"

#include "data/models/auth_api_exception.h"

namespace AuthReplies {

Json parseBody(const ServiceHttp::Reply& reply)
{
    const auto text = reply.utf8Body();
    if (!text)
        return Json(Json::value_t::discarded);
    // The false turns off parse exceptions, so bad or empty text gives a discarded value.
    return Json::parse(text->cbegin(), text->cend(), nullptr, false);
}

void failWithDetail(const Json& object, int status)
{
    if (object.is_object()) {
        const auto detail = object.find("detail");
        // A `detail` that isn't text, such as a list of field errors, falls through to the general
        // message.
        if (detail != object.end() && detail->is_string())
            throw AuthApiException(JsonFields::text(*detail), status);
    }
    throw AuthApiException(AuthApiException::somethingWentWrong());
}

Json postReply(const ServiceHttp::Reply& reply)
{
    Json object = parseBody(reply);
    if (object.is_discarded() || !object.is_object())
        throw AuthApiException(AuthApiException::unexpectedResponse());
    // Reached only with an object, so an HTML page sent with a 502 has already failed as an
    // unexpected response.
    if (reply.status >= 400)
        failWithDetail(object, reply.status);
    return object;
}

Json successBody(const ServiceHttp::Reply& reply)
{
    Json json = parseBody(reply);
    if (json.is_discarded())
        throw JsonFields::FormatError(QStringLiteral("the reply is not valid JSON"));
    return json;
}

FeatureLabels featureLabels(const Json& object)
{
    JsonFields::requireObject(object, QStringLiteral("the feature list"));
    FeatureLabels features;
    features.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        // One value that isn't text rejects the whole list.
        if (!it.value().is_string())
            throw JsonFields::FormatError(QStringLiteral("\"%1\": expected text").arg(QString::fromStdString(it.key())));
        features.emplace_back(QString::fromStdString(it.key()), JsonFields::text(it.value()));
    }
    return features;
}

} // namespace AuthReplies
