// links: ZtPayment1
// max_len: 1024
// dict: hi.dict
// The Hi file-transfer reader on the Executive line: the Executive change-giver protocol with its Hi extension
// and the Hi manager, connected as the payment object connects them, read the device's bytes from a line in
// memory in arbitrary splits. The device reaches Hi through the Executive switch or through a Hi frame on the
// Executive line. Time is virtual: 25 ms pass for each byte delivered.
//
// Input: a flags byte, a split seed byte, a staged-file size byte, a two-byte event position, the device's bytes.
//   flags bit 0: Hi enabled at the start;  bit 1: a file is staged before the first byte;
//   bits 2-3: the staged file's type;  bit 4: Hi is switched on or off at the event position;
//   bit 5: the file is staged at the event position.
// Checks: a file from the device is handed on only while Hi is on and the Hi protocol owns the exchange, and
// only when its size and signature are those of an RTS frame the device sent; a transfer's progress never
// passes its total and the manager's percentage stays within 0 to 100; Hi never takes the line while it was
// never on; every answer of the machine is a whole Hi answer frame; the blocks the device reads are the staged
// file, in order, and the file reported sent is that file.

#include "PaymentFuzzSupport.h"

#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/hi/HiManager.h"
#include "payment/hi/PaymentProtocol_Hi.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"

#include <QPair>
#include <QVector>

using payment::hi::HiManager;

FUZZ_WITHOUT_ALLOCATION_STACKS()

namespace {

quint16 const s_never = 0xFFFF;

QByteArray stagedFile(int size)
{
    QByteArray file(size, '\0');
    for (int i = 0; i < size; ++i)
        file[i] = char('0' + (i * 7 + size) % 75);
    return file;
}

HiManager::FileType fileType(quint8 bits)
{
    switch (bits & 3) {
    case 0:
        return HiManager::PricesTable;
    case 2:
        return HiManager::PartialConfig;
    default:
        return HiManager::CompleteConfig;
    }
}

// The size and signature of every RTS frame with a good checksum anywhere in the device's bytes.
QVector<QPair<quint16, quint16>> announcedFiles(QByteArray const &stream)
{
    QVector<QPair<quint16, quint16>> files;
    char const *const bytes = stream.constData();
    for (int i = 0; i + 10 <= stream.size(); ++i) {
        if (quint8(bytes[i]) != 0x3B || quint8(bytes[i + 1]) != 0xCD)
            continue;
        QByteArray const frame = stream.mid(i, 10);
        if (fuzz::hiframe::checksumGood(frame))
            files.append(qMakePair(fuzz::hiframe::word(frame, 4), fuzz::hiframe::word(frame, 6)));
    }
    return files;
}

fuzz::InMemoryLine *line()
{
    // One line for the run: it holds a writer thread.
    static fuzz::InMemoryLine *const s_line = new fuzz::InMemoryLine;
    return s_line;
}

// The protocols and the manager for one input, wired as the payment object wires them.
struct Rig
{
    Rig()
    {
        manager.setUartInterface(line());
        executive.setInterfaceManager(&manager);
        executive.connectToInterfaceManager();
        PaymentProtocol_Hi *const hi = executive.hiProtocol();
        QObject::connect(
            hi, &PaymentProtocol_Hi::fileTransferProgressChanged, &hiManager, &HiManager::onFileTransferProgress);
        QObject::connect(hi, &AbstractHiProtocol::fileFromHi, &hiManager, &HiManager::onFileFromDevice);
        QObject::connect(hi, &PaymentProtocol_Hi::fileSentToDevice, &hiManager, &HiManager::onFileSentToDevice);
        QObject::connect(
            hi, &PaymentProtocol_Hi::enteredDisabledState, &hiManager, &HiManager::onHiEnteredDisabledState);
        QObject::connect(&hiManager, &HiManager::fileToDevice, hi, &PaymentProtocol_Hi::setFileToSend);
        QObject::connect(&hiManager, &HiManager::enabledChanged, &executive,
            &PaymentProtocol_ExecutiveChangeGiver::setIsHiProtocolEnabled);
        QObject::connect(&hiManager, &HiManager::switchToHiRequest, &executive,
            &PaymentProtocol_ExecutiveChangeGiver::onManagerSwitchToHiRequest);
    }

