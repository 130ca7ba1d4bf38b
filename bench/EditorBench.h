#pragma once

#include "GuiBenchmarkMain.h"

#include "AbstractPhysicalLayoutHelper.h"
#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"

#include "configuration/ConfigurationManager.h"

#include <functional>
#include <memory>

// The editor following a configuration manager on a fixture group; the editor goes before the manager.
struct EditorBenchSetup
{
    std::unique_ptr<ConfigurationManagerFixture> fixture;
    std::unique_ptr<BeveragesEditor> editor;
    bool ready = false;
};

// Writes the group as <name>, builds the initialised editor (prepare runs on it before the group becomes current)
// and makes the group and its first configuration current, ready when that worked; kept until the benchmarks ran.
inline EditorBenchSetup *editorBenchSetup(QString const &name, ConfigurationGroupFixture const &group,
    std::function<void(BeveragesEditor &)> const &prepare = {})
{
    auto made = std::make_unique<EditorBenchSetup>();
    made->fixture = std::make_unique<ConfigurationManagerFixture>();
    QString const file = made->fixture->addGroup(name, false, group);
    made->editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
    made->editor->initialize();
    if (prepare)
        prepare(*made->editor);
    ConfigurationManager *manager = made->fixture->manager();
    made->ready = !file.isEmpty() && manager->setConfigurationGroup(made->fixture->folder() + file)
        && manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId);
    return keptUntilExit(std::move(made));
}
