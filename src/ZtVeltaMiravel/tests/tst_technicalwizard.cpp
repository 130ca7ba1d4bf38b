/*
 * Clicks through the step wizard's QML page and checks what comes out in the helper object, the
 * recipe, the toasts and the goBackRequest signal. One window, one wizard item and two signal
 * spies are made once and shared by the whole run, so init puts the settings back and selects a
 * new recipe, while cleanup closes dialogs, resets the helper and fails on new warning lines. A
 * case first shapes the recipe with addStep, then shows the page in a mode, taps items by object
 * name and compares the results. The page and the test work on the same helper, which is why a
 * mode set or a step built here appears on the page and the other way round.
 */
#include "ConfigurationGroupFixture.h"
#include "ProgramModelSettings.h"
#include "RecipePagesGroup.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "InputsOutputs.h"
#include "configuration/PhysicalMachine.h"
#include "datamodels/ListModel.h"
#include "guimodule/GuiManager.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "wizard/StepWizardHelper.h"

#include <QPointer>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

using Step = AbstractPreparationStep;
using Wizard = StepWizardHelper;

// The model settings' espresso fresh-brew support, which the settings file sets.
struct FreshBrewSwitch : HardwareSettings
{
    using HardwareSettings::m_hasFBSupport;
};

// The model's rule that hot water goes with any step (its settings file sets it).
struct HotWaterSwitch : HardwareSettings
{
    using HardwareSettings::m_allowHotWaterWithAnyStep;
};

// The dialog's mask opacity setter always writes this line when the dialog is made.
QString const MaskOpacityLine = QStringLiteral("Floating point comparison needs context sanity check");

// Tiles that do not come from the canister list, so shownTiles has to look for them by name. The
// first two appear in no expected list, so a tilesOffered row fails if one of them shows.
QStringList const WaterTiles { QStringLiteral("separateHotWaterTile"), QStringLiteral("leftWaterTile"),
    QStringLiteral("hotWaterTile"), QStringLiteral("coldStillTile"), QStringLiteral("coldCO2Tile") };

// Object name of a canister's tile: "Milk" gives "wizardCanister_Milk". The link is the canister's
// name alone, so the names used in the rows must match the configured ones exactly.
QString tileOf(QString const &canister) { return QStringLiteral("wizardCanister_") + canister; }

} // namespace

// The step wizard on its own, as the recipe editor shows it, over the editor on the recipe pages' group: the
// ingredient page with its outlets and tiles, the step kinds and names a choice gives, the parameters page and the
// ways out (Back, Next, Finish, Add ingredient).
class TestTechnicalWizard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name: the first pair runs once around the whole class, init and
    // cleanup run around each data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the ending,
    // which then runs once per row.
    void tilesOffered_data();
    void tilesOffered();
    void stepKinds_data();
    void stepKinds();
    void stepNames_data();
    void stepNames();
    void hotOrCold();
    void otherPumpRefused();
    void parametersPage_data();
    void parametersPage();
    void addIngredient();
    void finish();
    void finishRefused();
    void discard_data();
    void discard();
    void editionNext();
    void editionDiscard_data();
    void editionDiscard();
    void hidingClears();
    void smallLayoutCaptions();

private:
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Wizard *helper() const { return editor()->stepWizardHelper(); }
    // Looked up on each call, because the selection changes under the test: init selects a new
    // recipe and selectStoredRecipe another one.
    Recipe *recipe() const { return editor()->selectedRecipe(); }
    QQuickItem *item(QString const &name) const { return RootWindowFixture::itemIn(m_wizard.get(), name); }
    bool shown(QString const &name) const { return RootWindowFixture::isShown(item(name)); }
    // This dialog is looked up in the root window, the espresso one below inside the wizard item;
    // item() would not search the right tree for this one.
    QQuickItem *confirmDialog() const { return m_root->item(QStringLiteral("globalConfirmDialog")); }
    QQuickItem *espressoDialog() const { return item(QStringLiteral("espressoPreparationTypeDialog")); }
    Canister *canister(QString const &name) const;
    bool selectStoredRecipe(QString const &name);
    // A step of the recipe, built and handed over by the wizard object as the wizard's pages do.
    Step *addStep(QString const &canisterName, int type, int pumpId = InputsOutputs::NoPump);
    // Shows the wizard in that mode, as the recipe editor does.
    void show(int mode);
    bool tap(QString const &name);
    // A click on a button of the parameters page's step view.
    bool pressInView(QString const &view, char const *button);
    // The tiles shown on the ingredient page, sorted.
    QStringList shownTiles() const;
    // What the user sees in the field. Cases compare it apart from the step's description, because
    // the two differ between typing and Next.
    QString nameField() const { return item(QStringLiteral("wizardStepNameField"))->property("text").toString(); }
    void typeName(QString const &typed);
    bool confirm();
    // Without the model's outlet rules: the left outlet refused after a right-outlet step, hot water only alone.
    void setStrictOutlets(bool strict)
    {
        // Strict is the negation of both allowances: strict true sets the two settings to false.
        m_root->settings()->editorAllowsLeftOutletStep = !strict;
        // The using-declaration only opens access to the member. The pointer formed from it still
        // belongs to the class that declares the member, so it can be applied to the settings
        // object although that is no HotWaterSwitch.
        m_root->settings()->*(&HotWaterSwitch::m_allowHotWaterWithAnyStep) = !strict;
    }

    // Members are destroyed in reverse order of declaration, so the spies go first, then the
    // wizard item, the pages and last the window they rest on. Keep this order when adding
    // members.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<QQuickItem> m_wizard;
    std::unique_ptr<QSignalSpy> m_goBack;
    std::unique_ptr<QSignalSpy> m_toasts;
    // The limit as the settings had it at the start; init writes it back after finishRefused has
    // lowered it.
    int m_stepLimit = 0;
    // How many collected warning lines are already accounted for. The collector keeps growing over
    // the run, and cleanup looks only at what comes after this count.
    int m_knownWarnings = 0;
};

