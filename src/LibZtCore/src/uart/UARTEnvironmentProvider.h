#pragma once

#include "uart/UARTSupportedFeature.h"
#include "ztcore_export.h"

#include <QObject>

// Reports which features want the spare serial line and whether a technical intervention is under way.
class ZTCORE_EXPORT UARTEnvironmentProvider : public QObject
{
    Q_OBJECT

public:
    using Feature = UARTSupportedFeature;

    explicit UARTEnvironmentProvider(QObject *parent = nullptr);

signals:
    void featureEnabled(Feature feature, bool enabled);
    void underTechnicalInterventionChanged(bool underTechnicalIntervention);
};
