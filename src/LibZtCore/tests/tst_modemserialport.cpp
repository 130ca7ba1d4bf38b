/*
 * Drives a SerialPort over a pseudo-terminal pair and checks its results, its log lines and the
 * line settings the kernel holds. Before each case init() builds a fresh pair and starts a fake
 * modem on the second end; the port under test opens the first, so what it writes lands in the
 * modem's record and scripted replies come back through readAll(). Log lines are gathered by a
 * LogCatcher created shortly before the calls of interest, which keeps earlier lines out. What the
 * port does not report itself is looked up from outside, through a second descriptor or /proc.
 */
#include "FakeModem.h"
#include "Log.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "PtyPair.h"

#include "machine/connectivity/modem3G/SerialPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The line settings of a device as another opener of it sees them.
struct LineSettings
{
    // Stays false when the device could not be opened or asked; the other fields then mean
    // nothing.
    bool read = false;
    speed_t speed = B0;
    tcflag_t cflag = 0;
    tcflag_t lflag = 0;
    tcflag_t iflag = 0;
};

// Terminal settings belong to the line and not to one descriptor, so a second open reads what the
// port has set through its own.
LineSettings lineSettings(QString const &device)
{
    LineSettings line;
    // O_NOCTTY keeps the device from becoming the controlling terminal of the test, and O_NONBLOCK
    // keeps the open from waiting for a carrier.
    int const fileDescriptor = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios settings {};
    if (fileDescriptor >= 0 && ::tcgetattr(fileDescriptor, &settings) == 0) {
        line.read = true;
        line.speed = ::cfgetospeed(&settings);
        line.cflag = settings.c_cflag;
        line.lflag = settings.c_lflag;
        line.iflag = settings.c_iflag;
    }
    if (fileDescriptor >= 0)
        ::close(fileDescriptor);
    return line;
}

// Descriptors of this process open on the file.
int descriptorsOn(QString const &file)
{
    // The entries under /proc/self/fd point at the real device, so a symbolic link has to be
    // resolved before comparing. Ask only about existing files: a missing one has no canonical
    // path.
    QString const target = QFileInfo(file).canonicalFilePath();
    int count = 0;
    // Terminals are device files and are listed only with QDir::System; without it a port's
    // descriptor would be missed.
    for (QFileInfo const &entry : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        if (entry.symLinkTarget() == target)
            ++count;
    }
    return count;
}

QStringList warnings(LogCatcher const &log) { return trimmedMessages(log, LogLevel::Warning); }

} // namespace

// QtTest pairs each slot with the one of the same name ending in _data and runs it once per row,
// each time between init() and cleanup().
class TestModemSerialPort : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newPort();
    void closedPortRefusesLineOperations_data();
    void closedPortRefusesLineOperations();
    void speedRule();
    void txTime_data();
    void txTime();
    void secondOpenKeepsFirstDevice();
    void closeTwice();
    void emptyWriteAssertsAndGoesOn();
    void openSetsRawLineAndSpeeds_data();
    void openSetsRawLineAndSpeeds();
    void storedSpeedAppliedOnOpen();
    void bytesArriveByteForByte_data();
    void bytesArriveByteForByte();
    void replyGathered_data();
    void replyGathered();
    void bytesAfterTimeOutLeftForNextRead();
    void rtsAsTheKernelAnswers_data();
    void rtsAsTheKernelAnswers();
    void flushSelectors_data();
    void flushSelectors();
    void unusableDevices_data();
    void unusableDevices();
    void destructorClosesOpenPort();

private:
    // The modem sits on the pair's second end, so it is created after the pair and dropped before
    // it.
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<FakeModem> m_modem;
};

void TestModemSerialPort::initTestCase()
{
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the pseudo-terminals");
}

