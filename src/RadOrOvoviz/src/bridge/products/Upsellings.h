#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/products/Upsellings.h"
#include "product/AbstractUpsellingItem.h"
#include "ztbridge_export.h"

class Beverage;

template <>
struct kuvim::SecureEnumTable<AbstractUpsellingItem::UpsellingType, kio::products::Upsellings::UpsellingType, void>
{
    using U = kio::products::Upsellings::UpsellingType;
    static constexpr EnumPair<AbstractUpsellingItem::UpsellingType, U> pairs[] = {
        { AbstractUpsellingItem::CTG, U::CTG },
        { AbstractUpsellingItem::Syrup, U::Syrup },
    };
};

namespace bridge {
namespace products {

using UpsellingTypeConverter
    = kuvim::SecureEnumConverter<AbstractUpsellingItem::UpsellingType, kio::products::Upsellings::UpsellingType>;

// The configuration's upselling items through the API: their values, their place in a beverage's layout and
// their activation, which is not stored.
class ZTBRIDGE_EXPORT Upsellings : public kio::products::Upsellings
{
    Q_OBJECT

public:
    explicit Upsellings(QObject *parent);
    ~Upsellings() override;

    nonstd::optional_lite::optional<Upselling> upselling(kio::ProductDbId id) const override;
    std::uint8_t position(kio::ProductDbId beverage, kio::ProductDbId upselling) const override;
    void activateUpselling(kio::ProductDbId id, bool active) override;

    // Null when absent (and without configuration, with its warning).
    ::Beverage *coreBeverageFromId(std::int32_t id) const;
    AbstractUpsellingItem *coreUpsellingFromId(std::int32_t id) const;
    // Throws std::invalid_argument for an item of undefined kind or a syrup canister without counterpart.
    static Upselling toKio(AbstractUpsellingItem const &item);
};

} // namespace products
} // namespace bridge
