/*
 * Exercises CanisterGroup on local groups filled with canisters that a helper makes, without a
 * real machine's canisters. Two numberings run through the tests: a canister's position in its
 * group, used to select it, and a kind's position in the group's list of possible kinds, used to
 * read or change the kind. Settings that alter the list of kinds come from a fixture shared by the
 * tests; it is reset before each test, and the canisters get a new owner at the same time. Signal
 * spies and a log catcher show what a group announced.
 */
#include "CanisterGroup.h"
#include "LayoutEditorFixture.h"

#include "GuiTestMain.h"
#include "LogLineCatcher.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

// Lets the enumeration travel in a QVariant, which the test data columns and QFETCH need.
Q_DECLARE_METATYPE(CanisterGroup::GroupType)

namespace {

using Kinds = QList<int>;

// Turns kinds into plain numbers, in the same order, so that they can be compared with the lists
// written out in the rows.
Kinds numbers(QList<Canister::LogicalCanisterId> const &kinds)
{
    Kinds values;
    for (Canister::LogicalCanisterId kind : kinds)
        values.append(kind);
    return values;
}

// The order matters as much as the content, because a position here is the index the group takes
// and reports: kind 2 is at index 1 and kind 3 at index 2. The numbers 1, 4, 7, 9 and 12 are left
// out; they appear in the rows of the espresso and other groups.
Kinds const Powders { 0, 2, 3, 5, 6, 8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21 };

} // namespace

// The canister groups of the canister page: the kinds a canister of each group may take, the selection, and the
// swap of two canisters' ingredients when a kind is taken twice.
class TestCanisterGroup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void newGroupsAndNames_data();
    void newGroupsAndNames();
    void possibleKinds_data();
    void possibleKinds();
    void orderOfAdding();
    void restrictedKinds();
    void selection();
    void giveKind_data();
    void giveKind();
    void withoutSelectionOrOutsideTheKinds();
    void clearAndRemove();

private:
    // A canister of the test, not of any machine.
    Canister *canister(Canister::LogicalCanisterId kind, int output, QString const &name = QString());

    // Made once for the whole class, since the tests need its settings; init brings it back to its
    // start before each test.
    std::unique_ptr<LayoutEditorFixture> m_fixture;
    // Passed to each canister as its owner. Replacing it in init deletes the canisters of the test
    // before, whose groups were local and are gone by then.
    std::unique_ptr<QObject> m_owner;
};

void TestCanisterGroup::initTestCase()
{
    m_fixture = std::make_unique<LayoutEditorFixture>();
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
}

void TestCanisterGroup::init()
{
    m_fixture->reset();
    m_owner = std::make_unique<QObject>();
}

// The canisters of the last test go before the fixture they were made under.
void TestCanisterGroup::cleanupTestCase()
{
    m_owner.reset();
    m_fixture.reset();
}

// An empty name is replaced by the readable text of the kind. The calibration values 100 and 200
// are the ones giveKind still finds on its untouched tea canister.
Canister *TestCanisterGroup::canister(Canister::LogicalCanisterId kind, int output, QString const &name)
{
    auto *made = new Canister(kind, name.isEmpty() ? Canister::LogicalIdToString(kind) : name, 100, 200,
        InputsOutputs::InputsOutputsUUID(output), Canister::CanisterGroupId(1), 150, 600, Canister::MotorTypePwm,
        m_owner.get());
    return made;
}

void TestCanisterGroup::newGroupsAndNames_data()
{
    QTest::addColumn<CanisterGroup::GroupType>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("espresso") << CanisterGroup::EspressoGroup << "espresso";
    QTest::newRow("powder") << CanisterGroup::PowderGroup << "powder";
    QTest::newRow("other") << CanisterGroup::OtherGroup << "sugar";
    QTest::newRow("syrup") << CanisterGroup::SyrupGroup << "syrup";
    QTest::newRow("placeholder") << CanisterGroup::FakeGroup << "unknown";
    QTest::newRow("tea brewer") << CanisterGroup::TeaBrewerGroup << "tea";
    // A number that no enumerator has is kept as the type, and its name falls back to the one the
    // placeholder group has.
    QTest::newRow("outside the enumeration") << CanisterGroup::GroupType(9) << "unknown";
}

