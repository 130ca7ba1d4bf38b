/*
 * Checks the values, change signals and board tables of the hardware settings, with Qt Test
 * running the private slots in declaration order. The JSON document behind the settings is static:
 * initTestCase() loads one, and the ethernet rows later replace it, so the slots after them run on
 * the last row's document. Settings objects and boards are locals of the slot that uses them, so
 * subtypes, flags and registrations do not carry over. Failed lookups and duplicate registrations
 * are also checked through captured log lines, which is why a LogLineCatcher is created before the
 * call that logs.
 */
#include "ActuatorBoardSettings.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "TestHardware.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

namespace {

// QStringList::filter() matches a substring, so callers pass only the assertion text and not the
// details logged around it. Expecting a count of 1 also catches an assertion that is logged twice.
int assertions(LogLineCatcher const &catcher, QString const &message)
{
    return caughtMessages(catcher, LogLevel::Error).filter(message).size();
}

} // namespace

// Qt Test finds the slots by name: a slot ending in _data fills the table for the slot without
// that suffix, so the two must be renamed together.
class TestHardwareSettings_ : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{\"usbPath\":\"/run/media\"}}"));
    }

    void publishedDefaults_data();
    void publishedDefaults();
    void propertiesAreConstantExceptTheChangingOnes();
    void subtypeChangesAndFullInstant();
    void writableFlagsSignalOnlyOnChange();
    void maxParallelStepsBoundedByMaxSteps();
    void voltagesAndLists();
    void ethernetAvailability_data();
    void ethernetAvailability();
    void actuatorBoardOfSubtype();
    void boardLookups();
    void duplicatedRegistrationsKeepTheLatest();
    void sharedBoardIsDeletedOnce();
};

void TestHardwareSettings_::publishedDefaults_data()
{
    QTest::addColumn<QString>("property");
    // QVariant lets bool and int defaults share one table.
    QTest::addColumn<QVariant>("value");

    // The rows named first and last use the two ends of the declaration order that
    // propertiesAreConstantExceptTheChangingOnes() checks.
    QTest::newRow("first") << "hasJugSupport" << QVariant(true);
    QTest::newRow("waste full") << "defaultSolidWasteCountFull" << QVariant(1500);
    QTest::newRow("no canister limit") << "maxCanistersCount" << QVariant(-1);
    QTest::newRow("rg max speed") << "canisterDefaultSpeedCalibrationMaxRG" << QVariant(870);
    // The property itself is spelled this way, and it is looked up by string, so correcting the
    // spelling only here would make the row fail.
    QTest::newRow("odd spelling") << "waterQueueLimt" << QVariant(0);
    // maxParallelStepsBoundedByMaxSteps() depends on this 4: it is the value that remains after a
    // refused change.
    QTest::newRow("parallel steps") << "maxParallelStepPerRecipe" << QVariant(4);
    QTest::newRow("dadd") << "hasDaddSupport" << QVariant(true);
    QTest::newRow("brewer init") << "espressoBrewerInitDefaultSeconds" << QVariant(10);
    QTest::newRow("last") << "hasCupCarrier" << QVariant(false);
}

void TestHardwareSettings_::publishedDefaults()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);

    TestHardwareSettings settings;
    // property() resolves the name at run time. An unknown name gives an invalid QVariant, so a
    // renamed property shows up as a failed row and not as a compile error.
    QCOMPARE(settings.property(qPrintable(property)), value);
}

void TestHardwareSettings_::propertiesAreConstantExceptTheChangingOnes()
{
    QMetaObject const &meta = HardwareSettings::staticMetaObject;
    // Indexes below propertyOffset() belong to base classes, such as objectName of QObject.
    // Starting here limits the count and the loop to what HardwareSettings declares itself.
    int const first = meta.propertyOffset();
    // Adding or removing a property changes this number, and the two names below also pin which
    // one is declared first and last.
    QCOMPARE(meta.propertyCount() - first, 89);
    QCOMPARE(QString::fromLatin1(meta.property(first).name()), QStringLiteral("hasJugSupport"));
    QCOMPARE(QString::fromLatin1(meta.property(meta.propertyCount() - 1).name()), QStringLiteral("hasCupCarrier"));

    // The names are gathered in declaration order, so moving one of these properties breaks the
    // comparison just as changing its CONSTANT mark does.
    QStringList changing;
    for (int i = first; i < meta.propertyCount(); ++i) {
        if (!meta.property(i).isConstant())
            changing.append(QString::fromLatin1(meta.property(i).name()));
    }
    QCOMPARE(changing,
        (QStringList { "isFullInstant", "isHotWaterKitSupported", "isSnackAndFoodMachineSupported",
            "isCoffeeToGoMachineSupported", "hasSolidWaste", "hasCupCarrier" }));

    TestHardwareSettings settings;
    DisplaySettings const display = settings.property("displaySettings").value<DisplaySettings>();
    QCOMPARE(display.width, 1280);
    QCOMPARE(display.height, 800);
    QVERIFY(display.brightnessAdjustment);
    QVERIFY(!display.contrastAdjustment);
}

