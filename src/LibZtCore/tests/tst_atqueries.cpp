/*
 * Checks which AT commands the executor picks for each modem model and how it turns the answers
 * into values. One large table drives queries(): a row prepares the fake modem, names a query for
 * runQuery(), and states the result, the exchanges and the number of pauses it must lead to. A row
 * may replace single answers to reach an edge of the parsing; otherwise the modem answers as its
 * family does. A second, small table checks the log lines the queries write themselves. Every row
 * gets a new terminal pair and modem, so replaced answers and spent attempts do not carry over.
 */
#include "FakeModem.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "PtyPair.h"
#include "RecordingATExecutor.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace tstatqueries {

// One answer set for a command, in place of the personality's.
struct Reply
{
    // The command as the modem matches it, without the carriage return the executor adds.
    QByteArray command;
    // The raw answer, with its line ends and final code; most rows build it with
    // FakeModem::answer(). It stays empty when the modem is to be silent.
    QByteArray bytes;
    // With the defaults a row needs only the command and the bytes: the answer then comes whole
    // and without delay.
    FakeModem::Behaviour behaviour = FakeModem::Whole;
    int delayMs = 0;
};
using Replies = QList<Reply>;

} // namespace tstatqueries

// Must stand outside the namespace and before the table that uses the type. Declaring the element
// is enough: Qt then handles a QList of it as well, which is what the column holds.
Q_DECLARE_METATYPE(tstatqueries::Reply)

// The queries of the AT executor against a fake modem of each family: the commands written, their time-outs,
// the pauses between them, and the values taken from the answers.
class TestATQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void queries_data();
    void queries();
    void logLines_data();
    void logLines();

private:
    // Order matters: the modem runs on one end of the pair, so it is started after it and released
    // before it.
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<FakeModem> m_modem;
};

void TestATQueries::initTestCase()
{
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the pseudo-terminals");
}

void TestATQueries::init()
{
    m_pty = std::make_unique<PtyPair>();
    QVERIFY2(m_pty->start(), qPrintable(m_pty->error()));
    m_modem = std::make_unique<FakeModem>();
    QVERIFY2(m_modem->start(m_pty->second()), qPrintable(m_modem->error()));
}

void TestATQueries::cleanup()
{
    m_modem.reset();
    m_pty.reset();
}

