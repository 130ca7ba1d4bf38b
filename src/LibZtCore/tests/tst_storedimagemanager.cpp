/*
 * Checks how an image reference is sorted into one of three places: the resources, the database or
 * a file. Each data row gives a reference, the prefix it is asked about and three expected
 * answers, and the test puts all three questions to the same reference. In each row exactly one
 * answer is true, so the table also pins that the places exclude one another.
 */
#include "StoredImageManager.h"

#include <QTest>

class TestStoredImageManager : public QObject
{
    Q_OBJECT

private slots:
    void whereTheImageIs_data();
    void whereTheImageIs();
};

void TestStoredImageManager::whereTheImageIs_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("inResources");
    QTest::addColumn<bool>("inDatabase");
    QTest::addColumn<bool>("inFile");
    QString const beverages = QStringLiteral("image://beveragesimage/");
    QString const categories = QStringLiteral("image://categoryimage/");
    QTest::newRow("resource") << "qrc:/images/cup.png" << beverages << true << false << false;
    // Case counts: the scheme in capitals is no resource and falls through to the file answer.
    QTest::newRow("resource scheme in capitals") << "QRC:/images/cup.png" << beverages << false << false << true;
    QTest::newRow("resource without its slash") << "qrc:images/cup.png" << beverages << false << false << true;
    QTest::newRow("stored beverage image") << "image://beveragesimage/12" << beverages << false << true << false;
    // Same reference as the row before; only the prefix asked about differs, and that alone turns
    // it into a file.
    QTest::newRow("another kind's prefix") << "image://beveragesimage/12" << categories << false << false << true;
    QTest::newRow("prefix in capitals") << "IMAGE://beveragesimage/12" << beverages << false << false << true;
    QTest::newRow("file") << "/home/root/images/cup.png" << beverages << false << false << true;
    QTest::newRow("empty") << "" << beverages << false << false << true;
}

void TestStoredImageManager::whereTheImageIs()
{
    QFETCH(QString, image);
    QFETCH(QString, prefix);
    QFETCH(bool, inResources);
    QFETCH(bool, inDatabase);
    QFETCH(bool, inFile);
    QCOMPARE(StoredImageManager::isImageInResources(image), inResources);
    QCOMPARE(StoredImageManager::isImageInDatabase(image, prefix), inDatabase);
    QCOMPARE(StoredImageManager::isImageInFile(image, prefix), inFile);
}

QTEST_GUILESS_MAIN(TestStoredImageManager)

#include "tst_storedimagemanager.moc"
