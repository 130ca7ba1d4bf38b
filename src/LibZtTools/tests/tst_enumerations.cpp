#include "FailureCommonList.h"
#include "InputsOutputs.h"
#include "VirtualDB.h"

#include <QMetaEnum>
#include <QMetaType>
#include <QQmlEngine>
#include <QTest>
#include <QVariant>

class TestEnumerations : public QObject
{
    Q_OBJECT

private slots:
    void keyCounts_data();
    void keyCounts();
    void keysAndValues_data();
    void keysAndValues();
    void gapsHaveNoKey_data();
    void gapsHaveNoKey();
    void contiguousRanges_data();
    void contiguousRanges();
    void failureOffsetMatchesFirstFailure();
    void metaTypesKnownByName_data();
    void metaTypesKnownByName();
    void variantRoundTrip();
    void registrableAsUncreatableQmlTypes();
};

namespace {

QMetaEnum metaEnum(QByteArray const &holderName, char const *name)
{
    QMetaObject const *holder = nullptr;
    if (holderName == "FailureCommonList")
        holder = &FailureCommonList::staticMetaObject;
    else if (holderName == "InputsOutputs")
        holder = &InputsOutputs::staticMetaObject;
    else if (holderName == "VirtualDB")
        holder = &VirtualDB::staticMetaObject;
    int const index = holder ? holder->indexOfEnumerator(name) : -1;
    return index < 0 ? QMetaEnum() : holder->enumerator(index);
}

} // namespace

void TestEnumerations::keyCounts_data()
{
    QTest::addColumn<QByteArray>("holder");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("count");
    QTest::newRow("FailureID") << QByteArray("FailureCommonList") << QByteArray("FailureID") << 361;
    QTest::newRow("InputsOutputsUUID") << QByteArray("InputsOutputs") << QByteArray("InputsOutputsUUID") << 188;
    QTest::newRow("Boiler") << QByteArray("InputsOutputs") << QByteArray("Boiler") << 5;
    QTest::newRow("PhysicalPumps") << QByteArray("InputsOutputs") << QByteArray("PhysicalPumps") << 3;
    QTest::newRow("LogicalPumpId") << QByteArray("InputsOutputs") << QByteArray("LogicalPumpId") << 25;
    QTest::newRow("VDB_Parameter") << QByteArray("VirtualDB") << QByteArray("VDB_Parameter") << 458;
    QTest::newRow("LCBFF_Parameter") << QByteArray("VirtualDB") << QByteArray("LCBFF_Parameter") << 35;
}

void TestEnumerations::keyCounts()
{
    QFETCH(QByteArray, holder);
    QFETCH(QByteArray, name);
    QFETCH(int, count);
    QMetaEnum const e = metaEnum(holder, name.constData());
    QVERIFY(e.isValid());
    QCOMPARE(e.keyCount(), count);
    QVERIFY(!e.isFlag());
    QVERIFY(!e.isScoped());
}

