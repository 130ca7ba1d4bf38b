/*
 * Runs single AT exchanges and whole queries of the executor over a pair of linked
 * pseudo-terminals: the executor opens the first end, a scripted fake modem answers on the second.
 * A test sets the modem's answer and behaviour, lets the executor send its command, then compares
 * several views of the same exchange: the returned code, the output text, the bytes that reached
 * the modem, the errorOnCmd signals and the log lines. Tests of an open that must fail use a path
 * that does not exist. Two tests add a second thread to show that exchanges and init() exclude
 * each other.
 */
#include "FakeModem.h"
#include "Log.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "PtyPair.h"
#include "RecordingATExecutor.h"

#include "machine/connectivity/modem3G/ATExecutor.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

// A slot whose name ends in _data fills the table of the slot without that ending. QtTest runs
// init() and cleanup() around each row, so a reply, a spent PIN attempt or a hung-up line does not
// reach the next row.
class TestATExecutor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialValues();
    void initWaitsForTheExchange();
    void exchange_data();
    void exchange();
    void unopenablePort_data();
    void unopenablePort();
    void failedWrite();
    void failedRead();
    void pinCommands_data();
    void pinCommands();
    void pinNeverLeaves_data();
    void pinNeverLeaves();
    void twoThreadsNeverInterleave();

private:
    // Declared before the modem, so that implicit destruction, which runs in reverse order, also
    // takes the modem down before the terminals it was started on.
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<FakeModem> m_modem;
};

void TestATExecutor::initTestCase()
{
    // A skip raised in initTestCase() skips the test functions as well, so a machine without socat
    // reports skipped tests, not failed ones.
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the pseudo-terminals");
}

void TestATExecutor::init()
{
    // The pair has to run first, because the modem is started on its second end. The first end
    // stays free for the executor under test.
    m_pty = std::make_unique<PtyPair>();
    QVERIFY2(m_pty->start(), qPrintable(m_pty->error()));
    m_modem = std::make_unique<FakeModem>();
    QVERIFY2(m_modem->start(m_pty->second()), qPrintable(m_modem->error()));
}

void TestATExecutor::cleanup()
{
    // The reverse of init(): the modem goes while its terminal still exists. The hang-up actions
    // set by some tests hold a bare pointer to the pair, and this order keeps that pointer valid
    // for as long as the modem lives.
    m_modem.reset();
    m_pty.reset();
}

