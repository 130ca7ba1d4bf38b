#include "CciCsiFrames.h"
#include "LogTestHelpers.h"
#include "TestDumpConfiguration.h"
#include "ThreadRunner.h"

#include "payment/Payment.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"
#include "payment/simulators/CciCsiDeviceSimulator.h"

#include "HardwareInterface.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

int const s_wait = 10000;

// The CCI/CSI simulator, with a fault on the answers to one request letter (or to all, letter 0): the real
// simulator answers, the fault changes what reaches the machine. Records every block the machine writes.
class FaultyCciCsi : public CciCsiDeviceSimulator
{
public:
    enum Fault
    {
        FaultNone,
        FaultSilent, // no answer
        FaultBadCheck, // the last check digit is off
        FaultOtherLetter, // a whole frame of another letter, with the fault data
        FaultNak, // a NAK in place of the answer
        FaultData, // the answer frame carries the fault data
        FaultHold // the answer waits for release()
    };

    explicit FaultyCciCsi(QObject *parent = nullptr)
        : CciCsiDeviceSimulator(parent)
        , m_real(this)
    {
        connect(&m_real, &CciCsiDeviceSimulator::bytesFromDevice, this,
            [this](QByteArray const &bytes) { m_answer = bytes; });
    }

    void setFault(Fault fault, char letter = 0, QByteArray const &data = QByteArray())
    {
        std::lock_guard<std::mutex> const guard(m_lock);
        m_fault = fault;
        m_letter = letter;
        m_data = data;
    }

    // The data of the requests of that letter, in order.
    QList<QByteArray> requests(char letter) const
    {
        std::lock_guard<std::mutex> const guard(m_lock);
        QList<QByteArray> data;
        for (QByteArray const &block : m_blocks) {
            int const stx = block.indexOf(ccicsiframes::stx);
            if (stx >= 0 && stx < 2 && stx + 1 < block.size() && block.at(stx + 1) == letter)
                data << block.mid(stx + 2, block.size() - stx - 6);
        }
        return data;
    }
    int count(char letter) const { return requests(letter).size(); }
    // The product numbers of the price queries, in order.
    QList<QByteArray> priceQueries() const
    {
        QList<QByteArray> products;
        for (QByteArray const &data : requests('C')) {
            if (data.size() == 4 && data.endsWith('1'))
                products << data.left(3);
        }
        return products;
    }
    // The letters of the requests, in order.
    QByteArray letters() const
    {
        std::lock_guard<std::mutex> const guard(m_lock);
        QByteArray text;
        for (QByteArray const &block : m_blocks) {
            int const stx = block.indexOf(ccicsiframes::stx);
            if (stx >= 0 && stx < 2 && stx + 1 < block.size())
                text += block.at(stx + 1);
        }
        return text;
    }
    int lonelyAcks() const
    {
        std::lock_guard<std::mutex> const guard(m_lock);
        return int(std::count(m_blocks.begin(), m_blocks.end(), QByteArray(1, ccicsiframes::ack)));
    }
    bool holding() const
    {
        std::lock_guard<std::mutex> const guard(m_lock);
        return !m_held.isEmpty();
    }
    // Sends the held answer; on the simulator's thread.
    void release()
    {
        QByteArray held;
        {
            std::lock_guard<std::mutex> const guard(m_lock);
            held.swap(m_held);
        }
        if (!held.isEmpty())
            emit bytesFromDevice(held);
    }

    void handleRawBytes(QByteArray const &bytes) override
    {
        m_answer.clear();
        m_real.handleRawBytes(bytes);
        QByteArray answer = m_answer;
        Fault fault = FaultNone;
        QByteArray data;
        {
            std::lock_guard<std::mutex> const guard(m_lock);
            m_blocks << bytes;
            int const stx = bytes.indexOf(ccicsiframes::stx);
            char const letter = stx >= 0 && stx + 1 < bytes.size() ? bytes.at(stx + 1) : 0;
            if (letter != 0 && (m_letter == 0 || m_letter == letter)) {
                fault = m_fault;
                data = m_data;
            }
            switch (fault) {
            case FaultSilent:
                answer.clear();
                break;
            case FaultBadCheck:
                if (answer.size() > 2)
                    answer[answer.size() - 2] = char(answer.at(answer.size() - 2) == '0' ? '1' : '0');
                break;
            case FaultOtherLetter:
                answer = ccicsiframes::answer(letter == 'I' ? 'S' : 'I', data);
                break;
            case FaultNak:
                answer = QByteArray(1, 0x15);
                break;
            case FaultData:
                answer = ccicsiframes::answer(letter, data);
                break;
            case FaultHold:
                m_held = answer;
                answer.clear();
                break;
            case FaultNone:
                break;
            }
        }
        if (!answer.isEmpty())
            emit bytesFromDevice(answer);
    }

private:
    CciCsiDeviceSimulator m_real;
    QByteArray m_answer;
    mutable std::mutex m_lock;
    Fault m_fault = FaultNone;
    char m_letter = 0;
    QByteArray m_data;
    QList<QByteArray> m_blocks;
    QByteArray m_held;
};

