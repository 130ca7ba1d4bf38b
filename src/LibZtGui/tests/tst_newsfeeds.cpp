/*
 * Runs NewsFeeds against a local page server whose answers are set per path and whose requests and
 * open connections can be counted. Most download cases go through a helper that starts one
 * download on a new object, then poll until the reply has been handled. Cases that need stored
 * settings share one lazily built GUI manager fixture, so what one case stores is still there for
 * the next. The last case works on the environment's own news object instead of a new one,
 * restarting it repeatedly and counting the requests.
 */
#include "ConfigurationGroupFixture.h"
#include "GuiManagerFixture.h"
#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "LoopbackPageServer.h"
#include "QmlWarningCollector.h"
#include "SqliteShell.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "guimodule/GuiManager.h"
#include "guimodule/GuiTimer.h"
#include "guimodule/ServiceMenuModule.h"
#include "guimodule/UserActivityMonitoring.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "machine/WifiParameters.h"
#include "media/Feed.h"
#include "newsfeeds/NewsFeeds.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// RSS documents as the feeds write them.
QByteArray rss(QByteArray const &items, QByteArray const &channelTitle = "Valley news")
{
    // The items go inside the channel behind its title and link, so a parser that took the
    // channel's own title for an item would show up in the expected lists.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>" + channelTitle
        + "</title><link>http://news.example/</link>\n" + items + "</channel></rss>\n";
}

QByteArray item(QByteArray const &title, QByteArray const &description, QByteArray const &date)
{
    // The arguments are inserted as they are, without escaping: a row can pass CDATA or
    // references, and has to keep the markup well formed unless it wants an error. An empty
    // argument still writes its element.
    return "  <item>\n    <title>" + title + "</title>\n    <description>" + description
        + "</description>\n    <pubDate>" + date + "</pubDate>\n  </item>\n";
}

// Each item as "title|description|date".
QStringList texts(QList<Feed *> const &feeds)
{
    QStringList result;
    for (Feed const *feed : feeds)
        result.append(feed->title() + QLatin1Char('|') + feed->description() + QLatin1Char('|') + feed->date());
    return result;
}

QStringList titles(QList<Feed *> const &feeds)
{
    QStringList result;
    for (Feed const *feed : feeds)
        result.append(feed->title());
    return result;
}

QStringList warnings(LogLineCatcher const &log) { return trimmedMessages(log, LogLevel::Warning); }

} // namespace

// Declared ahead of the class because the Restart signature names it, and the metatype
// declarations below need that signature.
class TestNewsFeeds;
using NewsEdit = std::function<void(NewsFeeds &)>;
using Restart = std::function<void(TestNewsFeeds *)>;
// Test data columns are stored by metatype, so both function types must be declared before the
// first addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(NewsEdit)
Q_DECLARE_METATYPE(Restart)

// The news items the customer pages read: RSS documents downloaded from a loopback server and parsed, fixed texts,
// the exchange with the configuration's general settings (saved into the group file and read back outside the
// Qt SQL layer), activation, the board's network check, and one download chain however often it is restarted.
// The first cases run before any environment exists; the rest share one GUI manager over the real core.
class TestNewsFeeds : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the cases in the order they are declared, with each data function ahead of its
    // case. A case that calls fixture() must therefore stay below those that need no environment,
    // as the first such call builds the environment for the rest of the run.
    void initTestCase();
    void cleanupTestCase();

    // Without an environment.
    void itemsAreCopies();
    void switches();
    void fromQml();
    void withoutConfiguration();
    void decodedReferences_data();
    void decodedReferences();
    void rssParsing_data();
    void rssParsing();
    void downloadFailures_data();
    void downloadFailures();
    void noAddress_data();
    void noAddress();
    void failureAfterModeChange();
    void editableAddresses();

    // Over the GUI manager.
    void load_data();
    void load();
    void modesAndTheList();
    void fixedTexts();
    void saved();
    void emptyTitleStoresNothing();
    void initialState_data();
    void initialState();
    void activation();
    void boardNetwork_data();
    void boardNetwork();
    void oneChain_data();
    void oneChain();

private:
    GuiManagerFixture *fixture();
    GeneralSettings *general() { return fixture()->configuration()->generalSettings(); }
    // Points the stored feed settings at the server, in RSS mode, and announces the configuration.
    void useServer(QString const &path);
    // Downloads once from the given path with a new object and waits for the reply.
    std::unique_ptr<NewsFeeds> download(QString const &path);

    // Declared before the fixture, so the server is destroyed after it and outlives the
    // environment's news object, which may still hold one of its addresses.
    LoopbackPageServer m_server;
    std::unique_ptr<GuiManagerFixture> m_fixture;
};

GuiManagerFixture *TestNewsFeeds::fixture()
{
    // Built on first use, not in initTestCase, to keep the early cases free of an environment. A
    // fixture that is not ready ends the whole run, since callers use the returned pointer without
    // a check.
    if (!m_fixture) {
        m_fixture = std::make_unique<GuiManagerFixture>();
        if (!m_fixture->isReady())
            qFatal("The GUI manager fixture could not be built");
    }
    return m_fixture.get();
}

// The GUI manager's root window draws without a graphics context.
void TestNewsFeeds::initTestCase() { QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software); }

void TestNewsFeeds::cleanupTestCase() { m_fixture.reset(); }

void TestNewsFeeds::useServer(QString const &path)
{
    // All values are stored before the announcement, so whoever reacts to it finds the complete
    // set. Index 0 selects the given path; the other two addresses only fill the list.
    general()->setUseRss(true);
    general()->setFeedAddresses(
        { m_server.address(path), m_server.address(QStringLiteral("/second")), m_server.address("/user") });
    general()->setFeedsIndex(0);
    fixture()->announceConfiguration();
}

std::unique_ptr<NewsFeeds> TestNewsFeeds::download(QString const &path)
{
    // Callers rely on getting the object back while its reply is still pending: they set earlier
    // items or attach signal spies before the event loop delivers the answer. The single address
    // sits at index 0, which a new object selects by itself.
    auto news = std::make_unique<NewsFeeds>();
    news->setUrls({ m_server.address(path) });
    news->startDownloadSlot();
    return news;
}

