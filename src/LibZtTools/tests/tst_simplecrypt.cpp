/*
 * Exercises SimpleCrypt through Qt Test: its byte array and Base64 forms, its whole-file and
 * streaming ("smart") file forms, its metadata header and its refusals. The result starts with a
 * version byte and a flags byte, then an optional metadata part, then a block made of one leading
 * byte, an integrity field and the data. Most tests write with one SimpleCrypt and read with a
 * second one that has only the key, so the reader must take the settings from the flags. File
 * tests work in a temporary folder that is renewed before each run. Expected warnings are
 * registered just before the call that prints them, because Qt Test fails a test whose announced
 * message does not arrive.
 */
#include "SimpleCrypt.h"

#include "LogTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The eight bytes of the key all differ, so a mistake in the order in which they are applied
// changes the result. The lowest byte, 0xEF, is applied to the first byte of a block.
quint64 const kKey = Q_UINT64_C(0x0123456789ABCDEF);
// 21 ASCII bytes, too short for automatic compression to gain anything, so tests can rely on
// finding the text itself in the block.
QByteArray const kHello("Hello, vending world!");

// Warnings are compared as full text, signature included, so a change to the signature of
// decryptFileSmart must be repeated here.
char const kSigDecryptSmart[] = "bool SimpleCrypt::decryptFileSmart(const QString&, const QString&)";

// Gives the same bytes on each run for a given seed, which keeps failures repeatable. The data has
// no pattern to compress, so it also serves as the input that compression cannot shrink.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    // The content is undefined until the loop has written each position; bounded(256) yields 0 to
    // 255, so the full byte range occurs.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(generator.bounded(256));
    return bytes;
}

// Undoes the running XOR, so that tests can look at the block as it was before enciphering.
QByteArray decipherBlock(QByteArray const &block, quint64 key)
{
    QByteArray plain(block.size(), '\0');
    // The first byte has no predecessor, so the chain starts from 0. With kKey and the cypher
    // bytes 10 95: 0x10 ^ 0xEF ^ 0 = 0xFF, the fixed first byte, then 0x95 ^ 0xCD ^ 0x10 = 0x48,
    // the 'H' of kHello.
    unsigned char previous = 0;
    for (int i = 0; i < block.size(); ++i) {
        auto const cypher = static_cast<unsigned char>(block.at(i));
        // Key bytes are taken from the lowest up and repeat every 8 positions. The chain runs over
        // cypher bytes, not plain ones, so one damaged cypher byte spoils only its own position
        // and the next.
        plain[i] = char(cypher ^ ((key >> (8 * (i % 8))) & 0xFF) ^ previous);
        previous = cypher;
    }
    return plain;
}

// Opening with WriteOnly empties an existing file, so a test can replace a file by writing it
// again. A short write counts as failure.
bool writeFile(QString const &name, QByteArray const &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The marker for a file that cannot be opened keeps a missing file distinct from an empty one.
// Comparisons with an empty QByteArray therefore also prove that the file exists.
QByteArray readFile(QString const &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Makes the output depend only on key, settings and data by switching off the random first byte.
// Tests that compare two encryptions, or one with stored bytes, need this, since a different first
// byte changes the bytes chained after it.
SimpleCrypt fixedCrypt(SimpleCrypt::IntegrityProtectionMode protection, QString const &metadata = QString())
{
    SimpleCrypt crypt(kKey);
    crypt.setRandomFirstByte(false);
    crypt.setIntegrityProtectionMode(protection);
    crypt.setMetadata(metadata);
    return crypt;
}

} // namespace

// QTest::addColumn and QFETCH store values by meta type, so both enums must be declared here, at
// global scope and before the first test that uses them as a column type.
Q_DECLARE_METATYPE(SimpleCrypt::CompressionMode)
Q_DECLARE_METATYPE(SimpleCrypt::IntegrityProtectionMode)

class TestSimpleCrypt : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // Qt Test calls a function with the suffix _data first and then runs the function of the same
    // name once for each row, so the two names must stay in step.
    void knownVectors_data();
    void knownVectors();
    void roundTrip_data();
    void roundTrip();
    void randomFirstByte();
    void flippedBlockByteFails();
    void flippedMetadataByte();
    void refusals_data();
    void refusals();
    void wrongKey();
    void base64Forms();
    void helpers();

    void fileRoundTrip();
    void fileFailuresLeaveOutputAlone();
    void smartRoundTrip_data();
    void smartRoundTrip();
    void smartMatchesByteArrayForm();
    void smartEmptyFile_data();
    void smartEmptyFile();
    void smartTamperedFile_data();
    void smartTamperedFile();
    void smartRefusedSettings();
    void smartFallsBackToWholeFile();
    void smartTooShort();

    void completeBackupHeader();
    void metadataFromFile();

private:
    // Owns the folder of the current run; replacing or destroying the object deletes the folder
    // with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(QString const &name) const { return m_dir->filePath(name); }
    // Hidden files are counted too, so a temporary file left behind under a dotted name would also
    // change the number.
    int fileCount() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(); }
};

