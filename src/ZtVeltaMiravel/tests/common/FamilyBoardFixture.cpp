/*
 * Prepares a test board whose settings, output table and model factories stand in for a real
 * machine's. The callbacks only describe the setup, and the fixture built from them does the
 * loading. The board table goes into the settings before the subtype is chosen, and module
 * debugging is switched on once the fixture exists.
 */
#include "FamilyBoardFixture.h"

#include "ErogationProtocolVeltaMiravel.h"
#include "FailureManagerAndConverterVeltaMiravel.h"
#include "TestCoreSettings.h"
#include "VeltaMiravelLocalVirtualDatabase.h"

#include "ActuatorBoardSettings.h"
#include "InputsOutputs.h"
#include "LogManager.h"

namespace familyboard {

void addBoardTable(TestCoreSettings &settings)
{
    using IO = InputsOutputs;
    settings.m_hasActuatorBoardVeltaMiravelSirko = true;
    auto *board = new ActuatorBoardSettings();
    // Board output is the machine output less 40, so 51 lands on 11 and 99 on 59, right below the
    // syrups' 60 and 61.
    for (int output = IO::IOSoluble1Output; output <= 99; ++output)
        board->addIO(IO::InputsOutputsUUID(output), output - 40);
    board->addIO(IO::IOSyrup1Output, Syrup1Output);
    board->addIO(IO::IOSyrup2Output, Syrup2Output);
    board->addRemoteIO(IO::IODispenseLight, DispenseLightOutput);
    // One board object serves subtypes 0 to 15, so a change to it shows in each of them.
    for (int subtype = 0; subtype <= 15; ++subtype)
        settings.addActuatorBoardSettings(HardwareSettings::MachineModelSubtype(subtype), board);
}

std::unique_ptr<LoadedBoardFixture> make(int subtype)
{
    LoadedBoardFixture::Options options;
    options.localVirtualDatabase = [] { return new VeltaMiravelLocalVirtualDatabase; };
    options.prepareSettings = [subtype](TestCoreSettings &settings) {
        settings.erogationProtocolFactory = [] { return new ErogationProtocolVeltaMiravel; };
        settings.failureConverterFactory = [] { return new FailureManagerAndConverterVeltaMiravel; };
        addBoardTable(settings);
        settings.setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
    };
    auto board = std::make_unique<LoadedBoardFixture>(options);
    LogManager::instance()->enableModuleDebugging(Log::Erogation);
    LogManager::instance()->enableModuleDebugging(Log::CanBus);
    return board;
}

} // namespace familyboard