void TestNewsFeeds::itemsAreCopies()
{
    NewsFeeds news;
    QSignalSpy changes(&news, &NewsFeeds::feedsChanged);
    // Setting an empty list over an empty list is no change and sends no signal.
    news.setFeeds({});
    QCOMPARE(changes.count(), 0);
    auto first = std::make_unique<Feed>(QStringLiteral("Milk"));
    first->setDescription(QStringLiteral("From the valley"));
    first->setDate(QStringLiteral("19.12.2026"));
    Feed second(QStringLiteral("Tea"));
    // The null entry is skipped, so three pointers give two items. The items are held as copies
    // with the news as parent, which is why resetting the first source below leaves its copy's
    // texts intact.
    news.setFeeds({ first.get(), nullptr, &second });
    QCOMPARE(changes.count(), 1);
    QCOMPARE(news.feeds().size(), 2);
    QPointer<Feed> const held = news.feeds().first();
    QVERIFY(held.data() != first.get());
    QCOMPARE(held->parent(), &news);
    first.reset();
    QCOMPARE(held->title(), QStringLiteral("Milk"));
    QCOMPARE(held->description(), QStringLiteral("From the valley"));
    QCOMPARE(held->date(), QStringLiteral("19.12.2026"));
    // Replaced items go once the event is over.
    news.setFeeds({ &second });
    QCOMPARE(changes.count(), 2);
    QCOMPARE(news.feeds().size(), 1);
    QTRY_VERIFY(held.isNull());
}

// Each switch is set once through its property name and once through its setter with the same
// value. One signal in total shows that both ways reach the same state and that repeating a value
// is silent.
void TestNewsFeeds::switches()
{
    NewsFeeds news;
    QVERIFY(!news.isFixedFeed());
    QVERIFY(!news.isRssFeedsErogationModuleVisible());
    QVERIFY(news.isActive());
    QVERIFY(!news.isValid());
    QSignalSpy fixed(&news, &NewsFeeds::isFixedFeedChanged);
    QSignalSpy visible(&news, &NewsFeeds::rssFeedsErogationModuleVisibleChanged);
    QSignalSpy initial(&news, &NewsFeeds::isInitialStateChanged);
    QSignalSpy active(&news, &NewsFeeds::isActiveChanged);
    news.setProperty("isFixedFeed", true);
    news.setIsFixedFeed(true);
    news.setProperty("isRssFeedsErogationModuleVisible", true);
    news.setRssFeedsErogationModuleVisible(true);
    QCOMPARE(fixed.count(), 1);
    QCOMPARE(visible.count(), 1);
    QVERIFY(news.isFixedFeed());
    QVERIFY(news.isRssFeedsErogationModuleVisible());
    // Entering fixed-text mode makes the news valid.
    QVERIFY(news.isValid());
    // Only a lower bound: both changes report the edited state at least once, and further reports
    // are allowed.
    QVERIFY(initial.count() >= 2);
    news.setIsActive(false);
    news.setIsActive(false);
    QCOMPARE(active.count(), 1);
    // The signal carries the new state as its argument.
    QCOMPARE(active.first().first().toBool(), false);
}

// QML reads the list of the current mode through its count and element functions.
void TestNewsFeeds::fromQml()
{
    // As the GUI level registers the item type.
    GuiEnvironment::registerQmlTypes();
    // Declared before the engine, so it is still alive when the engine that holds it as a context
    // property is destroyed.
    NewsFeeds news;
    Feed first(QStringLiteral("Milk"));
    first.setDescription(QStringLiteral("From the valley"));
    Feed second(QStringLiteral("Tea"));
    second.setDate(QStringLiteral("today"));
    news.setFeeds({ &first, &second });
    Feed fixedText(QStringLiteral("Typed by the technician"));
    news.addFixedFeed(&fixedText);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("newsFeed"), &news);
    QmlWarningCollector warnings;
    // Joining the values gives one string to compare: numbers and booleans are turned into text,
    // as in 2|Milk|From the valley|today|true|false|false. The length comes first, so a wrong
    // count is visible before any element.
    QQmlExpression expression(engine.rootContext(), nullptr,
        QStringLiteral("[newsFeed.feeds.length, newsFeed.feeds[0].title, newsFeed.feeds[0].description, "
                       "newsFeed.feeds[1].date, newsFeed.isActive, newsFeed.isFixedFeed, "
                       "newsFeed.isRssFeedsErogationModuleVisible].join('|')"));
    QString values = expression.evaluate().toString();
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    QCOMPARE(values, QStringLiteral("2|Milk|From the valley|today|true|false|false"));

    // The same feeds property now answers from the fixed texts: one entry instead of two, although
    // the RSS items were not removed.
    news.setIsFixedFeed(true);
    QQmlExpression fixedList(engine.rootContext(), nullptr,
        QStringLiteral("[newsFeed.feeds.length, newsFeed.feeds[0].title, newsFeed.isFixedFeed].join('|')"));
    values = fixedList.evaluate().toString();
    QVERIFY2(!fixedList.hasError(), qPrintable(fixedList.error().toString()));
    QCOMPARE(values, QStringLiteral("1|Typed by the technician|true"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Without a configuration, load and save answer false and change nothing, and nothing counts as edited.
void TestNewsFeeds::withoutConfiguration()
{
    // Every value is moved away from its default first, so a load that reset something before
    // noticing the absent configuration would be caught by the checks after it.
    NewsFeeds news;
    Feed item(QStringLiteral("Milk"));
    news.setFeeds({ &item });
    news.setIsFixedFeed(true);
    news.setRssFeedsErogationModuleVisible(true);
    news.setUrls({ QStringLiteral("http://a.example/"), QStringLiteral("http://b.example/") });
    news.setCurrentUrlIndex(1);
    QSignalSpy changes(&news, &NewsFeeds::feedsChanged);
    QVERIFY(!news.load());
    QVERIFY(!news.save());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(titles(news.rssFeeds()), QStringList { "Milk" });
    QVERIFY(news.isFixedFeed());
    QVERIFY(news.isRssFeedsErogationModuleVisible());
    QCOMPARE(news.currentUrlIndex(), 1);
    QVERIFY(news.isInitialState());
}

void TestNewsFeeds::decodedReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("decimal") << "Caf&#233; au lait" << QStringLiteral("Caf\u00e9 au lait");
    QTest::newRow("repeated") << "&#65;&#66;&#65;"
                              << "ABA";
    // Only the low 16 bits count: 65601 is 65536 + 65, which leaves 65, the letter A.
    QTest::newRow("beyond 16 bits") << "&#65601;"
                                    << "A";
    // 4294967296 is 2 to the power of 32, and the expected result is a null character between x
    // and y. The explicit length of 3 is needed because fromUtf16 would otherwise end the string
    // at that character.
    QTest::newRow("beyond 32 bits") << "x&#4294967296;y" << QString::fromUtf16(u"x\u0000y", 3);
    QTest::newRow("hexadecimal stays") << "&#x41;"
                                       << "&#x41;";
    QTest::newRow("named stays") << "&amp; &eacute;"
                                 << "&amp; &eacute;";
    // A reference needs both digits and the closing semicolon; with either absent the text stays
    // as it was.
    QTest::newRow("unfinished stays") << "&#65 and &#;"
                                      << "&#65 and &#;";
    // A decoded ampersand does not start a reference of its own.
    QTest::newRow("decoded ampersand") << "&#38;#66;"
                                       << "&#66;";
}

void TestNewsFeeds::decodedReferences()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(NewsFeeds::decodeAmpersandChars(text), decoded);
}

