#pragma once

#include "AbstractPhysicalLayoutHelper.h"

// The slots of the physical layout helper that every helper of the family overrides, declared once: a helper
// writes this in its public section (not as slots: a slot of the helper's own would hide from QML the base's
// property of the same name, such as doorCanister or mixerHotWater) and defines each one.
#define ZT_FAMILY_LAYOUT_HELPER_SLOTS                                                                                  \
    int currentPumpsLayout() const override;                                                                           \
    QStringList leftPossibleLayout() override;                                                                         \
    QString pumpsLayoutToString(int layout) const override;                                                            \
    Canister *doorCanister() override;                                                                                 \
    Canister *drySugarCanister() override;                                                                             \
    QString getArrowDirection(int physicalOutput) override;                                                            \
    QString getArrowDirectionPump(                                                                                     \
        InputsOutputs::InputsOutputsUUID canisterOutput, InputsOutputs::InputsOutputsUUID pumpOutput) override;        \
    int pumpLayoutStringToLayout(QString const &text) override;                                                        \
    bool buildMixersLayout(int layout) override;                                                                       \
    QStringList pumpsPossibleLayout() override;                                                                        \
    Pump *mixerHotWater() override;                                                                                    \
    int generateQ6100Config(bool big) const override;                                                                  \
    QVariantList possibleHotWaterValves() const override;
