#pragma once

#include "FamilyLayoutHelperSlots.h"

// The physical layout rules of the NewFenzo machine: one pump layout (mixers A, B and C with hot water), a
// brewer of one size or the big one, no door canister and no movable canister arrows.
class PhysicalLayoutHelperNewFenzo : public AbstractPhysicalLayoutHelper
{
    Q_OBJECT

public:
    explicit PhysicalLayoutHelperNewFenzo(QObject *parent = nullptr);
    ~PhysicalLayoutHelperNewFenzo() override;

    enum PossiblePumpsLayout : int
    {
        MixerABCHw = 0,
        MixerLayoutError = 1
    };
    Q_ENUM(PossiblePumpsLayout)

    // Overrides of the base's slots, called through them.
    ZT_FAMILY_LAYOUT_HELPER_SLOTS
};
