#include "LogCounting.h"
#include "TestDumpConfiguration.h"
#include "TestPrinters.h"

#include "Log.h"
#include "uart/UartInterfaceSoft.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

using zthardwareclasses::uart::UartInterfaceSoft;
using zthardwareclasses::uart::byte::Byte;
using zthardwareclasses::uart::byte::ByteVector;

namespace {

// A software UART as the payment library builds its remote links on it.
class SoftUart : public UartInterfaceSoft
{
public:
    SoftUart()
        : UartInterfaceSoft(
            QStringLiteral("payment"), QStringLiteral("payment.txt"), Log::Payment, testDumpConfiguration(), nullptr)
    {
    }
};

ByteVector sentBytes(QSignalSpy const &spy)
{
    ByteVector all;
    for (QList<QVariant> const &arguments : spy)
        all += arguments.at(0).value<ByteVector>();
    return all;
}

} // namespace

class TestUartSoft : public QObject
{
    Q_OBJECT

private slots:
    void kindAndDefaults();
    void openAndClose();
    void bytesWhileClosedAreDropped();
    void readsFollowTheDataBits();
    void writesFollowTheDataBits();
    void writesWhileClosed();
    void changingDataBitsFlushesOtherWidths();
    void baudrateNeedsOpenInterface();
    void clearIncomingData();
    void bytesCrossThreadsByValue();
};

void TestUartSoft::kindAndDefaults()
{
    SoftUart uart;
    QCOMPARE(uart.interfaceType(), 6);
    QCOMPARE(uart.baudrate(), 9600);
    QCOMPARE(uart.databits(), 8);
    QVERIFY(!uart.isOpen());
}

void TestUartSoft::openAndClose()
{
    LogLineCatcher log;
    SoftUart uart;
    QVERIFY(uart.open(QStringLiteral("ignored")));
    QVERIFY(uart.isOpen());
    QVERIFY(!uart.open(QString()));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Hardware, QStringLiteral("Already opened")), 1);
    QVERIFY(uart.close());
    QVERIFY(!uart.close());
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Hardware, QStringLiteral("Already closed")), 1);
}

void TestUartSoft::bytesWhileClosedAreDropped()
{
    LogLineCatcher log;
    SoftUart uart;
    uart.onBytesFromRemote(ByteVector::fromUint8(0x01));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Hardware, QStringLiteral("Not opened")), 1);
    QVERIFY(uart.open(QString()));
    quint8 byte = 0;
    QVERIFY(!uart.readByte(byte));

    // Closing keeps what was received.
    uart.onBytesFromRemote(ByteVector::fromUint8(0x02));
    QVERIFY(uart.close());
    QVERIFY(uart.open(QString()));
    QVERIFY(uart.readByte(byte));
    QCOMPARE(byte, quint8(0x02));
}

void TestUartSoft::readsFollowTheDataBits()
{
    SoftUart uart;
    QVERIFY(uart.open(QString()));
    QVERIFY(uart.setDatabits(9));
    uart.onBytesFromRemote(ByteVector({ Byte(0x10, true), Byte(0x11, false) }));

    quint8 byte = 0;
    QVERIFY(!uart.readByte(byte)); // 8-bit form refused, bytes stay
    bool ninth = false;
    QVERIFY(uart.readByte(byte, ninth));
    QCOMPARE(byte, quint8(0x10));
    QVERIFY(ninth);
    QVERIFY(uart.readByte(byte, ninth));
    QCOMPARE(byte, quint8(0x11));
    QVERIFY(!ninth);
    QVERIFY(!uart.readByte(byte, ninth));

    // At 8 data bits the queued bytes' own width is not looked at.
    QVERIFY(uart.setDatabits(8));
    uart.onBytesFromRemote(ByteVector::fromUint8(0x20));
    QVERIFY(!uart.readByte(byte, ninth));
    QVERIFY(uart.readByte(byte));
    QCOMPARE(byte, quint8(0x20));
}

void TestUartSoft::writesFollowTheDataBits()
{
    LogLineCatcher log;
    SoftUart uart;
    QSignalSpy sent(&uart, &UartInterfaceSoft::bytesToRemote);
    QVERIFY(uart.open(QString()));

    QVERIFY(uart.writeByte(0x10));
    QVERIFY(!uart.writeByte(0x11, true));
    QVERIFY(uart.writeBytes(QByteArray("\x12\x13", 2)));
    QVERIFY(!uart.writeBytes(QVector<QPair<bool, quint8>> { { true, 0x14 } }));
    QVERIFY(uart.writeBytes(QByteArray()));
    QCOMPARE(sent.count(), 3); // one signal per call, the array at once
    QCOMPARE(sentBytes(sent), ByteVector({ Byte(0x10), Byte(0x12), Byte(0x13) }));
    QVERIFY(sent.at(2).at(0).value<ByteVector>().isEmpty());

    sent.clear();
    QVERIFY(uart.setDatabits(9));
    QVERIFY(!uart.writeByte(0x10));
    QVERIFY(!uart.writeBytes(QByteArray("\x01")));
    QVERIFY(uart.writeByte(0x30, true));
    QVERIFY(uart.writeBytes(QVector<QPair<bool, quint8>> { { false, 0x31 }, { true, 0x32 } }));
    QCOMPARE(sent.count(), 2);
    QCOMPARE(sentBytes(sent), ByteVector({ Byte(0x30, true), Byte(0x31, false), Byte(0x32, true) }));

    // A width mismatch is silent.
    QCOMPARE(countLines(log, LogLevel::Warning, QString()), 0);
}