void TestEnumerations::keysAndValues_data()
{
    QTest::addColumn<QByteArray>("holder");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("value");

    auto const row = [](char const *holder, char const *name, char const *key, int value) {
        QTest::addRow("%s::%s", name, key) << QByteArray(holder) << QByteArray(name) << QByteArray(key) << value;
    };
    char const *f = "FailureCommonList";
    row(f, "FailureID", "FailureEmptyWater", 32768);
    row(f, "FailureID", "FailureDoser1", 32787);
    row(f, "FailureID", "FailureEmptyDoserExp2", 32821);
    row(f, "FailureID", "FailureLeftB2CoilCurrRiseToFast", 32919);
    row(f, "FailureID", "FailurePeltierCureentTooHigh", 32954);
    row(f, "FailureID", "FailureMilkNovaswversion", 33018);
    row(f, "FailureID", "FailureDodivevavDisconnected", 33093);
    row(f, "FailureID", "FailureFreshMilkFailureErogation", 33127);
    row(f, "FailureID", "FailureMaxUUID", 33128);

    char const *io = "InputsOutputs";
    row(io, "InputsOutputsUUID", "IOStartOfUUID", 0);
    row(io, "InputsOutputsUUID", "IOFree38", 38);
    row(io, "InputsOutputsUUID", "IOFree50", 50);
    row(io, "InputsOutputsUUID", "IOFree52", 64);
    row(io, "InputsOutputsUUID", "IOBoilerPump", 107);
    row(io, "InputsOutputsUUID", "IOFree117", 160);
    row(io, "InputsOutputsUUID", "IoValveNovaMilkMilkA", 173);
    row(io, "InputsOutputsUUID", "IoValveMilkSelect", 185);
    row(io, "InputsOutputsUUID", "noMoreInputOutput", 186);
    row(io, "InputsOutputsUUID", "NoInput", 255);
    row(io, "Boiler", "EspressoBoiler", 0);
    row(io, "Boiler", "SteamWandUUID", 3);
    row(io, "Boiler", "BoilerCount", 4);
    row(io, "PhysicalPumps", "OnOffPump", 0);
    row(io, "PhysicalPumps", "PhysicalPumpsCount", 2);
    row(io, "LogicalPumpId", "NoPump", 0);
    row(io, "LogicalPumpId", "Instant6Pump", 7);
    row(io, "LogicalPumpId", "HotWaterPump", 9);
    row(io, "LogicalPumpId", "NewMilkerPump", 24);
    row(io, "LogicalPumpId", "PumpCount", 25);

    char const *v = "VirtualDB";
    row(v, "VDB_Parameter", "VdbActuatorBoardPhase", 0);
    row(v, "VDB_Parameter", "VdbdeliveryLowLimitTemperature", 85);
    row(v, "VDB_Parameter", "VDB_eStatoSgZuccPal", 104);
    row(v, "VDB_Parameter", "VdbThresoldTLowFailureSolved", 220);
    row(v, "VDB_Parameter", "VDBSettingCabling", 312);
    row(v, "VDB_Parameter", "VDB_VacuumStatusPressure", 456);
    row(v, "VDB_Parameter", "VdbFailureOffset", 32768);
    row(v, "LCBFF_Parameter", "LCBFF_GetLCBStatus", 1);
    row(v, "LCBFF_Parameter", "LCBFF_GetErrorSetThree", 4);
    row(v, "LCBFF_Parameter", "LCBFF_CU_TargetCoolBoxTemp", 11);
    row(v, "LCBFF_Parameter", "LCBFF_CU_CoolBoxTempHisteresys", 13);
    row(v, "LCBFF_Parameter", "LCBFF_CU_FANsetMaximumAllowedSpeed", 22);
    row(v, "LCBFF_Parameter", "LCBFF_BIB_voltage_UB2forCoil", 37);
    row(v, "LCBFF_Parameter", "LCBFF_MAD2_valveStandbyPosition", 42);
    row(v, "LCBFF_Parameter", "LCBFF_Valve5_OnPWM_DC", 55);
    row(v, "LCBFF_Parameter", "LCBFF_HW_ControllerICoefficient", 65);
}

void TestEnumerations::keysAndValues()
{
    QFETCH(QByteArray, holder);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, key);
    QFETCH(int, value);
    QMetaEnum const e = metaEnum(holder, name.constData());
    bool ok = false;
    QCOMPARE(e.keyToValue(key.constData(), &ok), value);
    QVERIFY(ok);
    QCOMPARE(QByteArray(e.valueToKey(value)), key);
}

void TestEnumerations::gapsHaveNoKey_data()
{
    QTest::addColumn<QByteArray>("holder");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("LogicalPumpId") << QByteArray("InputsOutputs") << QByteArray("LogicalPumpId")
                                   << QList<int> { 8, 26 };
    QTest::newRow("LCBFF_Parameter") << QByteArray("VirtualDB") << QByteArray("LCBFF_Parameter")
                                     << QList<int> { 0, 5, 6, 7, 8, 9, 10, 23, 30, 38, 43, 50, 56, 60, 66 };
    QTest::newRow("InputsOutputsUUID") << QByteArray("InputsOutputs") << QByteArray("InputsOutputsUUID")
                                       << QList<int> { 187, 254, 256 };
    QTest::newRow("VDB_Parameter") << QByteArray("VirtualDB") << QByteArray("VDB_Parameter")
                                   << QList<int> { 457, 32767 };
    QTest::newRow("FailureID") << QByteArray("FailureCommonList") << QByteArray("FailureID")
                               << QList<int> { 32767, 33129 };
}

