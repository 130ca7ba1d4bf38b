#pragma once

#include "machine/connectivity/modem3G/ModemParameters.h"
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

public slots:
    // The connectivity switch changed: the connection is brought in line with it (the state itself is read
    // from the switch).
    void onSafetySwitchChanged(bool);

signals:
    // The configuration's part of the settings was read again.
    void modemSettingsChanged();

private:
    // Brings the data link in line with the settings and the switch; this build has no data link.
    void updateConnection() { }

    ModemParameters *m_pSettings;
    QString m_description;
};
