/*
 * Checks the news feed accessor, whose settings are spread over the GUI's feed service, the web
 * views of the loaded configuration and the translated tab names of the group. A typical test
 * writes through one accessor, looks at the rows of the group file with SQL, loads the group again
 * and reads through a new accessor, so that held, stored and reread values have to agree. init()
 * saves a known starting state before each test, and the expected values build on it. Failing
 * saves are provoked by triggers that a second SQLite connection puts into the group file.
 */
#include "BridgeTestEnvironment.h"
#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "SqliteShell.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/interface/NewsFeed.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "media/Feed.h"
#include "newsfeeds/NewsFeeds.h"
#include "translation/TranslationsManager.h"
#include "translation/TypedString.h"
#include "webview/HostRelativeUrl.h"
#include "webview/WebViews.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

#include <memory>

namespace interfacenewsfeed {

// The accessor's log lines begin with the full signature of the logging method, so a change of the
// method's parameters has to be repeated here.
QString const WebViewsSignature = QStringLiteral(
    "virtual void bridge::interface::NewsFeed::setWebViewsSettings(const kio::interface::NewsFeed::WebViewsSettings&)");

// Adds the truth value of the condition for each line, 1 for a match and 0 otherwise. Callers
// compare with an exact number, so a message logged twice fails as well.
int linesOf(LogLineCatcher const &log, LogLevel::Level level, QString const &start)
{
    int count = 0;
    for (LogLineCatcher::Line const &line : log.lines)
        count += line.level == level && line.modules.contains(Log::Global) && line.message.startsWith(start);
    return count;
}

QStringList titles(QList<Feed *> const &feeds)
{
    QStringList result;
    for (Feed const *feed : feeds)
        result << feed->title();
    return result;
}

// The interface passes texts as std::vector, while the tests compare QStringList, whose
// differences Qt Test can print. This function and the next one convert between the two.
QStringList toList(std::vector<QString> const &texts) { return QStringList(texts.begin(), texts.end()); }

std::vector<QString> toVector(QStringList const &texts) { return std::vector<QString>(texts.begin(), texts.end()); }

} // namespace interfacenewsfeed

using namespace interfacenewsfeed;

// The rolling-texts accessor: the news feeds through the GUI's service, the web views and their translated names
// of the loaded configuration.
class TestInterfaceNewsFeed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void setSettings_data();
    void setSettings();
    void webAddresses_data();
    void webAddresses();
    void tooManyAddressesChangeNothing();
    void refusedStoreKeepsTheSettings_data();
    void refusedStoreKeepsTheSettings();
    void webViewNames_data();
    void webViewNames();
    void rollingTextsWithoutWebViews();
    void customerEditionHasNoWebViews();
    void signalsFollowTheConfiguration();
    void withoutConfiguration();

private:
    // Asked anew at each call, as are the web views and translations below, because a reload
    // replaces the configuration and what belongs to it.
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    NewsFeeds *service() const { return gGuiEnv->newsFeeds(); }
    webview::WebViews *webViews() const { return configuration()->generalSettings()->webViews(); }
    TranslationsManager *translations() const
    {
        // The translations belong to the group, not to the single configuration, so they too are
        // replaced when the group is loaded again.
        return gCoreEnv->configurationManager()->configurationGroup()->translationsManager();
    }
    // The group read again from its file.
    bool reloadFirstGroup() const { return m_environment->loadSecondGroup() && m_environment->loadFirstGroup(); }
    // A statement on the group file through SQLite's own connection, beside the program's.
    bool execute(char const *statement) const
    {
        // Stays null if the opening gives no handle, and sqlite3_close() accepts null. The close
        // below can therefore run on every path, which it must, as SQLite may hand out a handle
        // even when opening fails.
        sqlite3 *db = nullptr;
        // Opened for writing but without the flag for creating: a wrong path gives an error
        // instead of a new, empty database.
        bool ok = sqlite3_open_v2(
                      m_environment->currentGroupFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
            == SQLITE_OK;
        ok = ok && sqlite3_exec(db, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }
    // What the loaded configuration's rows of the group file hold, as the sqlite3 tool prints it.
    QString storedRows(QString const &statement) const
    {
        // Puts the id of the loaded configuration in place of "$configuration". Columns come
        // separated by "|" and rows by line breaks. Trimming removes the last line break, but also
        // any blanks at the ends of the whole result.
        return sqliteshell::run(m_environment->currentGroupFile(),
            QString(statement).replace(QLatin1String("$configuration"), QString::number(configuration()->dbId())))
            .trimmed();
    }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
    // Language of the GUI, taken once in initTestCase(). It remains AnyLanguage if the GUI has no
    // current language.
    QLocale::Language m_language = QLocale::AnyLanguage;
};

// Prepares what init() relies on: a silent service and at least three address slots in the first
// group's file.
void TestInterfaceNewsFeed::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(service());
    // Nothing is downloaded: the addresses are only stored.
    service()->setIsActive(false);
    GuiLanguage const *const current = gGuiEnv->guiManager()->currentLanguage();
    if (current)
        m_language = current->language();
    // Three address slots stored in the group, as the technician menu leaves them.
    QVERIFY(m_environment->currentGroupFile() == m_environment->firstGroupFile() || m_environment->loadFirstGroup());
    // These addresses live on the stack and end with this function. They are saved and the group
    // is read again, so that the web views hold objects of their own afterwards and no pointers to
    // these.
    webview::HostRelativeUrl first;
    webview::HostRelativeUrl second;
    webview::HostRelativeUrl third;
    webViews()->setUrls({ &first, &second, &third });
    QVERIFY(webViews()->save());
    QVERIFY(reloadFirstGroup());
    QVERIFY(webViews()->urls().size() >= 3);
}

