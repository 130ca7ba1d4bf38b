/*
 * Describes one canister to QML and C++ alike. Most state sits in private fields read by inline
 * getters, while changes go through setters, many of them tied to a property signal that refreshes
 * QML. The inline kind tests draw on three separate fields: the group, the logical id and the
 * motor type. Pumps are held twice, as a logical id and as a guarded pointer, so the id can be
 * known while no Pump object is linked. The product is not stored here: canisterProduct() looks it
 * up by id first and by kind second, and isValid() rests on that lookup.
 */
#pragma once

#include "InputsOutputs.h"
#include "product/NutritionalInformation.h"
#include "recipes/PowderLevel.h"
#include "recipes/Pump.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>
#include <QUrl>

// One ingredient container of the machine: what it holds, the output that drives its doser, the pumps that
// serve it, its calibration, texts, images and nutritional values. It owns its powder level and turns the
// level's under-threshold and empty states into machine failures, level events and stored level rows.
class CanisterProduct;

// Raw and translated texts form pairs in the property list. translatedIngredient and
// translatedAllergenic are written through setIngredient and setAllergenic, the same setters as
// the raw properties, and each pair shares one signal. translatedName has no setter and refreshes
// with nameChanged.
class ZTCORE_EXPORT Canister : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LogicalCanisterId logicalId READ logicalId WRITE setLogicalId NOTIFY logicalIdChanged)
    Q_PROPERTY(QString readableId READ readableId NOTIFY logicalIdChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY nameChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(InputsOutputs::InputsOutputsUUID physicalOutput READ physicalOutput WRITE setPhysicalOutput NOTIFY
            physicalOutputChanged)
    Q_PROPERTY(int calibrationMin READ calibrationMin WRITE setCalibrationMin NOTIFY calibrationMinChanged)
    Q_PROPERTY(int calibrationMax READ calibrationMax WRITE setCalibrationMax NOTIFY calibrationMaxChanged)
    Q_PROPERTY(int isVisible READ isVisible NOTIFY isVisibleChanged)
    // QML reads the pump through a plain pointer type.
    Q_PROPERTY(Pump *pump READ mainPump NOTIFY pumpChanged)
    Q_PROPERTY(PowderLevel *threshold READ threshold NOTIFY thresholdChanged)
    Q_PROPERTY(QUrl sourceBrand READ sourceBrand WRITE setSourceBrand NOTIFY sourceBrandChanged)
    Q_PROPERTY(QUrl sourceImage READ sourceImage WRITE setSourceImage NOTIFY sourceImageChanged)
    Q_PROPERTY(int productId READ productId WRITE setProductId NOTIFY productIdChanged)
    Q_PROPERTY(QString ingredient READ ingredient WRITE setIngredient NOTIFY ingredientChanged)
    Q_PROPERTY(QString translatedIngredient READ translatedIngredient WRITE setIngredient NOTIFY ingredientChanged)
    Q_PROPERTY(QString allergenic READ allergenic WRITE setAllergenic NOTIFY allergenicChanged)
    Q_PROPERTY(QString translatedAllergenic READ translatedAllergenic WRITE setAllergenic NOTIFY allergenicChanged)
    Q_PROPERTY(QQmlListProperty<NutritionalInformation> nutritionalInformations READ nutritionalInformations NOTIFY
            nutritionalInformationsChanged)
    Q_PROPERTY(
        int calibrationSpeedMin READ calibrationSpeedMin WRITE setCalibrationSpeedMin NOTIFY calibrationSpeedMinChanged)
    Q_PROPERTY(
        int calibrationSpeedMax READ calibrationSpeedMax WRITE setCalibrationSpeedMax NOTIFY calibrationSpeedMaxChanged)
    Q_PROPERTY(CanisterMotorType motorType READ motorType CONSTANT)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY canisterAvailableChanged)
    Q_PROPERTY(bool isEspressoCanister READ isEspressoCanister CONSTANT)
    Q_PROPERTY(bool isSyrupCanister READ isSyrupCanister CONSTANT)
    Q_PROPERTY(bool hasColdWaterPump READ hasColdWaterPump CONSTANT)
    Q_PROPERTY(bool isTossaniCanister READ isTossaniCanister CONSTANT)