void TestCanisterGroup::newGroupsAndNames()
{
    QFETCH(CanisterGroup::GroupType, type);
    QFETCH(QString, name);
    CanisterGroup group(type);
    QCOMPARE(group.type(), type);
    QCOMPARE(group.canisterGroupName(), name);
    QCOMPARE(group.canisterList(), QList<Canister *>());
    QCOMPARE(group.selectedCanister(), nullptr);
    // With nothing selected there is no kind to look up, and -1 says so.
    QCOMPARE(group.logicalIdIndex(), -1);
    // A group made without a type is an espresso group.
    CanisterGroup plain;
    QCOMPARE(plain.type(), CanisterGroup::EspressoGroup);
    QCOMPARE(plain.canisterGroupName(), QStringLiteral("espresso"));
}

// For espresso, roast and ground support adds 4 and 12, while the ingredients menu takes away 9
// and 12, so both together leave 0, 1 and 4. The other groups are each checked with one pair of
// settings.
void TestCanisterGroup::possibleKinds_data()
{
    QTest::addColumn<CanisterGroup::GroupType>("type");
    QTest::addColumn<bool>("ingredientsMenu");
    QTest::addColumn<bool>("roastAndGround");
    QTest::addColumn<Kinds>("kinds");
    QTest::newRow("espresso") << CanisterGroup::EspressoGroup << false << false << Kinds { 0, 1, 9 };
    QTest::newRow("espresso, roast and ground")
        << CanisterGroup::EspressoGroup << false << true << Kinds { 0, 1, 9, 4, 12 };
    QTest::newRow("espresso, ingredients menu") << CanisterGroup::EspressoGroup << true << false << Kinds { 0, 1 };
    QTest::newRow("espresso, ingredients menu, roast and ground")
        << CanisterGroup::EspressoGroup << true << true << Kinds { 0, 1, 4 };
    QTest::newRow("other") << CanisterGroup::OtherGroup << false << true << Kinds { 0, 7 };
    // The list is not sorted by number: index 1 is kind 32 and index 5 is kind 25. The tests that
    // choose a syrup by index depend on this order.
    QTest::newRow("syrup") << CanisterGroup::SyrupGroup << true << true << Kinds { 0, 32, 33, 22, 23, 25 };
    QTest::newRow("powder") << CanisterGroup::PowderGroup << false << true << Powders;
    QTest::newRow("placeholder") << CanisterGroup::FakeGroup << true << false << Powders;
    QTest::newRow("tea brewer") << CanisterGroup::TeaBrewerGroup << false << false << Powders;
}

void TestCanisterGroup::possibleKinds()
{
    QFETCH(CanisterGroup::GroupType, type);
    QFETCH(bool, ingredientsMenu);
    QFETCH(bool, roastAndGround);
    QFETCH(Kinds, kinds);
    // Written before the group is made, so the row holds whether the group reads the settings when
    // it is built or at each call.
    m_fixture->settings()->m_hasIngredientsMenu = ingredientsMenu;
    m_fixture->settings()->m_hasRoastAndGroundSupport = roastAndGround;
    CanisterGroup group(type);
    QCOMPARE(numbers(group.allPossibleCanisterLogicalIds()), kinds);
    QStringList names;
    for (int kind : kinds)
        names.append(Canister::LogicalIdToString(Canister::LogicalCanisterId(kind)));
    QCOMPARE(group.canisterLogicalIds(), names);
    // No canister was added, so no kind is taken and the restricted list equals the full one.
    QCOMPARE(numbers(group.restrictedPossibleCanisterLogicalIds()), kinds);
}

