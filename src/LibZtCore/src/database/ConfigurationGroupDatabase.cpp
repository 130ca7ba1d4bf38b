#include "database/ConfigurationGroupDatabase.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EarlierConfigurationNames.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "database/Transaction.h"
#include "translation/TranslationsManager.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <functional>

namespace {

// Runs an operation on a connection to a group file; an enciphered file is deciphered into a private
// folder first and, when the operation wrote to it, enciphered back over the group file.
bool withGroupFile(QString const &path, QString const &connectionName, bool writes,
    std::function<bool(QSqlDatabase &)> const &operation)
{
    bool const enciphered = dbenv::useEncryptedConfig();
    QTemporaryDir folder;
    QString file = path;
    if (enciphered) {
        if (!folder.isValid())
            return false;
        file = folder.filePath(QStringLiteral("group.sqlite"));
        if (!ConfigurationManager::decryptConfigurationGroup(path, file))
            return false;
    }
    bool result = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        if (db.open()) {
            result = operation(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (enciphered && writes && result)
        result = AbstractPhysicalDatabase::writeEnciphered(file, path, dbsecrets::configurationGroupKey());
    return result;
}

// Removes a database file and the journal files that SQLite may have left beside it.
void removeCreatedFile(QString const &file)
{
    bool removed = false;
    for (QString const &suffix :
        { QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal") })
        removed = QFile::remove(file + suffix) || removed;
    if (removed)
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << ": Removed the file of the failed creation:" << file;
}

} // namespace

ConfigurationGroupDatabase::ConfigurationGroupDatabase()
    : AbstractPhysicalDatabase(nullptr)
{
}

ConfigurationGroupDatabase::~ConfigurationGroupDatabase() = default;

bool ConfigurationGroupDatabase::open(QString const &path, FileCreationRule rule, OpenDatabaseError *error)
{
    if (!dbenv::useEncryptedConfig()) {
        QString const file = adjustFilePath(path);
        bool const existed = path.isEmpty() || QFileInfo::exists(file);
        if (!AbstractPhysicalDatabase::open(path, rule, error)) {
            // A group is never made from nothing: the empty file of a failed creation is not kept.
            if (!existed)
                removeCreatedFile(file);
            return false;
        }
        return isValid();
    }

    if (error)
        *error = NoError;
    if (!QFileInfo::exists(path)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": File" << path << "not found.";
        if (error)
            *error = FileMissingError;
        return false;
    }
    if (dbConst().isOpen()) {
        if (QFileInfo(path).absoluteFilePath() == fileInfoConst().absoluteFilePath())
            return true;
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Another database is opened. Aborting.";
        if (error)
            *error = OpenError;
        return false;
    }

    // The two-path form: the manager also deciphers a file into its temporary folder.
    bool (*const decipher)(QString const &, QString const &) = &ConfigurationManager::decryptConfigurationGroup;
    return openDecipheredCopy(
        path, QStringLiteral("group.sqlite"), decipher, ": The configuration group cannot be deciphered:", error);
}

bool ConfigurationGroupDatabase::open(FileCreationRule rule, OpenDatabaseError *error)
{
    return open(fileInfoConst().absoluteFilePath(), rule, error);
}

bool ConfigurationGroupDatabase::isValid() const
{
    if (!dbConst().isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Database invalid, as not opened";
        return false;
    }
    ZtSqlQuery query(dbConst(), Q_FUNC_INFO);
    QString const statement = QStringLiteral("SELECT name FROM sqlite_master WHERE name=:name");
    LogFormatter(LogLevel::Debug).log(Log::Database) << statement;
    query.prepare(statement);
    query.bindValue(QStringLiteral(":name"), QString::fromLatin1(earlierconfigdb::Beverage));
    return query.exec() && query.first();
}

int ConfigurationGroupDatabase::latestVersion() const { return dbenv::coreVersion(); }

bool ConfigurationGroupDatabase::upgradesOnWorkingCopy() const { return true; }

bool ConfigurationGroupDatabase::onCreateTables(ZtSqlQuery &) { return true; }

bool ConfigurationGroupDatabase::onUpdateTables(ZtSqlQuery &query, int version)
{
    return ConfigurationUpgrader::upgradeDatabase(query, version);
}

bool ConfigurationGroupDatabase::queryExecuted()
{
    if (dbenv::useEncryptedConfig())
        return writeBack(QStringLiteral("TEMP-DB"), dbsecrets::configurationGroupKey());
    return true;
}

bool ConfigurationGroupDatabase::exportDB(
    QDir const &folder, QString const &fileName, unsigned long long key, QString *errorText)
{
    if (dbenv::useEncryptedConfig()) {
        return !copy(fileInfoConst().absoluteFilePath(), folder.absolutePath() + QLatin1Char('/') + fileName, Overwrite)
                    .isEmpty();
    }
    return AbstractPhysicalDatabase::exportDB(fileInfoConst().absoluteFilePath(), folder, fileName, key, errorText);
}

bool ConfigurationGroupDatabase::load(ConfigurationGroup *group)
{
    if (!group) {
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << ": Group is null";
        return false;
    }
    m_pGroup = group;
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    bool result = false;
    if (prepareSELECTALLQuery(query, configdb::ConfigurationGroup_Infos)) {
        result = query.exec();
        while (result && query.next()) {
            QSqlRecord const record = query.record();
            group->setLabel(record.value(configdb::label).toString());
            group->setDescription(record.value(configdb::description).toString());
            group->setZtSignature(record.value(configdb::ZTSignature).toString());
            if (record.contains(configdb::last_config_id))
                group->setLastConfigurationId(record.value(configdb::last_config_id).toInt());
            if (record.contains(configdb::model_name))
                group->setModelName(record.value(configdb::model_name).toString());
            if (record.contains(configdb::connectivity_id))
                group->setConnectivityId(record.value(configdb::connectivity_id).toString());
        }
    }
    group->setSoftwareVersion(dbenv::coreVersion());
    group->setSoftwareVersionString(dbenv::coreVersionText());

    if (group->lastConfigurationId() >= 0) {
        Conditions id;
        id.insert(configdb::id_configuration, group->lastConfigurationId());
        query.clear();
        if (prepareSELECTALLQuery(query, configdb::Configuration, id, And) && query.exec() && query.first())
            group->setLastConfigurationName(query.value(configdb::label).toString());
        else
            group->setLastConfigurationId(-1);
    }
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    return result;
}

ConfigurationGroup *ConfigurationGroupDatabase::group() const { return m_pGroup; }

QList<Configuration *> ConfigurationGroupDatabase::loadConfigurations(ConfigurationGroup *group, bool *ok) const
{
    if (ok)
        *ok = false;
    QList<Configuration *> result;
    ZtSqlQuery query(dbConst(), Q_FUNC_INFO);
    if (!prepareSELECTALLQuery(query, configdb::Configuration)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << "Failed to load configurations from configuration database !";
        return result;
    }
    if (!query.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << "Failed to load configurations from configuration database !";
        return result;
    }
    QList<int> known;
    if (group) {
        for (Configuration const *configuration : group->configurations())
            known.append(configuration->id());
    }
    while (query.next()) {
        int const id = query.value(configdb::id_configuration).toInt();
        if (known.contains(id))
            continue;
        auto *configuration = new Configuration(id, group); // owned by the caller
        configuration->setLabel(query.value(configdb::label).toString());
        configuration->setDescription(query.value(configdb::description).toString());
        result.append(configuration);
    }
    if (ok)
        *ok = true;
    return result;
}

bool ConfigurationGroupDatabase::loadTranslations(TranslationsManager *manager)
{
    if (!dbConst().isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Database invalid, as not opened";
        return false;
    }
    QString const statement = QStringLiteral("SELECT * FROM %1 NATURAL JOIN %2")
                                  .arg(configdb::Typed_Strings, configdb::Typed_Strings_Translations);
    LogFormatter(LogLevel::Debug).log(Log::Database) << statement;
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (!query.exec(statement))
        return false;
    while (query.next()) {
        manager->addTranslation(query.value(configdb::typed_strings).toString(),
            TypedString::StringType(query.value(configdb::string_type).toInt()),
            QLocale::Language(query.value(configdb::language_id).toInt()),
            query.value(configdb::typed_strings_translation).toString(), false);
    }
    return true;
}

bool ConfigurationGroupDatabase::insertTypedStrings(QList<TypedString *> const &typedStrings, char const *caller)
{
    // Each insert statement is prepared once, at its first row; later rows only bind their values.
    ZtSqlQuery query(db(), caller);
    ZtSqlQuery translationQuery(db(), caller);
    bool stringPrepared = false;
    bool translationPrepared = false;
    auto insert = [](ZtSqlQuery &insertQuery, bool &prepared, QString const &table, Values const &values) {
        if (prepared)
            bindQuery(values, insertQuery);
        else if (!(prepared = prepareINSERTQuery(insertQuery, table, values)))
            return false;
        return insertQuery.exec();
    };

    bool ok = true;
    for (TypedString const *typed : typedStrings) {
        Values const values
            = { { configdb::typed_strings, typed->originalString() }, { configdb::string_type, typed->stringType() } };
        if (!insert(query, stringPrepared, configdb::Typed_Strings, values)) {
            ok = false;
            continue;
        }
        int const id = query.lastInsertId().toInt();
        QMap<QLocale::Language, QString> const translations = typed->translations();
        for (auto it = translations.cbegin(); it != translations.cend(); ++it) {
            Values const row = { { configdb::id_typed_strings, id }, { configdb::language_id, int(it.key()) },
                { configdb::typed_strings_translation, it.value() } };
            if (!insert(translationQuery, translationPrepared, configdb::Typed_Strings_Translations, row))
                ok = false;
        }
    }
    return ok;
}

bool ConfigurationGroupDatabase::saveTranslations(TranslationsManager *manager)
{
    if (!dbConst().isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Database invalid, as not opened";
        return false;
    }
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (!prepareDELETEALLQuery(query, configdb::Typed_Strings) || !query.exec())
        return false;
    query.clear();
    if (!prepareDELETEALLQuery(query, configdb::Typed_Strings_Translations) || !query.exec())
        return false;

    bool const ok = insertTypedStrings(manager->typedStrings(), Q_FUNC_INFO);
    return ok && transaction.commit();
}

bool ConfigurationGroupDatabase::saveTranslations(TranslationsManager *manager, QString const &original, int type)
{
    if (!dbConst().isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Database invalid, as not opened";
        return false;
    }
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    // The translations first: their typed string's row is what finds them.
    if (!query.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE %4 = ? AND %5 = ?)")
                           .arg(configdb::Typed_Strings_Translations, configdb::id_typed_strings,
                               configdb::Typed_Strings, configdb::typed_strings, configdb::string_type)))
        return false;
    query.addBindValue(original);
    query.addBindValue(type);
    if (!query.exec())
        return false;
    query.clear();
    if (!prepareDELETEQuery(
            query, configdb::Typed_Strings, { { configdb::typed_strings, original }, { configdb::string_type, type } })
        || !query.exec())
        return false;
    QList<TypedString *> matching;
    for (TypedString *typed : manager->typedStrings()) {
        if (typed->stringType() == type && typed->originalString() == original)
            matching.append(typed);
    }
    return insertTypedStrings(matching, Q_FUNC_INFO) && transaction.commit();
}

ConfigurationGroupInfo ConfigurationGroupDatabase::loadInformationFromDatabase(QSqlDatabase const &db)
{
    ConfigurationGroupInfo info;
    ZtSqlQuery query(db, Q_FUNC_INFO);
    if (!prepareSELECTALLQuery(query, configdb::ConfigurationGroup_Infos)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << "Failed to get configuration group information from database" << db.databaseName();
        return info;
    }
    if (query.exec() && query.first()) {
        QSqlRecord const record = query.record();
        info.label = record.value(configdb::label).toString();
        info.description = record.value(configdb::description).toString();
        info.ztSignature = record.value(configdb::ZTSignature).toString();
        info.lastConfigurationId
            = record.contains(configdb::last_config_id) ? record.value(configdb::last_config_id).toInt() : -1;
        if (record.contains(configdb::model_name)) {
            info.modelName = record.value(configdb::model_name).toString();
        } else {
            info.modelName = dbenv::modelName();
            LogFormatter(LogLevel::Info).log(Log::Configuration)
                << "Model name not found in database, assuming" << info.modelName;
        }
        if (record.contains(configdb::connectivity_id))
            info.connectivityId = record.value(configdb::connectivity_id).toString();
        else
            LogFormatter(LogLevel::Info).log(Log::Configuration) << "Connectivity ID not found in database.";
    }
    query.clear();
    if (info.lastConfigurationId >= 0) {
        Conditions id;
        id.insert(configdb::id_configuration, info.lastConfigurationId);
        if (prepareSELECTALLQuery(query, configdb::Configuration, id) && query.exec() && query.first())
            info.lastConfigurationName = query.value(configdb::label).toString();
        else
            info.lastConfigurationId = -1;
    }
    return info;
}

ConfigurationGroupInfo ConfigurationGroupDatabase::loadInformationFromDatabase(QString const &path)
{
    ConfigurationGroupInfo info;
    if (!QFileInfo::exists(path)) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << path << "does not exist";
        return info;
    }
    withGroupFile(path, path + QStringLiteral("$loadInfo"), false, [&info](QSqlDatabase &db) {
        info = loadInformationFromDatabase(db);
        return true;
    });
    return info;
}

bool ConfigurationGroupDatabase::saveInformationFromDatabase(QSqlDatabase const &db, ConfigurationGroupInfo info)
{
    Values values = {
        { configdb::label, info.label },
        { configdb::description, info.description },
        { configdb::ZTSignature, info.ztSignature },
        { configdb::last_config_id, info.lastConfigurationId },
        { configdb::model_name, info.modelName },
        { configdb::connectivity_id, info.connectivityId },
    };
    ZtSqlQuery query(db, Q_FUNC_INFO);
    if (prepareUPDATEQuery(query, configdb::ConfigurationGroup_Infos, values))
        return query.exec();
    // A file made before the model-name column existed.
    values.remove(configdb::model_name);
    query.clear();
    if (prepareUPDATEQuery(query, configdb::ConfigurationGroup_Infos, values))
        return query.exec();
    return false;
}

bool ConfigurationGroupDatabase::saveInformationFromDatabase(QString const &path, ConfigurationGroupInfo info)
{
    if (!QFileInfo::exists(path)) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << path << "does not exist";
        return false;
    }
    // In enciphered mode the row is written into the deciphered copy, which then replaces the group file.
    return withGroupFile(path, path + QStringLiteral("$saveInfo"), true,
        [&info](QSqlDatabase &db) { return saveInformationFromDatabase(db, info); });
}
