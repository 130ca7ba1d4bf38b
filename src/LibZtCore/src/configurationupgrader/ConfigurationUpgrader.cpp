#include "configurationupgrader/ConfigurationUpgrader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"
#include "database/DatabaseEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"

#include <QSet>
#include <QVariant>

namespace db = configdb;

namespace {

char const *const UpgradeSignature = "bool ConfigurationUpgrader::upgradeDatabase(ZtSqlQuery&, int)";

// Update ids that count as applied while the machine or the build does not use them.
bool isIdNotNeeded(QString const &id)
{
    if (id == QLatin1String("12701"))
        return !dbenv::hasSqueezePwmLimit();
    return false;
}

// A step whose changes are not built yet: it lets a file pass that already holds them and refuses any other.
// versionAbove is the step's last version threshold (0 for a step driven by update ids only); ids are the
// update ids the step flags.
bool guard(ZtSqlQuery &query, int version, QString const &name, int versionAbove, QStringList const &ids)
{
    QString missing;
    if (versionAbove > 0 && version <= versionAbove) {
        missing = QStringLiteral("the stored version %1 is not above %2").arg(version).arg(versionAbove);
    } else if (!ids.isEmpty()) {
        QStringList const flagged = upgradestep::appliedUpdates(query);
        for (QString const &id : ids) {
            if (!flagged.contains(id) && !isIdNotNeeded(id)) {
                missing = QStringLiteral("update %1 is not applied").arg(id);
                break;
            }
        }
    }
    if (missing.isEmpty())
        return true;
    LogFormatter formatter(LogLevel::Error);
    formatter.log(Log::Database) << UpgradeSignature;
    formatter.noquote() << QStringLiteral(": The upgrade step %1 is not available and the file lacks its changes: %2")
                               .arg(name, missing);
    return false;
}

// The ids of ConfigurationSchema::updateIds() whose number lies in [first, last].
QStringList idsBetween(int first, int last)
{
    QStringList ids;
    for (QString const &id : ConfigurationSchema::updateIds()) {
        int const number = id.toInt();
        if (number >= first && number <= last)
            ids.append(id);
    }
    return ids;
}

ConfigurationUpgrader::Step versionStep(QString const &name, int lastThreshold, QStringList const &ids = {})
{
    return { name, QStringLiteral("Failed to upgrade database to %1").arg(name),
        [name, lastThreshold, ids](ZtSqlQuery &query, int version) {
            return guard(query, version, name, lastThreshold, ids);
        } };
}

ConfigurationUpgrader::Step idStep(QString const &name, int first, int last)
{
    QStringList const ids = idsBetween(first, last);
    return { name, QStringLiteral("Failed to upgrade database to %1").arg(name),
        [name, ids](ZtSqlQuery &query, int version) { return guard(query, version, name, 0, ids); } };
}

ConfigurationUpgrader::Step builtStep(QString const &name, bool (*step)(ZtSqlQuery &))
{
    return { name, QStringLiteral("Failed to upgrade database to %1").arg(name),
        [step](ZtSqlQuery &query, int) { return step(query); } };
}

QList<ConfigurationUpgrader::Step> buildSteps()
{
    using U = ConfigurationUpgrader;
    return {
        // Version-driven steps: the last threshold of each, and the ids 1.21 and 1.22 also flag.
        versionStep(QStringLiteral("1.13"), 11320),
        versionStep(QStringLiteral("1.14"), 11412),
        versionStep(QStringLiteral("1.15"), 11513),
        versionStep(QStringLiteral("1.16"), 11613),
        versionStep(QStringLiteral("1.17"), 11720),
        versionStep(QStringLiteral("1.18"), 11826),
        versionStep(QStringLiteral("1.19"), 11940),
        versionStep(QStringLiteral("1.20"), 12019),
        versionStep(QStringLiteral("1.21"), 12112, { QStringLiteral("12113") }),
        versionStep(QStringLiteral("1.22"), 12202, { QStringLiteral("12205") }),
        versionStep(QStringLiteral("1.23"), 12306),
        idStep(QStringLiteral("1.24"), 12400, 12499),
        idStep(QStringLiteral("1.25"), 12500, 12599),
        idStep(QStringLiteral("1.26"), 12600, 12699),
        idStep(QStringLiteral("1.27"), 12700, 12799),
        idStep(QStringLiteral("1.28"), 12800, 12899),
        idStep(QStringLiteral("1.29"), 12900, 12999),
        idStep(QStringLiteral("1.30"), 13000, 13099),
        idStep(QStringLiteral("1.31"), 13100, 13199),
        idStep(QStringLiteral("1.32"), 13200, 13299),
        idStep(QStringLiteral("1.33"), 13300, 13399),
        idStep(QStringLiteral("1.34"), 13400, 13499),
        idStep(QStringLiteral("1.35"), 13500, 13502),
        idStep(QStringLiteral("1.35.03"), 13503, 13503),
        idStep(QStringLiteral("1.35.04"), 13504, 13504),
        idStep(QStringLiteral("1.36"), 13600, 13699),
        builtStep(QStringLiteral("1.39"), &U::upgradeDatabaseTo139),
        builtStep(QStringLiteral("1.40.01"), &U::upgradeDatabaseTo140),
        builtStep(QStringLiteral("1.41"), &U::upgradeDatabaseTo141),
        builtStep(QStringLiteral("1.42"), &U::upgradeDatabaseTo142),
        builtStep(QStringLiteral("1.43"), &U::upgradeDatabaseTo143),
        builtStep(QStringLiteral("1.44"), &U::upgradeDatabaseTo144),
        builtStep(QStringLiteral("1.45"), &U::upgradeDatabaseTo145),
        builtStep(QStringLiteral("1.46"), &U::upgradeDatabaseTo146),
        builtStep(QStringLiteral("1.47"), &U::upgradeDatabaseTo147),
        builtStep(QStringLiteral("1.48"), &U::upgradeDatabaseTo148),
        builtStep(QStringLiteral("1.49"), &U::upgradeDatabaseTo149),
        builtStep(QStringLiteral("1.50"), &U::upgradeDatabaseTo150),
        builtStep(QStringLiteral("1.51"), &U::upgradeDatabaseTo151),
        builtStep(QStringLiteral("1.52"), &U::upgradeDatabaseTo152),
        builtStep(QStringLiteral("1.53"), &U::upgradeDatabaseTo153),
        builtStep(QStringLiteral("1.54"), &U::upgradeDatabaseTo154),
        builtStep(QStringLiteral("1.55"), &U::upgradeDatabaseTo155),
        builtStep(QStringLiteral("1.56"), &U::upgradeDatabaseTo156),
    };
}

} // namespace

