#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "canbus/ZTCanFrame.h"

#include <QTest>

class TestZTCanFrame : public QObject
{
    Q_OBJECT

private slots:
    void identifierLayout_data();
    void identifierLayout();
    void settersKeepOtherBits_data();
    void settersKeepOtherBits();
    void firstFrameReaders_data();
    void firstFrameReaders();
};

void TestZTCanFrame::identifierLayout_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("destination");
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("identifier");
    QTest::newRow("cpu to actuator, frame 2") << 1198 << 1051 << 1 << quint32(6648859);
    QTest::newRow("first frame") << 1198 << 1051 << 0 << quint32(1051 + 1198 * 2048);
    QTest::newRow("all ones") << 2047 << 2047 << 63 << quint32(0x0FFFFFFF);
    QTest::newRow("zero") << 0 << 0 << 0 << quint32(0);
    QTest::newRow("board to cpu, last frame") << 1052 << 1198 << 63 << quint32(1198 + 1052 * 2048 + 63 * 4194304);
}

void TestZTCanFrame::identifierLayout()
{
    QFETCH(int, source);
    QFETCH(int, destination);
    QFETCH(int, index);
    QFETCH(quint32, identifier);

    ZTCanFrame frame;
    frame.setSourceAddress(source);
    frame.setDestinationAddress(destination);
    frame.setFrameIndex(index);
    QCOMPARE(frame.id, identifier);

    CanFrame plain;
    plain.id = identifier;
    QCOMPARE(ZTCanFrame::sourceAddress(plain), source);
    QCOMPARE(ZTCanFrame::destinationAddress(plain), destination);
    QCOMPARE(ZTCanFrame::frameIndex(plain), index);
    QCOMPARE(ZTCanFrame::isFirstFrame(plain), index == 0);
    ZTCanFrame const read(plain);
    QCOMPARE(read.sourceAddress(), source);
    QCOMPARE(read.destinationAddress(), destination);
    QCOMPARE(read.frameIndex(), index);
    QCOMPARE(read.isFirstFrame(), index == 0);
}

void TestZTCanFrame::settersKeepOtherBits_data()
{
    QTest::addColumn<int>("field"); // 0 destination, 1 source, 2 frame index
    QTest::addColumn<int>("value");
    QTest::addColumn<quint32>("identifier");
    // Starting from destination 1051, source 1198, index 1 and the unused top bits 0xA.
    quint32 const start = 0xA0000000u | 6648859u;
    QTest::newRow("source 2048 stores 0") << 1 << 2048 << ((start & ~0x3FF800u));
    QTest::newRow("source 2049 stores 1") << 1 << 2049 << ((start & ~0x3FF800u) | (1u << 11));
    QTest::newRow("frame index 64 stores 0") << 2 << 64 << (start & ~0xFC00000u);
    QTest::newRow("frame index 65 stores 1") << 2 << 65 << ((start & ~0xFC00000u) | (1u << 22));
    QTest::newRow("destination 4095 stores 2047") << 0 << 4095 << (start | 0x7FFu);
    QTest::newRow("destination -1 stores 2047") << 0 << -1 << (start | 0x7FFu);
    QTest::newRow("destination 769") << 0 << 769 << ((start & ~0x7FFu) | 769u);
}

void TestZTCanFrame::settersKeepOtherBits()
{
    QFETCH(int, field);
    QFETCH(int, value);
    ZTCanFrame frame;
    frame.id = 0xA0000000u | 6648859u;
    if (field == 0)
        frame.setDestinationAddress(value);
    else if (field == 1)
        frame.setSourceAddress(value);
    else
        frame.setFrameIndex(value);
    QTEST(frame.id, "identifier");
}

void TestZTCanFrame::firstFrameReaders_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("commandLog"); // Error text of the command reader, or empty
    QTest::addColumn<QString>("lengthLog"); // text of the length reader's line, or empty

    // Command 3 with the data 01 2c 00 05: 02 00 03 00 04 01 2c 00 | 05 2d.
    QTest::newRow("parameter message, first frame")
        << 0 << QByteArray::fromHex("0200030004012c00") << 3 << 4 << QString() << QString();
    QTest::newRow("parameter message, second frame")
        << 1 << QByteArray::fromHex("052d") << -1 << -1 << QStringLiteral(" ZT Message DataLength Unknown")
        << QStringLiteral(" ZT Message DataLength Unknown");
    QTest::newRow("acknowledgement of command 3")
        << 0 << QByteArray::fromHex("020001000300") << 1 << 2 << QString()
        << QStringLiteral(" ZT Message DataLength field Not present (but fixed)");
    QTest::newRow("refusal of command 10") << 0 << QByteArray::fromHex("020002000a0a") << 2 << 2 << QString()
                                           << QStringLiteral(" ZT Message DataLength field Not present (but fixed)");
    QTest::newRow("four bytes") << 0 << QByteArray::fromHex("02000300") << -1 << -1
                                << QStringLiteral(" ZT Message incomplete") << QStringLiteral(" ZT Message incomplete");
    QTest::newRow("five bytes") << 0 << QByteArray::fromHex("0207ff0000") << 2047 << 0 << QString() << QString();
    QTest::newRow("long message") << 0 << QByteArray::fromHex("02000601fa000102") << 6 << 506 << QString() << QString();
    QTest::newRow("no data") << 0 << QByteArray() << -1 << -1 << QStringLiteral(" ZT Message DataLength Unknown")
                             << QStringLiteral(" ZT Message DataLength Unknown");
    QTest::newRow("no start mark") << 0 << QByteArray::fromHex("0300030004") << -1 << -1
                                   << QStringLiteral(" ZT Message DataLength Unknown")
                                   << QStringLiteral(" ZT Message DataLength Unknown");
}

void TestZTCanFrame::firstFrameReaders()
{
    QFETCH(int, index);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, commandLog);
    QFETCH(QString, lengthLog);

    ZTCanFrame frame;
    frame.setSourceAddress(1198);
    frame.setDestinationAddress(1051);
    frame.setFrameIndex(index);
    frame.data = bytes;
    {
        LogLineCatcher catcher;
        QTEST(frame.messageCommandInFirstFrame(), "command");
        QStringList expected;
        if (!commandLog.isEmpty())
            expected << QStringLiteral("static int ZTCanFrame::messageCommandInFirstFrame(const CanFrame&) ")
                    + commandLog + QLatin1Char(' ');
        QCOMPARE(caughtMessages(catcher, LogLevel::Error), expected);
    }
    {
        LogLineCatcher catcher;
        QTEST(ZTCanFrame::messageDataLengthInFirstFrame(frame), "length");
        QStringList lines = caughtMessages(catcher, LogLevel::Error) + caughtMessages(catcher, LogLevel::Warning);
        QStringList expected;
        if (!lengthLog.isEmpty())
            expected << QStringLiteral("static int ZTCanFrame::messageDataLengthInFirstFrame(const CanFrame&) ")
                    + lengthLog + QLatin1Char(' ');
        QCOMPARE(lines, expected);
        if (lengthLog.contains(QStringLiteral("but fixed")))
            QCOMPARE(caughtMessages(catcher, LogLevel::Warning).size(), 1);
    }
}

QTEST_GUILESS_MAIN(TestZTCanFrame)
#include "tst_ztcanframe.moc"