// The powder group lists its canisters in the machine's view order; the others in the order they came.
void TestCanisterGroup::orderOfAdding()
{
    // Added as milk, tea, soup and chocolate on outputs 53, 51, 60 and 52. The powder group has to
    // end with the outputs in the order 60, 51, 52, 53, while the other group keeps the order of
    // adding.
    QList<Canister *> const canisters { canister(Canister::MilkCanister, 53), canister(Canister::TeaCanister, 51),
        canister(Canister::SoupCanister, 60), canister(Canister::ChocolateCanister, 52) };
    CanisterGroup powder(CanisterGroup::PowderGroup);
    CanisterGroup other(CanisterGroup::OtherGroup);
    QSignalSpy changed(&powder, &CanisterGroup::canistersChanged);
    LogLineCatcher log;
    for (Canister *added : canisters) {
        QVERIFY(powder.addCanister(added));
        QVERIFY(other.addCanister(added));
    }
    // The spy watches the powder group alone, so four additions there give four signals, whatever
    // the other group sends.
    QCOMPARE(changed.count(), 4);
    QCOMPARE(powder.canisterList(), QList<Canister *>({ canisters[2], canisters[1], canisters[3], canisters[0] }));
    QCOMPARE(other.canisterList(), canisters);
    QCOMPARE(other.canisterNames(),
        QStringList({ canisters[0]->name(), canisters[1]->name(), canisters[2]->name(), canisters[3]->name() }));
    // Other lines may be logged around it, so one matching line is enough. It must name the method
    // and output 53, which is the milk canister's.
    bool const logged = std::any_of(log.lines.cbegin(), log.lines.cend(), [](LogLineCatcher::Line const &line) {
        return line.message.contains("bool CanisterGroup::addCanister(Canister*)")
            && line.message.contains("canister->physicalOutput : 53  m_type: 1");
    });
    QVERIFY(logged);
    // A kind changed with its signal tells the group's readable kinds.
    QSignalSpy kinds(&powder, &CanisterGroup::canisterLogicalIdsChanged);
    canisters[0]->setLogicalId(Canister::NutCanister);
    QCOMPARE(kinds.count(), 1);
    // The lookup goes by the kind a canister has now: after the change the first canister is found
    // as nut and no longer as milk.
    QCOMPARE(powder.canister(Canister::NutCanister), canisters[0]);
    QVERIFY(powder.hasCanister(Canister::TeaCanister));
    QVERIFY(!powder.hasCanister(Canister::MilkCanister));
}

void TestCanisterGroup::restrictedKinds()
{
    CanisterGroup powder(CanisterGroup::PowderGroup);
    Canister *milk = canister(Canister::MilkCanister, 51);
    Canister *chocolate = canister(Canister::ChocolateCanister, 52);
    Canister *empty = canister(Canister::NoCanister, 53);
    powder.addCanister(milk);
    powder.addCanister(chocolate);
    powder.addCanister(empty);
    // Milk is kind 2 and chocolate kind 3. The empty canister's kind 0 stays on offer, since more
    // than one canister may be without content.
    Kinds withoutBoth = Powders;
    withoutBoth.removeAll(2);
    withoutBoth.removeAll(3);
    QCOMPARE(numbers(powder.restrictedPossibleCanisterLogicalIds()), withoutBoth);
    // Unlike the restricted list, the kinds of the other canisters go, no canister included.
    Kinds withMilk = Powders;
    // Asked on behalf of the milk canister, its own kind 2 stays in the list, while chocolate's 3
    // and the empty canister's 0 go.
    withMilk.removeAll(3);
    withMilk.removeAll(0);
    QCOMPARE(numbers(powder.canisterLogicalIdsWithActual(milk)), withMilk);
    QStringList readable;
    for (int kind : withMilk)
        readable.append(Canister::LogicalIdToString(Canister::LogicalCanisterId(kind)));
    QCOMPARE(powder.canisterLogicalIdsWithActualReadable(milk), readable);
    // With null no canister is the actual one, so the kinds of all three canisters are missing: 0,
    // 2 and 3.
    withoutBoth.removeAll(0);
    QCOMPARE(numbers(powder.canisterLogicalIdsWithActual(nullptr)), withoutBoth);
    // The empty canister's own kind is kept for it, at the front as in the full list.
    QCOMPARE(numbers(powder.canisterLogicalIdsWithActual(empty)).first(), 0);
}

