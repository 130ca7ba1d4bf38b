// links: ZtPayment1
// max_len: 512
// dict: mdb_cashless.dict
// The MDB masters of the two cashless readers (PaymentProtocol_Cashless at 0x10 and 0x60), the audit device
// (PaymentProtocol_Audit at 0x18) and the bill validator (PaymentProtocol_BillValidator at 0x30) sharing one line
// held in memory, each run by its own state machine: the fuzzer's bytes are the peripherals' answers and the
// payment object's requests; the target plays the payment object's part (it counts the bills' credit, keeps the
// validator's room below the cash maximum, hands the audit file over).
//
// Input: a set-up byte (bits 0-1 the retries of a peripheral that never answered, bits 2-5 the peripherals
// started: reader 0, reader 1, audit, bill validator; bit 6 bills held in escrow; bit 7 remote selection and
// always idle asked of the readers), then at most 48 steps, each an opcode byte (taken modulo 16) with its
// operands:
//   0-6 an answer of the peripheral that holds the line (ACK, NAK, lone byte, data, wrong checksum, raw bytes,
//       split data; see PaymentFuzzLine.h)
//   7 time-out    8 reception error
//   9 r h l: reader r % 2 is asked for a vend of price h l (two decimals)
//   10 r k a: another request k % 8 of reader r % 2 (cancel, close the session, delivery done, revalue 10 a, cash
//       sale, selection denied, maximum credit 10 a, options)
//   11 k a: the bill validator: stack, return, pay 10 a from the recycler, cash maximum 10 a
//   12 k n d...: the audit file's next n % 32 bytes, the last ones when k is odd
//   13 time passes    14 f: the line refuses the next f % 4 command frames    15 f: enable and inhibit flags
// Checks: every answer reaches the protocol that holds the line exactly as a master must read it (ACK, the
// data without its checksum, or no answer) and the master acknowledges exactly the whole data answers; every
// frame is well formed and goes to one of the started peripherals; a started master that has not stopped always
// gets the line back; a reader's vend is approved only after the machine's vend request, once, and never raises
// its credit; a revalue succeeds only after a revalue request; a remote selection comes only from a working reader
// set up for it; a reader's credit is never negative, never more than the funds and revalues its reader reported,
// never above its maximum credit, and shows only while the reader works; the validator credits only its bill
// types, its credit is never negative nor above the value of the bills reported inserted, a bill held in escrow
// fits in the room left, only a held bill is stacked or returned, and the recycler pays no more than asked; the
// audit device takes the file only while its peripheral asked for it, each block sent is the file's bytes at its
// place, and it holds no credit. The masters an input neither starts nor addresses are kept for the next input with
// the same set-up: each input checks that the line is free when it begins and that such a master stays as built.

#include "FuzzSupport.h"
#include "PaymentFuzzLine.h"

#include "payment/Payment.h"
#include "payment/devices/AuditDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/Token.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/common/AbstractProtocolTranslator.h"
#include "payment/protocol/mdb/MdbProtocolTranslator.h"
#include "payment/protocol/mdb/PaymentProtocol_Audit.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"

#include "LogNode.h"

#include <QList>
#include <QMetaMethod>
#include <QTimer>

#include <climits>
#include <memory>

FUZZ_WITHOUT_ALLOCATION_STACKS()

