/*
 * Checks the snack product against its defaults, its model roles, the texts and failures tied to a
 * slave machine, its nutritional entries, and the copying and clearing of its state. Slots ending
 * in _data fill the table that the slot of the same name fetches row by row, and each slot builds
 * its own snacks, so no state passes between tests. Most checks follow one path: a setter is
 * called, its return value tells whether something changed, and signal spies count what was
 * announced. Slots that depend on the machine or the configuration build a RecipeFixture before
 * they question a snack, because the answer depends on the modules it was given.
 */
#include "ListItemTestHelpers.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RecipeFixture.h"

#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/Snack.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Slave = MultiMachines::BaseSlaveMachine;
using F = FailureCommonList;

// Keeps the order of the list, so a comparison checks the sequence of the entries as well as their
// ids. The pointers are only read and stay with the snack that holds them.
QList<int> idsOf(QList<NutritionalInformation *> const &informations)
{
    QList<int> ids;
    for (NutritionalInformation const *information : informations)
        ids.append(information->id());
    return ids;
}

} // namespace

class tst_Snack : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void roles_data();
    void roles();
    void nameShowsPosition();
    void slaveMachine_data();
    void slaveMachine();
    void failureQueryLogs();
    void invalidText_data();
    void invalidText();
    void slaveMachineTexts();
    void customization();
    void nutritionalInformation();
    void copy();
    void clear();
};

void tst_Snack::construction()
{
    Snack snack(QStringLiteral("Chips"), QUrl("qrc:/given.png"), QUrl("qrc:/given2.png"));
    QCOMPARE(snack.productType(), Product::SnackType);
    QCOMPARE(snack.barCode(), QStringLiteral("0000000000000"));
    // A new snack marks its position, line and default id with -1. clear() does not return to this
    // state: it sets the position and the default id to 0.
    QCOMPARE(snack.planogramId(), -1);
    QCOMPARE(snack.productLine(), -1);
    QCOMPARE(snack.defaultId(), -1);
    QCOMPARE(snack.erogationTime(), 10);
    QCOMPARE(snack.slaveMachineNumber(), Slave::FirstSlaveMachine);
    QVERIFY(snack.possibleFailures().isEmpty());
    QCOMPARE(snack.nutritionalImage(), QUrl());
    QCOMPARE(snack.translationRule(), QStringLiteral("$User:Snack"));
    // The snack's own picture wins over the given ones.
    QCOMPARE(snack.image(), Snack::DefaultImage);
    QCOMPARE(snack.dispensingImage(), Snack::DefaultImage);
    QCOMPARE(Snack::NutritionalId, (QList<int> { 1, 2, 3, 6, 7 }));
}

// The values differ from the defaults that construction() checks, for example 3 against a product
// line of -1. Without that difference the first setData() in roles() would have nothing to change
// and would return false.
void tst_Snack::roles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("productLine") << int(Snack::ProductLineRole) << QByteArray("productLine") << QVariant(3);
    QTest::newRow("planogramId") << int(Snack::PlanogramIdRole) << QByteArray("planogramId") << QVariant(12);
    QTest::newRow("code") << int(Snack::CodeRole) << QByteArray("code") << QVariant("A1");
    QTest::newRow("labelETL") << int(Snack::LabelETLRole) << QByteArray("labelETL") << QVariant("Salted");
    QTest::newRow("barCode") << int(Snack::BarCodeRole) << QByteArray("barCode") << QVariant("4006381333931");
    QTest::newRow("nutritionalImage") << int(Snack::NutritionalImageRole) << QByteArray("nutritionalImage")
                                      << QVariant(QUrl("image://nutritionalsimage/4.0"));
    // The enum is stored as an int because roles() compares the variant it reads back with this
    // one.
    QTest::newRow("slaveMachineNumber") << int(Snack::SlaveMachineNumberRole) << QByteArray("slaveMachineNumber")
                                        << QVariant(int(Slave::SecondSlaveMachine));
}

void tst_Snack::roles()
{
    QFETCH(int, role);
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    Snack snack;
    QCOMPARE(snack.roleNames().value(role), name);
    // The seven are the rows of roles_data(). A role added to the snack alone breaks this sum
    // until the number, and preferably the table, is extended.
    QCOMPARE(snack.roleNames().size(), Product().roleNames().size() + 7);
    QSignalSpy changes(&snack, &AbstractListItem::dataChanged);
    QVERIFY(snack.setData(value, role));
    QCOMPARE(snack.data(role), value);
    // Only membership is checked, so a setter may announce further roles along with its own.
    QVERIFY(rolesOf(changes).contains(role));
    changes.clear();
    // The same value again changes nothing and announces nothing.
    QVERIFY(!snack.setData(value, role));
    QCOMPARE(changes.count(), 0);
    // Roles of the product part still answer.
    QCOMPARE(snack.data(Product::ProductTypeRole).toInt(), int(Product::SnackType));
}

