// links: ZtPayment1
// max_len: 256
// dict: mdb_changer.dict
// The MDB coin changer master (PaymentProtocol_ChangeGiver over the MDB exchange and its translator): the fuzzer's
// bytes are the changer's answers and the payment facade's requests, one step at a time, on a line held in memory.
// This build's bill validator protocol sends nothing of its own; fuzz_mdb_cashless drives it with the readers.
//
// Input: a set-up byte (bit 0 payment enabled, bit 1 inhibited, bits 4-7 the retries of a changer that never
// answered), then at most 16 steps, each an opcode byte (taken modulo 16) with its operands:
//   0 ACK              1 NAK              2 b: the lone byte b with the mode bit
//   3 n d...: a data answer of 1 + n % 35 bytes and its checksum        4 n x d...: the same, checksum wrong by x
//   5 n (m b)...: 1 + n % 40 raw bytes, each with the mode bit of m     6 n k d...: a data answer in two parts
//   7 time-out         8 reception error  9 h l: the facade asks for change
//   10 f a: the facade's flags (bit 0 enabled, 1 inhibited, 2 manual fill, 3 value token, 4 alternative payout,
//      5 configuration off) and the exact-change algorithm a % 32
//   11 t r: the technician (tube check, all tubes out, tube row r out, the tube views)
//   12 p: a vend of price p, 0 giving the credit back
//   13 a a c c v: the payment settings: accepted and change-enabled coin types, the vend tokens' value
//   14 m: the maximum change becomes 10 m
//   15 f: the line takes command frames again (f % 4 = 0), refuses the next one or two, or refuses them until it
//      takes them again (3); then the answer time passes
// Checks: the master's frames are well formed, carry the changer's address and are answered as a master must read
// the answer (ACK after a whole data answer with a right checksum, nothing else); the changer always waits for an
// answer unless it stopped; a set-up answer gives the coin types it states; a coin type command enables only
// reported coins, none while the facade refuses coins; the credit is never negative, never above what was inserted
// and follows the coins and the payouts; a payout is reported once, pays no more than asked nor than the maximum
// change left, and the payout flag follows it; in manual fill no coin is credited.

#include "FuzzSupport.h"
#include "PaymentFuzzLine.h"

#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"

#include "LogNode.h"

#include <QList>

namespace {

using Changer = PaymentProtocol_ChangeGiver;

// Each step costs an exchange: a bound keeps the run fast, and reaches every state from the start.
int const s_maxSteps = 16;

void writeSeeds(QString const &folder);

// The facade's side of the changer: what it was told and what it asked, against what the device reports.
struct Facade
{
    Facade(ChangeGiverDevice &changerDevice, Changer &changerProtocol)
        : device(changerDevice)
        , changer(changerProtocol)
    {
        QObject::connect(&device, &ChangeGiverDevice::creditInserted, &context, [this](int value, bool) {
            FUZZ_CHECK(!this->changer.manualFillMode(), "no coin is credited in manual fill");
            FUZZ_CHECK(value >= 0, "a coin's value is not negative");
            bool known = false;
            for (ChangeGiverDevice::CoinTypeValue const &coin : this->device.coinTypeValues())
                known = known || (coin.type == Token::TokenTypeCoin && coin.value == value);
            FUZZ_CHECK(known, "a credited coin is one of the changer's coin types");
            inserted += value;
            model += value;
            this->device.increaseCredit(value, -1);
        });
        QObject::connect(&device, &ChangeGiverDevice::vendTokenInserted, &context,
            [this](int) { FUZZ_CHECK(!this->changer.manualFillMode(), "no token counts in manual fill"); });
        QObject::connect(&device, &ChangeGiverDevice::changeGiven, &context, [this](int asked, int paid) {
            FUZZ_CHECK(paid >= 0 && paid <= asked, "a payout pays no more than asked");
            if (inGiveChange) {
                FUZZ_CHECK(asked == askedNow, "an immediate payout report carries the amount asked");
                reportedNow = true;
                // A request of nothing is reported at once, also while a payout is under way.
                FUZZ_CHECK(asked == 0 || !payoutPending, "an immediate report leaves no payout under way");
            } else {
                FUZZ_CHECK(payoutPending, "a payout is reported once, after it was asked");
                FUZZ_CHECK(asked == pendingAsked, "the payout report carries the amount asked");
                FUZZ_CHECK(paid <= pendingAllowed, "a payout pays no more than the maximum change left");
                payoutPending = false;
            }
            model = qMax(0, model - paid);
        });
    }

