#pragma once

#include "ztpayment_export.h"

#include <QObject>

#include <functional>

namespace payment {

// Which way the customer pays (nothing yet, cash, a cashless medium, an always-idle reader), followed from the
// credit, the cashless sessions and the reservation that the payment object supplies. With the mode off the
// method stays none.
class ZTPAYMENT_EXPORT Selection : public QObject
{
    Q_OBJECT

public:
    // 0 off, anything else on.
    using Mode = int;
    // 0 none, 1 cash, 2 cashless, 3 always-idle cashless.
    using Method = int;

    struct Getters
    {
        std::function<int()> credit;
        std::function<bool()> cashlessSessionOpen;
        std::function<bool()> reservationActive;
    };

    Selection(Getters getters, QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    Method currentMethod() const { return m_method; }
    void setCurrentMethod(Method method);
    // False while inactive or with credit; the method changes only with the mode on.
    bool selectMethod(Method method);
    bool resetMethod() { return selectMethod(0); }
    bool isActive() const { return m_active; }
    void setActive(bool active);
    bool isDirectPayment() const { return m_method == 1 || m_method == 2; }
    int currentStatus() const;
    bool statusIsInactive() const { return m_mode != 0 && !m_active; }

public slots:
    void handleCreditChange() { updateMethod(); }

signals:
    void currentMethodChanged();

private:
    void updateMethod();
    void storeMethod(Method method);

    Getters m_getters;
    Mode m_mode = 0;
    Method m_method = 0;
    bool m_active = false;
};

} // namespace payment