// Qt Test runs this before each test function and before each data row. The assignment destroys
// the previous folder, so no row sees files of an earlier one and fileCount() starts from 0.
void TestSimpleCrypt::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Expected bytes computed outside this code base from the format description (key 0x0123456789ABCDEF,
// first byte 0xFF).
void TestSimpleCrypt::knownVectors_data()
{
    // The modes are plain numbers here and are cast in the test, so the stored vectors also pin
    // the numeric values of the enums.
    QTest::addColumn<int>("protection");
    QTest::addColumn<int>("compression");
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("no integrity") << 0 << 2 << QString() << false << kHello
                                  << QByteArray("040010955bbeb59f90b1288045a8a68dc9e870d20beeed89");
    QTest::newRow("crc") << 1 << 2 << QString() << false << kHello
                         << QByteArray("04021068ca0b09206f01c22ff21e17367c139b76aa4c59703717");
    QTest::newRow("sha1") << 2 << 2 << QString() << false << kHello
                          << QByteArray("040410f3c87b488ff5c2e252317ab721185585f9444bdcd197fa79db5cf5e4c489ec6ac9"
                                        "05acbc96c7aa21cd");
    // The flags 0x0c are 0x08 for metadata plus 0x04 for the digest. The size 4 is stored as
    // 04000000 and its complement as fbffffff, followed by a 20-byte digest and the text "meta".
    // The block after it equals that of the "sha1" row, so metadata does not influence the
    // enciphered data.
    QTest::newRow("metadata") << 2 << 2 << QStringLiteral("meta") << false << kHello
                              << QByteArray("040c04000000fbffffffcb030491157b26a570b6ee91e5b068d99c3b72f66d65746110"
                                            "f3c87b488ff5c2e252317ab721185585f9444bdcd197fa79db5cf5e4c489ec6ac905ac"
                                            "bc96c7aa21cd");
    // The flag 0x10 leaves the block as it is: after 0412 come the first byte ff, the checksum
    // b509 and the readable text.
    QTest::newRow("clear content") << 1 << 2 << QString() << true << kHello
                                   << QByteArray("0412ffb50948656c6c6f2c2076656e64696e6720776f726c6421");
    // Mode 0 compresses 64 equal bytes, which sets flag 0x01 next to the checksum flag 0x02 and
    // gives 0x03. The stored bytes depend on the output of the zlib in use, not only on
    // SimpleCrypt.
    QTest::newRow("compressed") << 1 << 0 << QString() << false << QByteArray(64, 'A')
                                << QByteArray("0403108e1c95f2b7d4ad9826f9d4bffad9c859846e");
}

void TestSimpleCrypt::knownVectors()
{
    QFETCH(int, protection);
    QFETCH(int, compression);
    QFETCH(QString, metadata);
    QFETCH(bool, clear);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, expected);
    SimpleCrypt crypt = fixedCrypt(SimpleCrypt::IntegrityProtectionMode(protection), metadata);
    crypt.setCompressionMode(SimpleCrypt::CompressionMode(compression));
    crypt.setClearContent(clear);
    QCOMPARE(crypt.encryptToByteArray(plain).toHex(), expected);
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);

    // The reader gets only the key. Protection, compression, clear content and metadata have to be
    // recognised from the data itself.
    SimpleCrypt reader(kKey);
    QCOMPARE(reader.decryptToByteArray(QByteArray::fromHex(expected)), plain);
    QCOMPARE(reader.lastError(), SimpleCrypt::ErrorNoError);
    QCOMPARE(reader.getMetadata(QByteArray::fromHex(expected)), metadata);
}

void TestSimpleCrypt::roundTrip_data()
{
    QTest::addColumn<SimpleCrypt::CompressionMode>("compression");
    QTest::addColumn<SimpleCrypt::IntegrityProtectionMode>("protection");
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<QByteArray>("plain");
    // The flags add up: 0x01 compressed, 0x02 checksum, 0x04 digest, 0x08 metadata. Compressed
    // data with digest and metadata gives 1 + 4 + 8 = 0x0D.
    QTest::addColumn<int>("expectedFlags");

    QByteArray const compressible = QByteArray("coffee ").repeated(500);
    QByteArray const noise = randomBytes(4000, 7);
    QTest::newRow("auto, compressible") << SimpleCrypt::CompressionAuto << SimpleCrypt::ProtectionHash << QString()
                                        << compressible << 0x05;
    // In automatic mode compression is kept only where it pays. Noise does not shrink, so flag
    // 0x01 stays off, while the next row forces it on for the same data.
    QTest::newRow("auto, noise stays plain")
        << SimpleCrypt::CompressionAuto << SimpleCrypt::ProtectionHash << QString() << noise << 0x04;
    QTest::newRow("always, noise") << SimpleCrypt::CompressionAlways << SimpleCrypt::ProtectionChecksum << QString()
                                   << noise << 0x03;
    QTest::newRow("never, compressible") << SimpleCrypt::CompressionNever << SimpleCrypt::ProtectionNone << QString()
                                         << compressible << 0x00;
    // Forced compression sets its flag even for empty data, so the result is not the minimal one
    // checked in the test for the other empty rows.
    QTest::newRow("always, empty") << SimpleCrypt::CompressionAlways << SimpleCrypt::ProtectionHash << QString()
                                   << QByteArray() << 0x05;
    QTest::newRow("empty, crc") << SimpleCrypt::CompressionAuto << SimpleCrypt::ProtectionChecksum << QString()
                                << QByteArray() << 0x02;
    QTest::newRow("empty, no integrity") << SimpleCrypt::CompressionAuto << SimpleCrypt::ProtectionNone << QString()
                                         << QByteArray() << 0x00;
    QTest::newRow("metadata, compressed") << SimpleCrypt::CompressionAuto << SimpleCrypt::ProtectionHash
                                          << QStringLiteral("model=NewFenzo;date=2026-12-16") << compressible << 0x0D;
    QTest::newRow("metadata, crc") << SimpleCrypt::CompressionNever << SimpleCrypt::ProtectionChecksum
                                   << QStringLiteral("m") << noise << 0x0A;
}

