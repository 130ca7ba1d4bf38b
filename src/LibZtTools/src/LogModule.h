#pragma once

#include "zttools_export.h"

#include <QList>
#include <QString>

class LogModules;

// A named log area with an optional "ZT_DEBUG_<NAME>" switch. Modules built from a name enter the
// process-wide registry; their identifier is the registry size at construction.
class ZTTOOLS_EXPORT LogModule
{
public:
    LogModule(QString const &name, bool hasDebugVariable);
    LogModule(LogModule const &other);
    ~LogModule();

    LogModule &operator=(LogModule const &) = delete;

    quint32 id() const { return m_id; }
    QString const &name() const { return m_name; }
    bool hasDebugVariable() const { return m_hasDebugVariable; }
    QString debugEnvVarName() const;

    bool operator==(LogModule const &other) const { return m_id == other.m_id; }
    bool operator!=(LogModule const &other) const { return m_id != other.m_id; }
    bool operator<(LogModule const &other) const { return m_id < other.m_id; }
    LogModules operator|(LogModule const &other) const;

    static QList<LogModule const *> const &registeredModulesConst();

private:
    static QList<LogModule const *> &registry();

    quint32 m_id;
    QString m_name;
    bool m_hasDebugVariable;
};
