#pragma once

#include "kio/staticsettings/RollingTextsCapabilities.h"
#include "ztbridge_export.h"

namespace bridge {
namespace staticsettings {

// Which news-feed and web-view settings the model and the edition offer.
class ZTBRIDGE_EXPORT RollingTextsCapabilities : public kio::staticsettings::RollingTextsCapabilities
{
    Q_OBJECT

public:
    explicit RollingTextsCapabilities(QObject *parent);

    bool rssFeedEnableDuringDispensingSetting() const override;
    bool webViewsSettings() const override;
    bool webViewsUrlTabNamesSetting() const override;
};

} // namespace staticsettings
} // namespace bridge