// Resets the service and the web views and saves both, so that memory and file agree at the start
// of a test. Tests that expect "nothing changed" compare with exactly these values.
void TestInterfaceNewsFeed::init()
{
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
    // The third address is the editable one. setSettings_data() names it as the value that stays
    // when the accessor does not take over the given one.
    service()->setUrls({ QStringLiteral("https://one.example/rss"), QStringLiteral("https://two.example/rss"),
        QStringLiteral("https://mine.example/rss") });
    service()->setCurrentUrlIndex(0);
    // Showing the fixed texts is the opposite of using RSS: in this state use_rss_feed is stored
    // as 0, and a test that gives useRss as true asks for a real change.
    service()->setIsFixedFeed(true);
    service()->setRssFeedsErogationModuleVisible(false);
    service()->clearFixedString();
    // The title "Before" marks the untouched state. setSettings() recognises by it the row whose
    // save is refused.
    service()->addFixedFeed(new Feed(QStringLiteral("Before"), service()));
    QVERIFY(service()->save());
    QVERIFY(webViews()->urls().size() >= 3);
    // Empties every slot, so that an address left by an earlier test cannot appear in the expected
    // lists.
    for (webview::HostRelativeUrl *address : webViews()->urls()) {
        address->setPath(QString());
        address->setProtocol(webview::HostRelativeUrl::HTTPS);
    }
    webViews()->setEnabled(false);
    QVERIFY(webViews()->save());
}

void TestInterfaceNewsFeed::cleanupTestCase()
{
    // Only warnings that name a QML source count. They are read first, since releasing the
    // environment also ends the GUI that collected them.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestInterfaceNewsFeed::setSettings_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("lastAddress"); // the service's third address afterwards
    QTest::addColumn<int>("storedIndex");
    QTest::addColumn<QStringList>("storedTexts");

    QString const before = QStringLiteral("https://mine.example/rss");
    QString const given = QStringLiteral("https://given.example/rss");
    // One text with blanks around it, an empty one and a plain one. The first is stored as "Hot"
    // and the empty one is dropped, so two of the three remain.
    QStringList const texts { QStringLiteral("  Hot  "), QString(), QStringLiteral("Cold") };
    QStringList const kept { QStringLiteral("Hot"), QStringLiteral("Cold") };
    // An index up to and including the number of entries is stored, as the rows with 2 and 3 of
    // three entries show. With 4 of 3 the index becomes 0 and the third address stays as it was,
    // yet the texts are stored.
    QTest::newRow("three entries, index 2: the editable address") << 3 << 2 << texts << given << 2 << kept;
    QTest::newRow("index equal to the count") << 3 << 3 << texts << given << 3 << kept;
    QTest::newRow("index beyond the count") << 3 << 4 << texts << before << 0 << kept;
    // Here the index equals the count as well, but there is no third entry to take the editable
    // address from: address and index stay at their starting values.
    QTest::newRow("two entries") << 2 << 2 << texts << before << 0 << kept;
    QTest::newRow("no entries") << 0 << 0 << QStringList() << before << 0 << QStringList();
    // A text of blanks is refused by the save: nothing reaches the configuration, and the service reads back
    // what it holds.
    QTest::newRow("a blank text") << 3 << 2 << QStringList { QStringLiteral("Hot"), QStringLiteral("   ") } << before
                                  << 0 << QStringList { QStringLiteral("Before") };
}

