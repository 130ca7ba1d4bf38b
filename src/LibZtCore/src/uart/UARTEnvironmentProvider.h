#pragma once

#include "uart/UARTSupportedFeature.h"
#include "ztcore_export.h"

#include <QMetaObject>
#include <QObject>

class CoreEnvironment;

// Watches the configuration and the machine and reports which features want the spare serial line, and
// whether a technical intervention is under way.
class ZTCORE_EXPORT UARTEnvironmentProvider : public QObject
{
    Q_OBJECT

public:
    using Feature = UARTSupportedFeature;

    explicit UARTEnvironmentProvider(CoreEnvironment &environment, QObject *parent = nullptr);

signals:
    void featureEnabled(Feature feature, bool enabled);
    void underTechnicalInterventionChanged(bool underTechnicalIntervention);

private slots:
    void onConfigurationChanged();
    void updateUartEnabledFeatures();

private:
    CoreEnvironment *m_pEnvironment;
    QMetaObject::Connection m_interventionStarted;
    QMetaObject::Connection m_interventionFinished;
};
