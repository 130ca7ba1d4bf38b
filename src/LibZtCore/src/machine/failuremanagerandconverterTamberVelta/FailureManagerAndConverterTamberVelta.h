#pragma once

#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"

#include <QTimer>

#include <map>

// The failure manager and converter of the machine family whose actuator board speaks the Velta/Miravel/Tamber
// protocol: board failure numbers and details to system failures and back per model, motor-failure counting,
// the messages that reset a failure on the board, and the rules that decide what a failure stops.
class ZTCORE_EXPORT FailureManagerAndConverterTamberVelta : public AbstractFailureManagerAndConverter
{
    Q_OBJECT

public:
    // Reports of the same motor failure (value 2) answered false before the failure stands.
    static constexpr int MotorErrorRetries = 2;
    static constexpr int StirrerSugarWaitTimeout = 20000;
    static constexpr int StirrerComponentDelay = 1000;
    static constexpr int BuzzerPeriod = 1000;
    static constexpr int VolumetricCounterLimit = 3;

    explicit FailureManagerAndConverterTamberVelta(QObject *parent = nullptr);
    ~FailureManagerAndConverterTamberVelta() override;

    // The six details of an espresso brewer failure, detail n (1 to 6) naming entry n - 1.
    static QList<FailureCommonList::FailureID> const EspressoBrewerErrorDetails;

    QList<FailureCommonList::FailureID> convertFromABFailure(
        FailureCommonList::FailureID failure, int detail) const override;
    QList<int> convertToABFailure(FailureCommonList::FailureID failure, int detail) const override;
    bool setMotorError(FailureCommonList::FailureID failure, int value) override;
    void resetMotorError(FailureCommonList::FailureID failure) override;
    QList<CanMessage *> resetFailure(FailureCommonList::FailureID failure) override;
    void resetMotorErrorCounter(FailureCommonList::FailureID failure) override;
    void resetMotorErrorCounter(InputsOutputs::InputsOutputsUUID io) override;
    void initFailureConversion() override;
    bool failureRaiseSelectionFailed(FailureCommonList::FailureID failure, int value) override;
    void setCupDispenserAnswer(int answer) override;
    void setCapsuleTossaniAnswer(int answer) override;
    bool failureShouldCleared(FailureCommonList::FailureID failure, int value) override;
    void handleSpecialManagement(FailureCommonList::FailureID failure, bool active) override;
    bool espressoBoilerCouldBeHeated() override;
    bool instantBoilerCouldBeHeated() override;
    void setCheckTossaniVolumetricCounterErrorsReceived(int check) override;
    bool tossaniVolumetricCounterErrorsReceived() override;
    void resetTossaniVolumetricCounter() override;
    QList<FailureCommonList::FailureID> drySugarFailures() const override;
    QList<FailureCommonList::FailureID> wetSugarFailures() const override;
    QList<FailureCommonList::FailureID> teaBrewerFailures() const override;
    bool isSecondEspressoBrewerWithRelatedCoffeeInError() const override;
    bool isSecondEspressoBrewerInError() const override;

    bool isAMotorFailure(FailureCommonList::FailureID failure) const;
    int getMotorErrorNumber(FailureCommonList::FailureID failure) const;
    void setMotorErrorNumber(FailureCommonList::FailureID failure, int number);
    bool incrementMotorError(FailureCommonList::FailureID failure);
    void addFailuresMotorToCheck(FailureCommonList::FailureID failure);
    bool isSecondEspressoBrewerPresent() const;
    bool isFirstEspressoBrewerInError() const;
    bool isInErrorCoffee1() const;
    bool isInErrorCoffee2() const;
    bool isInErrorCoffee3() const;
    bool espressoBoilerCouldHeatedForFailureId(FailureCommonList::FailureID failure) const;
    bool instantBoilerCouldHeatedForFailureId(FailureCommonList::FailureID failure) const;

    // Blocking failures while an attached snack machine, coffee-to-go module or the cold-water unit keeps selling:
    // true when a blocking flag changed (the machine's failures are then recomputed). Nothing is stored or sent.
    bool updateBlockingFailuresForMultiMachinesFeature(bool restore);
    bool updateBlockingFailuresForCoffeeToGoFeature(bool restore);
    bool updateBlockingFailuresStatusForColdUnitFeature(bool restore);
    bool isColdWaterUnitActiveWithColdSelectionsDisplayed() const override;

    bool skippedCounter() const { return m_skippedCounter; }
    bool isBuzzerAlarmRunning() const { return m_buzzerTimer.isActive(); }
    bool isStirrerSugarWaitRunning() const { return m_stirrerSugarTimer.isActive(); }

public slots:
    void onEventConfigurationChanged() override;
    void onStirrerSugarAnswered(int answer);
    void onStirrerSugarAnsweredTimeout();
    void onBuzzerChangeState();

protected slots:
    void onStirrerComponentRestart();
    void onStirrerComponentStop();
    void onUpdateBlockingFailuresForMultiMachinesFeature();
    void onUpdateBlockingFailuresForCoffeeToGoFeature();
    void onColdUnitEnabledChanged();
    void onCategoriesProductsDisplayedChanged();
    void onFailureChangeStatus(FailureCommonList::FailureID failure);

private:
    // The wrong-version alarm: started when the failure becomes active, stopped (buzzer off) when it clears.
    void startBuzzerAlarm();
    void stopBuzzerAlarm();
    // The attached-machine update: the coffee-to-go module's or the snack machines'.
    bool updateBlockingFailuresForAttachedMachine(bool restore, bool coffeeToGo);

    std::map<FailureCommonList::FailureID, int> m_motorFailuresNumber;
    bool m_buzzerToggle = false;
    QTimer m_stirrerSugarTimer;
    bool m_checkVolumetricCounter = false;
    int m_volumetricCounterReports = 0;
    int m_volumetricCounterLimit = VolumetricCounterLimit;
    bool m_skippedCounter = false;
    QTimer m_buzzerTimer;
};
