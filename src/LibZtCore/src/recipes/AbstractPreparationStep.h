/*
 * Gathers what the kinds of recipe step have in common: the water dose, the ingredients, the pump
 * and the descriptive settings, offered to QML as properties. The base answers with plain
 * defaults, such as a volume equal to the dose, and derived kinds replace the virtual answers that
 * differ; hasWaterSpeed has no default, so a concrete kind must supply it. Non-virtual helpers
 * such as duration and pumpAndCountValid call virtual ones, so an override takes effect there too.
 * Several properties share one change signal, so a change has to be announced with the signal that
 * its dependent properties name.
 */
#pragma once

#include "FailureCommonList.h"
#include "InputsOutputs.h"
#include "database/DatabaseObject.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/Water.h"
#include "ztcore_export.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>

#include <optional>

class Machine;
class Pump;

// One phase of a recipe: water pumped through one pump, with up to the kind's number of ingredients drawn from
// canisters. The kinds supply their pump rules, water speed, flow and failures.
class ZTCORE_EXPORT AbstractPreparationStep : public DatabaseObject
{
    Q_OBJECT
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(bool hasWater READ hasWater NOTIFY hasWaterChanged)
    Q_PROPERTY(Water *water READ water CONSTANT)
    Q_PROPERTY(QQmlListProperty<AbstractIngredient> ingredients READ ingredientsListProperty NOTIFY ingredientsChanged)
    Q_PROPERTY(bool allowWater READ allowWater CONSTANT)
    Q_PROPERTY(WaterType waterType READ waterType WRITE setWaterType NOTIFY waterTypeChanged)
    Q_PROPERTY(QString readableWaterType READ readableWaterType NOTIFY waterTypeChanged)
    Q_PROPERTY(int initialDelay READ initialDelay WRITE setInitialDelay NOTIFY initialDelayChanged)
    Q_PROPERTY(QString color READ color NOTIFY ingredientsChanged)
    Q_PROPERTY(PreparationStepType type READ type NOTIFY typeChanged)
    Q_PROPERTY(QString readableType READ readableType NOTIFY typeChanged)
    Q_PROPERTY(AbstractIngredient::IngredientType acceptedIngredientType READ acceptedIngredientType NOTIFY
            acceptedIngredientTypeChanged)
    Q_PROPERTY(
        QString readableAcceptedIngredientType READ readableAcceptedIngredientType NOTIFY acceptedIngredientTypeChanged)
    Q_PROPERTY(int maxIngredientCount READ maxIngredientCount NOTIFY typeChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)
    Q_PROPERTY(int volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool isPumpBoilerEspresso READ isPumpBoilerEspresso NOTIFY pumpChanged)
    Q_PROPERTY(InputsOutputs::LogicalPumpId pumpLogicalId READ pumpLogicalId NOTIFY pumpChanged)
    Q_PROPERTY(bool isRightOutlet READ isRightOutlet NOTIFY pumpChanged)
    Q_PROPERTY(WaterDoseUnity doseUnity READ doseUnity NOTIFY typeChanged)
    Q_PROPERTY(bool isColdWater READ isColdWater NOTIFY pumpChanged)
    Q_PROPERTY(bool hasWaterSpeed READ hasWaterSpeed NOTIFY pumpChanged)

public:
    // The numbers are written out, so a kind inserted in the middle does not renumber the others.
    // They run from 0 to 9, which makes 10 the next free one.
    enum PreparationStepType : int
    {
        // Also the value m_type holds until a kind is set.
        InvalidPreparation = 0,
        DrySugarPreparation = 1,
        EspressoPreparation = 2,
        InstantPreparation = 3,
        WaterOnlyPreparation = 4,
        EspressoFBPreparation = 5,
        TeaBrewerPreparation = 6,
        MilkSteamPreparation = 7,
        SyrupPreparation = 8,
        EspressoTossaniPreparation = 9
    };
    // Registers the names with Qt's meta-object system, so QML and QMetaEnum can use them. It has
    // to follow the enum it registers.
    Q_ENUM(PreparationStepType)

    enum WaterDoseUnity : int
    {
        // The unit the base class reports from doseUnity; a kind that counts pulses or time has to
        // override that method.
        SIUnityDose = 0,
        PulsesUnityDose = 1,
        TimeUnityDose = 2,
        TimeTenthsUnityDose = 3
    };
    Q_ENUM(WaterDoseUnity)

