/*
 * Checks how selection numbers are looked up, changed and written to a text file through the
 * static functions of SelectionNumberAdapter. Those functions take no configuration, so the tests
 * steer them by filling the fixture's configuration or installing another one in the
 * ConfigurationManager. Each test builds its own ExportFixture, confirms it is ready and then adds
 * the same six products, so changes made by one test do not reach the next. Exports that succeed
 * run under a fixed clock because the file name contains the time.
 */
#include "ExportFixture.h"
#include "TestClock.h"

#include "configuration/ConfigurationManager.h"
#include "machine/Machine.h"
#include "product/Product.h"
#include "product/SelectionNumberAdapter.h"

#include <QDir>
#include <QtTest>

#include <stdexcept>

namespace {

// Products by id and selection number: two share number 12, two share id 10, one is unset and one holds a
// number beyond eight bits.
void addProducts(Configuration *configuration, QObject *owner)
{
    struct Row
    {
        int id;
        char const *name;
        int number;
    };
    // The order matters: lookups by a shared number or id are expected to find the product added
    // first. Zero is a real number here, while -1 means unset.
    for (Row const &row : { Row { 10, "Caffe Latte", 12 }, Row { 11, "Mocha; \"double\"", 12 }, Row { 12, "Unset", -1 },
             Row { 13, "Too big", 300 }, Row { 10, "Same id", 40 }, Row { 14, "Espresso", 0 } }) {
        // The products are parented to owner, so it has to live as long as the configuration is
        // being read.
        auto *product = new Product(owner);
        product->setDbId(row.id);
        product->setName(QString::fromUtf8(row.name));
        product->setSelectionNumber(row.number);
        configuration->addProduct(product);
    }
}

// One line per product in the order added: name, two spaces, number. Names are written without
// quoting or escaping. "Same id" shows 12 rather than its own 40 because the number is found
// through id 10, which leads to "Caffe Latte". Unset and 300 leave the number blank but keep the
// two spaces.
QByteArray const ExpectedFile = "Caffe Latte  12\n"
                                "Mocha; \"double\"  12\n"
                                "Unset  \n"
                                "Too big  \n"
                                "Same id  12\n"
                                "Espresso  0\n";

} // namespace

// Qt Test runs the private slots and repeats a test for each row of the slot with the same name
// plus _data, so exportFile runs three times and refusedFolders four.
class TestSelectionNumbers : public QObject
{
    Q_OBJECT

private slots:
    void lookups();
    void withoutConfiguration();
    void exportFile_data();
    void exportFile();
    void shorterExportLeavesNoStaleLine();
    void refusedFolders_data();
    void refusedFolders();
};

void TestSelectionNumbers::lookups()
{
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    QObject owner;
    addProducts(fixture.configuration(), &owner);

    // Ids 10 and 11 both hold 12; the first one added wins.
    QCOMPARE(SelectionNumberAdapter::try_id(12), std::optional<int>(10));
    QCOMPARE(SelectionNumberAdapter::id(0), 14);
    QCOMPARE(SelectionNumberAdapter::try_selectionNumber(10), std::optional<quint8>(12));
    QCOMPARE(SelectionNumberAdapter::selectionNumber(14), quint8(0));
    // Absent, unset and out of range: no number either way; 300 does not pass for 44.
    QCOMPARE(SelectionNumberAdapter::try_id(99), std::optional<int>());
    // 300 - 256 = 44 is what a bare conversion to quint8 would give.
    QCOMPARE(SelectionNumberAdapter::try_id(44), std::optional<int>());
    QCOMPARE(SelectionNumberAdapter::try_selectionNumber(12), std::optional<quint8>());
    QCOMPARE(SelectionNumberAdapter::try_selectionNumber(13), std::optional<quint8>());
    QCOMPARE(SelectionNumberAdapter::try_selectionNumber(99), std::optional<quint8>());
    try {
        SelectionNumberAdapter::id(99);
        QFAIL("no exception");
    } catch (std::out_of_range const &error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("undefined selectionNumber"));
    }
    try {
        // Id 12 exists but its number is unset, and it still throws as an unknown id would.
        SelectionNumberAdapter::selectionNumber(12);
        QFAIL("no exception");
    } catch (std::out_of_range const &error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("undefined id"));
    }

    Machine *machine = fixture.recipes().machine();
    QVERIFY(machine);
    // Machine reports a plain int, so an unset number and an unknown id both come back as -1.
    QCOMPARE(machine->selectionNumber(10), 12);
    QCOMPARE(machine->selectionNumber(12), -1);
    QCOMPARE(machine->selectionNumber(99), -1);

    // Product 11 moves from 12 to 7. Id 99 matches no product, so that call changes nothing and 8
    // stays unassigned.
    SelectionNumberAdapter::setSelectionNumber(11, 7);
    SelectionNumberAdapter::setSelectionNumber(99, 8);
    QCOMPARE(SelectionNumberAdapter::try_id(7), std::optional<int>(11));
    QCOMPARE(SelectionNumberAdapter::try_id(8), std::optional<int>());

    // The meta-object interface offers no throwing form.
    QMetaObject const &meta = SelectionNumberAdapter::staticMetaObject;
    // Signatures are matched as text. If a parameter type changes, update the -1 checks below too,
    // since they would pass for any signature that does not exist.
    QVERIFY(meta.indexOfMethod("try_id(quint8)") >= 0);
    QVERIFY(meta.indexOfMethod("exportFile(QString)") >= 0);
    QCOMPARE(meta.indexOfMethod("id(quint8)"), -1);
    QCOMPARE(meta.indexOfMethod("selectionNumber(int)"), -1);
}

