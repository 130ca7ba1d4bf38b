#include "LogCatcher.h"

#include "LogLevel.h"
#include "media/Feed.h"
#include "webview/HostRelativeUrl.h"
#include "webview/WebViews.h"

#include <QPointer>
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
    void addressCopies();
    void protocols_data();
    void protocols();
    void listUrls();
    void edits_data();
    void edits();
    void setUrlsOwnAndForeign();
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
    QTest::newRow("unknown protocol left out")
        << QList<Address> { { HostRelativeUrl::HTTP, QStringLiteral("first.example.com") },
               { HostRelativeUrl::ProtocolEnum(2), QStringLiteral("bare.example.com/x") },
               { HostRelativeUrl::HTTPS, QStringLiteral("third.example.com") } }
        << QStringList { QStringLiteral("http://first.example.com"), QStringLiteral("https://third.example.com") };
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

// A copy takes id, protocol and path and is not modified, whatever its source is.
void TestWebViews::addressCopies()
{
    HostRelativeUrl source;
    QCOMPARE(source.protocol(), HostRelativeUrl::HTTPS);
    QCOMPARE(source.status(), DatabaseObject::NotModified);
    QSignalSpy protocols(&source, &HostRelativeUrl::protocolChanged);
    QSignalSpy paths(&source, &HostRelativeUrl::pathChanged);
    source.setProtocol(HostRelativeUrl::HTTPS);
    source.setPath(QString());
    QCOMPARE(protocols.count() + paths.count(), 0);
    QCOMPARE(source.status(), DatabaseObject::NotModified);
    source.setDbId(12);
    source.setProtocol(HostRelativeUrl::HTTP);
    source.setPath(QStringLiteral("menu.example.com/today"));
    QCOMPARE(protocols.count(), 1);
    QCOMPARE(paths.count(), 1);
    QCOMPARE(source.status(), DatabaseObject::Modified);

    QObject parent;
    HostRelativeUrl const copy(source, &parent);
    QCOMPARE(copy.parent(), &parent);
    QCOMPARE(copy.dbId(), 12);
    QCOMPARE(copy.protocol(), HostRelativeUrl::HTTP);
    QCOMPARE(copy.path(), QStringLiteral("menu.example.com/today"));
    QCOMPARE(copy.status(), DatabaseObject::NotModified);

    HostRelativeUrl assigned;
    assigned.setStatus(DatabaseObject::New);
    assigned = source;
    QCOMPARE(assigned.dbId(), 12);
    QCOMPARE(assigned.protocol(), HostRelativeUrl::HTTP);
    QCOMPARE(assigned.path(), source.path());
    QCOMPARE(assigned.status(), DatabaseObject::NotModified);

    // Assigning an address to itself changes nothing, its status included.
    HostRelativeUrl &same = source;
    source = same;
    QCOMPARE(source.status(), DatabaseObject::Modified);
    QCOMPARE(source.path(), QStringLiteral("menu.example.com/today"));
    // QML reads both but cannot write them.
    QVERIFY(!source.metaObject()->property(source.metaObject()->indexOfProperty("protocol")).isWritable());
    QVERIFY(!source.metaObject()->property(source.metaObject()->indexOfProperty("path")).isWritable());
}

void TestWebViews::protocols_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("HTTPS") << int(HostRelativeUrl::HTTPS) << "https://";
    QTest::newRow("HTTP") << int(HostRelativeUrl::HTTP) << "http://";
    QTest::newRow("unknown") << 2 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestWebViews::protocols()
{
    QFETCH(int, protocol);
    QFETCH(QString, prefix);
    auto const value = HostRelativeUrl::ProtocolEnum(protocol);
    QCOMPARE(HostRelativeUrl::protocolToString(value), prefix);
    QCOMPARE(HostRelativeUrl::protocolToInt(value), protocol);
    // The technician's choice: the supported values in order, each named by its prefix.
    WebViews views;
    QVariantList const supported = views.getSupportedProtocols();
    QCOMPARE(supported, (QVariantList { 0, 1 }));
    QCOMPARE(supported.contains(protocol), !prefix.isEmpty());
}

void TestWebViews::listUrls()
{
    HostRelativeUrl first;
    first.setPath(QStringLiteral("one.example.com"));
    HostRelativeUrl second;
    second.setProtocol(HostRelativeUrl::HTTP);
    WebViews views;
    views.setUrls({ &first, &second });
    QQmlListProperty<HostRelativeUrl> list = views.listUrls();
    QCOMPARE(list.count(&list), 2);
    QCOMPARE(list.at(&list, 0)->path(), QStringLiteral("one.example.com"));
    QCOMPARE(list.at(&list, 1)->protocol(), HostRelativeUrl::HTTP);
    QCOMPARE(list.at(&list, 0), views.urls().at(0));
    QVERIFY(list.at(&list, 0) != &first);
    // Read-only for QML.
    QVERIFY(!list.append);
    QVERIFY(!list.clear);
    // The held addresses have no parent; the views delete them.
    QVERIFY(!views.urls().at(0)->parent());
}

