/*
 * Checks the maps that hold one price, name or status per selection 10 to 79, and the protocol
 * functions that turn them into bytes and back. Snacks built by a helper pass through the snack
 * setters into a map, the map is encoded into a block, and the block is compared with bytes
 * written out by hand. The decoding tests go the other way, from raw bytes to map values. Prices
 * take two bytes and names twelve when encoded, whereas received names are read in chunks of
 * fourteen. The snack price tests share one physical machine from a fixture.
 */
#include "LogCatcher.h"
#include "MultiMachineFrames.h"
#include "RecipeFixture.h"

#include "configuration/PhysicalMachine.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/SlaveSelectionsNames.h"
#include "multimachines/SlaveSelectionsPrices.h"
#include "multimachines/SlaveSelectionsStatuses.h"
#include "product/BeveragePrice.h"
#include "product/Snack.h"

#include "Log.h"
#include "LogLevel.h"

#include <QTest>

#include <memory>

using namespace MultiMachines;
using namespace multimachineframes;

namespace {

// The coin price is the one price given, so totalPrice() equals the price argument;
// pricesFromSnacks() checks this before relying on it.
std::unique_ptr<Snack> snack(int planogramId, QString const &label, int price = 0)
{
    auto made = std::make_unique<Snack>();
    made->setPlanogramId(planogramId);
    made->setLabel(label);
    made->setOrAddPrice(BeveragePrice::Price::Coin, 0, 0, 0, price, 0);
    return made;
}

QByteArray pricesBlock(SlaveSelectionsPrices const &prices)
{
    QByteArray block;
    MultiMachinesProtocol::encodeSlaveSelectionMap(prices, block);
    return block;
}

// Gives 12 bytes for each of 70 selections, 840 in all, as long as the names have 12 characters:
// the encoder adds no padding itself, see encodersAppend().
QByteArray namesBlock(SlaveSelectionsNames const &names)
{
    QByteArray block;
    MultiMachinesProtocol::encodeSlaveSelectionMap(names, block);
    return block;
}

// "selection 10 0\n" ... "selection 79 0\n" with one text for every selection.
QString everySelection(QString const &value)
{
    QString text;
    for (int selection = 10; selection <= 79; ++selection)
        text += QStringLiteral("selection %1 %2\n").arg(selection).arg(value);
    return text;
}

} // namespace

// Qt Test runs the private slots in declaration order and feeds a test from the slot of the same
// name ending in _data, so the two must be renamed together.
class TestSlaveSelectionsMaps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newMaps();
    void texts();
    void encodersAppend();
    void decodersUpdateOnlyTheirSelections_data();
    void decodersUpdateOnlyTheirSelections();
    void pricesFromSnacks_data();
    void pricesFromSnacks();
    void namesFromSnacks_data();
    void namesFromSnacks();
    void lastSnackOfASelectionStays();

private:
    // Each call returns the same machine with the flag overwritten, so a reference obtained
    // earlier sees the change too. Needs m_recipes, which initTestCase() creates.
    PhysicalMachine &physicalMachine(bool hasCoin)
    {
        PhysicalMachine *machine = m_recipes->configuration()->physicalMachine();
        machine->setHasCoin(hasCoin);
        return *machine;
    }

    // The configuration that gives the snacks their prices.
    std::unique_ptr<RecipeFixture> m_recipes;
};

void TestSlaveSelectionsMaps::initTestCase() { m_recipes = std::make_unique<RecipeFixture>(0); }

void TestSlaveSelectionsMaps::cleanupTestCase() { m_recipes.reset(); }

void TestSlaveSelectionsMaps::newMaps()
{
    SlaveSelectionsPrices const prices;
    SlaveSelectionsNames const names;
    SlaveSelectionsStatuses const statuses;
    QCOMPARE(prices.size(), 70);
    QCOMPARE(prices.values().firstKey(), 10u);
    QCOMPARE(prices.values().lastKey(), 79u);
    QVERIFY(!prices.contains(9) && !prices.contains(80));
    QCOMPARE(names.size(), 70);
    // An unset name is twelve spaces rather than an empty string, which keeps an encoded block at
    // its full length.
    QCOMPARE(names.value(10), QStringLiteral("            "));
    QCOMPARE(statuses.size(), 70);
    QCOMPARE(statuses.value(79), static_cast<unsigned char>(SlaveSelectionsStatuses::NotAvailable));
    QCOMPARE(pricesBlock(prices), QByteArray(140, '\0'));
    QCOMPARE(namesBlock(names), QByteArray(840, ' '));

    // A value is set only for a selection the map holds.
    SlaveSelectionsPrices copy = prices;
    // The refused selection 80 must not be added either, so the size stays 70, and the original
    // map keeps 0 at selection 10 although the copy now holds 7.
    QVERIFY(copy.setValue(10, 7));
    QVERIFY(!copy.setValue(80, 7));
    QCOMPARE(copy.size(), 70);
    QCOMPARE(prices.value(10), static_cast<unsigned short>(0));
}

