/*
 * Builds a test environment for the Tamber machine model and checks what the news feed accessor
 * reads and stores there. The preparation step writes three addresses and a dispensing choice of
 * off through the NewsFeeds service. The reading test depends on those values, and Qt Test runs
 * the slots in declaration order, so it stands before the test that writes new settings.
 */
#include "BridgeTestEnvironment.h"
#include "GuiTestMain.h"
#include "SqliteShell.h"

#include "HardwareEnvironment.h"
#include "bridge/interface/NewsFeed.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "guienvironment/GuiEnvironment.h"
#include "media/Feed.h"
#include "newsfeeds/NewsFeeds.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

// The rolling-texts accessor on a Tamber machine, which has no web views and no choice of the feeds during
// dispensing.
class TestInterfaceNewsFeedTamber : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void noWebViewsAndNoDispensingChoice();
    void setSettingsLeavesTheDispensingChoice();

private:
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    NewsFeeds *service() const { return gGuiEnv->newsFeeds(); }
    // Queries the group file through the SQLite shell, so a test sees what was written and not the
    // live objects. The placeholder $configuration becomes the current configuration's id.
    QString storedRows(QString const &statement) const
    {
        return sqliteshell::run(m_environment->currentGroupFile(),
            QString(statement).replace(QLatin1String("$configuration"), QString::number(configuration()->dbId())))
            .trimmed();
    }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestInterfaceNewsFeedTamber::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>(HardwareEnvironment::Tamber);
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QCOMPARE(gHardwareEnv->machineModel(), HardwareEnvironment::Tamber);
    QVERIFY(configuration());
    QVERIFY(service());
    // Nothing is downloaded: the addresses are only stored.
    service()->setIsActive(false);
    service()->setUrls({ QStringLiteral("https://one.example/rss"), QStringLiteral("https://two.example/rss"),
        QStringLiteral("https://mine.example/rss") });
    // Starts from off, so that a true slipping through setSettings would show as a change.
    service()->setRssFeedsErogationModuleVisible(false);
    QVERIFY(service()->save());
}

void TestInterfaceNewsFeedTamber::cleanupTestCase()
{
    // Warnings that mention a QML file fail the run here, after the tests have finished.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestInterfaceNewsFeedTamber::noWebViewsAndNoDispensingChoice()
{
    bridge::interface::NewsFeed feed(nullptr);
    kio::interface::NewsFeed::RollingTextsSettings const read = feed.rollingTextsSettings();
    QVERIFY(!read.settings.dispensingModuleVisible);
    QCOMPARE(int(read.settings.urls.size()), 3);
    QVERIFY(!read.webViews);
    QVERIFY(!feed.webViewsSettings());
}

void TestInterfaceNewsFeedTamber::setSettingsLeavesTheDispensingChoice()
{
    bridge::interface::NewsFeed feed(nullptr);
    kio::interface::NewsFeed::Settings settings;
    settings.useRss = true;
    // Asks for the choice that this model does not offer. useRss and the fixed text travel in the
    // same call, to show that the remaining values are still stored.
    settings.dispensingModuleVisible = true;
    settings.fixedTexts = { QStringLiteral("Tamber") };
    feed.setSettings(settings);
    QVERIFY(!service()->isRssFeedsErogationModuleVisible());
    // The rest is stored; the stored choice stays off.
    QCOMPARE(storedRows("SELECT use_rss_feed, is_rssfeeds_show_on_all_erogation FROM General_Settings WHERE "
                        "id_configuration = $configuration"),
        QStringLiteral("1|0"));
    QCOMPARE(storedRows("SELECT fixed_string FROM Feed WHERE id_settings = (SELECT id_settings FROM General_Settings "
                        "WHERE id_configuration = $configuration)"),
        QStringLiteral("Tamber"));
    QVERIFY(!feed.settings().dispensingModuleVisible);
}

// The class is declared in a source file, so the moc output has to be included below it.
ZT_GUI_TEST_MAIN(TestInterfaceNewsFeedTamber)
#include "tst_interfacenewsfeedtamber.moc"
