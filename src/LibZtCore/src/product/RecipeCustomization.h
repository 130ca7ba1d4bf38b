/*
 * Presents one adjustable recipe parameter to QML and C++ as steps addressed by index. The
 * default, forced, hundred-percent and current positions are kept apart as plain ints, and
 * getValuefromIndex turns the default and the hundred-percent position into a float. The
 * customization type decides what may be edited, since isModifiable and isFixedTemplate both test
 * it for InstantPowderStrength. Two prices sit beside the steps, one stored as float and one as
 * int, with getters for either form. Some inline setters store their value without a signal, so a
 * view learns of such a change by reading again.
 */
#pragma once

#include "product/CustomizationChoice.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace core::product {
// A forward declaration is enough here because the adapter appears as a const reference in a
// function declaration; code that uses its members needs the full definition.
class CostVariationAdapter;
}

// One parameter of a recipe the customer may change: its steps, default and hundred-percent step, the price of a
// step, and the row of choices the customer interface shows with the selected one.
class ZTCORE_EXPORT RecipeCustomization : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY translatedNameChanged)
    Q_PROPERTY(QString imageSource READ imageSource CONSTANT)
    Q_PROPERTY(CustomizationType type READ type CONSTANT)
    Q_PROPERTY(IconType iconType READ iconType NOTIFY dataChanged)
    Q_PROPERTY(QString iconTypeToString READ iconTypeToString NOTIFY dataChanged)
    Q_PROPERTY(Parameter parameter READ parameter WRITE setParameter NOTIFY parameterChanged)
    Q_PROPERTY(int defaultValue READ defaultValue WRITE setDefaultValue NOTIFY defaultValueChanged)
    Q_PROPERTY(int forcedIndex READ forcedIndex WRITE setForcedIndex NOTIFY forcedIndexChanged)
    Q_PROPERTY(
        int hundredPercentIndex READ hundredPercentIndex WRITE setHundredPercentIndex NOTIFY hundredPercentIndexChanged)
    Q_PROPERTY(int stepsCount READ stepsCount WRITE setStepsCount NOTIFY stepsCountChanged)
    Q_PROPERTY(int isStepsCountSettable READ isStepsCountSettableInt CONSTANT)
    Q_PROPERTY(int dose READ dose WRITE setDose NOTIFY dataChanged)
    Q_PROPERTY(float costVariation READ costVariation WRITE setCostVariation NOTIFY costVariationChanged)
    Q_PROPERTY(
        float lineCostVariation READ lineCostVariation WRITE setLineCostVariation NOTIFY lineCostVariationChanged)
    Q_PROPERTY(float customizationValue READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY isAvailableChanged)
    Q_PROPERTY(int currentChoiceIndex READ currentChoiceIndex NOTIFY currentChoiceIndex)
    Q_PROPERTY(QQmlListProperty<CustomizationChoice> customizationChoices READ customizationChoices NOTIFY
            customizationChoicesChanged)
    Q_PROPERTY(bool isFixedTemplate READ isFixedTemplate CONSTANT)
    Q_PROPERTY(bool isModifiable READ isModifiable CONSTANT)
    Q_PROPERTY(int sliderType READ sliderType WRITE setSliderType NOTIFY sliderTypeChanged)
    Q_PROPERTY(int alternativeColumn READ alternativeColumn WRITE setAlternativeColumn NOTIFY alternativeColumnChanged)
    Q_PROPERTY(QStringList sliderTypes READ sliderTypes NOTIFY sliderTypesChanged)
    Q_PROPERTY(QStringList sliderDefaultValue READ sliderDefaultValue NOTIFY sliderDefaultValueChanged)

