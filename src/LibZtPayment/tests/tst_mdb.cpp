#include "LogCounting.h"
#include "LogLineCatcher.h"

#include "payment/protocol/mdb/Mdb.h"

#include "Log.h"

#include <QTest>

// The message functions shared by the MDB protocols and the simulators.
class TestMdb : public QObject
{
    Q_OBJECT

private slots:
    void messageFunctions_data();
    void messageFunctions();
    void appendFunctions();
    void readUint32_data();
    void readUint32();
};

void TestMdb::messageFunctions_data()
{
    QTest::addColumn<MdbMessage>("message");
    QTest::addColumn<int>("checksum");
    QTest::addColumn<int>("checksumWithoutLast");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << MdbMessage() << 0 << 0 << QString();
    QTest::newRow("address and data") << MdbMessage { { true, 0x0B }, { false, 0x0B } } << 0x16 << 0x0B
                                      << QStringLiteral("0b* 0b");
    // The sum wraps at 8 bits and ignores the mode bits.
    QTest::newRow("wrapping") << MdbMessage { { false, 0xF0 }, { false, 0x20 }, { true, 0xAB } } << 0xBB << 0x10
                              << QStringLiteral("f0 20 ab*");
}

void TestMdb::messageFunctions()
{
    QFETCH(MdbMessage, message);
    QFETCH(int, checksum);
    QFETCH(int, checksumWithoutLast);
    QFETCH(QString, text);
    QCOMPARE(int(Mdb::msgComputeChecksum(message)), checksum);
    QCOMPARE(int(Mdb::msgComputeChecksum(message, true)), checksumWithoutLast);
    QCOMPARE(Mdb::msgToString(message), text);
}

namespace {
MdbMessage dataBytes(QList<int> const &bytes)
{
    MdbMessage message;
    for (int const byte : bytes)
        message.append(MdbByte(false, quint8(byte)));
    return message;
}
} // namespace

void TestMdb::appendFunctions()
{
    MdbMessage message { { true, 0x09 } };
    Mdb::msgAppendByte(message, 0xAB);
    Mdb::msgAppendUint16(message, 0x1978);
    Mdb::msgAppendUint32(message, 0x01020304);
    // UTF-8, cut at the first NUL, nothing added.
    Mdb::msgAppendString(message, QStringLiteral("S\u00e9"));
    Mdb::msgAppendString(message, QString::fromLatin1("AB\0CD", 5));
    Mdb::msgAppendString(message, QString());
    MdbMessage const expected = MdbMessage { { true, 0x09 } }
        + dataBytes({ 0xAB, 0x19, 0x78, 0x01, 0x02, 0x03, 0x04, 'S', 0xC3, 0xA9, 'A', 'B' });
    QCOMPARE(message, expected);
}

void TestMdb::readUint32_data()
{
    QTest::addColumn<MdbMessage>("message");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("value");
    MdbMessage const bytes = dataBytes({ 0x00, 0xDE, 0xAD, 0xBE, 0xEF, 0x01 });
    QTest::newRow("at the start") << bytes << 0 << true << quint32(0x00DEADBE);
    QTest::newRow("last four") << bytes << 2 << true << quint32(0xADBEEF01);
    QTest::newRow("one byte short") << bytes << 3 << false << quint32(0);
    QTest::newRow("beyond the end") << bytes << 40 << false << quint32(0);
    QTest::newRow("empty") << MdbMessage() << 0 << false << quint32(0);
}

void TestMdb::readUint32()
{
    QFETCH(MdbMessage, message);
    QFETCH(int, index);
    QFETCH(bool, ok);
    QFETCH(quint32, value);
    LogLineCatcher catcher;
    bool read = !ok;
    QCOMPARE(Mdb::msgReadUint32(message, uint(index), &read), value);
    QCOMPARE(read, ok);
    QCOMPARE(Mdb::msgReadUint32(message, uint(index)), value);
    QString const line = QStringLiteral("quint32 Mdb::msgReadUint32(const MdbMessage&, uint, bool*) "
                                        "Message is too short to get value at offset %1")
                             .arg(index);
    QCOMPARE(countLines(catcher, LogLevel::Error, Log::Payment, line), ok ? 0 : 2);
}

QTEST_GUILESS_MAIN(TestMdb)
#include "tst_mdb.moc"
