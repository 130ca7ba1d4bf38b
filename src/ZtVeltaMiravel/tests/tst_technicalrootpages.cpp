/*
 * Drives the service menu's real QML pages in one root window and checks what a user would see:
 * line texts, visibility, icons and the tree's current item. The window fixture and the page host
 * are created once and shared by the test functions, so state set in one test can reach the next.
 * A typical test changes values on the machine, configuration or inputs objects, opens a page
 * through the host and reads its lines by name. Scope guards put back many of the changed values,
 * even when a failed check returns early, and cleanup() restores the platform flags and the usual
 * definition.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "FailureCommonList.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/GrinderRegulation.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/Failure.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"
#include "machine/Maintenance.h"
#include "machine/WarningCleaning.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using FC = FailureCommonList;

namespace {

// The information page with the pages it leads to, which the family definitions do not place yet.
char const RootLinksDefinition[] = R"(import QtQuick 2.15
import com.zt 1.0
import Zt.ServiceMenu 1.0

Item {
    RootMenuInfo { menuIndex: 0 }
    BaseView { action: MenuItem.ActionActiveFailure; title: "Active failures"; content: Component { TechnicalPageContent {} } }
    BaseView { action: MenuItem.ActionShowActiveFav; title: "Favorites"; content: Component { TechnicalPageContent {} } }
    BaseView { action: MenuItem.ActionClassAPlusSetting; title: "Class A+"; content: Component { TechnicalPageContent {} } }
}
)";

// Every menu entry below the item, in the tree's order.
QList<MenuItem *> entriesBelow(QQuickItem *item)
{
    // Depth first, with an entry ahead of the entries below it; the item passed in is not part of
    // the result. The item must not be null.
    QList<MenuItem *> entries;
    for (QQuickItem *child : item->childItems()) {
        if (auto *entry = qobject_cast<MenuItem *>(child))
            entries.append(entry);
        // The walk goes on below children that are not menu entries too, so entries nested in
        // plain container items are still found.
        entries.append(entriesBelow(child));
    }
    return entries;
}

QString text(QQuickItem *item) { return item ? item->property("text").toString() : QStringLiteral("<none>"); }

} // namespace

// The menu's shell: the module's default definition (the models without their own), the "System" level, the
// search result list and the information page the menu opens on, in the program's root window over the simulated
// actuator board.
class TestTechnicalRootPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // QTest runs init() and cleanup() around every test function and, for functions with a _data
    // partner, around every data row.
    void init();
    void cleanup();

    void defaultDefinitionPagesLoad();
    void systemLevel();
    void searchResults();
    void searchResultWaitsForTheModifiedPage();
    void rootPageReadingFollowsThePage();
    void rootPageIdentityAndTime();
    // QTest pairs this with boilerTemperatures() by the name plus "_data"; renaming one of the two
    // without the other breaks the link.
    void boilerTemperatures_data();
    void boilerTemperatures();
    void vacuumAndCpu_data();
    void vacuumAndCpu();
    void messages();
    void activeFailures();
    void maintenance();
    void classAPlusButton_data();
    void classAPlusButton();
    void favoritesButton();
    void cleaningButtonsShowTheirNames_data();
    void cleaningButtonsShowTheirNames();

private:
    // These accessors ask the fixture again on each call instead of keeping pointers, because the
    // configuration can be reloaded while the tests run. They need m_root, so they work only
    // between initTestCase() and cleanupTestCase().
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    Machine *machine() const { return m_root->machine(); }
    InputsCheck *inputs() const { return machine()->inputsCheck(); }
    QQmlContext *rootContext() const { return m_root->environment()->rootContext(); }
    // Opens the information page of the loaded definition; its body. The board's readings are stopped, so that the
    // test's values stay.
    QQuickItem *openRootPage();
    // Searches the body of the information page in the definition loaded at that moment, so the
    // line has to be looked up again after another load().
    QQuickItem *rootLine(char const *name) const
    {
        return TechnicalPagesHost::row(m_pages->body(MenuItem::ActionRoot), name);
    }
    // The platform as the root context tells it to the pages.
    void setBoardPlatform(bool board);
    // The caller owns the menu, but the context it was created in stays in m_searchContext. A
    // second call replaces that context, so the menu of an earlier call must be gone by then.
    std::unique_ptr<QQuickItem> createSearchMenu(QVariantList const &results);

    // Declared before the host and the search context, which depend on it; members are destroyed
    // in reverse order, so it would go last even without cleanupTestCase().
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Holds the written links definition. The folder is deleted with this object, so it has to
    // live as long as a test may load that file.
    QTemporaryDir m_folder;
    // The file's URL as bytes, kept as a member because load() is given a plain character pointer
    // into it.
    QByteArray m_linksDefinition;
    // Has to outlive the search menu, whose bindings are evaluated in it.
    std::unique_ptr<QQmlContext> m_searchContext;
};

void TestTechnicalRootPages::initTestCase()
{
    // If a check in this function fails, QTest skips the test functions but still calls
    // cleanupTestCase().
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    // init() does the same, but runs only after this function, so without this call the first load
    // would see the configuration's own value.
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // The definition is loaded by its location, so the text above is written to a file first and
    // then addressed by URL.
    QFile links(m_folder.filePath(QStringLiteral("RootLinksDefinition.qml")));
    QVERIFY(links.open(QIODevice::WriteOnly));
    links.write(RootLinksDefinition);
    // Closing flushes the text, so a later load reads the complete file.
    links.close();
    m_linksDefinition = QUrl::fromLocalFile(links.fileName()).toString().toUtf8();
    // Start-up and the first load must give no QML warning; checking here keeps such a warning
    // from being blamed on the first test.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Goes from the dependent objects to the one they rest on: the host was built on the fixture, and
// the search context is a child of the fixture's root context. After a failed start some pointers
// are still null, which reset() accepts.
void TestTechnicalRootPages::cleanupTestCase()
{
    m_pages.reset();
    m_searchContext.reset();
    m_root.reset();
}

void TestTechnicalRootPages::init()
{
    // Leaving the product editor's pages reloads the configuration: the access management is off in each one.
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // Logged in anew before each test, so a test does not depend on the user an earlier one left
    // behind.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
}

// The order matters: the platform goes back to desktop first, so that the definition reloads under
// the usual flags, and the warnings are checked last, so that those of the reload count too. The
// definition is loaded again only if the test switched to another one.
void TestTechnicalRootPages::cleanup()
{
    setBoardPlatform(false);
    if (QString::fromLatin1(TechnicalPagesHost::NewFenzo) != m_pages->source())
        QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Keeps the two flags opposite, whichever of them a page reads. Tests that need the board call
// this before opening the page; cleanup() goes back to desktop.
void TestTechnicalRootPages::setBoardPlatform(bool board)
{
    rootContext()->setContextProperty(QStringLiteral("isDesktopPlatform"), !board);
    rootContext()->setContextProperty(QStringLiteral("isBoardPlatform"), board);
}

QQuickItem *TestTechnicalRootPages::openRootPage()
{
    // Opening the page starts the reading timer, so the stop has to come afterwards; stopped
    // first, it would be running again and could overwrite the values a test sets. The body can be
    // null, which the callers check.
    QQuickItem *body = m_pages->open(MenuItem::ActionRoot);
    inputs()->stopReadingTimer();
    return body;
}

// The models without their own definition get the pages both family definitions share: each loads without a
// warning, none of the families' own pages is there.
void TestTechnicalRootPages::defaultDefinitionPagesLoad()
{
    // Replaces the definition the other tests expect; cleanup() loads that one again.
    QVERIFY2(m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error()));
    QCOMPARE(m_pages->definition()->objectName(), QStringLiteral("serviceMenuDefinition"));
    ServiceMenuTree *tree = m_pages->tree();
    QCOMPARE(tree->itemFromHierarchy(QStringLiteral("0"))->objectName(), QStringLiteral("rootMenuInfo"));
    QVERIFY(m_pages->entry(MenuItem::ActionSystem));
    QCOMPARE(m_pages->entry(MenuItem::ActionSystem)->subtitle(), QStringLiteral("generic SW system settings"));
    QVERIFY(m_pages->entry(MenuItem::ActionMachineInfo));
    // These actions must have an entry here. On a failure the message is the action's number,
    // since the loop itself does not tell which one is missing.
    for (int action : { MenuItem::ActionSetDataTime, MenuItem::ActionLanguages, MenuItem::ActionUserAccess,
             MenuItem::ActionDisplayParameters, MenuItem::ActionSoftwareVersion, MenuItem::ActionFailures }) {
        QVERIFY2(m_pages->entry(action), qPrintable(QString::number(action)));
    }
    // The opposite check: these belong to the families' own definitions and must have no entry in
    // the shared one.
    for (int action : { MenuItem::ActionLightsSettings, MenuItem::ActionPreDeliveringSettings,
             MenuItem::ActionBoilerParameters, MenuItem::ActionModifyGuiCustos, MenuItem::ActionTestMachineOutputs,
             MenuItem::ActionTestMachineAllOutputs, MenuItem::ActionCupCarrierSettings,
             MenuItem::ActionBranchPipeSettings, MenuItem::ActionSolidWasteEmpty, MenuItem::ActionTestProcedures }) {
        QVERIFY2(!m_pages->entry(action), qPrintable(QString::number(action)));
    }
    // The cup sensors are the module's page.
    QVERIFY(m_pages->entry(MenuItem::ActionCupSensorSettings));
    QCOMPARE(m_pages->entry(MenuItem::ActionCupSensorSettings)->objectName(), QStringLiteral("cupSettings"));
    QList<MenuItem *> const entries = entriesBelow(m_pages->definition());
    // A lower bound, so that the loop below cannot pass merely because the walk found few entries
    // or none.
    QVERIFY(entries.size() > 100);
    for (MenuItem *item : entries) {
        // Entries that only group others are not a MenuPage and have no content to open.
        auto *page = qobject_cast<MenuPage *>(item);
        if (!page)
            continue;
        // What the tree does not open (a need the simulated board or this configuration lacks) is left out.
        if (!page->isAvailable())
            continue;
        // A page shown modified (a selection numbering renumbered on showing) is discarded before the next one, as
        // a user does to leave it.
        if (MenuPage *current = tree->currentPage()) {
            // The body is reached by property and method name because it is a QML item. A page
            // without a body, or a body without a "modified" property, counts as unmodified and
            // needs no discard.
            auto *body = current->property("contentItem").value<QQuickItem *>();
            if (body && body->property("modified").toBool())
                QMetaObject::invokeMethod(body, "discard");
        }
        tree->goToWithHierarchy(item->hierarchyIndex());
        // The content may appear only after some event handling, so this waits up to five seconds,
        // running the event loop; the title in the message names the page that did not load.
        QTRY_VERIFY2_WITH_TIMEOUT(page->property("contentItem").value<QQuickItem *>(), qPrintable(item->title()), 5000);
        // Checked after each page, so that a warning is reported with the title of the page just
        // opened; the check in cleanup() could not tell which it was.
        QVERIFY2(m_root->warnings().isEmpty(), qPrintable(item->title() + ": " + m_root->warnings().text()));
    }
}

void TestTechnicalRootPages::systemLevel()
{
    MenuItem *system = m_pages->entry(MenuItem::ActionSystem);
    QVERIFY(system);
    QVERIFY(system->isMenuNode());
    QCOMPARE(system->title(), QStringLiteral("System"));
    QCOMPARE(system->subtitle(), QStringLiteral("generic SW system settings"));
    QCOMPARE(system->iconSource(), QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/images/white/icon_option.png")));
    for (int action : { MenuItem::ActionSetDataTime, MenuItem::ActionLanguages, MenuItem::ActionUserAccess,
             MenuItem::ActionSoftwareVersion }) {
        // Compares the direct parent, so an entry moved one level deeper fails although it is
        // still below "System". The cast gives both sides the same pointer type, which QCOMPARE
        // needs.
        QCOMPARE(static_cast<MenuItem *>(m_pages->entry(action)->parentMenu()), system);
    }
}

std::unique_ptr<QQuickItem> TestTechnicalRootPages::createSearchMenu(QVariantList const &results)
{
    // The component must be created in the same engine as its context, so the engine is taken from
    // the window instead of making a new one.
    QQmlEngine *engine = qmlEngine(m_root->window());
    // A child of the root context: the menu sees the program's global names, and "serviceMenuTree"
    // is added for it alone without changing the root context.
    m_searchContext = std::make_unique<QQmlContext>(rootContext());
    m_searchContext->setContextProperty(QStringLiteral("serviceMenuTree"), m_pages->tree());
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/SettingsSearchMenu.qml")));
    std::unique_ptr<QQuickItem> menu(qobject_cast<QQuickItem *>(component.create(m_searchContext.get())));
    // A failed creation prints the QML errors and returns the null pointer; the tests then stop at
    // their check of the menu.
    if (!menu) {
        qWarning("%s", qPrintable(component.errorString()));
        return menu;
    }
    // Sets only the visual parent, which makes the menu part of the scene; ownership stays with
    // the returned pointer.
    menu->setParentItem(m_root->mainItem());
    // Lifts the menu over its sibling items, so that a simulated tap lands on its buttons and not
    // on the page beneath.
    menu->setZ(1000);
    menu->setSize(QSizeF(600, 800));
    // The buttons come from the model, so events are processed before returning; otherwise a
    // lookup of "searchResult0" could come too early.
    menu->setProperty("model", results);
    RootWindowFixture::processEvents();
    return menu;
}

namespace {

// Builds one model row; the keys are the names the result buttons read, so they have to match the
// QML. The icon is the same for every row.
QVariantMap result(QString const &name, QString const &hierarchy, QString const &subtitle, bool available)
{
    return { { QStringLiteral("name"), name }, { QStringLiteral("hierarchy"), hierarchy },
        { QStringLiteral("subtitle"), subtitle },
        { QStringLiteral("iconSource"), QStringLiteral("qrc:/Zt/ServiceMenu/images/white/icon_clock.png") },
        { QStringLiteral("available"), available } };
}

} // namespace

// One entry button per result, enabled while available; a tap gives the result's hierarchy and unchecks the button.
void TestTechnicalRootPages::searchResults()
{
    // Two rows cover both states: number 0 is available and has a subtitle, number 1 is
    // unavailable and has none.
    std::unique_ptr<QQuickItem> menu = createSearchMenu(
        { result(QStringLiteral("Date / Time Settings"), QStringLiteral("12.3"), QStringLiteral("Clock"), true),
            result(QStringLiteral("Languages"), QStringLiteral("12.4"), QString(), false) });
    QVERIFY(menu);
    // The signal is declared in QML and has no C++ member to point to, hence the signature as
    // text. A changed parameter type in the QML would make the spy invalid.
    QSignalSpy selected(menu.get(), SIGNAL(selectedHierarchy(QString)));
    QQuickItem *first = RootWindowFixture::itemIn(menu.get(), QStringLiteral("searchResult0"));
    QQuickItem *second = RootWindowFixture::itemIn(menu.get(), QStringLiteral("searchResult1"));
    QVERIFY(first && second);
    QCOMPARE(text(first), QStringLiteral("Date / Time Settings"));
    QCOMPARE(first->property("subtitle").toString(), QStringLiteral("Clock"));
    // The hierarchy string "12.3" serves twice: it is shown as the button's bottom label, and it
    // is what the signal carries after the tap.
    QCOMPARE(first->property("bottomLabel").toString(), QStringLiteral("12.3"));
    QCOMPARE(
        first->property("iconSource").toUrl(), QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/images/white/icon_clock.png")));
    QVERIFY(first->isEnabled());
    QVERIFY(!second->isEnabled());
    QQuickItem *end = RootWindowFixture::itemIn(menu.get(), QStringLiteral("searchResultsEnd"));
    QVERIFY(end);
    QCOMPARE(end->property("source").toUrl(), QUrl(QStringLiteral("qrc:/menuTransparency.png")));

    QVERIFY(m_root->click(first));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("12.3"));
    QVERIFY(!first->property("checked").toBool());
    // An unavailable result takes no tap.
    m_root->click(second);
    // Still the one signal from the first button; the tap on the disabled one added nothing.
    QCOMPARE(selected.count(), 1);
}

// While the current page holds changes, the tap only tells so.
void TestTechnicalRootPages::searchResultWaitsForTheModifiedPage()
{
    // The date page has to be the current one, because the menu looks at the tree's current page
    // for unsaved changes.
    QVERIFY(m_pages->open(MenuItem::ActionSetDataTime));
    auto *page = qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionSetDataTime));
    page->setPageModified(true);
    // Clears the flag even if a check below fails; left set, it would make the shared page look
    // modified to the following tests.
    auto restore = qScopeGuard([page] { page->setPageModified(false); });
    // The result is available, so the page's unsaved changes are the only reason left for the tap
    // to give no signal.
    std::unique_ptr<QQuickItem> menu
        = createSearchMenu({ result(QStringLiteral("Languages"), QStringLiteral("12.4"), QString(), true) });
    QVERIFY(menu);
    QSignalSpy selected(menu.get(), SIGNAL(selectedHierarchy(QString)));
    QVERIFY(m_root->click(RootWindowFixture::itemIn(menu.get(), QStringLiteral("searchResult0"))));
    QCOMPARE(selected.count(), 0);
    QCOMPARE(m_root->guiManager()->toastText(), QStringLiteral("Please save or discard your changes first"));
}

// The page reads the temperatures every two seconds while it shows; the boiler line goes with it.
void TestTechnicalRootPages::rootPageReadingFollowsThePage()
{
    // Stopped beforehand, so that a timer found running below can only have been started by
    // opening the page. For the same reason the page is opened through the host directly:
    // openRootPage() would stop the timer again.
    inputs()->stopReadingTimer();
    QVERIFY(m_pages->open(MenuItem::ActionRoot));
    QCOMPARE(inputs()->inputsReadingMode(), InputsCheck::OnlyTemperatures);
    QVERIFY(inputs()->isRefreshTimerActive());
    QCOMPARE(inputs()->refreshTimer().interval(), 2000);
    QCOMPARE(text(rootLine("boilerLine")), QStringLiteral("Boiler Temperature : N.A."));
    QString const version = machine()->erogationManager()->actuatorBoardVersion();
    QString const application = rootContext()->contextProperty("applicationVersionString").toString();
    // Without this check an empty version would also be expected in the title below, and the
    // comparison would say nothing about it.
    QVERIFY(!application.isEmpty());
    // Both values go into one arg() call, which fills the two places at once; chained calls could
    // replace a "%2" contained in the first value.
    QCOMPARE(text(rootLine("infoTitle")),
        QStringLiteral("Info (SW version %1   Actuator board version = %2)").arg(application, version));

    // Hiding the page must end the reading as well as clear the boiler line, so that no old
    // temperature stays in it.
    m_pages->entry(MenuItem::ActionRoot)->setVisible(false);
    QCOMPARE(inputs()->inputsReadingMode(), InputsCheck::NoReading);
    QVERIFY(!inputs()->isRefreshTimerActive());
    QCOMPARE(text(rootLine("boilerLine")), QString());
}

void TestTechnicalRootPages::rootPageIdentityAndTime()
{
    machine()->setMachineSerialNumber(QStringLiteral("SN-4711"));
    machine()->setMachineName(QStringLiteral("Lobby"));
    // The time of day is set but must not appear: 9 March 2026, 08:00 shows as "09.03.2026", with
    // day and month in two digits.
    machine()->setInstallationDate(QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    QVERIFY(openRootPage());
    QCOMPARE(text(rootLine("machineIdLine")), QStringLiteral("Machine ID: SN-4711"));
    QCOMPARE(text(rootLine("machineNameLine")), QStringLiteral("Machine name: Lobby"));
    QCOMPARE(text(rootLine("installationDateLine")), QStringLiteral("Installation date: 09.03.2026"));
    // The expected time and date are read from the same object the page uses, so the test holds at
    // whatever time it runs.
    QObject *environment = rootContext()->contextProperty("gGuiEnv").value<QObject *>();
    QCOMPARE(text(rootLine("timeLine")),
        QStringLiteral("Current Time: %1  %2")
            .arg(environment->property("time").toString(), environment->property("date").toString()));
    QStringList const texts = TechnicalPagesHost::visibleTexts(m_pages->body(MenuItem::ActionRoot));
    for (char const *title : { "Messages", "Active failures list", "Maintenance", "Favorites" })
        QVERIFY2(texts.contains(QString::fromLatin1(title)), title);
}

// The measured boilers by the physical machine's boilers; "N.A." on the desktop platform.
void TestTechnicalRootPages::boilerTemperatures_data()
{
    // The test sets the same readings in each row, 935 and 852 in tenths of a degree, shown as
    // 93.5 and 85.2. The rows vary only the platform and the boilers present, so "line" tells
    // which readings are picked and how they are joined.
    QTest::addColumn<bool>("board");
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("espressoForInstant");
    QTest::addColumn<bool>("instant");
    QTest::addColumn<QString>("line");
    QTest::newRow("desktop") << false << true << false << true << "N.A.";
    QTest::newRow("espresso") << true << true << false << false << "93.5°C";
    QTest::newRow("espresso and instant") << true << true << false << true << "93.5°C - 85.2°C";
    // The second value is the instant side's reading although there is no instant boiler: the
    // espresso boiler feeding that side is enough to show it.
    QTest::newRow("espresso feeding the instant side") << true << true << true << false << "93.5°C - 85.2°C";
    QTest::newRow("instant") << true << false << false << true << "85.2°C";
    QTest::newRow("both instant readings") << true << false << true << true << "85.2°C85.2°C";
    QTest::newRow("no boiler") << true << false << false << false << "";
}

void TestTechnicalRootPages::boilerTemperatures()
{
    QFETCH(bool, board);
    QFETCH(bool, espresso);
    QFETCH(bool, espressoForInstant);
    QFETCH(bool, instant);
    QFETCH(QString, line);
    PhysicalMachine *physical = configuration()->physicalMachine();
    bool const wasEspresso = physical->hasEspressoBoiler();
    bool const wasForInstant = physical->hasEspressoBoilerForInstant();
    bool const wasInstant = physical->hasInstantBoiler();
    // Captures the old values by copy and runs on every way out, including a failed comparison, so
    // one row cannot change the boilers of the next.
    auto restore = qScopeGuard([=] {
        physical->setHasEspressoBoiler(wasEspresso);
        physical->setHasEspressoBoilerForInstant(wasForInstant);
        physical->setHasInstantBoiler(wasInstant);
    });
    setBoardPlatform(board);
    QVERIFY(openRootPage());
    // The boilers and readings are set with the page already open, so the line has to follow the
    // changes. The readings come after openRootPage(), which has stopped the timer that could
    // replace them.
    physical->setHasEspressoBoiler(espresso);
    physical->setHasEspressoBoilerForInstant(espressoForInstant);
    physical->setHasInstantBoiler(instant);
    inputs()->setESBoilerMeasuredTemp(935);
    inputs()->setINBoilerMeasuredTemp(852);
    // The label is there in every row; with no boiler it stands alone, with nothing after the
    // colon and space.
    QCOMPARE(text(rootLine("boilerLine")), QStringLiteral("Boiler Temperature : ") + line);
}

void TestTechnicalRootPages::vacuumAndCpu_data()
{
    // An empty "vacuumLine" means that the line must be hidden, not shown without text. The CPU
    // value is in tenths of a degree, so 452 gives 45.2, and 0 stands for no reading and gives
    // "N.A." even on the board.
    QTest::addColumn<bool>("board");
    QTest::addColumn<bool>("vacuum");
    QTest::addColumn<int>("cpu");
    QTest::addColumn<QString>("vacuumLine");
    QTest::addColumn<QString>("cpuLine");
    QTest::newRow("desktop") << false << true << 452 << "Vacuum pressure: N.A."
                             << "CPU Temperature: N.A.";
    QTest::newRow("board") << true << true << 452 << "Vacuum pressure: 1.5 bar"
                           << "CPU Temperature: 45.2°C";
    QTest::newRow("board, no CPU reading") << true << true << 0 << "Vacuum pressure: 1.5 bar"
                                           << "CPU Temperature: N.A.";
    QTest::newRow("board, no vacuum") << true << false << 452 << ""
                                      << "CPU Temperature: 45.2°C";
}

void TestTechnicalRootPages::vacuumAndCpu()
{
    QFETCH(bool, board);
    QFETCH(bool, vacuum);
    QFETCH(int, cpu);
    QFETCH(QString, vacuumLine);
    QFETCH(QString, cpuLine);
    PhysicalMachine *physical = configuration()->physicalMachine();
    bool const hadVacuum = physical->hasVacuum();
    auto restore = qScopeGuard([=] { physical->setHasVacuum(hadVacuum); });
    setBoardPlatform(board);
    physical->setHasVacuum(vacuum);
    QVERIFY(openRootPage());
    // The pressure is in tenths of a bar: 15 is shown as 1.5 bar.
    inputs()->setVacuumPressure(15);
    inputs()->setCPUTemperature(cpu);
    QQuickItem *vacuumItem = rootLine("vacuumLine");
    // One comparison covers both directions: shown where a text is expected, hidden where the
    // column is empty.
    QCOMPARE(RootWindowFixture::isShown(vacuumItem), !vacuumLine.isEmpty());
    if (!vacuumLine.isEmpty())
        QCOMPARE(text(vacuumItem), vacuumLine);
    QCOMPARE(text(rootLine("cpuLine")), cpuLine);
}

// The due cleaning warnings, the grinder regulation's failure and the solid waste's warning (not once full).
void TestTechnicalRootPages::messages()
{
    QList<CleaningWarningTimer *> const timers = machine()->cleaningWarningTimerList();
    QVERIFY(!timers.isEmpty());
    CleaningWarningTimer *timer = timers.first();
    WarningCleaning *warning = timer->warning();
    QVERIFY(warning);
    // Taken before anything changes; the guard below writes these values back and clears the flags
    // this test raises.
    bool const wasEnabled = warning->enable();
    bool const wasBlocking = warning->machineBlock();
    QObject *gui = rootContext()->contextProperty("guiSettings").value<QObject *>();
    bool const hadSolidWaste = gui->property("hasSolidWaste").toBool();
    GrinderRegulation *grinder = machine()->grinderRegulation();
    auto restore = qScopeGuard([=] {
        timer->restart();
        warning->setEnable(wasEnabled);
        warning->setMachineBlock(wasBlocking);
        gui->setProperty("hasSolidWaste", hadSolidWaste);
        machine()->setIsSolidWasteWarning(false);
        machine()->setIsSolidWasteFull(false);
        grinder->setRegulationFailure(GrinderRegulation::Grinder2, false);
    });
    QQuickItem *body = openRootPage();
    QVERIFY(body);
    // The starting point: none of the three messages shows, so what appears later comes from the
    // steps below.
    QVERIFY(!RootWindowFixture::itemIn(body, QStringLiteral("warningLine0")));
    QVERIFY(!RootWindowFixture::isShown(rootLine("grinderProblemLine")));
    QVERIFY(!RootWindowFixture::isShown(rootLine("solidWasteLine")));

    // The warning is set to be enabled and not blocking before the timer's handler is called
    // directly, which saves waiting for the real interval.
    warning->setMachineBlock(false);
    warning->setEnable(true);
    timer->timerElapsed();
    QStringList const due = machine()->activeWarningStringList();
    QVERIFY(!due.isEmpty());
    // The expected text is the machine's own list entry, so the test does not depend on which
    // cleaning the first timer stands for.
    QCOMPARE(text(RootWindowFixture::itemIn(body, QStringLiteral("warningLine0"))), due.first());

    grinder->setRegulationFailure(GrinderRegulation::Grinder2, true);
    QVERIFY(RootWindowFixture::isShown(rootLine("grinderProblemLine")));
    QCOMPARE(text(rootLine("grinderProblemLine")), QStringLiteral("Automatic grinder problem"));

    machine()->setIsSolidWasteWarning(true);
    QVERIFY2(!RootWindowFixture::isShown(rootLine("solidWasteLine")), "without a solid waste bucket");
    // The line needs both the warning and a configured bucket; setting the second while the page
    // is open must make it appear.
    gui->setProperty("hasSolidWaste", true);
    QVERIFY(RootWindowFixture::isShown(rootLine("solidWasteLine")));
    QCOMPARE(text(rootLine("solidWasteLine")), QStringLiteral("Solid waste is in warning state"));
    // The warning flag is still set here, so being full takes precedence and hides the line.
    machine()->setIsSolidWasteFull(true);
    QVERIFY(!RootWindowFixture::isShown(rootLine("solidWasteLine")));
}

// Failures raised on the machine are listed; while there are some, the title leads to the active failures page.
void TestTechnicalRootPages::activeFailures()
{
    // The default definition for these tests is replaced by the one that holds the active failures
    // page, the target of the title's link.
    QVERIFY(m_pages->load(m_linksDefinition.constData()));
    auto clear = qScopeGuard([this] {
        machine()->simulateFailure(FC::FailureNoCoffee, false);
        machine()->simulateFailure(FC::FailureNoCups7oz, false);
    });
    QQuickItem *body = openRootPage();
    QVERIFY(body);
    QVERIFY(!RootWindowFixture::isShown(rootLine("activeFailuresInfo")));
    // With no failure the title leads nowhere; the tap's own result is left unchecked, and what
    // counts is that the root page stays current.
    m_root->click(rootLine("activeFailuresLink"));
    QCOMPARE(m_pages->tree()->currentItem(), m_pages->entry(MenuItem::ActionRoot));
    machine()->simulateFailure(FC::FailureNoCoffee, true);
    machine()->simulateFailure(FC::FailureNoCups7oz, true);
    // The list may follow the machine with a delay, so this waits. Index 1 is the second line, so
    // both failures are listed once it exists.
    QTRY_VERIFY(RootWindowFixture::itemIn(body, QStringLiteral("failureLine1")));
    QStringList lines;
    for (char const *name : { "failureLine0", "failureLine1" })
        lines << text(RootWindowFixture::itemIn(body, QString::fromLatin1(name)));
    // The order of the lines is left open: each failure's name has to occur in exactly one of the
    // two, which also catches a failure listed twice.
    for (FC::FailureID id : { FC::FailureNoCoffee, FC::FailureNoCups7oz }) {
        QString const name = machine()->failure(id)->translatedName();
        QVERIFY(!name.isEmpty());
        QVERIFY2(lines.filter(name).size() == 1, qPrintable(lines.join('\n')));
    }
    QVERIFY(RootWindowFixture::isShown(rootLine("activeFailuresInfo")));
    QVERIFY(m_root->click(rootLine("activeFailuresLink")));
    QCOMPARE(m_pages->tree()->currentItem(), m_pages->entry(MenuItem::ActionActiveFailure));
}

void TestTechnicalRootPages::maintenance()
{
    Maintenance *maintenance = m_root->guiManager()->serviceMenuModule()->maintenance();
    MachineSettings *settings = configuration()->machineSettings();
    bool const enabled = maintenance->maintenanceEnable();
    bool const tossaniEnabled = maintenance->maintenanceTossaniEnable();
    int const count = settings->maintenanceCount();
    int const time = settings->maintenanceTime();
    int const tossaniCount = settings->maintenanceTossaniCount();
    auto restore = qScopeGuard([=] {
        maintenance->setMaintenanceEnable(enabled);
        maintenance->setMaintenanceTossaniEnable(tossaniEnabled);
        settings->setMaintenanceCount(count);
        settings->setMaintenanceTime(time);
        settings->setMaintenanceTossaniCount(tossaniCount);
        machine()->setTossaniErogationCount(0);
    });
    // Both reminders start switched off, whatever the configuration holds, so that their lines are
    // hidden at first.
    maintenance->setMaintenanceEnable(false);
    maintenance->setMaintenanceTossaniEnable(false);
    // These two lines use day/month/two-digit year with the time, so 30 November 2026, 7:05
    // becomes "30/11/26 07:05"; the installation date has another format.
    machine()->setLastCleaningTime(QDateTime(QDate(2026, 11, 30), QTime(7, 5)));
    machine()->setLastMaintenanceTime(QDateTime(QDate(2026, 10, 2), QTime(18, 40)));
    machine()->setErogationCount(321);
    QVERIFY(openRootPage());
    QCOMPARE(text(rootLine("lastCleaningLine")), QStringLiteral("Last cleaning: 30/11/26 07:05"));
    QCOMPARE(text(rootLine("lastMaintenanceLine")), QStringLiteral("Last maintenance: 02/10/26 18:40"));
    QCOMPARE(text(rootLine("erogationsLine")), QStringLiteral("Erogations since last maintenance: 321"));
    QVERIFY(!RootWindowFixture::isShown(rootLine("nextMaintenanceLine")));
    QVERIFY(!RootWindowFixture::isShown(rootLine("nextTossaniMaintenanceLine")));

    settings->setMaintenanceCount(500);
    settings->setMaintenanceTime(30);
    maintenance->setMaintenanceEnable(true);
    QVERIFY(RootWindowFixture::isShown(rootLine("nextMaintenanceLine")));
    // This line shows the configured limits and not what is left of them: it says 500 although 321
    // erogations are already counted.
    QCOMPARE(text(rootLine("nextMaintenanceLine")), QStringLiteral("Next maintenance: 500 beverages or 30 days"));

    settings->setMaintenanceTossaniCount(100);
    machine()->setTossaniErogationCount(40);
    maintenance->setMaintenanceTossaniEnable(true);
    QVERIFY(RootWindowFixture::isShown(rootLine("nextTossaniMaintenanceLine")));
    // The filter's line, in contrast, shows the remainder: a limit of 100 less 40 erogations gives
    // 60.
    QCOMPARE(text(rootLine("nextTossaniMaintenanceLine")),
        QStringLiteral("Next Tossani Filter maintenance : 60 beverage(s)"));
    // Past the limit it stays at none.
    machine()->setTossaniErogationCount(140);
    // 100 less 140 would be -40; the line stops at 0 instead of showing a negative number.
    QCOMPARE(text(rootLine("nextTossaniMaintenanceLine")),
        QStringLiteral("Next Tossani Filter maintenance : 0 beverage(s)"));
}

// The energy class switch only for the standard VeltaMiravel circuit without a cold-water unit.
void TestTechnicalRootPages::classAPlusButton_data()
{
    // The circuit is carried as an int, the type that QFETCH asks for in the test, so the enum
    // values are cast in the rows.
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("coldWater");
    QTest::addColumn<bool>("shown");
    QTest::newRow("VeltaMiravel STD") << int(Machine::VeltaMiravelSTD) << false << true;
    // Differs from the first row only in the cold-water unit, which alone is enough to hide the
    // button.
    QTest::newRow("VeltaMiravel STD with cold water") << int(Machine::VeltaMiravelSTD) << true << false;
    QTest::newRow("VeltaMiravel Plus") << int(Machine::VeltaMiravelPlus) << false << false;
    QTest::newRow("NewFenzo STD") << int(Machine::NewFenzoSTD) << false << false;
}

void TestTechnicalRootPages::classAPlusButton()
{
    QFETCH(int, circuit);
    QFETCH(bool, coldWater);
    QFETCH(bool, shown);
    QVERIFY(m_pages->load(m_linksDefinition.constData()));
    PhysicalMachine *physical = configuration()->physicalMachine();
    int const wasCircuit = machine()->hydraulicCircuit();
    bool const hadColdWater = physical->hasColdWaterUnit();
    auto restore = qScopeGuard([=] {
        machine()->setHydraulicCircuit(wasCircuit);
        physical->setHasColdWaterUnit(hadColdWater);
    });
    // Circuit and cold-water unit are set before the page opens; the check covers the state on
    // opening, not a change while it shows.
    machine()->setHydraulicCircuit(circuit);
    physical->setHasColdWaterUnit(coldWater);
    QVERIFY(openRootPage());
    QQuickItem *button = rootLine("classAPlusButton");
    QCOMPARE(RootWindowFixture::isShown(button), shown);
    // Rows with a hidden button end here, as there is nothing to tap; the guard still restores the
    // machine.
    if (!shown)
        return;
    QCOMPARE(text(button), QStringLiteral("Class A+"));
    QCOMPARE(
        button->property("iconSource").toUrl(), QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/images/white/icon_eco.png")));
    QVERIFY(m_root->click(button));
    QCOMPARE(m_pages->tree()->currentItem(), m_pages->entry(MenuItem::ActionClassAPlusSetting));
}

void TestTechnicalRootPages::favoritesButton()
{
    // The button's target page exists only in the links definition, so that one is loaded before
    // the page opens.
    QVERIFY(m_pages->load(m_linksDefinition.constData()));
    QVERIFY(openRootPage());
    QQuickItem *button = rootLine("favoritesButton");
    QCOMPARE(text(button), QStringLiteral("Favorites"));
    QCOMPARE(button->property("iconSource").toUrl(), QUrl(QStringLiteral("qrc:/icon_favoritesON.png")));
    QVERIFY(m_root->click(button));
    QCOMPARE(m_pages->tree()->currentItem(), m_pages->entry(MenuItem::ActionShowActiveFav));
}

void TestTechnicalRootPages::cleaningButtonsShowTheirNames_data()
{
    // "key" is the name the button is looked up by, "name" the text the user must be able to read
    // in full.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("complete") << "completeRinsing"
                              << "Complete Rinsing";
    QTest::newRow("espresso") << "espressoRinsing"
                              << "Espresso Rinsing";
    QTest::newRow("mixer") << "mixerRinsing"
                           << "Mixer Rinsing";
}

// The quick actions beside their icons: each name whole, in two lines or a smaller size.
void TestTechnicalRootPages::cleaningButtonsShowTheirNames()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QVERIFY(m_pages->load(m_linksDefinition.constData()));
    QVERIFY(openRootPage());
    // qPrintable() points into a temporary that lives until the end of this statement, long enough
    // for the lookup but not for keeping the pointer.
    QQuickItem *button = rootLine(qPrintable(key));
    QVERIFY(RootWindowFixture::isShown(button));
    QCOMPARE(text(button), name);
    // An elided QML text still reports its full string, so the comparison above cannot notice a
    // cut name. The label item inside the button is fetched for its "truncated" property, which
    // can.
    QObject *label = button->property("label").value<QObject *>();
    QVERIFY(label);
    QVERIFY2(!label->property("truncated").toBool(), qPrintable(name));
}

// The test class is defined in this source file, so moc's output for it has to be included at the
// end, after the class.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalRootPages)
#include "tst_technicalrootpages.moc"
