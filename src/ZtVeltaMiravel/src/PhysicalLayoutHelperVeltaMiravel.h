#pragma once

#include "FamilyLayoutHelperSlots.h"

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

    // Overrides of the base's slots, called through them.
    ZT_FAMILY_LAYOUT_HELPER_SLOTS
    // The door canister and the canister arrows, which only this model has.
    Pump *getNextPump(
        InputsOutputs::InputsOutputsUUID canisterOutput, InputsOutputs::InputsOutputsUUID currentPumpOutput) override;
    bool onCanisterArrowClicked(Canister *canister) override;
    bool isCanisterArrowClickable(Canister *canister) override;
    bool onCanisterDoorClicked() override;
    Pump *doorCanisterMixer() override;

private:
    bool isRightGroupCanister(Canister const *canister) const;
};
