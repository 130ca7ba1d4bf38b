// links: ZtCore1
// max_len: 4096
// A modem's answers as the AT executor and its answer parsers read them.
//
// Input: a byte choosing the modem family (0-6), a byte choosing the PIN (below 0x80: 4 to 8 digits taken from
// the next eight bytes; from 0x80: one of the PINs the executor must refuse), eight bytes for the digits, then
// the modem's answers, separated by the byte 0x1e, one per exchange in turn; an answer that begins with the byte
// 1, 2 or 3 is that failed exchange instead (open, write, read).
// Checks: over a line that gives these answers, every query and both PIN commands run; a query that fails leaves
// its out-parameters as they were; every failed exchange emits errorOnCmd once; the executor writes the PIN
// once per PIN command and nowhere else, never a refused one, nothing after a refusal, and neither its log lines
// nor its errorOnCmd texts ever carry it. Then well-formed answers built from fields taken from the input bytes
// give those fields back through the parsers.
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the answers of the tests' fake modem families) and exits.

#include "FuzzSupport.h"

#include "LogNode.h"
#include "machine/connectivity/modem3G/ATAnswers.h"
#include "machine/connectivity/modem3G/ATExecutor.h"

#include <QList>
#include <QStringList>

namespace {

using modem3Gnamespace::Modems;

char const Separator = '\x1e';

// PINs that must never reach the line.
char const *const RefusedPins[]
    = { "123", "123456789", "", "12a4", "12\"\rAT+CFUN=0\r\"", " 4826", "4826\r", "\xd9\xa4\xd9\xa8\xd9\xa2\xd9\xa6" };

// The executor over a scripted line: each exchange takes the next answer; its bytes are recorded.
class ScriptedExecutor : public ATExecutor
{
public:
    explicit ScriptedExecutor(QList<QByteArray> answers)
        : m_answers(std::move(answers))
    {
    }

