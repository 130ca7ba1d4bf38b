#pragma once

#include "SystemRootFixture.h"
#include "TestCoreEnvironment.h"

#include "filesystemutility/FileSystemUtility.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// What a file-system test chooses of the host.
struct FileSystemHost
{
    HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo;
    HardwareEnvironment::OperatingSystem operatingSystem = HardwareEnvironment::Linux;
    int platform = HardwareEnvironment::PlatformDesktop;
    bool debugMode = false;
};

// A core environment that tells whether a test shows the technician interface and keeps the toasts shown.
class FileSystemTestEnvironment : public TestCoreEnvironment
{
    Q_OBJECT

public:
    using HardwareEnvironment::setDebugMode;
    using TestCoreEnvironment::TestCoreEnvironment;

    bool isTechnicalUiVisible() override { return technicalUiVisible; }
    void displayToast(QString const &text) override { toasts.append(text); }

    bool technicalUiVisible = false;
    QStringList toasts;
};

// A file-system utility on the path table of a temporary application folder, a core environment of the
// chosen model and system (without its modules), the recording process runner of the system root (whose
// "/dev" is the Linux watch folder) and a temporary folder that a fake "mount" output announces as the
// stick. Soft assertions are counted while the fixture lives.
class FileSystemFixture
{
public:
    explicit FileSystemFixture(FileSystemHost const &host = FileSystemHost());
    ~FileSystemFixture();
    FileSystemFixture(FileSystemFixture const &) = delete;
    FileSystemFixture &operator=(FileSystemFixture const &) = delete;

    FileSystemUtility *utility() const { return m_utility.get(); }
    FileSystemTestEnvironment *environment() const;

    // The stick's folder, without a final "/".
    QString stick() const { return m_stick.path(); }
    // Answers "mount -t vfat" with the stick mounted (or nothing) and detects it.
    void mountStick(bool mounted = true);
    static QByteArray mountLine(QString const &device, QString const &folder);

    // A file of the given content, its folders made when missing.
    static bool writeFile(QString const &name, QByteArray const &content = QByteArray());
    static QByteArray readFile(QString const &name);
    // A file of the size whose blocks are never written.
    static bool sparseFile(QString const &name, qint64 size);
    // What "df -k" prints for a file system with that many KiB free.
    static QByteArray dfOutput(qint64 availableKiB);
    // Answers "df -k -- <folder>" with that many bytes free.
    void setFreeSpace(QString const &folder, qint64 bytes);
    // Every file below the folder, hidden ones included, relative to it and sorted.
    static QStringList filesBelow(QString const &folder);

    // Soft assertions raised since the fixture was built.
    int assertions() const;

    QString images() const;
    QString videos() const;

    SystemRootFixture system;

private:
    QTemporaryDir m_stick;
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<FileSystemUtility> m_utility;
};
