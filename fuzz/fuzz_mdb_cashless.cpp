// links: ZtPayment1
// max_len: 512
// dict: mdb_cashless.dict
// The MDB exchange of the two cashless readers (PaymentProtocol_Cashless at 0x10 and 0x60), the audit device
// (PaymentProtocol_Audit at 0x18) and the bill validator (PaymentProtocol_BillValidator at 0x30) sharing one line
// held in memory, as their translator reads the answers; and the requests the payment object makes of them. This
// build's reader, audit and bill validator protocols send nothing of their own: the target sends their commands
// through the protocol base, as their state machines would, and hears what the base hands back to them.
//
// Input: a set-up byte (bits 0-3 the retries of a peripheral that never answered, bit 4 the readers enabled),
// then at most 48 steps, each an opcode byte (taken modulo 16) with its operands:
//   0-6 an answer of the peripheral that holds the line (ACK, NAK, lone byte, data, wrong checksum, raw bytes,
//       split data; see PaymentFuzzLine.h)
//   7 time-out    8 reception error
//   9 p c n d...: peripheral p % 4 (readers, audit, bill validator) sends command c % 8 with n % 8 data bytes
//   10 r h l: reader r % 2 is asked for a vend of price h l     11 r k a: another request k % 7 of reader r % 2
//   12 k ...: the audit device asks for the audit file (k odd), the bill validator gets request r (k & 4: r), or
//      the audit device is handed a file block (n d...: n % 32 bytes, the last one when k & 2)
//   13 time passes    14 f: the line refuses the next f % 4 command frames    15 f: enable and inhibit flags
// Checks: every answer reaches the protocol that holds the line exactly as a master must read it (ACK, the
// data without its checksum, or no answer) and the master acknowledges exactly the whole data answers; each
// command goes out once, to its own address, with its checksum; a peripheral that waits for the line gets it;
// no vend is approved that was not asked for; the readers', the audit device's and the bill validator's credit
// stays 0 and they stay out of operation, as this build's protocols refuse every request.

#include "FuzzSupport.h"
#include "PaymentFuzzLine.h"

#include "payment/devices/AuditDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/mdb/PaymentProtocol_Audit.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"

#include "LogNode.h"

#include <QList>

namespace {

// A bound on the steps keeps each input quick.
int const s_maxSteps = 48;
// The two readers, the audit device and the bill validator.
int const s_peripherals = 4;

void writeSeeds(QString const &folder);

// What the protocol base handed to one peripheral protocol.
struct Heard
{
    int answers = 0;
    int acks = 0;
    int missed = 0;
    MdbMessage lastData;
};

// A peripheral protocol of this build with its commands sent as its state machine would send them.
template <typename Base> class Peripheral : public Base
{
public:
    using Base::Base;

    void command(MdbMessage const &bytes) { this->sendCommand(bytes); }
    void askForFile() { this->enterFileTransport(); }
    Heard heard;

protected:
    void handleAnswer(MdbMessage const &data, bool ack) override
    {
        Base::handleAnswer(data, ack);
        if (ack) {
            FUZZ_CHECK(data.isEmpty(), "an ACK carries no data");
            ++heard.acks;
        } else {
            ++heard.answers;
            heard.lastData = data;
        }
    }
    void handleNoAnswer() override
    {
        Base::handleNoAnswer();
        ++heard.missed;
    }
};

using Reader = Peripheral<PaymentProtocol_Cashless>;
using Audit = Peripheral<PaymentProtocol_Audit>;
using Validator = Peripheral<PaymentProtocol_BillValidator>;

struct Bus
{
    explicit Bus(quint8 setup)
        : reader0(readerDevice0)
        , reader1(readerDevice1)
        , audit(auditDevice)
        , validator(validatorDevice)
    {
        manager.setUartInterface(&fuzz::line());
        manager.setMdbMode(true);
        for (AbstractMdbProtocol *protocol : protocols()) {
            protocol->setMaxInitRetries(setup & 0x0F);
            protocol->setInterfaceManager(&manager);
            protocol->connectToInterfaceManager();
        }
        readerDevice0.setPaymentEnabled(setup & 0x10);
        readerDevice1.setPaymentEnabled(setup & 0x10);
        for (CashlessDevice *reader : { &readerDevice0, &readerDevice1 }) {
            QObject::connect(
                reader, &CashlessDevice::cashlessVendRequestResult, &context, [this](int index, int, int result) {
                    FUZZ_CHECK(index == 0 || index == 1, "a result names its reader");
                    if (result == CashlessDevice::Approved)
                        FUZZ_CHECK(vendAsked[index], "a vend is approved only after a vend request");
                    vendAsked[index] = false;
                });
            QObject::connect(reader, &CashlessDevice::cashlessRevalueResult, &context,
                [](int, bool success) { FUZZ_CHECK(!success, "no revalue succeeds that was refused"); });
        }
    }

