// The preferences file. Values that read must be written as bytes that read back to the same
// values, kinds the store does not use included.
#include "data/datasources/local/preferences_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = QStringLiteral("preferences.json");
    PreferencesStore::Values values;
    try {
        values = PreferencesStore::decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), path);
    } catch (const PreferencesError&) {
        return 0;
    }
    const QByteArray written = PreferencesStore::serialise(values);
    const QByteArray writtenAgain = PreferencesStore::serialise(PreferencesStore::decode(written, path));
    if (writtenAgain != written) {
        std::fprintf(stderr, "written again differently:\n%s\n%s\n", written.constData(), writtenAgain.constData());
        std::abort();
    }
    return 0;
}
