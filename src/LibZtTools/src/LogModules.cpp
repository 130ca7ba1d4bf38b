#include "LogModules.h"

LogModules::LogModules(LogModule const &module)
{
    m_ids.insert(module.id());
}

LogModules LogModules::operator|(LogModule const &module) const
{
    LogModules copy(*this);
    copy.add(module);
    return copy;
}

bool LogModules::containsOneOf(LogModules const &other) const
{
    for (quint32 id : other.m_ids) {
        if (m_ids.contains(id))
            return true;
    }
    return false;
}

bool LogModules::operator==(LogModule const &module) const
{
    return m_ids.size() == 1 && m_ids.contains(module.id());
}

QStringList LogModules::getEnvVars()
{
    QStringList names;
    for (LogModule const *module : LogModule::registeredModulesConst()) {
        if (module->hasDebugVariable())
            names.append(module->debugEnvVarName());
    }
    return names;
}

QStringList LogModules::updateFromEnvVars()
{
    QList<LogModule const *> toAdd;
    QList<LogModule const *> toRemove;
    QByteArray const all = qEnvironmentVariableIsSet("ZT_DEBUG_ALL") ? qgetenv("ZT_DEBUG_ALL") : QByteArray("0");
    for (LogModule const *module : LogModule::registeredModulesConst()) {
        if (!module->hasDebugVariable())
            continue;
        bool const present = contains(*module);
        if (all == "1") {
            if (!present)
                toAdd.append(module);
            continue;
        }
        QByteArray const value = qgetenv(module->debugEnvVarName().toLatin1().constData());
        if (value == "0" && present)
            toRemove.append(module);
        else if (value == "1" && !present)
            toAdd.append(module);
    }
    for (LogModule const *module : toRemove)
        remove(*module);
    QStringList names;
    for (LogModule const *module : toAdd) {
        add(*module);
        names.append(module->name());
    }
    return names;
}
