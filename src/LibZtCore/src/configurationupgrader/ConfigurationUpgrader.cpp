#include "configurationupgrader/ConfigurationUpgrader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "database/KeptJournal.h"
#include "database/StatementCache.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"

#include <QSqlError>
#include <QVariant>

#include <tuple>

namespace db = configdb;

namespace {

char const *const UpgradeSignature = "bool ConfigurationUpgrader::upgradeDatabase(ZtSqlQuery&, int)";

ConfigurationUpgrader::Step versionedStep(QString const &name, bool (*step)(ZtSqlQuery &, int))
{
    return { name, QStringLiteral("Failed to upgrade database to %1").arg(name), step };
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
        versionedStep(QStringLiteral("1.13"), &U::upgradeDatabaseTo113),
        versionedStep(QStringLiteral("1.14"), &U::upgradeDatabaseTo114),
        versionedStep(QStringLiteral("1.15"), &U::upgradeDatabaseTo115),
        versionedStep(QStringLiteral("1.16"), &U::upgradeDatabaseTo116),
        versionedStep(QStringLiteral("1.17"), &U::upgradeDatabaseTo117),
        versionedStep(QStringLiteral("1.18"), &U::upgradeDatabaseTo118),
        versionedStep(QStringLiteral("1.19"), &U::upgradeDatabaseTo119),
        versionedStep(QStringLiteral("1.20"), &U::upgradeDatabaseTo120),
        versionedStep(QStringLiteral("1.21"), &U::upgradeDatabaseTo121),
        versionedStep(QStringLiteral("1.22"), &U::upgradeDatabaseTo122),
        versionedStep(QStringLiteral("1.23"), &U::upgradeDatabaseTo123),
        builtStep(QStringLiteral("1.24"), &U::upgradeDatabaseTo124),
        builtStep(QStringLiteral("1.25"), &U::upgradeDatabaseTo125),
        builtStep(QStringLiteral("1.26"), &U::upgradeDatabaseTo126),
        builtStep(QStringLiteral("1.27"), &U::upgradeDatabaseTo127),
        builtStep(QStringLiteral("1.28"), &U::upgradeDatabaseTo128),
        builtStep(QStringLiteral("1.29"), &U::upgradeDatabaseTo129),
        builtStep(QStringLiteral("1.30"), &U::upgradeDatabaseTo130),
        builtStep(QStringLiteral("1.31"), &U::upgradeDatabaseTo131),
        builtStep(QStringLiteral("1.32"), &U::upgradeDatabaseTo132),
        builtStep(QStringLiteral("1.33"), &U::upgradeDatabaseTo133),
        builtStep(QStringLiteral("1.34"), &U::upgradeDatabaseTo134),
        builtStep(QStringLiteral("1.35"), &U::upgradeDatabaseTo135),
        builtStep(QStringLiteral("1.35.03"), &U::upgradeDatabaseTo13503),
        builtStep(QStringLiteral("1.35.04"), &U::upgradeDatabaseTo13504),
        builtStep(QStringLiteral("1.36"), &U::upgradeDatabaseTo136),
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

// The row writes of a step keep their statements for the step: a statement written again is not prepared again
// (after a schema change SQLite prepares it anew itself). They are dropped when the step ends: kept for the whole
// run, hundreds of statements that every schema change expires anyway make SQLite's schema reloads slower.
class StatementSpan
{
public:
    explicit StatementSpan(QSqlDriver const *driver)
        : m_driver(driver)
    {
        StatementCache::open(m_driver);
    }
    ~StatementSpan() { StatementCache::close(m_driver); }
    StatementSpan(StatementSpan const &) = delete;
    StatementSpan &operator=(StatementSpan const &) = delete;

private:
    QSqlDriver const *m_driver;
};

// The test of one table: its columns named in a subquery (brackets: an unknown name is never read as a text).
QString tableTest(ConfigurationSchema::Table const &table)
{
    QStringList columns;
    for (ConfigurationSchema::Column const &column : table.columns)
        columns.append(QLatin1Char('[') + column.name + QLatin1Char(']'));
    return QStringLiteral("EXISTS (SELECT %1 FROM [%2])").arg(columns.join(QStringLiteral(", ")), table.name);
}

} // namespace

QList<ConfigurationUpgrader::Step> const &ConfigurationUpgrader::steps()
{
    static QList<Step> const all = buildSteps();
    return all;
}

bool ConfigurationUpgrader::upgradeDatabase(ZtSqlQuery &query, int version)
{
    if (!runSteps(query, version, steps()))
        return false;
    // A file stamped older than the schema has just been brought to it. The id-driven steps trust the update
    // flags: flags naming changes the file does not hold, or tables and columns lost to damage, would end the
    // run on a schema the program cannot work on. A file of this release is taken as it stands.
    if (version >= ConfigurationSchema::Version)
        return true;
    QString const missing = missingFromSchema(query);
    if (missing.isEmpty())
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database).noquote()
        << QStringLiteral("Failed to upgrade database: the upgraded file lacks a part of the current schema: %1")
               .arg(missing);
    return false;
}

