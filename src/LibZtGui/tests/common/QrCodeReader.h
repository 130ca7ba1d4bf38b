#pragma once

#include <QImage>
#include <QString>

// The text zbarimg reads from the QR code of a picture (the last line break cut); empty when it reads none.
QString readQrCode(QImage const &picture);