void TestATQueries::queries_data()
{
    using namespace modem3Gnamespace;
    using R = tstatqueries::Replies;
    using X = QStringList;
    // The family is how the fake modem behaves, the model is what the executor is told. They are
    // kept apart because several models can meet the same behaviour, such as GenericModem and
    // NoModem with the generic family.
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("echo");
    // -1: a SIM without PIN; 0: one that asks for its PUK; above: one that asks for its PIN, with these attempts.
    QTest::addColumn<int>("sim");
    QTest::addColumn<tstatqueries::Replies>("replies");
    QTest::addColumn<QString>("query");
    // Four fields, as result, number, first text and second text. "1|17|untouched|untouched" is a
    // success with the number 17 and no text written; "1|-100|222|01" is a success with two texts
    // and no number.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("exchanges");
    // The number of pauses, not their length; queries() expects 500 ms for each.
    QTest::addColumn<int>("pauses");

    // Builds an answer from its text and final code. a("", "ERROR") is a refusal without any text,
    // while a("+CSQ: 17") is followed by OK.
    auto const a = [](QByteArray const &text, QByteArray const &code = "OK") { return FakeModem::answer(text, code); };
    int const telit = FakeModem::Telit;
    int const h380 = FakeModem::FibocomH380;
    int const l830 = FakeModem::FibocomL830;
    int const nl668 = FakeModem::FibocomNL668;
    int const quectel = FakeModem::Quectel;
    int const generic = FakeModem::Generic;

    // SIM states, in the order their texts are tested: "SIM PIN2" before "SIM PIN", "SIM PUK2" before "SIM PUK".
    X const cpin { "AT+CPIN? 100" };
    QTest::newRow("sim ready") << quectel << int(QuectelEG25G) << true << -1 << R {} << "simStatus"
                               << "1|0|untouched|untouched" << cpin << 0;
    QTest::newRow("sim asks its pin") << telit << int(TelitHE910D) << false << 3 << R {} << "simStatus"
                                      << "1|1|untouched|untouched" << cpin << 0;
    // "SIM PIN" is also the beginning of "SIM PIN2", so testing the shorter text first would give
    // 1 instead of 2.
    QTest::newRow("sim pin2") << telit << int(TelitHE910D) << false << -1 << R { { "AT+CPIN?", a("+CPIN: SIM PIN2") } }
                              << "simStatus"
                              << "1|2|untouched|untouched" << cpin << 0;
    QTest::newRow("sim asks its puk") << h380 << int(FibocomH380GL) << true << 0 << R {} << "simStatus"
                                      << "1|3|untouched|untouched" << cpin << 0;
    QTest::newRow("sim puk2") << h380 << int(FibocomH380GL) << false << -1 << R { { "AT+CPIN?", a("+CPIN: SIM PUK2") } }
                              << "simStatus"
                              << "1|4|untouched|untouched" << cpin << 0;
    QTest::newRow("sim not inserted, verbose")
        << nl668 << int(FibocomNL668) << false << -1 << R { { "AT+CPIN?", a("", "+CME ERROR: SIM not inserted") } }
        << "simStatus"
        << "1|5|untouched|untouched" << cpin << 0;
    // An answer made to hold both texts. "SIM not inserted" must win over READY, or a missing SIM
    // would be taken for a usable one.
    QTest::newRow("not inserted tested before ready")
        << nl668 << int(FibocomNL668) << false << -1
        << R { { "AT+CPIN?", a("+CPIN: READY", "+CME ERROR: SIM not inserted") } } << "simStatus"
        << "1|5|untouched|untouched" << cpin << 0;
    QTest::newRow("sim error only") << quectel << int(QuectelEG25G) << false << -1
                                    << R { { "AT+CPIN?", a("", "ERROR") } } << "simStatus"
                                    << "1|6|untouched|untouched" << cpin << 0;
    // Silence is treated like an ERROR: the exchange went well, so the result is 1, and the number
    // 6 says that no state was recognised. A port that cannot be opened gives the result 0
    // instead.
    QTest::newRow("sim silent") << quectel << int(QuectelEG25G) << false << -1
                                << R { { "AT+CPIN?", QByteArray(), FakeModem::Silent } } << "simStatus"
                                << "1|6|untouched|untouched" << cpin << 0;

    // PIN attempts left, per family.
    QTest::newRow("chance telit") << telit << int(TelitHE910D) << true << 3 << R {} << "chanceLeft"
                                  << "1|3|untouched|untouched" << X { "AT#PCT 100" } << 0;
    QTest::newRow("chance h380") << h380 << int(FibocomH380GL) << false << 2 << R {} << "chanceLeft"
                                 << "1|2|untouched|untouched" << X { "AT+TPIN? 100" } << 0;
    QTest::newRow("chance l830") << l830 << int(FibocomL830EB11) << true << 1 << R {} << "chanceLeft"
                                 << "1|1|untouched|untouched" << X { "AT+TPIN? 100" } << 0;
    QTest::newRow("chance nl668") << nl668 << int(FibocomNL668) << false << 3 << R {} << "chanceLeft"
                                  << "1|3|untouched|untouched" << X { "AT+TPIN? 100" } << 0;
    // The modem reports the PIN and PUK attempts in one answer. The expected 3 is the PIN's;
    // taking the other count would give 10.
    QTest::newRow("chance quectel: 3 pin and 10 puk attempts")
        << quectel << int(QuectelEG25G) << true << 3 << R {} << "chanceLeft"
        << "1|3|untouched|untouched" << X { "AT+QPINC? 100" } << 0;
    // The count is taken only when a comma follows it. Here the 3 ends the line, so the query
    // fails with -1 although the digit is there.
    QTest::newRow("chance quectel without its second comma")
        << quectel << int(QuectelEG25G) << false << 3 << R { { "AT+QPINC?", a("+QPINC: \"SC\",3") } } << "chanceLeft"
        << "0|-1|untouched|untouched" << X { "AT+QPINC? 100" } << 0;
    // The same rule for the AT+TPIN? answer: the 2 has no comma behind it and is not accepted.
    QTest::newRow("chance fibocom without comma")
        << l830 << int(FibocomL830EB11) << false << 3 << R { { "AT+TPIN?", a("+TPIN: 2") } } << "chanceLeft"
        << "0|-1|untouched|untouched" << X { "AT+TPIN? 100" } << 0;
    QTest::newRow("chance telit error") << telit << int(TelitHE910D) << false << 3 << R { { "AT#PCT", a("", "ERROR") } }
                                        << "chanceLeft"
                                        << "0|-1|untouched|untouched" << X { "AT#PCT 100" } << 0;
    // No command is known for this model, so the exchange list is empty and the query fails
    // without touching the line, as it does for NoModem below.
    QTest::newRow("chance generic sends nothing") << generic << int(GenericModem) << false << 3 << R {} << "chanceLeft"
                                                  << "0|-1|untouched|untouched" << X {} << 0;
    QTest::newRow("chance no modem sends nothing") << generic << int(NoModem) << false << 3 << R {} << "chanceLeft"
                                                   << "0|-1|untouched|untouched" << X {} << 0;

    // Operator: the names' format first, then up to three attempts; a line without a name costs a pause.
    QTest::newRow("operator") << telit << int(TelitHE910D) << true << -1 << R {} << "plmn"
                              << "1|-100|\"I TIM\"|untouched" << X { "AT+COPS=3,0 100", "AT+COPS? 100" } << 0;
    // The first line, "+COPS: 0", has no name and costs the pause; the second gives the name
    // without a new exchange. The name is the last field here, so the line's carriage return stays
    // attached to it.
    QTest::newRow("operator named on the next line")
        << quectel << int(QuectelEG25G) << false << -1
        << R { { "AT+COPS?", a("+COPS: 0\r\n+COPS: 1,0,\"vodafone IT\"") } } << "plmn"
        << "1|-100|\"vodafone IT\"\r|untouched" << X { "AT+COPS=3,0 100", "AT+COPS? 100" } << 1;
    // The SIM still waits for its PIN, so each of the three answers has an operator line without a
    // name: three attempts and three pauses.
    QTest::newRow("operator never named: not registered")
        << quectel << int(QuectelEG25G) << true << 3 << R {} << "plmn"
        << "0|-100|untouched|untouched" << X { "AT+COPS=3,0 100", "AT+COPS? 100", "AT+COPS? 100", "AT+COPS? 100" } << 3;
    // A refusal has no operator line at all, so the three attempts follow one another without a
    // pause.
    QTest::newRow("operator refused") << nl668 << int(FibocomNL668) << false << -1
                                      << R { { "AT+COPS?", a("", "ERROR") } } << "plmn"
                                      << "0|-100|untouched|untouched"
                                      << X { "AT+COPS=3,0 100", "AT+COPS? 100", "AT+COPS? 100", "AT+COPS? 100" } << 0;

    // Country and network codes: the numeric format, a pause, the operator.
    X const codes { "AT+COPS=3,2 100", "AT+COPS? 100" };
    // The first three digits are the country and the rest the network, so 22201 gives 222 and 01.
    // The pause lies between the format command and the question, and is therefore expected in
    // every row of this query.
    QTest::newRow("codes of a long numeric operator") << quectel << int(QuectelEG25G) << true << -1 << R {} << "mccMnc"
                                                      << "1|-100|222|01" << codes << 1;
    // Four digits and the line's carriage return are no country and network code.
    QTest::newRow("codes of the next line")
        << h380 << int(FibocomH380GL) << false << -1
        << R { { "AT+COPS?", a("+COPS: 0,2,\"2220\"\r\n+COPS: 0,2,\"310410\",7") } } << "mccMnc"
        << "1|-100|310|410" << codes << 1;
    // Four digits are too few for a country and a network, and with no further line to try the
    // query fails.
    QTest::newRow("codes of a short numeric operator")
        << h380 << int(FibocomH380GL) << false << -1 << R { { "AT+COPS?", a("+COPS: 0,2,\"2220\",7") } } << "mccMnc"
        << "0|-100|untouched|untouched" << codes << 1;
    // Unlike the operator's name, the codes are asked for once only, so a modem that is not
    // registered leads to a failure after two exchanges.
    QTest::newRow("codes without operator") << telit << int(TelitHE910D) << false << 3 << R {} << "mccMnc"
                                            << "0|-100|untouched|untouched" << codes << 1;

    // Identities and signal.
    QTest::newRow("imsi") << nl668 << int(FibocomNL668) << true << -1 << R {} << "imsi"
                          << "1|-100|222017654321098|untouched" << X { "AT+CIMI? 100" } << 0;
    // The locked SIM does not give its IMSI, so the query fails and leaves the text alone. The
    // IMEI in the next row belongs to the modem and can be read while the PIN is still asked for.
    QTest::newRow("imsi of a locked sim") << nl668 << int(FibocomNL668) << false << 3 << R {} << "imsi"
                                          << "0|-100|untouched|untouched" << X { "AT+CIMI? 100" } << 0;
    QTest::newRow("imei") << l830 << int(FibocomL830EB11) << true << 3 << R {} << "imei"
                          << "1|-100|356938035643809|untouched" << X { "AT+CGSN? 100" } << 0;
    QTest::newRow("rssi") << telit << int(TelitHE910D) << true << -1 << R {} << "rssi"
                          << "1|17|untouched|untouched" << X { "AT+CSQ 100" } << 0;
    // The 99 is passed on with the result 1: the query does not filter it, so callers must treat
    // it as "no value" themselves.
    QTest::newRow("rssi: no signal value") << telit << int(TelitHE910D) << false << 3 << R {} << "rssi"
                                           << "1|99|untouched|untouched" << X { "AT+CSQ 100" } << 0;
    // The value counts only with a comma behind it. This also protects against a cut answer, where
    // 17 might be the beginning of something longer.
    QTest::newRow("rssi without comma") << generic << int(GenericModem) << false << -1
                                        << R { { "AT+CSQ", a("+CSQ: 17") } } << "rssi"
                                        << "0|-100|untouched|untouched" << X { "AT+CSQ 100" } << 0;
    // The exchange reports success even for a cut answer, so it is the parsing that has to notice
    // that the value is incomplete.
    QTest::newRow("rssi of half an answer") << generic << int(GenericModem) << false << -1
                                            << R { { "AT+CSQ", a("+CSQ: 17,99"), FakeModem::Half } } << "rssi"
                                            << "0|-100|untouched|untouched" << X { "AT+CSQ 100" } << 0;

    // Registration: location information switched on, then asked; the last matching line wins.
    X const creg { "AT+CREG=2 100", "AT+CREG? 100" };
    // The result of this query is the roaming flag, so 0 means registered at home here and not a
    // failure; the area and the cell are filled in all the same.
    QTest::newRow("registered at home") << telit << int(TelitHE910D) << true << -1 << R {} << "creg"
                                        << "0|-100|1A2B|00C0FFEE" << creg << 0;
    // The second field is the registration state: 5 is roaming, 1 is the home network.
    QTest::newRow("registered roaming") << quectel << int(QuectelEG25G) << false << -1
                                        << R { { "AT+CREG?", a("+CREG: 2,5,\"1A2B\",\"00C0FFEE\",7") } } << "creg"
                                        << "1|-100|1A2B|00C0FFEE" << creg << 0;
    QTest::newRow("roaming without location")
        << quectel << int(QuectelEG25G) << false << -1 << R { { "AT+CREG?", a("+CREG: 2,5") } } << "creg"
        << "1|-100||" << creg << 0;
    // The refusal of AT+CREG=2 is not fatal. The state is still asked for, and the texts stay
    // empty because the answer has no location.
    QTest::newRow("location not switched on")
        << h380 << int(FibocomH380GL) << false << -1 << R { { "AT+CREG=2", a("", "ERROR") } } << "creg"
        << "0|-100||" << creg << 0;
    // The second line changes the state from 5 to 1, so the result is 0. It has no location
    // fields, so the area and cell of the first line remain; the cell ends its line and keeps the
    // carriage return.
    QTest::newRow("last line wins") << h380 << int(FibocomH380GL) << false << -1
                                    << R { { "AT+CREG?", a("+CREG: 2,5,\"1A2B\",\"0001\"\r\n+CREG: 2,1") } } << "creg"
                                    << "0|-100|1A2B|0001\r" << creg << 0;
    // A line with the right beginning but without a state must give the defaults, and must not be
    // read past its last field.
    QTest::newRow("too few fields") << h380 << int(FibocomH380GL) << false << -1 << R { { "AT+CREG?", a("+CREG:,") } }
                                    << "creg"
                                    << "0|-100||" << creg << 0;

    // Manufacturer, model and firmware per family.
    QTest::newRow("telit manufacturer") << telit << int(TelitHE910D) << true << -1 << R {} << "manufacturer"
                                        << "1|-100|Telit\r|untouched" << X { "AT#CGMI 60" } << 0;
    QTest::newRow("telit model") << telit << int(TelitHE910D) << false << -1 << R {} << "model"
                                 << "1|-100|HE910-D\r|untouched" << X { "AT#CGMM 60" } << 0;
    QTest::newRow("telit firmware") << telit << int(TelitHE910D) << true << -1 << R {} << "firmware"
                                    << "1|-100|12.00.024\r|untouched" << X { "AT#CGMR 60" } << 0;
    QTest::newRow("telit identity refused")
        << telit << int(TelitHE910D) << false << -1 << R { { "AT#CGMI", a("", "ERROR") } } << "manufacturer"
        << "0|-100|untouched|untouched" << X { "AT#CGMI 60" } << 0;
    // For the H380 and L830 the value is taken from between quotes, so it comes without a carriage
    // return, unlike that of the other families.
    QTest::newRow("h380 manufacturer") << h380 << int(FibocomH380GL) << true << -1 << R {} << "manufacturer"
                                       << "1|-100|Fibocom|untouched" << X { "AT+CGMI 60" } << 0;
    QTest::newRow("h380 model") << h380 << int(FibocomH380GL) << false << -1 << R {} << "model"
                                << "1|-100|H380-GL|untouched" << X { "AT+CGMM 60" } << 0;
    QTest::newRow("h380 firmware") << h380 << int(FibocomH380GL) << true << -1 << R {} << "firmware"
                                   << "1|-100|H380.01.02.00|untouched" << X { "AT+CGMR 60" } << 0;
    QTest::newRow("l830 manufacturer") << l830 << int(FibocomL830EB11) << false << -1 << R {} << "manufacturer"
                                       << "1|-100|Fibocom|untouched" << X { "AT+CGMI 60" } << 0;
    QTest::newRow("l830 model") << l830 << int(FibocomL830EB11) << true << -1 << R {} << "model"
                                << "1|-100|L830-EB-11|untouched" << X { "AT+CGMM 60" } << 0;
    QTest::newRow("l830 firmware") << l830 << int(FibocomL830EB11) << false << -1 << R {} << "firmware"
                                   << "1|-100|18500.5001.00.01.01.04|untouched" << X { "AT+CGMR 60" } << 0;
    // The answer breaks off after the opening quote, so there is no value to cut out; the query
    // has to fail and leave the text as it was.
    QTest::newRow("fibocom manufacturer too short")
        << l830 << int(FibocomL830EB11) << false << -1 << R { { "AT+CGMI", a("+CGMI: \"") } } << "manufacturer"
        << "0|-100|untouched|untouched" << X { "AT+CGMI 60" } << 0;
    QTest::newRow("fibocom model without separator")
        << l830 << int(FibocomL830EB11) << false << -1 << R { { "AT+CGMM", a("+CGMM: \"L830-EB-11\"") } } << "model"
        << "0|-100|untouched|untouched" << X { "AT+CGMM 60" } << 0;
    QTest::newRow("fibocom firmware too short")
        << h380 << int(FibocomH380GL) << false << -1 << R { { "AT+CGMR", a("+CGMR: \"") } } << "firmware"
        << "0|-100|untouched|untouched" << X { "AT+CGMR 60" } << 0;
    // The NL668 is a Fibocom too, but its answers are read by line like Quectel's: no quotes to
    // strip, and the carriage return stays.
    QTest::newRow("nl668 manufacturer") << nl668 << int(FibocomNL668) << true << -1 << R {} << "manufacturer"
                                        << "1|-100|Fibocom Wireless Inc.\r|untouched" << X { "AT+CGMI 60" } << 0;
    QTest::newRow("nl668 model") << nl668 << int(FibocomNL668) << true << -1 << R {} << "model"
                                 << "1|-100|NL668-EU\r|untouched" << X { "AT+CGMM 60" } << 0;
    QTest::newRow("nl668 firmware") << nl668 << int(FibocomNL668) << true << -1 << R {} << "firmware"
                                    << "1|-100|19902.1000.00.01.03.01\r|untouched" << X { "AT+CGMR 60" } << 0;
    QTest::newRow("quectel manufacturer") << quectel << int(QuectelEG25G) << true << -1 << R {} << "manufacturer"
                                          << "1|-100|Quectel\r|untouched" << X { "AT+CGMI 60" } << 0;
    QTest::newRow("quectel model") << quectel << int(QuectelEG25G) << true << -1 << R {} << "model"
                                   << "1|-100|EG25\r|untouched" << X { "AT+CGMM 60" } << 0;
    QTest::newRow("quectel firmware") << quectel << int(QuectelEG25G) << true << -1 << R {} << "firmware"
                                      << "1|-100|EG25GGBR07A08M2G\r|untouched" << X { "AT+CGMR 60" } << 0;
    // Without the echo the line rule takes the answer's first line, which holds only its carriage return.
    QTest::newRow("quectel manufacturer without echo")
        << quectel << int(QuectelEG25G) << false << -1 << R {} << "manufacturer"
        << "1|-100|\r|untouched" << X { "AT+CGMI 60" } << 0;
    // With no answer at all there is not even a first line to take, so the query fails, while the
    // row above succeeds with a lone carriage return.
    QTest::newRow("quectel model silent")
        << quectel << int(QuectelEG25G) << true << -1 << R { { "AT+CGMM", QByteArray(), FakeModem::Silent } } << "model"
        << "0|-100|untouched|untouched" << X { "AT+CGMM 60" } << 0;
    // The generic models are asked with ATI2 for the manufacturer and ATI3 for the model. The next
    // row has no echo and still gets its value, so this rule does not depend on the echo.
    QTest::newRow("generic manufacturer") << generic << int(GenericModem) << true << -1 << R {} << "manufacturer"
                                          << "1|-100|Generic Wireless\r|untouched" << X { "ATI2 60" } << 0;
    QTest::newRow("generic model without echo") << generic << int(GenericModem) << false << -1 << R {} << "model"
                                                << "1|-100|GW-100\r|untouched" << X { "ATI3 60" } << 0;
    QTest::newRow("no modem manufacturer") << generic << int(NoModem) << false << -1 << R {} << "manufacturer"
                                           << "1|-100|Generic Wireless\r|untouched" << X { "ATI2 60" } << 0;
    QTest::newRow("generic silent") << generic << int(GenericModem) << false << -1
                                    << R { { "ATI3", QByteArray(), FakeModem::Silent } } << "model"
                                    << "0|-100|untouched|untouched" << X { "ATI3 60" } << 0;
    // There is no generic command for the firmware: nothing is sent and the result is 0, for
    // NoModem too.
    QTest::newRow("generic firmware sends nothing") << generic << int(GenericModem) << false << -1 << R {} << "firmware"
                                                    << "0|-100|untouched|untouched" << X {} << 0;
    QTest::newRow("no modem firmware sends nothing") << generic << int(NoModem) << false << -1 << R {} << "firmware"
                                                     << "0|-100|untouched|untouched" << X {} << 0;

    // Set-commands.
    QTest::newRow("error texts") << quectel << int(QuectelEG25G) << true << -1 << R {} << "errorString"
                                 << "1|-100|untouched|untouched" << X { "AT+CMEE=2 300" } << 0;
    QTest::newRow("error texts refused") << quectel << int(QuectelEG25G) << true << -1
                                         << R { { "AT+CMEE=2", a("", "ERROR") } } << "errorString"
                                         << "0|-100|untouched|untouched" << X { "AT+CMEE=2 300" } << 0;
    // The answer of a reset is not examined.
    QTest::newRow("reset") << telit << int(TelitHE910D) << false << -1 << R { { "AT+CFUN=1,1", a("", "ERROR") } }
                           << "reset"
                           << "1|-100|untouched|untouched" << X { "AT+CFUN=1,1 1500" } << 0;
}