// Follows one write through its stations: the service at once, then the file, then the
// configuration after a reload, and finally a new accessor.
void TestInterfaceNewsFeed::setSettings()
{
    QFETCH(int, entries);
    QFETCH(int, index);
    QFETCH(QStringList, texts);
    QFETCH(QString, lastAddress);
    QFETCH(int, storedIndex);
    QFETCH(QStringList, storedTexts);

    bridge::interface::NewsFeed feed(nullptr);
    kio::interface::NewsFeed::Settings settings;
    settings.useRss = true;
    // Every entry carries the same new address, so it would show at once if one of the fixed
    // places were overwritten too.
    for (int entry = 0; entry < entries; ++entry)
        settings.urls.push_back({ QStringLiteral("https://given.example/rss"), false });
    settings.fixedTexts = toVector(texts);
    settings.dispensingModuleVisible = true;
    settings.currentUrlIndex = index;
    feed.setSettings(settings);

    // The first address is not editable and must survive whatever was given.
    QCOMPARE(service()->urls().value(0), QStringLiteral("https://one.example/rss"));
    QCOMPARE(service()->urls().value(2), lastAddress);
    // Expected texts of just "Before" mean that the save was refused. The switches then keep their
    // old value 0, otherwise they become 1.
    bool const stored = storedTexts != QStringList { QStringLiteral("Before") };
    // Both %1 take the same switch value. The first row expects "1|2|1", the refused one "0|0|0".
    QCOMPARE(storedRows("SELECT use_rss_feed, url_index_feed, is_rssfeeds_show_on_all_erogation FROM "
                        "General_Settings WHERE id_configuration = $configuration"),
        QStringLiteral("%1|%2|%1").arg(int(stored)).arg(storedIndex));
    QCOMPARE(storedRows("SELECT fixed_string FROM Feed WHERE id_settings = (SELECT id_settings FROM "
                        "General_Settings WHERE id_configuration = $configuration) ORDER BY id_feed"),
        storedTexts.join(QLatin1Char('\n')));
    // From here on the values come from the file, so a setting that was changed in memory but not
    // stored is found out.
    QVERIFY(reloadFirstGroup());
    GeneralSettings const *const general = configuration()->generalSettings();
    QCOMPARE(titles(general->fixedFeeds()), storedTexts);
    QCOMPARE(general->feedsIndex(), storedIndex);
    QCOMPARE(general->useRss(), stored);
    QCOMPARE(general->rssFeedsOnEveryErogation(), stored);

    kio::interface::NewsFeed::Settings const read = bridge::interface::NewsFeed(nullptr).settings();
    QCOMPARE(read.useRss, stored);
    QCOMPARE(toList(read.fixedTexts), storedTexts);
    QCOMPARE(read.currentUrlIndex, storedIndex);
    // The field is optional, so its presence is checked before its value is read.
    // withoutConfiguration() expects it to be unset.
    QVERIFY(read.dispensingModuleVisible);
    QCOMPARE(*read.dispensingModuleVisible, stored);
    QCOMPARE(int(read.urls.size()), service()->urls().size());
    for (std::size_t at = 0; at < read.urls.size(); ++at) {
        QCOMPARE(read.urls.at(at).url, service()->urls().at(int(at)));
        // Of the addresses read back, the one at position 2 alone is reported as editable,
        // although none was marked so when they were given.
        QCOMPARE(read.urls.at(at).editable, at == 2);
    }
}

