#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "kio/products/Canisters.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace kio {
namespace products {

// The upselling items offered with a beverage, their place in its layout and their activation.
class ZTKIO_EXPORT Upsellings : public QObject
{
    Q_OBJECT

public:
    enum class UpsellingType : std::int32_t
    {
        CTG = 0,
        Syrup = 1
    };

    struct Upselling
    {
        QString name;
        std::vector<kio::Translation> translations;
        bool isCTGLid = false;
        UpsellingType type = UpsellingType::CTG;
        nonstd::optional_lite::optional<kio::products::Canisters::CanisterIngredient> syrup;
        nonstd::optional_lite::optional<kio::ProductDbId> productId;
        bool isValid = false;
        bool isActive = false;
        nonstd::optional_lite::optional<std::int32_t> dose;
    };

    explicit Upsellings(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<Upselling> upselling(kio::ProductDbId id) const = 0;
    virtual std::uint8_t position(kio::ProductDbId beverage, kio::ProductDbId upselling) const = 0;
    virtual void activateUpselling(kio::ProductDbId id, bool active) = 0;
};

} // namespace products
} // namespace kio
