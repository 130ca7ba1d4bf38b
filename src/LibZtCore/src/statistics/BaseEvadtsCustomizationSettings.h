/*
 * Keeps the customisation mode and the interval reset mode of the report, with a change signal for
 * each. The setters return early on an equal value, so a signal means a real change. Evadts reads
 * the first to choose its extractors and the second after a read-out.
 */
#pragma once

#include "ztcore_export.h"

#include <QObject>

// How the EVA-DTS report is customised for an operator's audit system.
class ZTCORE_EXPORT BaseEvadtsCustomizationSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(EvadtsCustomizationMode customizationMode READ customizationMode WRITE setCustomizationMode NOTIFY
            customizationModeChanged)

public:
    enum EvadtsCustomizationMode
    {
        Off = 0,
        // The same value as Off, so a comparison with either gives the same result and a switch
        // cannot have a case for both.
        Standard = Off,
        Hallvik = 1,
        Pux_Ira = 2,
        Pa7ToLa1 = 3,
        Pa7ToLa1CashLess1_2 = 4
    };
    Q_ENUM(EvadtsCustomizationMode)

    // When the interval counters of the report are reset.
    enum EvadtsIntervalResetMode
    {
        // In this mode Evadts::onTransmitAuditReportDone() clears the machine's EVA-DTS statistics
        // after a read-out.
        AutoResetMode = 0,
        SaveMode = 1
    };
    Q_ENUM(EvadtsIntervalResetMode)

    using QObject::QObject;

    EvadtsCustomizationMode customizationMode() const { return m_customizationMode; }
    void setCustomizationMode(EvadtsCustomizationMode mode)
    {
        if (m_customizationMode == mode)
            return;
        m_customizationMode = mode;
        emit customizationModeChanged();
    }

    EvadtsIntervalResetMode evadtsResetMode() const { return m_resetMode; }
    void setEvadtsResetMode(EvadtsIntervalResetMode mode)
    {
        if (m_resetMode == mode)
            return;
        m_resetMode = mode;
        emit evadtsResetModeChanged();
    }

signals:
    void customizationModeChanged();
    void evadtsResetModeChanged();

private:
    EvadtsCustomizationMode m_customizationMode = Standard;
    EvadtsIntervalResetMode m_resetMode = AutoResetMode;
};