void TestATQueries::queries()
{
    QFETCH(int, family);
    QFETCH(int, model);
    QFETCH(bool, echo);
    QFETCH(int, sim);
    QFETCH(tstatqueries::Replies, replies);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QFETCH(QStringList, exchanges);
    QFETCH(int, pauses);

    m_modem->setPersonality(FakeModem::Family(family));
    m_modem->setEcho(echo);
    // A value of -1 leaves the modem with the SIM it starts with. Any other inserts one with the
    // PIN 4826 and that many attempts, where 0 makes it ask for the PUK.
    if (sim >= 0)
        m_modem->insertSim("4826", sim);
    // Replaces the answers of single commands; those not listed keep the answer of the family.
    for (tstatqueries::Reply const &reply : replies)
        m_modem->setReply(reply.command, reply.bytes, reply.behaviour, reply.delayMs);
    RecordingATExecutor executor;
    executor.init(m_pty->first(), 115200, modem3Gnamespace::Modems(model));
    QSignalSpy errors(&executor, &ATExecutor::errorOnCmd);
    QCOMPARE(executor.runQuery(query), expected);
    QCOMPARE(executor.exchanges(), exchanges);
    // The exchanges are what the executor noted, the received bytes what really came through the
    // line. Comparing both shows that nothing was sent beside the list or lost on the way.
    QCOMPARE(m_modem->received(), RecordingATExecutor::sentBytes(exchanges));
    // Spells the count out as a list, so that 3 pauses become 500, 500, 500 and both number and
    // length are compared.
    QList<int> halfSeconds;
    for (int i = 0; i < pauses; ++i)
        halfSeconds.append(500);
    QCOMPARE(executor.pauses(), halfSeconds);
    // A refusal, a silent modem or an answer that cannot be parsed is no communication error, so
    // no row may raise the signal.
    QCOMPARE(errors.count(), 0);
}

