#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace staticsettings {

// Which rolling-text settings the machine offers to a remote editor.
class ZTKIO_EXPORT RollingTextsCapabilities : public QObject
{
    Q_OBJECT

public:
    explicit RollingTextsCapabilities(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool rssFeedEnableDuringDispensingSetting() const = 0;
    virtual bool webViewsSettings() const = 0;
    virtual bool webViewsUrlTabNamesSetting() const = 0;
};

} // namespace staticsettings
} // namespace kio
