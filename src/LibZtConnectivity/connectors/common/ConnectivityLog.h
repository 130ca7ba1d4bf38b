#pragma once

#include "kio/Types.h"
#include "kio/persistence/Logs.h"
#include "ztconnectivity_export.h"

#include <QString>
#include <QStringList>

namespace kio {
namespace staticsettings {
class Paths;
} // namespace staticsettings
} // namespace kio

namespace connectivity {

// The library's own rotating log "Connectivity.log" in the logs folder, a custom log of the log accessor.
// Set up exactly once per process.
class ZTCONNECTIVITY_EXPORT ConnectivityLog
{
public:
    using LogId = kio::priv::NewType<kio::priv::tag::RotatingLogId, void *>;
    using LinesOrder = kio::persistence::Logs::LinesOrder;

    static constexpr std::uint32_t MaximumSize = 2500000;
    static constexpr std::uint8_t FileCount = 5;

    // The start of a streaming line writer: the log and the category of its line.
    struct Writer
    {
        ConnectivityLog *log = nullptr;
        QString category;
    };

    static void setup(kio::staticsettings::Paths const *paths, kio::persistence::Logs *logs);
    static ConnectivityLog &instance();

    void write(QString const &category, QString const &text);
    QStringList totalContent(LinesOrder order) const;
    QStringList pageContent(unsigned page, unsigned pageSize, LinesOrder order) const;
    Writer prepare(QString &&category);

    // The line as written, without the current time: for the writer and its tests.
    static QString formatLine(QString const &timeStamp, QString const &category, QString const &text);

private:
    ConnectivityLog(kio::staticsettings::Paths const *paths, kio::persistence::Logs *logs);

    static ConnectivityLog *m_instance;

    kio::persistence::Logs *m_logs;
    LogId m_logId;
};

} // namespace connectivity