// A given address is split into a protocol and a path for storing and joined again for reading.
// The readBack column holds the joined form, which differs from the given text when that had no
// known scheme.
void TestInterfaceNewsFeed::webAddresses_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("readBack");
    // Only the leading scheme is taken off: an address inside the text stays whole.
    QTest::newRow("http") << "http://a.example/page?next=http://b.example" << int(webview::HostRelativeUrl::HTTP)
                          << "a.example/page?next=http://b.example"
                          << "http://a.example/page?next=http://b.example";
    QTest::newRow("https naming another https address")
        << "https://a.example/go?to=https://b.example" << int(webview::HostRelativeUrl::HTTPS)
        << "a.example/go?to=https://b.example"
        << "https://a.example/go?to=https://b.example";
    QTest::newRow("https") << "https://secure.example/p" << int(webview::HostRelativeUrl::HTTPS) << "secure.example/p"
                           << "https://secure.example/p";
    QTest::newRow("no scheme") << "plain.example/x" << int(webview::HostRelativeUrl::HTTPS) << "plain.example/x"
                               << "https://plain.example/x";
    QTest::newRow("another scheme stays inside an https address")
        << "ftp://files.example" << int(webview::HostRelativeUrl::HTTPS) << "ftp://files.example"
        << "https://ftp://files.example";
    QTest::newRow("HTTP in capitals is no scheme")
        << "HTTP://up.example" << int(webview::HostRelativeUrl::HTTPS) << "HTTP://up.example"
        << "https://HTTP://up.example";
    QTest::newRow("empty") << "" << int(webview::HostRelativeUrl::HTTPS) << ""
                           << "";
}

void TestInterfaceNewsFeed::webAddresses()
{
    QFETCH(QString, given);
    QFETCH(int, protocol);
    QFETCH(QString, path);
    QFETCH(QString, readBack);

    // A previous address in the second slot is cleared.
    webViews()->setUrlPath(1, QStringLiteral("old.example"));
    // HTTP differs from the HTTPS that init() sets, so the checks below also show that the
    // protocol of a cleared slot is put back.
    webViews()->setUrlProtocol(1, webview::HostRelativeUrl::HTTP);
    bridge::interface::NewsFeed feed(nullptr);
    kio::interface::NewsFeed::WebViewsSettings settings;
    settings.enabled = true;
    // One address for at least three slots: the first is filled and the ones behind it have to be
    // emptied.
    settings.urls = { given };
    settings.screensaverEnabled = true;
    settings.dispensingModuleVisible = true;
    settings.screensaverUrl = QStringLiteral("https://saver.example");
    feed.setWebViewsSettings(settings);

    // The first two slots make two lines: protocol and path of the given address, then the HTTPS
    // number with nothing after the "|" for the cleared slot.
    QCOMPARE(storedRows("SELECT protocol, path FROM Webviews_Urls WHERE id_configuration = $configuration ORDER BY id "
                        "LIMIT 2"),
        QStringLiteral("%1|%2\n%3|").arg(protocol).arg(path).arg(int(webview::HostRelativeUrl::HTTPS)));
    // The three switches and the address of the screen saver lie in another table than the slots,
    // so they are checked by a query of their own.
    QCOMPARE(
        storedRows("SELECT is_webviews_enabled, is_webviews_show_on_all_erogation, is_webviews_screensaver_enabled, "
                   "is_webview_url_screensaver FROM General_Settings WHERE id_configuration = $configuration"),
        QStringLiteral("1|1|1|https://saver.example"));
    QVERIFY(reloadFirstGroup());
    QCOMPARE(int(webViews()->urls().at(0)->protocol()), protocol);
    QCOMPARE(webViews()->urls().at(0)->path(), path);
    QCOMPARE(webViews()->urls().at(1)->path(), QString());
    QCOMPARE(webViews()->urls().at(1)->protocol(), webview::HostRelativeUrl::HTTPS);

    auto const read = bridge::interface::NewsFeed(nullptr).webViewsSettings();
    QVERIFY(read);
    // The accessor returns one text per slot, used or not, so the expected list is filled up with
    // empty texts to the number of slots.
    QStringList expected { readBack };
    while (expected.size() < webViews()->urls().size())
        expected << QString();
    QCOMPARE(toList(read->urls), expected);
    QVERIFY(read->enabled);
    QVERIFY(read->screensaverEnabled);
    QVERIFY(read->dispensingModuleVisible);
    QCOMPARE(read->screensaverUrl, QStringLiteral("https://saver.example"));
    // No tab names were given, yet reading returns the field set. Leaving names out of a write
    // does not remove it from the result.
    QVERIFY(read->tabNames);
}

