#include "LoopbackPageServer.h"
#include "RootWindowFixture.h"

#include "guimodule/GuiManager.h"
#include "guimodule/ScreenSaverModule.h"
#include "webview/WebViews.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The web screen saver against loopback servers of the test: a page loads (and reloads once), a page whose
// certificate fails verification or an unreachable one leaves the video screen saver in its place.
class TestRootWindowWebView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void showsThePageAndReloadsOnce();
    void clickLeavesTheWebScreenSaver();
    void failedPageFallsBack_data();
    void failedPageFallsBack();
    void pageNavigationIgnored_data();
    void pageNavigationIgnored();

private:
    void showScreenSaver(QString const &address);

    std::unique_ptr<RootWindowFixture> m_root;
    QTemporaryDir m_certificates;
    std::unique_ptr<LoopbackPageServer> m_plain;
    std::unique_ptr<LoopbackPageServer> m_secure;
};

void TestRootWindowWebView::initTestCase()
{
    // A self-signed certificate for the TLS server.
    QVERIFY(LoopbackPageServer::makeSelfSignedCertificate(m_certificates));
    m_plain = std::make_unique<LoopbackPageServer>();
    m_secure = std::make_unique<LoopbackPageServer>(
        m_certificates.filePath(QStringLiteral("certificate.pem")), m_certificates.filePath(QStringLiteral("key.pem")));
    QVERIFY(m_plain->isListening());
    QVERIFY(m_secure->isListening() && m_secure->isSecure());

    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    QVERIFY(m_root->guiManager()->useNativeGUI());
}

void TestRootWindowWebView::cleanupTestCase() { m_root.reset(); }

void TestRootWindowWebView::init()
{
    m_plain->requests.clear();
    m_secure->requests.clear();
    m_secure->connections = 0;
}

void TestRootWindowWebView::cleanup()
{
    QVERIFY(QMetaObject::invokeMethod(m_root->guiManager(), "showUserSelection"));
    QTRY_VERIFY(!m_root->item(QStringLiteral("webScreenSaver")));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestRootWindowWebView::showScreenSaver(QString const &address)
{
    auto *webViews = m_root->windowProperty("webViews").value<webview::WebViews *>();
    QVERIFY(webViews);
    webViews->setEnabled(true);
    webViews->setScreenSaverEnabled(true);
    webViews->setUrlScreenSaver(address);
    QVERIFY(QMetaObject::invokeMethod(m_root->guiManager(), "showScreenSaver"));
    QTRY_VERIFY(m_root->item(QStringLiteral("webScreenSaver")));
}

// The configured page in a view that takes no input; reloaded once after its first load.
void TestRootWindowWebView::showsThePageAndReloadsOnce()
{
    showScreenSaver(m_plain->address(QStringLiteral("/saver.html")));
    QTRY_VERIFY(m_root->item(QStringLiteral("webScreenSaverPage")));
    QQuickItem *page = m_root->item(QStringLiteral("webScreenSaverPage"));
    QVERIFY(!page->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(m_plain->requests.count(QStringLiteral("/saver.html")), 2, 30000);
    QTRY_VERIFY(!page->property("loading").toBool());
    QCOMPARE(page->property("url").toUrl(), QUrl(m_plain->address(QStringLiteral("/saver.html"))));
    QQuickItem *saver = m_root->item(QStringLiteral("webScreenSaver"));
    QCOMPARE(saver->property("failed").toBool(), false);
    QVERIFY(!m_root->item(QStringLiteral("videoScreenSaver")));
}

// A click on the page leaves the screen saver: the screen saver's area takes it (the GUI manager's activity watch
// leaves on any input too).
void TestRootWindowWebView::clickLeavesTheWebScreenSaver()
{
    // The pointer is there before the screen saver shows: a move would leave it before the click.
    m_root->moveMouse(QPointF(540, 960));
    showScreenSaver(m_plain->address(QStringLiteral("/saver.html")));
    QTRY_VERIFY(m_root->item(QStringLiteral("webScreenSaverPage")));
    QQuickItem *area = m_root->item(QStringLiteral("webScreenSaverExitArea"));
    QSignalSpy pressed(area, SIGNAL(pressed(QQuickMouseEvent *)));
    QSignalSpy exited(m_root->guiManager()->screenSaverModule(), &ScreenSaverModule::exited);
    m_root->clickAt(QPointF(540, 960));
    QCOMPARE(pressed.count(), 1);
    QVERIFY(exited.count() >= 1);
    QVERIFY(!m_root->guiManager()->screenSaverModule()->visible());
}

void TestRootWindowWebView::failedPageFallsBack_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("self-signed certificate") << "secure";
    QTest::newRow("nobody listening") << "closed";
}

// The page never shows: the view is removed and the video screen saver takes its place.
void TestRootWindowWebView::failedPageFallsBack()
{
    QFETCH(QString, server);
    QString address;
    if (server == QLatin1String("secure")) {
        address = m_secure->address(QStringLiteral("/saver.html"));
    } else {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        address = QStringLiteral("http://127.0.0.1:%1/saver.html").arg(closed.serverPort());
    }
    showScreenSaver(address);
    QQuickItem *saver = m_root->item(QStringLiteral("webScreenSaver"));
    QTRY_VERIFY_WITH_TIMEOUT(saver->property("failed").toBool(), 30000);
    QTRY_VERIFY(!m_root->item(QStringLiteral("webScreenSaverPage")));
    QTRY_VERIFY(m_root->item(QStringLiteral("videoScreenSaver")));
    QVERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("videoScreenSaver"))));
    if (server == QLatin1String("secure")) {
        // The handshake happened; no request was ever sent over it.
        QVERIFY(m_secure->connections >= 1);
        QVERIFY(m_secure->requests.isEmpty());
    }
}