void TestTechnicalWizard::initTestCase()
{
    RootWindowOptions options;
    options.group = [](ConfigurationGroupFixture &group) {
        // Called before the extra statement is appended, so the UPDATE comes after what this puts
        // into the group.
        RecipePagesGroup::apply(group);
        // The cold still water pump off its mixer: the machine's cold still water outlet.
        group.statements << QStringLiteral("UPDATE Pump SET mixer_physical_output = %1 WHERE logical_id = %2")
                                .arg(int(InputsOutputs::NoInput))
                                .arg(int(InputsOutputs::ColdWaterStill1));
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY(editor());
    editor()->setVisible(true);
    QVERIFY(!editor()->canisterList().isEmpty());
    // Read before a case has had the chance to change it.
    m_stepLimit = m_root->settings()->maxStepsPerRecipe;

    m_wizard
        = m_pages->createItem(QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/BeveragesEditor/stepwizard/StepWizard.qml")));
    QVERIFY(m_wizard);
    // The collector is kept (a new one would stop collecting): later cases look past the lines known so far.
    QVERIFY2(m_root->warnings().warnings() == QStringList { MaskOpacityLine }, qPrintable(m_root->warnings().text()));
    // Matches the one line just checked, so the first cleanup starts looking behind it.
    m_knownWarnings = 1;
    // The page stays hidden between cases; show() makes it visible once the mode is set.
    m_wizard->setVisible(false);
    // The item is created on its own here, so it is given the main item's size; the outlets and
    // tiles need the room to be laid out and clicked.
    m_wizard->setSize(m_root->mainItem()->size());
    // The string form is needed because the signal is declared in QML: QQuickItem has no C++
    // member to point to.
    m_goBack = std::make_unique<QSignalSpy>(m_wizard.get(), SIGNAL(goBackRequest()));
    m_toasts = std::make_unique<QSignalSpy>(m_root->guiManager(), &GuiManager::toastChanged);
}

void TestTechnicalWizard::cleanupTestCase()
{
    // Users go before what they use: the spies first, then the wizard item, then the pages, and
    // the window with its objects at the end.
    m_goBack.reset();
    m_toasts.reset();
    m_wizard.reset();
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalWizard::init()
{
    // These settings outlive a case. Putting them back here, and not at the end of the case that
    // changed them, also covers a case that stopped early at a failed check.
    m_root->settings()->*(&FreshBrewSwitch::m_hasFBSupport) = true;
    m_root->settings()->maxStepsPerRecipe = m_stepLimit;
    setStrictOutlets(false);
    // Every case on a new recipe of its own.
    QVERIFY(editor()->addNewRecipe());
    // Row 0 is taken to be the recipe just added; the two checks below confirm it by its negative
    // id and its empty step list.
    QVERIFY(editor()->selectRecipeByIndex(0));
    // A negative id marks a recipe that is not stored yet. editionDiscard depends on this
    // difference, since leaving the edition treats new and stored recipes differently.
    QVERIFY(recipe()->dbId() < 0);
    QVERIFY(recipe()->preparationStepsConst().isEmpty());
    // Cleared last, so that signals sent while the recipe was set up do not count in the case.
    m_goBack->clear();
    m_toasts->clear();
}

void TestTechnicalWizard::cleanup()
{
    // A case that failed halfway can leave one of these open, and it would then lie over the page
    // in the next case.
    for (QQuickItem *dialog : { confirmDialog(), m_root->item(QStringLiteral("globalKeyboard")), espressoDialog() }) {
        if (dialog && dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "close");
    }
    m_wizard->setVisible(false);
    helper()->reset();
    // Selecting a step reaches into the helper, as the edition cases show by getting their mode
    // that way. The helper is therefore reset once more after the deselection.
    editor()->selectPreparationStep(nullptr);
    helper()->reset();
    // Runs the work still queued, so that warnings it causes are charged to this case and not to
    // the next one.
    RootWindowFixture::processEvents();
    QStringList const warnings = m_root->warnings().warnings().mid(m_knownWarnings);
    // Raised before the check, so lines that fail this case are not reported again by the next.
    // With 1 line known and 3 collected, mid(1) gives the 2 new ones and the count becomes 3.
    m_knownWarnings += warnings.size();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

Canister *TestTechnicalWizard::canister(QString const &name) const
{
    for (Canister *candidate : editor()->canisterList()) {
        if (candidate->name() == name)
            return candidate;
    }
    // Null means no canister of that name. addStep passes null on for an unknown name just as for
    // an empty one, so tilesOffered checks the name first.
    return nullptr;
}

bool TestTechnicalWizard::selectStoredRecipe(QString const &name)
{
    for (int row = 0; row < editor()->recipes()->rowCount(); ++row) {
        auto *candidate = qobject_cast<Recipe *>(editor()->recipes()->at(row));
        // The model hands out general objects; rows that are no Recipe are passed over. The name
        // serves only to find the id, which is what the editor selects by.
        if (candidate && candidate->name() == name)
            return editor()->selectRecipeById(candidate->dbId());
    }
    return false;
}

Step *TestTechnicalWizard::addStep(QString const &canisterName, int type, int pumpId)
{
    // The mode comes first because the helper builds the step in it. Then the choice builds the
    // step, applyToRecipe hands it over and the reset frees the helper for the page.
    helper()->setMode(Wizard::NewStepMode);
    // An empty name means a step without a canister, as for hot water; the pump must then be given
    // by its id.
    Canister *chosen = canisterName.isEmpty() ? nullptr : canister(canisterName);
    Pump *pump = pumpId == InputsOutputs::NoPump ? nullptr : editor()->pump(pumpId);
    // The second call is reached only when the first succeeds. On a refusal the helper is left as
    // it is and cleanup resets it.
    if (!helper()->selectCanister(chosen, type, canisterName, pump, false) || !helper()->applyToRecipe(recipe()))
        return nullptr;
    // Counts on the recipe appending new steps at the end. The pointer stays good over the reset
    // below, because the recipe holds the step by then.
    Step *step = recipe()->preparationStepsConst().last();
    helper()->reset();
    return step;
}

void TestTechnicalWizard::show(int mode)
{
    // Hiding first makes sure the page goes through a change from hidden to visible, even if it
    // was already shown.
    m_wizard->setVisible(false);
    // The edition mode is not set here: it comes from selecting a step in the editor, so callers
    // must call selectPreparationStep first. For the ingredient mode the helper must already hold
    // a step.
    if (mode != Wizard::StepEditionMode)
        helper()->setMode(Wizard::Mode(mode));
    m_wizard->setVisible(true);
    // Waits until the page has been drawn, so that the positions used for clicks are current.
    // QVERIFY returns from this function alone, so a failure is recorded while the calling case
    // runs on.
    QVERIFY(m_root->waitForFrame());
    QVERIFY(shown(QStringLiteral("nameAndIngredient")));
}

bool TestTechnicalWizard::tap(QString const &name)
{
    QQuickItem *target = item(name);
    // A hidden item counts as a failed tap, which lets the cases use tap() also as a check that
    // the item is there.
    if (!RootWindowFixture::isShown(target))
        return false;
    bool const clicked = m_root->click(target);
    // Gives the page a frame to follow the click, so callers can check visibility and text right
    // after. The returned value tells whether the click was made, not what it caused.
    m_root->waitForFrame();
    return clicked;
}

bool TestTechnicalWizard::pressInView(QString const &view, char const *button)
{
    // The search starts in the given view, because the views share button names such as
    // "stepBackButton". Unlike tap(), a disabled button also gives false.
    QQuickItem *target = RootWindowFixture::itemIn(item(view), QLatin1String(button));
    if (!RootWindowFixture::isShown(target) || !target->isEnabled())
        return false;
    bool const clicked = m_root->click(target);
    m_root->waitForFrame();
    return clicked;
}

QStringList TestTechnicalWizard::shownTiles() const
{
    QStringList tiles;
    // Built from the editor's canisters and the fixed water tiles, so a tile with a name from
    // neither source is not reported.
    for (Canister *candidate : editor()->canisterList()) {
        if (shown(tileOf(candidate->name())))
            tiles << tileOf(candidate->name());
    }
    for (QString const &tile : WaterTiles) {
        if (shown(tile))
            tiles << tile;
    }
    // Sorted so that the result can be compared without regard to the page's order; expected lists
    // of more than one tile must be sorted too.
    tiles.sort();
    return tiles;
}

void TestTechnicalWizard::typeName(QString const &typed)
{
    // The tap brings up the on-screen keyboard, which does the typing. The typed text replaces
    // what was there: stepNames types "Renamed" over "Morning milk" and expects just "Renamed".
    QVERIFY(tap(QStringLiteral("wizardStepNameField")));
    QVERIFY(m_pages->typeOnKeyboard(typed));
}

bool TestTechnicalWizard::confirm()
{
    QQuickItem *dialog = confirmDialog();
    // Waits up to five seconds for the dialog to appear, and again below for it to close. True
    // therefore means that the dialog was shown, confirmed and is gone, so callers can check the
    // outcome at once.
    if (!dialog || !QTest::qWaitFor([dialog] { return RootWindowFixture::isShown(dialog); }, 5000))
        return false;
    if (!m_root->click(dialog, QStringLiteral("confirmButton")))
        return false;
    return QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000);
}

void TestTechnicalWizard::tilesOffered_data()
{
    QTest::addColumn<QStringList>("recipeSteps"); // canister names, "HotWater" for a hot-water step
    QTest::addColumn<bool>("strictOutlets");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("wizardStep"); // the canister of the wizard's step outside a new step
    QTest::addColumn<QStringList>("tiles");

    // The tiles by group; the rows add the groups together. Their order in a row does not matter,
    // since the test sorts the list.
    QStringList const espresso { tileOf("Capsules"), tileOf("Decaf beans"), tileOf("Espresso beans") };
    QStringList const powders { tileOf("Chocolate"), tileOf("Instant coffee"), tileOf("Milk"), tileOf("Soup") };
    QStringList const syrups { tileOf("Caramel syrup"), tileOf("Vanilla syrup") };
    QStringList const tea { tileOf("Lemon tea") };
    QStringList const sugar { tileOf("Dry Sugar") };
    QStringList const right { "coldCO2Tile", "coldStillTile", "hotWaterTile" };
    // The column is declared as int and Qt Test checks the type of each value put in, so the enum
    // values are converted.
    int const newStep = Wizard::NewStepMode;

    QTest::newRow("new step, empty recipe")
        << QStringList() << false << newStep << QString() << espresso + tea + powders + sugar + syrups + right;
    // One espresso step takes away the whole espresso group and both cold waters. Hot water stays,
    // because the loose rules let it go with other steps.
    QTest::newRow("new step, espresso taken") << QStringList { "Espresso beans" } << false << newStep << QString()
                                              << tea + powders + sugar + syrups + QStringList { "hotWaterTile" };
    // The same recipe under the strict rules: hot water now has to be alone, so the right outlet
    // has nothing left to offer.
    QTest::newRow("new step, espresso taken, hot water alone")
        << QStringList { "Espresso beans" } << true << newStep << QString() << tea + powders + sugar + syrups;
    QTest::newRow("new step, sugar and tea taken")
        << QStringList { "Dry Sugar", "Lemon tea" } << false << newStep << QString()
        << espresso + powders + syrups + QStringList { "hotWaterTile" };
    // The syrup group is gone, yet all three water tiles stay, whereas after sugar and tea only
    // hot water is left.
    QTest::newRow("new step, two syrups taken") << QStringList { "Vanilla syrup", "Caramel syrup" } << false << newStep
                                                << QString() << espresso + tea + powders + sugar + right;
    // Under the strict rules a hot-water step shuts out espresso, powders, sugar and further
    // water; tea and syrups remain.
    QTest::newRow("new step, right outlet taken")
        << QStringList { "HotWater" } << true << newStep << QString() << tea + syrups;
    // With the left outlet allowed the canister groups are all back, and a second hot-water step
    // is offered too.
    QTest::newRow("new step, right outlet taken, left outlet allowed")
        << QStringList { "HotWater" } << false << newStep << QString()
        << espresso + tea + powders + sugar + syrups + QStringList { "hotWaterTile" };
    // The step's own canister is left out, and so are Milk and Soup, which do not go with it.
    QTest::newRow("ingredient, instant step on mixer B") << QStringList() << false << int(Wizard::NewIngredientMode)
                                                         << "Chocolate" << QStringList { tileOf("Instant coffee") };
    // Capsules belong to the espresso group but run on another pump, as the stepKinds rows show,
    // so they cannot join this step.
    QTest::newRow("ingredient, espresso step") << QStringList() << false << int(Wizard::NewIngredientMode)
                                               << "Espresso beans" << QStringList { tileOf("Decaf beans") };
    QTest::newRow("edition, syrup step") << QStringList { "Vanilla syrup" } << false << int(Wizard::StepEditionMode)
                                         << "Vanilla syrup" << QStringList { tileOf("Caramel syrup") };
}

// The groups and water tiles offered follow the recipe in a new step, the wizard step's kind and pump otherwise.
void TestTechnicalWizard::tilesOffered()
{
    QFETCH(QStringList, recipeSteps);
    QFETCH(bool, strictOutlets);
    QFETCH(int, mode);
    QFETCH(QString, wizardStep);
    QFETCH(QStringList, tiles);

    // Set before the steps are added, so that the recipe is built and shown under the same rules.
    setStrictOutlets(strictOutlets);
    for (QString const &name : recipeSteps) {
        if (name == QLatin1String("HotWater")) {
            QVERIFY(addStep(QString(), Step::WaterOnlyPreparation, InputsOutputs::HotWaterPump));
            continue;
        }
        QVERIFY(canister(name));
        // The kind follows from the name: "Vanilla syrup" contains "syrup", the next two are
        // matched whole, and what is left counts as espresso. A powder in a row's recipeSteps
        // would need a branch of its own.
        int const type = name.contains(QLatin1String("syrup")) ? Step::SyrupPreparation
            : name == QLatin1String("Dry Sugar")               ? Step::DrySugarPreparation
            : name == QLatin1String("Lemon tea")               ? Step::TeaBrewerPreparation
                                                               : Step::EspressoPreparation;
        QVERIFY2(addStep(name, type), qPrintable(name));
    }
    if (mode == Wizard::NewIngredientMode) {
        // The ingredient mode extends a step the wizard already holds, so one is built in the
        // new-step mode first; show() then switches the mode.
        helper()->setMode(Wizard::NewStepMode);
        int const type
            = wizardStep == QLatin1String("Chocolate") ? Step::InstantPreparation : Step::EspressoPreparation;
        QVERIFY(helper()->selectCanister(canister(wizardStep), type, wizardStep, nullptr, false));
    } else if (mode == Wizard::StepEditionMode) {
        // The selection hands the recipe's step to the wizard and puts it into the edition mode.
        QVERIFY(editor()->selectPreparationStep(recipe()->preparationStepsConst().last()));
    }
    show(mode);
    tiles.sort();
    QCOMPARE(shownTiles(), tiles);
    QCOMPARE(shown(QStringLiteral("wizardStepNameRow")), mode == Wizard::NewStepMode);
    // The outlet is expected exactly when one of its three tiles is: the row with only tea and
    // syrups wants it hidden, a row with "hotWaterTile" wants it shown.
    QCOMPARE(shown(QStringLiteral("rightOutlet")),
        tiles.contains(QStringLiteral("hotWaterTile")) || tiles.contains(QStringLiteral("coldStillTile"))
            || tiles.contains(QStringLiteral("coldCO2Tile")));
    // The outlet captions on this large layout.
    QVERIFY(shown(QStringLiteral("leftOutletCaption")));
}

void TestTechnicalWizard::stepKinds_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<bool>("freshBrew"); // the machine's fresh-brew support
    // The espresso-kind dialog's choice, -1 when it must not show, -2 neither on a Horeca brewer.
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pump"); // the step's pump

    // Choice 0 picks the standard kind in the dialog and 1 the fresh brew; the number becomes part
    // of the button's object name.
    QTest::newRow("espresso asked, standard") << tileOf("Espresso beans") << true << 0 << int(Step::EspressoPreparation)
                                              << "Espresso beans" << int(InputsOutputs::EspressoPump);
    QTest::newRow("espresso asked, fresh brew")
        << tileOf("Decaf beans") << true << 1 << int(Step::EspressoFBPreparation) << "Decaf beans"
        << int(InputsOutputs::EspressoPump);
    QTest::newRow("espresso on a Horeca brewer")
        << tileOf("Espresso beans") << true << -2 << int(Step::EspressoPreparation) << "Espresso beans"
        << int(InputsOutputs::EspressoPump);
    QTest::newRow("espresso without fresh brew")
        << tileOf("Espresso beans") << false << -1 << int(Step::EspressoPreparation) << "Espresso beans"
        << int(InputsOutputs::EspressoPump);
    QTest::newRow("customer firm's espresso")
        << tileOf("Capsules") << true << -1 << int(Step::EspressoTossaniPreparation) << "Capsules"
        << int(InputsOutputs::TossaniEspressoPump);
    QTest::newRow("powder") << tileOf("Milk") << true << -1 << int(Step::InstantPreparation) << "Milk"
                            << int(InputsOutputs::Instant1Pump);
    QTest::newRow("tea brewer") << tileOf("Lemon tea") << true << -1 << int(Step::TeaBrewerPreparation) << "Lemon tea"
                                << int(InputsOutputs::TeaBrewerPump);
    // Sugar and syrup steps carry no pump at all; the test turns the null pump into NoPump to
    // compare it.
    QTest::newRow("dry sugar") << tileOf("Dry Sugar") << true << -1 << int(Step::DrySugarPreparation) << "Dry Sugar"
                               << int(InputsOutputs::NoPump);
    QTest::newRow("syrup") << tileOf("Caramel syrup") << true << -1 << int(Step::SyrupPreparation) << "Caramel syrup"
                           << int(InputsOutputs::NoPump);
    QTest::newRow("hot water") << "hotWaterTile" << true << -1 << int(Step::WaterOnlyPreparation) << "Hot Water"
                               << int(InputsOutputs::HotWaterPump);
    QTest::newRow("cold still water") << "coldStillTile" << true << -1 << int(Step::WaterOnlyPreparation)
                                      << "Cold still water" << int(InputsOutputs::ColdWaterStill1);
    QTest::newRow("sparkling water") << "coldCO2Tile" << true << -1 << int(Step::WaterOnlyPreparation)
                                     << "Sparkling water" << int(InputsOutputs::ColdWaterCO2);
}

// Each tile builds the step of its kind, named after its canister or pump; the espresso kind is asked only where
// the machine can brew both.
void TestTechnicalWizard::stepKinds()
{
    QFETCH(QString, tile);
    QFETCH(bool, freshBrew);
    QFETCH(int, choice);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, pump);

    m_root->settings()->*(&FreshBrewSwitch::m_hasFBSupport) = freshBrew;
    editor()->physicalMachine()->setHasQ6100Horeca(choice == -2);
    // init does not touch this flag, so the guard clears it, also when a check below ends the case
    // early.
    auto horeca = qScopeGuard([this] { editor()->physicalMachine()->setHasQ6100Horeca(false); });
    show(Wizard::NewStepMode);
    // Without a chosen tile there is no step to go on with.
    QVERIFY(!item(QStringLiteral("ingredientNextButton"))->isEnabled());
    QVERIFY(tap(tile));
    QQuickItem *dialog = espressoDialog();
    QVERIFY(dialog);
    // Shown for choice 0 and 1 only; -1 and -2 both expect that the question is not asked.
    QCOMPARE(RootWindowFixture::isShown(dialog), choice >= 0);
    if (choice >= 0) {
        // While the question is open no step exists yet; it is built when the dialog's Next is
        // pressed.
        QVERIFY(!helper()->stepValid());
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Espresso preparation type"));
        QVERIFY(m_root->click(dialog, QStringLiteral("preparationChoice%1").arg(choice)));
        QVERIFY(m_root->click(dialog, QStringLiteral("preparationNextButton")));
        QTRY_VERIFY(!dialog->isVisible());
    }
    QVERIFY(helper()->stepValid());
    QCOMPARE(int(helper()->step()->type()), type);
    QCOMPARE(helper()->step()->description(), name);
    QCOMPARE(nameField(), name);
    Pump const *stepPump = helper()->step()->pump();
    QCOMPARE(stepPump ? int(stepPump->logicalId()) : int(InputsOutputs::NoPump), pump);
    QVERIFY(item(tile)->property("checked").toBool());
    QVERIFY(item(QStringLiteral("ingredientNextButton"))->isEnabled());
    // Only one tile is chosen, across groups.
    int checked = 0;
    // The tiles sit in several groups, so a tile of one group could stay checked when another
    // group's tile is chosen. Counting over all shown tiles would find that.
    for (QString const &shownTile : shownTiles())
        checked += item(shownTile)->property("checked").toBool() ? 1 : 0;
    QCOMPARE(checked, 1);
    QCOMPARE(m_goBack->count(), 0);
}

void TestTechnicalWizard::stepNames_data()
{
    QTest::addColumn<QString>("typed"); // null: not touched
    QTest::addColumn<QStringList>("tiles"); // chosen one after the other
    QTest::addColumn<QString>("name");

    QTest::newRow("follows the canister")
        << QString() << QStringList { tileOf("Milk"), tileOf("Chocolate") } << "Chocolate";
    QTest::newRow("follows the water outlet")
        << QString() << QStringList { tileOf("Milk"), "coldCO2Tile" } << "Sparkling water";
    // The typed name is put in before the first tile and has to outlast two choices.
    QTest::newRow("typed survives") << "Morning milk" << QStringList { tileOf("Milk"), tileOf("Chocolate") }
                                    << "Morning milk";
    QTest::newRow("typed empty takes the canister") << "" << QStringList { tileOf("Soup") } << "Soup";
}

// An untyped name follows the chosen tile; a typed one survives; Next writes the field into the step.
void TestTechnicalWizard::stepNames()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, tiles);
    QFETCH(QString, name);

    show(Wizard::NewStepMode);
    // Asks for null and not for empty, so the row with an empty typed name still goes through the
    // keyboard.
    if (!typed.isNull())
        typeName(typed);
    for (QString const &tile : tiles)
        QVERIFY2(tap(tile), qPrintable(tile));
    QCOMPARE(helper()->step()->description(), name);
    QCOMPARE(nameField(), name);
    if (!typed.isNull()) {
        // Typing changes the field alone: the step keeps its old description until Next is
        // pressed, which the last check then confirms.
        typeName(QStringLiteral("Renamed"));
        QCOMPARE(helper()->step()->description(), name);
    }
    QVERIFY(tap(QStringLiteral("ingredientNextButton")));
    QVERIFY(shown(QStringLiteral("wizardParameters")));
    QCOMPARE(helper()->step()->description(), typed.isNull() ? name : QStringLiteral("Renamed"));
}

