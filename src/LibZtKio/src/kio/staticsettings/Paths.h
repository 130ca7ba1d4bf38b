/*
 * Names places on disk as plain strings through pure virtual getters, with no setter and no change
 * signal. The class itself touches no file: it neither creates a folder nor checks that one
 * exists.
 */
#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QString>

namespace kio {
namespace staticsettings {

// The machine's folders and files that remote services use; a folder ends with "/".
class ZTKIO_EXPORT Paths : public QObject
{
    Q_OBJECT

public:
    explicit Paths(QObject *parent)
        : QObject(parent)
    {
    }

    // Because a folder already ends with a slash, a file name is appended directly: "/x/" and
    // "a.png" give "/x/a.png". Each getter here is pure, so an implementation must override them
    // all before it can be instantiated; one added here has to be added there too.
    virtual QString playlistImages() const = 0;
    virtual QString playlistVideos() const = 0;
    virtual QString downloadedPlaylistImages() const = 0;
    virtual QString downloadedPlaylistVideos() const = 0;
    virtual QString downloadedLogos() const = 0;
    virtual QString downloadedIcons() const = 0;
    virtual QString downloadedSystemUpdate() const = 0;
    virtual QString downloadedApplicationUpdate() const = 0;
    virtual QString downloadedConfigurationGroup() const = 0;
    virtual QString configurationGroupUncompressed() const = 0;
    virtual QString downloadedCompleteBackup() const = 0;
    virtual QString completeBackupUncompressed() const = 0;
    virtual QString downloadedUiUpdate() const = 0;
    virtual QString customizationsPath() const = 0;
    virtual QString webUiCustomizationsPath() const = 0;
    virtual QString downloadTemporaries() const = 0;
    virtual QString credits() const = 0;
    virtual QString applicationUpdateAtNextBoot() const = 0;
    virtual QString tavlo() const = 0;
    virtual QString vorna() const = 0;
    virtual QString logs() const = 0;
    virtual QString sales() const = 0;
    virtual QString nimbexPersistentDir() const = 0;
    virtual QString nimbexDir() const = 0;
    virtual QString machineFactorySettingsFile() const = 0;
    virtual QString grivoLinkPersistentDir() const = 0;
    virtual QString grivoLinkActivationDataFile() const = 0;
};

} // namespace staticsettings
} // namespace kio
