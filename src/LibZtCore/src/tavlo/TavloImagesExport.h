#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace tavlo {

// Exports the product pictures for the Tavlo service.
class ZTCORE_EXPORT TavloImagesExport : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace tavlo
