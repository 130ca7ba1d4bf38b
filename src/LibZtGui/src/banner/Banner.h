#pragma once

#include "ztgui_export.h"

#include <QObject>

namespace gui {
namespace banner {

// One banner shown by QML.
class ZTGUI_EXPORT Banner : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace banner
} // namespace gui
