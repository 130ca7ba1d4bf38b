/*
 * Checks the text and signals of the machine's two QR codes: the payment link of the selected
 * product and the plain receipt code. The link is the configured address followed by the product
 * number, device id and price, and then one PreselID and Level pair per reported customisation.
 * The real selection manager supplies the product, and generating the code takes over its current
 * number, price and choices. Most tests therefore go through the same order: prepare the beverage,
 * select it, set the choices, generate, compare the text. Signal counts matter as much as the
 * text, because QML updates from them.
 */
#include "SelectionFixture.h"

#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"
#include "qrcode/QrCode.h"
#include "qrcode/SelectionQrCode.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Type = RecipeCustomization::CustomizationType;

// One customisation of a recipe and the choice the customer made.
struct Choice
{
    Type type;
    int index;
};

// Ends without a query, because the code appends "?goodsID=" straight to it.
QString const Address = QStringLiteral("https://pay.example.com/link");

} // namespace

// Lets the list travel through a QVariant, which addColumn and QFETCH rely on. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(QList<Choice>)

// The payment link of the selected product with the real user-selection manager, its signals and reset, the
// plain code's signals, and the machine's two codes as QML sees them.
class TestSelectionQrCode : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so no row sees
    // the selection or the customisations of an earlier one.
    void init();
    void cleanup();
    void link_data();
    void link();
    void nothingToLink();
    void withoutSelectionData();
    void selectionDataSignals();
    void machineDataSignals();
    void resetAnnounced();
    void plainCodeSignals_data();
    void plainCodeSignals();
    void machineFollowsItsCodes();

private:
    // Looked up through the machine on each call, so it is valid only between init and cleanup.
    SelectionQrCode *code() const { return qobject_cast<SelectionQrCode *>(m_fixture->machine()->selectionQrCode()); }
    // The fixture's stored beverage (price 150) with selection number 12 and those customisations added to its
    // recipe.
    Beverage *beverageWith(QList<Choice> const &choices);
    // The customer's choices in the added customisations.
    void choose(QList<Choice> const &choices);
    void select(Product *product);

    std::unique_ptr<SelectionFixture> m_fixture;
    // Borrowed pointers in the order in which beverageWith received its choices; choose relies on
    // that order.
    QList<RecipeCustomization *> m_added;
};

void TestSelectionQrCode::init() { m_fixture = std::make_unique<SelectionFixture>(); }

// Also runs after a failed test. The selection is dropped while the manager and the products still
// exist, and the borrowed customisation pointers are forgotten before the fixture goes.
void TestSelectionQrCode::cleanup()
{
    if (m_fixture && m_fixture->manager())
        m_fixture->manager()->resetSelectedProduct();
    m_added.clear();
    m_fixture.reset();
}

// Uses only the type of each choice. The index is applied later by choose, once the product is
// selected. Five steps allow the indexes 0 to 4.
Beverage *TestSelectionQrCode::beverageWith(QList<Choice> const &choices)
{
    m_added.clear();
    for (Choice const &choice : choices)
        m_added.append(m_fixture->beverages().addCustomization(choice.type, 5, 2, 0, 0));
    Beverage *beverage = &m_fixture->beverage();
    beverage->setSelectionNumber(12);
    return beverage;
}

// Matches choices to customisations by position, so it must get the same list as the preceding
// beverageWith call. Reading the index back makes sure that it was accepted and not limited to
// another value.
void TestSelectionQrCode::choose(QList<Choice> const &choices)
{
    for (int i = 0; i < choices.count(); ++i) {
        m_added.at(i)->setCurrentChoiceIndex(choices.at(i).index);
        QCOMPARE(m_added.at(i)->currentChoiceIndex(), choices.at(i).index);
    }
}

void TestSelectionQrCode::select(Product *product)
{
    m_fixture->manager()->setSelectedProduct(product);
    QCOMPARE(m_fixture->manager()->selectedProduct(), product);
}

