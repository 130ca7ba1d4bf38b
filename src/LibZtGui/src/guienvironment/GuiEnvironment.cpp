#include "guienvironment/GuiEnvironment.h"

#include "FileReader.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/PlaylistController.h"
#include "guimodule/ServiceMenuModule.h"
#include "guimodule/UserActivityMonitoring.h"
#include "keysignalgenerator/KeySignalGenerator.h"
#include "machine/Machine.h"
#include "media/VideoPlaylist.h"
#include "newsfeeds/NewsFeeds.h"
#include "payment/Payment.h"
#include "product/Product.h"
#include "product/ProductAccessor.h"
#include "reboot/RebootManager.h"
#include "settings/GuiSettings.h"
#include "touchsimulator/TouchSimulatorFactory.h"
#include "userselection/UserSelectionManager.h"
#include "weather/Weather.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QJsonObject>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QThread>
#include <QTime>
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
        printReleaseAssertMsg("gGuiEnv == nullptr", "GuiEnvironment already created !", __FILE__, __LINE__);
        std::exit(1);
    }
    gGuiEnv = this;
    m_private = std::make_unique<PrivateGuiEnvironment>();
    m_private->engine.addImportPath(Path::instance()->applicationPath() + QStringLiteral("/plugins"));
    m_minuteTimer.setSingleShot(true);
    connect(&m_minuteTimer, &QTimer::timeout, this, &GuiEnvironment::minuteTimeout);
    armMinuteTimer();
}

namespace {

bool usesSoftwareSceneGraph(QQmlApplicationEngine const &engine)
{
    for (QObject *root : engine.rootObjects()) {
        auto *window = qobject_cast<QQuickWindow *>(root);
        QSGRendererInterface *renderer = window ? window->rendererInterface() : nullptr;
        if (renderer && renderer->graphicsApi() == QSGRendererInterface::Software)
            return true;
    }
    return false;
}

// The software scene graph frees a picture's texture only at a frame after the picture has left Qt Quick's
// pixmap cache, and a window empties that cache after its own last frame: the textures of what the last window
// showed would stay until the process ends. Once the windows are gone, a throwaway window empties the cache when
// it is destroyed and one frame of another frees those textures.
void releaseSoftwareTextures()
{
    delete new QQuickWindow;
    QQuickWindow frame;
    frame.resize(1, 1);
    frame.grabWindow();
}

// Deletes the QML objects before the technician style their bindings read, then the style, the engine and what
// the scene graph still holds of their pictures.
void releaseEngine(std::unique_ptr<PrivateGuiEnvironment> &engine, QObject *&style)
{
    bool const softwareTextures = engine && qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && usesSoftwareSceneGraph(engine->engine);
    if (engine)
        qDeleteAll(engine->engine.rootObjects());
    delete style;
    style = nullptr;
    engine.reset();
    if (softwareTextures)
        releaseSoftwareTextures();
}

} // namespace

GuiEnvironment::~GuiEnvironment()
{
    // The QML objects go before the services they read.
    releaseEngine(m_private, m_pTechStyle);
    deleteGuiModules();
    if (gGuiEnv == this)
        gGuiEnv = nullptr;
}

void GuiEnvironment::initialize() { CoreEnvironment::initialize(); }

void GuiEnvironment::instantiateModules()
{
    installZtAssertionHandler(&GuiEnvironment::handleZtAssertion);
    CoreEnvironment::instantiateModules();
    LogFormatter(LogLevel::Info).log(Log::Global) << "[Gui modules]---------------------------";
    logModules("GuiModules", int(m_guiModules));
    instantiateGuiModules();
}

void GuiEnvironment::instantiateGuiModules()
{
    if (!m_pPlaylistController)
        m_pPlaylistController = new PlaylistController(this);
    if (!m_pKeySignalGenerator)
        m_pKeySignalGenerator = new KeySignalGenerator(this);
    if (!m_pGuiCustomization)
        m_pGuiCustomization = new GuiCustomization(this);
    if (!m_pWeather)
        m_pWeather = new Weather(this);
    if (!m_pNewsFeeds)
        m_pNewsFeeds = new NewsFeeds(this);
    m_eventRecorder = gui::TouchSimulatorFactory::getEventRecorder();
    m_eventPlayer = gui::TouchSimulatorFactory::getEventPlayer();
    if (isGuiModuleEnabled(GuiManagerModule) && !m_pGuiManager)
        m_pGuiManager = new GuiManager(this);
}

