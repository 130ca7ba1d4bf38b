#pragma once

#include "AbstractPhysicalLayoutHelper.h"

#include <QStringList>

// A model helper that records each virtual operation the base calls and answers some with its own rules: pump
// layout 7 named "seven" (mixer A on 81 when built), canister layout 3 named "three", the dry-sugar canister on
// 63 and its own brewer words; the others keep the base's answer.
class RecordingLayoutHelper : public AbstractPhysicalLayoutHelper
{
    Q_OBJECT

public:
    using AbstractPhysicalLayoutHelper::AbstractPhysicalLayoutHelper;

    QStringList calls;
    int pumpsLayout = MixerLayoutError;
    int canistersLayout = MixerLayoutError;

public slots:
    int currentPumpsLayout() const override;
    int currentCanistersLayout() override;
    Pump *cupOutletPump() override;
    QStringList leftPossibleLayout() override;
    QString pumpsLayoutToString(int layout) const override;
    QString canistersLayoutToString(int layout) const override;
    QString configurationNameForMixer(Pump *mixer) override;
    Canister *doorCanister() override;
    Canister *drySugarCanister() override;
    QString configurationNameSoluble() override;
    int pumpLayoutStringToLayout(QString const &text) override;
    int canistersLayoutStringToLayout(QString const &text) override;
    bool buildMixersLayout(int layout) override;
    bool changeCanistersLayout(int layout) override;
    bool changeCanistersLayout(QString const &layout) override;
    QStringList pumpsPossibleLayout() override;
    QStringList canistersPossibleLayout() override;
    Pump *getNextPump(
        InputsOutputs::InputsOutputsUUID canisterOutput, InputsOutputs::InputsOutputsUUID currentPumpOutput) override;
    void repairPumpFromCanisters() override;
    bool onCanisterDoorClicked() override;
    void onTeaBrewerPumpClicked() override;
    Pump *doorCanisterMixer() override;
    int generateQ6100Config(bool big) const override;
    void setPhysicalMachineParameters(
        bool hasBrewer1, bool hasBrewer2, bool roastAndGround1, bool roastAndGround2) override;

private:
    // The const operations record too.
    QStringList &record() const { return const_cast<RecordingLayoutHelper *>(this)->calls; }
};
