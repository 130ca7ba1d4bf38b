#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TimeCleaning.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "recipes/Pump.h"

#include <QDate>
#include <QTimer>

#include <initializer_list>

namespace {

using F = FailureCommonList;

Configuration *loadedConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

} // namespace

void Machine::setCurrentTimeCleaning(TimeCleaning *timeCleaning)
{
    m_pCurrentTimeCleaning = timeCleaning;
    m_hasCurrentTimeCleaning = timeCleaning != nullptr;
}

void Machine::setLastCleaningTime(QDateTime const &value)
{
    if (m_lastCleaningTime == value)
        return;
    QDateTime const previous = m_lastCleaningTime;
    m_lastCleaningTime = value;
    // Without an open machine database only the memory changes.
    if (m_database.dbConst().isOpen() && !m_database.saveCleaningStatistics(this)) {
        m_lastCleaningTime = previous; // memory and file agree again
        LogFormatter(LogLevel::Error).log(Log::Cleaning) << Q_FUNC_INFO << ": the last cleaning time was not stored";
        return;
    }
    emit lastCleaningTimeChanged(value);
}

void Machine::setIsRinsing(bool rinsing)
{
    if (m_rinsing == rinsing)
        return;
    bool const was = isRinsing();
    m_rinsing = rinsing;
    if (was != isRinsing())
        emit moduleChanged();
}

// Rinse cycles.

void Machine::setTabletCleaningNumberOfCycle(int value, bool save)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << value;
    if (m_tabletCleaningCycles == value)
        return;
    int const previous = m_tabletCleaningCycles;
    m_tabletCleaningCycles = value;
    if (save && m_database.dbConst().isOpen() && !m_database.saveCleaningStatistics(this)) {
        m_tabletCleaningCycles = previous; // memory and file agree again
        LogFormatter(LogLevel::Error).log(Log::Cleaning)
            << Q_FUNC_INFO << ": the number of tablet cleaning cycles was not stored" << value;
        return;
    }
    emit cleaningNumberOfCycleChanged();
    setFailureState(F::FailureNeedTabletRinsing, value != 0 ? 1 : 0, true);
}

void Machine::setTeabrewerCleaningNumberOfCycle(int value)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << value;
    if (m_teabrewerCleaningCycles == value)
        return;
    m_teabrewerCleaningCycles = value;
    emit cleaningNumberOfCycleChanged();
}

bool Machine::isTeaBrewerRinsing() const { return m_module == CleaningSettings::RinsingTeaBrewer; }

void Machine::updateCleaningRecipes()
{
    if (m_module == CleaningSettings::RinsingNotValid)
        return;
    if (m_module == CleaningSettings::RinsingTeaBrewer && m_teabrewerCleaningCycles > 0)
        setTeabrewerCleaningNumberOfCycle(m_teabrewerCleaningCycles - 1);
    m_erogationManager.updateCleaningRecipes();
    if (!m_erogationManager.isCleaningListEmpty())
        QTimer::singleShot(TimerScale::scaled(NextCleaningRecipeDelay), this, &Machine::startNextCleaningRecipe);
}

bool Machine::startNextCleaningRecipe()
{
    return m_erogationManager.startNextCleaningRecipe(static_cast<CleaningSettings::RinsingType>(m_module));
}

// Parts that cannot be rinsed.

namespace {

QList<F::FailureID> const WaterFailures { F::FailureEmptyWater, F::FailureAirbreakLeak, F::FailureAirbreakCdv,
    F::FailureAirbreakTimeOut };
QList<F::FailureID> const AirBreakFailures { F::FailureAirbreakLeak, F::FailureAirbreakCdv, F::FailureAirbreakTimeOut };

} // namespace

bool Machine::isFirstEspressoBrewerOutOfServiceForRinse() const
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration || !configuration->physicalMachine()->hasBrewer1())
        return false;
    QList<F::FailureID> ids { F::FailureDripTrayFull, F::FailureEspressoGroup, F::FailureEspressoBrewerOnStart,
        F::FailureEspressoBrewerMicro, F::FailureEspressoBrewerOnInfusion, F::FailureEspressoBrewerOnDispensing,
        F::FailureEspressoBrewerOnIdle, F::FailureEspressoBrewerOnDump, F::FailureVolumetricCounter,
        F::FailureEspressoBoiler };
    ids << WaterFailures;
    if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::VeltaMiravel)
        ids << F::FailureCupCarrier;
    return isAnyFailureActive(ids);
}

