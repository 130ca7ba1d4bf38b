// Loading the machine database, re-initialising the machine for a configuration and the settings kept in the
// machine database.
#include "machine/Machine.h"

#include "LogFormatter.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/DatabaseEnvironment.h"
#include "database/Transaction.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// Null stands for "no configuration loaded", and every caller here tests for it before using the
// result.
Configuration *loadedConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

} // namespace

// Walks through a short series of file names until one both opens and loads. The outcome goes out
// three ways: as the return value, as machineDbLoadedChanged, and on failure as
// FailureMachineDatabaseUnavailable.
bool Machine::load()
{
    LogFormatter(LogLevel::Debug).log(Log::Machine) << Q_FUNC_INFO;
    QString const extension
        = dbenv::useEncryptedMachine() ? MachineDatabase::EncryptedFileExtension : QStringLiteral(".sqlite");
    QDir const folder(path ? path->machineDatabasePath() : QString());
    bool loaded = false;
    // The first file that opened but could not be loaded: a later fresh file restarts the counters.
    QString unloadable;
    for (int attempt = 0; attempt < MachineDatabaseNameTries && !loaded; ++attempt) {
        // The attempt number lands between the stem and the extension. With ".sqlite", attempt 0
        // gives machine.sqlite, attempt 1 gives machine1.sqlite and attempt 2 gives
        // machine2.sqlite.
        QString const name
            = QStringLiteral("machine%2%1").arg(extension, attempt == 0 ? QString() : QString::number(attempt));
        QString const file = folder.filePath(name);
        // Must be read before open(): CreateIfMissing may create the file, after which a new file
        // could no longer be told from an old one.
        bool const created = !QFileInfo::exists(file);
        if (m_database.open(file, AbstractDatabase::CreateIfMissing)) {
            if (m_database.load(this)) {
                loaded = true;
                LogFormatter(LogLevel::Info).log(Log::Machine).noquote()
                    << "Machine status database successfully loaded (" + file + ")";
                // Reached with a name only if an earlier file opened but failed to load; names
                // that merely failed to open leave it empty. If machine.sqlite does not load and
                // machine1.sqlite did not exist before, the message says the machine continues on
                // the new file.
                if (!unloadable.isEmpty()) {
                    LogFormatter(LogLevel::Error).log(Log::Machine | Log::Database).noquote()
                        << Q_FUNC_INFO
                        << QStringLiteral(": Machine database %1 could not be loaded, the machine continues on %2 %3")
                               .arg(unloadable, created ? QStringLiteral("the new file") : QStringLiteral("the file"),
                                   file);
                }
                break;
            }
            LogFormatter(LogLevel::Error).log(Log::Machine).noquote()
                << Q_FUNC_INFO << ": Failed to load from machine database \"" + file + "\" !";
            // The same m_database object opens the next name, so it has to let go of this file
            // first. After the last attempt this also leaves it closed, a state that init() checks
            // through isOpen().
            m_database.close();
            // Keeps the first such file only; later ones do not overwrite it.
            if (unloadable.isEmpty())
                unloadable = file;
            continue;
        }
        if (created) {
            LogFormatter(LogLevel::Error).log(Log::Machine).noquote()
                << Q_FUNC_INFO << ": Failed to create new machine database " + file + " !";
        }
        LogFormatter(LogLevel::Error).log(Log::Machine).noquote()
            << Q_FUNC_INFO << ": Failed to open machine database " + file + " !";
    }
    if (!loaded) {
        LogFormatter(LogLevel::Error).log(Log::Machine) << Q_FUNC_INFO << ": Unable to open machine database !";
        setFailureState(FailureCommonList::FailureMachineDatabaseUnavailable, 1, true);
    }
    updateActiveFailures();
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << " bLoadSucceed:" << loaded;
    // Also emitted with false, so a receiver has to test the argument, as
    // onMachineDbLoadedChanged() does.
    emit machineDbLoadedChanged(loaded);
    return loaded;
}

// Takes one of three paths. With a configuration and init false, only names and levels are
// refreshed. With a configuration and init true, everything is set up by initForConfiguration().
// Without a configuration, statistics and canister levels are cleared. Each path calls
// makeConnections(), but onConfigurationChanged() follows only when init is true.
void Machine::init(bool init)
{
    Configuration *configuration = loadedConfiguration();
    // The light path opens no transaction, copies no calibration and leaves the timers as they
    // are.
    if (configuration && !init) {
        updateSlaveMachinesPriceNames();
        loadCanistersLevel(false);
        setCanistersFailureName();
        setFailuresName();
        m_erogationManager.daddManager()->makeConnections();
        return;
    }
    if (configuration) {
        initForConfiguration(configuration);
    } else {
        m_statistics.clearAll();
        // The isOpen() test comes first, so with a closed database no deletion is tried and no
        // error is logged.
        if (m_database.dbConst().isOpen() && !m_database.deleteCanistersLevel())
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": the canister levels of the machine database were not deleted";
        m_erogationManager.daddManager()->makeConnections();
        if (!init)
            return;
    }
    // Comes last, so that the erogation manager reacts once the calibration, timers and
    // connections are in place.
    m_erogationManager.onConfigurationChanged();
}

// Without the attached-machines module there is no manager to send the names to, and nothing to report.
void Machine::updateSlaveMachinesPriceNames()
{
    if (gCoreEnv && gCoreEnv->isCoreModuleEnabled(CoreEnvironment::MultiMachinesModule))
        onPriceNameChanged();
}

