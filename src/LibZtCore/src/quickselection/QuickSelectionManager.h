#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace quickselection {

// The quick-selection codes of the configuration's products.
class ZTCORE_EXPORT QuickSelectionManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace quickselection