public:
    // Ids run from 0 to 36 without a gap. Q_ENUM makes the names known to the meta-object system,
    // and each number is written out, so inserting a line cannot shift the ones after it.
    enum LogicalCanisterId : int
    {
        NoCanister = 0,
        EspressoCanister = 1,
        MilkCanister = 2,
        ChocolateCanister = 3,
        RoastAndGroundCanister = 4,
        InstantCoffeeCanister = 5,
        TeaCanister = 6,
        SugarCanister = 7,
        SoupCanister = 8,
        Espresso2Canister = 9,
        VanillaCanister = 10,
        GenericInstantCanister = 11,
        RoastAndGround2Canister = 12,
        BarleyCanister = 13,
        GinsengCanister = 14,
        ChamomileCanister = 15,
        NutCanister = 16,
        IrishCanister = 17,
        DecaffeinatedCanister = 18,
        InstantSugarCanister = 19,
        GenericInstantCanister2 = 20,
        GenericInstantCanister3 = 21,
        SyrupVanillaCanister = 22,
        SyrupCaramelCanister = 23,
        EspressoTSICanister = 24,
        SyrupHazelnutCanister = 25,
        ToppingVermicellyCanister = 26,
        ToppingOreoCanister = 27,
        UpsellingAccessory1Canister = 28,
        UpsellingAccessory2Canister = 29,
        UpsellingAccessory3Canister = 30,
        UpsellingLidCanister = 31,
        SyrupGeneric1Canister = 32,
        SyrupGeneric2Canister = 33,
        BiscottoCanister = 34,
        CioccolatinoCanister = 35,
        MadeleinCanister = 36,
        // One past the highest id: MadeleinCanister is 36, so the count is 37, with NoCanister
        // included. It has to grow with each id added at the end, or anything sized by it would
        // miss the new one.
        CanisterCount = 37
    };
    Q_ENUM(LogicalCanisterId)

    enum CanisterMotorType : int
    {
        // Starting value of m_motorType. is220VCanister() tests for MotorType220V alone, so an
        // unset motor type answers false just like MotorTypePwm.
        NoMotorType = -1,
        MotorTypePwm = 0,
        MotorType220V = 1
    };
    Q_ENUM(CanisterMotorType)

    // Families of canisters; the configuration may store other numbers, which are kept as they are.
    enum CanisterGroupId : int
    {
        // Starting group; -1 matches none of the espresso, sugar and syrup tests. The fixed int
        // base lets the enum hold unnamed numbers too: a stored 1 stays 1, and all three tests
        // answer false.
        NoGroup = -1,
        EspressoGroup = 0,
        SugarGroup = 2,
        SyrupGroup = 3
    };

    // Picks one of the canister's two pump links for pumpOfType(); it does not say which pump is
    // linked there.
    enum PumpType : int
    {
        MainPump = 0,
        ColdPump = 1
    };

    // Passing an existing Canister pointer as the sole argument does not select this constructor:
    // the overload taking Canister const * is the closer match, so the call copies. To make one
    // canister the parent of another, cast the pointer to QObject * first.
    explicit Canister(QObject *parent = nullptr);
    Canister(LogicalCanisterId logicalId, QString const &name, int calibrationMin, int calibrationMax,
        InputsOutputs::InputsOutputsUUID physicalOutput, CanisterGroupId canisterGroup, int calibrationSpeedMin,
        int calibrationSpeedMax, CanisterMotorType motorType, QObject *parent = nullptr);
    // The copy has its own nutritional entries and its own level; its source image starts empty.
    Canister(Canister const *other, QObject *parent = nullptr);
    ~Canister() override;

    int dbId() const { return m_dbId; }
    // Plain assignment without a signal, as no property exposes this id. It reads -1 until set.
    void setDbId(int dbId) { m_dbId = dbId; }
    float doseConversionFactor() const { return m_doseConversionFactor; }
    LogicalCanisterId logicalId() const { return m_logicalId; }
    QString readableId() const { return LogicalIdToString(m_logicalId); }
    // Kept apart from the pointer, so it still answers while pump() is null, for instance once the
    // Pump object has been destroyed.
    InputsOutputs::LogicalPumpId pumpLogicalId() const { return m_pumpLogicalId; }
    InputsOutputs::LogicalPumpId pumpColdLogicalId() const { return m_pumpColdLogicalId; }
    // Hands out a non-const pointer from a const method because the pump property needs one;
    // pump() gives C++ callers a read-only view of the same object. Both return null when no pump
    // is linked.
    Pump *mainPump() const { return m_pPump; }
    Pump const *pump() const { return m_pPump; }
    Pump const *pumpCold() const { return m_pPumpCold; }
    Pump const *pumpOfType(PumpType type) const;
    QString name() const { return m_name; }
    QString translatedName() const;
    InputsOutputs::InputsOutputsUUID physicalOutput() const { return m_physicalOutput; }
    int calibrationMin() const { return m_calibrationMin; }
    int calibrationMax() const { return m_calibrationMax; }
    QString color() const { return m_color; }
    QUrl sourceBrand() const { return m_sourceBrand; }
    QUrl sourceImage() const { return m_sourceImage; }
    int productId() const { return m_productId; }
    // The canister product of the current configuration with the product id and this kind, or null.
    CanisterProduct *canisterProductById() const;
    // The first canister product of this kind, or null.
    CanisterProduct *canisterProductByType() const;
    // By id, else by kind; null without a loaded configuration.
    Q_INVOKABLE CanisterProduct *canisterProduct() const;
    // Repeats the product lookup on each call, so the answer follows the current configuration and
    // is false while none is loaded.
    Q_INVOKABLE bool isValid() const { return canisterProduct() != nullptr; }
    PowderLevel *threshold() const { return m_pThreshold; }
    CanisterGroupId canisterGroup() const { return m_canisterGroup; }
    // The stored bool is widened to int, so QML sees 1 or 0.
    int isVisible() const { return m_isVisible; }
    QString ingredient() const { return m_ingredient; }
    QString translatedIngredient() const;
    QString allergenic() const { return m_allergenic; }
    QString translatedAllergenic() const;
    int calibrationSpeedMin() const { return m_calibrationSpeedMin; }
    int calibrationSpeedMax() const { return m_calibrationSpeedMax; }
    CanisterMotorType motorType() const { return m_motorType; }

    // readableId is derived from the id and has no signal of its own. Both properties rely on
    // logicalIdChanged, so a change made without that signal leaves QML bindings on either one
    // stale.
    void setLogicalId(LogicalCanisterId logicalId, bool notify = true);
    void setName(QString const &name);
    // The bool result serves C++ callers; a QML write through the property discards it. The same
    // holds for the other property setters that return bool.
    bool setColor(QString const &color);
    bool setPhysicalOutput(InputsOutputs::InputsOutputsUUID physicalOutput);
    bool setCalibrationMin(int const &calibrationMin);
    bool setCalibrationMax(int const &calibrationMax);
    bool setIsVisible(bool visible);
    void setSourceBrand(QUrl const &source);
    void setSourceImage(QUrl const &source);
    void setProductId(int productId);
    void setIngredient(QString const &ingredient);
    void setAllergenic(QString const &allergenic);
    bool setCalibrationSpeedMin(int value);
    bool setCalibrationSpeedMax(int value);
    void setmotorType(CanisterMotorType motorType);
    // Emits nothing, and isEspressoCanister and isSyrupCanister are CONSTANT properties, so QML
    // bindings do not follow a later change. Set the group before QML reads them.
    void setCanisterGroup(CanisterGroupId group) { m_canisterGroup = group; }
    // A null pump clears the pointer and keeps the pump's logical id, silently.
    void setPump(Pump *pump);
    void setPumpCold(Pump *pump);
    // Taken off its pumps: both pointers and the cold pump's id go.
    void resetPumpPointer();

    static QString logicalIdToTranslationKey(LogicalCanisterId logicalId);
    QString humanReadableLogicalId() const { return LogicalIdToString(m_logicalId); }
    Q_INVOKABLE QString canisterTypeToString() const;

    QQmlListProperty<NutritionalInformation> nutritionalInformations();
    // Returns the list by value, but its entries are the same objects the canister holds.
    // Appending to the result leaves the canister untouched, while editing an entry changes the
    // canister's data.
    QList<NutritionalInformation *> nutritionalInformationList() const { return m_nutritionalInformations; }
    void addNutritionalInformation(NutritionalInformation *information);
    [[nodiscard]] bool deleteNutrionalInformation(NutritionalInformation *information);
    void clearNutritionalInformation();
    bool nutritionalInformationsValid() const;
    bool moveUpNutritionalInfo(int index);
    bool moveDownNutritionalInfo(int index);
    Q_INVOKABLE void moveNutritionalInfo(int from, int to);
    // Each entry's display index becomes its place in the list.
    Q_INVOKABLE void createNutritionalOrder();
    void sortNutritionalInformationById();
    // Works in the opposite direction to createNutritionalOrder(): here the display index decides
    // the place in the list, there the place decides the index.
    void sortNutritionalInformationByDisplayOrder();
    void emitNutritionalInformationsChanged();

