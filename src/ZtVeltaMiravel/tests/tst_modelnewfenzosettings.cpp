/*
 * Pins down what ProgramModelSettings answers, value by value, so that a changed default or a lost
 * override shows up as a failed row. Values are read as C++ members, through the base-class views
 * and from QML, where the object is set as the context property "guiSettings". Much of the
 * behaviour hangs on the model subtype, so tests of the board maps, the solid-waste counts and the
 * customization steps call setModelSubtype() before they read. The factory tests take ownership of
 * the returned objects and check their concrete classes, their missing parents and the QML types
 * that become usable.
 */
#include "ProgramModelSettings.h"

#include "GuiTestMain.h"
#include "InputsOutputs.h"
#include "LogLineCatcher.h"
#include "Path.h"
#include "QmlWarningCollector.h"
#include "SecoB40/SecoHardwareController.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"

#include "ErogationProtocolVeltaMiravel.h"
#include "FailureManagerAndConverterVeltaMiravel.h"
#include "PhysicalLayoutHelperNewFenzo.h"
#include "RecipeCustomizationFactoryVeltaMiravel.h"
#include "VeltaMiravelLocalVirtualDatabase.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Subtype = HardwareSettings::MachineModelSubtype;
using IO = InputsOutputs::InputsOutputsUUID;
using IOMap = QMap<int, int>;
// Lets the map travel through test columns and QVariant. The alias is needed because the comma in
// QMap<int, int> would split the macro's argument in two.
Q_DECLARE_METATYPE(IOMap)

// The family's model settings: the values it gives the settings chain, as C++ and QML read them, its actuator-board
// maps, what follows a change of model subtype, its answers and its factories.
class TestModelNewFenzoSettings : public QObject
{
    Q_OBJECT

private slots:
    void publishedValuesReadFromQml_data();
    void publishedValuesReadFromQml();
    void unpublishedValues();
    void canisterAndPumpLists();

    void actuatorBoardMaps_data();
    void actuatorBoardMaps();
    void actuatorBoardObjects();

    void subtypeReactions_data();
    void subtypeReactions();
    void subtypeReactionsWaitForAChange();

    void displayAndVoltages();
    void imageSizes_data();
    void imageSizes();
    void customizationSettings_data();
    void customizationSettings();
    void subtypeOfCircuit_data();
    void subtypeOfCircuit();
    void customerEdition_data();
    void customerEdition();

    void hardwareController();
    void familyObjects();
    void editorFactories();
};

namespace {

// Runs the expression as JavaScript in the engine's root context. An error comes back as a text
// starting with "error: ", so the caller's comparison fails and shows the reason instead of an
// undefined value.
QVariant evaluate(QQmlEngine &engine, QString const &expression)
{
    QQmlExpression evaluation(engine.rootContext(), nullptr, expression);
    QVariant const value = evaluation.evaluate();
    if (evaluation.hasError())
        return QStringLiteral("error: ") + evaluation.error().toString();
    return value;
}

// The customer-edition switch on for one scope.
class EditionSwitch
{
public:
    // Accepts null, which stands for "no switch": the "off" row of customerEdition() passes it and
    // the object then does nothing.
    explicit EditionSwitch(zttools::envvar::EnvVarBool *envVar)
        : m_envVar(envVar)
    {
        if (m_envVar)
            m_envVar->set(true);
    }
    // Runs on an early return from a failed check too, so the edition does not leak into the next
    // row.
    ~EditionSwitch()
    {
        if (m_envVar)
            m_envVar->set(false);
    }

private:
    // Not owned; it points to one of the global switches.
    zttools::envvar::EnvVarBool *m_envVar;
};

// The order here is the contract with the expected list in customizationSettings(). There the
// fifth number, 3, is syrupChoiceStepCount and the last, 3, is reservedValue; a new field must be
// added in both places.
QList<int> values(CustomizationSettings const &s)
{
    return { s.chocolateStepCount, s.sugarStepCount, s.sugarDefaultValue, s.syrupChoiceDefaultValue,
        s.syrupChoiceStepCount, s.syrupStepCount, s.cupSizeStepCount, s.cupTypesCount, s.cupTypesDefaultValue,
        s.milkStepCount, s.milkDefaultValue, s.reservedValue };
}

} // namespace

