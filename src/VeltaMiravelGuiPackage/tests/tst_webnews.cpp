#include "CustomerPackageFixture.h"
#include "LoopbackPageServer.h"

#include "guimodule/GuiManager.h"
#include "media/Feed.h"
#include "newsfeeds/NewsFeeds.h"
#include "webview/HostRelativeUrl.h"
#include "webview/WebViews.h"

#include <QFont>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The web area with its tabs against loopback servers of the test, the header's news ticker and the dispensing
// page's news list, in the customer package shown by the root window.
class TestWebNews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void webAreaLoadedWhenFirstShown();
    void tabs_data();
    void tabs();
    void tabTapReloadsItsPage();
    void failedPageReloadsOnceThenFails();
    void selfSignedPageRefused();
    void loadingText();
    void tickerAdvancesAndWraps_data();
    void tickerAdvancesAndWraps();
    void tickerHidesEmptyTitles();
    void tickerTapToasts_data();
    void tickerTapToasts();
    void dispensingFeedList();
    void dispensingTabLook();

private:
    QQuickItem *webUi() const { return m_package->item(QStringLiteral("webArea")); }
    webview::WebViews *webViews() const
    {
        return m_package->root().windowProperty("webViews").value<webview::WebViews *>();
    }
    NewsFeeds *news() const;
    // The web-view settings' addresses, each an address without its scheme.
    void setPages(
        QStringList const &paths, webview::HostRelativeUrl::ProtocolEnum protocol = webview::HostRelativeUrl::HTTP);
    void setFeeds(QList<QStringList> const &items);
    // Shows the web area as the header's web button does.
    void showWebArea();
    QQuickItem *page() const { return m_package->item(QStringLiteral("webPage")); }
    // A tap on the item once no machine-state dialog covers the screen.
    bool tap(QString const &objectName) { return tap(m_package->item(objectName)); }
    bool tap(QQuickItem *item);
    QString statusText() const;
    // A component of the package made in the shell's context, below the shell.
    QQuickItem *create(QString const &url);

    std::unique_ptr<CustomerPackageFixture> m_package;
    QTemporaryDir m_certificates;
    std::unique_ptr<LoopbackPageServer> m_plain;
    std::unique_ptr<LoopbackPageServer> m_secure;
    QList<QPointer<QQuickItem>> m_created;
};

void TestWebNews::initTestCase()
{
    QVERIFY(LoopbackPageServer::makeSelfSignedCertificate(m_certificates));
    m_plain = std::make_unique<LoopbackPageServer>();
    m_secure = std::make_unique<LoopbackPageServer>(
        m_certificates.filePath(QStringLiteral("certificate.pem")), m_certificates.filePath(QStringLiteral("key.pem")));
    QVERIFY(m_plain->isListening());
    QVERIFY(m_secure->isListening() && m_secure->isSecure());

    m_package = std::make_unique<CustomerPackageFixture>();
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    QVERIFY(webUi());
    QVERIFY(webViews());
    QVERIFY(news());
}

void TestWebNews::cleanupTestCase() { m_package.reset(); }

void TestWebNews::init()
{
    m_plain->requests.clear();
    m_secure->requests.clear();
    m_secure->connections = 0;
}

void TestWebNews::cleanup()
{
    for (QPointer<QQuickItem> const &item : m_created)
        delete item.data();
    m_created.clear();
    webUi()->setVisible(false);
    webUi()->setProperty("activePage", 0);
    setPages({});
    setFeeds({});
    news()->setIsActive(false);
    m_package->root().guiManager()->hideToast();
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
}

NewsFeeds *TestWebNews::news() const
{
    QQmlContext *context = qmlContext(m_package->shell());
    return context ? qobject_cast<NewsFeeds *>(context->contextProperty(QStringLiteral("newsFeed")).value<QObject *>())
                   : nullptr;
}

void TestWebNews::setPages(QStringList const &paths, webview::HostRelativeUrl::ProtocolEnum protocol)
{
    QList<webview::HostRelativeUrl *> urls;
    for (QString const &path : paths) {
        auto *url = new webview::HostRelativeUrl(this);
        url->setProtocol(protocol);
        url->setPath(path);
        urls << url;
    }
    webViews()->setUrls(urls);
    qDeleteAll(urls);
}

void TestWebNews::setFeeds(QList<QStringList> const &items)
{
    QList<Feed *> feeds;
    for (QStringList const &item : items) {
        auto *feed = new Feed(item.value(0), this);
        feed->setDescription(item.value(1));
        feed->setDate(item.value(2));
        feeds << feed;
    }
    news()->setFeeds(feeds);
    qDeleteAll(feeds);
}

