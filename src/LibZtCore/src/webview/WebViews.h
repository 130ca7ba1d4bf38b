#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace webview {

// The web-view settings of the customer interface.
class ZTCORE_EXPORT WebViews : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace webview
