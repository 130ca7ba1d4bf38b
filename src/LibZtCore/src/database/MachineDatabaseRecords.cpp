// The machine state records of MachineDatabase.
#include "database/MachineDatabase.h"

#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/MachineDatabaseNames.h"
#include "configuration/SerializedSetting.h"
#include "database/DatabaseEnvironment.h"
#include "database/Transaction.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "System.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>

#include <algorithm>
#include <functional>

namespace {

// The limit holds for the whole history table and not for each failure: saveFailure counts the
// rows of every failure together before it compares with it.
int const MaxHistoryRows = Failure::MaxSavedHistoryEvents;

// A null or non-numeric column converts to 0, so it comes back as the epoch. That is a valid
// QDateTime, and isNull() does not detect it.
QDateTime fromMs(QVariant const &value) { return QDateTime::fromMSecsSinceEpoch(value.toLongLong()); }

// An invalid time is stored as 0. The way back through fromMs gives the epoch and not an invalid
// time, so "not set" does not survive a save and a load.
qint64 toMs(QDateTime const &time) { return time.isValid() ? time.toMSecsSinceEpoch() : 0; }

// Empty while no path object is set. saveGeneralInformation takes the empty name as "no factory
// file" and writes only the database row.
QString factorySettingsFile() { return path ? path->machineFactorySettingsFile() : QString(); }

void logFailure(char const *text) { LogFormatter(LogLevel::Error).log(Log::Database) << text; }

// Ends a writer: commit on success, otherwise the failure text and a rollback by the guard.
bool finishWriter(Transaction &transaction, bool ok, char const *failureText)
{
    // The commit is tried only when the statements succeeded. A refused commit takes the same way
    // out as a failed statement, with the same text in the log.
    if (ok && transaction.commit())
        return true;
    logFailure(failureText);
    return false;
}

// One-row counter: "INSERT OR REPLACE INTO %1 (%2 , %3) values (%4,%5)" with bound values.
bool replaceCounter(ZtSqlQuery &query, QString const &table, QString const &column, QVariant const &value)
{
    // Table and column names cannot be bound as values, so they are put into the text, while the
    // key and the value are bound. The key is 1 each time, which makes a later save replace the
    // earlier row. bindValue returns nothing, so the comma operator is what lets the two bindings
    // stand inside the && chain, after a successful prepare and before exec.
    return query.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (%2 , %3) values (:key,:value)")
                             .arg(table, machinedb::unique_constrain, column))
        && (query.bindValue(QStringLiteral(":key"), 1), query.bindValue(QStringLiteral(":value"), value), query.exec());
}

// Leaves the query on the first row, ready for value(). False means a failed statement as well as
// an empty result; a caller that must tell the two apart runs the steps itself, as
// loadCanisterLevel and loadCanisterCalibration do.
bool selectFirst(ZtSqlQuery &query, QString const &table,
    AbstractDatabase::Conditions const &conditions = AbstractDatabase::Conditions())
{
    return AbstractDatabase::prepareSELECTALLQuery(query, table, conditions) && query.exec() && query.first();
}

// Update the rows matching the key, or insert the values when none does.
bool upsert(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values,
    AbstractDatabase::Conditions const &key)
{
    // The count decides between update and insert. An update touches just the columns in the
    // values, so other columns of a found row keep their content, which INSERT OR REPLACE would
    // not give. The count and the write are two statements, so callers hold a transaction around
    // this call.
    if (!AbstractDatabase::prepareSELECTCOUNTQuery(query, table, key))
        return false;
    int const count = AbstractDatabase::execCount(query);
    // The same query object is prepared again below, so the finished count is let go first.
    query.clear();
    if (count > 0)
        return AbstractDatabase::prepareUPDATEQuery(query, table, values, key) && query.exec();
    // A new row carries its key, so that it is found again under it.
    AbstractDatabase::Values row = values;
    // A key column that is already among the values keeps the value given there.
    // updateSelfLearningEnergySavingTable passes only the beverage count, so for id 25 the
    // inserted row gets the count and, from here, the id 25.
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        if (!row.contains(it.key()))
            row.insert(it.key(), it.value());
    }
    return AbstractDatabase::prepareINSERTQuery(query, table, row) && query.exec();
}

// Logs under the caller's signature and returns null when no configuration is set. The callers
// test the result and give up with false before they open a transaction.
Configuration *currentConfiguration(char const *signature, char const *text)
{
    Configuration *configuration = dbenv::configuration();
    if (!configuration)
        LogFormatter(LogLevel::Error).log(Log::Machine) << signature << text;
    return configuration;
}

} // namespace

bool MachineDatabase::load(Machine *machine)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    LogFormatter(LogLevel::Info).log(Log::Machine) << "Loading machine database ...";
    QElapsedTimer timer;
    timer.start();

    // Pairs a loader with the text logged when it returns false. The lambda delays the call, so
    // arguments such as the modem settings are fetched only when the step's turn comes.
    struct Step
    {
        std::function<bool()> run;
        char const *failure;
    };
    // The order matters. The installation date must be set before the general information, because
    // loadLastMaintenanceTime compares with it. The serialized settings must be in memory before
    // the grinder statistics, which are read from them and not from a table of their own. Levels,
    // calibrations, cleaning warnings and the waste and tossani counters are not part of this list
    // and have their own loaders.
    Step const steps[] = {
        { [&] { return loadInstallationStatistics(machine); }, ": Failed to load installation statistics information" },
        { [&] { return loadSerializedSettings(-1); }, ": Failed to load serialized settings" },
        { [&] { return loadGeneralInformation(machine); }, ": Failed to load general information" },
        { [&] { return loadFailures(machine); }, ": Failed to load failures" },
        { [&] { return loadCleaningStatistics(machine); }, ": Failed to load cleaning statistics information" },
        { [&] { return loadFirewallSettings(machine->networkManager()); }, ": Failed to load firewall settings" },
        { [&] { return loadNetworkSettings(machine->networkManager()); }, ": Failed to load network settings" },
        { [&] { return loadModemSettings(machine->modemManager()->modemSettings()); }, ": Failed to load 3G modem settings" },
        { [&] { return loadGrinderStatistics(machine); }, ": Failed to load grinderStatistics" },
        { [&] { return loadSelfLearningEnergySavingTable(machine); },
            ": Failed to load self learning energy saving table" },
        { [&] { return loadSelfLearningEnergySavingSlotShiftLatestDay(machine); },
            ": Failed to load self learning energy saving latest day table" },
    };
    // The first failing step ends the load: later steps do not run, and what earlier steps set in
    // the machine stays set. Some loaders accept a missing row and return true, others such as
    // loadGeneralInformation need it, so an empty table can stop the load or pass unnoticed
    // depending on the step.
    for (Step const &step : steps) {
        if (!step.run()) {
            LogFormatter(LogLevel::Error).log(Log::Machine) << Q_FUNC_INFO << step.failure;
            return false;
        }
    }
    LogFormatter(LogLevel::Info).log(Log::Machine)
        << "Machine database successfully loaded in" << timer.elapsed() << "ms";
    return true;
}

