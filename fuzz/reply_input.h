#pragma once

#include "data/services/service_http.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

// A complete service reply made of fuzzer bytes: the first picks the Content-Type, the second
// the status, the rest is the body.
inline ServiceHttp::Reply replyFrom(const std::uint8_t* data, std::size_t size)
{
    static const char* const contentTypes[] = { "", "application/json", "application/json; charset=utf-8",
        "application/json; charset=ISO-8859-1", "application/json;charset=\"UTF-16LE\"",
        "application/json; charset=utf-32", "application/json; charset=no-such-set" };
    static const int statuses[] = { 200, 201, 204, 400, 401, 403, 404, 409, 429, 500, 503 };
    ServiceHttp::Reply reply;
    reply.completed = true;
    if (size < 2)
        return reply;
    reply.contentType = contentTypes[data[0] % std::size(contentTypes)];
    reply.status = statuses[data[1] % std::size(statuses)];
    reply.body = QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    return reply;
}
