#pragma once

#include "kio/products/Promotions.h"
#include "ztbridge_export.h"

namespace bridge {
namespace products {

// The menus of the configuration's promotions through the API.
class ZTBRIDGE_EXPORT Promotions : public kio::products::Promotions
{
    Q_OBJECT

public:
    explicit Promotions(QObject *parent);
    ~Promotions() override;

    nonstd::optional_lite::optional<Promotion> promotion(kio::ProductDbId id) const override;
    nonstd::optional_lite::optional<kio::ProductDbId> create(Promotion const &promotion) override;
};

} // namespace products
} // namespace bridge