    QByteArray written;
    int pauses = 0;
    int failedExchanges = 0;

protected:
    int transfer(QString const &, QByteArray const &bytes, QByteArray &answer, int timeoutMs) override
    {
        FUZZ_CHECK(timeoutMs == 60 || timeoutMs == 100 || timeoutMs == 300 || timeoutMs == 1500, "a fixed time-out");
        FUZZ_CHECK(bytes.endsWith('\r') && bytes.count('\r') == 1, "one command line a exchange");
        QByteArray const next = m_next < m_answers.size() ? m_answers.at(m_next++) : QByteArray();
        if (!next.isEmpty() && next.at(0) >= 1 && next.at(0) <= 3) {
            ++failedExchanges;
            // A failed open writes nothing.
            if (next.at(0) != ExchangeOpenFailed)
                written += bytes;
            return next.at(0);
        }
        written += bytes;
        answer = next;
        return ExchangeOk;
    }
    void pause(int milliseconds) override
    {
        FUZZ_CHECK(milliseconds == 500, "half-second pauses");
        ++pauses;
    }

private:
    QList<QByteArray> m_answers;
    int m_next = 0;
};

QString pinOf(fuzz::Input &input)
{
    uint8_t const choice = input.byte();
    QByteArray const digits = input.bytes(8);
    if (choice & 0x80) {
        size_t const count = sizeof RefusedPins / sizeof RefusedPins[0];
        return QString::fromUtf8(RefusedPins[(choice & 0x7f) % count]);
    }
    QString pin;
    int const length = 4 + choice % 5;
    for (int i = 0; i < length; ++i)
        pin += QLatin1Char(char('0' + uint8_t(i < digits.size() ? digits.at(i) : 0) % 10));
    return pin;
}

// The executor's checks: every query over the scripted answers.
void runExecutor(Modems model, QString const &pin, QList<QByteArray> const &answers)
{
    bool const acceptable = ATExecutor::isAcceptablePin(pin);
    ScriptedExecutor executor(answers);
    executor.init(QStringLiteral("/dev/ttyFUZZ"), 115200, model);
    int failures = 0;
    bool leaked = false;
    QObject::connect(&executor, &ATExecutor::errorOnCmd, [&](QString const &cmd, QString const &msg) {
        ++failures;
        leaked = leaked || (!pin.isEmpty() && cmd.contains(pin));
        FUZZ_CHECK(msg == QLatin1String("modem communication error"), "the failure's text");
    });
    // The lines of the PIN commands: no other line has a PIN to leave out (and some hold numbers of their own).
    int outputLines = 0;
    bool inPinCommand = false;
    bool logged = false;
    QMetaObject::Connection const logs = QObject::connect(
        LogNode::instance(), &LogNode::logged, [&](LogLevel::Level, Log::Modules const &, QString const &message) {
            if (!inPinCommand)
                return;
            if (message.contains(QLatin1String("output:")))
                ++outputLines;
            else if (pin.size() >= 3 && message.contains(pin))
                logged = true;
        });

    auto const pinsWritten = [&] { return pin.isEmpty() ? 0 : int(executor.written.count(pin.toUtf8())); };
    auto const pinCommand = [&](bool unlock) {
        int const before = pinsWritten();
        int const linesBefore = int(executor.written.count('\r'));
        int const outputBefore = outputLines;
        QString given = pin;
        inPinCommand = true;
        bool const accepted = unlock ? executor.unlockSIM(pin) : executor.setPIN(given);
        inPinCommand = false;
        FUZZ_CHECK(!accepted || acceptable, "only a PIN of 4 to 8 digits is accepted");
        // Once with its command, when that reached the line; never when refused.
        int const lines = int(executor.written.count('\r')) - linesBefore;
        FUZZ_CHECK(lines <= (acceptable ? 1 : 0), "one command, or none when refused");
        FUZZ_CHECK(pinsWritten() - before == lines, "the PIN written once with its command");
        FUZZ_CHECK(outputLines == outputBefore, "no answer of a PIN command is logged");
        FUZZ_CHECK(!logged, "no log line carries the PIN");
        return accepted;
    };

    // The SIM is asked first, then its PIN given once; a refusal ends the unlocking.
    modem3Gnamespace::SimStatus status = modem3Gnamespace::SimPin2;
    if (executor.getSIMStatus(status))
        FUZZ_CHECK(status >= modem3Gnamespace::SimReady && status <= modem3Gnamespace::SimStatusUnavailable, "status");
    else
        FUZZ_CHECK(status == modem3Gnamespace::SimPin2, "status untouched");
    executor.getChanceLeft();
    bool const unlocked = pinCommand(false);
    if (unlocked)
        pinCommand(true);
    int const pinsAfterUnlocking = pinsWritten();

    QString const untouched = QStringLiteral("untouched");
    QString text = untouched;
    QString second = untouched;
    if (!executor.getCurrentPLMN(text))
        FUZZ_CHECK(text == untouched, "operator untouched");
    text = untouched;
    if (!executor.getMccAndMnc(text, second))
        FUZZ_CHECK(text == untouched && second == untouched, "codes untouched");
    else
        FUZZ_CHECK(text.size() == 3, "a country code of three characters");
    for (int query = 0; query < 5; ++query) {
        text = untouched;
        bool ok = false;
        switch (query) {
        case 0:
            ok = executor.getImsi(text);
            break;
        case 1:
            ok = executor.getImei(text);
            break;
        case 2:
            ok = executor.getModemManifacturer(text);
            break;
        case 3:
            ok = executor.getModemModel(text);
            break;
        default:
            ok = executor.getModemFwVersion(text);
            break;
        }
        FUZZ_CHECK(ok || text == untouched, "identity untouched");
    }
    int rssi = -100;
    if (!executor.getRSSI(rssi))
        FUZZ_CHECK(rssi == -100, "signal untouched");
    ATExecutor::CregData const registration = executor.getCregData();
    FUZZ_CHECK(!registration.locationAreaCode.contains(QLatin1Char('"')), "registration without quotes");
    executor.enableErrorString();
    executor.resetModem();

    FUZZ_CHECK(pinsWritten() == pinsAfterUnlocking, "no PIN after the unlocking, nor after a refusal");
    FUZZ_CHECK(!leaked, "errorOnCmd never carries the PIN");
    QObject::disconnect(logs);
    FUZZ_CHECK(failures == executor.failedExchanges, "errorOnCmd once for each failed exchange");
}

// Printable text without the separators of the answers: a field a modem could send.
QString fieldText(QByteArray const &source, int most, bool digitsOnly)
{
    QString text;
    for (char const byte : source) {
        if (text.size() >= most)
            break;
        if (digitsOnly && byte >= '0' && byte <= '9')
            text += QLatin1Char(byte);
        else if (!digitsOnly
            && ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
                || byte == '.' || byte == '-' || byte == ' '))
            text += QLatin1Char(byte);
    }
    return text;
}

QString answer(QString const &text) { return QStringLiteral("\r\n%1\r\n\r\nOK\r\n").arg(text); }

