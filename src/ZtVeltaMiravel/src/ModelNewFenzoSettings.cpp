/*
 * Fills in the inherited settings of one machine family and creates the objects that go with it.
 * The constructor sets the fixed values, registers one actuator-board map per supported subtype
 * and connects onModelSubtypeChanged, which later sets the values that differ between subtypes.
 * Two sources select the Tossani variant: some methods ask CoreEnvironment::getTossaniVariable(),
 * others compare the model subtype, so a change to that variant has to look at both. The create
 * methods return a new object on each call and keep no pointer to it.
 */
#include "ModelNewFenzoSettings.h"

#include "ActuatorBoardSettings.h"
#include "InputsOutputs.h"
#include "SecoB40/SecoHardwareController.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include "CupConstraintRecipes.h"
#include "ErogationProtocolVeltaMiravel.h"
#include "FailureManagerAndConverterVeltaMiravel.h"
#include "PhysicalLayoutHelperNewFenzo.h"
#include "RecipeCustomizationFactoryVeltaMiravel.h"
#include "VeltaMiravelLocalVirtualDatabase.h"

#include <QtQml>

// The settings files are compiled into the family's static library; the linker keeps them only when they are
// asked for by name.
static void initSettingsResources() { Q_INIT_RESOURCE(settingsfiles); }

namespace {

// Stands for an output that the map lists but that has no number on this board; such outputs are
// entered with it rather than left out.
constexpr int None = ActuatorBoardSettings::UnknownIO;

// The map of subtypes 11 and 15 (standard) or 12 (Tossani): the same board, the Tossani brewer valve added and
// the grinder outputs gone.
ActuatorBoardSettings *newBoardMap(bool tossani)
{
    // The caller receives the map as a raw pointer; the constructor below passes it straight on to
    // addActuatorBoardSettings.
    auto *board = new ActuatorBoardSettings();
    board->addIO(InputsOutputs::IOSoluble1Output, 58);
    board->addIO(InputsOutputs::IOSoluble2Output, 57);
    board->addIO(InputsOutputs::IOSoluble3Output, 56);
    board->addIO(InputsOutputs::IOSoluble4Output, 55);
    board->addIO(InputsOutputs::IOSoluble5Output, 54);
    board->addIO(InputsOutputs::IOSoluble6Output, None);
    board->addIO(InputsOutputs::IOSoluble7Output, None);
    board->addIO(InputsOutputs::IOSoluble8Output, None);
    board->addIO(InputsOutputs::IOSoluble9Output, 51);
    board->addIO(InputsOutputs::IOEspresso1Output, 100);
    board->addIO(InputsOutputs::IOEspresso2Output, 101);
    board->addIO(InputsOutputs::IOZodezArevSXOutput, None);
    board->addIO(InputsOutputs::IOZodezArevDXOutput, None);
    board->addIO(InputsOutputs::IOMixer1, 74);
    board->addIO(InputsOutputs::IOMixer2, 73);
    board->addIO(InputsOutputs::IOMixer3, 72);
    board->addIO(InputsOutputs::IOMixer4, None);
    board->addIO(InputsOutputs::IOMixer5, None);
    board->addIO(InputsOutputs::IOMixer6, None);
    board->addIO(InputsOutputs::IOValveMixer1, 81);
    board->addIO(InputsOutputs::IOValveMixer2, 82);
    board->addIO(InputsOutputs::IOValveMixer3, 83);
    board->addIO(InputsOutputs::IOValveMixer4, None);
    board->addIO(InputsOutputs::IOValveBoilerSolub, None);
    board->addIO(InputsOutputs::IOValveBoilerEspressoRecircul, None);
    board->addIO(InputsOutputs::IOValveBoilerEspresso, 99);
    if (tossani)
        board->addIO(InputsOutputs::IOValveBoilerTossani, 100);
    board->addIO(InputsOutputs::IOValveBoilerWater, 85);
    board->addIO(InputsOutputs::IOValveColdWaterStill1, 11);
    board->addIO(InputsOutputs::IOValveColdWaterStill2, 10);
    board->addIO(InputsOutputs::IOValveColdWaterStill3, 15);
    board->addIO(InputsOutputs::IOValveColdWaterCO2, 95);
    board->addIO(InputsOutputs::IOValveColdWaterStill1OneWay, 17);
    board->addIO(InputsOutputs::IOSyrup1Output, 18);
    board->addIO(InputsOutputs::IOSyrup2Output, 19);

    // These go in through addRemoteIO, so a number alone does not identify an output: in the
    // standard map 51 is IOGrinder1Open here and IOSoluble9Output among the addIO entries.
    board->addRemoteIO(InputsOutputs::IOGrinder1Open, tossani ? None : 51);
    board->addRemoteIO(InputsOutputs::IOGrinder1Close, tossani ? None : 52);
    board->addRemoteIO(InputsOutputs::IOGrinder2Open, None);
    board->addRemoteIO(InputsOutputs::IOGrinder2Close, None);
    board->addRemoteIO(InputsOutputs::IOSwitchGrinder1, None);
    board->addRemoteIO(InputsOutputs::IOSwitchGrinder2, None);
    board->addRemoteIO(InputsOutputs::IODispenseLight, 30);
    return board;
}

} // namespace

