#include "guienvironment/GuiEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/PlaylistController.h"
#include "keysignalgenerator/KeySignalGenerator.h"
#include "newsfeeds/NewsFeeds.h"
#include "settings/GuiSettings.h"
#include "touchsimulator/TouchSimulatorFactory.h"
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
    m_private.reset();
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
}

GuiSettings *GuiEnvironment::guiSettings() const { return m_pGuiSettings; }

QQmlApplicationEngine *GuiEnvironment::engine() const { return m_private ? &m_private->engine : nullptr; }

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

void GuiEnvironment::displayToast(QString const &) { }

void GuiEnvironment::displayToast(QString const &, int) { }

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
