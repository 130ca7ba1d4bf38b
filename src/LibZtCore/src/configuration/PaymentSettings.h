#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The payment settings of a configuration: the vend mode and the customer keypad's free-vend codes.
class ZTCORE_EXPORT PaymentSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool paidVend READ paidVend WRITE setPaidVend NOTIFY paidVendChanged)
    Q_PROPERTY(bool freeVendCodeEnabled READ freeVendCodeEnabled WRITE setFreeVendCodeEnabled NOTIFY
            freeVendCodeEnabledChanged)
    Q_PROPERTY(QString freeVendCode READ freeVendCode WRITE setFreeVendCode NOTIFY freeVendCodeChanged)
    Q_PROPERTY(
        QString freeVendSingleCode READ freeVendSingleCode WRITE setFreeVendSingleCode NOTIFY freeVendSingleCodeChanged)

public:
    using QObject::QObject;

    bool paidVend() const { return m_paidVend; }
    void setPaidVend(bool paidVend);
    // Shows the keypad's free-vend button and lets its codes act.
    bool freeVendCodeEnabled() const { return m_freeVendCodeEnabled; }
    void setFreeVendCodeEnabled(bool enabled);
    QString freeVendCode() const { return m_freeVendCode; }
    void setFreeVendCode(QString const &code);
    QString freeVendSingleCode() const { return m_freeVendSingleCode; }
    void setFreeVendSingleCode(QString const &code);

signals:
    void paidVendChanged();
    void freeVendCodeEnabledChanged();
    void freeVendCodeChanged();
    void freeVendSingleCodeChanged();

private:
    bool m_paidVend = true;
    bool m_freeVendCodeEnabled = false;
    QString m_freeVendCode;
    QString m_freeVendSingleCode;
};
