// links: ZtPayment1
// max_len: 320
// dict: executive.dict
// The Executive change-giver protocol (PaymentProtocol_ExecutiveChangeGiver with its translator and its Hi
// extension) on a line held in memory: the fuzzer's bytes are what the change giver sends, and the payment
// object's requests.
//
// Input: a set-up byte (bit 0 Hi allowed, bit 1 inhibited, bit 2 a switch to Hi asked for), then at most 40
// steps, each an opcode byte (taken modulo 8) with its operands:
//   0 b: the change giver sends b         1 n b...: it sends n % 24 bytes at once
//   2 a status command                    3 a switch-to-Hi command
//   4 k ...: a Hi frame of kind k % 6 with its right checksum (STS, STE, RTR t t, RDP t t p p, RTS t t s s g g,
//      WDP t t p p n d...)
//   5 time-out    6 reception error
//   7 k a...: a request of the payment object (switch to Hi, Hi allowed, inhibited, vend, abort, alignment,
//      delivery, a file for Hi, always idle and test vend, scaling factor, change giver type and maximum credit)
// Checks: while the Executive protocol holds the line, each byte of the change giver gets at most one answer,
// none when it is for another peripheral or completes a Hi frame; a status gets the switch to Hi when asked and
// allowed, otherwise a request for the change giver's data only while it is not operational, and the inhibit bit
// while the facade inhibits it with no vend under way; a switch to Hi is accepted only when allowed after the
// switch was announced; Hi takes the line only when allowed; someone always listens to the line; a vend is
// approved only after a vend request, once; a remote selection is taken only while no vend is under way; the
// credit is never negative, rises only with the change giver's report of its credit (the end of an accepted-data
// block), and an approved vend never raises it.

#include "FuzzSupport.h"
#include "PaymentFuzzLine.h"

#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/hi/HiDefines.h"
#include "payment/hi/PaymentProtocol_Hi.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"

#include "LogNode.h"

#include <QList>

namespace {

using ExecutiveProtocol = PaymentProtocol_ExecutiveChangeGiver;

// A bound on the steps keeps each input quick.
int const s_maxSteps = 40;
quint8 const s_status = 0x31;
quint8 const s_switchToHi = 0x3D;
quint8 const s_dataSync = 0x39;
// The vend command's answers.
quint8 const s_vendSuccess = 0x00;
quint8 const s_vendFailure = 0x80;

void writeSeeds(QString const &folder);

struct Bus
{
    explicit Bus(quint8 setup)
        : executive(device)
        , hi(*executive.hiProtocol())
    {
        manager.setUartInterface(&fuzz::line());
        manager.setMdbMode(false);
        executive.setIsHiProtocolEnabled(setup & 1);
        device.setInhibited(setup & 2);
        if (setup & 4)
            executive.onManagerSwitchToHiRequest();
        executive.setInterfaceManager(&manager);
        executive.connectToInterfaceManager();
        QObject::connect(&device, &ExecutiveChangeGiverDevice::vendRequestResult, &context, [this](int, bool success) {
            if (success) {
                FUZZ_CHECK(vendAsked, "a vend is approved only after a vend request, once");
                FUZZ_CHECK(device.credit(3) <= creditBefore, "an approved vend never raises the credit");
            }
            vendAsked = false;
        });
        QObject::connect(&executive, &ExecutiveProtocol::remoteSelection, &context, [this](Executive::RemoteSelection) {
            FUZZ_CHECK(executive.vendStage() == ExecutiveProtocol::VendNone && !vendAsked,
                "a remote selection is taken only while no vend is under way");
        });
    }

    bool hiActive() const { return manager.owner() == &hi; }

    // The change giver's bytes; each is read while a reception waits, as the reception task hands them over.
    void send(QByteArray const &bytes)
    {
        fuzz::line().push(bytes);
        drain();
    }

    void drain()
    {
        fuzz::MemoryLine &line = fuzz::line();
        for (int guard = 0; guard < 4096 && !line.incoming().isEmpty() && line.isReceptionRunning(); ++guard) {
            if (manager.owner() == &executive)
                executiveByte();
            else
                hiBytes();
        }
        checkNoWrites();
    }

