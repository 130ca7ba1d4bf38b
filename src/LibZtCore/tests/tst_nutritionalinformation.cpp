/*
 * Checks a NutritionalInformation entry's defaults, its setters and its copy constructor. The
 * setters run as one data-driven test: a row names a property, and the test derives the signal,
 * the setter and the read-back from that name.
 */
#include "product/NutritionalInformation.h"

#include <QSignalSpy>
#include <QTest>

class TestNutritionalInformation : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void setters_data();
    void setters();
    void copyIsEditable();
};

void TestNutritionalInformation::defaults()
{
    NutritionalInformation entry;
    QCOMPARE(entry.id(), -1);
    QCOMPARE(entry.value(), QVariant(-1));
    QCOMPARE(entry.displayIndex(), 0);
    QVERIFY(entry.editable());
    QVERIFY(!entry.isValid());

    // The last argument makes the entry read only, against the default checked above.
    NutritionalInformation full(3, 12.5, "g", "Fat", nullptr, false);
    QVERIFY(full.isValid());
    QVERIFY(!full.editable());
    QCOMPARE(full.translatedName(), QStringLiteral("Fat")); // no catalogue installed
}

void TestNutritionalInformation::setters_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    // Each value differs from the property's default, for example 4 against a displayIndex of 0,
    // because the first set must count as a change.
    QTest::newRow("id") << QByteArray("id") << QVariant(7);
    QTest::newRow("value") << QByteArray("value") << QVariant(QStringLiteral("12 kcal"));
    QTest::newRow("unit") << QByteArray("unit") << QVariant(QStringLiteral("kJ"));
    QTest::newRow("name") << QByteArray("name") << QVariant(QStringLiteral("Energy"));
    QTest::newRow("displayIndex") << QByteArray("displayIndex") << QVariant(4);
    QTest::newRow("editable") << QByteArray("editable") << QVariant(false);
}

void TestNutritionalInformation::setters()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    NutritionalInformation entry;
    // The leading "2" is the code that the SIGNAL() macro puts before a signature, so "id" becomes
    // "2idChanged()". A name that matches no signal leaves the spy invalid, which the next check
    // catches.
    QSignalSpy changed(&entry, QByteArray("2") + property + "Changed()");
    QVERIFY(changed.isValid());

    // The setters answer whether the value changed. The final branch takes whatever name is left,
    // so a new property needs its own branch before it.
    auto set = [&](QVariant const &v) {
        bool result = false;
        if (property == "id")
            result = entry.setId(v.toInt());
        else if (property == "value")
            result = entry.setValue(v);
        else if (property == "unit")
            result = entry.setUnit(v.toString());
        else if (property == "name")
            result = entry.setName(v.toString());
        else if (property == "displayIndex")
            result = entry.setDisplayIndex(v.toInt());
        else
            result = entry.setEditable(v.toBool());
        return result;
    };
    QVERIFY(set(value));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(entry.property(property.constData()), value);
    QVERIFY(!set(value)); // equal: nothing
    QCOMPARE(changed.count(), 1);
}

void TestNutritionalInformation::copyIsEditable()
{
    NutritionalInformation source(9, QStringLiteral("4.2"), "g", "Sugars", nullptr, false);
    source.setDisplayIndex(3);
    QObject owner;
    // Everything is taken over except the parent and the read-only state. The copy is declared
    // after its owner and so destroyed first; in the other order the owner would delete an object
    // on the stack.
    NutritionalInformation copy(&source, &owner);
    QCOMPARE(copy.parent(), &owner);
    QCOMPARE(copy.id(), 9);
    QCOMPARE(copy.value(), QVariant(QStringLiteral("4.2")));
    QCOMPARE(copy.unit(), QStringLiteral("g"));
    QCOMPARE(copy.name(), QStringLiteral("Sugars"));
    QCOMPARE(copy.displayIndex(), 3);
    QVERIFY(copy.editable());
    // An equal value is no change for the copy either.
    QVERIFY(!copy.setValue(QVariant(QStringLiteral("4.2"))));
}

QTEST_GUILESS_MAIN(TestNutritionalInformation)

#include "tst_nutritionalinformation.moc"
