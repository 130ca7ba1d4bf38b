#pragma once

#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/devices/Token.h"

#include <QList>

// The parallel coin validator: a pulse on line n credits the value configured for line n; the validator's
// enable line follows the device flags. Its enabledChanged(bool) is distinct from the base's enabledChanged().
class ZTPAYMENT_EXPORT ParallelCoinValidatorDevice : public AbstractPaymentDevice
{
    Q_OBJECT

public:
    explicit ParallelCoinValidatorDevice(QObject *parent = nullptr);
    ~ParallelCoinValidatorDevice() override;

    // One token per line, in line order; owned by the device.
    QList<Token *> coins() const { return m_coins; }
    void updateOperational();

public slots:
    void onCoinInserted(int const &coinIndex);
    void updateCoinsFromPaymentSettings(QList<Token *> coins);

signals:
    void creditInserted(int creditInserted);
    void enabledChanged(bool enabled);

protected:
    void onSetPaymentEnabled() override;
    void onSetConfigEnabled() override;
    void onSetInhibited() override;

private:
    QList<Token *> m_coins;
};