    enum WaterType : int
    {
        // The water type a step has until another one is set.
        FreeWaterType = 0,
        SugarType = 1,
        SolubleCoffeeType = 2,
        DecaffeinatedCoffeeType = 3,
        ChocolateType = 4,
        MilkType = 5,
        SolubleTeaType = 6,
        EspressoType = 7,
        ColdWater1Type = 8,
        ColdWater2Type = 9,
        Coffee1Type = 10,
        Coffee2Type = 11,
        PotageType = 12,
        BarleyType = 13,
        ConsomeType = 14,
        PoleomType = 15,
        HotWaterType = 16,
        ZodezArevType = 17,
        ZodezArevCoffeeType = 18,
        AlternativeType = 19,
        PureHotType = 20,
        ColdStillType = 21,
        ColdSparklingType = 22,
        ColdChocolateType = 23,
        ColdPowder1Type = 24,
        ColdPowder2Type = 25,
        ColdTeaType = 26,
        TeaNatureType = 27,
        SolubleCoffeeLyoType = 28,
        Prodfin1Type = 29,
        Prodfin2Type = 30,
        ManzanillaType = 31,
        SahlebType = 32,
        VanillicinaType = 33,
        Prodfin3Type = 34,
        Prodfin4Type = 35,
        Prodfin5Type = 36,
        SolubleEspressoCoffeeType = 37,
        CoffeeZodezArevType = 38,
        SugarSiropType = 39,
        FlavorsType = 40,
        VanillaCoffeeType = 41,
        SoupType = 42,
        MacaroonCappuccinoType = 43,
        CappuccinoType = 44,
        TeaBrewerType = 45,
        MilkSteamType = 46,
        MilkSteamCleaningType = 47,
        EspressoDropCoffeeDoseType = 48,
        EspressoBrewerRoundype = 49,
        EspressoBrewerCleanWithDropType = 50,
        // Stands apart from the run that ends at 50. A loop from the first to the last enumerator
        // would pass 204 values, 51 to 254, that have no name.
        PowderCalibrationWaterType = 255
    };
    Q_ENUM(WaterType)

    AbstractPreparationStep(PreparationStepType type, QObject *parent = nullptr);
    AbstractPreparationStep(PreparationStepType type, Pump const *pump, QObject *parent = nullptr);
    AbstractPreparationStep(PreparationStepType type, Pump const *pump, bool isCleaningStep, QObject *parent = nullptr);
    // Takes a pointer to the source because a QObject has no copy constructor; the new step gets
    // its own parent.
    AbstractPreparationStep(AbstractPreparationStep const *other, QObject *parent = nullptr);
    ~AbstractPreparationStep() override;

    static QString typeToString(PreparationStepType type);
    static PreparationStepType typeFromString(QString const &text);
    Q_INVOKABLE static QString doseUnityToString(WaterDoseUnity unity);
    static QString waterTypeToString(WaterType type);
    // Counterpart of waterTypeToString; the text overload of setWaterType relies on it.
    static WaterType waterTypeFromString(QString const &text);

    QString description() const { return m_description; }
    bool isEnabled() const { return m_isEnabled; }
    AbstractIngredient::IngredientType acceptedIngredientType() const { return m_acceptedIngredientType; }
    QString readableAcceptedIngredientType() const
    {
        return AbstractIngredient::typeToString(m_acceptedIngredientType);
    }
    bool allowWater() const { return m_allowWater; }
    PreparationStepType type() const { return m_type; }
    QString readableType() const { return typeToString(m_type); }
    // Null when no pump was set and also after the pump object was destroyed, so callers have to
    // check the result before using it.
    Pump const *pump() const { return m_pPump.data(); }
    InputsOutputs::LogicalPumpId pumpLogicalId() const;
    int initialDelay() const { return m_initialDelay; }
    bool isCleaningStep() const { return m_isCleaningStep; }
    WaterType waterType() const { return m_waterType; }
    QString readableWaterType() const { return waterTypeToString(m_waterType); }
    // Hands out the address of a member. The pointer stays the same for the life of the step,
    // which is why the property is CONSTANT although the values inside change; callers must
    // neither delete it nor keep it longer than the step.
    Water *water() { return &m_water; }
    Water const *water() const { return &m_water; }
    bool hasWater() const;
    int maxIngredientCount() const { return m_maxIngredientCount; }
    // Returns a copy, so the caller can go through the ids while the step's own list is changed or
    // cleared.
    QList<int> ingredientsIdsToRemove() const { return m_ingredientsIdsToRemove; }
    // To be called once the ids have been dealt with; otherwise the next read returns the same ids
    // again.
    void clearIngredientsIdsToRemove() { m_ingredientsIdsToRemove.clear(); }
    // The reference points into the step and is valid only as long as the step lives. An empty
    // optional means that no uuid is set, which differs from a uuid with empty text.
    std::optional<QString> const &uuidOpt() const { return m_uuid; }
    void setUuid(std::optional<QString> const &uuid);

