/*
 * Checks the DEX/UCS code at three depths: frame helpers called directly, a protocol object fed by
 * hand under a clock the test moves, and whole sessions with a scripted terminal at the far end of
 * a pseudo-terminal pair. For the sessions, Link joins protocol and serial line by signals, the
 * script reports its view as JSON and an output file, and the test compares both with the
 * protocol's state, signals and log lines. Direct puts a list in place of the line, so a test can
 * decide what is still queued when a byte arrives. The plain state numbers in the checks follow
 * the tables in stateNames(): a slave rests in state 1, a master in state 0.
 */
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "PtyTestCase.h"
#include "ReportChecker.h"
#include "TerminalProcess.h"
#include "TestMachineInterface.h"

#include "Log.h"
#include "LogNode.h"
#include "TimerScale.h"
#include "dexucs/Dexucs.h"
#include "dexucs/DexucsDevice.h"
#include "dexucs/DexucsProtocol.h"
#include "uart/AuditUartInterface.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray frameBytes(Dexucs::Frame const &frame)
{
    return QByteArray(reinterpret_cast<char const *>(frame.buffer), frame.length);
}

// The frame is static, so each call overwrites the one returned before. Use the result at once and
// do not hold two at a time.
Dexucs::Frame *frameOf(QByteArray const &bytes)
{
    static Dexucs::Frame frame;
    Dexucs::frameInit(frame);
    for (char byte : bytes)
        Dexucs::frameAppendByte(frame, quint8(byte));
    return &frame;
}

QStringList products(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Product %1").arg(i));
    return names;
}

// The machine's side of a DEX/UCS link on a pseudo-terminal, wired as the audit devices manager wires it.
struct Link
{
    // Members are built in declaration order, thread, machine, protocol, line, as each of the
    // first two is handed to the one after it. Destruction runs the other way, so the line goes
    // first and the thread last.
    explicit Link(bool slave)
        : machine(&thread)
        , protocol(&machine, nullptr)
    {
        // Naming the line as context object ends this connection when the line is destroyed, so
        // the lambda cannot run on a dead object.
        QObject::connect(&protocol, &AbstractAuditProtocol::notifyWriteBuffer, &line,
            [this](quint8 *buffer, int length) { line.onWriteBufferToInterface(buffer, length); });
        QObject::connect(&protocol, &AbstractAuditProtocol::notifyRewriteBuffer, &line,
            &AbstractAuditUartInterface::onRewriteBuffer);
        QObject::connect(&protocol, &AbstractAuditProtocol::baudrateChangeRequired, &line,
            &AbstractAuditUartInterface::onBaudrateChangeRequired);
        QObject::connect(&line, &AbstractAuditUartInterface::notifyRxByte, &protocol, &AbstractAuditProtocol::onInterfaceRxByte);
        QObject::connect(&line, &AbstractAuditUartInterface::notifyRxTimeout, &protocol,
            &AbstractAuditProtocol::onInterfaceRxTimeout);
        QObject::connect(&line, &AbstractAuditUartInterface::notifyRxError, &protocol, &AbstractAuditProtocol::onInterfaceRxError);
        QObject::connect(&line, &AbstractAuditUartInterface::notifyBaudrateChange, &protocol,
            &AbstractAuditProtocol::onInterfaceBaudrateChanged);
        // The cast yields null for any other implementation, and then no products are set. The
        // object is deleted when its thread finishes, so nothing here may delete it as well.
        if (auto *evadts = qobject_cast<TestEvadts *>(protocol.dexucsDevice()->evadts())) {
            QObject::connect(thread.thread(), &QThread::finished, evadts, &QObject::deleteLater);
            evadts->setProducts(products(30));
        }
        if (slave)
            protocol.setIsSlave();
        else
            protocol.setIsMaster();
    }

    bool open(QString const &device)
    {
        // The order matters: the device is opened first, then reception starts, then 9600 baud is
        // set. The first step that fails stops the chain and makes open() return false.
        return line.open(device) && line.startReception() && line.onBaudrateChangeRequired(9600);
    }

    EvadtsThread thread;
    TestMachineInterface machine;
    DexucsProtocol protocol;
    AuditUartInterface line;
};

