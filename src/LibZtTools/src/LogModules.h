#pragma once

#include "LogModule.h"
#include "zttools_export.h"

#include <QMetaType>
#include <QSet>
#include <QStringList>

// A set of log modules; a log line carries one.
class ZTTOOLS_EXPORT LogModules
{
public:
    LogModules() = default;
    LogModules(LogModule const &module); // NOLINT: implicit by design, a module is a one-element set

    // The set holding the module of that identifier.
    static LogModules ofId(quint32 id);

    LogModules operator|(LogModule const &module) const;
    void add(LogModule const &module) { m_ids.insert(module.id()); }
    void remove(LogModule const &module) { m_ids.remove(module.id()); }
    bool contains(LogModule const &module) const { return m_ids.contains(module.id()); }
    bool containsOneOf(LogModules const &other) const;
    bool isEmpty() const { return m_ids.isEmpty(); }
    int count() const { return m_ids.size(); }
    QSet<quint32> const &ids() const { return m_ids; }

    // True when the set holds exactly this one module.
    bool operator==(LogModule const &module) const;
    bool operator==(LogModules const &other) const { return m_ids == other.m_ids; }

    // "ZT_DEBUG_<NAME>" of every registered module that has a switch, in registration order.
    static QStringList getEnvVars();

    // Applies ZT_DEBUG_ALL / ZT_DEBUG_<NAME> of the process environment to this set; returns the display
    // names of the modules switched on.
    QStringList updateFromEnvVars();

private:
    QSet<quint32> m_ids;
};

namespace Log {
using Modules = LogModules;
}

Q_DECLARE_METATYPE(LogModules)
