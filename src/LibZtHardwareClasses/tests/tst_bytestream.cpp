#include "TestPrinters.h"
#include "uart/ByteVector.h"

#include <QTest>

#include <stdexcept>

using zthardwareclasses::uart::byte::Byte;
using zthardwareclasses::uart::byte::ByteVector;

Q_DECLARE_METATYPE(zthardwareclasses::uart::byte::Byte)

class TestByteStream : public QObject
{
    Q_OBJECT

private slots:
    void byteRecord_data();
    void byteRecord();
    void decodeRecord_data();
    void decodeRecord();
    void decodeRecordErrors();
    void streamDecoding_data();
    void streamDecoding();
    void streamRoundTrip();
    void text();
    void conversions();
    void conversionsRefuseOtherWidths();
};

void TestByteStream::byteRecord_data()
{
    QTest::addColumn<Byte>("byte");
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("8 bits") << Byte(0x41) << QByteArray::fromHex("084100");
    QTest::newRow("9 bits, mode set") << Byte(0x41, true) << QByteArray::fromHex("094101");
    QTest::newRow("9 bits, mode clear") << Byte(0x41, false) << QByteArray::fromHex("094100");
    QTest::newRow("default") << Byte() << QByteArray::fromHex("080000");
    QTest::newRow("0xff") << Byte(0xff, true) << QByteArray::fromHex("09ff01");
}

void TestByteStream::byteRecord()
{
    QFETCH(Byte, byte);
    QFETCH(QByteArray, record);
    QCOMPARE(byte.serialize(), record);
}

void TestByteStream::decodeRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<Byte>("expected");
    QTest::newRow("9 bits, any non-zero sets the mode bit") << QByteArray::fromHex("094102") << Byte(0x41, true);
    QTest::newRow("9 bits, mode clear") << QByteArray::fromHex("094100") << Byte(0x41, false);
    QTest::newRow("8 bits ignore the third byte") << QByteArray::fromHex("084101") << Byte(0x41);
}

void TestByteStream::decodeRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(Byte, expected);
    char const *cursor = record.constData();
    Byte const decoded = Byte::deserialize(record, cursor);
    QCOMPARE(decoded, expected);
    QCOMPARE(decoded.dataBits(), expected.dataBits());
    QCOMPARE(decoded.ninthBit(), expected.ninthBit());
    QCOMPARE(cursor, record.constData() + 3);
}

void TestByteStream::decodeRecordErrors()
{
    QByteArray const invalid = QByteArray::fromHex("074100");
    char const *cursor = invalid.constData();
    try {
        Byte::deserialize(invalid, cursor);
        QFAIL("an invalid data-bit count was accepted");
    } catch (std::invalid_argument const &e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Invalid data bits count"));
    }
    QCOMPARE(cursor, invalid.constData() + 3);

    QByteArray const shortRecord = QByteArray::fromHex("0841");
    cursor = shortRecord.constData();
    try {
        Byte::deserialize(shortRecord, cursor);
        QFAIL("a short record was accepted");
    } catch (std::out_of_range const &e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Not enough bytes"));
    }
    QCOMPARE(cursor, shortRecord.constData());
}

void TestByteStream::streamDecoding_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<ByteVector>("decoded");
    QTest::addColumn<QByteArray>("leftAfterConsume");

    QTest::newRow("empty") << QByteArray() << ByteVector() << QByteArray();
    QTest::newRow("two records and one byte of a third")
        << QByteArray::fromHex("08410009420101") << ByteVector({ Byte(0x41), Byte(0x42, true) })
        << QByteArray::fromHex("01");
    QTest::newRow("two bytes only") << QByteArray::fromHex("0841") << ByteVector() << QByteArray::fromHex("0841");
    QTest::newRow("invalid record drops the rest")
        << QByteArray::fromHex("0841000a4200084300") << ByteVector({ Byte(0x41) }) << QByteArray();
    QTest::newRow("invalid first record") << QByteArray::fromHex("00410008") << ByteVector() << QByteArray();
}

