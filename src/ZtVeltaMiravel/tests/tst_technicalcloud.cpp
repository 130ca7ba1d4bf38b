#include "CloudRemoteSide.h"
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/NimbexSettings.h"
#include "configuration/TelevendSettings.h"
#include "guimodule/GuiManager.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "reboot/RebootManager.h"

#include <QColor>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <memory>

namespace {

using ActionType = kio::connectivity::Televend::ActionType;
using ActivationStatus = kio::connectivity::Televend::ActivationStatus;

QStringList lines(int count)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << QStringLiteral("line %1").arg(i + 1);
    return result;
}

} // namespace

// The cloud pages over the bridge's service objects, whose remote side a stand-in plays: nodes hidden while an
// object is absent, the paged connectivity logs, the telemetry box's settings, status and actions.
class TestTechnicalCloud : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void nodesFollowTheObjects();
    void logPages_data();
    void logPages();
    void televendActions_data();
    void televendActions();
    void televendActivation();
    void televendSave();
    void televendStatus_data();
    void televendStatus();
    void orbixConfig_data();
    void orbixConfig();
    void orbixStatusWarnings();
    void orbixCredits();
    void servicesExcludeEachOther();
    void nimbexSave();
    void nimbexReset_data();
    void nimbexReset();

private:
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    void publish(bool published);
    QString toastAfter(std::function<void()> const &action);
    static QQuickItem *item(QQuickItem *body, char const *name)
    {
        return RootWindowFixture::itemIn(body, QString::fromLatin1(name));
    }

    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<CloudRemoteSide> m_remote;
};

void TestTechnicalCloud::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    Configuration *configuration = m_root->environment()->configuration();
    QVERIFY(configuration);
    configuration->generalSettings()->setUserAccessManagementEnabled(false);
    m_remote = std::make_unique<CloudRemoteSide>();
    publish(true);
    m_system = std::make_unique<SystemRootFixture>();
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error()));
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalCloud::cleanupTestCase()
{
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    m_pages.reset();
    publish(false);
    m_remote.reset();
    m_root.reset();
    m_system.reset();
}

void TestTechnicalCloud::init()
{
    m_remote->askedPages.clear();
    m_remote->actions.clear();
    m_remote->activations.clear();
    m_remote->factoryResets.clear();
    m_remote->answer = CloudRemoteSide::Answer::Ack;
}

void TestTechnicalCloud::publish(bool published)
{
    auto object
        = [published](QObject *service) { return QVariant::fromValue<QObject *>(published ? service : nullptr); };
    context()->setContextProperty(QStringLiteral("Televend"), object(&m_remote->televend));
    context()->setContextProperty(QStringLiteral("Nimbex"), object(&m_remote->nimbex));
    context()->setContextProperty(QStringLiteral("Orbix"), object(&m_remote->orbix));
}

QString TestTechnicalCloud::toastAfter(std::function<void()> const &action)
{
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    action();
    if (!QTest::qWaitFor([&toasts] { return !toasts.isEmpty(); }, 7000))
        return QStringLiteral("(no toast)");
    return m_pages->toast();
}