    void executiveByte()
    {
        quint8 const byte = fuzz::line().incoming().first().data;
        bool const requested = executive.isSwitchToHiRequested();
        bool const allowed = executive.isHiProtocolEnabled();
        bool const inhibited = device.isInhibited();
        bool const operational = device.operational();
        bool const resendPending = executive.isCreditResendPending();
        bool const noVend = executive.vendStage() == ExecutiveProtocol::VendNone;
        int const state = executive.state();
        int const credit = device.credit(3);
        creditBefore = credit;
        FUZZ_CHECK(fuzz::deliverDataReady(manager), "a waiting reception hands its data over");
        MdbMessage const written = fuzz::line().takeWritten();
        // The credit comes from the change giver's report, which a data sync ends.
        if (byte != s_dataSync)
            FUZZ_CHECK(device.credit(3) <= credit, "the credit rises only with the change giver's report");
        FUZZ_CHECK(written.size() <= 1, "each byte of the change giver gets at most one answer");
        if ((byte & 0xE0) != 0x20)
            FUZZ_CHECK(written.isEmpty(), "a byte for another peripheral is not answered");
        // The byte completed a Hi frame: Hi has the line, nothing is answered.
        bool const claimed = written.isEmpty() && hiActive();
        if (claimed)
            FUZZ_CHECK(allowed, "Hi takes the line only while it is allowed");
        if (byte == s_status && !claimed) {
            FUZZ_CHECK(written.size() == 1, "a status command gets its answer");
            quint8 const status = written.first().data;
            if (requested && allowed) {
                FUZZ_CHECK(status == 0x5F, "a status announces the switch to Hi when asked and allowed");
                FUZZ_CHECK(executive.state() == ExecutiveProtocol::StateWaitHiReadyToSwitch,
                    "an announced switch waits for the change giver");
            } else if (status == 0xFF) {
                FUZZ_CHECK(!operational || resendPending,
                    "only a change giver not operational, or one whose credit is asked again, is asked for its data");
            } else {
                FUZZ_CHECK((status & ~0xC0) == 0, "a status answer is made of the free vend and inhibit bits");
                if (inhibited && noVend)
                    FUZZ_CHECK(status & 0x40, "an inhibited change giver is told so");
            }
        } else if (byte == s_switchToHi && !claimed) {
            bool const accepted = allowed && state == ExecutiveProtocol::StateWaitHiReadyToSwitch;
            FUZZ_CHECK(written.size() == 1 && written.first().data == (accepted ? 0xEE : 0x00),
                "a switch to Hi is accepted only when allowed and announced");
            if (accepted) {
                FUZZ_CHECK(executive.state() == ExecutiveProtocol::StateHiExtensionActive && hiActive(),
                    "an accepted switch hands the line to Hi");
                FUZZ_CHECK(!executive.isSwitchToHiRequested(), "an accepted switch ends the request");
            }
        }
    }

    void hiBytes()
    {
        FUZZ_CHECK(fuzz::deliverDataReady(manager), "a waiting reception hands its data over");
        MdbMessage const written = fuzz::line().takeWritten();
        FUZZ_CHECK(written.isEmpty() || written.first().data == HiDefines::HeaderAnswer, "Hi writes answer frames");
    }

    void noAnswer(bool error)
    {
        bool const executiveListens = manager.owner() == &executive;
        bool const operational = device.operational();
        if (error)
            fuzz::deliverError();
        else
            fuzz::deliverTimeout();
        // A change giver not heard from is asked for its data when the line stays silent.
        checkNoWrites(executiveListens && !error ? 0xFF : -1);
        if (operational && !device.operational())
            FUZZ_CHECK(!error && executiveListens, "only silence takes the change giver out of operation");
        drain();
    }

    // Outside the answers to its bytes the Executive protocol writes only the one byte allowed (the vend's result
    // when the delivery reports, a request for data after silence); Hi writes its answer frames.
    void checkNoWrites(int allowed = -1)
    {
        MdbMessage const written = fuzz::line().takeWritten();
        FUZZ_CHECK(written.isEmpty() || written.first().data == HiDefines::HeaderAnswer
                || (allowed >= 0 && written.size() == 1 && written.first().data == allowed)
                || (allowed == s_vendFailure && written.size() == 1 && written.first().data == s_vendSuccess),
            "the Executive protocol writes only its answers to the change giver's bytes");
    }

