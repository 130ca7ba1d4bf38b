#include "guienvironment/GuiEnvironment.h"

#include "FileReader.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "configuration/ConfigurationManager.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "guimodule/PlaylistController.h"
#include "keysignalgenerator/KeySignalGenerator.h"
#include "machine/Machine.h"
#include "newsfeeds/NewsFeeds.h"
#include "payment/Payment.h"
#include "reboot/RebootManager.h"
#include "settings/GuiSettings.h"
#include "touchsimulator/TouchSimulatorFactory.h"
#include "userselection/UserSelectionManager.h"
#include "weather/Weather.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

GuiEnvironment *gGuiEnv = nullptr;

GuiSettings *guiSettings() { return gGuiEnv ? gGuiEnv->guiSettings() : nullptr; }

// The QML engine and what QML hands back.
class PrivateGuiEnvironment
{
public:
    // Published to QML: outlives the engine.
    zttools::FileReader fileReader;
    QQmlApplicationEngine engine;
    QPointer<QWindow> mainWindow;
    QPointer<QScreen> mainScreen;
    QPointer<QQuickItem> mainItem;
};

GuiEnvironment::GuiEnvironment(HardwareEnvironment::MachineModel model, GuiSettings *settings)
    : CoreEnvironment(model, settings)
    , m_pGuiSettings(settings)
{
    if (gGuiEnv) {
        LogFormatter(LogLevel::Critical).log(Log::Global)
            << "GuiEnvironment::GuiEnvironment(HardwareEnvironment::MachineModel, GuiSettings*)"
            << "gGuiEnv == nullptr"
            << "GuiEnvironment already created !";
        std::exit(1);
    }
    gGuiEnv = this;
    m_private = std::make_unique<PrivateGuiEnvironment>();
    m_private->engine.addImportPath(Path::instance()->applicationPath() + QStringLiteral("/plugins"));
}

GuiEnvironment::~GuiEnvironment()
{
    // The QML objects go before the services they read.
    delete m_pTechStyle;
    m_pTechStyle = nullptr;
    m_private.reset();
    delete m_pGuiManager;
    m_pGuiManager = nullptr;
    if (gGuiEnv == this)
        gGuiEnv = nullptr;
}

void GuiEnvironment::instantiateModules()
{
    CoreEnvironment::instantiateModules();
    instantiateGuiModules();
}

void GuiEnvironment::instantiateGuiModules()
{
    m_pPlaylistController = new PlaylistController(this);
    m_pKeySignalGenerator = new KeySignalGenerator(this);
    m_pGuiCustomization = new GuiCustomization(this);
    m_pWeather = new Weather(this);
    m_pNewsFeeds = new NewsFeeds(this);
    m_eventRecorder = gui::TouchSimulatorFactory::getEventRecorder();
    m_eventPlayer = gui::TouchSimulatorFactory::getEventPlayer();
    if (isGuiModuleEnabled(GuiManagerModule) && !m_pGuiManager)
        m_pGuiManager = new GuiManager(this);
}

