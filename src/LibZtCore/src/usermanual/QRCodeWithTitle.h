/*
 * Pairs a title with an inner QrCode for QML: the title lives here, while the text is read from
 * and written to that code, whose change signal is passed on.
 */
#pragma once

#include "qrcode/QrCode.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

// One code of the user manual: a title and the text its QR code encodes.
class ZTCORE_EXPORT QRCodeWithTitle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString qrCodeData READ qrCodeData WRITE setQrCodeData NOTIFY qrCodeDataChanged)

public:
    explicit QRCodeWithTitle(QObject *parent = nullptr);
    QRCodeWithTitle(QString const &title, QString const &data, QObject *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(QString const &title);
    QString qrCodeData() const { return m_code.data(); }
    void setQrCodeData(QString const &data) { m_code.setData(data); }
    // The reference stays valid only as long as this object lives.
    QrCode const &code() const { return m_code; }

signals:
    void titleChanged();
    void qrCodeDataChanged();

private:
    QString m_title;
    QrCode m_code;
};