namespace {

// A bound on the steps keeps each input quick.
int const s_maxSteps = 48;
// The two readers, the audit device and the bill validator.
int const s_peripherals = 4;
// The cash maximum the payment object starts with, in the validator's decimals.
int const s_defaultCashMaximum = 1000;

void writeSeeds(QString const &folder);

// What the protocol base handed to one peripheral protocol.
struct Heard
{
    int answers = 0;
    int acks = 0;
    int missed = 0;
    MdbMessage lastData;
};

// A master of the bus, with what its protocol base hands it counted.
template <typename Base> class Peripheral : public Base
{
public:
    using Base::Base;

    Heard heard;

protected:
    void handleAnswer(MdbMessage const &data, bool ack) override
    {
        if (ack) {
            FUZZ_CHECK(data.isEmpty(), "an ACK carries no data");
            ++heard.acks;
        } else {
            ++heard.answers;
            heard.lastData = data;
        }
        Base::handleAnswer(data, ack);
    }
    void handleNoAnswer() override
    {
        ++heard.missed;
        Base::handleNoAnswer();
    }
};

// A reader's device with its stored credit in view: out of operation the device shows none.
class ReaderDevice : public CashlessDevice
{
public:
    using CashlessDevice::CashlessDevice;
    int stored() const { return storedCredit(); }
};

using Reader = Peripheral<PaymentProtocol_Cashless>;
using Audit = Peripheral<PaymentProtocol_Audit>;
using Validator = Peripheral<PaymentProtocol_BillValidator>;

// A value in other decimals, rounded as the devices round it; unbounded when the decimals are out of reach.
int converted(int value, int from, int to)
{
    if (from < 0 || from > 6 || to < 0 || to > 6 || value == INT_MAX)
        return INT_MAX;
    qint64 result = value;
    for (int i = from; i < to; ++i)
        result *= 10;
    for (int i = to; i < from; ++i)
        result /= 10;
    return result > INT_MAX ? INT_MAX : int(result);
}

// The payment object's view of one reader.
struct ReaderModel
{
    bool vendAsked = false;
    bool inVendRequest = false;
    bool revalueAsked = false;
    int revalueAsk = 0;
    // The funds and revalues the reader reported, in the device's decimals at ceilingDecimals.
    int ceiling = 0;
    int ceilingDecimals = 2;
    // A maximum lowered below the credit the reader already showed.
    int allowedOver = 0;
    int creditBefore = 0;
};

// One peripheral: its device and the master that drives it, built and set up together for one set-up byte.
template <typename Device, typename Master> struct Unit
{
    template <typename... Args>
    Unit(InterfaceManager &manager, quint8 setup, Args... args)
        : setupByte(setup)
        , device(args...)
        , master(device)
    {
        // Its timers are made with it: gathered once, not at every time step.
        timers = master.template findChildren<QTimer *>();
        // One thread: the answer goes to its master as the translator reads it, without a posted event.
        static QMetaMethod const s_answerRead = MdbProtocolTranslator::staticMetaObject.method(
            MdbProtocolTranslator::staticMetaObject.indexOfSignal("answerRead(MdbMessage,bool)"));
        static QMetaMethod const s_onAnswerRead = AbstractMdbProtocol::staticMetaObject.method(
            AbstractMdbProtocol::staticMetaObject.indexOfSlot("onAnswerRead(MdbMessage,bool)"));
        QObject *const translator = master.translator();
        QObject::disconnect(translator, s_answerRead, &master, QMetaMethod());
        bool const direct = QObject::connect(translator, s_answerRead, &master, s_onAnswerRead, Qt::DirectConnection);
        FUZZ_CHECK(direct, "the answers reach their master directly");
        master.setMaxInitRetries(setup & 0x03);
        master.setInterfaceManager(&manager);
        master.connectToInterfaceManager();
        master.setPollPeriod(0);
        setUp(setup);
        paymentEnabled = device.paymentEnabled();
        configEnabled = device.configEnabled();
        inhibited = device.isInhibited();
        connectChecks();
    }

    void setUp(quint8 setup);
    // The set-up's flags a flag step may change beside the enable and inhibit flags; nothing to do by default.
    void restoreOtherFlags() { }
    bool otherFlagsAsSetUp() const { return true; }
    // The checks of what the master and its device report, connected once for the unit's life: they go to the
    // bus of the input under way.
    void connectChecks();
    // The flags a flag step sets, back to their set-up; nothing listens to them while the master is not started.
    void restoreFlags()
    {
        device.setPaymentEnabled(paymentEnabled);
        device.setConfigEnabled(configEnabled);
        device.setInhibited(inhibited);
        restoreOtherFlags();
    }
    // Nothing reached the master since its set-up: no state entered, no timer armed, nothing heard, its device
    // out of operation with its set-up's flags.
    FUZZ_UNCOVERED bool asBuilt() const
    {
        if (master.state() != -1 || master.isPollingStopped() || master.hasAnswered() || device.operational())
            return false;
        for (QTimer const *timer : timers) {
            if (timer->isActive())
                return false;
        }
        Heard const &heard = master.heard;
        return heard.answers == 0 && heard.acks == 0 && heard.missed == 0 && device.paymentEnabled() == paymentEnabled
            && device.configEnabled() == configEnabled && device.isInhibited() == inhibited && otherFlagsAsSetUp();
    }

    quint8 const setupByte;
    Device device;
    Master master;
    QList<QTimer *> timers;
    bool paymentEnabled = false;
    bool configEnabled = true;
    bool inhibited = false;
};

using ReaderUnit = Unit<ReaderDevice, Reader>;
using AuditUnit = Unit<AuditDevice, Audit>;
using ValidatorUnit = Unit<BillValidatorDevice, Validator>;

template <> void ReaderUnit::setUp(quint8 setup)
{
    device.setPaymentEnabled(true);
    device.remoteSelectionEnabled = (setup & 0x80) != 0;
    device.setAlwaysIdleEnabled(setup & 0x80);
}

template <> void AuditUnit::setUp(quint8) { }

template <> void ValidatorUnit::setUp(quint8 setup)
{
    device.setEscrowPosition(setup & 0x40);
    device.setPaymentEnabled(true);
    device.setMaximumCredit(s_defaultCashMaximum, -1);
}

// The escrow position comes from the set-up byte, and the flag step sets it too.
template <> void ValidatorUnit::restoreOtherFlags() { device.setEscrowPosition(setupByte & 0x40); }
template <> bool ValidatorUnit::otherFlagsAsSetUp() const
{
    return device.escrowPosition() == ((setupByte & 0x40) != 0);
}

template <> void ReaderUnit::connectChecks();
template <> void AuditUnit::connectChecks() { }
template <> void ValidatorUnit::connectChecks();

// The line's manager and the units kept between inputs, one for each peripheral and set-up. Building them is
// most of an input's fixed cost, and an input leaves most of them as they were built: a master it did not start
// nor address (a flag step aside, undone) is kept for the next input; one it used is built anew, and leaves the
// manager as it goes. The new one is built at the end of the input that used the old one, so that an input frees
// as many blocks as it allocates.
class Shelf
{
public:
    Shelf()
    {
        m_manager.setUartInterface(&fuzz::line());
        m_manager.setMdbMode(true);
    }

    InterfaceManager &manager() { return m_manager; }

    static int readerKey(quint8 setup) { return (setup & 0x03) | (setup & 0x80 ? 4 : 0); }
    static int auditKey(quint8 setup) { return setup & 0x03; }
    static int validatorKey(quint8 setup) { return (setup & 0x03) | (setup & 0x40 ? 4 : 0); }

    ReaderUnit &reader(int index, quint8 setup) { return take(m_readers[index][readerKey(setup)], setup, index); }
    AuditUnit &audit(quint8 setup) { return take(m_audits[auditKey(setup)], setup); }
    ValidatorUnit &validator(quint8 setup) { return take(m_validators[validatorKey(setup)], setup); }