void TestModelNewFenzoSettings::publishedValuesReadFromQml_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("value");
    // The expression serves both as row name and as the text to evaluate, so a failing row names
    // the property by itself. The values are wrapped in QVariant to let one column hold flags,
    // numbers and strings.
    auto row = [](char const *expression, QVariant const &value) {
        QTest::newRow(expression) << QString::fromLatin1(expression) << value;
    };
    row("hasJugSupport", true);
    row("hasStopFeatureSupport", true);
    row("hasSqueezeAdvancedConfig", false);
    row("hasVoltageSupplySelection", true);
    row("hasRinsingWithTablet", false);
    row("hasCpuFanSupport", false);
    row("hasRoastAndGroundSupport", false);
    row("hasFullInstantSupport", true);
    row("hasLeftOutlet", true);
    row("hasCenterOutlet", false);
    row("hasRightOutlet", false);
    row("allowHotWaterWithAnyStep", true);
    row("canisterDefaultSpeedCalibrationMax", 400);
    row("canisterPowderSpeedDividerMax", 667);
    row("hasDrySugarSupport", true);
    row("hasFBSupport", false);
    row("hasDoorLight", false);
    row("hasActuatorBoardVeltaMiravelSirko", true);
    row("waterQueueLimt", 15);
    row("hasOwnCupDiscount", true);
    row("maxParallelStepPerRecipe", 4);
    row("hasOwnCupManagement", true);
    row("hasBranchPipe", false);
    row("hasSecondSlaveMachineSupport", true);
    row("hasDaddSupport", true);
    row("hasABDoorSwitch", true);
    row("hasMechanicalCounter", true);
    row("hasDripTray", true);
    row("hasCupCarrier", true);
    row("categoriesHaveIcon", true);
    row("categoriesHaveType", true);
    row("hasCustomizationPreview", false);
    row("hasBoilerLowTempFailureThreshold", false);
    row("testMachineInputColumns", 1);
    row("serviceMenuQmlFile", QStringLiteral("qrc:/qml/Technical/ServiceMenuVertical.qml"));
    row("hasDisableScreenSaverOption", false);
    row("hasCustomBannerSupport", false);
    row("hasProductCategoryLogo", false);
    row("hasLoyaltySupport", false);
    // Dotted rows read a member of a value that the settings return whole, so they check that the
    // value's own fields are visible to QML as well.
    row("displaySettings.width", 1080);
    row("displaySettings.height", 1920);
    row("displaySettings.brightnessAdjustment", 1);
    row("displaySettings.contrastAdjustment", 0);
    row("customizationSettings.chocolateStepCount", 2);
    // The core's flags, read through their slots.
    row("beveragesEnabled()", true);
    row("hasIngredientsMenu()", false);
    row("hasCupTypeMenu()", false);
    row("hasQ6100SmallSouthEurope()", true);
    row("hasHundredPercentIndex()", true);
    row("hasNonBlockingFailuresOnCustomization()", true);
    row("hasCanisterBrandResizeEnabled()", true);
    row("hasFbBrewerPosition()", false);
    row("hasWetSugarManagement()", true);
    // The same object reads the settings file.
    row("stringSetting('hardware/usbPath')", QStringLiteral("/run/media"));
}

void TestModelNewFenzoSettings::publishedValuesReadFromQml()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, value);
    ProgramModelSettings settings;
    // Created before the engine so that warnings from the first evaluation on are caught. The
    // settings come earlier still: the context keeps a bare pointer to them, and the engine must
    // go first.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("guiSettings"), &settings);
    // The row "hasJugSupport" is evaluated as "guiSettings.hasJugSupport".
    QCOMPARE(evaluate(engine, QStringLiteral("guiSettings.") + expression), value);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
    // Plain names are read a second time through the meta-object. Dotted paths and calls are left
    // out because property() looks up one property name and would answer an invalid QVariant for
    // them.
    if (!expression.contains(QLatin1Char('.')) && !expression.contains(QLatin1Char('(')))
        QCOMPARE(settings.property(expression.toLatin1().constData()), value);
}

