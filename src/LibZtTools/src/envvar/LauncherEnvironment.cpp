#include "envvar/LauncherEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QFile>

namespace zttools::envvar {

QStringList const &refusedProcessVariableNames()
{
    static QStringList const names { QStringLiteral("PATH"), QStringLiteral("QT_PLUGIN_PATH"),
        QStringLiteral("QML2_IMPORT_PATH"), QStringLiteral("QML_IMPORT_PATH"),
        QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH") };
    return names;
}

bool isRefusedProcessVariable(QString const &name)
{
    return name.startsWith(QLatin1String("LD_")) || refusedProcessVariableNames().contains(name);
}

void copyLauncherEnvironment(QString const &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (;;) {
        // fromUtf8 of the raw characters stops at the first NUL.
        QString const line = QString::fromUtf8(file.readLine().constData());
        if (line.isEmpty())
            break;
        int const separator = line.indexOf(QLatin1Char('='));
        QString const name = line.left(separator).simplified();
        QString const value = separator > 0 ? line.mid(separator + 1).simplified() : QStringLiteral("1");
        if (name.isEmpty())
            continue;
        if (isRefusedProcessVariable(name)) {
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << ": Refusing to put loader variable into the process environment:" << name;
            continue;
        }
        qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
    }
    file.close();
}

} // namespace zttools::envvar