bool TestWebNews::tap(QQuickItem *item)
{
    GuiManager *gui = m_package->root().guiManager();
    if (!QTest::qWaitFor([gui] { return gui->dialogs().isEmpty(); }, 120000))
        return false;
    return m_package->click(item);
}

void TestWebNews::showWebArea()
{
    webUi()->setVisible(true);
    RootWindowFixture::call(webUi(), "reloadPage");
    QVERIFY(page());
}

QString TestWebNews::statusText() const
{
    QQuickItem *status = m_package->item(QStringLiteral("webPageStatus"));
    return status && RootWindowFixture::isShown(status) ? status->property("text").toString() : QString();
}

QQuickItem *TestWebNews::create(QString const &url)
{
    QQmlEngine *engine = qmlEngine(m_package->shell());
    QQmlComponent component(engine, QUrl(url));
    auto *item = qobject_cast<QQuickItem *>(component.beginCreate(qmlContext(m_package->shell())));
    if (!item) {
        qWarning() << component.errorString();
        return nullptr;
    }
    item->setParentItem(m_package->shell());
    item->setZ(100);
    component.completeCreate();
    m_created << item;
    return item;
}

// No web engine view exists before the area is first shown; showing it loads the active page.
void TestWebNews::webAreaLoadedWhenFirstShown()
{
    QQuickItem *loader = m_package->item(QStringLiteral("webAreaLoader"));
    QVERIFY(loader);
    QCOMPARE(loader->property("active").toBool(), false);
    QVERIFY(!page());
    setPages({ m_plain->hostPath(QStringLiteral("/first.html")) });
    QVERIFY(!page());
    QCOMPARE(webUi()->property("activePageUrl").toString(),
        QStringLiteral("http://") + m_plain->hostPath(QStringLiteral("/first.html")));
    showWebArea();
    QQuickItem *view = m_package->item(QStringLiteral("webPageView"));
    QVERIFY(view);
    QVERIFY(!view->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(m_plain->requests.contains(QStringLiteral("/first.html")), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!page()->property("isPageLoading").toBool(), 30000);
    QVERIFY(!page()->property("isPageError").toBool());
    QTRY_VERIFY(RootWindowFixture::isShown(view));
    QCOMPARE(statusText(), QString());
    QCOMPARE(view->property("url").toUrl(),
        QUrl(QStringLiteral("http://") + m_plain->hostPath(QStringLiteral("/first.html"))));
}

void TestWebNews::tabs_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("active");
    // Per tab: x and width.
    QTest::addColumn<QList<int>>("geometry");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<int>("separatorCentre");
    QTest::newRow("none") << 0 << 0 << QList<int>() << false << 0;
    QTest::newRow("one") << 1 << 0 << QList<int> { 0, 1080 } << false << 0;
    QTest::newRow("two, first active") << 2 << 0 << QList<int> { 0, 558, 522, 558 } << false << 0;
    QTest::newRow("two, second active") << 2 << 1 << QList<int> { 0, 558, 522, 558 } << false << 0;
    QList<int> const three { 0, 395, 358, 363, 685, 395 };
    // Between the centre tab's right edge (721) and the right tab (685), or the left tab's (395) and the centre.
    QTest::newRow("three, left active") << 3 << 0 << three << true << 703;
    QTest::newRow("three, centre active") << 3 << 1 << three << false << 0;
    QTest::newRow("three, right active") << 3 << 2 << three << true << 376;
}