    void giveChange(int amount)
    {
        int const allowed = qMin(amount, qMax(0, device.maximumChange(-1) - device.changeAlreadyGiven(-1)));
        inGiveChange = true;
        askedNow = amount;
        reportedNow = false;
        bool const queued = changer.giveChange(amount, false);
        inGiveChange = false;
        if (reportedNow)
            return;
        if (queued) {
            FUZZ_CHECK(!payoutPending, "a payout is queued only when none is under way");
            payoutPending = true;
            pendingAsked = amount;
            pendingAllowed = allowed;
        }
    }

    // Lowered below the change already given, the ceiling holds for the payouts from then on.
    void setMaximumChange(int value)
    {
        if (value < device.changeAlreadyGiven(-1))
            ceilingLowered = true;
        device.setMaximumChange(value, -1);
    }

    void vend(int price)
    {
        if (price == 0) {
            // A credit back to 0 also clears the change already given.
            device.setCredit(0, -1, true);
            model = 0;
            ceilingLowered = false;
        } else if (device.operational() && device.credit(-1) >= price) {
            device.decreaseCredit(price, -1);
            model -= price;
        }
    }

    void check() const
    {
        int const credit = device.credit(-1);
        FUZZ_CHECK(credit >= 0, "the credit is never negative");
        FUZZ_CHECK(credit <= inserted, "the credit never exceeds what was inserted");
        if (device.operational())
            FUZZ_CHECK(credit == model, "the credit follows the coins, the payouts and the vends");
        FUZZ_CHECK(device.payoutInProgress == payoutPending, "the payout flag follows the payout");
        FUZZ_CHECK(ceilingLowered || device.changeAlreadyGiven(-1) <= device.maximumChange(-1),
            "the change given stays within the maximum change");
        // The identification goes into the report's elements: no separator, no line end, nothing beyond ASCII.
        for (QString const &text :
            { device.manufacturerCode(), device.serialNumber(), device.modelRevision(), device.softwareRevision() }) {
            for (QChar const c : text)
                FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() <= 0x7E && c != QLatin1Char('*'),
                    "the changer's identification is printable and without the element separator");
        }
    }

    ChangeGiverDevice &device;
    Changer &changer;
    QObject context;
    int inserted = 0;
    int model = 0;
    bool inGiveChange = false;
    int askedNow = 0;
    bool reportedNow = false;
    bool payoutPending = false;
    int pendingAsked = 0;
    int pendingAllowed = 0;
    bool ceilingLowered = false;
};

// One input's bus: the line, its manager, the protocols and the checks of what crosses it.
struct Bus
{
    explicit Bus(quint8 setup)
        : changer(changerDevice)
        , facade(changerDevice, changer)
    {
        manager.setUartInterface(&fuzz::line());
        manager.setMdbMode(true);
        changerDevice.setPaymentEnabled(setup & 1);
        changerDevice.setInhibited(setup & 2);
        changer.setPollPeriod(0);
        changer.setMaxInitRetries(setup >> 4);
        changer.setInterfaceManager(&manager);
        changer.connectToInterfaceManager();
    }

    bool stopped() const { return changer.isPollingStopped() || changer.state() == Changer::StateStopped; }

    // The bytes come from the changer; a waiting reception reads them.
    void answer(QList<MdbByte> const &bytes, int cut = -1)
    {
        if (cut > 0 && cut < bytes.size()) {
            answer(bytes.mid(0, cut));
            answer(bytes.mid(cut));
            return;
        }
        fuzz::MemoryLine &line = fuzz::line();
        for (MdbByte const &byte : bytes)
            line.push(byte);
        if (!line.isReceptionRunning()) {
            checkWrites(false, false);
            return;
        }
        fuzz::MdbAnswerModel::Outcome const outcome = model.read(line.incoming(), line.flushes());
        int const state = changer.state();
        FUZZ_CHECK(fuzz::deliverDataReady(manager), "a waiting reception hands its data over");
        if (outcome == fuzz::MdbAnswerModel::Incomplete) {
            FUZZ_CHECK(line.isReceptionRunning(), "a partial answer is read on");
            checkWrites(false, false);
            return;
        }
        checkWrites(outcome == fuzz::MdbAnswerModel::Data, true);
        if (state == Changer::StateSetup && outcome == fuzz::MdbAnswerModel::Data)
            checkSetup(model.answer());
    }

