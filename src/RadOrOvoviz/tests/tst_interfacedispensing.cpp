/*
 * Hands recipes to the dispensing accessor and follows the beverage it prepares: who holds it,
 * when it is selected and when it is destroyed. The helpers build one valid recipe and two that
 * the fixture's machine refuses. The tests watch the beverage through a QPointer, which turns null
 * on deletion, and compare it with the product in the selection manager. One environment with its
 * first group loaded serves all the tests.
 */
#include "BridgeTestEnvironment.h"
#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "PreparedRecipes.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/interface/Dispensing.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/Beverage.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using Flat = kio::products::FlatRecipes;
using KioRecipes = kio::products::Recipes;

namespace interfacedispensing {

// Needs a loaded configuration, as the pointer is dereferenced here.
Flat::Recipe instantRecipe(QString const &name)
{
    return preparedrecipes::instantRecipe(*gCoreEnv->configuration(), name);
}

Flat::Recipe waterRecipe(QString const &name, int steps)
{
    Flat::Recipe recipe;
    recipe.name = name;
    // One water step of volume 30 for each count; with 0 the recipe has no steps at all.
    for (int i = 0; i < steps; ++i) {
        Flat::Step step;
        step.type = KioRecipes::StepType::WaterOnly;
        step.description = QStringLiteral("water %1").arg(i);
        step.waterVolume = 30;
        recipe.flatSteps.push_back(step);
    }
    return recipe;
}

Flat::Recipe steamRecipe()
{
    // Starts with an ordinary water step, so the milk steam step that follows is not the first one
    // to be converted.
    Flat::Recipe recipe = waterRecipe(QStringLiteral("Steamed"), 1);
    Flat::Step steam;
    steam.type = KioRecipes::StepType::MilkSteam;
    recipe.flatSteps.push_back(steam);
    return recipe;
}

int linesOf(LogLineCatcher const &log, LogLevel::Level level)
{
    int count = 0;
    for (LogLineCatcher::Line const &line : log.lines) {
        // Counts only lines that begin with the signature of prepareRecipe(), so messages from
        // other code do not disturb the numbers. If the signature changes, this text must follow,
        // or the count stays 0.
        count += line.level == level && line.modules.contains(Log::Global)
            && line.message.startsWith(QLatin1String("virtual void bridge::interface::Dispensing::prepareRecipe("
                                                     "const kio::products::FlatRecipes::Recipe&)"));
    }
    return count;
}

} // namespace interfacedispensing

using namespace interfacedispensing;

// Recipes a service supplies, prepared as the customer's selection on the bridge's environment.
class TestInterfaceDispensing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void prepareRecipe_data();
    void prepareRecipe();
    void twiceInARow();
    void destructorReleasesTheSelection();
    void stopDispensingWithoutVend();

private:
    UserSelectionManager *selection() const { return gCoreEnv->userSelectionManager(); }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestInterfaceDispensing::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestInterfaceDispensing::init()
{
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
}