void TestATExecutor::initialValues()
{
    // The defaults are read before init() is called. The values given to init() below all differ
    // from them, so an assignment that did not happen would show.
    ATExecutor executor;
    QCOMPARE(executor.portName(), QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(executor.baudRate(), 115200);
    QCOMPARE(executor.model(), modem3Gnamespace::GenericModem);
    // Created just before init(), to catch its line. The whole Info list is compared, so init()
    // must log this one line and no other at that level.
    LogCatcher log;
    executor.init(m_pty->first(), 9600, modem3Gnamespace::QuectelEG25G);
    QCOMPARE(executor.portName(), m_pty->first());
    QCOMPARE(executor.baudRate(), 9600);
    QCOMPARE(executor.model(), modem3Gnamespace::QuectelEG25G);
    QCOMPARE(trimmedMessages(log, LogLevel::Info),
        QStringList { QStringLiteral(
            "void ATExecutor::init(QString, int, modem3Gnamespace::Modems) initilization serial port: \"%1\" 9600")
                          .arg(m_pty->first()) });
}

// Shows that init() blocks while another thread is inside an exchange. The worker starts one that
// lasts, the main thread waits until the modem has the command, and only then calls init() with
// another port.
void TestATExecutor::initWaitsForTheExchange()
{
    // An exchange on a worker thread, held inside its read for a good while.
    RecordingATExecutor executor(1000);
    executor.init(m_pty->first(), 115200, modem3Gnamespace::QuectelEG25G);
    m_modem->setReply("AT+COPS?", FakeModem::answer("+COPS: 0,0,\"I TIM\",7"), FakeModem::Held);
    int result = -1;
    std::thread worker([&] {
        QString output;
        result = executor.executeAndGetOutput(QStringLiteral("AT+COPS?"), output, 100);
    });
    // Once the modem has the line, the worker is certain to be inside its exchange. Without this
    // wait init() could run first, and the worker would open the nonexistent port instead.
    QTRY_COMPARE(m_modem->receivedLines(), QList<QByteArray> { "AT+COPS?" });
    // Taken only once the exchange has ended: the members it reads never change under it.
    executor.init(QStringLiteral("/nonexistent/ttyUSB3"), 115200, modem3Gnamespace::FibocomNL668);
    // Checked before the join on purpose: after it the transfer would be over in any case, and the
    // count would say nothing about whether init() had waited.
    QCOMPARE(executor.transfersDone(), 1);
    // The worker writes result without a lock, so it may be read only after the join, which orders
    // that write before the comparison.
    worker.join();
    QCOMPARE(result, int(ATExecutor::ExchangeOk));
    // The new port from the next exchange on.
    QString output;
    // The pseudo-terminal is still there and would open, so a failed open proves that the path
    // given to the second init() is the one in use.
    QCOMPARE(executor.executeAndGetOutput(QStringLiteral("AT"), output, 100), int(ATExecutor::ExchangeOpenFailed));
}

// Each row scripts one answer to AT+CSQ and gives the text the caller must receive. All rows
// expect ExchangeOk: an answer that is cut, late or absent is no failure of the exchange, it only
// leaves the output shorter or empty.
void TestATExecutor::exchange_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("echo");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("output");

    QByteArray const signal = FakeModem::answer("+CSQ: 17,99");
    QString const whole = QString::fromLatin1(signal);
    QTest::newRow("at once") << int(FakeModem::Whole) << 0 << false << signal << whole;
    // The echo is part of the output, as the command with its carriage return in front of the
    // answer. Code that reads the output has to cope with both forms.
    QTest::newRow("with the echo") << int(FakeModem::Whole) << 0 << true << signal
                                   << QStringLiteral("AT+CSQ\r") + whole;
    QTest::newRow("in pieces within the time-out")
        << int(FakeModem::Split) << 0 << true << signal << QStringLiteral("AT+CSQ\r") + whole;
    // The size is halved with integer division, so an odd length loses its odd character from the
    // expected part. What came before the time-out is returned and not thrown away.
    QTest::newRow("half, the rest never")
        << int(FakeModem::Half) << 0 << false << signal << whole.left(whole.size() / 2);
    // The rest far beyond the time-out, however loaded the machine.
    QTest::newRow("cut at the time-out") << int(FakeModem::Half) << 1000 << false << signal
                                         << whole.left(whole.size() / 2);
    // The answer starts after 1000 ms while the exchange waits 100 ms, so nothing arrives in time
    // and the output is empty.
    QTest::newRow("all of it after the time-out") << int(FakeModem::Delayed) << 1000 << false << signal << QString();
    QTest::newRow("silence") << int(FakeModem::Silent) << 0 << false << signal << QString();
    // The length has to be given: built from the plain literal, the array would end at the zero
    // byte. Of the 22 bytes the first 15 come before that zero, and they are the expected output.
    QTest::newRow("up to a zero byte") << int(FakeModem::Whole) << 0 << false
                                       << QByteArray("\r\n+CSQ: 17,99\r\n\0\r\nOK\r\n", 22)
                                       << QStringLiteral("\r\n+CSQ: 17,99\r\n");
    // The two bytes c3 a9 must become one character. Decoded as Latin-1 they would give two, which
    // the plain ASCII rows above could not reveal.
    QTest::newRow("utf-8") << int(FakeModem::Whole) << 0 << false
                           << FakeModem::answer("+COPS: 0,0,\"T\xc3\xa9l\xc3\xa9\"")
                           << QString::fromUtf8(FakeModem::answer("+COPS: 0,0,\"T\xc3\xa9l\xc3\xa9\""));
}