public:
    // The values are written out and 3 is left free, so the position of an entry in the list does
    // not give its number. A new entry needs an explicit value too.
    enum CustomizationType : int
    {
        CoffeeStrength = 0,
        InstantPowderStrength = 1,
        Milk = 2,
        Sugar = 4,
        CoffeeWaterQuantity = 5,
        Chocolate = 6,
        // Not the number of entries: the values go on up to 26 after it. A loop from 0 to below
        // TypeCount would end at Chocolate and never reach Soup or the syrups.
        TypeCount = 7,
        Soup = 8,
        Tea = 9,
        InstantCoffee = 10,
        SyrupGeneric = 11,
        SyrupChoice = 12,
        SyrupVanilla = 13,
        SyrupCaramel = 14,
        SyrupHazelnut = 15,
        upsellingCustomizationPosition1 = 16,
        upsellingCustomizationPosition2 = 17,
        upsellingCustomizationPosition3 = 18,
        upsellingCustomizationLid = 19,
        Syrup1 = 20,
        Syrup2 = 21,
        CupSize = 22,
        NoCup = 23,
        CupType = 24,
        MilkFourSteps = 25,
        NoStirrer = 26,
        // 255 lies far above the last ordinary value, 26, so types can be added after NoStirrer
        // without meeting this marker.
        NoTypeCustomization = 255
    };
    // Q_ENUM lets QMetaEnum and QDebug print the enumerators by name, so renaming one also changes
    // such text and breaks QML that uses the old name.
    Q_ENUM(CustomizationType)

    enum CustomizationLevel : int
    {
        // The value is the number of levels itself, 2 or 3, and not a position counted from zero.
        TwoLevelCustomization = 2,
        ThreeLevelCustomization = 3
    };
    Q_ENUM(CustomizationLevel)

    enum SliderTypes : int
    {
        // The slider type is stored and passed as a plain int, so the compiler does not hold it to
        // these four values.
        PaperPlastic = 0,
        PlasticPaper = 1,
        SmallBig = 2,
        BigSmall = 3
    };
    Q_ENUM(SliderTypes)

    enum IconType : int
    {
        IconStrength = 0,
        IconSugar = 1,
        IconLevel = 2,
        IconMilk = 3,
        IconCoffeeStrength = 4
    };
    Q_ENUM(IconType)

    enum Parameter : int
    {
        DosageAdjustment = 0,
        WaterAdjustment = 1,
        PreparationStep = 2,
        Cup = 3,
        TotalQuantityAdjustment = 4,
        JugMultipleDrinks = 5
    };
    Q_ENUM(Parameter)

    // An empty customisation without type or steps, as QML declares one.
    explicit RecipeCustomization(QObject *parent = nullptr);
    // stepsCount, defaultValue and hundredPercentIndex are neighbouring ints, so a swapped pair
    // still compiles. The database id, the forced index and the dose have no argument here; their
    // member initialisers are -1, -1 and 0.
    RecipeCustomization(CustomizationType type, QString const &name, int stepsCount, int defaultValue,
        int hundredPercentIndex, float costVariation, int lineCostVariation, Parameter parameter, IconType iconType,
        int sliderType, int alternativeColumn, QObject *parent = nullptr);
    // Takes a pointer because a QObject has no copy constructor. A RecipeCustomization pointer
    // passed alone selects this overload and not the one taking a parent, since it matches more
    // closely than the conversion to QObject.
    RecipeCustomization(RecipeCustomization const *other, QObject *parent = nullptr);
    ~RecipeCustomization() override;

    static QString typeToString(CustomizationType type);
    static QString iconTypeToString(IconType type);
    QString iconTypeToString() const { return iconTypeToString(m_iconType); }

    bool isEnabled() const { return m_isEnabled; }
    bool isAvailable() const { return m_isAvailable; }
    bool isAdjustmentRequired() const { return m_isAdjustmentRequired; }
    int currentChoiceIndex() const { return m_currentChoiceIndex; }
    int stepsCount() const { return m_stepsCount; }
    int defaultValue() const { return m_defaultValue; }
    int forcedIndex() const { return m_forcedIndex; }
    int hundredPercentIndex() const { return m_hundredPercentIndex; }
    float costVariation() const { return m_costVariation; }
    // The QML property is a float while the member is an int. A float holds whole numbers exactly
    // up to 16777216, so lineCostVariationInt is the getter for exact arithmetic.
    float lineCostVariation() const { return float(m_lineCostVariation); }
    int lineCostVariationInt() const { return m_lineCostVariation; }
    CustomizationType type() const { return m_type; }
    IconType iconType() const { return m_iconType; }
    Parameter parameter() const { return m_parameter; }
    int dose() const { return m_dose; }
    int sliderType() const { return m_sliderType; }
    int alternativeColumn() const { return m_alternativeColumn; }
    // Returns a copy of the list but not of the choices: appending to the result leaves m_choices
    // alone, while a change made through one of the pointers reaches the same object that QML
    // shows.
    QList<CustomizationChoice *> choices() const { return m_choices; }
    QString imageSource() const { return QString(); }

    float value() const;
    // The default and the hundred-percent value both come from this one mapping, so a change to it
    // moves both.
    float getValuefromIndex(int index) const;
    float defaultValuefromIndexToChoice() const { return getValuefromIndex(m_defaultValue); }
    float hundredPercentValue() const { return getValuefromIndex(m_hundredPercentIndex); }
    QQmlListProperty<CustomizationChoice> customizationChoices();
    // The exact opposite of isModifiable: InstantPowderStrength gives false here and true there,
    // Milk gives true here and false there. Both tests must change together.
    bool isFixedTemplate() const { return m_type != InstantPowderStrength; }
    bool isModifiable() const { return m_type == InstantPowderStrength; }
    bool isStepsCountSettable() const;
    // The QML property is declared as int, so the bool is handed over as 1 or 0.
    int isStepsCountSettableInt() const { return isStepsCountSettable() ? 1 : 0; }
    QList<int> stepsCountsAvailable() const;
    QStringList sliderTypes() const;
    QStringList sliderDefaultValue() const;
    Q_INVOKABLE QVariantList alternativeColumnsModel(int currentCol) const;
    int priceModificationForValue(core::product::CostVariationAdapter const &adapter, int index, float value) const;

    void setName(QString const &name);
    void setIsEnabled(bool enabled);
    void setIsAvailable(bool available);
    void setIsAdjustmentRequired(bool required) { m_isAdjustmentRequired = required; }
    // The optional universal identifier stored with the customisation.
    std::optional<QString> const &uuid() const { return m_uuid; }
    // std::nullopt removes the identifier, whereas an empty string still counts as a stored one.
    void setUuid(std::optional<QString> const &uuid) { m_uuid = uuid; }
    void setCostVariation(float variation);
    // Takes a float to match the property, but the int member cannot keep a fraction.
    void setLineCostVariation(float variation);
    void setDose(int dose);
    void setSliderType(int sliderType);
    void setAlternativeColumn(int column);
    void setParameter(Parameter parameter);
    void setDefaultValue(int index);
    void setForcedIndex(int index);
    void setStepsCount(int count);
    void setValue(float newValue);
    void setCurrentChoiceIndex(int index);
    // Scales the stored price in place, so calls add up: a factor of 0.5 applied twice turns 100
    // into 25. The line price stays as it is, and costVariationChanged is not emitted.
    void applyPriceFactor(float factor) { m_costVariation *= factor; }
    void updateCustomizationChoices();
    void clearChoices();