    QList<AbstractMdbProtocol *> protocols() { return { &reader0, &reader1, &audit, &validator }; }
    Heard &heardBy(AbstractPaymentProtocol const *protocol)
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
    int indexOfAddress(quint8 address) const
    {
        if (address == reader0.address())
            return 0;
        if (address == reader1.address())
            return 1;
        if (address == audit.address())
            return 2;
        FUZZ_CHECK(address == validator.address(), "a frame goes to one of the bus's peripherals");
        return 3;
    }

    void answer(QList<MdbByte> const &bytes, int cut)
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

    // Each frame is a command that a peripheral asked to send, sent once.
    void checkWrites(bool ack)
    {
        fuzz::MdbWrites const writes = fuzz::splitMdbWrites(fuzz::line().takeWritten());
        FUZZ_CHECK(writes.ack == ack, "the master acknowledges exactly the whole data answers");
        // A command the line refused was tried; this build's peripherals do not send it again.
        for (MdbByte const &refused : fuzz::line().takeRefused())
            pending[indexOfAddress(quint8(refused.data & 0xF8))].clear();
        for (MdbMessage const &frame : writes.frames) {
            int const index = indexOfAddress(quint8(frame.first().data & 0xF8));
            MdbMessage const &wanted = pending[index];
            FUZZ_CHECK(!wanted.isEmpty(), "a command goes out once, after it was asked");
            FUZZ_CHECK(frame.size() == wanted.size() + 1, "a command goes out whole, with its checksum");
            for (int i = 0; i < wanted.size(); ++i)
                FUZZ_CHECK(frame.at(i).data == wanted.at(i).data, "a command goes out as it was asked");
            pending[index].clear();
        }
    }

    void command(int peripheral, quint8 code, QByteArray const &data)
    {
        AbstractMdbProtocol *const protocol = protocols().at(peripheral);
        MdbMessage bytes { MdbByte(true, quint8(protocol->address() | (code & 0x07))) };
        for (char const byte : data)
            bytes.append(MdbByte(false, quint8(byte)));
        // A new command takes the place of one still waiting for the line.
        if (!protocol->isPollingStopped())
            pending[peripheral] = bytes;
        if (peripheral == 2)
            audit.command(bytes);
        else if (peripheral == 3)
            validator.command(bytes);
        else
            static_cast<Reader *>(protocol)->command(bytes);
        checkWrites(false);
    }

    void vendRequest(int index, int price)
    {
        Reader &reader = index == 0 ? reader0 : reader1;
        bool const queued = reader.sendVendRequest(price, 2, price % 1000);
        vendAsked[index] = vendAsked[index] || queued;
        FUZZ_CHECK(!queued, "this build's reader refuses vend requests");
        FUZZ_CHECK(!reader.vendRequestPending(), "a refused vend request is not pending");
        checkWrites(false);
    }

    void request(int index, int kind, int amount)
    {
        Reader &reader = index == 0 ? reader0 : reader1;
        switch (kind % 7) {
        case 0:
            reader.cancelVendRequest();
            break;
        case 1:
            reader.closeSession();
            break;
        case 2:
            reader.onErogationDone(amount & 1);
            break;
        case 3:
            FUZZ_CHECK(!reader.revalue(amount), "this build's reader refuses a revalue");
            break;
        case 4:
            FUZZ_CHECK(!reader.sendCashSaleCommand(amount, 2, amount, Payment::VendMode(amount % 5)),
                "this build's reader refuses a cash sale");
            break;
        case 5:
            FUZZ_CHECK(!reader.sendSelectionDenied(), "no selection waits to be denied");
            break;
        default:
            FUZZ_CHECK(!reader.isInSelectionRequestedState(), "no selection is requested");
            break;
        }
        checkWrites(false);
    }