// The tab bar by the number of pages: widths, places, labels, the active tab's look and the separator rule.
void TestWebNews::tabs()
{
    QFETCH(int, pages);
    QFETCH(int, active);
    QFETCH(QList<int>, geometry);
    QFETCH(bool, separator);
    QFETCH(int, separatorCentre);
    QStringList paths;
    for (int n = 0; n < pages; ++n)
        paths << m_plain->hostPath(QStringLiteral("/page%1.html").arg(n + 1));
    setPages(paths);
    webUi()->setProperty("activePage", active);
    webUi()->setVisible(true);
    QVERIFY(m_package->root().waitForFrame());
    QCOMPARE(webUi()->property("pagesInTotal").toInt(), pages);
    QQuickItem *bar = m_package->item(QStringLiteral("webTabBar"));
    QCOMPARE(RootWindowFixture::isShown(bar), pages > 0);
    if (pages > 0) {
        QCOMPARE(bar->height(), 101.0);
        QCOMPARE(bar->y() + bar->height(), webUi()->height());
    }
    for (int n = 0; n < 3; ++n) {
        QQuickItem *tab = m_package->item(QStringLiteral("webTab%1").arg(n));
        QCOMPARE(tab != nullptr, n < pages);
        if (!tab)
            continue;
        QCOMPARE(int(tab->x()), geometry.at(2 * n));
        QCOMPARE(int(tab->width()), geometry.at(2 * n + 1));
        QQuickItem *label = m_package->item(QStringLiteral("webTabLabel%1").arg(n));
        QCOMPARE(label->property("text").toString(), QStringLiteral("Web Tab %1").arg(n + 1));
        QCOMPARE(label->property("color").value<QColor>(), n == active ? QColor(Qt::black) : QColor(Qt::white));
        QCOMPARE(m_package->isShown(QStringLiteral("webTabActivePicture%1").arg(n)), n == active);
    }
    QQuickItem *line = m_package->item(QStringLiteral("webTabSeparator"));
    QCOMPARE(RootWindowFixture::isShown(line), separator);
    if (separator)
        QCOMPARE(int(line->x() + line->width() / 2), separatorCentre);
}

// A tap makes its page active in a new view, clearing the reload flag.
void TestWebNews::tabTapReloadsItsPage()
{
    setPages({ m_plain->hostPath(QStringLiteral("/one.html")), m_plain->hostPath(QStringLiteral("/two.html")) });
    showWebArea();
    QTRY_VERIFY_WITH_TIMEOUT(m_plain->requests.contains(QStringLiteral("/one.html")), 30000);
    QPointer<QQuickItem> first = page();
    webViews()->setReloaded(true);
    // The flag reloads the area.
    QTRY_VERIFY(page() && page() != first.data());
    QPointer<QQuickItem> second = page();
    QVERIFY(tap(QStringLiteral("webTabArea1")));
    QCOMPARE(webUi()->property("activePage").toInt(), 1);
    QCOMPARE(webViews()->reloaded(), false);
    QTRY_VERIFY(page() && page() != second.data());
    QTRY_VERIFY_WITH_TIMEOUT(m_plain->requests.contains(QStringLiteral("/two.html")), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!page()->property("isPageLoading").toBool(), 30000);
    QCOMPARE(m_package->item(QStringLiteral("webPageView"))->property("url").toUrl(),
        QUrl(QStringLiteral("http://") + m_plain->hostPath(QStringLiteral("/two.html"))));
    // The same tab again loads it anew.
    QPointer<QQuickItem> third = page();
    int const before = m_plain->requests.count(QStringLiteral("/two.html"));
    QVERIFY(tap(QStringLiteral("webTabArea1")));
    QTRY_VERIFY(page() && page() != third.data());
    QTRY_VERIFY_WITH_TIMEOUT(m_plain->requests.count(QStringLiteral("/two.html")) > before, 30000);
}

// A page whose answer never comes whole: one automatic reload in a new view, then the failure text in place of
// the view; the other page's tab loads normally again.
void TestWebNews::failedPageReloadsOnceThenFails()
{
    setPages({ m_plain->hostPath(QStringLiteral("/drop")), m_plain->hostPath(QStringLiteral("/fine.html")) });
    QSignalSpy reloads(webViews(), &webview::WebViews::reloadedChanged);
    showWebArea();
    QPointer<QQuickItem> first = page();
    QTRY_VERIFY_WITH_TIMEOUT(webViews()->reloaded(), 30000);
    QTRY_VERIFY(page() && page() != first.data());
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QStringLiteral("Failed loading page"), 30000);
    QCOMPARE(reloads.count(), 1);
    QVERIFY(!RootWindowFixture::isShown(m_package->item(QStringLiteral("webPageView"))));
    QVERIFY(page()->property("isPageError").toBool());
    QVERIFY(m_plain->requests.count(QStringLiteral("/drop")) >= 2);

    QVERIFY(tap(QStringLiteral("webTabArea1")));
    QTRY_VERIFY_WITH_TIMEOUT(m_plain->requests.contains(QStringLiteral("/fine.html")), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!page()->property("isPageLoading").toBool(), 30000);
    QCOMPARE(statusText(), QString());
    QVERIFY(!webViews()->reloaded());
}

