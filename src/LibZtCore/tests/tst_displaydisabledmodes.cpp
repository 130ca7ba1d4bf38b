/*
 * Checks the two boolean switches of DisplayDisabledModes: their defaults, their reading through
 * the Qt property system, and the signals sent on change. One test body serves both switches, with
 * a data row choosing the one to drive while the other must stay silent.
 */
#include "DisplayDisabledModes.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

class TestDisplayDisabledModes : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void changeSignals_data();
    void changeSignals();
};

void TestDisplayDisabledModes::defaults()
{
    QObject owner;
    auto *modes = new DisplayDisabledModes(&owner);
    QCOMPARE(modes->parent(), &owner);
    QVERIFY(!modes->disabilityUIAllowed());
    QVERIFY(!modes->disabilityUIIsDefault());
    // Reading by name goes through the meta-object, so this also checks that the property is
    // declared under exactly this name.
    QCOMPARE(modes->property("disabilityUIAllowed"), QVariant(false));
    QCOMPARE(modes->property("disabilityUIIsDefault"), QVariant(false));
}

void TestDisplayDisabledModes::changeSignals_data()
{
    QTest::addColumn<bool>("allowedSwitch");
    QTest::newRow("disabilityUIAllowed") << true;
    QTest::newRow("disabilityUIIsDefault") << false;
}

// Each change emits its notify signal and changed(); an unchanged value emits nothing, and the other property
// is left alone.
void TestDisplayDisabledModes::changeSignals()
{
    QFETCH(bool, allowedSwitch);
    DisplayDisabledModes modes;
    QSignalSpy allowed(&modes, &DisplayDisabledModes::disabilityUIAllowedChanged);
    QSignalSpy isDefault(&modes, &DisplayDisabledModes::disabilityUIIsDefaultChanged);
    QSignalSpy changed(&modes, &DisplayDisabledModes::changed);
    // The row's flag decides which spy must count and which must stay at zero; both are connected
    // before the first set.
    QSignalSpy &notify = allowedSwitch ? allowed : isDefault;
    QSignalSpy &other = allowedSwitch ? isDefault : allowed;
    std::function<void(bool)> const set = [&](bool value) {
        if (allowedSwitch)
            modes.setDisabilityUIAllowed(value);
        else
            modes.setDisabilityUIIsDefault(value);
    };

    set(false);
    // The switch starts out false, so setting false is no change.
    QCOMPARE(changed.count(), 0);
    set(true);
    QCOMPARE(notify.count(), 1);
    QCOMPARE(changed.count(), 1);
    set(true);
    QCOMPARE(notify.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(allowedSwitch ? modes.disabilityUIAllowed() : modes.disabilityUIIsDefault(), true);
    QCOMPARE(allowedSwitch ? modes.disabilityUIIsDefault() : modes.disabilityUIAllowed(), false);
    set(false);
    // Going back to false is a change too, which takes both counts from 1 to 2.
    QCOMPARE(notify.count(), 2);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(other.count(), 0);
}

QTEST_GUILESS_MAIN(TestDisplayDisabledModes)

#include "tst_displaydisabledmodes.moc"
