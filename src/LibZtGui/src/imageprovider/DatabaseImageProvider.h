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
    // no configuration or no readable picture.
    QPixmap requestPixmap(QString const &id, QSize *size, QSize const &requestedSize) override;

    DatabaseImageProviderModel const &model() const { return m_model; }

private:
    DatabaseImageProviderModel const m_model;
};
