#pragma once

#include "kio/products/Cups.h"
#include "ztbridge_export.h"

namespace bridge {
namespace products {

// The cup types of the two cup turrets.
class ZTBRIDGE_EXPORT Cups : public kio::products::Cups
{
    Q_OBJECT

public:
    explicit Cups(QObject *parent);

    // A turret whose cup type names none of the configuration's gives an empty entry.
    std::vector<nonstd::optional_lite::optional<Cup>> turrets() const override;
};

} // namespace products
} // namespace bridge
