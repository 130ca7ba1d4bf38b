/*
 * Drives the preparation step pages like a user would: a recipe step is picked from the editor,
 * its page is built inside one shared root window, tabs, rows and dialogs are clicked, and the
 * result is read back from the step object. The window and page host are built once and shared by
 * the cases, so state changed by a case has to be put back: most of it in cleanup(), some physical
 * machine values by scope guards inside the cases. Model flags, circuit and step values are mostly
 * set before createView(), and the page is then compared with them. Row lookups go by objectName,
 * and many comparisons use exact label texts, so renaming either in the pages breaks cases here.
 */
#include "ConfigurationGroupFixture.h"
#include "ProgramModelSettings.h"
#include "RecipePagesGroup.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "HardwareSettings.h"
#include "InputsOutputs.h"
#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPowderIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/Water.h"
#include "wizard/StepWizardHelper.h"

#include <QColor>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

using Step = AbstractPreparationStep;

// The model settings' flags the step pages read; the model has no setters for them.
struct StepFlags : CoreSettings
{
    using CoreSettings::m_hasFbBrewerPosition;
    using HardwareSettings::m_allowHotWaterWithAnyStep;
    using HardwareSettings::m_hasActuatorBoardVeltaMiravelSirko;
    using HardwareSettings::m_hasEspressoExtractionPressureConfig;
    using HardwareSettings::m_hasSqueezeAdvancedConfig;
    using HardwareSettings::m_hasSqueezeSimpleConfig;
    using HardwareSettings::m_isMixer220V;
    using HardwareSettings::m_waterQueueLimt;
};

using Member = bool CoreSettings::*;

// One flag of the model settings, set for a case.
struct Flag
{
    // A pointer to a member of CoreSettings, so a flag can sit in a data table and be applied
    // later to the live settings object. Flags declared in the base HardwareSettings convert to
    // this type implicitly.
    Member member;
    bool value;
};

QString text(QQuickItem *item) { return item ? item->property("text").toString() : QStringLiteral("<none>"); }

} // namespace

// Lets a list of flags be a test data column: QTest::addColumn and QFETCH need the type known to
// the meta-type system. The macro has to stand at global scope, after Flag is complete.
Q_DECLARE_METATYPE(QList<Flag>)

// The preparation step pages, each instantiated alone in the program's root window on the editor's selected step
// (held by a step holder as the recipe editor holds it): the frame's tabs and buttons with the step test, the
// basic rows, every advanced table with its visibility rules and conversions, the water-speed limits per hydraulic
// circuit and the water-only outlet choice. The pages write the held step directly.
class TestTechnicalSteps : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: initTestCase() once before the first case, init() and
    // cleanup() around every data row, cleanupTestCase() once at the end.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the ending.
    // That slot then runs once per row, with init() and cleanup() around each run.
    void tabs_data();
    void tabs();
    void buttons_data();
    void buttons();
    void testRefusals_data();
    void testRefusals();
    void testReachesTheBoard();
    void removeStep_data();
    void removeStep();
    void stepName_data();
    void stepName();
    void waterDose_data();
    void waterDose();
    void ingredientRows();
    void dosageWarning_data();
    void dosageWarning();
    void removeIngredient();
    void addIngredient_data();
    void addIngredient();
    void espressoRows_data();
    void espressoRows();
    void espressoValues_data();
    void espressoValues();
    void espressoChoices();
    void instantRows_data();
    void instantRows();
    void instantValues_data();
    void instantValues();
    void mixerMode_data();
    void mixerMode();
    void waterSpeedLimits_data();
    void waterSpeedLimits();
    void waterOnlyOutlet_data();
    void waterOnlyOutlet();

private:
    // Reached through the root window's environment each time, so it can be used only while m_root
    // exists.
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Machine *machine() const { return m_root->machine(); }
    CoreSettings *settings() const { return m_root->settings(); }
    QQuickItem *dialog(char const *name) const { return m_root->item(QString::fromLatin1(name)); }
    QString toast() const { return m_pages->toast(); }

    // The first step of that kind in the editor's recipes that the test accepts; its recipe and the step selected.
    Step *selectStep(int type, std::function<bool(Step *)> const &accept = nullptr);
    // The group's step of that name, selected with its recipe.
    Step *selectStep(QString const &name)
    {
        // The type -1 switches the kind filter off, so the name alone decides. With equal names
        // the first one in recipe order wins.
        return selectStep(-1, [&name](Step *candidate) { return candidate->description() == name; });
    }
    // The view of that file name on the editor's selected step, shown from the top of the window.
    QQuickItem *createView(QString const &view);
    QQuickItem *view() const { return m_view.get(); }
    QQuickItem *item(char const *name, QQuickItem *within = nullptr) const
    {
        // Searches the current view unless a narrower item is given. Names such as "rowButton" or
        // "rowComboBox" occur in several rows, so those are looked up within their row.
        return RootWindowFixture::itemIn(within ? within : view(), QString::fromLatin1(name));
    }
    // Shows the item inside the window (the view moved up when it is below) and clicks it.
    bool click(QQuickItem *item);
    // A name that is not found becomes a null item, which the other overload answers with false,
    // so a QVERIFY around the click also covers the lookup.
    bool click(char const *name, QQuickItem *within = nullptr) { return click(item(name, within)); }
    void showAdvanced();
    // The shown rows of an advanced page, by objectName, in order.
    QStringList shownRows(QQuickItem *page) const;
    void typeOnKeypad(QQuickItem *row, QString const &typed);
    void confirm(bool accepted);
    void setFlags(QList<Flag> const &flags);
    void setCustomerApp(bool customer);

    // The declaration order matters: members are destroyed in reverse, so the view goes before the
    // page host and the host before the root window it was built on.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<QQuickItem> m_view;
    // Holds the small QML files written by createView(). The directory and its files are removed
    // when the test object is destroyed.
    QTemporaryDir m_views;
    // The flags, the queue limit and the circuit as they stood after start-up. cleanup() writes
    // them back after each case, so no case has to restore them itself.
    QList<Flag> m_modelFlags;
    int m_waterQueueLimit = 0;
    int m_circuit = 0;
};

void TestTechnicalSteps::initTestCase()
{
    RootWindowOptions options;
    // The recipe pages' settings group is handed over as a callback in the options, so it has to
    // be in place before the fixture is created from them.
    options.group = [](ConfigurationGroupFixture &group) { RecipePagesGroup::apply(group); };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // The test dispensing is offered outside the desktop customer application.
    setCustomerApp(false);
    // Board and boiler are made ready once here, since the step test is refused otherwise: with an
    // unfilled boiler, for instance, its button is disabled. The boiler is also refilled in
    // cleanup(), because testRefusals() empties it.
    machine()->erogationManager()->setActuatorBoardConfigured(true);
    machine()->setIsBoilerFilled(true);
    // The editor is made visible before its recipes are asked for, and the next check expects them
    // to be loaded by the time the call returns. selectStep() depends on that list.
    editor()->setVisible(true);
    QVERIFY(editor()->productsAndRecipesLoaded());
    // Records the current value of the boolean flags that cases may change. A flag newly added to
    // StepFlags has to join this list too, or a case that sets it would leak its value into the
    // next one.
    for (Member member : QList<Member> { &StepFlags::m_hasFbBrewerPosition, &StepFlags::m_allowHotWaterWithAnyStep,
             &StepFlags::m_hasActuatorBoardVeltaMiravelSirko, &StepFlags::m_hasEspressoExtractionPressureConfig,
             &StepFlags::m_hasSqueezeAdvancedConfig, &StepFlags::m_hasSqueezeSimpleConfig, &StepFlags::m_isMixer220V })
        m_modelFlags << Flag { member, settings()->*member };
    // The queue limit is an int, so it does not fit in the list of bool members and is kept apart.
    // The cast gives the pointer the type of a CoreSettings member.
    m_waterQueueLimit = settings()->*static_cast<int CoreSettings::*>(&StepFlags::m_waterQueueLimt);
    m_circuit = machine()->hydraulicCircuit();
    // Warnings raised while starting or loading the pages fail the run here, instead of being
    // blamed on the first case's cleanup.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalSteps::cleanupTestCase()
{
    // Takes things down from the inside out: the page, then the editor, then the page host, then
    // the window. editor() reads through m_root, so the editor is hidden while the root still
    // exists.
    m_view.reset();
    if (editor())
        editor()->setVisible(false);
    m_pages.reset();
    m_root.reset();
}

// Runs before every data row. After it, a toast comparison can only match a message displayed
// since then, so a text left by an earlier row cannot make testRefusals() or testReachesTheBoard()
// pass.
void TestTechnicalSteps::init()
{
    // A mark in place of the last case's toast.
    m_root->guiManager()->displayToast(QStringLiteral("-"));
}

// Runs after every data row, also when a failed check has returned from the case half-way. That is
// why shared state is restored here and not in the last lines of the cases.
void TestTechnicalSteps::cleanup()
{

    // These dialogs belong to the shared window and outlive the page, so one left open by a failed
    // case would lie over the next page. Names that are not found are skipped.
    for (char const *name : { "globalKeyboard", "globalKeypad", "globalStringListDialog", "globalConfirmDialog" }) {
        if (QQuickItem *shown = dialog(name))
            QMetaObject::invokeMethod(shown, "close");
    }
    // The page goes before the settings and the recipe are put back, so its bindings do not follow
    // the restoring.
    m_view.reset();
    // Writes the values recorded by initTestCase() back in one go, whichever of them the case had
    // touched.
    setFlags(m_modelFlags);
    settings()->*static_cast<int CoreSettings::*>(&StepFlags::m_waterQueueLimt) = m_waterQueueLimit;
    setCustomerApp(false);
    machine()->setHydraulicCircuit(m_circuit);
    machine()->setDoorOpened(false);
    machine()->setIsBoilerFilled(true);
    // The simulated board's dispensing ends here, not after the step's time.
    if (machine()->isErogating())
        machine()->erogationManager()->setIsErogating(false);
    // Waits for the stop to show in the machine's state, at most 20 seconds, and goes on as soon
    // as it does. Without the wait the next case could start with the Test button still disabled.
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), 20000);
    // Every change of a case goes with its recipe.
    if (Recipe *recipe = editor()->selectedRecipe(); recipe && recipe->status() != DatabaseObject::NotModified)
        QVERIFY(editor()->discardCurrentRecipe());
    // addIngredient() changes the wizard helper's mode, its step and whether it can add an
    // ingredient. The reset keeps that from reaching the next page.
    editor()->stepWizardHelper()->reset();
    // Handles pending events before the warnings are read, so that late messages from closing
    // dialogs or deleting the page count against the case that caused them.
    RootWindowFixture::processEvents();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Walks the recipes in list order and their steps in recipe order, and selects the first match.