    void request(int kind, fuzz::Input &input)
    {
        quint8 const value = input.byte();
        switch (kind % 11) {
        case 0:
            executive.onManagerSwitchToHiRequest();
            if (executive.state() == ExecutiveProtocol::StateHiExtensionActive)
                FUZZ_CHECK(!executive.isSwitchToHiRequested(), "no switch is asked for while Hi holds the line");
            break;
        case 1:
            executive.setIsHiProtocolEnabled(value & 1);
            break;
        case 2:
            device.setInhibited(value & 1);
            break;
        case 3: {
            bool const queued = executive.sendVendRequest(value * 10, value, 2, value);
            if (queued)
                FUZZ_CHECK(!vendAsked, "a vend request is queued only when none is under way");
            vendAsked = vendAsked || queued;
            break;
        }
        case 4:
            executive.abortPendingVend();
            checkNoWrites(s_vendFailure);
            break;
        case 5:
            executive.setExecutiveLines({ value, value + 1 });
            if (!executive.isAlignmentEnabled())
                FUZZ_CHECK(!executive.requestAlignment(), "a change giver without prices is not aligned");
            else
                executive.requestAlignment();
            FUZZ_CHECK(executive.priceForLine(value) >= 0, "a line's price is never negative");
            break;
        case 6:
            executive.onDeliverySuccessDelayed();
            checkNoWrites(s_vendFailure);
            executive.onDeliveryFinished(value & 1);
            checkNoWrites(s_vendFailure);
            // A delivery that ends before the change giver took the vend drops the request without a result.
            if (executive.vendStage() == ExecutiveProtocol::VendNone)
                vendAsked = false;
            break;
        case 7:
            hi.setFileToSend(payment::hi::HiManager::FileType(value % 3), input.bytes(value));
            break;
        case 8:
            executive.setAlwaysIdleOverExecutiveEnabled(value & 1);
            executive.setTestVendActive(value & 2);
            break;
        case 9:
            device.setScalingFactor(value - 1);
            FUZZ_CHECK(device.scalingFactor() > 0, "the scaling factor stays positive");
            break;
        default:
            device.setExecutiveType(Payment::ExecutiveType(value % 4));
            device.setAlignmentMode(Payment::ExecutiveAlignmentMode((value >> 2) % 3));
            device.setMaximumCredit((value >> 4) * 50, -1);
            break;
        }
        settle();
    }

    void settle()
    {
        fuzz::settle();
        checkNoWrites();
        drain();
    }

    void check()
    {
        FUZZ_CHECK(fuzz::line().isReceptionRunning(), "someone always listens to the change giver");
        FUZZ_CHECK(manager.owner() == &executive || manager.owner() == &hi, "the line belongs to Executive or Hi");
        if (executive.state() == ExecutiveProtocol::StateHiExtensionActive)
            FUZZ_CHECK(manager.owner() == &hi, "Hi holds the line while its extension state lasts");
        FUZZ_CHECK(device.credit(-1) >= 0, "the credit is never negative");
        FUZZ_CHECK(executive.isOperational() == device.operational(), "the protocol is operational with its device");
        creditBefore = device.credit(3);
    }