void TestInterfaceDispensing::cleanupTestCase()
{
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestInterfaceDispensing::prepareRecipe_data()
{
    // The text picks the helper that builds the recipe; the numbers are the log lines expected
    // from prepareRecipe(). A recipe that cannot be made gives an error, a running vend only a
    // warning.
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<bool>("duringVend");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("warnings");
    // The fixture's machine has no hot-water pump to give the water step.
    QTest::newRow("hot water on a machine without its pump") << "water" << false << 1 << 0;
    QTest::newRow("unconvertible") << "steam" << false << 1 << 0;
    QTest::newRow("a valid recipe while a vend runs") << "instant" << true << 0 << 1;
}

// A refused recipe leaves the prepared beverage and the selection as they were (the sanitizer judges what is
// left of the refused one).
void TestInterfaceDispensing::prepareRecipe()
{
    QFETCH(QString, recipe);
    QFETCH(bool, duringVend);
    QFETCH(int, errors);
    QFETCH(int, warnings);
    bridge::interface::Dispensing dispensing(nullptr);
    // A valid recipe goes first, so that there is a beverage and a selection which the refused one
    // could damage.
    dispensing.prepareRecipe(instantRecipe(QStringLiteral("First")));
    QPointer<Beverage> const first = dispensing.preparedBeverage();
    QVERIFY(first);
    QCOMPARE(selection()->selectedProduct(), first.data());
    // Remembered so that the faked vend can be ended right after the call, before a failing check
    // could leave that state to later tests.
    UserSelectionManager::CurrentState const state = selection()->currentState();
    if (duringVend)
        selection()->setCurrentState(UserSelectionManager::ErogationState);
    LogLineCatcher log;
    dispensing.prepareRecipe(recipe == QLatin1String("water") ? waterRecipe(QStringLiteral("Water"), 1)
            : recipe == QLatin1String("instant")              ? instantRecipe(QStringLiteral("Second"))
                                                              : steamRecipe());
    if (duringVend)
        selection()->setCurrentState(state);
    QCOMPARE(linesOf(log, LogLevel::Error), errors);
    QCOMPARE(linesOf(log, LogLevel::Warning), warnings);
    QCOMPARE(dispensing.preparedBeverage(), first.data());
    QCOMPARE(selection()->selectedProduct(), first.data());
    // Runs the event loop once, so that a deletion already scheduled for the first beverage would
    // take place before the last check.
    QTest::qWait(0);
    QVERIFY(first);
}

void TestInterfaceDispensing::twiceInARow()
{
    bridge::interface::Dispensing dispensing(nullptr);
    dispensing.prepareRecipe(instantRecipe(QStringLiteral("First")));
    QPointer<Beverage> const first = dispensing.preparedBeverage();
    QVERIFY(first);
    QCOMPARE(selection()->selectedProduct(), first.data());
    // The beverage and its recipe both carry the largest 32-bit integer as their id.
    QCOMPARE(first->dbId(), 2147483647);
    QVERIFY(first->recipe());
    QCOMPARE(first->recipe()->dbId(), 2147483647);
    // As its child, the recipe is destroyed together with the beverage.
    QCOMPARE(first->recipe()->parent(), first.data());
    QVERIFY(selection()->isRemoteSelection());
    QVERIFY(!selection()->remoteSelectionUpdateUI());

    dispensing.prepareRecipe(instantRecipe(QStringLiteral("Second")));
    Beverage *const second = dispensing.preparedBeverage();
    QVERIFY(second && second != first.data());
    QCOMPARE(selection()->selectedProduct(), second);
    QCOMPARE(second->recipe()->name(), QStringLiteral("Second"));
    // The first one goes once the event loop has run, after the selection has let it go.
    QTRY_VERIFY(!first);
    // The deletion of the first beverage must not clear the selection of the second.
    QCOMPARE(selection()->selectedProduct(), second);
}

void TestInterfaceDispensing::destructorReleasesTheSelection()
{
    // Held by a pointer so that the accessor can be destroyed in the middle of the test.
    auto dispensing = std::make_unique<bridge::interface::Dispensing>(nullptr);
    dispensing->prepareRecipe(instantRecipe(QStringLiteral("Kept")));
    QPointer<Beverage> const prepared = dispensing->preparedBeverage();
    QVERIFY(prepared);
    QCOMPARE(selection()->selectedProduct(), prepared.data());
    dispensing.reset();
    // No event loop runs in between, so the destructor has to delete the beverage at once and not
    // later.
    QVERIFY(!prepared);
    // The selection holds its empty product again, never the destroyed beverage.
    QVERIFY(!selection()->isProductSelected());
}

void TestInterfaceDispensing::stopDispensingWithoutVend()
{
    bridge::interface::Dispensing dispensing(nullptr);
    // With no vend running, the call must leave the machine idle.
    dispensing.stopDispensing();
    QVERIFY(!m_environment->gui().machine()->isErogating());
}

ZT_GUI_TEST_MAIN(TestInterfaceDispensing)

#include "tst_interfacedispensing.moc"
