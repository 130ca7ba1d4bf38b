// The attached slave machines and the coffee-to-go module, from the machine's side: their configuration on
// every configuration change, the forwarded requests and price changes, the names slaves report and the EVA-DTS
// events they send.

#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "TimerScale.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "filesystemutility/FileSystemUtility.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "payment/Payment.h"
#include "statistics/EvadtsCustomizationSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace {

using MultiMachines::BaseSlaveMachine;

char const NotAvailable[] = "Slave machine manager is not available";

Configuration *loadedConfiguration()
{
    return gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->configuration() : nullptr;
}

bool moduleEnabled(CoreEnvironment::CoreModule module) { return gCoreEnv && (gCoreEnv->coreModules() & module); }

bool puxIraActive()
{
    Configuration *configuration = loadedConfiguration();
    return configuration
        && configuration->evadtsCustomizationSettings()->customizationMode()
        == BaseEvadtsCustomizationSettings::Pux_Ira;
}

// A set-up file must lie in the USB folder or the application's temporary folder.
bool isAllowedSetupPath(QString const &path)
{
    if (path.isEmpty())
        return false;
    QString const temporary = Path::instance()->tempPath();
    QString const usb = gCoreEnv && gCoreEnv->fileSystemUtility()
        ? gCoreEnv->fileSystemUtility()->folderPath(FileSystemUtility::USBFolder)
        : QString();
    return FileSystemUtility::isInFolder(path, usb) || FileSystemUtility::isInFolder(path, temporary);
}

QString refusedPathText()
{
    return QCoreApplication::translate("Machine", "The set-up file is outside the allowed folders");
}

} // namespace

bool Machine::slaveMachinesManagerEnabled() const
{
    if (!m_pSlaveMachinesManager) {
        // A machine built without slave machines has no manager by design: only a missing one of an enabled
        // module is a fault.
        LogLevel::Level const level
            = moduleEnabled(CoreEnvironment::MultiMachinesModule) ? LogLevel::Error : LogLevel::Debug;
        LogFormatter(level).log(Log::MultiMachines) << Q_FUNC_INFO << NotAvailable;
        return false;
    }
    if (!m_pSlaveMachinesManager->isEnabled()) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << Q_FUNC_INFO << "Slave machine manager is not enabled";
        return false;
    }
    return true;
}

void Machine::configureSlaveMachines()
{
    if (!moduleEnabled(CoreEnvironment::MultiMachinesModule))
        return;
    if (!m_pSlaveMachinesManager) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines) << "m_pSlaveMachinesManager is NULL";
        return;
    }
    Configuration *configuration = loadedConfiguration();
    if (!configuration) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines) << "No configuration is assigned";
        return;
    }
    MultiMachines::SlaveMachinesManager *manager = m_pSlaveMachinesManager;
    MultiMachines::SlaveMachinesSettings *settings = configuration->slaveMachinesSettings();
    // The slaves are asked again at the next start of the multi-machine feature.
    if (!manager->sendGetMachineOnCanRequest())
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << ": the slave machines were not asked for";
    connect(settings, &MultiMachines::SlaveMachinesSettings::enabledChanged, manager,
        &MultiMachines::SlaveMachinesManager::setEnabled, Qt::UniqueConnection);
    manager->setEnabled(settings->isEnabled());
    Payment *payment = gCoreEnv->payment();
    manager->onImmediateChangeEnabledChanged(payment && payment->immediateChange());

    if (manager->isEnabled()) {
        int const firstType = settings->slaveMachineType(BaseSlaveMachine::FirstSlaveMachine);
        int const secondType = settings->slaveMachineType(BaseSlaveMachine::SecondSlaveMachine);
        QString const firstName = settings->slaveMachineName(BaseSlaveMachine::FirstSlaveMachine);
        QString const secondName = settings->slaveMachineName(BaseSlaveMachine::SecondSlaveMachine);
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, timer, firstType, secondType, firstName, secondName] {
            onConfigureSlaveMachines(firstType, secondType, firstName, secondName);
            timer->deleteLater();
        });
        timer->start(TimerScale::scaled(SlaveConfigurationDelay));
    } else {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << "Slave machine/machines is/are not configured with SlaveMachinesManager, because the "
               "SlaveMachinesManager is not enabled !";
    }

    connect(this, &Machine::paymentTimeBandChanged, this, &Machine::onPriceChanged, Qt::UniqueConnection);
    if (payment && moduleEnabled(CoreEnvironment::PaymentModule)) {
        connect(payment, &Payment::vendModeChanged, this, &Machine::onPriceChanged, Qt::UniqueConnection);
        connect(payment, &Payment::beveragePriceDeviceChanged, this, &Machine::onPriceChanged, Qt::UniqueConnection);
        connect(payment, &Payment::priceUpdateRequested, this, &Machine::onPriceChanged, Qt::UniqueConnection);
        // Made uniquely as well: a reload adds no second connection.
        connect(payment, &Payment::giveChangeStarted, this, &Machine::onGiveChangeStarted, Qt::UniqueConnection);
        connect(payment, &Payment::giveChangeEnded, this, &Machine::onGiveChangeEnded, Qt::UniqueConnection);
        connect(payment, &Payment::isReservationActiveChanged, this, &Machine::onReservationActiveChanged,
            Qt::UniqueConnection);
        connect(payment, &Payment::deliveryInProgressChanged, this, &Machine::updateCupPosition, Qt::UniqueConnection);
        connect(&m_paymentTimeBandTimer, &PaymentTimeBandTimer::paymentTimeBandChanged, payment,
            &Payment::priceUpdateRequested, Qt::UniqueConnection);
        connect(configuration->paymentSettings(), &PaymentSettings::immediateChangeEnabledChanged, manager,
            &MultiMachines::SlaveMachinesManager::onImmediateChangeEnabledChanged, Qt::UniqueConnection);
    }
    connect(manager, &MultiMachines::SlaveMachinesManager::evadtsEventsReceived, this,
        &Machine::onEVADTSEventReceivedFromSlave, Qt::UniqueConnection);
}

