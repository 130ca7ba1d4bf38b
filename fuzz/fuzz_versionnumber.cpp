// links: ZtTools1
// max_len: 64
// Version number parsing (VersionNumber), on any two texts split at the first line feed.
// Checks: parsing the written form gives the same parts; between versions of equal length exactly one of
// <, ==, > holds, and the other operators agree with them.

#include "FuzzSupport.h"

#include "VersionNumber.h"

#include <stdexcept>

namespace {

void checkRoundTrip(QString const &text, VersionNumber const &version)
{
    FUZZ_CHECK(version.size() == text.count(QLatin1Char('.')) + 1, "one part per dot-separated field");
    VersionNumber const again(version.toString());
    FUZZ_CHECK(again.size() == version.size(), "written form has as many parts");
    for (int i = 0; i < version.size(); ++i)
        FUZZ_CHECK(again.at(unsigned(i)) == version.at(unsigned(i)), "written form parses to the same parts");
    bool thrown = false;
    try {
        version.at(unsigned(version.size()));
    } catch (std::out_of_range const &) {
        thrown = true;
    }
    FUZZ_CHECK(thrown, "at() past the end throws");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    QByteArray const bytes(reinterpret_cast<char const *>(data), int(size));
    int const newline = bytes.indexOf('\n');
    QString const textA = QString::fromUtf8(newline < 0 ? bytes : bytes.left(newline));
    QString const textB = newline < 0 ? textA : QString::fromUtf8(bytes.mid(newline + 1));
    VersionNumber const a(textA);
    VersionNumber b;
    b = textB;
    checkRoundTrip(textA, a);
    checkRoundTrip(textB, b);

    if (a.size() != b.size())
        return 0;
    int const relations = int(a < b) + int(a == b) + int(a > b);
    FUZZ_CHECK(relations == 1, "exactly one of <, ==, >");
    FUZZ_CHECK((a <= b) == !(a > b) && (a >= b) == !(a < b) && (a != b) == !(a == b), "operators agree");
    FUZZ_CHECK((a < b) == (b > a) && (a == b) == (b == a), "comparison is antisymmetric");
    return 0;
}
