#pragma once

#include "DatabaseImageProviderModel.h"
#include "ztgui_export.h"

#include <QQuickImageProvider>

// Serves one kind of picture that the current configuration stores as base64 text. Ids are
// "[path/]<record id>.<revision>"; the revision only makes QML ask again after a change.
class ZTGUI_EXPORT DatabaseImageProvider : public QQuickImageProvider
{
public:
    explicit DatabaseImageProvider(DatabaseImageProviderModel const &model);

    // The stored picture at its own size; a transparent 10 x 10 pixmap (size left untouched) when there is
    // no configuration or no readable picture. Safe on the engine's loader thread.
    QPixmap requestPixmap(QString const &id, QSize *size, QSize const &requestedSize) override;

    DatabaseImageProviderModel const &model() const { return m_model; }

private:
    static QByteArray storedPicture(DatabaseImageProviderModel const &model, int record);
    // The stored text, always read on the main thread; empty when it cannot be read.
    QByteArray storedPictureFromMainThread(int record) const;

    DatabaseImageProviderModel const m_model;
};
