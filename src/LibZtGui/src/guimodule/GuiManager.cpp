#include "guimodule/GuiManager.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "LogModules.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/PlaylistController.h"
#include "launcher/LauncherConnector.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "media/VideoPlaylist.h"
#include "newsfeeds/NewsFeeds.h"
#include "payment/Payment.h"
#include "product/RecipeCustomization.h"
#include "settings/GuiSettings.h"
#include "translation/Translator.h"
#include "userselection/UserSelectionManager.h"

#include <QColor>
#include <QCoreApplication>
#include <QJsonObject>
#include <QQmlContext>
#include <QQuickItem>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace {

Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }
UserSelectionManager *userSelectionManager() { return gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr; }
Configuration *configuration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

int platform() { return gHardwareEnv ? gHardwareEnv->platform() : HardwareEnvironment::PlatformDesktop; }

DirectSelectionSettings::SelectionModeSetup selectionModeSetup(Configuration *config)
{
    return config->generalSettings()->directSelectionSettings()->selectionModeSetup();
}

// Configuration error codes that send the technical intervention to the factory set-up screen.
bool isForceToFactoryError(int code)
{
    switch (code) {
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
        return true;
    default:
        return false;
    }
}

} // namespace

GuiManager::GuiManager(QObject *parent)
    : QObject(parent)
{
    m_toastTimer.setSingleShot(true);
    m_directSelectionReturnTimer.setSingleShot(true);
    if (!gCoreEnv || !gCoreEnv->isCoreModuleEnabled(CoreEnvironment::UserSelectionManagerModule))
        printAssertMsg("gCoreEnv->isCoreModuleEnabled(CoreEnvironment::UserSelectionManagerModule)",
            "UserSelectionManager module is needed by GuiManager", __FILE__, __LINE__);

    m_modules.insert(InitUi, &m_initLoadingModule);
    m_modules.insert(ForceToFactoryUi, &m_forceToFactoryModule);
    m_modules.insert(UserUi, &m_userSelectionModule);
    m_modules.insert(TechnicalUi, &m_serviceMenuModule);
    m_modules.insert(ScreenSaver, &m_screenSaverModule);
    m_modules.insert(TaskRunner, &m_taskRunnerModule);

    connect(&m_screenSaverModule, &ScreenSaverModule::exited, this, &GuiManager::onScreenSaverExited);
    connect(&m_serviceMenuModule, &ServiceMenuModule::exited, this, &GuiManager::onServiceMenuExited);
    connect(&m_taskRunnerModule, &TaskRunnerModule::finished, this, &GuiManager::onTasksFinished);
    connect(&m_screenSaverTimer, &GuiTimer::inactivityDetected, this, &GuiManager::onScreenSaverInactivityDetected);
    connect(&m_technicalUiTimer, &GuiTimer::inactivityDetected, this, &GuiManager::onTechnicalUiInactivityDetected);
    connect(&m_userUiTimer, &GuiTimer::inactivityDetected, this, &GuiManager::onUserUiInactivityDetected);
    connect(&m_languageTimer, &GuiTimer::inactivityDetected, this, &GuiManager::onLanguageInactivityDetected);

    for (GuiTimer *timer : { &m_screenSaverTimer, &m_technicalUiTimer, &m_userUiTimer, &m_languageTimer })
        connect(
            &m_userActivityMonitoring, &UserActivityMonitoring::activityDetected, timer, &GuiTimer::onActivityDetected);
    connect(&m_userActivityMonitoring, &UserActivityMonitoring::activityDetected, this, &GuiManager::activityDetected);
    if (Machine *hub = machine()) {
        connect(
            &m_userActivityMonitoring, &UserActivityMonitoring::activityDetected, hub, &Machine::rearmSoftModeTimer);
        connect(&m_userActivityMonitoring, &UserActivityMonitoring::activityDetected, hub,
            [hub] { hub->wakeUpSlaveMachines(); });
    }
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(&m_userActivityMonitoring);

    connect(&m_toastTimer, &QTimer::timeout, this, &GuiManager::onToastTimeout);

    setCurrentLanguageFromId(QLocale::English);

    if (gGuiEnv && gGuiEnv->rootContext())
        gGuiEnv->rootContext()->setContextProperty(QStringLiteral("serviceMenuModule"), &m_serviceMenuModule);

    if (UserSelectionManager *manager = userSelectionManager()) {
        connect(
            this, &GuiManager::isReservationTimerExpired, manager, &UserSelectionManager::onReservationTimerExpired);
        connect(this, &GuiManager::userUiInactivityDetected, manager, &UserSelectionManager::cupWaitingCancelled);
    }

    setupDirectSelectionReturnTimer();
    createLayoutsLists();
}