// A pair of its own for each case: nothing a modem answered late to an earlier case waits in the line.
void TestModemSerialPort::init()
{
    m_pty = std::make_unique<PtyPair>();
    QVERIFY2(m_pty->start(), qPrintable(m_pty->error()));
    m_modem = std::make_unique<FakeModem>();
    QVERIFY2(m_modem->start(m_pty->second()), qPrintable(m_modem->error()));
}

void TestModemSerialPort::cleanup()
{
    m_modem.reset();
    m_pty.reset();
}

void TestModemSerialPort::newPort()
{
    SerialPort port;
    QVERIFY(!port.isOpen());
    QCOMPARE(port.baudRate(), 0);
    QCOMPARE(port.txTime(100), 0);
}

// The debug lines differ by row: setting RTS is announced before the port looks whether it is
// open, while the other operations give nothing but the warning.
void TestModemSerialPort::closedPortRefusesLineOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("debugLines");
    QTest::addColumn<QString>("warning");

    QTest::newRow("speed") << "speed" << QStringList()
                           << "bool SerialPort::setUartBaudrate(int) Interface is not opened !";
    QTest::newRow("RTS on") << "rtsOn" << QStringList { "bool SerialPort::setUartRts(bool) Setting RTS true" }
                            << "bool SerialPort::setUartRts(bool) Interface is not opened !";
    QTest::newRow("RTS off") << "rtsOff" << QStringList { "bool SerialPort::setUartRts(bool) Setting RTS false" }
                             << "bool SerialPort::setUartRts(bool) Interface is not opened !";
    QTest::newRow("write") << "write" << QStringList()
                           << "bool SerialPort::write(const QByteArray&) Interface is not opened !";
    QTest::newRow("read") << "read" << QStringList()
                          << "bool SerialPort::readAll(QByteArray&, int) Interface is not opened !";
    QTest::newRow("flush") << "flush" << QStringList() << "bool SerialPort::flushUart(int) Interface is not opened";
}

void TestModemSerialPort::closedPortRefusesLineOperations()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, debugLines);
    QFETCH(QString, warning);

    SerialPort port;
    // Once opened and closed, so that a port that was open before refuses the same way.
    QVERIFY(port.open(m_pty->first()));
    port.close();
    LogCatcher log;
    // A refused read must leave the caller's buffer alone, so the buffer starts with something to
    // lose.
    QByteArray buffer("kept");
    // Starts as true, so that an operation name matching no branch fails the test and does not
    // pass for a refusal.
    bool result = true;
    if (operation == "speed")
        result = port.setUartBaudrate(115200);
    else if (operation == "rtsOn")
        result = port.setUartRts(true);
    else if (operation == "rtsOff")
        result = port.setUartRts(false);
    else if (operation == "write")
        result = port.write("AT\r");
    else if (operation == "read")
        result = port.readAll(buffer, 10);
    else if (operation == "flush")
        result = port.flushUart(TCIOFLUSH);
    QVERIFY(!result);
    QCOMPARE(warnings(log), QStringList { warning });
    QCOMPARE(trimmedMessages(log, LogLevel::Debug), debugLines);
    QVERIFY(log.lines.first().modules.contains(Log::Global));
    QCOMPARE(buffer, QByteArray("kept"));
    QCOMPARE(port.baudRate(), 0);
    QVERIFY(!port.isOpen());
}

// The port stores the last accepted speed. Asking for that same speed succeeds even when closed; a
// different one needs an open port and a rate the system knows.
void TestModemSerialPort::speedRule()
{
    SerialPort port;
    {
        LogCatcher log;
        // 0 equals the speed stored in a new port, so the request counts as done although nothing
        // is open.
        QVERIFY(port.setUartBaudrate(0));
        QVERIFY(log.lines.isEmpty());
    }
    QVERIFY(port.open(m_pty->first()));
    QVERIFY(port.setUartBaudrate(9600));
    // 12345 is no termios rate, so it is refused and the stored 9600 stays.
    QVERIFY(!port.setUartBaudrate(12345));
    QCOMPARE(port.baudRate(), 9600);
    port.close();
    {
        // The stored speed, on a closed port: nothing to do, nothing said.
        LogCatcher log;
        QVERIFY(port.setUartBaudrate(9600));
        QVERIFY(log.lines.isEmpty());
        QVERIFY(!port.setUartBaudrate(115200));
        QCOMPARE(warnings(log), QStringList { "bool SerialPort::setUartBaudrate(int) Interface is not opened !" });
    }
    QCOMPARE(port.baudRate(), 9600);
}

