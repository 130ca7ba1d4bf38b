// The machine's counters: dispensings, the customer-edition and tea brewers, the mechanical counter, solid waste,
// canister levels and the EVA-DTS resets.
#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogEventModule.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "VirtualDB.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/Transaction.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/WarningCleaning.h"
#include "product/Beverage.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QCoreApplication>

#include <optional>

namespace {

Configuration *configurationLoaded() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// The solid-waste thresholds are in units of 10 g when the count is in grams.
int solidWasteUnit() { return hardwareSettings() && hardwareSettings()->solidWasteCountInGrams() ? 10 : 1; }

} // namespace

void Machine::setErogationCount(int value)
{
    // An unchanged value sends no signal. This setter changes memory alone; nothing is written to
    // the database here.
    if (m_erogationCount == value)
        return;
    m_erogationCount = value;
    emit erogationsCountChanged();
}

void Machine::setTossaniErogationCount(int value)
{
    if (m_tossaniErogationCount == value)
        return;
    int const previous = m_tossaniErogationCount;
    // The member is set before the save because the database receives the machine and not the
    // value. With a closed database the new count stays in memory and is still announced.
    m_tossaniErogationCount = value;
    if (m_database.dbConst().isOpen() && !m_database.saveTossaniCounter(this)) {
        m_tossaniErogationCount = previous; // memory and file agree again
        LogFormatter(LogLevel::Error).log(Log::Machine)
            << Q_FUNC_INFO << ": the Tossani counter was not stored" << value;
        return;
    }
    emit tossaniErogationsCountChanged();
}

bool Machine::isTossani() { return gCoreEnv && gCoreEnv->getTossaniVariable(); }

void Machine::setMechanicalDeliveredDrinksCounter(bool counterOn)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << "value: " << counterOn;
    HardwareSettings const *settings = hardwareSettings();
    // On these machines the counter is driven by a parameter message. A failed send is logged and
    // does not fall back to the outputs below.
    if (settings && settings->isMechanicalBeverageCounterOnAB()) {
        if (!sendVDBParameter(VirtualDB::VdbMechanicalDrinksCounter, counterOn ? 1 : 0))
            LogFormatter(LogLevel::Error).log(Log::CanBus)
                << Q_FUNC_INFO << ": the mechanical counter state was not sent" << counterOn;
        return;
    }
    if (!gHardwareEnv)
        return;
    // The Tamber model has its own output for the counter and switches it through a different call
    // than the other models.
    if (gHardwareEnv->machineModel() == HardwareEnvironment::Tamber)
        gHardwareEnv->setOutputEnabled(HardwareEnvironment::OutputTamberMechanicalCounter, counterOn);
    else
        gHardwareEnv->setDeviceEnabled(HardwareEnvironment::OutputMechanicalCounter, counterOn);
}

void Machine::increaseMechanicalDeliveredDrinksCounter()
{
    LogFormatter(LogLevel::Debug).log(Log::Machine) << Q_FUNC_INFO;
    ++m_mechanicalDeliveredDrinks;
    setMechanicalDeliveredDrinksCounter(true);
    HardwareSettings const *settings = hardwareSettings();
    // Without hardware settings the duration is 0, so the counter is switched off as soon as the
    // event loop runs the timer.
    int const duration = settings ? settings->mechanicalBeverageCounterDuration() : 0;
    // One pulse per drink: a drink counted during a pulse restarts its off time.
    if (!m_mechanicalCounterTimer.isSingleShot()) {
        // The single-shot flag also records that the timeout is connected. If it were set
        // elsewhere beforehand, the connection would be skipped and the counter would stay on.
        m_mechanicalCounterTimer.setSingleShot(true);
        connect(&m_mechanicalCounterTimer, &QTimer::timeout, this, &Machine::setMechanicalDeliveredDrinksCounterToOff);
    }
    m_mechanicalCounterTimer.start(TimerScale::scaled(duration));
}