// The certificate does not verify: nothing is asked of the server and the failure text shows.
void TestWebNews::selfSignedPageRefused()
{
    setPages({ m_secure->hostPath(QStringLiteral("/secret.html")) }, webview::HostRelativeUrl::HTTPS);
    QCOMPARE(webUi()->property("activePageUrl").toString(),
        QStringLiteral("https://") + m_secure->hostPath(QStringLiteral("/secret.html")));
    showWebArea();
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QStringLiteral("Failed loading page"), 30000);
    QVERIFY(m_secure->connections >= 1);
    QVERIFY(m_secure->requests.isEmpty());
    QVERIFY(!RootWindowFixture::isShown(m_package->item(QStringLiteral("webPageView"))));
}

// While the server keeps silent the area says how far the load got, in place of the view.
void TestWebNews::loadingText()
{
    setPages({ m_plain->hostPath(QStringLiteral("/silent")) });
    showWebArea();
    QTRY_VERIFY_WITH_TIMEOUT(m_plain->requests.contains(QStringLiteral("/silent")), 30000);
    QString const text = statusText();
    QVERIFY2(QRegularExpression(QStringLiteral("^Loading \\d+%$")).match(text).hasMatch(), qPrintable(text));
    QCOMPARE(text, QStringLiteral("Loading %1%").arg(page()->property("loadingPercentage").toString()));
    QVERIFY(page()->property("isPageLoading").toBool());
    QVERIFY(!RootWindowFixture::isShown(m_package->item(QStringLiteral("webPageView"))));
    QCOMPARE(webUi()->property("pagesInTotal").toInt(), 1);
}

void TestWebNews::tickerAdvancesAndWraps_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("active feeds repeat and wrap") << true;
    QTest::newRow("inactive feeds advance once") << false;
}

// Every interval the next item, after the last the first; an inactive source advances once and stays.
void TestWebNews::tickerAdvancesAndWraps()
{
    QFETCH(bool, active);
    news()->setIsActive(active);
    setFeeds({ { QStringLiteral("One") }, { QStringLiteral("Two") }, { QStringLiteral("Three") } });
    QQuickItem *ticker = create(QStringLiteral("qrc:/view/RssFeedVeltaMiravel.qml"));
    QVERIFY(ticker);
    ticker->setSize(QSizeF(600, 100));
    auto *list = ticker->property("list").value<QQuickItem *>();
    auto *timer = ticker->property("advanceTimer").value<QObject *>();
    QCOMPARE(timer->property("interval").toInt(), 5000);
    QCOMPARE(list->property("highlightMoveDuration").toInt(), 350);
    QCOMPARE(list->property("interactive").toBool(), false);
    QCOMPARE(list->property("count").toInt(), 3);
    QCOMPARE(list->property("currentIndex").toInt(), 0);
    QVERIFY(timer->property("running").toBool());
    QCOMPARE(timer->property("repeat").toBool(), active);
    // Shortened for the test; the timer's own behaviour is what is looked at.
    timer->setProperty("interval", 100);
    if (active) {
        QTRY_COMPARE(list->property("currentIndex").toInt(), 1);
        QTRY_COMPARE(list->property("currentIndex").toInt(), 2);
        QTRY_COMPARE(list->property("currentIndex").toInt(), 0);
        QVERIFY(timer->property("running").toBool());
    } else {
        QTRY_COMPARE(list->property("currentIndex").toInt(), 1);
        QTRY_VERIFY(!timer->property("running").toBool());
        QTest::qWait(300);
        QCOMPARE(list->property("currentIndex").toInt(), 1);
    }
    // A hidden ticker does not run.
    ticker->setVisible(false);
    QVERIFY(!timer->property("running").toBool());
}

// An item without a title takes its turn but shows nothing.
void TestWebNews::tickerHidesEmptyTitles()
{
    setFeeds({ { QStringLiteral("Shown") }, { QString(), QStringLiteral("only a description") } });
    QQuickItem *ticker = create(QStringLiteral("qrc:/view/RssFeedVeltaMiravel.qml"));
    QVERIFY(ticker);
    ticker->setSize(QSizeF(600, 100));
    QVERIFY(m_package->root().waitForFrame());
    QQuickItem *first = RootWindowFixture::itemIn(ticker, QStringLiteral("rssFeedItem0"));
    QQuickItem *second = RootWindowFixture::itemIn(ticker, QStringLiteral("rssFeedItem1"));
    QVERIFY(first && second);
    QVERIFY(first->isVisible());
    QVERIFY(!second->isVisible());
}

void TestWebNews::tickerTapToasts_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("toast");
    QTest::newRow("description") << "The long story"
                                 << "The long story";
    QTest::newRow("no description") << ""
                                    << "Headline";
}

