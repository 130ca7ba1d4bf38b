#pragma once

#include "GuiTestMain.h"
#include "HardwareEnvironment.h"
#include "LogLevel.h"
#include "PlatformChild.h"
#include "QmlWarningCollector.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class ConfigurationGroupFixture;
class GuiManager;
class Machine;
class ProgramModelSettings;

// What a test program chooses of its root window's start.
struct RootWindowOptions
{
    int platform = HardwareEnvironment::PlatformDesktop;
    HardwareEnvironment::OperatingSystem operatingSystem = HardwareEnvironment::Linux;
    // The launcher's environment file: the desktop run's simulators and native screens.
    QByteArray launcherEnvironment = QByteArrayLiteral("DISABLE_WATCHDOG=1\n"
                                                       "CANBUS_SIMULATION=1\n"
                                                       "PAYMENT_SIMULATION=1\n"
                                                       "CUPSENSOR_SIMULATION=1\n"
                                                       "FORCE_NATIVE=1\n");
    // The technician-menu frame the GUI settings name (a null text keeps the model's own file).
    QByteArray serviceMenuFrame
        = QByteArrayLiteral("import QtQuick 2.15\n"
                            "Item { objectName: \"testServiceMenuFrame\"; anchors.fill: parent }\n");
    // Another root window in place of the application's (a null text keeps "qrc:/qml/main.qml").
    QByteArray mainQml;
    // Whether the factory configuration group is staged as the last configuration.
    bool configuration = true;
    // Changes the factory group before it is staged.
    std::function<void(ConfigurationGroupFixture &)> group;
    // Whether the environment gets the touch player and recorder the board's factory gives (the desktop's gives
    // none), published to QML once the window is loaded.
    bool touchSimulator = false;
    // Runs once the root is staged and the environment built, before the start; false aborts the start.
    std::function<bool(TestPlatformEnvironment &)> beforeStart;
};

// The application's root window as the program starts it, once per test program (one environment per
// process): the family's model settings, the real platform level on an application root staged in a temporary
// folder (app/bin, share/, launcher/ with its environment file, the build's fonts), the factory configuration
// group as the last configuration, offscreen. Every Qt and QML warning from the environment's construction on is
// collected (the log goes to logs(), not to the console).
//
//   std::unique_ptr<RootWindowFixture> m_root;            // in the test object
//   m_root = std::make_unique<RootWindowFixture>();       // initTestCase
//   QVERIFY2(m_root->start(), qPrintable(m_root->error())); // initTestCase
class RootWindowFixture
{
public:
    explicit RootWindowFixture(RootWindowOptions const &options = RootWindowOptions());
    // Before the application object: the offscreen platform, the software scene graph and the web engine (without
    // its sandbox when run as root).
    static void prepareApplication();
    ~RootWindowFixture();

    RootWindowFixture(RootWindowFixture const &) = delete;
    RootWindowFixture &operator=(RootWindowFixture const &) = delete;

    // Loads everything as the program does (loadAll with the window) and waits for the machine's first state
    // change (its start-up screen); false with error() when it failed.
    bool start();
    QString error() const { return m_error; }

    QString rootPath() const { return m_root.path(); }
    TestPlatformEnvironment *environment() const { return m_environment.get(); }
    ProgramModelSettings *settings() const { return m_settings.get(); }
    GuiManager *guiManager() const;
    Machine *machine() const;
    QQuickWindow *window() const;
    // The content item (id mainWindow).
    QQuickItem *mainItem() const;

    QmlWarningCollector &warnings() { return *m_warnings; }
    // Forgets the warnings collected so far (after a case that expects some).
    // The old collector goes first: its destructor restores the message handler it replaced, which would
    // otherwise undo the new one's and leave the rest of the test unwatched.
    void clearWarnings()
    {
        m_warnings.reset();
        m_warnings = std::make_unique<QmlWarningCollector>();
    }
    // The messages of the log lines written at that level since the start or the last clearLogs().
    QStringList logs(LogLevel::Level level) const;
    void clearLogs();

