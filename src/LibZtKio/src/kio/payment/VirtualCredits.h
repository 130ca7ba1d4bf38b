#pragma once

#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace payment {

// Credits held for the customer outside the payment devices; nothing implements or calls it.
class ZTKIO_EXPORT VirtualCredits : public QObject
{
    Q_OBJECT

public:
    explicit VirtualCredits(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::int32_t credits() const = 0;
    virtual bool setCredits(std::int32_t credits) = 0;

signals:
    void creditsChanged();
};

} // namespace payment
} // namespace kio
