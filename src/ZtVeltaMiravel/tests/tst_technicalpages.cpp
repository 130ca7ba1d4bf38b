/*
 * Drives the technician menu inside the program's real root window and compares three things: what
 * a page shows, what the settings and the configuration file hold, and what messages the boards
 * were sent. One root window, one pages host and one message recorder are made once and shared by
 * all tests, so each test has to leave the configuration as it found it. A test opens a page by
 * its action, writes properties on named rows, calls the page's functions by name and waits for
 * the toast or the modified flag. Expected messages are built by the program's own protocol after
 * the save and then compared with the recorded ones. The clean-up after each test resets the
 * common machine flags and reloads the NewFenzo definition; anything else is put back by a scope
 * guard in the test itself.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "CanWords.h"
#include "SqliteShell.h"

#include "FailureCommonList.h"
#include "Path.h"
#include "ProgramModelSettings.h"
#include "SimpleCrypt.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "payment/Payment.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"
#include "sound/SoundEmitter.h"

#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanMessage.h"

#include "TimerScale.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

#include <memory>

using FC = FailureCommonList;
using Words = canwords::Words;

namespace {

// Short names for the host's definition sources. Compare them by text and not by pointer, as
// cleanup() does when it asks which definition is loaded.
char const *const NewFenzo = TechnicalPagesHost::NewFenzo;
char const *const VeltaMiravel = TechnicalPagesHost::VeltaMiravel;

// Every menu entry below the item, in the tree's order.
QList<MenuItem *> entriesBelow(QQuickItem *item)
{
    // Walks the visual children depth first, so an entry comes before the entries below it. An
    // item without children gives an empty list.
    QList<MenuItem *> entries;
    for (QQuickItem *child : item->childItems()) {
        if (auto *entry = qobject_cast<MenuItem *>(child))
            entries.append(entry);
        // Goes down into every child, not only into menu entries, so an entry wrapped in a plain
        // item is still found.
        entries.append(entriesBelow(child));
    }
    return entries;
}

// Gathers the actions into a set, because the callers only ask whether an action is present.
// Entries that share an action collapse into one, so the set's size must not be used as a count of
// entries.
QSet<int> actionsOf(QList<MenuItem *> const &entries)
{
    QSet<int> actions;
    for (MenuItem const *entry : entries)
        actions.insert(entry->action());
    return actions;
}

} // namespace

// The family's technician menu: the two definitions and the family's pages in the program's root window, on the
// simulated actuator board; a page's save is judged by the messages the board receives and the settings stored.
class TestTechnicalPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots by their names: initTestCase() and cleanupTestCase() once around
    // everything, init() and cleanup() around each test and again around each data row. A slot
    // ending in _data feeds the test of the same name and is not run as a test.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void definitions_data();
    void definitions();
    void styleAndCustomisationKeys();
    void customisationPageShowsTheFile();
    void customisationSave();
    void availability_data();
    void availability();
    void branchPipeFollowsTheModel();
    void lightsSave();
    void preDeliverySwitchesTheBoostOff();
    void preDeliveryFailedSaveReverts();
    void boardPushesOnSave_data();
    void boardPushesOnSave();
    void refusedSave_data();
    void refusedSave();
    void cupCarrierMoves();
    void cupDispenserConstraints();
    void cupDispenserOverrulesRecipeCupChoices_data();
    void cupDispenserOverrulesRecipeCupChoices();
    void boilerSave();
    void cupSensorsAskBeforeErasingOwnCups();
    void cupSensorsSave();
    void loyaltyHiddenWithoutSupport();
    void componentTests();
    void outputTestsSoundTheBuzzer();
    void outputTestsDriveTheBoard_data();
    void outputTestsDriveTheBoard();
    void boilerFillingFollowsTheEmptyBoilerStates_data();
    void boilerFillingFollowsTheEmptyBoilerStates();
    void boilerFillingWarnsWhenHot();
    void blinkButton();
    void canisterFilling_data();
    void canisterFilling();

private:
    // Builds a small QML item in the running window. The caller owns the result through the
    // pointer; it is null when the QML did not load or its root is not a visual item.
    std::unique_ptr<QQuickItem> create(QByteArray const &qml, QString const &name);
    // Loads the definition into the host; false when it did not load.
    bool loadDefinition(char const *source) { return m_pages->load(source); }
    // These helpers ask the host or the root window on every call and keep nothing, so they follow
    // a change of definition. entry() gives null for an action that the loaded tree does not have,
    // and some tests rely on that.
    ServiceMenuTree *tree() const { return m_pages->tree(); }
    QQuickItem *definition() const { return m_pages->definition(); }
    MenuItem *entry(int action) const { return m_pages->entry(action); }
    // Opens the page of that action and gives its loaded body.
    QQuickItem *open(int action) { return m_pages->open(action); }
    // Shows the page and the entries above it, as the menu frame shows the current page.
    void showPage(int action) { m_pages->showPage(action); }
    QQuickItem *body(int action) const { return m_pages->body(action); }
    QString toast() const { return m_pages->toast(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    ErogationManager *manager() const { return m_root->machine()->erogationManager(); }
    // What the outside judge reads in the configuration group file as it is now (deciphered into a copy).
    QString stored(QString const &sql) { return m_pages->stored(sql); }
    // The messages sent to the boards since the last call, as their command and words.
    Words takeSent() { return m_sent->take(); }

    // The pages host is built on a reference to the root window, so the root window has to be made
    // first and released last.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<canwords::SentMessages> m_sent;
};

void TestTechnicalPages::initTestCase()
{
    // The root window must have started before anything else here, since configuration(),
    // manager() and the pages host all reach the program through it. When a check fails in this
    // function, Qt Test runs none of the tests.
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    // The menu as the factory user opens it where the configuration switches the access codes off.
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // The recorder is checked for listening at once. Otherwise an empty record later on could mean
    // either that nothing was sent or that nobody was listening.
    m_sent = std::make_unique<canwords::SentMessages>();
    QVERIFY(m_sent->listening());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(NewFenzo), qPrintable(m_pages->error()));
    // Loading the menu must not have raised a single warning. Checking it here keeps a loading
    // problem from being blamed on the first test.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPages::cleanupTestCase()
{
    // The host goes before the root window it refers to; the other order would leave it with a
    // dangling reference while it is destroyed.
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalPages::init()
{
    // Logs in again before every test and every data row, so no test depends on the user an
    // earlier one left behind. The record is emptied afterwards, which also drops whatever the
    // login or the previous test sent.
    QVERIFY(tree()->logWithUserId(TechnicalUser::Factory));
    takeSent();
}

void TestTechnicalPages::cleanup()
{
    // Runs after failed tests too. Because these two flags and the board failure are reset here, a
    // test may change them without a guard of its own. The cup carrier setting is not among them,
    // so each test that changes it restores it itself.
    PhysicalMachine *physical = configuration()->physicalMachine();
    physical->setIsSemiautomatic(false);
    physical->setHasMulticup(false);
    m_root->machine()->setFailure(FC::FailureActuatorBoard, 0);
    // Reloads only when a test left another definition behind, which saves loading the whole tree
    // after every test. Without it the following test would look for NewFenzo pages in the wrong
    // tree.
    if (definition() && QString::fromLatin1(NewFenzo) != m_pages->source())
        QVERIFY(loadDefinition(NewFenzo));
    // A warning raised at any moment of the test makes that test fail, even if all its own checks
    // passed.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

std::unique_ptr<QQuickItem> TestTechnicalPages::create(QByteArray const &qml, QString const &name)
{
    // The component uses the window's own engine and context, so the program's context properties
    // and image providers are available to the item just as they are to the real pages.
    QQuickWindow *window = m_root->window();
    QQmlComponent component(qmlEngine(window));
    // Among the family's technician files, so that their names resolve as they do for the definitions.
    component.setData(qml, QUrl(QStringLiteral("qrc:/qml/Technical/") + name));
    // The cast also turns a root object that is not a visual item into null, so the one check
    // below covers both a QML error and a wrong kind of root.
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create(qmlContext(window))));
    if (!item) {
        qWarning("%s", qPrintable(component.errorString()));
        return item;
    }
    // This sets the visual parent only, which lets the item be shown in the window. Its lifetime
    // still belongs to the returned pointer.
    item->setParentItem(m_root->mainItem());
    // Lets pending events run, so the caller reads the item after its start-up work and not in the
    // middle of it.
    RootWindowFixture::processEvents();
    return item;
}

void TestTechnicalPages::definitions_data()
{
    using M = MenuItem;
    // The values streamed into a row must follow the order of these columns. The number of menus
    // counts only the entries directly below the root, not the whole tree.
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("menus");
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<QList<int>>("absent");
    // Each list serves twice: what one model must have is exactly what the other must not have. A
    // page added to one model only belongs in that model's list, and both rows then check it.
    QList<int> const newFenzoOnly { M::ActionCupCarrierSettings, M::ActionVacuumSettingsView, M::ActionSolidWasteEmpty,
        M::ActionSolidWasteSettings };
    QList<int> const veltaMiravelOnly { M::ActionBranchPipeSettings, M::ActionTeaBrewerSettings,
        M::ActionTestProcedures, M::ActionManualQRCode, M::ActionManualQRCodeSettings, M::ActionDocumentation };
    QTest::newRow("NewFenzo") << NewFenzo << 12 << newFenzoOnly << veltaMiravelOnly;
    QTest::newRow("VeltaMiravel") << VeltaMiravel << 13 << veltaMiravelOnly << newFenzoOnly;
}

// Every entry has its number and is found again by it and by its action; the family's pages are in both trees, the
// model's own in one only.
void TestTechnicalPages::definitions()
{
    QFETCH(QString, source);
    QFETCH(int, menus);
    QFETCH(QList<int>, present);
    QFETCH(QList<int>, absent);
    QVERIFY(loadDefinition(qPrintable(source)));
    QList<MenuItem *> const entries = entriesBelow(definition());
    // A floor, not an exact count. The loop below would pass without checking anything if the tree
    // came up empty or only partly loaded.
    QVERIFY(entries.size() > 150);
    QSet<QString> indices;
    for (MenuItem *item : entries) {
        QString const index = item->hierarchyIndex();
        // The index is a dotted path, so it is split and each part is looked at. An entry without
        // a number fails, and so does everything below it: "2.-1.4" is refused because of its
        // middle part.
        QVERIFY2(!index.split(QLatin1Char('.')).contains(QStringLiteral("-1")), qPrintable(item->title()));
        QVERIFY2(!indices.contains(index), qPrintable(index));
        indices.insert(index);
        // The lookup must lead back to the very same object. Together with the check for
        // duplicates this makes the index a unique key for the entry.
        QCOMPARE(tree()->itemFromHierarchy(index), item);
        QVERIFY2(!item->title().isEmpty(), qPrintable(index));
        QVERIFY2(item->action() != MenuItem::ActionUndefined, qPrintable(item->title()));
    }
    // Counts the first level only: 12 menus for NewFenzo and 13 for VeltaMiravel.
    QCOMPARE(tree()->menuChildren().size(), menus);
    QCOMPARE(tree()->itemFromHierarchy(QStringLiteral("0"))->action(), MenuItem::ActionRoot);
    QSet<int> const actions = actionsOf(entries);
    // Both directions are needed. The first loop alone would accept a tree that carries the pages
    // of both models.
    for (int action : present)
        QVERIFY2(actions.contains(action), qPrintable(QString::number(action)));
    for (int action : absent)
        QVERIFY2(!actions.contains(action), qPrintable(QString::number(action)));
    // The family's own pages, each reached by its action with its body loaded.
    for (int action : { MenuItem::ActionLightsSettings, MenuItem::ActionPreDeliveringSettings,
             MenuItem::ActionCupSensorSettings, MenuItem::ActionBoilerParameters, MenuItem::ActionModifyGuiCustos,
             MenuItem::ActionTestMachineOutputs, MenuItem::ActionTestMachineAllOutputs }) {
        // Having the entry in the tree is not enough. The page must open with a body, and the tree
        // must then stand on that entry, which shows that opening by action and navigation agree.
        QVERIFY2(open(action), qPrintable(QString::number(action)));
        QCOMPARE(tree()->currentItem(), entry(action));
    }
    // The configuration selection the frame opens without a configuration.
    QVERIFY(entry(MenuItem::ActionSelect));
}

void TestTechnicalPages::styleAndCustomisationKeys()
{
    // A context property that is missing gives an invalid variant and so a null pointer here. The
    // check below then fails cleanly before anything is read through it.
    QObject *style = m_root->environment()->rootContext()->contextProperty("techStyle").value<QObject *>();
    QVERIFY(style);
    QCOMPARE(style->property("buttonColor").value<QColor>(), QColor("#737D8C"));
    QCOMPARE(style->property("buttonCheckedColor").value<QColor>(), QColor("#5C636D"));
    QCOMPARE(style->property("buttonDisabledColor").value<QColor>(), QColor("#A0A0A0"));
    // With a factor of 1.5 the pixel size of 45 checked below corresponds to 30 before scaling, so
    // a changed factor breaks both checks.
    QCOMPARE(style->property("fontScaleFactor").toReal(), 1.5);
    // The scaled sizes follow the factor.
    QCOMPARE(style->property("body1FontPixelSize").toInt(), 45);

    QQuickItem *page = open(MenuItem::ActionModifyGuiCustos);
    QVERIFY(page);
    // The object name pins down which page answers to this action. The action alone would also be
    // satisfied by another page registered under it.
    QCOMPARE(entry(MenuItem::ActionModifyGuiCustos)->objectName(), QStringLiteral("veltaMiravelGuiCustomModify"));
    // Each key is also the ending of a row's name, as in "customImage_ownCup". Renaming a key in
    // the page without this list, or the other way round, shows up as a missing row.
    QStringList const keys { "applicationLogo", "background", "paginationArrowLeft", "paginationArrowRight",
        "smallArrowLeft", "smallArrowRight", "enterWebPages", "leaveWebPages", "ownCup" };
    for (QString const &key : keys)
        QVERIFY2(RootWindowFixture::itemIn(page, QStringLiteral("customImage_") + key), qPrintable(key));
    QCOMPARE(RootWindowFixture::itemIn(page, QStringLiteral("customImage_paginationArrowLeft"))->property("text"),
        QVariant(QStringLiteral("76 x 76")));
    QCOMPARE(RootWindowFixture::itemIn(page, QStringLiteral("customImage_smallArrowLeft"))->property("text"),
        QVariant(QStringLiteral("34 x 45")));
}

void TestTechnicalPages::availability_data()
{
    using M = MenuItem;
    // The condition is a list of words that the test searches for, so one row can combine several:
    // "carrier semiautomatic" sets both. An empty condition means a machine without failure,
    // multicup or cup carrier.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("refusal");
    // The refusals are compared as whole texts, so a change of wording on the page has to be made
    // here as well.
    QString const board = QStringLiteral("Not available because of Machine control board error");
    QString const multicup = QStringLiteral("Can't change cup sensor properties when multicup kit is enabled");
    QTest::newRow("lights") << int(M::ActionLightsSettings) << "" << true << false << "";
    QTest::newRow("lights, board failure") << int(M::ActionLightsSettings) << "board" << true << false << "";
    QTest::newRow("component tests") << int(M::ActionTestMachineOutputs) << "" << true << false << "";
    // The same failure that leaves the lights page available closes the two test pages, which need
    // the board to act.
    QTest::newRow("component tests, board failure")
        << int(M::ActionTestMachineOutputs) << "board" << false << false << board;
    QTest::newRow("output tests, board failure")
        << int(M::ActionTestMachineAllOutputs) << "board" << false << false << board;
    // Two reasons can apply to this page at once, because the tests run on the simulated board.
    // The next row shows which one wins: with a board failure present, the failure is the reason
    // given.
    QTest::newRow("boiler filling, simulated board")
        << int(M::ActionFillEmptyBoiler) << "" << false << false << "Not allowed with simulation actuator board";
    QTest::newRow("boiler filling, board failure")
        << int(M::ActionFillEmptyBoiler) << "board" << false << false << board;
    QTest::newRow("cup sensors") << int(M::ActionCupSensorSettings) << "" << true << false << "";
    QTest::newRow("cup sensors, multicup")
        << int(M::ActionCupSensorSettings) << "multicup" << false << false << multicup;
    QTest::newRow("cup dispenser") << int(M::ActionCupDispenserSettings) << "" << true << false << "";
    // Available and hidden are separate answers. A semi-automatic machine hides the page, yet the
    // page reports itself as available and has no refusal to show.
    QTest::newRow("cup dispenser, semi-automatic")
        << int(M::ActionCupDispenserSettings) << "semiautomatic" << true << true << "";
    QTest::newRow("cup carrier, no carrier") << int(M::ActionCupCarrierSettings) << "" << true << true << "";
    QTest::newRow("cup carrier") << int(M::ActionCupCarrierSettings) << "carrier" << true << false << "";
    QTest::newRow("cup carrier, semi-automatic")
        << int(M::ActionCupCarrierSettings) << "carrier semiautomatic" << true << true << "";
    QTest::newRow("pre-delivery") << int(M::ActionPreDeliveringSettings) << "" << true << false << "";
    QTest::newRow("boiler") << int(M::ActionBoilerParameters) << "" << true << false << "";
}

// What makes a page unavailable or hidden, and the reason the technician reads when touching it.
void TestTechnicalPages::availability()
{
    QFETCH(int, action);
    QFETCH(QString, condition);
    QFETCH(bool, available);
    QFETCH(bool, hidden);
    QFETCH(QString, refusal);
    PhysicalMachine *physical = configuration()->physicalMachine();
    // The carrier flag belongs to the model settings, which cleanup() does not touch, so the guard
    // puts it back even when a check below returns early.
    bool const carrier = m_root->settings()->hasCupCarrier();
    auto restore = qScopeGuard([this, carrier] { m_root->settings()->setHasCupCarrier(carrier); });
    if (condition.contains(QLatin1String("board")))
        m_root->machine()->setFailure(FC::FailureActuatorBoard, 1);
    if (condition.contains(QLatin1String("multicup")))
        physical->setHasMulticup(true);
    if (condition.contains(QLatin1String("semiautomatic")))
        physical->setIsSemiautomatic(true);
    // Set in every row, also to false, so the result does not depend on what the configured model
    // happens to have. For "carrier semiautomatic" it is true, for an empty condition false.
    m_root->settings()->setHasCupCarrier(condition.contains(QLatin1String("carrier")));
    // The conditions were changed directly in the objects. Pending events get their turn before
    // the page's state is read.
    RootWindowFixture::processEvents();
    MenuItem *page = entry(action);
    QVERIFY(page);
    QCOMPARE(page->availabilityCondition(), available);
    QCOMPARE(page->isHidden(), hidden);
    // The toast text may still be the one from an earlier row, so it counts only if the spy saw a
    // change. A page that is available must stay silent, which reads as an empty text and matches
    // the empty refusal.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    page->availabilityError();
    QCOMPARE(toasts.isEmpty() ? QString() : toast(), refusal);
}

namespace {

// The row of that name in the page's body, and its control values.
QQuickItem *row(QQuickItem *body, char const *name)
{
    // Gives null when the page has no row of that name. Callers that use the result directly rely
    // on the row being there.
    return RootWindowFixture::itemIn(body, QString::fromLatin1(name));
}

void setChecked(QQuickItem *body, char const *name, bool checked)
{
    // A failed check here leaves only this helper. The test is marked as failed but goes on in the
    // caller, so its later checks may fail as a consequence.
    QQuickItem *item = row(body, name);
    QVERIFY2(item, name);
    item->setProperty("checked", checked);
}

void setValue(QQuickItem *body, char const *name, qreal value)
{
    QQuickItem *item = row(body, name);
    QVERIFY2(item, name);
    item->setProperty("value", value);
}

// The page's function is written in QML, so it is called by name. Nothing comes back from here:
// the outcome is seen through the toast, the modified flag, the settings and the messages sent.
void save(QQuickItem *body) { QMetaObject::invokeMethod(body, "save"); }

// Brings messages built by the protocol into the same form as the recorded ones, command and
// words, so the two lists can be compared directly.
Words wordsOf(QList<CanMessage *> messages) { return canwords::takeWithCommand(messages); }

// Order, repetition and extra messages do not matter: two equal expected messages are satisfied by
// one sent. An empty expectation gives true, so a test that needs proof first checks that it
// expects something. Where nothing else may be sent, the tests compare the lists exactly instead.
bool containsAll(Words const &sent, Words const &expected)
{
    for (QList<int> const &message : expected) {
        if (!sent.contains(message))
            return false;
    }
    return true;
}

} // namespace

// The page shows the stored file, read when it opens, and its save keeps the file's pictures.
void TestTechnicalPages::customisationPageShowsTheFile()
{
    auto *customization
        = m_root->environment()->rootContext()->contextProperty("guiCustomization").value<GuiCustomization *>();
    QVERIFY(customization);
    QString const path
        = QDir(Path::instance()->customizationFolderPath()).filePath(customization->customizationFileName());
    // The test writes its own file at this path and deletes it at the end, so it stops at once if
    // a file is already there.
    QVERIFY(!QFile::exists(path));
    QString const colour = customization->property("darkColor1").toString();
    int const size = customization->property("title1Size").toInt();
    QString const logo = customization->property("logoSource").toString();
    // The page loads the test's file into the customisation object shared by the whole program.
    // Removing the file would not undo that, so the three properties are put back one by one.
    auto restore = qScopeGuard([customization, path, colour, size, logo] {
        customization->setProperty("darkColor1", colour);
        customization->setProperty("title1Size", size);
        customization->setProperty("logoSource", logo);
        QFile::remove(path);
    });
    // A minimal file in the stored format: the JSON section, the separator line, then for each
    // picture one line with its name and one with its data in Base64. The size is a string in the
    // JSON, though the page shows it as a number.
    QByteArray text = "{\n    \"application_logo\": \"Kept.png\",\n    \"darkColor1\": \"#123456\",\n"
                      "    \"titleSize1\": \"30\"\n}\n#EndJson\n{\"name\":\"Kept.png\"}\n"
        + QByteArray("kept picture").toBase64() + "\n";
    // The package hands its key over at start; here the plain one, so the file's pictures are read as written.
    if (customization->encryptionState() == GuiCustomization::EncryptionNotYetKnown)
        customization->setEncryptionKey(0);
    if (customization->encryptionKey() != 0)
        text = SimpleCrypt(customization->encryptionKey()).encryptToByteArray(text);
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The second half runs only if the file opened. Comparing the count of bytes catches a short
    // write, which would otherwise look like a reading fault in the page.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    // Closing writes out the buffered text. The page reads the file through another handle and
    // could find it empty or cut off before that.
    file.close();

    QQuickItem *page = open(MenuItem::ActionModifyGuiCustos);
    QVERIFY(page);
    // These are the file's values, though the shared object still held the earlier ones a moment
    // ago. They can only be here because opening the page read the file.
    QCOMPARE(row(page, "customColor_titles")->property("textFieldText").toString(), QStringLiteral("#123456"));
    QCOMPARE(row(page, "customSize_titles")->property("value").toInt(), 30);
    // One more than the file's 30, so the value found after the save must come from the edit and
    // not from reading the file again.
    setValue(page, "customSize_titles", 31);
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    save(page);
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(toast(), QStringLiteral("Save successful"));
    QCOMPARE(customization->property("title1Size").toInt(), 31);
    // The file names the picture plainly as "Kept.png", while the property holds an address for
    // the program's image provider. The save must cope with that form without taking it for a file
    // on disk.
    QCOMPARE(customization->property("logoSource").toString(), QStringLiteral("image://customizations/Kept.png"));
    // The picture was never touched on the page, so finding its bytes unchanged shows that saving
    // a size does not drop the pictures.
    QCOMPARE(QByteArray::fromBase64(customization->getImage(QStringLiteral("Kept.png"))), QByteArray("kept picture"));
}

// The text groups' colours and sizes go into the customisation file the configuration names, its JSON section
// then "#EndJson" and the pictures' entries, and are read back from it.
void TestTechnicalPages::customisationSave()
{
    auto *customization
        = m_root->environment()->rootContext()->contextProperty("guiCustomization").value<GuiCustomization *>();
    QVERIFY(customization);
    QString const path
        = QDir(Path::instance()->customizationFolderPath()).filePath(customization->customizationFileName());
    // The configuration may leave the file name empty; the customisation then falls back to a
    // fixed name.
    QCOMPARE(customization->customizationFileName(),
        configuration()->generalSettings()->customizationFile().isEmpty()
            ? QStringLiteral("veltamiravel.json")
            : configuration()->generalSettings()->customizationFile());
    QFile file(path);
    // Opening for reading fails when there is no file, so this one call tells whether a file
    // existed and also gives access to its content for the later restore.
    bool const existed = file.open(QIODevice::ReadOnly);
    QByteArray const before = existed ? file.readAll() : QByteArray();
    file.close();
    QString const colour = customization->property("darkColor1").toString();
    int const size = customization->property("title1Size").toInt();
    // The guard runs on every way out, including a failed check. It deletes the test's file and
    // writes the old bytes back only if there was a file before, so a missing file is missing
    // again afterwards. The properties are reset separately because the object keeps them in
    // memory.
    auto restore = qScopeGuard([customization, path, existed, before, colour, size] {
        customization->setProperty("darkColor1", colour);
        customization->setProperty("title1Size", size);
        QFile::remove(path);
        QFile file(path);
        if (existed && file.open(QIODevice::WriteOnly))
            file.write(before);
    });
    QQuickItem *page = open(MenuItem::ActionModifyGuiCustos);
    QVERIFY(page);
    QQuickItem *colourRow = row(page, "customColor_titles");
    QVERIFY(colourRow);
    QCOMPARE(colourRow->property("textFieldText").toString(), colour);
    // What is not a colour is refused before anything is written.
    colourRow->setProperty("textFieldText", QStringLiteral("#AB12C"));
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    save(page);
    QTRY_VERIFY(!toasts.isEmpty());
    // The rejected text has five hexadecimal digits, which is no form of a colour. The six digits
    // entered further down are one. The message repeats the text as it was typed.
    QCOMPARE(toast(), QStringLiteral("Invalid colour: #AB12C"));
    // A refused save must neither create the file nor change the colour in memory.
    QCOMPARE(QFile::exists(path), existed);
    QCOMPARE(customization->property("darkColor1").toString(), colour);
    // Without this the next wait would end at once on the toast of the refused save.
    toasts.clear();
    colourRow->setProperty("textFieldText", QStringLiteral("#AB12CD"));
    setValue(page, "customSize_titles", 44);
    QVERIFY(page->property("modified").toBool());
    save(page);
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(toast(), QStringLiteral("Save successful"));
    QVERIFY(!page->property("modified").toBool());

    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    if (customization->encryptionKey() != 0)
        text = SimpleCrypt(customization->encryptionKey()).decryptToByteArray(text);
    // The file is taken apart by lines. The position must be above zero: a missing separator gives
    // -1, and a separator on the first line would mean an empty JSON section.
    QList<QByteArray> const lines = text.split('\n');
    int const separator = lines.indexOf("#EndJson");
    QVERIFY2(separator > 0, text.constData());
    QJsonObject const json = QJsonDocument::fromJson(lines.mid(0, separator).join('\n')).object();
    // The colour was typed in capitals and is stored in small letters, so it went through a colour
    // value and was not copied as text.
    QCOMPARE(json.value(QStringLiteral("darkColor1")).toString(), QStringLiteral("#ab12cd"));
    QCOMPARE(json.value(QStringLiteral("titleSize1")).toString(), QStringLiteral("44"));
    // The test never edits this size. Finding it in the file shows that a save writes values
    // beyond the ones changed on the page.
    QCOMPARE(json.value(QStringLiteral("bodySize9")).toString(), QStringLiteral("20"));
    // Fifteen pictures, each a name line and a data line.
    QCOMPARE(lines.size() - separator - 2, 30);
    // The first line after the separator must be a JSON object carrying the picture's name. With
    // the separator at index 50, thirty picture lines take 51 to 80 and the final line break
    // leaves an empty piece at 81, so 82 - 50 - 2 gives the 30 checked above.
    QVERIFY(QJsonDocument::fromJson(lines.at(separator + 1)).object().contains(QStringLiteral("name")));

    // Read back into a customisation of its own.
    GuiCustomization fresh;
    // The key has to be in place before the reload, since the reload needs it to read what the
    // other object wrote.
    fresh.setEncryptionKey(customization->encryptionKey());
    QVERIFY(fresh.reload(true, true));
    QCOMPARE(fresh.property("darkColor1").toString(), QStringLiteral("#ab12cd"));
    QCOMPARE(fresh.property("title1Size").toInt(), 44);
    QCOMPARE(fresh.property("body9Size").toInt(), 20);
    // The page shows what is stored.
    customization->setProperty("darkColor1", QStringLiteral("#000000"));
    // The colour in memory was made black just before, so a correct value after the reload can
    // only come from the file.
    QVERIFY(customization->reload(true, true));
    // The page is already open and would not read its values again by itself, so its start
    // function is called once more.
    QMetaObject::invokeMethod(page, "init");
    QCOMPARE(colourRow->property("textFieldText").toString(), QStringLiteral("#ab12cd"));

    // A picture chosen from a file is stored with it, and kept by the next save that names it in the file.
    // Pictures are taken only from the machine's own folders (USB stick, images, downloads).
    QDir().mkpath(Path::instance()->imagesFolderPath());
    QString const picture = QDir(Path::instance()->imagesFolderPath()).filePath(QStringLiteral("Logo.png"));
    // The bytes only have to survive unchanged; they are not a valid image. The hexadecimal escape
    // ends before the P, which is not a hexadecimal digit, so the first byte is 0x89 followed by
    // the readable text.
    QByteArray const bytes("\x89PNG picture bytes");
    QFile pictureFile(picture);
    QVERIFY(pictureFile.open(QIODevice::WriteOnly) && pictureFile.write(bytes) == bytes.size());
    pictureFile.close();
    fresh.setProperty("logoSource", QUrl::fromLocalFile(picture).toString());
    QVERIFY(fresh.save());
    // With the picture's own file gone, whatever the object shows from here on must come from the
    // customisation file.
    QVERIFY(QFile::remove(picture));
    QVERIFY(fresh.reload(true, true));
    QCOMPARE(fresh.property("logoSource").toString(), QStringLiteral("image://customizations/Logo.png"));
    // Now the property names the stored picture and no longer a path, so this save has to carry
    // the bytes over from the customisation itself. The last check compares them with the bytes
    // written at the start.
    QVERIFY(fresh.save());
    QCOMPARE(QByteArray::fromBase64(fresh.getImage(QStringLiteral("Logo.png"))), bytes);
}

// The branch pipe's page is in the VeltaMiravel tree only, and shown only where the model has the pipe.
void TestTechnicalPages::branchPipeFollowsTheModel()
{
    // The NewFenzo definition is loaded at this point, as cleanup() ensures between tests, and its
    // tree gives no entry for this action.
    QVERIFY(!entry(MenuItem::ActionBranchPipeSettings));
    QVERIFY(loadDefinition(VeltaMiravel));
    MenuItem *pipe = entry(MenuItem::ActionBranchPipeSettings);
    QVERIFY(pipe);
    // A model without the pipe hides the page, but the page still counts as available. The check
    // follows the configured model and does not assume one.
    QCOMPARE(pipe->isHidden(), !m_root->settings()->hasBranchPipe());
    QVERIFY(pipe->availabilityCondition());
    QVERIFY(!entry(MenuItem::ActionCupCarrierSettings));
}

// The lights go into the configuration's lights row and the UVC light to the board; the cup and UVC lights hide
// each other.
void TestTechnicalPages::lightsSave()
{
    // The test works from whatever the configuration holds: it reads the three switches, saves the
    // opposite and saves the first values again at the end.
    QQuickItem *page = open(MenuItem::ActionLightsSettings);
    QVERIFY(page);
    bool const door = row(page, "doorLightOutOfService")->property("checked").toBool();
    // The door light's row only where the model has one.
    bool const doorLight = m_root->settings()->hasDoorLight();
    QCOMPARE(row(page, "doorLightOutOfService")->isVisible(), doorLight);
    bool const cup = row(page, "cupLights")->property("checked").toBool();
    bool const uvc = row(page, "uvcLights")->property("checked").toBool();
    // Each row is visible only while the other light is off. With both off both rows show, so the
    // technician can choose either one.
    QCOMPARE(row(page, "uvcLights")->isVisible(), !cup);
    QCOMPARE(row(page, "cupLights")->isVisible(), !uvc);
    // The UVC lights on (the cup lights off), or the other way round when they already are.
    bool const uvcOn = !uvc;
    // The two switches are always set to opposite values. If the UVC lights were off before, the
    // cup lights are switched off and the UVC lights on.
    setChecked(page, "cupLights", !uvcOn);
    setChecked(page, "uvcLights", uvcOn);
    setChecked(page, "doorLightOutOfService", !door);
    QCOMPARE(row(page, "cupLights")->isVisible(), !uvcOn);
    QVERIFY(page->property("modified").toBool());
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    // Opening the page may have sent messages of its own. Emptying the record here leaves only
    // those of the save.
    takeSent();
    save(page);
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(toast(), QStringLiteral("Lights settings saved"));
    QVERIFY(!page->property("modified").toBool());
    LightsSettings *lights = configuration()->machineSettings()->lightsSettings();
    // Switching the cup lights on means lit during dispensing only; this page's switch does not
    // lead to a permanent light.
    QCOMPARE(lights->cupLightSetting(),
        uvcOn ? LightsSettings::CupLightsAlwaysOff : LightsSettings::CupLightsOnOnlyDuringDispensing);
    QCOMPARE(lights->UVCLightSetting(), uvcOn);
    // The columns come back joined by bars. With the UVC lights on, a door light present and its
    // switch now on, the row reads "0|1|1". Without a door light the hidden switch must not be
    // stored, so the old door value is expected.
    QCOMPARE(stored(QStringLiteral("SELECT cup_light_state, door_light_state_in_out_of_service, uvc_light_state "
                                   "FROM Lights WHERE id_lights_settings = %1;")
                        .arg(lights->dbId())),
        QStringLiteral("%1|%2|%3").arg(uvcOn ? 0 : 1).arg(int(doorLight ? !door : door)).arg(int(uvcOn)));
    // Built after the save, so the protocol works from the settings the save has just changed.
    // Built earlier, it would describe the old ones.
    Words const expected = wordsOf(manager()->erogationProtocol()->createUvcLightParameter());
    QVERIFY(!expected.isEmpty());
    // Waits until the right number has arrived, then compares the whole list. Here, unlike with
    // containsAll(), an extra message or another order fails.
    QTRY_COMPARE(m_sent->sent().size(), expected.size());
    QCOMPARE(takeSent(), expected);
    // Back as it was.
    setChecked(page, "uvcLights", uvc);
    setChecked(page, "cupLights", cup);
    setChecked(page, "doorLightOutOfService", door);
    save(page);
    // The restoring save is awaited as well, so the test does not end while the changed lights are
    // still in force.
    QTRY_COMPARE(lights->UVCLightSetting(), uvc);
}

// Instant heating and the instant boost on the first instant exclude each other: the save switches the boost off.
void TestTechnicalPages::preDeliverySwitchesTheBoostOff()
{
    // Sets up the conflict first and stores it, so both the settings in memory and the file start
    // with the boost on.
    MachineSettings *settings = configuration()->machineSettings();
    settings->setBoostInstantType(MachineSettings::BoostOnFirstInstant);
    QVERIFY(configuration()->saveMachineSettings());
    QQuickItem *page = open(MenuItem::ActionPreDeliveringSettings);
    QVERIFY(page);
    bool const coldUnit = configuration()->physicalMachine()->hasColdWaterUnit();
    // The title and the cooling row must agree on the cold water unit, so both are judged by the
    // same flag.
    QCOMPARE(entry(MenuItem::ActionPreDeliveringSettings)->title(),
        coldUnit ? QStringLiteral("Pre-delivery heating, cooling, rinsing")
                 : QStringLiteral("Pre-delivery heating, rinsing"));
    QCOMPARE(row(page, "cooling")->isVisible(), coldUnit);
    setChecked(page, "instantHeating", true);
    setChecked(page, "whipperRinsing", true);
    takeSent();
    save(page);
    // Waits for the heating to arrive in the settings. The boost is read after that, when the save
    // has done its work.
    QTRY_VERIFY(settings->hotWaterHeating());
    QCOMPARE(settings->boostInstantType(), MachineSettings::BoostOffInstant);
    QVERIFY(settings->whippersRinsing());
    // Without the heating the boost stays as it is.
    settings->setBoostInstantType(MachineSettings::BoostOnFirstInstant);
    QVERIFY(configuration()->saveMachineSettings());
    setChecked(page, "instantHeating", false);
    save(page);
    // The boost was switched on again behind the open page. A save without heating must leave it
    // alone, which shows that the boost gives way to the heating and not to every save.
    QTRY_VERIFY(!settings->hotWaterHeating());
    QCOMPARE(settings->boostInstantType(), MachineSettings::BoostOnFirstInstant);
}

// When the boost cannot be switched off the save stops there: the boost is as it was, in memory and stored, the
// heating is not stored, the page keeps its values and the failure is told.
void TestTechnicalPages::preDeliveryFailedSaveReverts()
{
    // The boost is remembered before the test sets it, because the guard below has to restore the
    // earlier choice and not the one used for the test.
    MachineSettings *settings = configuration()->machineSettings();
    MachineSettings::BoostInstantType const boost = settings->boostInstantType();
    settings->setBoostInstantType(MachineSettings::BoostOnFirstInstant);
    QVERIFY(configuration()->saveMachineSettings());
    // Switches the heating off and passes the other switches through as they are. Ticking the
    // heating on the page is then a real change, and finding it off afterwards means something.
    QVERIFY(settings->preDeliveringSaveSettings(settings->hotWaterRinsing(), settings->whippersRinsing(), false,
        settings->coldWaterCooling(), settings->espressoWaterHeating()));
    ConfigurationGroupDatabase *database
        = m_root->environment()->configurationManager()->configurationGroup()->database();
    // Runs a statement on the program's own connection, the same one the save uses. The database
    // is told that the query is over whether it succeeded or not, and the caller gets the outcome.
    auto sql = [database](QString const &statement) {
        QSqlQuery query(database->db());
        bool const done = query.exec(statement);
        database->queryExecuted();
        return done;
    };
    // The trigger makes every update of this table fail while reading still works. It is added
    // only after the preparing saves, which would be refused as well.
    QVERIFY(sql(QStringLiteral("CREATE TRIGGER refuse_machine_settings BEFORE UPDATE ON Machine_Settings "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // The trigger goes first, or the save that restores the boost would be refused by it.
    auto restore = qScopeGuard([this, settings, sql, boost] {
        sql(QStringLiteral("DROP TRIGGER refuse_machine_settings"));
        settings->setBoostInstantType(boost);
        QVERIFY(configuration()->saveMachineSettings());
    });
    QQuickItem *page = open(MenuItem::ActionPreDeliveringSettings);
    QVERIFY(page);
    setChecked(page, "instantHeating", true);
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    // Clears the log so that the events read below belong to this save alone.
    m_root->clearLogs();
    save(page);
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(toast(), QStringLiteral("Save failed"));
    QCOMPARE(settings->boostInstantType(), MachineSettings::BoostOnFirstInstant);
    // Memory and file are checked separately: a save that reverted only one of them would leave
    // the machine behaving differently after a restart.
    QCOMPARE(stored(QStringLiteral("SELECT boiler_boost_instant_type FROM Machine_Settings "
                                   "WHERE id_machine_settings = %1;")
                        .arg(settings->dbId())),
        QString::number(int(MachineSettings::BoostOnFirstInstant)));
    QVERIFY(!settings->hotWaterHeating());
    QVERIFY(row(page, "instantHeating")->property("checked").toBool());
    QVERIFY(page->property("modified").toBool());
    QString const events = m_root->logs(LogLevel::Event).join(QLatin1Char('\n'));
    QVERIFY2(events.contains(QStringLiteral("Failed to save machine settings")), qPrintable(events));
    // The boost was not switched off, so the log must not say that it was.
    QVERIFY(!events.contains(QStringLiteral("Instant Boost disabled")));
    // Drops the unsaved tick, so a later test does not find the page still modified.
    QMetaObject::invokeMethod(page, "init");
}

void TestTechnicalPages::boardPushesOnSave_data()
{
    // The last column is a plain label. The test uses it to pick the setting to compare and the
    // protocol call that builds the expected messages, so a new kind of page needs a branch there
    // too; an unknown label is treated as the cup dispenser.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("control");
    QTest::addColumn<qreal>("value");
    QTest::addColumn<QString>("push");
    QTest::newRow("branch pipe") << int(MenuItem::ActionBranchPipeSettings) << "coldWaterPosition" << qreal(40)
                                 << "branch pipe";
    QTest::newRow("cup carrier") << int(MenuItem::ActionCupCarrierSettings) << "cupDropAdjustment" << qreal(12)
                                 << "cup carrier";
    QTest::newRow("cup dispenser") << int(MenuItem::ActionCupDispenserSettings) << "waitingCupPresenceTime" << qreal(7)
                                   << "cup dispenser";
}

// Each page stores its values and sends the board exactly the parameters the protocol builds from them.
void TestTechnicalPages::boardPushesOnSave()
{
    QFETCH(int, action);
    QFETCH(QString, control);
    QFETCH(qreal, value);
    QFETCH(QString, push);
    if (action == MenuItem::ActionBranchPipeSettings)
        QVERIFY(loadDefinition(VeltaMiravel));
    bool const carrier = m_root->settings()->hasCupCarrier();
    // Set for every row, though only the cup carrier page needs it: without a carrier that page is
    // hidden.
    m_root->settings()->setHasCupCarrier(true);
    auto restore = qScopeGuard([this, carrier] { m_root->settings()->setHasCupCarrier(carrier); });
    QQuickItem *page = open(action);
    QVERIFY(page);
    // The value has to differ from the stored one, or the page would not count as modified and the
    // next check would fail.
    setValue(page, qPrintable(control), value);
    QVERIFY(page->property("modified").toBool());
    takeSent();
    save(page);
    QTRY_VERIFY(!page->property("modified").toBool());
    MachineSettings *settings = configuration()->machineSettings();
    AbstractErogationProtocol *protocol = manager()->erogationProtocol();
    Words expected;
    // Each branch first proves that the value reached the settings and then builds the messages,
    // so the expectation already contains the new value.
    if (push == QLatin1String("branch pipe")) {
        QCOMPARE(settings->branchPipePositionForColdWater(), int(value));
        expected = wordsOf(protocol->createInitBranchPipeParameters());
    } else if (push == QLatin1String("cup carrier")) {
        QCOMPARE(settings->cupCarrierCupDropPosTimeAdj(), int(value));
        expected = wordsOf(protocol->createInitCupCarrierParameters());
    } else {
        QCOMPARE(settings->cupDispenserSettings()->waitingCupPresenceTime(), value);
        expected = wordsOf(protocol->createInitCupDispenserParameters());
    }
    QVERIFY(!expected.isEmpty());
    // The count is awaited because sending may lag behind the save; the exact comparison then
    // rules out pushes meant for another part of the machine.
    QTRY_COMPARE(m_sent->sent().size(), expected.size());
    QCOMPARE(takeSent(), expected);
}

// A move shows "Started", then "Completed" when the dispensing ends or "Failed" when it does not end in time (a late
// end changes nothing); the window closes a while after; a second move waits for the first.
void TestTechnicalPages::cupCarrierMoves()
{
    // The page's limits live on the menu entry and not on the loaded body. They are changed
    // through the entry below and are given back by the guard.
    bool const carrier = m_root->settings()->hasCupCarrier();
    m_root->settings()->setHasCupCarrier(true);
    // The factor is a static setting that would outlive this test, so the guard returns it to 1.
    // Lowering it keeps the simulated dispensing short.
    TimerScale::setFactor(0.01);
    QObject *carrierPage = entry(MenuItem::ActionCupCarrierSettings);
    auto restore = qScopeGuard([this, carrier, carrierPage] {
        TimerScale::setFactor(1);
        carrierPage->setProperty("moveTimeout", 4000);
        carrierPage->setProperty("moveResultClose", 1000);
        m_root->settings()->setHasCupCarrier(carrier);
    });
    // The normal limits are checked before the test replaces them. The guard writes the same two
    // numbers back, so all of them have to change together.
    QCOMPARE(carrierPage->property("moveTimeout").toInt(), 4000);
    QCOMPARE(carrierPage->property("moveResultClose").toInt(), 1000);
    carrierPage->setProperty("moveResultClose", 50);
    QQuickItem *page = open(MenuItem::ActionCupCarrierSettings);
    QVERIFY(page);
    // Whatever the page started on entering ends first.
    QTRY_VERIFY(page->property("moveState").toString().isEmpty());
    // Calls the page's own function and hands back its answer: true when the move was started,
    // false when another one is still under way.
    auto move = [page](int position) {
        QVariant started;
        QMetaObject::invokeMethod(page, "move", Q_RETURN_ARG(QVariant, started), Q_ARG(QVariant, position));
        return started.toBool();
    };
    QVERIFY(move(0));
    QCOMPARE(page->property("moveState").toString(), QStringLiteral("Started"));
    // Refused because the first move has not ended; the state checks that follow are about the
    // first move alone.
    QVERIFY(!move(1));
    QTRY_COMPARE(page->property("moveState").toString(), QStringLiteral("Completed"));
    QTRY_VERIFY(page->property("moveState").toString().isEmpty());
    // Not ended in time.
    carrierPage->setProperty("moveTimeout", 1);
    // The limit of 1 ms set above cannot be met, so the move fails. The result is kept open for
    // long, so that it still shows when the dispensing really ends later.
    carrierPage->setProperty("moveResultClose", 4000);
    QVERIFY(move(1));
    QTRY_COMPARE(page->property("moveState").toString(), QStringLiteral("Failed"));
    // Waits for the late end of the dispensing. Only then does the last check prove that a late
    // end does not turn "Failed" into "Completed".
    QTRY_VERIFY(!manager()->isErogating());
    QCOMPARE(page->property("moveState").toString(), QStringLiteral("Failed"));
}

// The own cup is offered as a constraint only where the model manages it; the list's entries keep their meaning.
void TestTechnicalPages::cupDispenserConstraints()
{
    QQuickItem *page = open(MenuItem::ActionCupDispenserSettings);
    QVERIFY(page);
    bool const ownCup = m_root->settings()->hasOwnCupManagement();
    QStringList const texts = page->property("constraintTexts").toStringList();
    // Without own-cup management the middle entry is missing, so the later entries move up by one.
    // A position in this list therefore has no fixed meaning.
    QCOMPARE(texts,
        ownCup ? QStringList({ "Default", "Own cup mandatory", "Machine cup required" })
               : QStringList({ "Default", "Machine cup required" }));
    CupDispenserSettings *cups = configuration()->machineSettings()->cupDispenserSettings();
    auto restore = qScopeGuard([this, cups] {
        cups->setCupConstraints(CupDispenserSettings::None);
        QVERIFY(configuration()->saveCupDispenserSettings());
    });
    QQuickItem *combo = row(page, "cupConstraints");
    // The machine cup is last in both forms of the list: position 2 of three entries or 1 of two.
    // Had the page used the position as the constraint's value, the shorter list would store the
    // wrong one.
    combo->setProperty("currentIndex", texts.size() - 1);
    save(page);
    QTRY_COMPARE(cups->cupConstraints(), CupDispenserSettings::MachineCup);
    // Shown again, the page reads the stored constraint back.
    QMetaObject::invokeMethod(page, "init");
    QCOMPARE(combo->property("currentIndex").toInt(), texts.size() - 1);
}

void TestTechnicalPages::cupDispenserOverrulesRecipeCupChoices_data()
{
    // Each constraint is tried with both answers. The question differs by constraint, because each
    // overrules a different choice in the recipes.
    QTest::addColumn<int>("constraint");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<QString>("question");
    QString const noCup = QStringLiteral("The no cup choice will be erased for all recipes. Do you wish to continue?");
    QString const ownCup = QStringLiteral("Own cup will be set for all recipes. Do you wish to continue?");
    QTest::newRow("machine cup") << int(CupDispenserSettings::MachineCup) << true << noCup;
    QTest::newRow("machine cup, refused") << int(CupDispenserSettings::MachineCup) << false << noCup;
    QTest::newRow("own cup") << int(CupDispenserSettings::OwnCup) << true << ownCup;
    QTest::newRow("own cup, refused") << int(CupDispenserSettings::OwnCup) << false << ownCup;
}

// A constraint that overrules the recipes' cup choices asks first; agreed, the recipes are changed and stored with
// the constraint, without a call into the beverages editor, which reads the recipes when its page is shown;
// refused, nothing changes.
void TestTechnicalPages::cupDispenserOverrulesRecipeCupChoices()
{
    QFETCH(int, constraint);
    QFETCH(bool, agreed);
    QFETCH(QString, question);
    // The test is about a save that manages without the beverages editor, so the editor must
    // really be there for this to mean anything.
    QVERIFY(
        m_root->environment()->rootContext()->contextProperty(QStringLiteral("beveragesEditor")).value<QObject *>());
    QList<Recipe *> const recipes = configuration()->recipes();
    QVERIFY(!recipes.isEmpty());
    Recipe *recipe = recipes.first();
    // Remembers which recipes asked for the customer's own cup before the test, both for the
    // expected values and for the restore.
    QList<Recipe *> ownCups;
    for (Recipe *each : recipes) {
        if (each->ownCup())
            ownCups.append(each);
    }
    // At least one recipe must be without the own cup, otherwise setting it for all recipes would
    // change nothing that could be seen.
    QVERIFY(ownCups.size() < recipes.size());
    // One recipe offers the customer the choice of no cup.
    auto *noCup = new RecipeCustomization(RecipeCustomization::NoCup,
        RecipeCustomization::typeToString(RecipeCustomization::NoCup), 2, 0, 0, 0.f, 0,
        RecipeCustomization::DosageAdjustment, RecipeCustomization::IconStrength, 0, 1);
    // Stored first and then attached to the recipe in memory, so file and memory agree before the
    // page is opened.
    QVERIFY(configuration()->saveCustomization(noCup, recipe->dbId()));
    QVERIFY(recipe->addCustomization(noCup));
    CupDispenserSettings *cups = configuration()->machineSettings()->cupDispenserSettings();
    // The guard takes the customisation off the recipe before it deletes the stored one, so it
    // keeps the number and does not ask the object for it.
    int const noCupId = noCup->dbId();
    auto restore = qScopeGuard([this, recipes, ownCups, recipe, cups, noCupId] {
        recipe->removeCustomizations(RecipeCustomization::NoCup);
        bool restored = configuration()->deleteCustomization(recipe->dbId(), noCupId);
        // Only recipes that ended up different are written back. The saving call stands before the
        // && on purpose: it still runs when an earlier step failed, so one failure does not stop
        // the rest of the restore.
        for (Recipe *each : recipes) {
            if (each->ownCup() != ownCups.contains(each)) {
                each->setOwnCup(ownCups.contains(each));
                restored = configuration()->loader()->saveRecipe(each) && restored;
            }
        }
        cups->setCupConstraints(CupDispenserSettings::None);
        restored = configuration()->saveCupDispenserSettings() && restored;
        QVERIFY(restored);
    });
    // Counts the link rows afresh on every call, so the same expression serves before and after
    // the save.
    auto links = [this, noCup, recipe] {
        return stored(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe WHERE id_customization = %1 "
                                     "AND id_recipe = %2;")
                          .arg(noCup->dbId())
                          .arg(recipe->dbId()));
    };
    QCOMPARE(links(), QStringLiteral("1"));
    // A recipe stored again keeps its steps.
    QString const stepsSql
        = QStringLiteral("SELECT COUNT(*) FROM Recipe_link_Preparation WHERE id_recipe = %1;").arg(recipe->dbId());
    // The count must be above zero, or comparing it after the save would prove nothing about the
    // steps being kept.
    QString const steps = stored(stepsSql);
    QVERIFY(steps.toInt() > 0);
    // Limits the later query to this configuration's recipes, since the table may also hold
    // others.
    QStringList ids;
    for (Recipe const *each : recipes)
        ids.append(QString::number(each->dbId()));

    QQuickItem *page = open(MenuItem::ActionCupDispenserSettings);
    QVERIFY(page);
    QList<int> offered;
    for (QVariant const &value : page->property("constraints").toList())
        offered.append(value.toInt());
    QVERIFY(offered.contains(constraint));
    // The page gives the constraints and their texts as parallel lists, so the place found in one
    // is the place to select in the other. Looking it up avoids relying on positions that shift
    // with the model.
    row(page, "cupConstraints")->setProperty("currentIndex", offered.indexOf(constraint));
    QObject *dialog = m_root->find(QStringLiteral("globalConfirmDialog"));
    QVERIFY(dialog);
    takeSent();
    save(page);
    QTRY_VERIFY(dialog->property("visible").toBool());
    QCOMPARE(dialog->property("text").toString(), question);
    // Stands in for the button in the dialog: the page gets the answer directly and the dialog is
    // then closed, so it is not left open for the next row.
    QMetaObject::invokeMethod(page, agreed ? "confirmed" : "rejected");
    QMetaObject::invokeMethod(dialog, "close");

    bool const machineCup = constraint == CupDispenserSettings::MachineCup;
    QCOMPARE(int(cups->cupConstraints()), agreed ? constraint : int(CupDispenserSettings::None));
    // The choice of no cup disappears in one case only, the machine cup agreed to. The own cup,
    // even when agreed to, leaves it in place, and a refusal changes nothing.
    QCOMPARE(recipe->customizationByType(RecipeCustomization::NoCup) != nullptr, !(agreed && machineCup));
    QCOMPARE(links(), agreed && machineCup ? QStringLiteral("0") : QStringLiteral("1"));
    bool const allOwnCups = agreed && !machineCup;
    for (Recipe *each : recipes)
        QCOMPARE(each->ownCup(), allOwnCups || ownCups.contains(each));
    // Counts the recipes stored without the own cup. With ten recipes, two of them already with
    // the own cup, eight are expected, and none once the own cup was agreed to for all.
    QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM Recipe WHERE own_cup = 0 AND id_recipe IN (%1);")
                        .arg(ids.join(QLatin1Char(',')))),
        QString::number(allOwnCups ? 0 : recipes.size() - ownCups.size()));
    QCOMPARE(stored(stepsSql), steps);
    if (agreed) {
        Words const expected = wordsOf(manager()->erogationProtocol()->createInitCupDispenserParameters());
        // Only asks that the dispenser's parameters are among the messages, because the changed
        // recipes may cause others.
        QTRY_VERIFY(containsAll(m_sent->sent(), expected));
    }
    // Refused, the page shows the stored constraint again.
    if (!agreed)
        QCOMPARE(row(page, "cupConstraints")->property("currentIndex").toInt(), 0);
}

// The set points and the high-altitude switch are stored; the installation at altitude goes to the board.
void TestTechnicalPages::boilerSave()
{
    QQuickItem *page = open(MenuItem::ActionBoilerParameters);
    QVERIFY(page);
    MachineSettings *settings = configuration()->machineSettings();
    // The altitude switch is turned to the opposite of what is stored, so the page is modified
    // whatever the configuration holds. The guard saves the earlier values and does not only set
    // them, because the test's save went into the file.
    bool const altitude = settings->installationInQuote();
    int const temperature = settings->boilerEspressoTemperature();
    auto restore = qScopeGuard([this, settings, altitude, temperature] {
        settings->setInstallationInQuote(altitude);
        settings->setBoilerEspressoTemperature(temperature);
        QVERIFY(configuration()->saveMachineSettings());
    });
    setChecked(page, "highAltitude", !altitude);
    setValue(page, "espressoTemperature", 91.5);
    QVERIFY(page->property("modified").toBool());
    takeSent();
    save(page);
    QTRY_VERIFY(!page->property("modified").toBool());
    QCOMPARE(settings->installationInQuote(), !altitude);
    // The page works in degrees with decimals, the setting in whole tenths: 91.5 on the page
    // becomes 915.
    QCOMPARE(settings->boilerEspressoTemperature(), 915);
    Words const expected = wordsOf(manager()->erogationProtocol()->createInitInstallationInQuote());
    QVERIFY(!expected.isEmpty());
    QTRY_VERIFY(containsAll(m_sent->sent(), expected));
}

// Switching the sensor off while recipes need the customer's own cup asks first; refused, nothing is stored.
void TestTechnicalPages::cupSensorsAskBeforeErasingOwnCups()
{
    PhysicalMachine *physical = configuration()->physicalMachine();
    CupDispenserSettings *cups = configuration()->machineSettings()->cupDispenserSettings();
    PhysicalMachine::CupSensorMode const mode = physical->cupSensorMode();
    // Sensor mode and constraint are set in memory to create the conflict: an own cup is required,
    // so switching the sensor off has to ask first.
    physical->setCupSensorMode(PhysicalMachine::CupSensorON);
    cups->setCupConstraints(CupDispenserSettings::OwnCup);
    auto restore = qScopeGuard([physical, cups, mode] {
        physical->setCupSensorMode(mode);
        cups->setCupConstraints(CupDispenserSettings::None);
    });
    QQuickItem *page = open(MenuItem::ActionCupSensorSettings);
    QVERIFY(page);
    QQuickItem *combo = row(page, "cupSensorMode");
    QVERIFY(combo);
    // The list's positions equal the values of the sensor mode, so the test can select a mode by
    // its value. Reordering either one breaks that.
    QCOMPARE(combo->property("currentIndex").toInt(), int(PhysicalMachine::CupSensorON));
    combo->setProperty("currentIndex", int(PhysicalMachine::CupSensorOFF));
    QObject *dialog = m_root->find(QStringLiteral("globalConfirmDialog"));
    QVERIFY(dialog);
    save(page);
    QTRY_VERIFY(dialog->property("visible").toBool());
    QCOMPARE(dialog->property("text").toString(),
        QStringLiteral("Own cup setting will be erased for all recipes. Do you wish to continue?"));
    QMetaObject::invokeMethod(page, "rejected");
    QMetaObject::invokeMethod(dialog, "close");
    QCOMPARE(physical->cupSensorMode(), PhysicalMachine::CupSensorON);
    QCOMPARE(cups->cupConstraints(), CupDispenserSettings::OwnCup);
    // Selected again because the page may have returned to the stored mode on the refusal. The
    // confirmation below is then surely about switching the sensor off.
    combo->setProperty("currentIndex", int(PhysicalMachine::CupSensorOFF));
    takeSent();
    QMetaObject::invokeMethod(page, "confirmed");
    QCOMPARE(physical->cupSensorMode(), PhysicalMachine::CupSensorOFF);
    // Without the sensor the machine no longer insists on an own cup: the constraint goes together
    // with the mode in one confirmed step.
    QCOMPARE(cups->cupConstraints(), CupDispenserSettings::None);
    Words const expected = wordsOf(manager()->erogationProtocol()->createInitCupSensorParameters());
    QVERIFY(!expected.isEmpty());
    QTRY_VERIFY(containsAll(m_sent->sent(), expected));
}

// The save stores the lighting time, clears the cup lights' delay after a delivery and hands the payment the
// Executive lines again (the own-cup lines follow the sensor).
void TestTechnicalPages::cupSensorsSave()
{
    MachineSettings *settings = configuration()->machineSettings();
    LightsSettings *lights = settings->lightsSettings();
    int const time = settings->cupRemovalTime();
    // A delay other than zero is stored first, so the zero found in the file later was written by
    // the page's save.
    lights->setCupLightOnDelayAfterDispensing(7);
    QVERIFY(configuration()->saveLightsSettings());
    auto restore = qScopeGuard([this, settings, time] {
        settings->setCupRemovalTime(time);
        QVERIFY(configuration()->saveMachineSettings());
    });
    Payment *payment = m_root->environment()->payment();
    QVERIFY(payment);
    // A marker list that the real lines are not expected to equal. If it is still there after the
    // save, the save did not hand the lines to the payment.
    QList<int> const none { 999 };
    payment->onDisplayedExecutiveLinesChanged(none);
    QQuickItem *page = open(MenuItem::ActionCupSensorSettings);
    QVERIFY(page);
    // Picks a value that differs from the present one: 130 when the time is 120, and 120 in every
    // other case. Otherwise the page would not be modified.
    int const lighting = time == 120 ? 130 : 120;
    setValue(page, "lightingTime", lighting);
    QVERIFY(page->property("modified").toBool());
    save(page);
    QTRY_VERIFY(!page->property("modified").toBool());
    QCOMPARE(settings->cupRemovalTime(), lighting);
    // The time shown as lighting time on the page is the cup removal time in the settings and has
    // yet another name as a column. The three names stand for one value.
    QCOMPARE(stored(QStringLiteral("SELECT cup_dispenser_waiting_time FROM Machine_Settings "
                                   "WHERE id_machine_settings = %1;")
                        .arg(settings->dbId())),
        QString::number(lighting));
    QCOMPARE(stored(QStringLiteral("SELECT cup_light_on_delay_after_dispensing FROM Lights "
                                   "WHERE id_lights_settings = %1;")
                        .arg(lights->dbId())),
        QStringLiteral("0"));
    // The lines left by the save are kept, the marker is set again, and the environment is asked
    // for the lines directly. Equal results mean that the save gave the payment the same lines as
    // the regular update does.
    QList<int> const lines = payment->displayedExecutiveLines();
    QVERIFY(lines != none);
    payment->onDisplayedExecutiveLinesChanged(none);
    m_root->environment()->updatePaymentExecutiveLines();
    QCOMPARE(lines, payment->displayedExecutiveLines());
}

// Without the customer edition's loyalty support the page stays out of the menu.
void TestTechnicalPages::loyaltyHiddenWithoutSupport()
{
    // The second check is only meaningful for a model without loyalty support, so this is
    // confirmed first.
    QVERIFY(!m_root->settings()->hasLoyaltySupport());
    QVERIFY(entry(MenuItem::ActionLoyaltyView)->isHidden());
}

namespace {

QStringList testNames(QQuickItem *page)
{
    // Reads the list from the page on every call, which lets a test change the machine and ask
    // again.
    QStringList names;
    for (QVariant const &test : page->property("shownTests").toList())
        names.append(test.toMap().value(QStringLiteral("name")).toString());
    return names;
}

bool start(QQuickItem *page, int command)
{
    // The answer tells whether the test was accepted; a refused start gives false.
    // componentTests() uses both outcomes.
    QVariant started;
    QMetaObject::invokeMethod(page, "start", Q_RETURN_ARG(QVariant, started), Q_ARG(QVariant, command));
    return started.toBool();
}

} // namespace

// The list follows the machine; a test runs alone, the brewer's grinder step goes on with its blades, the stop
// button forces the end, and the result stays 2 s, 15 s after a 100 ml test.
void TestTechnicalPages::componentTests()
{
    // Two objects are involved. The menu entry holds the intervals, the waiting flag and the
    // result signal; the loaded body holds the list, the running step, the result text and the
    // timer.
    QObject *testPage = entry(MenuItem::ActionTestMachineOutputs);
    QCOMPARE(testPage->property("resultInterval").toInt(), 2000);
    QCOMPARE(testPage->property("longResultInterval").toInt(), 15000);
    QQuickItem *page = open(MenuItem::ActionTestMachineOutputs);
    QVERIFY(page);
    PhysicalMachine *physical = configuration()->physicalMachine();
    QStringList names = testNames(page);
    QVERIFY(names.contains(QStringLiteral("Dosers")));
    QCOMPARE(names.contains(QStringLiteral("Cup drop")), !physical->isSemiautomatic());
    QCOMPARE(names.contains(QStringLiteral("Multicup")), physical->hasMulticup());
    // The flags change while the page stays open, so the list must follow the machine and not only
    // be built on entry. Both are reset right after, because the tests below expect the ordinary
    // machine.
    physical->setHasMulticup(true);
    physical->setIsSemiautomatic(true);
    names = testNames(page);
    QVERIFY(names.contains(QStringLiteral("Multicup")));
    QVERIFY(!names.contains(QStringLiteral("Cup drop")));
    physical->setHasMulticup(false);
    physical->setIsSemiautomatic(false);

    // A chain: the grinder, then the blades, then the result.
    QSignalSpy results(testPage, SIGNAL(testResultShown(QVariant)));
    // The signal watched above is declared in QML and has no C++ member to point to, which is why
    // the spy names it by its signature.
    QVERIFY(start(page, ErogationManager::ComponentsTestBrewersGrinder1));
    QCOMPARE(manager()->activeTest(), int(ErogationManager::ComponentsTestBrewersGrinder1));
    QVERIFY(testPage->property("waitForAnswer").toBool());
    // The first test still waits for the board's answer, so a second one is turned away and does
    // not replace it.
    QVERIFY(!start(page, ErogationManager::ComponentsTestDosers));
    // Plays the part of the board reporting the end of the step. The page must react by starting
    // the blades and not by showing a result, which the next two checks confirm.
    manager()->setActiveTest(ErogationManager::ComponentsTestNoTestActive);
    QTRY_COMPARE(page->property("runningStep").toInt(), int(ErogationManager::ComponentsTestBrewersBlades1));
    QVERIFY(results.isEmpty());
    manager()->setActiveTest(ErogationManager::ComponentsTestNoTestActive);
    QTRY_COMPARE(results.count(), 1);
    // This reads the value as true or false only. The text in the next check is what tells a
    // completed test from a cancelled one, whose value of 2 would also read as true.
    QCOMPARE(results.takeFirst().first().toBool(), true);
    QCOMPARE(page->property("result").toString(), QStringLiteral("Completed"));
    QObject *timer = page->property("resultTimer").value<QObject *>();
    QCOMPARE(timer->property("interval").toInt(), 2000);
    QVERIFY(timer->property("running").toBool());

    // After a 100 ml test the result stays longer, whether the test ran or was refused.
    manager()->setActiveTest(ErogationManager::ComponentsTestNoTestActive);
    results.clear();
    // The return value is ignored on purpose. Whether the simulated board accepts this test is
    // left open; if it runs, the test ends it by hand, and either way one result has to follow.
    start(page, ErogationManager::ComponentsTestMixerA100ml);
    if (manager()->anyTestActive())
        manager()->setActiveTest(ErogationManager::ComponentsTestNoTestActive);
    QTRY_COMPARE(results.count(), 1);
    QCOMPARE(timer->property("interval").toInt(), 15000);

    // Stopped: the board is told, the result says so.
    results.clear();
    QVERIFY(start(page, ErogationManager::ComponentsTestBrewersGrinder1));
    QVERIFY(manager()->anyTestActive());
    QVERIFY(QMetaObject::invokeMethod(page, "stop"));
    QTRY_COMPARE(results.count(), 1);
    // A stopped test reports 2 in the same signal, so the receiver can tell it from a completed
    // one.
    QCOMPARE(results.takeFirst().first().toInt(), 2);
    QCOMPARE(page->property("result").toString(), QStringLiteral("Cancelled"));
    // The forced stop is itself set as the active test, so the manager is not idle yet. The last
    // line of this test clears it, or the next test would find one still running.
    QCOMPARE(manager()->activeTest(), int(ErogationManager::ComponentsTestForceStop));
    QCOMPARE(timer->property("interval").toInt(), 2000);
    manager()->setActiveTest(ErogationManager::ComponentsTestNoTestActive);
}

// Every press sounds the buzzer for a second; a result closes after 2 s.
void TestTechnicalPages::outputTestsSoundTheBuzzer()
{
    QObject *testPage = entry(MenuItem::ActionTestMachineAllOutputs);
    // The two durations are fixed values of the page and are only compared here, so the test does
    // not have to wait for them.
    QCOMPARE(testPage->property("buzzerDuration").toInt(), 1000);
    QCOMPARE(testPage->property("resultInterval").toInt(), 2000);
    QQuickItem *page = open(MenuItem::ActionTestMachineAllOutputs);
    QVERIFY(page);
    QVariant pressed;
    // The page's function takes the output's key and the wanted state and answers whether it
    // accepted them.
    QVERIFY(QMetaObject::invokeMethod(page, "press", Q_RETURN_ARG(QVariant, pressed),
        Q_ARG(QVariant, QStringLiteral("doorLight")), Q_ARG(QVariant, true)));
    QVERIFY(pressed.toBool());
    QCOMPARE(page->property("result").toString(), QStringLiteral("Completed"));
    QVERIFY(page->property("resultTimer").value<QObject *>()->property("running").toBool());
    // Switches the output off again, so the door light does not stay on after the test.
    QVERIFY(QMetaObject::invokeMethod(page, "press", Q_RETURN_ARG(QVariant, pressed),
        Q_ARG(QVariant, QStringLiteral("doorLight")), Q_ARG(QVariant, false)));
    // An output that is not on the list is refused.
    QVERIFY(QMetaObject::invokeMethod(page, "press", Q_RETURN_ARG(QVariant, pressed),
        Q_ARG(QVariant, QStringLiteral("nothing")), Q_ARG(QVariant, true)));
    QVERIFY(!pressed.toBool());
}

void TestTechnicalPages::outputTestsDriveTheBoard_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("output");
    // Both rows address the same output on the board; only the command differs between on and off.
    QTest::newRow("UVC light on") << "uvcLight" << true << int(ErogationManager::T_GENERIC_OUTPUT_ON)
                                  << int(InputsOutputs::IODispenseLight);
    QTest::newRow("UVC light off") << "uvcLight" << false << int(ErogationManager::T_GENERIC_OUTPUT_OFF)
                                   << int(InputsOutputs::IODispenseLight);
}

// Outputs on the actuator board get the board's test command for that output, and the press reads as done.
void TestTechnicalPages::outputTestsDriveTheBoard()
{
    QFETCH(QString, key);
    QFETCH(bool, on);
    QFETCH(int, command);
    QFETCH(int, output);
    QQuickItem *page = open(MenuItem::ActionTestMachineAllOutputs);
    QVERIFY(page);
    // The local name hides the helper function row(), so the item is looked up through the
    // fixture. The output must be visible, since a technician could not press a hidden one.
    QQuickItem *row = RootWindowFixture::itemIn(page, QStringLiteral("output_") + key);
    QVERIFY(row);
    QVERIFY(row->isVisible());
    takeSent();
    QVariant pressed;
    QVERIFY(QMetaObject::invokeMethod(
        page, "press", Q_RETURN_ARG(QVariant, pressed), Q_ARG(QVariant, key), Q_ARG(QVariant, on)));
    QVERIFY(pressed.toBool());
    // Built by the manager from the command and the output number, so the test checks the choice
    // the page makes for a key and not the message's layout.
    Words const expected = wordsOf({ manager()->buildTestCommand(command, output) });
    QVERIFY(!expected.isEmpty());
    QTRY_VERIFY(containsAll(m_sent->sent(), expected));
    QCOMPARE(page->property("result").toString(), QStringLiteral("Completed"));
}

void TestTechnicalPages::boilerFillingFollowsTheEmptyBoilerStates_data()
{
    // The state is given as a plain number and turned into the protocol's type in the test. The
    // buttons listed are those that must be visible; other buttons are not examined.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("idle") << 0 << "idle"
                          << ""
                          << QStringList { "factoryEmptying", "fieldEmptying", "fillFirstBoiler", "emptyAirBreak" };
    QTest::newRow("valves") << 109 << "valves"
                            << "Open and close the valves to empty the circuit"
                            << QStringList { "valve1On", "valve1Off", "valve2On", "valve2Off" };
    QTest::newRow("waiting for the end of cooling") << 123 << "cooling"
                                                    << "Waiting for the end of cooling..." << QStringList();
    QTest::newRow("air break repeat") << 115 << "airBreakRepeat"
                                      << "Continue to empty the Air Break?" << QStringList { "repeatYes", "repeatNo" };
    QTest::newRow("temperature high") << 108 << "temperatureHigh"
                                      << "Repeat lowing temperature selection?"
                                      << QStringList { "repeatYes", "repeatNo" };
    QTest::newRow("done") << 114 << "done"
                          << "Procedure completed, please turn off the machine" << QStringList();
    // Two different states lead to the same failure phase with the same text and buttons, so the
    // page must map both of them.
    QTest::newRow("failure") << 102 << "failure"
                             << "FAILURE PRESENT" << QStringList { "resetError", "startManual" };
    QTest::newRow("failure without water") << 106 << "failure"
                                           << "FAILURE PRESENT" << QStringList { "resetError", "startManual" };
}

// The page shows what the protocol's empty-boiler state asks for. It is not offered on the simulated board, so
// its body is loaded here without the menu's availability.
void TestTechnicalPages::boilerFillingFollowsTheEmptyBoilerStates()
{
    QFETCH(int, state);
    QFETCH(QString, phase);
    QFETCH(QString, message);
    QFETCH(QStringList, buttons);
    auto *boilerPage = qobject_cast<MenuPage *>(entry(MenuItem::ActionFillEmptyBoiler));
    QVERIFY(boilerPage);
    QCOMPARE(boilerPage->property("readingInterval").toInt(), 2000);
    // Asks the page to load its body directly. open() would have to pass the availability that
    // refuses this page on the simulated board.
    boilerPage->setLoadPage(true);
    QTRY_VERIFY(body(MenuItem::ActionFillEmptyBoiler));
    // An item counts as visible only when everything above it is visible too, so the page and its
    // parents have to be shown before the buttons can be judged.
    showPage(MenuItem::ActionFillEmptyBoiler);
    QQuickItem *page = body(MenuItem::ActionFillEmptyBoiler);
    // Returns the protocol to idle and unloads the body, so the next row starts with a fresh page
    // and not with the state of this one.
    auto restore = qScopeGuard([this, boilerPage] {
        manager()->erogationProtocol()->setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerIdle);
        boilerPage->setLoadPage(false);
    });
    manager()->erogationProtocol()->setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerState(state));
    // The state is set in the protocol behind the page's back, so the page needs a moment to
    // notice it. Once the phase fits, message and buttons are read without waiting.
    QTRY_COMPARE(page->property("phase").toString(), phase);
    QCOMPARE(page->property("message").toString(), message);
    for (QString const &button : buttons) {
        QQuickItem *item = RootWindowFixture::itemIn(page, button);
        QVERIFY2(item && item->isVisible(), qPrintable(button));
    }
    // The answers go back through the state.
    if (phase == QLatin1String("airBreakRepeat") || phase == QLatin1String("temperatureHigh")) {
        // The answer must arrive at the manager at once, not only in the page, because the
        // protocol carries on from that state.
        QVERIFY(QMetaObject::invokeMethod(page, "setState", Q_ARG(QVariant, 117)));
        QCOMPARE(int(manager()->emptyBoilerState()), 117);
    }
    if (phase == QLatin1String("failure")) {
        QVERIFY(QMetaObject::invokeMethod(page, "setState", Q_ARG(QVariant, 103)));
        QCOMPARE(int(manager()->emptyBoilerState()), 103);
    }
}

// With hot boilers an emptying waits behind the warning, which reads the temperatures until it closes; the
// override starts it anyway.
void TestTechnicalPages::boilerFillingWarnsWhenHot()
{
    auto *boilerPage = qobject_cast<MenuPage *>(entry(MenuItem::ActionFillEmptyBoiler));
    boilerPage->setLoadPage(true);
    QTRY_VERIFY(body(MenuItem::ActionFillEmptyBoiler));
    QQuickItem *page = body(MenuItem::ActionFillEmptyBoiler);
    int const hot = boilerPage->property("hotTemperature").toInt();
    // Every real reading is above this limit, so the boilers count as hot without heating
    // anything. The guard restores the page's own limit.
    boilerPage->setProperty("hotTemperature", -1000);
    auto restore = qScopeGuard([this, boilerPage, hot] {
        boilerPage->setProperty("hotTemperature", hot);
        manager()->erogationProtocol()->setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerIdle);
        boilerPage->setLoadPage(false);
    });
    QVariant started;
    // Returns false because the emptying was put off, not started. The argument is the state that
    // a started emptying sets, as the end of this test shows.
    QVERIFY(QMetaObject::invokeMethod(page, "requestEmptying", Q_RETURN_ARG(QVariant, started), Q_ARG(QVariant, 2)));
    QVERIFY(!started.toBool());
    QCOMPARE(page->property("phase").toString(), QStringLiteral("temperatureWarning"));
    QObject *timer = page->property("readingTimer").value<QObject *>();
    // The readings run only while the warning is open. The test checks later that both cancelling
    // and starting stop them.
    QVERIFY(timer->property("running").toBool());
    QCOMPARE(timer->property("interval").toInt(), 2000);
    // The request alone must not have moved the protocol out of its idle state.
    QCOMPARE(int(manager()->emptyBoilerState()), 0);
    // Still hot: start waits; cancel closes the warning.
    QVERIFY(
        QMetaObject::invokeMethod(page, "startAfterWarning", Q_RETURN_ARG(QVariant, started), Q_ARG(QVariant, false)));
    QVERIFY(!started.toBool());
    QVERIFY(QMetaObject::invokeMethod(page, "cancelWarning"));
    // Cancelling leads back to the first choice, so the emptying can be requested again, which is
    // what happens next.
    QCOMPARE(page->property("phase").toString(), QStringLiteral("idle"));
    QVERIFY(!timer->property("running").toBool());
    // Overridden: the emptying starts.
    QVERIFY(QMetaObject::invokeMethod(page, "requestEmptying", Q_RETURN_ARG(QVariant, started), Q_ARG(QVariant, 2)));
    QVERIFY(
        QMetaObject::invokeMethod(page, "startAfterWarning", Q_RETURN_ARG(QVariant, started), Q_ARG(QVariant, true)));
    QVERIFY(started.toBool());
    // The 2 passed with the request has now become the manager's state: the page remembered the
    // wanted emptying while the warning was open.
    QCOMPARE(int(manager()->emptyBoilerState()), 2);
    QVERIFY(!timer->property("running").toBool());
}

void TestTechnicalPages::blinkButton()
{
    std::unique_ptr<QQuickItem> button = create(QByteArrayLiteral("import QtQuick 2.15\n"
                                                                  "BlinkButton { width: 200; height: 60 }\n"),
        QStringLiteral("BlinkButtonHost.qml"));
    QVERIFY(button);
    // Read before the first click, because the same property turns red while the button blinks.
    QColor const own = button->property("normalColor").value<QColor>();
    QCOMPARE(button->property("blinkInterval").toInt(), 500);
    QVERIFY(!button->property("blinking").toBool());
    // Raises the button's signal directly, so no mouse position or focus is involved.
    QVERIFY(QMetaObject::invokeMethod(button.get(), "clicked"));
    QVERIFY(button->property("blinking").toBool());
    QCOMPARE(button->property("normalColor").value<QColor>(), QColor("red"));
    // Waits for one change back and one to red again. A single change would also fit a button that
    // only flashes once.
    QTRY_COMPARE(button->property("normalColor").value<QColor>(), own);
    QTRY_COMPARE(button->property("normalColor").value<QColor>(), QColor("red"));
    // Hidden it stops; shown again it has its own colour.
    button->setVisible(false);
    // A hidden button must not keep blinking, and showing it again must not start it. Its colour
    // is checked too, since hiding it in the red half could otherwise leave it red.
    QVERIFY(!button->property("blinking").toBool());
    button->setVisible(true);
    QCOMPARE(button->property("normalColor").value<QColor>(), own);
    QVERIFY(!button->property("blinking").toBool());
}

void TestTechnicalPages::canisterFilling_data()
{
    // The level is the height of the filling, 74 at most: half gives 37. Above 100 the text keeps
    // the true number while the filling stays at 74. A negative percentage means unknown and shows
    // no filling.
    QTest::addColumn<qreal>("percentage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::newRow("empty") << qreal(0) << "0%" << 0;
    QTest::newRow("half") << qreal(50) << "50%" << 37;
    QTest::newRow("full") << qreal(100) << "100%" << 74;
    QTest::newRow("above full") << qreal(130) << "130%" << 74;
    QTest::newRow("unknown") << qreal(-1) << "N.A" << 0;
}

void TestTechnicalPages::canisterFilling()
{
    QFETCH(qreal, percentage);
    QFETCH(QString, text);
    QFETCH(int, level);
    std::unique_ptr<QQuickItem> gauge = create(
        QByteArrayLiteral("import QtQuick 2.15\nCanisterFilling {}\n"), QStringLiteral("CanisterFillingHost.qml"));
    QVERIFY(gauge);
    // The gauge is created without a size of its own here, so these are the dimensions it brings
    // along.
    QCOMPARE(gauge->width(), qreal(65));
    QCOMPARE(gauge->height(), qreal(155));
    // Read before a name is set, so this is the default; the last check shows that a given name
    // replaces it.
    QCOMPARE(RootWindowFixture::itemIn(gauge.get(), QStringLiteral("canisterName"))->property("text").toString(),
        QStringLiteral("Canister"));
    gauge->setProperty("percentage", percentage);
    gauge->setProperty("name", QStringLiteral("Milk"));
    QCOMPARE(RootWindowFixture::itemIn(gauge.get(), QStringLiteral("canisterPercentage"))->property("text").toString(),
        text);
    QCOMPARE(RootWindowFixture::itemIn(gauge.get(), QStringLiteral("canisterLevel"))->height(), qreal(level));
    QCOMPARE(RootWindowFixture::itemIn(gauge.get(), QStringLiteral("canisterName"))->property("text").toString(),
        QStringLiteral("Milk"));
}

void TestTechnicalPages::refusedSave_data()
{
    // The table named in the last column is the one that will refuse writing. It has to be the
    // table this page's save really uses, otherwise the save would succeed and the row would fail.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("control");
    // The picker's value; a check box is checked the other way.
    QTest::addColumn<qreal>("value");
    QTest::addColumn<QString>("table");

    QString const settings = QStringLiteral("Json_Persistent_Settings");
    QTest::newRow("branch pipe") << int(MenuItem::ActionBranchPipeSettings) << "coldWaterPosition" << qreal(40)
                                 << settings;
    QTest::newRow("cup carrier") << int(MenuItem::ActionCupCarrierSettings) << "cupDropAdjustment" << qreal(12)
                                 << settings;
    QTest::newRow("cup dispenser") << int(MenuItem::ActionCupDispenserSettings) << "waitingCupPresenceTime" << qreal(7)
                                   << settings;
    // The negative value marks a check box. It is never written anywhere; the test reads it as a
    // request to turn the box to its opposite.
    QTest::newRow("lights") << int(MenuItem::ActionLightsSettings) << "uvcLights" << qreal(-1) << "Lights";
    // The sensor's mode is stored first, then the removal time: the second store is refused.
    QTest::newRow("cup sensors") << int(MenuItem::ActionCupSensorSettings) << "lightingTime" << qreal(125)
                                 << "Machine_Settings";
}

// A save the file refuses says so and keeps the page modified; the settings keep the stored value, which Discard
// shows again.
void TestTechnicalPages::refusedSave()
{
    QFETCH(int, action);
    QFETCH(QString, control);
    QFETCH(qreal, value);
    QFETCH(QString, table);
    // The branch pipe has no page in the NewFenzo tree; cleanup() brings that tree back
    // afterwards.
    if (action == MenuItem::ActionBranchPipeSettings)
        QVERIFY(loadDefinition(VeltaMiravel));
    bool const carrier = m_root->settings()->hasCupCarrier();
    m_root->settings()->setHasCupCarrier(true);
    auto restore = qScopeGuard([this, carrier] { m_root->settings()->setHasCupCarrier(carrier); });
    MachineSettings *settings = configuration()->machineSettings();
    // Reads the setting behind the edited control from memory, whichever page the row is about.
    // The lights fall into the default case, so a new page needs its own case here or it would be
    // compared with the UVC light.
    auto live = [settings, action]() -> QVariant {
        switch (action) {
        case MenuItem::ActionBranchPipeSettings:
            return settings->branchPipePositionForColdWater();
        case MenuItem::ActionCupCarrierSettings:
            return settings->cupCarrierCupDropPosTimeAdj();
        case MenuItem::ActionCupDispenserSettings:
            return settings->cupDispenserSettings()->waitingCupPresenceTime();
        case MenuItem::ActionCupSensorSettings:
            return settings->cupRemovalTime();
        default:
            return settings->lightsSettings()->UVCLightSetting();
        }
    };
    QVariant const before = live();
    QQuickItem *page = open(action);
    QVERIFY(page);
    // The item is kept for the whole test, because the same control is read before the edit, after
    // the refused save and after the discard.
    QQuickItem *edited = row(page, qPrintable(control));
    QVERIFY(edited);
    char const *shownProperty = value < 0 ? "checked" : "value";
    QVariant const shownBefore = edited->property(shownProperty);
    // The edit must be a real change. If a picker already shows the row's value, one more is used:
    // a control showing 40 is set to 41.
    if (value < 0)
        setChecked(page, qPrintable(control), !shownBefore.toBool());
    else
        setValue(page, qPrintable(control), qFuzzyCompare(shownBefore.toReal(), value) ? value + 1 : value);
    QVERIFY(page->property("modified").toBool());
    // Writing is refused only now, after the page has loaded and been edited, so just the save
    // meets the refusal.
    QVERIFY(m_pages->refuseWrites(table));
    // Declared after the carrier's guard and therefore run before it. The table accepts writing
    // again on every way out; a refusal left in place would fail the saves of later tests.
    auto allow = qScopeGuard([this, table] { QVERIFY(m_pages->refuseWrites(table, false)); });
    // Marks the present toast, so that only one shown after this point counts as the answer to the
    // save.
    m_pages->markToast();
    save(page);
    QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
    QVERIFY(page->property("modified").toBool());
    // The page and the settings part ways here: the technician's edit stays visible for another
    // try, while the value in memory is the one from before the save.
    QVERIFY(edited->property(shownProperty) != shownBefore);
    QCOMPARE(live(), before);

    QMetaObject::invokeMethod(page, "discard");
    // After the discard the control shows the earlier value again and the page counts as
    // unmodified. The last check makes sure that discarding did not touch the setting itself.
    QTRY_VERIFY(!page->property("modified").toBool());
    QCOMPARE(edited->property(shownProperty), shownBefore);
    QCOMPARE(live(), before);
}

// The class is declared in a source file and not in a header, so the generated meta-object code is
// included after it. Without that include the test slots would not link.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalPages)
#include "tst_technicalpages.moc"