// The machine's side of a DEX/UCS link without a line: what it sends is recorded, what it receives is fed
// byte by byte, and the protocols' clock moves only when the test moves it (so that what is queued stays
// queued).
struct Direct
{
    explicit Direct(bool slave)
        : machine(&thread)
        , protocol(&machine, nullptr)
    {
        // The time is static and so outlives an instance; setting it here gives each test the same
        // start. The clock function captures nothing and can reach only static data, hence one
        // Direct at a time.
        s_now = 1000;
        AbstractAuditProtocol::setClock([] { return s_now; });
        // The bytes are copied into the list, so a later reuse of the protocol's buffer does not
        // change what was recorded.
        QObject::connect(&protocol, &AbstractAuditProtocol::notifyWriteBuffer,
            [this](quint8 *buffer, int length) { sent.append(QByteArray(reinterpret_cast<char *>(buffer), length)); });
        if (auto *evadts = qobject_cast<TestEvadts *>(protocol.dexucsDevice()->evadts())) {
            QObject::connect(thread.thread(), &QThread::finished, evadts, &QObject::deleteLater);
            evadts->setProducts(products(30));
        }
        if (slave)
            protocol.setIsSlave();
        else
            protocol.setIsMaster();
    }
    // The clock is set for all protocols, not for this one alone. Left in place, it would make
    // later tests on a real line wait on a time that stands still.
    ~Direct() { AbstractAuditProtocol::setClock(nullptr); }

    void feed(QByteArray const &bytes)
    {
        for (char byte : bytes)
            protocol.onInterfaceRxByte(uchar(byte));
    }
    // The clock past the pause after a reception, and everything queued handed to the line.
    bool flush()
    {
        // Moving the clock is not enough: the queue empties only while the event loop runs, which
        // qWaitFor() does. False means that something was still queued after 5 seconds.
        s_now += 100;
        return QTest::qWaitFor([this] { return protocol.txQueueLength() == 0; }, 5000);
    }
    QByteArray hs1(char operation)
    {
        auto frame = std::make_unique<Dexucs::Frame>();
        Dexucs::frameForgeMasterHS1Req(*frame, operation, QStringLiteral("TERM000042"), QStringLiteral("R01L01"));
        return frameBytes(*frame);
    }
    // ENQ, first handshake, EOT and the acknowledgements of the second one: a slave about to read or write.
    void handshakes(char operation)
    {
        // The clock does not move between these steps, so the slave's own answers may still be
        // queued at the end. Callers check the state and then call flush(). Operation 'S' leads to
        // state 9, 'R' to state 6.
        feed(QByteArray("\x05"));
        feed(hs1(operation));
        feed(QByteArray("\x04"));
        feed(QByteArray::fromHex("1030"));
        feed(QByteArray::fromHex("1031"));
    }

    static qint64 s_now;
    EvadtsThread thread;
    TestMachineInterface machine;
    DexucsProtocol protocol;
    QList<QByteArray> sent;
};

qint64 Direct::s_now = 0;

// Builds a data block as the terminal would send it: DLE STX, the bytes, then DLE ETX for the last
// block or DLE ETB when more follow, and the checksum.
QByteArray block(QByteArray const &bytes, bool last)
{
    QByteArray frame = QByteArray("\x10\x02") + bytes + (last ? QByteArray("\x10\x03") : QByteArray("\x10\x17"));
    // The sum starts after DLE STX and runs through the closing ETX or ETB. The DLE before that
    // byte is passed in too, but the checksum function leaves DLE out.
    quint16 const crc
        = Dexucs::bufferComputeChecksum(reinterpret_cast<quint8 const *>(frame.constData()) + 2, frame.size() - 2);
    // Low byte first: a checksum of 0x9738 goes out as 38 97.
    return frame + char(crc & 0xFF) + char(crc >> 8);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls each test once per
// row of the slot of the same name ending in _data. The base class supplies m_pty, whose first end
// goes to the Link and whose second end goes to the terminal script.
class tst_Dexucs : public PtyTestCase
{
    Q_OBJECT

public:
    tst_Dexucs()
        : PtyTestCase("socat is not installed: the DEX/UCS tests need a pseudo-terminal pair")
    {
    }

private slots:
    void cleanup();
    void checksum_data();
    void checksum();
    void handshakeFrames_data();
    void handshakeFrames();
    void completeness_data();
    void completeness();
    void stateNames();
    void textForms();
    void slaveReadOuts();
    void slaveWrite();
    void masterEvents();
    void faults_data();
    void faults();
    void handshakeFrameIsNoDataBlock();
    void ackBeforeTheBlockIsSent();

private:
    QJsonObject runTerminal(QString const &scenario, QStringList const &extra);
};

void tst_Dexucs::cleanup()
{
    // Qt Test calls cleanup() after each test row, also when a check has failed and left the test
    // early. Resetting the factor here rather than in faults() therefore keeps a failed row from
    // speeding up the next one.
    TimerScale::setFactor(1);
    PtyTestCase::cleanup();
}

// Starts the script on the second end of the pair with the scenario and its options, and returns
// the JSON it reports. Callers look at "ok" first, as the other values mean little without it.
QJsonObject tst_Dexucs::runTerminal(QString const &scenario, QStringList const &extra)
{
    return runTerminalScript(QStringLiteral(ZT_AUDIT_TERMINAL), QStringList { m_pty->second(), scenario } + extra);
}

void tst_Dexucs::checksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("crc");
    QTest::newRow("abc") << QByteArray("abc") << 0x9738;
    // The literal is split because b and c are hex digits and would be read as part of the \x10
    // escape. The expected value equals that of "abc", which shows that DLE does not count.
    QTest::newRow("DLE left out") << QByteArray("a\x10" "bc") << 0x9738;
    QTest::newRow("empty") << QByteArray() << 0x0000;
    QTest::newRow("one byte") << QByteArray("\x01", 1) << 0xC0C1;
    // 0xBB3D is the well-known check value of the CRC-16 that starts at zero and uses the
    // reflected polynomial 0x8005.
    QTest::newRow("check string") << QByteArray("123456789") << 0xBB3D;
}