    // The coin types a set-up answer gives: level, country (2), scaling factor, decimals, routing (2), then one
    // credit per coin type, 255 for a vend token.
    void checkSetup(MdbMessage const &answer)
    {
        int const length = answer.size() - 1;
        if (length < 7)
            return;
        int const scaling = qMax(1, int(answer.at(3).data));
        quint16 const routing = quint16(answer.at(5).data << 8 | answer.at(6).data);
        FUZZ_CHECK(changerDevice.decimals() == answer.at(4).data, "the set-up gives the decimals");
        QList<ChangeGiverDevice::CoinTypeValue> const coins = changerDevice.coinTypeValues();
        FUZZ_CHECK(coins.size() == qMin(16, length - 7), "one coin type per credit, at most 16");
        for (int type = 0; type < coins.size(); ++type) {
            ChangeGiverDevice::CoinTypeValue const &coin = coins.at(type);
            int const credit = answer.at(7 + type).data;
            if (credit == 255) {
                FUZZ_CHECK(coin.type == Token::TokenTypeVendToken && coin.value == 0 && coin.line == type,
                    "a credit of 255 is a vend token of value 0 on its own line");
                continue;
            }
            bool const routed = credit != 0 && (routing & (1u << type)) != 0;
            FUZZ_CHECK(coin.type == Token::TokenTypeCoin && coin.value == credit * scaling,
                "a coin is worth its credit times the scaling factor");
            FUZZ_CHECK(coin.accepted == (credit != 0) && coin.acceptedExactChange == (credit != 0),
                "a coin without credit is not accepted");
            FUZZ_CHECK(coin.routable == routed, "a coin goes to its tube as the routing says");
        }
    }

    void noAnswer(bool error)
    {
        bool const waited = error ? fuzz::deliverError() : fuzz::deliverTimeout();
        checkWrites(false, waited);
    }

    // ack: the master must have acknowledged a data answer; next: an exchange ended, so the next command may go.
    void checkWrites(bool ack, bool next)
    {
        fuzz::MdbWrites const writes = fuzz::splitMdbWrites(fuzz::line().takeWritten());
        FUZZ_CHECK(writes.ack == ack, "the master acknowledges exactly the whole data answers");
        FUZZ_CHECK(writes.frames.size() <= (next ? 1 : 0) + retriesAllowed, "one command per exchange");
        retriesAllowed = 0;
        for (MdbMessage const &frame : writes.frames)
            checkFrame(frame);
    }

    void checkFrame(MdbMessage const &frame)
    {
        quint8 const first = frame.first().data;
        FUZZ_CHECK((first & 0xF8) == Changer::Address, "only the changer speaks on this line");
        int const command = first & 0x07;
        int const length = frame.size() - 1;
        switch (command) {
        case 0x00:
        case 0x01:
        case 0x02:
        case 0x03:
            FUZZ_CHECK(length == 1, "reset, set-up, tube status and poll carry no data");
            break;
        case 0x04: {
            FUZZ_CHECK(length == 5, "coin type carries two masks");
            checkCoinTypeMasks(
                quint16(frame.at(1).data << 8 | frame.at(2).data), quint16(frame.at(3).data << 8 | frame.at(4).data));
            break;
        }
        case 0x05: {
            FUZZ_CHECK(length == 2, "dispense carries one byte");
            int const count = frame.at(1).data >> 4;
            FUZZ_CHECK(count >= 1 && count <= Changer::MaxCoinsPerDispense, "a dispense pays 1 to 15 coins");
            break;
        }
        case 0x07:
            FUZZ_CHECK(length == 2 && frame.at(1).data == 0x00, "the only expansion command is the identification");
            break;
        default:
            FUZZ_CHECK(false, "a changer command");
        }
    }

    void checkCoinTypeMasks(quint16 enable, quint16 dispense)
    {
        QList<ChangeGiverDevice::CoinTypeValue> const coins = changerDevice.coinTypeValues();
        bool const manual = changer.manualFillMode();
        bool const accepting = manual
            || (changerDevice.paymentEnabled() && changerDevice.configEnabled() && !changerDevice.isInhibited()
                && !changerDevice.hasToken());
        for (int type = 0; type < 16; ++type) {
            if (enable & (1u << type)) {
                FUZZ_CHECK(accepting, "no coin type is enabled while the facade refuses coins");
                FUZZ_CHECK(type < coins.size(), "only reported coin types are enabled");
                ChangeGiverDevice::CoinTypeValue const &coin = coins.at(type);
                if (manual) {
                    FUZZ_CHECK(coin.type == Token::TokenTypeCoin && coin.routable && coin.value > 0,
                        "manual fill enables the coins that go to the tubes");
                } else {
                    FUZZ_CHECK(coin.accepted, "only accepted coin types are enabled");
                    FUZZ_CHECK(!changerDevice.exactChangeMode() || coin.acceptedExactChange,
                        "in exact change only the coins accepted in exact change are enabled");
                }
            }
            if (dispense & (1u << type)) {
                FUZZ_CHECK(type < coins.size() && coins.at(type).routable && coins.at(type).changeEnabled,
                    "only the tubes that pay change are enabled for manual dispensing");
            }
        }
    }

