#pragma once

#include "ztcore_export.h"

#include <QObject>

// The tokens accepted of one token value.
class ZTCORE_EXPORT VendTokenStatistics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int acceptedCount READ acceptedCount WRITE setAcceptedCount NOTIFY acceptedCountChanged)
    Q_PROPERTY(int acceptedCountSinceReset READ acceptedCountSinceReset WRITE setAcceptedCountSinceReset NOTIFY
            acceptedCountSinceResetChanged)

public:
    using QObject::QObject;

    int value() const { return m_value; }
    int acceptedCount() const { return m_acceptedCount; }
    int acceptedCountSinceReset() const { return m_acceptedCountSinceReset; }

    void setValue(int value);
    void setAcceptedCount(int count);
    void setAcceptedCountSinceReset(int count);

signals:
    void valueChanged();
    void acceptedCountChanged();
    void acceptedCountSinceResetChanged();

private:
    int m_value = 0;
    int m_acceptedCount = 0;
    int m_acceptedCountSinceReset = 0;
};
