#pragma once

#include "multimachines/BaseSlaveMachine.h"
#include "ztcore_export.h"

#include "FailureCommonList.h"
#include "InputsOutputs.h"

#include <QList>
#include <QObject>

#include <map>

class CanMessage;

// Translates between failure identifiers, the machine's outputs and the failures the actuator board reports,
// and answers the model-specific questions about failures. Each machine model derives its own.
class ZTCORE_EXPORT AbstractFailureManagerAndConverter : public QObject
{
    Q_OBJECT

public:
    explicit AbstractFailureManagerAndConverter(QObject *parent = nullptr);
    ~AbstractFailureManagerAndConverter() override;

    // The system failures one board report stands for.
    virtual QList<FailureCommonList::FailureID> convertFromABFailure(
        FailureCommonList::FailureID failure, int detail) const = 0;
    // The board failure numbers of a system failure.
    virtual QList<int> convertToABFailure(FailureCommonList::FailureID failure, int detail) const = 0;
    // Whether the reported state stands; false: the caller resets the failure at once.
    virtual bool setMotorError(FailureCommonList::FailureID failure, int value) = 0;
    virtual void resetMotorError(FailureCommonList::FailureID failure) = 0;
    // The messages (owned by the caller) that tell the board the failure was reset.
    virtual QList<CanMessage *> resetFailure(FailureCommonList::FailureID failure) = 0;
    virtual void resetMotorErrorCounter(FailureCommonList::FailureID failure) = 0;
    virtual void resetMotorErrorCounter(InputsOutputs::InputsOutputsUUID io) = 0;
    // Enters the default tables through the add operations.
    virtual void initFailureConversion();
    virtual void addIOConversion(InputsOutputs::InputsOutputsUUID io, FailureCommonList::FailureID failure);
    virtual void addEmptyConversion(InputsOutputs::InputsOutputsUUID io, FailureCommonList::FailureID failure);
    virtual void addWarningEmptyConversion(InputsOutputs::InputsOutputsUUID io, FailureCommonList::FailureID failure);
    // Each answers FailureMaxUUID, with a Debug line, for an output without a failure.
    virtual FailureCommonList::FailureID convertIOfailure(InputsOutputs::InputsOutputsUUID io) const;
    // The first output (in ascending order) mapped to the failure; NoInput when none is.
    virtual InputsOutputs::InputsOutputsUUID convertFailureIO(FailureCommonList::FailureID failure) const;
    virtual FailureCommonList::FailureID convertEmptyfailure(InputsOutputs::InputsOutputsUUID io) const;
    virtual FailureCommonList::FailureID convertWarningEmptyfailure(InputsOutputs::InputsOutputsUUID io) const;
    // Whether a failure raised while a product is dispensed makes the dispensing fail.
    virtual bool failureRaiseSelectionFailed(FailureCommonList::FailureID failure, int value) = 0;
    virtual void setCupDispenserAnswer(int) { }
    virtual void setCapsuleTossaniAnswer(int) { }
    // Whether a failure that has just become active is reset at once.
    virtual bool failureShouldCleared(FailureCommonList::FailureID, int) { return false; }
    // Called by the machine on every state change of a failure.
    virtual void handleSpecialManagement(FailureCommonList::FailureID, bool) { }
    virtual bool espressoBoilerCouldBeHeated() { return true; }
    virtual bool instantBoilerCouldBeHeated() { return true; }
    virtual void setCheckTossaniVolumetricCounterErrorsReceived(int) { }
    virtual bool tossaniVolumetricCounterErrorsReceived() { return true; }
    virtual void resetTossaniVolumetricCounter() { }
    virtual QList<FailureCommonList::FailureID> drySugarFailures() const { return {}; }
    virtual QList<FailureCommonList::FailureID> wetSugarFailures() const { return {}; }
    // The failures that stop the tea brewer.
    virtual QList<FailureCommonList::FailureID> teaBrewerFailures() const;
    // Whether the cold-water unit is active while cold selections are shown.
    virtual bool isColdWaterUnitActiveWithColdSelectionsDisplayed() const { return false; }
    virtual bool isSecondEspressoBrewerWithRelatedCoffeeInError() const { return false; }
    virtual bool isSecondEspressoBrewerInError() const { return false; }

    // Failures of the multicup device: the module failure and each column's empty and release failures.
    static bool isMulticupFailure(FailureCommonList::FailureID id);
    // The release, empty and module failures that stop a column (1 to 5); none for another column.
    QList<FailureCommonList::FailureID> failuresForMulticupColumn(int column) const;
    // The four failures of cup turret 1 for unit 1, the two of turret 2 for any other unit.
    virtual QList<FailureCommonList::FailureID> failuresForDualCupTurret(int cupUnit) const;

signals:
    void stirrerSugarAnswered(int answer);
    void startStirrerSugarWaitStatusChanged();
    void eventConfigurationChanged();
    void multiMachinesEnabledChanged();
    void slaveMachineActiveChanged(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slaveMachinesNumber);
    void slaveMachineSelectionsStatusesUpdated(
        MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slaveMachinesNumber);
    void coffeeToGoMachineEnabledChanged();
    void coffeeToGoMachineActiveChanged();
    void coffeeToGoMachineSelectionsStatusesUpdated();
    void coldUnitEnabledChanged();
    void categoriesProductsDisplayedChanged();
    void failureChangeStatus(FailureCommonList::FailureID failureID);

public slots:
    virtual void onEventConfigurationChanged() = 0;

protected:
    using ConversionTable = std::map<InputsOutputs::InputsOutputsUUID, FailureCommonList::FailureID>;

    ConversionTable m_IoToFailureUUID;
    ConversionTable m_IoToEmptyFailureUUID;
    ConversionTable m_IoToWarningFailureUUID;
};