    // After every step: the changer waits for its answer unless it stopped, and the facade's view holds.
    void check()
    {
        // A refused write is tried again once its answer time has passed; a line that refuses all is tried once.
        for (int pass = 0; pass < 4 && !fuzz::line().isReceptionRunning() && !stopped(); ++pass) {
            retriesAllowed = 1;
            fuzz::letTimersFire(changer);
            checkWrites(false, false);
            if (fuzz::line().isRefusing())
                break;
        }
        FUZZ_CHECK(fuzz::line().isReceptionRunning() || stopped() || fuzz::line().isRefusing(),
            "the changer always waits for an answer");
        FUZZ_CHECK(!fuzz::line().isReceptionRunning() || manager.owner() == &changer, "the changer holds the line");
        facade.check();
    }

    void settings(quint16 accepted, quint16 changeEnabled, int tokenValue)
    {
        QList<Token *> configured;
        int type = 0;
        for (Token const *coin : changerDevice.coins()) {
            auto *token = new Token(*coin);
            if (token->isVendToken())
                token->setValue(tokenValue);
            token->setAccepted(accepted & (1u << type));
            token->setAcceptedExactChange(accepted & (1u << type));
            token->setChangeEnabled(changeEnabled & (1u << type));
            configured.append(token);
            ++type;
        }
        // The list is the changer's own, so only a changer out of service refuses it.
        bool const operational = changerDevice.operational();
        bool const applied = changerDevice.updateCoinsFromPaymentSettings(configured);
        qDeleteAll(configured);
        FUZZ_CHECK(applied == operational, "an operational changer takes the settings of its own coins");
    }

    void technician(int what, int row)
    {
        switch (what % 4) {
        case 0:
            changerDevice.checkTubesLevel();
            break;
        case 1:
            changerDevice.emptyTubes();
            break;
        case 2:
            changerDevice.tubesLevelData();
            changerDevice.emptySelectedTube(row % 20);
            break;
        default:
            changerDevice.tubesLevelString();
            changerDevice.tubesTotalContentString();
            FUZZ_CHECK(changerDevice.valueOfTubeContents(0) >= 0, "the tubes hold no negative value");
            break;
        }
    }