void tst_Dexucs::checksum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, crc);
    QCOMPARE(int(Dexucs::bufferComputeChecksum(reinterpret_cast<quint8 const *>(bytes.constData()), bytes.size())), crc);
    // The terminal computes it with crcmod, as the standard says.
    if (!bytes.contains('\x01') && !bytes.isEmpty()) {
        QProcess process;
        // DLE goes to the script as the four characters \x10, which keeps a control byte out of
        // the command line. The empty row and the 0x01 row are compared with their constants only.
        QString text = QString::fromLatin1(bytes).replace(QChar(0x10), QStringLiteral("\\x10"));
        process.start(QStringLiteral(ZT_EVADTS_PYTHON),
            { QStringLiteral(ZT_AUDIT_TERMINAL), QStringLiteral("-"), QStringLiteral("crc"), QStringLiteral("--data"), text });
        QVERIFY(process.waitForFinished(20000));
        // Output that is not a hex number converts to 0. No row that gets here expects 0, so such
        // output fails the comparison.
        QCOMPARE(process.readAllStandardOutput().trimmed().toInt(nullptr, 16), crc);
    }
}

void tst_Dexucs::handshakeFrames_data()
{
    QTest::addColumn<bool>("request");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QByteArray>("body");
    // The request body is 17 characters: ten of identifier, one of operation, six of revision.
    // "12345" and "1" are filled with zeros on the left, giving 0000012345, S, 000001; longer
    // fields keep their first characters. The response has two digits of code in place of the
    // operation, so 18.
    QTest::newRow("request, short fields padded")
        << true << QStringLiteral("12345") << QStringLiteral("1") << QByteArray("0000012345S000001");
    QTest::newRow("request, long fields cut")
        << true << QStringLiteral("ABCDEFGHIJKL") << QStringLiteral("R01L01XY") << QByteArray("ABCDEFGHIJSR01L01");
    QTest::newRow("response") << false << QStringLiteral("TERM1") << QStringLiteral("R1")
                              << QByteArray("0000000TERM10000R1");
}

void tst_Dexucs::handshakeFrames()
{
    QFETCH(bool, request);
    QFETCH(QString, identifier);
    QFETCH(QString, revision);
    QFETCH(QByteArray, body);
    auto frame = std::make_unique<Dexucs::Frame>();
    if (request)
        Dexucs::frameForgeMasterHS1Req(*frame, 'S', identifier, revision);
    else
        Dexucs::frameForgeSlaveHS2Resp(*frame, 0, identifier, revision);
    QByteArray const bytes = frameBytes(*frame);
    // Six bytes surround the body: DLE SOH before it, DLE ETX and two checksum bytes after it.
    // That makes 17 + 6 = 23 for a request and 18 + 6 = 24 for a response.
    QCOMPARE(bytes.size(), request ? 23 : 24);
    QCOMPARE(bytes.left(2), QByteArray("\x10\x01"));
    QCOMPARE(bytes.mid(2, bytes.size() - 6), body);
    QCOMPARE(bytes.mid(bytes.size() - 4, 2), QByteArray("\x10\x03"));
    // The two opening bytes and the two checksum bytes are left out, hence the length less four.
    quint16 const crc = Dexucs::bufferComputeChecksum(reinterpret_cast<quint8 const *>(bytes.constData()) + 2, bytes.size() - 4);
    QCOMPARE(Dexucs::frameReadUint16(*frame, bytes.size() - 2), crc);
    QVERIFY(Dexucs::frameVerifyChecksum(*frame));
    // Byte 5 lies inside the identifier or code field. A CRC notices any single flipped bit, so
    // the check must now fail.
    frame->buffer[5] ^= 1;
    QVERIFY(!Dexucs::frameVerifyChecksum(*frame));
}