void TestInterfaceNewsFeed::tooManyAddressesChangeNothing()
{
    // Set in memory and not saved, so the check at the end looks at what the web views hold, not
    // at the file.
    webViews()->setUrlPath(0, QStringLiteral("kept.example"));
    bridge::interface::NewsFeed feed(nullptr);
    kio::interface::NewsFeed::WebViewsSettings settings;
    settings.enabled = true;
    int const count = webViews()->urls().size();
    // Runs up to and including count and so gives one address more than there are slots: with
    // three slots the warning reads "4 - 3".
    for (int index = 0; index <= count; ++index)
        settings.urls.push_back(QStringLiteral("https://a%1.example").arg(index));
    settings.tabNames = std::vector<QString> {};
    LogLineCatcher log;
    feed.setWebViewsSettings(settings);
    QCOMPARE(linesOf(log, LogLevel::Warning,
                 WebViewsSignature
                     + QStringLiteral(" Number of kio urls are too many compared to core urls (kio-core) :  %1 - %2")
                           .arg(count + 1)
                           .arg(count)),
        1);
    // The settings asked for enabled web views, and the first slot would have got a new address.
    // That both are unchanged shows that the number is checked before anything is applied.
    QVERIFY(!webViews()->isEnabled());
    QCOMPARE(webViews()->urls().at(0)->path(), QStringLiteral("kept.example"));
}

// Both writes end in the same General_Settings row, so one trigger can refuse either of them. The
// rows differ in the method called and in the error it logs.
void TestInterfaceNewsFeed::refusedStoreKeepsTheSettings_data()
{
    QTest::addColumn<bool>("webViewsRow");
    QTest::addColumn<QString>("error");
    QTest::newRow("rolling feeds") << false
                                   << QStringLiteral("virtual void bridge::interface::NewsFeed::setSettings(const "
                                                     "kio::interface::NewsFeed::Settings&) : The rolling feeds were "
                                                     "not stored, they are left as they were");
    QTest::newRow("web views") << true
                               << WebViewsSignature
            + QStringLiteral(" : The web views were not stored, they are left as they were");
}

// The group refuses the general settings' row: the service and the web views hold what the file holds, with one
// Error line.
void TestInterfaceNewsFeed::refusedStoreKeepsTheSettings()
{
    QFETCH(bool, webViewsRow);
    QFETCH(QString, error);
    char const *const general = "SELECT use_rss_feed, url_index_feed, is_webviews_enabled, is_webview_url_screensaver "
                                "FROM General_Settings WHERE id_configuration = $configuration";
    // Takes the starting state from the file as well as from the objects, since after a refusal
    // neither may differ.
    QString const stored = storedRows(general);
    QStringList const texts = titles(service()->fixedFeeds());
    QStringList const urls = service()->urls();
    bool const fixed = service()->isFixedFeed();
    QString const firstPath = webViews()->urls().at(0)->path();
    bool const enabled = webViews()->isEnabled();
    QString const saver = webViews()->urlScreenSaver();

    bridge::interface::NewsFeed feed(nullptr);
    // The trigger aborts every update of the table with an error. It comes from a second
    // connection, but it is part of the database file and so holds for the program's connection
    // too.
    QVERIFY(execute("CREATE TRIGGER newsfeed_refuse BEFORE UPDATE ON General_Settings BEGIN SELECT RAISE(ABORT, "
                    "'refused'); END;"));
    LogLineCatcher log;
    if (webViewsRow) {
        kio::interface::NewsFeed::WebViewsSettings settings;
        // Asks for the opposite of the present state. Had the same value been given, a change
        // wrongly kept in memory would go unnoticed.
        settings.enabled = !enabled;
        settings.urls = { QStringLiteral("https://refused.example") };
        settings.screensaverUrl = QStringLiteral("https://refused-saver.example");
        feed.setWebViewsSettings(settings);
    } else {
        kio::interface::NewsFeed::Settings settings;
        // Since a fixed feed means that RSS is not used, giving this value as useRss asks for the
        // opposite of the present state.
        settings.useRss = fixed;
        // As many entries as the service has addresses, with index 2, so the editable third
        // address would be replaced if the store were not refused.
        for (int entry = 0; entry < urls.size(); ++entry)
            settings.urls.push_back({ QStringLiteral("https://refused.example/rss"), false });
        settings.currentUrlIndex = 2;
        settings.fixedTexts = { QStringLiteral("Refused") };
        feed.setSettings(settings);
    }
    // Dropped before the comparisons: a failing one leaves the function, and the trigger would
    // then stay in the file and break later tests.
    QVERIFY(execute("DROP TRIGGER newsfeed_refuse;"));
    // One error line for the whole write: the refusal must neither pass silently nor be reported
    // more than once.
    QCOMPARE(linesOf(log, LogLevel::Error, error), 1);
    QCOMPARE(storedRows(general), stored);
    QCOMPARE(titles(service()->fixedFeeds()), texts);
    QCOMPARE(service()->urls(), urls);
    QCOMPARE(service()->isFixedFeed(), fixed);
    QCOMPARE(webViews()->urls().at(0)->path(), firstPath);
    QCOMPARE(webViews()->isEnabled(), enabled);
    QCOMPARE(webViews()->urlScreenSaver(), saver);
}