// Null means either that nothing matched or that the editor refused the selection, so callers
// check the result. The recipe is selected along with the step because cleanup() discards the
// changes of the selected recipe.
Step *TestTechnicalSteps::selectStep(int type, std::function<bool(Step *)> const &accept)
{
    ListModel *recipes = editor()->recipes();
    for (int row = 0; row < recipes->rowCount(); ++row) {
        // Rows of the list that are not recipes give null in the cast and are passed over.
        auto *recipe = qobject_cast<Recipe *>(recipes->at(row));
        if (!recipe)
            continue;
        for (Step *step : recipe->preparationStepsConst()) {
            // A negative type accepts every kind. The predicate is called only for steps that
            // passed the type filter, and an empty predicate accepts them all.
            if ((type >= 0 && step->type() != type) || (accept && !accept(step)))
                continue;
            // The recipe is selected first, then its step. The || stops at the first refusal, and
            // no later match is tried.
            if (!editor()->selectRecipe(recipe) || !editor()->selectPreparationStep(step))
                return nullptr;
            return step;
        }
    }
    return nullptr;
}

// Builds the page through a small QML host file, so that stepHolder is already bound when the view
// is created. As a binding it also follows later changes: clearing the editor's selection empties
// the holder while the page stays open, which tabs() and testRefusals() use. Null means the file
// could not be written or the view not created.
QQuickItem *TestTechnicalSteps::createView(QString const &view)
{
    // Deletes the former page first, so that only one is in the window and lookups cannot find
    // items of the old one. Item pointers taken from it are invalid from here on.
    m_view.reset();
    QString const file = m_views.filePath(view + QStringLiteral("Host.qml"));
    // One file per view name, written at its first use and reused afterwards. The content depends
    // on the name alone, so InstantStepView always gives the same InstantStepViewHost.qml.
    if (!QFile::exists(file)) {
        // Declared inside the block on purpose: the file is flushed and closed at its end, before
        // the engine reads it below.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return nullptr;
        // %1 becomes the root type of the file, for example "InstantStepView {". The directory
        // import makes the step views known under their file names, and the module import provides
        // QmlPreparationStepHolder.
        out.write(QStringLiteral("import QtQuick 2.15\n"
                                 "import com.zt.beverageseditor 1.0\n"
                                 "import \"qrc:/Zt/ServiceMenu/BeveragesEditor/EditorComponents/steps\"\n"
                                 "%1 {\n"
                                 "    stepHolder: QmlPreparationStepHolder { step: beveragesEditor.selectedStep }\n"
                                 "}\n")
                      .arg(view)
                      .toUtf8());
    }
    m_view = m_pages->createItem(QUrl::fromLocalFile(file));
    if (!m_view)
        return nullptr;
    // The view is as wide as the window, while its height is left to the view. It may therefore be
    // taller than the window, which is what click() deals with.
    m_view->setWidth(m_root->mainItem()->width());
    // Lets one frame pass so that positions and visibility are settled before a caller looks at
    // them.
    m_root->waitForFrame();
    return m_view.get();
}

// Brings the item to the middle of the window and clicks it there. The position is taken in the
// view's own coordinates, so an earlier shift does not matter. In a window 800 high, an item 40
// high at 1000 gives 400 - 1000 - 20 = -620, which puts its centre at 400. An item at 100 would
// give 280, and the minimum with 0 leaves the view at the top. Returns false for a missing item or
// view.
bool TestTechnicalSteps::click(QQuickItem *item)
{
    if (!item || !view())
        return false;
    qreal const top = view()->mapFromItem(item, QPointF(0, 0)).y();
    qreal const windowHeight = m_root->mainItem()->height();
    view()->setY(std::min<qreal>(0, windowHeight / 2 - top - item->height() / 2));
    // The shift has to take effect before the click, whose place is worked out from where the item
    // is now.
    m_root->waitForFrame();
    return m_root->click(item);
}

// Opens the Advanced tab and waits for the mode and a frame, so that rows can be read straight
// afterwards. A failed QVERIFY here returns from this helper only: the case is marked as failed,
// but the caller runs on.
void TestTechnicalSteps::showAdvanced()
{
    QVERIFY(click("advancedTab"));
    QTRY_COMPARE(view()->property("mode").toInt(), int(StepWizardHelper::ExpertMode));
    QVERIFY(m_root->waitForFrame());
}

// Looks at direct children only, so the rows inside an ingredient group need a call of their own
// on that group. isVisible() includes the parents' visibility, hence the page must be on the open
// tab, or the list is empty. Children without an objectName are left out.
QStringList TestTechnicalSteps::shownRows(QQuickItem *page) const
{
    QStringList rows;
    // A page that was not found gives an empty list, which the caller's comparison then reports as
    // missing rows.
    if (!page)
        return rows;
    for (QQuickItem *child : page->childItems()) {
        if (child->isVisible() && !child->objectName().isEmpty())
            rows << child->objectName();
    }
    return rows;
}

// Opens the keypad by tapping the row's value, puts the text in and confirms. The text is in the
// unit the row displays, such as "2.5" for seconds, and conversion and limits are left to the
// page, which is what the cases check. As in showAdvanced(), a failure ends only this helper.
void TestTechnicalSteps::typeOnKeypad(QQuickItem *row, QString const &typed)
{
    QVERIFY(row);
    QVERIFY(click(RootWindowFixture::itemIn(row, QStringLiteral("pickerValue"))));
    QQuickItem *keypad = dialog("globalKeypad");
    QTRY_VERIFY(keypad->isVisible());
    // The text is set as a whole instead of key by key, so the keys themselves are not exercised
    // and entries beyond a row's limits can be handed in.
    keypad->setProperty("text", typed);
    RootWindowFixture::call(keypad, "enter");
    QTRY_VERIFY(!keypad->isVisible());
}

