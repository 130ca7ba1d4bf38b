/*
 * The constructor builds the environment and the configuration but leaves them unconnected, so a
 * test can act before load() gives the manager its group and configuration. The destructor takes
 * both back while all the members are still alive.
 */
#pragma once

#include "TestCoreEnvironment.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "database/ConfigurationGroupDatabase.h"

#include <memory>

// A core environment with the configuration manager and the payment, and one configuration (id 5) that
// load() makes current.
struct LoadedConfiguration
{
    explicit LoadedConfiguration(int extraModules = 0)
    {
        CoreEnvironmentOptions options;
        options.coreModules
            = CoreEnvironment::ConfigurationManagerModule | CoreEnvironment::PaymentModule | extraModules;
        fixture = std::make_unique<CoreEnvironmentFixture>(options);
        configuration = std::make_unique<Configuration>(5, nullptr);
    }
    // Members are destroyed in reverse order, the configuration before the environment, so without
    // this the manager would outlive a configuration it was still given.
    ~LoadedConfiguration()
    {
        if (manager()) {
            manager()->setConfiguration(nullptr);
            manager()->setConfigurationGroup(nullptr);
        }
    }
    void load()
    {
        manager()->setConfigurationGroup(&group);
        manager()->setConfiguration(configuration.get());
    }
    TestCoreEnvironment *env() const { return fixture->environment(); }
    ConfigurationManager *manager() const { return env()->configurationManager(); }

    // Declared ahead of the fixture so that it outlives the manager that receives its address.
    ConfigurationGroupDatabase group;
    std::unique_ptr<CoreEnvironmentFixture> fixture;
    std::unique_ptr<Configuration> configuration;
};
