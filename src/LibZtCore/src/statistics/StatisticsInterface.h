#pragma once

#include "payment/Payment.h"
#include "statistics/Statistics.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

class Machine;
class UserSelectionManager;

// Turns the machine's and the payment's events into statistics records. It keeps nothing between events: each
// slot reads the machine, the dispensing manager, the user selection and payment as they are when it runs.
class ZTCORE_EXPORT StatisticsInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The vend type of the payment's current vend mode.
    Statistics::VendType vendTypeFromPaymentMode() const;
    // The vend type of that payment vend mode; an unknown mode is a paid vend, with a Warning.
    static Statistics::VendType vendTypeFromPaymentMode(int vendMode);

public slots:
    void onVendEvent(Payment::VendEvent paymentVendEvent);
    void onPaymentEvent(Payment::PaymentEvent paymentEvent);
    void onTelemetryEvent(QString const &eventName, bool bActive, QString const &userData1, QString const &userData2);
    void onInfusionTimeEvent(int itemNumber, int time);
    // Releases the products recorded for the vend just logged, except between the cycles of a jug.
    void resetProducts(Machine *machine, UserSelectionManager *userSelectionManager);
};
