#include "monitoring/MonitoringTools.h"

MonitoringTools::MonitoringTools(QObject *parent)
    : QObject(parent)
{
}

MonitoringTools::~MonitoringTools() = default;
