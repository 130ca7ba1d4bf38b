#include "guimodule/GuiModule.h"

void GuiModule::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
}
