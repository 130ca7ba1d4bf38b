#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// What the media pages show of the medium the technician points at: name, path, picture size, playing
// time and file size.
class ZTCORE_EXPORT PreviewHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY videoChanged)
    Q_PROPERTY(QString filePath READ filePath NOTIFY videoChanged)
    Q_PROPERTY(int width READ width NOTIFY videoChanged)
    Q_PROPERTY(int height READ height NOTIFY videoChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY videoChanged)
    Q_PROPERTY(qint64 size READ size NOTIFY videoChanged)

public:
    explicit PreviewHelper(QObject *parent = nullptr);
    ~PreviewHelper() override;

    QString name() const { return m_name; }
    QString filePath() const { return m_filePath; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    qint64 duration() const { return m_duration; }
    qint64 size() const { return m_size; }

public slots:
    void updatePreviewInfos(QString filePath);
    void generateVideoThumbnail(QString filePath);

signals:
    void videoChanged();

private:
    QString m_name = QStringLiteral("no name");
    QString m_filePath;
    int m_width = 0;
    int m_height = 0;
    qint64 m_duration = 0;
    qint64 m_size = 0;
};