GuiManager::~GuiManager()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(&m_userActivityMonitoring);
    for (GuiLanguage *language : qAsConst(m_languages))
        language->deleteLater();
    for (GuiLanguage *language : qAsConst(m_allLanguages))
        language->deleteLater();
    clearProductsLayoutsList();
    clearCategoriesLayoutsList();
}

// Native or web interface.

bool GuiManager::useNativeGUI(QStringList const &arguments, bool forceNative)
{
    return !(arguments.contains(QStringLiteral("--nogui")) && !forceNative);
}

bool GuiManager::forceNativeServiceMenuGUI(QStringList const &arguments)
{
    return arguments.contains(QStringLiteral("--forcetmgui"));
}

bool GuiManager::useNativeGUI()
{
    static bool const native = useNativeGUI(QCoreApplication::arguments(), zttools::envvar::EnvVars::ForceNativeGui());
    return native;
}

bool GuiManager::forceNativeServiceMenuGUI()
{
    static bool const force = forceNativeServiceMenuGUI(QCoreApplication::arguments());
    return force;
}

void GuiManager::onAccessorsInitialized()
{
    if (!useNativeGUI())
        LauncherConnector::instance()->initialize();
}

void GuiManager::onWebuiRestartRequired()
{
    displayToast(tr("Restarting Web UI ..."), 5, true);
    LauncherConnector::instance()->restartWebUI();
    if (!m_serviceMenuModule.visible())
        return;
    QTimer::singleShot(TimerScale::scaled(WebuiCheckDelayMs), this, [this] {
        if (m_serviceMenuModule.canExit())
            m_serviceMenuModule.exit(true);
        else
            LauncherConnector::instance()->hideWebUI();
    });
}

// Modules.

void GuiManager::setMainWindowVisibility(int visibility)
{
    if (QWindow *window = gGuiEnv ? gGuiEnv->mainWindow() : nullptr)
        window->setVisibility(static_cast<QWindow::Visibility>(visibility));
}

void GuiManager::showModule(GuiManager::GuiModuleId id)
{
    GuiModule *target = m_modules.value(id, nullptr);
    if (!target || target->visible())
        return;
    if (m_taskRunnerModule.visible())
        emit taskRunnerActivated(false);
    hideAllModules();
    if (!useNativeGUI())
        setMainWindowVisibility(QWindow::Hidden);
    if ((id == InitUi || id == ForceToFactoryUi || id == TechnicalUi) && forceNativeServiceMenuGUI()) {
        QWindow *window = gGuiEnv ? gGuiEnv->mainWindow() : nullptr;
        if (window && gHardwareEnv && gHardwareEnv->operatingSystem() == HardwareEnvironment::Windows) {
            window->setFlags(window->flags() & Qt::WindowFlags(0xF7FF3FFF));
            window->setVisibility(QWindow::Windowed);
        } else if (window) {
            window->setVisibility(QWindow::FullScreen);
        }
    }
    if (target == &m_taskRunnerModule)
        emit taskRunnerActivated(true);

    if (target == &m_userSelectionModule) {
        m_userUiTimer.setInactivityIntervalInSeconds(UserUiTimeoutSeconds);
        m_userUiTimer.setEnabled(true);
        m_languageTimer.setInactivityIntervalInSeconds(LanguageTimeoutSeconds);
        m_languageTimer.setEnabled(true);
        setScreenSaverInactivityTimer();
        setCurrentLanguageFromId(m_defaultLanguageUserUi);
        updateSelectedCategory();
    } else if (target == &m_screenSaverModule) {
        m_userUiTimer.setInactivityIntervalInSeconds(UserUiTimeoutSeconds);
        m_userUiTimer.setEnabled(true);
    } else {
        m_userUiTimer.setEnabled(false);
        m_languageTimer.setEnabled(false);
        m_screenSaverTimer.setEnabled(false);
    }

    if (target == &m_serviceMenuModule) {
        m_outOfServiceDialogVisible = false;
        emit outOfServiceDialogVisibleChanged(false);
        setCurrentLanguageToDefaultLanguage(true);
        setServiceMenuInactivityTimeout();
        setEnergySavingDialogVisible(false);
        setEmptyWaterErrorDialogVisible(false);
        setHeatingDialogVisible(false);
    } else {
        m_technicalUiTimer.setEnabled(false);
    }

    if (target == &m_screenSaverModule) {
        m_screenSaverExitConnection = connect(&m_userActivityMonitoring, &UserActivityMonitoring::activityDetected,
            &m_screenSaverModule, &ScreenSaverModule::exit, Qt::UniqueConnection);
        PlaylistController *controller = gGuiEnv ? gGuiEnv->playlistController() : nullptr;
        if (controller && controller->playlist())
            controller->playlist()->removeTypeFlag(VideoPlaylist::Screensaver);
        updateScreenSaverPlaylist();
        disconnect(m_playlistsConnection);
        if (Configuration *config = configuration())
            m_playlistsConnection
                = connect(config, &Configuration::playlistsChanged, this, &GuiManager::updateScreenSaverPlaylist);
        setEnergySavingDialogVisible(false);
    } else {
        disconnect(m_playlistsConnection);
    }
    target->setVisible(true);
}

