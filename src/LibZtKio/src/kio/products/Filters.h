#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace kio {
namespace products {

// The product filters (attribute filters) of the customer screen.
class ZTKIO_EXPORT Filters : public QObject
{
    Q_OBJECT

public:
    struct Filter
    {
        QString name;
        QString imagePath;
        std::vector<kio::ProductDbId> products;
        nonstd::optional_lite::optional<std::int32_t> property;
        nonstd::optional_lite::optional<std::int32_t> position;
        nonstd::optional_lite::optional<bool> isAvailable;
        nonstd::optional_lite::optional<bool> displayed;
        nonstd::optional_lite::optional<std::vector<kio::Translation>> translations;
    };

    explicit Filters(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::vector<Filter> filters() const = 0;
};

} // namespace products
} // namespace kio