// A canister with a cold pump offers hot or cold once chosen; each rebuilds the step on that pump, the untyped
// name with " cold" for the cold one.
void TestTechnicalWizard::hotOrCold()
{
    show(Wizard::NewStepMode);
    QVERIFY(!shown(QStringLiteral("temperatureChoice")));
    // Chocolate has no cold pump, so the choice must stay hidden; Milk has one and brings it up.
    QVERIFY(tap(tileOf(QStringLiteral("Chocolate"))));
    QVERIFY(!shown(QStringLiteral("temperatureChoice")));
    QVERIFY(tap(tileOf(QStringLiteral("Milk"))));
    QVERIFY(shown(QStringLiteral("temperatureChoice")));
    QCOMPARE(helper()->step()->pump()->logicalId(), InputsOutputs::Instant1Pump);

    QVERIFY(tap(QStringLiteral("coldChoice")));
    QCOMPARE(helper()->step()->description(), QStringLiteral("Milk cold"));
    QCOMPARE(nameField(), QStringLiteral("Milk cold"));
    QCOMPARE(helper()->step()->pump()->logicalId(), InputsOutputs::ColdWaterStill1);
    QCOMPARE(helper()->step()->waterType(), Step::ColdStillType);
    // The switch rebuilds the step and does not add the canister a second time, so one ingredient
    // is expected.
    QCOMPARE(helper()->step()->ingredientsCount(), 1);

    QVERIFY(tap(QStringLiteral("hotChoice")));
    QCOMPARE(helper()->step()->description(), QStringLiteral("Milk"));
    QCOMPARE(helper()->step()->pump()->logicalId(), InputsOutputs::Instant1Pump);
    // The way back must undo the water type along with the pump and the name.
    QVERIFY(helper()->step()->waterType() != Step::ColdStillType);
    QVERIFY(item(tileOf(QStringLiteral("Milk")))->property("checked").toBool());
    QVERIFY(m_pages->picture(QStringLiteral("wizardingredient"), m_wizard.get()).endsWith(".png"));
}