void TestSimpleCrypt::roundTrip()
{
    QFETCH(SimpleCrypt::CompressionMode, compression);
    QFETCH(SimpleCrypt::IntegrityProtectionMode, protection);
    QFETCH(QString, metadata);
    QFETCH(QByteArray, plain);
    QFETCH(int, expectedFlags);

    SimpleCrypt crypt(kKey);
    crypt.setCompressionMode(compression);
    crypt.setIntegrityProtectionMode(protection);
    crypt.setMetadata(metadata);
    QByteArray const cypher = crypt.encryptToByteArray(plain);
    QCOMPARE(int(cypher.at(0)), 4);
    QCOMPARE(int(cypher.at(1)), expectedFlags);
    // Empty data that is not compressed has an exact size: version, flags, first byte and
    // integrity field. With a digest that is 2 + 1 + 20 = 23 bytes, with a checksum 5, with
    // neither 3. The sum has no metadata part, so an empty row with metadata would need it added.
    if (plain.isEmpty() && !(expectedFlags & SimpleCrypt::CryptoFlagCompression)) {
        int const field = protection == SimpleCrypt::ProtectionHash ? 20
            : protection == SimpleCrypt::ProtectionChecksum         ? 2
                                                                    : 0;
        QCOMPARE(cypher.size(), 2 + 1 + field);
    }

    SimpleCrypt reader(kKey);
    QCOMPARE(reader.decryptToByteArray(cypher), plain);
    QCOMPARE(reader.lastError(), SimpleCrypt::ErrorNoError);
    if (!metadata.isEmpty()) {
        // The stated size counts encoded bytes, not characters, hence the conversion before
        // measuring.
        QCOMPARE(reader.getMetadataSize(cypher), qint64(metadata.toLocal8Bit().size()));
        QCOMPARE(reader.getMetadata(cypher), metadata);
    }
}

void TestSimpleCrypt::randomFirstByte()
{
    SimpleCrypt crypt(kKey);
    // Without an integrity field the data follows the first byte directly, so block.mid(1) below
    // must be exactly kHello.
    crypt.setIntegrityProtectionMode(SimpleCrypt::ProtectionNone);
    QSet<QByteArray> results;
    for (int i = 0; i < 64; ++i) {
        QByteArray const cypher = crypt.encryptToByteArray(kHello);
        QByteArray const block = decipherBlock(cypher.mid(2), kKey);
        // Random first bytes stay within 0 to 127, so they never coincide with the fixed value
        // 0xFF checked at the end.
        QVERIFY(quint8(block.at(0)) <= 127);
        QCOMPARE(block.mid(1), kHello);
        results.insert(cypher);
    }
    // The first byte feeds the chain, so another value gives another result for the same text. One
    // repeated value across 64 draws would leave a single entry in the set; repeats among them are
    // expected and do no harm.
    QVERIFY(results.size() > 1);

    crypt.setRandomFirstByte(false);
    QByteArray const fixed = crypt.encryptToByteArray(kHello);
    QCOMPARE(crypt.encryptToByteArray(kHello), fixed);
    QCOMPARE(quint8(decipherBlock(fixed.mid(2), kKey).at(0)), quint8(0xFF));
}

void TestSimpleCrypt::flippedBlockByteFails()
{
    SimpleCrypt crypt(kKey);
    crypt.setMetadata(QStringLiteral("meta"));
    QByteArray const cypher = crypt.encryptToByteArray(QByteArray("espresso ").repeated(20));
    // The block starts at 34: 2 bytes of version and flags, 28 of metadata header (size,
    // complement, digest) and 4 of "meta". Earlier bytes are left out because damage there is
    // reported differently.
    int const blockStart = 2 + 28 + 4;
    for (int i = blockStart; i < cypher.size(); ++i) {
        // Changing the lowest and the highest bit at each position covers the first byte as well:
        // it is not part of the digest, but through the chain its damage also alters the first
        // digest byte behind it. The error must be the integrity one even for compressed data, so
        // the check has to come before unpacking.
        for (int bit : { 0x01, 0x80 }) {
            QByteArray damaged = cypher;
            damaged[i] = char(damaged.at(i) ^ bit);
            QVERIFY2(crypt.decryptToByteArray(damaged).isEmpty(), qPrintable(QString::number(i)));
            QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorIntegrityFailed);
        }
    }
}

void TestSimpleCrypt::flippedMetadataByte()
{
    SimpleCrypt crypt(kKey);
    crypt.setMetadata(QStringLiteral("meta"));
    QByteArray cypher = crypt.encryptToByteArray(kHello);
    // Metadata text starts at index 30, so this turns the 'e' of "meta" into 'E'. Its own digest
    // then fails and getMetadata returns an empty string, while the data still decrypts, because
    // the digest in the block covers only the data.
    cypher[31] = char(cypher.at(31) ^ 0x20);
    QTest::ignoreMessage(
        QtWarningMsg, "QString SimpleCrypt::getMetadata(const QByteArray&) metadata hash check is not valid");
    QCOMPARE(crypt.getMetadata(cypher), QString());
    QCOMPARE(crypt.decryptToByteArray(cypher), kHello);
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);

    // A length that does not match its complement is refused.
    QByteArray badSize = crypt.encryptToByteArray(kHello);
    // The size becomes 5 while the stored complement still belongs to 4. Without a trusted size
    // the start of the block is unknown, so decryption stops, and it reports this as an unknown
    // version.
    badSize[2] = char(badSize.at(2) + 1);
    QTest::ignoreMessage(QtWarningMsg, "Metadata size is corrupted");
    QCOMPARE(crypt.decryptToByteArray(badSize), QByteArray());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorUnknownVersion);
}

