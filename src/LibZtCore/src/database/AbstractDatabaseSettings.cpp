// Serialized settings of AbstractDatabase: the cache and the rows of "Json_Persistent_Settings".
#include "database/AbstractDatabase.h"

#include "configuration/SerializedSetting.h"
#include "database/Transaction.h"

#include "JsonText.h"
#include "Log.h"
#include "LogFormatter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDriver>
#include <QSqlRecord>

QString AbstractDatabase::composedSerializedSettingsModuleName(QString const &name)
{
    return serializedSettingModuleName() + SerializedSettingNameSeparator + name;
}

SerializedSetting *AbstractDatabase::findSerializedSetting(QString const &name) const
{
    for (SerializedSetting *setting : m_serializedSettings) {
        if (setting->name() == name)
            return setting;
    }
    return nullptr;
}

bool AbstractDatabase::isSerializedSettingPresent(QString const &name) const
{
    return findSerializedSetting(name) != nullptr;
}

SerializedSetting *AbstractDatabase::serializedSetting(QString const &name)
{
    SerializedSetting *setting = findSerializedSetting(name);
    if (!setting) {
        setting = new SerializedSetting(name);
        m_serializedSettings.append(setting);
    }
    return setting;
}

void AbstractDatabase::clearSerializedSettings()
{
    QList<SerializedSetting *> const settings = m_serializedSettings;
    m_serializedSettings.clear();
    qDeleteAll(settings);
}

bool AbstractDatabase::saveSerializedSetting(const SerializedSetting *setting, int idConfiguration)
{
    if (!dbConst().isOpen() || !setting) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " NOT ready!";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);

    QString const module = composedSerializedSettingsModuleName(setting->name());
    Values values;
    values.insert(ColumnModuleSerializedSettings, module);
    values.insert(ColumnDataSerializedSettings, setting->json());
    if (idConfiguration >= 0)
        values.insert(ColumnIdConfiguration, idConfiguration);

    bool ok = true;
    // A key holding a null configuration id never conflicts, so a replace would add a second row:
    // the previous row of no configuration is removed first.
    if (idConfiguration < 0 && db().driver()->record(TableJsonSerializedSettings).contains(ColumnIdConfiguration)) {
        Conditions previous;
        previous.insert(ColumnModuleSerializedSettings, module);
        previous.insert(ColumnIdConfiguration, QVariant());
        ok = prepareDELETEQuery(query, TableJsonSerializedSettings, previous, WhereAnd) && query.exec();
    }
    ok = ok && prepareINSERTORUPDATEQuery(query, TableJsonSerializedSettings, values) && query.exec();
    if (ok) {
        LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
        ok = transaction.commit();
    } else {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to save serialize settings";
    }
    return ok;
}

bool AbstractDatabase::loadSerializedSetting(SerializedSetting *setting, int idConfiguration)
{
    if (!setting)
        return false;
    if (!dbConst().isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " NOT ready!";
        return false;
    }
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    Conditions conditions;
    conditions.insert(ColumnModuleSerializedSettings, composedSerializedSettingsModuleName(setting->name()));
    conditions.insert(ColumnIdConfiguration, idConfiguration >= 1 ? QVariant(idConfiguration) : QVariant());
    if (!prepareSELECTALLQuery(query, TableJsonSerializedSettings, conditions, WhereAnd) || !query.exec()
        || !query.first())
        return false;
    setting->setJson(query.value(ColumnDataSerializedSettings).toString());
    return true;
}

bool AbstractDatabase::reloadSerializedSetting(QString const &name, int idConfiguration)
{
    return loadSerializedSetting(serializedSetting(name), idConfiguration);
}