    // The window's property (appLayout, appStyle, loadUI, currentConfig, webViews, ...).
    QVariant windowProperty(char const *name) const;
    QObject *layout() const { return windowProperty("appLayout").value<QObject *>(); }
    QObject *style() const { return windowProperty("appStyle").value<QObject *>(); }
    // The object of that objectName in the window's tree (items and other objects), null when none.
    QObject *find(QString const &objectName) const;
    QQuickItem *item(QString const &objectName) const { return qobject_cast<QQuickItem *>(find(objectName)); }
    // The item of that objectName inside another object (a dialog's key, a list's entry), null when none.
    static QQuickItem *itemIn(QObject *within, QString const &objectName);
    // Whether the item is shown: visible itself and all its parents, with a non-zero opacity.
    static bool isShown(QQuickItem const *item);
    // Calls a QML function of the object by name, with up to four arguments; the returned value.
    static QVariant call(QObject *object, char const *function, QVariantList const &arguments = QVariantList());

    // The window position of an item's point (its centre by default).
    QPointF windowPoint(QQuickItem const *item, QPointF const &point = QPointF(-1, -1)) const;
    // A mouse click (press and release) at the item's centre; false when there is no such item or it is off
    // the window.
    bool click(QQuickItem const *item, Qt::MouseButton button = Qt::LeftButton);
    bool click(QString const &objectName, Qt::MouseButton button = Qt::LeftButton)
    {
        return click(item(objectName), button);
    }
    bool click(QObject *within, QString const &objectName) { return click(itemIn(within, objectName)); }
    // Renders one frame, so that positioners and layouts have placed their items; false when none came.
    bool waitForFrame();
    // Moves the pointer to a window position (any move counts as the user's activity).
    void moveMouse(QPointF const &position);
    // A click at a window position.
    void clickAt(QPointF const &position, Qt::MouseButton button = Qt::LeftButton);
    // A drag in parts: the left button pressed at a window position, the pointer moved there in eight steps, the
    // button released; the events after each step are let run.
    void pressAt(QPointF const &position);
    void dragTo(QPointF const &from, QPointF const &to);
    void releaseAt(QPointF const &position);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void typeText(QString const &text);
    // Lets the scene graph and queued events run once.
    static void processEvents();

private:
    RootWindowOptions m_options;
    QMetaObject::Connection m_logConnection;
    mutable QMutex m_logMutex;
    QList<QPair<LogLevel::Level, QString>> m_logs;
    QTemporaryDir m_root;
    QString m_error;
    std::unique_ptr<QmlWarningCollector> m_warnings;
    std::unique_ptr<ProgramModelSettings> m_settings;
    std::unique_ptr<TestPlatformEnvironment> m_environment;
};

// The main of a root-window test program: offscreen, the software scene graph, the GUI application.
#define ZT_ROOT_WINDOW_TEST_MAIN(TestObject)                                                                           \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        RootWindowFixture::prepareApplication();                                                                       \
        ZT_GUI_APPLICATION(app)                                                                                        \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// The same for a program whose application object sees "--nogui" (the web interface in place of the native one);
// the test library gets the program's own arguments.
#define ZT_ROOT_WINDOW_NOGUI_TEST_MAIN(TestObject)                                                                     \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        RootWindowFixture::prepareApplication();                                                                       \
        int const testArgc = argc;                                                                                     \
        std::vector<char *> arguments(argv, argv + argc);                                                              \
        char noGui[] = "--nogui";                                                                                      \
        arguments.push_back(noGui);                                                                                    \
        int applicationArgc = int(arguments.size());                                                                   \
        arguments.push_back(nullptr);                                                                                  \
        {                                                                                                              \
            int &argc = applicationArgc;                                                                               \
            char **argv = arguments.data();                                                                            \
            ZT_GUI_APPLICATION(app)                                                                                    \
            TestObject test;                                                                                           \
            QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
            return QTest::qExec(&test, testArgc, arguments.data());                                                    \
        }                                                                                                              \
    }
