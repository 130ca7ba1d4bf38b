#pragma once

#include "ztgui_export.h"

#include <QObject>

namespace ztgui {
namespace envvarui {

// One environment variable as the editor shows it.
class ZTGUI_EXPORT EnvVarUi : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace envvarui
} // namespace ztgui
