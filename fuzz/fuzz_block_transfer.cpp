// links: ZtCore1
// max_len: 4096
// The receiving side of the master-slave link: a data transmission manager running a request and an
// EVA-DTS events manager, each taking the slave's command-90 messages as the CAN stack delivers them.
//
// Input: a first byte choosing the manager (even: transfers, odd: audit events), then records of one length
// byte and that many payload bytes (sub-command first); a record of length 0 starts a new request.
// Checks, against a model written here from the frame layouts: a requested block is handed on only at the
// slave's close, and is exactly the data frames taken since the request began, never more than 65535 bytes;
// a block that grows past that fails the request; an audit report is handed on only once the announced
// length has arrived, holds exactly the frames of that event, and never more than the announced length and
// one frame.

#include "FuzzSupport.h"

#include "multimachines/DataTransmissionManager.h"
#include "multimachines/EVADTSEventsManager.h"

#include "evadts/EvadtsReport.h"

#include "canbus/AbstractCanInterface.h"
#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanDispatchRule.h"

#include <QSharedPointer>

#include <memory>

using namespace MultiMachines;

namespace {

constexpr int Slave = 1313;

// A bus that takes every frame and answers nothing.
class SinkInterface : public AbstractCanInterface
{
public:
    SinkInterface()
        : AbstractCanInterface(nullptr, true)
    {
    }
    bool openInterface(QString const &) override { return true; }
    bool closeInterface() override { return true; }
    bool isOpen() const override { return true; }
    bool writeToCan(CanFrame const &) override { return true; }
    using AbstractCanInterface::writeToCan;

