#pragma once

#include "kio/Factories.h"
#include "ztbridge_export.h"

class QQmlContext;

namespace bridge {

// The interface API on top of the core: one concrete factory per namespace.
class ZTBRIDGE_EXPORT Bridge : public kio::Factories
{
public:
    Bridge();

    // Publishes the cloud services' property objects to the technician menu's QML.
    void exposeToQml(QQmlContext &context);
};

} // namespace bridge