void tst_Dexucs::completeness_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("complete");
    // The literals are split since A, B and c are hex digits that would extend the escapes before
    // them. "cc" merely fills the two checksum places: completeness is about length and end marks,
    // not about a right checksum.
    QByteArray const block("\x10\x02" "AB\x10\x03" "cc", 8);
    QByteArray const more("\x10\x02" "AB\x10\x17" "cc", 8);
    for (int state : { 1, 3, 13, 15 })
        QTest::addRow("state %d, one byte", state) << state << QByteArray("\x05") << true;
    // In the handshake states the length decides: 23 bytes for a request and 24 for a response,
    // whatever they hold.
    QTest::newRow("HS1 request short") << 2 << QByteArray(22, 'x') << false;
    QTest::newRow("HS1 request") << 2 << QByteArray(23, 'x') << true;
    QTest::newRow("HS2 response short") << 14 << QByteArray(23, 'x') << false;
    QTest::newRow("HS2 response") << 14 << QByteArray(24, 'x') << true;
    for (int state : { 4, 5, 6, 7, 11, 12, 16, 17 })
        QTest::addRow("state %d, DLE0", state) << state << QByteArray("\x10\x30") << true;
    QTest::newRow("data, last") << 9 << block << true;
    QTest::newRow("data, more") << 9 << more << true;
    // Seven of the eight bytes: the end mark has come but only one checksum byte, so the frame
    // must stay open.
    QTest::newRow("data, checksum missing") << 9 << block.left(7) << false;
    // State 10 takes either a lone EOT or a further block. EOT is complete at one byte, while DLE
    // alone may still open a block and has to wait.
    QTest::newRow("data or EOT, EOT") << 10 << QByteArray("\x04") << true;
    QTest::newRow("data or EOT, DLE alone") << 10 << QByteArray("\x10") << false;
    QTest::newRow("data or EOT, block") << 10 << block << true;
    for (int state : { 0, 8, 18, 19 })
        QTest::addRow("state %d, never", state) << state << QByteArray("\x05") << false;
}

void tst_Dexucs::completeness()
{
    QFETCH(int, state);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    LogLineCatcher log;
    QCOMPARE(Dexucs::isFrameComplete(*frameOf(bytes), state), complete);
    // In these states no reception is expected, so a byte never completes a frame and is logged as
    // a warning. The other states must stay silent.
    bool const never = state == 0 || state == 8 || state >= 18;
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Received byte while in state")), never ? 1 : 0);
}

void tst_Dexucs::stateNames()
{
    // Two functions name the same numbers in different words, so both are pinned: state 0 is
    // "Idle" in one and "Disabled" in the other. A number outside the table, such as 19 or -1,
    // gives "Invalid state".
    QCOMPARE(DexucsProtocol::stateString(0), QStringLiteral("Idle"));
    QCOMPARE(DexucsProtocol::stateString(10), QStringLiteral("Slave Waiting Data or last EOT"));
    QCOMPARE(DexucsProtocol::stateString(14), QStringLiteral("Master Waiting HS2 Request"));
    QCOMPARE(DexucsProtocol::stateString(18), QStringLiteral("Master Waiting Data Generation"));
    QCOMPARE(DexucsProtocol::stateString(19), QStringLiteral("Invalid state"));
    QCOMPARE(Dexucs::stateString(0), QStringLiteral("Disabled"));
    QCOMPARE(Dexucs::stateString(10), QStringLiteral("Waiting DATA or last EOT"));
    QCOMPARE(Dexucs::stateString(14), QStringLiteral("Waiting HS2 Response"));
    QCOMPARE(Dexucs::stateString(-1), QStringLiteral("Invalid state"));

    // Without a call to setIsMaster() the protocol is already a master in state 0. setIsSlave()
    // moves it to state 1, and both count as idle, so the idle check cannot tell the roles apart.
    DexucsProtocol protocol(nullptr, nullptr);
    QCOMPARE(protocol.protocolType(), 3);
    QCOMPARE(protocol.protocolString(), QStringLiteral("DEXUCS-Master"));
    QCOMPARE(int(protocol.state()), 0);
    QVERIFY(protocol.isProtocolInIdleState());
    protocol.setIsSlave();
    QCOMPARE(protocol.protocolString(), QStringLiteral("DEXUCS-Slave"));
    QCOMPARE(int(protocol.state()), 1);
    QVERIFY(protocol.isProtocolInIdleState());
    QCOMPARE(protocol.dexucsDevice()->deviceName(), QStringLiteral("Dexucs"));
}

