#include "banner/Banner.h"

namespace gui {
namespace banner {

Banner::Banner(QQuickItem *parent)
    : QQuickItem(parent)
{
    setVisible(false);
}

core::banner::BannerEntity *Banner::nextEntity() const
{
    int const length = quantity();
    return length > 0 ? getEntity((m_currentIndex + 1) % length) : nullptr;
}

core::banner::BannerEntity *Banner::getEntity(int index) const { return m_model ? m_model->getEntity(index) : nullptr; }

void Banner::setModel(core::banner::BannerModel *model)
{
    if (m_model == model)
        return;
    disconnect(m_modelDestroyed);
    m_model = model;
    if (m_model)
        m_modelDestroyed = connect(m_model, &QObject::destroyed, this, [this] { setModel(nullptr); });
    m_currentIndex = 0;
    setVisible(m_model != nullptr);
    emit modelChanged();
    emit entityChanged();
    emit quantityChanged();
}

void Banner::goNext()
{
    int const length = quantity();
    m_currentIndex = length > 0 ? (m_currentIndex + 1) % length : 0;
    emit entityChanged();
}

} // namespace banner
} // namespace gui
