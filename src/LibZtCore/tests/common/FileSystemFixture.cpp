/*
 * Builds a file-system utility whose surroundings are scripted: the outputs of "mount" and "df"
 * are set on the system root fixture, and an ordinary temporary folder serves as the stick. The
 * core environment comes first, then the folders, then the utility; the destructor goes the other
 * way. Soft assertions are counted in a variable shared by the whole file, so fixtures alive at
 * the same time would share and reset one count.
 */
#include "FileSystemFixture.h"

#include "Path.h"
#include "ZtAssert.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

int s_assertions = 0;

void countAssertion(char const *, char const *, char const *, int) { ++s_assertions; }

} // namespace

FileSystemFixture::FileSystemFixture(FileSystemHost const &host)
{
    s_assertions = 0;
    installZtAssertionHandler(&countAssertion);
    CoreEnvironmentOptions options;
    options.model = host.model;
    options.platform = host.platform;
    options.operatingSystem = host.operatingSystem;
    options.createModules = false;
    options.recordPrograms = false;
    // environment() casts to this class without a check, so the factory must go on creating it.
    options.create = [](HardwareEnvironment::MachineModel model, TestCoreSettings *settings) {
        return std::make_unique<FileSystemTestEnvironment>(model, settings);
    };
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
    environment()->setDebugMode(host.debugMode);
    // Made before the utility, so that the folders exist when it is constructed.
    QDir().mkpath(zttools::system::SystemRoot::path(QStringLiteral("/dev")));
    QDir().mkpath(zttools::system::SystemRoot::path(QStringLiteral("/run/media")));
    m_utility = std::make_unique<FileSystemUtility>();
}

FileSystemFixture::~FileSystemFixture()
{
    // The utility goes before the core environment it was built on. The handler is removed last,
    // so assertions raised during the teardown still reach it.
    m_utility.reset();
    m_core.reset();
    installZtAssertionHandler(nullptr);
}

FileSystemTestEnvironment *FileSystemFixture::environment() const
{
    return static_cast<FileSystemTestEnvironment *>(m_core->environment());
}

int FileSystemFixture::assertions() const { return s_assertions; }

QByteArray FileSystemFixture::mountLine(QString const &device, QString const &folder)
{
    return (device + QStringLiteral(" on ") + folder
        + QStringLiteral(" type vfat (rw,nosuid,nodev,relatime,fmask=0022,dmask=0022,codepage=437)\n"))
        .toLocal8Bit();
}

void FileSystemFixture::mountStick(bool mounted)
{
    // The output is set before updateUsbPath(), so that the detection meets the new state.
    system.setOutput(
        QStringLiteral("mount -t vfat"), mounted ? mountLine(QStringLiteral("/dev/sdb1"), stick()) : QByteArray());
    m_utility->updateUsbPath();
}

bool FileSystemFixture::writeFile(QString const &name, QByteArray const &content)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    // A short write counts as failure; empty content succeeds with 0 bytes written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray FileSystemFixture::readFile(QString const &name)
{
    QFile file(name);
    // A missing file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool FileSystemFixture::sparseFile(QString const &name, qint64 size)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

QByteArray FileSystemFixture::dfOutput(qint64 availableKiB)
{
    return "Filesystem     1K-blocks     Used Available Use% Mounted on\n/dev/sda1       98765432 12345678 "
        + QByteArray::number(availableKiB) + "  12% /\n";
}

void FileSystemFixture::setFreeSpace(QString const &folder, qint64 bytes)
{
    // Rounds down to whole KiB: 1536 bytes are announced as 1, and fewer than 1024 as 0.
    system.setOutput(QStringLiteral("df -k -- ") + folder, dfOutput(bytes / 1024));
}

QString FileSystemFixture::images() const { return path->imagesFolderPath(); }

QString FileSystemFixture::videos() const { return path->videosFolderPath(); }

QStringList FileSystemFixture::filesBelow(QString const &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, so sorting makes the list comparable.
    files.sort();
    return files;
}