void TestATExecutor::exchange()
{
    QFETCH(int, behaviour);
    QFETCH(int, delayMs);
    QFETCH(bool, echo);
    QFETCH(QByteArray, reply);
    QFETCH(QString, output);

    RecordingATExecutor executor;
    executor.init(m_pty->first(), 115200, modem3Gnamespace::TelitHE910D);
    m_modem->setEcho(echo);
    m_modem->setReply("AT+CSQ", reply, FakeModem::Behaviour(behaviour), delayMs);
    QSignalSpy errors(&executor, &ATExecutor::errorOnCmd);
    LogCatcher log;
    // Old text is put in beforehand, so the rows that expect an empty output also prove that the
    // exchange clears the caller's string.
    QString answer = QStringLiteral("left from before");
    QCOMPARE(executor.executeAndGetOutput(QStringLiteral("AT+CSQ"), answer, 100), int(ATExecutor::ExchangeOk));
    QCOMPARE(answer, output);
    // The caller passes the command without its end of line; the executor adds the carriage
    // return.
    QCOMPARE(m_modem->received(), QByteArray("AT+CSQ\r"));
    QCOMPARE(errors.count(), 0);
    QString const caller = QStringLiteral("int ATExecutor::executeAndGetOutput(QString, QString&, int) ");
    QVERIFY(trimmedMessages(log, LogLevel::Warning).filter(caller).isEmpty());
    QStringList const debug = trimmedMessages(log, LogLevel::Debug).filter(caller);
    // One line for the command and one for the output. Of the second only the beginning is
    // compared, as the rest varies with the answer of the row.
    QCOMPARE(debug.size(), 2);
    QCOMPARE(debug.at(0), caller + QStringLiteral("Execute: \"AT+CSQ\" timeout: 100"));
    QVERIFY2(debug.at(1).startsWith(caller + QStringLiteral("output: \"")), qPrintable(debug.at(1)));
}

// The expected text has four fields: result, number, first text, second text. "untouched" marks a
// text the query did not write, and -100 a number it left alone. An exchange is noted as the
// command, a blank and its time-out in milliseconds.
void TestATExecutor::unopenablePort_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("exchanges");

    QString const failed = QStringLiteral("0|-100|untouched|untouched");
    // The number 2 comes with the result 0 here. With the result 1 the same number means a SIM
    // that asks for its PIN2, so the result has to be looked at first.
    QTest::newRow("sim status") << "simStatus"
                                << "0|2|untouched|untouched" << QStringList { "AT+CPIN? 100" };
    QTest::newRow("chance left") << "chanceLeft"
                                 << "0|-1|untouched|untouched" << QStringList { "AT+QPINC? 100" };
    // A failed format command does not end this query: the operator is still asked for three
    // times, which makes four exchanges in all.
    QTest::newRow("operator: the names' format, then three attempts")
        << "plmn" << failed << QStringList { "AT+COPS=3,0 100", "AT+COPS? 100", "AT+COPS? 100", "AT+COPS? 100" };
    // Unlike the operator's name, the codes depend on the numeric format, so a failure of the
    // format command ends the query after one exchange.
    QTest::newRow("codes end with the format") << "mccMnc" << failed << QStringList { "AT+COPS=3,2 100" };
    QTest::newRow("imsi") << "imsi" << failed << QStringList { "AT+CIMI? 100" };
    QTest::newRow("imei") << "imei" << failed << QStringList { "AT+CGSN? 100" };
    QTest::newRow("rssi") << "rssi" << failed << QStringList { "AT+CSQ 100" };
    // The location texts come back empty, not untouched, and the question is sent even though the
    // command that switches the location on has failed.
    QTest::newRow("registration: the defaults") << "creg"
                                                << "0|-100||" << QStringList { "AT+CREG=2 100", "AT+CREG? 100" };
    QTest::newRow("manufacturer") << "manufacturer" << failed << QStringList { "AT+CGMI 60" };
    QTest::newRow("model") << "model" << failed << QStringList { "AT+CGMM 60" };
    QTest::newRow("firmware") << "firmware" << failed << QStringList { "AT+CGMR 60" };
    QTest::newRow("error texts") << "errorString" << failed << QStringList { "AT+CMEE=2 300" };
    QTest::newRow("reset") << "reset" << failed << QStringList { "AT+CFUN=1,1 1500" };
    QTest::newRow("pin") << "setPin" << failed << QStringList { "AT+CPIN=\"4826\" 100" };
    QTest::newRow("request off") << "unlock" << failed << QStringList { "AT+CLCK=\"SC\",0,\"4826\" 100" };
}

