/*
 * Runs whole DDCMP sessions over a pseudo-terminal pair, with the protocol object on the first end
 * and a Python terminal script on the second. In two tests the script leads, reading a report from
 * the link or writing lists to it; in the third the link leads and sends telemetry events to the
 * script. Each test opens the link first, lets the session run, then compares the script's JSON
 * result with the signals, state and log lines on this side. Reports that reach the script's
 * output file also go through ReportChecker.
 */
#include "DdcmpPtyLink.h"
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "PtyTestCase.h"
#include "ReportChecker.h"

#include "Log.h"
#include "LogNode.h"
#include "Path.h"
#include "ddcmp/DdcmpDevice.h"
#include "ddcmp/DdcmpProtocol.h"
#include "uart/AuditUartInterface.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The pseudo-terminal pair and the temporary directory, m_pty and m_dir, come from the base class.
class tst_DdcmpLine : public PtyTestCase
{
    Q_OBJECT

public:
    tst_DdcmpLine()
        : PtyTestCase("socat is not installed: the DDCMP line tests need a pseudo-terminal pair")
    {
    }

private slots:
    void readOuts_data();
    void readOuts();
    void terminalWrites();
    void masterSessions_data();
    void masterSessions();

private:
    QJsonObject runTerminal(QStringList const &steps, QStringList const &options);
};

// Always uses the second end of the pair, so the caller must have opened its link on the first end
// before.
QJsonObject tst_DdcmpLine::runTerminal(QStringList const &steps, QStringList const &options)
{
    return runDdcmpTerminal(m_pty->second(), steps, options);
}

void tst_DdcmpLine::readOuts_data()
{
    // Three choices in one number: -1 leaves the block size alone, 0 calls
    // setLimitBlockSize(false) and 1 calls it with true.
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("eddcmp");
    QTest::addColumn<bool>("selectFlag");
    QTest::newRow("512, enhanced") << -1 << true << true;
    QTest::newRow("256, plain") << 0 << false << true;
    QTest::newRow("112, plain, announced length") << 1 << false << false;
}

void tst_DdcmpLine::readOuts()
{
    QFETCH(int, limit);
    QFETCH(bool, eddcmp);
    QFETCH(bool, selectFlag);
    QString const dump = Path::instance()->debugLogsPath() + QStringLiteral("auditInterface.txt");
    // The rows share this file. Without the removal, the searches below could find lines left by
    // an earlier row.
    QFile::remove(dump);
    LogLineCatcher log;
    DdcmpPtyLink link(true, eddcmp);
    link.protocol.setLogInFile(true);
    link.protocol.m_useSelectFlag = selectFlag;
    if (limit >= 0)
        link.protocol.setLimitBlockSize(limit == 1);
    // Read after the limit has been applied, because it is the expected value for both the
    // announced block size and the blocks received.
    int const blockSize = link.protocol.blockSize();
    QVERIFY(link.open(m_pty->first()));
    // Created before the session starts, as a spy records only what is emitted during its life.
    QSignalSpy done(&link.protocol, &AbstractAuditProtocol::transmitAuditReportDone);
    QString const out = m_dir.filePath(QStringLiteral("read.txt"));
    // Code 8 asks for 115200; the plain session starts without a rate code.
    QJsonObject const result
        = runTerminal({ eddcmp ? QStringLiteral("start:8") : QStringLiteral("start"), QStringLiteral("way"),
                          QStringLiteral("read:1"), QStringLiteral("finish") },
            { QStringLiteral("--out"), out });
    QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
    QJsonObject const way = result.value(QStringLiteral("way")).toObject();
    QCOMPARE(way.value(QStringLiteral("accepted")).toBool(), true);
    QCOMPARE(way.value(QStringLiteral("serial")).toString(), QStringLiteral("ZT000042"));
    QCOMPARE(way.value(QStringLiteral("block")).toInt(), blockSize);
    QJsonObject const read = result.value(QStringLiteral("reads")).toArray().at(0).toObject();
    QJsonArray const sizes = read.value(QStringLiteral("sizes")).toArray();
    QVERIFY(sizes.size() > 3);
    // The last block holds the remainder and may be shorter, so it is left out. The size check
    // before it ensures that at least three full blocks are compared.
    for (int i = 0; i + 1 < sizes.size(); ++i)
        QCOMPARE(sizes.at(i).toInt(), blockSize);
    // With the select flag the length is announced as 0xFFFF, meaning open, and the flag marks the
    // end. Without it the announced length has to equal what was received.
    QCOMPARE(read.value(QStringLiteral("announced")).toInt(),
        selectFlag ? 0xFFFF : read.value(QStringLiteral("length")).toInt());
    QVERIFY(result.value(QStringLiteral("finished")).toBool());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    ReportChecker checker;
    checker.add(QStringLiteral("read-out in blocks of %1").arg(blockSize), file.readAll());
    QString output;
    QVERIFY2(checker.check(&output), qPrintable(output));
    // Waits, because the terminal can be finished before this side has handled its last frames.
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(1).toString(), QStringLiteral("1234"));
    QCOMPARE(int(link.protocol.state()), 1);
    // The rate: up to 115200 for an enhanced link, and back to the default after the session.
    if (eddcmp) {
        // Two handshakes: the first agrees on code 8 in both directions, the second carries no
        // rate. A plain session has just the one without a rate.
        QCOMPARE(result.value(QStringLiteral("stacks")).toArray(),
            (QJsonArray { QJsonArray { 8, 8 }, QJsonArray { 0, 0 } }));
        QTRY_COMPARE(link.rateChanges(), (QList<int> { 115200, 9600 }));
        // Polled until the line is in the file. The STACK line is then expected to be there
        // already, so the next check does not wait.
        QTRY_VERIFY(readTextFile(dump).contains(QStringLiteral("Interface baudrate has changed:115200")));
        QVERIFY(readTextFile(dump).contains(QStringLiteral("CTRL STACK rx --- tx --- (Mbd 115200, Sbd 115200)")));
    } else {
        QCOMPARE(result.value(QStringLiteral("stacks")).toArray(), (QJsonArray { QJsonArray { 0, 0 } }));
        // Asked for also when the line already runs at it.
        QTRY_COMPARE(link.rateChanges(), (QList<int> { 9600 }));
    }
    QTRY_VERIFY(readTextFile(dump).contains(QStringLiteral("DDCMP-Slave: TX ==> DATA APP")));
    QVERIFY(readTextFile(dump).contains(QStringLiteral("FinishComm")));
    // Stops the dump before the next row removes the file and starts its own.
    link.protocol.setLogInFile(false);
    QCOMPARE(countLines(log, LogLevel::Warning, QString()), 0);
}

