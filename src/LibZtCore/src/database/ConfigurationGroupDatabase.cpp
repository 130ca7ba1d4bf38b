#include "database/ConfigurationGroupDatabase.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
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

QString const TableGroupInfos = QStringLiteral("ConfigurationGroup_Infos");
QString const ColumnLabel = QStringLiteral("label");
QString const ColumnDescription = QStringLiteral("description");
QString const ColumnSignature = QStringLiteral("ZTSignature");
QString const ColumnLastConfigId = QStringLiteral("last_config_id");
QString const ColumnModelName = QStringLiteral("model_name");
QString const ColumnConnectivityId = QStringLiteral("connectivity_id");
QString const TableConfiguration = QStringLiteral("Configuration");
QString const ColumnIdConfiguration = QStringLiteral("id_configuration");
QString const TableTypedStrings = QStringLiteral("Typed_Strings");
QString const ColumnIdTypedStrings = QStringLiteral("id_typed_strings");
QString const ColumnTypedStrings = QStringLiteral("typed_strings");
QString const ColumnStringType = QStringLiteral("string_type");
QString const TableTypedStringsTranslations = QStringLiteral("Typed_Strings_Translations");
QString const ColumnTranslation = QStringLiteral("typed_strings_translation");
QString const ColumnLanguage = QStringLiteral("language_id");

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

    return openDecipheredCopy(path, QStringLiteral("group.sqlite"), &ConfigurationManager::decryptConfigurationGroup,
        ": The configuration group cannot be deciphered:", error);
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
    query.bindValue(QStringLiteral(":name"), QStringLiteral("Beverage"));
    return query.exec() && query.first();
}

int ConfigurationGroupDatabase::latestVersion() const { return dbenv::coreVersion(); }

bool ConfigurationGroupDatabase::onCreateTables(ZtSqlQuery &) { return true; }

bool ConfigurationGroupDatabase::onUpdateTables(ZtSqlQuery &query, int version)
{
    return ConfigurationUpgrader::upgradeDatabase(query, version);
}

void ConfigurationGroupDatabase::queryExecuted()
{
    if (dbenv::useEncryptedConfig())
        writeBack(QStringLiteral("TEMP-DB"), dbsecrets::configurationGroupKey());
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
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    bool result = false;
    if (prepareSELECTALLQuery(query, TableGroupInfos)) {
        result = query.exec();
        while (result && query.next()) {
            QSqlRecord const record = query.record();
            group->setLabel(record.value(ColumnLabel).toString());
            group->setDescription(record.value(ColumnDescription).toString());
            group->setZtSignature(record.value(ColumnSignature).toString());
            if (record.contains(ColumnLastConfigId))
                group->setLastConfigurationId(record.value(ColumnLastConfigId).toInt());
            if (record.contains(ColumnModelName))
                group->setModelName(record.value(ColumnModelName).toString());
            if (record.contains(ColumnConnectivityId))
                group->setConnectivityId(record.value(ColumnConnectivityId).toString());
        }
    }
    group->setSoftwareVersion(dbenv::coreVersion());
    group->setSoftwareVersionString(dbenv::coreVersionText());

    if (group->lastConfigurationId() >= 0) {
        Conditions id;
        id.insert(ColumnIdConfiguration, group->lastConfigurationId());
        query.clear();
        if (prepareSELECTALLQuery(query, TableConfiguration, id, And) && query.exec() && query.first())
            group->setLastConfigurationName(query.value(ColumnLabel).toString());
        else
            group->setLastConfigurationId(-1);
    }
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    return result;
}