void TestSlaveSelectionsMaps::texts()
{
    QCOMPARE(SlaveSelectionsPrices().toString(), everySelection("0"));
    QCOMPARE(SlaveSelectionsNames().toString(), everySelection("            "));
    QCOMPARE(SlaveSelectionsStatuses().toString(), everySelection("Not Available"));
    QCOMPARE(SlaveSelectionsMap<unsigned short>().toString(), QString());

    SlaveSelectionsStatuses statuses;
    statuses.setValue(10, SlaveSelectionsStatuses::Available);
    // The map accepts a status that has no name. Its line is still written, with empty text after
    // the selection number.
    statuses.setValue(11, 2);
    QVERIFY(statuses.toString().startsWith("selection 10 Available\nselection 11 \nselection 12 Not Available\n"));
    QCOMPARE(SlaveSelectionsStatuses::statusToString(SlaveSelectionsStatuses::SelectionStatus(2)), QString());

    // An unsigned char is printed as a number: 200 comes out as three digits, not as one
    // character.
    SlaveSelectionsMap<unsigned char> bytes;
    bytes.insert(12, 200);
    QCOMPARE(bytes.toString(), QStringLiteral("selection 12 200\n"));
}

void TestSlaveSelectionsMaps::encodersAppend()
{
    // Inserted as 11 then 10, yet encoded in ascending selection order and high byte first: 0x0102
    // gives 01 02, then 5 gives 00 05.
    SlaveSelectionsMap<unsigned short> prices;
    prices.insert(11, 5);
    prices.insert(10, 0x0102);
    // The same block is passed to each encoder below, so the leading aa and the earlier results
    // show that a call adds at the end and overwrites nothing.
    QByteArray block = hex("aa");
    QVERIFY(MultiMachinesProtocol::encodeSlaveSelectionMap(prices, block));
    QCOMPARE(block, hex("aa 01 02 00 05"));

    SlaveSelectionsMap<unsigned char> statuses;
    statuses.insert(12, 3);
    statuses.insert(10, 7);
    QVERIFY(MultiMachinesProtocol::encodeSlaveSelectionMap(statuses, block));
    QCOMPARE(block, hex("aa 01 02 00 05 07 03"));

    SlaveSelectionsMap<QString> names;
    // Names are written at their own length, one byte per character. The euro sign becomes 80, and
    // the Cyrillic letter, which has no byte of its own, becomes 3f, a question mark.
    names.insert(10, QStringLiteral("Caf\u00e9 \u20ac"));
    names.insert(11, QStringLiteral("\u0416"));
    QVERIFY(MultiMachinesProtocol::encodeSlaveSelectionMap(names, block));
    QCOMPARE(block, hex("aa 01 02 00 05 07 03 43 61 66 e9 20 80 3f"));

    // An empty map counts as success and adds nothing: 1 + 4 + 2 + 7 bytes are already there.
    QVERIFY(MultiMachinesProtocol::encodeSlaveSelectionMap(SlaveSelectionsMap<unsigned short>(), block));
    QCOMPARE(block.size(), 14);
}

void TestSlaveSelectionsMaps::decodersUpdateOnlyTheirSelections_data()
{
    // The kind picks the decoder. An empty expected value means an absent selection for prices,
    // but an empty name for names.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("values"); // of selections 10, 11, 12, 13
    QTest::newRow("statuses") << "statuses" << hex("07 09 03") << QStringList { "7", "9", "3", "0" };
    QTest::newRow("statuses beyond 79 add nothing")
        << "statuses" << QByteArray(80, '\1') << QStringList { "1", "1", "1", "1" };
    // Prices in a map of 10 and 12 only: the chunk of 11 is skipped.
    QTest::newRow("prices high byte first")
        << "prices" << hex("01 02 ff ff 80 00") << QStringList { "258", "", "32768", "" };
    // A short last chunk is used as far as it goes: its one byte is the high byte.
    QTest::newRow("prices short last chunk") << "prices" << hex("00 05 00 06 03") << QStringList { "5", "", "768", "" };
    // 20 bytes split into 14 + 6. The short second name is stored unpadded, while 12 and 13
    // receive no bytes and keep their twelve spaces.
    QTest::newRow("names: 20 bytes update 10 and 11")
        << "names" << QByteArray("ABCDEFGHIJKLMNopqrst")
        << QStringList { "ABCDEFGHIJKLMN", "opqrst", "            ", "            " };
    // A name ends at its first 0 byte, so a chunk that begins with 0 gives an empty name whatever
    // follows. Byte 80 is read as U+0080, not as the euro sign that the encoder writes as 80.
    QTest::newRow("names up to the 0 byte, Latin-1")
        << "names"
        << (QByteArray("COLA 33CL\0\0\0\0\0", 14) + QByteArray("\0xxxxxxxxxxxxx", 14) + hex("c9 41 55 80 00 42"))
        << QStringList { "COLA 33CL", "", QStringLiteral("\u00c9AU\u0080"), "            " };
}