// The rows fit bytes * 10 bits * 1000 / speed in integer division, plus 1: 12 bytes at 115200 give
// 120000 / 115200 = 1, so 2; 96 bytes at 9600 give exactly 100, so 101.
void TestModemSerialPort::txTime_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("milliseconds");

    QTest::newRow("no speed") << 0 << 100 << 0;
    QTest::newRow("12 bytes at 115200, truncated") << 115200 << 12 << 2;
    QTest::newRow("100 bytes at 9600, truncated") << 9600 << 100 << 105;
    QTest::newRow("96 bytes at 9600, exact") << 9600 << 96 << 101;
    QTest::newRow("no bytes") << 115200 << 0 << 1;
    // 1000000 * 10000 is far past the 2147483647 of a 32-bit int; in wider arithmetic the division
    // by 9600 gives 1041666, plus 1.
    QTest::newRow("beyond 32-bit products") << 9600 << 1000000 << 1041667;
}

void TestModemSerialPort::txTime()
{
    QFETCH(int, speed);
    QFETCH(int, bytes);
    QFETCH(int, milliseconds);

    SerialPort port;
    // A speed can be stored only through an open port, but it outlives the close, so the time is
    // then asked of a closed one.
    if (speed != 0) {
        QVERIFY(port.open(m_pty->first()));
        QVERIFY(port.setUartBaudrate(speed));
        port.close();
    }
    QCOMPARE(port.txTime(bytes), milliseconds);
}

void TestModemSerialPort::secondOpenKeepsFirstDevice()
{
    SerialPort port;
    QVERIFY(port.open(m_pty->first()));
    // The process may hold /dev/null open already, for instance as standard input, so the later
    // count is compared with this one and not with 0.
    int const nullDescriptors = descriptorsOn(QStringLiteral("/dev/null"));
    LogCatcher log;
    QVERIFY(!port.open(QStringLiteral("/dev/null")));
    QCOMPARE(
        warnings(log), QStringList { "bool SerialPort::open(const QString&) Interface \"/dev/null\" is already open" });
    QVERIFY(port.isOpen());
    QCOMPARE(descriptorsOn(QStringLiteral("/dev/null")), nullDescriptors);
    QVERIFY(port.write("AT\r"));
    QTRY_COMPARE(m_modem->received(), QByteArray("AT\r"));
    port.close();
}

void TestModemSerialPort::closeTwice()
{
    SerialPort port;
    QVERIFY(port.open(m_pty->first()));
    LogCatcher log;
    port.close();
    QVERIFY(!port.isOpen());
    QCOMPARE(descriptorsOn(m_pty->first()), 0);
    port.close();
    QVERIFY(!port.isOpen());
    // The second close has nothing to give back but still logs its debug line, so two equal lines
    // are expected.
    QCOMPARE(
        trimmedMessages(log, LogLevel::Debug), QStringList({ "void SerialPort::close()", "void SerialPort::close()" }));
    QVERIFY(warnings(log).isEmpty());
}

