/*
 * Drives the software UART through start, resume, stop and destruction of its reception loop and
 * checks what gets reported. Bytes enter through onBytesFromRemote(), from the test thread or from
 * a separate transport thread, and leave through drain(), while a LoopRecorder on the same
 * interface collects the DataReady and Timeout reports. Waiting is done with the QTRY macros and
 * qWait(), which keep the test thread's event loop running. The loops share the global thread
 * pool: initTestCase() sets its limit, and destructionWhileRunning() changes it and sets it back
 * to 8.
 */
#include "LogCounting.h"
#include "LoopRecorder.h"
#include "TestDumpConfiguration.h"

#include "Log.h"
#include "uart/UartInterfaceSoft.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using zthardwareclasses::uart::UartInterfaceSoft;
using zthardwareclasses::uart::byte::ByteVector;

namespace {

// The second constructor argument is built from the name, so loop3 gives loop3.txt and interfaces
// running side by side do not share one.
std::unique_ptr<UartInterfaceSoft> openedUart(QString const &name = QStringLiteral("loop"))
{
    auto uart = std::make_unique<UartInterfaceSoft>(
        name, name + QStringLiteral(".txt"), Log::Hardware, testDumpConfiguration(), nullptr);
    // Has to come before any startReception(), which refuses a closed interface, as
    // closedInterfaceStartsNothing() shows.
    uart->open(QString());
    return uart;
}

// Reads until readByte() returns false, so the result holds just what is queued at that moment and
// is empty when nothing is. The bytes are consumed: a second call returns only newer ones.
QByteArray drain(UartInterfaceSoft &uart)
{
    QByteArray bytes;
    quint8 byte = 0;
    while (uart.readByte(byte))
        bytes.append(static_cast<char>(byte));
    return bytes;
}

} // namespace

// The loop contract, run by the software UART's loop (the reference implementation of this library).
class TestReceptionLoop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void byteText_data();
    void byteText();
    void closedInterfaceStartsNothing();
    void dataBeforeTimeout();
    void timeoutWithoutData();
    void zeroTimeout_data();
    void zeroTimeout();
    void refusedStartKeepsLoopButMovesDeadline();
    void continueKeepsExchangeDeadline();
    void continueAfterReportStartsNewLoop();
    void stopIsPromptAndSilent();
    void severalLoopsAtOnce();
    void destructionWhileRunning_data();
    void destructionWhileRunning();
};

// A loop holds its pool thread while it waits. With eight threads the six loops of
// severalLoopsAtOnce() can all run together; with fewer, some would stay queued behind the others.
void TestReceptionLoop::initTestCase()
{
    // As the core environment does.
    QThreadPool::globalInstance()->setMaxThreadCount(8);
}

void TestReceptionLoop::byteText_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("ninthBit"); // -1: the one-argument form
    QTest::addColumn<QString>("text");
    // Digits are lower case and padded to two places, so 10 becomes 0x0a and not 0xa.
    QTest::newRow("zero") << 0 << -1 << "0x00";
    QTest::newRow("ten") << 10 << -1 << "0x0a";
    QTest::newRow("max") << 255 << -1 << "0xff";
    // The same byte with the flag set and cleared: only a set ninth bit adds the asterisk, so a
    // cleared one reads like the one-argument form.
    QTest::newRow("ninth bit set") << 0x80 << 1 << "0x80*";
    QTest::newRow("ninth bit clear") << 0x80 << 0 << "0x80";
    QTest::newRow("ten with ninth bit") << 10 << 1 << "0x0a*";
}

void TestReceptionLoop::byteText()
{
    QFETCH(int, byte);
    QFETCH(int, ninthBit);
    QFETCH(QString, text);
    // The column value chooses the overload: -1 takes the one-argument form, 0 and 1 pass false
    // and true to the other.
    if (ninthBit < 0)
        QCOMPARE(AbstractHardwareInterface::byteToString(quint8(byte)), text);
    else
        QCOMPARE(AbstractHardwareInterface::byteToString(quint8(byte), ninthBit == 1), text);
}

