#pragma once

#include "uart/UARTEnvironmentProvider.h"
#include "uart/UARTSupportedFeature.h"
#include "ztcore_export.h"

#include <QObject>

#include <memory>
#include <set>

// The one owner of the spare serial line: of the features its provider reports as wanted, the first of Tivra,
// selection by QR code and audit is active. The users of the line ask it before they open the line.
class ZTCORE_EXPORT UARTManager : public QObject
{
    Q_OBJECT

public:
    using Feature = UARTSupportedFeature;

    UARTManager(std::unique_ptr<UARTEnvironmentProvider> provider, QObject *parent = nullptr);
    ~UARTManager() override;

    // The provider it owns; null when it was given none.
    UARTEnvironmentProvider *provider() const { return m_pProvider.get(); }
    UARTSupportedFeature activeFeature() const { return m_activeFeature; }
    // Emits activeFeatureChanged only for a new value.
    void setActiveFeature(UARTSupportedFeature feature);
    bool isFeatureEnabled(UARTSupportedFeature feature) const;
    // Recorded; the choice of the active feature does not depend on it.
    bool isUnderTechnicalIntervention() const { return m_underTechnicalIntervention; }

signals:
    void activeFeatureChanged();

private slots:
    void setFeatureEnabled(Feature feature, bool enabled);
    void setUnderTechnicalIntervention(bool underIntervention);
    void updateActiveFeature();

private:
    std::unique_ptr<UARTEnvironmentProvider> m_pProvider;
    UARTSupportedFeature m_activeFeature = UARTFeatureNone;
    std::set<UARTSupportedFeature> m_enabledFeatures;
    bool m_underTechnicalIntervention = false;
};
