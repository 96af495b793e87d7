// A stored test result text. One that reads must be stored again as text that reads back to
// the same record: otherwise keeping a result would lose it.
#include "data/models/test_result.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TestResult result;
    try {
        result = TestResult::fromStoredText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const JsonFields::FormatError&) {
        return 0;
    }
    const QString stored = result.toStoredText();
    const QString storedAgain = TestResult::fromStoredText(stored).toStoredText();
    if (storedAgain != stored) {
        std::fprintf(stderr, "stored again differently:\n%s\n%s\n", qPrintable(stored), qPrintable(storedAgain));
        std::abort();
    }
    return 0;
}