void TestReceptionLoop::closedInterfaceStartsNothing()
{
    LogLineCatcher log;
    UartInterfaceSoft uart(
        QStringLiteral("closed"), QStringLiteral("closed.txt"), Log::Hardware, testDumpConfiguration(), nullptr);
    LoopRecorder recorder(&uart);

    // A bool argument selects the startReception(bool) overload, which the signature in the logged
    // text confirms. The literal 0 further down selects the time-out overload instead, so both
    // forms are checked.
    QVERIFY(!uart.startReception(true));
    QCOMPARE(countLines(log, LogLevel::Error, Log::Machine, QStringLiteral("Interface is not opened !")), 1);
    QVERIFY(hasLine(log, QStringLiteral("bool AbstractHardwareInterface::startReception(bool)")));
    QVERIFY(!uart.startReception(0));
    // Resuming reports what the start reported.
    QVERIFY(!uart.continueReception());
    // One error for each of the three refused calls: both starts and the resume.
    QCOMPARE(countLines(log, LogLevel::Error, Log::Machine, QStringLiteral("Interface is not opened !")), 3);

    QVERIFY(!uart.stopReception());
    QCOMPARE(countLines(log, LogLevel::Error, Log::Hardware, QStringLiteral("Reception is not started !")), 1);
    // A loop started by mistake would have had a time-out of 0 from the second start, so 150 ms is
    // ample for its report to show up.
    QTest::qWait(150);
    QCOMPARE(recorder.total(), 0);
}

void TestReceptionLoop::dataBeforeTimeout()
{
    auto uart = openedUart();
    LoopRecorder recorder(uart.get());
    // The deadline lies far beyond the five seconds QTRY_COMPARE waits by default, so only
    // arriving data can produce the report in time.
    QVERIFY(uart->startReception(60000));

    // The transport delivers from its own thread while the loop sleeps.
    std::thread transport([&uart]() {
        // Gives the loop time to enter its wait, so that the bytes have to wake it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        uart->onBytesFromRemote(ByteVector::fromUint8ByteArray("\x01\x02\x03"));
    });
    QTRY_COMPARE(recorder.total(), 1);
    // The lambda holds uart by reference, so the thread has to end before uart leaves scope.
    transport.join();
    QCOMPARE(recorder.reports().first(), LoopRecorder::DataReady);
    QCOMPARE(drain(*uart), QByteArray("\x01\x02\x03"));

    // The loop cleared its flag before reporting.
    LogLineCatcher log;
    QVERIFY(!uart->stopReception());
    QCOMPARE(countLines(log, LogLevel::Error, QStringLiteral("Reception is not started !")), 1);
}

void TestReceptionLoop::timeoutWithoutData()
{
    auto uart = openedUart();
    LoopRecorder recorder(uart.get());
    QVERIFY(uart->startReception(30));
    QTRY_COMPARE(recorder.total(), 1);
    QCOMPARE(recorder.reports().first(), LoopRecorder::Timeout);
    // Longer than the 30 ms time-out: a loop that went on after its report would time out a second
    // time within this wait.
    QTest::qWait(50);
    QCOMPARE(recorder.total(), 1);
}

void TestReceptionLoop::zeroTimeout_data()
{
    QTest::addColumn<bool>("bytesWaiting");
    QTest::addColumn<int>("report");
    QTest::newRow("bytes already waiting") << true << int(LoopRecorder::DataReady);
    QTest::newRow("nothing waiting") << false << int(LoopRecorder::Timeout);
}

void TestReceptionLoop::zeroTimeout()
{
    QFETCH(bool, bytesWaiting);
    QFETCH(int, report);
    auto uart = openedUart();
    LoopRecorder recorder(uart.get());
    // The byte is queued before the loop exists and the deadline is already over at the start.
    // DataReady is therefore reported only if the loop looks for queued bytes before it judges the
    // deadline.
    if (bytesWaiting)
        uart->onBytesFromRemote(ByteVector::fromUint8(0x55));
    QVERIFY(uart->startReception(0));
    QTRY_COMPARE(recorder.total(), 1);
    QCOMPARE(int(recorder.reports().first()), report);
}

void TestReceptionLoop::refusedStartKeepsLoopButMovesDeadline()
{
    LogLineCatcher log;
    auto uart = openedUart();
    LoopRecorder recorder(uart.get());
    QVERIFY(uart->startReception(60000));

    QVERIFY(!uart->startReception(true));
    QCOMPARE(countLines(log, LogLevel::Error, Log::Hardware, QStringLiteral("Reception is already running !")), 1);
    QVERIFY(!uart->continueReception());
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Hardware, QStringLiteral("Reception is already started !")), 1);

    // The refused start still installs its time-out and restarts the timer: the running loop times out after
    // the new time-out instead of the old one. The time-out leaves the refusal itself out of the race.
    QVERIFY(!uart->startReception(1000));
    // The 30 s window is longer than the new time-out of 1000 ms and shorter than the first one of
    // 60000 ms, so a report within it proves that the deadline moved.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.total(), 1, 30000);
    QCOMPARE(recorder.reports().first(), LoopRecorder::Timeout);
    // Three refused calls came before this point. A second report would mean that one of them had
    // started a loop of its own.
    QTest::qWait(50);
    QCOMPARE(recorder.total(), 1);
}

