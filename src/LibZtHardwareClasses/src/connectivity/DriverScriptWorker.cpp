#include "connectivity/DriverScriptWorker.h"

#include "Log.h"
#include "LogFormatter.h"
#include "WindowsTools.h"

#include <QProcess>

DriverScriptWorker::DriverScriptWorker(QObject *parent)
    : QObject(parent)
{
}

void DriverScriptWorker::runScript(QString path)
{
    if (path.isNull()) {
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "DriverScript: no script to run";
    } else {
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "DriverScript: starting script" << path;
        // Program and argument list, never a shell; the exit status does not matter, the driver test decides.
        QStringList arguments = QProcess::splitCommand(path);
        QString const program = arguments.isEmpty() ? QString() : arguments.takeFirst();
        WindowsTools::runProgram(program, arguments);
    }
    emit scriptFinished(QPrivateSignal());
}
