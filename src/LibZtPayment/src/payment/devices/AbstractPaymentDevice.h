#pragma once

#include "ztpayment_export.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

class QTimer;

namespace PaymentDevice {

// The kind of a payment device, fixed at construction.
enum Type
{
    TypeChangeGiver = 1,
    TypeBillValidator = 2,
    TypeCashless = 3,
    TypeParallelCoinValidator = 4,
    TypeExecutiveChangeGiver = 5,
    TypeAudit = 6,
    TypeCciCsi = 7
};

} // namespace PaymentDevice

// A payment peripheral as the rest of the system sees it. Amounts are kept in the device's decimals; every
// amount operation takes the decimals to convert from or to, -1 meaning the device's own.
class ZTPAYMENT_EXPORT AbstractPaymentDevice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int decimals READ decimals NOTIFY decimalsChanged)
    Q_PROPERTY(bool operational READ operational NOTIFY operationalChanged)
    Q_PROPERTY(bool configEnabled READ configEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool isInhibited READ isInhibited WRITE setInhibited NOTIFY inhibitedChanged)

public:
    enum Capability : quint32
    {
        CapabilityGiveChange = 0x01,
        CapabilityRestoreFunds = 0x02,
        CapabilityMultivend = 0x04,
        CapabilityDisplay = 0x08,
        CapabilityVendCashSale = 0x10,
        CapabilityAlwaysIdle = 0x20,
        CapabilityFakeAlwaysIdle = 0x40,
        CapabilityRemoteVend = 0x80,
        CapabilityRevalue = 0x100
    };

    AbstractPaymentDevice(PaymentDevice::Type type, QObject *parent = nullptr);
    ~AbstractPaymentDevice() override;

    PaymentDevice::Type type() const { return m_type; }

    bool operational() const { return m_operational; }
    void setOperational(bool operational);
    bool paymentEnabled() const { return m_paymentEnabled; }
    void setPaymentEnabled(bool enabled);
    bool configEnabled() const { return m_configEnabled; }
    void setConfigEnabled(bool enabled);
    bool isInhibited() const { return m_inhibited; }
    void setInhibited(bool inhibited);

    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);

    int maximumCredit(int decimals = -1) const;
    void setMaximumCredit(int value, int decimals);
    void setCredit(int value, int decimals, bool emitSignal = true);
    void increaseCredit(int value, int decimals);
    void decreaseCredit(int value, int decimals);

    void addCapability(quint32 capability)
    {
        m_capabilities |= capability;
        emit capabilitiesChanged();
    }
    void removeCapability(quint32 capability)
    {
        m_capabilities &= ~capability;
        emit capabilitiesChanged();
    }
    void clearCapabilities()
    {
        m_capabilities = 0;
        emit capabilitiesChanged();
    }
    bool hasCapability(quint32 capability) const { return (m_capabilities & capability) != 0; }
    void displayCapabilities();

    // Arms the single time-out of the device test; a new start restarts it.
    void startDeviceTest(int timeoutMs);
    bool isDeviceTestRunning() const;

    virtual int maximumChange(int decimals) const;
    virtual int changeAlreadyGiven(int decimals) const;

    // The identification the peripheral reported, stored in one step: the protocols write it on their thread
    // while the reports read it on the main thread. Each text is kept as printableIdentification() gives it.
    void setIdentification(QString const &manufacturerCode, QString const &serialNumber, QString const &modelRevision,
        QString const &softwareRevision);
    // A peripheral's identification text as the reports may carry it: a character outside printable ASCII or the
    // EVA-DTS element separator '*' becomes '?', with a Warning line that gives the text received in hexadecimal.
    static QString printableIdentification(QString const &text);

    // Written directly by the protocols and the device classes.
    std::atomic<bool> lastOperational { false };
    std::atomic<quint32> m_capabilities { 0 };
    QString deviceName;

public slots:
    QString manufacturerCode() const;
    QString serialNumber() const;
    QString modelRevision() const;
    QString softwareRevision() const;
    int credit(int decimals) const;
    int credit() const { return credit(-1); }

signals:
    void enabledChanged();
    void operationalChanged();
    void inhibitedChanged();
    void decimalsChanged();
    void creditChanged();
    void maximumCreditChanged();
    void capabilitiesChanged();
    void deviceTestFailed();
    void deviceTestPassed();
    void deviceTestStart();
    void deviceTestChanged(int value);

protected:
    virtual void onSetPaymentEnabled();
    virtual void onSetConfigEnabled();
    virtual void onSetInhibited();
    virtual void onSetOperational();
    virtual void onSetCredit(int credit);

    // The stored amounts, in the device's decimals.
    int storedCredit() const { return m_credit; }
    int storedMaximumCredit() const { return m_maximumCredit; }

    void stopDeviceTest();

private:
    // Stores next(credit) in one step over the credit it read, then runs the hook and announces a change as
    // setCredit does; returns the credit it replaced.
    int changeCredit(std::function<int(int)> const &next);

    // The protocols write these on the payment protocols thread while the main thread reads them.
    std::atomic<bool> m_operational { false };
    std::atomic<int> m_decimals { 2 };
    std::atomic<int> m_maximumCredit { 0 };
    PaymentDevice::Type m_type;
    std::atomic<bool> m_paymentEnabled { false };
    std::atomic<bool> m_configEnabled { true };
    std::atomic<bool> m_inhibited { false };
    std::atomic<int> m_credit { 0 };
    QTimer *m_deviceTestTimer = nullptr;
    mutable std::mutex m_identificationLock;
    QString m_manufacturerCode;
    QString m_serialNumber;
    QString m_modelRevision;
    QString m_softwareRevision;
};