void Machine::setMechanicalDeliveredDrinksCounterToOff()
{
    LogFormatter(LogLevel::Debug).log(Log::Machine) << Q_FUNC_INFO;
    setMechanicalDeliveredDrinksCounter(false);
    // A running component test is told that the off step has happened, since this slot is where
    // the pulse ends.
    if (m_erogationManager.anyTestActive())
        m_erogationManager.testComponents(ErogationManager::ComponentsTestMechanicalCounterOff);
}

// Books one finished dispensing: beverages first, then the cleaning warnings and inactivity
// timers, which depend on the flags set by countBeverage(). All writes share one transaction, and
// a failed commit is answered by reading the stored values back.
void Machine::updateNumberOfSelectionsDone()
{
    LogFormatter(LogLevel::Debug).log(Log::Cleaning) << Q_FUNC_INFO;
    Configuration *configuration = configurationLoaded();
    // The writes of one end of dispensing: an enciphered file is written back once.
    std::optional<Transaction> batch;
    // The transaction exists only while the database is open. Otherwise the counting still takes
    // place in memory and there is nothing to commit.
    if (m_database.dbConst().isOpen())
        batch.emplace(&m_database);
    if (m_beverageSelected || m_promotionSelected) {
        // Without a configuration the type matches neither brewer that countBeverage() knows, so
        // no ground amount is worked out.
        int const brewerType = configuration ? int(configuration->physicalMachine()->espressoBrewerType())
                                             : int(EspressoSettings::NoMoreBrewerType);
        UserSelectionManager *selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
        if (m_beverageSelected) {
            Beverage *beverage = selection ? selection->selectedBeverage() : nullptr;
            if (beverage && beverage->isValid() && beverage->recipe())
                countBeverage(beverage, brewerType);
            else
                LogFormatter(LogLevel::Error).log(Log::Erogation)
                    << Q_FUNC_INFO
                    << "Beverage selected is null or beverage selected should be valid but recipe is null";
        }
        // The beverage in promotion is counted in addition to the selected one, unless the
        // selection manager reports that multiple dispensing is done.
        if (m_promotionSelected && selection && !selection->multipleDispensingDone()) {
            Beverage *beverage = selection->selectedBeverageInPromotion();
            if (beverage && beverage->isValid() && beverage->recipe())
                countBeverage(beverage, brewerType);
            else
                LogFormatter(LogLevel::Error).log(Log::Erogation)
                    << Q_FUNC_INFO
                    << "Beverage selected in promotion is null or beverage selected should be valid but recipe is "
                       "null";
        }
        // Called once per dispensing, even when a selected beverage and one in promotion were both
        // counted.
        increaseSelfLearningEnergySavingCountAndUpdateDb();
    }
    if (configuration) {
        countSelectionForCleaningWarnings();
        restartInactivityCleaningTimers(configuration->cleaningSettings());
    }
    // The setters undo a count when their own save fails. Here those saves had gone through and
    // the batch as a whole did not, so everything it may have touched is loaded again.
    if (batch && !batch->commit()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": the counts of the dispensing were not stored, the stored ones are read again";
        // Memory and file agree again: what the batch counted goes back to the stored values.
        m_database.loadGeneralInformation(this);
        m_database.loadSolidWaste(this);
        m_database.loadTossaniCounter(this);
        m_database.loadCanistersLevel();
        m_database.loadSelfLearningEnergySavingTable(this);
        // The warning timers were saved one by one inside the batch, so each is read back as well.
        for (CleaningWarningTimer *timer : qAsConst(m_cleaningWarningTimers))
            m_database.loadCleaningWarning(timer);
    }
}