void TestTechnicalCloud::nodesFollowTheObjects()
{
    QList<int> const televendPages { MenuItem::ActionTelevendMenu, MenuItem::ActionTelevendSettings,
        MenuItem::ActionTelevendStatus, MenuItem::ActionTelevendActions, MenuItem::ActionTelevendLog };
    for (int action : televendPages)
        QVERIFY2(m_pages->entry(action) && !m_pages->entry(action)->isHidden(), qPrintable(QString::number(action)));
    QVERIFY(m_pages->entry(MenuItem::ActionCloudMenu)->availabilityCondition());
    QVERIFY(m_pages->entry(MenuItem::ActionTelevendMenu)->isRootItem());

    // Actions need the VAM connected and the box activated.
    MenuItem *actions = m_pages->entry(MenuItem::ActionTelevendActions);
    m_remote->televend.setVamConnected(false);
    QVERIFY(!actions->availabilityCondition());
    m_remote->televend.setVamConnected(true);
    QVERIFY(!actions->availabilityCondition());
    ActivationStatus activated;
    activated.state = ActivationStatus::State::Activated;
    m_remote->televend.setActivationStatus(activated);
    QVERIFY(actions->availabilityCondition());

    // Without the bridge's objects the pages are hidden, without a warning.
    publish(false);
    for (int action : televendPages)
        QVERIFY2(m_pages->entry(action)->isHidden(), qPrintable(QString::number(action)));
    QVERIFY(!actions->availabilityCondition());
    publish(true);
    QVERIFY(!m_pages->entry(MenuItem::ActionTelevendLog)->isHidden());
    m_remote->televend.setVamConnected(false);
    m_remote->televend.setActivationStatus(ActivationStatus());
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalCloud::logPages_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QList<bool>>("nextEnabled");
    // The last page holding exactly a full page keeps "Next page" on; the empty page after it turns it off.
    QTest::newRow("televend, two full pages")
        << int(MenuItem::ActionTelevendLog) << 200 << QList<bool> { true, true, false };
    QTest::newRow("televend, part of a page") << int(MenuItem::ActionTelevendLog) << 150 << QList<bool> { true, false };
    QTest::newRow("televend, one line short") << int(MenuItem::ActionTelevendLog) << 99 << QList<bool> { false };
    QTest::newRow("televend, empty") << int(MenuItem::ActionTelevendLog) << 0 << QList<bool> { false };
    QTest::newRow("nimbex, two full pages")
        << int(MenuItem::ActionNimbexLog) << 200 << QList<bool> { true, true, false };
    QTest::newRow("orbix, part of a page") << int(MenuItem::ActionOrbixLog) << 150 << QList<bool> { true, false };
}

void TestTechnicalCloud::logPages()
{
    QFETCH(int, action);
    QFETCH(int, lineCount);
    QFETCH(QList<bool>, nextEnabled);
    m_remote->logLines = lines(lineCount);
    QQuickItem *body = m_pages->openAfterDiscard(action);
    QVERIFY(body);
    QQuickItem *previous = item(body, "previousLogPage");
    QQuickItem *reload = item(body, "reloadLogPage");
    QQuickItem *next = item(body, "nextLogPage");
    QQuickItem *text = item(body, "connectivityLogText");
    QVERIFY(previous && reload && next && text);
    // Showing the page asks for page 0.
    QTRY_VERIFY(!m_remote->askedPages.isEmpty());
    QCOMPARE(m_remote->askedPages.last(), 0);
    if (lineCount == 150 && action == MenuItem::ActionTelevendLog) {
        QTRY_VERIFY(!text->property("text").toString().isEmpty());
        QVERIFY(!m_pages->picture(QStringLiteral("connectivitylog")).isEmpty());
    }
    for (int page = 0; page < nextEnabled.size(); ++page) {
        QTRY_COMPARE(m_remote->askedPages.last(), page);
        QStringList const expected = m_remote->logLines.mid(page * 100, 100);
        QTRY_COMPARE(text->property("text").toString(), expected.join('\n'));
        QCOMPARE(previous->property("enabled").toBool(), page != 0);
        QCOMPARE(reload->property("text").toString(), QStringLiteral("Reload page %1").arg(page + 1));
        QCOMPARE(next->property("enabled").toBool(), nextEnabled.at(page));
        if (nextEnabled.at(page))
            QMetaObject::invokeMethod(next, "clicked");
    }
    if (nextEnabled.size() > 1) {
        int const asked = m_remote->askedPages.size();
        QMetaObject::invokeMethod(previous, "clicked");
        QTRY_COMPARE(m_remote->askedPages.size(), asked + 1);
        QCOMPARE(m_remote->askedPages.last(), nextEnabled.size() - 2);
    }
}

void TestTechnicalCloud::televendActions_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QString>("toast");
    QTest::newRow("cash collection acknowledged")
        << 0 << int(CloudRemoteSide::Answer::Ack) << int(ActionType::CashCollection) << "Action succeeded";
    QTest::newRow("refill refused") << 1 << int(CloudRemoteSide::Answer::Nak) << int(ActionType::Refill)
                                    << "Action failed";
    // An answer of another type does not end the wait: only the time-out does.
    QTest::newRow("pull configuration, other answer")
        << 2 << int(CloudRemoteSide::Answer::OtherTypeAck) << int(ActionType::PullConfiguration)
        << "Timeout. No answer from remote server.";
    QTest::newRow("pull prices, no answer") << 3 << int(CloudRemoteSide::Answer::None) << int(ActionType::PullPrices)
                                            << "Timeout. No answer from remote server.";
}

