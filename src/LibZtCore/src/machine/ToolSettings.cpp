#include "machine/ToolSettings.h"

#include "LogFormatter.h"

#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace toolsettings {
namespace {

// Each unusable value is reported once, so a setting read at every command does not flood the log.
bool firstReport(char const *name, QByteArray const &value)
{
    static QMutex mutex;
    static QSet<QByteArray> reported;
    QMutexLocker locker(&mutex);
    QByteArray const key = QByteArray(name) + '=' + value;
    if (reported.contains(key))
        return false;
    reported.insert(key);
    return true;
}

} // namespace

int timeLimitMs(char const *name, int defaultMs, LogModule const &module)
{
    if (!qEnvironmentVariableIsSet(name))
        return defaultMs;
    QByteArray const value = qgetenv(name);
    bool ok = false;
    int const seconds = value.trimmed().toInt(&ok);
    if (ok && seconds > 0 && seconds <= 24 * 3600)
        return seconds * 1000;
    if (firstReport(name, value))
        LogFormatter(LogLevel::Warning).log(module) << Q_FUNC_INFO << ": Unusable setting, the default kept:" << name
                                                    << QString::fromLocal8Bit(value) << "default (ms):" << defaultMs;
    return defaultMs;
}

QString hostAddress(char const *name, QString const &defaultAddress, LogModule const &module)
{
    if (!qEnvironmentVariableIsSet(name))
        return defaultAddress;
    QByteArray const value = qgetenv(name);
    QString const text = QString::fromLocal8Bit(value).trimmed();
    // Only an address: the value becomes an argument of a command.
    QHostAddress const address(text);
    if (!address.isNull())
        return address.toString();
    if (firstReport(name, value))
        LogFormatter(LogLevel::Warning).log(module) << Q_FUNC_INFO << ": Unusable setting, the default kept:" << name
                                                    << QString::fromLocal8Bit(value) << "default:" << defaultAddress;
    return defaultAddress;
}

} // namespace toolsettings
