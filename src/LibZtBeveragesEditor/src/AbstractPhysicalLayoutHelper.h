#pragma once

#include "ztbeverageseditor_export.h"

#include "InputsOutputs.h"
#include "configuration/PhysicalMachine.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The editing copy of the machine's physical layout: the canisters, the pumps and which canister hangs on which
// pump, addressed by their board outputs. The model's helper derives from it and gives the model's rules (pump
// layouts, arrows, door canister, valves); the editor fills and saves the edited machine.
class ZTBEVERAGESEDITOR_EXPORT AbstractPhysicalLayoutHelper : public QObject
{
    Q_OBJECT

public:
    // The espresso-side (left) layouts.
    enum PossibleLayout : int
    {
        BCRG = 0,
        RGBC = 1,
        RGRG = 2,
        BCBCHoreca = 3,
        BCHoreca = 4,
        BCBC = 5,
        BC = 6,
        RG = 7,
        BCBCRG = 8,
        FullInstant = 9,
        BCBig = 10,
        BCBCBig = 11
    };
    Q_ENUM(PossibleLayout)

    // No pump layout: what the layout queries answer without a model.
    enum PossiblePumpsLayout : int
    {
        MixerLayoutError = 100
    };
    Q_ENUM(PossiblePumpsLayout)

    explicit AbstractPhysicalLayoutHelper(QObject *parent = nullptr);
    ~AbstractPhysicalLayoutHelper() override;

    PhysicalMachine *physicalMachine() { return &m_physicalMachine; }
    PhysicalMachine const *physicalMachine() const { return &m_physicalMachine; }
    // Database ids of the canisters the technician removed since the last save or discard.
    QList<int> removedCanisterIds() const { return m_removedCanisterIds; }

    Pump *pumpByOutput(int output) const;
    Canister *rightGroupLeftCanister() const;
    Canister *rightGroupMiddleCanister() const;
    Canister *rightGroupRightCanister() const;
    Canister *leftGroupLeftCanister() const;
    Canister *leftGroupMiddleCanister() const;
    Canister *leftGroupRightCanister() const;
    Pump *rightGroupLeftPump() const;
    Pump *rightGroupRightPump() const;
    Pump *leftGroupLeftPump() const;
    Pump *leftGroupRightPump() const;
    QString mixerNameFromLogicalId(InputsOutputs::LogicalPumpId logicalId) const;
    // Moves the canister from its main pump to the given one (none: it keeps no main pump).
    static void moveToPump(Canister *canister, Pump *pump);

    // A new mixer pump (or hot-water pump) on the valve output; false when the machine refuses it.
    bool addMixer(InputsOutputs::LogicalPumpId logicalId, InputsOutputs::InputsOutputsUUID mixerOutput,
        InputsOutputs::InputsOutputsUUID output);
    bool addHotWaterPump(InputsOutputs::InputsOutputsUUID output);
    // The valves of the table that are free or hold the hot-water pump, as the QML list the page shows.
    QVariantList possibleHotWaterValves(QMap<QString, InputsOutputs::InputsOutputsUUID> const &valves) const;

    Q_INVOKABLE AbstractPhysicalLayoutHelper::PossibleLayout currentEspressoLayout() const;
    Q_INVOKABLE QString espressoLayoutToString(AbstractPhysicalLayoutHelper::PossibleLayout layout) const;
    Q_INVOKABLE Canister *canisterByOutput(int output) const;
    // The other pump feeding the same mixer as the pump on that output (its cold pump).
    Q_INVOKABLE Pump *pumpColdByMixerOutput(int output) const;
    Q_INVOKABLE Pump *pump(int logicalId) const;

public slots:
    virtual int currentPumpsLayout() const;
    virtual Pump *cupOutletPump();
    virtual QStringList leftPossibleLayout();
    virtual QString pumpsLayoutToString(int layout) const;
    virtual Canister *doorCanister();
    virtual Canister *drySugarCanister();
    virtual QString getArrowDirection(int physicalOutput);
    virtual QString getArrowDirectionPump(
        InputsOutputs::InputsOutputsUUID canisterOutput, InputsOutputs::InputsOutputsUUID pumpOutput);
    virtual int pumpLayoutStringToLayout(QString const &text);
    virtual bool buildMixersLayout(int layout);
    virtual QStringList pumpsPossibleLayout();
    virtual Pump *getNextPump(
        InputsOutputs::InputsOutputsUUID canisterOutput, InputsOutputs::InputsOutputsUUID currentPumpOutput);
    virtual bool onCanisterArrowClicked(Canister *canister);
    virtual bool isCanisterArrowClickable(Canister *canister);
    virtual bool onCanisterDoorClicked();
    virtual Pump *doorCanisterMixer();
    virtual Pump *mixerHotWater();
    virtual int generateQ6100Config(bool big) const;
    virtual QVariantList possibleHotWaterValves() const;

signals:
    void physicalLayoutChanged();
    void physicalLayoutModifiedByUser();
    void possibleHotWaterValvesChanged();

protected:
    // The machine has an instant boiler and no espresso boiler.
    bool isInstantOnly() const;

    PhysicalMachine m_physicalMachine;
    QList<int> m_removedCanisterIds;
};

// The arrow pictures of the canisters.
namespace arrowpictures {
inline constexpr char Bottom[] = "qrc:/com/zt/beverageseditor/gfx/pumpBottom.png";
inline constexpr char Right[] = "qrc:/com/zt/beverageseditor/gfx/pumpRight.png";
inline constexpr char Left[] = "qrc:/com/zt/beverageseditor/gfx/pumpLeft.png";
inline constexpr char Top[] = "qrc:/com/zt/beverageseditor/gfx/pumpTop.png";
inline constexpr char Warning[] = "qrc:/com/zt/beverageseditor/gfx/warningIcon.png";
} // namespace arrowpictures
