/*
 * Checks the single PreselectionRepo shared by the whole process: what it builds from the settings
 * and the machine when loaded, and what it frees when loaded again or unloaded. Because that
 * object outlives each test, init insists that it starts unloaded, and cleanup unloads it, runs
 * the deferred deletions and then drops the core. The tests follow freed objects through QPointer,
 * which turns null once a QObject is destroyed. Machine parts are added before load, so that the
 * canister choice sees them.
 */
#include "PhysicalMachineBuilder.h"
#include "RecipeFixture.h"
#include "TestCoreSettings.h"

#include "preselection/Preselection.h"
#include "preselection/PreselectionRepo.h"

#include "LogNode.h"
#include "configuration/CustomizationSettings.h"
#include "product/RecipeCustomization.h"
#include "recipes/Canister.h"
#include "recipes/PowderDosageAdjustment.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tst_preselectionrepo {

// Model settings whose sugar customisation differs from the core's defaults.
class SugarSettings : public TestCoreSettings
{
public:
    CustomizationSettings customizationSettings() const override
    {
        // Starting from the base settings leaves the other values as TestCoreSettings gives them;
        // the 8 and the 3 come back as stepsCount and defaultValue in
        // builtFromTheCustomizationSettings.
        CustomizationSettings settings = TestCoreSettings::customizationSettings();
        settings.sugarStepCount = 8;
        settings.sugarDefaultValue = 3;
        return settings;
    }
};

// A null receiver stands for every object of this thread, and the event type limits the run to
// deleteLater requests. The tests can thus choose the moment of destruction without running an
// event loop.
void releaseDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace tst_preselectionrepo

using namespace tst_preselectionrepo;

// The sugar pre-selection built from the model's customisation settings on the machine's sugar canister, and
// its release.
class TestPreselectionRepo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nullBeforeLoad();
    void builtFromTheCustomizationSettings();
    void sugarCanister_data();
    void sugarCanister();
    void loadTwice();
    void unloadReleasesEverything();

private:
    std::unique_ptr<RecipeFixture> m_core;
};

void TestPreselectionRepo::initTestCase() { LogNode::instance(); }

void TestPreselectionRepo::init()
{
    m_core = std::make_unique<RecipeFixture>(
        CoreEnvironment::NoCoreModule, CoreEnvironmentOptions(), std::make_unique<SugarSettings>());
    // A failure here keeps the test function from running on a repository that still holds an
    // earlier test's entries.
    QVERIFY(!PreselectionRepo::getInstance()->isLoaded());
}

void TestPreselectionRepo::cleanup()
{
    // The entries are released by deferred deletion, so it has to run before the core goes;
    // otherwise they would be destroyed later, within another test.
    PreselectionRepo::getInstance()->unload();
    releaseDeferred();
    m_core.reset();
}

void TestPreselectionRepo::nullBeforeLoad()
{
    PreselectionRepo *repository = PreselectionRepo::getInstance();
    QCOMPARE(PreselectionRepo::getInstance(), repository);
    // A lookup before load gives null; it does not load on demand.
    QCOMPARE(repository->preselection(RecipeCustomization::Sugar), nullptr);
    QCOMPARE(repository->parent(), nullptr);
}

void TestPreselectionRepo::builtFromTheCustomizationSettings()
{
    PreselectionRepo *repository = PreselectionRepo::getInstance();
    repository->load();
    Preselection *preselection = repository->preselection(RecipeCustomization::Sugar);
    QVERIFY(preselection);
    // Loaded, yet without an entry for milk: a type with no pre-selection is answered with null.
    QCOMPARE(repository->preselection(RecipeCustomization::Milk), nullptr);
    QCOMPARE(preselection->parent(), nullptr);

    RecipeCustomization const *customization = preselection->customization();
    QVERIFY(customization);
    QCOMPARE(customization->parent(), nullptr);
    QCOMPARE(customization->type(), RecipeCustomization::Sugar);
    QCOMPARE(customization->name(), RecipeCustomization::typeToString(RecipeCustomization::Sugar));
    QCOMPARE(customization->stepsCount(), 8);
    QCOMPARE(customization->defaultValue(), 3);
    QCOMPARE(customization->hundredPercentIndex(), 1);
    QCOMPARE(customization->costVariation(), 0.0f);
    QCOMPARE(customization->lineCostVariation(), 0.0f);
    QCOMPARE(customization->parameter(), RecipeCustomization::DosageAdjustment);
    QCOMPARE(customization->iconType(), RecipeCustomization::IconStrength);

    // One powder adjustment of that customisation, as QML lists it.
    QQmlListProperty<AbstractCustomizationAdjustment> adjustments = preselection->adjustmentsListProperty();
    QCOMPARE(adjustments.count(&adjustments), 1);
    // Index 1 is one past the end of a one-entry list; the accessor has to answer null there.
    QCOMPARE(adjustments.at(&adjustments, 1), nullptr);
    auto const *adjustment = qobject_cast<PowderDosageAdjustment const *>(adjustments.at(&adjustments, 0));
    QVERIFY(adjustment);
    QCOMPARE(adjustment, preselection->adjustments().value(0));
    // The adjustment refers back to the very customisation the pre-selection hands out, not to an
    // equal copy.
    QCOMPARE(adjustment->customization(), customization);
    QCOMPARE(adjustment->parent(), nullptr);
    QCOMPARE(adjustment->powderDeltaMin(), 0);
    QCOMPARE(adjustment->powderDeltaMax(), 150);
    QCOMPARE(preselection->property("customization").value<RecipeCustomization *>(), customization);
}

