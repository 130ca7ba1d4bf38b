// links: ZtCore1
// max_len: 64
// The machine family's decoder of actuator-board messages (ErogationProtocolSirkoTouchVeltaMiravel::
// decodeCanMessage and decodeCanMessageColdUnit), without a core environment.
//
// Input: a command byte, a flags byte (bit 0: simulated board), then the message's data bytes as the CAN stack
// delivers them (length word first).
// Checks: nothing is read past the data (AddressSanitizer); only a SendInput shorter than 14 bytes is refused;
// a power-on message changes the version exactly when it holds bytes 2 and 3, and the revision exactly when it
// holds bytes 4 and 5; the cold-unit decoder takes everything.

#include "FuzzSupport.h"

#include "erogation/abstracterogationprotocol/ErogationProtocolSirkoTouchVeltaMiravel.h"

#include "canbus/CanMessage.h"
#include "envvar/EnvVars.h"

#include <QSharedPointer>

namespace {

// The family protocol with the model's own operations answering nothing.
class Protocol final : public ErogationProtocolSirkoTouchVeltaMiravel
{
public:
    int createMachineConfiguration(bool, bool) override { return 0; }
    void sortCanisters(QList<Canister *> &) override { }
    void sortPumps(QList<Pump *> &) override { }
    using ErogationProtocolSirkoTouchVeltaMiravel::sortPumps;
    int cpuVersion() override { return 0; }
    CanMessage *sendPowerOnMessage() override { return nullptr; }
    QStringList availableTest(Recipe *) override { return {}; }
};

// A heap copy of exactly the data bytes, so that any read past them is caught.
QSharedPointer<const CanMessage> message(int command, QByteArray const &bytes)
{
    auto made = QSharedPointer<CanMessage>::create(0x10, command);
    made->setData(bytes);
    return made;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    int const command = input.byte();
    bool const simulated = input.byte() & 1;
    QByteArray const bytes = input.rest();
    zttools::envvar::EnvVars::CanBusSimulation.set(simulated);

    Protocol protocol;
    protocol.setActuatorBoardVersionInt(-1);
    protocol.setActuatorBoardRevisionInt(-1);
    bool const accepted = protocol.decodeCanMessage(message(command, bytes));
    FUZZ_CHECK(accepted || (command == 17 && bytes.size() < 14), "only a short SendInput is refused");
    if (command == 0) {
        auto word = [&](int at) { return (quint8(bytes.at(at)) << 8) | quint8(bytes.at(at + 1)); };
        FUZZ_CHECK(protocol.actuatorBoardVersionInt() == (bytes.size() >= 4 ? word(2) : -1), "version bytes 2-3");
        FUZZ_CHECK(protocol.actuatorBoardRevisionInt() == (bytes.size() >= 6 ? word(4) : -1), "revision bytes 4-5");
    }
    FUZZ_CHECK(protocol.decodeCanMessageColdUnit(message(command, bytes)), "the cold unit's messages are taken");
    return 0;
}