void GuiEnvironment::initializeModules()
{
    CoreEnvironment::initializeModules();
    GuiManager *manager = m_pGuiManager;
    if (!manager)
        return;
    UserSelectionManager *selection = userSelectionManager();
    if (isCoreModuleEnabled(UserSelectionManagerModule) && selection) {
        connect(selection, &UserSelectionManager::snackAndFoodAvailabilityChanged, manager,
            &GuiManager::onCheckIfHeatingDialogCouldBeClose, Qt::UniqueConnection);
        connect(selection, &UserSelectionManager::coffeeToGoAvailabilityChanged, manager,
            &GuiManager::onCheckIfHeatingDialogCouldBeClose, Qt::UniqueConnection);
    }
    Machine *hub = machine();
    if (hub) {
        RebootManager *reboot = hub->rebootManager();
        connect(reboot, &RebootManager::systemRebootsMessage, manager,
            qOverload<QString, int>(&GuiManager::displayToast), Qt::UniqueConnection);
        connect(reboot, &RebootManager::appRebootsMessage, manager, qOverload<QString, int>(&GuiManager::displayToast),
            Qt::UniqueConnection);
    }
    if (isCoreModuleEnabled(ConfigurationManagerModule) && configurationManager()) {
        connect(configurationManager(), &ConfigurationManager::configurationChanged, manager,
            &GuiManager::onConfigurationChanged, Qt::UniqueConnection);
        connect(configurationManager(), &ConfigurationManager::configurationReloadedPostEditor, manager,
            &GuiManager::onConfigurationReloadedPostEditor, Qt::UniqueConnection);
    }
    if (isCoreModuleEnabled(MachineModule) && hub) {
        connect(hub, &Machine::stateChanged, manager, &GuiManager::onMachineStateChanged, Qt::UniqueConnection);
        connect(hub, &Machine::coffeeToGoMachineActiveChanged, manager, &GuiManager::onCheckIfHeatingDialogCouldBeClose,
            Qt::UniqueConnection);
        connect(
            hub, &Machine::erogationStateChanged, manager, &GuiManager::onErogationStateChanged, Qt::UniqueConnection);
        connect(hub, &Machine::doorOpenedChanged, manager->screenSaverTimer(), &GuiTimer::onActivityDetected);
        if (AbstractCupSensor *sensor = cupSensor())
            connect(sensor, &AbstractCupSensor::cupPresenceChanged, manager->userActivityMonitoring(),
                &UserActivityMonitoring::onActivityDetected);
    }
    if (isCoreModuleEnabled(PaymentModule) && payment()) {
        connect(payment(), &Payment::creditChanged, manager->userActivityMonitoring(),
            &UserActivityMonitoring::onActivityDetected);
        connect(payment(), &Payment::isReservationActiveChanged, manager, &GuiManager::onIsReservationActiveChanged);
    }
    connect(m_pGuiCustomization, &GuiCustomization::webuiRestartRequired, manager, &GuiManager::onWebuiRestartRequired,
        Qt::QueuedConnection);
}

void GuiEnvironment::setEventRecorder(std::unique_ptr<gui::EventRecorder> recorder)
{
    m_eventRecorder = std::move(recorder);
}

GuiSettings *GuiEnvironment::guiSettings() const { return m_pGuiSettings; }

QQmlApplicationEngine *GuiEnvironment::engine() const { return m_private ? &m_private->engine : nullptr; }

zttools::FileReader *GuiEnvironment::fileReader() const { return m_private ? &m_private->fileReader : nullptr; }

QQmlContext *GuiEnvironment::rootContext() const { return m_private ? m_private->engine.rootContext() : nullptr; }

QWindow *GuiEnvironment::mainWindow() const { return m_private ? m_private->mainWindow.data() : nullptr; }

QScreen *GuiEnvironment::mainScreen() const { return m_private ? m_private->mainScreen.data() : nullptr; }

QQuickItem *GuiEnvironment::mainItem() const { return m_private ? m_private->mainItem.data() : nullptr; }

void GuiEnvironment::setMainWindow(QWindow *window)
{
    if (m_private->mainWindow) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Main window shouldn't be set twice";
        return;
    }
    m_private->mainWindow = window;
    rootContext()->setContextProperty(QStringLiteral("mainWindow"), window);
    setMainScreen(window);
}

void GuiEnvironment::setMainScreen(QWindow *window)
{
    if (m_private->mainScreen) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Main screen shouldn't be set twice";
        return;
    }
    m_private->mainScreen = window ? window->screen() : nullptr;
    rootContext()->setContextProperty(QStringLiteral("mainScreen"), m_private->mainScreen.data());
}

void GuiEnvironment::setMainItem(QQuickItem *item)
{
    if (m_private->mainItem) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Main Item shouldn't be set twice";
        return;
    }
    m_private->mainItem = item;
    rootContext()->setContextProperty(QStringLiteral("mainItem"), item);
}

void GuiEnvironment::displayToast(QString const &text)
{
    if (m_pGuiManager)
        m_pGuiManager->displayToast(text);
}

void GuiEnvironment::displayToast(QString const &text, int duration)
{
    if (m_pGuiManager)
        m_pGuiManager->displayToast(text, duration, false);
}

bool GuiEnvironment::canExitServiceMenu() { return CoreEnvironment::canExitServiceMenu(); }

bool GuiEnvironment::resizeImage(QByteArray &base64Image, int width, int height)
{
    QImage image;
    if (width <= 0 || height <= 0 || !image.loadFromData(QByteArray::fromBase64(base64Image)))
        return false;
    if (image.width() <= width && image.height() <= height)
        return false;
    QImage const scaled = image.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, "PNG"))
        return false;
    base64Image = png.toBase64();
    return true;
}