void TestTechnicalCloud::televendActions()
{
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(int, sent);
    QFETCH(QString, toast);
    char const *const rows[] = { "cashCollection", "refill", "pullConfiguration", "pullPrices" };
    m_remote->televend.setVamConnected(true);
    ActivationStatus activated;
    activated.state = ActivationStatus::State::Activated;
    m_remote->televend.setActivationStatus(activated);
    m_remote->answer = CloudRemoteSide::Answer(answer);
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionTelevendActions);
    QVERIFY(body);
    auto *page = qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionTelevendActions));
    QVERIFY(page);
    // A shorter wait for the answer keeps the test quick; the page's own is five seconds.
    QCOMPARE(page->property("answerTimeout").toInt(), 5000);
    page->setProperty("answerTimeout", 300);
    auto const restore = qScopeGuard([page] { page->setProperty("answerTimeout", 5000); });
    QQuickItem *button = item(body, rows[row]);
    QVERIFY(button);
    QVERIFY(button->property("enabled").toBool());
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QMetaObject::invokeMethod(button, "clicked");
    QCOMPARE(m_remote->actions.size(), 1);
    QCOMPARE(int(m_remote->actions.first()), sent);
    // Waiting: the page is locked and the buttons are off.
    QCOMPARE(m_pages->toast(), QStringLiteral("Please wait"));
    QVERIFY(page->pageLock().active());
    QCOMPARE(page->pageLock().message(), QStringLiteral("Please wait, ICB action in progress"));
    QVERIFY(!button->property("enabled").toBool());
    QTRY_COMPARE_WITH_TIMEOUT(m_pages->toast(), toast, 2000);
    QVERIFY(!page->pageLock().active());
    QVERIFY(button->property("enabled").toBool());

    // The cloud link down: the warnings show; the VAM down: the page is off.
    m_remote->televend.setCloudConnectionStatus(kio::connectivity::Televend::CloudConnectionStatus::NotConnected);
    QVERIFY(item(body, "cloudWarning")->isVisible());
    QVERIFY(item(body, "storedWarning")->isVisible());
    if (row == 0)
        QVERIFY(!m_pages->picture(QStringLiteral("televendactions")).isEmpty());
    m_remote->televend.setVamConnected(false);
    QVERIFY(!body->isEnabled());
    QCOMPARE(page->subtitle(), QStringLiteral("Buttons are disabled because VAM application module was disconnected"));
    m_remote->televend.setActivationStatus(ActivationStatus());
}

