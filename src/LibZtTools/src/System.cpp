#include "System.h"

#include "LogFormatter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef PLATFORM_BOARD
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace {

std::function<bool(QString const &)> &syncHook()
{
    static std::function<bool(QString const &)> hook;
    return hook;
}

} // namespace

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

bool System::syncFile(int fileDescriptor)
{
    if (fileDescriptor < 0)
        return false;
#ifdef PLATFORM_BOARD
    if (::fsync(fileDescriptor) != 0) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool System::syncFile(int)"
                                                       << ": fsync failed:" << std::strerror(errno);
        return false;
    }
#endif
    return true;
}

void System::setSyncHook(std::function<bool(QString const &)> const &hook) { syncHook() = hook; }

bool System::syncFile(QFile &file)
{
    if (syncHook() && !syncHook()(file.fileName())) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool System::syncFile(QFile&)"
                                                       << ": Failed to sync" << file.fileName();
        return false;
    }
    if (file.isOpen()) {
        if (!file.flush()) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << "bool System::syncFile(QFile&)"
                << ": Failed to flush" << file.fileName() << file.errorString();
            return false;
        }
        return syncFile(file.handle());
    }
    // Read-only: a sync must never create the file it names.
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool System::syncFile(QFile&)"
                                                       << ": Failed to open file" << file.fileName() << "for sync";
        return false;
    }
    bool const synced = syncFile(file.handle());
    file.close();
    return synced;
}

bool System::syncFile(QString const &fileName)
{
    QFile file(fileName);
    return syncFile(file);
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
