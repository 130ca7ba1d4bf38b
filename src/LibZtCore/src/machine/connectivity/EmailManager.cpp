/*
 * Connects log events, machine failures, slave machine reports and scheduled timers to the post
 * office's sending slots, and takes those connections down when e-mail is switched off.
 * updateConnections() does the whole round and can be run again at will: each step either connects
 * at most once or clears its old wiring first. The two narrower update methods redo only the
 * failure or the timer part.
 */
#include "EmailManager.h"

#include "LogFormatter.h"
#include "LogManager.h"
#include "configuration/Configuration.h"
#include "configuration/email/EmailEvadtsSettings.h"
#include "configuration/email/EmailFailureSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "configuration/email/EmailSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/TaskTimer.h"
#include "multimachines/SlaveMachinesManager.h"

#include <algorithm>

EmailManager::EmailManager(QObject *parent)
    : QObject(parent)
{
}

EmailManager::~EmailManager() { disconnect(m_logEventConnection); }

bool EmailManager::isEmailActive() const
{
    // Without an environment or a configuration, e-mail counts as switched off, so callers that
    // get true may use both without testing them.
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration && configuration->emailSettings()->generalSettings()->isEmailActive();
}

bool EmailManager::sendTestEmail() { return m_postOffice.sendTestEmailNow(); }

void EmailManager::updateConnections()
{
    bool const active = isEmailActive();
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << (active ? "true" : "false");
    updateFailureConnections();
    updateEmailEvadtsTimers();
    m_postOffice.emailSender()->refreshServerSnapshot();

    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    MultiMachines::SlaveMachinesManager *slaves = machine ? machine->slaveMachinesManager() : nullptr;
    if (active) {
        // Kept as a handle: made at most once however often the switch or the configuration changes.
        if (!m_logEventConnection)
            m_logEventConnection = connect(LogManager::instance(), &LogManager::newLogEvent, &m_postOffice,
                &PostOffice::sendLogEventEmail, Qt::QueuedConnection);
        // Called after the connect above, so a log event raised from here already finds the post
        // office listening.
        LogManager::instance()->emitStartApplicationEvent();
        if (slaves)
            connect(slaves, &MultiMachines::SlaveMachinesManager::evadtsReportReceived, &m_postOffice,
                &PostOffice::sendSlaveMachineEmail, Qt::UniqueConnection);
    } else {
        disconnect(m_logEventConnection);
        // An empty handle tests false, which lets the next activation connect again.
        m_logEventConnection = {};
        if (slaves)
            disconnect(slaves, &MultiMachines::SlaveMachinesManager::evadtsReportReceived, &m_postOffice,
                &PostOffice::sendSlaveMachineEmail);
    }
}

void EmailManager::updateFailureConnections()
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine)
        return;
    bool const active = isEmailActive();
    Configuration *configuration = gCoreEnv->configuration();
    EmailFailureSettings *selection = configuration ? configuration->emailSettings()->failureSettings() : nullptr;

    // The sort works on a local list, so the machine's own order is untouched.
    QList<Failure *> failures = machine->failures();
    std::sort(failures.begin(), failures.end(), [](Failure const *a, Failure const *b) { return a->id() < b->id(); });
    for (Failure *failure : failures) {
        // A failure deselected since the last run is disconnected here. Direct, so that the slot
        // reads the failure's state and time while the signal is still being emitted; unique, so
        // that a repeated run doesn't make one failure send two mails.
        if (active && selection && selection->isEnabled(failure->id()))
            connect(failure, &Failure::sendFailureEmail, &m_postOffice, &PostOffice::sendFailureEmail,
                static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
        else
            disconnect(failure, &Failure::sendFailureEmail, &m_postOffice, &PostOffice::sendFailureEmail);
    }
}

void EmailManager::updateEmailEvadtsTimers()
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO;
    for (QPointer<TaskTimer> const &timer : qAsConst(m_emailTimers)) {
        // The pointer is null if the timer was already deleted elsewhere.
        if (timer) {
            // Gone at the next turn of the loop; until then it mails nothing.
            disconnect(timer, nullptr, &m_postOffice, nullptr);
            timer->deleteLater();
        }
    }
    m_emailTimers.clear();

    // Tested after the old timers are dropped, so switching e-mail off leaves none armed.
    if (!isEmailActive())
        return;
    EmailEvadtsSettings *schedule = gCoreEnv->configuration()->emailSettings()->evadtsSettings();
    for (TaskTime *task : schedule->schedulationList()) {
        // Owned by this object, while the list only watches it.
        auto *timer = new TaskTimer(task, this);
        m_emailTimers.append(timer);
        connect(timer, &TaskTimer::execTask, &m_postOffice, &PostOffice::sendEvadtsEmail);
    }
}