void TestHardwareSettings_::subtypeChangesAndFullInstant()
{
    TestHardwareSettings settings;
    QCOMPARE(settings.modelSubtype(), HardwareSettings::SubtypeUndefined);
    // Set before the spies exist, so that this first change is not in their counts and the steps
    // below start from a known subtype.
    settings.setModelSubtype(HardwareSettings::SubtypeVeltaMiravelStd);

    QSignalSpy subtype(&settings, &HardwareSettings::modelSubtypeChanged);
    QSignalSpy fullInstant(&settings, &HardwareSettings::isFullInstantChanged);
    // The subtype and the flag derived from it both change here, so each spy goes from 0 to 1.
    settings.setModelSubtype(HardwareSettings::SubtypeVeltaMiravelFullInstant);
    QCOMPARE(subtype.count(), 1);
    QCOMPARE(subtype.first().first().value<HardwareSettings::MachineModelSubtype>(),
        HardwareSettings::SubtypeVeltaMiravelFullInstant);
    QCOMPARE(fullInstant.count(), 1);
    QVERIFY(settings.isFullInstant());

    // Leaving the full instant subtype turns the flag back to false, which is a second change for
    // both signals.
    settings.setModelSubtype(HardwareSettings::SubtypeVeltaMiravelPlus);
    QCOMPARE(subtype.count(), 2);
    QCOMPARE(fullInstant.count(), 2);
    QVERIFY(!settings.isFullInstant());

    // Setting the current subtype again is no change, so both counts stay at 2.
    settings.setModelSubtype(HardwareSettings::SubtypeVeltaMiravelPlus);
    QCOMPARE(subtype.count(), 2);
    QCOMPARE(fullInstant.count(), 2);

    // The subtype changes but the flag was false and stays false, giving 3 and 2.
    // isFullInstantChanged follows the flag and not the subtype.
    settings.setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    QCOMPARE(subtype.count(), 3);
    QCOMPARE(fullInstant.count(), 2);
}

void TestHardwareSettings_::writableFlagsSignalOnlyOnChange()
{
    TestHardwareSettings settings;
    QSignalSpy hotWater(&settings, &HardwareSettings::isHotWaterKitSupportedChanged);
    QSignalSpy carrier(&settings, &HardwareSettings::hasCupCarrierChanged);
    // The flag is false from the start, so this call must stay silent.
    settings.setIsHotWaterKitSupported(false);
    QCOMPARE(hotWater.count(), 0);
    // setProperty() goes through the property's WRITE function, so writing by name has to emit the
    // same signal as calling the setter.
    QVERIFY(settings.setProperty("isHotWaterKitSupported", true));
    QCOMPARE(hotWater.count(), 1);
    QVERIFY(settings.isHotWaterKitSupported());
    // The first call turns false into true and signals; the second finds true already there.
    settings.setHasCupCarrier(true);
    settings.setHasCupCarrier(true);
    QCOMPARE(carrier.count(), 1);
    QVERIFY(!settings.setProperty("hasJugSupport", false)); // constant
}

void TestHardwareSettings_::maxParallelStepsBoundedByMaxSteps()
{
    TestHardwareSettings settings;
    // 8 is refused and the old 4 stays: a value over the limit is ignored, not cut down to the
    // limit. The 7 that follows is accepted.
    settings.setMaxParallelStepPerRecipe(8);
    QCOMPARE(settings.maxParallelStepPerRecipe(), 4);
    settings.setMaxParallelStepPerRecipe(7);
    QCOMPARE(settings.maxParallelStepPerRecipe(), 7);
    // With the limit raised to 9, a request for 9 passes. The bound is therefore inclusive and is
    // read when the setter is called.
    settings.maxStepsPerRecipe = 9;
    settings.setMaxParallelStepPerRecipe(9);
    QCOMPARE(settings.maxParallelStepPerRecipe(), 9);
}