void TestWebViews::edits_data()
{
    QTest::addColumn<bool>("path");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("warning");

    QTest::newRow("path, new text") << true << 1 << "b.example.com/new" << QString();
    QTest::newRow("path, same text") << true << 1 << "b.example.com"
                                     << " path already set to provided value!";
    QTest::newRow("path, index past the end") << true << 2 << "x"
                                              << " index out of bounds!";
    QTest::newRow("path, negative index") << true << -1 << "x"
                                          << " index out of bounds!";
    QTest::newRow("protocol, new value") << false << 0 << "1" << QString();
    QTest::newRow("protocol, same value") << false << 1 << "1"
                                          << " protocol already set to provided value!";
    QTest::newRow("protocol, index past the end") << false << 2 << "0"
                                                  << " index out of bounds!";
}

// One address edited by its row: a new value marks it modified; any refusal logs one warning and leaves every
// address and its status as they were.
void TestWebViews::edits()
{
    QFETCH(bool, path);
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(QString, warning);

    HostRelativeUrl a;
    a.setPath(QStringLiteral("a.example.com"));
    HostRelativeUrl b;
    b.setProtocol(HostRelativeUrl::HTTP);
    b.setPath(QStringLiteral("b.example.com"));
    WebViews views;
    views.setUrls({ &a, &b });
    QStringList const before = views.listValidUrls();
    LogCatcher log;
    if (path)
        QVERIFY(QMetaObject::invokeMethod(&views, "setUrlPath", Q_ARG(int, index), Q_ARG(QString, value)));
    else
        views.setUrlProtocol(index, HostRelativeUrl::ProtocolEnum(value.toInt()));
    QStringList warnings;
    for (LogLineCatcher::Line const &line : qAsConst(log.lines)) {
        if (line.level == LogLevel::Warning)
            warnings.append(line.message);
    }
    if (warning.isEmpty()) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        HostRelativeUrl const *edited = views.urls().at(index);
        QCOMPARE(edited->status(), DatabaseObject::Modified);
        if (path)
            QCOMPARE(edited->path(), value);
        else
            QCOMPARE(int(edited->protocol()), value.toInt());
        QVERIFY(views.listValidUrls() != before);
        return;
    }
    QCOMPARE(warnings.count(), 1);
    QVERIFY2(warnings.first().contains(warning), qPrintable(warnings.first()));
    QVERIFY2(warnings.first().startsWith(path ? "void webview::WebViews::setUrlPath(int, const QString&)"
                                              : "void webview::WebViews::setUrlProtocol(int, "
                                                "webview::HostRelativeUrl::ProtocolEnum)"),
        qPrintable(warnings.first()));
    QCOMPARE(views.listValidUrls(), before);
    for (HostRelativeUrl const *url : views.urls())
        QCOMPARE(url->status(), DatabaseObject::NotModified);
}

// The given addresses stay the caller's, and may be the held ones themselves.
void TestWebViews::setUrlsOwnAndForeign()
{
    WebViews views;
    QSignalSpy changes(&views, &WebViews::urlsChanged);
    views.setUrls({});
    QCOMPARE(changes.count(), 1);

    auto foreign = std::make_unique<HostRelativeUrl>();
    foreign->setDbId(3);
    foreign->setPath(QStringLiteral("own.example.com"));
    views.setUrls({ foreign.get(), nullptr });
    QCOMPARE(views.urls().count(), 1);
    QCOMPARE(views.urls().first()->status(), DatabaseObject::NotModified);
    QCOMPARE(foreign->path(), QStringLiteral("own.example.com"));
    QCOMPARE(foreign->status(), DatabaseObject::Modified);

    QPointer<HostRelativeUrl> const held = views.urls().first();
    views.setUrls(views.urls());
    QCOMPARE(changes.count(), 3);
    QVERIFY(held.isNull());
    QCOMPARE(views.urls().count(), 1);
    QCOMPARE(views.urls().first()->dbId(), 3);
    QCOMPARE(views.listValidUrls(), QStringList { QStringLiteral("https://own.example.com") });
    foreign.reset();
    QCOMPARE(views.urls().first()->path(), QStringLiteral("own.example.com"));
}

QTEST_GUILESS_MAIN(TestWebViews)
#include "tst_webviews.moc"