void TestATExecutor::unopenablePort()
{
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QFETCH(QStringList, exchanges);

    RecordingATExecutor executor;
    executor.init(QStringLiteral("/nonexistent/ttyUSB3"), 115200, modem3Gnamespace::QuectelEG25G);
    QSignalSpy errors(&executor, &ATExecutor::errorOnCmd);
    LogCatcher log;
    QCOMPARE(executor.runQuery(query), expected);
    QCOMPARE(executor.exchanges(), exchanges);
    // A port that does not open costs no waiting between attempts, not even in the operator query
    // with its three tries.
    QVERIFY(executor.pauses().isEmpty());
    // One signal and one Warning line per attempted exchange, with the command as it was to be sent.
    QCOMPARE(errors.count(), exchanges.size());
    QStringList const warnings = trimmedMessages(log, LogLevel::Warning).filter(QStringLiteral("ATExecutor::"));
    QCOMPARE(warnings.size(), exchanges.size());
    for (int i = 0; i < exchanges.size(); ++i) {
        // section() with 0 and -2 drops the last blank-separated field, the time-out: "AT+CSQ 100"
        // becomes "AT+CSQ". The recorded exchange holds the real PIN, so it is masked before it is
        // compared with the signal. No carriage return is expected, as the command did not get as
        // far as the write.
        QCOMPARE(
            errors.at(i).at(0).toString(), ATExecutor::maskedCommand(exchanges.at(i).section(QLatin1Char(' '), 0, -2)));
        QCOMPARE(errors.at(i).at(1).toString(), QStringLiteral("modem communication error"));
        QCOMPARE(warnings.at(i),
            QStringLiteral("int ATExecutor::executeAndGetOutput(QString, QString&, int) "
                           "\"Failed to open port /nonexistent/ttyUSB3\""));
    }
}

void TestATExecutor::failedWrite()
{
    // A modem that reads nothing more: a command larger than the line holds can never be written whole.
    m_modem->setDeaf(true);
    RecordingATExecutor executor;
    executor.init(m_pty->first(), 115200, modem3Gnamespace::TelitHE910D);
    QSignalSpy errors(&executor, &ATExecutor::errorOnCmd);
    LogCatcher log;
    // 1 << 20 adds 1048576 zeros, far more than a terminal buffers while nobody reads at the other
    // end, so the write must run into its time-out.
    QString const command = QStringLiteral("AT+CSQ") + QString(1 << 20, QLatin1Char('0'));
    QString output = QStringLiteral("left from before");
    QCOMPARE(executor.executeAndGetOutput(command, output, 100), int(ATExecutor::ExchangeWriteFailed));
    QVERIFY(output.isEmpty());
    QCOMPARE(errors.count(), 1);
    // After a failed write the signal carries the command with its carriage return, whereas a
    // failed open reports it without.
    QCOMPARE(errors.at(0).at(0).toString(), command + QLatin1Char('\r'));
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("modem communication error"));
    QStringList const warnings = trimmedMessages(log, LogLevel::Warning);
    QCOMPARE(warnings.last(),
        QStringLiteral("int ATExecutor::executeAndGetOutput(QString, QString&, int) \"Failed on writing port %1\"")
            .arg(m_pty->first()));
    // The port was closed: the next exchange opens it afresh.
    m_modem->setDeaf(false);
}

void TestATExecutor::failedRead()
{
    // The line goes dead while the answer is awaited: the read ends at once, however long its time-out.
    RecordingATExecutor executor(60000);
    executor.init(m_pty->first(), 115200, modem3Gnamespace::TelitHE910D);
    PtyPair *pty = m_pty.get();
    // The modem cannot cut the line itself, so the test hands it an action that does. It runs when
    // AT+CSQ arrives, that is, after the write has succeeded and while the executor is reading.
    m_modem->setHangUpAction([pty] { pty->hangUp(); });
    m_modem->setReply("AT+CSQ", QByteArray(), FakeModem::HangUp);
    QSignalSpy errors(&executor, &ATExecutor::errorOnCmd);
    LogCatcher log;
    int rssi = -100;
    QVERIFY(!executor.getRSSI(rssi));
    // A failed exchange leaves the caller's variable at the value it had.
    QCOMPARE(rssi, -100);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("AT+CSQ\r"));
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("modem communication error"));
    QCOMPARE(trimmedMessages(log, LogLevel::Warning).last(),
        QStringLiteral("int ATExecutor::executeAndGetOutput(QString, QString&, int) \"Failed on reading port %1\"")
            .arg(m_pty->first()));
}

