// The stored session record. One that reads is written again without its token and must read
// back to the same account.
#include "core/providers/stored_session.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AuthUser user;
    bool hadToken = false;
    try {
        user = decodeStoredSession(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)), &hadToken);
    } catch (const JsonFields::FormatError&) {
        return 0;
    } catch (const JsonFields::Json::exception&) {
        return 0;
    }
    bool tokenAgain = true;
    AuthUser again = decodeStoredSession(storedSessionText(user), &tokenAgain);
    user.token.clear();
    if (tokenAgain || !(again == user))
        std::abort();
    return 0;
}