// The parsers' checks: answers as modems send them, built from the input's fields, give those fields back.
void roundTrips(Modems model, QByteArray const &source)
{
    QString const name = fieldText(source, 24, false).trimmed();
    QString digits = fieldText(source, 15, true);
    while (digits.size() < 15)
        digits += QLatin1Char('0' + digits.size() % 10);
    QString value;
    QString other;
    int count = -1;

    if (!name.isEmpty()) {
        FUZZ_CHECK(atanswers::currentOperator(answer(QStringLiteral("+COPS: 0,0,\"%1\",7").arg(name)), value, count)
                && value == QLatin1Char('"') + name + QLatin1Char('"') && count == 0,
            "operator name");
        for (QString const &command : { atanswers::manufacturerCommand(model), atanswers::modelCommand(model) }) {
            bool const manufacturer = command == atanswers::manufacturerCommand(model);
            QString text;
            if (model == modem3Gnamespace::TelitHE910D)
                text = (manufacturer ? QStringLiteral("#CGMI: ") : QStringLiteral("#CGMM: ")) + name;
            else if (model == modem3Gnamespace::FibocomH380GL || model == modem3Gnamespace::FibocomL830EB11)
                text = manufacturer ? QStringLiteral("+CGMI: \"%1\"").arg(name)
                                    : QStringLiteral("+CGMM: \"%1\",\"LTE\"").arg(name);
            else
                text = name;
            // As modems answer by default: the command's echo first.
            QString const echoed = command + QStringLiteral("\r") + answer(text);
            bool const ok = manufacturer ? atanswers::manufacturer(model, echoed, value)
                                         : atanswers::modemModel(model, echoed, value);
            bool const quoted = model == modem3Gnamespace::FibocomH380GL || model == modem3Gnamespace::FibocomL830EB11;
            if (!name.contains(command))
                FUZZ_CHECK(ok && value == (quoted ? name : name + QLatin1Char('\r')), "identity given back");
        }
    }

    // Numeric operators, with and without the access technology after them.
    int const networkDigits = 2 + uint8_t(source.isEmpty() ? 0 : source.at(0)) % 2;
    QString const mcc = digits.left(3);
    QString const mnc = digits.mid(3, networkDigits);
    for (QString const &line : { QStringLiteral("+COPS: 0,2,\"%1%2\",7"), QStringLiteral("+COPS: 1,2,\"%1%2\"") }) {
        FUZZ_CHECK(atanswers::mccAndMnc(answer(line.arg(mcc, mnc)), value, other) && value == mcc && other == mnc,
            "country and network codes");
    }
    FUZZ_CHECK(!atanswers::mccAndMnc(answer(QStringLiteral("+COPS: 0,2,\"%1\"").arg(digits.left(4))), value, other),
        "four digits are no codes");

    FUZZ_CHECK(atanswers::imsi(answer(QStringLiteral("+CIMI: ") + digits), value) && value == digits, "imsi");
    FUZZ_CHECK(atanswers::imei(answer(QStringLiteral("+CGSN: \"%1\"").arg(digits)), value) && value == digits, "imei");

    int const signal = digits.left(2).toInt() % 32;
    FUZZ_CHECK(atanswers::rssi(answer(QStringLiteral("+CSQ: %1,99").arg(signal)), count) && count == signal, "signal");

    int const status = digits.at(5).digitValue() % 6;
    QString const lac = QString::fromLatin1(QByteArray::number(digits.mid(6, 4).toInt(), 16).toUpper());
    QString const cell = QString::fromLatin1(QByteArray::number(digits.mid(10, 5).toInt(), 16).toUpper());
    QList<atanswers::CregLine> const registration
        = atanswers::cregLines(answer(QStringLiteral("+CREG: 2,%1,\"%2\",\"%3\",7").arg(status).arg(lac, cell)));
    FUZZ_CHECK(registration.size() == 1 && registration.first().isRoaming == (status == 5)
            && registration.first().hasLocation && registration.first().locationAreaCode == lac
            && registration.first().cellId == cell,
        "registration");

    int const chances = digits.at(14).digitValue();
    QString counter;
    switch (model) {
    case modem3Gnamespace::TelitHE910D:
        counter = QStringLiteral("#PCT: %1").arg(chances);
        break;
    case modem3Gnamespace::QuectelEG25G:
        counter = QStringLiteral("+QPINC: \"SC\",%1,10\r\n+QPINC: \"P2\",3,10").arg(chances);
        break;
    case modem3Gnamespace::GenericModem:
    case modem3Gnamespace::NoModem:
        break;
    default:
        counter = QStringLiteral("+TPIN: %1,10,3,10").arg(chances);
        break;
    }
    QString line;
    count = -100;
    bool const counted = atanswers::chanceLeft(model, answer(counter), count, line);
    FUZZ_CHECK(counter.isEmpty() ? !counted && count == -100 : counted && count == chances, "attempts left");

    static char const *const states[] = { "+CPIN: READY", "+CPIN: SIM PIN", "+CPIN: SIM PIN2", "+CPIN: SIM PUK",
        "+CPIN: SIM PUK2", "+CME ERROR: SIM not inserted" };
    static modem3Gnamespace::SimStatus const expected[]
        = { modem3Gnamespace::SimReady, modem3Gnamespace::SimPin, modem3Gnamespace::SimPin2, modem3Gnamespace::SimPuk,
              modem3Gnamespace::SimPuk2, modem3Gnamespace::SimNotInserted };
    int const state = digits.at(0).digitValue() % 6;
    FUZZ_CHECK(atanswers::simStatus(answer(QString::fromLatin1(states[state]))) == expected[state], "SIM state");
}