void GuiEnvironment::initializeModules()
{
    CoreEnvironment::initializeModules();
    UserSelectionManager *selection = userSelectionManager();
    GuiManager *manager = m_pGuiManager;
    if (isCoreModuleEnabled(UserSelectionManagerModule) && selection) {
        connect(selection, &UserSelectionManager::selectedProductChanged, this, &GuiEnvironment::onUserSelectionChanged,
            Qt::UniqueConnection);
        connect(selection, &UserSelectionManager::setDispensingPlaylistForMultipleProductsInExecution, this,
            &GuiEnvironment::onUserSelectionChanged, Qt::UniqueConnection);
        if (manager) {
            connect(selection, &UserSelectionManager::snackAndFoodAvailabilityChanged, manager,
                &GuiManager::onCheckIfHeatingDialogCouldBeClose, Qt::UniqueConnection);
            connect(selection, &UserSelectionManager::coffeeToGoAvailabilityChanged, manager,
                &GuiManager::onCheckIfHeatingDialogCouldBeClose, Qt::UniqueConnection);
        }
    }
    if (!manager) {
        loadFonts();
        return;
    }
    connect(&m_guiPackageManager, &GuiPackageManager::guiCustomizationEncryptionKeyChanged, m_pGuiCustomization,
        &GuiCustomization::setEncryptionKey, Qt::UniqueConnection);
    InitLoadingModule *startUp = manager->initLoadingModule();
    connect(this, &CoreEnvironment::configurationChanged, startUp, &InitLoadingModule::onConfigurationChanged,
        Qt::UniqueConnection);
    connect(this, &CoreEnvironment::configurationChanged, m_pGuiCustomization,
        &GuiCustomization::onConfigurationChanged, Qt::UniqueConnection);
    connect(
        manager->serviceMenuModule(), &::GuiModule::visibleChanged, this, &GuiEnvironment::onServiceMenuVisibleChanged);
    Machine *hub = machine();
    if (hub) {
        RebootManager *reboot = hub->rebootManager();
        connect(reboot, &RebootManager::systemRebootsMessage, manager,
            qOverload<QString, int>(&GuiManager::displayToast), Qt::UniqueConnection);
        connect(reboot, &RebootManager::appRebootsMessage, manager, qOverload<QString, int>(&GuiManager::displayToast),
            Qt::UniqueConnection);
    }
    connect(
        startUp, &InitLoadingModule::playlistsChanged, this, &GuiEnvironment::onPlaylistsChanged, Qt::UniqueConnection);
    if (isCoreModuleEnabled(ConfigurationManagerModule) && configurationManager()) {
        connect(configurationManager(), &ConfigurationManager::configurationChanged, manager,
            &GuiManager::onConfigurationChanged, Qt::UniqueConnection);
        connect(configurationManager(), &ConfigurationManager::configurationReloadedPostEditor, manager,
            &GuiManager::onConfigurationReloadedPostEditor, Qt::UniqueConnection);
    }
    if (isCoreModuleEnabled(MachineModule) && hub) {
        connect(hub, &Machine::stateChanged, manager, &GuiManager::onMachineStateChanged, Qt::UniqueConnection);
        // The start-up screen shows the CPU state.
        connect(hub, &Machine::stateChanged, startUp, &InitLoadingModule::onMachineStateChanged, Qt::UniqueConnection);
        connect(hub, &Machine::multiMachinesActiveChanged, manager, &GuiManager::onCheckIfHeatingDialogCouldBeClose,
            Qt::UniqueConnection);
        connect(hub, &Machine::coffeeToGoMachineActiveChanged, manager, &GuiManager::onCheckIfHeatingDialogCouldBeClose,
            Qt::UniqueConnection);
        connect(
            hub, &Machine::erogationStateChanged, manager, &GuiManager::onErogationStateChanged, Qt::UniqueConnection);
        connect(hub, &Machine::machineDbLoadedChanged, startUp, &InitLoadingModule::onMachineDbLoadedChanged,
            Qt::UniqueConnection);
        connect(hub->erogationManager(), &StateMachine::stateEnter, startUp,
            &InitLoadingModule::onErogationStateChanged, Qt::UniqueConnection);
        connect(hub, &Machine::doorOpenedChanged, manager->screenSaverTimer(), &GuiTimer::onActivityDetected);
        if (AbstractCupSensor *sensor = cupSensor())
            connect(sensor, &AbstractCupSensor::cupPresenceChanged, manager->userActivityMonitoring(),
                &UserActivityMonitoring::onActivityDetected);
    }
    if (isCoreModuleEnabled(PaymentModule) && payment()) {
        connect(payment(), &Payment::creditChanged, manager->userActivityMonitoring(),
            &UserActivityMonitoring::onActivityDetected);
        if (hub)
            connect(hub, &Machine::leftInitState, payment(), &Payment::onMachineLeftInitState, Qt::UniqueConnection);
        connect(payment(), &Payment::isReservationActiveChanged, manager, &GuiManager::onIsReservationActiveChanged);
    }
    connect(m_pGuiCustomization, &GuiCustomization::webuiRestartRequired, manager, &GuiManager::onWebuiRestartRequired,
        Qt::QueuedConnection);
    loadFonts();
}

