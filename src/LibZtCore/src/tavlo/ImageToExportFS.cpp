#include "tavlo/ImageToExportFS.h"

#include "DatabaseImageProviderModel.h"
#include "configuration/CoreSettings.h"
#include "coreenvironment/CoreEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace tavlo {

ImageToExportFS::ImageToExportFS(
    QString const &path, std::set<Resolution> const &resolutions, QString const &temporaryFolder)
    : m_path(path)
    , m_resolutions(resolutions)
    , m_temporaryFolder(temporaryFolder)
{
}

bool ImageToExportFS::exportImage(QString const &folder) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Can't open image file" << m_path;
        return false;
    }
    QByteArray const bytes = file.readAll();
    file.close();
    QString const destination = computeDstFileName(folder, bytes, QFileInfo(m_path).suffix());
    if (!copyReplacing(Q_FUNC_INFO, m_path, destination))
        return false;
    QImage image;
    if (!image.loadFromData(bytes)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Failed loading image from data, src image" << m_path;
        return false;
    }
    // Ascending order; sizes at least as large as the picture in both directions are left out.
    for (Resolution const &resolution : m_resolutions) {
        if ((image.width() > resolution.width || image.height() > resolution.height)
            && !exportResized(image, resolution, folder))
            return false;
    }
    return true;
}

bool ImageToExportFS::exportResized(QImage const &image, Resolution const &resolution, QString const &folder) const
{
    QImage const resized
        = image.scaled(resolution.width, resolution.height, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (resized.isNull()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Failed resizing image" << m_path << "to resolution"
            << QStringLiteral("%1x%2").arg(resolution.width).arg(resolution.height).toUtf8().constData();
        return false;
    }
    QString const extension = QFileInfo(m_path).suffix();
    QString const temporary = m_temporaryFolder + QDir::separator() + QStringLiteral("tavlo.") + extension;
    if (m_temporaryFolder.isEmpty() || !resized.save(temporary)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed saving temp file" << temporary;
        return false;
    }
    QFile file(temporary);
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed opening tmp file" << temporary;
        QFile::remove(temporary);
        return false;
    }
    QString const destination = computeDstFileName(folder, file.readAll(), extension);
    file.close();
    bool const copied = copyReplacing(Q_FUNC_INFO, temporary, destination);
    QFile::remove(temporary);
    return copied;
}

std::set<ImageToExportFS::Resolution> ImageToExportFS::displayResolutions()
{
    std::set<Resolution> resolutions;
    CoreSettings const *settings = gCoreEnv ? gCoreEnv->coreSettings() : nullptr;
    if (!settings)
        return resolutions;
    for (QSize const &size : { settings->maxImageSize(DatabaseImageProviderModel::ErogationImage),
             settings->maxImageSize(DatabaseImageProviderModel::NutritionalImage),
             settings->maxImageSize(DatabaseImageProviderModel::CategoryImage), settings->maxImageSize() })
        resolutions.insert(Resolution { size.width(), size.height() });
    return resolutions;
}

QVector<ImageToExport *> ImageToExportFS::getImagesToExport(QString const &temporaryFolder)
{
    QVector<ImageToExport *> images;
    if (!::path)
        return images;
    std::set<Resolution> const resolutions = displayResolutions();
    QDirIterator files(::path->imagesFolderPath(), { QStringLiteral("*.png"), QStringLiteral("*.jpg") },
        QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext())
        images.append(new ImageToExportFS(QFileInfo(files.next()).absoluteFilePath(), resolutions, temporaryFolder));
    return images;
}

} // namespace tavlo
