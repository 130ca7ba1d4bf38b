/*
 * Each longer constructor delegates to the one with a pair fewer and inserts its own pair last, so
 * the arguments take effect from left to right.
 */
#include "evadts/EvadtsReq.h"

EvadtsReq::EvadtsReq(QString const &name1, QVariant const &value1) { m_values.insert(name1, value1); }

EvadtsReq::EvadtsReq(QString const &name1, QVariant const &value1, QString const &name2, QVariant const &value2)
    : EvadtsReq(name1, value1)
{
    m_values.insert(name2, value2);
}

EvadtsReq::EvadtsReq(QString const &name1, QVariant const &value1, QString const &name2, QVariant const &value2,
    QString const &name3, QVariant const &value3)
    : EvadtsReq(name1, value1, name2, value2)
{
    m_values.insert(name3, value3);
}
