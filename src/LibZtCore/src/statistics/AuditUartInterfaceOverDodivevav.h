#pragma once

#include "uart/AbstractAuditUartInterface.h"
#include "ztcore_export.h"

#include <QByteArray>
#include <QPointer>

class Dodivevav;

// The audit line over the Dodivevav board's EVA-DTS channel. It lives with its protocol; writes and serial-line
// parameters go to the client's thread queued, received blocks come back queued.
class ZTCORE_EXPORT AuditUartInterfaceOverDodivevav : public AbstractAuditUartInterface
{
    Q_OBJECT

public:
    explicit AuditUartInterfaceOverDodivevav(QObject *parent = nullptr);
    ~AuditUartInterfaceOverDodivevav() override;

    bool open(QString const &portName) override;
    bool isOpen() override;
    void close() override;
    bool startReception() override;
    void stopReception() override;
    [[nodiscard]] bool write(quint8 const *buffer, int length) override;
    bool flushUart() override;
    bool resetUart() override;
    bool setUartRts(bool on) override;
    bool setUartBaudrate(int baudrate, bool log) override;

private slots:
    void onDataReceived(QByteArray data);
    void onDodivevavServerConnectedChanged(bool connected);

private:
    Dodivevav *client() const;
    // Whether the client's command connection to the board is up.
    bool isServerConnected() const;
    void sendSerialLineParameters();

    bool m_serverConnected = false;
};
