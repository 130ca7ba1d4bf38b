/*
 * Turns events, failures, slave machine reports and scheduled statistics into mails and hands them
 * to the sender. The sending slots follow one path: check the configuration, pick the recipients
 * who asked for this kind of mail, refresh the server snapshot on the calling thread, then queue
 * the request. They return the sender's ticket, which is positive, or a negative number when
 * nothing was queued. Tickets of failure mails are remembered until the feedback arrives, so that
 * the failure can be stamped with the time its mail went out.
 */
#include "PostOffice.h"

#include "LogFormatter.h"
#include "LogManager.h"
#include "LogRenderer.h"
#include "configuration/Configuration.h"
#include "configuration/email/EmailEventSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "configuration/email/EmailSettings.h"
#include "configuration/email/Recipient.h"
#include "coreenvironment/CoreEnvironment.h"
#include "evadts/EvadtsReport.h"
#include "machine/Failure.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "statistics/Statistics.h"

#include <QDir>
#include <QFile>

PostOffice::PostOffice(QObject *parent)
    : QObject(parent)
    , m_reportFolder(QDir::tempPath() + QStringLiteral("/zt-reports-XXXXXX"))
{
    // Queued for two reasons: feedback can come from the sender's worker thread, and a very quick
    // reply must not be handled before sendFailureEmail() has stored its ticket.
    connect(&m_sender, &EmailSender::feedback, this, &PostOffice::onEmailFeedback, Qt::QueuedConnection);
}

PostOffice::~PostOffice() = default;

EmailGeneralSettings *PostOffice::generalSettings() const
{
    // A non-null result also guarantees that the environment and its configuration exist; the
    // sending methods rely on this when they use them directly afterwards.
    if (!gCoreEnv || !gCoreEnv->configurationGroup() || !gCoreEnv->configuration())
        return nullptr;
    return gCoreEnv->configuration()->emailSettings()->generalSettings();
}

QStringList PostOffice::recipients(char const *signature, std::function<bool(Recipient const *)> const &wanted) const
{
    QStringList addresses;
    EmailGeneralSettings *general = generalSettings();
    if (!general)
        return addresses;
    // An address must be valid and its recipient must pass the caller's test. The result is empty
    // when nobody qualifies.
    for (Recipient const *recipient : general->recipients()) {
        if (general->isAValidEmailAddress(recipient->address()) && wanted(recipient))
            addresses.append(recipient->address());
    }
    if (!addresses.isEmpty())
        LogFormatter(LogLevel::Debug).log(Log::Global) << signature << "sending email to:" << addresses.join(' ');
    return addresses;
}

QString PostOffice::subjectPrefix() const
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    QString const serial = machine ? machine->machineSerialNumber() : QString();
    QString const name = machine ? machine->machineName() : QString();
    // Serial 123 and name Bar give "123 - Bar - ". Without a machine both are empty and only the
    // separators remain.
    return serial + QStringLiteral(" - ") + name + QStringLiteral(" - ");
}

bool PostOffice::sendTestEmailNow()
{
    if (!generalSettings()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "no current configuration: nothing sent";
        return false;
    }
    // Takes every recipient with a valid address, whatever kinds of mail they asked for. With
    // none, the send below returns false.
    QStringList const addresses = recipients(Q_FUNC_INFO, [](Recipient const *) { return true; });
    m_sender.refreshServerSnapshot();
    // Sent on the calling thread, with errors logged, because the result has to be known at once.
    return m_sender.sendEmailNow(QStringLiteral("TEST - ") + subjectPrefix(),
        tr("This email is for testing connectivity."), addresses, {}, true);
}

int PostOffice::sendLogEventEmail(LogEventModule::EventModule eventModules, QStringList args)
{
    LogFormatter(LogLevel::Debug).log(Log::Global)
        << Q_FUNC_INFO << "received eventModules:" << int(eventModules) << "with args:" << args.join(' ');
    // Here -1 means no configuration, -2 that this event module isn't selected for mail, and -3
    // that no recipient wants event mails.
    if (!generalSettings())
        return -1;
    if (!gCoreEnv->configuration()->emailSettings()->eventSettings()->isEnabled(eventModules))
        return -2;
    QStringList const addresses = recipients(Q_FUNC_INFO, [](Recipient const *r) { return r->mailOnEvents(); });
    if (addresses.isEmpty())
        return -3;
    // Composed apart from the event-history page's text, which stays as the technician left it.
    QString const events = LogManager::instance()->exportEventsHistory(
        LogManager::eventModuleToEventModuleFilter(eventModules), QString(), QString(), 0, 10);
    m_sender.refreshServerSnapshot();
    return m_sender.sendEmailRequest(
        subjectPrefix() + LogRenderer::eventToString(eventModules), tr("Last events:\n") + events, addresses, {});
}

