#include "ExportFixture.h"

#include "filesystemutility/FileSystemUtility.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>

ExportFixture::ExportFixture()
{
    QDir().mkpath(zttools::system::SystemRoot::path(QStringLiteral("/dev")));
    QDir().mkpath(zttools::system::SystemRoot::path(QStringLiteral("/run/media")));
    QDir().mkpath(stick());
    QDir().mkpath(sibling());
    SystemRootFixture *system = m_recipes.fixture()->system();
    FileSystemUtility *utility = m_recipes.environment()->fileSystemUtility();
    if (!system || !utility)
        return;
    system->setOutput(QStringLiteral("mount -t vfat"),
        (QStringLiteral("/dev/sdb1 on ") + stick() + QStringLiteral(" type vfat (rw,relatime)\n")).toLocal8Bit());
    utility->updateUsbPath();
    m_ready = utility->folderPath(FileSystemUtility::USBFolder) == stick() && configuration()
        && m_recipes.environment()->configuration() == configuration();
}

QStringList ExportFixture::files(QString const &folder, QString const &pattern)
{
    return QDir(folder).entryList({ pattern }, QDir::Files, QDir::Name);
}

QByteArray ExportFixture::read(QString const &file)
{
    QFile input(file);
    return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
}