void TestSlaveSelectionsMaps::decodersUpdateOnlyTheirSelections()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, values);

    LogCatcher catcher;
    QStringList decoded;
    if (kind == "statuses") {
        SlaveSelectionsStatuses statuses;
        QVERIFY(MultiMachinesProtocol::decodeSelectionsStatuses(data, statuses));
        for (unsigned int selection = 10; selection <= 13; ++selection)
            decoded.append(QString::number(statuses.value(selection)));
        // In the row of 80 bytes the last ten would belong to selections 80 to 89; the size shows
        // that they created no entries.
        QCOMPARE(statuses.size(), 70);
        // The transmission overload reads the record's data.
        Commands::DataTransmission transmission;
        transmission.setData(data);
        SlaveSelectionsStatuses again;
        QVERIFY(MultiMachinesProtocol::decodeSelectionsStatuses(transmission, again));
        QCOMPARE(again.values(), statuses.values());
    } else if (kind == "prices") {
        // Built by hand to leave out 11, since SlaveSelectionsPrices starts with all 70
        // selections. The chunk of 11 still uses up its two bytes, so 12 reads from offset 4.
        SlaveSelectionsMap<unsigned short> prices;
        prices.insert(10, 0);
        prices.insert(12, 0);
        QVERIFY(MultiMachinesProtocol::decodeSelectionsPrices(data, prices));
        QCOMPARE(prices.size(), 2);
        for (unsigned int selection = 10; selection <= 13; ++selection)
            decoded.append(prices.contains(selection) ? QString::number(prices.value(selection)) : QString());
    } else {
        SlaveSelectionsNames names;
        QVERIFY(MultiMachinesProtocol::decodeSelectionsName(data, names));
        QCOMPARE(names.size(), 70);
        for (unsigned int selection = 10; selection <= 13; ++selection)
            decoded.append(names.value(selection));
    }
    QCOMPARE(decoded, values);
    QCOMPARE(catcher.lines.size(), 0);
}

// The price a slave is given for each snack, and where it lands in the prices block.
void TestSlaveSelectionsMaps::pricesFromSnacks_data()
{
    QTest::addColumn<bool>("hasCoin");
    QTest::addColumn<int>("planogramId");
    QTest::addColumn<int>("totalPrice");
    QTest::addColumn<int>("price");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QByteArray>("bytes"); // of the selection, empty when no selection changes
    QTest::newRow("258 on 11") << true << 11 << 258 << 258 << true << hex("01 02");
    QTest::newRow("negative gives 0") << true << 12 << -5 << 0 << true << hex("00 00");
    QTest::newRow("no coin mechanism") << false << 13 << 300 << 0 << true << hex("00 00");
    // 65535 is the largest price two bytes can hold. The 70000 in the next row leaves 70000 -
    // 65536 = 4464, which is 0x1170, hence its bytes 11 70.
    QTest::newRow("65535 fits") << true << 79 << 65535 << 65535 << true << hex("ff ff");
    // Reported, and kept as its low 16 bits: such a map is never sent.
    QTest::newRow("70000 does not fit") << true << 10 << 70000 << 70000 << false << hex("11 70");
    // Without a coin mechanism the price is 0, which fits, so the size of the snack's own price is
    // not reported.
    QTest::newRow("no coin, 70000") << false << 10 << 70000 << 0 << true << hex("00 00");
    // Outside 10 to 79 setSnackPrice() still returns true: its result tells whether the price
    // fits, not whether a selection took it.
    QTest::newRow("planogram 80") << true << 80 << 100 << 100 << true << QByteArray();
    QTest::newRow("planogram 9") << true << 9 << 100 << 100 << true << QByteArray();
    QTest::newRow("planogram unset") << true << -1 << 100 << 100 << true << QByteArray();
}

