/*
 * Drives the physical-layout service page by real taps in one root window that the whole run
 * shares, and checks the page, the editor's helper and the database against each other. Before
 * each case the page is opened and its layout discarded, so unsaved changes do not reach the next
 * case. Saved changes do stay in the database: cases that save compare with values read
 * beforehand, and the one that changes the brewer runs last. Cases that alter the edition, the
 * settings or the machine flags put them back through scope guards, which also run when a check
 * leaves the function early.
 */
#include "ConfigurationGroupFixture.h"
#include "MachineContentGroup.h"
#include "ProgramModelSettings.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "AbstractPhysicalLayoutHelper.h"
#include "BeveragesEditor.h"
#include "HardwareSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Identifies the page both when it is opened and when its menu entry is looked up for availability
// and discard.
int const LayoutPage = MenuItem::ActionDrinkSettingsPhysicalLayoutItem;
// createComponent() appends a bare file name to this, so the closing slash has to stay.
QString const Components = QStringLiteral("qrc:/Zt/ServiceMenu/BeveragesEditor/EditorComponents/");
// The label the fixture configuration starts with. It is unlike the proposed layout name, which is
// why saving a changed layout under it asks for a name.
QString const FixtureLabel = QStringLiteral("Morning");

// The model settings the cases change: the positions with turning arrows and the cold unit kit.
struct SettingsAccess : HardwareSettings
{
    using HardwareSettings::m_canisterArrowClickable;
    using HardwareSettings::m_hasColdUnit;
};

// Builds a query on the canisters of configuration 7; both pieces are pasted in as SQL text. With
// "COUNT(*)" and "c.output = 63" it counts the canisters on output 63 of that configuration. The
// two-argument arg() fills both places in one pass, so a percent sign in the first piece is not
// taken for a place of the second.
QString storedInConfiguration(char const *what, char const *where)
{
    return QStringLiteral("SELECT %1 FROM Canister c JOIN Physical_Machine p ON c.id_physical_machine = "
                          "p.id_physical_machine WHERE p.id_configuration = 7 AND %2")
        .arg(QLatin1String(what), QLatin1String(where));
}

} // namespace

// The NewFenzo physical-layout page in the program's root window over the machine-content group: its boxes per
// machine kind, its dialogs and what they change, the save under the configuration name the layout proposes and
// the restart it may need, the discard; and its two drawing components.
class TestTechnicalPhysicalLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() and cleanupTestCase() once around the whole run, and init() and
    // cleanup() around every data row, so each row starts on a freshly opened page.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row. The cases run in the order declared here, and the saving ones come after those that
    // expect the fixture's stored layout.
    void boxesPerMachineKind_data();
    void boxesPerMachineKind();
    void missingMixers();
    void availability_data();
    void availability();
    void dialogChoices_data();
    void dialogChoices();
    void coldUnitCheckBox();
    void pageArrowsStayFixed();
    void canisterDelegate_data();
    void canisterDelegate();
    void pumpDelegate();
    void discard();
    void saveNames_data();
    void saveNames();
    // Stays last: it saves the one-brewer layout with the big brewer and does not put the former
    // one back.
    void restartOnce();

