#include "guienvironment/GuiEnvironment.h"

#include "settings/GuiSettings.h"

#include <QBuffer>
#include <QImage>

GuiEnvironment::GuiEnvironment(HardwareEnvironment::MachineModel model, GuiSettings *settings)
    : CoreEnvironment(model, settings)
{
}

GuiEnvironment::~GuiEnvironment() = default;

bool GuiEnvironment::resizeImage(QByteArray &base64Image, int width, int height)
{
    QImage image;
    if (width <= 0 || height <= 0 || !image.loadFromData(QByteArray::fromBase64(base64Image)))
        return false;
    if (image.width() <= width && image.height() <= height)
        return false;
    QImage const scaled = image.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, "PNG"))
        return false;
    base64Image = png.toBase64();
    return true;
}
