/*
 * Turns coin pulses into credit and keeps the enabled signal in step with the device flags. The
 * payment settings supply the coin list, whose positions are the indexes onCoinInserted looks up.
 * The three flag hooks all run updateOperational, which recomputes the state and signals it.
 */
#include "payment/devices/ParallelCoinValidatorDevice.h"

#include "LogFormatter.h"
#include "payment/Payment.h"

ParallelCoinValidatorDevice::ParallelCoinValidatorDevice(QObject *parent)
    : AbstractPaymentDevice(PaymentDevice::TypeParallelCoinValidator, parent)
{
    deviceName = Payment::coinDeviceName;
}

// Deleted at once: deferred deletions left at shutdown would never run.
ParallelCoinValidatorDevice::~ParallelCoinValidatorDevice() { qDeleteAll(m_coins); }

void ParallelCoinValidatorDevice::updateOperational()
{
    // Inhibition takes no part in the operational state and lowers only the signal: with both
    // flags on and the device inhibited, enabledChanged carries false.
    setOperational(paymentEnabled() && configEnabled());
    emit enabledChanged(operational() && !isInhibited());
}

void ParallelCoinValidatorDevice::onCoinInserted(int const &coinIndex)
{
    if (!configEnabled())
        return;
    // With three coins, indexes 0 to 2 pass; an empty list rejects every index.
    if (coinIndex >= 0 && coinIndex < m_coins.size()) {
        int const value = m_coins.at(coinIndex)->value();
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << Q_FUNC_INFO << "Coin inserted, index" << coinIndex << "=" << value << "cents";
        emit creditInserted(value);
        // A coin is the reaction the device test waits for.
        stopDeviceTest();
        emit deviceTestChanged(coinIndex);
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Coin not accepted";
    }
}

void ParallelCoinValidatorDevice::updateCoinsFromPaymentSettings(QList<Token *> coins)
{
    // Deferred deletion keeps the old tokens alive through the copying below, so even the list
    // from coins() can be passed in.
    for (Token *coin : qAsConst(m_coins))
        coin->deleteLater();
    m_coins.clear();
    for (Token const *coin : coins) {
        auto *line = new Token;
        line->copy(*coin, false);
        m_coins.append(line);
    }
}

void ParallelCoinValidatorDevice::onSetPaymentEnabled() { updateOperational(); }
void ParallelCoinValidatorDevice::onSetConfigEnabled() { updateOperational(); }
void ParallelCoinValidatorDevice::onSetInhibited() { updateOperational(); }
