/*
 * Feeds event ids, activity codes, single event lines and whole buffers to the static functions of
 * AbstractEvadts and compares what they return and log. Each test function is paired with a _data
 * function whose rows Qt Test runs one at a time. The line and buffer tests create a
 * LogLineCatcher before the call and read the Info and Warning messages back from it afterwards. A
 * changed wording, order or number of log lines therefore fails here even when the return value
 * stays the same.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"

#include "AbstractEvadts.h"
#include "Log.h"
#include "LogNode.h"

#include <QTest>

class tst_EvadtsEventNames : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the first test function, so the log node has been
    // requested before a catcher is created.
    void initTestCase() { LogNode::instance(); }
    void eventName_data();
    void eventName();
    void activity_data();
    void activity();
    void eventLines_data();
    void eventLines();
    void buffers_data();
    void buffers();
};

// The rows fix which entry wins when several could match. An id with a text of its own must not be
// swallowed by the shorter entry it starts with, and an id without one takes the text of the
// shorter entry.
void tst_EvadtsEventNames::eventName_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");

    QTest::newRow("first") << "EGS_1"
                           << "Door opened";
    QTest::newRow("EFG_3 before EFG") << "EFG_3"
                                      << "Air break leak";
    QTest::newRow("EFG_2 before EFG") << "EFG_2"
                                      << "Air break CDV";
    // EFG_2 and EFG_3 have their own texts; EFG_1 has none and gets the general EFG text.
    QTest::newRow("EFG_1 falls to EFG") << "EFG_1"
                                        << "Air break timeout";
    QTest::newRow("EDK_1 before EDK") << "EDK_1"
                                      << "Instant boiler error";
    QTest::newRow("EDK_2 falls to EDK") << "EDK_2"
                                        << "Espresso boiler error";
    // The id is ECA_12, not ECA_1: it has to match by its beginning, and the longer ECA_1 has to
    // win over ECA, whose text the next row expects.
    QTest::newRow("ECA_1 before ECA") << "ECA_12"
                                      << "Mosfet short circuit error";
    QTest::newRow("ECA") << "ECA_2"
                         << "Short circuit error";
    QTest::newRow("EK2U not EKU") << "EK2U"
                                  << "Cashless 2 error";
    QTest::newRow("EDT_E1 not EDT_1") << "EDT_E1"
                                      << "Grinder error";
    QTest::newRow("EDT_2") << "EDT_2"
                           << "No coffee 2";
    QTest::newRow("doser 9") << "EDI_9"
                             << "Doser 9 error";
    QTest::newRow("mixer 6") << "EDD_6"
                             << "Mixer 6 error";
    // The mixers end at 6. An id without a text comes back unchanged, so the caller still has
    // something to show.
    QTest::newRow("mixer 7 unknown") << "EDD_7"
                                     << "EDD_7";
    QTest::newRow("pump 7") << "EFN_7"
                            << "Pump 7 error";
    QTest::newRow("empty doser 7") << "ELE_7"
                                   << "Empty doser 7 error";
    QTest::newRow("milk") << "ELE_8"
                          << "Milk Level";
    QTest::newRow("ELE_9 unknown") << "ELE_9"
                                   << "ELE_9";
    QTest::newRow("EE prefix") << "EE_3"
                               << "Espresso group error";
    QTest::newRow("odd spelling") << "EDP"
                                  << "Boilder leak error";
    QTest::newRow("customisation start") << "PUX_12"
                                         << "Start beverage erogation";
    QTest::newRow("customisation failure") << "IRA_3"
                                           << "Failed beverage erogation";
    QTest::newRow("last") << "OA1C"
                          << "Specific product filled";
    // With the first letters in lower case the id of the first row is unknown and is handed back
    // as it is.
    QTest::newRow("case-sensitive") << "egs_1"
                                    << "egs_1";
    QTest::newRow("unknown") << "XYZ"
                             << "XYZ";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_EvadtsEventNames::eventName()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QCOMPARE(AbstractEvadts::eventNameFromId(id), name);
}

// Only 0 and 1 are valid activities; other numbers, negative ones included, have a text of their
// own.
void tst_EvadtsEventNames::activity_data()
{
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << "0"
                       << "Inactive";
    QTest::newRow("1") << "1"
                       << "Active";
    QTest::newRow("2") << "2"
                       << "Invalid activity";
    QTest::newRow("-1") << "-1"
                        << "Invalid activity";
    // Text that is no number reads like 0, not like an invalid number; the empty text does the
    // same.
    QTest::newRow("not a number") << "x"
                                  << "Inactive";
    QTest::newRow("empty") << ""
                           << "Inactive";
}

void tst_EvadtsEventNames::activity()
{
    QFETCH(QString, activity);
    QFETCH(QString, text);
    QCOMPARE(AbstractEvadts::eventActivityString(activity), text);
}

// An event line is accepted with exactly seven fields, counting the block name. The infos column
// lists the expected Info messages in order, and an empty warning column means that no warning may
// appear.
void tst_EvadtsEventNames::eventLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("infos");
    QTest::addColumn<QString>("warning");

    QTest::newRow("EA1") << "EA1*EGS_1*261217*083005*3*180000*door" << true
                         << QStringList { "Got evadts event:", " - id                   : \"Door opened\"",
                                " - date                 : \"261217\"", " - time                 : \"083005\"",
                                " - duration (mins)      : \"3\"", " - duration (ms)        : \"180000\"",
                                " - user defined 1       : \"door\"" }
                         << "";
    // The output order is not the field order: the sixth field, 1, is logged first as Active, then
    // the seventh, 12, as the total duration, and only then the counts 4 and 9. The closing empty
    // entry stands for an empty message, which counts as a line too.
    QTest::newRow("EA2") << "EA2*EGS_1*4*9*user*1*12" << true
                         << QStringList { " - activity             : \"Active\"", " - total duration (mins): \"12\"",
                                " - count (LR)           : \"4\"", " - count (SI)           : \"9\"",
                                " - user defined 2       : \"user\"", "" }
                         << "";
    // One field short, the line is refused before anything is logged at Info level, so no
    // half-printed event appears.
    QTest::newRow("EA1 six fields") << "EA1*EGS_1*261217*083005*3*180000" << false << QStringList {}
                                    << "static bool AbstractEvadts::dumpEvadtsBlockEvent(const QString&) Failed "
                                       "parsing evadts event, wrong number of data elements";
    QTest::newRow("EA2 eight fields") << "EA2*EGS_1*4*9*user*1*12*x" << false << QStringList {}
                                      << "wrong number of data elements";
    // An unknown block name gets its own warning, which quotes the whole line and not just the
    // name.
    QTest::newRow("EA3") << "EA3*5*261217" << false << QStringList {}
                         << "static bool AbstractEvadts::dumpEvadtsBlockEvent(const QString&) Don't know how to parse "
                            "event with name \"EA3*5*261217\"";
}

void tst_EvadtsEventNames::eventLines()
{
    QFETCH(QString, line);
    QFETCH(bool, result);
    QFETCH(QStringList, infos);
    QFETCH(QString, warning);

    // The catcher has to exist before the call whose messages it is to collect.
    LogLineCatcher catcher;
    QCOMPARE(AbstractEvadts::dumpEvadtsBlockEvent(line), result);
    QStringList const info = caughtMessages(catcher, LogLevel::Info);
    // QCOMPARE leaves the function on a mismatch, so the loop below cannot index past the end of
    // info.
    QCOMPARE(info.size(), infos.size());
    for (int i = 0; i < infos.size(); ++i)
        QVERIFY2(info.at(i).trimmed() == infos.at(i).trimmed(), qPrintable(info.at(i)));
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    // A refused line gives one warning, an accepted one none; the check below may therefore take
    // the first entry.
    QCOMPARE(warnings.size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QVERIFY2(warnings.first().contains(warning), qPrintable(warnings.first()));
    // Checks the lines of every level caught, not only Info and Warning: each must carry the
    // Statistics module.
    for (LogLineCatcher::Line const &caught : catcher.lines)
        QVERIFY(caught.modules.contains(Log::Statistics));
}

void tst_EvadtsEventNames::buffers_data()
{
    // A length of -1 stands for the full size of the buffer. The eventHeaders column is the number
    // of events that get as far as their first Info line.
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("eventHeaders");
    QTest::addColumn<QStringList>("warnings");

    // Seven fields, so the event is valid, and EFG_3 gives the text "Air break leak" that
    // buffers() looks for.
    QByteArray const event = "EA1*EFG_3*261217*083005*3*180000*x";
    QTest::newRow("lines") << QByteArray("DXS*1\r\n" + event + "\r\nSE*1\r\n") << -1 << true << 1 << QStringList {};
    // Two CR LF in a row enclose an empty block. It is warned about, but the buffer as a whole
    // still succeeds.
    QTest::newRow("empty line") << QByteArray("DXS*1\r\n\r\nSE*1\r\n") << -1 << true << 0
                                << QStringList { "static bool AbstractEvadts::dumpEvadtsBlock(const char*, int) Empty "
                                                 "data!" };
    // A block ends at CR LF. With LF alone the valid event is passed over without a warning, and
    // so is the unfinished text in the next row.
    QTest::newRow("no CR LF") << QByteArray(event + "\n") << -1 << true << 0 << QStringList {};
    QTest::newRow("text after the last line end")
        << QByteArray("DXS*1\r\n" + event) << -1 << true << 0 << QStringList {};
    // The length covers the event behind the zero byte, yet it is not read: the text ends at the
    // first zero byte.
    QTest::newRow("after a zero byte") << QByteArray("DXS*1\r\n") + QByteArray(1, '\0') + event + "\r\n"
                                       << -1 << true << 0 << QStringList {};
    QTest::newRow("zero length") << QByteArray("DXS*1\r\n") << 0 << false << 0
                                 << QStringList { "static bool AbstractEvadts::dumpEvadtsBuffer(const char*, int) "
                                                  "Invalid buffer size !" };
    // The result speaks for the buffer, not for its events: a malformed event leaves a warning
    // while the call still returns true.
    QTest::newRow("wrong event") << QByteArray("EA1*EGS\r\n") << -1 << true << 0
                                 << QStringList { "wrong number of data elements" };
}

void tst_EvadtsEventNames::buffers()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, length);
    QFETCH(bool, result);
    QFETCH(int, eventHeaders);
    QFETCH(QStringList, warnings);

    LogLineCatcher catcher;
    // Turns the -1 of the rows into the real size; the zero length row passes its 0 through.
    QCOMPARE(AbstractEvadts::dumpEvadtsBuffer(buffer.constData(), length < 0 ? buffer.size() : length), result);
    QCOMPARE(caughtMessages(catcher, LogLevel::Info).filter("Got evadts event:").size(), eventHeaders);
    if (eventHeaders)
        QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Info), "Air break leak"));
    QStringList const caught = caughtMessages(catcher, LogLevel::Warning);
    // Equal sizes are required first, so that warnings are compared pair by pair and in order
    // below.
    QCOMPARE(caught.size(), warnings.size());
    for (int i = 0; i < warnings.size(); ++i)
        QVERIFY2(caught.at(i).contains(warnings.at(i)), qPrintable(caught.at(i)));
}

// Supplies main() with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_EvadtsEventNames)

#include "tst_evadtseventnames.moc"
