// links: ZtPayment1
// max_len: 1024
// dict: device_simulators.dict
// The device simulators reading the machine's commands: the MDB changer, bill validator, cashless readers and
// audit device behind the peripheral router, the Executive change giver with its Hi device, the CCI/CSI device
// and the Hi device alone. Time is virtual: operations of the input let it pass, and the simulators' timers
// fire as it does.
//
// Input: a family byte (modulo 4: MDB, Executive, CCI/CSI, Hi), an option byte, then operations (see run*).
// Checks: every answer a simulator sends decodes again as the machine reads it: an MDB answer through the MDB
// translator, whole, ending with its mode bit, with a good checksum or as a lone ACK or NAK, and shaped as the
// changer protocol reads the answer to that command; no simulator keeps answer bytes once its frame is done
// with; an Executive byte is a change-giver byte with a known command; a Hi command frame through the Hi
// translator, as whole frames; a CCI/CSI answer is ACK and one frame with good check digits for the request's
// letter whose data field the CCI/CSI device decodes without a Warning. A cashless reader's JUST RESET travels
// as a message of its own ahead of the state's answer, as its simulator builds it.

#include "PaymentFuzzSupport.h"

#include "payment/Executive.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/hi/HiDeviceSimulator.h"
#include "payment/hi/ProtocolTranslatorHi.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/protocol/mdb/MdbProtocolTranslator.h"
#include "payment/simulators/AbstractDeviceSimulator.h"
#include "payment/simulators/AuditDeviceSimulator.h"
#include "payment/simulators/BillValidatorDeviceSimulator.h"
#include "payment/simulators/CashlessDeviceSimulator.h"
#include "payment/simulators/CciCsiDeviceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"
#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"

#include "LogNode.h"

#include <QMetaObject>

#include <algorithm>

FUZZ_WITHOUT_ALLOCATION_STACKS()

namespace {

quint8 const s_addresses[] = { 0x08, 0x10, 0x18, 0x30, 0x60 };

// The machine's readers, kept for the run: the line holds a writer thread.
struct Decoders
{
    Decoders()
    {
        manager.setUartInterface(&line);
        owner.setInterfaceManager(&manager);
        mdb.setInterfaceManager(&manager);
        hi.setInterfaceManager(&manager);
        QObject::connect(&mdb, &MdbProtocolTranslator::answerRead, [this](MdbMessage const &answer, bool tooLong) {
            mdbAnswers.append(answer);
            mdbTooLong = mdbTooLong || tooLong;
        });
        QObject::connect(
            &hi, &ProtocolTranslatorHi::hiMessageReceived, [this](QByteArray const &frame) { hiFrames.append(frame); });
        FUZZ_CHECK(manager.lock(&owner), "the decoders take the free line");
        // It reads no Debug line: those need not be built.
        LogNode::instance()->addFilteringListener();
    }

    // Counts the Warnings logged while it lives. Only the CCI/CSI decoding is judged by them: outside it no
    // line is listened to, so that the simulators' lines (one per byte, some) are not even built.
    struct WarningCount
    {
        explicit WarningCount(int &warnings)
            : connection(QObject::connect(LogNode::instance(), &LogNode::logged,
                [&warnings](LogLevel::Level level, Log::Modules const &, QString const &) {
                    if (level == LogLevel::Warning)
                        ++warnings;
                }))
        {
        }
        ~WarningCount() { QObject::disconnect(connection); }
        WarningCount(WarningCount const &) = delete;
        WarningCount &operator=(WarningCount const &) = delete;

        QMetaObject::Connection connection;
    };

    // What the readers hold goes with the input: an input that left more than the one before would make the
    // fuzzer run it again to look for a leak.
    void clear()
    {
        line.reset();
        mdb.clear();
        hi.clearReceiveBuffer();
        mdbAnswers.clear();
        hiFrames.clear();
    }