void TestPreselectionRepo::sugarCanister_data()
{
    QTest::addColumn<bool>("wetSugar");
    QTest::addColumn<int>("canister");
    // The canister identifiers go through an int column, hence the casts here and in the
    // comparison. In this row the machine still gets a canister, one for milk, so the result does
    // not come from an empty machine.
    QTest::newRow("dry sugar only") << false << int(Canister::SugarCanister);
    QTest::newRow("wet-sugar canister") << true << int(Canister::InstantSugarCanister);
}

void TestPreselectionRepo::sugarCanister()
{
    QFETCH(bool, wetSugar);
    QFETCH(int, canister);
    PhysicalMachine *machine = m_core->configuration()->physicalMachine();
    // The pump comes first, as the canister added next names it as its own.
    QVERIFY(physicalmachinebuilder::addPump(machine, InputsOutputs::Instant1Pump));
    QVERIFY(physicalmachinebuilder::addCanister(machine, InputsOutputs::IOSoluble1Output, InputsOutputs::Instant1Pump,
        wetSugar ? Canister::InstantSugarCanister : Canister::MilkCanister));
    PreselectionRepo::getInstance()->load();
    Preselection const *preselection = PreselectionRepo::getInstance()->preselection(RecipeCustomization::Sugar);
    QVERIFY(preselection);
    auto const *adjustment = qobject_cast<PowderDosageAdjustment const *>(preselection->adjustments().value(0));
    QVERIFY(adjustment);
    QCOMPARE(int(adjustment->canisterId()), canister);
}

void TestPreselectionRepo::loadTwice()
{
    PreselectionRepo *repository = PreselectionRepo::getInstance();
    // Connected before the first load, so the count of 1 below covers both calls: loading a loaded
    // repository replaces its entry without a second signal.
    QSignalSpy loaded(repository, &PreselectionRepo::loadedChanged);
    repository->load();
    QPointer<Preselection> first = repository->preselection(RecipeCustomization::Sugar);
    QPointer<RecipeCustomization> firstCustomization = first->customization();
    repository->load();
    QCOMPARE(loaded.count(), 1);
    Preselection *second = repository->preselection(RecipeCustomization::Sugar);
    QVERIFY(second);
    // Compared before the deferred deletions run, so a new object at a reused address cannot be
    // mistaken for the old one.
    QVERIFY(second != first);
    // The replaced one is released with its parts; the repository holds only the new entry.
    releaseDeferred();
    QVERIFY(first.isNull());
    QVERIFY(firstCustomization.isNull());
    QCOMPARE(repository->preselection(RecipeCustomization::Sugar), second);
    // Reached through the new entry after the old parts are gone, which shows that the two entries
    // share no customisation.
    QVERIFY(second->customization());
}

void TestPreselectionRepo::unloadReleasesEverything()
{
    PreselectionRepo *repository = PreselectionRepo::getInstance();
    repository->load();
    QPointer<Preselection> preselection = repository->preselection(RecipeCustomization::Sugar);
    QPointer<RecipeCustomization> customization = preselection->customization();
    QPointer<AbstractCustomizationAdjustment> adjustment = preselection->adjustments().value(0);
    // Created after load, so the single signal counted is the one from unload.
    QSignalSpy loaded(repository, &PreselectionRepo::loadedChanged);
    repository->unload();
    QCOMPARE(loaded.count(), 1);
    QVERIFY(!repository->isLoaded());
    QCOMPARE(repository->preselection(RecipeCustomization::Sugar), nullptr);
    // Still valid until the event loop runs the deferred deletions.
    QVERIFY(preselection && customization && adjustment);
    releaseDeferred();
    QVERIFY(preselection.isNull());
    QVERIFY(customization.isNull());
    QVERIFY(adjustment.isNull());
    // Unloading an empty repository changes nothing, so the count stays at 1.
    repository->unload();
    QCOMPARE(loaded.count(), 1);
}

QTEST_GUILESS_MAIN(TestPreselectionRepo)

#include "tst_preselectionrepo.moc"