QList<SerializedSetting *> AbstractDatabase::_loadSerializedSettings(QObject *parent, int idConfiguration)
{
    QList<SerializedSetting *> settings;
    if (!dbConst().isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " NOT ready!";
        return settings;
    }
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    Conditions conditions;
    if (idConfiguration != -1) {
        conditions.insert(ColumnIdConfiguration, idConfiguration);
        conditions.insert(ColumnIdConfiguration, QVariant());
    }
    if (!prepareSELECTALLQuery(query, TableJsonSerializedSettings, conditions, WhereOr) || !query.exec())
        return settings;

    QString const prefix = serializedSettingModuleName();
    while (query.next()) {
        QString const module = query.value(ColumnModuleSerializedSettings).toString();
        if (!module.startsWith(prefix))
            continue;
        QStringList const parts = module.split(SerializedSettingNameSeparator);
        if (parts.size() < 2) {
            LogFormatter(LogLevel::Warning).log(Log::Database)
                << Q_FUNC_INFO << ": Serialized setting without name skipped:" << module;
            continue;
        }
        auto *setting = new SerializedSetting(parts.at(1), parent);
        setting->setJson(query.value(ColumnDataSerializedSettings).toString());
        settings.append(setting);
    }
    return settings;
}

bool AbstractDatabase::loadSerializedSettings(int idConfiguration)
{
    clearSerializedSettings();
    m_serializedSettings = _loadSerializedSettings(this, idConfiguration);
    return true;
}

namespace abstractdatabasesettings {

// The list kept by the running KeptUpdateList of this thread, if any.
thread_local AbstractDatabase::KeptUpdateList *keptList = nullptr;

QStringList appliedUpdatesOf(QJsonObject const &flags)
{
    QStringList updates;
    QJsonArray const applied = flags.value(AbstractDatabase::SSDBUpgrade_AppliedUpdatesArray).toArray();
    for (QJsonValue const &update : applied)
        updates.append(update.toString());
    return updates;
}

} // namespace abstractdatabasesettings

AbstractDatabase::KeptUpdateList::KeptUpdateList(ZtSqlQuery &query)
{
    if (abstractdatabasesettings::keptList)
        return;
    m_active = true;
    m_driver = query.driver();
    bool found = false;
    QJsonObject flags;
    if (readUpgradeFlags(query, &found, &flags) && found) {
        m_stored = true;
        m_updates = abstractdatabasesettings::appliedUpdatesOf(flags);
    }
    abstractdatabasesettings::keptList = this;
}

AbstractDatabase::KeptUpdateList::~KeptUpdateList()
{
    if (m_active)
        abstractdatabasesettings::keptList = nullptr;
}

AbstractDatabase::KeptUpdateList *AbstractDatabase::KeptUpdateList::of(QSqlQuery const &query)
{
    KeptUpdateList *const kept = abstractdatabasesettings::keptList;
    return kept && kept->m_driver == query.driver() ? kept : nullptr;
}

bool AbstractDatabase::KeptUpdateList::write(ZtSqlQuery &query)
{
    if (!m_active || !m_unwritten)
        return true;
    // Each flagging logged its own line already.
    if (!writeUpgradeFlag(
            query, SSDBUpgrade_AppliedUpdatesArray, QJsonArray::fromStringList(m_updates), Q_FUNC_INFO, false))
        return false;
    m_unwritten = false;
    return true;
}

bool AbstractDatabase::readUpgradeFlags(ZtSqlQuery &query, bool *found, QJsonObject *flags)
{
    *found = false;
    Conditions conditions;
    conditions.insert(ColumnModuleSerializedSettings, SSDBUpgrade);
    if (!prepareSELECTALLQuery(query, TableJsonSerializedSettings, conditions, WhereAnd) || !query.exec())
        return false;
    if (query.first()) {
        *found = true;
        *flags = JsonText::parse(query.value(ColumnDataSerializedSettings).toString().toUtf8()).object();
        query.finish();
    }
    return true;
}

QStringList AbstractDatabase::loadUpdateList(ZtSqlQuery &query)
{
    if (KeptUpdateList const *kept = KeptUpdateList::of(query); kept && kept->m_stored)
        return kept->m_updates;
    bool found = false;
    QJsonObject flags;
    if (!readUpgradeFlags(query, &found, &flags))
        return QStringList();
    return abstractdatabasesettings::appliedUpdatesOf(flags);
}

