// links: ZtPayment1
// max_len: 1024
// dict: ccicsi.dict
// The CCI/CSI device's answers, in two modes chosen by bit 7 of the set-up byte.
//
// Decoder mode (bit 7 clear): the answers as the device model decodes them (CciCsiDevice), with the CCI/CSI
// utilities and a protocol object that was never started. The target reads each answer block from a buffer:
// ACK, STX, the command letter, the data, ETX, two check digits, ETB; a whole answer's data field goes to the
// decoder of its letter.
//
// Line mode (bit 7 set): the CCI/CSI master (PaymentProtocol_CciCsiDevice with its translator) on a line held in
// memory, run by its own state machine; see LineBus below for its steps and checks.
//
// Decoder mode input: a set-up byte (bit 0 operational, bits 1-2 a pending query: none, credit, price, inquiry),
// then at most 160 steps, each an opcode byte (taken modulo 8) with its operands:
//   0 l n d...: a whole answer of letter l % 8 (S, X, C, I, M, V, another) with n % 16 data bytes
//   1 n b...: a block of n % 32 raw bytes    2 l n d... x: an answer whose check digits are off by x
//   3 q: the protocol's next query: none, credit, price or inquiry (an inquiry waits for its answer)
//   4 k a: a request of the payment object (vend, cancel, beverage list, energy saving)
//   5 k: the machine's out-of-service and technician-intervention states
//   6 o: the device goes in or out of operation    7 n d...: a price field through decodePrice
// Checks: only whole answers with right check digits reach a decoder; each decoder leaves the device as its
// answer says (state digit, flags and their signals in order, inquiry time-out, identification, credit and
// decimals, item price, inquiry result) and refuses a field too short; the credit is never negative and never
// other than a credit the device reported; an approval comes only from an inquiry answer; the machine mode
// follows the machine's states; a protocol that was never started refuses a vend and holds no prices.

#include "FuzzSupport.h"
#include "PaymentFuzzLine.h"

#include "payment/Payment.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/ccicsi/CciCsiUtils.h"
#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"

#include "LogNode.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

FUZZ_WITHOUT_ALLOCATION_STACKS()