// An ingredient on another pump than the step's is refused with its toast; the step keeps its ingredients.
void TestTechnicalWizard::otherPumpRefused()
{
    Step *step = addStep(QStringLiteral("Chocolate"), Step::InstantPreparation);
    QVERIFY(step);
    // Has to come before the page is shown, since it gives the wizard its step and its mode.
    QVERIFY(editor()->selectPreparationStep(step));
    // A stored step whose pump is not known: every powder canister is offered.
    step->setPump(nullptr);
    show(Wizard::StepEditionMode);
    QVERIFY(shown(tileOf(QStringLiteral("Milk"))));
    QVERIFY(tap(tileOf(QStringLiteral("Milk"))));
    QCOMPARE(m_toasts->count(), 1);
    QCOMPARE(m_pages->toast(),
        QStringLiteral("You can't add this ingredient on this step, it is not connected on the same pump"));
    // Still just the chocolate. The tile must not stay checked either, because the choice did not
    // take.
    QCOMPARE(step->ingredientsCount(), 1);
    QVERIFY(!item(tileOf(QStringLiteral("Milk")))->property("checked").toBool());
    // In this mode an accepted choice leaves the page at once, so a count of zero shows that the
    // refusal kept the user here.
    QCOMPARE(m_goBack->count(), 0);
    QVERIFY(shown(QStringLiteral("nameAndIngredient")));
}