// The device end of the TCP line: a loopback server that cuts what it receives into the machine's blocks (a
// frame up to its ETB, or a lone ACK) and hands each to the simulator; the answers go back on the socket.
class CciTcpDevice : public QObject
{
public:
    CciTcpDevice()
        : simulator(this)
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            m_pSocket = server.nextPendingConnection();
            connect(m_pSocket, &QTcpSocket::readyRead, this, &CciTcpDevice::onReadyRead);
        });
        connect(&simulator, &CciCsiDeviceSimulator::bytesFromDevice, this, [this](QByteArray const &bytes) {
            if (m_pSocket)
                m_pSocket->write(bytes);
        });
    }

    QTcpServer server;
    FaultyCciCsi simulator;

private:
    void onReadyRead()
    {
        m_buffer += m_pSocket->readAll();
        for (;;) {
            // The machine's ACK of an answer may share a segment with its next request.
            if (m_buffer.startsWith(ccicsiframes::ack)) {
                simulator.handleRawBytes(m_buffer.left(1));
                m_buffer.remove(0, 1);
                continue;
            }
            int const end = m_buffer.indexOf(ccicsiframes::etb);
            if (end < 0)
                return;
            simulator.handleRawBytes(m_buffer.left(end + 1));
            m_buffer.remove(0, end + 1);
        }
    }

    QTcpSocket *m_pSocket = nullptr;
    QByteArray m_buffer;
};

// The machine end of the TCP line: the simulated line's reception, its bytes carried on a loopback socket.
class CciTcpLine : public PaymentInterfaceSimulator
{
public:
    CciTcpLine()
        : PaymentInterfaceSimulator(QStringLiteral("cci-tcp"), testDumpConfiguration())
        , m_socket(this)
    {
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { emit router().bytesFromDevice(m_socket.readAll()); });
    }

    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        return m_socket.waitForConnected(s_wait);
    }

    bool writeBytes(QByteArray const &bytes) override
    {
        if (refuseAcks && bytes == QByteArray(1, ccicsiframes::ack))
            return false;
        bool const written = m_socket.write(bytes) == bytes.size();
        m_socket.flush();
        return written;
    }
    using PaymentInterfaceSimulator::writeBytes;

    // The machine's ACKs fail, as on a line that drops them; its requests go out.
    std::atomic<bool> refuseAcks { false };

private:
    QTcpSocket m_socket;
};