void GuiEnvironment::loadFonts()
{
    QString const base = Path::instance()->fontsPath();
    QStringList const folders { base, base + QStringLiteral("ttf/"), base + QStringLiteral("truetype/") };
    QList<QJsonObject> const fonts = coreSettings()->objectListSetting(QStringLiteral("gui/fonts"), nullptr, true);
    int defaultFontId = -1;
    for (QJsonObject const &entry : fonts) {
        QString const name = entry.value(QStringLiteral("font")).toString();
        int fontId = -1;
        for (QString const &folder : folders) {
            QString const path = folder + name;
            if (QFile::exists(path))
                fontId = QFontDatabase::addApplicationFont(path);
            if (fontId == -1) {
                LogFormatter(LogLevel::Warning).log(Log::Global)
                    << Q_FUNC_INFO << "Font" << name << "not found at path" << path;
                continue;
            }
            for (QString const &family : QFontDatabase::applicationFontFamilies(fontId))
                appendFontFamilyName(family);
            break;
        }
        if (fontId == -1) {
            LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Failed to load font" << name;
            continue;
        }
        if (entry.value(QStringLiteral("isDefaultFont")).toBool() && defaultFontId == -1)
            defaultFontId = fontId;
    }
    QStringList const defaultFamilies
        = defaultFontId == -1 ? QStringList() : QFontDatabase::applicationFontFamilies(defaultFontId);
    if (defaultFamilies.isEmpty()) {
        printReleaseAssertMsg("defaultFontID!=-1", "No valid default font defined or found", __FILE__, __LINE__);
        std::exit(1);
    }
    QFont font(defaultFamilies.first());
    font.setPointSize(12);
    if (m_pGuiManager)
        m_pGuiManager->setDefaultApplicationFont(font.family());
    QGuiApplication::setFont(font);
    // The translated date texts are read again; the minute timer keeps its own alignment.
    connect(translator(), &Translator::languageChanged, this, &GuiEnvironment::dateTimeChanged, Qt::UniqueConnection);
}

bool GuiEnvironment::load(QUrl const &url)
{
    registerQmlTypes();
    initializeQmlContext();
    m_guiPackageManager.updatePackagesList();
    engine()->load(url);
    QWindow *window = mainWindow();
    if (operatingSystem() == Windows) {
        if (window) {
            DisplaySettings const display = hardwareSettings()->displaySettings();
            window->setGeometry(fittedWindowGeometry(window->size(), QSize(display.width, display.height)));
            m_private->mainScreen = window->screen();
        }
    } else if (window
        && (zttools::envvar::EnvVars::ForceFullScreen()
            || (platform() == PlatformBoard && hardwareSettings()->hasFullUserInterfaceOSSupport()))) {
        window->showFullScreen();
    }
    return true;
}

QRect GuiEnvironment::fittedWindowGeometry(QSize const &window, QSize const &display)
{
    if (display.width() <= 0 || display.height() <= 0)
        return QRect(QPoint(10, 20), window);
    double const scale = std::min(double(window.width()) / display.width(), double(window.height()) / display.height());
    return QRect(10, 20, int(display.width() * scale), int(display.height() * scale));
}

void GuiEnvironment::unloadModules()
{
    releaseEngine(m_private, m_pTechStyle);
    deleteGuiModules();
    CoreEnvironment::unloadModules();
}

void GuiEnvironment::deleteGuiModules()
{
    delete m_pGuiManager;
    m_pGuiManager = nullptr;
    delete m_pPlaylistController;
    m_pPlaylistController = nullptr;
    delete m_pKeySignalGenerator;
    m_pKeySignalGenerator = nullptr;
    delete m_pGuiCustomization;
    m_pGuiCustomization = nullptr;
    delete m_pWeather;
    m_pWeather = nullptr;
    delete m_pNewsFeeds;
    m_pNewsFeeds = nullptr;
}

void GuiEnvironment::onConfigurationChanged(const Configuration *configuration)
{
    CoreEnvironment::onConfigurationChanged(configuration);
    if (!configuration)
        return;
    if (m_pNewsFeeds)
        m_pNewsFeeds->load();
    if (m_pWeather)
        m_pWeather->load();
    Configuration *current = CoreEnvironment::configuration();
    if (!current)
        return;
    QString const name = current->generalSettings()->guiPackageName();
    if (!m_guiPackageManager.select(name)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Can't load gui package" << name << ". Loading default one.";
        m_guiPackageManager.selectIndex(0);
    }
}

