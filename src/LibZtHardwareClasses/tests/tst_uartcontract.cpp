/*
 * Pins down what AbstractUartInterface does on top of its transport, using RecordingUart as a
 * transport that only takes notes. The base class setters and writeBytes() call the overridden
 * functions, which append text to applied and written, and the tests compare these lists with the
 * returned values. The switches applyResult, failAt and fedInProcess have to be set before the
 * call they are meant to affect. The last test leaves the recorder aside and checks that
 * UartInterface refuses to open and to work while closed.
 */
#include "LogCounting.h"
#include "TestDumpConfiguration.h"

#include "Log.h"
#include "uart/AbstractUartInterface.h"
#include "uart/UartInterface.h"

#include <QTest>
#include <QThreadPool>

#include <atomic>

namespace {

// Records what the contract asks of its transport; a write fails from byte failAt on.
class RecordingUart : public AbstractUartInterface
{
public:
    RecordingUart()
        : AbstractUartInterface(QStringLiteral("recording"), QStringLiteral("recording.txt"), Log::Hardware,
            testDumpConfiguration(), nullptr)
    {
    }
    // The loop task calls the virtual pollingLoop(), so it has to be stopped here, while this part
    // of the object still exists. In the base destructor that would be too late.
    ~RecordingUart() override { stopReceptionForDestruction(); }

    int interfaceType() const override { return 6; }
    bool open(QString const &) override { return true; }
    bool close() override { return true; }
    // Reports open without a prior open(), so that startReception() is not refused as it is on a
    // closed interface.
    bool isOpen() override { return true; }
    void clearIncomingData() override { }
    bool readByte(quint8 &) override { return false; }
    bool readByte(quint8 &, bool &) override { return false; }
    // Notes the byte as two lower-case hex digits, so 1 is recorded as 01.
    bool writeByte(quint8 const &byte) override
    {
        return write(QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')));
    }
    // A set ninth bit adds an asterisk: 0x30 becomes 30* with it and 30 without.
    bool writeByte(quint8 const &byte, bool const &ninthBit) override
    {
        return write(QStringLiteral("%1%2").arg(byte, 2, 16, QLatin1Char('0')).arg(ninthBit ? "*" : ""));
    }

    // The answer both setting hooks give; false plays a transport that refuses the value.
    bool applyResult = true;
    // The number of writes that succeed before the failures begin; a negative value means that no
    // write fails.
    int failAt = -1;
    QStringList applied;
    QStringList written;
    // An interface fed in process: its reception runs no loop.
    bool fedInProcess = false;
    // Atomic because pollingLoop() counts in a pool thread while the test thread reads the result.
    std::atomic<int> loops { 0 };

protected:
    // Notes the request before answering, so refused attempts appear in applied as well.
    bool onSetDatabits(int count) override
    {
        applied.append(QStringLiteral("databits %1").arg(count));
        return applyResult;
    }
    bool onSetBaudrate(int rate) override
    {
        applied.append(QStringLiteral("baudrate %1").arg(rate));
        return applyResult;
    }
    bool hasReceptionLoop() const override { return !fedInProcess; }

private:
    bool write(QString const &text)
    {
        // A refused write is not recorded, so the size stays at failAt and all later writes fail
        // too.
        if (failAt >= 0 && written.size() >= failAt)
            return false;
        written.append(text);
        return true;
    }
    // Returns at once without reporting or ending the reception, which is why the reception is
    // still marked as running after the task is over.
    void pollingLoop() override { ++loops; }
};

} // namespace

class TestUartContract : public QObject
{
    Q_OBJECT

private slots:
    void settingsAreAppliedOnlyWhenChanged_data();
    void settingsAreAppliedOnlyWhenChanged();
    void writeBytesStopsAtFirstFailure_data();
    void writeBytesStopsAtFirstFailure();
    void ninthBitPairsAreWrittenInOrder();
    void receptionOfAnInterfaceFedInProcess_data();
    void receptionOfAnInterfaceFedInProcess();
    void desktopBoardUartNeverOpens();
};

void TestUartContract::settingsAreAppliedOnlyWhenChanged_data()
{
    QTest::addColumn<bool>("baudrate");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("applyResult");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("recorded");
    QTest::addColumn<QStringList>("applied");
    // The hook would refuse, yet the setter returns true: for the value already in force it is not
    // asked at all. The initial settings are 8 data bits and 9600 baud.
    QTest::newRow("databits unchanged") << false << 8 << false << true << 8 << QStringList();
    QTest::newRow("databits applied") << false << 9 << true << true << 9 << QStringList { "databits 9" };
    // The hook was asked and refused, so the old value stays recorded.
    QTest::newRow("databits refused") << false << 9 << false << false << 8 << QStringList { "databits 9" };
    QTest::newRow("baudrate unchanged") << true << 9600 << false << true << 9600 << QStringList();
    QTest::newRow("baudrate applied") << true << 19200 << true << true << 19200 << QStringList { "baudrate 19200" };
    QTest::newRow("baudrate refused") << true << 19200 << false << false << 9600 << QStringList { "baudrate 19200" };
}

void TestUartContract::settingsAreAppliedOnlyWhenChanged()
{
    QFETCH(bool, baudrate);
    QFETCH(int, value);
    QFETCH(bool, applyResult);
    QFETCH(bool, result);
    QFETCH(int, recorded);
    QFETCH(QStringList, applied);

    RecordingUart uart;
    uart.applyResult = applyResult;
    QCOMPARE(baudrate ? uart.setBaudrate(value) : uart.setDatabits(value), result);
    QCOMPARE(baudrate ? uart.baudrate() : uart.databits(), recorded);
    QCOMPARE(uart.applied, applied);

    // A refused value is tried again next time.
    if (!result) {
        uart.applyResult = true;
        QVERIFY(baudrate ? uart.setBaudrate(value) : uart.setDatabits(value));
        // One entry from the refusal and one from the retry. Had the refused value been remembered
        // as current, the retry would have skipped the hook.
        QCOMPARE(uart.applied.size(), 2);
    }
}

void TestUartContract::receptionOfAnInterfaceFedInProcess_data()
{
    QTest::addColumn<bool>("fedInProcess");
    QTest::addColumn<int>("loops");
    QTest::newRow("with a loop") << false << 1;
    QTest::newRow("fed in process") << true << 0;
}

void TestUartContract::receptionOfAnInterfaceFedInProcess()
{
    QFETCH(bool, fedInProcess);
    QFETCH(int, loops);
    RecordingUart uart;
    // Set before the start, which decides by hasReceptionLoop() whether to launch a task.
    uart.fedInProcess = fedInProcess;
    QVERIFY(uart.startReception(1000));
    QVERIFY(uart.isReceptionRunning());
    // A loop task that was started has run by now; the reception stays marked running either way.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
    QCOMPARE(uart.loops.load(), loops);
    QVERIFY(uart.isReceptionRunning());
    // A second start is refused in both rows, so the running mark counts and not the presence of a
    // loop.
    QVERIFY(!uart.startReception(1000));
    QVERIFY(uart.stopReception());
    QVERIFY(!uart.isReceptionRunning());
    QVERIFY(!uart.stopReception());
}

void TestUartContract::writeBytesStopsAtFirstFailure_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("written");
    // With failAt at 0 even the first write would fail, so the true result shows that no write was
    // tried for an empty array.
    QTest::newRow("empty") << QByteArray() << 0 << true << QStringList();
    QTest::newRow("all written") << QByteArray("\x01\x02\x03") << -1 << true << QStringList { "01", "02", "03" };
    // 01 passes while written is still empty, 02 is refused at size 1, and the whole call returns
    // false.
    QTest::newRow("second fails") << QByteArray("\x01\x02\x03") << 1 << false << QStringList { "01" };
}

