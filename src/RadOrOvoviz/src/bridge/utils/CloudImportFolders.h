#pragma once

#include "ztbridge_export.h"

#include <QString>
#include <QStringList>

namespace bridge {
namespace utils {

// Where the cloud services put what they download for the machine to import.
struct CloudImportFolders
{
    QString configurationGroup;
    QString configurationGroupUncompressed;
    QString completeBackup;
    QString completeBackupUncompressed;

    QStringList configurationGroupFolders() const { return { configurationGroup, configurationGroupUncompressed }; }
    QStringList completeBackupFolders() const { return { completeBackup, completeBackupUncompressed }; }
};

// The four folders below the path table's software folder, each ending with "/"; nothing is created.
ZTBRIDGE_EXPORT CloudImportFolders cloudImportFolders();

// True when the file exists and its canonical path (links resolved) lies inside one of the existing folders.
ZTBRIDGE_EXPORT bool isInsideFolders(QString const &file, QStringList const &folders);

} // namespace utils
} // namespace bridge