// The translated name contains the planogram id, so a new position changes the shown name although
// the plain name stays "Chips".
void tst_Snack::nameShowsPosition()
{
    Snack snack(QStringLiteral("Chips"), QUrl(), QUrl());
    QSignalSpy planogram(&snack, &Snack::planogramIdChanged);
    QSignalSpy names(&snack, &Snack::nameChanged);
    QSignalSpy roles(&snack, &AbstractListItem::dataChanged);
    QVERIFY(snack.setPlanogramId(12));
    QCOMPARE(snack.translatedName(), QStringLiteral("Chips (12)"));
    QCOMPARE(planogram.count(), 1);
    QCOMPARE(planogram.at(0).at(0).toInt(), 12);
    // The name signal fires for the new position too and carries the unchanged plain name.
    // Listeners that show the translated name depend on it to refresh.
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("Chips"));
    QCOMPARE(rolesOf(roles), QList<int> { Snack::PlanogramIdRole });
    QVERIFY(!snack.setPlanogramId(12));
    // Counts only grow, so a sum of 2 proves that the repeated position added nothing to the one
    // signal of each kind.
    QCOMPARE(planogram.count() + names.count(), 2);

    // A new name reaches the snack's own name signal once.
    QVERIFY(snack.setName(QStringLiteral("Crisps")));
    QCOMPARE(names.count(), 2);
    QCOMPARE(snack.translatedName(), QStringLiteral("Crisps (12)"));
}

// The first slave machine has no row because a snack starts on it. slaveMachine() switches back to
// it at the end and so covers it after both rows.
void tst_Snack::slaveMachine_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<F::FailureID>>("failures");
    QTest::addColumn<int>("offset");
    QTest::newRow("second") << int(Slave::SecondSlaveMachine)
                            << QList<F::FailureID> { F::FailureSecondSlaveMachineCommunicationFailed } << 200;
    // Without a slave machine there is no communication failure to report, and the offset is the
    // 100 that the first machine has as well.
    QTest::newRow("none") << int(Slave::NoSlaveMachine) << QList<F::FailureID> {} << 100;
}

void tst_Snack::slaveMachine()
{
    QFETCH(int, number);
    QFETCH(QList<F::FailureID>, failures);
    QFETCH(int, offset);
    Snack snack;
    QSignalSpy changed(&snack, &Snack::slaveMachineNumberChanged);
    QVERIFY(snack.setSlaveMachineNumber(Slave::SlaveMachinesNumber(number)));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(snack.possibleFailures(), failures);
    QCOMPARE(snack.itemNumberOffset(), offset);
    QVERIFY(snack.setSlaveMachineNumber(Slave::FirstSlaveMachine));
    // The list is replaced and not extended: after the second machine's failure only the first
    // machine's is left. A new snack has an empty list although its number is already the first
    // machine, so the entry comes from the setter.
    QCOMPARE(snack.possibleFailures(), QList<F::FailureID> { F::FailureSlaveMachineCommunicationFailed });
    QCOMPARE(snack.itemNumberOffset(), 100);
}

void tst_Snack::failureQueryLogs()
{
    Snack snack(QStringLiteral("Chips"), QUrl(), QUrl());
    snack.setDbId(8);
    snack.setSlaveMachineNumber(Slave::SecondSlaveMachine);
    // The catcher is created after the setters, so the two lines counted below belong to the two
    // queries.
    LogCatcher log;
    QVERIFY(snack.possibleFailuresContainsThisId(F::FailureSecondSlaveMachineCommunicationFailed));
    QVERIFY(!snack.possibleFailuresContainsThisId(F::FailureSlaveMachineCommunicationFailed));
    QStringList const lines = caughtMessages(log, LogLevel::Debug);
    QCOMPARE(lines.size(), 2);
    // The expected text starts with the full signature of the method, so renaming it or changing
    // its parameters breaks this check. Only the start is compared, and more may follow the
    // result.
    QVERIFY2(lines.at(0).startsWith(QStringLiteral(
                 "virtual bool Snack::possibleFailuresContainsThisId(FailureCommonList::FailureID) const snack id: 8 "
                 "Snack name: \"Chips\" failure id: 33022  return: true")),
        qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).contains(QStringLiteral(" return: false")), qPrintable(lines.at(1)));
}