void TestUartContract::writeBytesStopsAtFirstFailure()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, failAt);
    QFETCH(bool, result);
    QFETCH(QStringList, written);
    RecordingUart uart;
    uart.failAt = failAt;
    QCOMPARE(uart.writeBytes(bytes), result);
    QCOMPARE(uart.written, written);
}

void TestUartContract::ninthBitPairsAreWrittenInOrder()
{
    RecordingUart uart;
    // The first member of each pair is the ninth bit and the second the byte, so { true, 0x30 } is
    // recorded as 30*.
    QVERIFY(uart.writeBytes(QVector<QPair<bool, quint8>> { { true, 0x30 }, { false, 0x31 } }));
    QCOMPARE(uart.written, (QStringList { "30*", "31" }));
    QVERIFY(uart.writeBytes(QVector<QPair<bool, quint8>>()));
    // Two entries are already recorded, so a limit of 3 lets 32 through and refuses 33. The call
    // returns false, but the byte written before the failure stays written.
    uart.failAt = 3;
    QVERIFY(!uart.writeBytes(QVector<QPair<bool, quint8>> { { false, 0x32 }, { true, 0x33 } }));
    QCOMPARE(uart.written, (QStringList { "30*", "31", "32" }));
}

void TestUartContract::desktopBoardUartNeverOpens()
{
    LogLineCatcher log;
    UartInterface uart(
        QStringLiteral("payment"), QStringLiteral("payment.txt"), Log::Payment, testDumpConfiguration(), nullptr);
    QCOMPARE(uart.interfaceType(), 6);
    QVERIFY(!uart.isOpen());
    QVERIFY(!uart.open(QStringLiteral("ttyS0")));
    QVERIFY(!uart.isOpen());
    // Refused while closed, unlike the serial-port interface, which keeps settings made before
    // opening. The rate stays at 9600.
    QVERIFY(!uart.setBaudrate(19200));
    QCOMPARE(uart.baudrate(), 9600);
    QVERIFY(!uart.writeBytes(QByteArray("\x01")));
    QVERIFY(!uart.startReception(100));
    // The catcher has been active since the start of the test, so the refused open, setting and
    // write did not log this text; together with the refused start they leave a single line.
    QCOMPARE(countLines(log, LogLevel::Error, Log::Machine, QStringLiteral("Interface is not opened !")), 1);
}

QTEST_GUILESS_MAIN(TestUartContract)
#include "tst_uartcontract.moc"
