#pragma once

#include "kio/staticsettings/Operator.h"
#include "ztbridge_export.h"

namespace bridge {
namespace staticsettings {

// The operator's contact data of the loaded configuration.
class ZTBRIDGE_EXPORT Operator : public kio::staticsettings::Operator
{
    Q_OBJECT

public:
    explicit Operator(QObject *parent);

    Informations informations() const override;
};

} // namespace staticsettings
} // namespace bridge
