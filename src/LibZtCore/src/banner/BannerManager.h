#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace core {
namespace banner {

// The banner models of the configuration.
class ZTCORE_EXPORT BannerManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace banner
} // namespace core
