#include "i2c/I2C.h"

#include "i2c/I2CInterface.h"

#include "Log.h"
#include "LogFormatter.h"
#include "RotatingLogFile.h"

namespace {
// A switch is on when its variable is set to anything but exactly "0".
bool switchIsOn(char const *name) { return qEnvironmentVariableIsSet(name) && qgetenv(name) != "0"; }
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

    bool const dumpToLog = switchIsOn("DUMP_I2C_TO_LOG"); // envvar
    bool const dumpToFile = switchIsOn("DUMP_I2C_TO_FILE"); // envvar

    QString const name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    RotatingLogFileConfiguration configuration;
    configuration.maximumSizeMiB = 2.5f;
    configuration.secondaryFilesCount = 1;
    configuration.compressSecondaryFiles = false;

    auto *interface = new I2CInterface(name, name + QStringLiteral(".txt"), Log::Hardware, configuration, this);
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