void TestModelNewFenzoSettings::unpublishedValues()
{
    ProgramModelSettings settings;
    // Each entry holds the name, the value read and the value expected. Putting them into QVariant
    // lets a single loop compare members of different types and still name the one that failed.
    QList<std::pair<char const *, std::pair<QVariant, QVariant>>> const members {
        { "dispensingLightIdleStatus", { settings.dispensingLightIdleStatus, false } },
        { "espressoCurrentMode", { settings.espressoCurrentMode, 3 } },
        { "maxStepsPerRecipe", { settings.maxStepsPerRecipe, 4 } },
        { "allowsDisplayContrastType2", { settings.allowsDisplayContrastType2, false } },
        { "temperatureLowBlocksRecipes", { settings.temperatureLowBlocksRecipes, false } },
        { "cupLightDelayWithCupSensor", { settings.cupLightDelayWithCupSensor, 30000 } },
        { "delaysCleaningAfterStart", { settings.delaysCleaningAfterStart, true } },
        { "doorCanisterOnOutput56", { settings.doorCanisterOnOutput56, false } },
        { "editorAllowsLeftOutletStep", { settings.editorAllowsLeftOutletStep, true } },
        { "coldPumpCalibrationDripTimeCS", { settings.coldPumpCalibrationDripTimeCS, 800 } },
        { "hasEspressoBrewerSizes", { settings.hasEspressoBrewerSizes, true } },
        { "allowsLeftLayouts3And4", { settings.allowsLeftLayouts3And4, false } },
        { "canisterBrandImageWidth", { settings.canisterBrandImageWidth, 120 } },
        { "canisterBrandImageHeight", { settings.canisterBrandImageHeight, 70 } },
        { "configurationGroupName", { settings.configurationGroupName, QStringLiteral("newfenzogroup") } },
        { "modelName", { settings.modelName, QStringLiteral("newfenzo") } },
    };
    // The message gives the actual value: a wrong step limit of 5 would read "maxStepsPerRecipe:
    // 5".
    for (auto const &member : members)
        QVERIFY2(member.second.first == member.second.second,
            qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(member.first), member.second.first.toString())));
}

void TestModelNewFenzoSettings::canisterAndPumpLists()
{
    ProgramModelSettings settings;
    QList<int> arrow;
    QList<int> disabled;
    QList<int> pumps;
    // The range starts below zero and runs past the highest index expected, so the lists also
    // prove that the answers turn false outside their blocks.
    for (int index = -1; index <= 12; ++index) {
        if (settings.isCanisterArrowClickable(index))
            arrow.append(index);
        if (settings.isCanisterClickDisabled(index))
            disabled.append(index);
        if (settings.isPumpUnavailable(index))
            pumps.append(index);
    }
    QCOMPARE(arrow, QList<int>());
    // Read with the pump list below: index 7 is in both, 3 to 6 are disabled canisters alone, 8
    // and 9 unavailable pumps alone.
    QCOMPARE(disabled, QList<int>({ 3, 4, 5, 6, 7 }));
    QCOMPARE(pumps, QList<int>({ 7, 8, 9 }));
}

void TestModelNewFenzoSettings::actuatorBoardMaps_data()
{
    QTest::addColumn<int>("subtype");
    QTest::addColumn<IOMap>("outputs");
    QTest::addColumn<IOMap>("remote");
    // Keys are output identifiers, values the numbers the board settings answer for them. An entry
    // of 255 is part of the map and means that this output is not present.
    IOMap const standard { { InputsOutputs::IOSoluble1Output, 58 }, { InputsOutputs::IOSoluble2Output, 57 },
        { InputsOutputs::IOSoluble3Output, 56 }, { InputsOutputs::IOSoluble4Output, 55 },
        { InputsOutputs::IOSoluble5Output, 54 }, { InputsOutputs::IOSoluble6Output, 255 },
        { InputsOutputs::IOSoluble7Output, 255 }, { InputsOutputs::IOSoluble8Output, 255 },
        { InputsOutputs::IOSoluble9Output, 51 }, { InputsOutputs::IOEspresso1Output, 100 },
        { InputsOutputs::IOEspresso2Output, 101 }, { InputsOutputs::IOZodezArevSXOutput, 255 },
        { InputsOutputs::IOZodezArevDXOutput, 255 }, { InputsOutputs::IOMixer1, 74 }, { InputsOutputs::IOMixer2, 73 },
        { InputsOutputs::IOMixer3, 72 }, { InputsOutputs::IOMixer4, 255 }, { InputsOutputs::IOMixer5, 255 },
        { InputsOutputs::IOMixer6, 255 }, { InputsOutputs::IOValveMixer1, 81 }, { InputsOutputs::IOValveMixer2, 82 },
        { InputsOutputs::IOValveMixer3, 83 }, { InputsOutputs::IOValveMixer4, 255 },
        { InputsOutputs::IOValveBoilerSolub, 255 }, { InputsOutputs::IOValveBoilerEspressoRecircul, 255 },
        { InputsOutputs::IOValveBoilerEspresso, 99 }, { InputsOutputs::IOValveBoilerWater, 85 },
        { InputsOutputs::IOValveColdWaterStill1, 11 }, { InputsOutputs::IOValveColdWaterStill2, 10 },
        { InputsOutputs::IOValveColdWaterStill3, 15 }, { InputsOutputs::IOValveColdWaterCO2, 95 },
        { InputsOutputs::IOValveColdWaterStill1OneWay, 17 }, { InputsOutputs::IOSyrup1Output, 18 },
        { InputsOutputs::IOSyrup2Output, 19 } };
    IOMap tossani = standard;
    // The Tossani map is the standard one plus this key, so a change to a standard number carries
    // over to it.
    tossani.insert(InputsOutputs::IOValveBoilerTossani, 100);
    // A second table because the board is asked for these through digitalIO() rather than io().
    IOMap const standardRemote { { InputsOutputs::IOGrinder1Open, 51 }, { InputsOutputs::IOGrinder1Close, 52 },
        { InputsOutputs::IOGrinder2Open, 255 }, { InputsOutputs::IOGrinder2Close, 255 },
        { InputsOutputs::IOSwitchGrinder1, 255 }, { InputsOutputs::IOSwitchGrinder2, 255 },
        { InputsOutputs::IODispenseLight, 30 } };
    IOMap tossaniRemote = standardRemote;
    // insert() replaces the value of a key already there: grinder 1 goes from 51 and 52 to 255,
    // and the other entries stay.
    tossaniRemote.insert(InputsOutputs::IOGrinder1Open, 255);
    tossaniRemote.insert(InputsOutputs::IOGrinder1Close, 255);
    QTest::newRow("standard") << int(HardwareSettings::SubtypeNewFenzoStd) << standard << standardRemote;
    QTest::newRow("standard 300") << int(HardwareSettings::SubtypeNewFenzoStd300) << standard << standardRemote;
    QTest::newRow("Tossani") << int(HardwareSettings::SubtypeNewFenzoTossani) << tossani << tossaniRemote;
}