// Answers the shared question dialog and waits until it has closed. Callers rely on that to
// compare the result straight afterwards or to open the same dialog again.
void TestTechnicalSteps::confirm(bool accepted)
{
    QQuickItem *shown = dialog("globalConfirmDialog");
    QTRY_VERIFY(shown->isVisible());
    QVERIFY(m_root->click(shown, accepted ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
    QTRY_VERIFY(!shown->isVisible());
}

// Assigns the members directly, so no change signal is sent. Pages that are already open would not
// notice, and cases therefore set flags before createView().
void TestTechnicalSteps::setFlags(QList<Flag> const &flags)
{
    for (Flag const &flag : flags)
        settings()->*(flag.member) = flag.value;
}

// The pages read this name from the engine's root context. Setting it there reaches a page that is
// already open, so buttons() can change it after creating the view, followed by a frame.
void TestTechnicalSteps::setCustomerApp(bool customer)
{
    qmlEngine(m_root->window())->rootContext()->setContextProperty(QStringLiteral("isDesktopCustomerApp"), customer);
}

// The last column tells whether the view has an advanced page of its own. Two pairs of steps share
// a view, espresso with fresh brew and instant with tea, so the same page is tried on different
// kinds of step.
void TestTechnicalSteps::tabs_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("advanced");
    QTest::newRow("dry sugar") << "Sugar dose"
                               << "DrySugarStepView" << false;
    QTest::newRow("espresso") << "Espresso shot"
                              << "EspressoStepView" << true;
    QTest::newRow("fresh brew") << "Fresh brew shot"
                                << "EspressoStepView" << true;
    QTest::newRow("instant") << "Milk topping mix"
                             << "InstantStepView" << true;
    QTest::newRow("tea brewer") << "Tea infusion"
                                << "InstantStepView" << true;
    QTest::newRow("water only") << "Hot water pour"
                                << "WaterOnlyStepView" << true;
    QTest::newRow("syrup") << "Vanilla syrup dose"
                           << "SyrupStepView" << false;
    QTest::newRow("initial delay alone") << "Capsule shot"
                                         << "TossaniStepView" << true;
}

// Advanced exists only with a view's own page; each tab activates its mode and says so; a change of the held step
// goes back to Basic.
void TestTechnicalSteps::tabs()
{
    QFETCH(QString, step);
    QFETCH(QString, view);
    QFETCH(bool, advanced);
    QVERIFY(selectStep(step));
    QVERIFY(createView(view));
    // Created after the view, so signals sent while it was being built are not counted. The
    // explicit this-> is needed because QFETCH declares a local variable named view, which hides
    // the method.
    QSignalSpy expert(this->view(), SIGNAL(expertMode()));
    QSignalSpy basic(this->view(), SIGNAL(basicMode()));
    QCOMPARE(RootWindowFixture::isShown(item("advancedTab")), advanced);
    QVERIFY(RootWindowFixture::isShown(item("basicConfiguration")));
    QCOMPARE(this->view()->property("mode").toInt(), int(StepWizardHelper::BasicMode));
    if (!advanced) {
        // A view without an advanced page has a null specificParam, which matches the missing tab.
        // Nothing further can be switched, so the case ends here.
        QVERIFY(!this->view()->property("specificParam").value<QObject *>());
        return;
    }
    showAdvanced();
    // Exactly one signal for one tap: a second one would mean that the mode was announced twice.
    QCOMPARE(expert.count(), 1);
    QVERIFY(!RootWindowFixture::isShown(item("basicConfiguration")));
    QVERIFY(RootWindowFixture::isShown(item("advancedArea")));
    QVERIFY(click("basicTab"));
    QTRY_COMPARE(this->view()->property("mode").toInt(), int(StepWizardHelper::BasicMode));
    QCOMPARE(basic.count(), 1);
    QVERIFY(RootWindowFixture::isShown(item("basicConfiguration")));

    // Goes to Advanced once more, so that the Basic mode seen below must come from the change of
    // step and not from the earlier tap.
    showAdvanced();
    // Clears the selection. The holder is bound to it, so the open page receives a null step. The
    // cast gives the null a type, which the call needs to know which kind of argument is meant.
    QVERIFY(editor()->selectPreparationStep(static_cast<Step *>(nullptr)));
    QTRY_COMPARE(this->view()->property("mode").toInt(), int(StepWizardHelper::BasicMode));
    QVERIFY(RootWindowFixture::isShown(item("basicConfiguration")));
}

// In loadedFrom, 0 stands for the wizard and 1 for the recipe editor, as the row names show.
void TestTechnicalSteps::buttons_data()
{
    QTest::addColumn<int>("loadedFrom");
    QTest::addColumn<bool>("finish");
    QTest::addColumn<bool>("customerApp");
    QTest::newRow("recipe editor") << 1 << false << false;
    QTest::newRow("wizard with Finish") << 0 << true << false;
    QTest::newRow("wizard, customer application") << 0 << false << true;
}

// Back only from the wizard, Finish only when asked, Test not in the desktop customer application.
void TestTechnicalSteps::buttons()
{
    QFETCH(int, loadedFrom);
    QFETCH(bool, finish);
    QFETCH(bool, customerApp);
    QVERIFY(selectStep(QStringLiteral("Milk topping mix")));
    QVERIFY(createView(QStringLiteral("InstantStepView")));
    // These values are set on the finished page, as its owner would do, so the buttons must follow
    // them by binding. The frame further down gives them time to do so.
    view()->setProperty("loadedFrom", loadedFrom);
    view()->setProperty("finishButton", finish);
    setCustomerApp(customerApp);
    QVERIFY(m_root->waitForFrame());
    // Both spies exist before the first tap, and each button is expected to send its own signal
    // once.
    QSignalSpy back(view(), SIGNAL(back()));
    QSignalSpy finished(view(), SIGNAL(finish()));
    QCOMPARE(RootWindowFixture::isShown(item("stepBackButton")), loadedFrom == 0);
    QCOMPARE(RootWindowFixture::isShown(item("stepFinishButton")), finish);
    QCOMPARE(RootWindowFixture::isShown(item("stepTestButton")), !customerApp);
    if (loadedFrom == 0) {
        QVERIFY(click("stepBackButton"));
        QTRY_COMPARE(back.count(), 1);
    }
    if (finish) {
        QVERIFY(click("stepFinishButton"));
        QTRY_COMPARE(finished.count(), 1);
    }
    // Counted again at the end: in the row with both buttons, Finish must not have sent back() as
    // well, and from the recipe editor the count stays at 0.
    QCOMPARE(back.count(), loadedFrom == 0 ? 1 : 0);
}

// Three columns describe what is expected: whether the Test button is enabled, whether the
// question appears, and the toast. In the two rows with a disabled button the toast column is just
// the mark from init(), and the case returns before comparing it.
void TestTechnicalSteps::testRefusals_data()
{
    QTest::addColumn<bool>("door");
    QTest::addColumn<bool>("noStep");
    QTest::addColumn<bool>("boiler");
    QTest::addColumn<bool>("dispensing");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("toast");
    // The step is invalid in this row too, yet the door's message is expected and no question. The
    // door is thus checked before the step's validity.
    QTest::newRow("door open") << true << false << true << false << true << false << "Please close the door before";
    QTest::newRow("no step") << false << true << true << false << true << false << "Step not exist";
    // An invalid step is refused only after the question has been confirmed, unlike the open door
    // and the missing step, which are refused at once.
    QTest::newRow("invalid step") << false << false << true << false << true << true << "Step is not valid";
    QTest::newRow("boiler not filled") << false << false << false << false << false << false << "-";
    QTest::newRow("dispensing") << false << false << true << true << false << false << "-";
}

// The test's refusals, none of which dispenses.
void TestTechnicalSteps::testRefusals()
{
    QFETCH(bool, door);
    QFETCH(bool, noStep);
    QFETCH(bool, boiler);
    QFETCH(bool, dispensing);
    QFETCH(bool, enabled);
    QFETCH(bool, asked);
    QFETCH(QString, toast);
    // Looked up by kind and validity instead of by name, so the case needs the editor's recipes to
    // hold at least one dry sugar step that is not valid.
    Step *step = selectStep(Step::DrySugarPreparation, [](Step *candidate) { return !candidate->isValid(); });
    QVERIFY(step);
    QVERIFY(createView(QStringLiteral("DrySugarStepView")));
    if (noStep)
        QVERIFY(editor()->selectPreparationStep(static_cast<Step *>(nullptr)));
    // The machine's state changes while the page is open, so the button has to follow it without a
    // new page.
    machine()->setDoorOpened(door);
    machine()->setIsBoilerFilled(boiler);
    if (dispensing)
        machine()->erogationManager()->setIsErogating(true);
    // Polls, because the button takes its state from the machine. An expected "enabled" may
    // already hold at the first look, while the two disabled rows need the change to arrive.
    QTRY_COMPARE(item("stepTestButton")->isEnabled(), enabled);
    // A disabled button cannot be tapped, so there is no question or toast to check. The
    // dispensing state set above is taken back before leaving.
    if (!enabled) {
        if (dispensing)
            machine()->erogationManager()->setIsErogating(false);
        return;
    }
    QVERIFY(click("stepTestButton"));
    if (asked) {
        QQuickItem *question = dialog("globalConfirmDialog");
        QTRY_VERIFY(question->isVisible());
        QCOMPARE(question->property("title").toString(), QStringLiteral("Test Step"));
        QCOMPARE(question->property("text").toString(), QStringLiteral("Are you sure you want erogate step?"));
        confirm(true);
    }
    // Waits for the message, then makes sure that no question is left open and that nothing was
    // dispensed. this-> is needed since the local variable toast hides the method.
    QTRY_COMPARE(this->toast(), toast);
    QVERIFY(!dialog("globalConfirmDialog")->isVisible());
    QVERIFY(!machine()->isErogating());
}

// A valid step, confirmed, dispenses alone on the simulated board.
void TestTechnicalSteps::testReachesTheBoard()
{
    // Needs a step that is valid in the recipes as loaded, and the door closed and boiler filled
    // as cleanup() leaves them.
    Step *step = selectStep(QStringLiteral("Hot water pour"));
    QVERIFY(step);
    QVERIFY(createView(QStringLiteral("WaterOnlyStepView")));
    QVERIFY(click("stepTestButton"));
    confirm(true);
    // Start and dispensing are reported separately, so each gets its own wait of up to 10 seconds.
    // The dispensing is still running when the case returns, and cleanup() ends it.
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Step test started"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(machine()->isErogating(), 10000);
    // The recipe keeps its own step.
    QVERIFY(editor()->selectedRecipe()->preparationStepsConst().contains(step));
}

void TestTechnicalSteps::removeStep_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// "Remove step" asks, then removes the selected step from its recipe and tells the recipe editor; a step that is
// not the recipe's selected one (the wizard's) offers no removal.
void TestTechnicalSteps::removeStep()
{
    QFETCH(bool, accepted);
    // The step is fetched together with its recipe, because the count of steps before and after is
    // what proves the removal.
    Step *step = selectStep(QStringLiteral("Chocolate mix"));
    QVERIFY(step);
    Recipe *recipe = editor()->selectedRecipe();
    int const count = recipe->preparationStepsConst().size();
    QVERIFY(createView(QStringLiteral("InstantStepView")));
    QSignalSpy removed(view(), SIGNAL(stepRemoved()));
    QQuickItem *row = item("removeStepRow");
    QVERIFY(RootWindowFixture::isShown(row));
    QCOMPARE(row->property("label").toString(), QStringLiteral("General"));
    // The button is searched within this row, since the ingredient headers have a "rowButton" too.
    QVERIFY(click("rowButton", row));
    QQuickItem *question = dialog("globalConfirmDialog");
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->property("title").toString(), QStringLiteral("Remove"));
    QCOMPARE(question->property("text").toString(), QStringLiteral("Are you sure you want remove this step?"));
    // Returns when the dialog has closed, and the comparisons below follow without further
    // waiting: removal, signal and cleared selection must all be done by then.
    confirm(accepted);
    QCOMPARE(removed.count(), accepted ? 1 : 0);
    QCOMPARE(recipe->preparationStepsConst().size(), accepted ? count - 1 : count);
    // After a removal no step is selected, and after Cancel the step still is. One comparison
    // covers both rows.
    QCOMPARE(editor()->selectedStep() == nullptr, accepted);
    if (accepted)
        return;
    // The same page on a step the recipe has not selected.
    QObject *holder = view()->property("stepHolder").value<QObject *>();
    QVERIFY(holder);
    // The order matters because the holder's step is bound to the editor's selection. Clearing
    // that first empties the holder, and the step is then written into it directly. The page now
    // shows a step while the editor has none selected, which is the wizard's situation.
    QVERIFY(editor()->selectPreparationStep(static_cast<Step *>(nullptr)));
    holder->setProperty("step", QVariant::fromValue(step));
    QTRY_VERIFY(!RootWindowFixture::isShown(item("removeStepRow")));
    // The other rows stay: the page still has its step, and only the removal is withdrawn.
    QVERIFY(RootWindowFixture::isShown(item("stepNameRow")));
}

void TestTechnicalSteps::stepName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("short") << "Morning milk"
                           << "Morning milk";
    // The stored text is the first 24 characters of the typed one, spaces included, which ends
    // just after the single "a" of "allowed".
    QTest::newRow("cut at 24 characters") << "A name far longer than allowed"
                                          << "A name far longer than a";
}

void TestTechnicalSteps::stepName()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Step *step = selectStep(QStringLiteral("Milk topping mix"));
    QVERIFY(step);
    QVERIFY(createView(QStringLiteral("InstantStepView")));
    QQuickItem *row = item("stepNameRow");
    QCOMPARE(row->property("label").toString(), QStringLiteral("Preparation Step name"));
    QCOMPARE(row->property("description").toString(), QStringLiteral("Set name of Preparation Step"));
    // The field starts with the step's present name, so an edit begins from the stored value.
    QCOMPARE(row->property("textFieldText").toString(), step->description());
    QVERIFY(click("rowTextField", row));
    QVERIFY(m_pages->typeOnKeyboard(typed));
    QTRY_COMPARE(step->description(), stored);
    // Read from the row after the step has changed: the field must show the shortened name, not
    // what was typed.
    QCOMPARE(row->property("textFieldText").toString(), stored);
}

