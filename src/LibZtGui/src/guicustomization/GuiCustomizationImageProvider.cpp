#include "guicustomization/GuiCustomizationImageProvider.h"

GuiCustomizationImageProvider::GuiCustomizationImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}
