#pragma once

#include "ztpayment_export.h"

#include <QObject>

namespace payment {
namespace hi {

// The Hi file-transfer link of the Tavlo mobile-payment service.
class ZTPAYMENT_EXPORT HiManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void enabledChanged(bool enabled);

private:
    bool m_enabled = false;
};

} // namespace hi
} // namespace payment