// Units and limits differ per row. A max of -1 means that the maximum is not compared.
void TestTechnicalSteps::waterDose_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("doubleShot");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("unit");
    // The ounces follow from the stored dose: 120 ml divided by about 29.57 is 4.06, shown as 4.1.
    QTest::newRow("water in ml, with ounces")
        << "Milk topping mix"
        << "InstantStepView" << false << "Water Dose (volume)" << 0 << 1000 << "120" << 120 << "ml\n(4.1 oz.)";
    // 1500 is above the maximum, so 1000 is stored. The unit text must follow the stored value and
    // not the entry: 1000 ml are 33.8 ounces.
    QTest::newRow("water up to its maximum")
        << "Hot water pour"
        << "WaterOnlyStepView" << false << "Water Dose (volume)" << 0 << 1000 << "1500" << 1000 << "ml\n(33.8 oz.)";
    // A syrup is measured in time and has a lower limit of 1, so an entry of 0 is raised to 1.
    QTest::newRow("syrup time from 1") << "Vanilla syrup dose"
                                       << "SyrupStepView" << false << "Syrup Dose (time)" << 1 << 50 << "0" << 1
                                       << "ds.";
    // The double shot changes the unit text only. The typed 200 is stored as 200 and is not
    // doubled.
    QTest::newRow("double shot") << "Espresso shot"
                                 << "EspressoStepView" << true << "Water Dose (volume)" << 0 << -1 << "200" << 200
                                 << "x2 pulses";
}

// The dose row per kind: its label, limits and unit text, the entry stored as typed within the limits.
void TestTechnicalSteps::waterDose()
{
    QFETCH(QString, step);
    QFETCH(QString, view);
    QFETCH(bool, doubleShot);
    QFETCH(QString, label);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, unit);
    Step *held = selectStep(step);
    QVERIFY(held);
    // Set by property name because the step is held as its base type here. setProperty() returns
    // false when the step has no such declared property, so the check also catches a wrong kind of
    // step.
    if (doubleShot)
        QVERIFY(held->setProperty("isDoubleShot", 1));
    QVERIFY(createView(view));
    QQuickItem *row = item("waterDoseRow");
    QVERIFY(RootWindowFixture::isShown(row));
    QCOMPARE(row->property("label").toString(), label);
    QCOMPARE(row->property("min").toInt(), min);
    if (max >= 0)
        QCOMPARE(row->property("max").toInt(), max);
    typeOnKeypad(row, typed);
    // Polls the model first. Once the dose is stored, the unit text is expected to match it
    // without another wait.
    QTRY_COMPARE(held->water()->dose(), stored);
    QCOMPARE(row->property("unitText").toString(), unit);
    // A dry-sugar step has no water dose.
    QVERIFY(selectStep(QStringLiteral("Sugar dose")));
    QVERIFY(createView(QStringLiteral("DrySugarStepView")));
    QVERIFY(!RootWindowFixture::isShown(item("waterDoseRow")));
}

// An ingredient's caption and its dose in grams (tenths stored, ounces shown); a syrup step shows none.
void TestTechnicalSteps::ingredientRows()
{
    Step *step = selectStep(QStringLiteral("Milk topping mix"));
    QVERIFY(step);
    // Kept from before the page exists, so the page's entry can be checked on the very ingredient
    // object that the step holds.
    AbstractIngredient *ingredient = step->firstIngredient();
    QVERIFY(createView(QStringLiteral("InstantStepView")));
    // The number in the name is the ingredient's position in the step, so this is the group of the
    // first one.
    QQuickItem *rows = item("basicIngredient0");
    QVERIFY(rows);
    QCOMPARE(item("ingredientHeader", rows)->property("label").toString(),
        QStringLiteral("Canister: ") + ingredient->translatedName());
    QQuickItem *dose = item("ingredientDoseRow", rows);
    QVERIFY(RootWindowFixture::isShown(dose));
    // Doses are stored in tenths of a gram and shown in grams, hence the division by 10 for both
    // limits.
    QCOMPARE(dose->property("min").toDouble(), step->minIngredientDose() / 10.0);
    QCOMPARE(dose->property("max").toDouble(), step->maxIngredientDose() / 10.0);
    QCOMPARE(dose->property("decimalPoint").toInt(), 1);
    // 6.3 g are stored as 63 tenths, and 6.3 divided by about 28.35 gives the 0.22 ounces expected
    // below.
    typeOnKeypad(dose, QStringLiteral("6.3"));
    QTRY_COMPARE(ingredient->dose(), 63);
    QCOMPARE(dose->property("unitText").toString(), QStringLiteral("gr.\n(0.22 oz.)"));
    // No dose warning for a dose the customisations keep within the step's maximum.
    QVERIFY(editor()->isCurrentIngredientDosageValid(ingredient));
    QVERIFY(!RootWindowFixture::isShown(item("doseWarning", rows)));

    // Makes sure that the syrup step does have an ingredient. Otherwise the missing group would
    // prove nothing about the page.
    QVERIFY(selectStep(QStringLiteral("Vanilla syrup dose"))->ingredientsCount() > 0);
    QVERIFY(createView(QStringLiteral("SyrupStepView")));
    QVERIFY(!item("basicIngredient0"));
}

void TestTechnicalSteps::dosageWarning_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("warning");
    // Typed in whole grams: 50 becomes 500 tenths and 90 becomes 900, both different from the 950
    // the case starts with.
    QTest::newRow("within the maximum") << "50" << false;
    QTest::newRow("beyond it with the customisation") << "90" << true;
}

// After a change of the dose, the warning when the recipe's customisation can take the ingredient beyond the step's
// maximum; none before a change.
void TestTechnicalSteps::dosageWarning()
{
    QFETCH(QString, typed);
    QFETCH(bool, warning);
    Step *step = selectStep(QStringLiteral("Chocolate mix"));
    QVERIFY(step);
    AbstractIngredient *ingredient = step->firstIngredient();
    // Already beyond, but not changed on the page.
    ingredient->setDose(950);
    // Checks the starting point: the dose is already out of range, so a hidden warning below is
    // due to the missing edit and not to a valid dose.
    QVERIFY(!editor()->isCurrentIngredientDosageValid(ingredient));
    QVERIFY(createView(QStringLiteral("InstantStepView")));
    QQuickItem *rows = item("basicIngredient0");
    QQuickItem *notice = item("doseWarning", rows);
    // The warning item exists from the start and is merely hidden. Its presence is checked by
    // itself, so that a renamed item does not pass as a hidden one.
    QVERIFY(notice);
    QVERIFY(!RootWindowFixture::isShown(notice));
    typeOnKeypad(item("ingredientDoseRow", rows), typed);
    QTRY_COMPARE(ingredient->dose(), typed.toInt() * 10);
    // Polled, since the warning is worked out anew after the dose has been stored. In the first
    // row it must stay hidden although the dose was out of range before the entry.
    QTRY_COMPARE(RootWindowFixture::isShown(notice), warning);
    QCOMPARE(text(notice),
        QStringLiteral("Warning! this ingredient dose can exceed maximum quantity. \n Please check customizations"));
    QCOMPARE(notice->property("color").value<QColor>(), QColor(QStringLiteral("#E68A2E")));
}

// Removing an ingredient asks with its name, then deletes it from the step; from either tab.
void TestTechnicalSteps::removeIngredient()
{
    Step *step = selectStep(QStringLiteral("Milk topping mix"));
    QVERIFY(step);
    // Count and name are noted first, because the ingredient is gone by the end of the case.
    int const count = step->ingredientsCount();
    QString const name = step->firstIngredient()->translatedName();
    QVERIFY(createView(QStringLiteral("InstantStepView")));
    QQuickItem *header = item("ingredientHeader", item("basicIngredient0"));
    QVERIFY(click("rowButton", header));
    // The dialog is one shared item of the window, so this pointer stays usable for the second
    // question further down.
    QQuickItem *question = dialog("globalConfirmDialog");
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->property("title").toString(), QStringLiteral("Remove Ingredient ") + name);
    QCOMPARE(question->property("text").toString(), QStringLiteral("Are you sure you want Delete ingredient?"));
    confirm(false);
    // Cancel leaves the step as it was, which the second half needs: it removes the same
    // ingredient from the other tab.
    QCOMPARE(step->ingredientsCount(), count);

    showAdvanced();
    // Looked up anew, because the advanced page has its own group for the ingredient, with another
    // name and caption.
    header = item("ingredientHeader", item("instantIngredient0"));
    QCOMPARE(header->property("label").toString(), QStringLiteral("Ingredient: ") + name);
    QVERIFY(click("rowButton", header));
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->property("title").toString(), QStringLiteral("Remove ingredient ") + name);
    confirm(true);
    QTRY_COMPARE(step->ingredientsCount(), count - 1);
    // With one ingredient at the start no group may be left on the basic page. With more, the next
    // one moves up to position 0 and the group is there again.
    QCOMPARE(item("basicIngredient0") != nullptr, count > 1);
}

// The same button sets a different wizard mode depending on where the page was loaded from.
void TestTechnicalSteps::addIngredient_data()
{
    QTest::addColumn<int>("loadedFrom");
    QTest::addColumn<int>("mode");
    QTest::newRow("recipe editor") << 1 << int(StepWizardHelper::StepEditionMode);
    QTest::newRow("wizard") << 0 << int(StepWizardHelper::NewIngredientMode);
}

// "Add ingredient" while the wizard can add one: the wizard's mode (and step) for the page's owner, then the signal.
void TestTechnicalSteps::addIngredient()
{
    QFETCH(int, loadedFrom);
    QFETCH(int, mode);
    StepWizardHelper *wizard = editor()->stepWizardHelper();
    // The predicate selects each candidate before asking the wizard helper, whose answer is about
    // the step currently selected. It therefore has a side effect, and selectStep() afterwards
    // selects the accepted step again along with its recipe.
    Step *step = selectStep(Step::InstantPreparation, [this](Step *candidate) {
        return editor()->selectPreparationStep(candidate) && editor()->stepWizardHelper()->canAddIngredient();
    });
    QVERIFY(step);
    QVERIFY(createView(QStringLiteral("InstantStepView")));
    view()->setProperty("loadedFrom", loadedFrom);
    QSignalSpy added(view(), SIGNAL(addIngredient()));
    QVERIFY(click("addIngredientButton"));
    // Mode and step are compared without waiting once the signal has come: they must be set before
    // it is sent, because the owner reads them on receiving it.
    QTRY_COMPARE(added.count(), 1);
    QCOMPARE(int(wizard->mode()), mode);
    QCOMPARE(wizard->step(), step);

    // A step that cannot take another ingredient offers none.
    wizard->setCanAddIngredient(false);
    QTRY_VERIFY(!RootWindowFixture::isShown(item("addIngredientButton")));
}

