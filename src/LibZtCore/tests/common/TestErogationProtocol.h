#pragma once

#include "erogation/abstracterogationprotocol/BasicErogationProtocol.h"

#include "canbus/CanMessage.h"

#include <QList>
#include <QSharedPointer>

// A board protocol whose message lists each test chooses. Board power-on messages (command 0) store the version
// and revision words and raise the power-on event, as a family's decoder does; every decoded message is kept.
class TestErogationProtocol : public BasicErogationProtocol
{
    Q_OBJECT

public:
    // One message to the board: command and 16-bit words.
    struct Message
    {
        int command = 0;
        QList<int> words;
    };

    struct StepCall
    {
        AbstractPreparationStep const *step = nullptr;
        int parallelIndex = -1;
        int startAfterIndex = -1;
        int type = -1;
    };

    explicit TestErogationProtocol(QObject *parent = nullptr);
    ~TestErogationProtocol() override;

    static CanMessage *toBoard(Message const &message);

    QList<Message> initParameters;
    Message powerOn { 0, { 0 } };
    QList<Message> specialRecipe; // answered by encodeSpecialRecipe
    QList<StepCall> stepCalls;
    QList<int> specialRecipeCalls; // type, start word, value in turn
    QList<QSharedPointer<const CanMessage>> decoded;
    QList<QSharedPointer<const CanMessage>> decodedColdUnit;
    // Dispensing: the recipe's messages, the pre-dispensing step's, and what the manager asked and reported.
    QList<Message> recipeMessages;
    QList<Message> preDispensingMessages;
    bool needHeating = false;
    bool needRinsing = false;
    // Whether the machine beeps before a cleaning.
    bool beepBeforeClean = false;
    bool emptyBoilerAnswer = false;
    QList<int> preDispensingDoses;
    QList<QPair<Recipe const *, bool>> finishedDispensings;
    QList<bool> finishedPreDeliveries;
    // The erogation type of every recipe encoded.
    QList<int> encodedTypes;

    using AbstractErogationProtocol::encodePreparationStep;
    void encodePreparationStep(QList<CanMessage *> &messages, AbstractPreparationStep const *pStep, int parallelIndex,
        int startAfterIndex, ErogationType type) override;
    QList<CanMessage *> encodeRecipe(Recipe const *, ErogationType) override;
    bool machineNeedHeating(Recipe const *) override { return needHeating; }
    bool machineNeedRinsing(Recipe const *) override { return needRinsing; }
    bool soundBeforeClean() override { return beepBeforeClean; }
    QList<CanMessage *> encodeRinsingCoolingOrHeatingSelection(Recipe const *, int dose) override;
    bool emptyBoilerOnErogationDone(EmptyBoilerState) override { return emptyBoilerAnswer; }
    void onDispensingFinished(Recipe const *pRecipe, bool ok) override { finishedDispensings.append({ pRecipe, ok }); }
    void onPreDeliveryDispensingFinished(bool ok) override { finishedPreDeliveries.append(ok); }

    QList<CanMessage *> encodeFlowMeterCalibrationRecipe() override { return {}; }
    QList<CanMessage *> encodeStartGrinderCalibration(CanZt::Grinder) override { return {}; }
    QList<CanMessage *> encodeSendNewGrinderCalibrationToAB(CanZt::Grinder, int) override { return {}; }
    QList<CanMessage *> encodeFinishGrinderCalibration() override { return {}; }
    QList<CanMessage *> encodeSendBoilerParameters(int, int, int, int, int, int, int) override { return {}; }
    QList<CanMessage *> encodeSendLayoutParameters(int) override { return {}; }
    QList<CanMessage *> encodeSendBoilerThresholdParametrs(int, int, int, int) override { return {}; }
    QList<CanMessage *> encodeSendCPUInMenuState(bool) override { return {}; }
    QList<CanMessage *> encodeSpecialRecipe(TestRecipeType type, int startWord, int value) override;
    // The pumps set, else the loaded configuration's in list order.
    QList<Pump *> sortPumps() override;
    QList<Pump *> pumpOrder;
    bool decodeCanMessage(QSharedPointer<const CanMessage> pMessage) override;
    bool decodeCanMessageColdUnit(QSharedPointer<const CanMessage> pMessage) override;
    QList<CanMessage *> createInitParameters() override;
    // The test dispensings offered for any recipe.
    QStringList availableTest(Recipe *recipe) override { return recipe ? offeredTests : QStringList(); }
    QStringList offeredTests;
    int cpuVersion() override { return 0; }
    CanMessage *createSetParameterMessage(VirtualDB::VDB_Parameter parameter, quint16 value) const override;
    CanMessage *createSetParameterMessage(VirtualDB::VDB_Parameter parameter) const override;
    CanMessage *createSetMachineMessage(int, int, int, int, int) const override { return nullptr; }
    CanMessage *createSetLayoutMessage(int, int) const override { return nullptr; }
    CanMessage *createWaterTankMessage() override { return nullptr; }
    CanMessage *sendPowerOnMessage() override { return toBoard(powerOn); }
    int createMachineType() override { return 0; }
    int createMachineType(bool, bool, bool, bool, bool, bool, bool) override { return 0; }
    int createMachineRemoteDevicesConfiguration() override { return 0; }
    int getMixerLowSpeed() const override { return 0; }
    int getMixerMediumSpeed() const override { return 0; }
    int getMixerHighSpeed() const override { return 0; }
};
