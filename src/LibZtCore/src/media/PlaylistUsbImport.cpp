#include "media/PlaylistUsbImport.h"

PlaylistUsbImport::PlaylistUsbImport(FileSystemUtility *fileSystemUtility, QObject *parent)
    : QObject(parent)
    , m_pFileSystemUtility(fileSystemUtility)
{
}

PlaylistUsbImport::~PlaylistUsbImport() = default;
