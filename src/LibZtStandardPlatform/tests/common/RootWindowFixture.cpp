/*
 * Stages an application root in a temporary folder, loads the real root window on it and drives
 * that window with simulated input. The order is fixed: prepareApplication() before the
 * application object, then the constructor, then start(), after which the lookup and input helpers
 * have a window to work on. Lookups go through the window's object tree and then its visual tree;
 * input is sent through QTest and followed by processEvents(), so its direct effects are visible
 * on return. Log messages gather in a list guarded by a mutex, QML warnings in a separate
 * collector.
 */
#include "RootWindowFixture.h"

#include "ConfigurationGroupFixture.h"
#include "LogNode.h"
#include "Path.h"
#include "PlatformEnvVars.h"
#include "ProgramModelSettings.h"
#include "SharedQmlModules.h"
#include "envvar/LauncherEnvironment.h"
#include "guimodule/GuiManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "touchsimulator/EventRecorder.h"
#include "touchsimulator/EventSimulator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QtWebEngine>

#include <unistd.h>

// The program's own resources (the technician style the model settings name) are compiled into this library.
static void initProgramResources() { Q_INIT_RESOURCE(program); }

namespace {

bool writeFile(QString const &name, QByteArray const &contents)
{
    // QFile does not create missing folders, so the path is made first. An existing file is
    // replaced, and the result is true only when all the bytes were accepted.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// The program's model settings with the technician-menu frame of the test.
class RootWindowModelSettings : public ProgramModelSettings
{
public:
    RootWindowModelSettings(QString const &serviceMenuFrame, QString const &mainQmlFile)
    {
        if (!serviceMenuFrame.isEmpty())
            m_serviceMenuQmlFile = serviceMenuFrame;
        if (!mainQmlFile.isEmpty())
            m_mainQmlFile = mainQmlFile;
    }
};

} // namespace

void RootWindowFixture::prepareApplication()
{
    // The platform plugin is chosen when the application object is constructed, so the variable
    // must be set by then. The same holds for the shared OpenGL contexts attribute below, which
    // the web engine needs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    // The web engine refuses to run as root inside its sandbox.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngine::initialize();
}

RootWindowFixture::RootWindowFixture(RootWindowOptions const &options)
    : m_options(options)
{
    initProgramResources();
    // The log goes to the fixture, not to the console (where every line would count as a warning).
    m_logConnection = QObject::connect(
        LogNode::instance(), &LogNode::logged, LogNode::instance(),
        [this](LogLevel::Level level, LogModules const &, QString const &message) {
            // The direct connection runs this in whichever thread logs, so the list is locked
            // here, in logs() and in clearLogs().
            QMutexLocker const lock(&m_logMutex);
            m_logs << qMakePair(level, message);
        },
        Qt::DirectConnection);
    // The program's folders: app/bin holds the program, share/ sits beside app/, launcher/ in the root.
    QString const application = m_root.filePath(QStringLiteral("app/bin"));
    stageSharedQmlModules(application + QStringLiteral("/plugins"));
    QDir().mkpath(m_root.filePath(QStringLiteral("share")));
    if (!m_options.launcherEnvironment.isNull())
        writeFile(m_root.filePath(QStringLiteral("launcher/environment")), m_options.launcherEnvironment);
    Path::instance()->setSystemRoot(m_root.filePath(QStringLiteral("system")));
    Path::instance()->init(application, QStringLiteral("default"), QString());
    QDir().mkpath(Path::instance()->guiPackagesPath());
    // The fonts the model settings name, as the build copies them beside the program.
    QString fonts = Path::instance()->fontsPath();
    // With a trailing slash, absolutePath() of "/r/fonts/" is "/r/fonts" and not "/r". The mkpath
    // below would then create the fonts folder itself, and the link could not take its place.
    while (fonts.endsWith(QLatin1Char('/')))
        fonts.chop(1);
    QDir().mkpath(QFileInfo(fonts).absolutePath());
    QFile::link(QStringLiteral(ZT_MACHINE_FONTS_DIR), fonts);
    ztstandardplatform::envvars::init();
    zttools::envvar::copyLauncherEnvironment(Path::instance()->launcherEnvironmentFile());

    QString frame;
    // Null and empty differ: a null text keeps the model's own file, while an empty one that is
    // not null is written out and used.
    if (!m_options.serviceMenuFrame.isNull()) {
        QString const file = application + QStringLiteral("/TestServiceMenuFrame.qml");
        writeFile(file, m_options.serviceMenuFrame);
        frame = QUrl::fromLocalFile(file).toString();
    }
    QString window;
    if (!m_options.mainQml.isNull()) {
        QString const file = application + QStringLiteral("/TestMainWindow.qml");
        writeFile(file, m_options.mainQml);
        window = QUrl::fromLocalFile(file).toString();
    }
    m_settings = std::make_unique<RootWindowModelSettings>(frame, window);
    m_environment
        = std::make_unique<TestPlatformEnvironment>(*qGuiApp, HardwareEnvironment::NewFenzo, m_settings.get());
    // The host is set after construction but before start() calls loadAll(), so loading already
    // sees the chosen platform and operating system.
    m_environment->setPlatform(m_options.platform);
    m_environment->setOperatingSystem(m_options.operatingSystem);
    // After the environment, whose construction installs the log's message handler.
    m_warnings = std::make_unique<QmlWarningCollector>();
}

RootWindowFixture::~RootWindowFixture()
{
    // The environment holds a plain pointer to the settings, so it goes first. The log connection
    // is cut last, which keeps the messages of the teardown, but still before the list and mutex
    // its lambda uses are destroyed.
    m_environment.reset();
    m_settings.reset();
    QObject::disconnect(m_logConnection);
}

QStringList RootWindowFixture::logs(LogLevel::Level level) const
{
    // Returns a copy in the order of writing. Only the exact level matches; more severe lines are
    // not included.
    QMutexLocker const lock(&m_logMutex);
    QStringList lines;
    for (QPair<LogLevel::Level, QString> const &line : m_logs) {
        if (line.first == level)
            lines << line.second;
    }
    return lines;
}

void RootWindowFixture::clearLogs()
{
    QMutexLocker const lock(&m_logMutex);
    m_logs.clear();
}

bool RootWindowFixture::start()
{
    if (m_options.configuration) {
        ConfigurationGroupFixture group;
        group.modelName = QString::fromLatin1(ProgramModelSettings::Name);
        group.loadable = true;
        group.pickerRanges = true;
        // The hook runs after the defaults are set, so it can override each of them, the model
        // name included.
        if (m_options.group)
            m_options.group(group);
        if (!group.stageLastConfiguration(Path::instance()->configurationsPath(), &m_error))
            return false;
    }
    if (m_options.beforeStart && !m_options.beforeStart(*m_environment)) {
        m_error = QStringLiteral("the preparation before the start failed");
        return false;
    }
    if (!m_environment->loadAll(true)) {
        m_error = QStringLiteral("loadAll failed");
        return false;
    }
    // A QML error leaves the engine without a root object, so the collected warnings are put into
    // the error text to show the cause.
    if (!window()) {
        m_error = QStringLiteral("no root window: ") + m_warnings->text();
        return false;
    }
    if (m_options.touchSimulator) {
        // Ownership passes to the environment, so the plain pointers published to QML are asked
        // back from it and stay valid only while it keeps these objects.
        m_environment->setEventPlayer(std::make_unique<EventSimulator>());
        m_environment->setEventRecorder(std::make_unique<gui::EventRecorder>());
        QQmlContext *context = m_environment->rootContext();
        context->setContextProperty(QStringLiteral("eventSimulator"), m_environment->eventPlayer());
        context->setContextProperty(QStringLiteral("eventRecorder"), m_environment->eventRecorder());
    }
    // The machine's first state change shows the start-up screen; cases begin after it.
    QDeadlineTimer const deadline(20000);
    // Each wait runs the event loop, which lets queued work proceed. The wait lasts at most 20
    // seconds and is skipped when there is no machine.
    while (machine() && machine()->state() == CpuStateMachine::StateStart && !deadline.hasExpired())
        QTest::qWait(10);
    processEvents();
    return true;
}

GuiManager *RootWindowFixture::guiManager() const { return m_environment->guiManager(); }

Machine *RootWindowFixture::machine() const { return m_environment->machine(); }

QQuickWindow *RootWindowFixture::window() const
{
    QList<QObject *> const roots = m_environment->viewer()->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

QQuickItem *RootWindowFixture::mainItem() const { return m_environment->mainItem(); }

QVariant RootWindowFixture::windowProperty(char const *name) const
{
    // Without a window the result is an invalid QVariant, from which layout() and style() get
    // null.
    QQuickWindow *root = window();
    return root ? root->property(name) : QVariant();
}

namespace {

// Items of loaders and repeaters are children in the visual tree only.
QObject *searchVisualTree(QQuickItem *item, QString const &objectName)
{
    // Depth first, and the starting item itself is not tested. For each child its own name is
    // compared, then its QObject descendants, then its visual children, because an item's visual
    // parent and its QObject parent can differ. With duplicate names the first match in this order
    // wins.
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == objectName)
            return child;
        if (QObject *found = child->findChild<QObject *>(objectName))
            return found;
        if (QObject *found = searchVisualTree(child, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

QObject *RootWindowFixture::find(QString const &objectName) const
{
    QQuickWindow *root = window();
    if (!root)
        return nullptr;
    if (QObject *object = root->findChild<QObject *>(objectName))
        return object;
    return searchVisualTree(root->contentItem(), objectName);
}

QQuickItem *RootWindowFixture::itemIn(QObject *within, QString const &objectName)
{
    if (!within)
        return nullptr;
    if (auto *found = within->findChild<QQuickItem *>(objectName))
        return found;
    // An object that is not an item, such as a plain QObject, has no visual tree, so only its
    // QObject children are searched.
    auto *item = qobject_cast<QQuickItem *>(within);
    return item ? qobject_cast<QQuickItem *>(searchVisualTree(item, objectName)) : nullptr;
}

bool RootWindowFixture::isShown(QQuickItem const *item)
{
    // isVisible() already accounts for the parents but opacity() is the item's own value, so the
    // walk is needed: an item with opacity 1 inside a parent with opacity 0 is not shown. A null
    // item skips the loop and gives false.
    for (QQuickItem const *level = item; level; level = level->parentItem()) {
        if (!level->isVisible() || level->opacity() <= 0)
            return false;
    }
    return item != nullptr;
}

QVariant RootWindowFixture::call(QObject *object, char const *function, QVariantList const &arguments)
{
    QVariant result;
    if (!object)
        return result;
    // Q_ARG keeps only the address of its value, so these copies must live until the call returns.
    // Missing arguments become invalid variants, and any after the fourth are dropped.
    QVariant const a = arguments.value(0);
    QVariant const b = arguments.value(1);
    QVariant const c = arguments.value(2);
    QVariant const d = arguments.value(3);
    QGenericArgument const values[]
        = { Q_ARG(QVariant, a), Q_ARG(QVariant, b), Q_ARG(QVariant, c), Q_ARG(QVariant, d) };
    // The method is looked up by its name and argument types, so unused places must be empty. With
    // two arguments, the last two are passed as empty QGenericArguments and a function of two
    // QVariants is matched.
    int const count = arguments.size();
    QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result),
        count > 0 ? values[0] : QGenericArgument(), count > 1 ? values[1] : QGenericArgument(),
        count > 2 ? values[2] : QGenericArgument(), count > 3 ? values[3] : QGenericArgument());
    return result;
}

QPointF RootWindowFixture::windowPoint(QQuickItem const *item, QPointF const &point) const
{
    if (!item)
        return QPointF(-1, -1);
    // A negative x selects the centre: an item of 200 by 100 gives (100, 50). A point left of the
    // item's edge can therefore not be requested.
    QPointF const local = point.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : point;
    return item->mapToScene(local);
}

bool RootWindowFixture::waitForFrame()
{
    QQuickWindow *root = window();
    if (!root)
        return false;
    // The spy is created before the update is requested, so the signal cannot be missed. update()
    // asks for a frame even when nothing has changed; the wait ends after 5 seconds at the latest.
    QSignalSpy frame(root, &QQuickWindow::frameSwapped);
    root->update();
    return frame.wait(5000);
}

bool RootWindowFixture::click(QQuickItem const *item, Qt::MouseButton button)
{
    QQuickWindow *root = window();
    if (!item || !root)
        return false;
    // Positioners place their items when the window polishes them for a frame.
    waitForFrame();
    QPointF const position = windowPoint(item);
    // The right and bottom edges are outside: in a window 1080 wide, x 1079 passes and 1080 does
    // not.
    if (position.x() < 0 || position.y() < 0 || position.x() >= root->width() || position.y() >= root->height())
        return false;
    clickAt(position, button);
    return true;
}

void RootWindowFixture::clickAt(QPointF const &position, Qt::MouseButton button)
{
    QTest::mouseClick(window(), button, Qt::NoModifier, position.toPoint());
    processEvents();
}

void RootWindowFixture::moveMouse(QPointF const &position)
{
    QTest::mouseMove(window(), position.toPoint());
    processEvents();
}

void RootWindowFixture::pressAt(QPointF const &position)
{
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, position.toPoint());
    processEvents();
}

void RootWindowFixture::dragTo(QPointF const &from, QPointF const &to)
{
    // Expects pressAt() to have been called at the start point. From (0, 0) to (80, 0) the pointer
    // visits x 10, 20 and so on up to 80, so the last step lands on the target. Intermediate moves
    // matter because Qt Quick begins a drag only past a distance threshold.
    for (int step = 1; step <= 8; ++step) {
        QTest::mouseMove(window(), (from + (to - from) * step / 8.0).toPoint());
        processEvents();
    }
}

void RootWindowFixture::releaseAt(QPointF const &position)
{
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, position.toPoint());
    processEvents();
}

void RootWindowFixture::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window(), key, modifiers);
    processEvents();
}

void RootWindowFixture::typeText(QString const &text)
{
    // Keys go to the window, so the intended item must have the focus. Characters outside Latin-1
    // become 0 here, so the text must stay within that range.
    for (QChar const character : text)
        QTest::keyClick(window(), character.toLatin1());
    processEvents();
}

void RootWindowFixture::processEvents()
{
    QCoreApplication::processEvents();
    // processEvents() alone can leave objects passed to deleteLater() pending, so their deletion
    // is forced here. Item pointers taken before an input helper may be dangling after it; look
    // the item up again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