// The group holds two names, so two are taken and one is turned down with a warning. The third row
// gives the right number but makes the database refuse them, which must end in an error instead.
void TestInterfaceNewsFeed::webViewNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("refused");
    QTest::newRow("as many names as the core's") << QStringList { "Menu", "News" } << true << false;
    QTest::newRow("fewer names") << QStringList { "Menu" } << false << false;
    QTest::newRow("store refused") << QStringList { "Menu", "News" } << false << true;
}

void TestInterfaceNewsFeed::webViewNames()
{
    QFETCH(QStringList, names);
    QFETCH(bool, taken);
    QFETCH(bool, refused);
    // Any language other than the GUI's will do: German, or French if the GUI already runs in
    // German.
    QLocale::Language const other = m_language == QLocale::German ? QLocale::French : QLocale::German;
    TranslationsManager *const manager = translations();
    // The first name gets translations in two languages and the second in one. New names may
    // replace the GUI language's texts only, which the entry "A other" later proves.
    manager->addTranslation(QStringLiteral("Tab A"), TypedString::WebViewsNames, m_language, QStringLiteral("A"));
    manager->addTranslation(QStringLiteral("Tab A"), TypedString::WebViewsNames, other, QStringLiteral("A other"));
    manager->addTranslation(QStringLiteral("Tab B"), TypedString::WebViewsNames, m_language, QStringLiteral("B"));
    QVERIFY(manager->save());

    bridge::interface::NewsFeed feed(nullptr);
    kio::interface::NewsFeed::WebViewsSettings settings;
    settings.enabled = true;
    settings.urls = { QStringLiteral("https://menu.example") };
    settings.tabNames = toVector(names);
    // Only the translations table refuses. The addresses and switches are stored in other tables
    // and are expected to get through.
    if (refused)
        QVERIFY(execute("CREATE TRIGGER newsfeed_refuse BEFORE INSERT ON Typed_Strings_Translations BEGIN SELECT "
                        "RAISE(ABORT, 'refused'); END;"));
    LogLineCatcher log;
    feed.setWebViewsSettings(settings);
    if (refused)
        QVERIFY(execute("DROP TRIGGER newsfeed_refuse;"));
    // A warning is due just for the row with too few names, one given against two held. The
    // refused row must not log it, as its number of names is right.
    QCOMPARE(linesOf(log, LogLevel::Warning,
                 WebViewsSignature
                     + QStringLiteral(" Number of web view names are not equal to kio ones (kio-core):  1 - 2")),
        taken || refused ? 0 : 1);
    // The refused store is reported at Error level, so the two ways of losing the names can be
    // told apart in the log.
    QCOMPARE(linesOf(log, LogLevel::Error, WebViewsSignature + QStringLiteral(" : Failed to store the web view names")),
        refused ? 1 : 0);
    // Held as stored before any reload.
    auto const held = bridge::interface::NewsFeed(nullptr).webViewsSettings();
    // The names are read before any reload, so a refused store must also have been undone in
    // memory: "A" and "B" are expected, not the names given.
    QVERIFY(held && held->tabNames);
    QCOMPARE(toList(*held->tabNames), taken ? names : (QStringList { "A", "B" }));

    // The first arg() fills the lowest marker, %1, with the string type. %2 stays open and takes
    // the language at each use below.
    QString const translated = QStringLiteral(
        "SELECT typed_strings_translation FROM Typed_Strings NATURAL JOIN Typed_Strings_Translations WHERE "
        "string_type = %1 AND language_id = %2 ORDER BY id_typed_strings")
                                   .arg(int(TypedString::WebViewsNames));
    QCOMPARE(storedRows(translated.arg(int(m_language))),
        (taken ? names : QStringList { QStringLiteral("A"), QStringLiteral("B") }).join(QLatin1Char('\n')));
    // One row is expected, because the second name was never translated into this language.
    QCOMPARE(storedRows(translated.arg(int(other))), QStringLiteral("A other"));
    QCOMPARE(storedRows("SELECT path FROM Webviews_Urls WHERE id_configuration = $configuration ORDER BY id LIMIT 1"),
        QStringLiteral("menu.example"));
    QVERIFY(reloadFirstGroup());
    // The addresses and switches are stored either way.
    QVERIFY(webViews()->isEnabled());
    QCOMPARE(webViews()->urls().at(0)->path(), QStringLiteral("menu.example"));
    auto const read = bridge::interface::NewsFeed(nullptr).webViewsSettings();
    QVERIFY(read && read->tabNames);
    QCOMPARE(toList(*read->tabNames), taken ? names : (QStringList { "A", "B" }));
    QList<TypedString *> const strings = translations()->typedStringsFromType(TypedString::WebViewsNames);
    // Still two strings after the reload: taking names over changes the translations of the
    // present strings and adds no new ones.
    QCOMPARE(strings.size(), 2);
    QCOMPARE(strings.at(0)->getTranslation(other), QStringLiteral("A other"));
}

