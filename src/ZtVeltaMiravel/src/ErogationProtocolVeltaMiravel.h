#pragma once

#include "erogation/abstracterogationprotocol/ErogationProtocolSirkoTouchVeltaMiravel.h"

class Canister;
class Pump;

// The family's final dispensing protocol: its power-on and machine-configuration words, the adaptation of
// test recipes, the order of pumps and canisters, the cup dispenser and cup sensor start-up parameters and
// the CPU version. It writes the cup lights again once the board is initialised and sets the dispensing
// light's idle state when a configuration event changed the protocol.
class ErogationProtocolVeltaMiravel : public ErogationProtocolSirkoTouchVeltaMiravel
{
    Q_OBJECT

public:
    explicit ErogationProtocolVeltaMiravel(QObject *parent = nullptr);
    ~ErogationProtocolVeltaMiravel() override;

    QList<Pump *> sortPumps() override;
    QList<CanMessage *> createInitCupDispenserParameters() override;
    QList<CanMessage *> createInitCupSensorParameters() override;
    int adaptRecipeForTest(Recipe *pRecipe, ErogationTestType type) override;
    int cpuVersion() override;
    CanMessage *sendPowerOnMessage() override;
    int createMachineConfiguration(bool boostSelector, bool boostSuppressed) override;
    int waterCycleForBrewerInit() override { return 5; }
    void sortCanisters(QList<Canister *> &canisters) override;
    void sortPumps(QList<Pump *> &pumps) override;

public slots:
    void onEventConfigurationChanged();

private slots:
    void onInitializationDone();
};

// Ascending board output of the canisters, of the pumps' mixers.
bool orderCanisters(Canister const *first, Canister const *second);
bool orderMixers(Pump const *first, Pump const *second);
