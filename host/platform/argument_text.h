#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Command-line arguments turned into the UTF-8 text the app module receives. Conversion is strict:
// whatever is not valid text arrives as an empty string rather than as a guess.
namespace ArgumentText {

// The most UTF-16 units read of one argument; the longest command line Windows accepts.
inline constexpr std::size_t maxUtf16Units = 32767;

// A null-terminated UTF-16 argument as UTF-8; empty for a null pointer, an unpaired surrogate or an
// argument longer than maxUtf16Units.
std::string utf8FromUtf16(const char16_t* argument);

// The argument itself when it is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF), otherwise empty.
std::string validUtf8OrEmpty(std::string_view argument);

// Positions in the original argument list of the entries still present after the toolkit took its
// own options out of it in place (the survivors keep their pointers and their order).
std::vector<std::size_t> remainingPositions(
    const std::vector<const char*>& original, const std::vector<const char*>& remaining);

} // namespace ArgumentText