    void renewReader(int index, quint8 setup) { renew(m_readers[index][readerKey(setup)], setup, index); }
    void renewAudit(quint8 setup) { renew(m_audits[auditKey(setup)], setup); }
    void renewValidator(quint8 setup) { renew(m_validators[validatorKey(setup)], setup); }

private:
    template <typename U, typename... Args> U &take(std::unique_ptr<U> &slot, quint8 setup, Args... args)
    {
        if (!slot)
            slot = std::make_unique<U>(m_manager, setup, args...);
        return *slot;
    }
    template <typename U, typename... Args> void renew(std::unique_ptr<U> &slot, quint8 setup, Args... args)
    {
        slot.reset();
        slot = std::make_unique<U>(m_manager, setup, args...);
    }

    // Declared first, gone last: the masters leave it as they go.
    InterfaceManager m_manager;
    std::unique_ptr<ReaderUnit> m_readers[2][8];
    std::unique_ptr<AuditUnit> m_audits[4];
    std::unique_ptr<ValidatorUnit> m_validators[8];
};

// Kept for the whole run, as the line is.
Shelf &shelf()
{
    static Shelf *const s_shelf = new Shelf;
    return *s_shelf;
}

struct Bus;

// The bus of the input under way; none while the units are built or renewed.
Bus *s_bus = nullptr;

struct Bus
{
    explicit Bus(quint8 setup)
        : manager(shelf().manager())
        , setupByte(setup)
        , readerUnit0(shelf().reader(0, setup))
        , readerUnit1(shelf().reader(1, setup))
        , auditUnit(shelf().audit(setup))
        , validatorUnit(shelf().validator(setup))
        , readerDevice0(readerUnit0.device)
        , readerDevice1(readerUnit1.device)
        , auditDevice(auditUnit.device)
        , validatorDevice(validatorUnit.device)
        , reader0(readerUnit0.master)
        , reader1(readerUnit1.master)
        , audit(auditUnit.master)
        , validator(validatorUnit.master)
    {
        FUZZ_CHECK(!manager.owner() && manager.waitingProtocols().isEmpty(), "the line is free between inputs");
        timers[0] = readerUnit0.timers;
        timers[1] = readerUnit1.timers;
        timers[2] = auditUnit.timers;
        timers[3] = validatorUnit.timers;
        for (int i = 0; i < s_peripherals; ++i) {
            started[i] = setup & (0x04 << i);
            used[i] = started[i];
        }
        FUZZ_CHECK(readerUnit0.asBuilt() && readerUnit1.asBuilt() && auditUnit.asBuilt() && validatorUnit.asBuilt(),
            "an input's masters start as built");
        readerModels[0].ceilingDecimals = readerDevice0.decimals();
        readerModels[1].ceilingDecimals = readerDevice1.decimals();
        s_bus = this;
        if (started[0])
            reader0.start();
        if (started[1])
            reader1.start();
        if (started[2])
            audit.start();
        if (started[3])
            validator.start();
        fuzz::settle();
        checkWrites(false);
    }

    static void connectReader(ReaderUnit &unit)
    {
        int const index = unit.device.deviceIndex;
        ReaderDevice *const reader = &unit.device;
        Reader *const protocol = &unit.master;
        QObject::connect(reader, &CashlessDevice::cashlessVendRequestResult, protocol,
            [index, reader](int deviceIndex, int, int result) {
                if (!s_bus)
                    return;
                FUZZ_CHECK(deviceIndex == index, "a result names its reader");
                ReaderModel &model = s_bus->readerModels[index];
                if (result == CashlessDevice::Approved) {
                    FUZZ_CHECK(model.vendAsked || model.inVendRequest,
                        "a vend is approved only after the machine's vend request, once");
                    FUZZ_CHECK(reader->stored() <= model.creditBefore, "an approved vend never raises the credit");
                }
                model.vendAsked = false;
            });
        QObject::connect(
            reader, &CashlessDevice::cashlessRevalueResult, protocol, [index](int deviceIndex, bool success) {
                if (!s_bus)
                    return;
                FUZZ_CHECK(deviceIndex == index, "a revalue result names its reader");
                ReaderModel &model = s_bus->readerModels[index];
                if (success) {
                    FUZZ_CHECK(model.revalueAsked, "a revalue succeeds only after a revalue request");
                    model.ceiling
                        = model.ceiling >= INT_MAX - model.revalueAsk ? INT_MAX : model.ceiling + model.revalueAsk;
                }
                model.revalueAsked = false;
            });
        QObject::connect(
            protocol, &PaymentProtocol_Cashless::remoteSelection, protocol, [reader, protocol](Mdb::SelectionRequest) {
                if (!s_bus)
                    return;
                FUZZ_CHECK(reader->remoteSelectionEnabled && reader->operational(),
                    "a remote selection comes only from a working reader set up for it");
                FUZZ_CHECK(protocol->isInSelectionRequestedState(), "a remote selection waits for its answer");
            });
    }

    static void connectValidator(ValidatorUnit &unit)
    {
        BillValidatorDevice &validatorDevice = unit.device;
        Validator &validator = unit.master;
        QObject::connect(&validatorDevice, &BillValidatorDevice::creditInserted, &validator,
            [&validatorDevice, &validator](int value) {
                if (!s_bus)
                    return;
                Bus &bus = *s_bus;
                FUZZ_CHECK(value > 0, "a bill's credit is positive");
                bool known = false;
                for (Token const *bill : validatorDevice.bills())
                    known = known || (bill->type() == Token::TokenTypeBill && bill->value() == value);
                FUZZ_CHECK(known, "a credited bill is one of the validator's bill types");
                // A bill held in escrow shows its escrow credit just before its credit counts.
                if (bus.escrowJustSet && validator.heldBill() >= 0 && validatorDevice.escrowCredit(-1) == value)
                    FUZZ_CHECK(
                        value <= validatorDevice.maximumCredit(-1), "a bill held in escrow fits in the room left");
                bus.escrowJustSet = false;
                bus.billsInserted = bus.billsInserted >= INT_MAX - value ? INT_MAX : bus.billsInserted + value;
                validatorDevice.increaseCredit(value, -1);
            });
        QObject::connect(&validatorDevice, &BillValidatorDevice::escrowCreditChanged, &validator, [&validatorDevice] {
            if (s_bus)
                s_bus->escrowJustSet = validatorDevice.escrowCredit(-1) > 0;
        });
        QObject::connect(&validatorDevice, &BillValidatorDevice::couponInserted, &validator, [](int value) {
            if (s_bus)
                FUZZ_CHECK(value >= 0, "a coupon's value is not negative");
        });
        QObject::connect(&validator, &PaymentProtocol_BillValidator::recyclerPayoutCompleted, &validator, [](int paid) {
            if (!s_bus)
                return;
            FUZZ_CHECK(paid >= 0 && paid <= s_bus->recyclerAsked, "the recycler pays no more than asked");
            s_bus->recyclerAsked = 0;
        });
    }