    // Destroyed last: the protocols leave it as they go.
    InterfaceManager manager;
    ExecutiveChangeGiverDevice device;
    PaymentProtocol_ExecutiveChangeGiver executive { device };
    HiManager hiManager;
};

// What the checks follow while the input runs.
struct Model
{
    QVector<QPair<quint16, quint16>> announced;
    bool everOn = false;
    // The file the device was told of by the last RTR answer, and how far it has read it.
    QByteArray readFile;
    bool readFileKnown = false;
    int readPosition = 0;
};

void checkAnswer(Rig &rig, Model &model, fuzz::InMemoryLine::Write const &write)
{
    if (write.kind != fuzz::InMemoryLine::Write::Block)
        return;
    QByteArray const &frame = write.bytes;
    FUZZ_CHECK(fuzz::hiframe::isWellFormedAnswer(frame), "every answer of the machine is a whole Hi answer frame");
    bool const ok = quint8(frame.at(2)) == 1;
    switch (quint8(frame.at(1))) {
    case 0xDC:
        model.readFile = rig.executive.hiProtocol()->txFile();
        model.readFileKnown = true;
        model.readPosition = 0;
        FUZZ_CHECK(ok == !model.readFile.isEmpty(), "a read is offered exactly when a file is staged");
        if (ok) {
            FUZZ_CHECK(fuzz::hiframe::word(frame, 5) == quint16(model.readFile.size())
                    && fuzz::hiframe::word(frame, 7) == fuzz::hiframe::signature(model.readFile),
                "the read is announced with the staged file's size and signature");
        }
        break;
    case 0xDA:
        if (ok && model.readFileKnown) {
            int const length = quint8(frame.at(7));
            FUZZ_CHECK(frame.mid(8, length) == model.readFile.mid(model.readPosition, length),
                "the device reads the staged file, in order");
            model.readPosition += length;
            bool const last = (quint8(frame.at(5)) & 0x10) != 0;
            FUZZ_CHECK(
                last == (model.readPosition >= model.readFile.size()), "the last block, and only it, is flagged last");
        }
        break;
    default:
        break;
    }
}

void writeSeeds(QString const &folder);

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialisePayment();
    qRegisterMetaType<HiManager::FileType>("payment::hi::HiManager::FileType");
    fuzz::writeSeedsIfAsked(writeSeeds);
    return 0;
}

namespace {

void runInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    quint8 const flags = input.byte();
    fuzz::Splitter split { input.byte() * 2654435761u + 7 };
    int const fileSize = input.byte() * 3;
    int const eventHigh = input.byte();
    int const eventAt = eventHigh << 8 | input.byte();
    QByteArray const stream = input.rest();

    line()->reset();
    // Before the rig: the rig's signals reach it until the rig is gone.
    Model model;
    Rig rig;
    model.announced = announcedFiles(stream);
    PaymentProtocol_Hi *const hi = rig.executive.hiProtocol();
    // Built only for an input that stages it.
    QByteArray const file = (flags & 0x22) ? stagedFile(fileSize) : QByteArray();
    HiManager::FileType const type = fileType(flags >> 2);

    line()->onWrite = [&](fuzz::InMemoryLine::Write const &write) { checkAnswer(rig, model, write); };
    QObject::connect(hi, &PaymentProtocol_Hi::fileTransferProgressChanged, [](int transferred, int total, bool) {
        FUZZ_CHECK(transferred >= 0 && (total <= 0 || transferred <= total), "progress never passes the total");
    });
    QObject::connect(&rig.hiManager, &HiManager::fileTransferProgressChanged, [&rig] {
        int const percentage = rig.hiManager.fileTransferProgress();
        FUZZ_CHECK(percentage >= 0 && percentage <= 100, "the percentage stays within 0 to 100");
    });
    QObject::connect(hi, &AbstractHiProtocol::fileFromHi, [hi](HiManager::FileType, QByteArray const &) {
        FUZZ_CHECK(hi->state() == PaymentProtocol_Hi::StateEnabled, "a file comes only from an enabled Hi");
    });
    QObject::connect(&rig.hiManager, &HiManager::fileFromDevice, [&](HiManager::FileType, QByteArray const &got) {
        FUZZ_CHECK(rig.hiManager.isEnabled(), "no file is accepted while Hi is off");
        bool announced = false;
        for (auto const &pair : qAsConst(model.announced))
            announced = announced || (pair.first == got.size() && pair.second == fuzz::hiframe::signature(got));
        FUZZ_CHECK(announced, "an accepted file has the size and signature the device announced");
    });
    QObject::connect(&rig.hiManager, &HiManager::fileSentToDevice, [&](HiManager::FileType, QByteArray const &sent) {
        FUZZ_CHECK(!sent.isEmpty() && (!model.readFileKnown || sent == model.readFile),
            "the file reported sent is the staged file the device read");
    });

