#include "ImageValidator.h"

#include <QFile>

ImageValidator::ImageValidator(QObject *parent)
    : QObject(parent)
{
}

QUrl ImageValidator::validatedUrl(QString address)
{
    if (address.isEmpty())
        return QUrl();
    if (address.indexOf(QLatin1Char('.'), 1) < 0 || !address.startsWith(QLatin1String("qrc:")))
        return QUrl();
    QString const resourcePath = QString(address).remove(QStringLiteral("qrc"));
    if (!QFile::exists(resourcePath))
        return QUrl();
    return QUrl(address, QUrl::TolerantMode);
}