// The intervals are in minutes.
void Machine::restartInactivityCleaningTimers(CleaningSettings const *cleaning)
{
    using C = CleaningSettings;
    // Each espresso starts the interval anew, so it measures the time since the last one. A time
    // of 30 gives 30 * 60000 = 1800000 ms. Whether the cleaning is enabled is checked later, in
    // inactivityBrewerCleaningStart().
    if (m_countedEspresso) {
        if (InactivityCleaning const *brewer = cleaning->inactivitiyCleaning(C::RinsingBrewer))
            m_inactivityBrewerCleaningTimer.start(TimerScale::scaled(brewer->time() * 60000));
    }
    // Independent of the espresso branch: a beverage with both steps restarts both timers.
    if (m_countedTeaBrewer) {
        if (InactivityCleaning const *teaBrewer = cleaning->inactivitiyCleaning(C::RinsingTeaBrewer))
            m_inactivityTeaBrewerCleaningTimer.start(TimerScale::scaled(teaBrewer->time() * 60000));
    }
}

// The flags are those of the last counted beverage.
void Machine::countSelectionForCleaningWarnings()
{
    using C = CleaningSettings;
    for (CleaningWarningTimer *timer : qAsConst(m_cleaningWarningTimers)) {
        WarningCleaning const *warning = timer->warning();
        if (!warning)
            continue;
        C::RinsingType const type = warning->module();
        // Complete-machine and multicup warnings count every selection, the others just those that
        // used their brewer. A tea without an espresso step counts for RinsingCompleteMachine and
        // RinsingTeaUmount but not for RinsingBrewerWithTablet.
        bool const counted = type == C::RinsingCompleteMachine || type == C::RinsingMulticup
            || (m_countedEspresso && type == C::RinsingBrewerWithTablet)
            || (m_countedTeaBrewer && (type == C::RinsingTeaBrewer || type == C::RinsingTeaUmount));
        if (!counted)
            continue;
        timer->updateSelection();
        // The count goes on from memory; the next save stores it.
        if (!saveCleaningWarning(timer))
            LogFormatter(LogLevel::Error).log(Log::Cleaning)
                << Q_FUNC_INFO << ": the selection count of a cleaning warning was not stored" << int(type);
    }
}

// The beverage must be non-null and have a recipe, which both calls check first. The three flags
// are set before the early return, so they are also right for beverages without espresso.
void Machine::countBeverage(Beverage const *beverage, int brewerType)
{
    Recipe const *recipe = beverage->recipe();
    m_countedEspresso = recipe->containsEspressoStep();
    // A Tossani step counts only as part of an espresso; the counter below relies on this.
    m_countedTossaniEspresso = m_countedEspresso && recipe->containsEspressoTossaniStep();
    m_countedTeaBrewer = recipe->containsTeaBrewerStep();
    if (!m_countedEspresso)
        return;
    // Stays 0 when the step, its ingredient or the canister is missing, and for other brewer
    // types. Counting in grams then adds nothing.
    int amount = 0;
    AbstractPreparationStep const *step = recipe->espressoStep();
    AbstractIngredient const *ingredient
        = step && !step->ingredients().isEmpty() ? step->ingredients().first() : nullptr;
    if (ingredient && brewerType == EspressoSettings::BrewerQ6100SmallType) {
        Canister const *canister = ingredient->canister();
        // Integer division drops the remainder: a calibrationMin() of 75 gives 7.
        amount = canister ? canister->calibrationMin() / 10 : 0;
    } else if (ingredient && brewerType == EspressoSettings::BrewerQ6100BigType) {
        amount = ingredient->dose();
    }
    HardwareSettings const *settings = hardwareSettings();
    // Counted in grams, a dose of 14 adds 14; counted in pieces, each espresso adds 1 whatever its
    // dose.
    increaseSolidWasteCount(settings && settings->solidWasteCountInGrams() ? amount : 1);
    if (m_countedTossaniEspresso)
        setTossaniErogationCount(m_tossaniErogationCount + 1);
}

int Machine::percentOfSolidWaste() const
{
    Configuration *configuration = configurationLoaded();
    if (!configuration)
        return 0;
    // The count and the capacity must be in the same unit. Counting in grams, a wasteBucketFull()
    // of 50 gives 500, so a count of 250 is 50 percent and 499 is rounded down to 99.
    int const capacity = solidWasteUnit() * configuration->machineSettings()->wasteBucketFull();
    // A capacity of 0 means the count is not used; returning here also avoids a division by zero.
    if (capacity == 0)
        return 0;
    // The count may run past the capacity, so the result is held at 100.
    if (m_solidWasteCount > capacity)
        return 100;
    return m_solidWasteCount * 100 / capacity;
}