bool MachineDatabase::loadGeneralInformation(Machine *machine)
{
    {
        // The serial number is taken from the factory settings file, although
        // saveGeneralInformation also writes it to the status row. The inner block closes the
        // settings object before the database is read. A missing entry gives an empty serial
        // number.
        QSettings factory(factorySettingsFile(), QSettings::IniFormat);
        machine->setMachineSerialNumber(factory.value(machinedb::machine_serial_number).toString());
    }
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // The status row is required. Without it the machine keeps its other values and only the
    // serial number has been set.
    if (!selectFirst(query, machinedb::Machine_Status))
        return false;
    machine->setMachineAssetNumber(query.value(machinedb::machine_asset_number).toString());
    // Names longer than 15 characters are cut on load; the stored text is not changed here.
    machine->setMachineName(query.value(machinedb::machine_name).toString().left(15));
    // The query must still stand on the status row, because the helper reads its column from it.
    machine->setLastMaintenanceTime(loadLastMaintenanceTime(query, machine));
    machine->setLastReadoutDate(fromMs(query.value(machinedb::last_readout)));
    machine->setErogationCount(query.value(machinedb::beverages_erogation_count).toInt());
    machine->setIsFieldFirstStart(query.value(machinedb::is_first_start).toBool());
    machine->setSupplyVoltage(query.value(machinedb::supply_voltage).toInt());
    machine->setHydraulicCircuit(query.value(machinedb::hydraulic_circuit).toInt());

    // The model subtype follows from the stored hydraulic circuit. This part needs the hardware
    // environment and is left out on Windows, where the stored values are taken as they are.
    if (gHardwareEnv && gHardwareEnv->operatingSystem() != HardwareEnvironment::Windows) {
        int const circuit = machine->hydraulicCircuit();
        // A circuit outside the accepted values gives no subtype. The subtype is then marked
        // undefined and the machine is sent to the factory first start, where a plain default
        // would hide that the circuit is not known.
        if (dbenv::hydraulicCircuitValid(circuit)) {
            gHardwareEnv->setModelSubtype(
                HardwareSettings::MachineModelSubtype(dbenv::modelSubtypeFromHydraulicCircuit(circuit)));
        } else {
            gHardwareEnv->setModelSubtype(HardwareSettings::SubtypeUndefined);
            machine->setIsFactoryFirstStart(true);
        }
        // A voltage of 0 means that none has been stored, and it matters only on hardware that
        // offers the selection. One model takes 230 without asking; the others go to the factory
        // first start.
        if (machine->supplyVoltage() == 0 && gHardwareEnv->hardwareSettings()->hasVoltageSupplySelection()) {
            if (gHardwareEnv->machineModel() == HardwareEnvironment::VeltaMiravel)
                machine->setSupplyVoltage(230);
            else
                machine->setIsFactoryFirstStart(true);
        }
    }
    return true;
}

// Gives the later of the stored maintenance time and the installation date. With maintenance
// stored for 1 March and an installation on 10 March the result is 10 March; with maintenance on 5
// April it is 5 April.
QDateTime MachineDatabase::loadLastMaintenanceTime(ZtSqlQuery const &query, Machine *machine)
{
    QDateTime const stored = fromMs(query.value(machinedb::last_maintenance));
    // With no installation date the current time is the reference, so a machine that is not
    // installed yet counts its maintenance from the moment of loading. A stored 0 is the epoch and
    // loses against any later reference.
    QDateTime const reference
        = machine->installationDate().isNull() ? QDateTime::currentDateTime() : machine->installationDate();
    return reference > stored ? reference : stored;
}