void TestNewsFeeds::rssParsing_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("xmlError");

    QTest::newRow("channel title and three items")
        << rss(item("Fresh milk", "From the valley", "Sat, 19 Dec 2026 08:00:00 +0100")
               + item("Hot tea", "Darjeeling", "Sun, 20 Dec 2026 09:00:00 +0100")
               + item("Cocoa", "With cream", "Mon, 21 Dec 2026 10:00:00 +0100"))
        << QStringList { "Fresh milk|From the valley|Sat, 19 Dec 2026 08:00:00 +0100",
               "Hot tea|Darjeeling|Sun, 20 Dec 2026 09:00:00 +0100",
               "Cocoa|With cream|Mon, 21 Dec 2026 10:00:00 +0100" }
        << false;
    // Character data and CDATA inside one title are joined, and white space at both ends is
    // dropped. Tags inside CDATA are plain text and are kept.
    QTest::newRow("title of text and CDATA")
        << rss(item("\n   Fresh <![CDATA[milk & <b>cream</b>]]> today  ", "<![CDATA[<p>From the valley</p>]]>", ""))
        << QStringList { "Fresh milk & <b>cream</b> today|<p>From the valley</p>|" } << false;
    // The reader resolves the document's own references; those left behind in a description are decoded.
    QTest::newRow("references") << rss(
        item("Caf&#233; &amp;#233;", "<![CDATA[Caf&#233; &#x41; &#65601; &amp;]]> &amp;#66; &#67;", ""))
                                << QStringList { QStringLiteral("Caf\u00e9 &#233;|Caf\u00e9 &#x41; A &amp; B C|") }
                                << false;
    // GMT, +0000 and a lower-case est are cut from the end of the date together with the space
    // before them. An offset such as +0100 is kept, as the first row shows.
    QTest::newRow("zone words in dates") << rss(item("One", "", "Sat, 19 Dec 2026 08:00:00 GMT")
        + item("Two", "", "Sun, 20 Dec 2026 09:00:00 +0000") + item("Three", "", "Mon, 21 Dec 2026 10:00:00 est"))
                                         << QStringList { "One||Sat, 19 Dec 2026 08:00:00",
                                                "Two||Sun, 20 Dec 2026 09:00:00", "Three||Mon, 21 Dec 2026 10:00:00" }
                                         << false;
    // Text behind a closing tag belongs to the element opened last.
    QTest::newRow("text behind a closing tag")
        << rss("<item><title>Milk</title> fresh <description>Cold</description> today <link>x</link></item>")
        << QStringList { "Milk fresh|Cold today|" } << false;
    // The third item closes while its description is still open. The two complete items before it
    // are kept, the broken one is not added, and the XML error is logged.
    QTest::newRow("error part way") << QByteArray("<rss><channel><title>News</title>" + item("First", "One", "")
        + item("Second", "Two", "") + "<item><title>Broken</title><description>no end</item></channel></rss>")
                                    << QStringList { "First|One|", "Second|Two|" } << true;
    // The inner start begins a fresh item, so the outer title is lost. The description after the
    // inner end belongs to no item and is dropped as well.
    QTest::newRow("item inside an item") << rss(
        "<item><title>Outer</title><item><title>Inner</title></item><description>late</description></item>")
                                         << QStringList { "Inner||" } << false;
    QTest::newRow("no items") << rss("") << QStringList() << false;
    // A body that is not XML, or is empty, gives no items and logs an XML error, yet the case
    // still expects valid news, because validity follows the download and not the parsing.
    QTest::newRow("not XML") << QByteArray("Service unavailable, try later") << QStringList() << true;
    QTest::newRow("empty body") << QByteArray() << QStringList() << true;
    // Parsing ends at the zero byte without an XML error, although a further item follows it. The
    // byte is added through a sized array, as a string literal would end there.
    QTest::newRow("read up to a zero byte")
        << QByteArray(rss(item("Milk", "", "")) + QByteArray(1, '\0') + "<item><title>Hidden</title></item>")
        << QStringList { "Milk||" } << false;
}

// A downloaded document replaces the items; an error keeps the items read before it and still counts as a
// successful download.
void TestNewsFeeds::rssParsing()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, items);
    QFETCH(bool, xmlError);

    // Each row gets its own path from its tag, with spaces turned into dashes, so an answer set
    // for one row cannot reach another.
    QString const path = QStringLiteral("/rss/") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    m_server.setAnswer(path, document, "application/rss+xml");
    // The catcher has to exist before the download starts, otherwise the warnings compared below
    // could be missed.
    LogLineCatcher log;
    std::unique_ptr<NewsFeeds> news = download(path);
    Feed earlier(QStringLiteral("Earlier"));
    // Set while the reply is pending, so that rows expecting an empty list prove the old item was
    // really replaced and not merely never there.
    news->setFeeds({ &earlier });
    QTRY_VERIFY(news->isValid());
    QCOMPARE(texts(news->feeds()), items);
    QVERIFY(news->error().isEmpty());
    for (Feed const *feed : news->feeds())
        QCOMPARE(feed->parent(), news.get());
    QCOMPARE(anyContains(warnings(log), QStringLiteral("XML ERROR:")), xmlError);
    if (xmlError)
        QVERIFY2(warnings(log).filter(QStringLiteral("XML ERROR:")).first().startsWith("XML ERROR:"),
            qPrintable(warnings(log).join('\n')));
    QVERIFY(news->isDownloadScheduled());
    QVERIFY(!news->pendingReply());
}