void Machine::updatedSolidWaste()
{
    Configuration *configuration = configurationLoaded();
    if (configuration && configuration->machineSettings()->wasteBucketFull() != 0) {
        MachineSettings const *settings = configuration->machineSettings();
        int const unit = solidWasteUnit();
        // Both limits are inclusive and the states are independent. With limits of 40 and 50
        // counted in grams, 400 sets the warning, and 500 sets the full state while the warning
        // stays on.
        setIsSolidWasteWarning(m_solidWasteCount >= settings->wasteBucketWarning() * unit);
        setIsSolidWasteFull(m_solidWasteCount >= settings->wasteBucketFull() * unit);
        return;
    }
    if (configuration)
        LogFormatter(LogLevel::Info).log(Log::Machine) << Q_FUNC_INFO << "Solid waste is not used";
    else
        LogFormatter(LogLevel::Error).log(Log::Machine) << Q_FUNC_INFO << "Configuration is null";
    // With the count unused or no configuration, both states are cleared so that none is left over
    // from earlier settings.
    setIsSolidWasteWarning(false);
    setIsSolidWasteFull(false);
}

void Machine::setIsSolidWasteFull(bool full)
{
    if (m_isSolidWasteFull != full) {
        m_isSolidWasteFull = full;
        emit isSolidWasteFullChanged();
        // Logged on the change to full, not on each further count above the limit.
        if (full)
            LogFormatter(LogLevel::Event).logEvent(LogEventModule::WasteLevel) << "Solid waste is Full";
    }
    // Compared apart from the member, so the failure is brought into line even when the full state
    // has not changed, for instance after the failure was altered elsewhere.
    if (isFailureActiveConst(FailureCommonList::FailureWasteSolidFull) != full)
        setFailureState(FailureCommonList::FailureWasteSolidFull, full ? 1 : 0, true);
}

void Machine::setSolidWasteCount(int value)
{
    if (m_solidWasteCount != value) {
        int const previous = m_solidWasteCount;
        // Set before the save, which reads the machine and is not given the value. If the save
        // fails, the old count returns and the method ends without signals, with the smart reset
        // untouched.
        m_solidWasteCount = value;
        if (m_database.dbConst().isOpen() && !m_database.saveSolidWaste(this)) {
            m_solidWasteCount = previous; // memory and file agree again
            LogFormatter(LogLevel::Error).log(Log::Machine)
                << Q_FUNC_INFO << ": the solid waste count was not stored" << value;
            return;
        }
        emit solidWasteCountChanged();
        emit percentOfSolidWasteChanged();
        // The limits are checked after each stored change, so emptying the bucket also withdraws
        // the warning and the full failure.
        updatedSolidWaste();
    }
    // Placed outside the change check: setting 0 when the count is already 0 still ends an active
    // smart reset.
    if (value == 0 && m_solidWasteSmartResetActive)
        setSolidWasteSmartResetActive(false);
}

void Machine::increaseSolidWasteCount(int amount)
{
    Configuration *configuration = configurationLoaded();
    if (!configuration) {
        LogFormatter(LogLevel::Error).log(Log::Machine) << Q_FUNC_INFO << "Configuration is null";
        return;
    }
    HardwareSettings const *settings = hardwareSettings();
    if (!settings || !settings->hasSolidWaste())
        return;
    // A limit of 0 switches the count off, so the number stays where it was and is not increased
    // unseen.
    if (configuration->machineSettings()->wasteBucketFull() == 0) {
        LogFormatter(LogLevel::Info).log(Log::Machine) << Q_FUNC_INFO << "Solid waste count is not used";
        return;
    }
    // Goes through the setter, which takes care of storage, signals and limits. An amount of 0
    // changes nothing there.
    setSolidWasteCount(m_solidWasteCount + amount);
}

