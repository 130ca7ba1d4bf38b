#pragma once

#include "kio/products/FlatRecipes.h"
#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace interface {

// Dispensing of a recipe the caller supplies.
class ZTKIO_EXPORT Dispensing : public QObject
{
    Q_OBJECT

public:
    explicit Dispensing(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void stopDispensing() = 0;
    // Makes the recipe the customer's selection; the selection's delivery then dispenses it.
    virtual void prepareRecipe(kio::products::FlatRecipes::Recipe const &recipe) = 0;
};

} // namespace interface
} // namespace kio