private:
    // The accessors fetch their object on each call instead of keeping it, so a test still reaches
    // the current one after the pages or the configuration were loaded again.
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    AbstractPhysicalLayoutHelper *helper() const { return editor()->physicalLayoutHelper(); }
    // This is the machine being edited. The running one is configuration()->physicalMachine(), and
    // restartOnce() checks that a save carries the new layout over to it.
    PhysicalMachine *machine() const { return editor()->physicalMachine(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    QQuickItem *confirmDialog() const { return m_root->item(QStringLiteral("globalConfirmDialog")); }
    QQuickItem *listDialog() const { return m_root->item(QStringLiteral("globalStringListDialog")); }
    QQuickItem *keyboard() const { return m_root->item(QStringLiteral("globalKeyboard")); }
    QQuickItem *saveNameDialog() const { return m_body->property("saveNameDialog").value<QQuickItem *>(); }

    // Opens the page (again) and waits until it is drawn.
    bool openPage();
    // Looks the name up below m_body, so it finds boxes of the page opened last; the page has to
    // be open before this, shown() or tap() is used.
    QQuickItem *box(QString const &name) const { return TechnicalPagesHost::row(m_body, qPrintable(name)); }
    bool shown(QString const &name) const { return RootWindowFixture::isShown(box(name)); }
    bool tap(QString const &name);
    // A tap on a button of the frame's confirmation dialog.
    bool answer(char const *button);
    // A tap on the list dialog's entry of that text.
    bool choose(QString const &label);
    // Read from the page itself, which compares its boxes with the values it took as initial; it
    // tells nothing about what the database holds.
    bool modified() const { return m_body->property("modified").toBool(); }
    // The frame's Save and Discard on the page.
    void save() { TechnicalPagesHost::save(m_body); }
    // Calls the page's own function, as needed to get a clean start. The way through the menu
    // entry is covered by discard().
    void discardLayout() { RootWindowFixture::call(m_body, "discardLayout"); }
    // Removes or puts back the dry sugar through its box: a layout change that keeps the proposed name.
    void toggleDrySugar();
    // The NewFenzo as the customer firm's edition (or not), its definition loaded again.
    bool setCustomerFirm(bool on);
    std::unique_ptr<QQuickItem> createComponent(QString const &file);

    // Declared before m_pages because the pages host is built on this window and has to go first;
    // members are destroyed in reverse order.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // The page opened last, not owned here. It is null from setCustomerFirm() until the next
    // openPage(), because loading the definition again replaces the pages.
    QQuickItem *m_body = nullptr;
};

void TestTechnicalPhysicalLayout::initTestCase()
{
    RootWindowOptions options;
    // The machine-content group is applied while the fixture is being set up, so the window
    // already starts with the canisters, pumps and label the cases count on.
    options.group = [](ConfigurationGroupFixture &group) { MachineContentGroup::apply(group); };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(editor());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // The login belongs to the loaded menu tree, so each further load of the definition in these
    // tests is followed by another login.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    editor()->setVisible(true);
    // The label and the proposed name are preconditions of later cases. The name begins with the
    // espresso layout, "2B2C (SMALL ES)", so choosing "1B2C (SMALL ES)" in dialogChoices() is a
    // real change.
    QCOMPARE(configuration()->label(), FixtureLabel);
    QCOMPARE(helper()->configurationName(), QStringLiteral("2B2C (SMALL ES)+TeaFB+1IN+2IN+1IN"));
    // Starting without warnings lets the same check in cleanup() point at the case that has just
    // run.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPhysicalLayout::cleanupTestCase()
{
    // The pages host was given a reference to the root window, so it is destroyed while the window
    // still exists.
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalPhysicalLayout::init()
{
    // The page comes first because discardLayout() is called on m_body. The discard then drops
    // what the previous case left unsaved, for example the pumps removed by missingMixers(), which
    // has no guard of its own.
    QVERIFY(openPage());
    discardLayout();
    // A rename in an earlier row changes the label, so it is set back here; otherwise the next
    // saving row could find a label that fits and not be asked for a name.
    configuration()->setLabel(FixtureLabel);
    QVERIFY(!modified());
}

void TestTechnicalPhysicalLayout::cleanup()
{
    // A failed check returns from its case at once and may leave a dialog open. These dialogs
    // belong to the window and not to the page, so they would cover the page of the next case.
    for (QQuickItem *dialog : { confirmDialog(), listDialog(), keyboard() }) {
        if (dialog && dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "close");
    }
    // The save-name dialog is a property of the page, so it can be asked for only while there is a
    // page; m_body may be null when switching the edition failed.
    if (m_body && saveNameDialog() && saveNameDialog()->isVisible())
        QMetaObject::invokeMethod(saveNameDialog(), "close");
    // Lets the closing and other queued work run before the warnings are read, so that what they
    // report counts for this case.
    RootWindowFixture::processEvents();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

bool TestTechnicalPhysicalLayout::openPage()
{
    // m_body is replaced even when opening fails, so no later lookup works on the former page. The
    // wait for a frame lets the boxes take their places before they are tapped.
    m_body = m_pages->open(LayoutPage);
    return m_body && m_root->waitForFrame();
}

bool TestTechnicalPhysicalLayout::tap(QString const &name)
{
    QQuickItem *item = box(name);
    // An absent or hidden box gives false instead of a click that lands on whatever lies there, so
    // the caller's check fails at the tap.
    if (!item || !RootWindowFixture::isShown(item))
        return false;
    m_root->waitForFrame();
    return m_root->click(item);
}

bool TestTechnicalPhysicalLayout::answer(char const *button)
{
    // The dialog opens some time after the tap, hence the wait of up to five seconds, and another
    // one for it to close. True therefore means that the button was hit and the dialog is gone,
    // and the caller may go on to the list or the layout.
    if (!QTest::qWaitFor([this] { return confirmDialog()->isVisible(); }, 5000))
        return false;
    m_root->waitForFrame();
    bool const clicked = m_root->click(confirmDialog(), QLatin1String(button));
    return clicked && QTest::qWaitFor([this] { return !confirmDialog()->isVisible(); }, 5000);
}

bool TestTechnicalPhysicalLayout::choose(QString const &label) { return m_pages->chooseInList(label); }

void TestTechnicalPhysicalLayout::toggleDrySugar()
{
    // The state is read before the tap, so the same steps serve for removing and for putting back.
    // Call it on an unmodified page, since it expects the page to be modified afterwards. A failed
    // check in here returns only from this function; the calling case is marked as failed but goes
    // on.
    bool const present = helper()->drySugarCanister() != nullptr;
    QVERIFY(tap(QStringLiteral("drySugarArea")));
    QVERIFY(answer("confirmButton"));
    QCOMPARE(helper()->drySugarCanister() != nullptr, !present);
    QTRY_VERIFY(modified());
}

bool TestTechnicalPhysicalLayout::setCustomerFirm(bool on)
{
    // The edition and the debug mode are set before the definition is loaded, which is when the
    // edition takes effect. Both go together because the customer firm's page is available only in
    // debug mode; availability() sets the mode apart afterwards.
    zttools::envvar::EnvVars::ModelNewFenzoTossani.set(on);
    m_root->environment()->rootContext()->setContextProperty(QStringLiteral("isDebugMode"), on);
    // The load replaces the pages, so the old pointer is dropped and the caller has to use
    // openPage() before touching a box.
    m_body = nullptr;
    return m_pages->load(TechnicalPagesHost::NewFenzo) && m_pages->tree()->logWithUserId(TechnicalUser::Factory);
}

std::unique_ptr<QQuickItem> TestTechnicalPhysicalLayout::createComponent(QString const &file)
{
    // The caller owns the item, which stands apart from the page and disappears at the end of the
    // test.
    return m_pages->createItem(QUrl(Components + file));
}

// Each machine kind shows its boxes: the espresso side and the dry sugar go on a full-instant machine, the dry sugar
// on a semi-automatic one, the espresso side gives way to the customer firm's on its edition; the pumps, the cold
// pumps and the cup outlet stay on every kind.
void TestTechnicalPhysicalLayout::boxesPerMachineKind_data()
{
    QTest::addColumn<bool>("fullInstant");
    QTest::addColumn<bool>("semiAutomatic");
    QTest::addColumn<bool>("customerFirm");
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("drySugar");
    QTest::addColumn<bool>("canisters");
    // The first three values set the machine up, the last three say which boxes must show. Full
    // instant loses all three, semi-automatic only the dry sugar, and the customer firm's edition
    // only the standard espresso block, for which its own one appears.
    QTest::newRow("espresso machine") << false << false << false << true << true << true;
    QTest::newRow("full instant") << true << false << false << false << false << false;
    QTest::newRow("semi-automatic") << false << true << false << true << false << true;
    QTest::newRow("customer-firm edition") << false << false << true << false << true << true;
}

void TestTechnicalPhysicalLayout::boxesPerMachineKind()
{
    QFETCH(bool, fullInstant);
    QFETCH(bool, semiAutomatic);
    QFETCH(bool, customerFirm);
    QFETCH(bool, espresso);
    QFETCH(bool, drySugar);
    QFETCH(bool, canisters);
    // Runs on every way out, also after a failed check, as the flags sit on the editor's machine
    // that all cases share. A QVERIFY inside the lambda leaves only the lambda.
    auto restore = qScopeGuard([this, customerFirm] {
        machine()->setHasInstantBoiler(false);
        machine()->setHasEspressoBoiler(true);
        machine()->setIsSemiautomatic(false);
        emit helper()->physicalLayoutChanged();
        if (customerFirm) {
            QVERIFY(setCustomerFirm(false));
            QVERIFY(openPage());
        }
    });
    // The edition goes first because switching it drops the page; the boxes looked up below must
    // belong to the one opened here.
    if (customerFirm) {
        QVERIFY(setCustomerFirm(true));
        QVERIFY(openPage());
    }
    machine()->setHasInstantBoiler(fullInstant);
    // Full instant takes both flags, an instant boiler and no espresso boiler, so they are set as
    // opposites; the helper's own answer is compared just below.
    machine()->setHasEspressoBoiler(!fullInstant);
    machine()->setIsSemiautomatic(semiAutomatic);
    // The setters act on the machine and not through the helper, so its signal is raised by hand
    // to make the page read the layout again.
    emit helper()->physicalLayoutChanged();
    QCOMPARE(helper()->isFullInstant(), fullInstant);
    QVERIFY(m_root->waitForFrame());

    QCOMPARE(shown(QStringLiteral("espressoBlock")), espresso);
    QCOMPARE(shown(QStringLiteral("customerFirmEspressoBlock")), customerFirm);
    QCOMPARE(shown(QStringLiteral("drySugarBox")), drySugar);
    QCOMPARE(shown(QStringLiteral("instantCanisters")), canisters);
    for (char const *name :
        { "mixerABox", "mixerBBox", "mixerCBox", "hotWaterBox", "coldPumpA", "coldPumpB", "coldPumpC", "cupOutletBox" })
        QVERIFY2(shown(QLatin1String(name)), name);
    // Not a cold-unit model: no check box.
    QVERIFY(!shown(QStringLiteral("coldUnitCheckBox")));

    // The visible texts are gathered from the whole page, so this also covers captions without a
    // box name of their own. The list starts with the texts common to every kind and grows with
    // the blocks the row expects.
    QStringList const texts = TechnicalPagesHost::visibleTexts(m_body);
    QStringList expected { QStringLiteral("Click on colorful items to change physical configuration"),
        QStringLiteral("Hot water"), QStringLiteral("Mixer A"), QStringLiteral("Mixer B"), QStringLiteral("Mixer C"),
        QStringLiteral("Cold still water"), QStringLiteral("None"), QStringLiteral("Sparkling water"),
        QStringLiteral("Cup Outlet"), QStringLiteral("Cold Unit Kit EV") };
    if (espresso)
        expected << QStringLiteral("B2C") << QStringLiteral("Q6100 Small ES");
    if (customerFirm)
        expected << QStringLiteral("TSI") << QStringLiteral("TSI Q5100");
    if (drySugar)
        expected << QStringLiteral("DRY SUGAR CANISTER") << QStringLiteral("Present");
    if (canisters)
        expected << QStringLiteral("Canister 1") << QStringLiteral("Canister 4");
    for (QString const &text : expected)
        QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" not in ") + texts.join(QLatin1Char('|'))));
    // The fixture has the small brewer, so the name of the big one must not appear on any kind.
    QVERIFY(!texts.contains(QStringLiteral("Q6100 Big ES")));
    if (!customerFirm)
        QVERIFY(!texts.contains(QStringLiteral("TSI Q5100")));
    // The colours come in from white.
    QTRY_COMPARE(box(QStringLiteral("mixerABox"))->property("color").value<QColor>(), QColor("#fcd5b5"));
    if (espresso)
        QTRY_COMPARE(box(QStringLiteral("espressoBrewerBox"))->property("color").value<QColor>(), QColor("#e46c0a"));
}

// A mixer the layout lacks keeps its place as an empty white box (mixer C too: this model has no hot-water mixer).
void TestTechnicalPhysicalLayout::missingMixers()
{
    // The pumps are taken from the helper directly, without a dialog, and the signal that follows
    // brings the page up to date. Nothing is saved; the discard in init() brings the mixers back
    // for the next case.
    QVERIFY(helper()->removePump(helper()->mixerB()));
    QVERIFY(helper()->removePump(helper()->mixerC()));
    emit helper()->physicalLayoutChanged();
    for (char const *name : { "mixerBBox", "mixerCBox" }) {
        QVERIFY2(shown(QLatin1String(name)), name);
        QCOMPARE(box(QLatin1String(name))->property("text").toString(), QString());
        QTRY_COMPARE(box(QLatin1String(name))->property("color").value<QColor>(), QColor(Qt::white));
    }
    QCOMPARE(box(QStringLiteral("mixerABox"))->property("text").toString(), QStringLiteral("Mixer A"));
    QVERIFY(modified());
}

// The page opens with a configuration; on the customer firm's edition only in debug mode, telling why otherwise.
void TestTechnicalPhysicalLayout::availability_data()
{
    QTest::addColumn<bool>("customerFirm");
    QTest::addColumn<bool>("debugMode");
    QTest::addColumn<bool>("available");
    // Debug mode counts only for the customer firm's edition: the standard row is available
    // without it.
    QTest::newRow("standard edition") << false << false << true;
    QTest::newRow("customer firm in debug mode") << true << true << true;
    QTest::newRow("customer firm") << true << false << false;
}

void TestTechnicalPhysicalLayout::availability()
{
    QFETCH(bool, customerFirm);
    QFETCH(bool, debugMode);
    QFETCH(bool, available);
    // Brings the standard edition back, which also switches debug mode off, and leaves a page open
    // for cleanup() and the next case.
    auto restore = qScopeGuard([this] {
        QVERIFY(setCustomerFirm(false));
        QVERIFY(openPage());
    });
    QVERIFY(setCustomerFirm(customerFirm));
    // Has to follow setCustomerFirm(), which sets the mode to the same value as the edition. For
    // the last row it goes to true there and to false here, which makes the entry unavailable.
    m_root->environment()->rootContext()->setContextProperty(QStringLiteral("isDebugMode"), debugMode);
    MenuItem *entry = m_pages->entry(LayoutPage);
    QVERIFY(entry);
    QTRY_COMPARE(entry->isAvailable(), available);
    // The entry describes the current layout whether or not it can be opened, so this is checked
    // before the available rows leave.
    QCOMPARE(entry->property("description").toString(), QStringLiteral("Current : ") + helper()->configurationName());
    if (available)
        return;
    // Asks the entry for its refusal directly, as there is no page to open in this row.
    QMetaObject::invokeMethod(entry, "availabilityError");
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Modification to the physical machine is not permitted"));
}

// Every dialog of the page: what it offers, the toast of a choice and the layout change it makes, for the box that
// asked; a cancelled question or an unchanged choice changes nothing, and the pumps do not open a list here.
void TestTechnicalPhysicalLayout::dialogChoices_data()
{
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<QString>("button"); // of the canister-modification confirmation, empty when none is asked
    QTest::addColumn<QString>("listTitle"); // empty when no list opens
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("changedBox");
    QTest::addColumn<QString>("changedText");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("startLayout"); // the espresso layout the page starts on, empty: the stored one
    struct Case
    {
        // The cases below are filled in by position, so a new member needs a value at the same
        // place in each of them, and in the row built from it.
        char const *tag, *tapped, *button, *listTitle, *entry, *toast, *changedBox, *changedText;
        bool changed;
        char const *startLayout;
    };
    char const *const modify = "confirmButton";
    char const *const cancel = "cancelButton";
    char const *const espressoChanged = "Espresso Layout successfully changed";
    char const *const pumpsChanged = "Pumps Layout successfully changed";
    // The right espresso canister goes with one brewer.
    Case const cases[] = {
        { "espresso layout changed", "espressoArea", modify, "Espresso Layout", "1B2C (SMALL ES)", espressoChanged,
            "espressoRightCanister", "", true, "" },
        { "espresso layout kept", "espressoArea", modify, "Espresso Layout", "1B2C (SMALL ES)", "", "", "", false,
            "1B2C (SMALL ES)" },
        { "espresso question cancelled", "espressoArea", cancel, "", "", "", "", "", false, "" },
        { "dry sugar removed", "drySugarArea", modify, "", "", "", "drySugarState", "Not Present", true, "" },
        { "dry sugar question cancelled", "drySugarArea", cancel, "", "", "", "drySugarState", "Present", false, "" },
        { "cold pump of mixer B", "coldPumpB", "", "Choose Cold Pump", "EV Cold 2 (3 ways)", pumpsChanged, "coldPumpB",
            "EV Cold 2 (3 ways)", true, "" },
        { "cold pump of the cup outlet", "cupOutletBox", "", "Choose Cold Pump", "EV Cold 3 (3 ways)", pumpsChanged,
            "cupOutletBox", "EV Cold 3 (3 ways)", true, "" },
        { "mixer", "mixerABox", "", "", "", "", "mixerABox", "Mixer A", false, "" },
    };
    // Read a case as one path. "cold pump of mixer B" taps coldPumpB, meets no question, picks "EV
    // Cold 2 (3 ways)" from the list, and then expects the toast, that text in the same box and a
    // modified page. Blank entries skip their step in dialogChoices().
    for (Case const &c : cases) {
        QTest::newRow(c.tag) << QString(c.tapped) << QString(c.button) << QString(c.listTitle) << QString(c.entry)
                             << QString(c.toast) << QString(c.changedBox) << QString(c.changedText) << c.changed
                             << QString(c.startLayout);
    }
}

void TestTechnicalPhysicalLayout::dialogChoices()
{
    QFETCH(QString, tapped);
    QFETCH(QString, button);
    QFETCH(QString, listTitle);
    QFETCH(QString, entry);
    QFETCH(QString, toast);
    QFETCH(QString, changedBox);
    QFETCH(QString, changedText);
    QFETCH(bool, changed);
    QFETCH(QString, startLayout);
    // Puts another espresso layout in before the page counts as touched: the helper changes first,
    // then the page's init takes the result as its initial state. So in "espresso layout kept"
    // choosing "1B2C (SMALL ES)" again leaves the page unmodified, although the stored layout has
    // two brewers.
    if (!startLayout.isEmpty()) {
        QVERIFY(helper()->changeLeftLayout(startLayout));
        RootWindowFixture::call(m_body, "init");
    }
    QString const layoutBefore = helper()->currentEspressoLayoutString();
    // The last toast stays readable after it was shown, so a case that expects no new one compares
    // with this text.
    QString const toastBefore = m_pages->toast();

    QVERIFY(tap(tapped));
    // The question comes only for changes to canisters, whose data would be lost; the cold pumps
    // go straight to their list.
    if (!button.isEmpty()) {
        QTRY_VERIFY(confirmDialog()->isVisible());
        QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Canisters modification"));
        QCOMPARE(confirmDialog()->property("text").toString(),
            QStringLiteral(
                "Informations linked to modified canisters will be lost, are you sure you want to modify them ?"));
        QCOMPARE(confirmDialog()->property("confirmLabel").toString(), QStringLiteral("Modify"));
        QCOMPARE(confirmDialog()->property("rejectLabel").toString(), QStringLiteral("Cancel"));
        QVERIFY(answer(qPrintable(button)));
    }
    if (!listTitle.isEmpty()) {
        QTRY_VERIFY(listDialog()->isVisible());
        QCOMPARE(listDialog()->property("title").toString(), listTitle);
        // The two lists have different sources. The espresso one must open on the current layout,
        // while the boxes tapped for a cold pump are expected to start on the first entry.
        if (listTitle == QLatin1String("Espresso Layout")) {
            QCOMPARE(listDialog()->property("model").toStringList(), helper()->leftPossibleLayout());
            QCOMPARE(listDialog()->property("selectedIndex").toInt(), helper()->currentEspressoLayoutIndex());
        } else {
            QCOMPARE(listDialog()->property("model").toStringList(), helper()->coldPumpsPossibleList());
            QCOMPARE(listDialog()->property("selectedIndex").toInt(), 0);
        }
        QVERIFY2(choose(entry), qPrintable(entry));
    }
    // Gives a dialog opened by mistake the chance to appear before its absence is checked, which
    // is what the "mixer" row is about.
    RootWindowFixture::processEvents();
    QVERIFY(!confirmDialog()->isVisible());
    QVERIFY(!listDialog()->isVisible());
    QCOMPARE(m_pages->toast(), toast.isEmpty() ? toastBefore : toast);
    QTRY_COMPARE(modified(), changed);
    // After a real change the helper reports the chosen entry; after a cancelled question or the
    // same choice it reports what it had before the tap.
    if (tapped == QLatin1String("espressoArea"))
        QCOMPARE(helper()->currentEspressoLayoutString(), changed ? entry : layoutBefore);
    if (changedBox == QLatin1String("espressoRightCanister")) {
        // One brewer: the right canister goes.
        QTRY_VERIFY(!shown(changedBox));
    } else if (!changedBox.isEmpty()) {
        // Retried because the box may take its new text only after the helper has changed.
        QTRY_COMPARE(box(changedBox)->property("text").toString(), changedText);
    }
}

// On a model with the cold unit kit the check box switches the edited machine's cold unit, and with it the cold
// pumps' rows; the page is modified while the box differs from its initial value.
void TestTechnicalPhysicalLayout::coldUnitCheckBox()
{
    HardwareSettings *settings = m_root->settings();
    // SettingsAccess re-exports the member under public access, but the member still belongs to
    // HardwareSettings. The pointer therefore has the base type and works on the plain settings
    // object without a cast.
    bool HardwareSettings::*coldUnit = &SettingsAccess::m_hasColdUnit;
    // The page depends on this setting when it is loaded, so putting the value back needs the same
    // load, login and opening as setting it.
    auto restore = qScopeGuard([this, settings, coldUnit] {
        settings->*coldUnit = false;
        QVERIFY(m_pages->load(TechnicalPagesHost::NewFenzo));
        QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
        QVERIFY(openPage());
    });
    // Set before the load, so that the definition is built for a model with the kit; the page
    // opened earlier would still lack the check box.
    settings->*coldUnit = true;
    QVERIFY(m_pages->load(TechnicalPagesHost::NewFenzo));
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    QVERIFY(openPage());
    QQuickItem *checkBox = box(QStringLiteral("coldUnitCheckBox"));
    QVERIFY(shown(QStringLiteral("coldUnitCheckBox")));
    QCOMPARE(checkBox->property("text").toString(), QStringLiteral("Cold Unit Kit"));
    QVERIFY(checkBox->property("checked").toBool());

    QVERIFY(tap(QStringLiteral("coldUnitCheckBox")));
    // The machine's flag has to follow the tap at once, while the box's own mark may come a little
    // later.
    QVERIFY(!machine()->hasColdWaterUnit());
    QTRY_VERIFY(!checkBox->property("checked").toBool());
    QVERIFY(!shown(QStringLiteral("coldPumpsRow")));
    QVERIFY(!shown(QStringLiteral("cupOutletRow")));
    // Now the box differs from its initial checked state. The second tap below brings it back, and
    // the page must count as unmodified again although it was touched twice.
    QVERIFY(modified());

    QVERIFY(tap(QStringLiteral("coldUnitCheckBox")));
    QVERIFY(machine()->hasColdWaterUnit());
    QTRY_VERIFY(checkBox->property("checked").toBool());
    QTRY_VERIFY(shown(QStringLiteral("coldPumpsRow")));
    QVERIFY(!modified());
}

// The NewFenzo's canister arrows never turn, even on positions the settings would open: no light-yellow box, and a
// tap on an arrow changes nothing.
void TestTechnicalPhysicalLayout::pageArrowsStayFixed()
{
    HardwareSettings *settings = m_root->settings();
    // Reached the same way as the cold unit flag: named through SettingsAccess, applied to the
    // shared settings object.
    QList<int> HardwareSettings::*positions = &SettingsAccess::m_canisterArrowClickable;
    QList<int> const before = settings->*positions;
    // Holds its own copy of the former list, because the settings object outlives this case and
    // the canister delegates read clickable positions from it.
    auto restore = qScopeGuard([settings, positions, before] { settings->*positions = before; });
    settings->*positions = { 3, 4, 5, 6, 7 };
    // Makes the page take its layout again with the new positions in force; without it the check
    // would only show the state from before the change.
    discardLayout();
    for (char const *name : { "solubleCanister1", "solubleCanister2", "solubleCanister3", "solubleCanister4" }) {
        QQuickItem *canister = box(QLatin1String(name));
        QVERIFY2(canister && RootWindowFixture::isShown(canister), name);
        QVERIFY(!canister->property("isArrowClickable").toBool());
        QQuickItem *arrow = RootWindowFixture::itemIn(canister, QStringLiteral("arrowBox"));
        QCOMPARE(arrow->property("color").value<QColor>(), QColor(Qt::white));
        // The click itself must land, which proves that the arrow was there to be tapped; the
        // unmodified page at the end then proves that the tap had no effect.
        QVERIFY(m_root->click(RootWindowFixture::itemIn(canister, QStringLiteral("arrowArea"))));
    }
    RootWindowFixture::processEvents();
    QVERIFY(!modified());
}

// The canister delegate: its text, colour and border after the canister and its clickability, the light-yellow
// arrow that takes taps only when clickable, and a new arrow image after a layout change, shown once the old one
// faded, which makes the arrow modified.
void TestTechnicalPhysicalLayout::canisterDelegate_data()
{
    QTest::addColumn<bool>("clickable");
    QTest::newRow("clickable") << true;
    QTest::newRow("not clickable") << false;
}

void TestTechnicalPhysicalLayout::canisterDelegate()
{
    QFETCH(bool, clickable);
    Canister *canister = helper()->solubleCanister1();
    QVERIFY(canister);
    // The delegate is tested on its own with both kinds of clickability, since the canisters on
    // this page never have a clickable arrow.
    std::unique_ptr<QQuickItem> delegate = createComponent(QStringLiteral("CanisterWithArrowDelegate.qml"));
    QVERIFY(delegate);
    delegate->setProperty("isArrowClickable", clickable);
    delegate->setProperty("isCanisterClickable", clickable);
    // Wrapped as a plain QObject pointer, the form in which a QML object property accepts it; the
    // null canister further down is passed the same way.
    delegate->setProperty("canister", QVariant::fromValue<QObject *>(canister));
    delegate->setProperty("extraCanisterInfo", QStringLiteral(" (Door)"));
    QVERIFY(m_root->waitForFrame());
    QQuickItem *arrow = RootWindowFixture::itemIn(delegate.get(), QStringLiteral("arrowBox"));
    QQuickItem *canisterBox = RootWindowFixture::itemIn(delegate.get(), QStringLiteral("canisterBox"));
    QCOMPARE(RootWindowFixture::itemIn(delegate.get(), QStringLiteral("canisterText"))->property("text").toString(),
        QStringLiteral("Canister 1 (Door)"));
    QCOMPARE(canisterBox->property("color").value<QColor>(), clickable ? QColor(canister->color()) : QColor(Qt::white));
    // The border is a grouped property, so it comes back as an object whose width is read in a
    // second step.
    QCOMPARE(canisterBox->property("border").value<QObject *>()->property("width").toInt(), clickable ? 3 : 1);
    QCOMPARE(arrow->property("color").value<QColor>(), clickable ? QColor("lightyellow") : QColor(Qt::white));
    QString const image = delegate->property("arrowValue").toString();
    QCOMPARE(image, helper()->getArrowDirection(canister->physicalOutput()));
    // Starting from a pump picture matters for the change below: it must differ from the warning
    // picture, or the switch could not be seen.
    QVERIFY(image.startsWith(QLatin1String("qrc:/com/zt/beverageseditor/gfx/pump")));

    // The signals are declared in QML and have no C++ member to point at, so the spies name them
    // as text.
    QSignalSpy arrowTaps(delegate.get(), SIGNAL(arrowClicked()));
    QSignalSpy canisterTaps(delegate.get(), SIGNAL(canisterClicked()));
    // Both areas are clicked in both rows. The click has to succeed either way, and only the count
    // of signals, one or none, tells whether the delegate lets it through.
    QVERIFY(m_root->click(arrow));
    QVERIFY(m_root->click(canisterBox));
    QCOMPARE(arrowTaps.count(), clickable ? 1 : 0);
    QCOMPARE(canisterTaps.count(), clickable ? 1 : 0);

    // Fixes the present arrow as the one to compare with, so that arrowModified turns true only
    // through the pump change that follows.
    RootWindowFixture::call(delegate.get(), "takeInitialValue");
    // Remembered before the canister is detached, because afterwards the canister no longer knows
    // which pump to go back to.
    Pump *pump = canister->mainPump();
    auto restore = qScopeGuard([canister, pump, this] {
        AbstractPhysicalLayoutHelper::moveToPump(canister, pump);
        emit helper()->physicalLayoutChanged();
    });
    // A canister without a pump has no direction to show, so the helper answers with the warning
    // picture. The move is made on the canister directly, and the signal afterwards tells the
    // delegate.
    AbstractPhysicalLayoutHelper::moveToPump(canister, nullptr);
    emit helper()->physicalLayoutChanged();
    QString const warning = QString::fromLatin1(arrowpictures::Warning);
    QCOMPARE(helper()->getArrowDirection(canister->physicalOutput()), warning);
    // The old image fades out first.
    QCOMPARE(delegate->property("arrowValue").toString(), image);
    QTRY_COMPARE(delegate->property("arrowValue").toString(), warning);
    QVERIFY(delegate->property("arrowModified").toBool());
    // Once the new picture is in place it must be fully visible, not left at the end of the fade.
    QCOMPARE(RootWindowFixture::itemIn(arrow, QStringLiteral("arrowImage"))->opacity(), 1.0);

    // Without a canister: hidden, unless asked to show "Click to add" for a clickable place.
    delegate->setProperty("canister", QVariant::fromValue<QObject *>(nullptr));
    QVERIFY(!delegate->isVisible());
    // The box now keeps its place without a canister. Only a clickable one invites the user to add
    // something, and the arrow stays hidden in both rows, having nothing to point from.
    delegate->setProperty("isCanisterNullVisible", true);
    QVERIFY(delegate->isVisible());
    QCOMPARE(RootWindowFixture::itemIn(delegate.get(), QStringLiteral("canisterText"))->property("text").toString(),
        clickable ? QStringLiteral("Click to add") : QString());
    QVERIFY(!arrow->isVisible());
}

// The pump box: modified while its text differs from the initial one, its colour coming in from white, its taps
// only when clickable.
void TestTechnicalPhysicalLayout::pumpDelegate()
{
    std::unique_ptr<QQuickItem> pump = createComponent(QStringLiteral("PumpDelegate.qml"));
    QVERIFY(pump);
    pump->setProperty("text", QStringLiteral("Mixer A"));
    // Takes "Mixer A" as the initial text; the change to "Mixer B" is then what makes the box
    // modified, without a separate call.
    RootWindowFixture::call(pump.get(), "takeInitialValue");
    QVERIFY(!pump->property("modified").toBool());
    pump->setProperty("text", QStringLiteral("Mixer B"));
    QVERIFY(pump->property("modified").toBool());
    pump->setProperty("backgroundColor", QColor("#fcd5b5"));
    // Read right after the assignment, while the colour is still on its way. If the box took the
    // colour at once this would fail, and the retried comparison alone would not notice.
    QVERIFY(pump->property("color").value<QColor>() != QColor("#fcd5b5"));
    QTRY_COMPARE(pump->property("color").value<QColor>(), QColor("#fcd5b5"));

    QVERIFY(m_root->waitForFrame());
    QSignalSpy taps(pump.get(), SIGNAL(clicked()));
    QVERIFY(m_root->click(pump.get()));
    // A new box does not take taps by default; the same click counts only after isClickable is
    // set.
    QCOMPARE(taps.count(), 0);
    pump->setProperty("isClickable", true);
    QVERIFY(m_root->click(pump.get()));
    QCOMPARE(taps.count(), 1);
}

// Discard puts the stored layout back in the editor and on the page, which is no longer modified.
void TestTechnicalPhysicalLayout::discard()
{
    // Two different changes are made, one to the canisters and one to the pumps, so that the
    // discard has to restore both.
    toggleDrySugar();
    QVERIFY(tap(QStringLiteral("coldPumpB")));
    QVERIFY(choose(QStringLiteral("EV Cold 2 (3 ways)")));
    QTRY_COMPARE(box(QStringLiteral("coldPumpB"))->property("text").toString(), QStringLiteral("EV Cold 2 (3 ways)"));
    m_root->clearLogs();

    // Goes through the menu entry as the frame does, unlike the direct call in init(), and so also
    // shows the toast.
    QMetaObject::invokeMethod(m_pages->entry(LayoutPage), "discard");
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Previous settings restored"));
    QVERIFY(!modified());
    QVERIFY(helper()->drySugarCanister());
    QCOMPARE(box(QStringLiteral("drySugarState"))->property("text").toString(), QStringLiteral("Present"));
    QTRY_COMPARE(box(QStringLiteral("coldPumpB"))->property("text").toString(), QStringLiteral("None"));
    // The dry sugar's row is still stored: neither the removal on the page nor the discard wrote
    // to the database.
    QCOMPARE(m_pages->stored(storedInConfiguration("COUNT(*)", "c.output = 63")), QStringLiteral("1"));
}

// A changed layout whose proposed name does not fit the configuration's label asks for the name: Rename takes the
// proposed one, Edit the one typed on the keyboard (its Cancel saves nothing), Maintain keeps the label. A label
// similar to the proposed name is kept without asking.
void TestTechnicalPhysicalLayout::saveNames_data()
{
    QTest::addColumn<QString>("label"); // "<similar>": the proposed name with another espresso side
    QTest::addColumn<QString>("button"); // of the save-name choice, empty when it must not open
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancelKeyboard");
    QTest::addColumn<QString>("storedLabel"); // "<proposed>", "<label>" or the typed name
    QTest::newRow("rename") << FixtureLabel << "firstButton"
                            << "" << false << "<proposed>";
    QTest::newRow("edit") << FixtureLabel << "secondButton"
                          << "Lab layout" << false << "Lab layout";
    // The expected label stays blank because saveNames() returns for this row before reading it;
    // there the values from before the save are what counts.
    QTest::newRow("edit cancelled") << FixtureLabel << "secondButton"
                                    << "Lab layout" << true << "";
    QTest::newRow("maintain current name") << FixtureLabel << "thirdButton"
                                           << "" << false << "<label>";
    QTest::newRow("similar names") << "<similar>"
                                   << ""
                                   << "" << false << "<label>";
}

void TestTechnicalPhysicalLayout::saveNames()
{
    QFETCH(QString, label);
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(bool, cancelKeyboard);
    QFETCH(QString, storedLabel);
    // Taken before the change and compared again after it: the dry sugar is no part of the
    // proposed name, so only the label decides whether a name is asked for.
    QString const proposed = helper()->configurationName();
    // Keeps everything from the first plus sign on and swaps the espresso side. From "2B2C (SMALL
    // ES)+TeaFB+1IN+2IN+1IN" this makes "1B2C+TeaFB+1IN+2IN+1IN", which counts as similar, so the
    // save must not ask.
    if (label == QLatin1String("<similar>"))
        label = QStringLiteral("1B2C") + proposed.mid(proposed.indexOf(QLatin1Char('+')));
    configuration()->setLabel(label);
    QString const labelQuery = QStringLiteral("SELECT label FROM Configuration WHERE id_configuration = 7");
    QString const sugarQuery = storedInConfiguration("COUNT(*)", "c.output = 63");
    // Read from the database in each row, since earlier rows have already saved other labels and
    // layouts there.
    QString const labelBefore = m_pages->stored(labelQuery);
    QString const sugarBefore = m_pages->stored(sugarQuery);
    toggleDrySugar();
    QCOMPARE(helper()->configurationName(), proposed);

    save();
    RootWindowFixture::processEvents();
    // Checked without retrying once the events have run, because it has to hold in both
    // directions: for a similar label the dialog must stay closed.
    QCOMPARE(saveNameDialog()->isVisible(), !button.isEmpty());
    if (!button.isEmpty()) {
        QCOMPARE(saveNameDialog()->property("title").toString(), QStringLiteral("Save"));
        QCOMPARE(saveNameDialog()->property("text").toString(),
            QStringLiteral("The Physical Layout is going to be modified, the Configuration name will change from ")
                + label + QStringLiteral(" to ") + proposed + QStringLiteral("?"));
        QStringList labels;
        // The buttons are collected in order, so the comparison below ties each name to its
        // answer: the first renames, the second opens the keyboard, the third keeps the label.
        for (char const *name : { "firstButton", "secondButton", "thirdButton" }) {
            QQuickItem *choice = RootWindowFixture::itemIn(saveNameDialog(), QLatin1String(name));
            labels << choice->property("text").toString();
            // Each answer shows whole.
            QVERIFY2(!choice->property("label").value<QObject *>()->property("truncated").toBool(), name);
        }
        QCOMPARE(labels, (QStringList { "Rename", "Edit", "Maintain current name" }));
        QVERIFY(m_root->waitForFrame());
        QVERIFY(m_root->click(saveNameDialog(), button));
        QTRY_VERIFY(!saveNameDialog()->isVisible());
    }
    if (!typed.isEmpty()) {
        QTRY_VERIFY(keyboard()->isVisible());
        QCOMPARE(keyboard()->property("title").toString(), QStringLiteral("Choose new configuration name"));
        // Editing starts from the proposed name and not from the present label.
        QCOMPARE(keyboard()->property("text").toString(), proposed);
        // The text is put in whole instead of key by key; only the closing key is really pressed.
        keyboard()->setProperty("text", typed);
        QVERIFY(m_root->waitForFrame());
        QVERIFY(m_root->click(keyboard(), cancelKeyboard ? QStringLiteral("keyCancel") : QStringLiteral("keyOk")));
        QTRY_VERIFY(!keyboard()->isVisible());
    }
    RootWindowFixture::processEvents();

    // Cancelling the keyboard gives up the whole save: neither the label nor the canisters are
    // written, and the page stays modified so the user can save again.
    if (cancelKeyboard) {
        QCOMPARE(m_pages->stored(labelQuery), labelBefore);
        QCOMPARE(m_pages->stored(sugarQuery), sugarBefore);
        QCOMPARE(configuration()->label(), label);
        QVERIFY(modified());
        return;
    }
    // Turns the placeholders of the table into the names of this row; any other value, such as
    // "Lab layout", is the expected label itself.
    QString const expected = storedLabel == QLatin1String("<proposed>") ? proposed
        : storedLabel == QLatin1String("<label>")                       ? label
                                                                        : storedLabel;
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QCOMPARE(m_pages->stored(labelQuery), expected);
    QCOMPARE(configuration()->label(), expected);
    // Each completed save flips the stored dry sugar, so the expected count depends on the one
    // before. Starting from 1, "rename" leaves 0, "edit" 1, the cancelled row changes nothing,
    // "maintain current name" leaves 0 and "similar names" 1.
    QCOMPARE(
        m_pages->stored(sugarQuery), sugarBefore == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
    QVERIFY(!modified());
}

// The big brewer needs the dispensing side to restart: the save after that change reloads the configuration, tells
// the dispensing manager and clears the flag, once; the next save does not repeat it.
void TestTechnicalPhysicalLayout::restartOnce()
{
    QSignalSpy configurationChanges(
        m_root->machine()->erogationManager(), &ErogationManager::eventConfigurationChanged);
    // Counted through a reference to this local variable, so the connection must not outlive the
    // function. The test object given as context lives on, hence the guard below; being declared
    // later, it cuts the connection before the counter goes.
    int reloads = 0;
    QMetaObject::Connection const reloaded = connect(m_root->environment()->configurationManager(),
        &ConfigurationManager::configurationReloadedPostEditor, this, [&reloads] { ++reloads; });
    auto disconnectReloads = qScopeGuard([reloaded] { disconnect(reloaded); });
    // The flag has to be down at the start, or the checks below could not tell that choosing the
    // big brewer raised it.
    QVERIFY(!helper()->modificationNeedRestart());
    QVERIFY(tap(QStringLiteral("espressoArea")));
    QVERIFY(answer("confirmButton"));
    QString const big = QStringLiteral("1B2C (BIG ES)");
    QVERIFY(choose(big));
    QCOMPARE(m_pages->toast(), QStringLiteral("Espresso Layout successfully changed"));
    QVERIFY(helper()->modificationNeedRestart());
    QTRY_VERIFY(
        box(QStringLiteral("espressoBrewerBox"))->property("text").toString() == QStringLiteral("Q6100 Big ES"));
    // Read after the choice, because the espresso layout opens the proposed name; this is the name
    // that the Rename answer must store further down.
    QString const proposed = helper()->configurationName();
    QVERIFY(proposed.startsWith(big));

    save();
    QTRY_VERIFY(saveNameDialog()->isVisible());
    QVERIFY(m_root->waitForFrame());
    QVERIFY(m_root->click(saveNameDialog(), QStringLiteral("firstButton")));
    // This toast takes the place of "Save successful" when the change needs a restart.
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Machine need to restart"));
    // One signal to the dispensing side and one reload, and the flag is down again. If it stayed
    // up, the next save would repeat them.
    QCOMPARE(configurationChanges.count(), 1);
    QCOMPARE(reloads, 1);
    QVERIFY(!helper()->modificationNeedRestart());
    // The running configuration took the new layout over.
    auto onSecondGrinder
        = [](Canister const *canister) { return canister->physicalOutput() == InputsOutputs::IOEspresso2Output; };
    // Asks the running configuration and not the editor: with one brewer, no canister there may
    // still use the second espresso output.
    QList<Canister *> const running = configuration()->physicalMachine()->canistersByLogicalId();
    QVERIFY(std::none_of(running.cbegin(), running.cend(), onSecondGrinder));
    // The big brewer reached the stored espresso settings.
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT e.espresso_brewer_type FROM Espresso_Settings e JOIN "
                                            "Machine_Settings m ON e.id_machine_settings = m.id_machine_settings "
                                            "WHERE m.id_configuration = 7")),
        QString::number(EspressoSettings::BrewerQ6100BigType));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT label FROM Configuration WHERE id_configuration = 7")), proposed);
    // One brewer: the second grinder's canister is gone from the stored layout.
    QCOMPARE(m_pages->stored(storedInConfiguration("c.output", "c.output IN (59, 60)")), QStringLiteral("59"));
    QVERIFY(!modified());

    // Opened again so that the second change starts from the layout just saved. The label is now
    // the proposed name and the dry sugar does not alter it, so this save is not asked for a name.
    QVERIFY(openPage());
    toggleDrySugar();
    save();
    RootWindowFixture::processEvents();
    QVERIFY(!saveNameDialog()->isVisible());
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    // Still one each, counted since the start of the case: an ordinary save neither reloads the
    // configuration nor notifies the dispensing side.
    QCOMPARE(configurationChanges.count(), 1);
    QCOMPARE(reloads, 1);
}

// Supplies the program's main function. The generated moc file is included after it because a
// class with Q_OBJECT that is defined in a source file needs its meta-object code compiled in the
// same unit, after the class.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalPhysicalLayout)
#include "tst_technicalphysicallayout.moc"