void TestNewsFeeds::downloadFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("drop");

    QTest::newRow("not found") << 404 << false;
    QTest::newRow("server error") << 500 << false;
    // Status 200 with the connection dropped: the failure has to come from the transport, not from
    // the status code.
    QTest::newRow("dropped connection") << 200 << true;
}

// A failed download drops the items, keeps the reply's error text, leaves the news invalid and schedules a retry.
void TestNewsFeeds::downloadFailures()
{
    QFETCH(int, status);
    QFETCH(bool, drop);

    QString const path = QStringLiteral("/failing/%1").arg(QTest::currentDataTag()).replace(' ', '-');
    LoopbackPageServer::Answer answer;
    // The body is a well-formed document on purpose. If the failed reply were parsed all the same,
    // its item would show up in the list.
    answer.body = rss(item("Never", "shown", ""));
    answer.status = status;
    answer.drop = drop;
    m_server.setAnswer(path, answer);

    LogLineCatcher log;
    std::unique_ptr<NewsFeeds> news = download(path);
    Feed earlier(QStringLiteral("Earlier"));
    news->setFeeds({ &earlier });
    QSignalSpy errors(news.get(), &NewsFeeds::errorChanged);
    // The end of the reply is the signal to wait for here, since the news never becomes valid in
    // these rows.
    QTRY_VERIFY(!news->pendingReply());
    QVERIFY(!news->error().isEmpty());
    QVERIFY(!news->isValid());
    QVERIFY(news->feeds().isEmpty());
    QVERIFY(news->isDownloadScheduled());
    QVERIFY(errors.count() >= 1);
    QStringList const lines = warnings(log);
    // The error text is expected on the line right after the message, in the quotes that Qt's
    // debug stream puts around a string. Reading it with value() gives an empty string when that
    // line is absent, so the comparison fails instead of the access.
    int const first = lines.indexOf(QStringLiteral("An error occured while downloading News"));
    QVERIFY2(first >= 0, qPrintable(lines.join('\n')));
    QCOMPARE(lines.value(first + 1), QLatin1Char('"') + news->error() + QLatin1Char('"'));
}

void TestNewsFeeds::noAddress_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");

    // With three addresses the usable indexes are 0 to 2, so 3 is the first one past the end.
    QTest::newRow("no addresses") << 0 << 0;
    QTest::newRow("index past the list") << 3 << 3;
    QTest::newRow("negative index") << 3 << -1;
}

void TestNewsFeeds::noAddress()
{
    QFETCH(int, count);
    QFETCH(int, index);

    NewsFeeds news;
    QStringList addresses;
    for (int i = 0; i < count; ++i)
        addresses.append(m_server.address(QStringLiteral("/unused")));
    // The addresses point at a counted path: the request count of zero at the end shows that no
    // neighbouring address was used in place of the invalid index.
    news.setUrls(addresses);
    news.setCurrentUrlIndex(index);
    LogLineCatcher log;
    news.startDownloadSlot();
    QVERIFY(anyContains(warnings(log), QStringLiteral("void NewsFeeds::startDownloadSlot() No URL available")));
    QVERIFY(!news.pendingReply());
    QVERIFY(!news.isDownloadScheduled());
    QCOMPARE(m_server.requestCount(QStringLiteral("/unused")), 0);
}

// A change to fixed-text mode while a download is pending ends it: no error text, no retry, the news stays valid
// and the connection goes.
void TestNewsFeeds::failureAfterModeChange()
{
    // Counted relative to the present value, because the server and its counters live as long as
    // the whole test object and other cases ask for the same path.
    int const before = m_server.requestCount(QStringLiteral("/silent"));
    LogLineCatcher log;
    std::unique_ptr<NewsFeeds> news = download(QStringLiteral("/silent"));
    // The mode is changed only after the request has reached the server and its connection is
    // open, so the change hits a running download and the fall to zero connections means
    // something.
    QTRY_COMPARE(m_server.requestCount(QStringLiteral("/silent")), before + 1);
    QTRY_COMPARE(m_server.openConnections(), 1);
    QSignalSpy errors(news.get(), &NewsFeeds::errorChanged);
    news->setIsFixedFeed(true);
    QVERIFY(!news->pendingReply());
    QTRY_COMPARE(m_server.openConnections(), 0);
    QVERIFY(news->error().isEmpty());
    QVERIFY(news->isValid());
    QVERIFY(!news->isDownloadScheduled());
    QVERIFY(!anyContains(warnings(log), QStringLiteral("An error occured while downloading News")));
    // The error is reported once although its text is empty before and after; the expected count
    // fixes that single signal.
    QCOMPARE(errors.count(), 1);
}

void TestNewsFeeds::editableAddresses()
{
    NewsFeeds news;
    QList<bool> editable;
    for (int index = -1; index <= 3; ++index)
        editable.append(news.isRssUrlEditable(index));
    // The loop runs from -1 to 3, so the only true entry, the fourth, stands for index 2. The
    // answer does not depend on the list, which is still empty here.
    QCOMPARE(editable, (QList<bool> { false, false, false, true, false }));

    news.setUrls({ QStringLiteral("http://a.example/"), QStringLiteral("http://b.example/"), QString() });
    QSignalSpy urls(&news, &NewsFeeds::urlsChanged);
    QSignalSpy initial(&news, &NewsFeeds::isInitialStateChanged);
    // Indexes outside the editable one are ignored without a signal and without growing the list.
    news.setUrl(3, QStringLiteral("http://ignored.example/"));
    news.setUrl(-1, QStringLiteral("http://ignored.example/"));
    QCOMPARE(initial.count(), 0);
    news.setUrl(2, QStringLiteral("http://mine.example/"));
    QCOMPARE(news.urls(),
        (QStringList { QStringLiteral("http://a.example/"), QStringLiteral("http://b.example/"),
            QStringLiteral("http://mine.example/") }));
    // Changing the one editable address reports a possible edit but not a new address list, so a
    // listener on urlsChanged does not hear of it.
    QCOMPARE(urls.count(), 0);
    QCOMPARE(initial.count(), 1);
}

