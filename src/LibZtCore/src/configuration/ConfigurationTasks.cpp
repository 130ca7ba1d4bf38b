// The configuration manager's deferred tasks, its modifiability poll, and the removal of the remembered
// selection followed by a restart.
#include "configuration/ConfigurationManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "System.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

// The last published modifiability; set on the first poll.
bool s_modifiable = false;
bool s_modifiablePolled = false;

void defaultProcessEnd(int exitCode)
{
    if (exitCode == ConfigurationManager::TerminateProcess) {
        // This process only: the launcher sees the end it sees after a kill by name.
        if (::kill(::getpid(), SIGTERM) != 0) {
            LogFormatter(LogLevel::Error).log(Log::Database) << "void ConfigurationManager::restartApp()"
                                                             << ": 'remove' call failed";
        }
        return;
    }
    std::exit(exitCode);
}

ConfigurationManager::ProcessEnd &processEnd()
{
    static ConfigurationManager::ProcessEnd end = &defaultProcessEnd;
    return end;
}

} // namespace

ConfigurationTask::ConfigurationTask(std::function<void()> &&work)
    : m_work(std::move(work))
{
}

ConfigurationTask::~ConfigurationTask() = default;

void ConfigurationTask::run()
{
    if (m_work)
        m_work();
}

bool ConfigurationManager::isModifiable() const
{
    if (!gCoreEnv || !gCoreEnv->isCoreModuleEnabled(CoreEnvironment::MachineModule) || !gCoreEnv->machine())
        return true;
    return !gCoreEnv->machine()->isErogating();
}

void ConfigurationManager::notifyIsModifiable()
{
    bool const modifiable = isModifiable();
    if (!s_modifiablePolled) {
        s_modifiablePolled = true;
        s_modifiable = modifiable;
    }
    if (modifiable != s_modifiable) {
        s_modifiable = modifiable;
        emit isModifiableChanged();
    }
    QTimer::singleShot(500, this, &ConfigurationManager::notifyIsModifiable);
}

ConfigurationTask *ConfigurationManager::enqueueTask(std::function<void()> &&work)
{
    auto *task = new ConfigurationTask(std::move(work));
    m_pendingTasks.enqueue(task);
    return task;
}

bool ConfigurationManager::runAllPendingTasks()
{
    while (!m_pendingTasks.isEmpty()) {
        ConfigurationTask *task = m_pendingTasks.dequeue();
        task->run();
        delete task;
    }
    return reloadPostEditor();
}

void ConfigurationManager::cancelAllPendingTasks()
{
    while (!m_pendingTasks.isEmpty()) {
        ConfigurationTask *task = m_pendingTasks.dequeue();
        emit task->canceled();
        delete task;
    }
}

ConfigurationManager::ProcessEnd ConfigurationManager::setProcessEnd(ProcessEnd end)
{
    ProcessEnd previous = processEnd();
    processEnd() = end ? std::move(end) : ProcessEnd(&defaultProcessEnd);
    return previous;
}

void ConfigurationManager::endProcess(int exitCode) { processEnd()(exitCode); }

void ConfigurationManager::removeConfigurationFile()
{
    if (!gHardwareEnv || gHardwareEnv->operatingSystem() != HardwareEnvironment::Linux)
        return;
    LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " not compatible with hydraulic circuit";
    // As a forced removal: a missing file counts as removed.
    if (QFile::exists(m_initFile) && !QFile::remove(m_initFile))
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": 'remove' call failed";
    System::syncFileSystem();
    QTimer::singleShot(5000, this, &ConfigurationManager::restartApp);
}

void ConfigurationManager::restartApp()
{
    LogFormatter(LogLevel::Info).log(Log::Database)
        << Q_FUNC_INFO << "Restarting" << QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    endProcess(TerminateProcess);
}