// Each row gives the level to look at and the complete list of lines expected there, each
// beginning with the signature of the method that writes it.
void TestATQueries::logLines_data()
{
    using namespace modem3Gnamespace;
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("lines");

    QString const creg = QStringLiteral("ATExecutor::CregData ATExecutor::getCregData() ");
    QString const chance = QStringLiteral("int ATExecutor::getChanceLeft() ");
    QTest::newRow("registration") << int(FakeModem::Quectel) << int(QuectelEG25G) << "creg" << int(LogLevel::Info)
                                  << QStringList { creg + "is roaming: true",
                                         creg + "Location Area Code: \"1A2B\" Cell ID: \"00C0FFEE\"" };
    // The line is logged as it was found, with its carriage return, and not just the number taken
    // from it.
    QTest::newRow("chance left: the matching line")
        << int(FakeModem::Telit) << int(TelitHE910D) << "chanceLeft" << int(LogLevel::Debug)
        << QStringList { chance + "chance left: \"#PCT: 3\r\"" };
    // The same kind of gap is logged at different levels: a Warning for the attempts left, an
    // Error for the firmware in the next row.
    QTest::newRow("chance left of no family")
        << int(FakeModem::Generic) << int(GenericModem) << "chanceLeft" << int(LogLevel::Warning)
        << QStringList { chance + "impossible get chance left for this modem" };
    QTest::newRow("firmware of no family")
        << int(FakeModem::Generic) << int(NoModem) << "firmware" << int(LogLevel::Error)
        << QStringList { "bool ATExecutor::getModemFwVersion(QString&) modem FW version not handled" };
}

