#pragma once

#include "kio/products/Filters.h"
#include "ztbridge_export.h"

namespace bridge {
namespace products {

// The configuration's product filters with the displayed products and snacks each one selects.
class ZTBRIDGE_EXPORT Filters : public kio::products::Filters
{
    Q_OBJECT

public:
    explicit Filters(QObject *parent);

    std::vector<Filter> filters() const override;
};

} // namespace products
} // namespace bridge
