// Cleaning of ConfigurationLoader: the "Cleaning_Settings" row, scheduled cleanings ("Time_Cleaning"),
// cleaning warnings ("Warning_Cleaning"), and the inactivity cleanings and cleaning doses kept as arrays of
// the serialized settings "InactivitySettings" and "CleaningDoseSettings".
#include "database/ConfigurationLoader.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "configuration/CleaningDose.h"
#include "configuration/CleaningSettings.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/SerializedSetting.h"
#include "configuration/TimeCleaning.h"
#include "database/Db.h"
#include "machine/WarningCleaning.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QJsonObject>
#include <QTime>

namespace db = configdb;

namespace {

// A stored number outside the enumeration reads as no valid module.
CleaningSettings::RinsingType rinsingType(int stored)
{
    // The test relies on these two being the lowest and highest valid modules of the enumeration;
    // a module added outside that span would read as not valid until the bounds are moved.
    bool const known
        = stored >= CleaningSettings::RinsingCompleteMachine && stored <= CleaningSettings::RinsingMulticup;
    return known ? CleaningSettings::RinsingType(stored) : CleaningSettings::RinsingNotValid;
}

QString column(char const *name) { return QLatin1String(name); }

int constexpr MillisecondsPerHour = 3600000;
int constexpr MillisecondsPerMinute = 60000;
// 86,400,000, used as the exclusive upper bound for a stored start time: the last accepted value
// is 86,399,999.
int constexpr MillisecondsPerDay = 24 * MillisecondsPerHour;

// Milliseconds since midnight; 0 for a null time.
int millisecondsOfDay(QTime const &time) { return time.isValid() ? time.msecsSinceStartOfDay() : 0; }

// Takes a pointer to the getter so that the null check is written once. Without hardware settings
// each flag reads as false, which keeps the built-in defaults below from being added.
bool hardwareFlag(bool (HardwareSettings::*flag)() const)
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && (settings->*flag)();
}

// A missing or non-numeric module reads as 0 and then goes through the same range check as any
// other stored number.
CleaningSettings::RinsingType moduleOf(QJsonObject const &entry)
{
    return rinsingType(entry.value(column(db::module)).toInt());
}

} // namespace

// Fills the given object from the row of the machine settings, then gathers its parts from two
// tables and two serialized settings. False means the object was null, the loader was not ready or
// no row was found, and the object is then unchanged. The loaded parts have settings as their
// parent.
bool ConfigurationLoader::loadCleaningSettings(int machineSettingsId, CleaningSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "cleaning settings"))
        return false;
    ZtSqlQuery row;
    if (!selectFirstRow(Q_FUNC_INFO, row, column(db::Cleaning_Settings), column(db::id_machine_settings),
            machineSettingsId, ": No Cleaning settings found in database for Machine Settings #", false))
        return false;
    // Comes first because the loaders below are called with settings->dbId().
    settings->setDbId(row.value(column(db::id_cleaning_settings)).toInt());
    // Has to precede the add calls: they add to the object, so clearing later would throw away
    // what was just loaded.
    settings->clear();
    settings->addWarning(loadWarningCleaning(settings->dbId(), settings));
    settings->addTimeCleaning(loadTimeCleaning(settings->dbId(), settings));
    settings->setEnableAutomaticCleaning(row.value(column(db::enable_automatic_cleaning)).toBool());
    // The inactivity cleanings and doses do not depend on the row's id; both loaders ignore that
    // argument and read the serialized settings.
    settings->setInactivityCleaning(loadInactivityCleaning(settings->dbId(), settings));
    settings->setCleaningDose(loadCleaningDose(settings->dbId(), settings));
    return true;
}

// One object per scheduled cleaning, owned by parent. An empty list stands for no rows as well as
// for a failure.
QList<TimeCleaning *> ConfigurationLoader::loadTimeCleaning(int cleaningSettingsId, QObject *parent)
{
    QList<TimeCleaning *> cleanings;
    ZtSqlQuery rows;
    if (!checkReady(Q_FUNC_INFO)
        || !selectRows(
            Q_FUNC_INFO, rows, column(db::Time_Cleaning), column(db::id_cleaning_settings), cleaningSettingsId, false))
        return cleanings;
    while (rows.next()) {
        auto *cleaning = new TimeCleaning(parent);
        cleaning->setDbId(rows.value(column(db::id_time_cleaning)).toInt());
        int const start = rows.value(column(db::start)).toInt();
        // Splits the milliseconds into hour and minute. For 27,000,000: divided by 3,600,000 gives
        // hour 7, the remainder 1,800,000 divided by 60,000 gives minute 30. Seconds are dropped,
        // and 0 is a valid midnight.
        if (start >= 0 && start < MillisecondsPerDay) {
            cleaning->setHour(start / MillisecondsPerHour);
            cleaning->setMinute(start % MillisecondsPerHour / MillisecondsPerMinute);
        } else {
            // No time of day: the time stays null.
            cleaning->setHour(-1);
        }
        cleaning->setModule(rinsingType(rows.value(column(db::cleaning_mode)).toInt()));
        // The column holds the number as decimal text, the form saveTimeCleaning writes; text that
        // is no number gives 0.
        cleaning->setDay(rows.value(column(db::days)).toString().toInt(nullptr, 10));
        cleaning->setMixers(rows.value(column(db::enabled_mixers)).toInt());
        cleanings.append(cleaning);
    }
    return cleanings;
}

