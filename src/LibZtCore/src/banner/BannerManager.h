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
    // The banner configuration of a category.
    enum Configuration
    {
        NONE = 0,
        CAPSULES = 1,
        GRAINS = 2,
        BIO = 3
    };
    Q_ENUM(Configuration)

    using QObject::QObject;
};

} // namespace banner
} // namespace core
