#pragma once

#include "ConfigurationGroupFixture.h"
#include "TestCoreEnvironment.h"

#include "configuration/ConfigurationManager.h"

#include <QString>
#include <QVariant>

class Machine;

// A core environment with a configuration manager (and the machine, unless left out) on the path table of a
// temporary application folder. Its configuration-groups folder receives copies of the fixture group, plain
// or enciphered, and a real "init.ini". Enciphered group files follow the chosen "ENCRYPTED_CONFIG" switch;
// the switch and the process-wide group suffix are set back when the fixture goes.
class ConfigurationManagerFixture
{
public:
    explicit ConfigurationManagerFixture(
        bool encrypted = false, int coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule);
    // The configuration manager module is added to the options' modules.
    ConfigurationManagerFixture(bool encrypted, CoreEnvironmentOptions options);
    ~ConfigurationManagerFixture();
    ConfigurationManagerFixture(ConfigurationManagerFixture const &) = delete;
    ConfigurationManagerFixture &operator=(ConfigurationManagerFixture const &) = delete;

    CoreEnvironmentFixture &core() { return m_core; }
    TestCoreEnvironment *environment() const { return m_core.environment(); }
    ConfigurationManager *manager() const { return environment()->configurationManager(); }
    // Null when the machine module was left out.
    Machine *machine() const;
    // The configuration-groups folder, ending with "/".
    QString folder() const;

    // Writes the fixture group (its model name made the environment's) as <name>.sqlite or, enciphered, as
    // <name>.<current enciphered suffix>; the file name, empty (with a failed check) when writing failed.
    QString addGroup(QString const &name, bool enciphered = false, ConfigurationGroupFixture group = {});
    void writeInitFile(QString const &groupFileName, int configurationId);
    // The init file's value of the key; invalid when the file or the key is missing.
    QVariant initValue(QString const &key) const;

private:
    CoreEnvironmentFixture m_core;
    bool m_previousEncrypted;
    QString m_previousSuffix;
};