bool Machine::isTossaniBrewerOutOfServiceForRinse() const
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration || !configuration->physicalMachine()->hasTossaniBrewer())
        return false;
    QList<F::FailureID> ids { F::FailureDripTrayFull, F::FailureEspressoGroup2, F::FailureEmptyWater,
        F::FailureVolumetricCounter, F::FailureVolumetricCounterTossani, F::FailureEspressoBoiler };
    ids << AirBreakFailures;
    if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::VeltaMiravel)
        ids << F::FailureCupCarrier;
    return isAnyFailureActive(ids);
}

namespace {

// The failures shared by every rinse check and the water and boiler groups.
QList<F::FailureID> commonRinseFailures()
{
    QList<F::FailureID> ids { F::FailureDripTrayFull };
    if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::VeltaMiravel)
        ids << F::FailureCupCarrier;
    return ids;
}

QList<F::FailureID> groupA(PhysicalMachine const *physical)
{
    QList<F::FailureID> ids;
    if (!physical->hasEspressoBoiler() && !physical->hasEspressoBoilerForInstant())
        return ids;
    ids << WaterFailures;
    if (physical->hasEspressoBoiler())
        ids << F::FailureEspressoBoiler << F::FailureVolumetricCounter;
    if (physical->hasEspressoBoilerForInstant())
        ids << F::FailureInstantBoiler << F::FailureVolumetricCounter2;
    return ids;
}

QList<F::FailureID> groupB(PhysicalMachine const *physical)
{
    QList<F::FailureID> ids;
    if (!physical->hasEspressoBoiler() && !physical->hasEspressoBoilerForInstant())
        return ids;
    ids << WaterFailures;
    if (physical->hasEspressoBoilerForInstant())
        ids << F::FailureInstantBoiler << F::FailureVolumetricCounter2;
    else
        ids << F::FailureEspressoBoiler << F::FailureVolumetricCounter;
    return ids;
}

} // namespace

bool Machine::isInstantPartOutOfServiceForRinse() const
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return false;
    PhysicalMachine const *physical = configuration->physicalMachine();
    QList<F::FailureID> ids = commonRinseFailures() + groupA(physical);
    if (physical->hasInstantBoiler()) {
        ids << F::FailureInstantBoiler << F::FailurePump1 << F::FailurePump2 << F::FailurePump3 << F::FailurePump4
            << F::FailurePump5 << F::FailurePump6 << F::FailurePump7 << F::FailureInstantPumpBlocked;
        if (physical->hasAirBreak())
            ids << AirBreakFailures;
    }
    ids << F::FailureMixer1 << F::FailureMixer2 << F::FailureMixer3 << F::FailureMixer4 << F::FailureMixer5
        << F::FailureMixer6;
    return isAnyFailureActive(ids);
}

// The motor failure of the first pump of that cycle on a machine with an instant boiler.
static F::FailureID pumpMotorFailure(
    PhysicalMachine const *physical, AbstractFailureManagerAndConverter const *converter, Pump::WaterCycle cycle)
{
    QList<Pump *> pumps = physical->pumps();
    std::sort(pumps.begin(), pumps.end(), [](Pump const *a, Pump const *b) { return a->logicalId() < b->logicalId(); });
    for (Pump const *pump : qAsConst(pumps))
        if (pump->cycle() == cycle)
            return converter ? converter->convertIOfailure(pump->output()) : F::FailureMaxUUID;
    return F::FailureMaxUUID;
}

bool Machine::isHotWaterPartOutOfServiceForRinse() const
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration || !configuration->physicalMachine()->hasHotWaterPump())
        return false;
    PhysicalMachine const *physical = configuration->physicalMachine();
    if (isAnyFailureActive(commonRinseFailures() + groupB(physical)))
        return true;
    if (!physical->hasInstantBoiler())
        return false;
    QList<F::FailureID> ids { F::FailureInstantPumpBlocked };
    F::FailureID const motor = pumpMotorFailure(physical, m_pFailureConverter.get(), Pump::HotWaterWithInstBoilerCycle);
    if (motor != F::FailureMaxUUID)
        ids << motor;
    if (physical->hasAirBreak())
        ids << AirBreakFailures;
    return isAnyFailureActive(ids) || isFailureActiveConst(F::FailureInstantBoiler);
}