void TestTechnicalSteps::espressoRows_data()
{
    // A row gives the model flags, the step with its profile and squeezing, the machine, and then
    // the expected rows in order. The labels are optional and may cover just the first rows.
    QTest::addColumn<QList<Flag>>("flags");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("squeeze");
    QTest::addColumn<bool>("horeca");
    QTest::addColumn<int>("brewer");
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("powder");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("labels");

    // The order of the entries matters, since the variants below change them by index: 0 is the
    // board, 1 and 2 the advanced and simple squeeze settings, 3 the fresh-brew position, 4 the
    // extraction pressure.
    QList<Flag> const standard { { &StepFlags::m_hasActuatorBoardVeltaMiravelSirko, false },
        { &StepFlags::m_hasSqueezeAdvancedConfig, true }, { &StepFlags::m_hasSqueezeSimpleConfig, false },
        { &StepFlags::m_hasFbBrewerPosition, true }, { &StepFlags::m_hasEspressoExtractionPressureConfig, true } };
    // The model with the board swaps the advanced squeeze settings for the simple ones, so a
    // single level row takes the place of the two force rows.
    QList<Flag> board = standard;
    board[0].value = true;
    board[1].value = false;
    board[2].value = true;
    QList<Flag> noFbPosition = standard;
    noFbPosition[3].value = false;
    int const small = EspressoSettings::BrewerQ6100SmallType;
    int const standardCircuit = Machine::NewFenzoSTD;
    // Shown for every "Espresso shot" row of the table, and for none of the "Capsule shot" rows.
    QStringList const common { "preInfusionTimeRow", "preInfusionDoseRow" };

    QTest::newRow("squeezing forces") << standard << "Espresso shot" << 1 << true << false << small << standardCircuit
                                      << false
                                      << (QStringList { "initialDelayRow", "squeezeEnabledRow", "squeezeDownRow",
                                              "squeezeRestRow" }
                                             + common + QStringList { "currentProfileRow", "doubleShotRow" })
                                      << QStringList { "Initial Delay", "Squeezing enabled", "Squeeze down force",
                                             "Squeeze rest force", "Pre-Infusion Time", "Pre-Infusion Dose",
                                             "Brewer position", "Double shot" };
    // The flags change the captions as well as the rows: "Initial Delay" becomes "Event start
    // delay" and "Brewer position" becomes "Piston Pressure".
    QTest::newRow("the board's names, cake level")
        << board << "Espresso shot" << 1 << true << false << small << standardCircuit << false
        << (QStringList { "initialDelayRow", "squeezeEnabledRow", "squeezeLevelRow" } + common
               + QStringList { "currentProfileRow", "doubleShotRow" })
        << QStringList { "Event start delay", "Cake drying", "Squeezing cake level", "Pre-brewing time",
               "Pre-brewing water dose", "Piston Pressure", "Double shot" };
    // With squeezing off the switch itself stays, since it is needed to turn squeezing on again,
    // and the rows that depend on it go.
    QTest::newRow("squeezing off") << standard << "Espresso shot" << 1 << false << false << small << standardCircuit
                                   << false
                                   << (QStringList { "initialDelayRow", "squeezeEnabledRow" } + common
                                          + QStringList { "currentProfileRow", "doubleShotRow" })
                                   << QStringList();
    // Profile 0 adds the squeeze start, the pressure rows and the tacho limit even with squeezing
    // off. Seven labels are given for eleven rows, so the names of the last four are not compared
    // here.
    QTest::newRow("low pressure") << standard << "Espresso shot" << 0 << false << false << small << standardCircuit
                                  << false
                                  << (QStringList { "initialDelayRow", "squeezeEnabledRow", "squeezeStartRow",
                                          "kPressureRow", "kPressureDutyRow", "kPressurePeriodRow", "limitTachoRow" }
                                         + common + QStringList { "currentProfileRow", "doubleShotRow" })
                                  << QStringList { "Initial Delay", "Squeezing enabled", "Squeeze start",
                                         "K Conversion factor", "Valve open duty", "Valve open period",
                                         "Limit Tacho Value" };
    // The same step and profile as in the row before, with one flag changed: the five additional
    // rows disappear, so they need both the profile and that flag.
    QTest::newRow("low pressure, no fresh-brew position")
        << noFbPosition << "Espresso shot" << 0 << false << false << small << standardCircuit << false
        << (QStringList { "initialDelayRow", "squeezeEnabledRow" } + common
               + QStringList { "currentProfileRow", "doubleShotRow" })
        << QStringList();
    // A Horeca brewer gets the extraction pressure in place of the profile list. With the board,
    // in the next row, both are shown.
    QTest::newRow("Horeca brewer: extraction pressure")
        << standard << "Espresso shot" << 1 << false << true << small << standardCircuit << false
        << (QStringList { "initialDelayRow", "squeezeEnabledRow" } + common
               + QStringList { "doubleShotRow", "extractionPressureRow" })
        << QStringList();
    QTest::newRow("Horeca brewer with the board")
        << board << "Espresso shot" << 1 << false << true << small << standardCircuit << false
        << (QStringList { "initialDelayRow", "squeezeEnabledRow" } + common
               + QStringList { "currentProfileRow", "doubleShotRow", "extractionPressureRow" })
        << QStringList();
    QTest::newRow("big brewer: no double shot")
        << standard << "Espresso shot" << 1 << false << false << int(EspressoSettings::BrewerQ6100BigType)
        << standardCircuit << false
        << (QStringList { "initialDelayRow", "squeezeEnabledRow" } + common + QStringList { "currentProfileRow" })
        << QStringList();
    QTest::newRow("pwm pump: water speed")
        << standard << "Espresso shot" << 1 << false << false << small << int(Machine::ESFBPwmPump) << false
        << (QStringList { "initialDelayRow", "waterSpeedRow", "squeezeEnabledRow" } + common
               + QStringList { "currentProfileRow", "doubleShotRow" })
        << QStringList { "Initial Delay", "Water Speed" };
    // Profile 0 and squeezing on would add rows to the "Espresso shot" step. This step shows just
    // the delay and, because of the pwm pump, the water speed.
    QTest::newRow("customer firm's espresso")
        << standard << "Capsule shot" << 0 << true << false << small << int(Machine::ESFBPwmPump) << false
        << QStringList { "initialDelayRow", "waterSpeedRow" } << QStringList { "Initial Delay", "Water Speed" };
    QTest::newRow("roast and ground powder: its speed")
        << standard << "Espresso shot" << 1 << false << false << small << standardCircuit << true
        << (QStringList { "initialDelayRow", "squeezeEnabledRow" } + common
               + QStringList { "currentProfileRow", "doubleShotRow", "espressoIngredient0" })
        << QStringList();
    // The powder is added as in the row before, but the expected list has no ingredient group for
    // this step.
    QTest::newRow("customer firm's espresso with a powder")
        << standard << "Capsule shot" << 0 << false << false << small << standardCircuit << true
        << QStringList { "initialDelayRow" } << QStringList();
}

// The espresso rows shown per model flags, brewer and step, in order, with their names.
void TestTechnicalSteps::espressoRows()
{
    QFETCH(QList<Flag>, flags);
    QFETCH(QString, step);
    QFETCH(int, profile);
    QFETCH(bool, squeeze);
    QFETCH(bool, horeca);
    QFETCH(int, brewer);
    QFETCH(int, circuit);
    QFETCH(bool, powder);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, labels);
    // Flags, circuit, brewer and step values are all in place before the view is created below, as
    // the flags do not announce changes.
    setFlags(flags);
    machine()->setHydraulicCircuit(circuit);
    PhysicalMachine *physical = editor()->physicalMachine();
    EspressoSettings *espresso = m_root->environment()->configuration()->espressoSettings();
    // cleanup() does not know about these two settings, so the guard puts them back. It runs on
    // every way out of the function, including the early return of a failed check.
    auto restore = qScopeGuard([physical, espresso] {
        physical->setHasQ6100Horeca(false);
        espresso->setEspressoBrewerType(EspressoSettings::BrewerQ6100SmallType);
    });
    physical->setHasQ6100Horeca(horeca);
    espresso->setEspressoBrewerType(EspressoSettings::EspressoBrewerType(brewer));
    // The cast gives null both for a step that was not found and for one of another kind, so a
    // single check covers both.
    auto *held = qobject_cast<EspressoPreparationStep *>(selectStep(step));
    QVERIFY(held);
    held->setCurrentProfile(profile);
    held->setSqueezeEnabled(squeeze);
    // A roast-and-ground canister's powder beside the coffee.
    if (powder) {
        // Takes out the step's first ingredient, then switches the accepted type before adding a
        // powder of that type. The page's groups are named by position, hence espressoIngredient0
        // further down.
        QVERIFY(held->deleteIngredient(0));
        held->setAcceptedIngredientType(AbstractIngredient::InstantPowder);
        QVERIFY(held->addIngredient(AbstractIngredient::InstantPowder));
    }
    QVERIFY(createView(QStringLiteral("EspressoStepView")));
    // Confirms that the binding of the holder has brought this very step to the page, before its
    // rows are judged.
    QCOMPARE(view()->property("currentStep").value<QObject *>(), held);
    showAdvanced();
    QQuickItem *page = item("espressoAdvanced");
    QCOMPARE(shownRows(page), rows);
    // Label i belongs to row i, so a shorter list checks the first rows and an empty one checks
    // none.
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(item(qPrintable(rows.at(i)), page)->property("label").toString(), labels.at(i));
    if (powder && rows.contains(QStringLiteral("espressoIngredient0"))) {
        QQuickItem *ingredient = item("espressoIngredient0", page);
        // Of the powder rows that an instant step offers, an espresso step keeps just the speed
        // below the caption.
        QCOMPARE(shownRows(ingredient), (QStringList { "ingredientHeader", "powderSpeedRow" }));
        QVERIFY(item("ingredientHeader", ingredient)
                    ->property("label")
                    .toString()
                    .startsWith(QLatin1String("Ingredient: ")));
        QCOMPARE(item("powderSpeedRow", ingredient)->property("unitText").toString(), QStringLiteral("gr/s."));
    }
    // Picture and help texts are checked for a single data row, one in which all six rows listed
    // below are shown.
    if (QTest::currentDataTag() != QLatin1String("squeezing forces"))
        return;
    QVERIFY(!m_pages->picture(QStringLiteral("stepadvanced"), view()).isEmpty());
    // The shorter help texts.
    QList<QPair<char const *, char const *>> const help { { "initialDelayRow", "Set Initial Delay in s" },
        { "squeezeEnabledRow",
            "With this parameter you can enable (ON) or disable (OFF) the squeezing of the coffee cake" },
        { "preInfusionTimeRow", "With this parameter you can set the pre-infusion time" },
        { "preInfusionDoseRow", "With this parameter you can set the water dose of the pre-infusion, in ml." },
        { "currentProfileRow", "With this current profile you can set Espresso or FB step" },
        { "doubleShotRow",
            "With this parameter you can enable (ON) or disable (OFF) the double shot of espresso step (dose x2)" } };
    for (auto const &[name, description] : help)
        QCOMPARE(item(name, page)->property("description").toString(), QString::fromLatin1(description));
    QCOMPARE(item("currentProfileRow", page)->property("dialogTitle").toString(), QStringLiteral("Brewer position"));
}

