#pragma once

#include "network/ModemParameters.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The 3G/4G modem: its settings and the description it gives of itself.
class ZTCORE_EXPORT ModemManager : public QObject
{
    Q_OBJECT

public:
    // The settings are the machine's; not owned.
    explicit ModemManager(ModemParameters *settings, QObject *parent = nullptr);
    // Without settings, as QML declares one.
    explicit ModemManager(QObject *parent = nullptr)
        : ModemManager(nullptr, parent)
    {
    }

    ModemParameters *modemParameters() const { return m_pSettings; }
    // May be empty.
    QString getModemDescription() const { return m_description; }
    void setModemDescription(QString const &description) { m_description = description; }

signals:
    // The configuration's part of the settings was read again.
    void modemSettingsChanged();

private:
    ModemParameters *m_pSettings;
    QString m_description;
};
