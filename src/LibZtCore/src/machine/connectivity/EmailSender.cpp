/*
 * Queues numbered mail requests and delivers them in order over SMTP from the global thread pool.
 * A request starts a worker, which sends from the head of the queue until it is empty, an attempt
 * has to be retried or the object is being destroyed; a retry goes back through a signal to the
 * timer, which starts a new worker. The worker takes the server settings from a mutex-guarded
 * snapshot, never from the live configuration. The send mutex is the outermost lock, and the
 * queue, task and snapshot mutexes are never held together.
 */
#include "EmailSender.h"

#include "LogFormatter.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "configuration/email/EmailSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "machine/connectivity/modem3G/ModemManager.h"
#include "machine/connectivity/modem3G/ModemParameters.h"

#include "EmailAddress.h"
#include "MimeAttachment.h"
#include "MimeMessage.h"
#include "MimeText.h"
#include "SmtpClient.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThreadPool>

#include <memory>

namespace emailsender {
// Prefix of the log lines written by exchange(), so queued sends appear under this name as well as
// immediate ones.
char const *const kSendNowSignature
    = "bool EmailSender::sendEmailNow(QString, QString, QStringList, QStringList, bool)";

// For example, 550 is permanent, while 450 is temporary and worth another attempt.
bool isPermanent(int code) { return code >= 500 && code < 600; }

// A 5xx reply: the server refuses this message for good.
bool isPermanentRefusal(SmtpClient const &client) { return isPermanent(client.getResponseCode()); }

// Every recipient refused, and each for good: no retry can deliver the message.
bool everyRecipientRefusedForGood(SmtpClient const &client, int recipients)
{
    // With three recipients, refusals of 550, 550 and 450 give false: the third may still accept
    // later. Fewer refusals than recipients also give false.
    QList<SmtpClient::Refusal> const refusals = client.getRefusedRecipients();
    if (refusals.size() != recipients)
        return false;
    for (SmtpClient::Refusal const &refusal : refusals) {
        if (!isPermanent(refusal.code))
            return false;
    }
    return true;
}

// A file the attachment can be read from; anything else would fail every attempt.
bool isReadableFile(QString const &path)
{
    // The file is really opened, because existing is not enough: read permission may be missing.
    // It closes again when the function returns.
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}
} // namespace emailsender

EmailSender::EmailSender(QObject *parent)
    : QObject(parent)
{
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &EmailSender::onRetrySending);
    // Queued because the worker emits reloadTimer from a pool thread, and a QTimer may be started
    // only from the thread it lives in.
    connect(this, &EmailSender::reloadTimer, this, &EmailSender::onReloadTimerForEmailSending, Qt::QueuedConnection);
}

EmailSender::~EmailSender()
{
    // Workers use this object, so its members must outlive them. The flag stops new workers and
    // ends a running one before its next message; an exchange already under way is waited for, so
    // destruction can take as long as that exchange.
    m_retryTimer.stop();
    QMutexLocker locker(&m_tasksMutex);
    m_stopping = true;
    while (m_runningTasks > 0)
        m_tasksDone.wait(&m_tasksMutex);
}

int EmailSender::sendEmailRequest(
    QString subject, QString body, QStringList recipients, QMap<QString, bool> attachments)
{
    // Tickets start at 1 and grow, so callers can use negative numbers for requests that were
    // never queued.
    int const ticket = ++m_ticketCounter;
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "email ticket:" << ticket;

    QueuedEmail email;
    email.ticket = ticket;
    email.subject = subject;
    email.body = body;
    email.recipientAddresses = recipients;
    email.attachments = attachments;
    {
        QMutexLocker locker(&m_queueMutex);
        m_queue.append(email);
        // The 21st pending request pushes out the oldest, which is reported as not sent. The
        // signal is emitted with the queue mutex held, so a slot connected to it must not call
        // queueSize() or queue() directly: the mutex isn't recursive. A queued connection avoids
        // this.
        while (m_queue.size() > MaxQueueSize) {
            emit feedback(m_queue.constFirst().ticket, false, QDateTime::currentDateTime());
            m_queue.removeFirst();
        }
    }
    startWorker();
    return ticket;
}