public slots:
    bool isSoluble() const;
    bool isRoastAndGround() const;
    bool isGrinderCanister() const;
    // Decided by group alone. EspressoTSICanister, for example, counts as espresso here only if
    // its group is 0, while isTossaniCanister() recognises it by id whatever the group.
    bool isEspressoCanister() const { return m_canisterGroup == EspressoGroup; }
    bool isDrySugarCanister() const { return m_canisterGroup == SugarGroup; }
    bool isSyrupCanister() const { return m_canisterGroup == SyrupGroup; }
    bool is220VCanister() const { return m_motorType == MotorType220V; }
    bool isFakeLidCanister() const { return m_logicalId == UpsellingLidCanister; }
    bool isTossaniCanister() const { return m_logicalId == EspressoTSICanister; }
    // Asks the guarded pointer, not the logical id: a cold pump id without a linked Pump object
    // gives false.
    bool hasColdWaterPump() const { return !m_pPumpCold.isNull(); }
    bool isAvailable() const;

    static QString LogicalIdToString(Canister::LogicalCanisterId logicalId);
    static int physicalOutputToIndex(InputsOutputs::InputsOutputsUUID output);

    int defaultSpeedCalibrationMin() const;
    int defaultSpeedCalibrationMax() const;
    int defaultSpeedCalibrationMinRG() const;
    int defaultSpeedCalibrationMaxRG() const;
    int defaultSpeedCalibrationMinExpVol() const;
    int defaultSpeedCalibrationMaxExpVol() const;

    void onIsEmptyChanged();
    void onIsUnderThresholdChanged();
    void onPercentOfSizeChanged();
    void onCurrentGramsChanged();
    void notifyFilledByUser();