void GuiEnvironment::setEventPlayer(std::unique_ptr<core::AbstractEventPlayer> player)
{
    m_eventPlayer = std::move(player);
}

void GuiEnvironment::setEventRecorder(std::unique_ptr<core::AbstractEventRecorder> recorder)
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

void GuiEnvironment::reloadGuiCustomization()
{
    if (m_pGuiCustomization)
        m_pGuiCustomization->reload(true, false);
}

QString GuiEnvironment::getInformation(CoreEnvironment::Informations information)
{
    if (information == GuiPackageInformation)
        return m_guiPackageManager.packageName();
    return CoreEnvironment::getInformation(information);
}

bool GuiEnvironment::isTechnicalUiVisible() { return m_pGuiManager && m_pGuiManager->serviceMenuModule()->visible(); }

QString GuiEnvironment::sirkoPrimeStartupMenu() const { return zttools::envvar::EnvVars::SirkoPrimeStartupMenu(); }

void GuiEnvironment::appendFontFamilyName(QString const &family)
{
    if (m_fontFamilyNames.contains(family))
        return;
    m_fontFamilyNames.append(family);
    emit fontFamilyNamesChanged();
}

void GuiEnvironment::setEditionTextItem(QQuickItem *item)
{
    QQuickItem *const current = m_editionTextItem.data();
    if (current && current == item)
        return;
    if (current)
        disconnect(current, nullptr, this, nullptr);
    if (!current && !item)
        return;
    m_editionTextItem = item;
    if (item) {
        setKeyboardText(item->property("text").toString());
        connect(item, &QQuickItem::visibleChanged, this, &GuiEnvironment::onEditionTextItemStateChanged);
        connect(item, &QQuickItem::focusChanged, this, &GuiEnvironment::onEditionTextItemStateChanged);
        QMetaObject const *meta = item->metaObject();
        int const textIndex = meta->indexOfProperty("text");
        if (textIndex != -1 && meta->property(textIndex).hasNotifySignal()) {
            QMetaMethod const slot = metaObject()->method(metaObject()->indexOfSlot("onEditionTextItemTextChanged()"));
            connect(item, meta->property(textIndex).notifySignal(), this, slot);
        }
        emit showKeyboard();
    }
    emit editionTextItemChanged();
}

void GuiEnvironment::onEditionTextItemStateChanged()
{
    if (m_editionTextItem && !m_editionTextItem->isVisible())
        m_editionTextItem.clear();
}

void GuiEnvironment::onEditionTextItemTextChanged()
{
    if (m_editionTextItem)
        setKeyboardText(m_editionTextItem->property("text").toString());
}

void GuiEnvironment::setKeyboardText(QString text)
{
    m_keyboardText = text;
    // An equal text does not notify again in the field, so the two directions do not loop.
    if (m_editionTextItem && m_editionTextItem->property("text").toString() != text)
        m_editionTextItem->setProperty("text", text);
    emit keyboardTextChanged(text);
}

QString GuiEnvironment::getTime() const { return QTime::currentTime().toString(QStringLiteral("HH:mm")); }

QString GuiEnvironment::currentDateTime(QString format) const { return QDateTime::currentDateTime().toString(format); }

QString GuiEnvironment::getShortDate() const
{
    QDate const today = QDate::currentDate();
    return QStringLiteral("%1 %2 %3")
        .arg(getShortDayOfWeekName(today.dayOfWeek()))
        .arg(today.day())
        .arg(getShortMonthName(today.month()));
}

QString GuiEnvironment::getShortMonthName(int month) const
{
    switch (month) {
    case 1:
        return tr("Jan", "Short day name for January (shown in the date of drink screen footer)");
    case 2:
        return tr("Feb", "Short day name for February (shown in the date of drink screen footer)");
    case 3:
        return tr("Mar", "Short day name for March (shown in the date of drink screen footer)");
    case 4:
        return tr("Apr", "Short day name for April (shown in the date of drink screen footer)");
    case 5:
        return tr("May", "Short day name for May (shown in the date of drink screen footer)");
    case 6:
        return tr("Jun", "Short day name for June (shown in the date of drink screen footer)");
    case 7:
        return tr("Jul", "Short day name for July (shown in the date of drink screen footer)");
    case 8:
        return tr("Aug", "Short day name for August (shown in the date of drink screen footer)");
    case 9:
        return tr("Sep", "Short day name for September (shown in the date of drink screen footer)");
    case 10:
        return tr("Oct", "Short day name for October (shown in the date of drink screen footer)");
    case 11:
        return tr("Nov", "Short day name for November (shown in the date of drink screen footer)");
    case 12:
        return tr("Dec", "Short day name for December (shown in the date of drink screen footer)");
    default:
        printAssertMsg("false", "Invalid month index", __FILE__, __LINE__);
        return QString();
    }
}