    FUZZ_UNCOVERED Heard &heardBy(AbstractPaymentProtocol const *protocol)
    {
        if (protocol == &reader0)
            return reader0.heard;
        if (protocol == &reader1)
            return reader1.heard;
        if (protocol == &audit)
            return audit.heard;
        FUZZ_CHECK(protocol == &validator, "one of the bus's protocols holds the line");
        return validator.heard;
    }

    FUZZ_UNCOVERED void answer(QList<MdbByte> const &bytes, int cut)
    {
        if (cut > 0 && cut < bytes.size()) {
            answer(bytes.mid(0, cut), -1);
            answer(bytes.mid(cut), -1);
            return;
        }
        fuzz::MemoryLine &line = fuzz::line();
        for (MdbByte const &byte : bytes)
            line.push(byte);
        if (!line.isReceptionRunning()) {
            checkWrites(false);
            return;
        }
        AbstractPaymentProtocol *const owner = manager.owner();
        FUZZ_CHECK(owner, "a waiting reception belongs to the line's owner");
        Heard const before = heardBy(owner);
        fuzz::MdbAnswerModel::Outcome const outcome = model.read(line.incoming(), line.flushes());
        int const scaling = owner == &reader0 ? readerDevice0.scalingFactor.load()
            : owner == &reader1               ? readerDevice1.scalingFactor.load()
                                              : 1;
        // Funds the answer brings may come before an approval in the same answer.
        if (outcome == fuzz::MdbAnswerModel::Data && (owner == &reader0 || owner == &reader1)) {
            int const index = owner == &reader0 ? 0 : 1;
            readerModels[index].creditBefore
                = qMax((index == 0 ? readerDevice0 : readerDevice1).stored(), fundsIn(model.answer(), scaling));
        }
        FUZZ_CHECK(fuzz::deliverDataReady(manager), "a waiting reception hands its data over");
        Heard const &after = heardBy(owner);
        auto *const mdb = static_cast<AbstractMdbProtocol *>(owner);
        bool const stoppedNow = mdb->isPollingStopped();
        switch (outcome) {
        case fuzz::MdbAnswerModel::Incomplete:
            FUZZ_CHECK(line.isReceptionRunning(), "a partial answer is read on");
            FUZZ_CHECK(after.answers == before.answers && after.acks == before.acks && after.missed == before.missed,
                "a partial answer is no answer yet");
            break;
        case fuzz::MdbAnswerModel::Ack:
            FUZZ_CHECK(after.acks == before.acks + 1 && after.answers == before.answers, "an ACK is heard as one");
            break;
        case fuzz::MdbAnswerModel::Data: {
            FUZZ_CHECK(after.answers == before.answers + 1 && after.acks == before.acks, "a data answer is heard once");
            MdbMessage expected = model.answer();
            expected.removeLast();
            FUZZ_CHECK(after.lastData.size() == expected.size(), "the data come without their checksum");
            for (int i = 0; i < expected.size(); ++i)
                FUZZ_CHECK(after.lastData.at(i).data == expected.at(i).data, "the data are the peripheral's bytes");
            if (owner == &reader0 || owner == &reader1)
                noteFunds(owner == &reader0 ? 0 : 1, expected, scaling);
            break;
        }
        case fuzz::MdbAnswerModel::TooLong:
        case fuzz::MdbAnswerModel::Missed:
            FUZZ_CHECK(after.answers == before.answers && after.acks == before.acks, "a damaged answer is none");
            FUZZ_CHECK(after.missed == before.missed + 1 || stoppedNow, "a damaged answer counts as missed");
            break;
        }
        if (outcome != fuzz::MdbAnswerModel::Incomplete)
            FUZZ_CHECK(manager.owner() != owner || line.isReceptionRunning(), "an ended exchange releases the line");
        checkWrites(outcome == fuzz::MdbAnswerModel::Data);
    }

    // The highest funds an answer may report: whatever follows a BEGIN SESSION code, at the highest scaling factor
    // the answer may set (a READER CONFIG inside it changes it for a while).
    FUZZ_UNCOVERED static int fundsIn(MdbMessage const &data, int scalingBefore)
    {
        int scaling = scalingBefore;
        for (int i = 0; i + 4 < data.size(); ++i) {
            if (data.at(i).data == 0x01)
                scaling = qMax(scaling, int(data.at(i + 4).data));
        }
        int funds = 0;
        for (int i = 0; i + 2 < data.size(); ++i) {
            if (data.at(i).data == 0x03)
                funds = qMax(funds, (data.at(i + 1).data << 8 | data.at(i + 2).data) * scaling);
        }
        return funds;
    }

