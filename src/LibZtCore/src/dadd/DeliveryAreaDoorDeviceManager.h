#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace core {
namespace dadd {

// The machine's delivery-area door device: whether it is in use.
class ZTCORE_EXPORT DeliveryAreaDoorDeviceManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    using QObject::QObject;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void enabledChanged();

private:
    bool m_enabled = false;
};

} // namespace dadd
} // namespace core
