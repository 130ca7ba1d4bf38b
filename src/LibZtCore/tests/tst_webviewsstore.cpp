#include "ActiveConfigurationFixture.h"
#include "LogCatcher.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "database/ConfigurationLoader.h"
#include "webview/HostRelativeUrl.h"
#include "webview/WebViews.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using webview::HostRelativeUrl;
using webview::WebViews;

// The web views saved through the active configuration's general settings, and their addresses through the
// loader, read back from the group file.
class TestWebViewsStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveUpdatesAndInserts();
    void saveWithoutConfiguration();
    void saveRefused_data();
    void saveRefused();
    void loaderInsertFails();

private:
    // The configuration's stored addresses, as "protocol|path" in "id" order.
    QStringList storedAddresses() const;
    WebViews *views() { return m_fixture->configuration()->generalSettings()->webViews(); }

    std::unique_ptr<ActiveConfigurationFixture> m_fixture;
};

void TestWebViewsStore::init()
{
    m_fixture = std::make_unique<ActiveConfigurationFixture>();
    QVERIFY(m_fixture->isReady());
    Configuration *configuration = m_fixture->configuration();
    QVERIFY(configuration->loadSettings());
    QVERIFY(m_fixture->run({ QStringLiteral("DELETE FROM Webviews_Urls"),
        QStringLiteral("INSERT INTO Webviews_Urls (id, id_configuration, protocol, path) VALUES "
                       "(4, %1, 0, 'first.example.com'), (9, %1, 1, 'second.example.com/menu'), "
                       "(11, (SELECT min(id_configuration) FROM Configuration WHERE id_configuration <> %1), 0, "
                       "'other.example.com')")
            .arg(configuration->id()) }));
    QVERIFY(configuration->loader()->loadWebviewsUrls(configuration->id(), configuration->generalSettings()));
    QCOMPARE(views()->urls().count(), 2);
}

void TestWebViewsStore::cleanup() { m_fixture.reset(); }

QStringList TestWebViewsStore::storedAddresses() const
{
    return m_fixture->rows(
        QStringLiteral("SELECT id, protocol, path FROM Webviews_Urls WHERE id_configuration = %1 ORDER BY id")
            .arg(m_fixture->configuration()->id()));
}

// The technician's order of calls: switches, paths, protocols, save. Rows with an id are updated, a new one is
// inserted and takes its row id.
void TestWebViewsStore::saveUpdatesAndInserts()
{
    WebViews *webViews = views();
    webViews->setEnabled(true);
    webViews->setScreenSaverEnabled(true);
    webViews->setUrlScreenSaver(QStringLiteral("https://saver.example.com"));
    webViews->setUrlPath(1, QStringLiteral("second.example.com/evening"));
    webViews->setUrlProtocol(0, HostRelativeUrl::HTTP);
    HostRelativeUrl added;
    added.setPath(QStringLiteral("third.example.com"));
    QList<HostRelativeUrl *> urls = webViews->urls();
    urls.append(&added);
    webViews->setUrls(urls);

    QSignalSpy changes(webViews, &WebViews::urlsChanged);
    QVERIFY(webViews->save());
    QCOMPARE(changes.count(), 1);
    int const newId = webViews->urls().at(2)->dbId();
    QVERIFY(newId > 11);
    QCOMPARE(storedAddresses(),
        (QStringList { QStringLiteral("4|1|first.example.com"), QStringLiteral("9|1|second.example.com/evening"),
            QStringLiteral("%1|0|third.example.com").arg(newId) }));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT path FROM Webviews_Urls WHERE id = 11")),
        QStringLiteral("other.example.com"));
    webViews->setWebViewsErogationModuleVisible(!webViews->isWebViewsErogationModuleVisible());
    QVERIFY(webViews->save());
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT is_webviews_enabled, is_webviews_show_on_all_erogation, "
                                            "is_webviews_screensaver_enabled, is_webview_url_screensaver FROM "
                                            "General_Settings WHERE id_settings = %1")
                                 .arg(m_fixture->configuration()->generalSettings()->id())),
        QStringList { QStringLiteral("1|%1|1|https://saver.example.com")
                          .arg(webViews->isWebViewsErogationModuleVisible() ? 1 : 0) });

    // The second save updated the same rows and added none.
    QCOMPARE(storedAddresses().count(), 3);

    // What a later load reads.
    std::unique_ptr<Configuration> again = m_fixture->sameConfiguration();
    QVERIFY(again->loader()->loadWebviewsUrls(again->id(), again->generalSettings()));
    QCOMPARE(again->generalSettings()->webViews()->listValidUrls(),
        (QStringList { QStringLiteral("http://first.example.com"), QStringLiteral("http://second.example.com/evening"),
            QStringLiteral("https://third.example.com") }));
}

void TestWebViewsStore::saveWithoutConfiguration()
{
    QStringList const before = storedAddresses();
    m_fixture->activate(nullptr);
    views()->setUrlPath(0, QStringLiteral("changed.example.com"));
    QSignalSpy changes(views(), &WebViews::urlsChanged);
    QVERIFY(!views()->save());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(storedAddresses(), before);
    QCOMPARE(views()->urls().first()->path(), QStringLiteral("changed.example.com"));
}

void TestWebViewsStore::saveRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("addresses") << "Webviews_Urls";
    QTest::newRow("general settings") << "General_Settings";
}

// A refused store answers false, announces nothing, writes nothing and keeps the edits in memory.
void TestWebViewsStore::saveRefused()
{
    QFETCH(QString, table);
    QStringList const before = storedAddresses();
    views()->setEnabled(true);
    views()->setUrlPath(1, QStringLiteral("refused.example.com"));
    HostRelativeUrl added;
    added.setPath(QStringLiteral("new.example.com"));
    QList<HostRelativeUrl *> urls = views()->urls();
    urls.append(&added);
    views()->setUrls(urls);
    QVERIFY(m_fixture->refuseWrites(table));
    QSignalSpy changes(views(), &WebViews::urlsChanged);
    QVERIFY(!views()->save());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(storedAddresses(), before);
    QCOMPARE(views()->urls().at(1)->path(), QStringLiteral("refused.example.com"));
    QVERIFY(views()->isEnabled());
}

void TestWebViewsStore::loaderInsertFails()
{
    Configuration *configuration = m_fixture->configuration();
    HostRelativeUrl added;
    added.setPath(QStringLiteral("new.example.com"));
    QList<HostRelativeUrl *> urls = views()->urls();
    urls.append(&added);
    views()->setUrls(urls);
    QVERIFY(m_fixture->refuseWrites(QStringLiteral("Webviews_Urls")));
    LogCatcher log;
    QVERIFY(!configuration->loader()->saveWebviewsUrls(configuration->id(), configuration->generalSettings()));
    QCOMPARE(log.count(QStringLiteral("Failed to insert Url!"), LogLevel::Error), 3);
    QCOMPARE(views()->urls().at(2)->dbId(), -1);
}

QTEST_GUILESS_MAIN(TestWebViewsStore)
#include "tst_webviewsstore.moc"
