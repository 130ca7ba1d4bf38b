#pragma once

#include "zttools_export.h"

#include <QString>
#include <QStringList>

#include <functional>

class QFile;

// Flushing to storage and existence checks. The flushing operations act on the board only.
class ZTTOOLS_EXPORT System
{
public:
    System() = delete;

    // A program and its arguments, run without a shell.
    struct Command
    {
        QString program;
        QStringList arguments;
    };

    // Flushes the file systems when it goes out of scope.
    class ZTTOOLS_EXPORT FileSystemSyncer
    {
    public:
        FileSystemSyncer();
        ~FileSystemSyncer();
        FileSystemSyncer(FileSystemSyncer const &) = delete;
        FileSystemSyncer &operator=(FileSystemSyncer const &) = delete;
    };

    static void syncFileSystem();
    [[nodiscard]] static bool syncFile(int fileDescriptor);
    [[nodiscard]] static bool syncFile(QFile &file);
    [[nodiscard]] static bool syncFile(QString const &fileName);
    // Called with the name of every file synced by name or by QFile, before its sync; an answer false makes that sync
    // fail, as a failing storage would (tests). An empty function removes it.
    static void setSyncHook(std::function<bool(QString const &)> const &hook);

    static bool fileExists(QString const &path);
    static bool folderExists(QString const &path);
    // Whether folder/fileName names an existing file (note the order of the arguments).
    static bool filenameAlreadyExists(QString fileName, QString folder);

    static void clearRAMmemory();
};
