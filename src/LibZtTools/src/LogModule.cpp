/*
 * Keeps the process-wide list of log modules, which construction from a name extends and
 * destruction shrinks, and which LogModules walks to find the debug switches.
 */
#include "LogModule.h"

#include "LogModules.h"

LogModule::LogModule(QString const &name, bool hasDebugVariable)
    : m_id(static_cast<quint32>(registry().size()))
    , m_name(name)
    , m_hasDebugVariable(hasDebugVariable)
{
    registry().append(this);
}

// A copy shares the identifier and so compares equal to its source, but it does not enter the
// registry; its destructor then finds nothing to remove.
LogModule::LogModule(LogModule const &other)
    : m_id(other.m_id)
    , m_name(other.m_name)
    , m_hasDebugVariable(other.m_hasDebugVariable)
{
}

LogModule::~LogModule()
{
    registry().removeAll(this);
}

QString LogModule::debugEnvVarName() const
{
    if (!m_hasDebugVariable)
        return QString();
    return QStringLiteral("ZT_DEBUG_") + m_name.toUpper();
}

LogModules LogModule::operator|(LogModule const &other) const
{
    LogModules modules(*this);
    modules.add(other);
    return modules;
}

QList<LogModule const *> const &LogModule::registeredModulesConst()
{
    return registry();
}

QList<LogModule const *> &LogModule::registry()
{
    // Never freed: modules remove themselves during static destruction.
    static auto *s_registry = new QList<LogModule const *>();
    return *s_registry;
}