void TestSimpleCrypt::refusals_data()
{
    QTest::addColumn<QByteArray>("cypher");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("warning");

    SimpleCrypt crypt = fixedCrypt(SimpleCrypt::ProtectionHash);
    QByteArray const good = crypt.encryptToByteArray(kHello);
    QByteArray version5 = good;
    version5[0] = 5;
    // Ten bytes of block remain, fewer than the 21 that the first byte and the digest need. The
    // empty warning in its row means that no message is expected.
    QByteArray truncated = good.left(2 + 10);
    crypt.setMetadata(QStringLiteral("some metadata"));
    QByteArray const withMetadata = crypt.encryptToByteArray(kHello);

    QString const sig = QStringLiteral("QByteArray SimpleCrypt::decryptToByteArray(const QByteArray&) ");
    QTest::newRow("version 5") << version5 << 2 << sig + "Invalid version or not a cyphertext.";
    QTest::newRow("two bytes") << good.left(2) << 2 << sig + "Too few bytes";
    QTest::newRow("truncated block") << truncated << 3 << QString();
    // The metadata header takes 30 bytes and the text 13. Cutting at 35 leaves 5 bytes of text;
    // cutting at 43 leaves the metadata complete but no block at all. Both must end as integrity
    // failures.
    QTest::newRow("truncated metadata") << withMetadata.left(35) << 3 << sig + "Not enough bytes to remove.";
    QTest::newRow("header only") << withMetadata.left(30 + 13) << 3 << sig + "Not enough bytes to remove.";
    // Clear content, compressed, no integrity field: a random byte, then a stated length of 1 GiB.
    QTest::newRow("compressed length beyond the data")
        << QByteArray::fromHex("04110040000000789c0300000001") << 3
        << sig + "Compressed length larger than the data can hold.";
}

void TestSimpleCrypt::refusals()
{
    QFETCH(QByteArray, cypher);
    QFETCH(int, error);
    QFETCH(QString, warning);
    SimpleCrypt crypt(kKey);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QCOMPARE(crypt.decryptToByteArray(cypher), QByteArray());
    QCOMPARE(int(crypt.lastError()), error);

    // Version 3 results (no metadata) are still read.
    SimpleCrypt writer = fixedCrypt(SimpleCrypt::ProtectionChecksum);
    QByteArray version3 = writer.encryptToByteArray(kHello);
    version3[0] = 3;
    QCOMPARE(crypt.decryptToByteArray(version3), kHello);
}

void TestSimpleCrypt::wrongKey()
{
    SimpleCrypt writer(kKey);
    QByteArray const cypher = writer.encryptToByteArray(kHello);
    // Changing bit 0 affects the key byte used at positions 0, 8, 16 and so on; bit 63 affects
    // positions 7, 15, 23. Both patterns hit the digest at positions 1 to 20, so even a single
    // wrong key bit is noticed.
    for (quint64 key : { kKey ^ 1, kKey ^ (Q_UINT64_C(1) << 63), Q_UINT64_C(0) }) {
        SimpleCrypt reader(key);
        QCOMPARE(reader.decryptToByteArray(cypher), QByteArray());
        QCOMPARE(reader.lastError(), SimpleCrypt::ErrorIntegrityFailed);
    }

    // An object built without a key must refuse both directions with an empty result and its own
    // error, not with an integrity failure.
    SimpleCrypt noKey;
    QTest::ignoreMessage(QtWarningMsg, "QByteArray SimpleCrypt::encryptToByteArray(const QByteArray&) No key set.");
    QCOMPARE(noKey.encryptToByteArray(kHello), QByteArray());
    QCOMPARE(noKey.lastError(), SimpleCrypt::ErrorNoKeySet);
    QTest::ignoreMessage(QtWarningMsg, "QByteArray SimpleCrypt::decryptToByteArray(const QByteArray&) No key set.");
    QCOMPARE(noKey.decryptToByteArray(cypher), QByteArray());
    QCOMPARE(noKey.lastError(), SimpleCrypt::ErrorNoKeySet);
}

void TestSimpleCrypt::base64Forms()
{
    SimpleCrypt crypt = fixedCrypt(SimpleCrypt::ProtectionHash);
    // Characters outside ASCII, one of them outside Latin-1, show that text is converted to UTF-8
    // before enciphering; a narrower encoding would lose the cup.
    QString const text = QStringLiteral("Caffè lungo ☕");
    QString const base64 = crypt.encryptToString(text);
    QVERIFY(!base64.contains('\n'));
    // Two separate encryptions are compared here, which works only because fixedCrypt has switched
    // off the random first byte. The Base64 form is the plain encoding of the binary one, without
    // line breaks.
    QCOMPARE(QByteArray::fromBase64(base64.toLatin1()), crypt.encryptToByteArray(text));
    QCOMPARE(crypt.decryptToString(base64), text);
    QCOMPARE(crypt.decryptToByteArray(base64), text.toUtf8());
    QCOMPARE(crypt.decryptToString(crypt.encryptToByteArray(text)), text);
    QCOMPARE(crypt.encryptToString(text.toUtf8()), base64);
}

