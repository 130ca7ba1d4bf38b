#include "TestGuiEnvironment.h"

#include "DeathTest.h"
#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "Path.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/PlaylistController.h"
#include "keysignalgenerator/KeySignalGenerator.h"
#include "newsfeeds/NewsFeeds.h"
#include "settings/GuiSettings.h"
#include "touchsimulator/EventRecorder.h"
#include "weather/Weather.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

void deathCase(QString const &name)
{
    if (name == QLatin1String("secondGuiLevel")) {
        new GuiEnvironmentFixture(false);
        // The hardware and core levels check first; only the GUI level's check is left.
        gHardwareEnv = nullptr;
        gCoreEnv = nullptr;
        new GuiEnvironmentFixture(false);
    }
}

} // namespace

// The GUI level of the environment chain: one per process, what QML hands back, the services and the hooks.
class TestGuiEnvironmentLevel : public QObject
{
    Q_OBJECT

private slots:
    void secondEnvironmentEndsTheProcess();
    void engineAndServices();
    void setOnce();
    void toastsWithoutGuiManager();
    void keyReceiverAndRecorder();
};

void TestGuiEnvironmentLevel::secondEnvironmentEndsTheProcess()
{
    DeathResult const result = runDeathCase(QStringLiteral("secondGuiLevel"));
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.output.contains(QStringLiteral("GuiEnvironment already created !")), qPrintable(result.output));
}

void TestGuiEnvironmentLevel::engineAndServices()
{
    GuiEnvironmentFixture fixture;
    TestGuiEnvironment *environment = fixture.environment();
    QCOMPARE(gGuiEnv, environment);
    QCOMPARE(guiSettings(), fixture.settings());
    QCOMPARE(environment->guiSettings(), static_cast<GuiSettings *>(fixture.settings()));
    QVERIFY(environment->engine());
    QCOMPARE(environment->viewer(), environment->engine());
    QCOMPARE(environment->rootContext(), environment->engine()->rootContext());
    QString const plugins = QDir(Path::instance()->applicationPath() + "/plugins").canonicalPath();
    QVERIFY2(environment->engine()->importPathList().contains(plugins),
        qPrintable(environment->engine()->importPathList().join(' ') + " / " + plugins));
    for (QObject *service : { static_cast<QObject *>(environment->playlistController()),
             static_cast<QObject *>(environment->keySignalGenerator()),
             static_cast<QObject *>(environment->guiCustomization()), static_cast<QObject *>(environment->weather()),
             static_cast<QObject *>(environment->newsFeeds()) }) {
        QVERIFY(service);
        QCOMPARE(service->parent(), environment);
    }
    QCOMPARE(environment->eventPlayer(), nullptr);
    QCOMPARE(environment->eventRecorder(), nullptr);
    // The core's answer: no configuration, no leaving.
    QVERIFY(!environment->canExitServiceMenu());
}

void TestGuiEnvironmentLevel::setOnce()
{
    GuiEnvironmentFixture fixture;
    TestGuiEnvironment *environment = fixture.environment();
    QWindow window;
    QWindow other;
    QQuickItem item;
    QQuickItem otherItem;
    LogLineCatcher log;
    environment->setMainWindow(&window);
    environment->setMainItem(&item);
    QCOMPARE(environment->mainWindow(), &window);
    QCOMPARE(environment->mainScreen(), window.screen());
    QCOMPARE(environment->mainItem(), &item);
    QCOMPARE(environment->rootContext()->contextProperty("mainWindow").value<QObject *>(), &window);
    QCOMPARE(environment->rootContext()->contextProperty("mainItem").value<QObject *>(), &item);
    QVERIFY(environment->rootContext()->contextProperty("mainScreen").value<QObject *>());
    QVERIFY(trimmedMessages(log, LogLevel::Error).isEmpty());

    environment->setMainWindow(&other);
    environment->setMainScreen(&other);
    environment->setMainItem(&otherItem);
    QCOMPARE(environment->mainWindow(), &window);
    QCOMPARE(environment->mainItem(), &item);
    QCOMPARE(trimmedMessages(log, LogLevel::Error),
        (QStringList { "void GuiEnvironment::setMainWindow(QWindow*) Main window shouldn't be set twice",
            "void GuiEnvironment::setMainScreen(QWindow*) Main screen shouldn't be set twice",
            "void GuiEnvironment::setMainItem(QQuickItem*) Main Item shouldn't be set twice" }));
}

// No GUI manager: the hooks take the toasts and show nothing, without a log line.
void TestGuiEnvironmentLevel::toastsWithoutGuiManager()
{
    GuiEnvironmentFixture fixture;
    LogLineCatcher log;
    gCoreEnv->displayToast(QStringLiteral("Saved"));
    gCoreEnv->displayToast(QStringLiteral("Rebooting"), 5);
    QCOMPARE(fixture.environment()->toasts, (QStringList { "Saved", "Rebooting" }));
    QVERIFY(log.lines.isEmpty());
}

void TestGuiEnvironmentLevel::keyReceiverAndRecorder()
{
    GuiEnvironmentFixture fixture;
    KeySignalGenerator *keys = fixture.environment()->keySignalGenerator();
    QSignalSpy receiverChanged(keys, &KeySignalGenerator::receiverChanged);
    QWindow window;
    keys->setReceiver(&window);
    keys->setReceiver(&window);
    QCOMPARE(keys->receiver(), &window);
    QCOMPARE(receiverChanged.count(), 1);

    Weather *weather = fixture.environment()->weather();
    QSignalSpy active(weather, &Weather::isActiveChanged);
    weather->setIsActive(false);
    weather->setIsActive(true);
    weather->setIsActive(true);
    QCOMPARE(active.count(), 1);

    gui::EventRecorder recorder;
    recorder.handleMousePress(1, 2);
    QVERIFY(recorder.events().isEmpty());
    recorder.setRecordingOngoing(true);
    recorder.handleMousePress(10, 20);
    recorder.handleMouseRelease(11, 21);
    QCOMPARE(recorder.events().size(), 2);
    QVERIFY(recorder.events().at(0).press);
    QVERIFY(!recorder.events().at(1).press);
    QCOMPARE(recorder.events().at(1).x, 11);
}

int main(int argc, char *argv[])
{
    ZT_GUI_APPLICATION(app)
    if (qEnvironmentVariableIsSet("ZT_DEATH_CASE")) {
        deathCase(qEnvironmentVariable("ZT_DEATH_CASE"));
        return 99;
    }
    TestGuiEnvironmentLevel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guienvironment.moc"
