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
    Q_PROPERTY(QString configurationName READ configurationName NOTIFY physicalLayoutChanged)
    Q_PROPERTY(QStringList leftPossibleLayout READ leftPossibleLayout NOTIFY leftPossibleLayoutChanged)
    Q_PROPERTY(QStringList pumpsPossibleLayout READ pumpsPossibleLayout NOTIFY physicalLayoutChanged)
    Q_PROPERTY(QStringList canistersPossibleLayout READ canistersPossibleLayout NOTIFY physicalLayoutChanged)
    Q_PROPERTY(QStringList coldPumpsPossibleList READ coldPumpsPossibleList NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *solubleCanister1 READ solubleCanister1 NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *solubleCanister2 READ solubleCanister2 NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *solubleCanister3 READ solubleCanister3 NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *solubleCanister4 READ solubleCanister4 NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *solubleCanister5 READ solubleCanister5 NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *solubleCanister6 READ solubleCanister6 NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *doorCanister READ doorCanister NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *drySugarCanister READ drySugarCanister NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *leftGroupLeftCanister READ leftGroupLeftCanister NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *leftGroupMiddleCanister READ leftGroupMiddleCanister NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *leftGroupRightCanister READ leftGroupRightCanister NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *rightGroupLeftCanister READ rightGroupLeftCanister NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *rightGroupMiddleCanister READ rightGroupMiddleCanister NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Canister *rightGroupRightCanister READ rightGroupRightCanister NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *fakeDrySugar READ fakeDrySugar NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *rightGroupLeftPump READ rightGroupLeftPump NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *rightGroupRightPump READ rightGroupRightPump NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *hotWaterLeftPump READ hotWaterLeftPump NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *leftGroupRightPump READ leftGroupRightPump NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *leftGroupLeftPump READ leftGroupLeftPump NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *mixerA READ mixerA NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *mixerB READ mixerB NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *mixerC READ mixerC NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *mixerD READ mixerD NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *mixerE READ mixerE NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *mixerHotWater READ mixerHotWater NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *coldPumpMixerA READ coldPumpMixerA NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *coldPumpMixerB READ coldPumpMixerB NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *coldPumpMixerC READ coldPumpMixerC NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *coldPumpMixerD READ coldPumpMixerD NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *coldPumpMixerE READ coldPumpMixerE NOTIFY physicalLayoutChanged)
    Q_PROPERTY(Pump *cupOutletPump READ cupOutletPump NOTIFY physicalLayoutChanged)
    Q_PROPERTY(QVariantList possibleHotWaterValves READ possibleHotWaterValves NOTIFY possibleHotWaterValvesChanged)
    Q_PROPERTY(bool isFullInstant READ isFullInstant NOTIFY physicalLayoutChanged)
    Q_PROPERTY(bool modificationNeedRestart READ modificationNeedRestart WRITE setModificationNeedRestart NOTIFY
            physicalLayoutChanged)
    Q_PROPERTY(bool canAddStandarHowWater READ canAddStandarHowWater NOTIFY physicalLayoutChanged)
    Q_PROPERTY(bool canAddSeparateHotWater READ canAddSeparateHotWater NOTIFY physicalLayoutChanged)
    Q_PROPERTY(bool canAddCanister READ canAddCanister NOTIFY physicalLayoutChanged)
    Q_PROPERTY(bool drySugarSelectable READ drySugarSelectable NOTIFY physicalLayoutChanged)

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
    // Database ids of the canisters and pumps the technician removed since the last save or discard.
    QList<int> removedCanisterIds() const { return m_removedCanisterIds; }
    QList<int> removedPumpIds() const { return m_removedPumpIds; }
    // Emptied by the editor's save and discard.
    void clearRemovedIds();
    void clearRemovedCanisterIds();
    bool modificationNeedRestart() const { return m_modificationNeedRestart; }

    Pump *pumpByOutput(int output) const;
    Canister *solubleCanister1() const { return canisterByOutput(InputsOutputs::IOSoluble1Output); }
    Canister *solubleCanister2() const { return canisterByOutput(InputsOutputs::IOSoluble2Output); }
    Canister *solubleCanister3() const { return canisterByOutput(InputsOutputs::IOSoluble3Output); }
    Canister *solubleCanister4() const { return canisterByOutput(InputsOutputs::IOSoluble4Output); }
    Canister *solubleCanister5() const { return canisterByOutput(InputsOutputs::IOSoluble5Output); }
    Canister *solubleCanister6() const { return canisterByOutput(InputsOutputs::IOSoluble6Output); }
    Canister *rightGroupLeftCanister() const;
    Canister *rightGroupMiddleCanister() const;
    Canister *rightGroupRightCanister() const;
    Canister *leftGroupLeftCanister() const;
    Canister *leftGroupMiddleCanister() const;
    Canister *leftGroupRightCanister() const;
    // The placeholder pump that carries the dry-sugar and syrup canisters, which have no water line.
    Pump *fakeDrySugar() const;
    Pump *rightGroupLeftPump() const;
    Pump *rightGroupRightPump() const;
    Pump *hotWaterLeftPump() const { return pumpByOutput(InputsOutputs::IOValveSecondHotWater); }
    Pump *leftGroupLeftPump() const;
    Pump *leftGroupRightPump() const;
    Pump *mixerA() const { return pump(InputsOutputs::Instant1Pump); }
    Pump *mixerB() const { return pump(InputsOutputs::Instant2Pump); }
    Pump *mixerC() const { return pump(InputsOutputs::Instant3Pump); }
    Pump *mixerD() const { return pump(InputsOutputs::Instant4Pump); }
    Pump *mixerE() const { return pump(InputsOutputs::Instant5Pump); }
    Pump *coldPumpMixerA() const { return coldPumpOfMixer(InputsOutputs::Instant1Pump); }
    Pump *coldPumpMixerB() const { return coldPumpOfMixer(InputsOutputs::Instant2Pump); }
    Pump *coldPumpMixerC() const { return coldPumpOfMixer(InputsOutputs::Instant3Pump); }
    Pump *coldPumpMixerD() const { return coldPumpOfMixer(InputsOutputs::Instant4Pump); }
    Pump *coldPumpMixerE() const { return coldPumpOfMixer(InputsOutputs::Instant5Pump); }
    bool isFullInstant() const { return currentEspressoLayout() == FullInstant; }
    int getCanisterNumberForMixer(Pump *mixer) const;
    QList<Canister *> getCanistersForMixer(Pump *mixer) const;
    QString mixerNameFromLogicalId(InputsOutputs::LogicalPumpId logicalId) const;
    // Moves the canister from its main pump to the given one (none: it keeps no main pump).
    static void moveToPump(Canister *canister, Pump *pump);

    // A new mixer pump (or hot-water pump) on the valve output; false when the machine refuses it.
    bool addMixer(InputsOutputs::LogicalPumpId logicalId, InputsOutputs::InputsOutputsUUID mixerOutput,
        InputsOutputs::InputsOutputsUUID output);
    bool addHotWaterPump(InputsOutputs::InputsOutputsUUID output);
    bool addTeaBrewerPump(InputsOutputs::InputsOutputsUUID output, int boiler);
    // The hot-water pump turned into a mixer and back, re-keyed under its new logical id.
    bool hotWaterToMixer(Pump *pump, int mixerOutput, int logicalId);
    bool mixerToHotWater(Pump *pump);
    // The placeholder pump, added and stored at once in the current configuration; null when refused.
    Pump *addFakeDryPump();
    bool createDrySugarCanister();
    Canister *createSyrupCanister(InputsOutputs::InputsOutputsUUID output);
    // A canister with the default speeds, a child of the machine but not added to it.
    Canister *createCanister(InputsOutputs::InputsOutputsUUID output, Canister::LogicalCanisterId logicalId,
        QString const &name, QString const &color, Canister::CanisterGroupId groupId, int calibrationMin,
        int calibrationMax, Canister::CanisterMotorType motorType);
    bool createInstantCanister(Pump *pump, bool first, bool second);
    bool createInstantCanister(Pump *pump, InputsOutputs::InputsOutputsUUID output, QString const &name,
        QString const &color, Canister::LogicalCanisterId logicalId, Canister::CanisterGroupId groupId);
    Canister *createEspressoCanister(Pump *pump, bool roastAndGround, bool left, bool right, bool third);
    // In memory only: the removed ids are queued for the next save.
    bool removeCanister(Canister *canister);
    bool removePump(Pump *pump);
    bool removeAllSolubleCanisters();
    bool removeAllColdPumps();
    bool removeAllInstantPumps();
    bool changePumpsLayout(int layout);
    // The valves of the table that are free or hold the hot-water pump, as the QML list the page shows.
    QVariantList possibleHotWaterValves(QMap<QString, InputsOutputs::InputsOutputsUUID> const &valves) const;

    Q_INVOKABLE AbstractPhysicalLayoutHelper::PossibleLayout currentEspressoLayout() const;
    Q_INVOKABLE QString currentEspressoLayoutString() const;
    Q_INVOKABLE int currentEspressoLayoutIndex();
    Q_INVOKABLE QString espressoLayoutToString(AbstractPhysicalLayoutHelper::PossibleLayout layout) const;
    Q_INVOKABLE AbstractPhysicalLayoutHelper::PossibleLayout leftLayoutStringToLayout(QString const &text) const;
    Q_INVOKABLE int currentPumpsLayoutIndex();
    Q_INVOKABLE int currentCanistersLayoutIndex();
    Q_INVOKABLE QString currentPumpsLayoutString() const;
    Q_INVOKABLE QString currentCanistersLayoutString();
    Q_INVOKABLE QStringList coldPumpsPossibleList() const;
    Q_INVOKABLE QString coldIOPumnpToString(InputsOutputs::InputsOutputsUUID output) const;
    Q_INVOKABLE InputsOutputs::InputsOutputsUUID coldPumpStringToIO(QString const &text) const;
    Q_INVOKABLE bool canAddCanister() const;
    Q_INVOKABLE bool canAddStandarHowWater() const { return true; }
    Q_INVOKABLE bool canAddSeparateHotWater() const;
    Q_INVOKABLE bool compareConfigurationNames(QString const &confName1, QString const &confName2) const;
    Q_INVOKABLE Canister *canisterByOutput(int output) const;
    // The other pump feeding the same mixer as the pump on that output (its cold pump).
    Q_INVOKABLE Pump *pumpColdByMixerOutput(int output) const;
    Q_INVOKABLE Pump *pump(int logicalId) const;
    Q_INVOKABLE bool canisterBelongToMixer(int canisterOut, int mixerLogicalId);

    Q_INVOKABLE bool changeLeftLayout(AbstractPhysicalLayoutHelper::PossibleLayout layout);
    Q_INVOKABLE bool changeLeftLayout(QString const &layout);
    Q_INVOKABLE void changeSyrupGroup(int syrupModeValue);
    Q_INVOKABLE bool changePumpsLayout(QString const &layout);
    Q_INVOKABLE void assignColdPumpsToMixer(QString const &coldEvString, int output);
    Q_INVOKABLE bool onDrySugarCanisterClicked();
    Q_INVOKABLE void onHotWaterLeftPumpClicked();
    Q_INVOKABLE void onColdWaterCo2PumpClicked();
    Q_INVOKABLE void onColdWaterStillPumpClicked();
    Q_INVOKABLE void onDigitalOutputColdWaterPumpClicked();
    Q_INVOKABLE void onRightGroupLeftPumpPumpClicked();
    Q_INVOKABLE bool onRightGroupMiddleCanisterClicked();
    Q_INVOKABLE bool onRightGroupRightCanisterClicked();
    Q_INVOKABLE void deleteColdPumpFromCanister(InputsOutputs::InputsOutputsUUID output);
    Q_INVOKABLE void deletePumpFromCanister(InputsOutputs::LogicalPumpId logicalId);
    Q_INVOKABLE void setModificationNeedRestart(bool needRestart);
    // Stored at once in the current configuration.
    Q_INVOKABLE bool addHotWaterKitPump(int output);
    [[nodiscard]] Q_INVOKABLE bool removeHotWaterKitPump();