void tst_DdcmpLine::terminalWrites()
{
    LogLineCatcher log;
    DdcmpPtyLink link(true, false);
    // Must match the pass code given to the terminal below.
    link.protocol.m_passCode = 4711;
    QVERIFY(link.open(m_pty->first()));
    QSignalSpy started(&link.protocol, &AbstractAuditProtocol::startReceivingEvadtsFile);
    QSignalSpy buffers(&link.protocol, &AbstractAuditProtocol::receivedEvadtsBuffer);
    QSignalSpy finished(&link.protocol, &AbstractAuditProtocol::finishedReceivingEvadtsFile);
    QString const data = m_dir.filePath(QStringLiteral("written.txt"));
    QFile file(data);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 11 bytes times 60 is 660 bytes, more than the largest block named in readOuts_data, so a
    // list cannot arrive in one block.
    QByteArray const content = QByteArray("PA1*7*150\r\n").repeated(60);
    file.write(content);
    // Closed before the terminal starts, so that the buffered content is on disk when it reads the
    // file.
    file.close();
    QJsonObject const result
        = runTerminal({ QStringLiteral("start"), QStringLiteral("way"), QStringLiteral("write:1"),
                          QStringLiteral("write:2:open"), QStringLiteral("write:64:open"), QStringLiteral("finish") },
            { QStringLiteral("--data"), data, QStringLiteral("--pass"), QStringLiteral("4711") });
    QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
    QJsonArray const writes = result.value(QStringLiteral("writes")).toArray();
    QCOMPARE(writes.size(), 3);
    QCOMPARE(writes.at(0).toObject().value(QStringLiteral("accepted")).toBool(), true);
    QCOMPARE(writes.at(1).toObject().value(QStringLiteral("accepted")).toBool(), false);
    QCOMPARE(writes.at(2).toObject().value(QStringLiteral("accepted")).toBool(), true);
    // Three writes but two signals: the refused list 2 never reports a start, so entry 1 belongs
    // to list 64.
    QCOMPARE(started.size(), 2);
    QCOMPARE(started.at(1).at(0).toInt(), 64);
    QCOMPARE(finished.size(), 2);
    QByteArray received;
    for (QList<QVariant> const &arguments : qAsConst(buffers))
        received += arguments.at(0).toByteArray();
    // Both accepted writes send the same file, so the buffers joined in order give the content
    // twice, with nothing from the refused one.
    QCOMPARE(received, content + content);
    QCOMPARE(countLines(log, LogLevel::Event, QStringLiteral("configuration list 64 written")), 1);
    QTRY_COMPARE(int(link.protocol.state()), 1);
}

void tst_DdcmpLine::masterSessions_data()
{
    QTest::addColumn<bool>("eddcmp");
    QTest::newRow("plain") << false;
    QTest::newRow("enhanced") << true;
}