QList<ConfigurationUpgrader::Step> const &ConfigurationUpgrader::steps()
{
    static QList<Step> const all = buildSteps();
    return all;
}

bool ConfigurationUpgrader::upgradeDatabase(ZtSqlQuery &query, int version)
{
    return runSteps(query, version, steps());
}

bool ConfigurationUpgrader::runSteps(ZtSqlQuery &query, int version, QList<Step> const &steps)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << UpgradeSignature << "Entering upgradeDatabase";
    // The steps read the flags from this copy: one read per run instead of one per update.
    upgradestep::FlagsOfRun const flags(query);
    for (Step const &step : steps) {
        if (!step.run(query, version)) {
            LogFormatter formatter(LogLevel::Error);
            formatter.log(Log::Database).noquote() << step.failureText;
            return false;
        }
    }
    return true;
}

QStringList ConfigurationUpgrader::productTableColumns()
{
    return { QStringLiteral("%1 INTEGER PRIMARY KEY AUTOINCREMENT").arg(QLatin1String(db::id_product)),
        QStringLiteral("%2 INTEGER NOT NULL").arg(QLatin1String(db::type)),
        QStringLiteral("%3 TEXT").arg(QLatin1String(db::data)), QStringLiteral("%4 BLOB").arg(QLatin1String(db::source)),
        QStringLiteral("%5 BLOB").arg(QLatin1String(db::source_custom)) };
}

bool ConfigurationUpgrader::insertTranslation(ZtSqlQuery &query, TypedString::StringType type, QString const &text,
    QMap<QLocale::Language, QString> const &translations)
{
    AbstractDatabase::Values values;
    values.insert(db::string_type, static_cast<int>(type));
    values.insert(db::typed_strings, text);
    if (!upgradestep::execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, db::Typed_Strings, values)))
        return false;
    if (translations.isEmpty())
        return true;
    int const id = query.lastInsertId().toInt();
    // QMap keeps its keys in ascending order: the rows follow the languages' values.
    for (auto it = translations.cbegin(); it != translations.cend(); ++it) {
        AbstractDatabase::Values translation;
        translation.insert(db::id_typed_strings, id);
        translation.insert(db::language_id, static_cast<int>(it.key()));
        translation.insert(db::typed_strings_translation, it.value());
        if (!upgradestep::execPrepared(
                query, AbstractDatabase::prepareINSERTQuery(query, db::Typed_Strings_Translations, translation)))
            return false;
    }
    return true;
}

bool ConfigurationUpgrader::updateUserAccess(ZtSqlQuery &query, int action, QString const &users)
{
    if (!upgradestep::execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, db::Configuration)))
        return false;
    QList<int> ids;
    while (query.next())
        ids.append(query.value(db::id_configuration).toInt());
    for (int id : ids) {
        AbstractDatabase::Values values;
        values.insert(db::id_configuration, id);
        values.insert(db::action, action);
        values.insert(db::users, users);
        if (!upgradestep::execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, db::User_Access, values)))
            return false;
    }
    return true;
}

QString ConfigurationUpgrader::resourcesPath4dbVersion(int id)
{
    Path const *path = Path::instance();
    QString const folder = path ? path->databaseResourcesPath() : QString();
    return folder + QLatin1Char('/') + QString::number(id);
}

bool ConfigurationUpgrader::isCustomerEdition()
{
    return dbenv::isVeltaMiravelTossaniEdition() || dbenv::isNewFenzoTossaniEdition();
}
