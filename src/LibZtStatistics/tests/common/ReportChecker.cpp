#include "ReportChecker.h"

#include <QDir>
#include <QFile>
#include <QProcess>

ReportChecker::ReportChecker() = default;

void ReportChecker::add(QString const &name, QByteArray const &bytes)
{
    QString const fileName = m_dir.filePath(QStringLiteral("%1_%2.txt").arg(m_names.size()).arg(name));
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    m_names.append(fileName);
}

bool ReportChecker::check(QString *output, bool seWithoutSe) const
{
    QStringList arguments { QStringLiteral(ZT_EVADTS_CHECKER) };
    if (seWithoutSe)
        arguments.append(QStringLiteral("--se-without-se"));
    arguments.append(m_names);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(ZT_EVADTS_PYTHON), arguments);
    bool const finished = process.waitForFinished(60000);
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
