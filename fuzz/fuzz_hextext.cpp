// links: ZtTools1
// max_len: 256
// Hexadecimal text parsing (BinaryDataFormatter), on any text.
// Input: a mode byte (bit 0: the rest is UTF-16 code units, else UTF-8), then the text.
// Checks: the text either throws WrongByteDataException and leaves the bytes as they were, or gives bytes that
// format back to its hex digits and parse again from every form format() writes.

#include "FuzzSupport.h"

#include "BinaryDataFormatter.h"
#include "WrongByteDataException.h"

namespace {

QString textOf(fuzz::Input &input)
{
    quint8 const mode = input.byte();
    QByteArray const bytes = input.rest();
    if (mode & 1)
        return QString(reinterpret_cast<QChar const *>(bytes.constData()), bytes.size() / 2);
    return QString::fromUtf8(bytes);
}

QByteArray parse(QString const &text)
{
    BinaryDataFormatter formatter(QByteArray("kept"));
    try {
        formatter.convertHexString(text);
    } catch (WrongByteDataException const &) {
        FUZZ_CHECK(formatter.data() == QByteArray("kept"), "a refused text keeps the bytes");
        throw;
    }
    return formatter.data();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    QString const text = textOf(input);
    QByteArray bytes;
    try {
        bytes = parse(text);
    } catch (WrongByteDataException const &) {
        return 0;
    }

    BinaryDataFormatter const formatter(bytes);
    QString const plain = formatter.format(QString(), QString());
    FUZZ_CHECK(plain.size() == 2 * bytes.size(), "two digits per byte");
    FUZZ_CHECK(plain == QString::fromLatin1(bytes.toHex().toUpper()), "upper-case digits");
    QString cleaned = text.toUpper();
    cleaned.remove(QStringLiteral("0X")).remove(QLatin1Char(':')).remove(QLatin1Char('-'));
    FUZZ_CHECK(plain == cleaned, "the digits of the text come back");

    for (auto const &form : { std::make_pair("0x", ":"), std::make_pair("", "-"), std::make_pair("0x", "") }) {
        QString const written = formatter.format(QString::fromLatin1(form.first), QString::fromLatin1(form.second));
        QByteArray reread;
        try {
            reread = parse(written);
        } catch (WrongByteDataException const &) {
            FUZZ_CHECK(false, "a formatted text parses");
        }
        FUZZ_CHECK(reread == bytes, "a formatted text parses to the same bytes");
    }
    return 0;
}