    void setDescription(QString const &description);
    void setEnabled(bool enabled);
    void setWaterType(WaterType type);
    // Converts and then uses the enum overload, so both ways of setting the type share one path.
    void setWaterType(QString const &text) { setWaterType(waterTypeFromString(text)); }
    void setInitialDelay(int delay);
    void setType(PreparationStepType type);
    void setPump(Pump const *pump);
    bool setWater(int dose, int speed);
    void resetWater() { m_water.reset(); }
    void setAcceptedIngredientType(AbstractIngredient::IngredientType type) { m_acceptedIngredientType = type; }
    // Lowering the limit does not remove ingredients. With a limit of 2 and 3 ingredients present,
    // pumpAndCountValid answers false until one is taken out.
    void setMaxIngredientCount(int count) { m_maxIngredientCount = count; }
    void setStatus(DatabaseObject::Status status) override;

    bool addIngredient(AbstractIngredient *ingredient);
    bool addIngredient(AbstractIngredient::IngredientType type);
    bool addIngredient();
    [[nodiscard]] Q_INVOKABLE bool deleteIngredient(int index);
    // The list is a copy but its pointers are shared: adding to the result leaves the step
    // unchanged, while editing an ingredient through it changes the step's own ingredient.
    QList<AbstractIngredient *> ingredients() const { return m_ingredients; }
    QList<AbstractIngredient const *> ingredientsConst() const;
    int ingredientsCount() const { return m_ingredients.count(); }
    QQmlListProperty<AbstractIngredient> ingredientsListProperty();
    AbstractIngredient::IngredientType ingredientTypeAt(int index) const;
    bool hasIngredient() const;
    bool canAddIngredient() const;
    AbstractIngredient *firstIngredient() const;
    int firstIngredientDose() const;
    Q_INVOKABLE float maxIngredientDose() const;
    Q_INVOKABLE float minIngredientDose() const;

    bool isColdWater() const;
    bool isPumpBoilerEspresso() const;
    bool isRightOutlet() const;
    bool isEspresso() const;
    bool isTeaBrewer() const { return m_type == TeaBrewerPreparation; }
    bool isDrySugar() const { return m_type == DrySugarPreparation; }
    bool isSyrup() const { return m_type == SyrupPreparation; }
    bool isTossani() const { return m_type == EspressoTossaniPreparation; }
    // Tests for the one excluded kind, so a newly added kind is adjustable unless it is named
    // here.
    Q_INVOKABLE bool canAdjustWaterDose() const { return m_type != DrySugarPreparation; }
    bool canBeParallelized() const { return true; }
    // A step with cold water admits no partner beside it. As canBeParallelized is constantly true,
    // this is the condition of the pair that can refuse.
    bool canHaveParallelStep() const { return !isColdWater(); }
    Q_INVOKABLE int pumpNozzleMaxSpeedAvailable() const;
    Q_INVOKABLE int pumpNozzleMinSpeedAvailable() const;
    // Adds the two parts as if they ran one after the other: water 8 and powder 3 give 11. Both
    // parts are virtual, so a kind adjusts the total by overriding a part.
    int duration() const { return waterDuration() + powderDuration(); }
    bool isValidForLayout() const;
    QString color() const;
    bool isBlockingForSelection() const;

public slots:
    // These are slots so that they can also be invoked by name; such a call still reaches the
    // override of the actual kind.
    virtual bool isValid() const;
    // The minimum a kind can ask for. An override that tightens it also tightens
    // pumpAndCountValid, which calls it.
    virtual bool isPumpValid() const { return !m_pPump.isNull(); }
    virtual int waterDuration() const;
    virtual int powderDuration() const;
    virtual QString print() const;
    virtual QList<FailureCommonList::FailureID> possibleFailures() const;
    // The base takes one unit of dose as one unit of volume, so a dose of 120 is a volume of 120.
    // A kind with another unit has to override this together with setDoseFromVolume and
    // maxVolume_ml, or a volume that is set and read back comes out different.
    virtual int volume() const { return m_water.dose(); }
    virtual int maxVolume_ml() const { return maxWaterDose(); }
    virtual void setDoseFromVolume(int volume) { m_water.setDose(volume); }
    // maxVolume_ml calls this virtually: a kind that lowers the limit to 300 gets a largest volume
    // of 300 without a second override.
    virtual int maxWaterDose() const { return 1000; }
    virtual bool hasWaterSpeed() const = 0;
    virtual WaterDoseUnity doseUnity() const { return SIUnityDose; }
    virtual int flowSpeed() const;