// Typed values are in the row's display unit, stored ones in the step's. Entries beyond a limit
// show the limit that replaces them.
void TestTechnicalSteps::espressoValues_data()
{
    QTest::addColumn<bool>("board");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("stored");
    // Seconds are stored in hundredths here: 2.5 becomes 250, and 45 is first cut to 30 and then
    // stored as 3000.
    QTest::newRow("initial delay in hundredths") << false << "initialDelayRow"
                                                 << "2.5"
                                                 << "initialDelay" << 250;
    QTest::newRow("initial delay up to 30 s") << false << "initialDelayRow"
                                              << "45"
                                              << "initialDelay" << 3000;
    QTest::newRow("initial delay up to 40 s with the board") << true << "initialDelayRow"
                                                             << "45"
                                                             << "initialDelay" << 4000;
    QTest::newRow("water speed in tenths") << false << "waterSpeedRow"
                                           << "12.3"
                                           << "water.speed" << 123;
    // The lower limit works the same way: 2 is raised to 5 and stored in tenths as 50.
    QTest::newRow("water speed from 5") << false << "waterSpeedRow"
                                        << "2"
                                        << "water.speed" << 50;
    QTest::newRow("squeeze down force") << false << "squeezeDownRow"
                                        << "70"
                                        << "squeezePwmDown" << 70;
    QTest::newRow("squeeze rest force from 40") << false << "squeezeRestRow"
                                                << "20"
                                                << "squeezePwmRest" << 40;
    QTest::newRow("squeeze start") << false << "squeezeStartRow"
                                   << "80"
                                   << "squeezeStartPercent" << 80;
    QTest::newRow("K factor in tenths") << false << "kPressureRow"
                                        << "4.5"
                                        << "kPressure" << 45;
    QTest::newRow("valve open duty") << false << "kPressureDutyRow"
                                     << "55"
                                     << "kPressureDuty" << 55;
    QTest::newRow("valve open period in hundredths") << false << "kPressurePeriodRow"
                                                     << "1.2"
                                                     << "kPressurePeriod" << 120;
    QTest::newRow("tacho from 405") << false << "limitTachoRow"
                                    << "300"
                                    << "limitTachoValue" << 405;
    QTest::newRow("pre-infusion time in tenths") << false << "preInfusionTimeRow"
                                                 << "2.4"
                                                 << "preInfusionTime" << 24;
    // With the board the limit is 3 seconds, so 5 becomes 3 and is stored as 30 tenths.
    QTest::newRow("pre-infusion time up to 3 s with the board") << true << "preInfusionTimeRow"
                                                                << "5"
                                                                << "preInfusionTime" << 30;
    QTest::newRow("pre-infusion dose up to 100") << false << "preInfusionDoseRow"
                                                 << "150"
                                                 << "preInfusionDose" << 100;
    QTest::newRow("pre-infusion dose up to 20 with the board") << true << "preInfusionDoseRow"
                                                               << "50"
                                                               << "preInfusionDose" << 20;
}

// Each espresso entry stored in the step's unit, within the row's limits.
void TestTechnicalSteps::espressoValues()
{
    QFETCH(bool, board);
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, property);
    QFETCH(int, stored);
    setFlags({ { &StepFlags::m_hasActuatorBoardVeltaMiravelSirko, board },
        { &StepFlags::m_hasSqueezeAdvancedConfig, true }, { &StepFlags::m_hasFbBrewerPosition, true } });
    // The pwm pump circuit makes the water speed row appear, which two of the data rows type into.
    machine()->setHydraulicCircuit(Machine::ESFBPwmPump);
    auto *step = qobject_cast<EspressoPreparationStep *>(selectStep(QStringLiteral("Espresso shot")));
    QVERIFY(step);
    // Low current and squeezing on are set together, so that the pressure rows and the force rows
    // are on the page at once and one set-up serves every data row.
    step->setCurrentProfile(EspressoPreparationStep::LowCurrent);
    step->setSqueezeEnabled(true);
    QVERIFY(createView(QStringLiteral("EspressoStepView")));
    showAdvanced();
    typeOnKeypad(item(qPrintable(row), item("espressoAdvanced")), typed);
    // The speed belongs to the step's water and not to the step, so "water.speed" is a name
    // understood just here. The others are read as properties of the step. An unknown name would
    // read as 0, which no data row expects.
    auto value = [step, &property] {
        return property == QLatin1String("water.speed") ? step->water()->speed()
                                                        : step->property(qPrintable(property)).toInt();
    };
    QTRY_COMPARE(value(), stored);
}

// The espresso lists store what their entries name; the double shot doubles the dose's unit.
void TestTechnicalSteps::espressoChoices()
{
    setFlags(
        { { &StepFlags::m_hasActuatorBoardVeltaMiravelSirko, false }, { &StepFlags::m_hasSqueezeSimpleConfig, true },
            { &StepFlags::m_hasFbBrewerPosition, true }, { &StepFlags::m_hasEspressoExtractionPressureConfig, true } });
    PhysicalMachine *physical = editor()->physicalMachine();
    auto restore = qScopeGuard([physical] { physical->setHasQ6100Horeca(false); });
    auto *step = qobject_cast<EspressoPreparationStep *>(selectStep(QStringLiteral("Espresso shot")));
    QVERIFY(step);
    // Starts from another profile than the first list entry, so the choice below is a real change
    // and the pressure rows have to appear because of it.
    step->setCurrentProfile(EspressoPreparationStep::MediumCurrent);
    step->setSqueezeEnabled(true);
    step->setIsDoubleShot(false);
    QVERIFY(createView(QStringLiteral("EspressoStepView")));
    showAdvanced();
    QQuickItem *page = item("espressoAdvanced");

    QStringList const profiles = editor()->currentsTypes();
    // The list is opened by a tap and the entry chosen by its text. The profile stored is the
    // entry's position, here 0.
    QVERIFY(click("rowComboBox", item("currentProfileRow", page)));
    QTRY_COMPARE(dialog("globalStringListDialog")->property("title").toString(), QStringLiteral("Brewer position"));
    QVERIFY(m_pages->chooseInList(profiles.first()));
    QTRY_COMPARE(step->currentProfile(), 0);
    QTRY_VERIFY(RootWindowFixture::isShown(item("kPressureRow", page)));

    QStringList const levels = editor()->squeezeLevelTypes();
    // Done while squeezing is still on, because the next block switches it off and this row then
    // disappears.
    QVERIFY(click("rowComboBox", item("squeezeLevelRow", page)));
    QVERIFY(m_pages->chooseInList(levels.last()));
    // Levels are stored by position as well, so the last entry gives the list size minus one.
    QTRY_COMPARE(step->squeezeLevel(), levels.size() - 1);

    QVERIFY(click("rowCheckBox", item("squeezeEnabledRow", page)));
    QTRY_COMPARE(step->squeezeEnabled(), false);
    QTRY_VERIFY(!RootWindowFixture::isShown(item("squeezeLevelRow", page)));

    QVERIFY(click("rowCheckBox", item("doubleShotRow", page)));
    QTRY_COMPARE(step->isDoubleShot(), true);
    QVERIFY(click("basicTab"));
    // The unit is shown on the Basic tab, although the switch is on the advanced page.
    QTRY_VERIFY(item("waterDoseRow")->property("unitText").toString().startsWith(QLatin1String("x2 ")));

    // The extraction pressure of a Horeca brewer: the entries are the medium and the high current.
    physical->setHasQ6100Horeca(true);
    // A new page is made for the changed brewer. It deletes the former one, so the pointer to the
    // advanced page has to be fetched again below.
    QVERIFY(createView(QStringLiteral("EspressoStepView")));
    showAdvanced();
    page = item("espressoAdvanced");
    // The high current is chosen first and the medium second, so the second pass is certain to
    // change the value whatever the step had before.
    for (int current : { int(EspressoPreparationStep::HighCurrent), int(EspressoPreparationStep::MediumCurrent) }) {
        QVERIFY(click("rowComboBox", item("extractionPressureRow", page)));
        QVERIFY(m_pages->chooseInList(EspressoPreparationStep::currentToString(current)));
        QTRY_COMPARE(step->pressureCurrent(), current);
        // The row must show the name of the stored current, the same text that was picked from the
        // list.
        QCOMPARE(text(item("comboText", item("extractionPressureRow", page))),
            EspressoPreparationStep::currentToString(current));
    }
}

