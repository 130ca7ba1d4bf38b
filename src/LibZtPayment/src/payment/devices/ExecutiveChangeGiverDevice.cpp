/*
 * Keeps the state of an Executive change giver in atomics and turns changes to it into signals.
 * The setters for the flags, type and mode swap in the new value and signal only when it differs
 * from the old one, so repeated writes stay silent. The emit methods pass protocol results on; a
 * vend result also re-arms the not-enough-credit notice.
 */
#include "payment/devices/ExecutiveChangeGiverDevice.h"

#include "LogFormatter.h"

ExecutiveChangeGiverDevice::ExecutiveChangeGiverDevice(QObject *parent)
    : AbstractPaymentDevice(PaymentDevice::TypeExecutiveChangeGiver, parent)
{
    deviceName = Payment::coinDeviceName;
    // The enumerations cross to the main thread in queued signals.
    qRegisterMetaType<Payment::ExecutiveAlignmentMode>();
    qRegisterMetaType<Payment::ExecutiveAlignmentEventType>();
}

ExecutiveChangeGiverDevice::~ExecutiveChangeGiverDevice() = default;

void ExecutiveChangeGiverDevice::setScalingFactor(int scalingFactor)
{
    if (scalingFactor <= 0) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Got invalid scaling factor" << scalingFactor;
        return;
    }
    m_scalingFactor = scalingFactor;
}

void ExecutiveChangeGiverDevice::setExactChangeMode(bool exactChangeMode)
{
    // The exchange stores the value and returns the previous one in a single atomic step, so two
    // threads setting the same new value cause one signal, not two.
    if (m_exactChangeMode.exchange(exactChangeMode) != exactChangeMode)
        emit exactChangeModeChanged(exactChangeMode);
}

void ExecutiveChangeGiverDevice::setCashlessKeyInserted(bool inserted)
{
    // Both cashless setters share this signal, which carries no value, so a receiver has to read
    // both flags.
    if (m_cashlessKeyInserted.exchange(inserted) != inserted)
        emit cashlessStateChanged();
}

void ExecutiveChangeGiverDevice::setCashlessKeyWithBonus(bool withBonus)
{
    if (m_cashlessKeyWithBonus.exchange(withBonus) != withBonus)
        emit cashlessStateChanged();
}

void ExecutiveChangeGiverDevice::setExecutiveType(Payment::ExecutiveType type)
{
    if (m_executiveType.exchange(type) != type)
        emit executiveTypeChanged();
}

void ExecutiveChangeGiverDevice::setAlignmentMode(Payment::ExecutiveAlignmentMode mode)
{
    if (m_alignmentMode.exchange(mode) != mode)
        emit alignmentModeChanged(mode);
}

void ExecutiveChangeGiverDevice::emitVendRequestResult(int vendPrice, bool bSuccess)
{
    emit vendRequestResult(vendPrice, bSuccess);
    m_notEnoughCreditEmitted = false;
}

void ExecutiveChangeGiverDevice::emitAlignmentEvent(
    Payment::ExecutiveAlignmentEventType type, int progression, int line, int price, int priceDecimals)
{
    emit alignmentEvent(type, progression, line, price, priceDecimals);
}

void ExecutiveChangeGiverDevice::emitNotEnoughCredit()
{
    // Three calls in a row give one signal; after emitVendRequestResult, successful or not, the
    // next call signals again.
    if (m_notEnoughCreditEmitted)
        return;
    LogFormatter(LogLevel::Info).log(Log::Payment) << deviceName << ": Emitting notEnoughCredit signal for always idle";
    emit notEnoughCredit();
    m_notEnoughCreditEmitted = true;
}
