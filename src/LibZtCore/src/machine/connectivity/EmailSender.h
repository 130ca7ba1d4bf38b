#pragma once

#include "machine/connectivity/QueuedEmail.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWaitCondition>

// The mail server settings and the link indicator as the main thread last saw them; the worker reads only this.
struct EmailServerSnapshot
{
    bool hasConfiguration { false };
    bool networkAvailable { false };
    QString smtpAddress;
    int smtpPort { 25 };
    bool isSMTPSecure { false };
    bool isAuthRequested { false };
    QString smtpUser;
    QString smtpPassword;
    QString senderAddress;
};

// Numbers e-mail requests, queues them and sends them one at a time from a pool thread, retrying every five
// minutes after a failed attempt.
class ZTCORE_EXPORT EmailSender : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxQueueSize = 20;
    static constexpr int RetryIntervalMs = 300000;

    explicit EmailSender(QObject *parent = nullptr);
    ~EmailSender() override;

    // Main thread.
    [[nodiscard]] int sendEmailRequest(QString subject, QString body, QStringList recipients, QMap<QString, bool> attachments);
    // One whole exchange on the calling thread; true when the server took the message.
    [[nodiscard]] bool sendEmailNow(QString subject, QString body, QStringList recipients, QStringList attachments, bool logErrors);

    void setServerSnapshot(EmailServerSnapshot const &snapshot);
    EmailServerSnapshot serverSnapshot() const;

    int queueSize() const;
    // The pending requests, oldest first.
    QVector<QueuedEmail> queue() const;
    bool isRetryPending() const { return m_retryTimer.isActive(); }

public slots:
    // Copies the current configuration's server settings and the link indicator (main thread); from the first
    // call on, a change of the configuration, of one of its server properties or of a link indicator copies
    // them again.
    void refreshServerSnapshot();

signals:
    void feedback(int emailRequest, bool isSent, QDateTime dateTime);
    void reloadTimer();

private slots:
    void sendEmails();
    void onRetrySending();
    void onReloadTimerForEmailSending();

private:
    enum class Outcome
    {
        Sent,
        Retry,
        Drop
    };

    Outcome exchange(QString const &subject, QString const &body, QStringList const &recipients,
        QStringList const &attachments, bool logErrors);
    void startWorker();
    void trackServerSettings();

    int m_ticketCounter { 0 };
    QMutex m_sendMutex;
    mutable QMutex m_queueMutex;
    QVector<QueuedEmail> m_queue;
    QTimer m_retryTimer;

    mutable QMutex m_snapshotMutex;
    EmailServerSnapshot m_snapshot;
    QPointer<QObject> m_pTrackedSettings;

    QMutex m_tasksMutex;
    QWaitCondition m_tasksDone;
    int m_runningTasks { 0 };
    bool m_stopping { false };
};