int PostOffice::sendFailureEmail(
    QString const &name, bool bIsActive, QString const &userData1, QString const &userData2)
{
    LogFormatter(LogLevel::Debug).log(Log::Global)
        << Q_FUNC_INFO << "name:" << name << "userData1:" << userData1 << "userData2" << userData2;
    if (!generalSettings())
        return -1;
    // The failure is known only as the sender of the signal, so this slot has to be reached
    // through a connection; a plain call ends in -2, the same number as having no recipients.
    auto *failure = qobject_cast<Failure *>(sender());
    if (!failure) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "not reached from a failure: nothing sent";
        return -2;
    }
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "failureNumber:" << int(failure->id());
    // Some recipients want to hear when a failure is raised, others when it is solved. The
    // failure's own state picks between them, while the word in the body follows the signal's
    // argument.
    bool const active = failure->isActive();
    QStringList const addresses = recipients(Q_FUNC_INFO,
        [active](Recipient const *r) { return active ? r->mailOnFailureRaised() : r->mailOnFailureSolved(); });
    if (addresses.isEmpty())
        return -2;
    QString const body = tr("Failure alert:\n") + failure->lastFailureTime().toString(QStringLiteral("dd/MM/yy hh:mm "))
        + failure->translatedName() + QLatin1Char(' ') + (bIsActive ? tr("ACTIVE") : tr("SOLVED"));
    m_sender.refreshServerSnapshot();
    // The ticket is stored with the failure's number for onEmailFeedback(), which learns only the
    // ticket.
    int const ticket = m_sender.sendEmailRequest(subjectPrefix() + failure->translatedName(), body, addresses, {});
    if (ticket >= 0)
        m_failureTickets.insert(ticket, int(failure->id()));
    return ticket;
}

int PostOffice::sendSlaveMachineEmail(EvadtsReport const &report)
{
    QString const text = report.toString();
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "report:" << text;
    if (!generalSettings())
        return -1;
    // Slave machine mails have a switch of their own, but go to the same recipients as event
    // mails.
    if (!gCoreEnv->configuration()->emailSettings()->eventSettings()->slaveMachinesEnabled())
        return -2;
    QStringList const addresses = recipients(Q_FUNC_INFO, [](Recipient const *r) { return r->mailOnEvents(); });
    if (addresses.isEmpty())
        return -3;
    m_sender.refreshServerSnapshot();
    return m_sender.sendEmailRequest(subjectPrefix() + tr("Slave Machine event"), text, addresses, {});
}

int PostOffice::sendEvadtsEmail()
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO;
    if (!generalSettings())
        return -1;
    QStringList const addresses = recipients(Q_FUNC_INFO, [](Recipient const *r) { return r->mailOnEvadts(); });
    if (addresses.isEmpty())
        return -4;
    // Checked before the statistics are locked, so this exit has nothing to release.
    if (!m_reportFolder.isValid()) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Statistics not exported on file:" << m_reportFolder.errorString();
        return -3;
    }
    // The time in the name keeps a new report from overwriting an earlier one that is still
    // waiting in the queue. The file is queued below with the value true, so the sender deletes it
    // once the mail has gone.
    QString const fileName = m_reportFolder.filePath(QStringLiteral("report_")
        + LocalClock::now().toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss")) + QStringLiteral(".txt"));

    Evadts *evadts = gCoreEnv->machine() ? gCoreEnv->machine()->statistics()->evadts() : nullptr;
    // From here on each exit must release the lock if it was obtained. Without a machine there is
    // nothing to lock, and the method ends in -2.
    bool const locked = evadts && evadts->lock(this);
    if (!locked || !evadts->generate(this)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Error generating Evadts statistics";
        if (locked)
            evadts->unlock(this);
        return -2;
    }
    if (!evadts->writeToFile(fileName)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Statistics not exported on file:" << fileName;
        // Removes whatever a failed write left behind, as no mail will carry it.
        QFile::remove(fileName);
        evadts->unlock(this);
        return -3;
    }
    // The report is now on disk, so the statistics needn't stay locked while the mail waits.
    evadts->unlock(this);
    m_sender.refreshServerSnapshot();
    //: body message inside the email
    return m_sender.sendEmailRequest(
        subjectPrefix() + tr("EVADTS status"), tr("See attached file."), addresses, { { fileName, true } });
}

void PostOffice::onEmailFeedback(int emailTicket, bool isSent, QDateTime dateTime)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "emailTicket" << emailTicket << "isSent"
                                                   << (isSent ? "true" : "false") << "at" << dateTime.toString();
    // Only failure mails are in the map; feedback for the other kinds ends here.
    auto it = m_failureTickets.find(emailTicket);
    if (it == m_failureTickets.end())
        return;
    if (isSent) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Email sent at" << dateTime.toString();
        Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
        // Looked up again by number, since the mail may go out long after it was queued and the
        // machine may no longer be there.
        Failure *failure = machine ? machine->failure(static_cast<FailureCommonList::FailureID>(it.value())) : nullptr;
        if (failure)
            failure->setLastEmailTime(dateTime);
    }
    // Forgotten whether it was sent or not, so the map doesn't grow and a second feedback for the
    // same ticket has no effect.
    m_failureTickets.erase(it);
}