void TestUartSoft::writesWhileClosed()
{
    LogLineCatcher log;
    SoftUart uart;
    QSignalSpy sent(&uart, &UartInterfaceSoft::bytesToRemote);
    quint8 byte = 0;
    bool ninth = false;
    QVERIFY(!uart.writeByte(0x01));
    QVERIFY(!uart.writeByte(0x01, true));
    QVERIFY(!uart.writeBytes(QByteArray("\x01")));
    QVERIFY(!uart.writeBytes(QVector<QPair<bool, quint8>> { { true, 0x01 } }));
    QVERIFY(!uart.readByte(byte));
    QVERIFY(!uart.readByte(byte, ninth));
    QCOMPARE(sent.count(), 0);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Hardware, QStringLiteral("Not opened")), 6);
}

void TestUartSoft::changingDataBitsFlushesOtherWidths()
{
    LogLineCatcher log;
    SoftUart uart;
    QString const flushText = QStringLiteral("m_bytes contains data with previous databits count, flushing data");

    // Closed: refused, nothing recorded.
    QVERIFY(!uart.setDatabits(9));
    QCOMPARE(uart.databits(), 8);
    QCOMPARE(countLines(log, LogLevel::Warning, QStringLiteral("Not opened")), 1);

    QVERIFY(uart.open(QString()));
    QVERIFY(uart.setDatabits(9)); // empty queue: nothing to flush
    QCOMPARE(countLines(log, LogLevel::Warning, flushText), 0);
    QVERIFY(uart.setDatabits(8));

    uart.onBytesFromRemote(ByteVector::fromUint8ByteArray("\x01\x02"));
    QVERIFY(uart.setDatabits(9));
    QCOMPARE(uart.databits(), 9);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Hardware, flushText), 1);
    quint8 byte = 0;
    bool ninth = false;
    QVERIFY(!uart.readByte(byte, ninth));

    // Bytes of the new width survive.
    uart.onBytesFromRemote(ByteVector({ Byte(0x05, true) }));
    QVERIFY(uart.setDatabits(7));
    QVERIFY(uart.setDatabits(9));
    QVERIFY(!uart.readByte(byte, ninth));
    uart.onBytesFromRemote(ByteVector({ Byte(0x06, true) }));
    QVERIFY(uart.setDatabits(9)); // same value: not applied
    QVERIFY(uart.readByte(byte, ninth));
    QCOMPARE(byte, quint8(0x06));
}

void TestUartSoft::baudrateNeedsOpenInterface()
{
    LogLineCatcher log;
    SoftUart uart;
    QVERIFY(!uart.setBaudrate(19200));
    QCOMPARE(uart.baudrate(), 9600);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Hardware, QStringLiteral("Not opened")), 1);
    QVERIFY(uart.setBaudrate(9600)); // recorded value: nothing applied
    QVERIFY(uart.open(QString()));
    QVERIFY(uart.setBaudrate(19200));
    QCOMPARE(uart.baudrate(), 19200);
}

void TestUartSoft::clearIncomingData()
{
    SoftUart uart;
    QVERIFY(uart.open(QString()));
    uart.onBytesFromRemote(ByteVector::fromUint8ByteArray("\x01\x02\x03"));
    uart.clearIncomingData();
    quint8 byte = 0;
    QVERIFY(!uart.readByte(byte));
}

// The transport lives on another thread: written bytes reach it as a queued copy.
void TestUartSoft::bytesCrossThreadsByValue()
{
    SoftUart uart;
    QVERIFY(uart.open(QString()));
    QThread transportThread;
    QObject transport;
    transport.moveToThread(&transportThread);
    transportThread.start();

    ByteVector received;
    QThread *receivingThread = nullptr;
    QMutex mutex;
    connect(&uart, &UartInterfaceSoft::bytesToRemote, &transport, [&](ByteVector const &bytes) {
        QMutexLocker locker(&mutex);
        received += bytes;
        receivingThread = QThread::currentThread();
    });
    QVERIFY(uart.writeBytes(QByteArray("\xa5\x5a")));
    QTRY_VERIFY([&] {
        QMutexLocker locker(&mutex);
        return received.size() == 2;
    }());
    {
        QMutexLocker locker(&mutex);
        QCOMPARE(received, ByteVector::fromUint8ByteArray("\xa5\x5a"));
        QCOMPARE(receivingThread, &transportThread);
    }
    transportThread.quit();
    transportThread.wait();
}

QTEST_GUILESS_MAIN(TestUartSoft)
#include "tst_uartsoft.moc"
