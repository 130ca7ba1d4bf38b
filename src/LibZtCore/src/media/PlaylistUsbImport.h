#pragma once

#include "ztcore_export.h"

#include <QObject>

class FileSystemUtility;

// The import of video playlists from USB storage, working on the given file-system utility.
class ZTCORE_EXPORT PlaylistUsbImport : public QObject
{
    Q_OBJECT

public:
    // The utility is not owned.
    explicit PlaylistUsbImport(FileSystemUtility *fileSystemUtility, QObject *parent = nullptr);
    ~PlaylistUsbImport() override;

    FileSystemUtility *fileSystemUtility() const { return m_pFileSystemUtility; }

private:
    FileSystemUtility *m_pFileSystemUtility;
};