namespace {

// A bound on the steps keeps each input quick.
int const s_maxSteps = 160;
char const s_ack = 0x06;
char const s_stx = 0x02;
char const s_etx = 0x03;
char const s_etb = 0x17;

void writeSeeds(QString const &folder);

enum Query
{
    QueryNone,
    QueryCredit,
    QueryPrice,
    QueryInquiry
};

// The two upper-case hexadecimal check digits, worked out here independently of the library.
FUZZ_UNCOVERED QByteArray checkDigits(QByteArray const &letterThroughEtx)
{
    unsigned value = 0;
    for (char const c : letterThroughEtx)
        value ^= quint8(c);
    static char const digits[] = "0123456789ABCDEF";
    return QByteArray(1, digits[(value >> 4) & 0xF]) + QByteArray(1, digits[value & 0xF]);
}

FUZZ_UNCOVERED QByteArray answerFrame(char letter, QByteArray const &data, int checkError)
{
    QByteArray const body = QByteArray(1, letter) + data + QByteArray(1, s_etx);
    QByteArray check = checkDigits(body);
    if (checkError != 0)
        check[1] = char(quint8(check.at(1)) + checkError);
    return QByteArray(1, s_ack) + QByteArray(1, s_stx) + body + check + QByteArray(1, s_etb);
}

int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The decimal value of a field of digits, 0 when it is not a number.
FUZZ_UNCOVERED int number(QByteArray const &digits)
{
    int value = 0;
    for (char const c : digits) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

FUZZ_UNCOVERED QByteArray untilZero(QByteArray const &data)
{
    int const zero = data.indexOf('\0');
    return zero < 0 ? data : data.left(zero);
}

FUZZ_UNCOVERED int expectedPrice(QByteArray const &data)
{
    if (data.size() < 6)
        return -1;
    QByteArray const price = data.left(6);
    if (price == "FFFFFF" || price == "FFFFFC" || price == "FFFFFD" || price == "FFFFFE")
        return -1;
    return number(price);
}

struct Bus
{
    explicit Bus(quint8 setup)
        : protocol(device)
        , query(Query((setup >> 1) & 3))
    {
        device.setOperational(setup & 1);
        if (query == QueryInquiry)
            device.setWaitingForInquiryAnswer(true);
        QObject::connect(&device, &CciCsiDevice::flagsChanged, &context, [this] { events << QStringLiteral("flags"); });
        QObject::connect(&device, &CciCsiDevice::exactChangeModeChanged, &context,
            [this](bool on) { events << QStringLiteral("exact %1").arg(int(on)); });
        QObject::connect(&device, &CciCsiDevice::serviceModeRequestedByDeviceChanged, &context,
            [this](bool on) { events << QStringLiteral("service %1").arg(int(on)); });
        QObject::connect(&device, &CciCsiDevice::freeVendFlagChanged, &context,
            [this](bool on) { events << QStringLiteral("free %1").arg(int(on)); });
        QObject::connect(&device, &CciCsiDevice::inquiryAnswerReceived, &context, [this](bool result) {
            events << QStringLiteral("inquiry %1").arg(int(result));
            if (result)
                FUZZ_CHECK(readingInquiry, "a vend is approved only by the answer to an inquiry");
        });
        QObject::connect(
            &device, &CciCsiDevice::sendCreditReset, &context, [this] { events << QStringLiteral("reset"); });
    }

    // A block from the device, read as a whole answer or dropped.
    FUZZ_UNCOVERED void block(QByteArray const &bytes)
    {
        if (bytes.size() < 7 || bytes.at(0) != s_ack || bytes.at(1) != s_stx || bytes.at(bytes.size() - 1) != s_etb
            || bytes.at(bytes.size() - 4) != s_etx) {
            checkUnchanged();
            return;
        }
        QByteArray const body = bytes.mid(2, bytes.size() - 5);
        QByteArray const check = bytes.mid(bytes.size() - 3, 2);
        FUZZ_CHECK(CciCsi::utils::createChecksum(body) == checkDigits(body),
            "the check digits are the exclusive-or of the letter through ETX, in upper-case hexadecimal");
        if (check != checkDigits(body)) {
            checkUnchanged();
            return;
        }
        dispatch(body.at(0), body.mid(1, body.size() - 2));
    }

    void dispatch(char letter, QByteArray const &data)
    {
        events.clear();
        switch (letter) {
        case 'S':
            status(data);
            break;
        case 'X':
            identification(data);
            break;
        case 'C':
            if (query == QueryCredit)
                credit(data);
            else if (query == QueryPrice)
                itemPrice(data);
            else
                checkUnchanged();
            break;
        case 'I':
            inquiry(data);
            break;
        default:
            checkUnchanged();
            break;
        }
        remember();
    }

    void status(QByteArray const &data)
    {
        quint32 const flagsBefore = quint32(int(device.flags()));
        int const timeoutBefore = device.inquiryTimeout();
        int const stateBefore = int(device.deviceState());
        device.decodeStatusInformation(data);
        if (data.size() < 3) {
            FUZZ_CHECK(quint32(int(device.flags())) == flagsBefore && device.inquiryTimeout() == timeoutBefore
                    && int(device.deviceState()) == stateBefore && events.isEmpty(),
                "a status field too short changes nothing");
            return;
        }
        FUZZ_CHECK(int(device.deviceState()) == digit(data.at(0)), "the state is the first digit");
        quint8 const flags = quint8(data.at(1));
        FUZZ_CHECK((quint32(int(device.flags())) & 0xFF) == flags, "the flags are the second byte");
        if (flags == (flagsBefore & 0xFF)) {
            FUZZ_CHECK(events.isEmpty(), "unchanged flags are not announced");
        } else {
            QStringList const expected { QStringLiteral("flags"),
                QStringLiteral("exact %1").arg(int(bool(flags & 0x04))),
                QStringLiteral("service %1").arg(int(bool(flags & 0x02))),
                QStringLiteral("free %1").arg(int(bool(flags & 0x01))) };
            FUZZ_CHECK(events == expected, "changed flags are announced, then their three mirrors");
        }
        int const character = quint8(data.at(2));
        int const timeout = character > 0x2F ? qMax(5500, (character - 0x30) * 1000) : 5500;
        FUZZ_CHECK(device.inquiryTimeout() == timeout, "the inquiry time-out follows the third byte");
        for (int flag = 0; flag < 8; ++flag)
            FUZZ_CHECK(device.checkFlag(CciCsiDevice::DeviceFlags(QFlag(1 << flag))) == bool(flags & (1 << flag)),
                "each flag reads as reported");
        FUZZ_CHECK(device.checkFlag(CciCsiDevice::DeviceFlags()) == (flags == 0), "no flag reads as no flag set");
    }

    void identification(QByteArray const &data)
    {
        quint8 const codeBefore = device.identificationCode();
        QString const versionBefore = device.softwareVersion();
        device.decodeIdentificationData(data);
        if (data.size() < 6) {
            FUZZ_CHECK(device.identificationCode() == codeBefore && device.softwareVersion() == versionBefore,
                "an identification too short changes nothing");
            return;
        }
        FUZZ_CHECK(device.identificationCode() == quint8(data.at(0)), "the identification code is the first byte");
        FUZZ_CHECK(device.identificationNumber() == quint16(quint8(data.at(1)) << 8 | quint8(data.at(2))),
            "the identification number is the next two bytes");
        QString const version = QString(QLatin1Char(data.at(3))) + QLatin1Char('.') + QLatin1Char(data.at(4))
            + QLatin1Char('.') + QLatin1Char(data.at(5));
        FUZZ_CHECK(device.softwareVersion() == version, "the software version is the three characters, dotted");
        FUZZ_CHECK(events.isEmpty(), "an identification is not announced");
    }

    void credit(QByteArray const &data)
    {
        int const visibleBefore = device.credit(-1);
        int const decimalsBefore = device.decimals();
        device.decodeCredit(data);
        QByteArray const text = untilZero(data);
        if (text == "FFFFFB") {
            FUZZ_CHECK(events == QStringList { QStringLiteral("free 1") }, "FFFFFB announces a free vend, only");
            FUZZ_CHECK(device.credit(-1) == visibleBefore, "a free vend leaves the credit");
            return;
        }
        if (text == "FFFFFC" || data.size() < 7) {
            FUZZ_CHECK(device.credit(-1) == visibleBefore && device.decimals() == decimalsBefore,
                "a refused credit answer changes nothing");
            return;
        }
        FUZZ_CHECK(device.decimals() == digit(data.at(6)), "the decimals are the seventh digit");
        int const reported = number(data.left(6));
        if (reported != visibleBefore)
            stored = reported;
        FUZZ_CHECK(device.credit(-1) == (device.operational() ? stored : 0), "the credit is the one reported");
        if (reported == 0 && visibleBefore != 0)
            FUZZ_CHECK(events.contains(QStringLiteral("reset")), "a credit back to 0 asks for the credit reset");
    }

    void itemPrice(QByteArray const &data)
    {
        int const before = device.currentItemPrice();
        device.decodeCurrentItemPrice(data);
        if (data.size() < 6) {
            FUZZ_CHECK(device.currentItemPrice() == before, "a price field too short changes nothing");
            return;
        }
        FUZZ_CHECK(device.currentItemPrice() == expectedPrice(data), "the item price is the one reported or -1");
    }

    void inquiry(QByteArray const &data)
    {
        bool const result = !data.isEmpty() && digit(data.at(0)) != 0;
        readingInquiry = true;
        device.handleInquiryResult(data);
        readingInquiry = false;
        FUZZ_CHECK(events.count(QStringLiteral("inquiry %1").arg(int(result))) == 1 && events.size() == 1,
            "an inquiry answer gives its result once");
        FUZZ_CHECK(!device.waitingForInquiryAnswer(), "an inquiry answer ends the wait");
        if (query == QueryInquiry)
            query = QueryNone;
    }

    // What the device holds after the last whole answer; a block that is none leaves it.
    struct Snapshot
    {
        int state = 0;
        quint32 flags = 0;
        int timeout = 0;
        int credit = 0;
        int decimals = 0;
        int price = 0;
        quint8 code = 0;
        QString version;
        bool waiting = false;
        bool operator==(Snapshot const &other) const
        {
            return state == other.state && flags == other.flags && timeout == other.timeout && credit == other.credit
                && decimals == other.decimals && price == other.price && code == other.code && version == other.version
                && waiting == other.waiting;
        }
    };

    FUZZ_UNCOVERED Snapshot snapshot() const
    {
        Snapshot now;
        now.state = int(device.deviceState());
        now.flags = quint32(int(device.flags()));
        now.timeout = device.inquiryTimeout();
        now.credit = device.credit(-1);
        now.decimals = device.decimals();
        now.price = device.currentItemPrice();
        now.code = device.identificationCode();
        now.version = device.softwareVersion();
        now.waiting = device.waitingForInquiryAnswer();
        return now;
    }

    void remember() { last = snapshot(); }
    FUZZ_UNCOVERED void checkUnchanged()
    {
        FUZZ_CHECK(snapshot() == last, "a block that is no whole answer changes nothing");
    }

    void request(int kind, quint8 value)
    {
        switch (kind % 5) {
        case 0:
            FUZZ_CHECK(!protocol.requestVend(value, value & 1), "a protocol never started refuses vend requests");
            break;
        case 1:
            protocol.cancelVendRequest();
            break;
        case 2:
            protocol.setBeverageIdList({ value, value * 2 });
            break;
        case 3:
            protocol.onEnergySavingActiveChanged(value & 1);
            break;
        default:
            FUZZ_CHECK(protocol.priceList().isEmpty() && protocol.priceAlignmentState() == 0,
                "a protocol never started holds no prices");
            FUZZ_CHECK(CciCsi::utils::formatProductId(value * 7 - 100).size() == 3, "a product number has 3 digits");
            break;
        }
        FUZZ_CHECK(!protocol.vendRequestPending(), "a protocol never started holds no vend request");
        remember();
    }

    void machine(quint8 states)
    {
        device.onOutOfServiceChanged(states & 1);
        device.onNotifyTechIntervention(states & 2);
        CciCsiDevice::MachineMode const expected = (states & 2) ? CciCsiDevice::MachineModeTechIntervention
            : (states & 1)                                      ? CciCsiDevice::MachineModeOutOfService
                                                                : CciCsiDevice::MachineModeNormal;
        FUZZ_CHECK(device.machineMode() == expected, "the machine mode follows the machine's states");
        remember();
    }

    void operation(bool on)
    {
        device.setOperational(on);
        device.resetIfFlags();
        FUZZ_CHECK(device.checkFlag(CciCsiDevice::DeviceFlags()), "the flags are cleared with the operation");
        remember();
    }

    void setQuery(int kind)
    {
        query = Query(kind % 4);
        device.setWaitingForInquiryAnswer(query == QueryInquiry);
        remember();
    }

    FUZZ_UNCOVERED void check()
    {
        int const credit = device.credit(-1);
        FUZZ_CHECK(credit >= 0 && credit <= 999999, "the credit is never negative nor beyond six digits");
        FUZZ_CHECK(credit == 0 || credit == stored, "the credit is one the device reported");
        FUZZ_CHECK(device.decimals() >= 0 && device.decimals() <= 9, "the decimals are one digit");
        FUZZ_CHECK(device.currentItemPrice() >= -1 && device.currentItemPrice() <= 999999, "a price has six digits");
        FUZZ_CHECK(device.inquiryTimeout() >= 5500, "the inquiry time-out is at least 5500 ms");
    }

    CciCsiDevice device;
    PaymentProtocol_CciCsiDevice protocol;
    QObject context;
    Query query;
    QStringList events;
    bool readingInquiry = false;
    int stored = 0;
    Snapshot last;
};


// Line mode: the master asks, the fuzzer's bytes answer.
//
// Input after the set-up byte (bits 0-6 unused), at most 96 steps, each an opcode byte (taken modulo 8):
//   0 l n d...: an answer frame (ACK first) of letter l % 8 (the letter of the request on the line, S, X, C, I, M,
//      V, another letter given next) with n % 24 data bytes    1 n b...: n % 32 raw bytes
//   2 a lone ACK    3 a NAK
//   4 k a: a request of the payment object (vend of product 4 a, a test vend when a is odd; cancel; beverage list
//      a, a + 1, 3 a; energy saving; price alignment; maximum credit 10 a)
//   5 k: the machine's out-of-service and technician-intervention states
//   6 the answer time passes    7 e: time passes (e odd: a reception error first)
// Checks: every request frame is STX, a request letter, its data, ETX, the right check digits and ETB; the master
// acknowledges only a whole answer of its request's letter with right check digits, and never a vend mode; an
// inquiry goes out only for a vend the machine asked for, once, for its product, after a vend mode of its kind
// (paid or test); a vend is approved only by the answer to that inquiry; the credit is never negative, is 0 or a
// credit the device reported to a credit query, and a credit taken is never above the device's maximum; every
// price kept is one the device reported, for a beverage of the list; the alignment's progress stays within 0 to
// 100; someone always waits on the line.
int const s_maxLineSteps = 96;

QByteArray productDigits(int product) { return QByteArray::number(qBound(0, product, 999)).rightJustified(3, '0'); }

struct LineBus
{
    LineBus()
        : protocol(device)
    {
        manager.setUartInterface(&fuzz::line());
        manager.setMdbMode(false);
        protocol.setPollPeriod(0);
        protocol.setTimeScale(0.001);
        protocol.setInterfaceManager(&manager);
        protocol.connectToInterfaceManager();
        QObject::connect(&device, &CciCsiDevice::inquiryAnswerReceived, &context, [this](bool result) {
            if (result) {
                FUZZ_CHECK(reading && vendAsked && inquirySent, "a vend is approved only by the answer to its inquiry");
                FUZZ_CHECK(lastLetter == 'I', "the approval answers the inquiry on the line");
            }
            vendAsked = false;
            inquirySent = false;
        });
        protocol.start();
        fuzz::settle();
        checkWrites();
    }

    // The master's writes since the last step: ACKs and whole request frames.
    FUZZ_UNCOVERED void checkWrites()
    {
        MdbMessage const written = fuzz::line().takeWritten();
        fuzz::line().takeRefused();
        int i = 0;
        while (i < written.size()) {
            char const first = char(written.at(i).data);
            if (first == s_ack) {
                FUZZ_CHECK(answerWhole, "the master acknowledges only a whole answer of its request");
                FUZZ_CHECK(lastLetter != 'V', "a vend mode is answered by an ACK alone, not acknowledged");
                answerWhole = false;
                ++i;
                continue;
            }
            FUZZ_CHECK(first == s_stx, "a request frame begins with STX");
            QByteArray frame;
            while (i < written.size() && (frame.isEmpty() || frame.at(frame.size() - 1) != s_etb))
                frame.append(char(written.at(i++).data));
            FUZZ_CHECK(frame.size() >= 6 && frame.at(frame.size() - 1) == s_etb && frame.at(frame.size() - 4) == s_etx,
                "a request frame ends with ETX, two check digits and ETB");
            QByteArray const body = frame.mid(1, frame.size() - 4);
            FUZZ_CHECK(frame.mid(frame.size() - 3, 2) == checkDigits(body), "a request frame's check digits are right");
            request(body.at(0), body.mid(1, body.size() - 2));
        }
        answerWhole = false;
    }

    FUZZ_UNCOVERED void request(char letter, QByteArray const &data)
    {
        FUZZ_CHECK(QByteArray("SXMCVI").contains(letter), "a request has a request letter");
        lastLetter = letter;
        lastData = data;
        received.clear();
        if (letter == 'V') {
            FUZZ_CHECK(data.size() == 1 && QByteArray("012").contains(data.at(0)), "a vend mode is 0, 1 or 2");
            lastVendMode = data.at(0);
        }
        if (letter == 'I') {
            FUZZ_CHECK(vendAsked && !inquirySent, "an inquiry goes out only for the machine's vend, once");
            FUZZ_CHECK(lastVendMode == (vendTest ? '2' : '1'), "an inquiry follows the vend mode of its vend");
            FUZZ_CHECK(data == productDigits(vendProduct) + '1', "the inquiry names the product asked for");
            inquirySent = true;
        }
        if (letter == 'C')
            FUZZ_CHECK(data.size() == 4 && (data.at(3) == '0' || data.at(3) == '1'), "a C request is a query");
    }

    // Whether the bytes read for the request are one whole answer frame of its letter with right check digits,
    // an ACK before it: ACK, STX, the letter, the data, ETX, two check digits, ETB.
    FUZZ_UNCOVERED bool wholeAnswer(QByteArray *data = nullptr) const
    {
        QByteArray const frame = received.startsWith(s_ack) ? received.mid(1) : received;
        if (frame.size() < 6 || frame.at(0) != s_stx || frame.at(1) != lastLetter
            || frame.at(frame.size() - 1) != s_etb || frame.at(frame.size() - 4) != s_etx
            || frame.mid(frame.size() - 3, 2) != checkDigits(frame.mid(1, frame.size() - 4)))
            return false;
        if (data)
            *data = frame.mid(2, frame.size() - 6);
        return true;
    }

    FUZZ_UNCOVERED void deliver(QByteArray const &bytes)
    {
        fuzz::MemoryLine &line = fuzz::line();
        line.push(bytes);
        for (int guard = 0; guard < 64 && !line.incoming().isEmpty() && line.isReceptionRunning(); ++guard) {
            char const request = lastLetter;
            QByteArray const requestData = lastData;
            int const creditBefore = device.credit(-1);
            // The maximum as money: its digits are read with the device's decimals of the moment.
            int const maximumBefore = device.maximumCredit(-1);
            int const decimalsBefore = device.decimals();
            line.takeRead();
            reading = true;
            FUZZ_CHECK(fuzz::deliverDataReady(manager), "a waiting reception hands its data over");
            reading = false;
            received.append(line.takeRead());
            answerWhole = wholeAnswer();
            if (request == 'C' && requestData.endsWith('0'))
                noteCredit(creditBefore, maximumBefore, decimalsBefore);
            if (request == 'C' && requestData.endsWith('1'))
                notePrice();
            checkWrites();
        }
        checkWrites();
    }

    FUZZ_UNCOVERED void noteCredit(int creditBefore, int maximumBefore, int decimalsBefore)
    {
        QByteArray data;
        if (!wholeAnswer(&data))
            return;
        if (data.size() >= 6)
            reportedCredits.insert(number(data.left(6)));
        int const credit = device.credit(-1);
        int const maximum = Payment::convertDecimalPlaces(maximumBefore, decimalsBefore, device.decimals());
        if (credit != creditBefore && credit > 0 && maximum > 0)
            FUZZ_CHECK(credit <= maximum, "a credit above the device's maximum is not taken");
    }

    FUZZ_UNCOVERED void notePrice()
    {
        QByteArray data;
        if (wholeAnswer(&data))
            reportedPrices.insert(CciCsiDevice::decodePrice(data));
    }

    void payment(int kind, quint8 value)
    {
        switch (kind % 6) {
        case 0: {
            bool const pending = protocol.vendRequestPending();
            bool const asked = protocol.requestVend(value * 4, value & 1);
            if (asked) {
                FUZZ_CHECK(!pending && !vendAsked, "a vend is taken only while none is asked");
                FUZZ_CHECK(device.operational(), "a vend is taken only while the device works");
                vendAsked = true;
                vendTest = value & 1;
                inquirySent = false;
                vendProduct = value * 4;
            }
            break;
        }
        case 1:
            protocol.cancelVendRequest();
            FUZZ_CHECK(!device.waitingForInquiryAnswer(), "a cancelled vend waits for no answer");
            break;
        case 2:
            beverages = { value, value + 1, value * 3 };
            protocol.setBeverageIdList(beverages);
            break;
        case 3:
            protocol.onEnergySavingActiveChanged(value & 1);
            break;
        case 4:
            protocol.requestPriceAlignment();
            break;
        default:
            device.setMaximumCredit(value * 10, 2);
            break;
        }
        fuzz::settle();
        checkWrites();
    }

    void timePasses(bool error)
    {
        if (error)
            fuzz::deliverError();
        fuzz::letTimersFire(protocol);
        checkWrites();
    }

    FUZZ_UNCOVERED void check()
    {
        for (int pass = 0; pass < 4 && !fuzz::line().isReceptionRunning(); ++pass)
            timePasses(false);
        FUZZ_CHECK(fuzz::line().isReceptionRunning() || fuzz::line().isRefusing(), "someone always waits on the line");
        int const credit = device.credit(-1);
        FUZZ_CHECK(credit >= 0, "the credit is never negative");
        FUZZ_CHECK(credit == 0 || reportedCredits.contains(credit), "the credit is one the device reported");
        QMap<int, int> const prices = protocol.priceList();
        for (auto it = prices.cbegin(); it != prices.cend(); ++it) {
            FUZZ_CHECK(reportedPrices.contains(it.value()), "a price kept is one the device reported");
            FUZZ_CHECK(askedBeverages.contains(it.key()), "a price is kept for a beverage of the list");
        }
        for (int const id : beverages)
            askedBeverages.insert(id);
        int const progress = protocol.priceAlignmentProgress();
        FUZZ_CHECK(progress >= 0 && progress <= 100, "the alignment's progress stays within 0 to 100");
        if (!protocol.vendRequestPending() && !device.waitingForInquiryAnswer())
            vendAsked = false;
    }

    InterfaceManager manager;
    CciCsiDevice device;
    PaymentProtocol_CciCsiDevice protocol;
    QObject context;
    char lastLetter = 0;
    QByteArray lastData;
    // The bytes read since the last request went out.
    QByteArray received;
    bool answerWhole = false;
    bool reading = false;
    bool vendAsked = false;
    bool vendTest = false;
    char lastVendMode = 0;
    bool inquirySent = false;
    int vendProduct = 0;
    QList<int> beverages;
    QSet<int> askedBeverages;
    QSet<int> reportedCredits;
    QSet<int> reportedPrices;
};

char letterOf(quint8 choice, quint8 other)
{
    static char const letters[] = { 'S', 'X', 'C', 'I', 'M', 'V', 'C', 'S' };
    return choice % 8 == 7 ? char(other) : letters[choice % 8];
}

void runStep(Bus &bus, fuzz::Input &input)
{
    switch (input.byte() % 8) {
    case 0: {
        quint8 const choice = input.byte();
        char const letter = letterOf(choice, input.byte());
        QByteArray const data = input.bytes(input.byte() % 16);
        bus.block(answerFrame(letter, data, 0));
        break;
    }
    case 1:
        bus.block(input.bytes(input.byte() % 32));
        break;
    case 2: {
        quint8 const choice = input.byte();
        char const letter = letterOf(choice, input.byte());
        QByteArray const data = input.bytes(input.byte() % 16);
        bus.block(answerFrame(letter, data, 1 + input.byte() % 15));
        break;
    }
    case 3:
        bus.setQuery(input.byte());
        break;
    case 4: {
        int const kind = input.byte();
        bus.request(kind, input.byte());
        break;
    }
    case 5:
        bus.machine(input.byte());
        break;
    case 6:
        bus.operation(input.byte() & 1);
        break;
    default: {
        QByteArray const field = input.bytes(input.byte() % 10);
        FUZZ_CHECK(CciCsiDevice::decodePrice(field) == expectedPrice(field), "a price field reads as reported or -1");
        FUZZ_CHECK(!CciCsi::utils::getCreditFailureReasonMessage(field.left(6)).isEmpty(), "a refusal has a reason");
        break;
    }
    }
}

void runLineStep(LineBus &bus, fuzz::Input &input)
{
    switch (input.byte() % 8) {
    case 0: {
        quint8 const choice = input.byte() % 8;
        static char const letters[] = { 0, 'S', 'X', 'C', 'I', 'M', 'V', 0 };
        char const letter = choice == 0 ? bus.lastLetter : choice == 7 ? char(input.byte()) : letters[choice];
        QByteArray const data = input.bytes(input.byte() % 24);
        bus.deliver(answerFrame(letter, data, 0));
        break;
    }
    case 1:
        bus.deliver(input.bytes(input.byte() % 32));
        break;
    case 2:
        bus.deliver(QByteArray(1, s_ack));
        break;
    case 3:
        bus.deliver(QByteArray(1, char(0x15)));
        break;
    case 4: {
        int const kind = input.byte();
        bus.payment(kind, input.byte());
        break;
    }
    case 5: {
        quint8 const states = input.byte();
        bus.device.onOutOfServiceChanged(states & 1);
        bus.device.onNotifyTechIntervention(states & 2);
        fuzz::settle();
        bus.checkWrites();
        break;
    }
    case 6:
        fuzz::deliverTimeout();
        bus.checkWrites();
        break;
    default:
        bus.timePasses(input.byte() & 1);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    // With the log node in place, the Debug lines nobody reads are dropped before they are built.
    LogNode::instance();
    fuzz::writeSeedsIfAsked(writeSeeds);
    fuzz::line();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    quint8 const setup = input.byte();
    if (setup & 0x80) {
        fuzz::line().reset();
        {
            LineBus bus;
            bus.check();
            for (int step = 0; step < s_maxLineSteps && !input.empty(); ++step) {
                runLineStep(bus, input);
                bus.check();
            }
        }
        fuzz::finishInput();
        return 0;
    }
    {
        Bus bus(setup);
        bus.remember();
        bus.check();
        for (int step = 0; step < s_maxSteps && !input.empty(); ++step) {
            runStep(bus, input);
            bus.check();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

namespace {

class Script
{
public:
    explicit Script(quint8 setup)
        : m_bytes(1, char(setup))
    {
    }

    Script &op(quint8 code, QByteArray const &operands = QByteArray())
    {
        m_bytes.append(char(code));
        m_bytes.append(operands);
        return *this;
    }
    // choice: 0 S, 1 X, 2 C, 3 I, 4 M, 5 V.
    Script &answer(quint8 choice, QByteArray const &data)
    {
        return op(0, QByteArray(1, char(choice)) + QByteArray(1, '\0') + char(data.size()) + data);
    }
    Script &raw(QByteArray const &bytes) { return op(1, QByteArray(1, char(bytes.size())) + bytes); }
    Script &badCheck(quint8 choice, QByteArray const &data)
    {
        return op(2, QByteArray(1, char(choice)) + QByteArray(1, '\0') + char(data.size()) + data + char(1));
    }
    Script &query(Query query) { return op(3, QByteArray(1, char(query))); }

    QByteArray const &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

void writeSeed(QString const &folder, char const *name, Script const &script)
{
    fuzz::writeFile(folder + QLatin1Char('/') + QLatin1String(name), script.bytes());
}

void writeSeeds(QString const &folder)
{
    // The simulated device's answers: status, identification, credit, prices, an inquiry.
    writeSeed(folder, "simulated_device",
        Script(0x01)
            .answer(0, QByteArray("1") + char(0x9C) + "?0")
            .answer(1, QByteArray("200123") + char(0x83) + "4")
            .query(QueryCredit)
            .answer(2, "0001002")
            .query(QueryPrice)
            .answer(2, "FFFFFF2")
            .query(QueryInquiry)
            .answer(3, "1")
            .answer(4, QByteArray("0") + char(0x80))
            .answer(5, {}));

    // Credit answers: a credit, a new zero, the free vend and refused values, a short field.
    writeSeed(folder, "credit",
        Script(0x03)
            .answer(2, "0012502")
            .answer(2, "0000002")
            .answer(2, "0099991")
            .answer(2, QByteArray("FFFFFB") + '\0' + "x")
            .answer(2, "FFFFFC")
            .answer(2, "00123")
            .op(6, QByteArray(1, '\0'))
            .answer(2, "0000000")
            .op(6, QByteArray(1, '\1'))
            .answer(2, "12x4562"));

    // Status answers: flags changing and not, time-outs from below 6 to beyond 9, a state that is no digit.
    writeSeed(folder, "status",
        Script(0x01)
            .answer(0, QByteArray("0") + char(0x00) + "6")
            .answer(0, QByteArray("1") + char(0x9C) + "?")
            .answer(0, QByteArray("1") + char(0x9C) + "?")
            .answer(0, QByteArray("3") + char(0x07) + "5")
            .answer(0, QByteArray("x") + char(0xFF) + "\xff")
            .answer(0, "4")
            .op(6, QByteArray(1, '\0')));

    // Prices and inquiries: refused prices with their reasons, a price that is no number, results.
    writeSeed(folder, "prices_inquiries",
        Script(0x04)
            .answer(2, "0001502")
            .answer(2, "FFFFFD2")
            .answer(2, "FFFFFE")
            .answer(2, "FFFFFB")
            .answer(2, "12a456")
            .query(QueryInquiry)
            .answer(3, "0")
            .answer(3, {})
            .answer(3, "9")
            .op(7, QByteArray(1, char(6)) + "FFFFFC"));

    // Blocks that are no whole answer, wrong check digits, requests and machine states.
    QByteArray const status = answerFrame('S', QByteArray("1") + char(0x10) + "7", 0);
    writeSeed(folder, "malformed_and_requests",
        Script(0x01)
            .raw(QByteArray(1, s_ack))
            .raw(status.mid(1))
            .raw(status.left(status.size() - 1))
            .raw(status + status)
            .badCheck(0, QByteArray("1") + char(0x10) + "7")
            .op(4, QByteArray("\x00\x05", 2))
            .op(4, QByteArray("\x01\x00", 2))
            .op(4, QByteArray("\x02\x03", 2))
            .op(4, QByteArray("\x03\x01", 2))
            .op(4, QByteArray("\x04\x00", 2))
            .op(5, QByteArray(1, '\3'))
            .op(5, QByteArray(1, '\1'))
            .op(5, QByteArray(1, '\0'))
            .raw(status));

    // Line mode: the master polls a device that becomes idle, identifies it, reports the machine mode, reads its
    // credit and the prices of the beverage list, and has a vend of product 8 authorised.
    QByteArray const idle = QByteArray("1") + char(0x10) + "7";
    auto const reply = [](QByteArray const &data) { return QByteArray(1, '\0') + char(data.size()) + data; };
    writeSeed(folder, "line_vend",
        Script(0x80)
            .op(0, reply(idle))
            .op(0, reply(QByteArray("200123") + char(0x83) + "4"))
            .op(0, reply({}))
            .op(0, reply("0012502"))
            .op(4, QByteArray("\x02\x08", 2))
            .op(0, reply(idle))
            .op(0, reply("0001502"))
            .op(0, reply("FFFFFD2"))
            .op(0, reply("0002002"))
            .op(0, reply(idle))
            .op(0, reply("0012502"))
            .op(4, QByteArray("\x00\x02", 2))
            .op(0, reply(idle))
            .op(2)
            .op(0, reply("1"))
            .op(0, reply(idle))
            .op(0, reply("0010002")));

    // Line mode: silence, a NAK, damaged answers, a vend cancelled during its inquiry, a lower maximum credit, the
    // machine's states and energy saving.
    writeSeed(folder, "line_faults",
        Script(0x80)
            .op(6)
            .op(3)
            .op(0, reply(idle))
            .op(0, QByteArray(1, '\1') + char(3) + "200")
            .op(6)
            .op(0, reply(QByteArray("200123") + char(0x83) + "4"))
            .op(0, reply({}))
            .op(4, QByteArray("\x05\x05", 2))
            .op(0, reply("0099992"))
            .op(4, QByteArray("\x00\x03", 2))
            .op(0, reply(idle))
            .op(2)
            .op(4, QByteArray("\x01\x00", 2))
            .op(0, reply("1"))
            .op(5, QByteArray(1, '\3'))
            .op(4, QByteArray("\x03\x01", 2))
            .op(7, QByteArray(1, '\1'))
            .op(0, reply(QByteArray("4") + char(0x00) + "7"))
            .op(1, QByteArray(1, char(5)) + QByteArray("\x06\x02S\x03", 4) + "x"));
}

} // namespace
