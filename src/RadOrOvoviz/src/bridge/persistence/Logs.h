#pragma once

#include "Log.h"
#include "LogLevel.h"
#include "LogModule.h"
#include "RotatingLogFile.h"
#include "bridge/SecureEnumConverter.h"
#include "kio/persistence/Logs.h"
#include "ztbridge_export.h"

#include <QTimer>

#include <memory>
#include <vector>

namespace bridge {
namespace persistence {

// The connectivity services' way into the machine's logging, and the owner of their own rotating logs.
class ZTBRIDGE_EXPORT Logs : public kio::persistence::Logs
{
    Q_OBJECT

public:
    using LevelConverter = kuvim::SecureEnumConverter<LogLevel::Level, Level>;
    using ModuleConverter = kuvim::SecureEnumConverter<LogModule const *, Module>;
    using OrderConverter = kuvim::SecureEnumConverter<RotatingLogFile::Order, LinesOrder>;

    explicit Logs(QObject *parent);
    ~Logs() override;

    void push(Level level, Module module, QString const &text) override;
    QString exportEventsHistory(nonstd::optional_lite::optional<QDate> const &from,
        nonstd::optional_lite::optional<QDate> const &to, std::uint32_t pageSize, std::uint32_t page) const override;
    QString exportFailureHistory() const override;
    void onDebugAssertFail(char const *condition, char const *message, char const *file, std::int32_t line) override;
    [[noreturn]] void onReleaseAssertFail(
        char const *condition, char const *message, char const *file, std::int32_t line) override;
    RotatingLogId createCustomLog(CustomLogConfig const &config) override;
    void pushToCustomLog(RotatingLogId log, QString const &text) override;
    QString getCustomLogContents(RotatingLogId log, LinesOrder order) override;
    QString getCustomLogPage(RotatingLogId log, std::uint32_t page, std::uint32_t pageSize, LinesOrder order) override;

    // The log of a handle this accessor created; null (after the soft assertion) for any other handle.
    RotatingLogFile *customLogForId(RotatingLogId ptr) const;

private:
    void flush();

    // Destroyed after the custom logs: the timer goes first (see the destructor).
    std::vector<std::unique_ptr<RotatingLogFile>> m_customLogs;
    // The logs whose last write failed, reported once until a write succeeds again.
    std::vector<RotatingLogFile const *> m_failingLogs;
    std::unique_ptr<QTimer> m_flushTimer;
};

} // namespace persistence
} // namespace bridge

template <> struct kuvim::SecureEnumTable<LogLevel::Level, kio::persistence::Logs::Level, void>
{
    using Kio = kio::persistence::Logs::Level;
    static constexpr EnumPair<LogLevel::Level, Kio> pairs[] = {
        { LogLevel::Debug, Kio::Debug },
        { LogLevel::Info, Kio::Info },
        { LogLevel::Warning, Kio::Warning },
        { LogLevel::Error, Kio::Error },
        { LogLevel::Critical, Kio::Critical },
    };
};

template <> struct kuvim::SecureEnumTable<LogModule const *, kio::persistence::Logs::Module, void>
{
    using Kio = kio::persistence::Logs::Module;
    // Modules compare by identity: the table holds their addresses.
    static constexpr EnumPair<LogModule const *, Kio> pairs[] = {
        { &Log::Configuration, Kio::Configuration },
        { &Log::Database, Kio::Database },
        { &Log::Global, Kio::Global },
        { &Log::InputOutput, Kio::InputOutput },
        { &Log::Payment, Kio::Payment },
        { &Log::Playlist, Kio::Playlist },
        { &Log::Product, Kio::Product },
        { &Log::Customization, Kio::Customization },
    };
};

template <> struct kuvim::SecureEnumTable<RotatingLogFile::Order, kio::persistence::Logs::LinesOrder, void>
{
    using Kio = kio::persistence::Logs::LinesOrder;
    static constexpr EnumPair<RotatingLogFile::Order, Kio> pairs[] = {
        { RotatingLogFile::OldestFirst, Kio::OldestFirst },
        { RotatingLogFile::NewestFirst, Kio::NewestFirst },
    };
};
