// links: ZtTools1
// max_len: 4096
// SimpleCrypt deciphering, of byte arrays, Base64 text and the streaming file form, with a fixed key.
//
// Input: a mode byte (0: bytes, 1: streaming file form, 2: Base64 text, 3: both whole-file and streaming
// file forms), then the enciphered data.
// Checks: a deciphered result enciphers back, with the settings its flags name, to data that deciphers to
// it again; where the whole and the streaming form both accept a file they give the same content; no
// result is larger than the zlib bound of its input.
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the unit tests' cases) and exits.

#include "FuzzSupport.h"

#include "SimpleCrypt.h"
#include "ZtAssert.h"

#include <QFile>

namespace {

// The seeds and every check share this one key, so seeds written under another key would no longer
// decipher here.
quint64 const kKey = Q_UINT64_C(0x0123456789ABCDEF);

// An empty handler: whatever ZtAssert reports to it is dropped, so an assertion met on malformed
// input neither prints nor ends the run from here.
void quietAssertion(char const *, char const *, char const *, int) {}

// The settings that write data with these flags.
SimpleCrypt cryptFor(char flags, QString const &metadata, bool streaming)
{
    SimpleCrypt crypt(kKey);
    // A fixed first byte makes enciphering repeatable, so a failing input can be replayed.
    crypt.setRandomFirstByte(false);
    // Compression is forced on rather than left to a choice by size, so the flag is set again even
    // where compressing gains nothing. The streaming form is written without it.
    crypt.setCompressionMode((flags & SimpleCrypt::CryptoFlagCompression) && !streaming ? SimpleCrypt::CompressionAlways
                                                                                       : SimpleCrypt::CompressionNever);
    // The checksum flag is tested first and so wins when both protection flags are set. In the
    // streaming form it then gives no protection at all, not the hash.
    if (flags & SimpleCrypt::CryptoFlagChecksum)
        crypt.setIntegrityProtectionMode(streaming ? SimpleCrypt::ProtectionNone : SimpleCrypt::ProtectionChecksum);
    else if (flags & SimpleCrypt::CryptoFlagHash)
        crypt.setIntegrityProtectionMode(SimpleCrypt::ProtectionHash);
    else
        crypt.setIntegrityProtectionMode(SimpleCrypt::ProtectionNone);
    crypt.setMetadata(metadata);
    crypt.setClearContent(flags & SimpleCrypt::CryptoFlagClearContent);
    return crypt;
}

// zlib never expands more than about 1032 to 1; anything beyond is an allocation the input did not pay for.
void checkBound(QByteArray const &plain, qint64 inputSize)
{
    // The factor 1100 leaves room above 1032, and the 64 covers tiny inputs: 10 bytes may give up
    // to 11064. The product is computed in qint64, so it does not overflow an int.
    FUZZ_CHECK(plain.size() <= inputSize * 1100 + 64, "a result stays within the zlib bound of its input");
}

void checkBytes(QByteArray const &cypher, bool base64)
{
    SimpleCrypt crypt(kKey);
    QByteArray const plain = base64 ? crypt.decryptToByteArray(QString::fromLatin1(cypher)) : crypt.decryptToByteArray(cypher);
    // The error decides, not an empty result: enciphered empty data deciphers to nothing and is
    // still a success.
    if (crypt.lastError() != SimpleCrypt::ErrorNoError) {
        FUZZ_CHECK(plain.isEmpty(), "a refused input gives nothing");
        return;
    }
    // The flags and the size bound concern the binary data, so Base64 text is decoded first; its
    // longer text form would loosen the bound.
    QByteArray const raw = base64 ? QByteArray::fromBase64(cypher) : cypher;
    checkBound(plain, raw.size());
    // at(1) needs at least two bytes, so this must stay below the return for refused input.
    char const flags = raw.at(1);
    QString const metadata = (flags & SimpleCrypt::CryptoFlagMetadata) ? crypt.getMetadata(raw) : QString();
    SimpleCrypt again = cryptFor(flags, metadata, false);
    // The new cypher is not compared with the input, which may differ from it in its first byte or
    // its compressed form; only the deciphered bytes must match.
    QByteArray const cypherAgain = again.encryptToByteArray(plain);
    FUZZ_CHECK(again.lastError() == SimpleCrypt::ErrorNoError, "a deciphered result enciphers");
    // A fresh object, so no error or setting left by the earlier calls can influence the result.
    SimpleCrypt reader(kKey);
    FUZZ_CHECK(reader.decryptToByteArray(cypherAgain) == plain && reader.lastError() == SimpleCrypt::ErrorNoError,
        "a re-enciphered result deciphers to the same bytes");
}

void checkFiles(QByteArray const &cypher, bool compareWithWhole)
{
    static QString const in = fuzz::scratchDir() + QStringLiteral("/cypher");
    static QString const out = fuzz::scratchDir() + QStringLiteral("/plain");
    static QString const again = fuzz::scratchDir() + QStringLiteral("/again");
    static QString const check = fuzz::scratchDir() + QStringLiteral("/check");
    fuzz::writeFile(in, cypher);
    // The output of an earlier input would otherwise still be there and trip the check that a
    // refused file leaves none.
    QFile::remove(out);

    SimpleCrypt crypt(kKey);
    // Both results are dropped: the calls run the header readers on files that deciphering may
    // then refuse.
    crypt.getHeaderLength(in);
    crypt.getMetadataFromFile(in);
    if (!crypt.decryptFileSmart(in, out)) {
        FUZZ_CHECK(crypt.lastError() != SimpleCrypt::ErrorNoError, "a failure names its error");
        FUZZ_CHECK(!QFile::exists(out), "a refused file leaves no output");
        return;
    }
    QByteArray const plain = fuzz::readFile(out);
    checkBound(plain, cypher.size());

    char const flags = cypher.at(1);
    // cryptFor turns compression and checksum off for streaming, so a file with either flag cannot
    // be written back with its own settings. It skips the round trip but keeps the size bound and,
    // if asked for, the comparison below.
    bool const streamed = !(flags & (SimpleCrypt::CryptoFlagCompression | SimpleCrypt::CryptoFlagChecksum));
    if (streamed) {
        QString const metadata = (flags & SimpleCrypt::CryptoFlagMetadata) ? crypt.getMetadataFromFile(in) : QString();
        SimpleCrypt writer = cryptFor(flags, metadata, true);
        FUZZ_CHECK(writer.encryptFileSmart(out, again), "a deciphered file enciphers");
        SimpleCrypt reader(kKey);
        FUZZ_CHECK(reader.decryptFileSmart(again, check), "a re-enciphered file deciphers");
        FUZZ_CHECK(fuzz::readFile(check) == plain, "a re-enciphered file deciphers to the same bytes");
    }
    if (compareWithWhole) {
        SimpleCrypt whole(kKey);
        QByteArray const wholePlain = whole.decryptToByteArray(cypher);
        // Only agreement between two successes is required; the whole form may refuse what the
        // streaming form took.
        if (whole.lastError() == SimpleCrypt::ErrorNoError)
            FUZZ_CHECK(wholePlain == plain, "whole and streaming forms agree");
    }
}

void writeSeeds(QString const &folder)
{
    QByteArray const hello("Hello, vending machine");
    struct Case
    {
        char const *name;
        SimpleCrypt::CompressionMode compression;
        SimpleCrypt::IntegrityProtectionMode protection;
        char const *metadata;
        bool clear;
        QByteArray plain;
    };
    Case const cases[] = {
        { "none", SimpleCrypt::CompressionNever, SimpleCrypt::ProtectionNone, "", false, hello },
        { "crc", SimpleCrypt::CompressionNever, SimpleCrypt::ProtectionChecksum, "", false, hello },
        { "sha1", SimpleCrypt::CompressionNever, SimpleCrypt::ProtectionHash, "", false, hello },
        { "metadata", SimpleCrypt::CompressionNever, SimpleCrypt::ProtectionHash, "meta", false, hello },
        { "clear", SimpleCrypt::CompressionNever, SimpleCrypt::ProtectionChecksum, "", true, hello },
        { "compressed", SimpleCrypt::CompressionAlways, SimpleCrypt::ProtectionChecksum, "", false, QByteArray(64, 'A') },
        { "compressed_metadata", SimpleCrypt::CompressionAlways, SimpleCrypt::ProtectionHash, "m", false, hello },
        { "empty", SimpleCrypt::CompressionAlways, SimpleCrypt::ProtectionHash, "", false, QByteArray() },
    };
    for (Case const &c : cases) {
        SimpleCrypt crypt(kKey);
        crypt.setRandomFirstByte(false);
        crypt.setCompressionMode(c.compression);
        crypt.setIntegrityProtectionMode(c.protection);
        crypt.setMetadata(QString::fromLatin1(c.metadata));
        crypt.setClearContent(c.clear);
        QByteArray const cypher = crypt.encryptToByteArray(c.plain);
        // The leading byte is the mode the fuzzer entry reads back: 0 for bytes, 2 for Base64, 3
        // for the file forms.
        fuzz::writeFile(folder + QStringLiteral("/bytes_") + QLatin1String(c.name), QByteArray(1, '\0') + cypher);
        fuzz::writeFile(folder + QStringLiteral("/base64_") + QLatin1String(c.name), QByteArray(1, '\2') + cypher.toBase64());
        // Only "none", "sha1" and "metadata" pass this test, so the eight cases give 8 + 8 + 3 =
        // 19 seed files.
        if (c.protection == SimpleCrypt::ProtectionChecksum || c.compression == SimpleCrypt::CompressionAlways)
            continue;
        QString const plainPath = fuzz::scratchDir() + QStringLiteral("/seed");
        QString const cypherPath = fuzz::scratchDir() + QStringLiteral("/seed.enc");
        fuzz::writeFile(plainPath, c.plain);
        FUZZ_CHECK(crypt.encryptFileSmart(plainPath, cypherPath), "seed enciphers");
        fuzz::writeFile(folder + QStringLiteral("/smart_") + QLatin1String(c.name), QByteArray(1, '\3') + fuzz::readFile(cypherPath));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    // Installed before the seeds are written, so that enciphering them runs under the same handler
    // as the fuzzed inputs.
    installZtAssertionHandler(quietAssertion);
    fuzz::writeSeedsIfAsked(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    // The two low bits select the mode, so every byte value is valid: 7 gives 3, which is the
    // default branch.
    quint8 const mode = input.byte() & 3;
    QByteArray const cypher = input.rest();
    switch (mode) {
    case 0:
        checkBytes(cypher, false);
        break;
    case 1:
        checkFiles(cypher, false);
        break;
    case 2:
        checkBytes(cypher, true);
        break;
    default:
        checkFiles(cypher, true);
        checkBytes(cypher, false);
        break;
    }
    return 0;
}
