// links: ZtCore1
// sources: ../src/LibZtCore/tests/common/TestCoreEnvironment.cpp
// sources: ../src/LibZtCore/tests/common/TestCoreSettings.cpp
// sources: ../src/LibZtTools/tests/common/LogLineCatcher.cpp
// sources: ../src/LibZtHardware/tests/common/TestHardware.cpp
// sources: ../src/LibZtPayment/tests/common/MdbTokenLists.cpp
// max_len: 80
// The coffee-to-go unit's CAN answers as CoffeeToGoProtocol decodes them, into the machine's coffee-to-go manager
// and an attached unit whose spirals 0 to 3 and 10 to 13 are fitted.
//
// Input: a command byte (69, 95, 97, 93, 66 or another number), a decoder byte (spiral result, photocell, lid
// result, lid states, initialisation phase, running phase), then the message's data bytes as the CAN stack
// delivers them (length word first).
// Checks: a spiral's state changes only on a well-formed answer for that spiral (a spiral result or photocell
// frame long enough for its words, naming that spiral, with the state the words give) or on a whole
// configuration response; verdicts stay in their ranges, and a frame too short gives the undecodable verdict.

#include "FuzzSupport.h"

#include "TestCoreEnvironment.h"
#include "coffeetogo/AbstractCoffeeToGo.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoProtocol.h"
#include "machine/Machine.h"

#include "canbus/CanMessage.h"

#include <QSharedPointer>

#include <memory>

using namespace CoffeeToGoMachine;