void Machine::onReservationActiveChanged()
{
    Payment const *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    if (payment && !payment->isReservationActive() && m_state == CpuStateMachine::StateReady)
        onCupSensorChanged();
}

void Machine::onConfigureSlaveMachines(int firstSlaveMachineType, int secondSlaveMachineType,
    QString firstSlaveMachineName, QString secondSlaveMachineName)
{
    if (!m_pSlaveMachinesManager)
        return;
    using Manager = MultiMachines::SlaveMachinesManager;
    m_pSlaveMachinesManager->disableSlavesMachine();
    m_pSlaveMachinesManager->clearConfiguredSlavesList();
    if (firstSlaveMachineType != MultiMachines::SlaveMachinesSettings::Undefined)
        m_pSlaveMachinesManager->configureSlaveMachine(BaseSlaveMachine::FirstSlaveMachine, Manager::FirstSlaveChannel,
            firstSlaveMachineType, firstSlaveMachineName);
    if (secondSlaveMachineType != MultiMachines::SlaveMachinesSettings::Undefined)
        m_pSlaveMachinesManager->configureSlaveMachine(BaseSlaveMachine::SecondSlaveMachine,
            Manager::SecondSlaveChannel, secondSlaveMachineType, secondSlaveMachineName);
    m_pSlaveMachinesManager->onCheckStartMultiMachinesInitialization();
}

void Machine::wakeUpSlaveMachines()
{
    if (technicalUiVisible())
        return;
    if (slaveMachinesManagerEnabled())
        m_pSlaveMachinesManager->wakeUpSlaveMachines();
}

void Machine::onPriceChanged()
{
    if (slaveMachinesManagerEnabled())
        m_pSlaveMachinesManager->onPriceChanged();
}

void Machine::onPriceNameChanged()
{
    if (slaveMachinesManagerEnabled())
        m_pSlaveMachinesManager->onPriceNameChanged();
}

void Machine::updateSlaveMachineName(int type, QString const &name)
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << "No configuration is present in machine";
        return;
    }
    MultiMachines::SlaveMachinesSettings *settings = configuration->slaveMachinesSettings();
    // The name is data: it only goes through the settings' setter.
    if (type == settings->slaveMachineType(BaseSlaveMachine::FirstSlaveMachine))
        settings->setSlaveMachineName(BaseSlaveMachine::FirstSlaveMachine, name);
    if (type == settings->slaveMachineType(BaseSlaveMachine::SecondSlaveMachine))
        settings->setSlaveMachineName(BaseSlaveMachine::SecondSlaveMachine, name);
}

void Machine::onEVADTSEventReceivedFromSlave(QList<Statistics::TelemetryEvent> const &events)
{
    bool const puxIra = puxIraActive();
    for (Statistics::TelemetryEvent const &event : events) {
        bool const customised
            = event.name.startsWith(QLatin1String("PUX_")) || event.name.startsWith(QLatin1String("IRA_"));
        if (!customised || puxIra)
            m_statistics.logTelemetryEvent(event);
    }
}

void Machine::setColdMachineRemoteTemperatureStatus(ColdMachineRemoteTemperatureStatus status)
{
    if (!m_pSlaveMachinesManager) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << NotAvailable;
        return;
    }
    if (m_pSlaveMachinesManager->isEnabled())
        m_pSlaveMachinesManager->setColdMachineRemoteTemperatureStatus(status);
}

