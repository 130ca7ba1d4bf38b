#include "guimodule/TaskRunnerModule.h"

#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"

void TaskRunnerModule::runTasks()
{
    if (ConfigurationManager *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr)
        manager->runAllPendingTasks();
    emit finished();
}
