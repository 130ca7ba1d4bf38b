#include "statistics/AuditDevicesManager.h"

AuditDevicesManager::AuditDevicesManager(QObject *parent)
    : QObject(parent)
    , m_pAuditInterface(std::make_unique<AuditUartInterface>())
{
}

AuditDevicesManager::~AuditDevicesManager() = default;

bool AuditDevicesManager::initFromSettings() { return true; }

void AuditDevicesManager::addTelemetryEvent(QVariantMap const &event) { m_telemetryEvents.append(event); }