QString GuiEnvironment::getShortDayOfWeekName(int day) const
{
    switch (day) {
    case 1:
        return tr("Mon", "Short day name for Monday (shown in the date of drink screen footer)");
    case 2:
        return tr("Tue", "Short day name for Tuesday (shown in the date of drink screen footer)");
    case 3:
        return tr("Wed", "Short day name for Wednesday (shown in the date of drink screen footer)");
    case 4:
        return tr("Thu", "Short day name for Thursday (shown in the date of drink screen footer)");
    case 5:
        return tr("Fri", "Short day name for Friday (shown in the date of drink screen footer)");
    case 6:
        return tr("Sat", "Short day name for Saturnday (shown in the date of drink screen footer)");
    case 7:
        return tr("Sun", "Short day name for Sunday (shown in the date of drink screen footer)");
    default:
        printAssertMsg("false", "Invalid day index", __FILE__, __LINE__);
        return QString();
    }
}

void GuiEnvironment::armMinuteTimer()
{
    QTime const now = QTime::currentTime();
    // The next boundary of the local clock, however late this tick came.
    m_minuteTimer.start(60000 - (now.second() * 1000 + now.msec()));
}

void GuiEnvironment::minuteTimeout()
{
    armMinuteTimer();
    emit dateTimeChanged();
}

void GuiEnvironment::handleZtAssertion(char const *condition, char const *message, char const *file, int line)
{
    GuiEnvironment *environment = gGuiEnv;
    if (!environment || !environment->isDebugMode())
        return;
    QString const text = QStringLiteral("ASSERT '%1' failed, %2. %3:%4")
                             .arg(QString::fromUtf8(condition), QString::fromUtf8(message), QString::fromUtf8(file))
                             .arg(line);
    if (QThread::currentThread() != environment->thread()) {
        // The GUI is touched on its own thread only.
        QPointer<GuiEnvironment> guard(environment);
        QMetaObject::invokeMethod(
            environment,
            [guard, text] {
                if (guard)
                    guard->displayToast(text, 10);
            },
            Qt::QueuedConnection);
        return;
    }
    environment->displayToast(text, 10);
    // The toast is drawn before the failing code goes on.
    QEventLoop loop;
    QTimer::singleShot(TimerScale::scaled(5000), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::WaitForMoreEvents);
}

void GuiEnvironment::onUserSelectionChanged(Product *product)
{
    if (m_pFollowedProduct)
        disconnect(m_pFollowedProduct.data(), &Product::videosChanged, this, &GuiEnvironment::onProductPlaylistChanged);
    if (product && m_pPlaylistController) {
        if (product->productType() == Product::PromotionType) {
            Configuration *current = configuration();
            Product *first = current ? current->productAccessor()->productById(product->firstProductId()) : nullptr;
            if (first)
                m_pPlaylistController->setPlaylist(first->playlist());
        } else {
            m_pPlaylistController->setPlaylist(product->playlist());
        }
        connect(product, &Product::videosChanged, this, &GuiEnvironment::onProductPlaylistChanged);
    }
    m_pFollowedProduct = product;
}

void GuiEnvironment::onProductPlaylistChanged()
{
    if (m_pFollowedProduct && m_pPlaylistController)
        m_pPlaylistController->setPlaylist(m_pFollowedProduct->playlist());
}

void GuiEnvironment::onPlaylistsChanged()
{
    VideoPlaylist *held = m_pPlaylistController ? m_pPlaylistController->playlist() : nullptr;
    if (!held)
        return;
    // A playlist of the reloaded list was handed over already (the screen saver's, a relinked product's).
    Configuration *current = configuration();
    if (current && current->playlists().contains(held))
        return;
    m_pPlaylistController->clearActualPlayslist();
}

void GuiEnvironment::onServiceMenuVisibleChanged()
{
    if (!m_pGuiManager)
        return;
    bool const active = !m_pGuiManager->serviceMenuModule()->visible();
    if (m_pWeather)
        m_pWeather->setIsActive(active);
    if (m_pNewsFeeds)
        m_pNewsFeeds->setIsActive(active);
}

QQuickItem *GuiEnvironment::editionTextItem() const { return m_editionTextItem.data(); }