void TestSimpleCrypt::helpers()
{
    // The lowest byte comes first, whatever the machine. In the other direction only the first
    // four bytes count, so feffffff00 gives -2, and fewer than four bytes give 0.
    QCOMPARE(SimpleCrypt::convertInt32ToQByteArray(0x01020304).toHex(), QByteArray("04030201"));
    QCOMPARE(SimpleCrypt::convertInt32ToQByteArray(-2).toHex(), QByteArray("feffffff"));
    QCOMPARE(SimpleCrypt::convertQByteArrayToInt32(QByteArray::fromHex("feffffff00")), -2);
    QCOMPARE(SimpleCrypt::convertQByteArrayToInt32(QByteArray::fromHex("0403")), 0);

    // No key is needed here: the metadata header is size, complement and digest, 4 + 4 + 20 = 28
    // bytes, none of them enciphered.
    SimpleCrypt crypt;
    QCOMPARE(crypt.getMetadataHeader(QStringLiteral("meta")).toHex(),
        QByteArray("04000000fbffffffcb030491157b26a570b6ee91e5b068d99c3b72f6"));
    QVERIFY(crypt.checkVersion(QByteArray(1, 3)));
    QVERIFY(!crypt.checkVersion(QByteArray(1, 5)));

    // This error goes to the application log, not to a Qt warning, so it is caught instead of
    // ignored. The catcher must exist before the call.
    LogLineCatcher catcher;
    QVERIFY(!crypt.checkVersion(QByteArray()));
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(QStringLiteral("Data size to get version is empty")));
}

void TestSimpleCrypt::fileRoundTrip()
{
    // 16 characters repeated 4096 times give 65536 bytes.
    QByteArray const plain = QByteArray("latte macchiato ").repeated(4096);
    QVERIFY(writeFile(path("plain.bin"), plain));
    SimpleCrypt crypt(kKey);
    QVERIFY(crypt.encryptFile(path("plain.bin"), path("cypher.bin")));
    QVERIFY(readFile(path("cypher.bin")) != plain);
    QVERIFY(crypt.decryptFile(path("cypher.bin"), path("back.bin")));
    QCOMPARE(readFile(path("back.bin")), plain);

    // In place: the input is read whole before the output replaces it.
    QVERIFY(crypt.encryptFile(path("back.bin"), path("back.bin")));
    QVERIFY(crypt.decryptFile(path("back.bin"), path("back.bin")));
    QCOMPARE(readFile(path("back.bin")), plain);

    QVERIFY(writeFile(path("empty.bin"), QByteArray()));
    QVERIFY(crypt.encryptFile(path("empty.bin"), path("empty.cypher")));
    QVERIFY(crypt.decryptFile(path("empty.cypher"), path("empty.back")));
    // Decrypting an encrypted empty file must create an empty output file; readFile would return
    // its marker if none had been written.
    QCOMPARE(readFile(path("empty.back")), QByteArray());
}

void TestSimpleCrypt::fileFailuresLeaveOutputAlone()
{
    SimpleCrypt crypt(kKey);
    QVERIFY(writeFile(path("plain.bin"), kHello));
    QVERIFY(crypt.encryptFile(path("plain.bin"), path("cypher.bin")));
    QByteArray damaged = readFile(path("cypher.bin"));
    // The last byte belongs to the data, so the damage shows only when the digest is compared,
    // after everything has been deciphered.
    damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 1);
    QVERIFY(writeFile(path("damaged.bin"), damaged));

    QByteArray const previous("previous output");
    QVERIFY(writeFile(path("out.bin"), previous));
    QVERIFY(!crypt.decryptFile(path("damaged.bin"), path("out.bin")));
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorIntegrityFailed);
    QCOMPARE(readFile(path("out.bin")), previous);

    // Adding 1 turns the lowest key byte from EF into F0, enough to fail the integrity check. An
    // existing output must then keep its content, and one that did not exist must not appear.
    SimpleCrypt other(kKey + 1);
    QVERIFY(!other.decryptFile(path("cypher.bin"), path("out.bin")));
    QCOMPARE(readFile(path("out.bin")), previous);
    QVERIFY(!other.decryptFile(path("cypher.bin"), path("fresh.bin")));
    QVERIFY(!QFile::exists(path("fresh.bin")));

    QVERIFY(!crypt.encryptFile(path("missing.bin"), path("out.bin")));
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorFileAccess);
    QVERIFY(!crypt.decryptFile(path("cypher.bin"), path("no/such/folder/out.bin")));
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorFileAccess);

    SimpleCrypt noKey;
    QTest::ignoreMessage(QtWarningMsg, "QByteArray SimpleCrypt::encryptToByteArray(const QByteArray&) No key set.");
    QVERIFY(!noKey.encryptFile(path("plain.bin"), path("out.bin")));
    QCOMPARE(readFile(path("out.bin")), previous);
    // The four files are plain.bin, cypher.bin, damaged.bin and out.bin. A new file written by
    // this test must be added to the number.
    QCOMPARE(fileCount(), 4); // no temporary file left behind
}

void TestSimpleCrypt::smartRoundTrip_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<SimpleCrypt::IntegrityProtectionMode>("protection");
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<bool>("clear");
    // Sizes are chosen around 1048576 bytes, the chunk size the row names refer to: just above it,
    // an exact multiple, several chunks with a rest, and inputs much shorter than one.
    QTest::newRow("one chunk and 10 bytes") << 1048586 << SimpleCrypt::ProtectionHash << QString() << false;
    QTest::newRow("several MiB, metadata")
        << 3 * 1048576 + 777 << SimpleCrypt::ProtectionHash << QStringLiteral("backup of 2026-12-16") << false;
    QTest::newRow("exact chunks, no integrity") << 2 * 1048576 << SimpleCrypt::ProtectionNone << QString() << false;
    QTest::newRow("clear content") << 1048577 << SimpleCrypt::ProtectionHash << QStringLiteral("m") << true;
    QTest::newRow("six bytes") << 6 << SimpleCrypt::ProtectionHash << QString() << false;
    QTest::newRow("one byte, no integrity") << 1 << SimpleCrypt::ProtectionNone << QString() << false;
}