void TestTechnicalCloud::televendActivation()
{
    Configuration *configuration = m_root->environment()->configuration();
    configuration->televendSettings()->setEnabled(true);
    m_remote->televend.setVamConnected(true);
    m_remote->televend.setActivationStatus(ActivationStatus());
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionTelevendSettings);
    QVERIFY(body);
    QQuickItem *domain = item(body, "activationDomain");
    QQuickItem *code = item(body, "activationCode");
    QQuickItem *activate = item(body, "activate");
    QQuickItem *deactivate = item(body, "deactivate");
    QVERIFY(domain && code && activate && deactivate);
    QVERIFY(item(body, "activationStatus")->isVisible());
    QCOMPARE(item(body, "activationStatus")->property("text").toString(), QStringLiteral("Not activated"));
    QVERIFY(domain->isVisible() && code->isVisible() && activate->isVisible());
    QVERIFY(!deactivate->isVisible());
    // Both fields are needed.
    QVERIFY(!activate->property("enabled").toBool());
    domain->setProperty("textFieldText", QStringLiteral("ab12"));
    QVERIFY(!activate->property("enabled").toBool());
    code->setProperty("textFieldText", QStringLiteral("1234-5678"));
    QVERIFY(activate->property("enabled").toBool());
    QCOMPARE(domain->property("maximumLength").toInt(), 4);
    QCOMPARE(code->property("maximumLength").toInt(), 23);
    QVERIFY(!m_pages->picture(QStringLiteral("televendsettings")).isEmpty());
    QCOMPARE(toastAfter([activate] { QMetaObject::invokeMethod(activate, "clicked"); }),
        QStringLiteral("Activation requested"));
    QCOMPARE(m_remote->activations.size(), 1);
    QCOMPARE(m_remote->activations.first(), qMakePair(QStringLiteral("ab12"), QStringLiteral("1234-5678")));
    // A disconnected VAM cannot activate.
    m_remote->televend.setVamConnected(false);
    QVERIFY(!activate->property("enabled").toBool());
    QVERIFY(!item(body, "factoryReset")->property("enabled").toBool());
    m_remote->televend.setVamConnected(true);

    // Once activated: the fields go, "Deactivate" comes.
    ActivationStatus activated;
    activated.state = ActivationStatus::State::Activated;
    m_remote->televend.setActivationStatus(activated);
    QVERIFY(!domain->isVisible() && !code->isVisible() && !activate->isVisible());
    QVERIFY(deactivate->isVisible());
    QCOMPARE(toastAfter([deactivate] { QMetaObject::invokeMethod(deactivate, "clicked"); }),
        QStringLiteral("Deactivation requested"));
    QCOMPARE(m_remote->factoryResets, QList<bool> { true });

    // The factory reset only after the question.
    QQuickItem *reset = item(body, "factoryReset");
    QMetaObject::invokeMethod(reset, "clicked");
    QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
    QCOMPARE(m_remote->factoryResets, QList<bool> { true });
    QMetaObject::invokeMethod(reset, "clicked");
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QCOMPARE(m_remote->factoryResets, (QList<bool> { true, false }));
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Message sent with success"));

    // The box unchecked hides the activation rows.
    RootWindowFixture::itemIn(body, QStringLiteral("televendEnabled"))->setProperty("checked", false);
    QVERIFY(!item(body, "activationStatus")->isVisible());
    QVERIFY(!deactivate->isVisible());
    m_remote->televend.setActivationStatus(ActivationStatus());
    m_remote->televend.setVamConnected(false);
    configuration->televendSettings()->setEnabled(false);
}

void TestTechnicalCloud::televendSave()
{
    Configuration *configuration = m_root->environment()->configuration();
    configuration->televendSettings()->setEnabled(false);
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionTelevendSettings);
    QVERIFY(body);
    QQuickItem *enabled = item(body, "televendEnabled");
    QVERIFY(!enabled->property("checked").toBool());
    enabled->setProperty("checked", true);
    QVERIFY(body->property("modified").toBool());
    QCOMPARE(toastAfter([body] { TechnicalPagesHost::save(body); }), QStringLiteral("Save successful"));
    QVERIFY(configuration->televendSettings()->enabled());
    QVERIFY(!body->property("modified").toBool());
    // Read again when the page shows.
    configuration->televendSettings()->setEnabled(false);
    body = m_pages->openAfterDiscard(MenuItem::ActionTelevendStatus);
    body = m_pages->openAfterDiscard(MenuItem::ActionTelevendSettings);
    QVERIFY(!item(body, "televendEnabled")->property("checked").toBool());
}

void TestTechnicalCloud::televendStatus_data()
{
    QTest::addColumn<bool>("vam");
    QTest::addColumn<bool>("mismatch");
    QTest::addColumn<int>("events");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("pid");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("colours");
    QString const neutral = QStringLiteral("neutral");
    QTest::newRow("all well") << true << false << 0 << true << "P-42" << QStringList { "Connected", "0", "P-42" }
                              << QStringList { "green", "green", "green" };
    QTest::newRow("queued, cloud down, no PID")
        << true << false << 3 << false << "" << QStringList { "Connected", "3", "No valid PID received" }
        << QStringList { "green", "coral", "coral" };
    QTest::newRow("VAM down") << false << false << 3 << false << "P-42" << QStringList { "Not connected", "", "P-42" }
                              << QStringList { neutral, "", neutral };
}