ModelNewFenzoSettings::ModelNewFenzoSettings()
{
    // Q_INIT_RESOURCE declares a function at the place where it expands and cannot be used inside
    // a namespace, which is why this call goes through a global static function instead of one in
    // the unnamed namespace.
    initSettingsResources();
    // The family's technician pages use it.
    CupConstraintRecipes::registerQmlType();

    // These members belong to base classes, so they cannot stand in this constructor's initializer
    // list; the assignments replace whatever the base constructors left in them.
    m_hasIngredientsMenu = false;
    m_hasCupTypeMenu = false;
    m_hasQ6100SmallSouthEurope = true;
    m_hasHundredPercentIndex = true;
    m_hasNonBlockingFailuresOnCustomization = true;
    m_hasCanisterBrandResizeEnabled = true;
    m_hasFbBrewerPosition = false;
    m_hasWetSugarManagement = true;

    m_categoriesHaveIcon = true;
    m_categoriesHaveType = true;
    m_hasCustomizationPreview = false;
    m_hasBoilerLowTempFailureThreshold = false;
    m_testMachineInputColumns = 1;
    m_hasDisableScreenSaverOption = false;
    m_serviceMenuQmlFile = QStringLiteral("qrc:/qml/Technical/ServiceMenuVertical.qml");

    m_hasJugSupport = true;
    m_hasStopFeatureSupport = true;
    m_hasSqueezeAdvancedConfig = false;
    m_hasVoltageSupplySelection = true;
    m_hasRinsingWithTablet = false;
    m_hasCpuFanSupport = false;
    m_hasRoastAndGroundSupport = false;
    m_hasFullInstantSupport = true;
    m_hasLeftOutlet = true;
    m_hasCenterOutlet = false;
    m_hasRightOutlet = false;
    m_allowHotWaterWithAnyStep = true;
    m_canisterDefaultSpeedCalibrationMax = 400;
    m_canisterPowderSpeedDividerMax = 667;
    m_hasDrySugarSupport = true;
    m_hasFBSupport = false;
    m_hasActuatorBoardVeltaMiravelSirko = true;
    m_waterQueueLimt = 15;
    m_hasOwnCupDiscount = true;
    m_hasOwnCupManagement = true;
    m_hasBranchPipe = false;
    dispensingLightIdleStatus = false;
    espressoCurrentMode = 3;
    // The limit for parallel steps set further down is also 4, but the two are independent values:
    // raising this one leaves the other where it is.
    maxStepsPerRecipe = 4;
    allowsDisplayContrastType2 = false;
    temperatureLowBlocksRecipes = false;
    cupLightDelayWithCupSensor = 30000;
    delaysCleaningAfterStart = true;
    // PhysicalLayoutHelperVeltaMiravel reads this to place its door canister; the helper created
    // by this class returns no door canister and does not look at it.
    doorCanisterOnOutput56 = false;
    editorAllowsLeftOutletStep = true;
    coldPumpCalibrationDripTimeCS = 800;
    // Makes PhysicalLayoutHelperNewFenzo::leftPossibleLayout offer BCBig after BC; with false the
    // list would hold BC alone.
    hasEspressoBrewerSizes = true;
    allowsLeftLayouts3And4 = false;
    setMaxParallelStepPerRecipe(4);
    m_pumpUnavailable = { 7, 8, 9 };
    m_canisterArrowClickable = {};
    m_canisterClickDisabled = { 3, 4, 5, 6, 7 };

    // The two standard subtypes are given the same map object, while Tossani gets one of its own.
    // An output number changed in the standard branch of newBoardMap therefore applies to both Std
    // and Std300.
    ActuatorBoardSettings *standard = newBoardMap(false);
    addActuatorBoardSettings(SubtypeNewFenzoStd, standard);
    addActuatorBoardSettings(SubtypeNewFenzoStd300, standard);
    addActuatorBoardSettings(SubtypeNewFenzoTossani, newBoardMap(true));

    m_hasSecondSlaveMachineSupport = true;
    m_hasMechanicalCounter = true;
    m_hasDaddSupport = true;
    m_hasABDoorSwitch = true;
    m_hasDoorLight = false;
    m_hasDripTray = true;
    setHasCupCarrier(true);
    // The variable is read once here, at construction, whereas hasLoyaltySupport and
    // hasProductCategoryLogo read it again on each call.
    setHasCustomBannerSupport(CoreEnvironment::getTossaniVariable());

    // The subtype-dependent settings take effect on the first change of subtype.
    connect(this, &HardwareSettings::modelSubtypeChanged, this, &ModelNewFenzoSettings::onModelSubtypeChanged,
        Qt::UniqueConnection);
}