void TestNewsFeeds::load_data()
{
    QTest::addColumn<bool>("useRss");
    QTest::addColumn<bool>("onEveryErogation");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("fixed texts") << false << true << QStringList { "Fresh milk", "Hot tea" };
    QTest::newRow("downloaded items") << true << false << QStringList { "From the server" };
}

// load takes every stored value; RSS mode downloads from the selected address, once.
void TestNewsFeeds::load()
{
    QFETCH(bool, useRss);
    QFETCH(bool, onEveryErogation);
    QFETCH(QStringList, shown);

    m_server.setAnswer(QStringLiteral("/load"), rss(item("From the server", "", "")), "application/rss+xml");
    Feed milk(QStringLiteral("Fresh milk"));
    Feed tea(QStringLiteral("Hot tea"));
    general()->setFixedFeed({ &milk, &tea });
    general()->setUseRss(useRss);
    general()->setRssFeedsOnEveryErogation(onEveryErogation);
    general()->setFeedAddresses({ m_server.address(QStringLiteral("/other")), m_server.address(QStringLiteral("/load")),
        m_server.address(QStringLiteral("/user")) });
    general()->setFeedsIndex(1);

    int const before = m_server.requestCount(QStringLiteral("/load"));
    NewsFeeds news;
    // Puts the news in the mode opposite to the stored one: with useRss true it starts on fixed
    // texts. The load must then switch the mode itself for the next comparison to hold.
    news.setIsFixedFeed(useRss);
    QVERIFY(news.load());
    QCOMPARE(news.isFixedFeed(), !useRss);
    QCOMPARE(news.isRssFeedsErogationModuleVisible(), onEveryErogation);
    QCOMPARE(news.currentUrlIndex(), 1);
    QCOMPARE(news.urls(), general()->feedAddresses());
    QCOMPARE(titles(news.fixedFeeds()), (QStringList { "Fresh milk", "Hot tea" }));
    for (Feed const *feed : news.fixedFeeds())
        QCOMPARE(feed->parent(), &news);
    QTRY_VERIFY(news.isValid());
    QTRY_COMPARE(titles(news.feeds()), shown);
    // RSS mode adds exactly one request although mode, index and addresses are all taken over in
    // one load; fixed-text mode adds none. The count is read after the shown items have settled.
    QCOMPARE(m_server.requestCount(QStringLiteral("/load")), before + (useRss ? 1 : 0));
    QVERIFY(news.isInitialState());
}

// Fixed-text mode shows the fixed texts even when RSS items exist; RSS mode shows those and downloads.
void TestNewsFeeds::modesAndTheList()
{
    m_server.setAnswer(QStringLiteral("/modes"), rss(item("Downloaded", "", "")), "application/rss+xml");
    general()->setUseRss(false);
    NewsFeeds news;
    news.setUrls({ m_server.address(QStringLiteral("/modes")) });
    Feed rssItem(QStringLiteral("Held"));
    news.setFeeds({ &rssItem });
    news.setIsFixedFeed(true);
    news.addFixedFeed();
    // The added text starts empty and gets its title through the list, so the mode check sees an
    // edit made after adding.
    news.fixedFeeds().first()->setTitle(QStringLiteral("Typed"));
    QCOMPARE(titles(news.feeds()), QStringList { "Typed" });

    int const before = m_server.requestCount(QStringLiteral("/modes"));
    QSignalSpy shown(&news, &NewsFeeds::feedsChanged);
    news.setIsFixedFeed(false);
    QVERIFY(shown.count() >= 1);
    // The held items come back at once, before the event loop has delivered the new download; the
    // polling line after it then sees them replaced.
    QCOMPARE(titles(news.feeds()), QStringList { "Held" });
    QTRY_COMPARE(titles(news.feeds()), QStringList { "Downloaded" });
    QCOMPARE(m_server.requestCount(QStringLiteral("/modes")), before + 1);
    QCOMPARE(titles(news.fixedFeeds()), QStringList { "Typed" });
}

// Fixed texts: added new or given, their edits reported, removed ones deleted later when they are the object's.
void TestNewsFeeds::fixedTexts()
{
    general()->setUseRss(false);
    NewsFeeds news;
    QSignalSpy changes(&news, &NewsFeeds::feedsChanged);
    QSignalSpy initial(&news, &NewsFeeds::isInitialStateChanged);
    // Signal counts are traced exactly from here on: two additions give two list changes and two
    // edit reports, and the two text edits after them raise only the reports, to four.
    news.addFixedFeed();
    QCOMPARE(news.fixedFeeds().size(), 1);
    QPointer<Feed> const made = news.fixedFeeds().first();
    QCOMPARE(made->parent(), &news);
    QVERIFY(made->title().isEmpty());
    auto given = std::make_unique<Feed>(QStringLiteral("Given"));
    news.addFixedFeed(given.get());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(initial.count(), 2);

    made->setTitle(QStringLiteral("  Typed  "));
    given->setDescription(QStringLiteral("More"));
    QCOMPARE(initial.count(), 4);
    // A title is trimmed when it is set, so the surrounding spaces are gone.
    QCOMPARE(titles(news.fixedFeeds()), (QStringList { "Typed", "Given" }));

    news.removeFixedFeed(made);
    // The second removal finds nothing and sends nothing. The object still exists at this point
    // because its deletion is deferred, which is also what makes passing the pointer again
    // possible.
    news.removeFixedFeed(made);
    QCOMPARE(changes.count(), 3);
    QCOMPARE(initial.count(), 5);
    QVERIFY(made);
    QTRY_VERIFY(made.isNull());
    news.removeFixedFeed(given.get());
    QVERIFY(news.fixedFeeds().isEmpty());
    // Delivers any deferred deletions now. The given text belongs to the test and has no parent,
    // so reading its title afterwards proves that the removal did not schedule it for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(given->title(), QStringLiteral("Given"));
    // A removed text no longer reports its edits.
    given->setTitle(QStringLiteral("Edited"));
    QCOMPARE(initial.count(), 6);
}

