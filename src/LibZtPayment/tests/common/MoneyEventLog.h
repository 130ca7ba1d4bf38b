#pragma once

#include "payment/protocol/common/Cme.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class AbstractPaymentProtocol;

// The money events the followed protocols raise, collected on the test's thread in the order they came; each as
// the text "type source quantity token amount count", so that a row's whole sequence is one list.
class MoneyEventLog
{
public:
    MoneyEventLog();

    void follow(AbstractPaymentProtocol *protocol);
    static QString text(payment::Cme const &event);
    // The events of those types, as texts.
    QStringList texts(QList<payment::CmeType> const &types = {}) const;

    QList<payment::Cme> events;

private:
    QObject m_context;
};