void TestInterfaceNewsFeed::rollingTextsWithoutWebViews()
{
    webViews()->setUrlPath(0, QStringLiteral("kept.example"));
    bridge::interface::NewsFeed feed(nullptr);
    // Reads everything, changes one part and writes it back, the way a caller of the combined
    // settings would.
    kio::interface::NewsFeed::RollingTextsSettings settings = feed.rollingTextsSettings();
    QVERIFY(settings.webViews);
    QCOMPARE(settings.webViews->urls.at(0), QStringLiteral("https://kept.example"));
    settings.settings.fixedTexts = { QStringLiteral("Only") };
    // Unset web views mean "leave them alone", not "clear them": the feeds are stored while the
    // address set above stays.
    settings.webViews = nonstd::optional_lite::nullopt;
    feed.setRollingTextsSettings(settings);
    QCOMPARE(titles(configuration()->generalSettings()->fixedFeeds()), QStringList { QStringLiteral("Only") });
    QCOMPARE(webViews()->urls().at(0)->path(), QStringLiteral("kept.example"));

    settings.webViews = kio::interface::NewsFeed::WebViewsSettings {
    };
    // With the web views set, the same call does replace the address, so it was the unset field
    // that protected it before.
    settings.webViews->urls = { QStringLiteral("http://new.example") };
    feed.setRollingTextsSettings(settings);
    QCOMPARE(feed.rollingTextsSettings().webViews->urls.at(0), QStringLiteral("http://new.example"));
}

// The customer edition is a switch of the running program, read at each call.
void TestInterfaceNewsFeed::customerEditionHasNoWebViews()
{
    bridge::interface::NewsFeed feed(nullptr);
    QVERIFY(feed.webViewsSettings());
    // The switch holds for the whole process. The results are gathered while it is on and checked
    // only after it is off again, because a failing check would otherwise leave it on for the
    // tests that follow.
    zttools::envvar::EnvVars::ModelNewFenzoTossani.set(true);
    bool const tossani = Machine::isTossani();
    nonstd::optional_lite::optional<kio::interface::NewsFeed::WebViewsSettings> const webViewsRead
        = feed.webViewsSettings();
    kio::interface::NewsFeed::RollingTextsSettings const read = feed.rollingTextsSettings();
    zttools::envvar::EnvVars::ModelNewFenzoTossani.set(false);
    QVERIFY(tossani);
    QVERIFY(!webViewsRead);
    QVERIFY(!read.webViews);
    // The news feeds are read as on every machine.
    QVERIFY(read.settings.dispensingModuleVisible);
    // The three addresses set by init().
    QCOMPARE(int(read.settings.urls.size()), 3);
    // The same accessor object returns web views again, so it did not remember the answer it gave
    // while the switch was on.
    QVERIFY(feed.webViewsSettings());
}