// The device's notices, collected on the test's thread.
struct Notices
{
    Notices(CciCsiDevice &device, PaymentProtocol_CciCsiDevice *protocol)
    {
        QObject::connect(&device, &CciCsiDevice::inquiryAnswerReceived, &context,
            [this](bool result) { inquiries << result; }, Qt::QueuedConnection);
        // The state is read when it changes, on the protocol's thread, and kept in order on the test's.
        QObject::connect(
            protocol, &PaymentProtocol_CciCsiDevice::priceAlignmentStateChanged, &context,
            [this, protocol] {
                int const state = protocol->priceAlignmentState();
                QMetaObject::invokeMethod(
                    &context, [this, state] { alignmentStates << state; }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        QObject::connect(protocol, &PaymentProtocol_CciCsiDevice::priceAlignmentProgressChanged, &context,
            [this](int progress) { progress_ << progress; }, Qt::QueuedConnection);
        QObject::connect(protocol, &AbstractCciCsiProtocol::serialDeviceDisconnected, &context,
            [this] { ++disconnections; }, Qt::QueuedConnection);
    }

    QObject context;
    QList<bool> inquiries;
    QList<int> alignmentStates;
    QList<int> progress_;
    int disconnections = 0;
};

// The CCI/CSI master on a protocols thread, on the in-process simulated line or on a line carried over a
// loopback TCP socket to a device thread; the device model stays on the test's thread.
struct CciLine
{
    explicit CciLine(bool tcp)
    {
        worker.setObjectName(QStringLiteral("Payment protocols thread"));
        worker.start();
        if (tcp) {
            deviceThread.start();
            deviceRunner.reset(new ThreadRunner(&deviceThread));
            deviceRunner->run([this] { tcpDevice = new CciTcpDevice; });
            simulator = &tcpDevice->simulator;
        }
        run([this, tcp] {
            if (tcp) {
                auto *const tcpLine = new CciTcpLine;
                ok = tcpLine->connectTo(tcpDevice->server.serverPort());
                line = tcpLine;
            } else {
                line = new PaymentInterfaceSimulator(
                    QStringLiteral("payment"), testDumpConfiguration(), [this](QObject *parent) {
                        InterfaceReaderSimulator::Simulators sims = InterfaceReaderSimulator::createSimulators(parent);
                        delete sims.cciCsi;
                        sims.cciCsi = new FaultyCciCsi(parent);
                        simulator = static_cast<FaultyCciCsi *>(sims.cciCsi);
                        return sims;
                    });
            }
            line->open(QString());
            line->setGeneralProtocol(Payment::GeneralProtocolCciCsi);
            manager = new InterfaceManager;
            manager->setUartInterface(line);
            manager->setMdbMode(false);
            protocol = new PaymentProtocol_CciCsiDevice(device);
            protocol->setPollPeriod(5);
            // The loopback line crosses two threads and the kernel: under load an answer can take longer than
            // the in-process simulator's, and a late one would be asked again.
            protocol->setAnswerTimeout(tcp ? 500 : 50);
            protocol->setTimeScale(0.01);
            protocol->setInterfaceManager(manager);
            protocol->connectToInterfaceManager();
        });
        notices.reset(new Notices(device, protocol));
    }

    ~CciLine()
    {
        run([this] {
            delete protocol;
            delete manager;
            delete line;
        });
        worker.quit();
        worker.wait();
        if (deviceRunner) {
            deviceRunner->run([this] { delete tcpDevice; });
            deviceRunner.reset();
            deviceThread.quit();
            deviceThread.wait();
        }
        device.setOperational(false);
    }

    void run(std::function<void()> const &work) { runner.run(work); }
    // On the simulator's thread.
    void onSimulator(std::function<void()> const &work)
    {
        if (deviceRunner)
            deviceRunner->run(work);
        else
            run(work);
    }
    void start()
    {
        run([this] { protocol->start(); });
    }
    // Started and through its set-up: identified, mode reported, credit read.
    bool up()
    {
        start();
        return QTest::qWaitFor(
            [this] { return device.operational() && simulator->count('C') > 0 && simulator->count('S') > 1; },
            s_wait);
    }
    bool requestVend(int product, bool testVend)
    {
        bool sent = false;
        run([&] { sent = protocol->requestVend(product, testVend); });
        return sent;
    }

    CciCsiDevice device;
    QThread worker;
    ThreadRunner runner { &worker };
    QThread deviceThread;
    std::unique_ptr<ThreadRunner> deviceRunner;
    CciTcpDevice *tcpDevice = nullptr;
    FaultyCciCsi *simulator = nullptr;
    PaymentInterfaceSimulator *line = nullptr;
    InterfaceManager *manager = nullptr;
    PaymentProtocol_CciCsiDevice *protocol = nullptr;
    std::unique_ptr<Notices> notices;
    bool ok = true;
};

QByteArray status(char state, quint8 flags) { return QByteArray(1, state) + char(flags) + "?0"; }

void addLineColumn()
{
    QTest::addColumn<bool>("tcp");
}

QStringList messages(LogLineCatcher const &catcher, LogLevel::Level level) { return caughtMessages(catcher, level); }

} // namespace

// The CCI/CSI master against the CCI/CSI simulator, over the in-process line and over a loopback TCP line.
class TestCciCsiProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setUpReadsDevice_data();
    void setUpReadsDevice();
    void refusedAckIsLogged();
    void vend_data();
    void vend();
    void vendRefusals();
    void cancelledVendIsNeverApproved();
    void vendAskedDuringAModeReportSendsItsOwnMode();
    void answersOutsideTheirRequestAreRefused();
    void priceAlignment_data();
    void priceAlignment();
    void interruptedAlignmentKeepsPrices();
    void lostDeviceReturns();
    void justResetRestartsSetUp();
    void machineMode_data();
    void machineMode();
    void creditLimit_data();
    void creditLimit();
    void energySaving();
    void paidVendThroughPayment();

private:
    QTemporaryDir m_root;
};

void TestCciCsiProtocol::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    QThreadPool::globalInstance()->setMaxThreadCount(8);
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    qRegisterMetaType<LogModules>("Log::Modules");
}

void TestCciCsiProtocol::setUpReadsDevice_data()
{
    addLineColumn();
    QTest::newRow("in-process line") << false;
    QTest::newRow("tcp line") << true;
}

void TestCciCsiProtocol::setUpReadsDevice()
{
    QFETCH(bool, tcp);
    CciLine line(tcp);
    QVERIFY(line.ok);
    QVERIFY(!line.protocol->isOperational());
    QVERIFY(line.up());
    QVERIFY(line.protocol->isOperational());
    // Status, identification, machine mode, credit, then status again.
    QVERIFY2(line.simulator->letters().startsWith("SXMCS"), line.simulator->letters().constData());
    QCOMPARE(line.device.deviceState(), CciCsiDevice::DeviceStateCredit);
    QCOMPARE(int(line.device.flags()), 0x9C);
    QCOMPARE(line.device.inquiryTimeout(), 15000);
    QCOMPARE(line.device.identificationCode(), quint8('2'));
    QCOMPARE(line.device.identificationNumber(), quint16(0x3030));
    QCOMPARE(line.device.softwareVersion(), QStringLiteral("1.2.3"));
    QCOMPARE(line.simulator->requests('M').first(), QByteArray("1"));
    QCOMPARE(line.simulator->requests('C').first(), QByteArray("0000"));
    QCOMPARE(line.device.decimals(), 2);
    QCOMPARE(line.device.credit(), 0);
    // Every answer frame is acknowledged.
    QVERIFY(line.simulator->lonelyAcks() >= 4);
}

