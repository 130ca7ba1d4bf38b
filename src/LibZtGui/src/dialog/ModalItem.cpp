#include "dialog/ModalItem.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace gui {
namespace dialog {

ModalItem::ModalItem(QQuickItem *parent)
    : QQuickItem(parent)
{
}

bool ModalItem::opacityEquals(float a, float b)
{
    return std::fabs(a - b) * 100000.F <= std::min(std::fabs(a), std::fabs(b));
}

void ModalItem::setModalMaskColor(QColor const &color)
{
    if (color == m_modalMaskColor)
        return;
    m_modalMaskColor = color;
    emit modalMaskColorChanged();
}

void ModalItem::setModalMaskOpacity(float opacity)
{
    qWarning("Floating point comparison needs context sanity check");
    if (opacityEquals(m_modalMaskOpacity, opacity))
        return;
    m_modalMaskOpacity = opacity;
    emit modalMaskOpacityChanged();
}

void ModalItem::setAnimateDialog(bool animate)
{
    if (animate == m_animateDialog)
        return;
    m_animateDialog = animate;
    emit animateDialogChanged();
}

void ModalItem::setModalityLevel(ModalityLevel level)
{
    if (level == m_modalityLevel)
        return;
    m_modalityLevel = level;
    emit modalityLevelChanged();
}

} // namespace dialog
} // namespace gui