void GuiManager::hideAllModules()
{
    if (m_screenSaverModule.visible()) {
        disconnect(m_screenSaverExitConnection);
        LogFormatter(LogLevel::Info).log(Log::Global)
            << "Hiding screensaver module, will ignore touch events for one second";
        m_userActivityMonitoring.inhibitTouchEvent(ScreenSaverTouchInhibitionMs);
    }
    for (GuiModule *module : qAsConst(m_modules))
        module->setVisible(false);
}

void GuiManager::updateScreenSaverPlaylist()
{
    VideoPlaylist *playlist = nullptr;
    if (Configuration *config = configuration())
        playlist = config->generalSettings()->screenSaverSettings()->playlist();
    if (playlist)
        playlist->addTypeFlag(VideoPlaylist::Screensaver);
    if (PlaylistController *controller = gGuiEnv ? gGuiEnv->playlistController() : nullptr)
        controller->setPlaylist(playlist);
}

void GuiManager::showUserSelection()
{
    if (!useNativeGUI())
        LauncherConnector::instance()->showWebUI();
    showModule(UserUi);
}

void GuiManager::showServiceMenu()
{
    if (!useNativeGUI())
        LauncherConnector::instance()->hideWebUI();
    showModule(TechnicalUi);
}

void GuiManager::showScreenSaver()
{
    showModule(ScreenSaver);
    m_screenSaverShown = true;
}

void GuiManager::showInitLoading()
{
    showModule(InitUi);
    emit loadUiComponents();
}

void GuiManager::showForceToFactoryModule() { showModule(ForceToFactoryUi); }

void GuiManager::showTaskRunner()
{
    if ((!useNativeGUI() || platform() == HardwareEnvironment::PlatformDesktop) && m_screenSaverModule.visible())
        m_screenSaverModule.exit();
    showModule(TaskRunner);
}

void GuiManager::onTasksFinished() { showUserSelection(); }

void GuiManager::onScreenSaverExited()
{
    disconnect(m_screenSaverExitConnection);
    if (NewsFeeds *feeds = gGuiEnv ? gGuiEnv->newsFeeds() : nullptr)
        feeds->setIsActive(true);
    if (Machine *hub = machine())
        hub->onScreensaverExited();
    onMachineStateChanged();
    m_screenSaverShown = false;
}

void GuiManager::onServiceMenuExited()
{
    Configuration *config = configuration();
    if (config && selectionModeSetup(config) == DirectSelectionSettings::Mixed && m_selectionMode == Category)
        switchSelectionMode(Direct);
    m_technicalUiTimer.setEnabled(false);
    showUserSelection();
    if (m_availableSelectionModes.contains(Direct) && m_selectionMode != Direct)
        switchSelectionMode(Direct);
}

