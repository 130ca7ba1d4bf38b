#include "guicustomization/GuiCustomizationImageProvider.h"

#include "guicustomization/GuiCustomization.h"
#include "guicustomization/GuiCustomizationImageIndex.h"
#include "guienvironment/GuiEnvironment.h"

#include <QImage>

GuiCustomizationImageProvider::GuiCustomizationImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
}

QPixmap GuiCustomizationImageProvider::requestPixmap(QString const &id, QSize *, QSize const &)
{
    GuiCustomization const *customization = gGuiEnv ? gGuiEnv->guiCustomization() : nullptr;
    if (!customization)
        return QPixmap();
    return QPixmap::fromImage(QImage::fromData(QByteArray::fromBase64(customization->getImage(id))));
}
