#include "bridge/utils/DownloadFolders.h"

#include "Path.h"

namespace bridge {
namespace utils {

QString downloadedMediasRelativePath() { return QStringLiteral("playlistMedia/"); }

DownloadFolders downloadFolders()
{
    Path const *const table = Path::instance();
    DownloadFolders result;
    result.playlistImages = table->imagesFolderPath() + downloadedMediasRelativePath();
    result.playlistVideos = table->videosFolderPath() + downloadedMediasRelativePath();
    result.logos = table->imagesFolderPath() + QStringLiteral("assets/");
    result.icons = table->imagesFolderPath() + QStringLiteral("cloud-icons/");
    return result;
}

} // namespace utils
} // namespace bridge