void TestModelNewFenzoSettings::actuatorBoardMaps()
{
    QFETCH(int, subtype);
    QFETCH(IOMap, outputs);
    QFETCH(IOMap, remote);
    ProgramModelSettings settings;
    // The board depends on the subtype, so this has to come before actuatorBoard() is called.
    settings.setModelSubtype(Subtype(subtype));
    ActuatorBoardSettings const *board = settings.actuatorBoard();
    QVERIFY(board);
    LogLineCatcher log;
    for (auto it = outputs.cbegin(); it != outputs.cend(); ++it)
        QVERIFY2(board->io(IO(it.key())) == it.value(), qPrintable(QString::number(it.key())));
    for (auto it = remote.cbegin(); it != remote.cend(); ++it)
        QVERIFY2(board->digitalIO(IO(it.key())) == it.value(), qPrintable(QString::number(it.key())));
    // The loops asked for entries of 255 as well, so this shows that a listed but absent output is
    // answered silently.
    QVERIFY(log.lines.isEmpty());
    // An identifier outside the map is reported and answers "not present".
    if (!outputs.contains(InputsOutputs::IOValveBoilerTossani)) {
        // The same number as for a listed absent output, but with one warning. The Tossani row
        // skips this because its map does hold the identifier, at 100.
        QCOMPARE(board->io(InputsOutputs::IOValveBoilerTossani), 255);
        QCOMPARE(log.lines.size(), 1);
        QCOMPARE(log.lines.at(0).level, LogLevel::Warning);
    }
}

// One map object for both standard subtypes, its own for the Tossani one, none for the full-instant subtype.
void TestModelNewFenzoSettings::actuatorBoardObjects()
{
    ProgramModelSettings settings;
    settings.setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    // Kept across the subtype changes below and compared by address, so the test is about which
    // object is returned, not about its content.
    ActuatorBoardSettings const *standard = settings.actuatorBoard();
    settings.setModelSubtype(HardwareSettings::SubtypeNewFenzoStd300);
    QCOMPARE(settings.actuatorBoard(), standard);
    settings.setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
    QVERIFY(settings.actuatorBoard());
    QVERIFY(settings.actuatorBoard() != standard);
    settings.setModelSubtype(HardwareSettings::SubtypeNewFenzoFullInstant);
    // Starts just before the call under test, so the single line counted must come from it.
    LogLineCatcher log;
    // Callers get a null pointer for this subtype and must be ready for it; the call logs an error
    // each time the test would ask.
    QCOMPARE(settings.actuatorBoard(), nullptr);
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(log.lines.at(0).level, LogLevel::Error);
    QVERIFY(log.lines.at(0).message.contains(QLatin1String("Model subtype not set or supported in HardwareSettings")));
}