void TestTechnicalSteps::instantRows_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("mixer220V");
    QTest::addColumn<bool>("instantBoiler");
    QTest::addColumn<bool>("decaf");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("ingredientRows");
    // The mixer rows common to the "Milk topping mix" and "Chocolate mix" steps. The absolute time
    // row is among them because the case switches the step to absolute mixer time.
    QStringList const mixer { "initialDelayRow", "mixerDelayRow", "mixerModeRow", "absoluteMixerTimeRow" };
    QStringList const powder { "ingredientHeader", "powderDelayRow", "powderStepsRow", "powderCycleRow",
        "powderSpeedRow" };
    QString const instant = QStringLiteral("Milk topping mix");
    QTest::newRow("instant") << instant << false << false << false
                             << (mixer + QStringList { "mixerSpeedRow", "waterQueueRow", "instantIngredient0" })
                             << powder;
    QTest::newRow("220 V mixers: no speed")
        << instant << true << false << false << (mixer + QStringList { "waterQueueRow", "instantIngredient0" })
        << powder;
    QTest::newRow("instant boiler: no water queue")
        << instant << false << true << false << (mixer + QStringList { "mixerSpeedRow", "instantIngredient0" })
        << powder;
    // The decaffeinated cycle takes away the delay row of the powder and leaves the step's own
    // rows unchanged.
    QTest::newRow("decaffeinated cycle: no powder delay")
        << instant << false << false << true
        << (mixer + QStringList { "mixerSpeedRow", "waterQueueRow", "instantIngredient0" })
        << QStringList { "ingredientHeader", "powderStepsRow", "powderCycleRow", "powderSpeedRow" };
    QTest::newRow("220 V canister: no powder speed")
        << "Chocolate mix" << false << false << false
        << (mixer + QStringList { "mixerSpeedRow", "waterQueueRow", "instantIngredient0" })
        << QStringList { "ingredientHeader", "powderDelayRow", "powderStepsRow", "powderCycleRow" };
    // A tea step has none of the mixer rows, and its ingredient group shows the delay alone,
    // without even a caption to remove it by.
    QTest::newRow("tea brewer") << "Tea infusion" << false << false << false
                                << QStringList { "infusionTimeRow", "instantIngredient0" }
                                << QStringList { "powderDelayRow" };
}

// The instant rows shown per model flags, machine and ingredient, in order.
void TestTechnicalSteps::instantRows()
{
    QFETCH(QString, step);
    QFETCH(bool, mixer220V);
    QFETCH(bool, instantBoiler);
    QFETCH(bool, decaf);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, ingredientRows);
    setFlags({ { &StepFlags::m_isMixer220V, mixer220V } });
    PhysicalMachine *physical = editor()->physicalMachine();
    // The earlier value is kept and put back by the guard, since cleanup() does not restore the
    // boiler kind.
    bool const hadInstantBoiler = physical->hasInstantBoiler();
    auto restore = qScopeGuard([physical, hadInstantBoiler] { physical->setHasInstantBoiler(hadInstantBoiler); });
    physical->setHasInstantBoiler(instantBoiler);
    Step *held = selectStep(step);
    QVERIFY(held);
    // Steps of another kind have no mixer mode: the cast gives null for them and they are left as
    // they are.
    if (auto *instant = qobject_cast<InstantPreparationStep *>(held))
        instant->setMixerAbsoluteMixTime(true);
    auto *ingredient = qobject_cast<AbstractPowderIngredient *>(held->firstIngredient());
    QVERIFY(ingredient);
    // Set in both directions, so the outcome does not depend on the cycle stored in the recipe.
    ingredient->setPowderCycle(decaf ? AbstractPowderIngredient::CycleDecaf : AbstractPowderIngredient::CycleRegular);
    QVERIFY(createView(QStringLiteral("InstantStepView")));
    showAdvanced();
    QQuickItem *page = item("instantAdvanced");
    QCOMPARE(shownRows(page), rows);
    // shownRows() stops at direct children, so the powder rows are compared by a second call on
    // their group.
    QCOMPARE(shownRows(item("instantIngredient0", page)), ingredientRows);
    if (QTest::currentDataTag() != QLatin1String("instant"))
        return;
    QVERIFY(!m_pages->picture(QStringLiteral("stepinstant"), view()).isEmpty());
    // The rows' help texts.
    QList<QPair<char const *, char const *>> const help { { "initialDelayRow", "Set Initial Delay in s" },
        { "mixerDelayRow", "Set Mixer delay in s" }, { "mixerModeRow", "Choose  mixer time/amount mode" },
        { "absoluteMixerTimeRow", "Set absolute Mixer time in s" },
        { "mixerSpeedRow",
            "Mixing speed (low / medium / high). You can define the mixing speed according to the product quality you "
            "wish." },
        { "waterQueueRow", "Set Water queue in ml" }, { "powderDelayRow", "Set delay from powder to water" },
        { "powderStepsRow", "Set number of steps for powder erogation" },
        { "powderCycleRow", "Set erogation of powder before water if it's checked" },
        { "powderSpeedRow", "Set powder speed" } };
    for (auto const &[name, description] : help) {
        // Some of the names belong to the page and some to the ingredient group, so the group is
        // tried when the page has none. The name doubles as the failure message, as the loop gives
        // no other hint which row was missing.
        QQuickItem *row = item(name, page);
        if (!row)
            row = item(name, item("instantIngredient0", page));
        QVERIFY2(row, name);
        QCOMPARE(row->property("description").toString(), QString::fromLatin1(description));
    }
    QCOMPARE(item("mixerSpeedRow", page)->property("dialogTitle").toString(), QStringLiteral("Mixer speed"));
}

// The mode is the mixer mode the step starts in, which decides the time row that is shown. A
// queueLimit of 0 stands for a model without a limit of its own.
void TestTechnicalSteps::instantValues_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("queueLimit");
    QString const instant = QStringLiteral("Milk topping mix");
    int const absolute = InstantPreparationStep::AbsoluteMixerTime;
    int const relative = InstantPreparationStep::RelativeMixerTime;
    int const amount = InstantPreparationStep::RelativeMixerAmount;
    QTest::newRow("initial delay in hundredths") << instant << absolute << "initialDelayRow"
                                                 << "4.5"
                                                 << "initialDelay" << 450 << 0;
    QTest::newRow("mixer delay in tenths") << instant << absolute << "mixerDelayRow"
                                           << "8.5"
                                           << "mixerDelay" << 85 << 0;
    // 2 seconds are below the row's minimum, so 7 seconds are stored, as 70 tenths.
    QTest::newRow("mixer delay from its minimum") << instant << absolute << "mixerDelayRow"
                                                  << "2"
                                                  << "mixerDelay" << 70 << 0;
    QTest::newRow("absolute mixer time in tenths") << instant << absolute << "absoluteMixerTimeRow"
                                                   << "12.5"
                                                   << "mixerTime" << 125 << 0;
    QTest::newRow("absolute mixer time up to 30 s") << instant << absolute << "absoluteMixerTimeRow"
                                                    << "45"
                                                    << "mixerTime" << 300 << 0;
    QTest::newRow("relative mixer time up to 5 s") << instant << relative << "relativeMixerTimeRow"
                                                   << "7"
                                                   << "mixerTime" << 50 << 0;
    // Amounts are stored as typed, without a factor of 10: -40 is raised to the lower limit of
    // -30. In the next row 5 is brought down to -1, so the value stays negative.
    QTest::newRow("relative amount from -30") << instant << amount << "relativeMixerAmountRow"
                                              << "-40"
                                              << "mixerTime" << -30 << 0;
    QTest::newRow("relative amount only negative") << instant << amount << "relativeMixerAmountRow"
                                                   << "5"
                                                   << "mixerTime" << -1 << 0;
    QTest::newRow("relative amount") << instant << amount << "relativeMixerAmountRow"
                                     << "-12"
                                     << "mixerTime" << -12 << 0;
    // The case sets a water dose of 150, and the queue has to stay below it: 9999 ends at 149. In
    // the next row the model's limit of 40 is the smaller one and wins.
    QTest::newRow("water queue below the dose") << instant << absolute << "waterQueueRow"
                                                << "9999"
                                                << "waterQueue" << 149 << 0;
    QTest::newRow("water queue up to the model's limit") << instant << absolute << "waterQueueRow"
                                                         << "9999"
                                                         << "waterQueue" << 40 << 40;
    QTest::newRow("powder delay in hundredths") << instant << absolute << "powderDelayRow"
                                                << "1.5"
                                                << "powderDelay" << 150 << 0;
    QTest::newRow("powder steps up to 6") << instant << absolute << "powderStepsRow"
                                          << "9"
                                          << "powderSteps" << 6 << 0;
    QTest::newRow("powder speed in rounded tenths") << instant << absolute << "powderSpeedRow"
                                                    << "2.3"
                                                    << "powderSpeed" << 23 << 0;
    // "check" is not typed but tells the case to tap the row's checkbox.
    QTest::newRow("decaffeinated cycle") << instant << absolute << "powderCycleRow"
                                         << "check"
                                         << "powderCycle" << int(AbstractPowderIngredient::CycleDecaf) << 0;
    // The mode is -1 because a tea step has no mixer mode, and the case leaves it out for such a
    // step.
    QTest::newRow("infusion time in hundredths") << "Tea infusion" << -1 << "infusionTimeRow"
                                                 << "3.5"
                                                 << "infusionTime" << 350 << 0;
}

// Each instant entry stored in the step's or the ingredient's unit, within the row's limits.
void TestTechnicalSteps::instantValues()
{
    QFETCH(QString, step);
    QFETCH(int, mode);
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, property);
    QFETCH(int, stored);
    QFETCH(int, queueLimit);
    setFlags({ { &StepFlags::m_hasActuatorBoardVeltaMiravelSirko, false } });
    // Without a limit of the model the water queue stays below the water dose.
    settings()->*static_cast<int CoreSettings::*>(&StepFlags::m_waterQueueLimt) = queueLimit;
    Step *held = selectStep(step);
    QVERIFY(held);
    // A known dose gives the water queue row a fixed upper limit, whatever the recipe had stored.
    held->water()->setDose(150);
    if (auto *instant = qobject_cast<InstantPreparationStep *>(held)) {
        // Three modes are expressed by two values: the flag picks absolute time, and otherwise the
        // sign of the time decides. A negative one means a relative amount, here -5, and a
        // positive one a relative time, here 10.
        instant->setMixerAbsoluteMixTime(mode == InstantPreparationStep::AbsoluteMixerTime);
        instant->setMixerTime(mode == InstantPreparationStep::RelativeMixerAmount ? -5 : 10);
    }
    auto *ingredient = qobject_cast<AbstractPowderIngredient *>(held->firstIngredient());
    QVERIFY(ingredient);
    // The regular cycle keeps the powder delay row on the page, and it gives the checkbox row a
    // change to make.
    ingredient->setPowderCycle(AbstractPowderIngredient::CycleRegular);
    QVERIFY(createView(QStringLiteral("InstantStepView")));
    showAdvanced();
    QQuickItem *page = item("instantAdvanced");
    QQuickItem *field = item(qPrintable(row), page);
    if (!field)
        field = item(qPrintable(row), item("instantIngredient0", page));
    QVERIFY(RootWindowFixture::isShown(field));
    if (typed == QLatin1String("check"))
        QVERIFY(click("rowCheckBox", field));
    else
        typeOnKeypad(field, typed);
    // Properties of rows whose names start with "powder" live on the ingredient, the others on the
    // step.
    QObject *owner = row.startsWith(QLatin1String("powder")) ? static_cast<QObject *>(ingredient) : held;
    QTRY_COMPARE(owner->property(qPrintable(property)).toInt(), stored);
}