void TestATQueries::logLines()
{
    QFETCH(int, family);
    QFETCH(int, model);
    QFETCH(QString, query);
    QFETCH(int, level);
    QFETCH(QStringList, lines);

    m_modem->setPersonality(FakeModem::Family(family));
    // The SIM asks for its PIN and has 3 attempts, the number that the row for the attempts left
    // expects in its line.
    m_modem->insertSim("4826", 3);
    m_modem->setRoaming(true);
    RecordingATExecutor executor;
    executor.init(m_pty->first(), 115200, modem3Gnamespace::Modems(model));
    // Only the registration needs an unlocked SIM, because a modem that still waits for the PIN
    // has no network to report. The other rows leave the PIN alone.
    if (query == "creg") {
        QString pin = QStringLiteral("4826");
        QVERIFY(executor.setPIN(pin));
    }
    // Created after the PIN has been entered, so that the lines of that exchange are not caught.
    LogCatcher log;
    // The returned text is ignored here, as queries() checks the values.
    executor.runQuery(query);
    // Keeps the lines of the executor's own methods at the level of the row; lines logged by other
    // code do not count.
    QStringList caught = trimmedMessages(log, LogLevel::Level(level)).filter(QStringLiteral("ATExecutor::"));
    // Each exchange's own lines are another table's.
    caught.erase(std::remove_if(caught.begin(), caught.end(),
                     [](QString const &line) { return line.contains(QLatin1String("executeAndGetOutput")); }),
        caught.end());
    // Compares the whole list in order, so an additional line fails the row just as a missing one
    // does.
    QCOMPARE(caught, lines);
}

QTEST_GUILESS_MAIN(TestATQueries)
#include "tst_atqueries.moc"
