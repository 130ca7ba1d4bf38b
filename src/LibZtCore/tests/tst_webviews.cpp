#include "media/Feed.h"
#include "webview/HostRelativeUrl.h"
#include "webview/WebViews.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using webview::HostRelativeUrl;
using webview::WebViews;

namespace {

struct Address
{
    HostRelativeUrl::ProtocolEnum protocol;
    QString path;
};

} // namespace

Q_DECLARE_METATYPE(QList<Address>)

// The operator's web pages as the customer pages read them, and the members of a news item.
class TestWebViews : public QObject
{
    Q_OBJECT

private slots:
    void listValidUrls_data();
    void listValidUrls();
    void heldAddressEdited();
    void reloaded();
    void switchesUnderTheirNames();
    void feedMembers();
};

void TestWebViews::listValidUrls_data()
{
    QTest::addColumn<QList<Address>>("addresses");
    QTest::addColumn<QStringList>("valid");

    QTest::newRow("none") << QList<Address>() << QStringList();
    QTest::newRow("both protocols, in order")
        << QList<Address> { { HostRelativeUrl::HTTP, QStringLiteral("127.0.0.1:8080/menu.html") },
               { HostRelativeUrl::HTTPS, QStringLiteral("www.example.com/offers") } }
        << QStringList { QStringLiteral("http://127.0.0.1:8080/menu.html"),
               QStringLiteral("https://www.example.com/offers") };
    QTest::newRow("empty and blank paths left out") << QList<Address> { { HostRelativeUrl::HTTPS, QString() },
        { HostRelativeUrl::HTTP, QStringLiteral("  ") }, { HostRelativeUrl::HTTPS, QStringLiteral("host.local") } }
                                                    << QStringList { QStringLiteral("https://host.local") };
    QTest::newRow("no host") << QList<Address> { { HostRelativeUrl::HTTP, QStringLiteral("/only/a/path") } }
                             << QStringList();
    QTest::newRow("not an address") << QList<Address> {
        { HostRelativeUrl::HTTP, QStringLiteral("exa mple.com:port/x") },
        { HostRelativeUrl::HTTP, QStringLiteral("three.example.com/page?x=1") }
    } << QStringList { QStringLiteral("http://three.example.com/page?x=1") };
}

void TestWebViews::listValidUrls()
{
    QFETCH(QList<Address>, addresses);
    QFETCH(QStringList, valid);

    QList<HostRelativeUrl *> urls;
    std::vector<std::unique_ptr<HostRelativeUrl>> owned;
    for (Address const &address : addresses) {
        owned.push_back(std::make_unique<HostRelativeUrl>());
        owned.back()->setProtocol(address.protocol);
        owned.back()->setPath(address.path);
        urls.append(owned.back().get());
    }
    WebViews views;
    QSignalSpy changes(&views, &WebViews::urlsChanged);
    views.setUrls(urls);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(views.listValidUrls(), valid);
    QCOMPARE(views.property("listValidUrls").toStringList(), valid);
}

void TestWebViews::heldAddressEdited()
{
    HostRelativeUrl first;
    first.setPath(QStringLiteral("one.example.com"));
    WebViews views;
    views.setUrls({ &first });
    QSignalSpy changes(&views, &WebViews::urlsChanged);
    // The views hold a copy: the caller's object changes nothing.
    first.setPath(QStringLiteral("other.example.com"));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(views.listValidUrls(), QStringList { QStringLiteral("https://one.example.com") });
    views.urls().first()->setProtocol(HostRelativeUrl::HTTP);
    QCOMPARE(changes.count(), 1);
    views.urls().first()->setPath(QStringLiteral("two.example.com"));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(views.listValidUrls(), QStringList { QStringLiteral("http://two.example.com") });
}

void TestWebViews::reloaded()
{
    WebViews views;
    QVERIFY(!views.reloaded());
    QSignalSpy changes(&views, &WebViews::reloadedChanged);
    QVERIFY(views.setProperty("reloaded", true));
    QVERIFY(views.reloaded());
    views.setReloaded(true);
    QCOMPARE(changes.count(), 1);
    views.setReloaded(false);
    QCOMPARE(changes.count(), 2);
}

void TestWebViews::switchesUnderTheirNames()
{
    WebViews views;
    QSignalSpy enabled(&views, &WebViews::enabledChanged);
    views.setEnabled(true);
    views.setWebViewsErogationModuleVisible(true);
    QCOMPARE(views.property("isEnabled").toBool(), true);
    QCOMPARE(views.property("enabled").toBool(), true);
    QCOMPARE(views.property("isWebViewsErogationModuleVisible").toBool(), true);
    QCOMPARE(enabled.count(), 1);
}

void TestWebViews::feedMembers()
{
    Feed feed(QStringLiteral("Today"));
    QSignalSpy descriptions(&feed, &Feed::descriptionChanged);
    QSignalSpy dates(&feed, &Feed::dateChanged);
    feed.setDescription(QStringLiteral("Fresh milk from the valley"));
    feed.setDate(QStringLiteral("Sat, 19 Dec 2026 08:00:00 +0100"));
    feed.setDate(QStringLiteral("Sat, 19 Dec 2026 08:00:00 +0100"));
    QCOMPARE(descriptions.count(), 1);
    QCOMPARE(dates.count(), 1);
    feed.setDbId(4);
    QCOMPARE(feed.property("title").toString(), QStringLiteral("Today"));
    QCOMPARE(feed.property("description").toString(), QStringLiteral("Fresh milk from the valley"));
    QCOMPARE(feed.property("date").toString(), QStringLiteral("Sat, 19 Dec 2026 08:00:00 +0100"));

    QObject parent;
    Feed const copy(&feed, &parent);
    QCOMPARE(copy.parent(), &parent);
    QCOMPARE(copy.title(), feed.title());
    QCOMPARE(copy.description(), feed.description());
    QCOMPARE(copy.date(), feed.date());
    QCOMPARE(copy.dbId(), 4);
}

QTEST_GUILESS_MAIN(TestWebViews)
#include "tst_webviews.moc"
