#pragma once

#include "ztbridge_export.h"

#include <QString>
#include <QStringList>

namespace bridge {
namespace utils {

// The folders where remote services put downloaded media: playlist images, playlist videos, logos, icons.
struct DownloadFolders
{
    QString playlistImages;
    QString playlistVideos;
    QString logos;
    QString icons;

    QStringList all() const { return { playlistImages, playlistVideos, logos, icons }; }
};

// The relative folder of downloaded playlist media below the images and the videos folders.
ZTBRIDGE_EXPORT QString downloadedMediasRelativePath();

// From the path table as it is now.
ZTBRIDGE_EXPORT DownloadFolders downloadFolders();

} // namespace utils
} // namespace bridge