    // The credit never passes the highest funds the reader's answers may have reported.
    FUZZ_UNCOVERED void noteFunds(int index, MdbMessage const &data, int scalingBefore)
    {
        CashlessDevice const &reader = index == 0 ? readerDevice0 : readerDevice1;
        ReaderModel &model = readerModels[index];
        followDecimals(index);
        model.ceiling = qMax(model.ceiling, fundsIn(data, qMax(scalingBefore, reader.scalingFactor.load())));
    }

    FUZZ_UNCOVERED void followDecimals(int index)
    {
        CashlessDevice const &reader = index == 0 ? readerDevice0 : readerDevice1;
        ReaderModel &model = readerModels[index];
        if (reader.decimals() == model.ceilingDecimals)
            return;
        model.ceiling = converted(model.ceiling, model.ceilingDecimals, reader.decimals());
        model.allowedOver = converted(model.allowedOver, model.ceilingDecimals, reader.decimals());
        model.ceilingDecimals = reader.decimals();
    }

    void noAnswer(bool error)
    {
        AbstractPaymentProtocol *const owner = manager.owner();
        int const missedBefore = owner && fuzz::line().isReceptionRunning() ? heardBy(owner).missed : -1;
        bool const waited = error ? fuzz::deliverError() : fuzz::deliverTimeout();
        if (waited) {
            auto *const mdb = static_cast<AbstractMdbProtocol *>(owner);
            FUZZ_CHECK(
                heardBy(owner).missed == missedBefore + 1 || mdb->isPollingStopped(), "a missing answer is heard once");
        }
        checkWrites(false);
    }

    // Every frame is well formed, goes to one of the bus's peripherals, and a block of the audit file carries the
    // file's bytes at its place.
    FUZZ_UNCOVERED void checkWrites(bool ack)
    {
        bool const acked = fuzz::walkMdbWrites(
            fuzz::line().written(), [this](MdbByte const *frame, int size) { checkFrame(frame, size); });
        fuzz::line().clearWritten();
        FUZZ_CHECK(acked == ack, "the master acknowledges exactly the whole data answers");
        fuzz::line().takeRefused();
    }

    FUZZ_UNCOVERED void checkFrame(MdbByte const *frame, int size)
    {
        quint8 const address = quint8(frame[0].data & 0xF8);
        FUZZ_CHECK(address == reader0.address() || address == reader1.address() || address == audit.address()
                || address == validator.address(),
            "a frame goes to one of the bus's peripherals");
        int const index = address == reader0.address() ? 0
            : address == reader1.address()             ? 1
            : address == audit.address()               ? 2
                                                       : 3;
        FUZZ_CHECK(started[index], "only a started master speaks");
        if (index == 2 && frame[0].data == (PaymentProtocol_Audit::Address | 0x07) && size >= 3
            && frame[1].data == 0xFC)
            checkBlock(frame, size);
    }

    FUZZ_UNCOVERED void checkBlock(MdbByte const *frame, int size)
    {
        FUZZ_CHECK(size >= 5, "a file block names its peripheral and its number");
        int const number = frame[3].data;
        int const length = size - 5;
        FUZZ_CHECK(length <= PaymentProtocol_Audit::BlockSize, "a file block keeps to its size");
        int const at = number * PaymentProtocol_Audit::BlockSize;
        bool same = at + length <= fileHanded.size();
        for (int i = 0; same && i < length; ++i)
            same = quint8(fileHanded.at(at + i)) == frame[4 + i].data;
        FUZZ_CHECK(same, "each block carries the file's bytes at its place");
    }

    void vendRequest(int index, int price)
    {
        used[index] = true;
        Reader &reader = index == 0 ? reader0 : reader1;
        ReaderModel &model = readerModels[index];
        bool const busy = reader.vendPhase() != PaymentProtocol_Cashless::VendNone;
        model.creditBefore = (index == 0 ? readerDevice0 : readerDevice1).stored();
        model.inVendRequest = true;
        bool const queued = reader.sendVendRequest(price, 2, price % 1000);
        model.inVendRequest = false;
        if (queued) {
            FUZZ_CHECK(!busy, "a vend request is taken only while none is under way");
            model.vendAsked = reader.vendRequestPending();
        }
        checkWrites(false);
    }

    void readerRequest(int index, int kind, int amount)
    {
        used[index] = true;
        Reader &reader = index == 0 ? reader0 : reader1;
        ReaderDevice &device = index == 0 ? readerDevice0 : readerDevice1;
        ReaderModel &model = readerModels[index];
        model.creditBefore = device.stored();
        switch (kind % 8) {
        case 0:
            reader.cancelVendRequest();
            break;
        case 1:
            reader.closeSession();
            break;
        case 2:
            reader.onErogationDone(amount & 1);
            break;
        case 3: {
            bool const pending = reader.isRevaluePending();
            if (reader.revalue(amount * 10)) {
                FUZZ_CHECK(!pending, "a revalue is taken only while none is under way");
                model.revalueAsked = true;
                model.revalueAsk = amount * 10;
            }
            break;
        }
        case 4: {
            bool const idle = device.operational() && reader.vendPhase() == PaymentProtocol_Cashless::VendNone;
            if (reader.sendCashSaleCommand(amount, 2, amount, Payment::VendMode(amount % 5)))
                FUZZ_CHECK(idle, "a cash sale is taken only by an operational reader with no vend under way");
            break;
        }
        case 5: {
            bool const selection = reader.isInSelectionRequestedState();
            FUZZ_CHECK(reader.sendSelectionDenied() == selection, "only a selection waiting is denied");
            FUZZ_CHECK(!reader.isInSelectionRequestedState(), "a denied selection waits no more");
            break;
        }
        case 6: {
            int const credit = device.stored();
            device.setMaximumCredit(amount * 10, -1);
            model.allowedOver = device.maximumCredit(-1) > 0 && credit > device.maximumCredit(-1) ? credit : 0;
            break;
        }
        default:
            device.setFakeAlwaysIdleEnabled(amount & 1);
            device.setCloseSessionOnVendDenied(amount & 2);
            device.setCanIgnoreCancelSessionRequest(amount & 4);
            reader.isInJug = amount & 8;
            reader.acceptUndefinedCredit = amount & 16;
            reader.numDisplayRows = (amount >> 5) & 3;
            break;
        }
        checkWrites(false);
    }