bool Machine::isFirstSlaveMachineActive() const
{
    return m_pSlaveMachinesManager && m_pSlaveMachinesManager->isFirstSlaveMachineActive();
}

bool Machine::isSecondSlaveMachineActive() const
{
    return m_pSlaveMachinesManager && m_pSlaveMachinesManager->isSecondSlaveMachineActive();
}

bool Machine::isInitialisingSlaveMachines() const
{
    return moduleEnabled(CoreEnvironment::MultiMachinesModule) && m_pSlaveMachinesManager
        && m_pSlaveMachinesManager->isInitializationStarted();
}

void Machine::setSlaveMachineInitialisationBlockedforABInit(bool blocked)
{
    if (!moduleEnabled(CoreEnvironment::MultiMachinesModule))
        return;
    if (!m_pSlaveMachinesManager) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << " m_pSlaveMachinesManager is NULL";
        return;
    }
    m_pSlaveMachinesManager->setSlaveMachineInitialisationBlockedforABInit(blocked);
}

bool Machine::openDoorCoffeeToGoModule()
{
    if (!m_pCoffeeToGoManager)
        return false;
    if (!m_pCoffeeToGoManager->openDoorCoffeeToGoModule(m_pCoffeeToGoManager->openDoorTime())) {
        LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::CanBus)
            << "Error in opening door for Coffee To Go Module";
        return false;
    }
    return true;
}

bool Machine::openCoffeeToGoModuleHatchWithDelay(int delayTime)
{
    return m_pCoffeeToGoManager && m_pCoffeeToGoManager->openCoffeeToGoModuleHatchWithDelay(delayTime);
}

bool Machine::switchFanOnCoffeeToGo() { return m_pCoffeeToGoManager && m_pCoffeeToGoManager->switchFanOnCoffeeToGo(); }

bool Machine::switchFanOffCoffeeToGo()
{
    return m_pCoffeeToGoManager && m_pCoffeeToGoManager->switchFanOffCoffeeToGo();
}

bool Machine::startLidTestErogation(int lid)
{
    return m_pCoffeeToGoManager
        && m_pCoffeeToGoManager->startLidTestErogation(
            static_cast<CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber>(lid));
}

bool Machine::isSeletectedLidAvailable(int lid) const
{
    return m_pCoffeeToGoManager && m_pCoffeeToGoManager->isEnabled()
        && m_pCoffeeToGoManager->isSeletectedLidAvailable(
            static_cast<CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber>(lid));
}

bool Machine::isInitialisingCoffeeToGo() const
{
    return moduleEnabled(CoreEnvironment::CoffeeToGoModule) && m_pCoffeeToGoManager
        && m_pCoffeeToGoManager->isInitializationStarted();
}

void Machine::setCoffeeToGoInitialisationBlockedforABInit(bool blocked)
{
    if (!moduleEnabled(CoreEnvironment::CoffeeToGoModule))
        return;
    if (!m_pCoffeeToGoManager) {
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine) << " m_pCoffeeToGoManager is NULL";
        return;
    }
    m_pCoffeeToGoManager->setCoffeeToGoInitialisationBlockedforABInit(blocked);
}

bool Machine::exportSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave, QString const &folder,
    QString const &fileName, QString &errorText)
{
    if (!m_pSlaveMachinesManager) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << NotAvailable;
        errorText = QString::fromLatin1(NotAvailable);
        return false;
    }
    bool const bareName = !fileName.isEmpty() && !fileName.contains(QLatin1Char('/'))
        && !fileName.contains(QLatin1Char('\\')) && fileName != QLatin1String("..") && fileName != QLatin1String(".");
    if (!bareName || !isAllowedSetupPath(folder)) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Set-up export refused:" << folder << fileName;
        errorText = refusedPathText();
        return false;
    }
    return m_pSlaveMachinesManager->exportSetup(slave, folder, fileName, errorText);
}

bool Machine::saveSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave)
{
    if (!m_pSlaveMachinesManager) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << NotAvailable;
        return false;
    }
    return m_pSlaveMachinesManager->saveSetup(slave);
}

bool Machine::importSetup(
    MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave, QString const &fileName, QString &errorText)
{
    if (!m_pSlaveMachinesManager) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << NotAvailable;
        errorText = QString::fromLatin1(NotAvailable);
        return false;
    }
    if (!isAllowedSetupPath(fileName)) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Set-up import refused:" << fileName;
        errorText = refusedPathText();
        return false;
    }
    return m_pSlaveMachinesManager->importSetup(slave, fileName, errorText);
}