void GuiManager::stopApplication() { QCoreApplication::quit(); }

// Machine states.

void GuiManager::onMachineStateChanged()
{
    Machine *hub = machine();
    if (!hub)
        return;
    int const previous = hub->cpuStateMachine()->previousState();
    int const current = hub->state();

    switch (previous) {
    case CpuStateMachine::StateOutOfService:
        setOutOfServiceDialogVisible(false);
        setEmptyWaterErrorDialogVisible(false);
        break;
    case CpuStateMachine::StateCheckInstallation:
    case CpuStateMachine::StateInstalling:
        setCheckingWaterDialogVisible(false);
        break;
    case CpuStateMachine::StateHeating:
        setHeatingDialogVisible(false);
        break;
    case CpuStateMachine::StateCleaning:
        setCleaningDialogVisible(false);
        break;
    case CpuStateMachine::StateNeedCleaning:
        setNeedCleaningDialogVisible(false);
        break;
    case CpuStateMachine::StateEnergySaving:
        setEnergySavingDialogVisible(false);
        break;
    case CpuStateMachine::StatePromptEspressoBrewerInit:
        setBrewerInitDialogVisible(false);
        break;
    default:
        break;
    }

    bool const initialised = hub->erogationState() == ErogationManager::StateInitializationDone;
    if (initialised && current != CpuStateMachine::StateCheckInstallation && current != CpuStateMachine::StateInstalling
        && current != CpuStateMachine::StateTechnicalIntervention)
        showUserSelection();

    switch (current) {
    case CpuStateMachine::StateInit:
        showModule(InitUi);
        emit loadUiComponents();
        break;
    case CpuStateMachine::StateOutOfService: {
        showUserSelection();
        bool const emptyWater = hub->isEmptyWaterManagementActive() && hub->isHydraulicCircuitInError();
        if (emptyWater != m_emptyWaterErrorDialogVisible) {
            m_emptyWaterErrorDialogVisible = emptyWater;
            emit emptyWaterErrorDialogVisibleChanged(emptyWater);
        }
        if (!emptyWater)
            setOutOfServiceDialogVisible(true);
        break;
    }
    case CpuStateMachine::StateCheckInstallation:
        if (!initialised)
            break;
        if (!hub->emptyWaterCheckInProgress()) {
            if (useNativeGUI()) {
                showModule(InitUi);
                emit loadUiComponents();
            }
            setEmptyWaterErrorDialogVisible(false);
            setCheckingWaterDialogVisible(true);
        } else {
            setCheckingWaterDialogVisible(false);
            setEmptyWaterErrorDialogVisible(true);
        }
        break;
    case CpuStateMachine::StateInstalling:
        setCheckingWaterDialogVisible(true);
        LauncherConnector::instance()->showWebUI();
        break;
    case CpuStateMachine::StateHeating:
        setHeatingDialogVisible(computeHeatingDialogVisible());
        break;
    case CpuStateMachine::StateReady:
        setEmptyWaterErrorDialogVisible(false);
        if (hub->isWaterChecked())
            showUserSelection();
        break;
    case CpuStateMachine::StateCleaning:
        setCleaningDialogVisible(true);
        break;
    case CpuStateMachine::StateNeedCleaning:
        setNeedCleaningDialogVisible(true);
        break;
    case CpuStateMachine::StateEnergySaving:
        showUserSelection();
        setEnergySavingDialogVisible(true);
        break;
    case CpuStateMachine::StateTechnicalIntervention: {
        ConfigurationManager const *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
        if (manager && isForceToFactoryError(manager->lastErrorCode()))
            showModule(ForceToFactoryUi);
        else
            showServiceMenu();
        break;
    }
    case CpuStateMachine::StatePromptEspressoBrewerInit:
        setBrewerInitDialogVisible(true);
        break;
    default:
        break;
    }
}

bool GuiManager::computeHeatingDialogVisible() const
{
    UserSelectionManager const *manager = userSelectionManager();
    return m_userSelectionModule.visible() && manager && !manager->isAnyDisplayedCategoryAvailable();
}

