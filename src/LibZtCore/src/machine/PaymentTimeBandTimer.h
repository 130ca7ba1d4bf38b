#pragma once

#include "ztcore_export.h"

#include <QObject>

// The price time band in force: 0 to 3, 0 while time bands are off.
class ZTCORE_EXPORT PaymentTimeBandTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int actualMode READ actualMode NOTIFY actualModeChanged)

public:
    using QObject::QObject;

    int actualMode() const { return m_enabled ? m_actualMode : 0; }
    void setEnabled(bool enabled)
    {
        if (m_enabled == enabled)
            return;
        m_enabled = enabled;
        emit actualModeChanged();
    }
    // Bands outside 0..3 are no band.
    void setActualMode(int band)
    {
        int const mode = band >= 0 && band <= 3 ? band : 0;
        if (m_actualMode == mode)
            return;
        m_actualMode = mode;
        emit actualModeChanged();
    }

signals:
    void actualModeChanged();

private:
    bool m_enabled = false;
    int m_actualMode = 0;
};