    // The slave's acknowledgement of the master's last message on the channel, while one is awaited.
    void settle()
    {
        CanBusChannel *channel = CanBusChannel::channel(CanZt::ChannelFirstSlaveMachine);
        for (int i = 0; i < 8 && channel->isWaitingForAnswer(); ++i) {
            QByteArray bytes = QByteArray::fromHex("020001005a");
            char check = 0;
            for (char byte : bytes)
                check = char(check ^ byte);
            bytes.append(check);
            int const master = CanBus::instance()->canProtocol()->address();
            onFrameReceived(CanFrame(quint32(master & 0x7FF) | (quint32(Slave) << 11), bytes));
        }
    }
};

SinkInterface *s_sink = nullptr;

QByteArray hex(char const *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

QByteArray record(QByteArray const &payload) { return char(payload.size()) + payload; }

void writeSeeds(QString const &folder)
{
    // Transfers: open 540, two data frames and the close; a request restarted; audit: event and frames.
    QByteArray const open = record(hex("00 26 00 07 02 1c"));
    QByteArray const data = record(hex("00 27 00 05 01 02 03 04 05"));
    QByteArray const close = record(hex("00 28"));
    QByteArray const event = record(hex("00 17 09 00 0a"));
    QByteArray const frame = record(hex("00 17 04 05 00 01") + "EA1*D");
    QByteArray const empty = record(QByteArray());
    QList<QByteArray> const seeds { QByteArray(1, '\0') + open + data + data + close,
        QByteArray(1, '\0') + data + close + empty + open + data + close, QByteArray(1, '\0') + open + close,
        QByteArray(1, '\1') + event + frame + frame, QByteArray(1, '\1') + frame + event + frame + event + frame,
        QByteArray(1, '\1') + record(hex("00 17 09 00 00")) + frame };
    int index = 0;
    for (QByteArray const &seed : seeds)
        fuzz::writeFile(QStringLiteral("%1/seed_%2").arg(folder).arg(index++), seed);
}

QSharedPointer<const CanMessage> messageOf(QByteArray const &payload)
{
    auto message = QSharedPointer<CanMessage>::create(-1, 90);
    QByteArray data;
    data.append(char(payload.size() >> 8)).append(char(payload.size() & 0xFF));
    data.append(payload);
    message->setData(data);
    message->setSourceAddress(Slave);
    return message;
}

int word(QByteArray const &bytes, int index)
{
    return (static_cast<unsigned char>(bytes.at(index)) << 8) | static_cast<unsigned char>(bytes.at(index + 1));
}

void fuzzTransfers(fuzz::Input &input)
{
    DataTransmissionManager manager(CanZt::ChannelFirstSlaveMachine);
    manager.setRemoteMachineAddress(Slave);
    QList<QByteArray> delivered;
    int failures = 0;
    QObject::connect(&manager, &DataTransmissionManager::requestedDataReceived,
        [&delivered](DataTransmissionType, QByteArray const &data) { delivered.append(data); });
    QObject::connect(&manager, &DataTransmissionManager::requestFailed, [&failures]() { ++failures; });

    // The model.
    bool receiving = manager.requestData(SendSetup);
    FUZZ_CHECK(receiving, "the request starts on an open bus");
    s_sink->settle();
    QByteArray block;
    QList<QByteArray> expected;
    int expectedFailures = 0;

    while (!input.empty()) {
        QByteArray const payload = input.bytes(input.byte());
        if (payload.isEmpty()) {
            if (!receiving) {
                FUZZ_CHECK(manager.requestData(SendSetup), "a new request starts");
                s_sink->settle();
                receiving = true;
                block.clear();
            }
            continue;
        }
        manager.dispatchRule()->process(messageOf(payload));
        s_sink->settle();
        if (!receiving || payload.size() < 2)
            continue;
        int const command = word(payload, 0);
        if (command == 39) {
            QByteArray const bytes = payload.mid(4);
            if (block.size() + bytes.size() > DataTransmissionManager::MaximumBlockSize) {
                ++expectedFailures;
                receiving = false;
            } else {
                block.append(bytes);
            }
        } else if (command == 40) {
            expected.append(block);
            receiving = false;
        }
        FUZZ_CHECK(delivered == expected, "a block is handed on at the close, whole and only then");
        FUZZ_CHECK(failures == expectedFailures, "a block past the limit fails the request");
        FUZZ_CHECK((manager.mode() == DataTransmissionManager::Receiver) == receiving, "the mode follows the frames");
    }
    for (QByteArray const &data : delivered)
        FUZZ_CHECK(data.size() <= DataTransmissionManager::MaximumBlockSize, "a block fits its length word");
}

void fuzzAudit(fuzz::Input &input)
{
    EVADTSEventsManager manager(CanZt::ChannelFirstSlaveMachine);
    manager.setSlaveMachineAddress(Slave);
    QStringList reports;
    int eventLists = 0;
    QObject::connect(&manager, &EVADTSEventsManager::evadtsReportReceived,
        [&reports](QSharedPointer<const EvadtsReport> report) { reports.append(report->toString()); });
    QObject::connect(&manager, &EVADTSEventsManager::evadtsEventsReceived,
        [&eventLists](QList<Statistics::TelemetryEvent> const &) { ++eventLists; });

    bool collecting = false;
    int announced = 0;
    QByteArray text;
    QStringList expected;
    while (!input.empty()) {
        QByteArray const payload = input.bytes(input.byte());
        manager.dispatchRule()->process(messageOf(payload));
        s_sink->settle();
        if (payload.size() >= 3 && word(payload, 0) == 23) {
            int const type = static_cast<unsigned char>(payload.at(2));
            if (type == 9 && payload.size() == 5) {
                collecting = true;
                announced = word(payload, 3);
                text.clear();
            } else if (type == 4 && payload.size() >= 7 && collecting
                && (static_cast<unsigned char>(payload.at(3)) & 0x7F) == payload.size() - 6) {
                text.append(payload.mid(6));
                if (text.size() >= announced) {
                    EvadtsReport report;
                    report.parseReport(text);
                    expected.append(report.toString());
                    collecting = false;
                    text.clear();
                }
            }
        }
        FUZZ_CHECK(reports == expected, "a report is handed on once its announced length has arrived, whole");
        FUZZ_CHECK(eventLists == reports.size(), "each report comes with its events");
        FUZZ_CHECK(manager.isCollecting() == collecting, "collecting only while an event is announced");
        FUZZ_CHECK(manager.receivedCount() < announced + 128 || !collecting, "the buffer stays within one frame");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
    CanBus *bus = CanBus::instance();
    s_sink = new SinkInterface;
    bus->setInterface(s_sink);
    bus->setProtocolType(CanBus::MachineProtocol);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    if (input.byte() % 2 == 0)
        fuzzTransfers(input);
    else
        fuzzAudit(input);
    CanBus::instance()->clearDispatchRules();
    QCoreApplication::sendPostedEvents();
    return 0;
}
