#pragma once

#include "ztcore_export.h"

#include <QObject>

// The core's one file-system object: folders, files, USB storage, media and archives.
class ZTCORE_EXPORT FileSystemUtility : public QObject
{
    Q_OBJECT

public:
    explicit FileSystemUtility(QObject *parent = nullptr);
    ~FileSystemUtility() override;
};
