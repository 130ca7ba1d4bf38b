#pragma once

#include "erogation/abstracterogationprotocol/ErogationProtocolSirkoTouchVeltaMiravel.h"

#include <QList>

// The model class of the machine family as the core tests need it: a fixed machine-configuration word (with
// the boost and brewer-init flags in bits 14 and 15), a fixed power-on message, pumps sorted by mixer output
// and canisters by output. Board parameter, layout and test encoders are not this fixture's business and
// answer nothing.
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
    // The grinders asked for by the grinder-calibration start.
    QList<int> grinderCalibrationCalls;

    int createMachineConfiguration(bool instantBoost, bool brewerInit) override;
    void sortCanisters(QList<Canister *> &canisters) override;
    void sortPumps(QList<Pump *> &pumps) override;
    using ErogationProtocolSirkoTouchVeltaMiravel::sortPumps;
    int cpuVersion() override { return 0x0100; }
    CanMessage *sendPowerOnMessage() override;

    QList<CanMessage *> encodeStartGrinderCalibration(CanZt::Grinder grinder) override;
    QList<CanMessage *> encodeSendNewGrinderCalibrationToAB(CanZt::Grinder, int) override { return {}; }
    QList<CanMessage *> encodeFinishGrinderCalibration() override { return {}; }
    QList<CanMessage *> encodeSendBoilerParameters(int, int, int, int, int, int, int) override { return {}; }
    QList<CanMessage *> encodeSendLayoutParameters(int) override { return {}; }
    QList<CanMessage *> encodeSendBoilerThresholdParametrs(int, int, int, int) override { return {}; }
    QList<CanMessage *> encodeSendCPUInMenuState(bool) override { return {}; }
    QList<CanMessage *> sortPumps() override { return {}; }
    QList<CanMessage *> createInitParameters() override { return {}; }
    QStringList availableTest(Recipe *) override { return {}; }
    CanMessage *createSetMachineMessage(int, int, int, int, int) const override { return nullptr; }
    CanMessage *createSetLayoutMessage(int, int) const override { return nullptr; }
    CanMessage *createWaterTankMessage() override { return nullptr; }
    int createMachineType() override { return 0; }
    int createMachineType(bool, bool, bool, bool, bool, bool, bool) override { return 0; }
    int createMachineRemoteDevicesConfiguration() override { return 0; }
};