void TestEnumerations::gapsHaveNoKey()
{
    QFETCH(QByteArray, holder);
    QFETCH(QByteArray, name);
    QFETCH(QList<int>, values);
    QMetaEnum const e = metaEnum(holder, name.constData());
    for (int value : values)
        QVERIFY2(!e.valueToKey(value), QByteArray::number(value).constData());
}

void TestEnumerations::contiguousRanges_data()
{
    QTest::addColumn<QByteArray>("holder");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("FailureID") << QByteArray("FailureCommonList") << QByteArray("FailureID") << 32768 << 33128;
    QTest::newRow("InputsOutputsUUID") << QByteArray("InputsOutputs") << QByteArray("InputsOutputsUUID") << 0 << 186;
    QTest::newRow("VDB_Parameter") << QByteArray("VirtualDB") << QByteArray("VDB_Parameter") << 0 << 456;
}

void TestEnumerations::contiguousRanges()
{
    QFETCH(QByteArray, holder);
    QFETCH(QByteArray, name);
    QFETCH(int, first);
    QFETCH(int, last);
    QMetaEnum const e = metaEnum(holder, name.constData());
    for (int value = first; value <= last; ++value)
        QVERIFY2(e.valueToKey(value), QByteArray::number(value).constData());
}

void TestEnumerations::failureOffsetMatchesFirstFailure()
{
    QCOMPARE(int(VirtualDB::VdbFailureOffset), int(FailureCommonList::FailureEmptyWater));
}

void TestEnumerations::metaTypesKnownByName_data()
{
    QTest::addColumn<QByteArray>("typeName");
    QTest::newRow("FailureID") << QByteArray("FailureCommonList::FailureID");
    QTest::newRow("InputsOutputsUUID") << QByteArray("InputsOutputs::InputsOutputsUUID");
    QTest::newRow("Boiler") << QByteArray("InputsOutputs::Boiler");
    QTest::newRow("PhysicalPumps") << QByteArray("InputsOutputs::PhysicalPumps");
    QTest::newRow("LogicalPumpId") << QByteArray("InputsOutputs::LogicalPumpId");
    QTest::newRow("VDB_Parameter") << QByteArray("VirtualDB::VDB_Parameter");
    QTest::newRow("LCBFF_Parameter") << QByteArray("VirtualDB::LCBFF_Parameter");
}

void TestEnumerations::metaTypesKnownByName()
{
    // Known by name from library load on, as queued connections need.
    QFETCH(QByteArray, typeName);
    int const id = QMetaType::type(typeName.constData());
    QVERIFY(id != QMetaType::UnknownType);
    QCOMPARE(QByteArray(QMetaType::typeName(id)), typeName);
}

void TestEnumerations::variantRoundTrip()
{
    QVariant const failure = QVariant::fromValue(FailureCommonList::FailureDripTrayFull);
    QCOMPARE(failure.toString(), QStringLiteral("FailureDripTrayFull"));
    QCOMPARE(failure.toInt(), 32769);
    QCOMPARE(QVariant(QStringLiteral("SteamWand")).value<InputsOutputs::LogicalPumpId>(), InputsOutputs::SteamWand);
    QCOMPARE(QVariant::fromValue(VirtualDB::VDB_eC14).toString(), QStringLiteral("VDB_eC14"));
}

void TestEnumerations::registrableAsUncreatableQmlTypes()
{
    QVERIFY(qmlRegisterUncreatableType<InputsOutputs>("com.zt", 1, 0, "InputsOutputs", "enumerations only") >= 0);
    QVERIFY(qmlRegisterUncreatableType<VirtualDB>("com.zt", 1, 0, "VirtualDB", "enumerations only") >= 0);
}

QTEST_GUILESS_MAIN(TestEnumerations)
#include "tst_enumerations.moc"
