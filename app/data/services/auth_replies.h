#pragma once

#include "data/models/json_fields.h"
#include "data/services/service_http.h"

#include <utility>
#include <vector>

// Feature key and label pairs, in the service's order.
using FeatureLabels = std::vector<std::pair<QString, QString>>;

// Readers of the account service's complete replies. Refusals throw AuthApiException with a
// message ready to show; a success body of the wrong shape throws JsonFields::FormatError.
namespace AuthReplies {

using Json = JsonFields::Json;

// The body as JSON, or a discarded value when it cannot be read or parsed.
Json parseBody(const ServiceHttp::Reply& reply);
// A refusal with the text `detail` of `object`, or the general message when it has none.
[[noreturn]] void failWithDetail(const Json& object, int status);
// A POST reply: the body must be a JSON object whatever the status; an error status fails.
Json postReply(const ServiceHttp::Reply& reply);
// A success body of a GET: a failure here is a format error, not an account-service message.
Json successBody(const ServiceHttp::Reply& reply);
// The object of feature keys and labels.
FeatureLabels featureLabels(const Json& object);

} // namespace AuthReplies
