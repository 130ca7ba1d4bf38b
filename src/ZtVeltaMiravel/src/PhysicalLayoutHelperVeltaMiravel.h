#pragma once

#include "AbstractPhysicalLayoutHelper.h"

// The physical layout rules of the VeltaMiravel machine: five pump layouts of four mixers or three with hot
// water, the door canister, canister arrows that move a canister between neighbouring mixers, and the brewer
// word of its hydraulic circuits.
class PhysicalLayoutHelperVeltaMiravel : public AbstractPhysicalLayoutHelper
{
    Q_OBJECT

public:
    enum PossiblePumpsLayout : int
    {
        MixerACD = 0,
        MixerABD = 1,
        MixerABCD = 2,
        MixerAHwCD = 3,
        MixerABHwD = 4,
        MixerLayoutError = 5
    };
    Q_ENUM(PossiblePumpsLayout)

    explicit PhysicalLayoutHelperVeltaMiravel(QObject *parent = nullptr);
    ~PhysicalLayoutHelperVeltaMiravel() override;

public slots:
    int currentPumpsLayout() const override;
    QStringList leftPossibleLayout() override;
    QString pumpsLayoutToString(int layout) const override;
    Canister *doorCanister() override;
    Canister *drySugarCanister() override;
    QString getArrowDirection(int physicalOutput) override;
    QString getArrowDirectionPump(
        InputsOutputs::InputsOutputsUUID canisterOutput, InputsOutputs::InputsOutputsUUID pumpOutput) override;
    int pumpLayoutStringToLayout(QString const &text) override;
    bool buildMixersLayout(int layout) override;
    QStringList pumpsPossibleLayout() override;
    Pump *getNextPump(
        InputsOutputs::InputsOutputsUUID canisterOutput, InputsOutputs::InputsOutputsUUID currentPumpOutput) override;
    bool onCanisterArrowClicked(Canister *canister) override;
    bool isCanisterArrowClickable(Canister *canister) override;
    bool onCanisterDoorClicked() override;
    Pump *doorCanisterMixer() override;
    Pump *mixerHotWater() override;
    int generateQ6100Config(bool big) const override;
    QVariantList possibleHotWaterValves() const override;

private:
    bool isRightGroupCanister(Canister const *canister) const;
};