    // The messages of an answer as the machine's MDB translator reads them, each up to its byte with the mode
    // bit. A cashless reader's JUST RESET travels as a message of its own ahead of the state's answer.
    FUZZ_UNCOVERED QList<MdbMessage> const &readMdb(MdbMessage const &bytes)
    {
        line.reset();
        line.setDatabits(9);
        mdb.clear();
        owner.setTranslator(&mdb);
        mdbAnswers.clear();
        mdbTooLong = false;
        for (MdbByte const &byte : bytes)
            line.receive(byte);
        fuzz::pump(manager, line);
        FUZZ_CHECK(!mdbAnswers.isEmpty() && !mdbTooLong && line.pending() == 0,
            "an MDB answer is read whole, in messages within 36 bytes, its last byte with the mode bit");
        return mdbAnswers;
    }

    // The device's commands as the machine's Hi translator reads them: whole frames with good checksums, one
    // after the other, nothing left over.
    FUZZ_UNCOVERED void readHi(QByteArray const &bytes)
    {
        line.reset();
        hi.clearReceiveBuffer();
        owner.setTranslator(&hi);
        hiFrames.clear();
        line.receive(bytes);
        fuzz::pump(manager, line);
        FUZZ_CHECK(hiFrames.join() == bytes && line.pending() == 0,
            "the Hi commands of the device are read as whole frames with good checksums");
    }

