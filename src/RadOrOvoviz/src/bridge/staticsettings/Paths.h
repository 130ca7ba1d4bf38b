#pragma once

#include "kio/staticsettings/Paths.h"
#include "ztbridge_export.h"

namespace bridge {
namespace staticsettings {

// The folders and files of the path table that remote services use; the download folders are created on
// first use.
class ZTBRIDGE_EXPORT Paths : public kio::staticsettings::Paths
{
    Q_OBJECT

public:
    static QString const DownloadedMediasRelativePath;
    // The board's update folder of the older system keys.
    static QString const FixedUpdateAtNextBootFolder;

    explicit Paths(QObject *parent);

    QString playlistImages() const override;
    QString playlistVideos() const override;
    QString downloadedPlaylistImages() const override;
    QString downloadedPlaylistVideos() const override;
    QString downloadedLogos() const override;
    QString downloadedIcons() const override;
    QString downloadedSystemUpdate() const override;
    QString downloadedApplicationUpdate() const override;
    QString downloadedConfigurationGroup() const override;
    QString configurationGroupUncompressed() const override;
    QString downloadedCompleteBackup() const override;
    QString completeBackupUncompressed() const override;
    QString downloadedUiUpdate() const override;
    QString customizationsPath() const override;
    QString webUiCustomizationsPath() const override;
    QString downloadTemporaries() const override;
    QString credits() const override;
    QString applicationUpdateAtNextBoot() const override;
    QString tavlo() const override;
    QString vorna() const override;
    QString logs() const override;
    QString sales() const override;
    QString nimbexPersistentDir() const override;
    QString nimbexDir() const override;
    QString machineFactorySettingsFile() const override;
    QString grivoLinkPersistentDir() const override;
    QString grivoLinkActivationDataFile() const override;

    // Creates the folder with its parents when missing; the folder comes back whatever the creation did.
    QString createIfMissing(QString const &folder) const;
};

} // namespace staticsettings
} // namespace bridge
