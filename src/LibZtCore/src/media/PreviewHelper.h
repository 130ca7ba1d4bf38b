/*
 * Keeps the last media information read for one video as read-only properties for QML.
 * updatePreviewInfos() replaces all six values together, and videoChanged() then makes the
 * bindings read them again.
 */
#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The technician menu's preview of one video file: name, address, resolution, duration and size.
class ZTCORE_EXPORT PreviewHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY videoChanged)
    Q_PROPERTY(QString filePath READ filePath NOTIFY videoChanged)
    Q_PROPERTY(int width READ width NOTIFY videoChanged)
    Q_PROPERTY(int height READ height NOTIFY videoChanged)
    Q_PROPERTY(QString duration READ duration NOTIFY videoChanged)
    Q_PROPERTY(int size READ size NOTIFY videoChanged)

public:
    explicit PreviewHelper(QObject *parent = nullptr);
    ~PreviewHelper() override;

    QString name() const { return m_name; }
    QString filePath() const { return m_filePath; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    QString duration() const { return m_duration; }
    // KiB.
    int size() const { return m_size; }

public slots:
    [[nodiscard]] bool updatePreviewInfos(QString const &filePath);
    QString generateVideoThumbnail(QString const &filePath);

signals:
    // Goes out on each update, even when the new values equal the old ones.
    void videoChanged();

private:
    // Shown until the first update stores a file name; the other fields start empty or zero.
    QString m_name = QStringLiteral("no name");
    QString m_filePath;
    int m_width = 0;
    int m_height = 0;
    QString m_duration;
    int m_size = 0;
};
