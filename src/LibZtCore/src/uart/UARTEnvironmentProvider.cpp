#include "UARTEnvironmentProvider.h"

#include "configuration/Configuration.h"
#include "configuration/StatsAuditSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"

UARTEnvironmentProvider::UARTEnvironmentProvider(CoreEnvironment &environment, QObject *parent)
    : QObject(parent)
    , m_pEnvironment(&environment)
{
    connect(
        m_pEnvironment, &CoreEnvironment::configurationChanged, this, &UARTEnvironmentProvider::onConfigurationChanged);
    onConfigurationChanged();
}

void UARTEnvironmentProvider::onConfigurationChanged()
{
    Configuration *configuration = m_pEnvironment->configuration();
    if (!configuration)
        return;
    disconnect(m_interventionStarted);
    disconnect(m_interventionFinished);
    connect(configuration->statsAuditSettings(), &StatsAuditSettings::auditProtocolChanged, this,
        &UARTEnvironmentProvider::updateUartEnabledFeatures, Qt::UniqueConnection);
    if (Machine *machine = m_pEnvironment->machine()) {
        connect(machine, &Machine::isSelectionQrCodeActiveChanged, this,
            &UARTEnvironmentProvider::updateUartEnabledFeatures, Qt::UniqueConnection);
        m_interventionStarted = connect(machine, &Machine::technicalInterventionStarted, this,
            [this] { emit underTechnicalInterventionChanged(true); });
        m_interventionFinished = connect(machine, &Machine::technicalInterventionFinished, this,
            [this] { emit underTechnicalInterventionChanged(false); });
    }
    updateUartEnabledFeatures();
}

void UARTEnvironmentProvider::updateUartEnabledFeatures()
{
    Configuration *configuration = m_pEnvironment->configuration();
    if (!configuration)
        return;
    Machine const *machine = m_pEnvironment->machine();
    emit featureEnabled(UARTFeatureSelectionQrCode, machine && machine->isSelectionQrCodeActive());
    emit featureEnabled(UARTFeatureTivra, zttools::envvar::EnvVars::Tivra());
    emit featureEnabled(UARTFeatureAudit, configuration->statsAuditSettings()->auditProtocol() != 0);
}