// The configuration must not be null: it is dereferenced without a test, and init() is what
// guarantees it. Everything that writes to the machine database sits in the inner block, so the
// transaction is over before timers and signals are set up.
void Machine::initForConfiguration(Configuration *configuration)
{
    // May be null. The reset requests, the calibration copies and the configurationChanged
    // connection are then skipped, while the rest still runs.
    ConfigurationManager *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    {
        // The machine-database writes of a configuration change: an enciphered file is written back once.
        std::optional<Transaction> batch;
        // With a closed database the batch stays empty and the calibration is not copied, but
        // names, levels and failures are still set.
        bool const open = m_database.dbConst().isOpen();
        if (open)
            batch.emplace(&m_database);
        // The reset requests are one-shot: each flag is lowered as it is served, so the next
        // configuration load does not clear the data again.
        if (manager && manager->resetStatistics()) {
            manager->setResetStatistics(false);
            clearAllEvadtsStatistics();
        }
        if (manager && manager->resetMaintenance()) {
            manager->setResetMaintenance(false);
            validateMaintenance();
            if (m_tossaniErogationCount != 0)
                setTossaniErogationCount(0);
        }
        // The machine database holds the machine's own calibration: memory keeps what was read from it, or
        // what the configuration gave it, when the other side refuses the copy.
        if (open && manager) {
            // The flag picks the direction of the copy. True reads the machine database into
            // memory and then saves the physical machine to the configuration, in that order,
            // because saving first would store the values from before the read. False writes what
            // is in memory to the machine database.
            if (manager->waterCalibrationFromMachineDb()) {
                m_database.loadWaterCalibration();
                if (!configuration->savePhysicalMachine())
                    LogFormatter(LogLevel::Error).log(Log::Database)
                        << Q_FUNC_INFO << ": the water calibration was not stored in the configuration";
            } else if (!m_database.saveWaterCalibration()) {
                LogFormatter(LogLevel::Error).log(Log::Database)
                    << Q_FUNC_INFO << ": the water calibration was not stored in the machine database";
            }
            // Decided independently of the water calibration. With the water flag true and this
            // one false, water goes from the database to the configuration while the canisters go
            // from memory to the database.
            if (manager->canisterCalibrationFromMachineDb()) {
                m_database.loadCanistersCalibration();
                if (!configuration->savePhysicalMachine())
                    LogFormatter(LogLevel::Error).log(Log::Database)
                        << Q_FUNC_INFO << ": the canister calibration was not stored in the configuration";
            } else if (!m_database.saveCanistersCalibration()) {
                LogFormatter(LogLevel::Error).log(Log::Database)
                    << Q_FUNC_INFO << ": the canister calibration was not stored in the machine database";
            }
        }
        updateSlaveMachinesPriceNames();
        loadCanistersLevel(true);
        setCanistersFailureName();
        setFailuresName();
        setBlockingNotBlockingBoilerFailures();
        loadSolidWasteLevel();
        loadTossaniCounterLevel();
        // The warnings not yet stored are written here, with the rest.
        updateCleaningTimers(0);
        // Has to happen inside the block, while the batch still exists. A failed commit is logged
        // and does not stop the set-up below.
        if (batch && !batch->commit())
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": the records written while loading the configuration were not stored";
    }
    checkAutomaticSummerTime();
    // This method runs again on each full init. Without UniqueConnection, a second run on the same
    // configuration object would make every signal call the slot twice.
    connect(configuration, &Configuration::energySavingSettingsChanged, this, &Machine::updateEnergySavingTimers,
        Qt::UniqueConnection);
    if (manager)
        connect(manager, &ConfigurationManager::configurationChanged, this, &Machine::updateTimeBandTimers,
            Qt::UniqueConnection);
    m_grinderRegulation.setKpKi();
    m_inputsCheck.init();
    // Both timers are set again by setMachineDateTime() when the clock is changed.
    m_midnightOperations.setTimerForMidnightOperations();
    m_everyHourOperations.setTimerForEveryHourOperations();
    m_erogationManager.daddManager()->makeConnections();
}

void Machine::onMachineDbLoadedChanged(bool isLoaded)
{
    if (isLoaded)
        checkEnergySavingSelfLearningSlotsAndUpdateDb();
}

void Machine::onLanguageChanged() { setCanistersFailureName(); }

// Starts averaging only for the boilers that the physical machine has.
void Machine::initBoilerAverageHandlers()
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return;
    PhysicalMachine const *physical = configuration->physicalMachine();
    if (physical->hasEspressoBoiler())
        m_pBoilerAverageHandlers[EspressoBoilerAverage]->start(0);
    // The instant average is needed in two layouts: a separate instant boiler, or an espresso
    // boiler that also serves instant drinks. In the second layout both the espresso and the
    // instant handler can be running.
    if (physical->hasInstantBoiler() || physical->hasEspressoBoilerForInstant())
        m_pBoilerAverageHandlers[InstantBoilerAverage]->start(0);
    if (physical->hasSteamBoiler())
        m_pBoilerAverageHandlers[SteamBoilerAverage]->start(0);
}

void Machine::stopBoilerAverageHandlers()
{
    if (!loadedConfiguration())
        return;
    // Goes through the whole array, including handlers that initBoilerAverageHandlers() did not
    // start, so stop() has to cope with an idle handler.
    for (BoilerTemperatureAverageHandler *handler : m_pBoilerAverageHandlers)
        handler->stop();
}