void TestTechnicalCloud::televendStatus()
{
    QFETCH(bool, vam);
    QFETCH(bool, mismatch);
    QFETCH(int, events);
    QFETCH(bool, cloud);
    QFETCH(QString, pid);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, colours);
    auto &box = m_remote->televend;
    box.setVamConnected(vam);
    box.setPendingEvents(events);
    box.setPendingVends(0);
    box.setPid(pid);
    box.setCloudConnectionStatus(cloud ? kio::connectivity::Televend::CloudConnectionStatus::ConnectedActive
                                       : kio::connectivity::Televend::CloudConnectionStatus::NotConnected);
    Q_UNUSED(mismatch);
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionTelevendStatus);
    QVERIFY(body);
    char const *const rows[] = { "vamStatus", "eventsQueue", "pid" };
    for (int i = 0; i < 3; ++i) {
        QQuickItem *row = item(body, rows[i]);
        QVERIFY(row);
        if (texts.at(i).isEmpty()) {
            QVERIFY2(!row->isVisible(), rows[i]);
            continue;
        }
        QVERIFY2(row->isVisible(), rows[i]);
        QCOMPARE(row->property("text").toString(), texts.at(i));
        QColor const colour = row->property("textColor").value<QColor>();
        QColor const expected = colours.at(i) == QLatin1String("neutral")
            ? row->property("neutralColor").value<QColor>()
            : QColor(colours.at(i));
        QCOMPARE(colour, expected);
    }
    QCOMPARE(item(body, "cloudStatus")->isVisible(), vam);
    if (QByteArray(QTest::currentDataTag()) == "queued, cloud down, no PID")
        QVERIFY(!m_pages->picture(QStringLiteral("televendstatus")).isEmpty());
    box.setVamConnected(false);
}

void TestTechnicalCloud::orbixConfig_data()
{
    QTest::addColumn<bool>("requested");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("toast");
    QTest::newRow("enabled, service starts") << true << true << true << "Save successful";
    // A service that does not start stays disabled, and the save is reported failed.
    QTest::newRow("enabled, service stays off") << true << false << false << "Save failed";
    QTest::newRow("disabled, service stops") << false << false << false << "Save successful";
}

void TestTechnicalCloud::orbixConfig()
{
    QFETCH(bool, requested);
    QFETCH(bool, starts);
    QFETCH(bool, stored);
    QFETCH(QString, toast);
    GeneralSettings *general = m_root->environment()->configuration()->generalSettings();
    general->setEnableOrbix(!requested);
    general->setRemoteAppRebootEnabled(false);
    m_remote->orbix.setActive(!requested);
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionOrbixConfig);
    QVERIFY(body);
    auto *page = qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionOrbixConfig));
    QCOMPARE(page->property("confirmDelay").toInt(), 1000);
    page->setProperty("confirmDelay", 50);
    auto const restore = qScopeGuard([page] { page->setProperty("confirmDelay", 1000); });
    item(body, "enableOrbix")->setProperty("checked", requested);
    item(body, "remoteAppReboot")->setProperty("checked", true);
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    TechnicalPagesHost::save(body);
    // First phase: written at once, the page locked.
    QCOMPARE(m_pages->toast(), QStringLiteral("Please wait Orbix configuration saving"));
    QVERIFY(page->pageLock().active());
    QCOMPARE(page->pageLock().message(), QStringLiteral("Orbix configuration saving in progress, please wait"));
    QCOMPARE(general->enableOrbix(), requested);
    QVERIFY(general->remoteAppRebootEnabled());
    m_remote->orbix.setActive(starts);
    QTRY_COMPARE(m_pages->toast(), toast);
    QVERIFY(!page->pageLock().active());
    QCOMPARE(general->enableOrbix(), stored);
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT o.enable_orbix FROM Orbix_Settings o JOIN General_Settings g ON "
                                            "g.id_settings = o.id_settings WHERE g.id_configuration = %1;")
                                 .arg(m_root->environment()->configuration()->id())),
        QString::number(int(stored)));
    QCOMPARE(body->property("modified").toBool(), !(stored == requested));
    m_remote->orbix.setActive(false);
    general->setEnableOrbix(false);
}

void TestTechnicalCloud::orbixStatusWarnings()
{
    m_remote->orbix.setActive(true);
    m_remote->orbix.setNetworkAvailable(false);
    m_remote->orbix.setLibraryVersion(QStringLiteral("2.4.1"));
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionOrbixStatus);
    QVERIFY(body);
    QCOMPARE(item(body, "orbixRunning")->property("text").toString(), QStringLiteral("Running"));
    QCOMPARE(item(body, "orbixLibraryVersion")->property("text").toString(), QStringLiteral("2.4.1"));
    QVERIFY(!m_pages->picture(QStringLiteral("orbixstatus")).isEmpty());
    QStringList const texts = TechnicalPagesHost::visibleTexts(body);
    QVERIFY2(texts.contains(QStringLiteral("Connection to the Televend box is currently not working correctly!")),
        qPrintable(texts.join(" / ")));
    QStringList warnings;
    for (QString const &text : texts)
        if (text.endsWith(QLatin1String("Orbix!")) || text.endsWith(QLatin1String("correctly!")))
            warnings << text;
    QCOMPARE(item(body, "orbixWarningCount")->property("text").toString(),
        QStringLiteral("%1 Warning(s)").arg(warnings.size()));
    // Stopped: no warning.
    m_remote->orbix.setActive(false);
    QCOMPARE(item(body, "orbixRunning")->property("text").toString(), QStringLiteral("Stopped"));
    QVERIFY(!item(body, "orbixWarningCount")->isVisible());
    m_remote->orbix.setNetworkAvailable(true);
}