public slots:
    int dbId() const { return m_dbId; }
    void setDbId(int dbId) { m_dbId = dbId; }
    QString name() const { return m_name; }
    QString translatedName() const;
    // The cast cuts towards zero: 12.9 gives 12 and -12.9 gives -12.
    int costVariationInt() const { return int(m_costVariation); }
    void setIconType(RecipeCustomization::IconType iconType);
    // Casts without a range check and hands over to the enum overload, so the caller must keep the
    // number within 0 to 4.
    void setIconType(int iconType) { setIconType(static_cast<IconType>(iconType)); }
    void setHundredPercentIndex(int index);

signals:
    void isEnabledChanged(bool enabled);
    void nameChanged(QString const &name);
    void translatedNameChanged();
    void parameterChanged();
    void defaultValueChanged(int index);
    void forcedIndexChanged();
    void hundredPercentIndexChanged(int index);
    void stepsCountChanged(int count);
    void costVariationChanged(float variation);
    void lineCostVariationChanged(float variation);
    void valueChanged(int value);
    void isAvailableChanged(bool available);
    void choicesLabelsChanged();
    void customizationChoicesChanged();
    // Shares its name with the getter, so a connection by function pointer must pick the overload,
    // for example with qOverload<int>.
    void currentChoiceIndex(int index);
    void dataChanged();
    void sliderTypeChanged();
    void alternativeColumnChanged();
    void sliderTypesChanged();
    void sliderDefaultValueChanged();

private:
    void finishConstruction();
    void selectChoice(int index, char const *caller);
    // The hundred-percent index without a rebuild, announced when it changes.
    void storeHundredPercentIndex(int index);
    void announceHundredPercentIndex();

    int m_dbId = -1;
    std::optional<QString> m_uuid;
    bool m_isEnabled = true;
    bool m_isAvailable = true;
    bool m_isAdjustmentRequired = false;
    int m_currentChoiceIndex = -1;
    // The members without an initialiser, such as this one, the type and the prices, have no
    // defined value until a constructor sets them; a new constructor must do the same.
    int m_stepsCount;
    int m_defaultValue;
    // -1 stands until an index is stored, so a reader must expect it and not use it as a list
    // position unchecked.
    int m_forcedIndex = -1;
    int m_hundredPercentIndex;
    float m_costVariation;
    int m_lineCostVariation;
    QString m_name;
    // QML reads the type and the two flags derived from it as CONSTANT properties, which have no
    // change signal. Changing this member later would leave bindings on the old value.
    CustomizationType m_type;
    IconType m_iconType;
    Parameter m_parameter;
    QList<CustomizationChoice *> m_choices;
    int m_dose = 0;
    int m_sliderType;
    int m_alternativeColumn;
};