void TestCanisterGroup::selection()
{
    CanisterGroup powder(CanisterGroup::PowderGroup);
    Canister *milk = canister(Canister::MilkCanister, 51, "My milk");
    Canister *chocolate = canister(Canister::ChocolateCanister, 52);
    powder.addCanister(milk);
    powder.addCanister(chocolate);
    QSignalSpy selected(&powder, &CanisterGroup::selectedCanisterChanged);
    // The positions just outside a group of two, -1 and 2, are refused without a signal.
    QVERIFY(!powder.selectCanister(-1));
    QVERIFY(!powder.selectCanister(2));
    QCOMPARE(selected.count(), 0);
    LogLineCatcher log;
    QVERIFY(powder.selectCanister(1));
    QCOMPARE(powder.selectedCanister(), chocolate);
    // The canister selected by position 1 has kind 3, which stands at index 2 of the possible
    // kinds; the next selection takes position 0 with kind 2 at index 1. The two numbers must not
    // be mixed up.
    QCOMPARE(powder.logicalIdIndex(), 2);
    QVERIFY(powder.selectCanister(0));
    QCOMPARE(powder.selectedCanister(), milk);
    QCOMPARE(powder.logicalIdIndex(), 1);
    QCOMPARE(selected.count(), 2);
    bool const logged = std::any_of(log.lines.cbegin(), log.lines.cend(), [](LogLineCatcher::Line const &line) {
        return line.message.contains("bool CanisterGroup::selectCanister(int)") && line.message.contains("My milk");
    });
    QVERIFY(logged);
    // A kind the group does not offer has no index.
    milk->setLogicalId(Canister::EspressoCanister, false);
    QCOMPARE(powder.logicalIdIndex(), -1);
}

void TestCanisterGroup::giveKind_data()
{
    QTest::addColumn<bool>("allowSameId");
    QTest::newRow("swap") << false;
    QTest::newRow("same id allowed") << true;
}

// Choosing the kind another canister has: the two swap everything but their outputs, unless the same kind is
// allowed twice.
void TestCanisterGroup::giveKind()
{
    QFETCH(bool, allowSameId);
    CanisterGroup powder(CanisterGroup::PowderGroup);
    // The canisters differ in each value that a swap moves, 11, 110 and 111 against 22, 220 and
    // 221, so a value left behind would show.
    Canister *milk = canister(Canister::MilkCanister, 51, "Milk 1");
    milk->setColor("#111111");
    milk->setProductId(11);
    milk->setCalibrationMin(110);
    milk->setCalibrationMax(111);
    Canister *chocolate = canister(Canister::ChocolateCanister, 52, "Choco");
    chocolate->setColor("#222222");
    chocolate->setProductId(22);
    chocolate->setCalibrationMin(220);
    chocolate->setCalibrationMax(221);
    Canister *tea = canister(Canister::TeaCanister, 53, "Tea");
    powder.addCanister(milk);
    powder.addCanister(chocolate);
    powder.addCanister(tea);
    QVERIFY(powder.selectCanister(0));
    int const chocolateIndex = int(Powders.indexOf(Canister::ChocolateCanister));
    QVERIFY(powder.isLogicalIdIndexAlreadyUsed(chocolateIndex));
    // A kind counts as used only when another canister has it; the selected canister's own kind
    // does not.
    QVERIFY(!powder.isLogicalIdIndexAlreadyUsed(int(Powders.indexOf(Canister::MilkCanister))));
    QSignalSpy changed(&powder, &CanisterGroup::canistersChanged);
    QSignalSpy kinds(&powder, &CanisterGroup::canisterLogicalIdsChanged);
    QSignalSpy milkKind(milk, &Canister::logicalIdChanged);

    QVERIFY(powder.setSelectedCanisterLogicalIdIndex(chocolateIndex, allowSameId));
    // The whole change is announced once for the group. The signals for a single kind, the group's
    // and the canister's, stay silent although kinds did change.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(kinds.count(), 0);
    QCOMPARE(milkKind.count(), 0);
    QCOMPARE(milk->logicalId(), Canister::ChocolateCanister);
    // Outputs stay where they are in both rows: 51 for the first canister and 52 for the second.
    QCOMPARE(milk->physicalOutput(), InputsOutputs::IOSoluble1Output);
    QCOMPARE(chocolate->physicalOutput(), InputsOutputs::IOSoluble2Output);
    // Joins kind, name, colour, product and calibration into one text, so that a single comparison
    // covers them. The output is left out, as it was checked above.
    auto values = [](Canister const *canister) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(canister->logicalId())
            .arg(canister->name(), canister->color())
            .arg(canister->productId())
            .arg(canister->calibrationMin())
            .arg(canister->calibrationMax());
    };
    // When the same kind is allowed twice, just the selected canister's kind changes, so two
    // canisters end with kind 3 and each keeps its own name and values.
    if (allowSameId) {
        QCOMPARE(values(milk), "3 Milk 1 #111111 11 110 111");
        QCOMPARE(values(chocolate), "3 Choco #222222 22 220 221");
    } else {
        // The variables name objects and not kinds: after the swap milk holds chocolate's kind and
        // values, and the other way round.
        QCOMPARE(values(milk), "3 Choco #222222 22 220 221");
        QCOMPARE(values(chocolate), "2 Milk 1 #111111 11 110 111");
    }
    // The tea canister takes no part in the change and still has the values it was made with.
    QCOMPARE(values(tea), "6 Tea #00ffff -1 100 200");
    // A free kind is simply taken.
    QVERIFY(powder.setSelectedCanisterLogicalIdIndex(int(Powders.indexOf(Canister::SoupCanister))));
    QCOMPARE(milk->logicalId(), Canister::SoupCanister);
    QCOMPARE(chocolate->logicalId(), allowSameId ? Canister::ChocolateCanister : Canister::MilkCanister);
}

