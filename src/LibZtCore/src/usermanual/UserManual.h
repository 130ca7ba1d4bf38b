#pragma once

#include "usermanual/QRCodeWithTitle.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>

class Configuration;

// The QR codes of the user manual for the active configuration, in stored order; it owns them.
class ZTCORE_EXPORT UserManual : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QRCodeWithTitle> qrCodes READ qrCodes NOTIFY qrCodesChanged)

public:
    // Follows the core environment's configuration changes.
    explicit UserManual(QObject *parent = nullptr);
    ~UserManual() override;

    QQmlListProperty<QRCodeWithTitle> qrCodes();
    QList<QRCodeWithTitle *> codes() const { return m_codes; }
    // Takes the codes over; the previous ones are deleted later.
    void setQRCodes(QList<QRCodeWithTitle *> const &codes);
    Q_INVOKABLE void clearQRCodes();
    Q_INVOKABLE void addQRCode(QRCodeWithTitle *code);
    // False without a configuration.
    [[nodiscard]] Q_INVOKABLE bool save();

signals:
    void qrCodesChanged();

private slots:
    void onConfigurationChanged(Configuration const *configuration);

private:
    void releaseCodes();
    static int count(QQmlListProperty<QRCodeWithTitle> *list);
    static QRCodeWithTitle *at(QQmlListProperty<QRCodeWithTitle> *list, int index);

    QList<QRCodeWithTitle *> m_codes;
    QPointer<Configuration const> m_configuration;
};
