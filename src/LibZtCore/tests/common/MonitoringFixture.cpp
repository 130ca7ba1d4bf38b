#include "MonitoringFixture.h"

#include "HardwareEnvironment.h"
#include "Path.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

MonitoringFixture::MonitoringFixture(CoreEnvironmentOptions const &options)
    : m_core(options)
{
    setSystemKeyVersion(QString());
}

MonitoringFixture::~MonitoringFixture() { HardwareEnvironment::forgetSystemKeyVersion(); }

QString MonitoringFixture::boardFile(QString const &absoluteName)
{
    return zttools::system::SystemRoot::path(absoluteName);
}

bool MonitoringFixture::writeFile(QString const &fileName, QByteArray const &contents)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

bool MonitoringFixture::writeBoardFile(QString const &absoluteName, QByteArray const &contents)
{
    return writeFile(boardFile(absoluteName), contents);
}

void MonitoringFixture::setSystemKeyVersion(QString const &version)
{
    QString const file = Path::instance()->systemKeyVersionsFile();
    if (version.isEmpty())
        QFile::remove(file);
    else
        writeFile(file, "kernel_5-10-72\ncore_" + version.toLatin1() + "\n");
    HardwareEnvironment::forgetSystemKeyVersion();
}