// An answer whose ACK the line refuses is taken all the same; the refused ACK is named in a Warning.
void TestCciCsiProtocol::refusedAckIsLogged()
{
    CciLine line(true);
    QVERIFY(line.ok);
    static_cast<CciTcpLine *>(line.line)->refuseAcks = true;
    LogLineCatcher catcher;
    QVERIFY(line.up());
    QCOMPARE(line.device.identificationCode(), quint8('2'));
    QCOMPARE(line.simulator->lonelyAcks(), 0);
    QTRY_VERIFY(anyContains(messages(catcher, LogLevel::Warning), QStringLiteral("CCI: ACK write failed")));
}

void TestCciCsiProtocol::vend_data()
{
    addLineColumn();
    QTest::addColumn<int>("fault");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("testVend");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("inquiries");
    QTest::addColumn<QByteArray>("vendMode");

    using F = FaultyCciCsi;
    QList<bool> const yes { true };
    QList<bool> const no { false };
    QTest::newRow("approved") << false << int(F::FaultNone) << 'I' << QByteArray() << false << yes << 1
                              << QByteArray("1");
    QTest::newRow("approved test vend") << false << int(F::FaultNone) << 'I' << QByteArray() << true << yes << 1
                                        << QByteArray("2");
    QTest::newRow("refused by the device") << false << int(F::FaultData) << 'I' << QByteArray("0") << false << no << 1
                                           << QByteArray("1");
    QTest::newRow("empty inquiry answer") << false << int(F::FaultData) << 'I' << QByteArray() << false << no << 1
                                          << QByteArray("1");
    QTest::newRow("inquiry unanswered") << false << int(F::FaultSilent) << 'I' << QByteArray() << false << no << 1
                                        << QByteArray("1");
    QTest::newRow("inquiry check digits wrong") << false << int(F::FaultBadCheck) << 'I' << QByteArray() << false << no
                                                << 1 << QByteArray("1");
    QTest::newRow("inquiry answered as a status")
        << false << int(F::FaultOtherLetter) << 'I' << QByteArray("1") << false << no << 1 << QByteArray("1");
    QTest::newRow("vend mode refused") << false << int(F::FaultNak) << 'V' << QByteArray() << false << no << 0
                                       << QByteArray("1");
    QTest::newRow("tcp approved") << true << int(F::FaultNone) << 'I' << QByteArray() << false << yes << 1
                                  << QByteArray("1");
    QTest::newRow("tcp refused by the device") << true << int(F::FaultData) << 'I' << QByteArray("0") << false << no
                                               << 1 << QByteArray("1");
    QTest::newRow("tcp inquiry unanswered") << true << int(F::FaultSilent) << 'I' << QByteArray() << false << no << 1
                                            << QByteArray("1");
}

void TestCciCsiProtocol::vend()
{
    QFETCH(bool, tcp);
    QFETCH(int, fault);
    QFETCH(char, letter);
    QFETCH(QByteArray, data);
    QFETCH(bool, testVend);
    QFETCH(QList<bool>, answers);
    QFETCH(int, inquiries);
    QFETCH(QByteArray, vendMode);
    CciLine line(tcp);
    QVERIFY(line.up());
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::Fault(fault), letter, data); });
    QVERIFY(line.requestVend(12, testVend));
    QTRY_COMPARE_WITH_TIMEOUT(line.notices->inquiries, answers, s_wait);
    QVERIFY(!line.device.waitingForInquiryAnswer());
    // An inquiry is never repeated: a second one could authorise the vend twice.
    QTest::qWait(50);
    QCOMPARE(line.simulator->count('I'), inquiries);
    QCOMPARE(line.notices->inquiries, answers);
    if (inquiries > 0)
        QCOMPARE(line.simulator->requests('I').first(), QByteArray("0121"));
    QCOMPARE(line.simulator->requests('V').first(), vendMode);
    // The exchange goes on: the next vend is taken once the device answers again.
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultNone); });
    QTRY_VERIFY_WITH_TIMEOUT(line.device.operational(), s_wait);
    QVERIFY(line.requestVend(13, false));
    QTRY_COMPARE_WITH_TIMEOUT(line.notices->inquiries, answers + QList<bool> { true }, s_wait);
}

