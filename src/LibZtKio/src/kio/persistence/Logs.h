#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QDate>
#include <QFileInfo>
#include <QIODevice>
#include <QObject>
#include <QString>

#include <cstdint>

namespace kio {
namespace persistence {

// The machine's program log, its event and failure histories, its assertion reports, and rotating log files of
// the caller's own.
class ZTKIO_EXPORT Logs : public QObject
{
    Q_OBJECT

public:
    // An opaque handle of a custom log, valid only with the accessor that created it.
    using RotatingLogId = void *;

    enum class Level
    {
        Debug = 0,
        Info = 1,
        Warning = 2,
        Error = 3,
        Critical = 4
    };

    enum class Module
    {
        Configuration = 0,
        Database = 1,
        Global = 2,
        InputOutput = 3,
        Payment = 4,
        Playlist = 5,
        Product = 6,
        Customization = 7
    };

    enum class LinesOrder
    {
        OldestFirst = 0,
        NewestFirst = 1
    };

    struct CustomLogConfig
    {
        // Bytes beyond which the current file is rotated; 0 gives a log that never becomes ready.
        std::uint32_t maximumSize = 0;
        QFileInfo file;
        std::uint8_t secondaryFileCount = 0;
        QIODevice::OpenMode openMode = QIODevice::NotOpen;
    };

    explicit Logs(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void push(Level level, Module module, QString const &text) = 0;
    virtual QString exportEventsHistory(nonstd::optional_lite::optional<QDate> const &from,
        nonstd::optional_lite::optional<QDate> const &to, std::uint32_t pageSize, std::uint32_t page) const = 0;
    virtual QString exportFailureHistory() const = 0;
    virtual void onDebugAssertFail(char const *condition, char const *message, char const *file, std::int32_t line) = 0;
    [[noreturn]] virtual void onReleaseAssertFail(
        char const *condition, char const *message, char const *file, std::int32_t line)
        = 0;
    virtual RotatingLogId createCustomLog(CustomLogConfig const &config) = 0;
    virtual void pushToCustomLog(RotatingLogId log, QString const &text) = 0;
    virtual QString getCustomLogContents(RotatingLogId log, LinesOrder order) = 0;
    virtual QString getCustomLogPage(RotatingLogId log, std::uint32_t page, std::uint32_t pageSize, LinesOrder order)
        = 0;
};

} // namespace persistence
} // namespace kio
