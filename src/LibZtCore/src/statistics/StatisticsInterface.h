#pragma once

#include "payment/Payment.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

// Turns the machine's and the payment's events into statistics records.
class ZTCORE_EXPORT StatisticsInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void onTelemetryEvent(QString const &eventName, bool bActive, QString const &userData1, QString const &userData2);
    void onInfusionTimeEvent(int productId, int infusionTime);
    void onPaymentEvent(Payment::PaymentEvent event);
    void onVendEvent(Payment::VendEvent event);
};
