#pragma once

#include "kio/interface/Screensaver.h"
#include "ztbridge_export.h"

namespace bridge {
namespace interface {

// The customer screen's screen saver: on or off, its delay in minutes and its playlist.
class ZTBRIDGE_EXPORT Screensaver : public kio::interface::Screensaver
{
    Q_OBJECT

public:
    explicit Screensaver(QObject *parent);

    Settings settings() const override;
    void setSettings(Settings const &settings) override;
};

} // namespace interface
} // namespace bridge