void TestTechnicalCloud::orbixCredits()
{
    MenuItem *credits = m_pages->entry(MenuItem::ActionOrbixCredits);
    m_remote->orbix.setActive(false);
    QVERIFY(!credits->availabilityCondition());
    m_remote->orbix.setActive(true);
    QVERIFY(credits->availabilityCondition());
    m_remote->orbix.setProfileUuid(QString());
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionOrbixCredits);
    QVERIFY(body);
    QCOMPARE(item(body, "profile")->property("text").toString(), QStringLiteral("No profile set"));
    QCOMPARE(item(body, "credits")->property("text").toString(), QStringLiteral("None"));
    QVERIFY(!item(body, "creditsReal")->isVisible());
    m_remote->orbix.setProfileName(QStringLiteral("Office"));
    m_remote->orbix.setProfileUuid(QStringLiteral("9f1c"));
    m_remote->orbix.setCreditsReal(120);
    m_remote->orbix.setProfileOctetsPerCredit(4096);
    m_remote->orbix.setCreditsCountDisabled(true);
    QCOMPARE(item(body, "profile")->property("text").toString(), QStringLiteral("Office"));
    QCOMPARE(item(body, "credits")->property("text").toString(), QString());
    QVERIFY(item(body, "creditsReal")->isVisible());
    QCOMPARE(item(body, "creditsReal")->property("text").toString(), QStringLiteral("120 credit(s)"));
    QCOMPARE(item(body, "sizeRatio")->property("text").toString(), QStringLiteral("4096 octets for 1 credit"));
    QCOMPARE(item(body, "creditsConsumption")->property("text").toString(), QStringLiteral("deactivated"));
    QVERIFY(!m_pages->picture(QStringLiteral("orbixcredits")).isEmpty());
    m_remote->orbix.setProfileUuid(QString());
    m_remote->orbix.setActive(false);
}

void TestTechnicalCloud::servicesExcludeEachOther()
{
    m_remote->orbix.setActive(true);
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionNimbexSettings);
    QVERIFY(body);
    QVERIFY(!item(body, "nimbexEnabled")->isEnabled());
    QVERIFY(!item(body, "nimbexVerboseLogs")->isEnabled());
    QVERIFY(item(body, "remoteMachineReboot")->isEnabled());
    QVERIFY(item(body, "orbixWarning")->isVisible());
    m_remote->orbix.setActive(false);
    QVERIFY(item(body, "nimbexEnabled")->isEnabled());
    QVERIFY(!item(body, "orbixWarning")->isVisible());

    m_remote->nimbex.setEnabled(true);
    body = m_pages->openAfterDiscard(MenuItem::ActionOrbixConfig);
    QVERIFY(body);
    QVERIFY(!item(body, "enableOrbix")->isEnabled());
    QVERIFY(item(body, "nimbexWarning")->isVisible());
    m_remote->nimbex.setEnabled(false);
    QVERIFY(item(body, "enableOrbix")->isEnabled());
    QVERIFY(!item(body, "nimbexWarning")->isVisible());
}

