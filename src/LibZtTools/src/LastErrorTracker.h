#pragma once

#include "LogModules.h"
#include "zttools_export.h"

#include <QObject>
#include <QString>

namespace zttools {

// Remembers the last error text of a component for QML and logs every non-empty change.
class ZTTOOLS_EXPORT LastErrorTracker : public QObject
{
    Q_OBJECT

public:
    explicit LastErrorTracker(LogModules const &modules, QObject *parent = nullptr);

    void setError(QString const &error);

    Q_INVOKABLE QString error() const { return m_lastError; }
    Q_INVOKABLE bool hasError() const { return !m_lastError.isEmpty(); }

private:
    QString m_lastError;
    LogModules m_modules;
};

} // namespace zttools
