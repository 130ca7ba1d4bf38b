#pragma once

#include "kio/connectivity/Management.h"
#include "ztbridge_export.h"

#include <QPointer>

class Configuration;

namespace bridge {
namespace connectivity {

// The services' switches, derived from the loaded configuration's settings, the machine model, the selection
// QR code and the Tivra environment variable, and kept in step with their changes.
class ZTBRIDGE_EXPORT Management : public kio::connectivity::Management
{
    Q_OBJECT

public:
    explicit Management(QObject *parent);

    bool orbixEnabled() const override;
    bool tavloEnabled() const override;
    bool tamberEnabled() const override;
    bool ardeaEnabled() const override;
    bool vspprotocolEnabled() const override;
    bool televendEnabled() const override;
    bool touchlessEnabled() const override;
    bool remoteSelectorMdbEnabled() const override;
    bool nimbexEnabled() const override;

    void setOrbixEnabled(bool enabled);
    // The payment settings' Tavlo switch; the flag is also on while remote selection is.
    void setTavloEnabled(bool enabled);
    void setTamberEnabled(bool enabled);
    void setVspprotocolEnabled(bool enabled);
    void setTelevendEnabled(bool enabled);
    void setNimbexEnabled(bool enabled);
    void setCashless1RemSelEnabled(bool enabled);
    void setCashless2RemSelEnabled(bool enabled);

    // Reports the remote-selector flag on every call, changed or not.
    void updateRemoteSelectorMdbEnabled();
    void updateVSPProtocolEnabled();
    void onConfigurationChanged(Configuration const *configuration);

private:
    void onRemoteSelectorEnabledChanged(bool enabled);
    void updateTavloEnabled();
    void disconnectSettings();

    bool m_orbixEnabled = false;
    bool m_tavloEnabled = false;
    bool m_tamberEnabled = false;
    bool m_vspprotocolEnabled = false;
    bool m_televendEnabled = false;
    bool m_cashless1RemSelEnabled = false;
    bool m_cashless2RemSelEnabled = false;
    bool m_nimbexEnabled = false;
    // The payment settings' own Tavlo switch.
    bool m_tavloSetting = false;
    QPointer<Configuration> m_configuration;
};

} // namespace connectivity
} // namespace bridge
