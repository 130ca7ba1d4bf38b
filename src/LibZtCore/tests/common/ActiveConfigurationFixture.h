#pragma once

#include "TestCoreEnvironment.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "database/ConfigurationGroupDatabase.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A core environment with a configuration manager whose group is a real plain configuration-group file in a
// temporary folder, written by ConfigurationGroupFixture, and whose active configuration is the file's first
// one. Settings the configuration stores land in that file.
class ActiveConfigurationFixture
{
public:
    // The configuration manager module is added to the options' modules; the settings default to those of
    // CoreEnvironmentFixture.
    explicit ActiveConfigurationFixture(CoreEnvironmentOptions options = CoreEnvironmentOptions(),
        std::unique_ptr<TestCoreSettings> settings = {});
    ~ActiveConfigurationFixture();
    ActiveConfigurationFixture(ActiveConfigurationFixture const &) = delete;
    ActiveConfigurationFixture &operator=(ActiveConfigurationFixture const &) = delete;

    // False when the group file could not be written or opened.
    bool isReady() const { return m_ready; }
    CoreEnvironmentFixture &core() { return m_core; }
    TestCoreEnvironment *environment() const { return m_core.environment(); }
    ConfigurationGroupDatabase *database() { return m_group.database(); }
    Configuration *configuration() { return m_configuration.get(); }
    // A second object of the same stored configuration, to read back what was saved.
    std::unique_ptr<Configuration> sameConfiguration() const;

    // Makes the configuration (or none) the active one.
    void activate(Configuration *configuration);

    // Statements run on the open connection; false when one fails.
    bool run(QStringList const &statements);
    // Makes every insert, update and delete on the table fail.
    bool refuseWrites(QString const &table);
    // Records every row written (inserted or updated) to the table from now on; writes() counts them.
    bool recordWrites(QString const &table);
    int writes(QString const &table) const;
    // Rows of a statement on the group file as the sqlite3 program prints them (columns joined by "|").
    QStringList rows(QString const &statement) const;
    QString value(QString const &statement) const;
    // The stored JSON of a serialized module of the configuration; empty when none is stored.
    QString storedModule(QString const &module) const;
    // Stores the JSON text as the configuration's module and reads every module of the configuration into
    // the cache again.
    bool writeModule(QString const &module, QString const &json);

private:
    static CoreEnvironmentOptions withConfigurationManager(CoreEnvironmentOptions options);

    CoreEnvironmentFixture m_core;
    QTemporaryDir m_folder;
    ConfigurationGroup m_group;
    std::unique_ptr<Configuration> m_configuration;
    QString m_file;
    bool m_ready = false;
};
