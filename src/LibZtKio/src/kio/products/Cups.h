#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>
#include <vector>

namespace kio {
namespace products {

// The cup types loaded in the two cup turrets.
class ZTKIO_EXPORT Cups : public QObject
{
    Q_OBJECT

public:
    struct Cup
    {
        std::uint8_t maximumQuantity = 0;
    };

    explicit Cups(QObject *parent)
        : QObject(parent)
    {
    }

    // Entry 0 is turret 1, entry 1 turret 2.
    virtual std::vector<nonstd::optional_lite::optional<Cup>> turrets() const = 0;
};

} // namespace products
} // namespace kio
