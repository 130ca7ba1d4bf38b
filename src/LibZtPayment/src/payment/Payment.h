#pragma once

#include "ztpayment_export.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// The payment facade: vend modes, the Executive price lines of the displayed products, and the events
// that statistics and the machine follow. The devices, protocols and vend algorithms hang on it.
class ZTPAYMENT_EXPORT Payment : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool freeVend READ freeVend WRITE setFreeVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool freeVendSingleVend READ freeVendSingleVend WRITE setFreeVendSingleVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool testVend READ testVend WRITE setTestVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool testVendSingleVend READ testVendSingleVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool deliveryInProgress READ deliveryInProgress NOTIFY deliveryInProgressChanged)

public:
    // One money movement: the kind (one bit), the device and the amount in payment decimals.
    struct PaymentEvent
    {
        int type = 0;
        QString deviceName;
        int amount = 0;
    };

    // The end of one vend: whether it succeeded and the paying device.
    struct VendEvent
    {
        bool success = false;
        QString deviceName;
    };

    // Folder of the payment's own log files.
    static QString LogsFolderPath;
    // Device names of the EVA-DTS sales records.
    static QString const coinDeviceName;
    static QString const cashless1DeviceName;
    static QString const cashless2DeviceName;
    static QString const billAcceptorDeviceName;

    explicit Payment(QObject *parent = nullptr);
    ~Payment() override;

    // The payment library's short source revision.
    static QString repoShortHash();

    bool freeVend() const { return m_freeVend; }
    bool freeVendSingleVend() const { return m_freeVendSingleVend; }
    bool testVend() const { return m_testVend; }
    bool testVendSingleVend() const { return m_testVendSingleVend; }
    bool deliveryInProgress() const { return m_deliveryInProgress; }
    QList<int> displayedExecutiveLines() const { return m_executiveLines; }

    // Vend-mode setters: nothing while a delivery is in progress or when the value is unchanged.
    void setFreeVend(bool on);
    void setFreeVendSingleVend(bool on);
    void setPaidVend(bool on);
    void setTestVend(bool on);

    // Starts a test vend of one item at the given price.
    void setupSingleTestVend(int itemNumber, int price);

public slots:
    void onDisplayedExecutiveLinesChanged(QList<int> lines);
    void onDeliveryFailed();
    void onDeliveryFinished();
    void onAllDeliveryFinished();
    void onVendDenied();
    void onVendApproved();

signals:
    void notifyPaymentEvent(Payment::PaymentEvent event);
    void notifyVendEvent(Payment::VendEvent event);
    void notifyTelemetryEvent(QString name, bool bIsActive, QString userData1, QString userData2);
    void initializationDone(bool bSuccess);
    void creditChanged();
    void deliveryInProgressChanged();
    void vendModeChanged();
    void generalProtocolChanged();
    void evadtsFileRequested();

private:
    bool m_freeVend = false;
    bool m_freeVendSingleVend = false;
    bool m_testVend = false;
    bool m_testVendSingleVend = false;
    bool m_deliveryInProgress = false;
    bool m_deliveryFailed = false;
    QList<int> m_executiveLines;
};

Q_DECLARE_METATYPE(Payment::PaymentEvent)
Q_DECLARE_METATYPE(Payment::VendEvent)