void TestTechnicalWizard::parametersPage_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("view");

    QTest::newRow("dry sugar") << tileOf("Dry Sugar") << "wizardDrySugarView";
    QTest::newRow("customer firm's espresso") << tileOf("Capsules") << "wizardEspressoView";
    // The tea brewer has no view of its own and shares the one for instant steps.
    QTest::newRow("tea brewer") << tileOf("Lemon tea") << "wizardInstantView";
    QTest::newRow("water") << "hotWaterTile"
                           << "wizardWaterOnlyView";
    QTest::newRow("syrup") << tileOf("Vanilla syrup") << "wizardSyrupView";
}

// Next shows the step on the view of its kind, loaded from the wizard with Back and Finish; Back returns to the
// ingredient page with the step kept.
void TestTechnicalWizard::parametersPage()
{
    QFETCH(QString, tile);
    QFETCH(QString, view);

    show(Wizard::NewStepMode);
    QVERIFY(tap(tile));
    // A QPointer turns null when its step is deleted, so the comparisons below prove that the same
    // step lives on.
    QPointer<Step> built = helper()->step();
    QVERIFY(tap(QStringLiteral("ingredientNextButton")));
    QVERIFY(!shown(QStringLiteral("nameAndIngredient")));
    QVERIFY(shown(QStringLiteral("wizardParameters")));
    QStringList views { "wizardDrySugarView", "wizardEspressoView", "wizardInstantView", "wizardWaterOnlyView",
        "wizardSyrupView" };
    // The five views exist side by side. The one that matches shows and holds the step, while the
    // others must be hidden and hold none, so that two views cannot edit one step.
    for (QString const &candidate : views) {
        QQuickItem *shownView = item(candidate);
        QVERIFY(shownView);
        QCOMPARE(shownView->isVisible(), candidate == view);
        QObject *holder = shownView->property("stepHolder").value<QObject *>();
        QVERIFY(holder);
        QCOMPARE(holder->property("step").value<QObject *>(), candidate == view ? built.data() : nullptr);
        // Compared with the view's own constant, so the test does not repeat its number.
        QCOMPARE(shownView->property("loadedFrom").toInt(), shownView->property("inStepWizard").toInt());
        QVERIFY(shownView->property("finishButton").toBool());
        QVERIFY(shownView->property("backButton").toBool());
    }
    // The views' tabs set the wizard's edit mode.
    QQuickItem *current = item(view);
    bool const advanced = RootWindowFixture::isShown(RootWindowFixture::itemIn(current, QStringLiteral("advancedTab")));
    // Sugar and syrup views have no tabs, so the edit mode is tried on the other three only.
    QCOMPARE(advanced, view != QLatin1String("wizardDrySugarView") && view != QLatin1String("wizardSyrupView"));
    if (advanced) {
        QVERIFY(pressInView(view, "advancedTab"));
        QCOMPARE(helper()->editMode(), Wizard::ExpertMode);
        QVERIFY(pressInView(view, "basicTab"));
        QCOMPARE(helper()->editMode(), Wizard::BasicMode);
    }

    QVERIFY(pressInView(view, "stepBackButton"));
    QVERIFY(m_root->waitForFrame());
    QVERIFY(shown(QStringLiteral("nameAndIngredient")));
    // Going back must not rebuild the step: the object is the same, and the name field shows its
    // description again.
    QCOMPARE(helper()->step(), built.data());
    QCOMPARE(nameField(), built->description());
    QVERIFY(item(QStringLiteral("ingredientNextButton"))->isEnabled());
    QCOMPARE(m_goBack->count(), 0);
}

