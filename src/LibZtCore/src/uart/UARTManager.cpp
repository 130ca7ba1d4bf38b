#include "UARTManager.h"

UARTManager::UARTManager(std::unique_ptr<UARTEnvironmentProvider> provider, QObject *parent)
    : QObject(parent)
    , m_pProvider(std::move(provider))
{
    if (m_pProvider) {
        connect(m_pProvider.get(), &UARTEnvironmentProvider::featureEnabled, this, &UARTManager::setFeatureEnabled);
        connect(m_pProvider.get(), &UARTEnvironmentProvider::underTechnicalInterventionChanged, this,
            &UARTManager::setUnderTechnicalIntervention);
    }
    updateActiveFeature();
}

UARTManager::~UARTManager() = default;

void UARTManager::setActiveFeature(UARTSupportedFeature feature)
{
    if (feature == m_activeFeature)
        return;
    m_activeFeature = feature;
    emit activeFeatureChanged();
}

bool UARTManager::isFeatureEnabled(UARTSupportedFeature feature) const { return m_enabledFeatures.count(feature) != 0; }

void UARTManager::setFeatureEnabled(Feature feature, bool enabled)
{
    if (feature == UARTFeatureNone)
        return;
    if (enabled)
        m_enabledFeatures.insert(feature);
    else
        m_enabledFeatures.erase(feature);
    updateActiveFeature();
}

void UARTManager::setUnderTechnicalIntervention(bool underIntervention)
{
    if (underIntervention == m_underTechnicalIntervention)
        return;
    m_underTechnicalIntervention = underIntervention;
    updateActiveFeature();
}

void UARTManager::updateActiveFeature()
{
    for (UARTSupportedFeature feature : { UARTFeatureTivra, UARTFeatureSelectionQrCode, UARTFeatureAudit }) {
        if (isFeatureEnabled(feature)) {
            setActiveFeature(feature);
            return;
        }
    }
    setActiveFeature(UARTFeatureNone);
}