void tst_Dexucs::textForms()
{
    // The flag only picks the arrow, "<==" for true and "==>" for false.
    QCOMPARE(Dexucs::frameToString(*frameOf(QByteArray("\x05")), true), QStringLiteral("<== 0x05"));
    QCOMPARE(Dexucs::frameToString(*frameOf(QByteArray("\x10\x30")), false), QStringLiteral("==> 0x10:0x30"));
    QCOMPARE(Dexucs::frameToShortString(*frameOf(QByteArray("\x05")), true, 1), QStringLiteral("<== ENQ"));
    QCOMPARE(Dexucs::frameToShortString(*frameOf(QByteArray("\x04")), false, 5), QStringLiteral("==> EOT"));
    QCOMPARE(Dexucs::frameToShortString(*frameOf(QByteArray("\x10\x31")), true, 6), QStringLiteral("<== DLE1"));
    QByteArray const block("\x10\x02" "AB\x10\x03" "cc", 8);
    // The length given is that of the whole frame with its marks and checksum: 2 + 2 + 2 + 2 = 8.
    QCOMPARE(Dexucs::frameToShortString(*frameOf(block), false, 6), QStringLiteral("==> Data, frame length 8 (ETX)"));
    QCOMPARE(Dexucs::frameToShortString(*frameOf(QByteArray("\x10\x01") + QByteArray(21, 'x')), true, 2),
        QStringLiteral("<== Handshake request"));
    QCOMPARE(Dexucs::frameToShortString(*frameOf(QByteArray("\x10\x01") + QByteArray(22, 'x')), true, 14),
        QStringLiteral("<== Handshake response"));
    // A frame that fits no known form is still logged in full: length, state and then the same hex
    // text that frameToString() gives.
    QCOMPARE(Dexucs::frameToShortString(*frameOf(QByteArray("\x07")), true, 1),
        QStringLiteral("<== Unknown frame type, len 1, state 1 <== 0x07"));
}

void tst_Dexucs::slaveReadOuts()
{
    LogLineCatcher log;
    Link link(true);
    link.protocol.setLogInFile(true);
    QVERIFY(link.open(m_pty->first()));
    QSignalSpy done(&link.protocol, &AbstractAuditProtocol::transmitAuditReportDone);
    ReportChecker checker;
    QDateTime const before = QDateTime::currentDateTime();

    // The terminalId is the last four characters of the identifier as sent, not as given:
    // ABTERM005678 is sent as ABTERM0056 and so yields 0056, not 5678.
    struct Terminal
    {
        QString id;
        QString sentId;
        QString terminalId;
    };
    // The second terminal's identifier is cut to 10 characters; its DLE0 is accepted after the first read.
    QList<Terminal> const terminals { { QStringLiteral("TERM001234"), QStringLiteral("TERM001234"), QStringLiteral("1234") },
        { QStringLiteral("ABTERM005678"), QStringLiteral("ABTERM0056"), QStringLiteral("0056") } };
    // Both sessions use the same Link, so the second one also shows that the first left nothing
    // behind that hinders a new read-out.
    for (Terminal const &terminal : terminals) {
        QString const out = m_dir.filePath(terminal.terminalId + QStringLiteral(".txt"));
        QJsonObject const result = runTerminal(QStringLiteral("read"), { QStringLiteral("--id"), terminal.id, QStringLiteral("--out"), out });
        QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
        QVERIFY(result.value(QStringLiteral("blocks")).toInt() > 2);
        QJsonObject const hs2 = result.value(QStringLiteral("hs2")).toObject();
        QCOMPARE(hs2.value(QStringLiteral("code")).toString(), QStringLiteral("00"));
        QCOMPARE(hs2.value(QStringLiteral("id")).toString(), terminal.sentId);
        QCOMPARE(hs2.value(QStringLiteral("rev")).toString(), QStringLiteral("R01L01"));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        checker.add(QStringLiteral("read-out by ") + terminal.id, file.readAll());
        // The terminal may exit before the link has handled its last bytes, so the state is
        // polled. The next session must not start before the slave is back in state 1.
        QTRY_COMPARE(int(link.protocol.state()), 1);
        QCOMPARE(link.protocol.dexucsDevice()->m_communicationId, terminal.sentId);
    }
    QCOMPARE(done.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The second of slack admits a timestamp without milliseconds: with a start at
        // 12:00:00.700, a report stamped 12:00:00 still passes.
        QVERIFY(done.at(i).at(0).toDateTime() >= before.addSecs(-1));
        QCOMPARE(done.at(i).at(1).toString(), terminals.at(i).terminalId);
    }
    QString output;
    QVERIFY2(checker.check(&output), qPrintable(output));
    // Once the read-outs are over the device must hold no report buffer any more.
    QVERIFY(link.protocol.auditDevice()->dataBuffer() == nullptr);
    QCOMPARE(countLines(log, LogLevel::Info, Log::Statistics, QStringLiteral("Got handshake request frame:")), 2);
    QCOMPARE(countLines(log, LogLevel::Warning, QString()), 0);
}

