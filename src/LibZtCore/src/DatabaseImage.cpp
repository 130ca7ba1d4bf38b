#include "DatabaseImage.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {

QString const defaultImageTitle = QStringLiteral("Image");

} // namespace

QUrl const DatabaseImage::emptyUrl = QUrl(QStringLiteral("://"), QUrl::TolerantMode);

QMap<DatabaseImageProviderModel::ImageType, QString> const DatabaseImage::imageTitles {
    { DatabaseImageProviderModel::ProductImage, QStringLiteral("Product Image") },
    { DatabaseImageProviderModel::ErogationImage, QStringLiteral("Erogation Image") },
    { DatabaseImageProviderModel::AdditionalImage, QStringLiteral("Additional Image") },
};

QSet<DatabaseImageProviderModel::ImageType> const DatabaseImage::optionalImages {
    DatabaseImageProviderModel::AdditionalImage
};

DatabaseImage::DatabaseImage(DatabaseImageProviderModel const &model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
}

bool DatabaseImage::empty() const { return m_url.isEmpty() || m_url == emptyUrl; }

QString DatabaseImage::imageTitle() const { return imageTitles.value(m_model.imageType, defaultImageTitle); }

bool DatabaseImage::optional() const { return optionalImages.contains(m_model.imageType); }

bool DatabaseImage::setUrl(QUrl const &url)
{
    if (m_url == url)
        return false;
    m_url = url;
    emit imageChanged();
    return true;
}

bool DatabaseImage::setUrl(QString const &url)
{
    QUrl const parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid()) {
        LogFormatter(LogLevel::Error).log(Log::Beverage) << Q_FUNC_INFO << "Wrong url format:" << url;
        return false;
    }
    return setUrl(parsed);
}

void DatabaseImage::clear() { setUrl(emptyUrl); }

QUrl DatabaseImage::urlFromDatabaseProvider(int dbId) const
{
    return QUrl(
        m_model.prefix + QString::number(dbId) + QLatin1Char('.') + QString::number(m_revision), QUrl::TolerantMode);
}

void DatabaseImage::updateUrlBasedOnDbId(int dbId) { setUrl(urlFromDatabaseProvider(dbId)); }

void DatabaseImage::updateData(DatabaseImage const &other)
{
    m_revision = other.m_revision;
    setUrl(other.m_url);
}