void TestModelNewFenzoSettings::subtypeReactions_data()
{
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<bool>("directSelection");
    QTest::addColumn<bool>("hotWaterKit");
    QTest::addColumn<bool>("solidWaste");
    QTest::addColumn<bool>("grams");
    // The three counts are, in order, the default for full, the default for the warning and the
    // highest allowed for full.
    QTest::addColumn<QList<int>>("counts");
    int const none = HardwareSettings::SubtypeUndefined;
    int const standard = HardwareSettings::SubtypeNewFenzoStd;
    int const tossani = HardwareSettings::SubtypeNewFenzoTossani;
    int const fullInstant = HardwareSettings::SubtypeNewFenzoFullInstant;
    int const standard300 = HardwareSettings::SubtypeNewFenzoStd300;
    QList<int> const inGrams { 1500, 1300, 1500 };
    QList<int> const inPieces { 100, 75, 100 };
    QTest::newRow("standard") << none << standard << true << true << true << true << inGrams;
    QTest::newRow("Tossani") << none << tossani << false << false << true << false << inPieces;
    // From a fresh object the counts equal the gram values although "grams" is false: this subtype
    // does not set them, and these are what the object starts with.
    QTest::newRow("full instant") << none << fullInstant << true << false << false << false << inGrams;
    QTest::newRow("standard 300") << none << standard300 << true << false << false << false << inGrams;
    QTest::newRow("Tossani after standard") << standard << tossani << false << false << true << false << inPieces;
    QTest::newRow("standard after Tossani") << tossani << standard << true << true << true << true << inGrams;
    // Without solid waste the counts stay as the previous subtype left them.
    QTest::newRow("full instant after Tossani")
        << tossani << fullInstant << true << false << false << false << inPieces;
    // The unit is left alone along with the counts. After the standard subtype it stays grams,
    // after Tossani it stays pieces, and on a fresh object it is false.
    QTest::newRow("standard 300 after standard")
        << standard << standard300 << true << false << false << true << inGrams;
    QTest::newRow("standard 300 after Tossani")
        << tossani << standard300 << true << false << false << false << inPieces;
}

void TestModelNewFenzoSettings::subtypeReactions()
{
    QFETCH(int, previous);
    QFETCH(int, subtype);
    QFETCH(bool, directSelection);
    QFETCH(bool, hotWaterKit);
    QFETCH(bool, solidWaste);
    QFETCH(bool, grams);
    QFETCH(QList<int>, counts);
    ProgramModelSettings settings;
    // Applied before the spy exists, so the signal count covers the second change alone. For the
    // rows without a previous subtype this sets the undefined subtype a new object already has.
    settings.setModelSubtype(Subtype(previous));
    QSignalSpy directChanged(&settings, &GuiSettings::hasDirectSelectionChanged);
    settings.setModelSubtype(Subtype(subtype));
    QVERIFY(settings.isSnackAndFoodMachineSupported());
    QCOMPARE(settings.hasDirectSelection(), directSelection);
    // Web page support has no column of its own because it is expected to follow direct selection
    // for every row.
    QCOMPARE(settings.hasWebPagesSupport(), directSelection);
    QCOMPARE(settings.isHotWaterKitSupported(), hotWaterKit);
    QCOMPARE(settings.hasSolidWaste(), solidWaste);
    QCOMPARE(settings.solidWasteCountInGrams(), grams);
    QCOMPARE(QList<int>({ settings.defaultSolidWasteCountFull(), settings.defaultSolidWasteCountWarn(),
                 settings.solidWasteCountFullMax() }),
        counts);
    // QML hears the change.
    bool const directBefore
        = previous != HardwareSettings::SubtypeUndefined && previous != HardwareSettings::SubtypeNewFenzoTossani;
    // The signal must come exactly when the value changes. "standard after Tossani" goes from
    // false to true and expects 1; "standard 300 after standard" stays true and "Tossani" from a
    // fresh object stays false, so both expect 0.
    QCOMPARE(directChanged.count(), directBefore == directSelection ? 0 : 1);
}

// The constructor leaves the subtype settings alone; the first change of subtype sets them.
void TestModelNewFenzoSettings::subtypeReactionsWaitForAChange()
{
    ProgramModelSettings settings;
    QCOMPARE(settings.modelSubtype(), HardwareSettings::SubtypeUndefined);
    // Code that reads these before a subtype is set gets false for all of them, whatever the
    // machine will turn out to be.
    QVERIFY(!settings.isSnackAndFoodMachineSupported());
    QVERIFY(!settings.hasDirectSelection());
    QVERIFY(!settings.hasWebPagesSupport());
    QVERIFY(!settings.hasSolidWaste());
    // One change is enough to bring the settings into line; no further call is needed.
    settings.setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    QVERIFY(settings.hasSolidWaste());
}