// save writes every value into the general settings and the group file; the stored texts are copies.
void TestNewsFeeds::saved()
{
    NewsFeeds news;
    general()->setUseRss(false);
    QVERIFY(news.load());
    // The load may have brought texts stored by an earlier case; clearing them leaves exactly the
    // two added below to be saved.
    news.clearFixedString();
    news.addFixedFeed();
    news.fixedFeeds().first()->setTitle(QStringLiteral("Fresh milk"));
    news.fixedFeeds().first()->setDescription(QStringLiteral("Every morning"));
    news.addFixedFeed();
    news.fixedFeeds().last()->setTitle(QStringLiteral("Hot tea"));
    QStringList const addresses { m_server.address(QStringLiteral("/one")), m_server.address(QStringLiteral("/two")),
        m_server.address(QStringLiteral("/mine")) };
    news.setUrls(addresses);
    news.setCurrentUrlIndex(2);
    news.setRssFeedsErogationModuleVisible(true);
    news.setIsFixedFeed(false);
    QVERIFY(!news.isInitialState());

    QVERIFY(news.save());
    QVERIFY(news.isInitialState());
    QVERIFY(general()->useRss());
    QCOMPARE(general()->feedsIndex(), 2);
    QCOMPARE(titles(general()->fixedFeeds()), (QStringList { "Fresh milk", "Hot tea" }));
    // Different pointers show that the settings hold their own objects, so later edits in the news
    // do not reach the stored texts before the next save.
    QVERIFY(general()->fixedFeeds().first() != news.fixedFeeds().first());

    QString error;
    // The shell reads the file apart from the application's connection, so only data really
    // written is seen. arg() replaces both %1 markers with the same identifier. The columns of the
    // first query come on one line joined by bars, then each fixed text on its own line.
    QString const stored = sqliteshell::run(fixture()->groupFile(),
        QStringLiteral("SELECT use_rss_feed, url_fixed_1_feed, url_fixed_2_feed, url_user_feed, url_index_feed, "
                       "is_rssfeeds_show_on_all_erogation FROM General_Settings WHERE id_configuration = %1;"
                       "SELECT fixed_string FROM Feed WHERE id_settings = (SELECT id_settings FROM General_Settings "
                       "WHERE id_configuration = %1) ORDER BY id_feed;")
            .arg(ConfigurationGroupFixture::FirstConfigurationId),
        &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The leading 1 is the RSS switch, 2 the selected index and the last 1 the display on every
    // dispensing; the addresses stand between them in list order.
    QCOMPARE(stored.trimmed().split('\n'),
        (QStringList { QStringLiteral("1|") + addresses.join('|') + QStringLiteral("|2|1"), "Fresh milk", "Hot tea" }));
}

// A fixed text without a title refuses the save before anything is written, so no later save stores the edit.
void TestNewsFeeds::emptyTitleStoresNothing()
{
    // Returns the stored values as one string, so the states before and after can be compared
    // without taking them apart.
    auto storedRows = [this] {
        return sqliteshell::run(fixture()->groupFile(),
            QStringLiteral("SELECT url_index_feed, is_rssfeeds_show_on_all_erogation FROM General_Settings WHERE "
                           "id_configuration = %1; SELECT fixed_string FROM Feed WHERE id_settings = (SELECT "
                           "id_settings FROM General_Settings WHERE id_configuration = %1) ORDER BY id_feed;")
                .arg(ConfigurationGroupFixture::FirstConfigurationId));
    };
    NewsFeeds news;
    QVERIFY(news.load());
    QString const before = storedRows();
    int const index = general()->feedsIndex();
    QStringList const texts = titles(general()->fixedFeeds());

    // The index moves between 0 and 1, so whatever an earlier case stored, the new value differs
    // from it and stays within the first two addresses.
    news.setCurrentUrlIndex(index == 0 ? 1 : 0);
    news.setRssFeedsErogationModuleVisible(!news.isRssFeedsErogationModuleVisible());
    news.addFixedFeed();
    // A title of spaces counts as empty because it is trimmed, so the text is present but not fit
    // to be saved.
    news.fixedFeeds().last()->setTitle(QStringLiteral("   "));
    QSignalSpy initial(&news, &NewsFeeds::isInitialStateChanged);
    QVERIFY(!news.save());
    QCOMPARE(general()->feedsIndex(), index);
    QCOMPARE(titles(general()->fixedFeeds()), texts);
    QVERIFY(!news.isInitialState());
    // Saving the settings directly writes whatever they hold in memory. Unchanged rows therefore
    // show that the refused save did not leave half of its values there for this call to store.
    QVERIFY(fixture()->configuration()->saveGeneralSettings());
    QCOMPARE(storedRows(), before);

    // Filling the title is enough: the edits refused before were kept in the news, and the same
    // save now stores them all.
    news.fixedFeeds().last()->setTitle(QStringLiteral("Now filled"));
    QVERIFY(news.save());
    QVERIFY(news.isInitialState());
    QCOMPARE(titles(general()->fixedFeeds()), texts + QStringList { "Now filled" });
    QVERIFY(storedRows() != before);
}

void TestNewsFeeds::initialState_data()
{
    QTest::addColumn<NewsEdit>("edit");
    QTest::addColumn<NewsEdit>("undo");

    using Edit = NewsEdit;
    // Each row pairs an edit with its undo. The functions capture nothing and work on the object
    // they are given, since the news does not exist yet when the rows are built.
    QTest::newRow("dispensing switch") << Edit([](NewsFeeds &n) {
        n.setRssFeedsErogationModuleVisible(!n.isRssFeedsErogationModuleVisible());
    }) << Edit([](NewsFeeds &n) { n.setRssFeedsErogationModuleVisible(!n.isRssFeedsErogationModuleVisible()); });
    QTest::newRow("mode") << Edit([](NewsFeeds &n) { n.setIsFixedFeed(false); })
                          << Edit([](NewsFeeds &n) { n.setIsFixedFeed(true); });
    QTest::newRow("index") << Edit([](NewsFeeds &n) { n.setCurrentUrlIndex(n.currentUrlIndex() + 1); })
                           << Edit([](NewsFeeds &n) { n.setCurrentUrlIndex(n.currentUrlIndex() - 1); });
    QTest::newRow("user address") << Edit([](NewsFeeds &n) { n.setUrl(2, n.urls().at(2) + QStringLiteral("x")); })
                                  << Edit([](NewsFeeds &n) { n.setUrl(2, n.urls().at(2).chopped(1)); });
    // No single setter call here restores the dropped address, so the undo reloads the stored
    // list.
    QTest::newRow("shorter address list")
        << Edit([](NewsFeeds &n) { n.setUrls(n.urls().mid(1)); }) << Edit([](NewsFeeds &n) { n.load(); });
    QTest::newRow("text title") << Edit([](NewsFeeds &n) { n.fixedFeeds().first()->setTitle(QStringLiteral("Other")); })
                                << Edit([](NewsFeeds &n) { n.fixedFeeds().first()->setTitle(QStringLiteral("One")); });
    // The stored text has no description, so setting an empty one brings it back to equal.
    QTest::newRow("text description") << Edit([](NewsFeeds &n) {
        n.fixedFeeds().last()->setDescription(QStringLiteral("Other"));
    }) << Edit([](NewsFeeds &n) { n.fixedFeeds().last()->setDescription(QString()); });
    QTest::newRow("one text more") << Edit([](NewsFeeds &n) { n.addFixedFeed(); })
                                   << Edit([](NewsFeeds &n) { n.removeFixedFeed(n.fixedFeeds().last()); });
    // Removes One and appends a copy of it, giving Two, One: the same texts in another order must
    // count as an edit. The copy can still be made from the removed item because its deletion is
    // deferred, and the news becomes its parent.
    QTest::newRow("order of texts") << Edit([](NewsFeeds &n) {
        Feed *first = n.fixedFeeds().first();
        n.removeFixedFeed(first);
        n.addFixedFeed(new Feed(first, &n));
    }) << Edit([](NewsFeeds &n) { n.load(); });
}

// isInitialState follows every value against the stored one, each reported through isInitialStateChanged.
void TestNewsFeeds::initialState()
{
    QFETCH(NewsEdit, edit);
    QFETCH(NewsEdit, undo);

    // The rows build on this state: fixed-text mode, index 0 so that adding one stays in range, a
    // third address to edit, and two texts so that first, last and order are distinct.
    general()->setUseRss(false);
    general()->setFeedAddresses({ m_server.address(QStringLiteral("/a")), m_server.address(QStringLiteral("/b")),
        m_server.address(QStringLiteral("/c")) });
    general()->setFeedsIndex(0);
    Feed one(QStringLiteral("One"));
    Feed two(QStringLiteral("Two"));
    general()->setFixedFeed({ &one, &two });
    NewsFeeds news;
    QVERIFY(news.load());
    QVERIFY(news.isInitialState());
    QSignalSpy initial(&news, &NewsFeeds::isInitialStateChanged);
    edit(news);
    // At least one report is required, not an exact number, as a row may change the news in more
    // than one step.
    QVERIFY(initial.count() >= 1);
    QVERIFY(!news.isInitialState());
    undo(news);
    QVERIFY(news.isInitialState());
}

// Deactivation drops the RSS items and the error and ends the pending download; activation reloads and
// downloads again. The fixed texts stay.
void TestNewsFeeds::activation()
{
    m_server.setAnswer(QStringLiteral("/active"), rss(item("Shown", "", "")), "application/rss+xml");
    general()->setUseRss(true);
    general()->setFeedAddresses({ m_server.address(QStringLiteral("/active")) });
    general()->setFeedsIndex(0);
    Feed text(QStringLiteral("Kept"));
    general()->setFixedFeed({ &text });
    NewsFeeds news;
    QVERIFY(news.load());
    QTRY_COMPARE(titles(news.feeds()), QStringList { "Shown" });

    int const before = m_server.requestCount(QStringLiteral("/active"));
    QSignalSpy active(&news, &NewsFeeds::isActiveChanged);
    news.setIsActive(false);
    QVERIFY(news.feeds().isEmpty());
    QVERIFY(news.error().isEmpty());
    QVERIFY(!news.isDownloadScheduled());
    QVERIFY(!news.pendingReply());
    QCOMPARE(titles(news.fixedFeeds()), QStringList { "Kept" });
    // While inactive, nothing starts.
    news.startDownloadSlot();
    QVERIFY(!news.pendingReply());
    // The stored address changes while the news is inactive. Finding it in the news after
    // activation proves a reload, and the unchanged count for the earlier path at the end confirms
    // that the old address was not asked again.
    general()->setFeedAddresses({ m_server.address(QStringLiteral("/silent")) });
    int const silent = m_server.requestCount(QStringLiteral("/silent"));
    news.setIsActive(true);
    QCOMPARE(active.count(), 2);
    QVERIFY(news.pendingReply());
    QCOMPARE(news.urls(), general()->feedAddresses());
    // The request has arrived: Qt closes the connection of an aborted reply only once the request went out on
    // it; a reply aborted while its connection is still being set up leaves that connection open and idle.
    QTRY_COMPARE(m_server.requestCount(QStringLiteral("/silent")), silent + 1);
    QCOMPARE(m_server.openConnections(), 1);
    news.setIsActive(false);
    QTRY_COMPARE_WITH_TIMEOUT(m_server.openConnections(), 0, 15000);
    QCOMPARE(m_server.requestCount(QStringLiteral("/active")), before);
    QVERIFY(news.error().isEmpty());
}

void TestNewsFeeds::boardNetwork_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<bool>("ethernet");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<bool>("downloads");

    QTest::newRow("board without network") << HardwareEnvironment::PlatformBoard << false << false << false;
    QTest::newRow("board over Ethernet") << HardwareEnvironment::PlatformBoard << true << false << true;
    QTest::newRow("board over Wi-Fi") << HardwareEnvironment::PlatformBoard << false << true << true;
    // The same switches as in the first row, both off, but on the desktop, where the download goes
    // ahead all the same.
    QTest::newRow("desktop without network") << HardwareEnvironment::PlatformDesktop << false << false << true;
}

