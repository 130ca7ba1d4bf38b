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
        Standard = 0,
        Hallvik = 1
    };
    Q_ENUM(EvadtsCustomizationMode)

    using QObject::QObject;

    EvadtsCustomizationMode customizationMode() const { return m_customizationMode; }
    void setCustomizationMode(EvadtsCustomizationMode mode)
    {
        if (m_customizationMode == mode)
            return;
        m_customizationMode = mode;
        emit customizationModeChanged();
    }

signals:
    void customizationModeChanged();

private:
    EvadtsCustomizationMode m_customizationMode = Standard;
};