void TestSelectionQrCode::link_data()
{
    QTest::addColumn<QList<Choice>>("choices");
    QTest::addColumn<QString>("pairs");

    QTest::newRow("no customisation") << QList<Choice>() << QString();
    // The pairs come out by ascending PreselID, not in the recipe's order: Sugar 2 becomes 1/2,
    // Milk 3 becomes 4/3, CoffeeStrength 0 becomes 6/0 and SyrupCaramel 1 becomes 9/1. A level of
    // 0 is still reported.
    QTest::newRow("several, in type order") << QList<Choice> { { Type::CoffeeStrength, 0 }, { Type::Milk, 3 },
        { Type::Sugar, 2 }, { Type::SyrupCaramel, 1 } }
                                            << "&PreselID=1&Level=2&PreselID=4&Level=3&PreselID=6&Level=0"
                                               "&PreselID=9&Level=1";
    // The second sugar customisation with level 1 is ignored; only the first, with level 4,
    // reaches the link.
    QTest::newRow("two of one type: the first")
        << QList<Choice> { { Type::Sugar, 4 }, { Type::Sugar, 1 } } << "&PreselID=1&Level=4";
    // One untyped customisation answers to two ids, 5 and 10, and so appears twice with the same
    // level 3.
    QTest::newRow("untyped: reported twice")
        << QList<Choice> { { Type::NoTypeCustomization, 3 } } << "&PreselID=5&Level=3&PreselID=10&Level=3";
    // Tea has no PreselID and leaves no trace in the link, while Chocolate is reported as 7 with
    // level 1.
    QTest::newRow("a kind no type reports")
        << QList<Choice> { { Type::Tea, 2 }, { Type::Chocolate, 1 } } << "&PreselID=7&Level=1";
}

void TestSelectionQrCode::link()
{
    QFETCH(QList<Choice>, choices);
    QFETCH(QString, pairs);

    Beverage *beverage = beverageWith(choices);
    select(beverage);
    choose(choices);
    // Done before the spy is attached, because making the code valid announces a text of its own.
    // The spy then sees just the one signal from the generation.
    code()->setSelectionData(7, Address);
    QSignalSpy texts(code(), &AbstractQrCode::dataChanged);
    m_fixture->machine()->generateSelectionQrCode();
    QString const expected = Address + "?goodsID=12&deviceID=7&payMoney=150" + pairs;
    QCOMPARE(texts.count(), 1);
    QCOMPARE(texts.first().first().toString(), expected);
    QCOMPARE(code()->data(), expected);
    QVERIFY(code()->isValid());

    // A product that is no beverage reports no pair; the last product's pairs go.
    auto *snack = m_fixture->addProduct<Snack>(30, QStringLiteral("Crisps"));
    // The second product differs in both number and price, so the final text shows that nothing of
    // the beverage is left, its pairs included.
    snack->setSelectionNumber(31);
    m_fixture->beverages().setPrice(*snack, 80);
    select(snack);
    m_fixture->machine()->generateSelectionQrCode();
    QCOMPARE(code()->data(), Address + "?goodsID=31&deviceID=7&payMoney=80");
}

// Nothing selected changes nothing; a beverage whose recipe went takes the product and its price but announces
// nothing and reports no pair.
void TestSelectionQrCode::nothingToLink()
{
    Beverage *beverage = beverageWith({ { Type::Sugar, 2 } });
    code()->setSelectionData(7, Address);
    QSignalSpy texts(code(), &AbstractQrCode::dataChanged);
    // Remembered because the text is not empty even without a product; the test is that generating
    // leaves it as it was.
    QString const before = code()->data();
    m_fixture->machine()->generateSelectionQrCode();
    QCOMPARE(texts.count(), 0);
    QCOMPARE(code()->data(), before);

    select(beverage);
    choose({ { Type::Sugar, 2 } });
    code()->generate();
    QCOMPARE(code()->data(), Address + "?goodsID=12&deviceID=7&payMoney=150&PreselID=1&Level=2");

    // A second beverage on a copy of the recipe, selected, then its recipe deleted.
    auto recipe = std::make_unique<Recipe>();
    QVERIFY(recipe->copy(&m_fixture->recipe(), true));
    auto *other = m_fixture->addProduct<Beverage>(21, QStringLiteral("Recipe gone"));
    // The beverage gets a plain pointer and the test keeps ownership, which makes it possible to
    // delete the recipe while the beverage stays selected.
    QVERIFY(other->setRecipe(recipe.get()));
    other->setSelectionNumber(13);
    m_fixture->beverages().setPrice(*other, 170);
    select(other);
    recipe.reset();
    // The beverage notices the deletion and returns null instead of a dangling pointer; the
    // generation below depends on that.
    QVERIFY(!other->recipe());
    // Forgets the signal of the first beverage's generation, so the count of 0 refers to the
    // second one alone.
    texts.clear();
    code()->generate();
    QCOMPARE(texts.count(), 0);
    // Number 13 and price 170 are the new product's, and the sugar pair of the first beverage is
    // gone although no signal was sent.
    QCOMPARE(code()->data(), Address + "?goodsID=13&deviceID=7&payMoney=170");
}

void TestSelectionQrCode::withoutSelectionData()
{
    select(beverageWith({}));
    QSignalSpy valid(code(), &AbstractQrCode::isValidChanged);
    code()->generate();
    // Without selection data the address is empty and the device id is -1, so the text begins at
    // the question mark. A text alone does not make the code valid.
    QCOMPARE(code()->data(), QStringLiteral("?goodsID=12&deviceID=-1&payMoney=150"));
    QVERIFY(!code()->isValid());
    QVERIFY(!code()->property("isValid").toBool());
    // The code was invalid before and still is, so there is no change to announce.
    QCOMPARE(valid.count(), 0);
}