void tst_Dexucs::slaveWrite()
{
    LogLineCatcher log;
    Link link(true);
    QVERIFY(link.open(m_pty->first()));
    QString const data = m_dir.filePath(QStringLiteral("written.txt"));
    QFile file(data);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 10; ++i)
        file.write(QStringLiteral("PA1*%1*100\r\n").arg(i).toLatin1());
    // Closing writes out what is still buffered; the terminal is another process and would
    // otherwise find the file short.
    file.close();
    QJsonObject const result = runTerminal(QStringLiteral("write"), { QStringLiteral("--data"), data });
    QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
    // Ten lines of 11 bytes make 110 bytes, which the terminal reports as two blocks, so the write
    // goes beyond a single acknowledgement.
    QCOMPARE(result.value(QStringLiteral("blocks")).toInt(), 2);
    QTRY_COMPARE(countLines(log, LogLevel::Info, Log::Statistics, QStringLiteral("Got last EOT, session closed")), 1);
    QCOMPARE(int(link.protocol.state()), 1);
    QCOMPARE(countLines(log, LogLevel::Warning, QString()), 0);
}

void tst_Dexucs::masterEvents()
{
    LogLineCatcher log;
    Link link(false);
    QVERIFY(link.open(m_pty->first()));
    QSignalSpy done(&link.protocol, &AbstractAuditProtocol::transmitTelemetryEventDone);
    QString const out = m_dir.filePath(QStringLiteral("events.txt"));
    QProcess process;
    // The script is started directly and not through runTerminal(), because the events have to be
    // queued while it runs.
    process.start(QStringLiteral(ZT_EVADTS_PYTHON),
        { QStringLiteral(ZT_AUDIT_TERMINAL), m_pty->second(), QStringLiteral("slave"), QStringLiteral("--out"), out });
    QVERIFY(process.waitForStarted(10000));
    // Opening the port drops what is already there: the session starts once the terminal listens.
    QByteArray errors;
    // Each read returns only new bytes and the macro below calls this repeatedly. Collecting them
    // finds "ready" even when it arrives in two pieces.
    auto const listening = [&] {
        errors += process.readAllStandardError();
        return errors.contains("ready");
    };
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 30000);
    // The second event's name is a line longer than a block: it is cut and carried on.
    QString const longName = QStringLiteral("N").repeated(600);
    link.protocol.enqueueTelemetryEvent({ { QStringLiteral("name"), QStringLiteral("DOOR") },
        { QStringLiteral("date"), QStringLiteral("240101") }, { QStringLiteral("time"), QStringLiteral("1200") } });
    link.protocol.enqueueTelemetryEvent({ { QStringLiteral("name"), longName }, { QStringLiteral("count"), 3 } });
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 60000);
    QJsonObject const result = QJsonDocument::fromJson(process.readAllStandardOutput().trimmed()).object();
    QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
    QJsonObject const hs1 = result.value(QStringLiteral("hs1")).toObject();
    QCOMPARE(hs1.value(QStringLiteral("id")).toString(), QStringLiteral("00ZT000042"));
    QCOMPARE(hs1.value(QStringLiteral("op")).toString(), QStringLiteral("S"));
    QCOMPARE(hs1.value(QStringLiteral("rev")).toString(), QStringLiteral("000001"));
    // Two events were queued but one signal is expected: both travel in a single session, after
    // which the queue is empty and the master rests in state 0.
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), true);
    QVERIFY(link.protocol.eventsQueue().isEmpty());
    QCOMPARE(int(link.protocol.state()), 0);

    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray const data = file.readAll();
    QVERIFY(data.contains(longName.toLatin1()));
    // The search starts at 1 to pass over the "DXS" that opens the first event. The position found
    // splits the file into two reports, which are checked separately.
    int const second = data.indexOf("DXS", 1);
    QVERIFY(second > 0);
    ReportChecker checker;
    checker.add(QStringLiteral("first event"), data.left(second));
    checker.add(QStringLiteral("second event"), data.mid(second));
    QString output;
    QVERIFY2(checker.check(&output), qPrintable(output));
    QVERIFY(data.left(second).contains("DOOR"));

    // Blocks hold whole lines while the next one would not fit; only a line longer than a block is cut, at 243.
    int offset = 0;
    int cut = 0;
    // After the addition, offset is the end of the current block within the received data, so the
    // block is the size bytes before it.
    for (QJsonValue const &value : result.value(QStringLiteral("sizes")).toArray()) {
        int const size = value.toInt();
        QVERIFY(size > 0 && size <= 243);
        offset += size;
        // A block that ends an event or the whole data may be short: no further line of the same
        // event could have filled it.
        if (offset == second || offset == data.size())
            continue;
        if (!data.mid(offset - size, size).endsWith("\r\n")) {
            QCOMPARE(size, 243);
            ++cut;
            continue;
        }
        // Length of the following line with its CR LF. With offset at 300 and the next CR LF at
        // 340 it is 42; a block of 210 may then end here, since 210 + 42 = 252 is over 243, but
        // one of 200 may not.
        int const nextLine = data.indexOf("\r\n", offset) + 2 - offset;
        QVERIFY2(size + nextLine > 243, qPrintable(QStringLiteral("block of %1 before a line of %2").arg(size).arg(nextLine)));
    }
    // A line of 600 bytes that starts a block is sent as 243 + 243 + 114, which is two cuts. Four
    // cuts thus need more than one such line.
    QVERIFY(cut >= 4);
    // The block sizes must add up to the file, so no part was lost or sent twice.
    QCOMPARE(offset, data.size());
    QCOMPARE(countLines(log, LogLevel::Warning, QString()), 0);
}

