#pragma once

#include "DatabaseImageProviderModel.h"
#include "ztcore_export.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

// One picture of a persisted object, stored in the configuration database and shown through the image
// provider of its descriptor. The revision changes the address each time a new file is stored, so that
// QML's image cache fetches the picture again.
class ZTCORE_EXPORT DatabaseImage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY imageChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY imageChanged)
    Q_PROPERTY(QString imageTitle READ imageTitle CONSTANT)
    Q_PROPERTY(bool optional READ optional CONSTANT)

public:
    DatabaseImage(DatabaseImageProviderModel const &model, QObject *parent);

    // The address meaning "no picture".
    static QUrl const emptyUrl;
    static QMap<DatabaseImageProviderModel::ImageType, QString> const imageTitles;
    // Kinds of picture that may be removed.
    static QSet<DatabaseImageProviderModel::ImageType> const optionalImages;

    QUrl url() const { return m_url; }
    bool empty() const;
    QString imageTitle() const;
    bool optional() const;
    int revision() const { return m_revision; }
    DatabaseImageProviderModel const &model() const { return m_model; }

    // True when the address changed.
    bool setUrl(QUrl const &url);
    // Refuses a text that is no valid URL.
    Q_INVOKABLE bool setUrl(QString const &url);
    Q_INVOKABLE void clear();

    // The address of the picture stored in the row dbId.
    QUrl urlFromDatabaseProvider(int dbId) const;
    void updateUrlBasedOnDbId(int dbId);
    // Takes over the revision and the address of another image.
    void updateData(DatabaseImage const &other);
    // Called when a new picture file has been stored for this image.
    void incrementRevision() { ++m_revision; }

signals:
    void imageChanged();

private:
    DatabaseImageProviderModel const &m_model;
    QUrl m_url;
    int m_revision = 0;
};