void TestInterfaceNewsFeed::signalsFollowTheConfiguration()
{
    bridge::interface::NewsFeed feed(nullptr);
    QSignalSpy changed(&feed, &kio::interface::NewsFeed::settingsChanged);
    QSignalSpy all(&feed, &kio::interface::NewsFeed::allSettingsChanged);
    GeneralSettings *const first = configuration()->generalSettings();
    // Adding 1 makes sure that the value changes, and the toggle after it does the same for the
    // RSS switch.
    first->setFeedsIndex(first->feedsIndex() + 1);
    QCOMPARE(changed.count(), 1);
    first->setUseRss(!first->useRss());
    QCOMPARE(changed.count(), 2);
    // init() left one fixed text, so emptying the list is a real change.
    first->setFixedFeed({});
    QCOMPARE(changed.count(), 3);
    // Emitted directly, since only the relay is tested: the manager's signal for texts and feeds
    // arrives as allSettingsChanged.
    emit gCoreEnv->configurationManager()->textsFeedsSettingsChanged();
    QCOMPARE(all.count(), 1);

    // The accessor was built on the first configuration and has to follow to the new one by
    // itself.
    QVERIFY(m_environment->loadSecondGroup());
    changed.clear();
    GeneralSettings *const second = configuration()->generalSettings();
    // Compares the addresses only. From here on first may point to a deleted object and must not
    // be used.
    QVERIFY(second != first);
    second->setFeedsIndex(second->feedsIndex() + 1);
    QCOMPARE(changed.count(), 1);
    // A configuration loaded again connects once.
    QVERIFY(m_environment->loadFirstGroup());
    changed.clear();
    configuration()->generalSettings()->setUseRss(!configuration()->generalSettings()->useRss());
    // The count would be 2 if loading the first group again had added connections to ones that
    // were still in place.
    QCOMPARE(changed.count(), 1);
    // Web-view changes have no signal of their own.
    webViews()->setEnabled(!webViews()->isEnabled());
    QCOMPARE(changed.count(), 1);
}

void TestInterfaceNewsFeed::withoutConfiguration()
{
    QVERIFY(m_environment->unloadGroup());
    bridge::interface::NewsFeed feed(nullptr);
    LogLineCatcher log;
    // This single call reads both halves, so it leaves two of the three warnings checked below,
    // one from settings() and one from webViewsSettings().
    kio::interface::NewsFeed::RollingTextsSettings const read = feed.rollingTextsSettings();
    QVERIFY(!read.settings.useRss);
    QVERIFY(read.settings.urls.empty());
    QVERIFY(read.settings.fixedTexts.empty());
    // Unset, not false: without a configuration there is no value to report.
    QVERIFY(!read.settings.dispensingModuleVisible);
    QCOMPARE(read.settings.currentUrlIndex, 0);
    QVERIFY(!read.webViews);
    kio::interface::NewsFeed::WebViewsSettings settings;
    settings.urls = { QStringLiteral("https://a.example") };
    feed.setWebViewsSettings(settings);
    QString const refusal = QStringLiteral("Configuration is not loaded. Operation canceled.");
    // Each signature is counted by itself, so the order of the warnings does not matter but each
    // has to appear exactly once.
    for (char const *signature :
        { "virtual kio::interface::NewsFeed::Settings bridge::interface::NewsFeed::settings() const",
            "virtual nonstd::optional_lite::optional<kio::interface::NewsFeed::WebViewsSettings> "
            "bridge::interface::NewsFeed::webViewsSettings() const",
            "virtual void bridge::interface::NewsFeed::setWebViewsSettings(const "
            "kio::interface::NewsFeed::WebViewsSettings&)" }) {
        // Gathered only for the failure message, which then shows what was logged instead.
        QStringList seen;
        for (LogLineCatcher::Line const &line : log.lines)
            seen << line.message;
        QVERIFY2(linesOf(log, LogLevel::Warning, QString::fromLatin1(signature) + QLatin1Char(' ') + refusal) == 1,
            qPrintable(seen.join('\n')));
    }
    // Nothing to store them in: the service keeps its own settings.
    QStringList const held = titles(service()->fixedFeeds());
    kio::interface::NewsFeed::Settings feeds;
    feeds.fixedTexts = { QStringLiteral("Nowhere") };
    feed.setSettings(feeds);
    QCOMPARE(titles(service()->fixedFeeds()), held);
}

ZT_GUI_TEST_MAIN(TestInterfaceNewsFeed)
#include "tst_interfacenewsfeed.moc"
