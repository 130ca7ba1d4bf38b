#pragma once

#include "ztcore_export.h"

#include <QObject>

// The tokens accepted of one token value (in the smallest currency unit; 0 is the free-vend token).
class ZTCORE_EXPORT VendTokenStatistics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
    Q_PROPERTY(int acceptedCount READ acceptedCount NOTIFY acceptedCountChanged)
    Q_PROPERTY(int acceptedCountSinceReset READ acceptedCountSinceReset NOTIFY acceptedCountSinceResetChanged)

public:
    explicit VendTokenStatistics(QObject *parent = nullptr);

    int value() const { return m_value; }
    int acceptedCount() const { return m_acceptedCount; }
    int acceptedCountSinceReset() const { return m_acceptedCountSinceReset; }

    // Each signals only a change.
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
