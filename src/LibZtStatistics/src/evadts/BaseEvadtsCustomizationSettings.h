#pragma once

#include "ztstatistics_export.h"

#include <QList>
#include <QObject>
#include <QStringList>

// How the EVA-DTS report is customised for an operator's audit system, and whether its interval counters are
// reset after a read-out. The derived class lists the modes the machine offers.
class ZTSTATISTICS_EXPORT BaseEvadtsCustomizationSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(EvadtsCustomizationMode customizationMode READ customizationMode WRITE setCustomizationMode NOTIFY
            customizationModeChanged)
    Q_PROPERTY(
        QStringList customizationModeModelStrings READ customizationModeModelStrings NOTIFY updateCustomizationModeTrad)
    Q_PROPERTY(EvadtsIntervalResetMode evadtsResetMode READ evadtsResetMode WRITE setEvadtsResetMode NOTIFY
            evadtsResetModeChanged)
    Q_PROPERTY(QStringList evadtsResetModeModel READ evadtsResetModeModel CONSTANT)

public:
    enum EvadtsCustomizationMode
    {
        Off = 0,
        Hallvik = 1,
        Pux_Ira = 2,
        Pa7ToLa1 = 3,
        Pa7ToLa1CashLess1_2 = 4
    };
    Q_ENUM(EvadtsCustomizationMode)

    enum EvadtsIntervalResetMode
    {
        AutoResetMode = 0,
        SaveMode = 1
    };
    Q_ENUM(EvadtsIntervalResetMode)

    using QObject::QObject;

    QList<EvadtsCustomizationMode> availableCustomizationModes() const { return m_availableModes; }

public slots:
    EvadtsCustomizationMode customizationMode() const { return m_customizationMode; }
    void setCustomizationMode(EvadtsCustomizationMode customizationMode);
    EvadtsIntervalResetMode evadtsResetMode() const { return m_resetMode; }
    void setEvadtsResetMode(EvadtsIntervalResetMode arg);

    // The offered mode at a position of the technician menu's list; Off outside the list.
    EvadtsCustomizationMode customizationModeFromIndex(int index) const;
    // The position of an offered mode, -1 when it is not offered.
    int customizationIndexFromMode(EvadtsCustomizationMode mode) const;
    QStringList customizationModeModelStrings() const;
    QStringList evadtsResetModeModel() const;
    QString evadtsResetModeToString(EvadtsIntervalResetMode resetMode) const;
    QString evadtsCustomizationModeToString(EvadtsCustomizationMode evadtsCustomizationMode) const;

signals:
    void customizationModeChanged();
    void evadtsResetModeChanged();
    void updateCustomizationModeTrad();

protected:
    // In ascending order.
    void setAvailableCustomizationModes(QList<EvadtsCustomizationMode> const &modes);

private:
    EvadtsCustomizationMode m_customizationMode = Off;
    EvadtsIntervalResetMode m_resetMode = AutoResetMode;
    QList<EvadtsCustomizationMode> m_availableModes;
};