// The enabled column matters only where a slave-machines manager exists. In the first two rows
// nothing receives it, and the snack is invalid because there is no manager to ask.
void tst_Snack::invalidText_data()
{
    QTest::addColumn<int>("modules");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("invalid");
    QTest::newRow("no machine") << int(CoreEnvironment::NoCoreModule) << false << true;
    QTest::newRow("no slave-machines manager") << int(CoreEnvironment::MachineModule) << false << true;
    QTest::newRow("manager disabled") << int(CoreEnvironment::MachineModule | CoreEnvironment::MultiMachinesModule)
                                      << false << true;
    QTest::newRow("manager enabled") << int(CoreEnvironment::MachineModule | CoreEnvironment::MultiMachinesModule)
                                     << true << false;
}

void tst_Snack::invalidText()
{
    QFETCH(int, modules);
    QFETCH(bool, enabled);
    QFETCH(bool, invalid);
    RecipeFixture fixture(modules);
    // Both pointers can be null, depending on the modules, so each is tested before use.
    if (Machine *machine = fixture.machine()) {
        if (auto *manager = machine->slaveMachinesManager())
            manager->setEnabled(enabled);
    }
    Snack snack;
    // A leftover text is planted first. The search has to replace it in the invalid rows and empty
    // it in the valid one, so an old message cannot survive a successful check.
    snack.setIsInvalidString(QStringLiteral("earlier"));
    QCOMPARE(snack.findInvalidString(), invalid);
    QCOMPARE(snack.isInvalidString(), invalid ? QStringLiteral("Slave machine is not enabled") : QString());
}

void tst_Snack::slaveMachineTexts()
{
    {
        // The inner block destroys this fixture before the next one is built, so the two sets of
        // modules never exist together.
        RecipeFixture fixture(CoreEnvironment::MachineModule);
        QVERIFY(Snack().slaveMachinesModel().isEmpty());
    }
    RecipeFixture fixture(CoreEnvironment::MachineModule | CoreEnvironment::MultiMachinesModule);
    QCOMPARE(Snack().slaveMachinesModel(), (QStringList { "Slave machine 1", "Slave machine 2" }));
    QCOMPARE(MultiMachines::SlaveMachinesManager::slaveMachinesNumberToString(Slave::NoSlaveMachine), QString());
}

void tst_Snack::customization()
{
    // Asked before a fixture exists, a snack still answers that customization is available.
    QVERIFY(Snack().customizationAvailable());
    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    Snack snack;
    QVERIFY(snack.customizationAvailable());
    fixture.configuration()->slaveMachinesSettings()->setSkipProductCustomization(true);
    // The same snack gives the new answer at once, which shows that the setting is read on each
    // call and not stored at construction.
    QVERIFY(!snack.customizationAvailable());
}

void tst_Snack::nutritionalInformation()
{
    Snack snack;
    QSignalSpy changed(&snack, &Snack::nutritionalInformationsChanged);
    auto *energy = new NutritionalInformation(1, 250, QStringLiteral("kcal"), QStringLiteral("Energy"));
    snack.addNutritionalInformation(energy);
    // The entry was created without a parent and becomes a child of the snack when added, so it is
    // deleted with the snack at the latest.
    QCOMPARE(energy->parent(), &snack);
    QCOMPARE(changed.count(), 1);
    QQmlListProperty<NutritionalInformation> list = snack.nutritionalInformations();
    QCOMPARE(list.count(&list), 1);
    QCOMPARE(list.at(&list, 0), energy);
    // The append function of the list property is null, which makes the list read-only for QML.
    // Entries are added through addNutritionalInformation(), which also sends the signal.
    QVERIFY(!list.append);

    snack.setDbId(4);
    // The address is derived from the database id: 4 gives "4.0".
    QCOMPARE(snack.nutritionalImageFromDatabaseUrl(), QUrl("image://nutritionalsimage/4.0"));

    snack.clearNutritionalInformation();
    QCOMPARE(changed.count(), 2);
    QVERIFY(snack.nutritionalInformationList().isEmpty());
}

