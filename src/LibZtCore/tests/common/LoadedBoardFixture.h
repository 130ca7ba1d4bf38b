#pragma once

#include "BoardBench.h"
#include "LoadedGroupFixture.h"

#include "coreenvironment/CoreEnvironment.h"

#include <QString>

#include <functional>
#include <memory>

class AbstractErogationProtocol;
class AbstractLocalVirtualDatabase;
class ErogationManager;
class Machine;
class MachineSettings;
class PhysicalMachine;

// A loaded configuration (LoadedGroupFixture) on the fake actuator board with the machine family's protocol
// (TestVeltaMiravelProtocol) and failure converter, every failure of the machine's table added and the board
// configured; what reached the board meanwhile is forgotten.
class LoadedBoardFixture
{
public:
    struct Options
    {
        int coreModules = CoreEnvironment::MachineModule;
        HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo;
        int platform = HardwareEnvironment::PlatformDesktop;
        // The local virtual database the environment makes.
        std::function<AbstractLocalVirtualDatabase *()> localVirtualDatabase;
        // The model's actuator-board table (VeltaMiravelFixture::addBoardTable).
        bool boardTable = false;
        // Further model settings, before the environment is built.
        std::function<void(TestCoreSettings &)> prepareSettings;
        // The machine database created in the fixture's folder, "ENCRYPTED_MACHINE" off.
        bool machineDatabase = false;
        // Runs before the board is configured.
        std::function<void(LoadedBoardFixture &)> prepareMachine;
    };

    explicit LoadedBoardFixture(Options const &options);

    Machine *machine() const { return group->environment()->machine(); }
    ErogationManager *manager() const;
    AbstractErogationProtocol *protocol() const;
    PhysicalMachine *physical() const;
    MachineSettings *settings() const;
    // Lets what was sent reach the board and the cold unit, then forgets it.
    void settle();

    BoardBench bench;
    std::unique_ptr<LoadedGroupFixture> group;
    // With machineDatabase: whether it opened, and its file.
    bool opened = false;
    QString databaseFile;
};
