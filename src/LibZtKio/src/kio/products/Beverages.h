#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>
#include <map>

namespace kio {
namespace products {

// The beverage-specific settings: recipe, jug and lid; creation and the selected beverage's jug mode.
class ZTKIO_EXPORT Beverages : public QObject
{
    Q_OBJECT

public:
    struct Jug
    {
        bool byDefault = false;
        std::uint8_t minCycles = 0;
        std::uint8_t maxCycles = 0;
        std::uint8_t defaultCycles = 0;
    };

    struct Beverage
    {
        nonstd::optional_lite::optional<kio::RecipeDbId> recipe;
        nonstd::optional_lite::optional<Jug> jug;
        nonstd::optional_lite::optional<kio::ProductDbId> lid;
        nonstd::optional_lite::optional<std::int32_t> extra1;
        nonstd::optional_lite::optional<std::int32_t> extra2;
    };

    struct DispensingOptions
    {
        nonstd::optional_lite::optional<std::uint8_t> jugCycles;
    };

    explicit Beverages(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<Beverage> beverage(kio::ProductDbId id) const = 0;
    virtual void update(kio::ProductDbId id, Beverage const &value) = 0;
    virtual void configureDispensing(DispensingOptions const &options) = 0;
    virtual bool setCurrentUsedRecipe(kio::ProductDbId id, nonstd::optional_lite::optional<kio::RecipeDbId> recipe) = 0;
    virtual nonstd::optional_lite::optional<kio::ProductDbId> create(Beverage const &value) = 0;
    virtual std::map<kio::ProductDbId, Beverage> beverages() const = 0;
    virtual nonstd::optional_lite::optional<kio::ProductDbId> beverageFromProduct(kio::ProductDbId id) const = 0;

signals:
    void changed();
};

} // namespace products
} // namespace kio