ModelNewFenzoSettings::~ModelNewFenzoSettings() = default;

AbstractHardwareController *ModelNewFenzoSettings::createHardwareController() const
{
    // The controller gets two paths, the one for the current brightness first and the one for the
    // maximum second; both are strings, so the compiler would not notice a swap.
    return new SecoHardwareController(QStringLiteral("/sys/class/backlight/backlight/brightness"),
        QStringLiteral("/sys/class/backlight/backlight/max_brightness"));
}

DisplaySettings ModelNewFenzoSettings::displaySettings() const
{
    // The values are matched by position, so their order has to follow the declaration of
    // DisplaySettings.
    return DisplaySettings { 1080, 1920, true, false, 270 };
}

QList<HardwareSettings::SupplyVoltage> ModelNewFenzoSettings::supportedVoltages() const
{
    return { Voltage230, Voltage110, Voltage220 };
}

AbstractErogationProtocol *ModelNewFenzoSettings::createErogationProtocol() const
{
    // A function-local static is initialised once, so the QML type is registered on the first call
    // and later calls only create another protocol object.
    static int const type
        = qmlRegisterType<ErogationProtocolVeltaMiravel>("com.zt", 1, 0, "ErogationProtocolVeltaMiravel");
    Q_UNUSED(type)
    return new ErogationProtocolVeltaMiravel();
}

AbstractLocalVirtualDatabase *ModelNewFenzoSettings::createLocalVirtualDatabase() const
{
    return new VeltaMiravelLocalVirtualDatabase();
}

AbstractFailureManagerAndConverter *ModelNewFenzoSettings::createFailureManagerAndConverter() const
{
    return new FailureManagerAndConverterVeltaMiravel();
}

AbstractPhysicalLayoutHelper *ModelNewFenzoSettings::createPhysicalLayoutHelper() const
{
    static int const type
        = qmlRegisterType<PhysicalLayoutHelperNewFenzo>("com.zt.beverageseditor", 1, 0, "PhysicalLayoutHelperNewFenzo");
    Q_UNUSED(type)
    return new PhysicalLayoutHelperNewFenzo();
}

QSize ModelNewFenzoSettings::maxImageSize() const { return QSize(322, 198); }

