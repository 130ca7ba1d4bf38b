/*
 * Derives the on/off flags of the connectivity services and signals their changes. A configuration
 * announcement runs onConfigurationChanged, which subscribes to the settings objects and then
 * pushes their current values through the same setters that later change signals call. Some flags
 * combine several sources: Tavlo follows its own switch or remote selection, and vspprotocol
 * follows the selection QR code or an environment variable. The core environment must exist before
 * the object is built, since the constructor connects to it and reads its configuration.
 */
#include "bridge/connectivity/Management.h"

#include "HardwareEnvironment.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"

namespace bridge {
namespace connectivity {

namespace {

// Stores a new value and emits its signal; nothing for an equal one.
template <typename Signal> void update(Management *management, bool &flag, bool value, Signal signal)
{
    // Repeated announcements call the setters with values already held; the comparison keeps
    // listeners from hearing a change that did not happen.
    if (flag == value)
        return;
    // Stored before the signal goes out, so a slot that reads the getter sees the new value.
    flag = value;
    emit(management->*signal)(value);
}

// Without a hardware environment the answer is false, and onConfigurationChanged then leaves the
// Tamber flag alone.
bool isTamberModel() { return gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber; }

} // namespace

Management::Management(QObject *parent)
    : kio::connectivity::Management(parent)
{
    connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &Management::onConfigurationChanged);
    onConfigurationChanged(gCoreEnv->configuration());
}

bool Management::orbixEnabled() const { return m_orbixEnabled; }

bool Management::tavloEnabled() const { return m_tavloEnabled; }

bool Management::tamberEnabled() const { return m_tamberEnabled; }

bool Management::ardeaEnabled() const { return false; }

bool Management::vspprotocolEnabled() const { return m_vspprotocolEnabled; }

bool Management::televendEnabled() const { return m_televendEnabled; }

bool Management::touchlessEnabled() const { return false; }

bool Management::remoteSelectorMdbEnabled() const { return m_cashless1RemSelEnabled || m_cashless2RemSelEnabled; }

bool Management::nimbexEnabled() const { return m_nimbexEnabled; }

void Management::setOrbixEnabled(bool enabled)
{
    update(this, m_orbixEnabled, enabled, &Management::orbixEnabledChanged);
}

// The switch is kept apart from the published flag so that the flag can fall back to it. With the
// switch off and remote selection on the flag is true; when the selection ends, false || false
// turns it off.
void Management::setTavloEnabled(bool enabled)
{
    m_tavloSetting = enabled;
    updateTavloEnabled();
}

void Management::setTamberEnabled(bool enabled)
{
    update(this, m_tamberEnabled, enabled, &Management::tamberEnabledChanged);
}

void Management::setVspprotocolEnabled(bool enabled)
{
    update(this, m_vspprotocolEnabled, enabled, &Management::vspprotocolEnabledChanged);
}

void Management::setTelevendEnabled(bool enabled)
{
    update(this, m_televendEnabled, enabled, &Management::televendEnabledChanged);
}

void Management::setNimbexEnabled(bool enabled)
{
    update(this, m_nimbexEnabled, enabled, &Management::nimbexEnabledChanged);
}

// Compares its own input, not the combined flag: with cashless 1 already on, turning cashless 2 on
// emits remoteSelectorEnabledChanged(true) once more.
void Management::setCashless1RemSelEnabled(bool enabled)
{
    if (m_cashless1RemSelEnabled == enabled)
        return;
    m_cashless1RemSelEnabled = enabled;
    updateRemoteSelectorMdbEnabled();
}

void Management::setCashless2RemSelEnabled(bool enabled)
{
    if (m_cashless2RemSelEnabled == enabled)
        return;
    m_cashless2RemSelEnabled = enabled;
    updateRemoteSelectorMdbEnabled();
}

void Management::updateRemoteSelectorMdbEnabled() { emit remoteSelectorEnabledChanged(remoteSelectorMdbEnabled()); }

// The QR code counts only while a configuration and a machine are present; the Tivra variable
// turns the flag on even without them.
void Management::updateVSPProtocolEnabled()
{
    Machine const *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    bool const selectionQrCode = gCoreEnv && gCoreEnv->configuration() && machine && machine->isSelectionQrCodeActive();
    setVspprotocolEnabled(selectionQrCode || zttools::envvar::EnvVars::Tivra());
}

void Management::onRemoteSelectorEnabledChanged(bool) { updateTavloEnabled(); }

void Management::updateTavloEnabled()
{
    update(this, m_tavloEnabled, m_tavloSetting || remoteSelectorMdbEnabled(), &Management::tavloEnabledChanged);
}

// Must run while m_configuration still holds the outgoing configuration. The null signal and slot
// are wildcards that drop every connection from these four objects to this one. A configuration
// already destroyed reads as null through the QPointer and is skipped.
void Management::disconnectSettings()
{
    if (!m_configuration)
        return;
    disconnect(m_configuration->generalSettings(), nullptr, this, nullptr);
    disconnect(m_configuration->paymentSettings(), nullptr, this, nullptr);
    disconnect(m_configuration->televendSettings(), nullptr, this, nullptr);
    disconnect(m_configuration->nimbexSettings(), nullptr, this, nullptr);
}

void Management::onConfigurationChanged(Configuration const *announced)
{
    // The settings objects are reached through the configuration, which hands them out non-const only.
    Configuration *const configuration = const_cast<Configuration *>(announced);
    if (configuration != m_configuration)
        disconnectSettings();
    m_configuration = configuration;

    if (!configuration) {
        setOrbixEnabled(false);
        // While remote selection is on this leaves the Tavlo flag true; clearing the cashless
        // flags below recomputes it to false through onRemoteSelectorEnabledChanged.
        setTavloEnabled(false);
        setTelevendEnabled(false);
        setCashless1RemSelEnabled(false);
        setCashless2RemSelEnabled(false);
        setNimbexEnabled(false);
        if (isTamberModel())
            setTamberEnabled(false);
        updateVSPProtocolEnabled();
        return;
    }

    GeneralSettings *const general = configuration->generalSettings();
    PaymentSettings *const payment = configuration->paymentSettings();
    connect(general, &GeneralSettings::enableOrbixChanged, this, &Management::setOrbixEnabled, Qt::UniqueConnection);
    setOrbixEnabled(general->enableOrbix());

    connect(payment, &PaymentSettings::tavloEnabledChanged, this, &Management::setTavloEnabled, Qt::UniqueConnection);
    setTavloEnabled(payment->tavloEnabled());

    connect(payment, &PaymentSettings::cashless1RemoteSelectionChanged, this, &Management::setCashless1RemSelEnabled,
        Qt::UniqueConnection);
    connect(payment, &PaymentSettings::cashless2RemoteSelectionChanged, this, &Management::setCashless2RemSelEnabled,
        Qt::UniqueConnection);
    // Has to be in place before the cashless setters below, which reach the Tavlo flag only
    // through this signal. With the switch off and cashless 1 on, setTavloEnabled(false) gives
    // false, then setCashless1RemSelEnabled(true) signals and the flag becomes true.
    connect(this, &Management::remoteSelectorEnabledChanged, this, &Management::onRemoteSelectorEnabledChanged,
        Qt::UniqueConnection);
    setCashless1RemSelEnabled(payment->cashless1RemoteSelection());
    setCashless2RemSelEnabled(payment->cashless2RemoteSelection());

    if (Machine *const machine = gCoreEnv->machine())
        connect(machine, &Machine::isSelectionQrCodeActiveChanged, this, &Management::updateVSPProtocolEnabled,
            Qt::UniqueConnection);
    updateVSPProtocolEnabled();

    connect(configuration->televendSettings(), &TelevendSettings::enabledChanged, this, &Management::setTelevendEnabled,
        Qt::UniqueConnection);
    setTelevendEnabled(configuration->televendSettings()->enabled());

    connect(configuration->nimbexSettings(), &NimbexSettings::enabledChanged, this, &Management::setNimbexEnabled,
        Qt::UniqueConnection);
    setNimbexEnabled(configuration->nimbexSettings()->enabled());

    if (isTamberModel())
        setTamberEnabled(true);
}

} // namespace connectivity
} // namespace bridge