void TestSimpleCrypt::smartRoundTrip()
{
    QFETCH(int, size);
    QFETCH(SimpleCrypt::IntegrityProtectionMode, protection);
    QFETCH(QString, metadata);
    QFETCH(bool, clear);
    QByteArray const plain = randomBytes(size, quint32(size));
    QVERIFY(writeFile(path("plain.bin"), plain));

    SimpleCrypt crypt(kKey);
    crypt.setIntegrityProtectionMode(protection);
    crypt.setMetadata(metadata);
    crypt.setClearContent(clear);
    QVERIFY(crypt.encryptFileSmart(path("plain.bin"), path("cypher.bin")));

    // Counting characters is enough because the metadata of the rows is ASCII; other text would
    // need its encoded length, as in roundTrip.
    int const headerLength = metadata.isEmpty() ? 2 : 30 + metadata.size();
    // The prefix is the first byte plus, with a digest, its 20 bytes. The "clear content" row
    // gives 31 + 21 = 52 bytes before the data, so its file has 52 + 1048577 = 1048629 bytes. This
    // exact sum also shows that streaming does not compress.
    int const prefixLength = protection == SimpleCrypt::ProtectionHash ? 21 : 1;
    QByteArray const cypher = readFile(path("cypher.bin"));
    QCOMPARE(cypher.size(), headerLength + prefixLength + size);
    QCOMPARE(crypt.getHeaderLength(path("cypher.bin")), headerLength + prefixLength);
    // A single enciphered byte equals its plain byte once in 256 runs: only longer data can tell.
    if (clear || size >= 4)
        QCOMPARE(cypher.mid(headerLength + prefixLength) == plain, clear);
    if (!metadata.isEmpty()) {
        QCOMPARE(crypt.getMetadataFromFile(path("cypher.bin")), metadata);
        // The digest follows the first byte of the block, hence the added 1. The rows with
        // metadata all use a digest, so there is one to point at.
        QCOMPARE(crypt.getDataHashOffset(path("cypher.bin")), headerLength + 1);
    }

    SimpleCrypt reader(kKey);
    QVERIFY(reader.decryptFileSmart(path("cypher.bin"), path("back.bin")));
    QCOMPARE(reader.lastError(), SimpleCrypt::ErrorNoError);
    QCOMPARE(readFile(path("back.bin")), plain);
}

// Without compression the streaming form is the byte array form of the same data.
void TestSimpleCrypt::smartMatchesByteArrayForm()
{
    // The data passes the first chunk by 5000 bytes, so the previous cypher byte and the position
    // in the key must carry over from one chunk to the next; restarting either would make the two
    // forms differ.
    QByteArray const plain = randomBytes(1048576 + 5000, 3);
    QVERIFY(writeFile(path("plain.bin"), plain));
    for (auto protection : { SimpleCrypt::ProtectionHash, SimpleCrypt::ProtectionNone }) {
        SimpleCrypt crypt = fixedCrypt(protection, QStringLiteral("meta"));
        // Streaming writes data uncompressed, so the byte array form must not compress either if
        // the bytes are to be equal.
        crypt.setCompressionMode(SimpleCrypt::CompressionNever);
        QVERIFY(crypt.encryptFileSmart(path("plain.bin"), path("cypher.bin")));
        QByteArray const whole = crypt.encryptToByteArray(plain);
        QVERIFY(readFile(path("cypher.bin")) == whole);

        SimpleCrypt reader(kKey);
        QVERIFY(reader.decryptFile(path("cypher.bin"), path("back.bin")));
        QVERIFY(readFile(path("back.bin")) == plain);
    }
}

void TestSimpleCrypt::smartEmptyFile_data()
{
    QTest::addColumn<SimpleCrypt::IntegrityProtectionMode>("protection");
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<int>("size");
    QTest::newRow("digest, metadata") << SimpleCrypt::ProtectionHash << QStringLiteral("meta") << 2 + 28 + 4 + 21;
    QTest::newRow("digest") << SimpleCrypt::ProtectionHash << QString() << 2 + 21;
    // Without an integrity field the streaming form of an empty file ends after the metadata, at
    // 34 bytes, with no first byte. The byte array form does write one for empty data, as the
    // 3-byte case in roundTrip shows, so the two forms differ here.
    QTest::newRow("no integrity, metadata") << SimpleCrypt::ProtectionNone << QStringLiteral("meta") << 2 + 28 + 4;
}

void TestSimpleCrypt::smartEmptyFile()
{
    QFETCH(SimpleCrypt::IntegrityProtectionMode, protection);
    QFETCH(QString, metadata);
    QFETCH(int, size);
    QVERIFY(writeFile(path("empty.bin"), QByteArray()));
    SimpleCrypt crypt = fixedCrypt(protection, metadata);
    QVERIFY(crypt.encryptFileSmart(path("empty.bin"), path("cypher.bin")));
    QCOMPARE(readFile(path("cypher.bin")).size(), size);
    // The old content makes sure that success with no data still replaces the output by an empty
    // file instead of leaving it as it was.
    QVERIFY(writeFile(path("back.bin"), "old"));
    QVERIFY(crypt.decryptFileSmart(path("cypher.bin"), path("back.bin")));
    QCOMPARE(readFile(path("back.bin")), QByteArray());
}