void EmailSender::startWorker()
{
    {
        QMutexLocker locker(&m_tasksMutex);
        if (m_stopping)
            return;
        // Counted before the task reaches the pool, so the destructor also waits for a worker that
        // has not begun to run.
        ++m_runningTasks;
    }
    QThreadPool::globalInstance()->start([this]() {
        sendEmails();
        // sendEmails() has released its locks by now. The count drops and the wake-up goes out
        // under the mutex, so the destructor can't go on until this last use of the object is
        // over.
        QMutexLocker locker(&m_tasksMutex);
        --m_runningTasks;
        m_tasksDone.wakeAll();
    });
}

void EmailSender::sendEmails()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "queue size:" << queueSize();
    // Each request starts its own worker, but one at a time gets past here. The others wait, and
    // usually find the queue already emptied by the first.
    QMutexLocker sendLocker(&m_sendMutex);

    if (queueSize() == 0) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "queue is empty.";
        return;
    }
    if (!serverSnapshot().networkAvailable) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << Q_FUNC_INFO << "No network connectivity(3G, Eth or Wifi) enabled";
        // Retried like a failed attempt, so the queue goes out once a link exists.
        emit reloadTimer();
        return;
    }

    forever
    {
        {
            QMutexLocker locker(&m_tasksMutex);
            if (m_stopping)
                return;
        }
        QueuedEmail email;
        {
            QMutexLocker locker(&m_queueMutex);
            if (m_queue.isEmpty())
                return;
            email = m_queue.constFirst();
        }
        Outcome const outcome
            = exchange(email.subject, email.body, email.recipientAddresses, email.attachments.keys(), false);
        if (outcome == Outcome::Retry) {
            // The message stays at the head and the worker ends, so everything behind it waits for
            // the same retry and the order is kept.
            if (queueSize() > 0)
                emit reloadTimer();
            return;
        }
        bool stillQueued = false;
        {
            QMutexLocker locker(&m_queueMutex);
            if (!m_queue.isEmpty() && m_queue.constFirst().ticket == email.ticket) {
                // The queue was unlocked during the exchange, so an overflow may have removed this
                // message meanwhile. Comparing tickets prevents the removal of the wrong one: if
                // ticket 1 was being sent and the head is now ticket 2, ticket 2 stays.
                m_queue.removeFirst();
                stillQueued = true;
            }
        }
        if (outcome == Outcome::Sent) {
            // A true value marks a file to delete after sending. It is deleted only now, since a
            // retry would have to read it again.
            for (auto it = email.attachments.constBegin(); it != email.attachments.constEnd(); ++it) {
                if (it.value())
                    QFile::remove(it.key());
            }
            emit feedback(email.ticket, true, QDateTime::currentDateTime());
        } else if (stillQueued) {
            // Unsendable for good: dropped so that the requests behind it go out.
            emit feedback(email.ticket, false, QDateTime::currentDateTime());
        }
    }
}

void EmailSender::onRetrySending()
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO;
    // Runs on the timer's thread, so the sending itself is again handed to the pool.
    startWorker();
}

// Starting a running timer restarts its interval, so several requests for a retry end in a single
// one, counted from the last.
void EmailSender::onReloadTimerForEmailSending() { m_retryTimer.start(TimerScale::scaled(RetryIntervalMs)); }

bool EmailSender::sendEmailNow(
    QString subject, QString body, QStringList recipients, QStringList attachments, bool logErrors)
{
    // Goes past the queue: no ticket, no feedback signal and no later retry, and the caller is
    // blocked until the exchange ends.
    return exchange(subject, body, recipients, attachments, logErrors) == Outcome::Sent;
}