    // Declared first, gone last: the protocols leave it as they go.
    InterfaceManager manager;
    ChangeGiverDevice changerDevice;
    Changer changer;
    Facade facade;
    fuzz::MdbAnswerModel model;
    int retriesAllowed = 0;
};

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
        int const high = input.byte();
        bus.facade.giveChange(high << 8 | input.byte());
        bus.checkWrites(false, false);
        break;
    }
    case 10: {
        quint8 const flags = input.byte();
        bus.changerDevice.setPaymentEnabled(flags & 1);
        bus.changerDevice.setInhibited(flags & 2);
        bus.changer.setManualFillMode(flags & 4);
        bus.changerDevice.setHasToken(flags & 8);
        bus.changerDevice.setAlternativePayoutEnabled(flags & 16);
        bus.changerDevice.setConfigEnabled(!(flags & 32));
        bus.changerDevice.exactChangeAlgorithm = input.byte() % 32;
        bus.checkWrites(false, false);
        break;
    }
    case 11: {
        int const what = input.byte();
        bus.technician(what, input.byte());
        bus.checkWrites(false, false);
        break;
    }
    case 12:
        bus.facade.vend(input.byte());
        bus.checkWrites(false, false);
        break;
    case 13: {
        QByteArray const masks = input.bytes(4);
        quint16 const accepted = masks.size() > 1 ? quint16(quint8(masks.at(0)) << 8 | quint8(masks.at(1))) : 0;
        quint16 const change = masks.size() > 3 ? quint16(quint8(masks.at(2)) << 8 | quint8(masks.at(3))) : 0;
        bus.settings(accepted, change, input.byte());
        bus.checkWrites(false, false);
        break;
    }
    case 14:
        bus.facade.setMaximumChange(input.byte() * 10);
        bus.checkWrites(false, false);
        break;
    default: {
        int const fault = input.byte() % 4;
        fuzz::line().setRefusing(fault == 3);
        fuzz::line().failNextFrames(fault == 3 ? 0 : fault);
        bus.retriesAllowed = 1;
        bus.noAnswer(false);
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
        bus.changer.start();
        bus.checkWrites(false, true);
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

// Seeds: what a changer answers through its start, coins, payouts, tube emptying and faults.
class Script
{
public:
    explicit Script(quint8 setup) { m_bytes.append(char(setup)); }

    Script &ack() { return add(fuzz::MdbAnswerSeed::ack()); }
    Script &nak() { return add(fuzz::MdbAnswerSeed::nak()); }
    Script &data(QByteArray const &bytes) { return add(fuzz::MdbAnswerSeed::data(bytes)); }
    Script &badChecksum(QByteArray const &bytes) { return add(fuzz::MdbAnswerSeed::badChecksum(bytes)); }
    Script &split(QByteArray const &bytes, int cut) { return add(fuzz::MdbAnswerSeed::split(bytes, cut)); }
    Script &raw(QList<MdbByte> const &bytes) { return add(fuzz::MdbAnswerSeed::raw(bytes)); }
    Script &timeout() { return op(7); }
    Script &error() { return op(8); }
    Script &giveChange(int amount)
    {
        op(9).m_bytes.append(char(amount >> 8));
        m_bytes.append(char(amount));
        return *this;
    }
    Script &flags(quint8 flags, quint8 algorithm)
    {
        op(10).m_bytes.append(char(flags));
        m_bytes.append(char(algorithm));
        return *this;
    }
    Script &technician(quint8 what, quint8 row)
    {
        op(11).m_bytes.append(char(what));
        m_bytes.append(char(row));
        return *this;
    }
    Script &vend(quint8 price)
    {
        op(12).m_bytes.append(char(price));
        return *this;
    }
    Script &settings(quint16 accepted, quint16 change, quint8 tokenValue)
    {
        op(13).m_bytes.append(char(accepted >> 8));
        m_bytes.append(char(accepted));
        m_bytes.append(char(change >> 8));
        m_bytes.append(char(change));
        m_bytes.append(char(tokenValue));
        return *this;
    }
    Script &maximumChange(quint8 tens)
    {
        op(14).m_bytes.append(char(tens));
        return *this;
    }
    Script &lineFault(quint8 frames)
    {
        op(15).m_bytes.append(char(frames));
        return *this;
    }

    // Reset, set-up, identification (level 3), tubes and coin types: the changer in operation.
    Script &start(QByteArray const &setupAnswer, QByteArray const &tubes)
    {
        ack().data(setupAnswer);
        if (quint8(setupAnswer.at(0)) >= 3)
            data(identification());
        return data(tubes).ack();
    }

    static QByteArray identification()
    {
        QByteArray bytes = QByteArrayLiteral("SIMSN_SIMU_0123MN_SIMU_0123");
        bytes.append(char(0x06));
        bytes.append(char(0x01));
        bytes.append(QByteArray::fromHex("00000001"));
        return bytes;
    }

    QByteArray const &bytes() const { return m_bytes; }

private:
    Script &op(quint8 code)
    {
        m_bytes.append(char(code));
        return *this;
    }
    Script &add(QByteArray const &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }

    QByteArray m_bytes;
};

// Level 3, country 1978, scaling 1, 2 decimals, tubes for the first seven coins, 1 to 200 then eight tokens.
QByteArray const s_setup = QByteArray::fromHex("0319780102007f0102050a143264c8ffffffffffffffff");
QByteArray const s_tubes = QByteArray::fromHex("00000a0a0a0a0a0a0a000000000000000000");

void writeSeed(QString const &folder, char const *name, Script const &script)
{
    fuzz::writeFile(folder + QLatin1Char('/') + QLatin1String(name), script.bytes());
}

void writeSeeds(QString const &folder)
{
    writeSeed(folder, "start", Script(0x01).start(s_setup, s_tubes).data(QByteArray::fromHex("0b")).ack().ack());

    writeSeed(folder, "coins",
        Script(0x01)
            .start(s_setup, s_tubes)
            .data(QByteArray::fromHex("0b"))
            .data(QByteArray::fromHex("530b"))
            .data(QByteArray::fromHex("0605"))
            .data(QByteArray::fromHex("7400"))
            .data(QByteArray::fromHex("4800"))
            .data(QByteArray::fromHex("4f00"))
            .data(QByteArray::fromHex("01"))
            .data(QByteArray::fromHex("21"))
            .data(QByteArray::fromHex("0a"))
            .vend(50)
            .ack());

    writeSeed(folder, "payout",
        Script(0x01)
            .start(s_setup, s_tubes)
            .data(QByteArray::fromHex("0b"))
            .settings(0x00ff, 0x007f, 5)
            .ack()
            .data(QByteArray::fromHex("5600"))
            .giveChange(180)
            .ack()
            .ack()
            .ack()
            .data(QByteArray::fromHex("02"))
            .ack()
            .data(QByteArray::fromHex("0000090909000a0a00")));

    writeSeed(folder, "payout_limits",
        Script(0x01)
            .start(s_setup, s_tubes)
            .vend(0)
            .giveChange(500)
            .ack()
            .ack()
            .giveChange(20)
            .ack()
            .ack()
            .data(QByteArray::fromHex("0b"))
            .giveChange(0)
            .ack()
            .data(s_tubes));

    writeSeed(folder, "emptying",
        Script(0x01)
            .start(s_setup, s_tubes)
            .ack()
            .settings(0xffff, 0x007f, 0)
            .ack()
            .technician(2, 1)
            .ack()
            .ack()
            .technician(1, 0)
            .ack()
            .ack()
            .ack()
            .ack());

    writeSeed(folder, "technician",
        Script(0x01)
            .start(s_setup, s_tubes)
            .data(QByteArray::fromHex("92003501"))
            .technician(0, 0)
            .ack()
            .data(s_tubes)
            .technician(3, 0)
            .flags(0x05, 5)
            .ack()
            .ack()
            .data(QByteArray::fromHex("5309"))
            .data(QByteArray::fromHex("5709")));

    writeSeed(folder, "level2_faults",
        Script(0x31)
            .nak()
            .timeout()
            .ack()
            .badChecksum(QByteArray::fromHex("021978050100ff0f050a1432"))
            .split(QByteArray::fromHex("021978050100ff0f050a1432"), 4)
            .raw({ MdbByte(false, 0x00), MdbByte(false, 0x00), MdbByte(false, 0x01), MdbByte(false, 0x02),
                MdbByte(true, 0x03) })
            .error()
            .data(QByteArray::fromHex("0000050505050505"))
            .lineFault(2)
            .ack()
            .data(QByteArray::fromHex("0b"))
            .data(QByteArray::fromHex("0b"))
            .ack()
            .data(s_tubes)
            .ack()
            .data(QByteArray::fromHex("5205")));

    writeSeed(folder, "flags",
        Script(0x03)
            .ack()
            .data(s_setup)
            .data(Script::identification())
            .data(s_tubes)
            .ack()
            .ack()
            .flags(0x01, 0)
            .ack()
            .ack()
            .flags(0x05, 4)
            .ack()
            .data(QByteArray::fromHex("5309"))
            .flags(0x09, 30)
            .ack()
            .flags(0x21, 5)
            .ack());

    writeSeed(folder, "payout_options",
        Script(0x01)
            .start(s_setup, s_tubes)
            .flags(0x11, 5)
            .ack()
            .maximumChange(5)
            .giveChange(120)
            .ack()
            .flags(0x00, 5)
            .ack()
            .ack()
            .flags(0x01, 31)
            .ack());

    writeSeed(folder, "never_answers", Script(0x21).timeout().timeout().nak().timeout());

    // The line's adapter goes while the changer polls, then comes back.
    writeSeed(folder, "line_gone",
        Script(0x01)
            .start(s_setup, s_tubes)
            .ack()
            .lineFault(3)
            .timeout()
            .lineFault(3)
            .lineFault(0)
            .ack()
            .ack()
            .data(s_setup)
            .data(Script::identification())
            .data(s_tubes)
            .ack());

    QByteArray tooLong(40, '\x11');
    Script longAnswers(0x01);
    longAnswers.ack();
    QList<MdbByte> overrun;
    for (char const byte : tooLong)
        overrun.append(MdbByte(false, quint8(byte)));
    longAnswers.raw(overrun).data(s_setup).data(Script::identification().left(20)).data(s_tubes).ack();
    writeSeed(folder, "short_and_long", longAnswers);
}

} // namespace