public slots:
    virtual int currentPumpsLayout() const;
    virtual int currentCanistersLayout();
    virtual Pump *cupOutletPump();
    virtual QStringList leftPossibleLayout();
    virtual QString pumpsLayoutToString(int layout) const;
    virtual QString canistersLayoutToString(int layout) const;
    virtual QString configurationNameForMixer(Pump *mixer);
    virtual Canister *doorCanister();
    virtual Canister *drySugarCanister();
    virtual QString configurationName();
    virtual QString configurationNameSoluble();
    virtual QString getArrowDirection(int physicalOutput);
    virtual QString getArrowDirectionPump(
        InputsOutputs::InputsOutputsUUID canisterOutput, InputsOutputs::InputsOutputsUUID pumpOutput);
    virtual bool canisterToMixer(int canisterOut, int mixerLogicalId, bool assign);
    virtual int pumpLayoutStringToLayout(QString const &text);
    virtual int canistersLayoutStringToLayout(QString const &text);
    virtual bool buildMixersLayout(int layout);
    virtual bool changeCanistersLayout(int layout);
    virtual bool changeCanistersLayout(QString const &layout);
    virtual QStringList pumpsPossibleLayout();
    virtual QStringList canistersPossibleLayout();
    virtual Pump *getNextPump(
        InputsOutputs::InputsOutputsUUID canisterOutput, InputsOutputs::InputsOutputsUUID currentPumpOutput);
    virtual void repairPumpFromCanisters();
    virtual bool drySugarSelectable();
    virtual bool onCanisterArrowClicked(Canister *canister);
    virtual bool isCanisterArrowClickable(Canister *canister);
    virtual bool onCanisterDoorClicked();
    virtual void onTeaBrewerPumpClicked();
    virtual Pump *doorCanisterMixer();
    virtual Pump *mixerHotWater();
    virtual int generateQ6100Config(bool big) const;
    virtual QVariantList possibleHotWaterValves() const;
    virtual void setPhysicalMachineParameters(
        bool hasBrewer1, bool hasBrewer2, bool roastAndGround1, bool roastAndGround2);