bool GuiManager::isAnyDisplayedCategoryAvailable() const
{
    UserSelectionManager const *manager = userSelectionManager();
    if (m_userSelectionModule.visible() && manager)
        return manager->isAnyDisplayedCategoryAvailable();
    return true;
}

void GuiManager::onCheckIfHeatingDialogCouldBeClose()
{
    Machine *hub = machine();
    if (!hub || hub->state() != CpuStateMachine::StateHeating)
        return;
    setHeatingDialogVisible(computeHeatingDialogVisible());
}

void GuiManager::setHeatingDialogVisible(bool visible)
{
    m_heatingDialogVisible = visible;
    emit heatingDialogVisibleChanged(visible);
}

void GuiManager::setCleaningDialogVisible(bool visible)
{
    m_cleaningDialogVisible = visible;
    emit cleaningDialogVisibleChanged(visible);
}

void GuiManager::setNeedCleaningDialogVisible(bool visible)
{
    m_needCleaningDialogVisible = visible;
    emit needCleaningDialogVisibleChanged(visible);
}

void GuiManager::setCheckingWaterDialogVisible(bool visible)
{
    m_checkingWaterDialogVisible = visible;
    emit checkingWaterDialogVisibleChanged(visible);
}

void GuiManager::setOutOfServiceDialogVisible(bool visible)
{
    m_outOfServiceDialogVisible = visible;
    emit outOfServiceDialogVisibleChanged(visible);
}

void GuiManager::setEmptyWaterErrorDialogVisible(bool visible)
{
    if (visible == m_emptyWaterErrorDialogVisible)
        return;
    m_emptyWaterErrorDialogVisible = visible;
    emit emptyWaterErrorDialogVisibleChanged(visible);
}

void GuiManager::setEnergySavingDialogVisible(bool visible)
{
    if (visible == m_energySavingDialogVisible)
        return;
    m_energySavingDialogVisible = visible;
    emit energySavingDialogVisibleChanged(visible);
}

void GuiManager::setBrewerInitDialogVisible(bool visible)
{
    if (visible == m_brewerInitDialogVisible)
        return;
    m_brewerInitDialogVisible = visible;
    emit brewerInitDialogVisibleChanged(visible);
}

// Inactivity.

void GuiManager::onUserUiInactivityDetected()
{
    if (m_userSelectionModule.visible())
        handleInactivityUserUI();
    else if (m_screenSaverModule.visible())
        handleInactivityScreenSaver();
}

void GuiManager::handleInactivityUserUI()
{
    if (m_isReservationTimerActive)
        return;
    UserSelectionManager *manager = userSelectionManager();
    if (manager && manager->deliveryOngoing())
        return;
    if (manager && manager->isProductSelected())
        manager->resetSelectedProduct();
    if (m_taskRunnerModule.hasPendingTasks())
        showTaskRunner();
    else
        emit userUiInactivityDetected();
}

void GuiManager::handleInactivityScreenSaver()
{
    if (m_taskRunnerModule.hasPendingTasks())
        showTaskRunner();
}

void GuiManager::setUserUiInactivityTimerEnabled(bool enabled) { m_userUiTimer.setEnabled(enabled); }

void GuiManager::setIsReservationTimerActive(bool isActive)
{
    if (isActive == m_isReservationTimerActive)
        return;
    m_isReservationTimerActive = isActive;
    emit isReservationTimerActiveChanged(isActive);
    if (!isActive) {
        m_userUiTimer.restart();
        emit isReservationTimerExpired();
    }
}

// Set from the reservation flag itself rather than toggled, so that a repeated signal or a module change
// between two signals cannot leave the timer inverted.
void GuiManager::onIsReservationActiveChanged()
{
    Payment const *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    if (!payment)
        return;
    if (payment->isReservationActive())
        m_userUiTimer.setEnabled(false);
    else if (m_userSelectionModule.visible() || m_screenSaverModule.visible())
        m_userUiTimer.setEnabled(true);
}