bool MachineDatabase::saveGeneralInformation(Machine *machine)
{
    // Checked before the transaction and the factory file, so that a closed database leaves the
    // file untouched.
    if (!dbConst().isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " NOT ready!";
        return false;
    }
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // The status table is kept to one row under the key 1. The count of that row picks update or
    // insert further down.
    Conditions key;
    key.insert(machinedb::unique_constrain, 1);
    int count = 0;
    if (prepareSELECTCOUNTQuery(query, machinedb::Machine_Status, key))
        count = execCount(query);

    // An empty asset number is stored as the text "0", and the next load gives the machine "0" and
    // not an empty text.
    QString const asset = machine->machineAssetNumber().isEmpty() ? QStringLiteral("0") : machine->machineAssetNumber();
    Values const values = {
        { machinedb::machine_serial_number, machine->machineSerialNumber() },
        { machinedb::machine_asset_number, asset },
        { machinedb::machine_name, machine->machineName() },
        { machinedb::last_maintenance, toMs(machine->lastMaintenanceTime()) },
        { machinedb::last_readout, toMs(machine->lastReadoutDate()) },
        { machinedb::beverages_erogation_count, machine->erogationCount() },
        { machinedb::is_first_start, machine->isFieldFirstStart() },
        { machinedb::supply_voltage, machine->supplyVoltage() },
        { machinedb::hydraulic_circuit, machine->hydraulicCircuit() },
    };

    QString const factoryFile = factorySettingsFile();
    // The file is written before the row, inside the open transaction. When the file cannot be
    // stored, the function returns before any row is written and the guard ends the transaction
    // without a commit.
    if (!factoryFile.isEmpty()) {
        QSettings factory(factoryFile, QSettings::IniFormat);
        // Kept for the way back. An invalid variant means that the entry did not exist, which is
        // why the restore below removes the key in that case and does not write an empty one.
        QVariant const previous = factory.value(machinedb::machine_serial_number);
        factory.setValue(machinedb::machine_serial_number, machine->machineSerialNumber());
        factory.sync();
        // Both checks are needed: QSettings reports whether it could write its file, and the sync
        // call reports whether that file was synced. Either failure refuses the whole save.
        if (factory.status() != QSettings::NoError || !System::syncFile(factoryFile)) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": Failed to store the serial number in" << factoryFile;
            // The file goes back to the number the database holds; this is best effort after the logged failure.
            if (previous.isValid())
                factory.setValue(machinedb::machine_serial_number, previous);
            else
                factory.remove(machinedb::machine_serial_number);
            factory.sync();
            return false;
        }
        System::syncFileSystem();
    }

    query.clear();
    bool ok = false;
    if (count > 0)
        ok = prepareUPDATEQuery(query, machinedb::Machine_Status, values, key) && query.exec();
    else
        ok = prepareINSERTQuery(query, machinedb::Machine_Status, values) && query.exec();
    return finishWriter(transaction, ok, "Failed to save General information !");
}

bool MachineDatabase::loadFailures(Machine *machine)
{
    LogFormatter(LogLevel::Debug).log(Log::Failure) << Q_FUNC_INFO;
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // The columns are named in the statement, so value(0) and value(1) below follow the order
    // written here.
    if (!query.exec(QStringLiteral("SELECT %1, %2 FROM %3")
                        .arg(machinedb::id_failure, machinedb::state, machinedb::Failures_State)))
        return false;
    while (query.next()) {
        // Only rows with a set state are applied. A failure stored as inactive, or without a row,
        // is left in the state the machine already gives it.
        if (!query.value(1).toBool())
            continue;
        // An id the machine has no failure for gives null, and the row is skipped without failing
        // the load. The history loop below does the same.
        Failure *failure = machine->failure(FailureCommonList::FailureID(query.value(0).toInt()));
        if (!failure)
            continue;
        failure->loadFromDb(true);
        LogFormatter(LogLevel::Debug).log(Log::Failure).noquote()
            << "Loaded from Machine database: Failure " << failure->name() << " #" << int(failure->id())
            << (failure->isActive() ? " ON!!!" : " OFF!!!");
    }

    query.clear();
    // Ordered by event time, so that each failure receives its events from the oldest to the
    // newest. A failed history query does not fail the load: the states above are already applied
    // and true is returned.
    if (query.exec(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY %6")
                       .arg(machinedb::id_failure, machinedb::event_datetime, machinedb::history_state,
                           machinedb::event_details, machinedb::Failures_History, machinedb::event_datetime))) {
        while (query.next()) {
            if (Failure *failure = machine->failure(FailureCommonList::FailureID(query.value(0).toInt())))
                failure->addToHistory(query.value(1).toLongLong(), query.value(2).toBool(), query.value(3).toInt());
        }
    }
    return true;
}