// Empty bytes mean that the PIN is refused before anything is written; the SIM then keeps its 3
// attempts and its state. In the rows with bytes, the modem decides whether the PIN is accepted.
void TestATExecutor::pinCommands_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("unlock");
    // The SIM's PIN, and whether it asks for it (or is ready, for the switch-off of the request).
    QTest::addColumn<QByteArray>("simPin");
    QTest::addColumn<bool>("simAsks");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("attemptsLeft");
    QTest::addColumn<int>("simState");

    int const ready = FakeModem::SimReady;
    int const asks = FakeModem::SimWantsPin;
    QTest::newRow("right pin") << "4826" << false << QByteArray("4826") << true << true
                               << QByteArray("AT+CPIN=\"4826\"\r") << 3 << ready;
    QTest::newRow("right pin of 8 digits") << "12345678" << false << QByteArray("12345678") << true << true
                                           << QByteArray("AT+CPIN=\"12345678\"\r") << 3 << ready;
    // The PIN has a valid form, so it is sent, and the SIM counts down from 3 to 2 and goes on
    // asking.
    QTest::newRow("wrong pin costs an attempt")
        << "1111" << false << QByteArray("4826") << true << false << QByteArray("AT+CPIN=\"1111\"\r") << 2 << asks;
    QTest::newRow("request switched off") << "4826" << true << QByteArray("4826") << false << true
                                          << QByteArray("AT+CLCK=\"SC\",0,\"4826\"\r") << 3 << ready;
    // Six digits pass the check of 4 to 8. For the switch-off a length other than 4 only adds a
    // log line, which pinCommands() expects for this row.
    QTest::newRow("switch-off with a pin of 6, sent all the same")
        << "482601" << true << QByteArray("482601") << false << true << QByteArray("AT+CLCK=\"SC\",0,\"482601\"\r") << 3
        << ready;
    QTest::newRow("switch-off with a wrong pin") << "1111" << true << QByteArray("4826") << false << false
                                                 << QByteArray("AT+CLCK=\"SC\",0,\"1111\"\r") << 2 << ready;

    // Refused before the line: nothing written, no attempt spent.
    QTest::newRow("too short") << "482" << false << QByteArray("4826") << true << false << QByteArray() << 3 << asks;
    QTest::newRow("too long") << "123456789" << false << QByteArray("4826") << true << false << QByteArray() << 3
                              << asks;
    QTest::newRow("empty") << "" << false << QByteArray("4826") << true << false << QByteArray() << 3 << asks;
    // Put between the quotes as it is, this text would close the PIN after 12 and send AT+CFUN=0
    // as a command line of its own.
    QTest::newRow("quote and carriage return add a command")
        << "12\"\rAT+CFUN=0\r\"" << false << QByteArray("4826") << true << false << QByteArray() << 3 << asks;
    QTest::newRow("blank before the digits")
        << " 4826" << false << QByteArray("4826") << true << false << QByteArray() << 3 << asks;
    // These are the Arabic-Indic digits for 4826. A test for any Unicode digit would let them
    // through, so this row holds the check to 0 to 9.
    QTest::newRow("other digits") << QString::fromUtf8("\u0664\u0668\u0662\u0666") << false << QByteArray("4826")
                                  << true << false << QByteArray() << 3 << asks;
    QTest::newRow("switch-off with letters")
        << "48a6" << true << QByteArray("4826") << false << false << QByteArray() << 3 << ready;
    QTest::newRow("switch-off with a carriage return")
        << "4826\r" << true << QByteArray("4826") << false << false << QByteArray() << 3 << ready;
    // Inside the command this text would close the quoted PIN and add two more fields behind it.
    QTest::newRow("switch-off with a quote")
        << "4826\",1,\"0000" << true << QByteArray("4826") << false << false << QByteArray() << 3 << ready;
}