void GuiManager::setScreenSaverInactivityTimer()
{
    Configuration *config = configuration();
    ScreenSaverSettings *saver = config ? config->generalSettings()->screenSaverSettings() : nullptr;
    Machine *hub = machine();
    if (saver && saver->enable() && saver->time() > 0) {
        m_screenSaverTimer.setInactivityIntervalInMinutes(saver->time());
        if (hub)
            m_erogationDoneConnection = connect(hub->erogationManager(), &DispensingInterface::erogationDone,
                &m_screenSaverTimer, &GuiTimer::onActivityDetected, Qt::UniqueConnection);
        m_screenSaverTimer.setEnabled(true);
    } else {
        if (hub)
            disconnect(hub->erogationManager(), &DispensingInterface::erogationDone, &m_screenSaverTimer,
                &GuiTimer::onActivityDetected);
        m_screenSaverTimer.setEnabled(false);
    }
}

void GuiManager::onScreenSaverInactivityDetected()
{
    if (!m_userSelectionModule.visible())
        return;
    Machine *hub = machine();
    if (hub && (hub->isErogating() || hub->isUserCupPresent()))
        return;
    if (NewsFeeds *feeds = gGuiEnv ? gGuiEnv->newsFeeds() : nullptr)
        feeds->setIsActive(false);
    showModule(ScreenSaver);
    m_screenSaverShown = true;
    emit screenSaverInactivityDetected();
}

void GuiManager::setServiceMenuInactivityTimeout()
{
    if (Configuration *config = configuration())
        m_technicalUiTimer.setInactivityIntervalInSeconds(
            static_cast<float>(config->generalSettings()->exitMenuTimerTimeout()));
    m_technicalUiTimer.setEnabled(true);
}

void GuiManager::onTechnicalUiInactivityDetected()
{
    if (platform() == HardwareEnvironment::PlatformDesktop && !(gHardwareEnv && gHardwareEnv->isDebugMode())) {
        LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Disabled automatic exit on timeout";
        return;
    }
    if (m_serviceMenuModule.isIgnoreInactivityTimer()) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << Q_FUNC_INFO << "Inactivity timeout filtered in the active page";
        m_technicalUiTimer.restart();
        return;
    }
    if (!m_serviceMenuModule.visible())
        return;
    if (m_serviceMenuModule.canExit()) {
        if (!m_serviceMenuWillExit) {
            setServiceMenuWillExit(true);
        } else {
            setServiceMenuWillExit(false);
            m_serviceMenuModule.exit(true);
        }
    } else if (!m_serviceMenuWillExit) {
        m_technicalUiTimer.restart();
    } else {
        setServiceMenuWillExit(false);
        setServiceMenuInactivityTimeout();
    }
}

void GuiManager::setServiceMenuWillExit(bool willExit)
{
    if (willExit == m_serviceMenuWillExit)
        return;
    m_serviceMenuWillExit = willExit;
    if (willExit) {
        m_willExitCancelConnection = connect(&m_userActivityMonitoring, &UserActivityMonitoring::activityDetected, this,
            &GuiManager::onServiceMenuWillExitCancelled, Qt::UniqueConnection);
        m_technicalUiTimer.setInactivityIntervalInSeconds(ServiceMenuWarningSeconds);
    } else {
        disconnect(m_willExitCancelConnection);
    }
    emit serviceMenuWillExitChanged(willExit);
}

void GuiManager::onServiceMenuWillExitCancelled()
{
    setServiceMenuWillExit(false);
    setServiceMenuInactivityTimeout();
}

void GuiManager::enableTouchEvents()
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO;
    m_userActivityMonitoring.deinhibitTouchEvent();
}

void GuiManager::disableTouchEvents(int durationMs)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO;
    m_userActivityMonitoring.inhibitTouchEvent(durationMs);
}

// Selection modes.

QVariantList GuiManager::availableSelectionModesVariant() const
{
    QVariantList modes;
    for (SelectionMode mode : m_availableSelectionModes)
        modes.append(QVariant::fromValue(mode));
    return modes;
}