// Stores the current state of one failure and the history events not saved so far, all in one
// transaction. The state row is replaced, old history rows make room for new ones, and the events
// in memory are marked as saved after the commit.
bool MachineDatabase::saveFailure(Machine *machine, FailureCommonList::FailureID id)
{
    Transaction transaction(this);
    Failure *failure = machine->failure(id);
    if (!failure)
        return false;
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // The statement is executed only if it was prepared. A failure here does not end the function
    // at once; it is kept in ok and makes finishWriter refuse the commit.
    bool ok = query.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (%2, %3) values (:id, :state)")
                                .arg(machinedb::Failures_State, machinedb::id_failure, machinedb::state));
    query.bindValue(QStringLiteral(":id"), int(id));
    query.bindValue(QStringLiteral(":state"), failure->isActive() ? 1 : 0);
    ok = ok && query.exec();

    QList<Failure::FailureEvent> const history = failure->history();
    // Only events without the saved mark are inserted, so saving the same failure twice does not
    // store its history twice.
    int unsaved = 0;
    for (Failure::FailureEvent const &event : history)
        unsaved += event.savedInDb ? 0 : 1;
    query.clear();
    // Counted without conditions: these are the history rows of all failures, as the limit is
    // shared. If the count cannot be prepared it is taken as 0.
    int const stored = prepareSELECTCOUNTQuery(query, machinedb::Failures_History) ? execCount(query) : 0;

    QList<int> oldest;
    // Picks the oldest rows by event time, whichever failure they belong to. If the limit were
    // 100, with 99 rows stored and 3 events unsaved, 99 + 3 - 100 = 2 rows would be picked, and
    // the table would end at exactly 100.
    if (unsaved + stored > MaxHistoryRows) {
        query.clear();
        if (!query.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 0,:limit")
                               .arg(QStringLiteral("*"), machinedb::Failures_History, machinedb::event_datetime)))
            return false;
        query.bindValue(QStringLiteral(":limit"), unsaved + stored - MaxHistoryRows);
        if (!query.exec())
            return false;
        while (query.next())
            oldest.append(query.value(machinedb::history_index).toInt());
    }

    // The removal and the insert are prepared once; each event only binds its values.
    ZtSqlQuery removal(db(), Q_FUNC_INFO);
    // The first removal prepares the statement and binds its row in one call; the later ones only
    // bind another row to it.
    bool removalPrepared = false;
    query.clear();
    // With nothing unsaved the insert is not prepared, and the loop below then skips every event
    // before reaching it. OR IGNORE means that a row refused by a uniqueness constraint is no
    // error, so that event still counts as stored.
    bool const insertPrepared = unsaved > 0
        && query.prepare(
            QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3, %4, %5) values (:id, :time, :state, :details)")
                .arg(machinedb::Failures_History, machinedb::id_failure, machinedb::event_datetime,
                    machinedb::history_state, machinedb::event_details));
    QList<int> savedEvents;
    for (int i = 0; i < history.size(); ++i) {
        Failure::FailureEvent const &event = history.at(i);
        if (event.savedInDb)
            continue;
        // At most one old row goes for each new one. Here the example's first two events each
        // remove a row before their insert, and the third is only inserted.
        if (!oldest.isEmpty()) {
            Conditions row;
            row.insert(machinedb::history_index, oldest.takeFirst());
            if (removalPrepared)
                bindQueryWhere(row, removal);
            else
                removalPrepared = prepareDELETEQuery(removal, machinedb::Failures_History, row);
            // Returning here leaves the transaction uncommitted, so the removals and inserts
            // already made are given back too.
            if (!removalPrepared || !removal.exec())
                return false;
        }
        query.bindValue(QStringLiteral(":id"), int(id));
        query.bindValue(QStringLiteral(":time"), event.time);
        query.bindValue(QStringLiteral(":state"), event.active ? 1 : 0);
        query.bindValue(QStringLiteral(":details"), event.value);
        // A failed insert does not end the loop, but it makes ok false for good. The commit is
        // then refused and no event gets its saved mark.
        bool const inserted = insertPrepared && query.exec();
        ok = ok && inserted;
        // Below, only the number of entries is used. The positions themselves no longer fit once
        // the first saved event has moved.
        savedEvents.append(i);
    }

    if (!finishWriter(transaction, ok, "Failed to save Failure !"))
        return false;
    // Events count as saved only once they are in the file. Each saved event moves to the end of the history
    // and older saved ones may leave it, so the events are found again in order: the first unsaved one each time.
    for (int moved = 0; moved < savedEvents.size(); ++moved) {
        int index = -1;
        {
            // The shared copy is released before the history changes, so that it is not copied.
            QList<Failure::FailureEvent> const current = failure->history();
            // For a history of one saved event followed by A and B, the search finds A at 1. A
            // moves to the end, so the next search finds B, again at 1. Using the first positions
            // 1 and 2 would have hit A twice and left B unsaved.
            auto const first = std::find_if(
                current.begin(), current.end(), [](Failure::FailureEvent const &event) { return !event.savedInDb; });
            if (first != current.end())
                index = static_cast<int>(first - current.begin());
        }
        // No unsaved event is left, so there is nothing more to mark even if the counter has not
        // reached its end.
        if (index < 0)
            break;
        failure->setIsSaveInDb(index);
    }
    return true;
}

bool MachineDatabase::saveFailures(Machine *machine)
{
    bool result = true;
    // The save stands before the && so that every failure is tried even after one was refused.
    // Each call has its own Transaction, and the result is true only if all of them succeeded.
    for (Failure *failure : machine->failures())
        result = saveFailure(machine, failure->id()) && result;
    return result;
}

bool MachineDatabase::deleteFailuresHistory()
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // Removes the history rows only. The states in the other table stay, and events in memory keep
    // their saved mark, so saveFailure does not write them again.
    bool const ok = query.exec(QStringLiteral("DELETE FROM %1").arg(machinedb::Failures_History));
    return ok && transaction.commit();
}

bool MachineDatabase::loadCleaningStatistics(Machine *machine)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // A missing row is normal here and returns true, with the machine's values left alone. A
    // failed query takes the same way, so this step does not stop load().
    if (!selectFirst(query, machinedb::Cleaning_Statistics))
        return true;
    machine->setLastCleaningTime(fromMs(query.value(machinedb::datetime_recent_cleaning)));
    int const cycles = query.value(machinedb::number_of_cycle_tablet).toInt();
    // The value needed is already copied out, so the read is ended before the machine's setter
    // runs.
    query.finish();
    // A stored count from 1 to 10 becomes 10 again, and anything else becomes 0: 3 gives 10, while
    // 0 and 12 both give 0. The exact count is therefore not restored.
    machine->setTabletCleaningNumberOfCycle(cycles >= 1 && cycles <= 10 ? 10 : 0, true);
    return true;
}

bool MachineDatabase::saveCleaningStatistics(Machine *machine)
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // The bound key is 1 each time, so the statement replaces the single row and the table does
    // not grow.
    bool ok = query.prepare(
        QStringLiteral("INSERT OR REPLACE INTO %1 ( %2 ,%3 ,%4 ,%5 ) values ( :a, :b, :c, :d )")
            .arg(machinedb::Cleaning_Statistics, machinedb::unique_constrain, machinedb::datetime_recent_cleaning,
                machinedb::number_of_cycle_tablet, machinedb::number_of_cycle_teabrewer));
    query.bindValue(QStringLiteral(":a"), 1);
    query.bindValue(QStringLiteral(":b"), toMs(machine->lastCleaningTime()));
    query.bindValue(QStringLiteral(":c"), machine->tabletCleaningNumberOfCycle());
    query.bindValue(QStringLiteral(":d"), machine->teabrewerCleaningNumberOfCycle());
    ok = ok && query.exec();
    return finishWriter(transaction, ok, "Failed to save Cleaning statistics !");
}

