#pragma once

#include "updater/UpdaterStatus.h"
#include "ztstandardplatform_export.h"

#include <QByteArray>
#include <QObject>

// The updater link as QML sees it: whether the updater is connected, the commands of the technician's update
// page and the status the updater reports. Its messages travel through the local server.
class ZTSTANDARDPLATFORM_EXPORT LocalUpdater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)

public:
    explicit LocalUpdater(QObject *parent = nullptr);
    ~LocalUpdater() override;

    bool isConnected() const { return m_isConnected; }
    UpdaterStatus *updaterStatus() { return &m_status; }
    UpdaterStatus const *updaterStatus() const { return &m_status; }

    // Each sends its line and answers true while the updater is connected; false, sending nothing, otherwise.
    [[nodiscard]] Q_INVOKABLE bool sendUpdateParameters();
    [[nodiscard]] Q_INVOKABLE bool sendApplicationVersion();
    Q_INVOKABLE bool checkRemoteUpdates();
    Q_INVOKABLE bool checkLocalUpdates();
    Q_INVOKABLE bool startApplicationUpdate();
    Q_INVOKABLE bool startUpdaterUpdate();

public slots:
    void onMessageReceived(QByteArray message);
    void setIsConnected(bool isConnected);

signals:
    void isConnectedChanged();
    void newMessageToSend(QByteArray message);

private:
    [[nodiscard]] bool send(QByteArray const &message);

    bool m_isConnected = false;
    UpdaterStatus m_status;
};