// "Add ingredient" on the parameters page returns to the ingredient page in the ingredient mode; a choice there
// adds the ingredient and moves on at once.
void TestTechnicalWizard::addIngredient()
{
    show(Wizard::NewStepMode);
    QVERIFY(tap(tileOf(QStringLiteral("Chocolate"))));
    QVERIFY(tap(QStringLiteral("ingredientNextButton")));
    QVERIFY(pressInView(QStringLiteral("wizardInstantView"), "addIngredientButton"));
    QVERIFY(m_root->waitForFrame());
    QCOMPARE(helper()->mode(), Wizard::NewIngredientMode);
    QVERIFY(shown(QStringLiteral("nameAndIngredient")));
    QVERIFY(!shown(QStringLiteral("wizardStepNameRow")));
    // Chocolate's step can take Instant coffee alone, the same result as in the matching
    // tilesOffered row.
    QCOMPARE(shownTiles(), QStringList { tileOf(QStringLiteral("Instant coffee")) });
    QVERIFY(tap(tileOf(QStringLiteral("Instant coffee"))));
    // No Next is pressed here: the choice itself leads back to the parameters page.
    QVERIFY(shown(QStringLiteral("wizardParameters")));
    QCOMPARE(helper()->step()->ingredientsCount(), 2);
    // The second ingredient does not rename the step, which keeps the name of its first canister.
    QCOMPARE(helper()->step()->description(), QStringLiteral("Chocolate"));
    QCOMPARE(m_goBack->count(), 0);
}