    void validatorRequest(int kind, int amount)
    {
        used[3] = true;
        switch (kind % 4) {
        case 0: {
            bool const held = validator.heldBill() >= 0;
            FUZZ_CHECK(validator.stackBill() == held, "only a bill held in escrow is stacked");
            break;
        }
        case 1: {
            bool const held = validator.heldBill() >= 0;
            int const value = validatorDevice.escrowCredit(-1);
            FUZZ_CHECK(validator.returnBill() == held, "only a bill held in escrow is returned");
            // The payment object pays the held bill's credit back as it goes.
            if (held)
                validatorDevice.decreaseCredit(value, -1);
            break;
        }
        case 2:
            recyclerAsked = amount * 10;
            validator.dispenseValueFromRecycler(recyclerAsked);
            break;
        default:
            cashMaximum = amount * 10;
            break;
        }
        FUZZ_CHECK(validator.heldBill() >= 0 || validatorDevice.escrowCredit(-1) == 0,
            "only a bill held in escrow shows an escrow credit");
        checkWrites(false);
    }

    void auditStep(bool last, QByteArray block)
    {
        used[2] = true;
        bool const active = audit.isFileTransferActive();
        bool const taken
            = audit.handleEvadtsDataBuffer(last, block.size(), reinterpret_cast<unsigned char *>(block.data()));
        if (taken) {
            FUZZ_CHECK(active, "the audit file is taken only while its peripheral asked for it");
            fileHanded.append(block);
        }
        fuzz::settle();
        checkWrites(false);
    }

    // Time passes; the wait for the audit file's next bytes only when asked, for it is the payment object's turn.
    void timePasses(bool fileWaitToo = true)
    {
        for (int i = 0; i < s_peripherals; ++i) {
            if (fileWaitToo || protocols[i] != &audit || audit.state() != PaymentProtocol_Audit::StateFileWait)
                fuzz::letTimersFire(timers[i]);
        }
        checkWrites(false);
    }

    FUZZ_UNCOVERED bool mayStayIdle(int index)
    {
        AbstractMdbProtocol *const protocol = protocols[index];
        return !started[index] || protocol->isPollingStopped() || protocol->state() == protocol->disabledState()
            || (index == 2 && audit.state() == PaymentProtocol_Audit::StateFileWait);
    }

    FUZZ_UNCOVERED void check()
    {
        // A master that has not stopped gets the line back once its time comes.
        for (int pass = 0; pass < 8 && !fuzz::line().isReceptionRunning(); ++pass) {
            bool waiting = false;
            for (int i = 0; i < s_peripherals; ++i)
                waiting = waiting || !mayStayIdle(i);
            if (!waiting)
                break;
            timePasses(false);
        }
        if (!fuzz::line().isReceptionRunning() && !fuzz::line().isRefusing()) {
            for (int i = 0; i < s_peripherals; ++i)
                FUZZ_CHECK(mayStayIdle(i), "a master that has not stopped gets the line back");
        }
        // A new transfer starts from the file's first byte.
        if (!audit.isFileTransferActive())
            fileHanded.clear();
        for (int index = 0; index < 2; ++index) {
            ReaderDevice const &reader = index == 0 ? readerDevice0 : readerDevice1;
            ReaderModel &model = readerModels[index];
            followDecimals(index);
            int const credit = reader.stored();
            FUZZ_CHECK(reader.credit(-1) == (reader.operational() ? credit : 0),
                "a reader shows its credit only while it works");
            int const maximum = reader.maximumCredit(-1);
            FUZZ_CHECK(credit >= 0, "a reader's credit is never negative");
            FUZZ_CHECK(credit <= model.ceiling, "a reader's credit is never more than its reader reported");
            if (maximum > 0)
                FUZZ_CHECK(credit <= qMax(maximum, model.allowedOver), "a reader's credit stays within its maximum");
            if (credit <= maximum)
                model.allowedOver = 0;
            model.creditBefore = credit;
            FUZZ_CHECK(!reader.operational() || (index == 0 ? reader0 : reader1).isReaderEnabled(),
                "a reader works only once enabled");
        }
        FUZZ_CHECK(auditDevice.credit(-1) == 0, "the audit device holds no credit");
        int const credit = validatorDevice.credit(-1);
        FUZZ_CHECK(credit >= 0, "the validator's credit is never negative");
        FUZZ_CHECK(credit <= billsInserted, "the validator's credit never passes the bills reported inserted");
        FUZZ_CHECK(validatorDevice.escrowCredit(-1) <= credit, "the escrow credit is part of the credit");
        // The payment object keeps the validator's room below its cash maximum.
        int const room = qMax(0, cashMaximum - credit);
        used[3] = used[3] || room != s_defaultCashMaximum;
        validatorDevice.setMaximumCredit(room, -1);
    }

