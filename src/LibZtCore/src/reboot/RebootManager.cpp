#include "reboot/RebootManager.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "launcher/LauncherConnector.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "reboot/RebootSystemSettings.h"
#include "userselection/UserSelectionManager.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr int AnnouncedDelaySeconds = 5;
constexpr int AppMessageSeconds = 9;
constexpr int RefusedMessageSeconds = 5;
// How often a reboot held back by a sale looks again.
constexpr int SaleCheckMs = 1000;

} // namespace

RebootManager::RebootManager(QObject *parent)
    : QObject(parent)
{
}

bool RebootManager::isBoard() { return gCoreEnv && gCoreEnv->platform() == HardwareEnvironment::PlatformBoard; }

void RebootManager::beep()
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (machine && machine->soundEmitter())
        machine->soundEmitter()->emitSound(1000, 1, 0);
}

void RebootManager::quitApplication() { QCoreApplication::quit(); }

bool RebootManager::saleInProgress()
{
    if (!gCoreEnv)
        return false;
    Payment const *const payment = gCoreEnv->payment();
    UserSelectionManager const *const selection = gCoreEnv->userSelectionManager();
    Machine const *const machine = gCoreEnv->machine();
    return (payment && (payment->isReservationActive() || payment->deliveryInProgress()))
        || (selection && selection->isVendRunning()) || (machine && machine->isErogating());
}

void RebootManager::afterTheSale(void (RebootManager::*action)(), bool held)
{
    if (!saleInProgress()) {
        (this->*action)();
        return;
    }
    if (!held) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "A vend is in progress, the reboot waits for its end";
    }
    QTimer::singleShot(SaleCheckMs, this, [this, action] { afterTheSale(action, true); });
}

void RebootManager::rebootSystem()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO;
    emit systemRebootsMessage(
        tr("System will reboot in %1 seconds", "Message shown before system rebooting").arg(AnnouncedDelaySeconds),
        AnnouncedDelaySeconds);
    QTimer::singleShot(AnnouncedDelaySeconds * 1000, Qt::CoarseTimer, this,
        [this] { afterTheSale(&RebootManager::requestSystemReboot); });
}

void RebootManager::rebootSystemImmediately()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO;
    emit systemRebootsMessage(tr("Rebooting system now", "Message shown before system rebooting"), 1);
    if (isBoard())
        beep();
    QTimer::singleShot(1000, Qt::PreciseTimer, this, &RebootManager::requestSystemReboot);
}

void RebootManager::rebootApplication()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO;
    emit appRebootsMessage(tr("Application will reboot in %1 seconds", "Message shown before application rebooting")
                               .arg(AnnouncedDelaySeconds),
        AppMessageSeconds);
    if (isBoard())
        QTimer::singleShot(
            AnnouncedDelaySeconds * 1000, this, [this] { afterTheSale(&RebootManager::quitApplication); });
}

void RebootManager::rebootApplicationImmediately()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO;
    emit appRebootsMessage(tr("Rebooting application now", "Message shown before application reboot"), 1);
    if (!isBoard())
        return;
    beep();
    QTimer::singleShot(1, this, &RebootManager::quitApplication);
}

void RebootManager::requestSystemReboot()
{
    if (LauncherConnector::instance()->reboot())
        return;
    LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "The launcher refused the system reboot";
    emit systemRebootsMessage(tr("System reboot is not available"), RefusedMessageSeconds);
}

void RebootManager::deleteRebootTimers()
{
    for (TaskTimer *timer : qAsConst(m_rebootTimers)) {
        // Until the event loop deletes it, an old timer must not reboot.
        disconnect(timer, nullptr, this, nullptr);
        timer->deleteLater();
    }
    m_rebootTimers.clear();
}

void RebootManager::updateRebootTimers()
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO;
    deleteRebootTimers();
    if (!gCoreEnv || !gCoreEnv->hasConfiguration())
        return;
    // The saved schedule: rows still being edited never arm a real reboot.
    for (TaskTime *task : gCoreEnv->configuration()->rebootSystemSettings()->referenceList()) {
        auto *timer = new TaskTimer(task, this);
        m_rebootTimers.append(timer);
        connect(timer, &TaskTimer::execTask, this, &RebootManager::rebootSystem);
    }
}