void tst_Dexucs::faults_data()
{
    // Each row names a script scenario, the warning it must cause and how often, and an info line
    // that must appear exactly once. An empty info means that this check is left out.
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QString>("info");
    QTest::newRow("wrong checksum") << QStringLiteral("checksum") << QStringLiteral("Bad checksum in frame, dropping") << 1
                                    << QString();
    QTest::newRow("wrong operation") << QStringLiteral("operation") << QStringLiteral("Bad operation request byte 0x58") << 1
                                     << QString();
    // The wrong digit is not taken as an acknowledgement. The block is sent again after the
    // time-out, and the read-out still completes.
    QTest::newRow("wrong digit") << QStringLiteral("digit") << QStringLiteral("Bad frame number in ACK !") << 1
                                 << QStringLiteral("Audit RX timeout, will retransmit last buffer");
    QTest::newRow("overlong frame") << QStringLiteral("overlong") << QStringLiteral("Frame is too long, dropping data !") << 1
                                    << QString();
    QTest::newRow("silence") << QStringLiteral("silence") << QStringLiteral("Too many frame timeouts, will reset protocol") << 1
                             << QStringLiteral("Audit RX timeout, will retransmit last buffer");
}

void tst_Dexucs::faults()
{
    QFETCH(QString, scenario);
    QFETCH(QString, warning);
    QFETCH(int, warnings);
    QFETCH(QString, info);
    // Answer time-outs and the inactivity reset pass twenty times faster, except where the terminal waits
    // for the machine's silence after a refused frame.
    if (scenario != QLatin1String("checksum") && scenario != QLatin1String("operation"))
        TimerScale::setFactor(0.05);
    // The catcher and the signal spy have to exist before the terminal runs, as they see only what
    // happens after that.
    LogLineCatcher log;
    Link link(true);
    QVERIFY(link.open(m_pty->first()));
    QSignalSpy done(&link.protocol, &AbstractAuditProtocol::transmitAuditReportDone);
    QString const out = m_dir.filePath(scenario + QStringLiteral(".txt"));
    QJsonObject const result = runTerminal(scenario, { QStringLiteral("--out"), out, QStringLiteral("--listen"), QStringLiteral("1.5") });
    QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, warning), warnings);
    if (!info.isEmpty())
        QCOMPARE(countLines(log, LogLevel::Info, Log::Statistics, info), 1);
    // Here the session is given up: the slave is back in state 1 without a finished report, so
    // there is no file to check. The other scenarios must recover and deliver a whole, valid
    // report.
    if (scenario == QLatin1String("silence")) {
        // The first block, then once again, then the reset.
        QCOMPARE(result.value(QStringLiteral("blocks")).toInt(), 2);
        QCOMPARE(int(link.protocol.state()), 1);
        QCOMPARE(done.size(), 0);
        return;
    }
    QTRY_COMPARE(done.size(), 1);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    ReportChecker checker;
    checker.add(scenario, file.readAll());
    QString output;
    QVERIFY2(checker.check(&output), qPrintable(output));
}