    // The masters this input used are built anew. A master it did not start nor address stays as it was built;
    // its flags go back to their set-up.
    ~Bus()
    {
        s_bus = nullptr;
        if (used[0]) {
            shelf().renewReader(0, setupByte);
        } else {
            readerUnit0.restoreFlags();
            FUZZ_CHECK(readerUnit0.asBuilt(), "a master nobody started nor addressed stays as built");
        }
        if (used[1]) {
            shelf().renewReader(1, setupByte);
        } else {
            readerUnit1.restoreFlags();
            FUZZ_CHECK(readerUnit1.asBuilt(), "a master nobody started nor addressed stays as built");
        }
        if (used[2]) {
            shelf().renewAudit(setupByte);
        } else {
            auditUnit.restoreFlags();
            FUZZ_CHECK(auditUnit.asBuilt(), "a master nobody started nor addressed stays as built");
        }
        if (used[3]) {
            shelf().renewValidator(setupByte);
        } else {
            validatorUnit.restoreFlags();
            FUZZ_CHECK(validatorUnit.asBuilt(), "a master nobody started nor addressed stays as built");
        }
    }

    InterfaceManager &manager;
    quint8 const setupByte;
    ReaderUnit &readerUnit0;
    ReaderUnit &readerUnit1;
    AuditUnit &auditUnit;
    ValidatorUnit &validatorUnit;
    ReaderDevice &readerDevice0;
    ReaderDevice &readerDevice1;
    AuditDevice &auditDevice;
    BillValidatorDevice &validatorDevice;
    Reader &reader0;
    Reader &reader1;
    Audit &audit;
    Validator &validator;
    AbstractMdbProtocol *const protocols[s_peripherals] = { &reader0, &reader1, &audit, &validator };
    QList<QTimer *> timers[s_peripherals];
    fuzz::MdbAnswerModel model;
    bool started[s_peripherals] = { false, false, false, false };
    // Started or addressed by a request: built anew after the input.
    bool used[s_peripherals] = { false, false, false, false };
    ReaderModel readerModels[2];
    int billsInserted = 0;
    int cashMaximum = s_defaultCashMaximum;
    int recyclerAsked = 0;
    bool escrowJustSet = false;
    QByteArray fileHanded;
};

template <> void ReaderUnit::connectChecks() { Bus::connectReader(*this); }
template <> void ValidatorUnit::connectChecks() { Bus::connectValidator(*this); }

void runStep(Bus &bus, fuzz::Input &input)
{
    int const opcode = input.byte() % 16;
    QList<MdbByte> bytes;
    int cut = -1;
    if (fuzz::takeMdbAnswer(opcode, input, &bytes, &cut)) {
        bus.answer(bytes, cut);
        return;
    }
    switch (opcode) {
    case 7:
        bus.noAnswer(false);
        break;
    case 8:
        bus.noAnswer(true);
        break;
    case 9: {
        int const index = input.byte() % 2;
        int const high = input.byte();
        bus.vendRequest(index, high << 8 | input.byte());
        break;
    }
    case 10: {
        int const index = input.byte() % 2;
        int const kind = input.byte();
        bus.readerRequest(index, kind, input.byte());
        break;
    }
    case 11: {
        int const kind = input.byte();
        bus.validatorRequest(kind, input.byte());
        break;
    }
    case 12: {
        bool const last = input.byte() & 1;
        bus.auditStep(last, input.bytes(input.byte() % 32));
        break;
    }
    case 13:
        bus.timePasses();
        break;
    case 14:
        fuzz::line().failNextFrames(input.byte() % 4);
        break;
    default: {
        quint8 const flags = input.byte();
        bus.readerDevice0.setPaymentEnabled(!(flags & 1));
        bus.readerDevice1.setPaymentEnabled(!(flags & 2));
        bus.readerDevice0.setInhibited(flags & 4);
        bus.readerDevice1.setInhibited(flags & 8);
        bus.auditDevice.setConfigEnabled(!(flags & 16));
        bus.validatorDevice.setPaymentEnabled(!(flags & 32));
        bus.validatorDevice.setInhibited(flags & 64);
        bus.validatorDevice.setEscrowPosition(flags & 128);
        fuzz::settle();
        bus.checkWrites(false);
        break;
    }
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
    fuzz::line().reset();
    {
        Bus bus(input.byte());
        bus.check();
        for (int step = 0; step < s_maxSteps && !input.empty(); ++step) {
            runStep(bus, input);
            bus.check();
        }
    }
    fuzz::finishInput();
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

    Script &add(QByteArray const &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    Script &op(quint8 code, QByteArray const &operands = QByteArray())
    {
        m_bytes.append(char(code));
        m_bytes.append(operands);
        return *this;
    }
    Script &ack() { return add(fuzz::MdbAnswerSeed::ack()); }
    Script &data(QByteArray const &bytes) { return add(fuzz::MdbAnswerSeed::data(bytes)); }

    QByteArray const &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

QByteArray hex(char const *text) { return QByteArray::fromHex(text); }

void writeSeed(QString const &folder, char const *name, Script const &script)
{
    fuzz::writeFile(folder + QLatin1Char('/') + QLatin1String(name), script.bytes());
}

// The set-up byte's peripherals.
quint8 const s_reader0 = 0x04;
quint8 const s_reader1 = 0x08;
quint8 const s_audit = 0x10;
quint8 const s_validator = 0x20;
quint8 const s_escrowHold = 0x40;
quint8 const s_remote = 0x80;

void writeSeeds(QString const &folder)
{
    QByteArray const level1 = hex("010119780102050f");
    QByteArray const level3 = hex("010319780102050f");
    QByteArray const identification
        = hex("09") + QByteArray("ABC000000000001MODEL0000001") + hex("0102") + hex("00000060");

    // Reset, set-up, enable, a session of 5.00, a vend of 1.00 approved and delivered, the session closed.
    writeSeed(folder, "reader_vend",
        Script(s_reader0)
            .ack()
            .data(hex("00"))
            .data(level1)
            .ack()
            .ack()
            .data(hex("0301f4"))
            .op(9, hex("000064"))
            .ack()
            .ack()
            .data(hex("050064"))
            .op(10, hex("000201"))
            .ack()
            .ack()
            .op(10, hex("000100"))
            .ack()
            .ack()
            .data(hex("07"))
            .op(9, hex("0000c8")));

    // A level 3 reader with always idle and remote vend: its identification, the features, a long begin
    // session, the revalue limit and a revalue, a remote selection vended, a denied vend, the session cancelled.
    writeSeed(folder, "reader_level3",
        Script(s_reader0 | s_remote)
            .ack()
            .data(hex("00"))
            .data(level3)
            .ack()
            .data(identification)
            .ack()
            .ack()
            .ack()
            .data(hex("0303e800000001010000"))
            .ack()
            .data(hex("0f0064"))
            .op(10, hex("000305"))
            .ack()
            .ack()
            .data(hex("0d"))
            .data(hex("1403e8000000010001010005000000"))
            .op(9, hex("000032"))
            .ack()
            .ack()
            .data(hex("050032"))
            .op(10, hex("000200"))
            .ack()
            .ack()
            .op(9, hex("000032"))
            .ack()
            .ack()
            .data(hex("06"))
            .data(hex("04"))
            .ack()
            .data(hex("07")));

    // Both readers: the second in always idle, a cash sale, a vend outside a session, a lower maximum credit.
    writeSeed(folder, "two_readers",
        Script(s_reader0 | s_reader1 | s_remote | 0x01)
            .ack()
            .ack()
            .data(hex("00"))
            .data(hex("00"))
            .data(level1)
            .data(level3)
            .ack()
            .ack()
            .op(7)
            .ack()
            .ack()
            .op(13)
            .op(10, hex("010600"))
            .data(hex("0300c8"))
            .op(10, hex("000432"))
            .ack()
            .op(9, hex("010032"))
            .ack()
            .data(hex("050032"))
            .op(10, hex("010201"))
            .op(10, hex("00060a"))
            .data(hex("030fff"))
            .op(13)
            .ack());

    // The bill validator: set-up with two bills and a coupon, bills held in escrow, one stacked, one returned,
    // a coupon and a bill stacked without escrow, the recycler asked, a smaller cash maximum, a reset.
    writeSeed(folder, "validator_bills",
        Script(s_validator | s_escrowHold)
            .ack()
            .data(hex("01197800010200640000ff64c800ff"))
            .ack()
            .ack()
            .data(hex("0005"))
            .ack()
            .data(hex("90"))
            .op(11, hex("0000"))
            .ack()
            .ack()
            .data(hex("80"))
            .data(hex("91"))
            .op(11, hex("0100"))
            .ack()
            .ack()
            .data(hex("a1"))
            .data(hex("83"))
            .data(hex("80"))
            .op(11, hex("0205"))
            .op(11, hex("0310"))
            .ack()
            .data(hex("90"))
            .op(15, hex("20"))
            .ack()
            .data(hex("06")));

    // Without escrow holding, a bill in escrow is stacked at once and counted when stacked; one above the room
    // goes back.
    writeSeed(folder, "validator_stack",
        Script(s_validator)
            .ack()
            .data(hex("01197800010200640000ff64c8"))
            .ack()
            .ack()
            .ack()
            .ack()
            .op(11, hex("0314"))
            .data(hex("91"))
            .ack()
            .data(hex("90"))
            .ack()
            .ack()
            .data(hex("80"))
            .data(hex("9f")));

    // The audit device asks for the file, which comes in two pieces and goes out block by block.
    writeSeed(folder, "audit_file",
        Script(s_audit)
            .ack()
            .data(hex("01030000"))
            .ack()
            .data(hex("1b0018010000"))
            .op(12, hex("00") + char(30) + QByteArray("DXS*ZTV0000001*VA*V0/6*1\r\nST*0"))
            .ack()
            .op(12, hex("01") + char(9) + QByteArray("01*0001\r\n"))
            .ack()
            .ack()
            .ack()
            .op(12, hex("01") + char(3) + QByteArray("abc")));

    // All four share the line; those that never answer are left alone.
    writeSeed(folder, "shared_line",
        Script(s_reader0 | s_reader1 | s_audit | s_validator | 0x02)
            .ack()
            .op(7)
            .ack()
            .op(7)
            .op(13)
            .data(hex("00"))
            .op(7)
            .data(hex("0301f4"))
            .op(13)
            .op(7)
            .op(7)
            .ack()
            .op(13)
            .ack());

    // Damaged answers: a wrong checksum, an answer too long, a NAK, an answer in parts, a reception error.
    QList<MdbByte> overrun;
    for (int i = 0; i < 40; ++i)
        overrun.append(MdbByte(false, quint8(i)));
    writeSeed(folder, "damaged",
        Script(s_reader0 | s_validator)
            .add(fuzz::MdbAnswerSeed::badChecksum(hex("0301f4")))
            .add(fuzz::MdbAnswerSeed::raw(overrun))
            .add(fuzz::MdbAnswerSeed::nak())
            .add(fuzz::MdbAnswerSeed::split(hex("0301f40102"), 3))
            .op(8)
            .op(7)
            .op(7));

    // The line refuses frames; the masters try again once their answer time has passed.
    writeSeed(folder, "line_faults",
        Script(s_reader0 | s_audit)
            .op(14, hex("03"))
            .op(13)
            .op(13)
            .op(7)
            .op(13)
            .ack()
            .op(15, hex("1f"))
            .op(15, hex("00")));

    // Inputs that found faults: the audit device entered its file transport while its command waited for the
    // line, and a reader stopped for never answering while its next command waited; either stayed first in the
    // line's queue and held every other peripheral back.
    fuzz::writeFile(folder + QStringLiteral("/audit_file_blocks_line"), hex("1009000200090202000c010009010200"));
    fuzz::writeFile(folder + QStringLiteral("/stopped_reader_blocks_line"), hex("0109000700090002000709020000"));
}

} // namespace
