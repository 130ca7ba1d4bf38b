/*
 * Waits 100 ms after the module is shown, then calls the configuration manager and emits
 * finished() when that call returns, even if there is no manager.
 */
#include "guimodule/TaskRunnerModule.h"

#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"

#include <QTimer>

namespace {

ConfigurationManager *configurationManager() { return gCoreEnv ? gCoreEnv->configurationManager() : nullptr; }

} // namespace

void TaskRunnerModule::setVisible(bool visible)
{
    // Read before the base call, so that showing an already visible module starts no second run.
    bool const shown = visible && !this->visible();
    GuiModule::setVisible(visible);
    if (shown)
        QTimer::singleShot(100, this, &TaskRunnerModule::runTasks);
}

bool TaskRunnerModule::hasPendingTasks() const
{
    ConfigurationManager const *manager = configurationManager();
    return manager && manager->pendingTaskCount() > 0;
}

void TaskRunnerModule::runTasks()
{
    if (ConfigurationManager *manager = configurationManager())
        manager->runAllPendingTasks();
    emit finished();
}
