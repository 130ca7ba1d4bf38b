#include "payment/protocol/mdb/Mdb.h"

#include <QTest>

// The message functions shared by the MDB protocols and the simulators.
class TestMdb : public QObject
{
    Q_OBJECT

private slots:
    void messageFunctions_data();
    void messageFunctions();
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

QTEST_GUILESS_MAIN(TestMdb)
#include "tst_mdb.moc"