QByteArray seed(uint8_t family, uint8_t pinChoice, QList<QByteArray> const &answers)
{
    QByteArray bytes;
    bytes += char(family);
    bytes += char(pinChoice);
    bytes += QByteArray("48260000");
    return bytes + answers.join(Separator);
}

QByteArray ok(QByteArray const &text)
{
    return text.isEmpty() ? QByteArray("\r\nOK\r\n") : "\r\n" + text + "\r\n\r\nOK\r\n";
}

void writeSeeds(QString const &folder)
{
    // The answers of the tests' fake modems, in the order the executor asks: SIM, attempts, PIN, switch-off,
    // operator (format, then the answer), codes (format, answer), IMSI, IMEI, identity, signal, registration
    // (location on, then the answer), error texts, reset.
    QList<QByteArray> const middle { ok(""), ok("+COPS: 0,0,\"I TIM\",7"), ok(""), ok("+COPS: 0,2,\"22201\",7"),
        ok("+CIMI: 222017654321098"), ok("+CGSN: \"356938035643809\"") };
    QList<QByteArray> const tail { ok("+CSQ: 17,99"), ok(""), ok("+CREG: 2,5,\"1A2B\",\"00C0FFEE\",7"), ok(""),
        ok("") };
    auto const run = [&](QList<QByteArray> const &head, QList<QByteArray> const &identity) {
        return head + middle + identity + tail;
    };
    QList<QByteArray> const seeds {
        seed(0, 0,
            run({ ok("+CPIN: SIM PIN"), ok("#PCT: 3"), ok(""), ok("") },
                { ok("#CGMI: Telit"), ok("#CGMM: HE910-D"), ok("#CGMR: 12.00.024") })),
        seed(1, 2, run({ "AT+CPIN?\r" + ok("+CPIN: SIM PIN"), ok("+TPIN: 3,10,3,10"), "\r\n+CME ERROR: 16\r\n" }, {})),
        seed(4, 1,
            run({ ok("+CPIN: READY"), ok("+TPIN: 2,10,3,10"), ok(""), ok("") },
                { ok("+CGMI: \"Fibocom\""), ok("+CGMM: \"L830-EB-11\",\"LTE\""),
                    ok("+CGMR: \"18500.5001.00.01.01.04\"") })),
        seed(3, 0,
            run({ ok("+CPIN: SIM PUK"), ok("+TPIN: 0,10,3,10"), "\r\nERROR\r\n" },
                { "AT+CGMI\r" + ok("Fibocom Wireless Inc."), "AT+CGMM\r" + ok("NL668-EU"),
                    "AT+CGMR\r" + ok("19902.1000.00.01.03.01") })),
        seed(2, 4,
            run({ ok("+CPIN: SIM PIN"), ok("+QPINC: \"SC\",3,10\r\n+QPINC: \"P2\",3,10"), ok(""), ok("") },
                { "AT+CGMI\r" + ok("Quectel"), "AT+CGMM\r" + ok("EG25"), "AT+CGMR\r" + ok("EG25GGBR07A08M2G") })),
        seed(5, 0x83, run({ "\r\n+CME ERROR: SIM not inserted\r\n" }, { ok("Generic Wireless"), ok("GW-100") })),
        seed(6, 0,
            { QByteArray(1, '\x01'), QByteArray(1, '\x02'), QByteArray(1, '\x03'), ok("+COPS: 0"), ok("+COPS: 0"),
                ok("+COPS: 0"), ok("+COPS: 0,2,\"2220\""), ok("+CSQ: 17"), ok("+CREG: 2,5") }),
    };
    int index = 0;
    for (QByteArray const &bytes : seeds)
        fuzz::writeFile(QStringLiteral("%1/answers-%2").arg(folder).arg(index++), bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    static bool const ready = [] {
        fuzz::initialise();
        fuzz::writeSeedsIfAsked(&writeSeeds);
        return true;
    }();
    Q_UNUSED(ready)

    fuzz::Input input(data, size);
    Modems const model = Modems(input.byte() % 7);
    QString const pin = pinOf(input);
    QByteArray const rest = input.rest();
    runExecutor(model, pin, rest.split(Separator));
    roundTrips(model, rest);
    return 0;
}