int AbstractDatabase::lastUnRevertableUpdate(ZtSqlQuery &query)
{
    bool found = false;
    QJsonObject flags;
    if (!readUpgradeFlags(query, &found, &flags) || !flags.contains(SSDBUpgrade_LastUnrevertableUpdate))
        return -1;
    return flags.value(SSDBUpgrade_LastUnrevertableUpdate).toVariant().toInt();
}

bool AbstractDatabase::writeUpgradeFlag(
    ZtSqlQuery &query, QString const &key, QJsonValue const &value, char const *signature, bool logSuccess)
{
    bool found = false;
    QJsonObject flags;
    if (!readUpgradeFlags(query, &found, &flags))
        return false;
    flags.insert(key, value);
    // A list kept in memory goes with any other flag written meanwhile.
    KeptUpdateList *const kept = KeptUpdateList::of(query);
    bool const withKeptList = kept && kept->m_unwritten && key != SSDBUpgrade_AppliedUpdatesArray;
    if (withKeptList)
        flags.insert(SSDBUpgrade_AppliedUpdatesArray, QJsonArray::fromStringList(kept->m_updates));
    QString const data = QString::fromUtf8(QJsonDocument(flags).toJson(QJsonDocument::Compact));

    bool ok = false;
    if (found) {
        Values values;
        values.insert(ColumnDataSerializedSettings, data);
        Conditions conditions;
        conditions.insert(ColumnModuleSerializedSettings, SSDBUpgrade);
        ok = prepareUPDATEQuery(query, TableJsonSerializedSettings, values, conditions, WhereAnd) && query.exec();
    } else {
        Values values;
        values.insert(ColumnModuleSerializedSettings, SSDBUpgrade);
        values.insert(ColumnDataSerializedSettings, data);
        ok = prepareINSERTQuery(query, TableJsonSerializedSettings, values) && query.exec();
    }
    if (!ok)
        LogFormatter(LogLevel::Error).log(Log::Database) << signature << ": Failed to save serialize settings";
    else if (logSuccess)
        LogFormatter(LogLevel::Debug).log(Log::Database) << signature;
    if (ok && withKeptList)
        kept->m_unwritten = false;
    return ok;
}

bool AbstractDatabase::saveUpdateList(ZtSqlQuery &query, QList<QString> updates)
{
    KeptUpdateList *const kept = KeptUpdateList::of(query);
    if (kept && kept->m_stored) {
        kept->m_updates = updates;
        kept->m_unwritten = true;
        LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
        return true;
    }
    bool const ok
        = writeUpgradeFlag(query, SSDBUpgrade_AppliedUpdatesArray, QJsonArray::fromStringList(updates), Q_FUNC_INFO);
    if (ok && kept) {
        // The row exists from now on: later flaggings stay in memory.
        kept->m_updates = updates;
        kept->m_stored = true;
        kept->m_unwritten = false;
    }
    return ok;
}

bool AbstractDatabase::setlastUnrevertableUpdate(ZtSqlQuery &query, int update)
{
    return writeUpgradeFlag(query, SSDBUpgrade_LastUnrevertableUpdate, update, Q_FUNC_INFO);
}

bool AbstractDatabase::flagUpdateAsApplied(ZtSqlQuery &query, QString update)
{
    QStringList updates = loadUpdateList(query);
    LogFormatter(LogLevel::Info).log(Log::Database) << "Flagging update " << update << " as applied";
    if (updates.contains(update)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Trying to flag as applied an already flagged as applied update version";
        return false;
    }
    updates.append(update);
    return saveUpdateList(query, updates);
}

bool AbstractDatabase::flagUpdateAsApplied(ZtSqlQuery &query, int update)
{
    return flagUpdateAsApplied(query, QString::number(update));
}

bool AbstractDatabase::isUpdateApplied(ZtSqlQuery &query, QString update)
{
    return loadUpdateList(query).contains(update);
}

bool AbstractDatabase::isUpdateApplied(ZtSqlQuery &query, int update)
{
    return isUpdateApplied(query, QString::number(update));
}