// Reads the warnings in the same way as the scheduled cleanings; a module number outside the known
// range becomes RinsingNotValid, but the warning is still returned.
QList<WarningCleaning *> ConfigurationLoader::loadWarningCleaning(int cleaningSettingsId, QObject *parent)
{
    QList<WarningCleaning *> warnings;
    ZtSqlQuery rows;
    if (!checkReady(Q_FUNC_INFO)
        || !selectRows(Q_FUNC_INFO, rows, column(db::Warning_Cleaning), column(db::id_cleaning_settings),
            cleaningSettingsId, false))
        return warnings;
    while (rows.next()) {
        auto *warning = new WarningCleaning(parent);
        warning->setDbId(rows.value(column(db::id_warning)).toInt());
        warning->setModule(rinsingType(rows.value(column(db::module_cleaning)).toInt()));
        warning->setEnable(rows.value(column(db::enable)).toBool());
        warning->setDeltaTime(rows.value(column(db::delta_time)).toInt());
        warning->setDeltaCup(rows.value(column(db::delta_cup)).toInt());
        warning->setMachineBlock(rows.value(column(db::machine_block)).toBool());
        warnings.append(warning);
    }
    return warnings;
}

// Reads from the serialized setting instead of a table, which is why the id is unused. The
// returned objects belong to parent and have no row of their own.
QList<InactivityCleaning *> ConfigurationLoader::loadInactivityCleaning(int cleaningSettingsId, QObject *parent)
{
    Q_UNUSED(cleaningSettingsId)
    QList<InactivityCleaning *> cleanings;
    QJsonArray const entries = serializedSetting(column(db::InactivitySettings))->array(column(db::InactivityCleaning));
    for (QJsonValue const &element : entries) {
        QJsonObject const entry = element.toObject();
        auto *cleaning = new InactivityCleaning(parent);
        // An entry without the flag, or with something other than a boolean there, loads as
        // disabled.
        cleaning->setEnable(entry.value(column(db::enable)).toBool(false));
        cleaning->setModule(moduleOf(entry));
        cleaning->setDose(entry.value(column(db::dose)).toInt());
        cleaning->setTime(entry.value(column(db::time)).toInt());
        cleanings.append(cleaning);
    }
    // An absent array and one saved with no entries look the same here, so on such hardware the
    // default returns after the last entry is removed. It is disabled and exists only in memory
    // until saveInactivityCleaning writes it.
    if (cleanings.isEmpty() && hardwareFlag(&HardwareSettings::hasInactivityRinsingByDefault)) {
        auto *cleaning = new InactivityCleaning(parent);
        cleaning->setEnable(false);
        cleaning->setModule(CleaningSettings::RinsingTeaBrewer);
        cleaning->setDose(50);
        cleaning->setTime(60);
        cleanings.append(cleaning);
    }
    return cleanings;
}

// Turns each stored entry into a dose owned by parent, and falls back to a fixed set for hardware
// with settable doses.
QList<CleaningDose *> ConfigurationLoader::loadCleaningDose(int cleaningSettingsId, QObject *parent)
{
    Q_UNUSED(cleaningSettingsId)
    QList<CleaningDose *> doses;
    // Used for stored entries and defaults alike; the list is captured by reference, so each call
    // appends to the list that is returned.
    auto const append = [&doses, parent](CleaningSettings::RinsingType module, int quantity) {
        auto *dose = new CleaningDose(parent);
        dose->setModule(module);
        dose->setDose(quantity);
        doses.append(dose);
    };
    QJsonArray const entries = serializedSetting(column(db::CleaningDoseSettings))->array(column(db::CleaningDose));
    for (QJsonValue const &element : entries)
        append(moduleOf(element.toObject()), element.toObject().value(column(db::dose)).toInt());
    // All or nothing: a stored array with even one entry suppresses the whole set, and modules
    // missing from it are not filled in with their default.
    if (doses.isEmpty() && hardwareFlag(&HardwareSettings::hasCleaningDoseSettable)) {
        append(CleaningSettings::RinsingMixer, 50);
        append(CleaningSettings::RinsingBrewer, 220);
        append(CleaningSettings::RinsingHotWater, 50);
        append(CleaningSettings::RinsingBrewerWithTablet, 150);
        append(CleaningSettings::RinsingColdWater, 50);
        append(CleaningSettings::RinsingTeaBrewer, 250);
        append(CleaningSettings::RinsingMilk, 100);
        append(CleaningSettings::RinsingMilkComplete, 500);
    }
    return doses;
}