bool MachineDatabase::loadCleaningWarning(CleaningWarningTimer *timer)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    Conditions type;
    // The row is looked up by the module type, because a timer that has not been loaded does not
    // know its row id yet.
    type.insert(machinedb::cleaning_module_type, timer->cleaningType());
    if (!selectFirst(query, machinedb::Cleaning_Warning, type))
        return false;
    // Taking over the row id ties the timer to this row: saveCleaningWarning looks for the id and
    // not for the type.
    timer->cleaningId = query.value(machinedb::cleaning_id).toInt();
    timer->settype(query.value(machinedb::cleaning_module_type).toInt());
    timer->setnumberOfErogations(query.value(machinedb::erogation_done).toInt());
    timer->setlastTimeCleaned(fromMs(query.value(machinedb::datetime_last_cleaning)));
    return true;
}

bool MachineDatabase::saveCleaningWarning(CleaningWarningTimer *timer)
{
    QString const table = machinedb::Cleaning_Warning;
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    Conditions key;
    key.insert(machinedb::cleaning_id, timer->cleaningId);
    // An id that matches no row leads to an insert. This is the normal way for a timer that was
    // neither loaded nor saved before.
    int const count = prepareSELECTCOUNTQuery(query, table, key) ? execCount(query) : 0;
    // The row id is not among the values, since on an insert the database assigns it.
    Values const values = {
        { machinedb::cleaning_module_type, timer->cleaningType() },
        { machinedb::datetime_last_cleaning, toMs(timer->lastTimeCleaned()) },
        { machinedb::erogation_done, timer->numberOfErogations() },
    };
    query.clear();
    bool ok = false;
    bool inserted = false;
    if (count < 1) {
        ok = prepareINSERTQuery(query, table, values) && query.exec();
        inserted = ok;
    } else {
        ok = prepareUPDATEQuery(query, table, values, key) && query.exec();
    }
    // Read from the query that made the insert, before the transaction ends. The timer itself gets
    // the id only after the commit, because after a rollback it would point to a row that does not
    // exist.
    int const newId = inserted ? query.lastInsertId().toInt() : timer->cleaningId;
    if (!finishWriter(transaction, ok, "Failed to save Cleaning Warning Timer !"))
        return false;
    // A timer that inserted its row takes that row's id, so that further saves update it.
    timer->cleaningId = newId;
    return true;
}

bool MachineDatabase::loadSolidWaste(Machine *machine)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // Here a missing row is a failure, and the machine keeps its count. The row comes into being
    // with the first saveSolidWaste.
    if (!selectFirst(query, machinedb::Solid_Waste_Level))
        return false;
    machine->setSolidWasteCount(query.value(machinedb::Waste_Count).toInt());
    return true;
}

bool MachineDatabase::saveSolidWaste(Machine *machine)
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    bool const ok
        = replaceCounter(query, machinedb::Solid_Waste_Level, machinedb::Waste_Count, machine->solidWasteCount());
    return finishWriter(transaction, ok, "Failed to save Solid waste !");
}

bool MachineDatabase::loadTossaniCounter(Machine *machine)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // As with the solid waste, false also stands for a counter that has not been stored yet.
    if (!selectFirst(query, machinedb::tossani_table))
        return false;
    machine->setTossaniErogationCount(query.value(machinedb::tossani_selections_count).toInt());
    return true;
}

bool MachineDatabase::saveTossaniCounter(Machine *machine)
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    bool const ok = replaceCounter(
        query, machinedb::tossani_table, machinedb::tossani_selections_count, machine->tossaniErogationCount());
    return finishWriter(transaction, ok, "Failed to save tossani Counter !");
}

bool MachineDatabase::loadInstallationStatistics(Machine *machine)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // The date is read by position, as the second column of the table, so the column order of the
    // table matters here. Without a row the date stays as it was and the step still succeeds;
    // loadLastMaintenanceTime then handles a null date.
    if (selectFirst(query, machinedb::Installation_Statistics))
        machine->setInstallationDate(fromMs(query.value(1)));
    return true;
}

bool MachineDatabase::saveInstallationStatistics(Machine *machine)
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    bool const ok = replaceCounter(
        query, machinedb::Installation_Statistics, machinedb::installation_date, toMs(machine->installationDate()));
    return finishWriter(transaction, ok, "Failed to save Installation statistics !");
}

bool MachineDatabase::loadCanisterLevel(Canister *canister)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    Conditions key;
    key.insert(machinedb::Canister_ID, canister->dbId());
    // A failed statement returns false, but a canister without a stored row returns true and keeps
    // its present level.
    if (!prepareSELECTALLQuery(query, machinedb::Canister_Level, key) || !query.exec())
        return false;
    if (!query.first())
        return true;
    // The count first: setting the level stores the row again, with the count read here.
    canister->threshold()->selectionsUnderThreshold = query.value(machinedb::Selection_Do_In_Treshold).toInt();
    canister->threshold()->setCurrentDecimalGrams(query.value(machinedb::Canister_dGrams).toInt());
    return true;
}

bool MachineDatabase::saveCanisterLevel(Canister *canister)
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // Level and selection count go into the same row in one statement, so they cannot be stored
    // apart from each other.
    bool ok = query.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (%2 , %3, %4) values (:id, :grams, :count)")
                                .arg(machinedb::Canister_Level, machinedb::Canister_ID, machinedb::Canister_dGrams,
                                    machinedb::Selection_Do_In_Treshold));
    query.bindValue(QStringLiteral(":id"), canister->dbId());
    query.bindValue(QStringLiteral(":grams"), canister->threshold()->currentDecimalGrams());
    query.bindValue(QStringLiteral(":count"), canister->threshold()->selectionsUnderThreshold);
    ok = ok && query.exec();
    return finishWriter(transaction, ok, "Failed to save Canister level !");
}

bool MachineDatabase::saveCanistersLevel()
{
    Configuration *configuration
        = currentConfiguration(Q_FUNC_INFO, ": canisters level not saved, no configuration set");
    if (!configuration)
        return false;
    // One transaction for all canisters: an enciphered file is written back once. A canister that fails is logged and
    // does not keep the others from being stored.
    Transaction transaction(this);
    bool saved = true;
    // The save stands before the && so that it runs for every canister, whatever happened to the
    // earlier ones.
    for (Canister *canister : configuration->canisters())
        saved = saveCanisterLevel(canister) && saved;
    // The commit is made even when a canister was refused, and before the result is combined.
    // Returning on saved first would lose the levels of the other canisters.
    bool const committed = transaction.commit();
    return saved && committed;
}

