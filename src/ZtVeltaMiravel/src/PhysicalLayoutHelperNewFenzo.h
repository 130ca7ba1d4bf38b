#pragma once

#include "AbstractPhysicalLayoutHelper.h"

// The physical layout rules of the NewFenzo machine: one pump layout (mixers A, B and C with hot water), a
// brewer of one size or the big one, no door canister and no movable canister arrows.
class PhysicalLayoutHelperNewFenzo : public AbstractPhysicalLayoutHelper
{
    Q_OBJECT

public:
    enum PossiblePumpsLayout : int
    {
        MixerABCHw = 0,
        MixerLayoutError = 1
    };
    Q_ENUM(PossiblePumpsLayout)

    explicit PhysicalLayoutHelperNewFenzo(QObject *parent = nullptr);
    ~PhysicalLayoutHelperNewFenzo() override;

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
    Pump *mixerHotWater() override;
    int generateQ6100Config(bool big) const override;
    QVariantList possibleHotWaterValves() const override;
};