// The selection data is announced when the code becomes valid or invalid, and only then.
void TestSelectionQrCode::selectionDataSignals()
{
    SelectionQrCode *selection = code();
    QSignalSpy data(selection, &SelectionQrCode::selectionDataChanged);
    QSignalSpy valid(selection, &AbstractQrCode::isValidChanged);
    QSignalSpy texts(selection, &AbstractQrCode::dataChanged);

    selection->setSelectionData(-1, QString());
    QCOMPARE(data.count(), 0);
    // The id is stored, but without an address the code stays invalid, hence no signal.
    selection->setSelectionData(4, QString());
    QCOMPARE(selection->selectionId(), 4);
    QCOMPARE(data.count(), 0);

    selection->setSelectionData(7, Address);
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.last(), (QVariantList { 7, Address }));
    QCOMPARE(valid.count(), 1);
    QCOMPARE(valid.last().first().toBool(), true);
    QCOMPARE(texts.count(), 1);
    QCOMPARE(texts.last().first().toString(), selection->data());
    // The text is rebuilt as soon as the address arrives. No product has been generated yet, so
    // the goods number is still 0.
    QVERIFY(selection->data().startsWith(Address + "?goodsID=0&deviceID=7&"));

    // A new id, or a new address that is not empty either, is stored silently.
    selection->setSelectionData(8, Address);
    selection->setSelectionData(8, QStringLiteral("https://other.example.com/"));
    QCOMPARE(selection->selectionId(), 8);
    QCOMPARE(selection->selectionUrl(), QStringLiteral("https://other.example.com/"));
    QCOMPARE(data.count(), 1);
    QCOMPARE(valid.count(), 1);
    QCOMPARE(texts.count(), 1);

    // Clearing the address makes the code invalid, which is announced again even though the id
    // stays 8.
    selection->setSelectionData(8, QString());
    QCOMPARE(data.count(), 2);
    QCOMPARE(data.last(), (QVariantList { 8, QString() }));
    QCOMPARE(valid.last().first().toBool(), false);
    QVERIFY(!selection->isValid());
}

void TestSelectionQrCode::machineDataSignals()
{
    SelectionQrCode *selection = code();
    QCOMPARE(selection->machineId(), -1);
    QVERIFY(selection->machineUrl().isEmpty());
    QSignalSpy machine(selection, &SelectionQrCode::machineDataChanged);
    QSignalSpy valid(selection, &AbstractQrCode::isValidChanged);
    selection->setMachineData(-1, QString());
    QCOMPARE(machine.count(), 0);
    // Unlike the selection data, machine data is announced on every real change, even with an
    // empty address. Three calls give two signals because the last one repeats the values.
    selection->setMachineData(3, QString());
    selection->setMachineData(3, QStringLiteral("https://machine.example.com"));
    selection->setMachineData(3, QStringLiteral("https://machine.example.com"));
    QCOMPARE(machine.count(), 2);
    QCOMPARE(machine.first(), (QVariantList { 3, QString() }));
    QCOMPARE(machine.last(), (QVariantList { 3, QStringLiteral("https://machine.example.com") }));
    QCOMPARE(selection->machineUrl(), QStringLiteral("https://machine.example.com"));
    // The machine data is no part of the link.
    QVERIFY(!selection->isValid());
    QCOMPARE(valid.count(), 0);
    // The host name of the machine address contains this word, so finding it in the text would
    // mean that the address had got into the link.
    QVERIFY(!selection->data().contains(QStringLiteral("machine")));
}