EmailSender::Outcome EmailSender::exchange(QString const &subject, QString const &body, QStringList const &recipients,
    QStringList const &attachments, bool logErrors)
{
    // One copy serves the whole exchange, so a settings change halfway can't mix the old server
    // with new credentials.
    EmailServerSnapshot const settings = serverSnapshot();
    if (!settings.hasConfiguration) {
        printAssertMsg("generalSettings", "EmailGeneralSettings ref is null", __FILE__, __LINE__);
        // The message is not at fault, so it stays queued until a configuration exists.
        return Outcome::Retry;
    }

    SmtpClient client(settings.smtpAddress, settings.smtpPort, SmtpClient::TcpConnection);
    client.setConnectionType(settings.isSMTPSecure ? SmtpClient::SslConnection : SmtpClient::TcpConnection);

    MimeMessage message(true);
    // With no SMTP user, a sender setting that contains an @ is used as the sender's address.
    // Otherwise the SMTP user is the address and the sender setting goes with it as the second
    // argument.
    if (settings.smtpUser.isEmpty() && settings.senderAddress.contains(QLatin1Char('@')))
        message.setSender(new EmailAddress(settings.senderAddress, QString()));
    else
        message.setSender(new EmailAddress(settings.smtpUser, settings.senderAddress));
    for (QString const &address : recipients) {
        if (!address.trimmed().isEmpty())
            message.addRecipient(new EmailAddress(address, QString()), MimeMessage::To);
    }
    // Blank entries were skipped above, so a list of blanks ends here just like an empty one. No
    // retry could change that.
    if (message.getRecipients(MimeMessage::To).isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << emailsender::kSendNowSignature << "No valid recipients";
        return Outcome::Drop;
    }

    for (QString const &path : attachments) {
        if (!emailsender::isReadableFile(path)) {
            // Checked before connecting: such a request can never go, so it leaves the queue.
            LogFormatter(LogLevel::Error).log(Log::Global)
                << emailsender::kSendNowSignature << ": Attachment not readable:" << path;
            return Outcome::Drop;
        }
    }

    message.setSubject(subject);
    auto *text = new MimeText(QString());
    text->setText(body);
    message.addPart(text);
    for (QString const &path : attachments)
        message.addPart(new MimeAttachment(new QFile(path)));

    // Logs the server's last reply, if there is one and the caller wants errors logged.
    auto logReply = [&client, logErrors]() {
        if (logErrors && !client.getResponseText().isEmpty())
            LogFormatter(LogLevel::Error).log(Log::Global)
                << emailsender::kSendNowSignature << client.getResponseText();
    };

    if (!client.connectToHost()) {
        if (logErrors)
            LogFormatter(LogLevel::Error).log(Log::Global)
                << emailsender::kSendNowSignature << "Error on connecting to:" << client.getHost();
        logReply();
        client.quit();
        return Outcome::Retry;
    }
    if (settings.isAuthRequested) {
        // PLAIN is tried first and LOGIN on the same connection if that fails. Even when both are
        // refused the result is a retry, because the cause lies in the settings, which may be
        // corrected, and not in the message.
        client.setAuthMethod(SmtpClient::AuthPlain);
        client.setUser(settings.smtpUser);
        client.setPassword(settings.smtpPassword);
        if (!client.login()) {
            if (logErrors && !client.getResponseText().isEmpty())
                LogFormatter(LogLevel::Error).log(Log::Global)
                    << emailsender::kSendNowSignature << "error with AuthPlain method:" << client.getResponseText()
                    << "retrying with AuthLogin...";
            client.setAuthMethod(SmtpClient::AuthLogin);
            if (!client.login()) {
                if (logErrors)
                    LogFormatter(LogLevel::Error).log(Log::Global)
                        << emailsender::kSendNowSignature << "Error on login with user:" << client.getUser();
                logReply();
                client.quit();
                return Outcome::Retry;
            }
        }
    }
    // Counted from the message and not from the argument, which may hold blanks: three entries
    // with one blank give 2, the number the refusals must be compared with.
    int const recipientCount = message.getRecipients(MimeMessage::To).size();
    if (!client.sendMail(message)) {
        // All recipients refused: dropped only when each refusal was for good; a temporary one is retried.
        bool const permanent = client.getRefusedRecipients().size() == recipientCount
            ? emailsender::everyRecipientRefusedForGood(client, recipientCount)
            : emailsender::isPermanentRefusal(client);
        if (logErrors) {
            // The message itself is not logged: its subject, recipients and size tell which one failed.
            LogFormatter(LogLevel::Error).log(Log::Global)
                << emailsender::kSendNowSignature << "Error on sending message:" << subject
                << "recipients:" << recipients.size() << "size:" << message.toByteArray().size();
        }
        logReply();
        client.quit();
        // If the recipients were accepted but the message itself got a 552, it is dropped; after a
        // 451 it is kept for the next attempt.
        return permanent ? Outcome::Drop : Outcome::Retry;
    }
    int const refused = client.getRefusedRecipients().size();
    client.quit();
    if (refused > 0) {
        // Sent to the others; not retried for the refused ones, which would get it twice or more.
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << emailsender::kSendNowSignature << ": Sent without the refused recipients:" << subject
            << "refused:" << refused << "of" << recipientCount;
    }
    return Outcome::Sent;
}