void TestTechnicalCloud::nimbexSave()
{
    Configuration *configuration = m_root->environment()->configuration();
    configuration->nimbexSettings()->setEnabled(false);
    configuration->nimbexSettings()->setVerboseLogsEnabled(false);
    configuration->generalSettings()->setRemoteResetFailuresEnabled(false);
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionNimbexSettings);
    QVERIFY(body);
    QVERIFY(!item(body, "nimbexCloudStatus")->isVisible());
    item(body, "nimbexEnabled")->setProperty("checked", true);
    item(body, "nimbexVerboseLogs")->setProperty("checked", true);
    item(body, "remoteResetFailures")->setProperty("checked", true);
    m_remote->nimbex.setCloudConnectionStatus(kio::connectivity::Nimbex::CloudConnectionStatus::NotConnected);
    QVERIFY(item(body, "nimbexCloudStatus")->isVisible());
    QCOMPARE(item(body, "nimbexCloudStatus")->property("textColor").value<QColor>(), QColor("coral"));
    QVERIFY(!m_pages->picture(QStringLiteral("nimbexsettings")).isEmpty());
    QCOMPARE(toastAfter([body] { TechnicalPagesHost::save(body); }), QStringLiteral("Save successful"));
    QVERIFY(configuration->nimbexSettings()->enabled());
    QVERIFY(configuration->nimbexSettings()->verboseLogsEnabled());
    QVERIFY(configuration->generalSettings()->remoteResetFailuresEnabled());
    QCOMPARE(
        m_pages->stored(QStringLiteral(
            "SELECT o.remote_reset_failures_enabled FROM Orbix_Settings o JOIN General_Settings g ON g.id_settings = "
            "o.id_settings WHERE g.id_configuration = %1;")
                            .arg(configuration->id())),
        QStringLiteral("1"));
    QVERIFY(!body->property("modified").toBool());
    configuration->nimbexSettings()->setEnabled(false);
    configuration->nimbexSettings()->setVerboseLogsEnabled(false);
    configuration->generalSettings()->setRemoteResetFailuresEnabled(false);
}

void TestTechnicalCloud::nimbexReset_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("deviceId");
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("imported");
    QTest::newRow("enabled") << true << "dev-1"
                             << "secret\n"
                             << "You need to disable Nimbex Hub first." << false;
    QTest::newRow("no device id") << false << ""
                                  << "secret\n"
                                  << "Can't reset anything, Device id is empty string." << false;
    QTest::newRow("imported") << false << "dev-1"
                              << "secret\n"
                              << "" << true;
    // A file without a secret: the service's error, no reboot.
    QTest::newRow("empty file") << false << "dev-1"
                                << ""
                                << "" << false;
}

void TestTechnicalCloud::nimbexReset()
{
    QFETCH(bool, enabled);
    QFETCH(QString, deviceId);
    QFETCH(QString, fileText);
    QFETCH(QString, notice);
    QFETCH(bool, imported);
    NimbexSettings *settings = m_root->environment()->configuration()->nimbexSettings();
    settings->setEnabled(enabled);
    settings->setDeviceId(deviceId);
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionNimbexReset);
    QVERIFY(body);
    if (!notice.isEmpty()) {
        QCOMPARE(item(body, "nimbexResetNotice")->property("text").toString(), notice);
        QVERIFY(!item(body, "nimbexFileBrowser")->isVisible());
        settings->setEnabled(false);
        return;
    }
    QTemporaryDir usb;
    QString const file = usb.filePath(QStringLiteral("secret.txt"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(fileText.toUtf8());
    out.close();
    auto *page = qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionNimbexReset));
    QCOMPARE(page->property("rebootDelay").toInt(), 5000);
    page->setProperty("rebootDelay", 50);
    auto const restore = qScopeGuard([page] { page->setProperty("rebootDelay", 5000); });
    item(body, "nimbexFileBrowser")->setProperty("selectedFile", file);
    QSignalSpy reboots(m_root->machine()->rebootManager(), &RebootManager::systemRebootsMessage);
    m_system->clearCalls();
    QMetaObject::invokeMethod(item(body, "importSecret"), "clicked");
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QTRY_VERIFY(!toasts.isEmpty());
    if (imported) {
        QCOMPARE(m_pages->toast(),
            QStringLiteral("Credentials secret imported, you can try to reactivate Nimbex Hub after the reboot"));
        QTRY_VERIFY(!reboots.isEmpty());
    } else {
        QVERIFY2(
            m_pages->toast().startsWith(QLatin1String("Error: No credentials secret")), qPrintable(m_pages->toast()));
        QTest::qWait(200);
        QVERIFY(reboots.isEmpty());
    }
    // Nothing reaches the host: any command is only recorded.
    settings->setDeviceId(QString());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalCloud)
#include "tst_technicalcloud.moc"
