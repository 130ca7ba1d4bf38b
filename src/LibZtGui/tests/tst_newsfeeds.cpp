#include "ConfigurationGroupFixture.h"
#include "GuiTestMain.h"
#include "QmlWarningCollector.h"
#include "TestGuiEnvironment.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "envvar/EnvVars.h"
#include "media/Feed.h"
#include "newsfeeds/NewsFeeds.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The news items and switches the customer pages read, given by the caller or loaded from the configuration's
// general settings. One GUI environment with a loaded configuration for the whole test.
class TestNewsFeeds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void itemsAreCopies();
    void switches();
    void fromQml();
    void loadWithoutConfiguration();
    void load_data();
    void load();

private:
    std::unique_ptr<GuiEnvironmentFixture> m_fixture;
};

void TestNewsFeeds::initTestCase()
{
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    m_fixture = std::make_unique<GuiEnvironmentFixture>(false);
}

void TestNewsFeeds::cleanupTestCase() { m_fixture.reset(); }

void TestNewsFeeds::itemsAreCopies()
{
    NewsFeeds news;
    QSignalSpy changes(&news, &NewsFeeds::feedsChanged);
    news.setFeeds({});
    QCOMPARE(changes.count(), 0);
    auto first = std::make_unique<Feed>(QStringLiteral("Milk"));
    first->setDescription(QStringLiteral("From the valley"));
    first->setDate(QStringLiteral("19.12.2026"));
    Feed second(QStringLiteral("Tea"));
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

void TestNewsFeeds::switches()
{
    NewsFeeds news;
    QVERIFY(!news.isFixedFeed());
    QVERIFY(!news.isRssFeedsErogationModuleVisible());
    QSignalSpy fixed(&news, &NewsFeeds::isFixedFeedChanged);
    QSignalSpy visible(&news, &NewsFeeds::isRssFeedsErogationModuleVisibleChanged);
    news.setProperty("isFixedFeed", true);
    news.setIsFixedFeed(true);
    news.setProperty("isRssFeedsErogationModuleVisible", true);
    news.setIsRssFeedsErogationModuleVisible(true);
    QCOMPARE(fixed.count(), 1);
    QCOMPARE(visible.count(), 1);
    QVERIFY(news.isFixedFeed());
    QVERIFY(news.isRssFeedsErogationModuleVisible());
}

void TestNewsFeeds::fromQml()
{
    // As the GUI level registers the item type.
    GuiEnvironment::registerQmlTypes();
    NewsFeeds news;
    Feed first(QStringLiteral("Milk"));
    first.setDescription(QStringLiteral("From the valley"));
    Feed second(QStringLiteral("Tea"));
    second.setDate(QStringLiteral("today"));
    news.setFeeds({ &first, &second });
    news.setIsActive(true);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("newsFeed"), &news);
    QmlWarningCollector warnings;
    QQmlExpression expression(engine.rootContext(), nullptr,
        QStringLiteral("[newsFeed.feeds.length, newsFeed.feeds[0].title, newsFeed.feeds[0].description, "
                       "newsFeed.feeds[1].date, newsFeed.isActive, newsFeed.isFixedFeed, "
                       "newsFeed.isRssFeedsErogationModuleVisible].join('|')"));
    QString const values = expression.evaluate().toString();
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    QCOMPARE(values, QStringLiteral("2|Milk|From the valley|today|true|false|false"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestNewsFeeds::loadWithoutConfiguration()
{
    NewsFeeds news;
    Feed item(QStringLiteral("Milk"));
    news.setFeeds({ &item });
    news.setIsFixedFeed(true);
    news.setIsRssFeedsErogationModuleVisible(true);
    news.load();
    QVERIFY(news.feeds().isEmpty());
    QVERIFY(!news.isFixedFeed());
    QVERIFY(!news.isRssFeedsErogationModuleVisible());
}

void TestNewsFeeds::load_data()
{
    QTest::addColumn<bool>("useRss");
    QTest::addColumn<bool>("onEveryErogation");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("fixed texts") << false << true << QStringList { "Fresh milk", "Hot tea" };
    QTest::newRow("downloaded items") << true << false << QStringList();
}

void TestNewsFeeds::load()
{
    QFETCH(bool, useRss);
    QFETCH(bool, onEveryErogation);
    QFETCH(QStringList, titles);

    TestGuiEnvironment *environment = m_fixture->environment();
    if (!environment->configurationManager()) {
        environment->setCoreModules(CoreEnvironment::ConfigurationManagerModule);
        environment->createEnvironment();
        ConfigurationManager *configurations = environment->configurationManager();
        QVERIFY(configurations);
        ConfigurationGroupFixture group;
        group.modelName = environment->databaseModelName();
        group.loadable = true;
        QString const file = configurations->configurationGroupsFolder() + QStringLiteral("News.sqlite");
        QString error;
        QVERIFY2(group.writePlain(file, &error), qPrintable(error));
        QVERIFY(configurations->setConfigurationGroup(file));
        QVERIFY(configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    }
    GeneralSettings *general = environment->configuration()->generalSettings();
    Feed milk(QStringLiteral("Fresh milk"));
    Feed tea(QStringLiteral("Hot tea"));
    general->setFixedFeed({ &milk, &tea });
    general->setUseRss(useRss);
    general->setRssFeedsOnEveryErogation(onEveryErogation);

    NewsFeeds news;
    news.load();
    QCOMPARE(news.isFixedFeed(), !useRss);
    QCOMPARE(news.isRssFeedsErogationModuleVisible(), onEveryErogation);
    QStringList loaded;
    for (Feed const *feed : news.feeds())
        loaded.append(feed->title());
    QCOMPARE(loaded, titles);
}

ZT_GUI_TEST_MAIN(TestNewsFeeds)
#include "tst_newsfeeds.moc"
