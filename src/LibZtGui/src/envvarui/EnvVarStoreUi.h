#pragma once

#include "ztgui_export.h"

#include <QObject>

namespace ztgui {
namespace envvarui {

// The editor of the environment-variable store for QML.
class ZTGUI_EXPORT EnvVarStoreUi : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace envvarui
} // namespace ztgui
