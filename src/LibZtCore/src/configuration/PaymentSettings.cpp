#include "configuration/PaymentSettings.h"

void PaymentSettings::setPaidVend(bool paidVend)
{
    if (m_paidVend == paidVend)
        return;
    m_paidVend = paidVend;
    emit paidVendChanged();
}

void PaymentSettings::setFreeVendCodeEnabled(bool enabled)
{
    if (m_freeVendCodeEnabled == enabled)
        return;
    m_freeVendCodeEnabled = enabled;
    emit freeVendCodeEnabledChanged();
}

void PaymentSettings::setFreeVendCode(QString const &code)
{
    if (m_freeVendCode == code)
        return;
    m_freeVendCode = code;
    emit freeVendCodeChanged();
}

void PaymentSettings::setFreeVendSingleCode(QString const &code)
{
    if (m_freeVendSingleCode == code)
        return;
    m_freeVendSingleCode = code;
    emit freeVendSingleCodeChanged();
}