// Finish hands the step to the recipe, returns to the ingredient page and asks to go back; the wizard is reset.
void TestTechnicalWizard::finish()
{
    // The recipe starts with one step, so the size of 2 and the last position show that the new
    // step was appended and the old one kept.
    QVERIFY(addStep(QStringLiteral("Espresso beans"), Step::EspressoPreparation));
    show(Wizard::NewStepMode);
    QVERIFY(tap(tileOf(QStringLiteral("Milk"))));
    QVERIFY(tap(QStringLiteral("ingredientNextButton")));
    // Taken before Finish, because the helper gives the step up afterwards.
    QPointer<Step> built = helper()->step();
    QVERIFY(pressInView(QStringLiteral("wizardInstantView"), "stepFinishButton"));
    QCOMPARE(m_goBack->count(), 1);
    QCOMPARE(recipe()->preparationStepsConst().size(), 2);
    QCOMPARE(recipe()->preparationStepsConst().last(), built.data());
    QCOMPARE(built->description(), QStringLiteral("Milk"));
    QCOMPARE(helper()->mode(), Wizard::IdleMode);
    QVERIFY(!helper()->stepValid());
    QVERIFY(shown(QStringLiteral("nameAndIngredient")));
    // The recipe holds the step: the reset kept it.
    RootWindowFixture::processEvents();
    QVERIFY(built);
}

// A step the recipe refuses stays with the wizard on the parameters page, with the toast; Back keeps it, the
// discard releases it.
void TestTechnicalWizard::finishRefused()
{
    // With a limit of 1 the espresso step fills the recipe, so the syrup step is the one refused.
    m_root->settings()->maxStepsPerRecipe = 1;
    QVERIFY(addStep(QStringLiteral("Espresso beans"), Step::EspressoPreparation));
    show(Wizard::NewStepMode);
    QVERIFY(tap(tileOf(QStringLiteral("Vanilla syrup"))));
    QVERIFY(tap(QStringLiteral("ingredientNextButton")));
    QPointer<Step> built = helper()->step();
    QVERIFY(pressInView(QStringLiteral("wizardSyrupView"), "stepFinishButton"));
    QCOMPARE(m_toasts->count(), 1);
    QCOMPARE(m_pages->toast(), QStringLiteral("Not possible add more preparation step"));
    QCOMPARE(m_goBack->count(), 0);
    QCOMPARE(recipe()->preparationStepsConst().size(), 1);
    QVERIFY(shown(QStringLiteral("wizardParameters")));
    QVERIFY(shown(QStringLiteral("wizardSyrupView")));
    // The wizard keeps the very same step and mode after the refusal, which is what makes the
    // second Finish below possible without building it anew.
    QCOMPARE(helper()->step(), built.data());
    QCOMPARE(helper()->mode(), Wizard::NewStepMode);

    // Another try once the recipe takes it.
    m_root->settings()->maxStepsPerRecipe = m_stepLimit;
    QVERIFY(pressInView(QStringLiteral("wizardSyrupView"), "stepFinishButton"));
    QCOMPARE(m_goBack->count(), 1);
    QCOMPARE(recipe()->preparationStepsConst().size(), 2);
    QCOMPARE(recipe()->preparationStepsConst().last(), built.data());
}

void TestTechnicalWizard::discard_data()
{
    QTest::addColumn<bool>("fromParameters"); // back from the parameters page first
    QTest::addColumn<bool>("accepted");

    QTest::newRow("from the ingredient page") << false << true;
    QTest::newRow("after the parameters page") << true << true;
    QTest::newRow("refused") << false << false;
}

// Back on the ingredient page asks "Exit without saving ?"; confirmed, the built step is released and the
// wizard asks to go back; the recipe's own steps stay.
void TestTechnicalWizard::discard()
{
    QFETCH(bool, fromParameters);
    QFETCH(bool, accepted);

    Step *kept = addStep(QStringLiteral("Espresso beans"), Step::EspressoPreparation);
    QVERIFY(kept);
    // A recipe step stays selected while the wizard builds another one, so the case would notice
    // if the discard hit the selected step.
    QVERIFY(editor()->selectPreparationStep(kept));
    show(Wizard::NewStepMode);
    QVERIFY(tap(tileOf(QStringLiteral("Soup"))));
    QPointer<Step> built = helper()->step();
    if (fromParameters) {
        QVERIFY(tap(QStringLiteral("ingredientNextButton")));
        QVERIFY(pressInView(QStringLiteral("wizardInstantView"), "stepBackButton"));
        QVERIFY(m_root->waitForFrame());
    }
    QVERIFY(tap(QStringLiteral("ingredientBackButton")));
    QQuickItem *dialog = confirmDialog();
    // The dialog may need some turns of the event loop to appear, hence the waiting form of the
    // check.
    QTRY_VERIFY(RootWindowFixture::isShown(dialog));
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Discard"));
    QCOMPARE(dialog->property("text").toString(), QStringLiteral("Exit without saving ?"));
    if (!accepted) {
        QVERIFY(m_root->click(dialog, QStringLiteral("cancelButton")));
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(m_goBack->count(), 0);
        // Cancel leaves the step in the wizard; cleanup resets the helper afterwards.
        QCOMPARE(helper()->step(), built.data());
        return;
    }
    QVERIFY(confirm());
    QCOMPARE(m_goBack->count(), 1);
    QCOMPARE(helper()->mode(), Wizard::IdleMode);
    // The step may be deleted only when the event loop runs again, so the test waits for the
    // pointer to turn null.
    QTRY_VERIFY(!built);
    QCOMPARE(recipe()->preparationStepsConst(), QList<Step *> { kept });
}