    fuzz::InMemoryLine line;
    InterfaceManager manager;
    fuzz::LineOwner owner;
    MdbProtocolTranslator mdb { QStringLiteral("MDB") };
    ProtocolTranslatorHi hi;
    QList<MdbMessage> mdbAnswers;
    bool mdbTooLong = false;
    QList<QByteArray> hiFrames;
    int warnings = 0;
};

Decoders &decoders()
{
    static Decoders *const s_decoders = new Decoders;
    return *s_decoders;
}

// How the changer protocol reads the answer to a command: its first byte and, when it has one, its second.
FUZZ_UNCOVERED void checkChangerAnswer(quint8 first, int sub, MdbMessage const &data, bool ack)
{
    int const code = first & 7;
    switch (code) {
    case 0:
    case 4:
        FUZZ_CHECK(ack, "the changer acknowledges RESET and COIN TYPE");
        break;
    case 1:
        FUZZ_CHECK(!ack && data.size() >= 7 && data.size() <= 7 + 16, "the changer's set-up holds 7 to 23 bytes");
        break;
    case 2:
        FUZZ_CHECK(!ack && data.size() >= 2 && data.size() <= 2 + 16, "the tube status holds 2 to 18 bytes");
        break;
    case 3:
        for (int i = 0; !ack && i < data.size();) {
            quint8 const byte = data.at(i).data;
            int const length = (byte & 0xC0) ? 2 : 1;
            FUZZ_CHECK(i + length <= data.size(), "a poll event holds all its bytes");
            i += length;
        }
        break;
    case 7:
        if (sub == 0x00)
            FUZZ_CHECK(!ack && data.size() == 33, "the changer's identification holds 33 bytes");
        else if (sub == 0x01 || sub == 0x02)
            FUZZ_CHECK(ack, "the changer acknowledges FEATURE ENABLE and ALTERNATIVE PAYOUT");
        else if (sub == 0x03)
            FUZZ_CHECK(ack || data.size() <= 16, "the payout status holds one byte per coin type");
        else if (sub == 0x04)
            FUZZ_CHECK(ack || data.size() == 1, "the payout value is one byte");
        break;
    default:
        break;
    }
}

// One byte the machine writes on the MDB bus, and the simulator's answer it brings, if any, judged.
FUZZ_UNCOVERED void writeMdbByte(InterfaceReaderSimulator &router, QList<AbstractDeviceSimulator *> const &simulators,
    MdbMessage &answer, MdbByte byte)
{
    // The frame the byte completes, kept only when the byte may bring an answer (a shared copy).
    MdbMessage const pending = byte.mode ? MdbMessage() : router.pendingFrame();
    if (!answer.isEmpty())
        answer.clear();
    router.onMdbByteWritten(byte);
    for (AbstractDeviceSimulator *const simulator : simulators)
        FUZZ_CHECK(simulator->answer().isEmpty(), "no simulator keeps answer bytes once its frame is done with");
    if (answer.isEmpty())
        return;
    // The frame is the pending bytes and this one: its first two bytes are all the checks read.
    MdbByte const first = pending.isEmpty() ? byte : pending.first();
    int const sub = pending.size() > 1 ? pending.at(1).data : (pending.size() == 1 ? byte.data : -1);
    QList<MdbMessage> const &messages = decoders().readMdb(answer);
    int joined = 0;
    for (MdbMessage const &read : messages) {
        FUZZ_CHECK(
            joined + read.size() <= answer.size() && std::equal(read.cbegin(), read.cend(), answer.cbegin() + joined),
            "the messages read are the answer sent");
        joined += read.size();
        if (read.size() == 1)
            FUZZ_CHECK(read.first().data == 0x00 || read.first().data == 0xFF, "a lone answer byte is ACK or NAK");
        else
            FUZZ_CHECK(
                fuzz::mdbframe::sum8(read, read.size() - 1) == read.last().data, "an MDB answer's checksum is good");
    }
    FUZZ_CHECK(joined == answer.size(), "the messages read are the answer sent");
    FUZZ_CHECK(first.mode, "an answer follows a frame that starts with its address");
    if ((first.data & 0xF8) != 0x08)
        return;
    FUZZ_CHECK(messages.size() == 1, "the changer answers with one message");
    MdbMessage const &read = messages.first();
    bool const ack = read.size() == 1 && read.first().data == 0x00;
    bool const nak = read.size() == 1 && read.first().data == 0xFF;
    if (!nak)
        checkChangerAnswer(first.data, sub, ack ? MdbMessage() : read.mid(0, read.size() - 1), ack);
}

// MDB: the router before the simulators. Operations: a head byte h:
//   h < 0xE0: a command frame: address (h >> 3) % 5 of the table, command h & 7, then a length byte n and
//     n % 40 data bytes; the checksum is added (or, with bit 6 of the length byte, its complement).
//   0xE0-0xE2: the machine's ACK, RET or NAK after an answer;  0xE3 + byte: one raw MDB data byte, 0xE4 + byte
//   one raw address byte;  0xE5-0xEF + bytes: the test operations;  0xF0 and above + byte: byte × 20 ms pass.
void runMdb(fuzz::Input &input, quint8 option)
{
    // The simulators on the MDB bus: MDB bytes reach no other.
    InterfaceReaderSimulator router([](QObject *parent) {
        InterfaceReaderSimulator::Simulators sims;
        sims.changeGiver = new ChangeGiverDeviceSimulator(parent);
        sims.cashless1 = new CashlessDeviceSimulator(0, parent);
        sims.cashless2 = new CashlessDeviceSimulator(1, parent);
        sims.billValidator = new BillValidatorDeviceSimulator(parent);
        sims.auditDevice = new AuditDeviceSimulator(parent);
        return sims;
    });
    router.setGeneralProtocol(Payment::GeneralProtocolMdb);
    router.changeGiverDeviceSimulator()->setupCoins(option & 3);
    router.billValidatorDeviceSimulator()->simulateSetBillsList((option >> 2) & 3);
    router.cashlessDeviceSimulatorAtIndex(0)->setModel((option >> 4) & 7);
    router.cashlessDeviceSimulatorAtIndex(1)->setModel(option >> 5);
    QList<AbstractDeviceSimulator *> const simulators { router.changeGiverDeviceSimulator(),
        router.cashlessDeviceSimulatorAtIndex(0), router.cashlessDeviceSimulatorAtIndex(1),
        router.auditDeviceSimulator(), router.billValidatorDeviceSimulator() };
    MdbMessage answer;
    QObject::connect(
        &router, &InterfaceReaderSimulator::mdbByteFromDevice, [&answer](MdbByte byte) { answer << byte; });

    auto write = [&](MdbByte byte) { writeMdbByte(router, simulators, answer, byte); };

    while (!input.empty()) {
        quint8 const head = input.byte();
        if (head < 0xE0) {
            quint8 const address = quint8(s_addresses[(head >> 3) % 5] | (head & 7));
            quint8 const lengthByte = input.byte();
            QByteArray const bytes = input.bytes(lengthByte % 40);
            quint8 sum = address;
            write(MdbByte(true, address));
            for (char const c : bytes) {
                write(MdbByte(false, quint8(c)));
                sum = quint8(sum + quint8(c));
            }
            write(MdbByte(false, (lengthByte & 0x40) ? quint8(~sum) : sum));
            continue;
        }
        switch (head) {
        case 0xE0:
            write(MdbByte(false, 0x00));
            break;
        case 0xE1:
            write(MdbByte(false, 0xAA));
            break;
        case 0xE2:
            write(MdbByte(false, 0xFF));
            break;
        case 0xE3:
            write(MdbByte(false, input.byte()));
            break;
        case 0xE4:
            write(MdbByte(true, input.byte()));
            break;
        case 0xE5: {
            quint8 const byte = input.byte();
            router.simulateCoinsInsertion(byte & 0x0F, byte >> 4);
            break;
        }
        case 0xE6:
            router.simulateCoinsInsertionWithValue(input.byte() * 5, 2);
            break;
        case 0xE7:
            router.simulateCoinsInsertionWithLine(input.byte() & 0x1F);
            break;
        case 0xE8:
            router.simulateBillInsertionWithValue(input.byte() * 100, 2);
            break;
        case 0xE9:
            router.simulateBillInsertionWithLine(input.byte() & 0x1F);
            break;
        case 0xEA: {
            quint8 const byte = input.byte();
            if (byte & 0x80)
                router.simulateKeyEjection(byte & 1, (byte >> 1) & 3);
            else
                router.simulateKeyInsertion(byte & 1, (byte >> 1) & 3);
            break;
        }
        case 0xEB:
            router.simulateEscrowRequested();
            break;
        case 0xEC: {
            quint8 const byte = input.byte();
            if (byte & 0x80)
                router.simulateSetBillsList(byte & 3);
            else
                router.simulateSetCoinsList(byte & 3);
            break;
        }
        case 0xED: {
            quint8 const byte = input.byte();
            quint32 const options = input.byte();
            router.simulateRemoteSelectionRequest(byte & 1, quint16(byte >> 1), options);
            break;
        }
        case 0xEE:
            router.simulateFakeAlwaysIdleStartVendSession(input.byte() & 1);
            break;
        case 0xEF: {
            quint8 const byte = input.byte();
            simulators.at(byte % simulators.size())->simulateCommTimeout((byte >> 3) * 100);
            break;
        }
        default:
            fuzz::VirtualTime::install()->advance(input.byte() * 20);
            break;
        }
    }
}

bool isChangeGiverByte(quint8 byte)
{
    if ((byte >> 5) != Executive::PeriphIdChangeGiver)
        return false;
    if (!(byte & 0x10))
        return true;
    return Executive::cmdCodeToString(Executive::CmdCode(byte & 0x0F)) != QLatin1String("Not used");
}

// The six commands of the Hi device, by the name of their slot.
char const *const s_hiSlots[]
    = { "sendSTSRequest", "sendRTRequest", "sendRDPRequest", "sendRTSRequest", "sendWDPRequest", "sendSTERequest" };

// Executive: operations: a head byte h:
//   0x00-0x7F + byte: the machine's answer byte (to the Hi device while the line is its);  0x80 + byte: time
//   passes, (byte + 1) × 10 ms;  0x81-0x86: a Hi command of the embedded Hi device sent at once (h - 0x81)
//   while the line is its;  0x87-0x91 (+ byte): the test and setting operations.
// Bytes the simulator writes while the line is the Hi device's are Hi commands; the others Executive bytes.
void runExecutive(fuzz::Input &input, quint8 option)
{
    ExecutiveChangeGiverDeviceSimulator simulator;
    simulator.setEnabled(true);
    simulator.setExecutiveType(Payment::ExecutiveType(option & 3));
    simulator.setAlignmentMode(Payment::ExecutiveAlignmentMode((option >> 2) & 1));
    QByteArray hiWritten;
    QObject::connect(&simulator, &ExecutiveChangeGiverDeviceSimulator::executiveByteWritten, [&](uchar byte) {
        if (simulator.state() == ExecutiveChangeGiverDeviceSimulator::StateHiActive) {
            hiWritten.append(char(byte));
            return;
        }
        FUZZ_CHECK(isChangeGiverByte(byte), "every Executive byte is a change-giver byte with a known command");
    });
    while (!input.empty()) {
        quint8 const head = input.byte();
        if (head < 0x80) {
            simulator.handleByte(input.byte());
        } else if (head == 0x80) {
            fuzz::VirtualTime::install()->advance((input.byte() + 1) * 10);
        } else if (head <= 0x86) {
            // The Hi device speaks only while the line is its own.
            if (simulator.state() == ExecutiveChangeGiverDeviceSimulator::StateHiActive)
                QMetaObject::invokeMethod(&simulator.hiDeviceSimulator(), s_hiSlots[head - 0x81], Qt::DirectConnection);
        } else {
            switch (head) {
            case 0x87:
                simulator.simulateCoinsInsertionWithValue(input.byte() * 5, 2);
                break;
            case 0x88:
                simulator.simulateEscrowRequested();
                break;
            case 0x89:
                simulator.simulateHiFileTransfer();
                break;
            case 0x8A:
                simulator.simulatePricesChanged();
                break;
            case 0x8B: {
                int const high = input.byte();
                simulator.simulateRemoteSelection(high << 8 | input.byte());
                break;
            }
            case 0x8C:
                simulator.simulateSetExactChange(input.byte() & 1);
                break;
            case 0x8D:
                simulator.simulateKeyInsertion(input.byte() & 3);
                break;
            case 0x8E:
                simulator.simulateKeyEjection(0);
                break;
            case 0x8F:
                simulator.setIsInJug(input.byte() & 1);
                break;
            case 0x90:
                simulator.simulateCommTimeout((input.byte() & 0x1F) * 100);
                break;
            default:
                simulator.setEnabled(input.byte() & 1);
                break;
            }
        }
        // A frame leaves in one go: what was written so far is whole frames.
        if (!hiWritten.isEmpty()) {
            decoders().readHi(hiWritten);
            hiWritten.clear();
        }
    }
}

QByteArray checkDigits(QByteArray const &letterThroughEtx)
{
    quint8 check = 0;
    for (char const c : letterThroughEtx)
        check ^= quint8(c);
    static char const hex[] = "0123456789ABCDEF";
    return QByteArray(1, hex[check >> 4]) + QByteArray(1, hex[check & 0x0F]);
}

// CCI/CSI: operations: a length byte n, then n % 64 bytes: one block the machine writes.
void runCciCsi(fuzz::Input &input)
{
    CciCsiDeviceSimulator simulator;
    CciCsiDevice device;
    QList<QByteArray> answers;
    QObject::connect(
        &simulator, &CciCsiDeviceSimulator::bytesFromDevice, [&answers](QByteArray const &bytes) { answers << bytes; });
    while (!input.empty()) {
        QByteArray const request = input.bytes(input.byte() % 64);
        answers.clear();
        simulator.handleRawBytes(request);
        FUZZ_CHECK(answers.size() <= 1, "one answer at most per request");
        if (answers.isEmpty())
            continue;
        int const stx
            = !request.isEmpty() && request.at(0) == 0x02 ? 0 : (request.size() > 1 && request.at(1) == 0x02 ? 1 : -1);
        FUZZ_CHECK(stx >= 0 && stx + 1 < request.size(), "only a request frame is answered");
        char const letter = request.at(stx + 1);
        QByteArray const &line = answers.first();
        if (letter == 'V') {
            FUZZ_CHECK(line == QByteArray(1, 0x06), "a vend mode update is answered by ACK alone");
            continue;
        }
        FUZZ_CHECK(line.size() >= 7 && line.at(0) == 0x06 && line.at(1) == 0x02 && line.at(line.size() - 1) == 0x17
                && line.at(line.size() - 4) == 0x03,
            "an answer is ACK and one frame from STX to ETB");
        QByteArray const body = line.mid(2, line.size() - 5);
        FUZZ_CHECK(body.indexOf(char(0x03)) == body.size() - 1, "the frame holds one ETX");
        FUZZ_CHECK(checkDigits(body) == line.mid(line.size() - 3, 2), "the answer's check digits are good");
        FUZZ_CHECK(body.at(0) == letter, "the answer carries the request's letter");
        QByteArray const field = body.mid(1, body.size() - 2);
        int const before = decoders().warnings;
        Decoders::WarningCount const count(decoders().warnings);
        switch (letter) {
        case 'S':
            device.decodeStatusInformation(field);
            break;
        case 'X':
            device.decodeIdentificationData(field);
            break;
        case 'C':
            device.decodeCredit(field);
            break;
        case 'I':
            device.handleInquiryResult(field);
            break;
        default:
            break;
        }
        FUZZ_CHECK(decoders().warnings == before, "the CCI/CSI device decodes the answer's field without a Warning");
    }
}

// Hi: operations: a head byte h:  0x00-0x7F + byte: the machine's answer byte;  0x80 + byte: time passes,
//   (byte + 1) × 10 ms;  0x81-0x86: a command sent at once (h - 0x81);  0x87: the exchange starts;  0x88: back
//   to Executive;  0x89: the next exchange writes the price table.
void runHi(fuzz::Input &input)
{
    HiDeviceSimulator device;
    QByteArray written;
    QObject::connect(&device, &HiDeviceSimulator::writeByte, [&written](uchar byte) { written.append(char(byte)); });
    while (!input.empty()) {
        quint8 const head = input.byte();
        if (head < 0x80)
            device.handleByte(input.byte());
        else if (head == 0x80)
            fuzz::VirtualTime::install()->advance((input.byte() + 1) * 10);
        else if (head <= 0x86)
            QMetaObject::invokeMethod(&device, s_hiSlots[head - 0x81], Qt::DirectConnection);
        else if (head == 0x87)
            device.startHiProtocol();
        else if (head == 0x88)
            device.switchToExecutive();
        else if (head == 0x89)
            device.fileToSend = true;
        if (!written.isEmpty()) {
            decoders().readHi(written);
            written.clear();
        }
    }
}

void writeSeeds(QString const &folder);

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialisePayment();
    qRegisterMetaType<MdbMessage>("MdbMessage");
    decoders();
    fuzz::writeSeedsIfAsked(writeSeeds);
    return 0;
}

