#pragma once

#include "ztcore_export.h"

#include <QString>

// Where an image reference points: into the program's resources, to an image stored in the configuration
// database (behind an image provider's URL prefix) or to a file. Case-sensitive prefix tests only.
class ZTCORE_EXPORT StoredImageManager
{
public:
    StoredImageManager() = delete;

    static bool isImageInResources(QString const &image);
    static bool isImageInDatabase(QString const &image, QString const &providerPrefix);
    static bool isImageInFile(QString const &image, QString const &providerPrefix);
};