// Only the board checks the network; without it, a warning and nothing sent or retried.
void TestNewsFeeds::boardNetwork()
{
    QFETCH(int, platform);
    QFETCH(bool, ethernet);
    QFETCH(bool, wifi);
    QFETCH(bool, downloads);

    m_server.setAnswer(QStringLiteral("/board"), rss(item("Board", "", "")), "application/rss+xml");
    TestGuiEnvironment *environment = fixture()->environment();
    NetworkManager *network = fixture()->machine()->networkManager();
    network->ethernetParameters()->setIsActive(ethernet);
    network->wifiParameters()->setIsActive(wifi);
    // The platform matters only while the download is being started, so it is set just around that
    // call.
    environment->setPlatform(platform);
    LogLineCatcher log;
    std::unique_ptr<NewsFeeds> news = download(QStringLiteral("/board"));
    // Restored before the first check: a failed comparison returns from the function at once, and
    // the board platform or an active interface would then stay in the shared fixture for later
    // cases.
    environment->setPlatform(HardwareEnvironment::PlatformDesktop);
    network->ethernetParameters()->setIsActive(false);
    network->wifiParameters()->setIsActive(false);

    QCOMPARE(anyContains(warnings(log), QStringLiteral("void NewsFeeds::startDownloadSlot() Internet is not active")),
        !downloads);
    QCOMPARE(news->pendingReply() != nullptr, downloads);
    if (downloads)
        QTRY_COMPARE(titles(news->feeds()), QStringList { "Board" });
    // Without the network nothing was sent, so the news is neither valid nor due for a retry; all
    // three states follow the one expected flag.
    QCOMPARE(news->isValid(), downloads);
    QCOMPARE(news->isDownloadScheduled(), downloads);
}