// In the step edition (an ingredient added to a recipe's step) the choice adds the ingredient and goes straight
// back, without a reset.
void TestTechnicalWizard::editionNext()
{
    Step *step = addStep(QStringLiteral("Chocolate"), Step::InstantPreparation);
    QVERIFY(step);
    QVERIFY(editor()->selectPreparationStep(step));
    show(Wizard::StepEditionMode);
    QVERIFY(!shown(QStringLiteral("wizardStepNameRow")));
    QCOMPARE(shownTiles(), QStringList { tileOf(QStringLiteral("Instant coffee")) });
    QVERIFY(tap(tileOf(QStringLiteral("Instant coffee"))));
    // The single tap is enough: neither Next nor Finish is pressed.
    QCOMPARE(m_goBack->count(), 1);
    // Differs from finish(), where the helper ends up idle. Here the step already belongs to the
    // recipe, and the helper keeps both mode and step.
    QCOMPARE(helper()->mode(), Wizard::StepEditionMode);
    QCOMPARE(helper()->step(), step);
    QCOMPARE(step->ingredientsCount(), 2);
    QCOMPARE(step->ingredients().last()->canister(), canister(QStringLiteral("Instant coffee")));
    QVERIFY(!shown(QStringLiteral("wizardParameters")));
}

void TestTechnicalWizard::editionDiscard_data()
{
    QTest::addColumn<QString>("storedRecipe"); // empty: a new recipe

    QTest::newRow("new recipe") << QString();
    QTest::newRow("stored recipe") << RecipePagesGroup::recipeWithStep(RecipePagesGroup::InstantStep);
}

// Leaving the step edition of a new recipe takes its edited step with it; a stored recipe keeps its steps.
void TestTechnicalWizard::editionDiscard()
{
    QFETCH(QString, storedRecipe);

    if (!storedRecipe.isEmpty()) {
        QVERIFY2(selectStoredRecipe(storedRecipe), qPrintable(storedRecipe));
        QVERIFY(recipe()->dbId() >= 0);
    } else {
        // Two steps, so that the one left over shows that only the edited step was removed.
        QVERIFY(addStep(QStringLiteral("Espresso beans"), Step::EspressoPreparation));
        QVERIFY(addStep(QStringLiteral("Chocolate"), Step::InstantPreparation));
    }
    // A copy of the list, which does not change when the recipe drops a step. Its pointers are
    // only compared afterwards, because the edited step may be gone by then.
    QList<Step *> const steps = recipe()->preparationStepsConst();
    QVERIFY(!steps.isEmpty());
    Step *edited = steps.last();
    QVERIFY(editor()->selectPreparationStep(edited));
    show(Wizard::StepEditionMode);
    QVERIFY(tap(QStringLiteral("ingredientBackButton")));
    QVERIFY(confirm());
    QCOMPARE(m_goBack->count(), 1);
    QCOMPARE(helper()->mode(), Wizard::StepEditionMode);
    QList<Step *> left = steps;
    // For a new recipe the expected list is the copy without its last entry, the edited step; for
    // a stored one it is the whole copy.
    if (storedRecipe.isEmpty())
        left.removeLast();
    QCOMPARE(recipe()->preparationStepsConst(), left);
}

// Hiding the ingredient page closes the espresso-kind question and clears the name; a reset clears the choice.
void TestTechnicalWizard::hidingClears()
{
    show(Wizard::NewStepMode);
    typeName(QStringLiteral("Lungo"));
    QVERIFY(tap(tileOf(QStringLiteral("Espresso beans"))));
    QVERIFY(RootWindowFixture::isShown(espressoDialog()));
    m_wizard->setVisible(false);
    QVERIFY(!espressoDialog()->isVisible());
    // The question was closed unanswered, so no step may have been built.
    QVERIFY(!helper()->stepValid());
    QCOMPARE(nameField(), QString());

    show(Wizard::NewStepMode);
    QVERIFY(tap(tileOf(QStringLiteral("Soup"))));
    QCOMPARE(nameField(), QStringLiteral("Soup"));
    // The page stays visible this time, so the cleared name and tile come from the reset and not
    // from hiding.
    helper()->reset();
    helper()->setMode(Wizard::NewStepMode);
    QVERIFY(m_root->waitForFrame());
    QCOMPARE(nameField(), QString());
    QVERIFY(!item(tileOf(QStringLiteral("Soup")))->property("checked").toBool());
    QVERIFY(!item(QStringLiteral("ingredientNextButton"))->isEnabled());
}

// The outlet captions show on the large layout only.
void TestTechnicalWizard::smallLayoutCaptions()
{
    QQuickItem *main = m_root->mainItem();
    qreal const width = main->width();
    // The main item is shared by the whole run, so the guard gives it its width back even if a
    // check fails.
    auto restore = qScopeGuard([&] { main->setWidth(width); });
    show(Wizard::NewStepMode);
    QStringList const captions { "leftOutletCaption", "rightOutletCaption" };
    for (QString const &caption : captions)
        QVERIFY2(shown(caption), qPrintable(caption));
    // Only the main item is narrowed; the next check makes sure that 800 really counts as small
    // before the captions are judged.
    main->setWidth(800);
    QVERIFY(m_root->layout()->property("isSmall").toBool());
    QVERIFY(m_root->waitForFrame());
    for (QString const &caption : captions)
        QVERIFY2(!shown(caption), qPrintable(caption));
    // The outlet itself stays on the small layout; just its caption goes.
    QVERIFY(shown(QStringLiteral("leftOutlet")));
}

// The test class is declared in a .cpp, so its moc code is included below, after the full class.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalWizard)
#include "tst_technicalwizard.moc"