void TestByteStream::streamDecoding()
{
    QFETCH(QByteArray, stream);
    QFETCH(ByteVector, decoded);
    QFETCH(QByteArray, leftAfterConsume);

    QByteArray kept = stream;
    QCOMPARE(ByteVector::deserialize(kept, false), decoded);
    QCOMPARE(kept, stream);

    QByteArray consumed = stream;
    QCOMPARE(ByteVector::deserialize(consumed, true), decoded);
    QCOMPARE(consumed, leftAfterConsume);
}

// A stream that arrives in arbitrary chunks decodes to the bytes that were sent, as the TCP link reads it.
void TestByteStream::streamRoundTrip()
{
    ByteVector sent;
    for (int i = 0; i < 256; ++i)
        sent.append(i % 3 == 0 ? Byte(quint8(i)) : Byte(quint8(i), i % 2 == 0));
    QByteArray const stream = sent.serialize();
    QCOMPARE(stream.size(), sent.size() * 3);

    ByteVector received;
    QByteArray buffer;
    int const chunks[] = { 1, 2, 4, 5, 7, 64, 3 };
    int offset = 0;
    for (int i = 0; offset < stream.size(); ++i) {
        int const size = chunks[i % 7];
        buffer.append(stream.mid(offset, size));
        offset += size;
        received += ByteVector::deserialize(buffer, true);
        QVERIFY(buffer.size() < 3);
    }
    QVERIFY(buffer.isEmpty());
    QCOMPARE(received, sent);
}

void TestByteStream::text()
{
    ByteVector const bytes({ Byte(0x01), Byte(0x80, true), Byte(0x80, false) });
    QCOMPARE(bytes.toString(), QStringLiteral("0x01:0x80*:0x80"));
    QCOMPARE(ByteVector().toString(), QString());
    QCOMPARE(Byte(0xab).toString(), QStringLiteral("0xab"));
}

void TestByteStream::conversions()
{
    QByteArray const raw = QByteArray::fromHex("00ff7f80");
    ByteVector const fromArray = ByteVector::fromUint8ByteArray(raw);
    QCOMPARE(fromArray, ByteVector({ Byte(0x00), Byte(0xff), Byte(0x7f), Byte(0x80) }));
    QCOMPARE(fromArray.toUint8ByteArray(), raw);
    QCOMPARE(ByteVector::fromUint8Vector({ 1, 2 }).toUint8Vector(), QVector<quint8>({ 1, 2 }));
    QCOMPARE(ByteVector::fromUint8(0x10), ByteVector({ Byte(0x10) }));

    QVector<QPair<bool, quint8>> const pairs { { true, 0x30 }, { false, 0x31 } };
    ByteVector const ninth = ByteVector::fromBoolUint8Vector(pairs);
    QCOMPARE(ninth, ByteVector({ Byte(0x30, true), Byte(0x31, false) }));
    QCOMPARE(ninth.toBoolUint8Vector(), pairs);
    QCOMPARE(ByteVector::fromBoolUint8({ true, 0x05 }), ByteVector({ Byte(0x05, true) }));

    QVERIFY(ByteVector().toUint8ByteArray().isEmpty());
    QVERIFY(ByteVector().toBoolUint8Vector().isEmpty());
    // The width is part of a byte's identity.
    QVERIFY(Byte(0x41) != Byte(0x41, false));
}

void TestByteStream::conversionsRefuseOtherWidths()
{
    ByteVector const nineBits({ Byte(0x41, false) });
    QVERIFY_EXCEPTION_THROWN(nineBits.toUint8ByteArray(), std::out_of_range);
    QVERIFY_EXCEPTION_THROWN(nineBits.toUint8Vector(), std::out_of_range);
    ByteVector const eightBits({ Byte(0x41) });
    QVERIFY_EXCEPTION_THROWN(eightBits.toBoolUint8Vector(), std::out_of_range);
    try {
        ByteVector({ Byte(0x41), Byte(0x42, true) }).toUint8ByteArray();
        QFAIL("a 9-bit byte was converted to 8 bits");
    } catch (std::out_of_range const &e) {
        QCOMPARE(QString::fromLatin1(e.what()),
            QStringLiteral("Can't convert byte to an 8 bits byte, invalid data bits count"));
    }
}

QTEST_GUILESS_MAIN(TestByteStream)
#include "tst_bytestream.moc"