// Writes one scheduled cleaning under the given settings row. A start of 7:30 is stored as
// 27,000,000, the value loadTimeCleaning splits again. The days go out as decimal text.
bool ConfigurationLoader::saveTimeCleaning(TimeCleaning *cleaning, int cleaningSettingsId)
{
    if (!checkReady(Q_FUNC_INFO, cleaning, "cleaning time"))
        return false;
    AbstractDatabase::Values values;
    values.insert(column(db::start), millisecondsOfDay(cleaning->start()));
    values.insert(column(db::cleaning_mode), int(cleaning->module()));
    values.insert(column(db::days), QString::number(cleaning->day()));
    values.insert(column(db::enabled_mixers), cleaning->mixers());
    values.insert(column(db::id_cleaning_settings), cleaningSettingsId);
    // The object's current id goes along with the name of the id column, and the callback receives
    // the id of the row so that it can be handed to the object.
    return saveSettingsRow(
        Q_FUNC_INFO, column(db::Time_Cleaning), column(db::id_time_cleaning), cleaning->dbId(), values, QString(),
        QVariant(),
        [this, cleaning](int id) {
            // Passes both the old and the new id together with the setter, rather than calling
            // setDbId directly, so id changes run through the loader's common path.
            giveObjectId(cleaning, cleaning->dbId(), id, [cleaning](int given) { cleaning->setDbId(given); });
        },
        "Insert Time Cleaning Failed !");
}

// Counterpart of loadWarningCleaning, with the same row and id handling as for scheduled
// cleanings. The module is stored as its enumeration number, so renumbering the enumeration would
// change the meaning of existing rows.
bool ConfigurationLoader::saveWarningCleaning(WarningCleaning *warning, int cleaningSettingsId)
{
    if (!checkReady(Q_FUNC_INFO, warning, "cleaning warning"))
        return false;
    AbstractDatabase::Values values;
    values.insert(column(db::module_cleaning), int(warning->module()));
    values.insert(column(db::enable), warning->enable());
    values.insert(column(db::delta_time), warning->deltaTime());
    values.insert(column(db::delta_cup), warning->deltaCup());
    values.insert(column(db::machine_block), warning->machineBlock());
    values.insert(column(db::id_cleaning_settings), cleaningSettingsId);
    return saveSettingsRow(
        Q_FUNC_INFO, column(db::Warning_Cleaning), column(db::id_warning), warning->dbId(), values, QString(),
        QVariant(),
        [this, warning](
            int id) { giveObjectId(warning, warning->dbId(), id, [warning](int given) { warning->setDbId(given); }); },
        "Insert Warning Cleaning Failed !");
}

// Replaces the whole array with the current list; entries are not matched one by one, so a
// cleaning removed from the settings disappears from the document as well. Only the argument is
// checked before the document is touched.
bool ConfigurationLoader::saveInactivityCleaning(CleaningSettings *settings)
{
    if (!checkGiven(settings, Q_FUNC_INFO, "cleaning settings"))
        return false;
    QJsonArray entries;
    for (InactivityCleaning const *cleaning : settings->inactivityCleanings()) {
        // The keys and value types mirror loadInactivityCleaning: a key renamed on one side only
        // would load as false or 0.
        entries.append(
            QJsonObject { { column(db::enable), cleaning->enable() }, { column(db::module), int(cleaning->module()) },
                { column(db::dose), cleaning->dose() }, { column(db::time), cleaning->time() } });
    }
    SerializedSetting *document = serializedSetting(column(db::InactivitySettings));
    // Taken before setArray changes the shared document, as it is the only copy from which the
    // former state can be put back after a failed save.
    QString const previous = document->json();
    document->setArray(column(db::InactivityCleaning), entries);
    if (!saveSerializedSetting(document, m_configurationId)) {
        document->setJson(previous); // the document and its row agree again
        return false;
    }
    return true;
}

// Writes the complete dose list of the settings as the new array for m_configurationId. Defaults
// supplied by loadCleaningDose are stored like any other dose once they are in the list, and from
// then on they are read back as ordinary entries.
bool ConfigurationLoader::saveCleaningDose(CleaningSettings *settings)
{
    if (!checkGiven(settings, Q_FUNC_INFO, "cleaning settings"))
        return false;
    QJsonArray entries;
    // Each entry carries just the module number and the dose, the two fields that loadCleaningDose
    // reads.
    for (CleaningDose const *dose : settings->cleaningDoses())
        entries.append(QJsonObject { { column(db::module), int(dose->module()) }, { column(db::dose), dose->dose() } });
    SerializedSetting *document = serializedSetting(column(db::CleaningDoseSettings));
    document->setArray(column(db::CleaningDose), entries);
    return saveSerializedSetting(document, m_configurationId);
}