void TestSimpleCrypt::smartTamperedFile_data()
{
    QTest::addColumn<int>("offset"); // from the end when negative
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<int>("error");
    QTest::newRow("last byte") << -1 << false << 3;
    // The file has 23 + 1348576 = 1348599 bytes, so this offset is 1148599, past the first chunk
    // of 1048576. A check that covered only the first chunk would miss it.
    QTest::newRow("second chunk") << -200000 << false << 3;
    // No metadata is set, so the first byte is at index 2 and the digest at 3 to 22; index 7 lies
    // within it.
    QTest::newRow("digest") << 2 + 5 << false << 3;
    QTest::newRow("version") << 0 << false << 2;
    QTest::newRow("cut short") << -10 << true << 3;
    // Leaves 12 bytes: version, flags, first byte and 9 of the 20 digest bytes.
    QTest::newRow("cut in prefix") << 2 + 10 << true << 3;
}

void TestSimpleCrypt::smartTamperedFile()
{
    QFETCH(int, offset);
    QFETCH(bool, truncate);
    QFETCH(int, error);
    QVERIFY(writeFile(path("plain.bin"), randomBytes(1048576 + 300000, 11)));
    SimpleCrypt crypt(kKey);
    QVERIFY(crypt.encryptFileSmart(path("plain.bin"), path("cypher.bin")));
    QByteArray cypher = readFile(path("cypher.bin"));
    int const at = offset < 0 ? cypher.size() + offset : offset;
    if (truncate)
        cypher.truncate(at);
    else
        cypher[at] = char(at == 0 ? 5 : cypher.at(at) ^ 0x10);
    QVERIFY(writeFile(path("cypher.bin"), cypher));

    QByteArray const previous("previous output");
    QVERIFY(writeFile(path("out.bin"), previous));
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(error == 3 ? "hashExpected!=hash.result \"[0-9a-f]*\" \"[0-9a-f]{40}\""
                                      : "Invalid version or not a cyphertext."));
    LogLineCatcher catcher;
    QVERIFY(!crypt.decryptFileSmart(path("cypher.bin"), path("out.bin")));
    QCOMPARE(int(crypt.lastError()), error);
    QCOMPARE(readFile(path("out.bin")), previous);
    // Only the row cut within the prefix logs an error besides its warning. The count is taken
    // before the second attempt below, whose log lines the catcher would also receive.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error).size(), offset == 2 + 10 ? 1 : 0);

    QVERIFY(!crypt.decryptFileSmart(path("cypher.bin"), path("fresh.bin")));
    QVERIFY(!QFile::exists(path("fresh.bin")));
    // Only plain.bin, cypher.bin and out.bin may remain, so neither failed attempt leaves a
    // temporary file.
    QCOMPARE(fileCount(), 3);
}

void TestSimpleCrypt::smartRefusedSettings()
{
    QVERIFY(writeFile(path("plain.bin"), kHello));
    QVERIFY(writeFile(path("out.bin"), "previous"));

    SimpleCrypt compressing(kKey);
    // Streaming refuses forced compression and the checksum instead of ignoring the setting; each
    // has its own error code.
    compressing.setCompressionMode(SimpleCrypt::CompressionAlways);
    QVERIFY(!compressing.encryptFileSmart(path("plain.bin"), path("out.bin")));
    QCOMPARE(compressing.lastError(), SimpleCrypt::ErrorSmartCompressionNotAllowed);

    SimpleCrypt crc(kKey);
    crc.setIntegrityProtectionMode(SimpleCrypt::ProtectionChecksum);
    QTest::ignoreMessage(QtWarningMsg,
        "bool SimpleCrypt::encryptFileSmart(const QString&, const QString&) The computation of checksum is not "
        "allowed.");
    QVERIFY(!crc.encryptFileSmart(path("plain.bin"), path("out.bin")));
    QCOMPARE(crc.lastError(), SimpleCrypt::ErrorSmartChecksumNotAllowed);

    SimpleCrypt noKey;
    QTest::ignoreMessage(
        QtWarningMsg, "bool SimpleCrypt::encryptFileSmart(const QString&, const QString&) No key set.");
    QVERIFY(!noKey.encryptFileSmart(path("plain.bin"), path("out.bin")));
    QCOMPARE(noKey.lastError(), SimpleCrypt::ErrorNoKeySet);

    SimpleCrypt crypt(kKey);
    QVERIFY(!crypt.encryptFileSmart(path("missing.bin"), path("out.bin")));
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorFileAccess);
    QVERIFY(!crypt.decryptFileSmart(path("missing.bin"), path("out.bin")));
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorFileAccess);
    // One check at the end covers the failed calls above, since they all name out.bin as their
    // output.
    QCOMPARE(readFile(path("out.bin")), QByteArray("previous"));
}

// Streaming cannot write compressed or checksummed files, yet decryptFileSmart must read those
// made by encryptFile. The flags 0x03 confirm that this file has both, so the reader cannot take
// the streaming way.
void TestSimpleCrypt::smartFallsBackToWholeFile()
{
    QByteArray const plain = QByteArray("ristretto ").repeated(1000);
    QVERIFY(writeFile(path("plain.bin"), plain));
    SimpleCrypt crypt(kKey);
    crypt.setIntegrityProtectionMode(SimpleCrypt::ProtectionChecksum);
    QVERIFY(crypt.encryptFile(path("plain.bin"), path("cypher.bin")));
    QCOMPARE(int(readFile(path("cypher.bin")).at(1)), 0x03);
    SimpleCrypt reader(kKey);
    QVERIFY(reader.decryptFileSmart(path("cypher.bin"), path("back.bin")));
    QCOMPARE(readFile(path("back.bin")), plain);
}

