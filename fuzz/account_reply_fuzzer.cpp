// Every reply the account client reads, through the readers it uses: a POST reply as a user,
// as an "email_sent" flag, and a GET body as a user, the user list and the feature list.
#include "data/models/account_fields.h"
#include "data/models/auth_api_exception.h"
#include "data/models/auth_user.h"
#include "data/models/registered_user.h"
#include "data/services/auth_replies.h"
#include "reply_input.h"

#include <functional>

using JsonFields::Json;

namespace {

void readAs(const std::function<void()>& read)
{
    try {
        read();
    } catch (const AuthApiException&) {
    } catch (const JsonFields::FormatError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ServiceHttp::Reply reply = replyFrom(data, size);
    readAs([&] { AuthUser::fromJson(AuthReplies::postReply(reply)); });
    readAs([&] { AccountFields::requireBool(AuthReplies::postReply(reply), "email_sent"); });
    if (reply.status >= 400) {
        readAs([&] { AuthReplies::failWithDetail(AuthReplies::parseBody(reply), reply.status); });
        return 0;
    }
    readAs([&] { AuthUser::fromJson(AuthReplies::successBody(reply)); });
    readAs([&] { JsonFields::decodeList<RegisteredUser>(AuthReplies::successBody(reply)); });
    readAs([&] { AuthReplies::featureLabels(AuthReplies::successBody(reply)); });
    return 0;
}