void tst_DdcmpLine::masterSessions()
{
    QFETCH(bool, eddcmp);
    LogLineCatcher log;
    // False makes the link the master; the two tests above pass true for the slave.
    DdcmpPtyLink link(false, eddcmp);
    QVERIFY(link.open(m_pty->first()));
    QSignalSpy done(&link.protocol, &AbstractAuditProtocol::transmitTelemetryEventDone);
    QString const out = m_dir.filePath(QStringLiteral("events.txt"));
    QProcess process;
    process.start(QStringLiteral(ZT_EVADTS_PYTHON),
        { QStringLiteral(ZT_DDCMP_TERMINAL), m_pty->second(), QStringLiteral("slave"), QStringLiteral("--out"), out,
            QStringLiteral("--idle"), QStringLiteral("2") });
    QVERIFY(process.waitForStarted(10000));
    // Opening the port drops what is already there: the session starts once the terminal listens.
    QByteArray errors;
    // Collects the output across calls, since each read empties the channel and the word may
    // arrive in pieces.
    auto const listening = [&] {
        errors += process.readAllStandardError();
        return errors.contains("ready");
    };
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 30000);
    // Long enough to spread the second event over several blocks; an event of one block could not
    // show that the select flag stays off until the end.
    QString const longName = QStringLiteral("N").repeated(1200);
    link.protocol.enqueueTelemetryEvent({ { QStringLiteral("name"), QStringLiteral("DOOR") },
        { QStringLiteral("date"), QStringLiteral("240101") }, { QStringLiteral("time"), QStringLiteral("1200") } });
    // Queued before control returns to the event loop, so both events are expected in one session
    // with a single done signal.
    link.protocol.enqueueTelemetryEvent({ { QStringLiteral("name"), longName }, { QStringLiteral("count"), 3 } });
    // Polls instead of calling waitForFinished, which would block this thread's event loop and
    // with it the link that has to answer the terminal.
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 60000);
    QJsonObject const result = parseDdcmpResult(process.readAllStandardOutput());
    QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), true);
    QCOMPARE(int(link.protocol.state()), 10);
    QJsonArray const sessions = result.value(QStringLiteral("sessions")).toArray();
    QCOMPARE(sessions.size(), 1);
    QJsonObject const session = sessions.at(0).toObject();
    QVERIFY(session.value(QStringLiteral("finished")).toBool());
    // The data of a who-are-you command: 3 leading bytes, two words, 6 date bytes and 3 closing
    // bytes make 16.
    QCOMPARE(session.value(QStringLiteral("way")).toObject().value(QStringLiteral("length")).toInt(), 16);
    if (eddcmp) {
        // The first START offers code 8, the second, at the new rate, carries 0. Unlike the slave
        // in readOuts, the master has not asked for the default rate again by this point.
        QCOMPARE(session.value(QStringLiteral("starts")).toArray(), (QJsonArray { 8, 0 }));
        QCOMPARE(result.value(QStringLiteral("rates")).toArray(), (QJsonArray { 9600, 115200 }));
        QCOMPARE(link.rateChanges(), (QList<int> { 115200 }));
    } else {
        QCOMPARE(session.value(QStringLiteral("starts")).toArray(), (QJsonArray { 0 }));
        QVERIFY(link.rateChanges().isEmpty());
    }
    // Two events, each announced open and ended by the select flag on its last block only.
    QJsonArray const events = session.value(QStringLiteral("events")).toArray();
    QCOMPARE(events.size(), 2);
    for (QJsonValue const &value : events) {
        QJsonObject const event = value.toObject();
        QCOMPARE(event.value(QStringLiteral("list")).toInt(), 1);
        QCOMPARE(event.value(QStringLiteral("announced")).toInt(), 0xFFFF);
        QJsonArray const selects = event.value(QStringLiteral("selects")).toArray();
        for (int i = 0; i < selects.size(); ++i)
            QCOMPARE(selects.at(i).toBool(), i == selects.size() - 1);
    }
    QVERIFY(events.at(1).toObject().value(QStringLiteral("sizes")).toArray().size() >= 5);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray const data = file.readAll();
    // The file holds both reports end to end, each opening with DXS. Searching from 1 skips the
    // one at the very start and finds where the second begins, so that each can be checked as a
    // report of its own.
    int const second = data.indexOf("DXS", 1);
    QVERIFY(second > 0);
    ReportChecker checker;
    checker.add(QStringLiteral("first event"), data.left(second));
    checker.add(QStringLiteral("second event"), data.mid(second));
    QString output;
    QVERIFY2(checker.check(&output), qPrintable(output));
    QVERIFY(data.left(second).contains("DOOR"));
    QVERIFY(data.mid(second).contains(longName.toLatin1()));
    QCOMPARE(countLines(log, LogLevel::Warning, QString()), 0);
}

// Provides a QCoreApplication without a GUI; its event handling is what the polling macros and
// QProcess rely on.
QTEST_GUILESS_MAIN(tst_DdcmpLine)
#include "tst_ddcmpline.moc"
