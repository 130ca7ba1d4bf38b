/*
 * Relays the inner code's data change as its own signal, so a listener needs only this object.
 */
#include "usermanual/QRCodeWithTitle.h"

QRCodeWithTitle::QRCodeWithTitle(QObject *parent)
    : QObject(parent)
{
    connect(&m_code, &QrCode::dataChanged, this, &QRCodeWithTitle::qrCodeDataChanged);
}

QRCodeWithTitle::QRCodeWithTitle(QString const &title, QString const &data, QObject *parent)
    : QRCodeWithTitle(parent)
{
    // Nobody can be listening yet, so no signal.
    m_title = title;
    m_code.setData(data);
}

void QRCodeWithTitle::setTitle(QString const &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}