QList<Configuration *> ConfigurationGroupDatabase::loadConfigurations(ConfigurationGroup *group, bool *ok) const
{
    if (ok)
        *ok = false;
    QList<Configuration *> result;
    ZtSqlQuery query(dbConst(), Q_FUNC_INFO);
    if (!prepareSELECTALLQuery(query, TableConfiguration)) {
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
        int const id = query.value(ColumnIdConfiguration).toInt();
        if (known.contains(id))
            continue;
        auto *configuration = new Configuration(id, group); // owned by the caller
        configuration->setLabel(query.value(ColumnLabel).toString());
        configuration->setDescription(query.value(ColumnDescription).toString());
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
    QString const statement
        = QStringLiteral("SELECT * FROM %1 NATURAL JOIN %2").arg(TableTypedStrings, TableTypedStringsTranslations);
    LogFormatter(LogLevel::Debug).log(Log::Database) << statement;
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (!query.exec(statement))
        return false;
    while (query.next()) {
        manager->addTranslation(query.value(ColumnTypedStrings).toString(),
            TypedString::StringType(query.value(ColumnStringType).toInt()),
            QLocale::Language(query.value(ColumnLanguage).toInt()), query.value(ColumnTranslation).toString(), false);
    }
    return true;
}

bool ConfigurationGroupDatabase::saveTranslations(TranslationsManager *manager)
{
    if (!dbConst().isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << ": Database invalid, as not opened";
        return false;
    }
    Transaction transaction(this);
    ZtSqlQuery query(db(), Q_FUNC_INFO);
    if (!prepareDELETEALLQuery(query, TableTypedStrings) || !query.exec())
        return false;
    query.clear();
    if (!prepareDELETEALLQuery(query, TableTypedStringsTranslations) || !query.exec())
        return false;

    // Each insert statement is prepared once, at its first row; later rows only bind their values.
    ZtSqlQuery translationQuery(db(), Q_FUNC_INFO);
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
    query.clear();
    for (TypedString const *typed : manager->typedStrings()) {
        Values const values
            = { { ColumnTypedStrings, typed->originalString() }, { ColumnStringType, typed->stringType() } };
        if (!insert(query, stringPrepared, TableTypedStrings, values)) {
            ok = false;
            continue;
        }
        int const id = query.lastInsertId().toInt();
        QMap<QLocale::Language, QString> const translations = typed->translations();
        for (auto it = translations.cbegin(); it != translations.cend(); ++it) {
            Values const row = { { ColumnIdTypedStrings, id }, { ColumnLanguage, int(it.key()) },
                { ColumnTranslation, it.value() } };
            if (!insert(translationQuery, translationPrepared, TableTypedStringsTranslations, row))
                ok = false;
        }
    }
    return ok && transaction.commit();
}

ConfigurationGroupInfo ConfigurationGroupDatabase::loadInformationFromDatabase(QSqlDatabase const &db)
{
    ConfigurationGroupInfo info;
    ZtSqlQuery query(db, Q_FUNC_INFO);
    if (!prepareSELECTALLQuery(query, TableGroupInfos)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << "Failed to get configuration group information from database" << db.databaseName();
        return info;
    }
    if (query.exec() && query.first()) {
        QSqlRecord const record = query.record();
        info.label = record.value(ColumnLabel).toString();
        info.description = record.value(ColumnDescription).toString();
        info.ztSignature = record.value(ColumnSignature).toString();
        info.lastConfigurationId = record.contains(ColumnLastConfigId) ? record.value(ColumnLastConfigId).toInt() : -1;
        if (record.contains(ColumnModelName)) {
            info.modelName = record.value(ColumnModelName).toString();
        } else {
            info.modelName = dbenv::modelName();
            LogFormatter(LogLevel::Info).log(Log::Configuration)
                << "Model name not found in database, assuming" << info.modelName;
        }
        if (record.contains(ColumnConnectivityId))
            info.connectivityId = record.value(ColumnConnectivityId).toString();
        else
            LogFormatter(LogLevel::Info).log(Log::Configuration) << "Connectivity ID not found in database.";
    }
    query.clear();
    if (info.lastConfigurationId >= 0) {
        Conditions id;
        id.insert(ColumnIdConfiguration, info.lastConfigurationId);
        if (prepareSELECTALLQuery(query, TableConfiguration, id) && query.exec() && query.first())
            info.lastConfigurationName = query.value(ColumnLabel).toString();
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
        { ColumnLabel, info.label },
        { ColumnDescription, info.description },
        { ColumnSignature, info.ztSignature },
        { ColumnLastConfigId, info.lastConfigurationId },
        { ColumnModelName, info.modelName },
        { ColumnConnectivityId, info.connectivityId },
    };
    ZtSqlQuery query(db, Q_FUNC_INFO);
    if (prepareUPDATEQuery(query, TableGroupInfos, values))
        return query.exec();
    // A file made before the model-name column existed.
    values.remove(ColumnModelName);
    query.clear();
    if (prepareUPDATEQuery(query, TableGroupInfos, values))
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
