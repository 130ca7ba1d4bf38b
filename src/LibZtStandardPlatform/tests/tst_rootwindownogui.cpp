/*
 * Starts one root window for the whole run with simulated hardware, then asks it for the screen
 * saver twice, with the web variant off and on. Each row sets the web views, calls the GUI manager
 * by method name and reads the outcome from the QML item tree. It ends on the user selection, so
 * the next row starts with the saver left.
 */
#include "RootWindowFixture.h"

#include "guimodule/GuiManager.h"
#include "guimodule/ScreenSaverModule.h"
#include "webview/WebViews.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <vector>

// The root window of a program started without the native screens ("--nogui", no FORCE_NATIVE): the screen
// saver's layer loads nothing, whichever screen saver the configuration asks for.
class TestRootWindowNoGui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void screenSaverLoadsNothing_data();
    void screenSaverLoadsNothing();

private:
    std::unique_ptr<RootWindowFixture> m_root;
};

void TestRootWindowNoGui::initTestCase()
{
    RootWindowOptions options;
    options.launcherEnvironment = QByteArrayLiteral("DISABLE_WATCHDOG=1\n"
                                                    "CANBUS_SIMULATION=1\n"
                                                    "PAYMENT_SIMULATION=1\n"
                                                    "CUPSENSOR_SIMULATION=1\n");
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    // The premise of both rows: with native screens in use, an empty saver layer would mean
    // something else.
    QVERIFY(!m_root->guiManager()->useNativeGUI());
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestRootWindowNoGui::cleanupTestCase() { m_root.reset(); }

void TestRootWindowNoGui::screenSaverLoadsNothing_data()
{
    QTest::addColumn<bool>("web");
    QTest::newRow("video screen saver") << false;
    QTest::newRow("web screen saver") << true;
}

void TestRootWindowNoGui::screenSaverLoadsNothing()
{
    QFETCH(bool, web);
    auto *webViews = m_root->windowProperty("webViews").value<webview::WebViews *>();
    QVERIFY(webViews);
    webViews->setEnabled(web);
    webViews->setScreenSaverEnabled(web);
    // No server is started for this address, since nothing is expected to load it.
    webViews->setUrlScreenSaver(web ? QStringLiteral("http://127.0.0.1:9/saver.html") : QString());
    QVERIFY(QMetaObject::invokeMethod(m_root->guiManager(), "showScreenSaver"));
    // The module does count as shown, so the empty layer below is not just a saver that was never
    // asked for.
    QVERIFY(m_root->guiManager()->screenSaverModule()->visible());
    QQuickItem *saver = m_root->item(QStringLiteral("screenSaver"));
    QVERIFY(saver->isVisible());
    // The item itself is visible; only its content is missing.
    QCOMPARE(saver->property("active").toBool(), false);
    QCOMPARE(saver->property("item").value<QObject *>(), nullptr);
    QVERIFY(QMetaObject::invokeMethod(m_root->guiManager(), "showUserSelection"));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

ZT_ROOT_WINDOW_NOGUI_TEST_MAIN(TestRootWindowNoGui)

#include "tst_rootwindownogui.moc"
