#pragma once

#include "ztpayment_export.h"

#include <QObject>

// A simulated cashless key: an identifier, a user group and a credit held within 0 .. maximum credit.
class ZTPAYMENT_EXPORT CashlessKey : public QObject
{
    Q_OBJECT

public:
    explicit CashlessKey(QObject *parent = nullptr);

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    int group() const { return m_group; }
    void setGroup(int group) { m_group = group; }
    int credit() const { return m_credit; }
    // Clamped to 0 .. maximumCredit().
    void setCredit(int credit);
    int maximumCredit() const { return m_maximumCredit; }

private:
    int m_id = 0;
    int m_group = 0;
    int m_credit = 0;
    int m_maximumCredit = 2000;
};
