/*
 * Sets up a core whose configuration manager works on a real SQLite group file, then lets a test
 * change that file and look at the result. Changes go through the group's open connection in run()
 * and writeModule(), while rows() and the readers built on it go to the file by its path, so a
 * check sees what reached the file and not what an object holds in memory. Construction writes the
 * file, opens it, installs the group and activates the configuration; destruction takes both out
 * of the manager again.
 */
#include "ActiveConfigurationFixture.h"

#include "ConfigurationGroupFixture.h"
#include "TestDatabase.h"

#include "configuration/ConfigurationManager.h"
#include "envvar/EnvVars.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

ActiveConfigurationFixture::ActiveConfigurationFixture(
    CoreEnvironmentOptions options, std::unique_ptr<TestCoreSettings> settings)
    : m_core(withConfigurationManager(options), std::move(settings))
    , m_configuration(std::make_unique<Configuration>(ConfigurationGroupFixture::FirstConfigurationId, &m_group))
{
    m_file = m_folder.filePath(QStringLiteral("group.sqlite"));
    // Set before the file is written and opened, since the group used here is a plain file.
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    // MustExist needs the file in place first; when writePlain() fails, open() is not tried and
    // m_ready stays false.
    m_ready = ConfigurationGroupFixture().writePlain(m_file) && m_group.open(m_file, AbstractDatabase::MustExist);
    ConfigurationManager *manager = environment()->configurationManager();
    manager->installConfigurationGroup(&m_group);
    m_configuration->setDatabase(m_group.database());
    activate(m_configuration.get());
}

ActiveConfigurationFixture::~ActiveConfigurationFixture()
{
    // Members are destroyed in reverse order of declaration, so m_configuration and m_group go
    // before m_core. The manager has to drop both pointers while they are still valid.
    if (ConfigurationManager *manager = environment()->configurationManager()) {
        manager->installConfiguration(nullptr);
        manager->installConfigurationGroup(nullptr);
    }
}

CoreEnvironmentOptions ActiveConfigurationFixture::withConfigurationManager(CoreEnvironmentOptions options)
{
    options.coreModules |= CoreEnvironment::ConfigurationManagerModule;
    return options;
}

std::unique_ptr<Configuration> ActiveConfigurationFixture::sameConfiguration() const
{
    // The cast is needed because this method is const. The new object points at the fixture's own
    // m_group, so it must not outlive the fixture.
    return std::make_unique<Configuration>(m_configuration->id(), const_cast<ConfigurationGroup *>(&m_group));
}

void ActiveConfigurationFixture::activate(Configuration *configuration)
{
    environment()->configurationManager()->installConfiguration(configuration);
}

bool ActiveConfigurationFixture::run(QStringList const &statements)
{
    // No transaction is opened here: when a statement fails, the ones before it keep their effect
    // and queryExecuted() is not reached.
    QSqlQuery query(m_group.database()->db());
    for (QString const &statement : statements) {
        if (!query.exec(statement)) {
            qWarning() << statement << query.lastError().text();
            return false;
        }
    }
    m_group.database()->queryExecuted();
    return true;
}

bool ActiveConfigurationFixture::refuseWrites(QString const &table)
{
    QStringList statements;
    // For a table "Recipe" this gives refuse_Recipe_INSERT, refuse_Recipe_UPDATE and
    // refuse_Recipe_DELETE. A second call for the same table fails, because the trigger names are
    // taken.
    for (QString const &event : { QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE") }) {
        statements.append(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, "
                                         "'refused'); END")
                              .arg(table, event));
    }
    return run(statements);
}

bool ActiveConfigurationFixture::recordWrites(QString const &table)
{
    QStringList statements { QStringLiteral("CREATE TABLE writes_%1 (event TEXT)").arg(table) };
    // SQLite triggers fire per row, so one UPDATE that touches three rows counts as three writes.
    // Deletes are not recorded.
    for (QString const &event : { QStringLiteral("INSERT"), QStringLiteral("UPDATE") }) {
        statements.append(QStringLiteral("CREATE TRIGGER record_%1_%2 AFTER %2 ON %1 BEGIN INSERT INTO writes_%1 "
                                         "VALUES ('%2'); END")
                              .arg(table, event));
    }
    return run(statements);
}

int ActiveConfigurationFixture::writes(QString const &table) const
{
    // An empty or non-numeric answer, as when recordWrites() never ran for the table, gives -1,
    // which keeps it apart from 0 recorded writes.
    bool ok = false;
    int const count = value(QStringLiteral("SELECT count(*) FROM writes_%1").arg(table)).toInt(&ok);
    return ok ? count : -1;
}

QStringList ActiveConfigurationFixture::rows(QString const &statement) const { return sqliteCli(m_file, statement); }

QString ActiveConfigurationFixture::value(QString const &statement) const
{
    QStringList const found = rows(statement);
    return found.isEmpty() ? QString() : found.first();
}

QString ActiveConfigurationFixture::storedModule(QString const &module) const
{
    return value(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = 'Database:%1' AND "
                                "id_configuration = %2")
                     .arg(module)
                     .arg(m_configuration->id()));
}

bool ActiveConfigurationFixture::writeModule(QString const &module, QString const &json)
{
    QSqlQuery query(m_group.database()->db());
    // The same "Database:" prefix that storedModule() looks for. Deleting before inserting leaves
    // one row per module and configuration, and bound values let the JSON contain quotes.
    QString const name = QStringLiteral("Database:") + module;
    query.prepare(QStringLiteral("DELETE FROM Json_Persistent_Settings WHERE module = ? AND id_configuration = ?"));
    query.addBindValue(name);
    query.addBindValue(m_configuration->id());
    if (!query.exec())
        return false;
    query.prepare(
        QStringLiteral("INSERT INTO Json_Persistent_Settings (module, data, id_configuration) VALUES (?, ?, ?)"));
    query.addBindValue(name);
    query.addBindValue(json);
    query.addBindValue(m_configuration->id());
    if (!query.exec()) {
        qWarning() << query.lastError().text();
        return false;
    }
    m_group.database()->queryExecuted();
    return m_configuration->loader()->loadSerializedSettings(m_configuration->id());
}