signals:
    void logicalIdChanged();
    void nameChanged();
    void colorChanged();
    void physicalOutputChanged();
    void calibrationMinChanged();
    void calibrationMaxChanged();
    void nutritionalInformationsChanged();
    void isVisibleChanged();
    void pumpChanged();
    void pumpColdChanged();
    void thresholdChanged();
    void defaultProductChanged();
    void sourceBrandChanged();
    void sourceImageChanged();
    void productIdChanged();
    void ingredientChanged();
    void allergenicChanged();
    void calibrationSpeedMinChanged();
    void calibrationSpeedMaxChanged();
    void motorTypeChanged();
    void canisterAvailableChanged();

private:
    void connectLevelAndMachine();
    bool boilerOfPumpIsEspresso() const;

    int m_dbId = -1;
    float m_doseConversionFactor = 0.32f;
    LogicalCanisterId m_logicalId = NoCanister;
    InputsOutputs::LogicalPumpId m_pumpLogicalId = InputsOutputs::NoPump;
    // QPointer resets itself to null when the Pump is destroyed, so a pump deleted elsewhere
    // leaves no dangling pointer here. Users must therefore expect null at any time.
    QPointer<Pump> m_pPump;
    InputsOutputs::LogicalPumpId m_pumpColdLogicalId = InputsOutputs::NoPump;
    QPointer<Pump> m_pPumpCold;
    QString m_name;
    // Begins at a named output, not at a none value, so reading IOSoluble1Output does not tell
    // whether an output was ever assigned.
    InputsOutputs::InputsOutputsUUID m_physicalOutput = InputsOutputs::IOSoluble1Output;
    // Both calibration limits begin at -1, unlike the speed limits, which begin at the usable pair
    // 150 and 600.
    int m_calibrationMin = -1;
    int m_calibrationMax = -1;
    // The order matters: the move methods work on list positions, and createNutritionalOrder()
    // derives the display indexes from them.
    QList<NutritionalInformation *> m_nutritionalInformations;
    QString m_color = QStringLiteral("#00ffff");
    QUrl m_sourceBrand;
    QUrl m_sourceImage;
    int m_productId = -1;
    // A raw pointer, unlike the pumps, so it does not clear itself if the level is destroyed. The
    // level belongs to the canister: callers of threshold() must not delete it or keep it longer
    // than the canister lives.
    PowderLevel *m_pThreshold = nullptr;
    CanisterGroupId m_canisterGroup = NoGroup;
    bool m_isVisible = true;
    QString m_ingredient;
    QString m_allergenic;
    int m_calibrationSpeedMin = 150;
    int m_calibrationSpeedMax = 600;
    CanisterMotorType m_motorType = NoMotorType;
};