void TestNewsFeeds::oneChain_data()
{
    QTest::addColumn<Restart>("restart");

    // Each function gets the test object as an argument, because the fixture's objects are looked
    // up when the restart runs, not when the row is built. This one enters the screen saver, which
    // deactivates the news, and leaves it through user activity. A failing check inside returns
    // from this function only.
    QTest::newRow("screen-saver exits") << Restart([](TestNewsFeeds *test) {
        GuiManager *manager = test->fixture()->manager();
        QMetaObject::invokeMethod(manager, "showModule", Q_ARG(GuiManager::GuiModuleId, GuiManager::UserUi));
        emit manager->screenSaverTimer()->inactivityDetected();
        QVERIFY(manager->isScreensaverShown());
        QVERIFY(!test->fixture()->environment()->newsFeeds()->isActive());
        manager->userActivityMonitoring()->onActivityDetected();
        QVERIFY(!manager->isScreensaverShown());
    });
    QTest::newRow("technician menu") << Restart([](TestNewsFeeds *test) {
        ServiceMenuModule *menu = test->fixture()->manager()->serviceMenuModule();
        menu->setVisible(true);
        menu->setVisible(false);
    });
    QTest::newRow("configuration changes")
        << Restart([](TestNewsFeeds *test) { test->fixture()->announceConfiguration(); });
    QTest::newRow("mode changes") << Restart([](TestNewsFeeds *test) {
        NewsFeeds *news = test->fixture()->environment()->newsFeeds();
        news->setIsFixedFeed(true);
        news->setIsFixedFeed(false);
    });
}

// However often the environment's news restart, one download runs at a time and one refresh is scheduled: when
// the period ends, one request follows.
void TestNewsFeeds::oneChain()
{
    QFETCH(Restart, restart);

    QString const path = QStringLiteral("/chain/") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    // A path per row means its request count starts at zero, so the totals below need no earlier
    // value to subtract.
    m_server.setAnswer(path, rss(item("Chained", "", "")), "application/rss+xml");
    useServer(path);
    NewsFeeds *news = fixture()->environment()->newsFeeds();
    QVERIFY(news->isActive());
    QTRY_VERIFY(news->isValid() && !news->feeds().isEmpty());
    for (int round = 0; round < 20; ++round) {
        restart(this);
        // The restart must have begun a new download by the time it returns. The news then has to
        // settle before the next round, so every round contributes one complete download.
        QVERIFY(news->pendingReply());
        QTRY_VERIFY(news->isValid() && !news->feeds().isEmpty());
        QVERIFY(news->isDownloadScheduled());
        QVERIFY(!news->pendingReply());
    }
    QTRY_COMPARE(m_server.openConnections(), 0);
    int const requests = m_server.requestCount(path);
    // One request from useServer and one from each of the 20 rounds. A leftover chain from an
    // earlier round would push the total above 21.
    QCOMPARE(requests, 21);

    // One start is scheduled, an hour ahead. Its answer never comes, so the chain stops at the first request
    // after the period, which is cut short here.
    QList<QTimer *> scheduled;
    // Looks only at timers that are direct children of the news and are running; a second active
    // one would mean two refresh chains side by side.
    for (QTimer *timer : news->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->isActive())
            scheduled.append(timer);
    }
    QCOMPARE(scheduled.size(), 1);
    // More time left than the retry delay tells the regular refresh after a success from the
    // shorter wait after a failure.
    QVERIFY(scheduled.first()->remainingTime() > NewsFeeds::RetryDelayMs);
    LoopbackPageServer::Answer silent;
    silent.silent = true;
    // The silent answer is set before the timer is cut short, so the request that follows cannot
    // be answered with the document and schedule yet another refresh.
    m_server.setAnswer(path, silent);
    // Starting the timer with 0 makes it fire on the next pass of the event loop and keeps its
    // connections, so the real refresh path runs without the wait.
    scheduled.first()->start(0);
    QTRY_COMPARE(m_server.requestCount(path), requests + 1);
    QTRY_COMPARE(m_server.openConnections(), 1);
    QVERIFY(news->pendingReply());
    QVERIFY(!news->isDownloadScheduled());

    // The pending download ends with the switch to fixed texts; nothing is left running.
    news->setIsFixedFeed(true);
    // Leaving the shared news object idle also matters for the next row, which begins by pointing
    // it at a new path and counting from there.
    QTRY_COMPARE(m_server.openConnections(), 0);
    QVERIFY(!news->pendingReply());
    QVERIFY(!news->isDownloadScheduled());
}

ZT_GUI_TEST_MAIN(TestNewsFeeds)
#include "tst_newsfeeds.moc"