signals:
    void physicalLayoutChanged();
    void physicalLayoutModifiedByUser();
    void modificationNeedRestartChanged();
    void leftPossibleLayoutChanged();
    void possibleHotWaterValvesChanged();

protected:
    // The machine has an instant boiler and no espresso boiler.
    bool isInstantOnly() const;
    // Sets the restart flag, telling when it turns on.
    void needRestart();
    // Takes a new pump into the machine; a refused one is released.
    bool addNewPump(Pump *pump);
    // Takes a new canister into the machine under its main pump's logical id; a refused one is released.
    bool addNewCanister(Canister *canister, Pump *mainPump);
    // Gives the pump another logical id and re-keys it in the machine; a refused id is set back.
    bool renumberPump(Pump *pump, InputsOutputs::LogicalPumpId logicalId);
    void queueCanister(Canister const *canister);
    void queuePump(Pump const *pump);
    // What the espresso side may switch to, in the enumeration's order, from the places left free and the model.
    struct LayoutOffer
    {
        int freePlaces = 0;
        bool roastAndGround = false;
        bool horeca = false;
        bool fullInstant = false;
        bool brewerSizes = false;
    };
    QStringList offeredLayouts(LayoutOffer const &offer) const;

    PhysicalMachine m_physicalMachine;
    QList<int> m_removedCanisterIds;
    QList<int> m_removedPumpIds;
    bool m_modificationNeedRestart = false;

private:
    // Removes the right group's canister there, or adds one at the output within the canister limit.
    bool toggleRightGroupCanister(Canister *existing, InputsOutputs::InputsOutputsUUID output, QString const &name);
    Pump *coldPumpOfMixer(InputsOutputs::LogicalPumpId logicalId) const;
    // The cold pump of the place (the cup outlet for 255), dropped and queued.
    void dropColdPump(Pump *cold, int output);
};

// The arrow pictures of the canisters.
namespace arrowpictures {
inline constexpr char Bottom[] = "qrc:/com/zt/beverageseditor/gfx/pumpBottom.png";
inline constexpr char Right[] = "qrc:/com/zt/beverageseditor/gfx/pumpRight.png";
inline constexpr char Left[] = "qrc:/com/zt/beverageseditor/gfx/pumpLeft.png";
inline constexpr char Top[] = "qrc:/com/zt/beverageseditor/gfx/pumpTop.png";
inline constexpr char Warning[] = "qrc:/com/zt/beverageseditor/gfx/warningIcon.png";
} // namespace arrowpictures