void TestATExecutor::pinCommands()
{
    QFETCH(QString, pin);
    QFETCH(bool, unlock);
    QFETCH(QByteArray, simPin);
    QFETCH(bool, simAsks);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, bytes);
    QFETCH(int, attemptsLeft);
    QFETCH(int, simState);

    m_modem->setPersonality(FakeModem::Quectel);
    // With the echo on, the modem sends the PIN back as part of the output. That is why the output
    // of a PIN command must stay out of the log.
    m_modem->setEcho(true);
    m_modem->insertSim(simPin, 3);
    if (!simAsks) {
        // Entered once, so that the SIM is ready and its request can be switched off.
        QString right = QString::fromLatin1(simPin);
        // A separate executor enters the PIN, so the exchanges recorded by the one under test
        // start from none. The received bytes are cleared for the same reason.
        RecordingATExecutor enter;
        enter.init(m_pty->first(), 115200, modem3Gnamespace::QuectelEG25G);
        QVERIFY(enter.setPIN(right));
        m_modem->clearReceived();
    }

    RecordingATExecutor executor;
    executor.init(m_pty->first(), 115200, modem3Gnamespace::QuectelEG25G);
    LogCatcher log;
    QString given = pin;
    QCOMPARE(unlock ? executor.unlockSIM(pin) : executor.setPIN(given), accepted);
    QCOMPARE(m_modem->received(), bytes);
    QCOMPARE(m_modem->pinAttemptsLeft(), attemptsLeft);
    QCOMPARE(int(m_modem->simState()), simState);
    QCOMPARE(executor.exchanges().size(), bytes.isEmpty() ? 0 : 1);

    QStringList const warnings = trimmedMessages(log, LogLevel::Warning).filter(QStringLiteral("ATExecutor::"));
    if (bytes.isEmpty()) {
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(
            warnings.first().endsWith(QLatin1String("PIN refused: not 4 to 8 digits")), qPrintable(warnings.first()));
    } else {
        QVERIFY(warnings.isEmpty());
    }
    // True only for a switch-off that is really sent: "482601" gives one line, "4826" none, and
    // "48a6" none because it was refused earlier.
    bool const sizeWrong = unlock && !bytes.isEmpty() && pin.size() != 4;
    QCOMPARE(log.count(QStringLiteral("pin size wrong")), sizeWrong ? 1 : 0);
    // Neither the PIN nor any answer to its command is logged.
    QCOMPARE(log.count(QStringLiteral("output:")), 0);
    if (!bytes.isEmpty()) {
        QString const caller = QStringLiteral("int ATExecutor::executeAndGetOutput(QString, QString&, int) ");
        // The complete list for the caller is compared, so the masked command must be its only
        // Debug line; a second one with the output would fail the test.
        QCOMPARE(trimmedMessages(log, LogLevel::Debug).filter(caller),
            QStringList { caller
                + (unlock ? QStringLiteral("Execute: \"AT+CLCK=\"SC\",0,\"****\"\" timeout: 100")
                          : QStringLiteral("Execute: \"AT+CPIN=\"****\"\" timeout: 100")) });
    }
    // The empty PIN is left out because every string contains the empty string.
    for (QString const &message : log.messages())
        QVERIFY2(pin.isEmpty() || !message.contains(pin), qPrintable(message));
}

// The mask has four stars whatever the length of the PIN, so 5 and 8 digits look alike in a
// report. The "SC" and the 0 or 1 of AT+CLCK stay readable, and the question AT+CPIN? has nothing
// to hide.
void TestATExecutor::pinNeverLeaves_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reported");

    QTest::newRow("pin") << "AT+CPIN=\"97531\""
                         << "AT+CPIN=\"****\"";
    QTest::newRow("puk and new pin") << "AT+CPIN=\"12345678\",\"97531\""
                                     << "AT+CPIN=\"****\",\"****\"";
    QTest::newRow("unquoted pin") << "AT+CPIN=97531"
                                  << "AT+CPIN=****";
    QTest::newRow("request off") << "AT+CLCK=\"SC\",0,\"97531\""
                                 << "AT+CLCK=\"SC\",0,\"****\"";
    QTest::newRow("request on") << "AT+CLCK=\"SC\",1,\"97531\""
                                << "AT+CLCK=\"SC\",1,\"****\"";
    QTest::newRow("other commands as they are") << "AT+CPIN?"
                                                << "AT+CPIN?";
}

