/*
 * Classifies image references by their text alone; whatever fails both prefix tests counts as a
 * file, even if no such file exists.
 */
#include "StoredImageManager.h"

bool StoredImageManager::isImageInResources(QString const &image) { return image.startsWith(QLatin1String("qrc:/")); }

bool StoredImageManager::isImageInDatabase(QString const &image, QString const &providerPrefix)
{
    return image.startsWith(providerPrefix);
}

bool StoredImageManager::isImageInFile(QString const &image, QString const &providerPrefix)
{
    return !isImageInResources(image) && !isImageInDatabase(image, providerPrefix);
}
