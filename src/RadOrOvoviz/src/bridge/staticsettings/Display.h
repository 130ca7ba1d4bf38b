#pragma once

#include "kio/staticsettings/Display.h"
#include "ztbridge_export.h"

namespace bridge {
namespace staticsettings {

// Every model has the customisation screen.
class ZTBRIDGE_EXPORT Display : public kio::staticsettings::Display
{
    Q_OBJECT

public:
    explicit Display(QObject *parent);

    bool customizationScreenEnabled() const override;
};

} // namespace staticsettings
} // namespace bridge