void tst_Snack::copy()
{
    Snack source(QStringLiteral("Chips"), QUrl(), QUrl());
    source.setDbId(5);
    source.setCode(QStringLiteral("A1"));
    source.setLabel(QStringLiteral("Salted"));
    source.setBarCode(QStringLiteral("4006381333931"));
    source.setProductLine(2);
    source.setErogationTime(30);
    source.setPlanogramId(12);
    source.setDefaultId(44);
    source.setIngredientsListString(QStringLiteral("potatoes"));
    source.setAllergenicsListString(QStringLiteral("none"));
    source.setNutritionalImage(QUrl("image://nutritionalsimage/5.0"));
    source.setSlaveMachineNumber(Slave::SecondSlaveMachine);
    auto *sourceFat = new NutritionalInformation(2, 9, QStringLiteral("g"), QStringLiteral("Fat"), nullptr, false);
    source.addNutritionalInformation(sourceFat);

    Snack target;
    target.addNutritionalInformation(new NutritionalInformation(1, 1, QStringLiteral("kcal"), QStringLiteral("E")));
    // The cast gives the null a definite pointer type for the call. A null source is refused with
    // false, and the target keeps the entry it already holds, as the list of ids below shows.
    QVERIFY(!target.copy(static_cast<Snack const *>(nullptr)));
    QVERIFY(target.copy(&source));
    QCOMPARE(target.dbId(), 5);
    QCOMPARE(target.name(), QStringLiteral("Chips"));
    QCOMPARE(target.code(), QStringLiteral("A1"));
    QCOMPARE(target.label(), QStringLiteral("Salted"));
    QCOMPARE(target.barCode(), QStringLiteral("4006381333931"));
    QCOMPARE(target.productLine(), 2);
    QCOMPARE(target.erogationTime(), 30);
    QCOMPARE(target.planogramId(), 12);
    // The default id is left out of the copy: the source has 44 and the target keeps its own -1.
    QCOMPARE(target.defaultId(), -1);
    QCOMPARE(target.ingredientsListString(), QStringLiteral("potatoes"));
    QCOMPARE(target.allergenicsListString(), QStringLiteral("none"));
    QCOMPARE(target.nutritionalImage(), QUrl("image://nutritionalsimage/5.0"));
    QCOMPARE(target.slaveMachineNumber(), Slave::SecondSlaveMachine);
    // The failures match the copied slave machine number.
    QCOMPARE(target.possibleFailures(), QList<F::FailureID> { F::FailureSecondSlaveMachineCommunicationFailed });
    // The copies come after the items held; they are new, editable objects.
    QCOMPARE(idsOf(target.nutritionalInformationList()), (QList<int> { 1, 2 }));
    // Index 0 is the target's own entry with id 1, so the copy of the fat entry stands at index 1.
    NutritionalInformation const *copied = target.nutritionalInformationList().at(1);
    QVERIFY(copied != sourceFat);
    QVERIFY(copied->editable());
    QCOMPARE(copied->parent(), &target);

    Snack constructed(&source, nullptr);
    QCOMPARE(constructed.translatedName(), QStringLiteral("Chips (12)"));
    // The copying constructor starts with an empty list, so only the source's entry is present,
    // unlike in the target above.
    QCOMPARE(idsOf(constructed.nutritionalInformationList()), QList<int> { 2 });
    QCOMPARE(constructed.image(), source.image());
}

void tst_Snack::clear()
{
    Snack snack(QStringLiteral("Chips"), QUrl(), QUrl());
    snack.setCode(QStringLiteral("A1"));
    snack.setPlanogramId(12);
    snack.setErogationTime(30);
    snack.setProductLine(2);
    snack.setSlaveMachineNumber(Slave::NoSlaveMachine);
    snack.setNutritionalImage(QUrl("image://nutritionalsimage/5.0"));
    snack.addNutritionalInformation(new NutritionalInformation(1, 1, QStringLiteral("kcal"), QStringLiteral("E")));
    // The spies are attached after the setters and count only what clear() announces.
    QSignalSpy codes(&snack, &Snack::codeChanged);
    QSignalSpy times(&snack, &Snack::erogationTimeChanged);
    snack.clear();
    // Position and default id become 0 here, while the product line returns to the -1 of a new
    // snack.
    QCOMPARE(snack.planogramId(), 0);
    QCOMPARE(snack.defaultId(), 0);
    QCOMPARE(snack.productLine(), -1);
    QCOMPARE(snack.erogationTime(), 10);
    // The time goes from 30 back to 10 and is announced once. The code is emptied too, but
    // codeChanged stays silent, so its listeners are not told.
    QCOMPARE(times.count(), 1);
    QCOMPARE(snack.barCode(), QString());
    QCOMPARE(snack.code(), QString());
    QCOMPARE(codes.count(), 0);
    QCOMPARE(snack.nutritionalImage(), QUrl());
    QVERIFY(snack.nutritionalInformationList().isEmpty());
    QCOMPARE(snack.slaveMachineNumber(), Slave::FirstSlaveMachine);
    // After clear() the first machine's failure is listed, whereas a newly built snack lists none.
    QCOMPARE(snack.possibleFailures(), QList<F::FailureID> { F::FailureSlaveMachineCommunicationFailed });
    // The product part stays.
    QCOMPARE(snack.name(), QStringLiteral("Chips"));
}

// Runs the slots with a core application and no GUI, which is enough because the pictures are
// handled as addresses and never loaded.
QTEST_GUILESS_MAIN(tst_Snack)
#include "tst_snack.moc"
