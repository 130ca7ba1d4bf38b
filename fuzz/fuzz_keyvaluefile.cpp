// links: ZtTools1
// max_len: 1024
// The KEY=VALUE file loader, on any file content.
// Checks: no key holds "=" or starts with "#" or a blank, no value ends with a blank, neither holds a line feed
// or NUL; a loaded map that save() accepts is written and reads back equal.

#include "FuzzSupport.h"

#include "keyvaluefile.h"

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool holdsLineFeedOrNul(QString const &text) { return text.contains(QLatin1Char('\n')) || text.contains(QChar(0)); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    static QString const inPath = fuzz::scratchDir() + QStringLiteral("/in.env");
    static QString const outPath = fuzz::scratchDir() + QStringLiteral("/out.env");
    fuzz::writeFile(inPath, QByteArray(reinterpret_cast<char const *>(data), int(size)));

    auto const loaded = zttools::keyvaluefile::load(inPath, true);
    FUZZ_CHECK(loaded.has_value(), "an existing file loads");
    for (auto it = loaded->cbegin(); it != loaded->cend(); ++it) {
        QString const &key = it.key();
        QString const &value = it.value();
        FUZZ_CHECK(!key.contains(QLatin1Char('=')), "key without =");
        FUZZ_CHECK(!key.startsWith(QLatin1Char('#')), "comment lines give no key");
        FUZZ_CHECK(key.isEmpty() || !isBlank(key.front()), "key is trimmed in front");
        FUZZ_CHECK(value.isEmpty() || !isBlank(value.back()), "value is trimmed at the end");
        FUZZ_CHECK(!holdsLineFeedOrNul(key) && !holdsLineFeedOrNul(value), "no line feed or NUL in an entry");
    }

    if (zttools::keyvaluefile::save(outPath, *loaded)) {
        auto const reread = zttools::keyvaluefile::load(outPath, true);
        FUZZ_CHECK(reread.has_value(), "a saved file loads");
        FUZZ_CHECK(*reread == *loaded, "a saved map reads back equal");
    }
    return 0;
}
