/*
 * Starts the root window once as a release-mode Windows desktop and walks through the first-use
 * page, checking that one press of "Next" stores the machine's data. The fixture, with its machine
 * and start-up module, is shared state: initTestCase() builds it, the single test leaves it
 * changed, and cleanup() fails on any warning the fixture has gathered. The test mixes simulated
 * clicks with direct calls into the objects, then reads the result back from the machine.
 */
#include "RootWindowFixture.h"

#include "ProgramModelSettings.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/InitModule.h"
#include "machine/Machine.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The first-use set-up of a released build on a Windows desktop: a factory first start skips the factory page.
class TestStartupScreensWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void factoryFirstStartSavedAtOnce();

private:
    std::unique_ptr<RootWindowFixture> m_root;
};

void TestStartupScreensWindows::initTestCase()
{
    RootWindowOptions options;
    options.operatingSystem = HardwareEnvironment::Windows;
    // Debug mode has to be off before the window starts; the isReleaseMode check below depends on
    // it.
    options.beforeStart = [](TestPlatformEnvironment &environment) {
        environment.setDebugMode(false);
        return true;
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    QQmlContext *context = m_root->environment()->rootContext();
    QCOMPARE(context->contextProperty(QStringLiteral("isLinux")).toBool(), false);
    QCOMPARE(context->contextProperty(QStringLiteral("isReleaseMode")).toBool(), true);
    QCOMPARE(context->contextProperty(QStringLiteral("isDesktopPlatform")).toBool(), true);
}

void TestStartupScreensWindows::cleanupTestCase() { m_root.reset(); }

void TestStartupScreensWindows::cleanup()
{
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// "Next" saves the field and the factory start at once and lets the start-up go on; no factory page shows.
void TestStartupScreensWindows::factoryFirstStartSavedAtOnce()
{
    Machine *machine = m_root->machine();
    InitLoadingModule *loading = m_root->guiManager()->initLoadingModule();
    QTRY_VERIFY(loading->initMachine());
    // Both flags must begin true, or the checks after the click would pass without "Next" having
    // done anything.
    QVERIFY(machine->isFactoryFirstStart());
    QVERIFY(machine->isFieldFirstStart());
    QQuickItem *common = m_root->item(QStringLiteral("firstUseSetupStepCommon"));
    QTRY_VERIFY(RootWindowFixture::isShown(common));

    QObject *keyboard = m_root->find(QStringLiteral("globalKeyboard"));
    QVERIFY(m_root->click(QStringLiteral("machineSerialNumberFieldText")));
    QVERIFY(keyboard->property("visible").toBool());
    // The click on the field opened the keyboard. The text is set directly and validate() commits
    // it, which is how 13572468 reaches the machine.
    keyboard->setProperty("text", QStringLiteral("13572468"));
    RootWindowFixture::call(keyboard, "validate");
    loading->initModule()->setSupplyVoltage(HardwareSettings::Voltage220);

    // The spy has to exist before the click, since a signal emitted during the click could not be
    // counted afterwards.
    QSignalSpy released(machine->erogationManager(), &ErogationManager::eventConfigurationChanged);
    QVERIFY(m_root->click(QStringLiteral("firstUseNextButton")));
    QTRY_VERIFY(released.count() > 0);
    QVERIFY(!machine->isFieldFirstStart());
    QVERIFY(!machine->isFactoryFirstStart());
    QCOMPARE(machine->machineSerialNumber(), QStringLiteral("13572468"));
    QCOMPARE(machine->supplyVoltage(), HardwareSettings::Voltage220);
    QVERIFY(!RootWindowFixture::isShown(m_root->item(QStringLiteral("firstUseSetupStepFactory"))));
    // Step 0 is still current, so the set-up did not move to a further page.
    QCOMPARE(m_root->find(QStringLiteral("firstUseSetup"))->property("currentStep").toInt(), 0);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestStartupScreensWindows)
#include "tst_startupscreens_windows.moc"
