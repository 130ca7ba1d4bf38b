#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace interface {

// The screensaver's settings.
class ZTKIO_EXPORT Screensaver : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        bool enabled = false;
        nonstd::optional_lite::optional<kio::PlaylistDbId> playlistId;
        std::int64_t delay = 0; // minutes of inactivity
    };

    explicit Screensaver(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Settings settings() const = 0;
    virtual void setSettings(Settings const &settings) = 0;

signals:
    void changed();
};

} // namespace interface
} // namespace kio
