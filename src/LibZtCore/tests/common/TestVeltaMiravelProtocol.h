#pragma once

#include "erogation/abstracterogationprotocol/ErogationProtocolSirkoTouchVeltaMiravel.h"

#include <QList>

// The model class of the machine family as the core tests need it: a fixed machine-configuration word (with
// the boost and brewer-init flags in bits 14 and 15), a fixed power-on message, pumps sorted by mixer output
// and canisters by output, and the model's cup dispenser and cup sensor start-up parameters.
class TestVeltaMiravelProtocol final : public ErogationProtocolSirkoTouchVeltaMiravel
{
    Q_OBJECT

public:
    static constexpr int MachineConfigurationWord = 0x0123;
    static constexpr int PowerOnWord = 0x0205;
    static constexpr int BoostFlag = 0x4000;
    static constexpr int BrewerInitFlag = 0x8000;

    explicit TestVeltaMiravelProtocol(QObject *parent = nullptr);
    ~TestVeltaMiravelProtocol() override;

    // The flags the encoders asked the machine-configuration word for, in turn.
    QList<QPair<bool, bool>> machineConfigurationCalls;

    int createMachineConfiguration(bool instantBoost, bool brewerInit) override;
    void sortCanisters(QList<Canister *> &canisters) override;
    void sortPumps(QList<Pump *> &pumps) override;
    using ErogationProtocolSirkoTouchVeltaMiravel::sortPumps;
    int cpuVersion() override { return 0x0100; }
    CanMessage *sendPowerOnMessage() override;

    // The model's start-up parameters: cup settling time and pause after release, cup sensor enable.
    QList<CanMessage *> createInitCupDispenserParameters() override;
    QList<CanMessage *> createInitCupSensorParameters() override;
};