// The assertion on empty data only logs an error; write() then goes on, and its result depends on
// the port: false with the usual warning when closed, true when open.
void TestModemSerialPort::emptyWriteAssertsAndGoesOn()
{
    SerialPort port;
    {
        LogCatcher log;
        QVERIFY(!port.write(QByteArray()));
        QStringList const errors = trimmedMessages(log, LogLevel::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith("ASSERT failure:") && errors.first().contains("No data to write")
                && errors.first().contains("!data.isEmpty()"),
            qPrintable(errors.first()));
        QCOMPARE(warnings(log), QStringList { "bool SerialPort::write(const QByteArray&) Interface is not opened !" });
    }
    QVERIFY(port.open(m_pty->first()));
    {
        LogCatcher log;
        QVERIFY(port.write(QByteArray()));
        QCOMPARE(log.count(QStringLiteral("No data to write"), LogLevel::Error), 1);
        QVERIFY(warnings(log).isEmpty());
    }
    // Nothing went out: the next bytes are the first the modem sees.
    QVERIFY(port.write("ATI\r"));
    QTRY_COMPARE(m_modem->received(), QByteArray("ATI\r"));
    port.close();
}

void TestModemSerialPort::openSetsRawLineAndSpeeds_data()
{
    QTest::addColumn<int>("speed");
    // The termios constant of the rate, as cfgetospeed() returns it; on Linux it is a code and not
    // the rate itself.
    QTest::addColumn<uint>("constant");

    QTest::newRow("115200") << 115200 << uint(B115200);
    QTest::newRow("9600") << 9600 << uint(B9600);
}