void TestHardwareSettings_::voltagesAndLists()
{
    TestHardwareSettings settings;
    QVERIFY(!settings.hasVoltageSupport(HardwareSettings::Voltage240));
    QVERIFY(settings.hasVoltageSupport(HardwareSettings::Voltage120));
    QVERIFY(settings.hasVoltageSupport(HardwareSettings::Voltage230));
    QCOMPARE(settings.supportedDaddDeviceModels(), QList<int> { 2 });

    bool answer = false;
    // Calling by name needs the method to be known to the meta-object; invokeMethod() returns
    // false when the name or argument types do not match. As answer starts as false, the true
    // checked next must come from the call.
    QVERIFY(
        QMetaObject::invokeMethod(&settings, "isCanisterArrowClickable", Q_RETURN_ARG(bool, answer), Q_ARG(int, 5)));
    QVERIFY(answer);
    QVERIFY(!settings.isCanisterArrowClickable(3));
    QVERIFY(!settings.isCanisterNullVisible(0));
    QVERIFY(settings.isCanisterClickDisabled(6));
    QVERIFY(settings.isPumpUnavailable(10));
    QVERIFY(!settings.isPumpUnavailable(8));
    QVERIFY(!settings.hasTimeDateCtl());
    QVERIFY(!settings.hasRotatedTargetDisplay());

    QVERIFY(!settings.hasTechnicianBackup());
}

void TestHardwareSettings_::ethernetAvailability_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("available");

    // An absent key counts as available, and the test expects no error line for it, so the key is
    // optional.
    QTest::newRow("absent: on") << QByteArray("{\"hardware\":{}}") << true;
    QTest::newRow("on") << QByteArray("{\"hardware\":{\"isEthernetAvailable\":true}}") << true;
    QTest::newRow("off") << QByteArray("{\"hardware\":{\"isEthernetAvailable\":false}}") << false;
}

void TestHardwareSettings_::ethernetAvailability()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, available);

    // Loaded before the object is built, so the row holds whether the value is read at
    // construction or at the call.
    AbstractSettings::setSettings(document);
    TestHardwareSettings settings;
    // Created after the settings object, so that only lines logged from here on are counted.
    LogLineCatcher catcher;
    QCOMPARE(settings.isEthernetAvailable(), available);
    QCOMPARE(caughtMessages(catcher, LogLevel::Error).size(), 0);
}

void TestHardwareSettings_::actuatorBoardOfSubtype()
{
    TestHardwareSettings settings;
    LogLineCatcher catcher;
    // Without a subtype the result is an empty board and not null, so io() can still be called: it
    // returns 255 for an unknown uuid and logs one warning.
    ActuatorBoardSettings *empty = settings.actuatorBoard();
    QVERIFY(empty);
    QCOMPARE(empty->io(InputsOutputs::IOEspresso1Output), 255);
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    QCOMPARE(warnings.size(), 1);
    // The whole line is compared, with the function signature and the trailing space, so changing
    // the signature of io() changes this text too.
    QCOMPARE(warnings.first(),
        QStringLiteral(
            "int ActuatorBoardSettings::io(InputsOutputs::InputsOutputsUUID) const Failed to find uuid 59 "));

    // A subtype that has no board registered gives null and one assertion line, unlike the
    // undefined subtype above.
    settings.setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    QVERIFY(!settings.actuatorBoard());
    QCOMPARE(assertions(catcher, QStringLiteral("Model subtype not set or supported in HardwareSettings")), 1);

    // The settings object takes ownership on registration, so the board is created with new and
    // not deleted here.
    auto *board = new ActuatorBoardSettings();
    board->addIO(InputsOutputs::IOEspresso1Output, 21);
    settings.addActuatorBoardSettings(HardwareSettings::SubtypeNewFenzoStd, board);
    // The pointer is compared, so the registered board itself must come back and not a copy.
    QCOMPARE(settings.actuatorBoard(), board);
    QCOMPARE(settings.actuatorBoard()->io(InputsOutputs::IOEspresso1Output), 21);
}

