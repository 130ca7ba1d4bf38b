#include "database/BackupManager.h"

BackupManager::BackupManager(QObject *parent)
    : QObject(parent)
{
}

BackupManager::~BackupManager() = default;