void TestCciCsiProtocol::vendRefusals()
{
    CciLine line(false);
    LogLineCatcher catcher;
    // Not started: no device behind it.
    QVERIFY(!line.requestVend(5, false));
    QVERIFY(line.up());
    QVERIFY(!line.requestVend(1000, false));
    QVERIFY(!line.requestVend(-1, false));
    // One vend at a time.
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultHold, 'I'); });
    QVERIFY(line.requestVend(5, false));
    QVERIFY(!line.requestVend(6, false));
    QTRY_VERIFY_WITH_TIMEOUT(line.simulator->holding(), s_wait);
    QVERIFY(line.device.waitingForInquiryAnswer());
    QVERIFY(!line.requestVend(6, false));
    line.onSimulator([&] {
        line.simulator->setFault(FaultyCciCsi::FaultNone);
        line.simulator->release();
    });
    QTRY_COMPARE_WITH_TIMEOUT(line.notices->inquiries, QList<bool> { true }, s_wait);
    // A device out of service takes no vend, and a vend waiting for its turn is refused.
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultData, 'S', status('4', 0x9C)); });
    QTRY_VERIFY_WITH_TIMEOUT(!line.device.operational(), s_wait);
    QVERIFY(!line.requestVend(7, false));
    QCOMPARE(line.device.deviceState(), CciCsiDevice::DeviceStateOutOfService);
    QTRY_VERIFY(anyContains(
        messages(catcher, LogLevel::Warning), QStringLiteral("Vend request refused, CCI/CSI device not operational")));
    QVERIFY(anyContains(messages(catcher, LogLevel::Warning), QStringLiteral("Vend request refused, invalid product")));
    QVERIFY(anyContains(messages(catcher, LogLevel::Warning),
        QStringLiteral("Vend request refused, a vend request is already pending")));
    QCOMPARE(line.simulator->count('I'), 1);
}

void TestCciCsiProtocol::cancelledVendIsNeverApproved()
{
    CciLine line(false);
    QVERIFY(line.up());
    LogLineCatcher catcher;
    line.run([&] { line.protocol->cancelVendRequest(); });
    QTRY_VERIFY(anyContains(messages(catcher, LogLevel::Info), QStringLiteral("No vend request to cancel")));
    QVERIFY(line.notices->inquiries.isEmpty());

    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultHold, 'I'); });
    QVERIFY(line.requestVend(9, false));
    QTRY_VERIFY_WITH_TIMEOUT(line.simulator->holding(), s_wait);
    line.run([&] { line.protocol->cancelVendRequest(); });
    // Refused at once, without waiting for the device.
    QTRY_COMPARE(line.notices->inquiries, QList<bool> { false });
    QVERIFY(!line.device.waitingForInquiryAnswer());
    // The device's approval arrives late: it is dropped, and the device hears of the cancellation.
    line.onSimulator([&] {
        line.simulator->setFault(FaultyCciCsi::FaultNone);
        line.simulator->release();
    });
    QTRY_COMPARE_WITH_TIMEOUT(line.simulator->requests('V'), (QList<QByteArray> { "1", "0" }), s_wait);
    QCOMPARE(line.notices->inquiries, QList<bool> { false });
    QVERIFY(line.requestVend(9, false));
    QTRY_COMPARE_WITH_TIMEOUT(line.notices->inquiries, (QList<bool> { false, true }), s_wait);
}

void TestCciCsiProtocol::vendAskedDuringAModeReportSendsItsOwnMode()
{
    CciLine line(false);
    QVERIFY(line.up());
    // The report's answer is held past the vend's request, and not repeated meanwhile.
    line.run([&] { line.protocol->setAnswerTimeout(60000); });
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultHold, 'V'); });
    emit line.device.machineModeChanged();
    QTRY_VERIFY_WITH_TIMEOUT(line.simulator->holding(), s_wait);
    QCOMPARE(line.simulator->requests('V'), QList<QByteArray> { "1" });
    QVERIFY(line.requestVend(12, true));
    line.onSimulator([&] {
        line.simulator->setFault(FaultyCciCsi::FaultNone);
        line.simulator->release();
    });
    QTRY_COMPARE_WITH_TIMEOUT(line.notices->inquiries, QList<bool> { true }, s_wait);
    // The device hears that this vend is a test vend before it is asked for it.
    QCOMPARE(line.simulator->requests('V'), (QList<QByteArray> { "1", "2" }));
    QByteArray const letters = line.simulator->letters();
    QVERIFY(letters.lastIndexOf('V') < letters.indexOf('I'));
    QCOMPARE(line.simulator->count('I'), 1);
}

void TestCciCsiProtocol::answersOutsideTheirRequestAreRefused()
{
    CciLine line(false);
    QVERIFY(line.up());
    LogLineCatcher catcher;
    // The device answers every status request with an approval that nobody asked for.
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultOtherLetter, 'S', "1"); });
    QTRY_VERIFY_WITH_TIMEOUT(!line.device.operational(), s_wait);
    QTRY_COMPARE(line.notices->disconnections, 1);
    QVERIFY(line.notices->inquiries.isEmpty());
    QVERIFY(!line.device.waitingForInquiryAnswer());
    QTRY_VERIFY(anyContains(messages(catcher, LogLevel::Warning), QStringLiteral("CCI: invalid answer to")));
}