void TestSimpleCrypt::smartTooShort()
{
    // The single byte is a valid version, so the refusal is about the missing flags byte. Unlike
    // damaged data, a file this short is reported as a file access error.
    QVERIFY(writeFile(path("one.bin"), QByteArray(1, 4)));
    SimpleCrypt crypt(kKey);
    QTest::ignoreMessage(QtWarningMsg, QByteArray(kSigDecryptSmart) + " Too few bytes");
    QVERIFY(!crypt.decryptFileSmart(path("one.bin"), path("out.bin")));
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorFileAccess);

    // Metadata announced but its header cut.
    QVERIFY(writeFile(path("short.bin"), QByteArray::fromHex("040c0400")));
    QTest::ignoreMessage(QtWarningMsg, QByteArray(kSigDecryptSmart) + " Too few bytes");
    QVERIFY(!crypt.decryptFileSmart(path("short.bin"), path("out.bin")));
    QVERIFY(!QFile::exists(path("out.bin")));
}

void TestSimpleCrypt::completeBackupHeader()
{
    SimpleCrypt crypt(kKey);
    crypt.setMetadata(QString(40, 'x'));
    // Makes only the part that precedes the content: 2 + 28 + 40 + 21 = 91 bytes, where
    // getHeaderLength must find the content. It is compared in full although the random first byte
    // was not switched off, so the result must be the same on each call.
    QByteArray const header = crypt.getHeaderForCompleteBackup();
    QCOMPARE(header.toHex(),
        QByteArray("040c28000000d7ffffff47372a7b27569d25063df5cbbf7606f615a8ec2a") + QByteArray("78").repeated(40)
            + QByteArray("30e52014521be9a22e7492834ee8327ddb43820c6f"));
    QByteArray const content("backup content in clear");
    QVERIFY(writeFile(path("full.completeBackup"), header + content));
    QCOMPARE(crypt.getHeaderLength(path("full.completeBackup")), 91);
    QCOMPARE(readFile(path("full.completeBackup")).mid(91), content);
    QCOMPARE(crypt.getMetadataFromFile(path("full.completeBackup")), QString(40, 'x'));

    crypt.setIntegrityProtectionMode(SimpleCrypt::ProtectionNone);
    crypt.setClearContent(true);
    QByteArray const plainHeader = crypt.getHeaderForCompleteBackup();
    // 0x18 is metadata 0x08 plus clear content 0x10. With no digest, a single byte follows the
    // metadata, so the header has 71 bytes instead of 91.
    QCOMPARE(int(plainHeader.at(1)), 0x18);
    QCOMPARE(plainHeader.size(), 2 + 28 + 40 + 1);

    LogLineCatcher catcher;
    // The checksum is not supported here: the call logs one error and still returns a header, with
    // the same flags as without protection.
    crypt.setIntegrityProtectionMode(SimpleCrypt::ProtectionChecksum);
    QCOMPARE(int(crypt.getHeaderForCompleteBackup().at(1)), 0x18);
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(QStringLiteral("ProtectionChecksum is not allowed in this mode")));
}

void TestSimpleCrypt::metadataFromFile()
{
    SimpleCrypt crypt(kKey);
    QVERIFY(writeFile(path("plain.bin"), kHello));
    QVERIFY(crypt.encryptFileSmart(path("plain.bin"), path("none.bin")));
    QTest::ignoreMessage(QtWarningMsg,
        "QString SimpleCrypt::getMetadataFromFile(const QString&) This file has no metadata flag enabled");
    // A file without metadata gives an empty string and a warning, so callers cannot tell it from
    // a damaged header by the result alone.
    QCOMPARE(crypt.getMetadataFromFile(path("none.bin")), QString());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("getMetadataFromFile.*could not open file"));
    QCOMPARE(crypt.getMetadataFromFile(path("missing.bin")), QString());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorFileAccess);
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression("int SimpleCrypt::getHeaderLength\\(QString\\) could not "
                           "open file \".*missing.bin\""));
    // -1 marks failure, since 0 or more could be taken for an offset into the file.
    QCOMPARE(crypt.getHeaderLength(path("missing.bin")), -1);

    // A damaged header stating 1 GiB of metadata in a file of 30 bytes.
    QVERIFY(writeFile(path("huge.bin"), QByteArray::fromHex("040c00000040ffffffbf") + QByteArray(20, '\0')));
    QTest::ignoreMessage(QtWarningMsg,
        "QString SimpleCrypt::getMetadataFromFile(const QString&) metadataSize is beyond the end of the file: "
        "1073741824");
    QCOMPARE(crypt.getMetadataFromFile(path("huge.bin")), QString());

    QVERIFY(writeFile(path("tiny.bin"), QByteArray(1, 4)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("File to small to get metadata"));
    QCOMPARE(crypt.getHeaderLength(path("tiny.bin")), -1);
}

// Supplies a main function with a QCoreApplication, so the tests run without a display. The moc
// file is included after it because the class with Q_OBJECT is declared in a source file, not in a
// header.
QTEST_GUILESS_MAIN(TestSimpleCrypt)
#include "tst_simplecrypt.moc"