void TestHardwareSettings_::boardLookups()
{
    ActuatorBoardSettings board;
    // Two uuids share io 5. The reverse lookup uuid(5) gives 3, the lower one, although 7 was
    // added first.
    board.addIO(InputsOutputs::InputsOutputsUUID(7), 5);
    board.addIO(InputsOutputs::InputsOutputsUUID(3), 5);
    board.addIO(InputsOutputs::IOEspresso2Output, 40);
    board.addRemoteIO(InputsOutputs::IODoorLight, 2);

    QCOMPARE(board.uuid(5), 3);
    QCOMPARE(board.uuid(6), 255);
    QCOMPARE(board.io(InputsOutputs::IOEspresso2Output), 40);
    // digitalUUID() looks only at the remote entries: 2 came from addRemoteIO() and is found,
    // while 40 came from addIO() and gives 255.
    QCOMPARE(board.digitalUUID(2), int(InputsOutputs::IODoorLight));
    QCOMPARE(board.digitalUUID(40), 255);

    LogLineCatcher catcher;
    QCOMPARE(board.digitalIO(InputsOutputs::IODoorLight), 2);
    // This uuid has a local entry only, so the remote lookup fails and logs the single warning;
    // the successful lookup before it logs nothing.
    QCOMPARE(board.digitalIO(InputsOutputs::IOEspresso2Output), 255);
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().startsWith(
        QStringLiteral("int ActuatorBoardSettings::digitalIO(InputsOutputs::InputsOutputsUUID) const Failed to find "
                       "remote uuid 60")));
}

void TestHardwareSettings_::duplicatedRegistrationsKeepTheLatest()
{
    LogLineCatcher catcher;
    ActuatorBoardSettings board;
    board.addIO(InputsOutputs::IODoorLight, 1);
    board.addIO(InputsOutputs::IODoorLight, 2);
    QCOMPARE(board.io(InputsOutputs::IODoorLight), 2);
    QCOMPARE(assertions(catcher, QStringLiteral("Duplicated uuid in actuator board settings")), 1);
    // The uuid already has a local entry, yet only the second addRemoteIO() is reported.
    // Duplicates are judged within each table.
    board.addRemoteIO(InputsOutputs::IODoorLight, 4);
    board.addRemoteIO(InputsOutputs::IODoorLight, 5);
    QCOMPARE(board.digitalIO(InputsOutputs::IODoorLight), 5);
    QCOMPARE(assertions(catcher, QStringLiteral("Duplicated uuid in remote digital output Map")), 1);

    TestHardwareSettings settings;
    settings.setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    auto *first = new ActuatorBoardSettings();
    auto *second = new ActuatorBoardSettings();
    settings.addActuatorBoardSettings(HardwareSettings::SubtypeNewFenzoStd, first);
    // Replacing the entry must also delete first, as the settings object was its only owner.
    settings.addActuatorBoardSettings(HardwareSettings::SubtypeNewFenzoStd, second);
    QCOMPARE(assertions(catcher, QStringLiteral("Duplicated model subtype for settings")), 1);
    QCOMPARE(settings.actuatorBoard(), second); // the first one is freed (ASan checks)
}

// One board may serve several subtypes, so its destruction has to go by distinct pointer and not
// by table entry.
void TestHardwareSettings_::sharedBoardIsDeletedOnce()
{
    // A double delete would stop the sanitized test here.
    auto settings = std::make_unique<TestHardwareSettings>();
    auto *shared = new ActuatorBoardSettings();
    shared->addIO(InputsOutputs::IODoorLight, 9);
    settings->addActuatorBoardSettings(HardwareSettings::SubtypeNewFenzoStd, shared);
    settings->addActuatorBoardSettings(HardwareSettings::SubtypeNewFenzoTossani, shared);
    settings->setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
    QCOMPARE(settings->actuatorBoard()->io(InputsOutputs::IODoorLight), 9);
    // Destroys the settings inside the test body. The board goes with them, so shared must not be
    // used after this.
    settings.reset();
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc include below is
// required because a Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHardwareSettings_)

#include "tst_hardwaresettings.moc"