void TestCciCsiProtocol::priceAlignment_data()
{
    addLineColumn();
    QTest::newRow("in-process line") << false;
    QTest::newRow("tcp line") << true;
}

void TestCciCsiProtocol::priceAlignment()
{
    QFETCH(bool, tcp);
    CciLine line(tcp);
    QVERIFY(line.up());
    LogLineCatcher catcher;
    line.run([&] { line.protocol->setBeverageIdList({ 8, 7, 3, 7, 1000, -2 }); });
    QTRY_COMPARE_WITH_TIMEOUT(line.notices->alignmentStates,
        (QList<int> { PaymentProtocol_CciCsiDevice::PriceAlignmentRunning,
            PaymentProtocol_CciCsiDevice::PriceAlignmentIdle }),
        s_wait);
    QTRY_COMPARE(line.notices->progress_, (QList<int> { 33, 66, 100 }));
    QCOMPARE(line.protocol->priceAlignmentState(), 0);
    // The odd items have a price; the device refuses to price the even one.
    QCOMPARE(line.protocol->priceList(), (QMap<int, int> { { 3, 100 }, { 7, 100 } }));
    QCOMPARE(line.simulator->priceQueries(), (QList<QByteArray> { "003", "007", "008" }));
    QTRY_COMPARE(caughtMessages(catcher, LogLevel::Warning).filter(QStringLiteral("Invalid beverage id skipped")).size(),
        2);

    // The end of a technician intervention aligns again, from 0.
    line.notices->progress_.clear();
    line.device.onNotifyTechIntervention(true);
    line.device.onNotifyTechIntervention(false);
    QTRY_COMPARE_WITH_TIMEOUT(line.notices->progress_, (QList<int> { 0, 33, 66, 100 }), s_wait);
    QTRY_COMPARE(line.notices->alignmentStates.size(), 4);
    // The same three items again; on a loaded machine a query whose answer came late is asked once more.
    QList<QByteArray> again;
    for (QByteArray const &query : line.simulator->priceQueries().mid(3)) {
        if (again.isEmpty() || again.last() != query)
            again << query;
    }
    QCOMPARE(again, (QList<QByteArray> { "003", "007", "008" }));

    // A vend asked for during an alignment gets the price the alignment read.
    QVERIFY(line.requestVend(7, false));
    QTRY_COMPARE_WITH_TIMEOUT(line.notices->inquiries, QList<bool> { true }, s_wait);
    QCOMPARE(line.device.currentItemPrice(), 100);
    QVERIFY(line.requestVend(8, false));
    QTRY_COMPARE_WITH_TIMEOUT(line.notices->inquiries.size(), 2, s_wait);
    QCOMPARE(line.device.currentItemPrice(), -1);

    // An empty list drops the prices.
    line.run([&] { line.protocol->setBeverageIdList({}); });
    QVERIFY(line.protocol->priceList().isEmpty());
}

void TestCciCsiProtocol::interruptedAlignmentKeepsPrices()
{
    CciLine line(false);
    QVERIFY(line.up());
    line.run([&] { line.protocol->setBeverageIdList({ 1, 3 }); });
    QTRY_COMPARE_WITH_TIMEOUT(line.notices->alignmentStates.size(), 2, s_wait);
    QCOMPARE(line.protocol->priceList(), (QMap<int, int> { { 1, 100 }, { 3, 100 } }));
    LogLineCatcher catcher;
    // The device stops answering during the next alignment.
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultSilent, 'C'); });
    line.notices->progress_.clear();
    line.run([&] { line.protocol->setBeverageIdList({ 1, 3, 5 }); });
    QTRY_VERIFY_WITH_TIMEOUT(
        anyContains(messages(catcher, LogLevel::Warning), QStringLiteral("Price alignment interrupted")), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(line.notices->alignmentStates.size() >= 4, s_wait);
    // Each start ends idle again, and the half-read list never replaces the whole one.
    QList<int> const states = line.notices->alignmentStates;
    for (int i = 0; i < states.size(); ++i)
        QCOMPARE(states.at(i), i % 2 == 0 ? 1 : 0);
    QCOMPARE(line.protocol->priceList(), (QMap<int, int> { { 1, 100 }, { 3, 100 } }));
    QVERIFY(!line.notices->progress_.contains(100));
    // Back again, the new list is read whole.
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultNone); });
    QTRY_COMPARE_WITH_TIMEOUT(line.protocol->priceList(), (QMap<int, int> { { 1, 100 }, { 3, 100 }, { 5, 100 } }),
        s_wait);
}

