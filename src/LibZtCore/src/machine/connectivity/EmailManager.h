#pragma once

#include "machine/connectivity/PostOffice.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include "machine/TaskTimer.h"

// Wires the post office to what triggers e-mails while the current configuration has e-mail switched on.
class ZTCORE_EXPORT EmailManager : public QObject
{
    Q_OBJECT

public:
    explicit EmailManager(QObject *parent = nullptr);
    ~EmailManager() override;

    PostOffice *postOffice() { return &m_postOffice; }
    int emailTimerCount() const { return m_emailTimers.size(); }

public slots:
    // The connectivity test: true when the server took the test e-mail.
    [[nodiscard]] bool sendTestEmail();
    // Re-wires the service to the current configuration's e-mail switch.
    void updateConnections();
    void updateFailureConnections();
    // Re-arms the EVA-DTS report e-mails from the current configuration's schedule.
    void updateEmailEvadtsTimers();

private:
    bool isEmailActive() const;

    PostOffice m_postOffice;
    QList<QPointer<TaskTimer>> m_emailTimers;
    QMetaObject::Connection m_logEventConnection;
};