    InterfaceManager manager;
    ExecutiveChangeGiverDevice device;
    ExecutiveProtocol executive;
    PaymentProtocol_Hi &hi;
    QObject context;
    bool vendAsked = false;
    // The credit before the byte being read, 3 decimals.
    int creditBefore = 0;
};

void appendWord(QByteArray &frame, quint16 word)
{
    frame.append(char(word >> 8));
    frame.append(char(word & 0xFF));
}

QByteArray hiFrame(int kind, fuzz::Input &input)
{
    static quint8 const commands[] = { HiDefines::CmdSTS, HiDefines::CmdSTE, HiDefines::CmdRTR, HiDefines::CmdRDP,
        HiDefines::CmdRTS, HiDefines::CmdWDP };
    static int const fieldLengths[] = { 0, 0, 2, 4, 6, 4 };
    int const which = kind % 6;
    QByteArray frame;
    frame.append(char(HiDefines::HeaderCommand));
    frame.append(char(commands[which]));
    frame.append(input.bytes(size_t(fieldLengths[which])));
    if (which == 5) {
        QByteArray const data = input.bytes(input.byte() % 241);
        frame.append(char(data.size()));
        frame.append(data);
    }
    appendWord(frame, HiDefines::msgComputeChecksum(frame, false));
    return frame;
}

void runStep(Bus &bus, fuzz::Input &input)
{
    switch (input.byte() % 8) {
    case 0:
        bus.send(QByteArray(1, char(input.byte())));
        break;
    case 1:
        bus.send(input.bytes(input.byte() % 24));
        break;
    case 2:
        bus.send(QByteArray(1, char(s_status)));
        break;
    case 3:
        bus.send(QByteArray(1, char(s_switchToHi)));
        break;
    case 4: {
        int const kind = input.byte();
        bus.send(hiFrame(kind, input));
        break;
    }
    case 5:
        bus.noAnswer(false);
        break;
    case 6:
        bus.noAnswer(true);
        break;
    default: {
        int const kind = input.byte();
        bus.request(kind, input);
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
        bus.executive.start();
        bus.settle();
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

    Script &op(quint8 code, QByteArray const &operands = QByteArray())
    {
        m_bytes.append(char(code));
        m_bytes.append(operands);
        return *this;
    }
    Script &byte(quint8 value) { return op(0, QByteArray(1, char(value))); }
    Script &bytes(QByteArray const &values) { return op(1, QByteArray(1, char(values.size())) + values); }
    Script &status() { return op(2); }
    Script &switchToHi() { return op(3); }
    Script &hi(quint8 kind, QByteArray const &fields = QByteArray())
    {
        return op(4, QByteArray(1, char(kind)) + fields);
    }
    Script &timeout() { return op(5); }
    Script &error() { return op(6); }
    Script &request(quint8 kind, QByteArray const &operands = QByteArray(1, '\0'))
    {
        return op(7, QByteArray(1, char(kind)) + operands);
    }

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
    // Status polls, inhibited and not, other commands and data bytes left unanswered.
    writeSeed(folder, "status",
        Script(0x00)
            .status()
            .status()
            .request(2, hex("01"))
            .status()
            .byte(0x32)
            .byte(0x33)
            .byte(0x05)
            .byte(0x3f)
            .request(2, hex("00"))
            .status()
            .timeout()
            .status());

    // The payment object asks for Hi: the status answer announces it, the change giver switches, a Hi session
    // reads the status and ends.
    QByteArray const sts = hex("3bdd0118");
    QByteArray const ste = hex("3bee0129");
    writeSeed(folder, "switch_to_hi", Script(0x01).request(0).status().switchToHi().bytes(sts).hi(1).status().status());

    // A Hi frame on the Executive line takes it; an RTS and WDP packets upload a file; then the session ends.
    writeSeed(folder, "hi_claims_line",
        Script(0x01)
            .status()
            .bytes(sts)
            .hi(0)
            .hi(4, hex("000200040000"))
            .hi(5, hex("0002000104") + QByteArray("abcd"))
            .hi(5, hex("0002100200"))
            .hi(2, hex("0002"))
            .hi(3, hex("00020001"))
            .bytes(ste)
            .status());

    // A file waits for the device: the status tells so, RTR and RDP read it.
    writeSeed(folder, "hi_file",
        Script(0x05)
            .request(7, QByteArray(1, char(0x21)) + QByteArray(0x21, 'c'))
            .status()
            .switchToHi()
            .hi(0)
            .hi(2, hex("0002"))
            .hi(3, hex("00020001"))
            .hi(3, hex("00020002"))
            .hi(1)
            .status());

    // Refused switches, Hi not allowed, the session's time-out and errors on the line, the payment requests.
    writeSeed(folder, "refusals_and_faults",
        Script(0x02)
            .switchToHi()
            .request(0)
            .status()
            .switchToHi()
            .bytes(sts)
            .request(1, hex("01"))
            .request(0)
            .status()
            .switchToHi()
            .timeout()
            .status()
            .error()
            .status()
            .request(3, hex("32"))
            .request(4)
            .request(5, hex("07"))
            .request(6, hex("01"))
            .request(8, hex("03"))
            .request(9, hex("00"))
            .status());

    // The change giver reports a credit of 1.00 (an accepted-data block: value, scaling factor 1, two decimals),
    // the machine asks for a vend of 0.50, the credit command offers it, the vend command charges it, and the
    // delivery's result answers the vend command.
    QByteArray const credit100 = hex("38242620202120242039");
    writeSeed(folder, "vend_paid",
        Script(0x00)
            .bytes(credit100)
            .request(3, hex("05"))
            .status()
            .byte(0x32)
            .byte(0x33)
            .byte(0x33)
            .request(6, hex("01"))
            .status()
            .bytes(credit100)
            .request(3, hex("05"))
            .byte(0x32)
            .bytes(hex("38222320202120242039"))
            .byte(0x33)
            .request(6, hex("00"))
            .byte(0x33)
            .request(4)
            .status());

    // A vend the credit does not cover: the change giver shows the price; then the vend is withdrawn after its
    // offer, and a price-holding change giver's lines are aligned.
    writeSeed(folder, "price_shown_and_alignment",
        Script(0x00)
            .bytes(hex("38212020202120242039"))
            .request(3, hex("05"))
            .byte(0x32)
            .bytes(credit100)
            .status()
            .byte(0x32)
            .request(4)
            .bytes(hex("38202020202120242039"))
            .request(10, hex("05"))
            .request(5, hex("03"))
            .byte(0x32)
            .bytes(hex("382a2020202120242039"))
            .byte(0x32)
            .bytes(hex("38202020202120242039"))
            .byte(0x33)
            .byte(0x32)
            .status());

    // A remote selection of product 0x0102 without customisations, then one during a vend.
    writeSeed(folder, "remote_selection",
        Script(0x00)
            .bytes(credit100)
            .bytes(hex("3c2020212022202020") + hex("39"))
            .request(3, hex("05"))
            .bytes(hex("3c2020212022202020") + hex("39"))
            .timeout()
            .timeout()
            .timeout()
            .status());
}

} // namespace
