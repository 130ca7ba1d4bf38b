/*
 * Turns the text of an image id into a monochrome QR code, with colours swapped when the id ends
 * in ?inverted. requestImage() splits off that suffix, lets generateImage() draw one pixel per
 * module and then scales the result to the requested size. Without BUILD_QRCODE, any non-empty
 * text gives a null image.
 */
#include "imageprovider/QrCodeImageProvider.h"

#include "Log.h"
#include "LogFormatter.h"

#if defined(BUILD_QRCODE)
#include <qrencode.h>

#include <memory>
#endif

namespace {

// Colour indexes of the monochrome images: 0 black, 1 white.
constexpr uint Dark = 0;
constexpr uint Light = 1;

QImage monochrome(int side, bool inverted)
{
    QImage image(side, side, QImage::Format_Mono);
    image.setColorCount(2);
    image.setColor(Dark, qRgb(0, 0, 0));
    image.setColor(Light, qRgb(255, 255, 255));
    // For this format fill() and setPixel() take a colour index, not a colour.
    image.fill(inverted ? Dark : Light);
    return image;
}

#if defined(BUILD_QRCODE)
// Width in modules of the empty border on each side, which scanners need to find the code.
constexpr int QuietZone = 4;

struct QrCodeDeleter
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};
#endif

} // namespace

QrCodeImageProvider::QrCodeImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage QrCodeImageProvider::requestImage(QString const &id, QSize *size, QSize const &requestedSize)
{
    // Any other text after a question mark stays part of the content, so a web address with a
    // query is encoded whole.
    int const mark = id.lastIndexOf(QLatin1Char('?'));
    QString const suffix = mark >= 1 ? id.mid(mark + 1) : QString();
    bool const inverted = suffix == QLatin1String("inverted");
    QImage image = generateImage(inverted ? id.left(mark) : id, inverted);
    // The code is square, so a request for 200 x 100 gives 100 x 100. Fast scaling keeps the edges
    // hard, without grey pixels.
    if (requestedSize.width() >= 0 && requestedSize.height() >= 0)
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = image.size();
    return image;
}

QImage QrCodeImageProvider::generateImage(QString const &text, bool inverted)
{
    if (text.isEmpty())
        return monochrome(1, inverted);
#if defined(BUILD_QRCODE)
    QByteArray const bytes = text.toUtf8();
    // Version 0 lets the library choose the smallest symbol that fits; null means that encoding
    // failed, for instance on too much data.
    std::unique_ptr<QRcode, QrCodeDeleter> const code(
        QRcode_encodeData(bytes.size(), reinterpret_cast<unsigned char const *>(bytes.constData()), 0, QR_ECLEVEL_M));
    if (!code) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": Cannot encode a QR code of" << bytes.size() << "bytes";
        return QImage();
    }
    int const modules = code->width;
    // A code 21 modules wide gives an image of 29 x 29 pixels.
    QImage image = monochrome(modules + 2 * QuietZone, inverted);
    uint const dark = inverted ? Light : Dark;
    for (int y = 0; y < modules; ++y) {
        unsigned char const *row = code->data + y * modules;
        for (int x = 0; x < modules; ++x) {
            // Bit 0 of each byte is the module's colour, 1 for dark.
            if (row[x] & 1)
                image.setPixel(x + QuietZone, y + QuietZone, dark);
        }
    }
    return image;
#else
    Q_UNUSED(inverted)
    LogFormatter(LogLevel::Warning).log(Log::Global)
        << Q_FUNC_INFO << "BUILD_QRCODE is not set for this machine, can't generate QRCode image";
    return QImage();
#endif
}
