#include "i2c/I2C.h"

#include "i2c/I2CInterface.h"

#include "Log.h"
#include "LogFormatter.h"
#include "RotatingLogFile.h"
#include "envvar/EnvVars.h"

namespace {
// The declared switch, read from the process environment with the I2C rule: set to anything but exactly "0".
bool switchIsOn(zttools::envvar::EnvVar const &variable)
{
    QByteArray const name = variable.name().toUtf8();
    return qEnvironmentVariableIsSet(name.constData()) && qgetenv(name.constData()) != "0";
}
} // namespace

I2C::I2C(QObject *parent)
    : QObject(parent)
{
}

I2C::~I2C()
{
    for (I2CInterface *interface : qAsConst(m_interfaces)) {
        interface->close();
        delete interface;
    }
    m_interfaces.clear();
}

I2CInterface *I2C::interfaceForPath(QString path)
{
    for (I2CInterface *interface : qAsConst(m_interfaces)) {
        if (interface->path() == path)
            return interface;
    }

    bool const dumpToLog = switchIsOn(zttools::envvar::EnvVars::I2cDumpToLog);
    bool const dumpToFile = switchIsOn(zttools::envvar::EnvVars::I2cDumpToFile);

    QString const name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    auto *interface = new I2CInterface(
        name, name + QStringLiteral(".txt"), Log::Hardware, RotatingLogFileConfiguration::deviceDump(), this);
    if (!interface->open(path)) {
        LogFormatter(LogLevel::Error).log(Log::Hardware) << Q_FUNC_INFO << ": Failed opening device " << path;
        return nullptr;
    }
    interface->setDumpToLog(dumpToLog);
    interface->setDumpToFile(dumpToFile);
    m_interfaces.append(interface);
    LogFormatter(LogLevel::Debug).log(Log::Hardware) << Q_FUNC_INFO << ": Opened device " << path;
    return interface;
}
