/*
 * Implements sets of log modules as sets of their numeric identifiers, so a set holds no pointer
 * to a module and outlives it. The environment methods walk the module registry instead, so they
 * see just the modules registered by the time of the call.
 */
#include "LogModules.h"

LogModules::LogModules(LogModule const &module)
{
    m_ids.insert(module.id());
}

LogModules LogModules::ofId(quint32 id)
{
    // One shared set per catalogue-sized identifier, so that a line's set is a copy, not a new set.
    static int const s_shared = 64;
    // Built once, on the first call, and only read afterwards. A returned copy shares its data
    // with the table until it is changed, so ofId(5) builds no new set while ofId(70) does.
    static LogModules const *const s_sets = [] {
        static LogModules sets[s_shared];
        for (int i = 0; i < s_shared; ++i)
            sets[i].m_ids.insert(static_cast<quint32>(i));
        return sets;
    }();
    if (id < static_cast<quint32>(s_shared))
        return s_sets[id];
    LogModules modules;
    modules.m_ids.insert(id);
    return modules;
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
    // "1" here switches on every module that has a switch, even one whose own variable is "0".
    // With another value, each module's own variable decides, and one that is neither "0" nor "1"
    // leaves the module as it was.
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
    // Modules that were in the set before the call are not named again.
    QStringList names;
    for (LogModule const *module : toAdd) {
        add(*module);
        names.append(module->name());
    }
    return names;
}