void TestRootWindowWebView::pageNavigationIgnored_data()
{
    QTest::addColumn<QByteArray>("action");

    QTest::newRow("link clicked") << QByteArrayLiteral("document.getElementById('link').click()");
    QTest::newRow("form submitted") << QByteArrayLiteral("document.getElementById('form').submit()");
}

// The page's own link clicks and form submissions stay where they are: the page that asks for them stays shown
// and nothing is requested of their targets.
void TestRootWindowWebView::pageNavigationIgnored()
{
    QFETCH(QByteArray, action);
    // Once loaded, the page asks for the navigation, then for a picture that tells the test it did.
    m_plain->pages.insert(QStringLiteral("/navigating.html"),
        "<html><body><a id=\"link\" href=\"/linked.html\">link</a>"
        "<form id=\"form\" action=\"/submitted.html\"><input name=\"q\" value=\"1\"></form>"
        "<script>window.onload = function() { "
            + action + "; new Image().src = '/asked.png'; };</script></body></html>");
    showScreenSaver(m_plain->address(QStringLiteral("/navigating.html")));
    QTRY_VERIFY(m_root->item(QStringLiteral("webScreenSaverPage")));
    QQuickItem *page = m_root->item(QStringLiteral("webScreenSaverPage"));
    // Asked in the first load and in its reload.
    QTRY_COMPARE_WITH_TIMEOUT(m_plain->requests.count(QStringLiteral("/asked.png")), 2, 30000);
    QTRY_VERIFY(!page->property("loading").toBool());
    QCOMPARE(page->property("url").toUrl(), QUrl(m_plain->address(QStringLiteral("/navigating.html"))));
    QCOMPARE(m_plain->requests.filter(QStringLiteral("/linked.html")), QStringList());
    QCOMPARE(m_plain->requests.filter(QStringLiteral("/submitted.html")), QStringList());
    QCOMPARE(m_root->item(QStringLiteral("webScreenSaver"))->property("failed").toBool(), false);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestRootWindowWebView)
#include "tst_rootwindowwebview.moc"
