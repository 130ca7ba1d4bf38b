/*
 * Feeds handmade frames to SpiProtocol::onDataChanged() and checks the decoded values, the change
 * signals and the log lines. All state sits in the SpiProtocol of the test, and a frame is judged
 * against the values that the one before it left, so the order of the feeds matters. Spies and log
 * catchers created after a first feed count only what the second one causes.
 */
#include "LogCounting.h"

#include "Log.h"
#include "spi/SpiProtocol.h"

#include <QSignalSpy>
#include <QTest>

#include <array>

namespace {
using Frame = std::array<quint8, SpiProtocol::FrameSize>;

// Takes the frame by value, so that data() gives a writable pointer even when the caller's frame
// is const, and the caller's copy cannot be changed. The pointer is valid only during the call.
void feed(SpiProtocol &spi, Frame frame) { spi.onDataChanged(frame.data()); }
} // namespace

class TestSpi : public QObject
{
    Q_OBJECT

private slots:
    void versionText_data();
    void versionText();
    void frameIsDecoded();
    void firstAllZeroFrameChangesNothing();
    void repeatedFrame();
    void onlySensorTwoChanges();
};

void TestSpi::versionText_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x12") << 0x12 << "1.2";
    // The high four bits are printed before the dot and the low four after it, both in decimal:
    // 0xA3 splits into 10 and 3.
    QTest::newRow("0xA3") << 0xA3 << "10.3";
    QTest::newRow("0xFF") << 0xFF << "15.15";
    QTest::newRow("0x00") << 0x00 << "0.0";
}

void TestSpi::versionText()
{
    QFETCH(int, version);
    QFETCH(QString, text);
    SpiProtocol spi;
    spi.setVersion(quint8(version));
    QCOMPARE(spi.versionString(), text);
}

void TestSpi::frameIsDecoded()
{
    LogLineCatcher log;
    SpiProtocol spi;
    QSignalSpy versionChanged(&spi, &SpiProtocol::versionChanged);
    QSignalSpy rawValues(&spi, &SpiProtocol::cupSensorRawValuesChanged);

    // Byte 0 is the version and byte 1 the DIP switch. Each sensor value takes two bytes, low byte
    // first: 0x34 0x12 gives 0x1234, and 0xcd 0xab gives 0xabcd. The counter is the last byte.
    feed(spi, { 0x23, 0x5a, 0x34, 0x12, 0xcd, 0xab, 0xee, 0x07 });
    QCOMPARE(spi.version(), quint8(0x23));
    QCOMPARE(spi.dipSwitch(), quint8(0x5a));
    QCOMPARE(spi.cupSensor1(), quint16(0x1234));
    QCOMPARE(spi.cupSensor2(), quint16(0xabcd));
    QCOMPARE(spi.counter(), quint8(7));
    QCOMPARE(versionChanged.count(), 1);
    QCOMPARE(rawValues.count(), 1);
    // The signal carries sensor 2 ahead of sensor 1, the reverse of their order in the frame.
    QCOMPARE(rawValues.first().first().value<QVector<quint16>>(), (QVector<quint16> { 0xabcd, 0x1234 }));

    QCOMPARE(countLines(log, LogLevel::Info, Log::Hardware, QStringLiteral("Got PIC version over SPI: 2.3")), 1);
    // The log shows the values in decimal: 0x1234 is 4660 and 0xabcd is 43981.
    QCOMPARE(countLines(log, LogLevel::Debug, Log::Machine, QStringLiteral("analog1 4660")), 1);
    QCOMPARE(countLines(log, LogLevel::Debug, Log::Machine, QStringLiteral("analog2 43981")), 1);
    QCOMPARE(countLines(log, LogLevel::Debug, Log::Machine, QStringLiteral("counter 7")), 1);
    QCOMPARE(countLines(log, LogLevel::Debug, QStringLiteral("spi not increment counter")), 0);
}

void TestSpi::firstAllZeroFrameChangesNothing()
{
    LogLineCatcher log;
    SpiProtocol spi;
    QSignalSpy versionChanged(&spi, &SpiProtocol::versionChanged);
    QSignalSpy rawValues(&spi, &SpiProtocol::cupSensorRawValuesChanged);
    // The empty braces zero all bytes of the array. The values equal those of a new object, so
    // nothing is signalled, and the counter of 0 counts as not having moved.
    feed(spi, {});
    QCOMPARE(versionChanged.count(), 0);
    QCOMPARE(rawValues.count(), 0);
    QCOMPARE(countLines(log, LogLevel::Debug, Log::Machine, QStringLiteral("spi not increment counter")), 1);
    QCOMPARE(countLines(log, LogLevel::Debug, Log::Machine, QStringLiteral("---------------------------")), 1);
    QCOMPARE(countLines(log, LogLevel::Info, QString()), 0);
}

void TestSpi::repeatedFrame()
{
    SpiProtocol spi;
    Frame const frame { 0x11, 0x01, 0x10, 0x00, 0x20, 0x00, 0x00, 0x01 };
    feed(spi, frame);
    // Created after the first feed, whose version line and signals would otherwise be counted too.
    LogLineCatcher log;
    QSignalSpy versionChanged(&spi, &SpiProtocol::versionChanged);
    QSignalSpy rawValues(&spi, &SpiProtocol::cupSensorRawValuesChanged);
    feed(spi, frame);
    QCOMPARE(versionChanged.count(), 0);
    QCOMPARE(rawValues.count(), 0);
    QCOMPARE(countLines(log, LogLevel::Info, QStringLiteral("Got PIC version")), 0);
    QCOMPARE(countLines(log, LogLevel::Debug, QStringLiteral("spi not increment counter")), 1);
}

void TestSpi::onlySensorTwoChanges()
{
    SpiProtocol spi;
    feed(spi, { 0x11, 0x00, 0x10, 0x00, 0x20, 0x00, 0x00, 0x01 });
    QSignalSpy rawValues(&spi, &SpiProtocol::cupSensorRawValuesChanged);
    // Only the low byte of sensor 2 and the counter differ from the first frame. One changed
    // sensor is enough for the signal, which still carries both values.
    feed(spi, { 0x11, 0x00, 0x10, 0x00, 0x21, 0x00, 0x00, 0x02 });
    QCOMPARE(rawValues.count(), 1);
    QCOMPARE(rawValues.first().first().value<QVector<quint16>>(), (QVector<quint16> { 0x21, 0x10 }));
    // The setters tell whether the value changed.
    QVERIFY(!spi.setCupSensor1(0x10));
    QVERIFY(spi.setCupSensor1(0x11));
}

QTEST_GUILESS_MAIN(TestSpi)
#include "tst_spi.moc"