// Runs on every refresh, so it must be repeatable: unique connections make a second connect do
// nothing, and a machine that didn't exist at an earlier call is picked up at a later one.
void EmailSender::trackServerSettings()
{
    if (!gCoreEnv)
        return;
    connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &EmailSender::refreshServerSnapshot,
        Qt::UniqueConnection);
    if (Machine *machine = gCoreEnv->machine()) {
        NetworkManager *network = machine->networkManager();
        connect(network->ethernetParameters(), &NetworkParameters::isActiveChanged, this,
            &EmailSender::refreshServerSnapshot, Qt::UniqueConnection);
        connect(network->wifiParameters(), &NetworkParameters::isActiveChanged, this,
            &EmailSender::refreshServerSnapshot, Qt::UniqueConnection);
        connect(machine->modemManager()->modemSettings(), &ModemParameters::isEnabledChanged, this,
            &EmailSender::refreshServerSnapshot, Qt::UniqueConnection);
    }
    Configuration *configuration = gCoreEnv->configuration();
    EmailGeneralSettings *general = configuration ? configuration->emailSettings()->generalSettings() : nullptr;
    // The same settings object as last time is already connected.
    if (general == m_pTrackedSettings)
        return;
    // The configuration was replaced: changes to the old one must no longer trigger a refresh. If
    // the old object was deleted, the pointer is null and Qt has already removed its connections.
    if (m_pTrackedSettings)
        disconnect(m_pTrackedSettings, nullptr, this, nullptr);
    m_pTrackedSettings = general;
    if (!general)
        return;
    // The list needs signals of one common type. A new server property needs its signal here as
    // well as its copy in refreshServerSnapshot(), or a change to it would go unnoticed until the
    // next refresh.
    for (auto signal : { &EmailGeneralSettings::smtpAddressChanged, &EmailGeneralSettings::smtpPortChanged,
             &EmailGeneralSettings::isSMTPSecureChanged, &EmailGeneralSettings::isAuthRequestedChanged,
             &EmailGeneralSettings::smtpUserChanged, &EmailGeneralSettings::smtpPasswordChanged,
             &EmailGeneralSettings::senderAddressChanged })
        connect(general, signal, this, &EmailSender::refreshServerSnapshot, Qt::UniqueConnection);
}

void EmailSender::refreshServerSnapshot()
{
    trackServerSettings();
    // Starts from defaults, so when the configuration is gone nothing of the old server settings
    // survives.
    EmailServerSnapshot snapshot;
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (configuration) {
        EmailGeneralSettings *general = configuration->emailSettings()->generalSettings();
        snapshot.hasConfiguration = true;
        snapshot.smtpAddress = general->smtpAddress();
        snapshot.smtpPort = general->smtpPort();
        snapshot.isSMTPSecure = general->isSMTPSecure();
        snapshot.isAuthRequested = general->isAuthRequested();
        snapshot.smtpUser = general->smtpUser();
        snapshot.smtpPassword = general->smtpPassword();
        snapshot.senderAddress = general->senderAddress();
    }
    snapshot.networkAvailable = gCoreEnv && gCoreEnv->isNetworkAvailable();
    // Replaced as a whole under the mutex, so a worker sees either the old settings or the new
    // ones, never half of each.
    setServerSnapshot(snapshot);
}

void EmailSender::setServerSnapshot(EmailServerSnapshot const &snapshot)
{
    QMutexLocker locker(&m_snapshotMutex);
    m_snapshot = snapshot;
}

EmailServerSnapshot EmailSender::serverSnapshot() const
{
    QMutexLocker locker(&m_snapshotMutex);
    return m_snapshot;
}

int EmailSender::queueSize() const
{
    // The number can be out of date once the lock is released, so the worker checks again under
    // the lock before it takes the head.
    QMutexLocker locker(&m_queueMutex);
    return m_queue.size();
}

QVector<QueuedEmail> EmailSender::queue() const
{
    QMutexLocker locker(&m_queueMutex);
    // The caller gets its own copy, which later sends and requests don't change.
    return m_queue;
}