// reset drops both addresses and ids and the product's number; QML learns that the code is no longer valid.
void TestSelectionQrCode::resetAnnounced()
{
    Beverage *beverage = beverageWith({ { Type::Sugar, 2 } });
    select(beverage);
    choose({ { Type::Sugar, 2 } });
    SelectionQrCode *selection = code();
    selection->setSelectionData(7, Address);
    selection->setMachineData(5, QStringLiteral("https://machine.example.com"));
    selection->generate();

    QSignalSpy valid(selection, &AbstractQrCode::isValidChanged);
    QSignalSpy texts(selection, &AbstractQrCode::dataChanged);
    QSignalSpy selectionData(selection, &SelectionQrCode::selectionDataChanged);
    QSignalSpy machineData(selection, &SelectionQrCode::machineDataChanged);
    // Separate spies count signals but cannot tell which came first, so both are logged in one
    // list: validity must be announced before the text.
    QList<QByteArray> order;
    connect(selection, &AbstractQrCode::isValidChanged, this, [&order] { order.append("isValidChanged"); });
    connect(selection, &AbstractQrCode::dataChanged, this, [&order] { order.append("dataChanged"); });
    // Called by name, the way QML reaches it, which works only while reset remains invokable
    // through the meta-object.
    QMetaObject::invokeMethod(selection, "reset");
    QCOMPARE(order, (QList<QByteArray> { "isValidChanged", "dataChanged" }));
    QCOMPARE(valid.first().first().toBool(), false);
    // The price and the pairs stay until the next generation.
    QString const cleared = QStringLiteral("?goodsID=0&deviceID=-1&payMoney=150&PreselID=1&Level=2");
    QCOMPARE(texts.first().first().toString(), cleared);
    QCOMPARE(selection->data(), cleared);
    QVERIFY(!selection->isValid());
    QCOMPARE(selection->selectionId(), -1);
    QCOMPARE(selection->machineId(), -1);
    QVERIFY(selection->selectionUrl().isEmpty());
    QVERIFY(selection->machineUrl().isEmpty());
    // The ids and addresses are cleared without their own signals; listeners learn of the reset
    // from the validity and text signals alone.
    QCOMPARE(selectionData.count(), 0);
    QCOMPARE(machineData.count(), 0);

    // A second reset has nothing to announce.
    selection->reset();
    QCOMPARE(order.count(), 2);
    // The lambdas hold a reference to the local list, while the code lives on until cleanup. A
    // signal sent after this function would write to a destroyed list.
    disconnect(selection, nullptr, this, nullptr);
}

// Expected signals are written as text, in order. For the plain code the text comes before the
// validity, the reverse of the selection code's reset. The entry "data " ends in a space because
// the emptied text is appended to it.
void TestSelectionQrCode::plainCodeSignals_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("signalsSeen");

    QTest::newRow("first text") << QString() << "receipt 1" << QStringList { "data receipt 1", "valid true" };
    QTest::newRow("another text") << "receipt 1"
                                  << "receipt 2" << QStringList { "data receipt 2" };
    QTest::newRow("the same text") << "receipt 1"
                                   << "receipt 1" << QStringList();
    QTest::newRow("emptied") << "receipt 1" << QString() << QStringList { "data ", "valid false" };
}

void TestSelectionQrCode::plainCodeSignals()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, signalsSeen);

    QrCode code;
    // Sets the starting text before anything is connected, so only the second step is recorded.
    code.setData(from);
    QStringList seen;
    connect(&code, &AbstractQrCode::dataChanged, this, [&seen](QString const &text) { seen << "data " + text; });
    connect(&code, &AbstractQrCode::isValidChanged, this,
        [&seen](bool valid) { seen << QStringLiteral("valid %1").arg(valid ? "true" : "false"); });
    if (to.isEmpty())
        code.reset();
    else
        code.setData(to);
    QCOMPARE(seen, signalsSeen);
    QCOMPARE(code.isValid(), !to.isEmpty());
    disconnect(&code, nullptr, this, nullptr);
}

// The machine announces its properties on every change of a code's text and forwards the receipt calls.
void TestSelectionQrCode::machineFollowsItsCodes()
{
    Machine *machine = m_fixture->machine();
    QSignalSpy selectionChanges(machine, &Machine::selectionQrCodeChanged);
    QSignalSpy receiptChanges(machine, &Machine::receiptQrCodeChanged);
    // Making the code valid changes its text, which gives the machine's first signal; the
    // generation below gives the second.
    code()->setSelectionData(7, Address);
    QCOMPARE(selectionChanges.count(), 1);
    select(beverageWith({}));
    machine->generateSelectionQrCode();
    QCOMPARE(selectionChanges.count(), 2);
    // Reads the code through the property system as QML does, so the property has to be registered
    // under this name and type.
    QCOMPARE(machine->property("selectionQrCode").value<AbstractQrCode *>()->data(),
        Address + "?goodsID=12&deviceID=7&payMoney=150");

    auto *receipt = qobject_cast<QrCode *>(machine->receiptQrCode());
    QVERIFY(receipt);
    QVERIFY(!machine->isReceiptQrCodeAvailable());
    receipt->setData(QStringLiteral("https://receipt.example.com/r/1"));
    QCOMPARE(receiptChanges.count(), 1);
    QVERIFY(machine->isReceiptQrCodeAvailable());
    machine->receiptQrCodeReset();
    QCOMPARE(receiptChanges.count(), 2);
    QVERIFY(!machine->isReceiptQrCodeAvailable());
    // Setting and resetting the receipt left the selection count at 2, so the two codes do not
    // announce each other's changes.
    QCOMPARE(selectionChanges.count(), 2);
}

QTEST_GUILESS_MAIN(TestSelectionQrCode)
#include "tst_selectionqrcode.moc"