// A frame that begins DLE SOH passes the checksum but is no data block: a write does not take it as one.
void tst_Dexucs::handshakeFrameIsNoDataBlock()
{
    LogLineCatcher log;
    Direct link(true);
    link.handshakes('S');
    QCOMPARE(int(link.protocol.state()), 9);
    // The answers from the handshakes have to leave first, otherwise they would be counted below
    // as answers to the frame under test.
    QVERIFY(link.flush());
    int const sent = link.sent.size();
    // This frame also ends in DLE ETX and a right checksum, so in state 9 it is complete and
    // valid. Only its opening DLE SOH sets it apart from a block.
    link.feed(link.hs1('S'));
    QVERIFY(link.flush());
    QCOMPARE(link.sent.size(), sent);
    QCOMPARE(int(link.protocol.state()), 9);
    QCOMPARE(link.protocol.dataSeqNumber(), 0);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("not a data block")), 1);
    link.feed(block("PA1*1*100\r\n", true));
    QVERIFY(link.flush());
    // DLE0 answers sequence number 0, so the refused frame did not use up a number; otherwise DLE1
    // would be due here.
    QCOMPARE(link.sent.last(), QByteArray::fromHex("1030"));
    QCOMPARE(int(link.protocol.state()), 10);
}

// An acknowledgement that comes while the block it would acknowledge still waits to be sent acknowledges
// nothing: the read-out does not skip that block, nor end without it.
void tst_Dexucs::ackBeforeTheBlockIsSent()
{
    LogLineCatcher log;
    Direct link(true);
    QSignalSpy done(&link.protocol, &AbstractAuditProtocol::transmitAuditReportDone);
    link.handshakes('R');
    QCOMPARE(int(link.protocol.state()), 6);
    QVERIFY(link.flush());
    // In state 6 this DLE0 lets the read-out start, and the slave begins to prepare its first
    // block.
    link.feed(QByteArray::fromHex("1030"));
    // The first block is built once the report has its first chunk; the clock stands, so it stays queued.
    QTRY_VERIFY(link.protocol.txQueueLength() == 1);
    // The number is read rather than assumed, and the acknowledgement is built from it: 0 gives
    // DLE0 (10 30), 1 gives DLE1 (10 31).
    int const sequence = link.protocol.dataSeqNumber();
    link.feed(QByteArray("\x10") + char('0' + sequence));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("before the last frame was sent")), 1);
    QCOMPARE(link.protocol.dataSeqNumber(), sequence);
    // Only now does the clock move and the block reach the line. The same acknowledgement is then
    // sent again and this time it counts.
    QVERIFY(link.flush());
    QByteArray const first = link.sent.last();
    QVERIFY(first.startsWith("\x10\x02"));
    link.feed(QByteArray("\x10") + char('0' + sequence));
    // Sequence numbers alternate between 0 and 1, so 1 - sequence is the next one.
    QCOMPARE(link.protocol.dataSeqNumber(), 1 - sequence);
    // Acknowledged once sent: the next block follows the first.
    QTRY_VERIFY(link.protocol.txQueueLength() == 1);
    QVERIFY(link.flush());
    QVERIFY(link.sent.last().startsWith("\x10\x02"));
    // A different block shows that the read-out moved on and did not repeat the first. The second
    // is not acknowledged yet, so the report must not count as done.
    QVERIFY(link.sent.last() != first);
    QCOMPARE(done.size(), 0);
}

// Creates a main() with a QCoreApplication, which gives the event loop that signals and timers
// need but no display. The .moc include is required because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_GUILESS_MAIN(tst_Dexucs)
#include "tst_dexucs.moc"