bool ConfigurationUpgrader::runSteps(ZtSqlQuery &query, int version, QList<Step> const &steps)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << UpgradeSignature << "Entering upgradeDatabase";
    // The flags are read once and written once per run (the caller's transaction covers both), not at every
    // update; the steps read them from the run's copy.
    AbstractDatabase::KeptUpdateList kept(query);
    upgradestep::FlagsOfRun const flags(query);
    // So are the rows of the journal, each step's written in their order when the step ends: a row the journal
    // refuses fails the step that made the change, as it would at once.
    KeptJournal journal(query);
    for (Step const &step : steps) {
        // A read cut short by an error would have the step go on with part of a table's rows.
        quint64 const failedReads = ZtSqlQuery::failedReads();
        // The journal's rows of the step are written within its span too.
        StatementSpan const statements(query.driver());
        bool const ran = step.run(query, version) && ZtSqlQuery::failedReads() == failedReads;
        // The rows of the changes made before a failure go with them too.
        bool const journalled = journal.write(query);
        if (!ran || !journalled) {
            LogFormatter formatter(LogLevel::Error);
            formatter.log(Log::Database).noquote() << step.failureText;
            // What the earlier steps flagged stays with their changes, as the caller's rollback or commit decides; the
            // update has failed and is logged already.
            std::ignore = kept.write(query);
            return false;
        }
    }
    return kept.write(query);
}

QString ConfigurationUpgrader::missingFromSchema(ZtSqlQuery &query)
{
    // One statement names every table and column; SQLite resolves each name when it prepares the statement,
    // which is never run. Only when it is refused are the tables tried one by one, to name the one at fault.
    static QString const statement = [] {
        QStringList tests;
        for (ConfigurationSchema::Table const &table : ConfigurationSchema::tables())
            tests.append(tableTest(table));
        return QStringLiteral("SELECT 1 WHERE ") + tests.join(QStringLiteral(" AND "));
    }();
    QString missing;
    if (!query.prepare(statement)) {
        missing = query.lastError().databaseText();
        for (ConfigurationSchema::Table const &table : ConfigurationSchema::tables()) {
            if (!query.prepare(QStringLiteral("SELECT 1 WHERE ") + tableTest(table))) {
                missing = QStringLiteral("%1 (%2)").arg(table.name, query.lastError().databaseText());
                break;
            }
        }
    }
    query.finish();
    return missing;
}

QStringList ConfigurationUpgrader::productTableColumns()
{
    return { QStringLiteral("%1 INTEGER PRIMARY KEY AUTOINCREMENT").arg(QLatin1String(db::id_product)),
        QStringLiteral("%2 INTEGER NOT NULL").arg(QLatin1String(db::type)),
        QStringLiteral("%3 TEXT").arg(QLatin1String(db::data)),
        QStringLiteral("%4 BLOB").arg(QLatin1String(db::source)),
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