void TestModemSerialPort::openSetsRawLineAndSpeeds()
{
    QFETCH(int, speed);
    QFETCH(uint, constant);

    SerialPort port;
    QVERIFY(port.open(m_pty->first()));
    QVERIFY(port.isOpen());
    QVERIFY(port.setUartBaudrate(speed));
    LineSettings const line = lineSettings(m_pty->first());
    QVERIFY(line.read);
    QCOMPARE(uint(line.speed), constant);
    // Eight data bits, no parity and one stop bit make 10 bits per byte together with the start
    // bit, the factor behind the txTime() rows.
    QCOMPARE(line.cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(line.cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QVERIFY(line.cflag & CLOCAL);
    QVERIFY(line.cflag & CREAD);
    // ICANON would hold input back until a line end, ECHO would send the replies back to the
    // modem, and ISIG could turn a byte such as 3 into a signal.
    QCOMPARE(line.lflag & (ICANON | ECHO | ISIG), tcflag_t(0));
    // IXON and IXOFF would take bytes 17 and 19 for flow control, and ICRNL would turn the
    // carriage returns of replies into newlines.
    QCOMPARE(line.iflag & (IXON | IXOFF | ICRNL), tcflag_t(0));
    port.close();
}

// A line keeps what its last user set, so the port has to write its stored speed to the device on
// open: 9600 must replace the 115200 left by the other descriptor.
void TestModemSerialPort::storedSpeedAppliedOnOpen()
{
    SerialPort port;
    QVERIFY(port.open(m_pty->first()));
    QVERIFY(port.setUartBaudrate(9600));
    port.close();
    // Someone else leaves the line at another speed.
    {
        int const other = ::open(QFile::encodeName(m_pty->first()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(other >= 0);
        termios settings {};
        QCOMPARE(::tcgetattr(other, &settings), 0);
        ::cfsetspeed(&settings, B115200);
        QCOMPARE(::tcsetattr(other, TCSANOW, &settings), 0);
        ::close(other);
    }
    QCOMPARE(uint(lineSettings(m_pty->first()).speed), uint(B115200));
    QVERIFY(port.open(m_pty->first()));
    QCOMPARE(uint(lineSettings(m_pty->first()).speed), uint(B9600));
    port.close();
}

void TestModemSerialPort::bytesArriveByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("command") << QByteArray("AT+CPIN=\"1234\"\r");
    QByteArray binary;
    // If newlines were mapped on output, byte 10 would arrive as 13 10 and the modem would count
    // 257 bytes.
    for (int value = 0; value < 256; ++value)
        binary.append(char(value));
    QTest::newRow("every byte value") << binary;
    // More than the line's queues hold at once: partial writes go on.
    QByteArray large;
    // The pattern repeats every 26 letters, so a displaced block of a power-of-two size shows:
    // 4096 leaves a remainder of 14, which shifts the letters.
    for (int index = 0; index < 200000; ++index)
        large.append(char('A' + index % 26));
    QTest::newRow("200000 bytes") << large;
}

void TestModemSerialPort::bytesArriveByteForByte()
{
    QFETCH(QByteArray, bytes);

    // No answers, because this case never reads and replies would only pile up in the line.
    m_modem->setDefaultReply(QByteArray(), FakeModem::Silent);
    SerialPort port;
    QVERIFY(port.open(m_pty->first()));
    QVERIFY(port.setUartBaudrate(115200));
    LogCatcher log;
    QVERIFY(port.write(bytes));
    QTRY_COMPARE(m_modem->received().size(), bytes.size());
    QCOMPARE(m_modem->received(), bytes);
    // The port never shows what it carries.
    for (LogLineCatcher::Line const &line : log.lines)
        QVERIFY2(!line.message.contains(QStringLiteral("CPIN")), qPrintable(line.message));
    port.close();
}

void TestModemSerialPort::replyGathered_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QByteArray>("reply");

    QByteArray const signal = FakeModem::answer("+CSQ: 17,99");
    QTest::newRow("whole") << int(FakeModem::Whole) << signal;
    QTest::newRow("split over several writes") << int(FakeModem::Split) << signal;
    QTest::newRow("after a delay") << int(FakeModem::Delayed) << signal;
    QTest::newRow("error result") << int(FakeModem::Whole) << FakeModem::answer(QByteArray(), "ERROR");
    // Silence is no failure for readAll(): it returns true with an empty buffer once its time is
    // over.
    QTest::newRow("silence") << int(FakeModem::Silent) << QByteArray();
}

void TestModemSerialPort::replyGathered()
{
    QFETCH(int, behaviour);
    QFETCH(QByteArray, reply);

    m_modem->setReply("AT+CSQ", reply, FakeModem::Behaviour(behaviour), 100);
    SerialPort port;
    QVERIFY(port.open(m_pty->first()));
    QVERIFY(port.setUartBaudrate(115200));
    QVERIFY(port.write("AT+CSQ\r"));
    // readAll() replaces what the buffer holds; if it appended, this text would stand in front of
    // the reply.
    QByteArray buffer("left from before");
    LogCatcher log;
    // Far longer than the modem needs, even on a loaded machine: the port gathers until it ends.
    QVERIFY(port.readAll(buffer, 3000));
    QCOMPARE(buffer, reply);
    QVERIFY(warnings(log).isEmpty());
    for (LogLineCatcher::Line const &line : log.lines)
        QVERIFY2(!line.message.contains(QStringLiteral("CSQ")), qPrintable(line.message));
    port.close();
}

void TestModemSerialPort::bytesAfterTimeOutLeftForNextRead()
{
    m_modem->setReply("AT+COPS?", FakeModem::answer("+COPS: 0,0,\"Operator\""), FakeModem::Held);
    SerialPort port;
    QVERIFY(port.open(m_pty->first()));
    QVERIFY(port.write("AT+COPS?\r"));
    // With the command known to have arrived, the empty first read can only come from the held
    // reply and not from a command still on its way.
    QTRY_COMPARE(m_modem->receivedLines(), QList<QByteArray> { "AT+COPS?" });
    QByteArray buffer;
    QVERIFY(port.readAll(buffer, 200));
    QCOMPARE(buffer, QByteArray());
    // Sent only once the first read is over.
    m_modem->release();
    // Bytes that come in between two reads wait in the line, so a read must not discard pending
    // input when it starts.
    QVERIFY(port.readAll(buffer, 3000));
    QCOMPARE(buffer, FakeModem::answer("+COPS: 0,0,\"Operator\""));
    port.close();
}

void TestModemSerialPort::rtsAsTheKernelAnswers_data()
{
    QTest::addColumn<bool>("on");

    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

// Whether RTS can be set depends on the driver behind the device, and a pseudo-terminal may
// refuse. The port has to give the same answer as the kernel, with one warning exactly when that
// is a refusal.
void TestModemSerialPort::rtsAsTheKernelAnswers()
{
    QFETCH(bool, on);

    // What the kernel answers for this device, asked directly.
    int const direct = ::open(QFile::encodeName(m_pty->first()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(direct >= 0);
    int const lines = TIOCM_RTS;
    bool const kernelSetsRts = ::ioctl(direct, on ? TIOCMBIS : TIOCMBIC, &lines) == 0;
    ::close(direct);

    SerialPort port;
    QVERIFY(port.open(m_pty->first()));
    LogCatcher log;
    QCOMPARE(port.setUartRts(on), kernelSetsRts);
    QCOMPARE(trimmedMessages(log, LogLevel::Debug),
        QStringList { QStringLiteral("bool SerialPort::setUartRts(bool) Setting RTS %1").arg(on ? "true" : "false") });
    if (kernelSetsRts) {
        QVERIFY(warnings(log).isEmpty());
    } else {
        QCOMPARE(warnings(log).size(), 1);
        QVERIFY2(warnings(log).first().startsWith("bool SerialPort::setUartRts(bool) : Cannot set RTS on"),
            qPrintable(warnings(log).first()));
    }
    // The line goes on working.
    QVERIFY(port.write("AT\r"));
    QTRY_COMPARE(m_modem->received(), QByteArray("AT\r"));
    port.close();
}

void TestModemSerialPort::flushSelectors_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<bool>("done");

    QTest::newRow("input") << int(TCIFLUSH) << true;
    QTest::newRow("output") << int(TCOFLUSH) << true;
    QTest::newRow("both") << int(TCIOFLUSH) << true;
    // 99 is none of the tcflush() selectors, so the call fails and the port returns false with one
    // warning.
    QTest::newRow("no such queue") << 99 << false;
}

void TestModemSerialPort::flushSelectors()
{
    QFETCH(int, selector);
    QFETCH(bool, done);

    SerialPort port;
    QVERIFY(port.open(m_pty->first()));
    LogCatcher log;
    QCOMPARE(port.flushUart(selector), done);
    QCOMPARE(warnings(log).size(), done ? 0 : 1);
    port.close();
}

void TestModemSerialPort::unusableDevices_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("missing device") << "missing";
    QTest::newRow("not a terminal") << "file";
}

void TestModemSerialPort::unusableDevices()
{
    QFETCH(QString, kind);

    QTemporaryDir folder;
    QString device = folder.filePath(QStringLiteral("ttyACM9"));
    if (kind == "file") {
        // The file object closes at the end of this block, so a descriptor found on the file later
        // can only be the port's.
        QFile file(device);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    SerialPort port;
    LogCatcher log;
    QVERIFY(!port.open(device));
    QVERIFY(!port.isOpen());
    QCOMPARE(warnings(log).size(), 1);
    QVERIFY(warnings(log).first().startsWith("bool SerialPort::open(const QString&) : Cannot"));
    // A regular file can be opened and fails only as a terminal, so here the port has a descriptor
    // to give back.
    if (kind == "file")
        QCOMPARE(descriptorsOn(device), 0);
    // Stands after the count of warnings, since this refusal adds one of its own.
    QVERIFY(!port.write("AT\r"));
}

void TestModemSerialPort::destructorClosesOpenPort()
{
    auto port = std::make_unique<SerialPort>();
    QVERIFY(port->open(m_pty->first()));
    QCOMPARE(descriptorsOn(m_pty->first()), 1);
    LogCatcher log;
    port.reset();
    QCOMPARE(descriptorsOn(m_pty->first()), 0);
    // Unlike close(), which logs its name, the destructor gives the descriptor back without a
    // line.
    QVERIFY(log.lines.isEmpty());
}

QTEST_GUILESS_MAIN(TestModemSerialPort)
#include "tst_modemserialport.moc"
