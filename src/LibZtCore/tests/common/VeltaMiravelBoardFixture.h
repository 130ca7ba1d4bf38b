#pragma once

#include "BoardBench.h"
#include "VeltaMiravelFixture.h"

#include "erogation/AbstractLocalVirtualDatabase.h"

#include <QList>

#include <functional>

class Configuration;
class ErogationManager;

// Every parameter reads as its number plus LocalOffset, so that each value tells its parameter.
class NumberedDatabase : public AbstractLocalVirtualDatabase
{
public:
    static constexpr int LocalOffset = 1000;

    int readLocalValue(VirtualDB::VDB_Parameter parameter) override { return LocalOffset + int(parameter); }
};

// The machine family's protocol, the dispensing manager's own (VeltaMiravelFixture), on the fake actuator board,
// with a NumberedDatabase as the machine's local virtual database; what reached the board meanwhile is
// forgotten.
class VeltaMiravelBoardFixture
{
public:
    struct Options
    {
        // The dispensing manager told that the board is configured.
        bool configured = true;
        // Runs once the database is in place, before the board is configured.
        std::function<void(VeltaMiravelBoardFixture &)> prepare;
        // One of the family's models and subtypes.
        HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo;
        HardwareSettings::MachineModelSubtype subtype = HardwareSettings::SubtypeNewFenzoStd;
    };

    VeltaMiravelBoardFixture();
    explicit VeltaMiravelBoardFixture(Options const &options);

    Machine *machine() const { return fixture.machine(); }
    Configuration *configuration() const { return fixture.configuration(); }
    PhysicalMachine *physical() const { return fixture.physical(); }
    ErogationManager *manager() const;
    TestVeltaMiravelProtocol *protocol() const { return fixture.managed(); }
    // What reached the board since it was set up or last forgotten, each message as its command and its
    // 16-bit words; acknowledgements and power-on requests left out.
    QList<QList<int>> sent() const;
    void forget() { bench.board().clear(); }

    BoardBench bench;
    VeltaMiravelFixture fixture;
    int powerOnCommand = -1;
};
