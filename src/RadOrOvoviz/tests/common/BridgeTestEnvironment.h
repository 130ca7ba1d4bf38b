#pragma once

#include "GuiManagerFixture.h"

#include "HardwareEnvironment.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class AbstractCupSensor;
class Payment;
class SimulatedCanBus;

namespace bridge {
class Bridge;
} // namespace bridge

// The bridge as the program builds it, over the GUI environment on the real core (configuration manager, user
// selection, payment on the in-process simulated line, the machine on the simulated actuator board with the
// simulated cup sensor reading its file) with a loadable configuration group made current and the core's test
// catalogues installed. The environments are singletons: build one per test program.
class BridgeTestEnvironment
{
public:
    // With a dispensing protocol, the dispensing manager runs the machine family's protocol on the simulated board,
    // which ends every dispensing it started. The model settings may be adjusted before the environment is built
    // (a hardware controller, for instance). Core modules beyond the usual ones in extraCoreModules (the
    // multi-machine module for snacks on an attached machine).
    explicit BridgeTestEnvironment(HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo,
        bool dispensingProtocol = false, std::function<void(TestGuiSettings &)> const &prepareSettings = {},
        int extraCoreModules = 0);
    ~BridgeTestEnvironment();
    BridgeTestEnvironment(BridgeTestEnvironment const &) = delete;
    BridgeTestEnvironment &operator=(BridgeTestEnvironment const &) = delete;

    // Empty when ready, otherwise what failed.
    QString error() const { return m_error; }
    GuiManagerFixture &gui() const { return *m_gui; }
    bridge::Bridge &bridge() const { return *m_bridge; }
    Payment *payment() const;
    AbstractCupSensor *cupSensor() const;
    // Rewrites the cup sensor's file; true once the sensor reports it.
    bool setCupPresent(bool present);
    // The platform kind the environment reports (HardwareEnvironment::PlatformDesktop or PlatformBoard).
    void setPlatform(int platform);
    void setOperatingSystem(HardwareEnvironment::OperatingSystem system);

    // The machine database (statistics included) created in the machine folder and opened, as at the program's
    // start; true once open. Its file in machineDatabaseFile.
    bool openMachineDatabase();
    QString machineDatabaseFile() const;

    // What the environment's groups run on the fixture group before it is written, so that their recipes fit each
    // configuration's machine: the machine gains the espresso and dry-sugar pumps; its
    // canisters, in the order of their canister products, hold milk (on the first instant pump), espresso (on the
    // espresso pump) and sugar (on the dry-sugar pump); the instant, espresso and sugar or syrup ingredients go on
    // those canisters, the water-only steps on the second instant pump, a dry-sugar step heads its recipe's chain
    // (the sugar drops first). No pump of this machine serves a Tossani or a tea step: the Tossani steps are left
    // out (each chain closed over them), the first tea step trades its kind with the water-only step of the last
    // recipe, which no fixture beverage uses, and the other tea steps become water-only steps.
    static QStringList machineFitStatements();

    // The fixture's first group (file "Cafe.sqlite") with its first configuration; true once current.
    bool loadFirstGroup();
    // A second loadable group beside the first (file "Second.sqlite"), written once, made current.
    bool loadSecondGroup();
    // No configuration group at all, as a start without configuration.
    bool unloadGroup();
    // An enciphered group named Vault built in the folder and put in the groups' folder, opened with its first
    // configuration; the process deciphers every group from then on. Its path, empty with error() on a failure.
    QString openEncipheredVault(QTemporaryDir const &folder);
    // The group file currently open, as a canonical path; empty without group.
    QString currentGroupFile() const;
    // The first group's file as a canonical path, comparable with currentGroupFile.
    QString firstGroupFile() const;

    // Runs the statements (a refusing trigger, for instance) on the connection the configuration writes through,
    // then writes an enciphered group file back; false, with a warning, at the first that fails.
    bool runOnGroup(QStringList const &statements) const;
    // The statements that make the group refuse every insert and update of the table, and those that end it.
    static QStringList refuseWrites(QString const &table);
    static QStringList allowWrites(QString const &table);
    // The loaded configuration's modules of stored settings whose copy in memory differs from the file's row: a
    // later save of one value of such a module would write its other values as memory holds them.
    QStringList modulesUnlikeTheFile() const;

private:
    bool load(QString const &file);
    QString setUpPeripherals();

    QTemporaryDir m_sensorFolder;
    // With a dispensing protocol: the bus it talks over, the simulated board's reports injected into it.
    std::unique_ptr<SimulatedCanBus> m_bus;
    std::unique_ptr<GuiManagerFixture> m_gui;
    std::unique_ptr<bridge::Bridge> m_bridge;
    QString m_secondGroupFile;
    QString m_error;
};