// The stored time shows how the old value is fitted into the new mode's range: 120 tenths are cut
// to 50, 30 becomes -1 because amounts are negative, and -12 becomes 0.
void TestTechnicalSteps::mixerMode_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("storedAbsolute");
    QTest::addColumn<int>("storedTime");
    QTest::addColumn<QString>("row");
    QTest::newRow("absolute to relative time") << true << 120 << "Absolute mixer time"
                                               << "Relative mixer time" << false << 50 << "relativeMixerTimeRow";
    QTest::newRow("relative time to amount") << false << 30 << "Relative mixer time"
                                             << "Relative mixer amount" << false << -1 << "relativeMixerAmountRow";
    QTest::newRow("amount to absolute") << false << -12 << "Relative mixer amount"
                                        << "Absolute mixer time" << true << 0 << "absoluteMixerTimeRow";
}

// The mode row follows the step; a new mode keeps the mixer time in its range and shows its own row.
void TestTechnicalSteps::mixerMode()
{
    QFETCH(bool, absolute);
    QFETCH(int, time);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(bool, storedAbsolute);
    QFETCH(int, storedTime);
    QFETCH(QString, row);
    auto *step = qobject_cast<InstantPreparationStep *>(selectStep(QStringLiteral("Milk topping mix")));
    QVERIFY(step);
    step->setMixerAbsoluteMixTime(absolute);
    step->setMixerTime(time);
    QVERIFY(createView(QStringLiteral("InstantStepView")));
    showAdvanced();
    QQuickItem *page = item("instantAdvanced");
    QQuickItem *modeRow = item("mixerModeRow", page);
    // The mode text is derived from the step's flag and the sign of its time, so it has to be
    // right before anything is chosen.
    QCOMPARE(text(item("comboText", modeRow)), shown);
    QVERIFY(click("rowComboBox", modeRow));
    QTRY_COMPARE(dialog("globalStringListDialog")->property("title").toString(),
        QStringLiteral("Choose  mixer time/amount mode from the list"));
    QVERIFY(m_pages->chooseInList(chosen));
    QTRY_COMPARE(step->mixerAbsoluteMixTime(), storedAbsolute);
    QCOMPARE(step->mixerTime(), storedTime);
    // The dose unit goes with the sign as well: a negative time means an amount, while 0 and above
    // mean a time.
    QCOMPARE(step->mixerDoseUnity() == Step::SIUnityDose, storedTime < 0);
    QTRY_COMPARE(text(item("comboText", modeRow)), chosen);
    // The filters are case-sensitive and pick the absolute time, relative time and relative amount
    // rows but not mixerModeRow. Exactly one may be left, the one of the chosen mode.
    QStringList const modeRows = shownRows(page).filter(QStringLiteral("MixerTimeRow"))
        + shownRows(page).filter(QStringLiteral("MixerAmountRow"));
    QCOMPARE(modeRows, QStringList { row });
}

void TestTechnicalSteps::waterSpeedLimits_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("nozzle");
    QTest::addColumn<QString>("unit");
    QString const instant = QStringLiteral("Milk topping mix");
    QString const water = QStringLiteral("Hot water pour");
    // The limits are the same for both kinds of step on one circuit. Just the text of the unit
    // differs between the two pages.
    QTest::newRow("instant, pwm pump") << instant << "InstantStepView" << int(Machine::ESFBPwmPump) << true << false
                                       << "ml/s";
    QTest::newRow("water only, pwm pump")
        << water << "WaterOnlyStepView" << int(Machine::ESFBPwmPump) << true << false << "cc/sec";
    QTest::newRow("instant, full instant")
        << instant << "InstantStepView" << int(Machine::VeltaMiravelPlusFullInstant) << true << true << "ml/s";
    QTest::newRow("water only, full instant")
        << water << "WaterOnlyStepView" << int(Machine::VeltaMiravelPlusFullInstant) << true << true << "cc/sec";
    // The row is hidden on this circuit, yet its limits and unit are still compared, since the
    // item exists.
    QTest::newRow("instant, standard circuit")
        << instant << "InstantStepView" << int(Machine::NewFenzoSTD) << false << false << "ml/s";
}

// The water speed per hydraulic circuit: from 5 on the pwm pump, the pump nozzle's limits on the full-instant
// circuit, 10 to 30 otherwise (where the steps have no water speed to set).
void TestTechnicalSteps::waterSpeedLimits()
{
    QFETCH(QString, step);
    QFETCH(QString, view);
    QFETCH(int, circuit);
    QFETCH(bool, shown);
    QFETCH(bool, nozzle);
    QFETCH(QString, unit);
    machine()->setHydraulicCircuit(circuit);
    Step *held = selectStep(step);
    QVERIFY(held);
    QVERIFY(createView(view));
    showAdvanced();
    QQuickItem *row = item("waterSpeedRow");
    QCOMPARE(RootWindowFixture::isShown(row), shown);
    // The nozzle's limits come from the step in tenths, hence the division by 10. Otherwise the
    // lower limit is 5 on the pwm pump and 10 elsewhere, and the upper one is 30.
    double const min = nozzle ? held->pumpNozzleMinSpeedAvailable() / 10.0 : circuit == Machine::ESFBPwmPump ? 5 : 10;
    double const max = nozzle ? held->pumpNozzleMaxSpeedAvailable() / 10.0 : 30;
    QCOMPARE(row->property("min").toDouble(), min);
    QCOMPARE(row->property("max").toDouble(), max);
    QCOMPARE(row->property("unitText").toString(), unit);
    // Nothing can be typed into a hidden row, and a range with no width leaves no entry to try.
    if (!shown || max <= min)
        return;
    // Five above the maximum, so the entry has to be cut. On the pwm pump 35 becomes 30 and is
    // stored as 300.
    typeOnKeypad(row, QString::number(max + 5));
    QTRY_COMPARE(held->water()->speed(), qRound(max * 10));
}

void TestTechnicalSteps::waterOnlyOutlet_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("cold");
    QTest::addColumn<bool>("shown");
    QTest::newRow("hot water with any step") << true << false << true;
    QTest::newRow("not allowed") << false << false << false;
    // Differs from the first row in the water alone: the flag is set, and the outlets are still
    // not offered for a cold water step.
    QTest::newRow("cold water") << true << true << false;
}

// The mixer outlets of a hot water step: one button per mixer and hot-water pump, a tap moves the step there.
void TestTechnicalSteps::waterOnlyOutlet()
{
    QFETCH(bool, allowed);
    QFETCH(bool, cold);
    QFETCH(bool, shown);
    setFlags({ { &StepFlags::m_allowHotWaterWithAnyStep, allowed } });
    Step *step = selectStep(cold ? QStringLiteral("Cold still pour") : QStringLiteral("Hot water pour"));
    QVERIFY(step);
    QVERIFY(createView(QStringLiteral("WaterOnlyStepView")));
    showAdvanced();
    QQuickItem *page = item("waterOnlyAdvanced");
    QCOMPARE(RootWindowFixture::isShown(item("outletRow", page)), shown);
    QCOMPARE(RootWindowFixture::isShown(item("outletButtons", page)), shown);
    if (!shown)
        return;
    QQuickItem *outletRow = item("outletRow", page);
    QCOMPARE(outletRow->property("label").toString(), QStringLiteral("Choose Outlet"));
    QCOMPARE(outletRow->property("description").toString(), QStringLiteral("Select Mixer used to dispense hot water"));
    QStringList outlets;
    // Each named button is written as name and text in one string, such as "outlet<id>=<pump
    // name>", so one list comparison checks number, order, identity and caption.
    for (QQuickItem *button : item("outletButtons", page)->childItems()) {
        if (!button->objectName().isEmpty())
            outlets << button->objectName() + QLatin1Char('=') + text(button);
    }
    QStringList expected;
    // The expected list is built from the editor's own pump order, which the buttons must keep.
    for (Pump *pump : editor()->pumpsSortedByMixerList()) {
        int const id = pump->logicalId();
        // The instant pumps are taken as a range from the first to the sixth, which relies on
        // their ids following one another. The two hot water pumps are named singly.
        if ((id >= InputsOutputs::Instant1Pump && id <= InputsOutputs::Instant6Pump)
            || id == InputsOutputs::HotWaterPump || id == InputsOutputs::SecondHotWater)
            expected << QStringLiteral("outlet%1=%2").arg(id).arg(pump->name());
    }
    // With fewer than two outlets there would be no choice to test, and equal lists would say
    // little.
    QVERIFY(expected.size() > 1);
    QCOMPARE(outlets, expected);
    QString const target = QStringLiteral("outlet%1").arg(InputsOutputs::Instant2Pump);
    // The second instant pump has to be among the outlets of the loaded machine, or the click
    // finds no button.
    QVERIFY(click(qPrintable(target), page));
    QTRY_COMPARE(int(step->pumpLogicalId()), int(InputsOutputs::Instant2Pump));
    // The button has to show the choice as well, which it can only do after the step's pump has
    // changed.
    QTRY_VERIFY(item(qPrintable(target), page)->property("checked").toBool());
}

// Supplies the program's main function for this test class. The class with Q_OBJECT is declared in
// this source file, so its generated moc code has to be included at the end.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalSteps)
#include "tst_technicalsteps.moc"