bool MachineDatabase::loadCanistersLevel()
{
    Configuration *configuration = currentConfiguration(Q_FUNC_INFO, ": canister level not load, no configuration set");
    if (!configuration)
        return false;
    // A loaded level is stored again by its canister: one transaction writes an enciphered file back once.
    Transaction transaction(this);
    for (Canister *canister : configuration->canisters()) {
        // The result is not used: a canister whose level cannot be read still has its threshold
        // initialised, and the loop goes on. The order matters, as init() must find the loaded
        // level. The function's own result tells only whether the transaction was committed.
        loadCanisterLevel(canister);
        canister->threshold()->init();
    }
    return transaction.commit();
}

bool MachineDatabase::deleteCanistersLevel()
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    bool const ok = query.exec(QStringLiteral("DELETE FROM %1").arg(machinedb::Canister_Level));
    return finishWriter(transaction, ok, "Failed to delete canister level !");
}

bool MachineDatabase::loadCanisterCalibration(Canister *canister)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    Conditions key;
    // A calibration belongs to the pair of logical id and product. A canister that is given
    // another product does not find the old product's row and keeps its present values, and the
    // old row is there again when the product returns.
    key.insert(machinedb::logical_id, canister->logicalId());
    key.insert(machinedb::product_id, canister->productId());
    if (!prepareSELECTALLQuery(query, machinedb::Canister_Calibration, key) || !query.exec())
        return false;
    if (!query.first())
        return true;
    canister->setCalibrationMin(query.value(machinedb::calibration_min).toInt());
    canister->setCalibrationMax(query.value(machinedb::calibration_max).toInt());
    return true;
}

bool MachineDatabase::saveCanisterCalibration(Canister *canister)
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    Conditions key;
    key.insert(machinedb::logical_id, canister->logicalId());
    key.insert(machinedb::product_id, canister->productId());
    Values const values = {
        { machinedb::calibration_min, canister->calibrationMin() },
        { machinedb::calibration_max, canister->calibrationMax() },
        { machinedb::logical_id, canister->logicalId() },
        { machinedb::product_id, canister->productId() },
    };
    // Looks for the row of this canister and product, so saving again changes that row and adds
    // none.
    bool const ok = upsert(query, machinedb::Canister_Calibration, values, key);
    return finishWriter(transaction, ok, "Failed to save canister calibration !");
}

bool MachineDatabase::loadCanistersCalibration()
{
    Configuration *configuration = currentConfiguration(Q_FUNC_INFO, ": not load, no configuration set");
    if (!configuration)
        return false;
    bool result = true;
    EspressoSettings *espresso = configuration->espressoSettings();
    // Besides loading each canister, this carries the lower calibration value of the two espresso
    // outputs over to the espresso settings and stores those at once. Canisters on other outputs
    // only get their own values.
    for (Canister *canister : configuration->canisters()) {
        // The load comes first in the expression, so that a failed canister does not keep the
        // later ones from being read. The value carried over below is then the one the canister
        // already holds.
        result = loadCanisterCalibration(canister) && result;
        if (canister->physicalOutput() == InputsOutputs::IOEspresso1Output) {
            int const previous = espresso->calibrationGrinder1();
            espresso->setCalibrationGrinder1(canister->calibrationMin());
            if (!configuration->saveEspressoSettings()) {
                espresso->setCalibrationGrinder1(previous); // the settings and their row agree again
                LogFormatter(LogLevel::Error).log(Log::Database)
                    << Q_FUNC_INFO << ": Failed to store the calibration of grinder 1";
                result = false;
            }
        } else if (canister->physicalOutput() == InputsOutputs::IOEspresso2Output) {
            // The same steps for the second grinder: the old value is kept first, so that a
            // refused save can put it back.
            int const previous = espresso->calibrationGrinder2();
            espresso->setCalibrationGrinder2(canister->calibrationMin());
            if (!configuration->saveEspressoSettings()) {
                espresso->setCalibrationGrinder2(previous);
                LogFormatter(LogLevel::Error).log(Log::Database)
                    << Q_FUNC_INFO << ": Failed to store the calibration of grinder 2";
                result = false;
            }
        }
    }
    return result;
}

bool MachineDatabase::saveCanistersCalibration()
{
    Configuration *configuration = currentConfiguration(Q_FUNC_INFO, ": not save, no configuration set");
    if (!configuration)
        return false;
    // One transaction for all canisters, all or nothing: an enciphered file is written back once, and a
    // refused canister leaves none stored. Inside a caller's transaction a savepoint gives the rows back
    // without ending the caller's work.
    Transaction transaction(this);
    // True when the caller already has a transaction open. Ending that one on a refused canister
    // would take the caller's other writes with it, hence the savepoint in this case.
    bool const joined = !transaction.isOutermost();
    ZtSqlQuery frame(db(), Q_FUNC_INFO);
    // If the savepoint cannot be set, result is false from the start and the loop below saves no
    // canister.
    bool result = !joined || frame.exec(QStringLiteral("SAVEPOINT canisters_calibration"));
    // Here result stands before the call, so the first refused canister stops the saving. This is
    // the reverse of saveCanistersLevel, where every canister is tried.
    for (Canister *canister : configuration->canisters())
        result = result && saveCanisterCalibration(canister);
    // Without a caller's transaction no savepoint was set, and the outermost transaction is ended
    // with the result itself.
    if (!joined)
        return transaction.finish(result) && result;
    // On success RELEASE hands the rows over to the caller's transaction, and they last only if
    // the caller commits. On a refusal ROLLBACK TO undoes the rows but leaves the savepoint
    // standing, so a RELEASE must follow to remove it.
    if (result) {
        result = frame.exec(QStringLiteral("RELEASE SAVEPOINT canisters_calibration"));
    } else if (!frame.exec(QStringLiteral("ROLLBACK TO SAVEPOINT canisters_calibration"))
        || !frame.exec(QStringLiteral("RELEASE SAVEPOINT canisters_calibration"))) {
        logFailure("Failed to give the canister calibrations back !");
    }
    // Joined to the caller's transaction: this commit only fails when the database is gone.
    bool const committed = transaction.commit();
    return result && committed;
}