namespace {

// A unit that accepts everything; only its state matters here.
class Unit final : public AbstractCoffeeToGo
{
public:
    using AbstractCoffeeToGo::AbstractCoffeeToGo;
    QObject *coffeeToGoMachineInitializer() const override { return nullptr; }
    void stopListening() override { }
    void init() override { }
    bool isSelectionAvailable(int selectionNumber, bool isLid) const override
    {
        return isLid ? isLidAvailable() : AbstractCoffeeToGo::isSelectionAvailable(selectionNumber);
    }
    bool sendCoffeeToGoResetFailure() override { return true; }
    bool isInitializationStarted() const override { return false; }
    bool erogateSelection(bool, LidErogationMode, LidsNumber, int, int, int) override { return true; }
    bool openDoorCoffeeToGoModule(int) override { return true; }
    bool openCoffeeToGoModuleHatchWithDelay(int) override { return true; }
    bool switchFanOnCoffeeToGo() override { return true; }
    bool switchFanOffCoffeeToGo() override { return true; }
};

QByteArray hex(char const *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

void writeSeeds(QString const &folder)
{
    // Command, decoder, then the frames of the tests.
    char const *const seeds[]
        = { "45 00 00 0a 00 01 00 00 00 0c 00 00 00 c0", "45 00 00 0a 00 0b 00 00 00 0c 00 00 00 c0",
              "45 01 00 0a 00 04 00 00 00 0c 00 00 00 02", "45 01 00 0a 00 01 00 00 00 0c 00 00 00 02",
              "45 00 00 04 00 04 00", "5f 02 00 02 00 01", "5f 03 00 0c 00 01 00 00 ff ff 00 01 00 02",
              "61 05 00 04 00 03 00 03", "61 04 00 04 00 05 00 03", "61 05 00 01 03", "5d 04 00 04 00 0c",
              "42 04 00 1e 00 05 00 00 00 08 00 00 00 00 00 00 00 01 00 01 00 02 00 00 00 01 00 0c 00 00 00 09 ff ff",
              "42 05 00 04 00 0f 00 0f", "45 04 00 04 00 02 00 00" };
    int index = 0;
    for (char const *seed : seeds)
        fuzz::writeFile(QStringLiteral("%1/seed_%2").arg(folder).arg(index++, 2, 10, QLatin1Char('0')), hex(seed));
}

struct Target
{
    std::unique_ptr<CoreEnvironmentFixture> core;
    CoffeeToGoManager *manager = nullptr;
    Unit *unit = nullptr;
    CoffeeToGoProtocol protocol;

    Target()
    {
        CoreEnvironmentOptions options;
        options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::CoffeeToGoModule;
        core = std::make_unique<CoreEnvironmentFixture>(options);
        Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
        manager = machine ? machine->coffeeToGoManager() : nullptr;
        FUZZ_CHECK(manager, "the machine has its coffee-to-go manager");
        unit = new Unit(manager);
        manager->setCoffeeToGoMachine(unit);
    }
};

Target *target = nullptr;

int word(QByteArray const &data, int index)
{
    return (static_cast<unsigned char>(data.at(2 * index)) << 8) | static_cast<unsigned char>(data.at(2 * index + 1));
}

QList<int> const fitted { 0, 1, 2, 3, 10, 11, 12, 13 };

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
    target = new Target;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    int const command = input.byte();
    int const decoder = input.byte() % 6;
    QByteArray const bytes = input.rest();

    Unit *unit = target->unit;
    unit->setModule({ 0xf, 0xf }, {}, {});
    unit->setSpiralState(2, SpiralEmpty);
    unit->setSpiralState(11, SpiralError);
    QMap<int, SpiralStates> before;
    for (int id : fitted)
        before.insert(id, unit->stateSpiral(id));

    auto message = QSharedPointer<CanMessage>::create(0, command);
    message->setSourceAddress(1054);
    message->setData(bytes);
    CoffeeToGoProtocol const &protocol = target->protocol;
    switch (decoder) {
    case 0: {
        int const verdict = protocol.decodeCoffeeToGoSelectionSpiralResult(message);
        FUZZ_CHECK(verdict >= 1 && verdict <= 3, "spiral result verdict in range");
        if (bytes.size() < CoffeeToGoProtocol::SpiralResultBytes)
            FUZZ_CHECK(verdict == 2, "a short spiral result fails");
        break;
    }
    case 1: {
        int const verdict = protocol.decodeCoffeeToGoSelectionPhotoState(message);
        FUZZ_CHECK(verdict >= 0 && verdict <= 2, "photocell verdict in range");
        if (bytes.size() < CoffeeToGoProtocol::PhotoStateBytes)
            FUZZ_CHECK(verdict == 0, "a short photocell frame gives 0");
        break;
    }
    case 2: {
        bool const verdict = protocol.decodeCoffeeToGoSelectionLidResult(message);
        if (bytes.size() < CoffeeToGoProtocol::LidResultBytes)
            FUZZ_CHECK(!verdict, "a short lid result is false");
        break;
    }
    case 3:
        FUZZ_CHECK(protocol.decodeCoffeeToGoSelectionLidState(message), "lid states decoder answers true");
        break;
    case 4:
        FUZZ_CHECK(protocol.decodeCoffeeToGoInitMessage(message), "initialisation decoder answers true");
        break;
    default:
        FUZZ_CHECK(protocol.decodeCoffeeToGoManagementMessage(message), "running decoder answers true");
        break;
    }

    bool const wholeConfiguration
        = decoder == 4 && command == 66 && bytes.size() >= CoffeeToGoProtocol::ConfigResponseBytes;
    for (int id : fitted) {
        SpiralStates const after = unit->stateSpiral(id);
        if (after == before.value(id) || wholeConfiguration)
            continue;
        FUZZ_CHECK(command == 69 || decoder <= 1, "only a vend answer changes a spiral");
        if (decoder == 0) {
            FUZZ_CHECK(bytes.size() >= CoffeeToGoProtocol::SpiralResultBytes, "a spiral result holds its words");
            FUZZ_CHECK(word(bytes, 3) == id && word(bytes, 1) != 1 && after == SpiralError,
                "a failed spiral result marks that spiral in error");
        } else {
            FUZZ_CHECK(decoder == 1, "only the result decoders change a spiral");
            FUZZ_CHECK(bytes.size() >= CoffeeToGoProtocol::PhotoStateBytes, "a photocell frame holds its words");
            FUZZ_CHECK(word(bytes, 3) == id && word(bytes, 5) == 2 && after == SpiralEmpty,
                "an empty photocell marks that spiral empty");
        }
    }
    return 0;
}