    if (!(flags & 1))
        rig.hiManager.setEnabled(false);
    rig.executive.setIsHiProtocolEnabled(rig.hiManager.isEnabled());
    model.everOn = rig.hiManager.isEnabled();
    rig.executive.start();
    if (flags & 2)
        rig.hiManager.sendFileToDevice(type, file);
    fuzz::runPosted();

    auto event = [&] {
        if (flags & 0x10) {
            rig.hiManager.setEnabled(!rig.hiManager.isEnabled());
            model.everOn = model.everOn || rig.hiManager.isEnabled();
        }
        if (flags & 0x20) {
            rig.hiManager.sendFileToDevice(type, file);
            // A file staged now may be read without an RTR of its own.
            model.readFileKnown = false;
        }
        fuzz::runPosted();
    };
    auto deliver = [&](QByteArray const &bytes) {
        line()->receive(bytes);
        fuzz::pump(rig.manager, *line());
        // Executive bytes come an exchange apart, some 25 ms each (the filter's clear timer runs 1000 ms).
        fuzz::VirtualTime::install()->advance(25 * bytes.size());
        if (!model.everOn)
            FUZZ_CHECK(hi->state() != PaymentProtocol_Hi::StateEnabled, "Hi never takes the line while it is off");
    };

    if (eventAt == 0 && eventAt != s_never)
        event();
    for (int pos = 0; pos < stream.size();) {
        int const chunk = split.next();
        int const end = qMin(pos + chunk, int(stream.size()));
        if (eventAt > pos && eventAt < end && eventAt != s_never) {
            deliver(stream.mid(pos, eventAt - pos));
            event();
            deliver(stream.mid(eventAt, end - eventAt));
        } else {
            deliver(stream.mid(pos, end - pos));
            if (eventAt == end && eventAt != s_never)
                event();
        }
        pos = end;
    }
    line()->onWrite = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    runInput(data, size);
    fuzz::finishInput();
    // What the line holds goes with the input: an input that left more than the one before would make the
    // fuzzer run it again to look for a leak.
    line()->reset();
    return 0;
}

