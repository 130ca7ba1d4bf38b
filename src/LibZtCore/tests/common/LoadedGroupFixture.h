#pragma once

#include "TestCoreEnvironment.h"

#include "configuration/ConfigurationGroup.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>

#include <memory>

class Configuration;

// A core environment whose configuration manager holds a ConfigurationGroup opened and loaded on a copy of
// the fixture group (ConfigurationGroupFixture) in a temporary folder, with the real loaders behind it.
class LoadedGroupFixture
{
public:
    struct Options
    {
        // Size of the fixture's shared catalogue.
        int products = 6;
        // Statements run on the plain file before it is opened (a table renamed away, a trigger).
        QStringList damage;
        // The group file is enciphered, and "ENCRYPTED_CONFIG" on while the fixture lives.
        bool enciphered = false;
        CoreEnvironmentOptions core;
        // Adjusts the model settings before the environment is built (the model's factories).
        std::function<void(TestCoreSettings &)> prepareSettings;
    };

    LoadedGroupFixture();
    explicit LoadedGroupFixture(Options const &options);
    ~LoadedGroupFixture();
    LoadedGroupFixture(LoadedGroupFixture const &) = delete;
    LoadedGroupFixture &operator=(LoadedGroupFixture const &) = delete;

    // False when the file could not be written, damaged, opened or loaded.
    bool isReady() const { return m_ready; }
    QString error() const { return m_error; }
    TestCoreEnvironment *environment() const { return m_core.environment(); }
    // The recording process runner of the environment.
    SystemRootFixture *system() const { return m_core.system(); }
    ConfigurationGroup *group() const { return m_group.get(); }
    QString filePath() const { return m_file; }
    // The fixture's first configuration (id 7).
    Configuration *configuration() const;
    // Runs statements on the open file through the group's own connection; false at the first failure.
    bool execute(QStringList const &statements);
    // Makes the configuration (or none) the manager's current one.
    void makeCurrent(Configuration *configuration);
    // Closes the group, with its configurations, and opens and loads the file again in a new group.
    bool reopen();
    // The group file for a connection of its own: the file itself when plain, otherwise a deciphered copy of it
    // as it is now, under the name in the fixture's folder; empty when it cannot be deciphered.
    QString readableFile(QString const &name) const;

private:
    bool openAndLoad(QStringList const &damage);

    CoreEnvironmentFixture m_core;
    QTemporaryDir m_dir;
    QString m_file;
    QString m_error;
    std::unique_ptr<ConfigurationGroup> m_group;
    bool m_enciphered = false;
    bool m_ready = false;
};