void TestCciCsiProtocol::lostDeviceReturns()
{
    CciLine line(false);
    QVERIFY(line.up());
    LogLineCatcher catcher;
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultSilent); });
    QTRY_VERIFY_WITH_TIMEOUT(!line.device.operational(), s_wait);
    int const statusBefore = line.simulator->count('S');
    // Still asked, and reported lost only once.
    QTRY_VERIFY_WITH_TIMEOUT(line.simulator->count('S') > statusBefore + 6, s_wait);
    QCOMPARE(line.notices->disconnections, 1);
    QVERIFY(!line.protocol->isOperational());
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning)
                 .filter(QStringLiteral("CCI/CSI device does not answer any more"))
                 .size(),
        1);
    int const identifications = line.simulator->count('X');
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultNone); });
    QTRY_VERIFY_WITH_TIMEOUT(line.device.operational(), s_wait);
    // Set up again: identified and told the machine mode.
    QTRY_COMPARE_WITH_TIMEOUT(line.simulator->count('X'), identifications + 1, s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(line.simulator->count('M'), 2, s_wait);
    QTRY_VERIFY(anyContains(messages(catcher, LogLevel::Info), QStringLiteral("CCI/CSI device answers again")));
}

void TestCciCsiProtocol::justResetRestartsSetUp()
{
    CciLine line(false);
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultData, 'S', status('1', 0x94)); });
    QVERIFY(line.up());
    QTest::qWait(30);
    QCOMPARE(line.simulator->count('X'), 1);
    QCOMPARE(line.simulator->count('M'), 1);
    LogLineCatcher catcher;
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultNone); });
    QTRY_COMPARE_WITH_TIMEOUT(line.simulator->count('X'), 2, s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(line.simulator->count('M'), 2, s_wait);
    QTRY_VERIFY(anyContains(messages(catcher, LogLevel::Warning), QStringLiteral("CCI/CSI device was reset")));
    // The flag staying set is no new reset.
    QTest::qWait(30);
    QCOMPARE(line.simulator->count('X'), 2);
    QVERIFY(line.device.operational());
}

void TestCciCsiProtocol::machineMode_data()
{
    QTest::addColumn<bool>("outOfService");
    QTest::addColumn<bool>("intervention");
    QTest::addColumn<QByteArray>("mode");
    QTest::newRow("out of service") << true << false << QByteArray("4");
    QTest::newRow("technician intervention") << false << true << QByteArray("3");
    QTest::newRow("intervention wins over out of service") << true << true << QByteArray("3");
}

void TestCciCsiProtocol::machineMode()
{
    QFETCH(bool, outOfService);
    QFETCH(bool, intervention);
    QFETCH(QByteArray, mode);
    CciLine line(false);
    QVERIFY(line.up());
    QVERIFY(line.simulator->requests('V').isEmpty());
    line.device.onOutOfServiceChanged(outOfService);
    line.device.onNotifyTechIntervention(intervention);
    // The new mode goes with the vend mode.
    QTRY_VERIFY_WITH_TIMEOUT(line.simulator->requests('M').size() >= 2, s_wait);
    QCOMPARE(line.simulator->requests('M').mid(0, 2), (QList<QByteArray> { "1", mode }));
    QCOMPARE(line.simulator->requests('V').value(0), QByteArray("1"));
    // During an intervention the device hears of it at every poll.
    int const reports = line.simulator->count('M');
    int const polls = line.simulator->count('S');
    QTRY_VERIFY_WITH_TIMEOUT(line.simulator->count('S') > polls + 3, s_wait);
    QCOMPARE(line.simulator->count('M') > reports + 2, intervention);
    QList<QByteArray> const reported = line.simulator->requests('M').mid(1);
    QCOMPARE(reported.count(mode), reported.size());
    line.device.onOutOfServiceChanged(false);
    line.device.onNotifyTechIntervention(false);
    QTRY_COMPARE_WITH_TIMEOUT(line.simulator->requests('M').last(), QByteArray("1"), s_wait);
    int const normal = line.simulator->count('M');
    int const later = line.simulator->count('S');
    QTRY_VERIFY_WITH_TIMEOUT(line.simulator->count('S') > later + 3, s_wait);
    QCOMPARE(line.simulator->count('M'), normal);
}

void TestCciCsiProtocol::creditLimit_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("credit");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("warning");
    QString const aboveMaximum = QStringLiteral("Credit above the maximum credit refused");
    QString const malformed = QStringLiteral("Malformed credit refused");
    QTest::newRow("within the maximum") << 1000 << QByteArray("0005002") << 500 << false << aboveMaximum;
    QTest::newRow("at the maximum") << 1000 << QByteArray("0010002") << 1000 << false << aboveMaximum;
    QTest::newRow("above the maximum") << 1000 << QByteArray("0050002") << 0 << true << aboveMaximum;
    QTest::newRow("above the maximum in other decimals")
        << 1000 << QByteArray("0001101") << 0 << true << aboveMaximum;
    QTest::newRow("no maximum known") << 0 << QByteArray("0050002") << 5000 << false << aboveMaximum;
    QTest::newRow("refused value") << 1000 << QByteArray("FFFFFC") << 0 << false << aboveMaximum;
    // Read without decimals it would be 1100.
    QTest::newRow("decimals not a digit") << 1000 << QByteArray("000011x") << 0 << true << malformed;
    QTest::newRow("decimals not a digit, no maximum known") << 0 << QByteArray("000011x") << 0 << true << malformed;
}