QSize ModelNewFenzoSettings::maxImageSize(DatabaseImageProviderModel::ImageType type) const
{
    // Only two image types have sizes of their own here. The others take the answer of the base's
    // overload for that type, not directly the 322 by 198 of the overload without arguments.
    switch (type) {
    case DatabaseImageProviderModel::NutritionalImage:
        return QSize(600, 600);
    case DatabaseImageProviderModel::ErogationImage:
        return QSize(730, 398);
    default:
        return PlatformSettings::maxImageSize(type);
    }
}

CustomizationSettings ModelNewFenzoSettings::customizationSettings() const
{
    // Starts from the base's values and changes one field, so new fields of the base pass through
    // untouched. The subtype is checked at the time of the call: a copy taken before the subtype
    // became Tossani keeps the base's chocolateStepCount.
    CustomizationSettings settings = PlatformSettings::customizationSettings();
    if (modelSubtype() == SubtypeNewFenzoTossani)
        settings.chocolateStepCount = 3;
    return settings;
}

QList<int> ModelNewFenzoSettings::supportedHydraulicCircuits() const
{
    // The environment variable decides here, not the current subtype, so the two variants never
    // appear in one list: either Tossani alone or the two standard circuits.
    if (CoreEnvironment::getTossaniVariable())
        return { Machine::NewFenzoTossani };
    return { Machine::NewFenzoSTD, Machine::NewFenzoSTD300 };
}

int ModelNewFenzoSettings::modelSubtypeFromHydraulicCircuit(int circuit) const
{
    // Accepts more circuits than supportedHydraulicCircuits lists: NewFenzoFullInstant has a
    // subtype too. A circuit of another family gives SubtypeUndefined.
    switch (circuit) {
    case Machine::NewFenzoSTD:
        return SubtypeNewFenzoStd;
    case Machine::NewFenzoTossani:
        return SubtypeNewFenzoTossani;
    case Machine::NewFenzoFullInstant:
        return SubtypeNewFenzoFullInstant;
    case Machine::NewFenzoSTD300:
        return SubtypeNewFenzoStd300;
    default:
        return SubtypeUndefined;
    }
}

AbstractRecipeCustomizationFactory *ModelNewFenzoSettings::createRecipeCustomizationFactory() const
{
    return new RecipeCustomizationFactoryVeltaMiravel();
}

bool ModelNewFenzoSettings::hasProductCategoryLogo() const { return CoreEnvironment::getTossaniVariable(); }

bool ModelNewFenzoSettings::hasLoyaltySupport() const { return CoreEnvironment::getTossaniVariable(); }

// Sets each flag from the new subtype alone, so the order in which subtypes follow one another
// does not matter for the flags. The solid-waste counts are the exception, because they are
// written only for subtypes that have solid waste.
void ModelNewFenzoSettings::onModelSubtypeChanged(HardwareSettings::MachineModelSubtype subtype)
{
    setIsSnackAndFoodMachineSupported(true);
    setHasDirectSelection(subtype != SubtypeNewFenzoTossani);
    setHasWebPagesSupport(subtype != SubtypeNewFenzoTossani);
    // Only Std gets the hot-water kit. Std300 shares the board map with Std but differs here and
    // in solid waste.
    setIsHotWaterKitSupported(subtype == SubtypeNewFenzoStd);
    setHasSolidWaste(subtype == SubtypeNewFenzoStd || subtype == SubtypeNewFenzoTossani);
    // Without solid waste the counts keep whatever they were.
    if (!hasSolidWaste())
        return;
    // Only Std and Tossani get this far, so false means Tossani. Std counts in grams, warns at
    // 1300 and is full at 1500; Tossani does not count in grams, warns at 75 and is full at 100.
    // The default for full equals the maximum, and the warning has to stay below it to come first.
    bool const grams = subtype == SubtypeNewFenzoStd;
    m_solidWasteCountInGrams = grams;
    m_defaultSolidWasteCountFull = grams ? 1500 : 100;
    m_defaultSolidWasteCountWarn = grams ? 1300 : 75;
    m_solidWasteCountFullMax = grams ? 1500 : 100;
}