bool MachineDatabase::loadWaterCalibration()
{
    Configuration *configuration
        = currentConfiguration(Q_FUNC_INFO, ": loadWaterCalibration not load, no configuration set");
    if (!configuration)
        return false;
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // Needs the stored row: without it false is returned and the physical machine keeps its
    // calibration.
    if (!selectFirst(query, machinedb::Water_Calibration))
        return false;
    PhysicalMachine *machine = configuration->physicalMachine();
    // Reads one column as a number. A null column gives 0, which is then set as the calibration
    // like any other value.
    auto value = [&query](char const *column) { return query.value(QLatin1String(column)).toInt(); };
    machine->flowMeterCalibration = value(machinedb::flow_meter_calibration);
    machine->setCalibrationInstantLowDoseValue(value(machinedb::instant_low_speed_dose_calibration));
    machine->instantLowMediumPwm = value(machinedb::instant_low_medium_pwm);
    machine->setCalibrationInstantHighDoseValue(value(machinedb::instant_high_speed_dose_calibration));
    machine->instantHighMediumPwm = value(machinedb::instant_high_medium_pwm);
    machine->setCalibrationMilkLowDoseValue(value(machinedb::milk_low_speed_dose_calibration));
    machine->milkLowMediumPwm = value(machinedb::milk_low_medium_pwm);
    machine->setCalibrationMilkHighDoseValue(value(machinedb::milk_high_speed_dose_calibration));
    machine->milkHighMediumPwm = value(machinedb::milk_high_medium_pwm);
    return true;
}

bool MachineDatabase::saveWaterCalibration()
{
    Configuration *configuration
        = currentConfiguration(Q_FUNC_INFO, ": saveWaterCalibration not save, no configuration set");
    if (!configuration)
        return false;
    PhysicalMachine const *machine = configuration->physicalMachine();
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    Conditions key;
    // The key 1 keeps the table to a single row, which loadWaterCalibration reads without
    // conditions.
    key.insert(machinedb::unique_constrain, 1);
    // These are the columns loadWaterCalibration reads back, plus the key. A new calibration value
    // must be added in both places.
    Values const values = {
        { machinedb::unique_constrain, 1 },
        { machinedb::flow_meter_calibration, machine->flowMeterCalibration },
        { machinedb::instant_low_speed_dose_calibration, machine->calibrationInstantLowDoseValue() },
        { machinedb::instant_low_medium_pwm, machine->instantLowMediumPwm },
        { machinedb::instant_high_speed_dose_calibration, machine->calibrationInstantHighDoseValue() },
        { machinedb::instant_high_medium_pwm, machine->instantHighMediumPwm },
        { machinedb::milk_low_speed_dose_calibration, machine->calibrationMilkLowDoseValue() },
        { machinedb::milk_low_medium_pwm, machine->milkLowMediumPwm },
        { machinedb::milk_high_speed_dose_calibration, machine->calibrationMilkHighDoseValue() },
        { machinedb::milk_high_medium_pwm, machine->milkHighMediumPwm },
    };
    bool const ok = upsert(query, machinedb::Water_Calibration, values, key);
    return finishWriter(transaction, ok, "Failed to save water calibration !");
}

bool MachineDatabase::loadGrinderStatistics(Machine *machine)
{
    // Works on the settings in memory, so loadSerializedSettings must have run before. Without a
    // stored array the loop has nothing to do, the regulation keeps its values, and true is
    // returned.
    QJsonArray const grinders = serializedSetting(machinedb::grinderRegulation)->array(machinedb::array);
    GrinderRegulation *regulation = machine->grinderRegulation();
    for (QJsonValue const &entry : grinders) {
        QJsonObject const grinder = entry.toObject();
        // The grinder is chosen by the id inside the entry and not by its place in the array. An
        // entry without an id counts as grinder 0, and the other missing members are set to 0 or
        // false.
        auto const number = GrinderRegulation::GrinderNumber(grinder.value(machinedb::id).toInt(0));
        regulation->setAverageInfusionTime(number, grinder.value(machinedb::infusionTime).toInt(0));
        regulation->setGrinderMovement(number, grinder.value(machinedb::reg).toInt(0), false);
        regulation->setAverageGrinderTime(number, grinder.value(machinedb::grinderTime).toInt(0));
        regulation->setMovementHystory(number, grinder.value(machinedb::history).toInt(0));
        regulation->setOldCompensation(number, grinder.value(machinedb::compensation).toInt(0));
        regulation->setOldErogationError(number, grinder.value(machinedb::oldError).toInt(0));
        regulation->setRegulationFailure(number, grinder.value(machinedb::failure).toBool(false));
    }
    return true;
}