void TestReceptionLoop::continueKeepsExchangeDeadline()
{
    constexpr int timeoutMs = 800;
    auto uart = openedUart();
    LoopRecorder recorder(uart.get());
    // Queued ahead of the start, so the first loop reports at once and ends well before the 800 ms
    // deadline.
    uart->onBytesFromRemote(ByteVector::fromUint8(0x01));
    QVERIFY(uart->startReception(timeoutMs));
    QTRY_COMPARE(recorder.total(), 1);
    QCOMPARE(drain(*uart), QByteArray("\x01"));

    // Past the exchange's deadline, resuming must time out at once instead of waiting a new full time-out.
    QTest::qWait(timeoutMs + 50);
    QElapsedTimer sinceContinue;
    sinceContinue.start();
    QVERIFY(uart->continueReception());
    QTRY_COMPARE(recorder.total(), 2);
    QCOMPARE(recorder.reports().last(), LoopRecorder::Timeout);
    // A restarted timer would delay the report by about 800 ms, while an expired one gives it at
    // once. The limit of 400 ms lies between the two and leaves room for a slow machine.
    QVERIFY2(sinceContinue.elapsed() < timeoutMs / 2, "continueReception() restarted the exchange's timer");
}

void TestReceptionLoop::continueAfterReportStartsNewLoop()
{
    auto uart = openedUart();
    LoopRecorder recorder(uart.get());
    uart->onBytesFromRemote(ByteVector::fromUint8(0x01));
    QVERIFY(uart->startReception(60000));
    QTRY_COMPARE(recorder.total(), 1);
    // The queue has to be empty before resuming, because a byte left in it would be reported at
    // once and the silent wait below would fail.
    QCOMPARE(drain(*uart), QByteArray("\x01"));

    QVERIFY(uart->continueReception());
    // The resumed loop must sleep now: the byte reported earlier may not be reported again.
    QTest::qWait(30);
    QCOMPARE(recorder.total(), 1);
    uart->onBytesFromRemote(ByteVector::fromUint8(0x02));
    QTRY_COMPARE(recorder.total(), 2);
    QCOMPARE(recorder.reports().last(), LoopRecorder::DataReady);
    QCOMPARE(drain(*uart), QByteArray("\x02"));
}

void TestReceptionLoop::stopIsPromptAndSilent()
{
    auto uart = openedUart();
    LoopRecorder recorder(uart.get());
    QVERIFY(uart->startReception(60000));
    QTest::qWait(20); // the loop is asleep in its wait slice

    QElapsedTimer timer;
    timer.start();
    QVERIFY(uart->stopReception());
    // The deadline is 60 s away, so returning within 5 s shows that the stop woke the sleeping
    // loop.
    QVERIFY2(timer.elapsed() < 5000, "stopReception() waited for the deadline");

    // Bytes arriving after the stop are not reported; a new exchange reports them.
    uart->onBytesFromRemote(ByteVector::fromUint8(0x07));
    QTest::qWait(150);
    QCOMPARE(recorder.total(), 0);
    // No new byte is fed here. The 0x07 that arrived between the exchanges is still queued, so
    // stopping does not discard input.
    QVERIFY(uart->startReception(60000));
    QTRY_COMPARE(recorder.total(), 1);
    QCOMPARE(recorder.reports().first(), LoopRecorder::DataReady);
}