void TestModelNewFenzoSettings::displayAndVoltages()
{
    ProgramModelSettings settings;
    DisplaySettings const display = settings.displaySettings();
    QCOMPARE(display.width, 1080);
    QCOMPARE(display.height, 1920);
    QVERIFY(display.brightnessAdjustment);
    QVERIFY(!display.contrastAdjustment);
    QCOMPARE(display.rotation, 270);
    // The comparison includes the order, so 230 has to stay first in the list.
    QCOMPARE(settings.supportedVoltages(),
        QList<HardwareSettings::SupplyVoltage>(
            { HardwareSettings::Voltage230, HardwareSettings::Voltage110, HardwareSettings::Voltage220 }));
    QVERIFY(settings.hasVoltageSupport(HardwareSettings::Voltage110));
    // A voltage outside the list above must be refused, although it is a valid enum value.
    QVERIFY(!settings.hasVoltageSupport(HardwareSettings::Voltage120));
}

void TestModelNewFenzoSettings::imageSizes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("size");
    QTest::newRow("product") << int(DatabaseImageProviderModel::ProductImage) << QSize(322, 198);
    QTest::newRow("nutritional") << int(DatabaseImageProviderModel::NutritionalImage) << QSize(600, 600);
    QTest::newRow("canister") << int(DatabaseImageProviderModel::CanisterImage) << QSize(322, 198);
    QTest::newRow("dispensing") << int(DatabaseImageProviderModel::ErogationImage) << QSize(730, 398);
    QTest::newRow("category") << int(DatabaseImageProviderModel::CategoryImage) << QSize(489, 626);
    QTest::newRow("additional") << int(DatabaseImageProviderModel::AdditionalImage) << QSize(322, 198);
    QTest::newRow("product filter") << int(DatabaseImageProviderModel::ProductFilterImage) << QSize(322, 198);
    // The banner's size equals the width and height that displayAndVoltages() expects of the
    // display; a change of one needs the other.
    QTest::newRow("banner: the display") << int(DatabaseImageProviderModel::BannerEntityImage) << QSize(1080, 1920);
    QTest::newRow("category logo") << int(DatabaseImageProviderModel::CategoryLogoImage) << QSize(322, 198);
}

void TestModelNewFenzoSettings::imageSizes()
{
    QFETCH(int, type);
    QFETCH(QSize, size);
    ProgramModelSettings settings;
    // The call without a type gives the general size, which is also the answer expected for
    // several of the types in the table.
    QCOMPARE(settings.maxImageSize(), QSize(322, 198));
    QCOMPARE(settings.maxImageSize(DatabaseImageProviderModel::ImageType(type)), size);
    // Through the core's view, as the image providers ask.
    CoreSettings const &core = settings;
    // The same call through a base-class reference. A function that merely hid the base one,
    // without overriding it, would pass the line above and fail here.
    QCOMPARE(core.maxImageSize(DatabaseImageProviderModel::ImageType(type)), size);
}

void TestModelNewFenzoSettings::customizationSettings_data()
{
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("chocolateSteps");
    // A fresh object with no subtype must already answer with the family's usual two steps.
    QTest::newRow("none") << int(HardwareSettings::SubtypeUndefined) << 2;
    QTest::newRow("standard") << int(HardwareSettings::SubtypeNewFenzoStd) << 2;
    QTest::newRow("Tossani") << int(HardwareSettings::SubtypeNewFenzoTossani) << 3;
    QTest::newRow("full instant") << int(HardwareSettings::SubtypeNewFenzoFullInstant) << 2;
    QTest::newRow("standard 300") << int(HardwareSettings::SubtypeNewFenzoStd300) << 2;
}