    void validatorRequest(int request)
    {
        switch (request % 3) {
        case 0:
            FUZZ_CHECK(!validator.dispenseValueFromRecycler(request), "this build's recycler pays nothing");
            break;
        case 1:
            FUZZ_CHECK(!validator.stackBill(), "this build's validator stacks no bill");
            break;
        default:
            FUZZ_CHECK(!validator.returnBill(), "this build's validator returns no bill");
            break;
        }
        FUZZ_CHECK(validatorDevice.getRecyclableCredit(request, 2) == 0, "a validator out of operation pays nothing");
        checkWrites(false);
    }

    void auditStep(int kind, QByteArray block)
    {
        if (kind & 1) {
            // The file transport sends its own commands; one that waited for the line goes no more.
            audit.askForFile();
            pending[2].clear();
        } else {
            FUZZ_CHECK(
                !audit.handleEvadtsDataBuffer(kind & 2, block.size(), reinterpret_cast<unsigned char *>(block.data())),
                "this build's audit protocol refuses the file");
        }
        checkWrites(false);
    }

    void timePasses()
    {
        for (AbstractMdbProtocol *protocol : protocols())
            fuzz::letTimersFire(*protocol);
        checkWrites(false);
    }

    void check()
    {
        // A command that waits for the line goes once the line is free.
        for (int pass = 0; pass < 8 && !fuzz::line().isReceptionRunning(); ++pass) {
            bool waiting = false;
            for (int i = 0; i < s_peripherals; ++i)
                waiting = waiting || (!pending[i].isEmpty() && !protocols().at(i)->isPollingStopped());
            if (!waiting)
                break;
            timePasses();
        }
        if (!fuzz::line().isReceptionRunning()) {
            for (int i = 0; i < s_peripherals; ++i)
                FUZZ_CHECK(pending[i].isEmpty() || protocols().at(i)->isPollingStopped(),
                    "a peripheral that waits for the free line gets it");
        }
        for (CashlessDevice const *reader : { &readerDevice0, &readerDevice1 }) {
            FUZZ_CHECK(reader->credit(-1) == 0, "a reader out of operation shows no credit");
            FUZZ_CHECK(!reader->operational() && !reader->isCashlessSessionStarted(),
                "this build's readers stay out of operation");
        }
        FUZZ_CHECK(!auditDevice.operational() && auditDevice.credit(-1) == 0, "the audit device holds no credit");
        FUZZ_CHECK(!validatorDevice.operational() && validatorDevice.credit(-1) == 0
                && validatorDevice.escrowCredit(-1) == 0 && validatorDevice.recyclerCredit(-1) == 0,
            "this build's bill validator stays out of operation");
    }