void TestSelectionNumbers::withoutConfiguration()
{
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    QObject owner;
    addProducts(fixture.configuration(), &owner);
    // The products are already added, so the empty results below come from the missing
    // configuration alone.
    fixture.recipes().environment()->configurationManager()->installConfiguration(nullptr);
    QCOMPARE(SelectionNumberAdapter::try_id(12), std::optional<int>());
    QVERIFY(!SelectionNumberAdapter::exportFile(fixture.stick()));
    QVERIFY(QDir(fixture.stick()).isEmpty());
}

void TestSelectionNumbers::exportFile_data()
{
    // The column holds only a piece of the path, because the stick's location is not known until
    // the test has built its fixture.
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain folder") << QString();
    QTest::newRow("trailing separator") << QStringLiteral("/");
    QTest::newRow("file URL") << QStringLiteral("file://");
}

void TestSelectionNumbers::exportFile()
{
    QFETCH(QString, folder);
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    QObject owner;
    addProducts(fixture.configuration(), &owner);
    TestClock clock(QDateTime(QDate(2025, 1, 31), QTime(14, 5, 9)));
    // The slash goes after the stick's path, the URL scheme before it; an empty piece leaves the
    // path as it is.
    QString const given = folder == QLatin1String("/") ? fixture.stick() + folder : folder + fixture.stick();

    QVERIFY(SelectionNumberAdapter::exportFile(given));
    // The wildcard also catches any extra file left beside the export.
    QCOMPARE(ExportFixture::files(fixture.stick(), QStringLiteral("*")),
        QStringList { QStringLiteral("beverage_selection_number2025-01-31_14_05_09.txt") });
    QCOMPARE(ExportFixture::read(fixture.stick() + QStringLiteral("/beverage_selection_number2025-01-31_14_05_09.txt")),
        ExpectedFile);
    QVERIFY(fixture.recipes().machine()->exportSelectionNumberFile(fixture.stick()));
}

void TestSelectionNumbers::shorterExportLeavesNoStaleLine()
{
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    QObject owner;
    addProducts(fixture.configuration(), &owner);
    // Holding the time still gives both exports the same file name, so the second has to replace
    // the first.
    TestClock clock(QDateTime(QDate(2025, 1, 31), QTime(14, 5, 9)));
    QVERIFY(SelectionNumberAdapter::exportFile(fixture.stick()));

    Configuration shorter(fixture.configuration()->id(), nullptr);
    // Only "Caffe Latte" is carried over, which cuts the export from six lines to one; old text
    // left behind would show up after it.
    shorter.addProduct(fixture.configuration()->products().first());
    fixture.recipes().environment()->configurationManager()->installConfiguration(&shorter);
    QVERIFY(SelectionNumberAdapter::exportFile(fixture.stick()));
    QCOMPARE(ExportFixture::read(fixture.stick() + QStringLiteral("/beverage_selection_number2025-01-31_14_05_09.txt")),
        QByteArray("Caffe Latte  12\n"));
    // shorter is a local object, so the fixture's configuration is put back before it is
    // destroyed.
    fixture.recipes().environment()->configurationManager()->installConfiguration(fixture.configuration());
}

void TestSelectionNumbers::refusedFolders_data()
{
    // Paths are relative to the folder that holds the stick, and an empty one means that folder
    // itself.
    QTest::addColumn<QString>("folder");
    // "usb0" begins with "usb", so comparing paths as bare text prefixes would wrongly accept it.
    QTest::newRow("sibling with the stick's name") << QStringLiteral("usb0");
    QTest::newRow("the folder around the stick") << QString();
    // This path starts inside the stick but resolves to its sibling.
    QTest::newRow("climbing out") << QStringLiteral("usb/../usb0");
    // Missing below the stick: the file cannot be written.
    QTest::newRow("missing folder") << QStringLiteral("usb/missing");
}

void TestSelectionNumbers::refusedFolders()
{
    QFETCH(QString, folder);
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    QObject owner;
    addProducts(fixture.configuration(), &owner);
    QString const path = folder.isEmpty() ? fixture.outside() : fixture.outside() + QLatin1Char('/') + folder;
    QVERIFY(!SelectionNumberAdapter::exportFile(path));
    // A false result is not enough: no export may have been left in any of the three folders.
    for (QString const &place : { fixture.outside(), fixture.stick(), fixture.sibling() })
        QVERIFY(ExportFixture::files(place, QStringLiteral("beverage_selection_number*")).isEmpty());
}

// These tests need no windows, so they run without a GUI application object.
QTEST_GUILESS_MAIN(TestSelectionNumbers)
#include "tst_selectionnumbers.moc"