void GuiManager::updateSelectionMode()
{
    Configuration *config = configuration();
    if (!config)
        return;
    int const setup = selectionModeSetup(config);
    switch (setup) {
    case DirectSelectionSettings::CategoryOnly:
        m_availableSelectionModes = { Category };
        break;
    case DirectSelectionSettings::DirectOnly:
        m_availableSelectionModes = { Direct };
        break;
    case DirectSelectionSettings::Mixed:
        m_availableSelectionModes = { Category, Direct };
        break;
    default:
        break;
    }
    emit availableSelectionModesChanged();
    if (setup == DirectSelectionSettings::CategoryOnly && m_selectionMode == Direct)
        switchSelectionMode(Category);
    if (m_selectionMode == Category && setup != DirectSelectionSettings::CategoryOnly)
        switchSelectionMode(Direct);
}

void GuiManager::setSelectionMode(SelectionMode mode)
{
    if (mode != m_selectionMode)
        switchSelectionMode(mode);
}

void GuiManager::switchSelectionMode(SelectionMode mode)
{
    m_selectionMode = mode;
    updateSelectedCategory();
    bool const direct = mode == Direct;
    QTimer::singleShot(0, this, [direct] {
        UserSelectionManager *manager = userSelectionManager();
        if (RecipeCustomization *sugar = manager ? manager->sugarPreselection() : nullptr)
            sugar->setIsEnabled(direct);
    });
    if (UserSelectionManager *manager = userSelectionManager())
        manager->isDirectSelection = direct;
    emit selectionModeChanged();
}

void GuiManager::updateSelectedCategory()
{
    Configuration *config = configuration();
    UserSelectionManager *manager = userSelectionManager();
    if (config && manager && m_selectionMode == Direct)
        manager->setCurrentCategory(config->directSelectionCategory());
}

void GuiManager::setupDirectSelectionReturnTimer()
{
    connect(&m_userUiTimer, &GuiTimer::inactivityDetected, this, [this] {
        Configuration *config = configuration();
        if (m_directSelectionReturnTimer.isActive() || !config
            || selectionModeSetup(config) != DirectSelectionSettings::Mixed || m_selectionMode != Category)
            return;
        qint64 const minutes = config->generalSettings()->directSelectionSettings()->returnToDirectSelectionTime();
        if (minutes == 0)
            return;
        LogFormatter(LogLevel::Info).log(Log::Global) << "Starting direct selection return timer...";
        disconnect(m_returnTimerStopConnection);
        m_returnTimerStopConnection
            = connect(&m_userActivityMonitoring, &UserActivityMonitoring::activityDetected, this, [this] {
                  LogFormatter(LogLevel::Info).log(Log::Global) << "Stopping direct selection return timer...";
                  m_directSelectionReturnTimer.stop();
                  disconnect(m_returnTimerStopConnection);
              });
        m_directSelectionReturnTimer.start(TimerScale::scaled(static_cast<int>(minutes * 60000)));
    });
    connect(&m_directSelectionReturnTimer, &QTimer::timeout, this, [this] {
        if (m_selectionMode != Direct)
            switchSelectionMode(Direct);
    });
}

// Messages and small services.

void GuiManager::setShowMessage(bool show)
{
    if (show == m_showMessage)
        return;
    m_showMessage = show;
    emit showMessageChanged();
}

void GuiManager::setShowMessageText(QString text)
{
    if (text == m_showMessageText)
        return;
    m_showMessageText = text;
    emit showMessageTextChanged();
}

void GuiManager::displayCheckCupMessage()
{
    setShowMessageText(tr("Please check if the cup is present and remove it!"));
    setShowMessage(true);
}

bool GuiManager::isColorDark(QString color) const
{
    QColor const parsed(color);
    return parsed.red() < 128 && parsed.green() < 128 && parsed.blue() < 128;
}

// Configuration.

void GuiManager::onConfigurationChanged(const Configuration *configuration)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO;
    if (!configuration)
        return;
    updateSelectionMode();
    auto *config = const_cast<Configuration *>(configuration);
    if (!m_lockLanguage)
        applyLanguageConfiguration(config);
    // One connection: the previous configuration's goes with it.
    disconnect(m_selectionSetupConnection);
    m_selectionSetupConnection = connect(config->generalSettings()->directSelectionSettings(),
        &DirectSelectionSettings::selectionModeSetupChanged, this, &GuiManager::updateSelectionMode);
}

void GuiManager::onConfigurationReloadedPostEditor(const Configuration *) { }