    void onWaterValueChanged();
    void onStepDescriptionChanged();
    void onIngredientStatusChanged(DatabaseObject::Status status);

signals:
    void descriptionChanged();
    void hasWaterChanged();
    void waterTypeChanged();
    void acceptedIngredientTypeChanged();
    // Also the notifier of color, so bindings to the color are read again when the ingredients
    // change.
    void ingredientsChanged();
    void isEnabledChanged();
    void initialDelayChanged();
    // Notifies the properties derived from the pump as well: its logical id, the boiler, outlet
    // and cold water flags, and hasWaterSpeed. Without this signal after a pump change, QML keeps
    // showing the old pump's answers.
    void pumpChanged();
    void volumeChanged();
    void isValidChanged();
    // Covers readableType, maxIngredientCount and doseUnity too, since these depend on the kind.
    void typeChanged();
    void canisterIdChanged();

protected:
    // A valid pump and no more ingredients than the kind admits.
    bool pumpAndCountValid() const { return isPumpValid() && ingredientsCount() <= maxIngredientCount(); }
    // The same, after the validity log line of the dry-sugar and syrup kinds.
    bool loggedPumpAndCountValid(char const *caller) const;
    // The kinds' defaults.
    void setAllowWater(bool allow) { m_allowWater = allow; }
    void setMaxIngredientDoseBase(float base) { m_maxIngredientDoseBase = base; }
    // The machine's calibrated flow speed of a speed type, truncated; 10 without a machine or a calibration.
    static int machineFlowSpeed(int speedType);
    // The machine's hydraulic circuit allows a water speed.
    static bool circuitHasWaterSpeed();
    // The failures of the pump's boiler, and of its pump and mixer outputs.
    QList<FailureCommonList::FailureID> boilerFailures() const;
    QList<FailureCommonList::FailureID> pumpOutputFailures() const;
    // The plain water flow: the water speed / 10 with a speed, else fallback.
    int flowFromWaterSpeed() const;
    // The flow of the instant and water-only kinds: the water speed, a cold pump's calibration, or the machine's
    // calibrated flow of the speed type.
    int pumpFlowSpeed(int speedType) const;

private:
    void init(PreparationStepType type);
    void setWaterValues(int dose, int speed);

    QString m_description;
    bool m_isEnabled = true;
    AbstractIngredient::IngredientType m_acceptedIngredientType = AbstractIngredient::Invalid;
    bool m_allowWater = true;
    PreparationStepType m_type = InvalidPreparation;
    // Does not own the pump. The guarded pointer turns null when the pump is destroyed, after
    // which the default isPumpValid answers false instead of leaving a dangling pointer behind.
    QPointer<Pump const> m_pPump;
    QList<AbstractIngredient *> m_ingredients;
    int m_initialDelay = 0;
    // Stays at 100 unless a kind replaces it through setMaxIngredientDoseBase.
    float m_maxIngredientDoseBase = 100.0f;
    bool m_isCleaningStep = false;
    WaterType m_waterType = FreeWaterType;
    // Held by value, so it exists as long as the step does and water() never returns null.
    Water m_water;
    // Three is the starting limit; setMaxIngredientCount replaces it for kinds that admit another
    // number.
    int m_maxIngredientCount = 3;
    QList<int> m_ingredientsIdsToRemove;
    std::optional<QString> m_uuid;
};