bool Machine::isTeaBrewerPartOutOfServiceForRinse() const
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration || !configuration->physicalMachine()->hasTeaBrewer())
        return false;
    PhysicalMachine const *physical = configuration->physicalMachine();
    QList<F::FailureID> ids = commonRinseFailures();
    ids << F::FailureZodezAreverGroup << F::FailureZodezAreverScraper << groupA(physical);
    if (isAnyFailureActive(ids))
        return true;
    if (!physical->hasInstantBoiler())
        return false;
    QList<F::FailureID> more { F::FailureInstantPumpBlocked };
    F::FailureID const motor = pumpMotorFailure(physical, m_pFailureConverter.get(), Pump::TeaBrewerCycle);
    if (motor != F::FailureMaxUUID)
        more << motor;
    if (physical->hasAirBreak())
        more << AirBreakFailures;
    return isAnyFailureActive(more) || isFailureActiveConst(F::FailureInstantBoiler);
}

bool Machine::isCleaningFixingBlockingFailure(CleaningSettings::RinsingType type) const
{
    bool const milkOrTablet
        = isFailureActiveConst(F::FailureMilkMustClean) || isFailureActiveConst(F::FailureNeedTabletRinsing);
    CleaningWarningTimer const *advanced = getWarningTimer(CleaningSettings::RinsingCompleteMachineAdvance);
    WarningCleaning const *advancedWarning = advanced ? advanced->warning() : nullptr;
    bool const advancedBlock = advancedWarning && advancedWarning->enable() && advancedWarning->machineBlock();
    switch (type) {
    case CleaningSettings::RinsingCompleteMachine:
        return milkOrTablet || !advancedBlock;
    case CleaningSettings::RinsingCompleteMachineAdvance:
        return milkOrTablet;
    case CleaningSettings::RinsingBrewerWithTablet:
        return isFailureActiveConst(F::FailureNeedTabletRinsing);
    case CleaningSettings::RinsingMilk:
        return isFailureActiveConst(F::FailureMilkMustClean);
    case CleaningSettings::RinsingMilkComplete:
        return isFailureActiveConst(F::FailureMilkMustCleanComplete);
    default:
        return false;
    }
}

// Maintenance.

void Machine::setLastMaintenanceTime(QDateTime const &value)
{
    if (m_lastMaintenanceTime == value)
        return;
    m_lastMaintenanceTime = value;
    emit lastMaintenanceTimeChanged(value);
}

bool Machine::isMaintenanceNecessary() const
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration || !configuration->machineSettings()->maintenanceEnable())
        return false;
    MachineSettings *settings = configuration->machineSettings();
    if (m_erogationCount >= settings->maintenanceCount())
        return true;
    // Dates only: the due day counts whatever the time of day.
    return QDate::currentDate() >= m_lastMaintenanceTime.date().addDays(settings->maintenanceTime());
}

bool Machine::isTossaniMaintenanceNecessary() const
{
    Configuration *configuration = loadedConfiguration();
    return configuration && configuration->machineSettings()->maintenanceTossaniEnable()
        && m_tossaniErogationCount >= configuration->machineSettings()->maintenanceTossaniCount();
}

bool Machine::validateMaintenance()
{
    setLastMaintenanceTime(QDateTime::currentDateTime());
    if (m_erogationCount != 0) {
        m_erogationCount = 0;
        emit erogationsCountChanged();
    }
    return m_database.saveGeneralInformation(this);
}

void Machine::validateTossaniMaintenance()
{
    if (m_tossaniErogationCount == 0)
        return;
    int const previous = m_tossaniErogationCount;
    m_tossaniErogationCount = 0;
    if (m_database.dbConst().isOpen() && !m_database.saveTossaniCounter(this)) {
        m_tossaniErogationCount = previous; // memory and file agree again
        LogFormatter(LogLevel::Error).log(Log::Cleaning) << Q_FUNC_INFO << ": the Tossani maintenance was not stored";
        return;
    }
    emit tossaniErogationsCountChanged();
}
