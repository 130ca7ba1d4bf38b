#pragma once

#include "ztcore_export.h"

#include <QObject>

// System monitoring: the machine's system information and diagnostic commands.
class ZTCORE_EXPORT MonitoringTools : public QObject
{
    Q_OBJECT

public:
    explicit MonitoringTools(QObject *parent = nullptr);
    ~MonitoringTools() override;
};