void TestATExecutor::pinNeverLeaves()
{
    QFETCH(QString, command);
    QFETCH(QString, reported);

    QCOMPARE(ATExecutor::maskedCommand(command), reported);
    LogCatcher log;
    // The reported command, on a port that does not open and on a line that goes dead after the write.
    RecordingATExecutor broken;
    broken.init(QStringLiteral("/nonexistent/ttyUSB2"), 115200, modem3Gnamespace::QuectelEG25G);
    QSignalSpy openErrors(&broken, &ATExecutor::errorOnCmd);
    QString output;
    QCOMPARE(broken.executeAndGetOutput(command, output, 100), int(ATExecutor::ExchangeOpenFailed));
    QCOMPARE(openErrors.count(), 1);
    QCOMPARE(openErrors.at(0).at(0).toString(), reported);

    RecordingATExecutor executor(60000);
    executor.init(m_pty->first(), 115200, modem3Gnamespace::QuectelEG25G);
    PtyPair *pty = m_pty.get();
    m_modem->setHangUpAction([pty] { pty->hangUp(); });
    // A default reply is used because the command changes with the row; whichever arrives makes
    // the line go dead.
    m_modem->setDefaultReply(QByteArray(), FakeModem::HangUp);
    QSignalSpy readErrors(&executor, &ATExecutor::errorOnCmd);
    QCOMPARE(executor.executeAndGetOutput(command, output, 100), int(ATExecutor::ExchangeReadFailed));
    QCOMPARE(readErrors.count(), 1);
    QCOMPARE(readErrors.at(0).at(0).toString(), reported + QLatin1Char('\r'));
    // Only reports are masked: the modem must receive the command with the real digits.
    QCOMPARE(m_modem->received(), command.toLatin1() + '\r');

    if (command != reported) {
        for (QString const &message : log.messages())
            QVERIFY2(!message.contains(QStringLiteral("97531")), qPrintable(message));
    }
}

// Two threads share one executor, each waiting for its own kind of answer. If their exchanges
// overlapped, a command would arrive broken or a thread would read the other's answer, and one of
// the counts would fall below the number of rounds.
void TestATExecutor::twoThreadsNeverInterleave()
{
    RecordingATExecutor executor;
    executor.init(m_pty->first(), 115200, modem3Gnamespace::TelitHE910D);
    m_modem->setPersonality(FakeModem::Telit);
    m_modem->setEcho(true);
    // Answers in pieces, so that an exchange lasts while the other thread waits for the line.
    m_modem->setReply("AT+CSQ", FakeModem::answer("+CSQ: 17,99"), FakeModem::Split);
    m_modem->setReply("AT+CREG?", FakeModem::answer("+CREG: 2,5,\"1A2B\",\"00C0FFEE\",7"), FakeModem::Split);
    int const rounds = 6;
    std::atomic<int> registrationsRead { 0 };
    std::thread other([&] {
        for (int i = 0; i < rounds; ++i) {
            ATExecutor::CregData const data = executor.getCregData();
            if (data.isRoaming && data.cellId == QLatin1String("00C0FFEE"))
                ++registrationsRead;
        }
    });
    int signalsRead = 0;
    for (int i = 0; i < rounds; ++i) {
        // Reset in each round, so a value left from the round before cannot count as a fresh
        // reading.
        int rssi = 0;
        if (executor.getRSSI(rssi) && rssi == 17)
            ++signalsRead;
    }
    other.join();
    QCOMPARE(signalsRead, rounds);
    QCOMPARE(registrationsRead.load(), rounds);
    // Whole commands only, each once the previous exchange was over.
    QList<QByteArray> const lines = m_modem->receivedLines();
    // A round is one AT+CSQ plus the two commands of getCregData(), so 6 rounds make 18 lines. The
    // order between the threads is left open; only the counts are fixed.
    QCOMPARE(lines.size(), 3 * rounds);
    QCOMPARE(lines.count("AT+CSQ"), rounds);
    QCOMPARE(lines.count("AT+CREG=2"), rounds);
    QCOMPARE(lines.count("AT+CREG?"), rounds);
    // The three commands take 7, 10 and 9 bytes with their carriage returns, 26 a round and 156 in
    // all. The 1 taken off is the literal's closing zero, which sizeof counts.
    QCOMPARE(m_modem->received().size(), rounds * int(sizeof "AT+CSQ\rAT+CREG=2\rAT+CREG?\r" - 1));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestATExecutor)
#include "tst_atexecutor.moc"