// The caller passes its own Q_FUNC_INFO, so the log names the method that needed the database and
// not this helper.
bool Machine::isMachineDatabaseOpen(char const *caller) const
{
    if (m_database.dbConst().isOpen())
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database) << caller << ": Machine database not opened";
    return false;
}

bool Machine::loadSolidWasteLevel()
{
    // The configuration is tested first, so without one the method returns quietly and no database
    // error is logged.
    if (!configurationLoaded() || !isMachineDatabaseOpen(Q_FUNC_INFO))
        return false;
    return m_database.loadSolidWaste(this);
}

bool Machine::loadTossaniCounterLevel()
{
    if (!configurationLoaded() || !isMachineDatabaseOpen(Q_FUNC_INFO))
        return false;
    return m_database.loadTossaniCounter(this);
}

bool Machine::loadCanistersLevel(Canister *canister)
{
    // A single canister is loaded without asking for a configuration, unlike the overload for all
    // canisters.
    if (!canister || !isMachineDatabaseOpen(Q_FUNC_INFO))
        return false;
    return m_database.loadCanisterLevel(canister);
}

bool Machine::loadCanistersLevel(bool notify)
{
    Configuration *configuration = configurationLoaded();
    if (!configuration)
        return false;
    // The canisters are notified before the database check, so this happens even when the database
    // is closed and the result is false.
    if (notify) {
        for (Canister *canister : configuration->physicalMachine()->canistersByLogicalId())
            canister->onIsEmptyChanged();
    }
    if (!isMachineDatabaseOpen(Q_FUNC_INFO))
        return false;
    return m_database.loadCanistersLevel();
}

bool Machine::fillAllCanister()
{
    Configuration *configuration = configurationLoaded();
    if (!configuration)
        return false;
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote()
        << QCoreApplication::translate("Machine", "Fill All Canisters");
    for (Canister *canister : configuration->physicalMachine()->canistersByLogicalId()) {
        // Canisters without a threshold have no level to reset and are passed over; the result is
        // true all the same.
        if (canister->threshold())
            canister->threshold()->resetTreshold();
    }
    // The pair of events is sent once for the whole set, after the levels have been reset, and not
    // per canister.
    emitNotifyTelemetryEvent(QStringLiteral("OA1B"), true, QString(), QString());
    emitNotifyTelemetryEvent(QStringLiteral("OA1B"), false, QString(), QString());
    return true;
}

bool Machine::emptyAllCanister()
{
    Configuration *configuration = configurationLoaded();
    if (!configuration)
        return false;
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote()
        << QCoreApplication::translate("Machine", "Empty All Canisters");
    for (Canister *canister : configuration->physicalMachine()->canistersByLogicalId()) {
        // Sets the level to 0 g where a threshold exists. In contrast to filling, no telemetry
        // event is sent.
        if (canister->threshold())
            canister->threshold()->setCurrentGrams(0);
    }
    return true;
}

bool Machine::clearEvadtsStatistics(int resetType, bool bTriggeredByAuditRead)
{
    return m_statistics.clearEvadtsStatistics(resetType, true, bTriggeredByAuditRead);
}

// Uses the fixed reset type 0 and, unlike clearEvadtsStatistics(), passes false as the second
// argument and returns no result.
void Machine::clearAllEvadtsStatistics() { m_statistics.clearEvadtsStatistics(0, false, false); }

QString Machine::evadtsValueToString(StatisticsFilter filter)
{
    // Without a default branch, compilers can warn when a new enumerator is not handled here.
    switch (filter) {
    case Sales:
        return QStringLiteral("Sales");
    case FreeVend:
        return QStringLiteral("FreeVend");
    case TestVend:
        return QStringLiteral("TestVend");
    case CashAudit:
        return QStringLiteral("CashAudit");
    case Ingredients:
        return QStringLiteral("Ingredients");
    case VendTokens:
        return QStringLiteral("VendTokens");
    }
    // Reached for a value outside the listed enumerators; the caller then gets a null string.
    return QString();
}