// Only the chocolate steps of the Tossani subtype differ from the core's answer.
void TestModelNewFenzoSettings::customizationSettings()
{
    QFETCH(int, subtype);
    QFETCH(int, chocolateSteps);
    ProgramModelSettings settings;
    settings.setModelSubtype(Subtype(subtype));
    // The order is that of values(). The first number alone varies with the row: 3 for Tossani, 2
    // for the others.
    QList<int> expected { chocolateSteps, 6, 1, 1, 3, 2, 2, 2, 0, 4, 1, 3 };
    QCOMPARE(values(settings.customizationSettings()), expected);
    QmlWarningCollector warnings;
    QQmlEngine engine;
    // As in the other QML tests, the settings are declared before the engine, so the pointer held
    // by the context stays valid until the engine is gone.
    engine.rootContext()->setContextProperty(QStringLiteral("guiSettings"), &settings);
    QCOMPARE(evaluate(engine, QStringLiteral("guiSettings.customizationSettings.chocolateStepCount")),
        QVariant(chocolateSteps));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestModelNewFenzoSettings::subtypeOfCircuit_data()
{
    QTest::addColumn<int>("circuit");
    QTest::addColumn<int>("subtype");
    // The circuits the family knows, each with its subtype; anything absent from this map is a
    // foreign circuit.
    QMap<int, int> const family { { Machine::NewFenzoSTD, HardwareSettings::SubtypeNewFenzoStd },
        { Machine::NewFenzoTossani, HardwareSettings::SubtypeNewFenzoTossani },
        { Machine::NewFenzoFullInstant, HardwareSettings::SubtypeNewFenzoFullInstant },
        { Machine::NewFenzoSTD300, HardwareSettings::SubtypeNewFenzoStd300 } };
    // Walks from below zero past the family's values, so foreign circuits are tested too.
    // value(circuit, -1) makes -1 the expected answer for them, and the circuit number is the
    // row's name.
    for (int circuit = -1; circuit <= 16; ++circuit)
        QTest::addRow("%d", circuit) << circuit << family.value(circuit, -1);
}

void TestModelNewFenzoSettings::subtypeOfCircuit()
{
    QFETCH(int, circuit);
    QFETCH(int, subtype);
    ProgramModelSettings settings;
    QCOMPARE(settings.modelSubtypeFromHydraulicCircuit(circuit), subtype);
}

void TestModelNewFenzoSettings::customerEdition_data()
{
    QTest::addColumn<QString>("switchName");
    // The empty name means that no switch is turned on; the other rows use the switch's name for
    // both row and value.
    QTest::newRow("off") << QString();
    QTest::newRow("MODEL_NEW_FENZO_TOSSANI") << QStringLiteral("MODEL_NEW_FENZO_TOSSANI");
    QTest::newRow("MODEL_VELTAMIRAVEL_TOSSANI") << QStringLiteral("MODEL_VELTAMIRAVEL_TOSSANI");
    QTest::newRow("MODEL_TAMBER_TOSSANI") << QStringLiteral("MODEL_TAMBER_TOSSANI");
}

// The customer edition offers the Tossani circuit alone, the category logos, loyalty and custom banners.
void TestModelNewFenzoSettings::customerEdition()
{
    QFETCH(QString, switchName);
    namespace env = zttools::envvar::EnvVars;
    // Looking up the empty name gives a null pointer, which EditionSwitch takes as nothing to do.
    // The switches are separate variables and are expected to have the same effect.
    QMap<QString, zttools::envvar::EnvVarBool *> const switches { { QStringLiteral("MODEL_NEW_FENZO_TOSSANI"),
                                                                      &env::ModelNewFenzoTossani },
        { QStringLiteral("MODEL_VELTAMIRAVEL_TOSSANI"), &env::ModelVeltaMiravelTossani },
        { QStringLiteral("MODEL_TAMBER_TOSSANI"), &env::ModelTamberTossani } };
    // Must stand before the settings are constructed, so that the switch is on for their whole
    // life, and is turned off after they are destroyed.
    EditionSwitch const edition(switches.value(switchName));
    bool const on = !switchName.isEmpty();
    ProgramModelSettings settings;
    // Each switch reduces the offer to one circuit; without it the list has the two standard
    // circuits and not the Tossani one.
    QCOMPARE(settings.supportedHydraulicCircuits(),
        on ? QList<int>({ Machine::NewFenzoTossani }) : QList<int>({ Machine::NewFenzoSTD, Machine::NewFenzoSTD300 }));
    // A circuit that the ordinary edition offers becomes invalid under a switch, so the validity
    // test follows the edition and not the family as a whole.
    QCOMPARE(settings.hydraulicCircuitValid(Machine::NewFenzoSTD), !on);
    QCOMPARE(settings.hasProductCategoryLogo(), on);
    QCOMPARE(settings.hasLoyaltySupport(), on);
    QCOMPARE(settings.hasCustomBannerSupport(), on);
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("guiSettings"), &settings);
    QCOMPARE(evaluate(engine, QStringLiteral("guiSettings.hasLoyaltySupport")), QVariant(on));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// A new SECO controller on the board's backlight files below the system root, owned by the caller.
void TestModelNewFenzoSettings::hardwareController()
{
    ProgramModelSettings settings;
    // Each call hands over a new object. The test holds it in a unique_ptr, as nothing else would
    // delete it.
    std::unique_ptr<AbstractHardwareController> const first(settings.createHardwareController());
    std::unique_ptr<AbstractHardwareController> const second(settings.createHardwareController());
    QVERIFY(qobject_cast<SecoHardwareController *>(first.get()));
    QVERIFY(first != second);
    // Without a parent there is a single owner; a parent would delete the object a second time
    // after the unique_ptr.
    QCOMPARE(first->parent(), nullptr);
    // The expected path is built from systemRoot(), so the check also holds when the tests run
    // below a root other than "/".
    QCOMPARE(first->brightnessFile(),
        Path::instance()->systemRoot() + QStringLiteral("/sys/class/backlight/backlight/brightness"));
}

void TestModelNewFenzoSettings::familyObjects()
{
    ProgramModelSettings settings;
    std::unique_ptr<AbstractErogationProtocol> const protocol(settings.createErogationProtocol());
    std::unique_ptr<AbstractLocalVirtualDatabase> const database(settings.createLocalVirtualDatabase());
    std::unique_ptr<AbstractFailureManagerAndConverter> const failures(settings.createFailureManagerAndConverter());
    // The factories return abstract types, so the cast through the meta-object is what proves that
    // the family's own classes were built.
    QVERIFY(qobject_cast<ErogationProtocolVeltaMiravel *>(protocol.get()));
    QVERIFY(qobject_cast<VeltaMiravelLocalVirtualDatabase *>(database.get()));
    QVERIFY(qobject_cast<FailureManagerAndConverterVeltaMiravel *>(failures.get()));
    QCOMPARE(protocol->parent(), nullptr);
    QCOMPARE(database->parent(), nullptr);
    QCOMPARE(failures->parent(), nullptr);
    std::unique_ptr<AbstractErogationProtocol> const another(settings.createErogationProtocol());
    // Two calls must not share an object, since each caller deletes its own.
    QVERIFY(another != protocol);
    // The protocol's QML type exists once the factory ran.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    // Declared after the engine and so destroyed before it; the factory calls above must also stay
    // ahead of this, because they are what makes the type known to QML.
    QQmlComponent component(&engine);
    // The source is given as text, so it is compiled at once and isReady() can be asked without an
    // event loop. No object is created here; an unknown import or type already fails at this
    // point.
    component.setData("import com.zt 1.0\nErogationProtocolVeltaMiravel {}\n", QUrl());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// The editor's two objects: new ones of the family's classes, without parent; the helper's QML type exists once the
// factory ran.
void TestModelNewFenzoSettings::editorFactories()
{
    ProgramModelSettings settings;
    // One object is asked for through this const view and one through the concrete class, so the
    // factory has to be reachable both ways and callable on const settings.
    GuiSettings const &gui = settings;
    std::unique_ptr<AbstractRecipeCustomizationFactory> const factory(gui.createRecipeCustomizationFactory());
    std::unique_ptr<AbstractRecipeCustomizationFactory> const another(settings.createRecipeCustomizationFactory());
    QVERIFY(qobject_cast<RecipeCustomizationFactoryVeltaMiravel *>(factory.get()));
    // The null test comes first: a null pointer would differ from the first factory too and pass
    // the comparison unnoticed.
    QVERIFY(another && another != factory);
    QCOMPARE(factory->parent(), nullptr);

    CoreSettings const &core = settings;
    // The helper is asked for through the core's view, while the customization factory above went
    // through the GUI's: the two are declared for different users of the settings.
    std::unique_ptr<AbstractPhysicalLayoutHelper> const helper(core.createPhysicalLayoutHelper());
    std::unique_ptr<AbstractPhysicalLayoutHelper> const second(settings.createPhysicalLayoutHelper());
    QVERIFY(qobject_cast<PhysicalLayoutHelperNewFenzo *>(helper.get()));
    QVERIFY(second && second != helper);
    QCOMPARE(helper->parent(), nullptr);

    QmlWarningCollector warnings;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import com.zt.beverageseditor 1.0\nPhysicalLayoutHelperNewFenzo {}\n", QUrl());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // Unlike the protocol's test, this one instantiates the type, which shows that QML can
    // construct it. Declared last, the object is destroyed before its component and engine.
    std::unique_ptr<QObject> const created(component.create());
    QVERIFY(qobject_cast<PhysicalLayoutHelperNewFenzo *>(created.get()));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Takes the GUI test entry point, in contrast to the factory group test, because this class runs
// QML engines.
ZT_GUI_TEST_MAIN(TestModelNewFenzoSettings)
#include "tst_modelnewfenzosettings.moc"