    InterfaceManager manager;
    CashlessDevice readerDevice0 { 0 };
    CashlessDevice readerDevice1 { 1 };
    AuditDevice auditDevice;
    BillValidatorDevice validatorDevice;
    Reader reader0;
    Reader reader1;
    Audit audit;
    Validator validator;
    QObject context;
    fuzz::MdbAnswerModel model;
    MdbMessage pending[s_peripherals];
    bool vendAsked[2] = { false, false };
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
        int const peripheral = input.byte() % s_peripherals;
        quint8 const code = input.byte();
        bus.command(peripheral, code, input.bytes(input.byte() % 8));
        break;
    }
    case 10: {
        int const index = input.byte() % 2;
        int const high = input.byte();
        bus.vendRequest(index, high << 8 | input.byte());
        break;
    }
    case 11: {
        int const index = input.byte() % 2;
        int const kind = input.byte();
        bus.request(index, kind, input.byte());
        break;
    }
    case 12: {
        int const kind = input.byte();
        if (kind & 1)
            bus.auditStep(kind, QByteArray());
        else if (kind & 4)
            bus.validatorRequest(input.byte());
        else
            bus.auditStep(kind, input.bytes(input.byte() % 32));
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
        bus.readerDevice0.setPaymentEnabled(flags & 1);
        bus.readerDevice1.setPaymentEnabled(flags & 2);
        bus.readerDevice0.setInhibited(flags & 4);
        bus.readerDevice1.setInhibited(flags & 8);
        bus.auditDevice.setPaymentEnabled(flags & 16);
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
    // A command of peripheral p (0 and 1 the readers, 2 the audit device).
    Script &command(int peripheral, quint8 code, QByteArray const &data)
    {
        return op(9, QByteArray(1, char(peripheral)) + char(code) + char(data.size()) + data);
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

void writeSeeds(QString const &folder)
{
    // Reset, set-up with the machine's configuration, poll: JUST RESET, reader configuration, begin session.
    writeSeed(folder, "reader_start",
        Script(0x10)
            .command(0, 0x00, {})
            .ack()
            .command(0, 0x01, hex("0003100000"))
            .data(hex("010198010202ff01"))
            .command(0, 0x02, {})
            .data(hex("00"))
            .command(0, 0x02, {})
            .data(hex("0301f4"))
            .command(0, 0x03, hex("0032ffff"))
            .data(hex("050032"))
            .op(10, hex("000032"))
            .op(11, hex("0000"))
            .op(11, hex("000101")));

    // The readers, the audit device and the bill validator take turns on the line; one waits while another
    // exchanges.
    writeSeed(folder, "shared_line",
        Script(0x13)
            .command(0, 0x02, {})
            .command(1, 0x02, {})
            .command(2, 0x02, {})
            .command(3, 0x03, {})
            .ack()
            .op(13)
            .data(hex("0b"))
            .op(13)
            .data(hex("0301f4"))
            .op(13)
            .data(hex("0102"))
            .op(7)
            .command(1, 0x07, hex("00"))
            .data(hex("09534d5a3030303030303030303030314d4f44454c3030303030300102")));

    // Damaged answers: a wrong checksum, an answer too long, a NAK, an answer in parts, a reception error.
    QList<MdbByte> overrun;
    for (int i = 0; i < 40; ++i)
        overrun.append(MdbByte(false, quint8(i)));
    writeSeed(folder, "damaged",
        Script(0x02)
            .command(0, 0x02, {})
            .add(fuzz::MdbAnswerSeed::badChecksum(hex("0301f4")))
            .command(0, 0x02, {})
            .add(fuzz::MdbAnswerSeed::raw(overrun))
            .command(0, 0x02, {})
            .add(fuzz::MdbAnswerSeed::nak())
            .command(1, 0x02, {})
            .add(fuzz::MdbAnswerSeed::split(hex("0301f40102"), 3))
            .command(2, 0x02, {})
            .op(8)
            .command(2, 0x02, {})
            .op(7)
            .command(2, 0x02, {})
            .op(7));

    // The payment object's requests, refused by this build's readers, and an audit file.
    writeSeed(folder, "requests",
        Script(0x10)
            .op(10, hex("0000c8"))
            .op(10, hex("010000"))
            .op(11, hex("000305"))
            .op(11, hex("010400"))
            .op(11, hex("0005"))
            .op(11, hex("0106"))
            .op(11, hex("0102"))
            .op(12, hex("0208") + QByteArray("DXS*ZT*V"))
            .op(12, hex("01"))
            .op(12, hex("0400"))
            .op(12, hex("0401"))
            .op(12, hex("0402"))
            .op(15, hex("1f"))
            .op(15, hex("00")));

    // The line refuses a frame; a peripheral that never answers is left alone.
    writeSeed(folder, "line_faults",
        Script(0x02)
            .op(14, hex("01"))
            .command(0, 0x03, {})
            .op(13)
            .op(7)
            .command(0, 0x03, {})
            .op(7)
            .command(0, 0x03, {})
            .op(7)
            .command(2, 0x00, {})
            .add(fuzz::MdbAnswerSeed::ack()));

    // Inputs that found faults: the audit device entered its file transport while its command waited for the
    // line, and a reader stopped for never answering while its next command waited; either stayed first in the
    // line's queue and held every other peripheral back.
    fuzz::writeFile(folder + QStringLiteral("/audit_file_blocks_line"), hex("1009000200090202000c010009010200"));
    fuzz::writeFile(folder + QStringLiteral("/stopped_reader_blocks_line"), hex("0109000700090002000709020000"));

    // The audit device asks for its file while a reader holds the line.
    writeSeed(folder, "audit_file",
        Script(0x10)
            .command(0, 0x02, {})
            .command(2, 0x02, {})
            .op(12, hex("01"))
            .ack()
            .op(13)
            .command(2, 0x02, {})
            .ack());
}

} // namespace