namespace {

void runInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    quint8 const family = input.byte() % 4;
    quint8 const option = input.byte();
    switch (family) {
    case 0:
        runMdb(input, option);
        break;
    case 1:
        runExecutive(input, option);
        break;
    case 2:
        runCciCsi(input);
        break;
    default:
        runHi(input);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    runInput(data, size);
    fuzz::finishInput();
    decoders().clear();
    return 0;
}

namespace {

// A command frame operation of the MDB family: the address index, the command and its data bytes.
QByteArray frame(int addressIndex, int command, QByteArray const &data)
{
    QByteArray op;
    op.append(char(addressIndex << 3 | command));
    op.append(char(data.size()));
    op.append(data);
    return op;
}

QByteArray cci(char letter, QByteArray const &data)
{
    QByteArray const body = QByteArray(1, letter) + data + QByteArray(1, 0x03);
    QByteArray const request = QByteArray(1, 0x02) + body + checkDigits(body) + QByteArray(1, 0x17);
    return QByteArray(1, char(request.size())) + request;
}

// The machine's answer frame to a Hi command, with its checksum, as answer-byte operations.
QByteArray hiAnswer(QByteArray frame)
{
    quint16 const sum = fuzz::hiframe::sum16(frame, frame.size());
    frame.append(char(sum >> 8));
    frame.append(char(sum & 0xFF));
    QByteArray ops;
    for (char const c : qAsConst(frame)) {
        ops.append(char(0x00));
        ops.append(c);
    }
    return ops;
}

// Time passes: 100 ms, then 10 ms.
QByteArray const s_tick = QByteArray::fromHex("8009");
QByteArray const s_quick = QByteArray::fromHex("8000");

QByteArray answerByte(quint8 byte) { return QByteArray(1, 0x00) + QByteArray(1, char(byte)); }

// The Hi device reads a configuration of 250 bytes in two packets (or of 20 in one), then, when asked, writes
// its price table (at the quick pace).
QByteArray hiExchanges(bool write, int size = 250)
{
    QByteArray ops = s_tick + hiAnswer(QByteArray::fromHex("2bdd0002")) + s_quick
        + hiAnswer(QByteArray::fromHex("2bdc010002") + QByteArray(1, 0) + QByteArray(1, char(size))
            + QByteArray::fromHex("1234"));
    for (int at = 0, packet = 0; at < size; at += 240, ++packet) {
        int const length = qMin(240, size - at);
        QByteArray answer = QByteArray::fromHex("2bda010002");
        answer.append(char(at + length >= size ? 0x10 : 0x00));
        answer.append(char(packet));
        answer.append(char(length));
        answer.append(QByteArray(length, 'c'));
        ops += s_quick + hiAnswer(answer);
    }
    if (write) {
        ops += s_quick + hiAnswer(QByteArray::fromHex("2bdd0003")) + s_quick
            + hiAnswer(QByteArray::fromHex("2bcd010002"));
        for (int packet = 1; packet <= 11; ++packet)
            ops += s_quick
                + hiAnswer(QByteArray::fromHex("2bca010002") + QByteArray(1, 0) + QByteArray(1, char(packet)));
    }
    ops += s_quick + hiAnswer(QByteArray::fromHex("2bdd0001")) + s_quick + hiAnswer(QByteArray::fromHex("2bee01"));
    return ops;
}

void seed(QString const &path, quint8 family, quint8 option, QByteArray const &ops)
{
    fuzz::writeFile(path, QByteArray(1, char(family)) + QByteArray(1, char(option)) + ops);
}

void writeSeeds(QString const &folder)
{
    QByteArray const none;
    // Changer: reset, poll, set-up, tube status, coin type, coins in, poll, dispense, expansion.
    seed(folder + "/changer_session", 0, 0,
        frame(0, 0, none) + frame(0, 3, none) + frame(0, 3, none) + frame(0, 1, none) + frame(0, 2, none)
            + frame(0, 4, QByteArray::fromHex("ffff0000")) + QByteArray::fromHex("e513") + QByteArray::fromHex("e614")
            + frame(0, 3, none) + QByteArray::fromHex("e0") + frame(0, 5, QByteArray::fromHex("35"))
            + frame(0, 5, QByteArray::fromHex("1f")) + frame(0, 3, none) + QByteArray::fromHex("f00b")
            + frame(0, 7, QByteArray::fromHex("00")) + frame(0, 7, QByteArray::fromHex("0100000000"))
            + frame(0, 7, QByteArray::fromHex("021e")) + frame(0, 7, QByteArray::fromHex("04"))
            + frame(0, 7, QByteArray::fromHex("04")) + QByteArray::fromHex("f0ff")
            + frame(0, 7, QByteArray::fromHex("03")) + frame(0, 7, QByteArray::fromHex("04")));
    seed(folder + "/changer_escrow_and_busy", 0, 2,
        QByteArray::fromHex("eb") + frame(0, 3, none) + QByteArray::fromHex("ec01") + frame(0, 3, none)
            + frame(0, 6, none) + QByteArray::fromHex("ef50") + frame(0, 3, none) + QByteArray::fromHex("f0ff")
            + frame(0, 3, none));
    // Bill validator: reset, set-up, security, poll, bill type, a bill in, poll, escrow, stacker, expansion.
    seed(folder + "/bill_validator", 0, 0,
        frame(3, 0, none) + frame(3, 1, none) + frame(3, 2, QByteArray::fromHex("0000")) + frame(3, 3, none)
            + frame(3, 3, none) + frame(3, 4, QByteArray::fromHex("ffff0000")) + QByteArray::fromHex("e814")
            + frame(3, 3, none) + frame(3, 5, QByteArray::fromHex("01")) + frame(3, 6, none)
            + frame(3, 7, QByteArray::fromHex("00")));
    // Cashless reader 1: reset, poll, set-up config and prices, expansion id, enable, key in, polls, vend.
    seed(folder + "/cashless_vend", 0, 0x10,
        frame(1, 0, none) + frame(1, 2, none) + frame(1, 2, none) + frame(1, 1, QByteArray::fromHex("0003100200"))
            + frame(1, 1, QByteArray::fromHex("01ffff0000"))
            + frame(1, 7, QByteArray::fromHex("0053494d3030303030303030303030304d4f44454c303030303030300102"))
            + frame(1, 4, QByteArray::fromHex("01")) + QByteArray::fromHex("ea02") + frame(1, 2, none)
            + QByteArray::fromHex("e0") + frame(1, 3, QByteArray::fromHex("0000640001")) + frame(1, 2, none)
            + QByteArray::fromHex("e0") + frame(1, 3, QByteArray::fromHex("020001")) + frame(1, 2, none)
            + frame(1, 3, QByteArray::fromHex("04")) + frame(1, 2, none) + QByteArray::fromHex("ea82")
            + frame(1, 2, none));
    seed(folder + "/cashless_remote_selection", 0, 0xF7,
        frame(2, 0, none) + frame(2, 2, none) + frame(2, 1, QByteArray::fromHex("0003100200"))
            + frame(2, 4, QByteArray::fromHex("01")) + QByteArray::fromHex("ed0305") + frame(2, 2, none)
            + QByteArray::fromHex("e0") + frame(2, 2, none) + QByteArray::fromHex("ee01") + frame(2, 2, none)
            + frame(2, 5, QByteArray::fromHex("0000")) + frame(2, 2, none) + QByteArray::fromHex("f064"));
    seed(folder + "/audit_and_noise", 0, 0,
        frame(2, 0, none) + frame(2, 1, QByteArray::fromHex("0102")) + frame(2, 2, none)
            + frame(2, 7, QByteArray::fromHex("00")) + frame(2, 7, QByteArray::fromHex("05")) + frame(2, 4, none)
            + QByteArray::fromHex("e440e311e3ffe1e2") + frame(0, 6, none) + frame(0, 3, QByteArray(38, '\x11')));
    // Executive: PNAK out of init, the credit block, status rounds, a coin and a vend request, a remote
    // selection, then a switch to Hi and the Hi device's exchanges.
    QByteArray executive = s_tick + answerByte(0xFF);
    for (int i = 0; i < 12; ++i)
        executive += s_tick + answerByte(0x00);
    executive += QByteArray::fromHex("8714");
    for (int i = 0; i < 6; ++i)
        executive += s_tick + answerByte(0x00);
    executive += s_tick + answerByte(0x02);
    for (int i = 0; i < 14; ++i)
        executive += s_tick + answerByte(0x00);
    executive += QByteArray::fromHex("8b0007");
    for (int i = 0; i < 30; ++i)
        executive += s_tick + answerByte(0x00);
    executive += QByteArray::fromHex("89") + s_tick + answerByte(0xEE) + s_tick + hiExchanges(true) + s_tick;
    seed(folder + "/executive_session", 1, 0, executive);
    seed(folder + "/executive_hi_by_request", 1, 5,
        s_tick + answerByte(0xFF) + s_tick + answerByte(0x5F) + s_tick + answerByte(0xEE) + s_tick + answerByte(0x00)
            + s_tick + hiAnswer(QByteArray::fromHex("2bdd0001")) + s_quick + hiAnswer(QByteArray::fromHex("2bee00"))
            + s_tick + answerByte(0x00));
    seed(folder + "/ccicsi_requests", 2, 0,
        cci('S', none) + QByteArray(1, 1) + QByteArray(1, 0x06) + cci('X', none) + cci('C', "0071") + cci('C', "0081")
            + cci('I', "0121") + cci('M', "1") + cci('V', "1") + cci('Z', none) + QByteArray::fromHex("0400410253"));
    // Hi alone: a read of a 20-byte configuration, then the start of a write; then commands at once.
    QByteArray hi = QByteArray::fromHex("87") + hiExchanges(false, 20) + QByteArray::fromHex("8987") + s_tick
        + hiAnswer(QByteArray::fromHex("2bcd000002")) + QByteArray::fromHex("818283848586");
    seed(folder + "/hi_device", 3, 0, hi);

    // Inputs that found faults. The Hi device answered before it sent its command, then back on Executive, its
    // scheduled commands still went out:
    fuzz::writeFile(folder + "/found_hi_commands_after_exchange",
        QByteArray::fromHex("010000ff8009000080090000800900008009000080090000800900008009"
                            "0000800900008009000080090900800900ee8009002b00dd00000001000a002b0900100000800900080580"));
    // A remote selection while the Hi device held the line:
    fuzz::writeFile(folder + "/found_remote_selection_during_hi",
        QByteArray::fromHex("010900ff8009000080090000800900008009000080090000800900008009"
                            "0000800900008009000080097000800900ee80098b008980ee"));
}

} // namespace