namespace {

QByteArray command(quint8 code, std::initializer_list<quint16> words = {}, QByteArray const &tail = {})
{
    QByteArray frame;
    frame.append(char(0x3B));
    frame.append(char(code));
    for (quint16 const word : words) {
        frame.append(char(word >> 8));
        frame.append(char(word & 0xFF));
    }
    frame.append(tail);
    quint16 const sum = fuzz::hiframe::sum16(frame, frame.size());
    frame.append(char(sum >> 8));
    frame.append(char(sum & 0xFF));
    return frame;
}

QByteArray sts() { return command(0xDD); }
QByteArray ste() { return command(0xEE); }
QByteArray rtr(quint16 type = 2) { return command(0xDC, { type }); }
QByteArray rdp(quint16 packet) { return command(0xDA, { 2, packet }); }
QByteArray rts(QByteArray const &file, quint16 type = 2)
{
    return command(0xCD, { type, quint16(file.size()), fuzz::hiframe::signature(file) });
}
QByteArray wdp(quint16 packet, QByteArray const &block, bool last, quint16 type = 2)
{
    return command(0xCA, { type, quint16(packet | (last ? 0x1000 : 0)) }, QByteArray(1, char(block.size())) + block);
}

// The whole upload of a file in blocks of at most 240 bytes, numbered from 1.
QByteArray upload(QByteArray const &file)
{
    QByteArray bytes = rts(file);
    int packet = 1;
    for (int at = 0; at < file.size(); at += 240, ++packet)
        bytes += wdp(quint16(packet), file.mid(at, 240), at + 240 >= file.size());
    return bytes;
}

QByteArray pricesTable()
{
    QByteArray table;
    for (int i = 1; i <= 100; ++i) {
        table += "NL1*" + QByteArray::number(i);
        for (int j = 0; j < 6; ++j)
            table += "*10";
        table += "\r\n";
    }
    return table;
}

// The Executive status and switch-to-Hi commands of the change giver, which the machine answers 0x5F and 0xEE
// once a file is staged.
QByteArray const s_executiveSwitch = QByteArray::fromHex("313d");

void seed(QString const &path, quint8 flags, int sizeByte, int eventAt, QByteArray const &stream, quint8 splitSeed = 1)
{
    QByteArray bytes;
    bytes.append(char(flags));
    bytes.append(char(splitSeed));
    bytes.append(char(sizeByte));
    bytes.append(char(eventAt >> 8));
    bytes.append(char(eventAt & 0xFF));
    fuzz::writeFile(path, bytes + stream);
}

void writeSeeds(QString const &folder)
{
    // The head of the price table the device simulator writes: three packets, the last one short.
    QByteArray const table = pricesTable().left(600);
    QByteArray const small("NL1*1*10*10*10*10*10*10\r\n");
    // A Hi frame on the Executive line switches; the machine answers the frames after it.
    QByteArray const viaFilter = sts();
    seed(folder + "/upload_price_table", 0x01, 0, s_never, viaFilter + sts() + upload(table) + sts() + ste());
    seed(folder + "/upload_while_off", 0x00, 0, s_never, viaFilter + sts() + upload(small) + ste());
    seed(folder + "/off_during_upload", 0x11, 0, 4 + 6 + 10 + 249 + 100, viaFilter + sts() + upload(table) + ste());
    seed(folder + "/on_during_upload", 0x10, 0, 4, viaFilter + sts() + upload(small) + ste());
    // 500 bytes staged: three blocks of 240, 240 and 20.
    seed(folder + "/read_configuration", 0x07, 167, s_never,
        s_executiveSwitch + sts() + rtr() + rdp(0) + rdp(1) + rdp(2) + sts() + ste());
    seed(folder + "/read_small_configuration", 0x07, 20, s_never,
        s_executiveSwitch + sts() + rtr() + rdp(0) + sts() + ste());
    seed(folder + "/read_partial_refused", 0x0B, 50, s_never, s_executiveSwitch + sts() + rtr(3) + rdp(0) + ste());
    seed(folder + "/read_past_end", 0x07, 10, s_never, s_executiveSwitch + sts() + rtr() + rdp(0) + rdp(1) + ste());
    seed(folder + "/read_nothing_staged", 0x01, 0, s_never, viaFilter + sts() + rtr() + rdp(0) + ste());
    seed(folder + "/staged_during_read", 0x27, 100, 30, s_executiveSwitch + sts() + rtr() + rdp(0) + rdp(1) + ste());
    QByteArray wrong = rts(small);
    wrong[7] = char(wrong.at(7) ^ 0x55);
    wrong[9] = char(wrong.at(9) ^ 0x55);
    seed(folder + "/wrong_signature", 0x01, 0, s_never, viaFilter + wrong + wdp(1, small, true) + ste());
    seed(folder + "/out_of_sequence", 0x01, 0, s_never,
        viaFilter + rts(table.left(480)) + wdp(1, table.left(240), false) + wdp(3, table.mid(240, 240), true)
            + wdp(2, table.mid(240, 240), true) + ste());
    seed(folder + "/past_announced_size", 0x01, 0, s_never,
        viaFilter + rts(small.left(10)) + wdp(1, small, true) + ste());
    seed(folder + "/write_before_rts", 0x01, 0, s_never, viaFilter + wdp(1, small, true) + wdp(1, QByteArray(), true));
    QByteArray bad = sts();
    bad[3] = char(bad.at(3) + 1);
    seed(folder + "/bad_checksum_and_noise", 0x01, 0, s_never,
        viaFilter + QByteArray::fromHex("00ff3b00") + bad + sts() + QByteArray(260, char(0xCA)) + ste());
    seed(folder + "/too_long", 0x01, 0, s_never,
        viaFilter + QByteArray::fromHex("3bca0002100100") + QByteArray(250, 'x') + sts(), 9);
    seed(folder + "/split_frames", 0x01, 0, s_never, viaFilter + upload(table.left(300)) + ste(), 200);
    seed(folder + "/executive_only", 0x01, 0, s_never, QByteArray::fromHex("31313d3b3bdd0118"));
}

} // namespace