// Several interfaces run exchanges at the same time, each fed by its own transport thread: every byte arrives,
// in order, and nothing times out.
void TestReceptionLoop::severalLoopsAtOnce()
{
    constexpr int interfaces = 6;
    constexpr int chunks = 40;
    std::vector<std::unique_ptr<UartInterfaceSoft>> uarts;
    std::vector<std::unique_ptr<LoopRecorder>> recorders;
    // One buffer for each interface, filled by the lambda below and read by the wait condition.
    // Both run in the test thread, so no lock is needed.
    std::vector<QByteArray> received(interfaces);
    for (int i = 0; i < interfaces; ++i) {
        uarts.push_back(openedUart(QStringLiteral("loop%1").arg(i)));
        // The vector stores owning pointers, so this address stays valid when uarts grows.
        UartInterfaceSoft *uart = uarts.back().get();
        recorders.push_back(std::make_unique<LoopRecorder>(uart));
        // With uart as the context object, the lambda runs in the thread uart lives in, here the
        // test thread, and calls still queued are dropped once uart is destroyed.
        connect(
            uart, &AbstractHardwareInterface::pollDataReady, uart,
            [uart, &received, i]() {
                received[size_t(i)] += drain(*uart);
                // A report ends its loop, so the next exchange has to be started here. One drain
                // may take several chunks at once, hence the check on the total of 80 bytes rather
                // than on the number of reports.
                if (received[size_t(i)].size() < chunks * 2)
                    uart->startReception(60000);
            },
            Qt::QueuedConnection);
        QVERIFY(uart->startReception(60000));
    }

    std::atomic<bool> stop { false };
    std::vector<std::thread> transports;
    for (int i = 0; i < interfaces; ++i) {
        transports.emplace_back([&uarts, &stop, i]() {
            for (int c = 0; c < chunks && !stop; ++c) {
                QByteArray chunk;
                // Each chunk is the interface number followed by the chunk number: 02 03 is the
                // fourth chunk of the third interface. A byte at the wrong interface or out of
                // order thus shows up in the final comparison.
                chunk.append(char(i));
                chunk.append(char(c));
                uarts[size_t(i)]->onBytesFromRemote(ByteVector::fromUint8ByteArray(chunk));
                // The pause grows from 500 microseconds for interface 0 to 2000 for interface 5,
                // so the transports do not run in step.
                std::this_thread::sleep_for(std::chrono::microseconds(500 + 300 * i));
            }
        });
    }

    bool const complete = QTest::qWaitFor(
        [&]() {
            return std::all_of(
                received.cbegin(), received.cend(), [](QByteArray const &bytes) { return bytes.size() == chunks * 2; });
        },
        20000);
    // Lets the transports quit early when the wait timed out. The result is checked only after the
    // joins, because a failing QVERIFY returns at once and destroying a thread that is still
    // joinable ends the program.
    stop = true;
    for (std::thread &transport : transports)
        transport.join();
    QVERIFY(complete);

    for (int i = 0; i < interfaces; ++i) {
        QByteArray expected;
        for (int c = 0; c < chunks; ++c) {
            expected.append(char(i));
            expected.append(char(c));
        }
        QCOMPARE(received[size_t(i)], expected);
        QCOMPARE(recorders[size_t(i)]->count(LoopRecorder::Timeout), 0);
    }
    // The last exchanges are still running: destruction stops them.
    uarts.clear();
    QTest::qWait(20);
}

void TestReceptionLoop::destructionWhileRunning_data()
{
    QTest::addColumn<int>("poolThreads");
    QTest::addColumn<int>("timeoutMs");
    QTest::newRow("loops asleep") << 8 << 60000;
    QTest::newRow("loops about to report") << 8 << 0;
    // Six loops share two threads, so at least four tasks have not begun when their interfaces are
    // destroyed.
    QTest::newRow("loops still queued in a full pool") << 2 << 60000;
}

// No loop task may touch an interface after it is gone (the sanitizers catch any that does).
void TestReceptionLoop::destructionWhileRunning()
{
    QFETCH(int, poolThreads);
    QFETCH(int, timeoutMs);
    QThreadPool::globalInstance()->setMaxThreadCount(poolThreads);

    std::vector<std::unique_ptr<UartInterfaceSoft>> uarts;
    std::vector<std::unique_ptr<LoopRecorder>> recorders;
    for (int i = 0; i < 6; ++i) {
        uarts.push_back(openedUart(QStringLiteral("gone%1").arg(i)));
        recorders.push_back(std::make_unique<LoopRecorder>(uarts.back().get()));
        QVERIFY(uarts.back()->startReception(timeoutMs));
    }
    QElapsedTimer timer;
    timer.start();
    // Destroys the interfaces one after another while their loops are running, reporting or
    // queued, depending on the data row.
    uarts.clear();
    QVERIFY2(timer.elapsed() < 5000, "destruction waited for the loops' deadlines");
    QThreadPool::globalInstance()->setMaxThreadCount(8);
    // An idle pool shows that no task was left behind. The wait after it lets events the loops had
    // posted be delivered while the sanitizers can still see a bad access.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
    QTest::qWait(20);
}

// Creates a QCoreApplication, so queued signals are delivered without a display. The .moc include
// has to follow because a class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestReceptionLoop)
#include "tst_receptionloop.moc"