bool MachineDatabase::saveGrinderStatistics(Machine *machine)
{
    Configuration *configuration = dbenv::configuration();
    if (!configuration)
        return false;
    GrinderRegulation const *regulation = machine->grinderRegulation();
    QJsonArray grinders;
    // The array is built anew for the grinders the machine has, with the ids 0 and 1, or just 0.
    // The member names must stay the same as in loadGrinderStatistics, since a name not found
    // there silently loads as 0.
    int const count = configuration->physicalMachine()->has2Grinder() ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        auto const number = GrinderRegulation::GrinderNumber(i);
        GrinderRegulation::Values const &values = regulation->values(number);
        grinders.append(QJsonObject {
            { machinedb::id, i },
            { machinedb::infusionTime, values.averageInfusionTime },
            { machinedb::reg, values.movement },
            { machinedb::grinderTime, values.averageGrinderTime },
            { machinedb::history, values.movementHistory },
            { machinedb::compensation, values.oldCompensation },
            { machinedb::oldError, values.oldErogationError },
            { machinedb::failure, values.regulationFailure },
        });
    }
    SerializedSetting *setting = serializedSetting(machinedb::grinderRegulation);
    setting->setArray(machinedb::array, grinders);
    // The array was only changed in memory until here; this call stores it, with the same -1 that
    // load() uses to read the settings.
    return saveSerializedSetting(setting, -1);
}

QDateTime MachineDatabase::loadSyrupTime(bool firstPump)
{
    QString const key = firstPump ? machinedb::syrupOneTimeMoved : machinedb::syrupTwoTimeMoved;
    // A pump whose time was not saved yet gives 0 and so the epoch, which callers receive as a
    // valid time.
    qint64 const ms = serializedSetting(machinedb::syrupTime)->value(key, 0).toLongLong();
    return QDateTime::fromMSecsSinceEpoch(ms);
}

bool MachineDatabase::saveSyrupTime(bool firstPump, QDateTime const &time)
{
    QString const key = firstPump ? machinedb::syrupOneTimeMoved : machinedb::syrupTwoTimeMoved;
    // Both pumps share one setting and differ in the key. Setting one key and storing the whole
    // setting therefore writes the other pump's time along with it.
    SerializedSetting *setting = serializedSetting(machinedb::syrupTime);
    setting->setValue(key, static_cast<long long>(toMs(time)));
    return saveSerializedSetting(setting, -1);
}

bool MachineDatabase::loadSelfLearningEnergySavingTable(Machine *machine)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    QList<int> table;
    // The place of a value in the list is its slot, in the order in which the rows arrive.
    // updateSelfLearningEnergySavingSlotsOfLastDay relies on it when it writes position i under
    // the id i + 1.
    bool const ok = query.exec(QStringLiteral("SELECT * FROM %1").arg(machinedb::Self_Learning_Energy_Saving));
    while (ok && query.next())
        table.append(query.value(machinedb::number_of_beverages_sold).toInt());
    // Also reached after a failed query: the machine then gets an empty table, and false tells the
    // caller about it.
    machine->setSelfLearningEnergySavingTable(table);
    return ok;
}

bool MachineDatabase::updateSelfLearningEnergySavingTable(int id, int count)
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    Conditions key;
    key.insert(machinedb::id_self_learning_energy_saving, id);
    // Only the beverage count is given as a value. If the slot has no row yet, upsert adds the id
    // from the key to the new one.
    bool const ok = upsert(
        query, machinedb::Self_Learning_Energy_Saving, { { machinedb::number_of_beverages_sold, count } }, key);
    return finishWriter(transaction, ok, "Failed to modify Self Learning Energy Saving table!");
}

bool MachineDatabase::updateSelfLearningEnergySavingSlotsOfLastDay(int day)
{
    Machine *owner = machine();
    // Days run from 1 to 7. Another number would put the slots outside the week's block of 7 * 24
    // = 168 and into the neighbouring one.
    if (!owner || day < 1 || day > 7)
        return false;
    QList<int> const table = owner->selfLearningEnergySavingManager()->selfLearningEnergySavingTable();
    // The 72 writes join one transaction, so that an enciphered file is written back once and not after
    // each of them. The writes made before a failed one are kept, as they would be one by one.
    Transaction transaction(this);
    bool ok = true;
    // The three blocks are written in the order 0, 336, 168 for each slot.
    for (int i = 24 * (day - 1); ok && i < 24 * day; ++i) {
        for (int offset : { 0, 336, 168 }) {
            // Ids start at 1 and list positions at 0, hence the + 1. A position beyond the end of
            // the table gives 0, so a short table writes zeros and does not read past its end.
            ok = updateSelfLearningEnergySavingTable(i + offset + 1, table.value(i + offset));
            // This leaves only the inner loop; the outer one ends through the ok in its condition.
            if (!ok)
                break;
        }
    }
    // The commit stands first so that it is made in any case. With ok in front, a failed write
    // would skip it and lose the writes made before.
    return transaction.commit() && ok;
}

bool MachineDatabase::loadSelfLearningEnergySavingSlotShiftLatestDay(Machine *machine)
{
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // The row is required, and load() calls this as a step, so a database without it does not
    // load.
    if (!selectFirst(query, machinedb::Self_Learning_Energy_Saving_Latest_Day))
        return false;
    machine->setSelfLearningSlotsShiftLatestDay(query.value(machinedb::slots_shift_latest_day).toInt());
    return true;
}

bool MachineDatabase::saveSelfLearningEnergySavingSlotShiftLatestDay(int day)
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // An update without conditions, and no insert when the table is empty: the row must already
    // exist, as the loader also demands.
    bool const ok = prepareUPDATEQuery(query, machinedb::Self_Learning_Energy_Saving_Latest_Day,
                        { { machinedb::slots_shift_latest_day, day } })
        && query.exec();
    return finishWriter(transaction, ok, "Failed to save Self Learning Slots ShiftLatest Day !");
}

bool MachineDatabase::saveUserExperienceQuality(UserExperienceQuality const &answer)
{
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // The date column's own default keeps only the time of day: the insert gives the full date and time.
    bool ok = query.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (:text, :level, CURRENT_TIMESTAMP)")
                                .arg(machinedb::User_Experience_Quality, machinedb::question_text,
                                    machinedb::satisfaction_level, machinedb::date));
    query.bindValue(QStringLiteral(":text"), answer.questionText);
    query.bindValue(QStringLiteral(":level"), answer.satisfactionLevel);
    ok = ok && query.exec();
    return finishWriter(transaction, ok, "Failed to save user experience quality !");
}