void TestCciCsiProtocol::creditLimit()
{
    QFETCH(int, maximum);
    QFETCH(QByteArray, answer);
    QFETCH(int, credit);
    QFETCH(bool, refused);
    QFETCH(QString, warning);
    CciLine line(false);
    line.device.setDecimals(2);
    line.device.setMaximumCredit(maximum, 2);
    QVERIFY(line.up());
    LogLineCatcher catcher;
    int const asked = line.simulator->count('C');
    line.onSimulator([&] { line.simulator->setFault(FaultyCciCsi::FaultData, 'C', answer); });
    QTRY_VERIFY_WITH_TIMEOUT(line.simulator->count('C') > asked + 3, s_wait);
    QCOMPARE(line.device.credit(2), credit);
    // Told once, though the device repeats it at every poll.
    QTRY_COMPARE(
        caughtMessages(catcher, LogLevel::Warning).filter(warning).size(), refused ? 1 : 0);
}

void TestCciCsiProtocol::energySaving()
{
    CciLine line(false);
    QVERIFY(line.up());
    LogLineCatcher catcher;
    line.run([&] { line.protocol->onEnergySavingActiveChanged(true); });
    QVERIFY(line.protocol->energySavingActive());
    // Still polled, and a vend is still served.
    QVERIFY(line.requestVend(3, false));
    QTRY_COMPARE_WITH_TIMEOUT(line.notices->inquiries, QList<bool> { true }, s_wait);
    line.run([&] { line.protocol->onEnergySavingActiveChanged(false); });
    QVERIFY(!line.protocol->energySavingActive());
    int const polls = line.simulator->count('S');
    QTRY_VERIFY_WITH_TIMEOUT(line.simulator->count('S') > polls + 2, s_wait);
    QTRY_VERIFY(anyContains(messages(catcher, LogLevel::Info), QStringLiteral("Energy saving active")));
}

void TestCciCsiProtocol::paidVendThroughPayment()
{
    LogLineCatcher ending;
    auto owned = std::make_unique<Payment>();
    Payment &payment = *owned;
    QVERIFY(payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeCciCsi, 0));
    payment.setFreeVend(false);
    payment.onMachineLeftInitState();
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolCciCsi));
    CciCsiDevice *const device = payment.cciCsiDevice();
    QTRY_VERIFY_WITH_TIMEOUT(device->operational(), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(payment.cciCsiDeviceProtocol()->isOperational(), s_wait);

    // The prices of the displayed beverages come from the device.
    QSignalSpy progress(&payment, &Payment::cciPriceAlignmentProgressionChanged);
    payment.onDisplayedBeverageIdChanged({ 7, 8 });
    QTRY_COMPARE_WITH_TIMEOUT(payment.cciPriceListSize(), 1, s_wait);
    QCOMPARE(payment.cciPriceForItemNumber(7), 100);
    QCOMPARE(payment.cciPriceForItemNumber(8), -1);
    QTRY_VERIFY(!payment.cciPriceAlignmentInProgress());
    QTRY_COMPARE(progress.isEmpty() ? -1 : progress.last().first().toInt(), 100);

    // The device holds the credit and authorises each vend.
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    QSignalSpy waiting(&payment, &Payment::waitingForPaymentTransactionChanged);
    payment.preAuthorizeVend(100, 0, 7, false);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, s_wait);
    QCOMPARE(answered.first().first().toBool(), true);
    // The payment object heard the device wait for the inquiry's answer, and stop waiting.
    QTRY_VERIFY(waiting.count() >= 2);
    QVERIFY(!payment.waitingForPaymentTransaction());
    QCOMPARE(device->currentItemPrice(), 100);
    QVERIFY(payment.startVend());
    payment.onDeliveryFinished();
    QVERIFY(!payment.deliveryInProgress());
    QCOMPARE(payment.vendCount(), 1);

    // Leaving the CCI/CSI protocol stops its master; coming back starts it again.
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
    QTRY_VERIFY_WITH_TIMEOUT(!device->operational(), s_wait);
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolCciCsi));
    QTRY_VERIFY_WITH_TIMEOUT(device->operational(), s_wait);
    // The payment object's end takes the running device out of operation, without waiting for it in vain.
    owned.reset();
    QVERIFY(!anyContains(messages(ending, LogLevel::Error), QStringLiteral("Devices still operational")));
}

QTEST_GUILESS_MAIN(TestCciCsiProtocol)
#include "tst_ccicsiprotocol.moc"