void TestCanisterGroup::withoutSelectionOrOutsideTheKinds()
{
    CanisterGroup syrup(CanisterGroup::SyrupGroup);
    Canister *first = canister(Canister::SyrupGeneric1Canister, 168);
    Canister *second = canister(Canister::SyrupGeneric2Canister, 169);
    syrup.addCanister(first);
    syrup.addCanister(second);
    QSignalSpy changed(&syrup, &CanisterGroup::canistersChanged);
    // Index 1 is the first canister's kind, yet nothing is selected, so it does not count as used
    // and no kind can be set.
    QVERIFY(!syrup.isLogicalIdIndexAlreadyUsed(1));
    QVERIFY(!syrup.setSelectedCanisterLogicalIdIndex(2));
    QVERIFY(syrup.selectCanister(0));
    QVERIFY(!syrup.isLogicalIdIndexAlreadyUsed(-1));
    // The syrup group has six kinds, so 6 is the first index past the end. Allowing the same kind
    // twice does not lift this limit.
    QVERIFY(!syrup.isLogicalIdIndexAlreadyUsed(6));
    QVERIFY(!syrup.setSelectedCanisterLogicalIdIndex(-1));
    QVERIFY(!syrup.setSelectedCanisterLogicalIdIndex(6, true));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(first->logicalId(), Canister::SyrupGeneric1Canister);
    QVERIFY(syrup.isLogicalIdIndexAlreadyUsed(2));
    // No other canister has the kind at index 5, so only the selected one changes.
    QVERIFY(syrup.setSelectedCanisterLogicalIdIndex(5));
    QCOMPARE(first->logicalId(), Canister::SyrupHazelnutCanister);
    QCOMPARE(second->logicalId(), Canister::SyrupGeneric2Canister);
}

void TestCanisterGroup::clearAndRemove()
{
    CanisterGroup powder(CanisterGroup::PowderGroup);
    Canister *milk = canister(Canister::MilkCanister, 51);
    Canister *tea = canister(Canister::TeaCanister, 52);
    powder.addCanister(milk);
    powder.addCanister(tea);
    // Milk is added a second time. Whether or not this makes another entry, a single removal has
    // to leave tea alone in the list.
    powder.addCanister(milk);
    QVERIFY(powder.removeCanister(milk));
    QCOMPARE(powder.canisterList(), QList<Canister *> { tea });
    QVERIFY(powder.selectCanister(0));
    // The spies start after the selection, so that the counts cover clear alone: one signal for
    // the lost selection and one for the emptied list.
    QSignalSpy selected(&powder, &CanisterGroup::selectedCanisterChanged);
    QSignalSpy changed(&powder, &CanisterGroup::canistersChanged);
    QVERIFY(powder.clear());
    QCOMPARE(powder.selectedCanister(), nullptr);
    QCOMPARE(powder.canisterList(), QList<Canister *>());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(powder.logicalIdIndex(), -1);
}

ZT_GUI_TEST_MAIN(TestCanisterGroup)
#include "tst_canistergroup.moc"
