/*
 * Runs the technical pages in a root window started with its configuration option off. One window
 * and one pages host serve all the tests, so what a test loads is still there for the next one.
 * The refusal rows ask menu entries for their availability and read the toast that answers; the
 * selection test then goes through the real page, from group browser to configuration chooser,
 * until the environment has a configuration.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "ProgramModelSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

RootWindowOptions withoutConfiguration()
{
    RootWindowOptions options;
    options.configuration = false;
    return options;
}

} // namespace

// The family's pages without a configuration: none opens; touching one asks for a configuration, the
// pre-delivery page says that no database is loaded. The configuration selection, the page the frame opens then,
// loads one.
class TestTechnicalPagesNoConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusals_data();
    void refusals();
    // Must stay declared after refusals: Qt Test runs the slots in declaration order, and this one
    // leaves a configuration loaded, which the refusal rows need to be absent.
    void selection();

private:
    // Declared before m_pages, so that the host, built on a reference to this object, is also
    // destroyed first when the members go by themselves.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

void TestTechnicalPagesNoConfiguration::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>(withoutConfiguration());
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    // Precondition of the refusal rows: the start succeeds and still leaves the environment with a
    // null configuration.
    QVERIFY(!m_root->environment()->configuration());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPagesNoConfiguration::cleanupTestCase()
{
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalPagesNoConfiguration::refusals_data()
{
    using M = MenuItem;
    // The action travels as an int, which a data column takes without declaring the enum as a
    // metatype.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("toast");
    QString const ask = QStringLiteral("Please select a configuration group and a configuration");
    QTest::newRow("lights") << int(M::ActionLightsSettings) << ask;
    QTest::newRow("cup sensors") << int(M::ActionCupSensorSettings) << ask;
    QTest::newRow("boiler") << int(M::ActionBoilerParameters) << ask;
    QTest::newRow("component tests") << int(M::ActionTestMachineOutputs) << ask;
    QTest::newRow("boiler filling") << int(M::ActionFillEmptyBoiler) << ask;
    QTest::newRow("pre-delivery") << int(M::ActionPreDeliveringSettings) << "no Database loaded yet";
}

void TestTechnicalPagesNoConfiguration::refusals()
{
    QFETCH(int, action);
    QFETCH(QString, toast);
    MenuItem *page = m_pages->entry(action);
    QVERIFY(page);
    QVERIFY(!page->availabilityCondition());
    // A new spy per row, created just before the call. Five rows expect the same sentence, so
    // toastText() alone could still hold the one from the row before; the spy proves that this
    // call raised a toast. Nothing waits here, so the signal has to come during
    // availabilityError() itself.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    page->availabilityError();
    QVERIFY(!toasts.isEmpty());
    QCOMPARE(m_root->guiManager()->toastText(), toast);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// The selection opens without a configuration; a group chosen there and one of its configurations are loaded.
void TestTechnicalPagesNoConfiguration::selection()
{
    ConfigurationManager *manager = m_root->environment()->configurationManager();
    ConfigurationGroupFixture fixture;
    fixture.modelName = QString::fromLatin1(ProgramModelSettings::Name);
    fixture.loadable = true;
    fixture.label = QStringLiteral("Chosen group");
    QString error;
    QString const group
        = fixture.build(manager->configurationGroupsFolder(), QStringLiteral("Chosen"), true, &error).enciphered;
    // An empty result means the build failed, and error then gives the reason.
    QVERIFY2(!group.isEmpty(), qPrintable(error));
    QQuickItem *body = m_pages->open(MenuItem::ActionSelect);
    QVERIFY(body);
    QQuickItem *browser = TechnicalPagesHost::row(body, "groupBrowser");
    RootWindowFixture::call(browser, "update");
    // The entries may appear later than the update call, so count is read again at each poll, for
    // up to 5 seconds. The predicate also acts: it chooses the matching entry and returns true,
    // which ends the polling, so choose runs once. With the group at index 2, the item looked up
    // is fileEntry2 and choose gets 2. A row without an item yet is skipped until the next poll.
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (int i = 0; i < browser->property("count").toInt(); ++i) {
                QQuickItem *entry = TechnicalPagesHost::row(browser, qPrintable(QStringLiteral("fileEntry%1").arg(i)));
                if (entry && TechnicalPagesHost::visibleTexts(entry).contains(QStringLiteral("Chosen"))) {
                    RootWindowFixture::call(browser, "choose", { i });
                    return true;
                }
            }
            return false;
        },
        5000));
    QVERIFY(m_root->click(TechnicalPagesHost::row(body, "openGroupButton")));
    QVERIFY(manager->configurationGroup());
    // The label comes from inside the group and differs from the name matched in the browser,
    // "Chosen", so this shows that the group was read and not just picked.
    QCOMPARE(manager->configurationGroup()->label(), QStringLiteral("Chosen group"));
    QObject *chooser = TechnicalPagesHost::row(body, "configurationChooser");
    QVERIFY(QTest::qWaitFor([&] { return chooser->property("visible").toBool(); }, 5000));
    // The index has to be set before accept, which takes no argument; 0 is the first configuration
    // of the group.
    chooser->setProperty("selectedIndex", 0);
    RootWindowFixture::call(chooser, "accept");
    QVERIFY(m_pages->toasted(QStringLiteral("Configuration loaded.")));
    QVERIFY(m_root->environment()->configuration());
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalPagesNoConfiguration)
#include "tst_technicalpagesnoconfiguration.moc"
