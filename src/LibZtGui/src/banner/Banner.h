#pragma once

#include "banner/BannerEntity.h"
#include "banner/BannerModel.h"
#include "ztgui_export.h"

#include <QMetaObject>
#include <QQuickItem>

namespace gui {
namespace banner {

// Shows the entities of one banner model one after the other: QML draws the current and the next entity inside
// it and calls goNext to advance. Hidden while it has no model. It does not follow changes inside the model.
class ZTGUI_EXPORT Banner : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(core::banner::BannerEntity *currentEntity READ currentEntity NOTIFY entityChanged)
    Q_PROPERTY(core::banner::BannerEntity *nextEntity READ nextEntity NOTIFY entityChanged)
    Q_PROPERTY(core::banner::BannerModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int quantity READ quantity NOTIFY quantityChanged)

public:
    explicit Banner(QQuickItem *parent = nullptr);

    core::banner::BannerEntity *currentEntity() const { return getEntity(m_currentIndex); }
    core::banner::BannerEntity *nextEntity() const;
    core::banner::BannerModel *model() const { return m_model; }
    void setModel(core::banner::BannerModel *model);
    int quantity() const { return m_model ? m_model->length() : 0; }

    // The model's entity at that index; null without a model or outside it.
    core::banner::BannerEntity *getEntity(int index) const;

    Q_INVOKABLE void goNext();

signals:
    void modelChanged();
    void entityChanged();
    void quantityChanged();

private:
    int m_currentIndex = 0;
    core::banner::BannerModel *m_model = nullptr;
    // A model destroyed while shown reads as no model.
    QMetaObject::Connection m_modelDestroyed;
};

} // namespace banner
} // namespace gui
