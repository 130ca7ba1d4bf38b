/*
 * Puts faults on a DDCMP line and checks that the receiving protocol reports them and recovers.
 * Each data row is a script for a terminal at one end of a pseudo-terminal pair, while the real
 * protocol listens at the other end. After the fault the script finishes a normal read, and the
 * report that arrives is checked for content. The silent terminal is the exception: there the
 * protocol has to give up and reset without a report.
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

class tst_DdcmpFaults : public PtyTestCase
{
    Q_OBJECT

public:
    tst_DdcmpFaults()
        : PtyTestCase("socat is not installed: the DDCMP line tests need a pseudo-terminal pair")
    {
    }

private slots:
    void faults_data();
    void faults();

private:
    QJsonObject runTerminal(QStringList const &steps, QStringList const &options);
};

// The terminal takes the second end of the pair; faults() opens the first for the protocol, and it
// has to do so before calling this.
QJsonObject tst_DdcmpFaults::runTerminal(QStringList const &steps, QStringList const &options)
{
    return runDdcmpTerminal(m_pty->second(), steps, options);
}

// A row holds the script, the warning it must cause and, where the terminal's own view matters,
// the key of the entry to look at in its result. Rows without a key are judged by the warning and
// the report alone.
void tst_DdcmpFaults::faults_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("key");
    // The common ending of the rows that recover. As + binds tighter than <<, it is joined to the
    // steps before the list goes into the column.
    QStringList const good { QStringLiteral("read:1"), QStringLiteral("finish") };
    QTest::newRow("bad header CRC") << QStringList { QStringLiteral("start"), QStringLiteral("badheader"),
        QStringLiteral("way") }
            + good << QStringLiteral("Bad header checksum, dropping frame")
                                    << QString();
    QTest::newRow("bad data CRC") << QStringList { QStringLiteral("start"), QStringLiteral("baddata"),
        QStringLiteral("way") }
            + good << QStringLiteral("Bad checksum in frame !")
                                  << QString();
    QTest::newRow("repeated frame") << QStringList { QStringLiteral("start"), QStringLiteral("way"),
        QStringLiteral("repeat") }
            + good << QStringLiteral("already received, will resend frames with this RX number")
                                    << QStringLiteral("repeated");
    // The NAK resets the protocol, so the script has to go through start and way once more before
    // the normal ending; the row after this one does the same.
    QTest::newRow("NAK") << QStringList { QStringLiteral("start"), QStringLiteral("way"), QStringLiteral("nak"),
        QStringLiteral("read:1"), QStringLiteral("start"), QStringLiteral("way") }
            + good << QStringLiteral("Got a NAK, will reset protocol")
                         << QString();
    QTest::newRow("START out of turn") << QStringList { QStringLiteral("start"), QStringLiteral("way"),
        QStringLiteral("stray"), QStringLiteral("start"), QStringLiteral("way") }
            + good << QStringLiteral("Got Start command while in state")
                                       << QStringLiteral("strayAnswered");
    QTest::newRow("huge count") << QStringList { QStringLiteral("start"), QStringLiteral("way"),
        QStringLiteral("huge") }
            + good << QStringLiteral("Frame is too long, dropping data")
                                << QStringLiteral("hugeAnswered");
    // Leaves out the common ending, since no report can be completed.
    QTest::newRow("silence") << QStringList { QStringLiteral("start"), QStringLiteral("way"), QStringLiteral("silence"),
        QStringLiteral("read:1") }
                             << QStringLiteral("Too many frame timeouts, will reset protocol") << QString();
}

void tst_DdcmpFaults::faults()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, warning);
    QFETCH(QString, key);
    LogLineCatcher log;
    DdcmpPtyLink link(true, false, 40);
    link.protocol.setExtendACKTimeout(false);
    QVERIFY(link.open(m_pty->first()));
    // Created before the terminal runs, so that a report finished during the run is not missed.
    QSignalSpy done(&link.protocol, &AbstractAuditProtocol::transmitAuditReportDone);
    QString const out = m_dir.filePath(QStringLiteral("fault.txt"));
    // Each row writes to the same name; without the removal a report left by the row before could
    // be taken for this one's.
    QFile::remove(out);
    QJsonObject const result = runTerminal(steps, { QStringLiteral("--out"), out });
    QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
    // At least once: after a bad header the receiver hunts for the next frame start, and a byte of the dropped
    // frame's data or CRC (which carry the terminal's clock) may look like one and be judged again.
    int const warned = countLines(log, LogLevel::Warning, Log::Statistics, warning);
    if (warning.startsWith(QLatin1String("Bad header")))
        QVERIFY2(warned >= 1 && warned <= 2, qPrintable(QString::number(warned)));
    else
        QCOMPARE(warned, 1);
    if (key == QLatin1String("repeated")) {
        // The acknowledgement and the response for that number, again.
        QJsonArray const repeated = result.value(key).toArray();
        QCOMPARE(repeated.size(), 2);
        QVERIFY(repeated.at(0).toString().startsWith(QLatin1String("ACK")));
        QVERIFY(repeated.at(1).toString().startsWith(QLatin1String("DATA")));
    } else if (!key.isEmpty()) {
        // The terminal notes whether its stray or oversized frame was answered, and it must not
        // have been.
        QCOMPARE(result.value(key).toBool(), false);
    }
    if (steps.contains(QStringLiteral("silence"))) {
        // The block, retransmitted until the attempts run out, then the reset.
        QJsonObject const read = result.value(QStringLiteral("reads")).toArray().at(0).toObject();
        // The terminal counts repeats only, so the first transmission of the block is not among
        // the four.
        QCOMPARE(read.value(QStringLiteral("repeats")).toInt(), 4);
        QTRY_COMPARE(int(link.protocol.state()), 1);
        QCOMPARE(done.size(), 0);
        return;
    }
    // The terminal may be done before the protocol has closed its side, so the signal is waited
    // for.
    QTRY_COMPARE(done.size(), 1);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    ReportChecker checker;
    // The row name labels the report, so that the checker's output can be matched to the fault.
    checker.add(QString::fromLatin1(QTest::currentDataTag()), file.readAll());
    QString output;
    QVERIFY2(checker.check(&output), qPrintable(output));
}

QTEST_GUILESS_MAIN(tst_DdcmpFaults)
#include "tst_ddcmpfaults.moc"