void TestSlaveSelectionsMaps::pricesFromSnacks()
{
    QFETCH(bool, hasCoin);
    QFETCH(int, planogramId);
    QFETCH(int, totalPrice);
    QFETCH(int, price);
    QFETCH(bool, fits);
    QFETCH(QByteArray, bytes);

    auto product = snack(planogramId, QStringLiteral("Cr\u00e8me"), totalPrice);
    QCOMPARE(product->totalPrice(), totalPrice);
    LogCatcher catcher;
    bool reported = true;
    QCOMPARE(SlaveSelectionsPrices::snackPrice(*product, physicalMachine(hasCoin), &reported), price);
    QCOMPARE(reported, fits);
    SlaveSelectionsPrices prices;
    QCOMPARE(prices.setSnackPrice(*product, physicalMachine(hasCoin)), fits);

    QByteArray expected(140, '\0');
    // The offset holds only for 10 to 79: 11 gives 2, and 79 gives 138, the last two bytes.
    // Planogram 9 would give -2, so rows that change no selection leave bytes empty.
    if (!bytes.isEmpty())
        expected.replace(2 * (planogramId - 10), 2, bytes);
    QCOMPARE(pricesBlock(prices), expected);
    QString const error = QStringLiteral("Price of snack %1 \"Cr\u00e8me\" does not fit in 16 bits: %2")
                              .arg(planogramId)
                              .arg(totalPrice);
    // snackPrice() and setSnackPrice() each report a price that does not fit, hence two errors.
    // Comparing the total number of lines as well rules out other messages.
    QCOMPARE(catcher.count(error, LogLevel::Error), fits ? 0 : 2);
    QCOMPARE(catcher.lines.size(), fits ? 0 : 2);
    for (LogLineCatcher::Line const &line : catcher.lines)
        QVERIFY(line.modules.contains(Log::MultiMachines));
}

void TestSlaveSelectionsMaps::namesFromSnacks_data()
{
    // A name is padded or cut to exactly 12 characters: five letters get seven spaces, and 15
    // characters lose three.
    QTest::addColumn<int>("planogramId");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("five letters") << 10 << "Chips"
                                  << "Chips       " << QByteArray("Chips       ");
    QTest::newRow("exactly 12") << 11 << "Water 50cl 1"
                                << "Water 50cl 1" << QByteArray("Water 50cl 1");
    QTest::newRow("15 cut to 12") << 79 << "Chocolate bar 2"
                                  << "Chocolate ba" << QByteArray("Chocolate ba");
    QTest::newRow("empty") << 12 << ""
                           << "            " << QByteArray("            ");
    // One byte per character: the block keeps its 840 bytes.
    QTest::newRow("accented") << 13 << QStringLiteral("Caf\u00e9 cr\u00e8me")
                              << QStringLiteral("Caf\u00e9 cr\u00e8me  ") << hex("43 61 66 e9 20 63 72 e8 6d 65 20 20");
    // The name keeps its original characters; they are replaced only in the block, where U+20A4
    // gives 7f and each Cyrillic letter 3f.
    QTest::newRow("signs and other scripts")
        << 14 << QStringLiteral("\u20ac1 \u20a4 \u0416\u0416") << QStringLiteral("\u20ac1 \u20a4 \u0416\u0416     ")
        << hex("80 31 20 7f 20 3f 3f 20 20 20 20 20");
    QTest::newRow("planogram 80") << 80 << "Ignored" << QString() << QByteArray();
}

void TestSlaveSelectionsMaps::namesFromSnacks()
{
    QFETCH(int, planogramId);
    QFETCH(QString, label);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    auto product = snack(planogramId, label);
    // The row for planogram 80 has no name to compare; it checks only that the block stays blank.
    if (!name.isEmpty())
        QCOMPARE(SlaveSelectionsNames::snackName(*product), name);
    SlaveSelectionsNames names;
    names.setSnackName(*product);
    QByteArray expected(840, ' ');
    if (!bytes.isEmpty())
        expected.replace(12 * (planogramId - 10), 12, bytes);
    QCOMPARE(namesBlock(names), expected);
}

void TestSlaveSelectionsMaps::lastSnackOfASelectionStays()
{
    auto first = snack(20, "First", 100);
    auto second = snack(20, "Second", 200);
    SlaveSelectionsPrices prices;
    SlaveSelectionsNames names;
    // The order of this list decides the outcome: the second snack replaces the first at selection
    // 20, and no entry is added.
    for (Snack const *product : { first.get(), second.get() }) {
        prices.setSnackPrice(*product, physicalMachine(true));
        names.setSnackName(*product);
    }
    QCOMPARE(prices.value(20), static_cast<unsigned short>(200));
    QCOMPARE(names.value(20), QStringLiteral("Second      "));
    QCOMPARE(prices.size(), 70);
    QCOMPARE(names.size(), 70);
}

QTEST_GUILESS_MAIN(TestSlaveSelectionsMaps)
#include "tst_slaveselectionsmaps.moc"