// A tap toasts the current item's description, or its title when it has none.
void TestWebNews::tickerTapToasts()
{
    QFETCH(QString, description);
    QFETCH(QString, toast);
    setFeeds({ { QStringLiteral("Headline"), description } });
    QQuickItem *ticker = create(QStringLiteral("qrc:/view/RssFeedVeltaMiravel.qml"));
    QVERIFY(ticker);
    ticker->setSize(QSizeF(600, 100));
    QVERIFY(m_package->root().waitForFrame());
    QVERIFY(tap(RootWindowFixture::itemIn(ticker, QStringLiteral("rssFeedArea"))));
    GuiManager *gui = m_package->root().guiManager();
    QTRY_VERIFY(gui->toastVisible());
    QCOMPARE(gui->toastText(), toast);
}

// Date, title and description of each item at their distances; an item without a description ends sooner.
void TestWebNews::dispensingFeedList()
{
    setFeeds({ { QStringLiteral("First title"), QStringLiteral("First description"), QStringLiteral("19/12/2026") },
        { QStringLiteral("Second title"), QString(), QStringLiteral("18/12/2026") } });
    QQuickItem *list = create(QStringLiteral("qrc:/view/pages/elements/RssFeedsDispensing.qml"));
    QVERIFY(list);
    list->setSize(QSizeF(1000, 1000));
    QVERIFY(m_package->root().waitForFrame());
    auto *view = list->property("list").value<QQuickItem *>();
    QCOMPARE(view->property("count").toInt(), 2);
    QCOMPARE(view->property("interactive").toBool(), false);
    QList<QQuickItem *> const entries = { RootWindowFixture::itemIn(list, QStringLiteral("rssFeedsEntry0")),
        RootWindowFixture::itemIn(list, QStringLiteral("rssFeedsEntry1")) };
    for (int n = 0; n < 2; ++n) {
        QQuickItem *entry = entries.at(n);
        QVERIFY(entry);
        QQuickItem *date = RootWindowFixture::itemIn(entry, QStringLiteral("rssFeedsDate"));
        QQuickItem *title = RootWindowFixture::itemIn(entry, QStringLiteral("rssFeedsTitle"));
        QQuickItem *text = RootWindowFixture::itemIn(entry, QStringLiteral("rssFeedsDescription"));
        QCOMPARE(date->x(), 50.0);
        QCOMPARE(date->width(), entry->width() - 100);
        QCOMPARE(date->y(), 55.0);
        QCOMPARE(date->property("color").value<QColor>(), QColor(QStringLiteral("#9B9B9B")));
        QCOMPARE(title->y(), date->y() + date->height() + 30);
        QCOMPARE(title->property("text").toString(),
            n == 0 ? QStringLiteral("First title") : QStringLiteral("Second title"));
        QCOMPARE(text->isVisible(), n == 0);
        if (n == 0) {
            QCOMPARE(text->y(), title->y() + title->height() + 20);
            QCOMPARE(entry->height(), text->y() + text->height() + 50);
        } else {
            QCOMPARE(entry->height(), title->y() + title->height() + 30);
        }
    }
    QCOMPARE(entries.at(1)->y(), entries.at(0)->y() + entries.at(0)->height());
    QVERIFY(entries.at(1)->height() < entries.at(0)->height());

    // No items, no entries.
    setFeeds({});
    QTRY_COMPARE(view->property("count").toInt(), 0);
}

// The dispensing page's tab: icon and label dimmed unless active, the underline only when active.
void TestWebNews::dispensingTabLook()
{
    QQuickItem *tab = create(QStringLiteral("qrc:/view/pages/elements/VideoWebRssFeedTab.qml"));
    QVERIFY(tab);
    tab->setSize(QSizeF(300, 100));
    tab->setProperty("label", QStringLiteral("RSS FEED"));
    QQuickItem *label = RootWindowFixture::itemIn(tab, QStringLiteral("tabLabel"));
    QQuickItem *underline = RootWindowFixture::itemIn(tab, QStringLiteral("tabUnderline"));
    QCOMPARE(label->property("text").toString(), QStringLiteral("RSS FEED"));
    QVERIFY(label->property("font").value<QFont>().bold());
    for (bool const active : { false, true }) {
        tab->setProperty("activeTab", active);
        QCOMPARE(label->parentItem()->opacity(), active ? 1.0 : 0.65);
        QCOMPARE(underline->isVisible(), active);
    }
}

ZT_ROOT_WINDOW_TEST_MAIN(TestWebNews)
#include "tst_webnews.moc"
