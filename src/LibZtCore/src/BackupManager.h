#pragma once

#include "ztcore_export.h"

#include <QObject>

// Exports and imports of backups.
class ZTCORE_EXPORT BackupManager : public QObject
{
    Q_OBJECT

public:
    explicit BackupManager(QObject *parent = nullptr);
    ~BackupManager() override;
};
