/*
 * Turns command-line text into UTF-8 or checks that it already is, and matches a shortened
 * argument list to its original. Both text functions are all or nothing: the first malformed unit
 * or byte ends the call with an empty string, so no partial argument is returned. UTF-16 input is
 * decoded to code points and re-encoded through appendUtf8, while UTF-8 input is decoded only to
 * check it and then copied unchanged.
 */
#include "platform/argument_text.h"

#include <cstdint>

namespace ArgumentText {
namespace {

    bool isHighSurrogate(char16_t unit)
    {
        return unit >= 0xD800 && unit <= 0xDBFF;
    }
    bool isLowSurrogate(char16_t unit)
    {
        return unit >= 0xDC00 && unit <= 0xDFFF;
    }

    void appendUtf8(std::string& out, std::uint32_t codePoint)
    {
        if (codePoint < 0x80) {
            out += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            out += static_cast<char>(0xC0 | (codePoint >> 6));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            out += static_cast<char>(0xE0 | (codePoint >> 12));
            out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (codePoint >> 18));
            out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }

    bool isContinuation(unsigned char byte)
    {
        return (byte & 0xC0) == 0x80;
    }

} // namespace

std::string utf8FromUtf16(const char16_t* argument)
{
    if (!argument)
        return {};
    std::string out;
    for (std::size_t i = 0; argument[i] != 0; ++i) {
        // Reached only for a non-zero unit, so an argument of exactly 32767 units still passes and
        // one more unit refuses it.
        if (i >= maxUtf16Units)
            return {};
        const char16_t unit = argument[i];
        if (isLowSurrogate(unit))
            return {};
        if (!isHighSurrogate(unit)) {
            appendUtf8(out, unit);
            continue;
        }
        // Reading one unit ahead stays inside the string because unit i is not the terminator. A
        // high surrogate at the very end sees the terminating 0 here, which is no low surrogate,
        // and is refused.
        const char16_t next = argument[i + 1];
        if (!isLowSurrogate(next) || i + 1 >= maxUtf16Units)
            return {};
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        appendUtf8(out, 0x10000 + ((std::uint32_t(unit) - 0xD800) << 10) + (std::uint32_t(next) - 0xDC00));
        ++i;
    }
    return out;
}

std::string validUtf8OrEmpty(std::string_view argument)
{
    std::size_t i = 0;
    while (i < argument.size()) {
        const auto lead = static_cast<unsigned char>(argument[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        // The lowest code point that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        std::uint32_t smallest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, codePoint = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, codePoint = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, codePoint = lead & 0x07, smallest = 0x10000;
        } else {
            return {};
        }
        // Must come before the loop below, which reads length - 1 bytes past the lead.
        if (argument.size() - i < length)
            return {};
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(argument[i + k]);
            if (!isContinuation(byte))
                return {};
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return {};
        i += length;
    }
    return std::string(argument);
}

std::vector<std::size_t> remainingPositions(
    const std::vector<const char*>& original, const std::vector<const char*>& remaining)
{
    std::vector<std::size_t> positions;
    std::size_t next = 0;
    for (const char* argument : remaining) {
        // Compares pointers, not text, so two arguments with the same spelling stay distinct. With
        // original {p, a, b, c} and remaining {p, c} the result is {0, 3}.
        while (next < original.size() && original[next] != argument)
            ++next;
        // A pointer not found from here on ends the search, and the positions found so far are
        // returned.
        if (next == original.size())
            break;
        positions.push_back(next++);
    }
    return positions;
}

} // namespace ArgumentText
