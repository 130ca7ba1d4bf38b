#include "System.h"

#include "LogFormatter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef PLATFORM_BOARD
#include <unistd.h>
#endif

System::FileSystemSyncer::FileSystemSyncer() = default;

System::FileSystemSyncer::~FileSystemSyncer()
{
#ifdef PLATFORM_BOARD
    System::syncFileSystem();
#endif
}

void System::syncFileSystem()
{
#ifdef PLATFORM_BOARD
    ::sync();
#endif
}

void System::syncFile(int fileDescriptor)
{
#ifdef PLATFORM_BOARD
    if (fileDescriptor >= 0)
        ::fsync(fileDescriptor);
#else
    Q_UNUSED(fileDescriptor)
#endif
}

void System::syncFile(QFile &file)
{
    if (file.isOpen()) {
        file.flush();
        syncFile(file.handle());
        return;
    }
    if (!file.open(QIODevice::ReadWrite)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "void System::syncFile(QFile&)"
                                                       << "Failed to open file" << file.fileName() << "for sync";
        return;
    }
    syncFile(file.handle());
    file.close();
}

void System::syncFile(QString const &fileName)
{
    QFile file(fileName);
    syncFile(file);
}

bool System::fileExists(QString const &path) { return QFileInfo(path).isFile(); }

bool System::folderExists(QString const &path) { return QFileInfo(path).isDir(); }

bool System::filenameAlreadyExists(QString fileName, QString folder)
{
    return fileExists(folder + QDir::separator() + fileName);
}

void System::clearRAMmemory()
{
#ifdef PLATFORM_BOARD
    // Write dirty pages first, then let the kernel drop its page, dentry and inode caches.
    ::sync();
    QFile dropCaches(QStringLiteral("/proc/sys/vm/drop_caches"));
    if (dropCaches.open(QIODevice::WriteOnly))
        dropCaches.write("3\n");
#endif
}
