/*
 * Keeps a beverage in two parallel structures: a list of preparation steps, and a list of sequence
 * entries whose previous pointers say which step follows which. Content questions go through
 * finders that give null when nothing matches, and the simple contains and canAdd answers are
 * derived from them. Derived values reach QML as properties tied to change signals, so a binding
 * refreshes only when the matching signal is emitted. Customisations and their adjustments sit
 * beside the steps and are applied from another recipe that is only read. Removed items stay
 * recorded until clearRemovals(), so a save can still find them.
 */
#pragma once

#include "FailureCommonList.h"
#include "product/Product.h"
#include "product/ProductListItem.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/SequenceStep.h"
#include "ztcore_export.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QQmlListProperty>
#include <QStringList>
#include <QUrl>

#include <optional>

// Only pointers to these types, or list wrappers around them, appear below, so declarations are
// enough here. A source file that dereferences one must include its header.
class AbstractCustomizationAdjustment;
class Configuration;
class CupType;
class InstantPreparationStep;
class NutritionalInformation;
class PowderDosageAdjustment;
class PreparationStepAdjustment;
class RecipeCustomization;
class WaterDosageAdjustment;

// How one beverage is made: cup options, the step sequence (steps follow one another or run in parallel),
// the customisations a customer may choose and the dose adjustments they drive.
class ZTCORE_EXPORT Recipe : public ProductListItem
{
    Q_OBJECT
    Q_PROPERTY(bool hasCup READ hasCup WRITE setHasCup NOTIFY hasCupChanged)
    Q_PROPERTY(CupTypeEnum cupType READ cupType WRITE setCupType NOTIFY cupTypeChanged)
    Q_PROPERTY(Product::CupToDropFromTurretEnum cupDropFromTurret READ cupDropFromTurret WRITE setCupDropFromTurret
            NOTIFY cupDropFromTurretChanged)
    Q_PROPERTY(QUrl logoUrl READ logoUrl CONSTANT)
    Q_PROPERTY(QList<QUrl> logoUrlList READ logoUrlList CONSTANT)
    Q_PROPERTY(bool containsEspressoStep READ containsEspressoStep CONSTANT)
    Q_PROPERTY(int volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool hasStirrer READ hasStirrer WRITE setHasStirrer NOTIFY hasStirrerChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)
    Q_PROPERTY(bool isValidForLayout READ isValidForLayout NOTIFY isValidChanged)
    Q_PROPERTY(int dripTimeCS READ dripTimeCS WRITE setDripTimeCS NOTIFY dripTimeCSChanged)
    Q_PROPERTY(int minDrippingTime READ minDrippingTime NOTIFY stepsChanged)
    Q_PROPERTY(bool canAddStep READ canAddStep NOTIFY stepsChanged)
    Q_PROPERTY(bool canAddCoffeeStep READ canAddCoffeeStep NOTIFY stepsChanged)
    Q_PROPERTY(bool canAddTeaBrewerStep READ canAddTeaBrewerStep NOTIFY stepsChanged)
    Q_PROPERTY(bool canAddDrySugarStep READ canAddDrySugarStep NOTIFY stepsChanged)
    Q_PROPERTY(bool canAddSyrupStep READ canAddSyrupStep NOTIFY stepsChanged)
    Q_PROPERTY(bool isUsed READ isUsed NOTIFY isUsedChanged)
    Q_PROPERTY(QStringList ingredientList READ ingredientList NOTIFY ingredientStringListChanged)
    Q_PROPERTY(QString canisterProductIngredients READ canisterProductIngredients NOTIFY ingredientsChanged)
    Q_PROPERTY(QString canisterProductAllergenics READ canisterProductAllergenics NOTIFY allergenicsChanged)
    Q_PROPERTY(QStringList stepNames READ stepNames NOTIFY stepsChanged)
    Q_PROPERTY(QQmlListProperty<AbstractPreparationStep> steps READ stepsListProperty NOTIFY stepsChanged)
    Q_PROPERTY(QQmlListProperty<AbstractIngredient> ingredients READ ingredientsListProperty NOTIFY ingredientsChanged)
    Q_PROPERTY(QQmlListProperty<RecipeCustomization> customizations READ customizationsListProperty NOTIFY
            customizationsChanged)
    Q_PROPERTY(QQmlListProperty<AbstractCustomizationAdjustment> displayedAdjustments READ
            displayedAdjustmentsListProperty NOTIFY displayedAdjustmentsChanged)
    Q_PROPERTY(QStringList allergenics READ allergenics NOTIFY allergenicsChanged)
    Q_PROPERTY(QQmlListProperty<NutritionalInformation> nutritionalInformation READ nutritionalInformationListProperty
            NOTIFY nutritionalInformationChanged)
    Q_PROPERTY(QString ingredientsListString READ ingredientsListString NOTIFY ingredientsListStringChanged)
    Q_PROPERTY(QString allergenicsListString READ allergenicsListString NOTIFY allergenicsListStringChanged)
    Q_PROPERTY(QStringList instantListNameOfCanistersNeeded READ instantListNameOfCanistersNeeded NOTIFY stepsChanged)
    Q_PROPERTY(int erogationTime READ erogationTime NOTIFY volumeChanged)
    Q_PROPERTY(bool hasDryPowder READ hasDryPowder NOTIFY hasDryPowderChanged)
    Q_PROPERTY(bool ownCup READ ownCup WRITE setOwnCup NOTIFY ownCupChanged)
    Q_PROPERTY(int multicupColumn READ multicupColumn WRITE setMulticupColumn NOTIFY multicupColumnChanged)
    Q_PROPERTY(bool avoidCrossContamination READ avoidCrossContamination WRITE setAvoidCrossContamination NOTIFY
            avoidCrossContaminationChanged)

public:
    // The values are written out, so inserting an enumerator does not silently renumber the
    // others. A number read from elsewhere must be cast, since int does not convert to an enum by
    // itself.
    enum CupTypeEnum
    {
        SmallCup = 0,
        MediumCup = 1,
        BigCup = 2,
        MediumCup9 = 3
    };
    // Has to follow the enum it names; it makes the enumerators visible to QML and to Qt's
    // meta-object system.
    Q_ENUM(CupTypeEnum)

    enum Roles
    {
        // Numbering starts at 0 and so shares values with Qt's built-in roles: IdRole equals
        // Qt::DisplayRole, NameRole equals Qt::DecorationRole and TranslatedNameRole equals
        // Qt::EditRole. A view that asks for its default display text therefore asks with the
        // number of IdRole.
        IdRole = 0,
        NameRole = 1,
        TranslatedNameRole = 2,
        HasCupRole = 3,
        CupTypeRole = 4,
        HasStirrerRole = 5,
        IsValidRole = 6,
        IsValidForLayoutRole = 7,
        DripTimeCSRole = 8,
        VolumeRole = 9,
        CanAddStepRole = 10,
        IsUsedRole = 11,
        IngredientsListStringRole = 12,
        IngredientsRole = 13,
        ErogationTimeRole = 14,
        StatusRole = 15,
        ReadableStatusRole = 16,
        ContainsFBStepRole = 17,
        CupDropFromTurretRole = 18,
        OwnCupRole = 19,
        MulticupColumnRole = 20
    };
    Q_ENUM(Roles)

    explicit Recipe(QObject *parent = nullptr);
    Recipe(QString const &name, bool hasCup, bool hasStirrer, int dripTimeCS, CupTypeEnum cupType,
        Product::CupToDropFromTurretEnum cupDropFromTurret, bool ownCup, QObject *parent = nullptr);
    // Not a C++ copy constructor, which QObject forbids, but a constructor that takes a source
    // pointer. Passing a lone non-const Recipe pointer selects this overload rather than the
    // parent one, because it is the closer match; name the parent explicitly when that is what is
    // meant.
    Recipe(Recipe const *other, QObject *parent = nullptr);
    ~Recipe() override;

    // List item
    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;
    QString translationRule() const override { return QStringLiteral("$User:Recipe"); }
    bool setName(QString const &name) override;

    // Cup options and flags
    bool hasCup() const { return m_hasCup; }
    bool hasStirrer() const { return m_hasStirrer; }
    bool hasToDropDrySugar() const { return m_hasToDropDrySugar; }
    CupTypeEnum cupType() const { return m_cupType; }
    Product::CupToDropFromTurretEnum cupDropFromTurret() const { return m_cupDropFromTurret; }
    int dripTimeCS() const { return m_dripTimeCS; }
    QUrl logoUrl() const { return m_logoUrl; }
    QList<QUrl> logoUrlList() const { return m_logoUrlList; }
    bool forceStatusToNew() const { return forceNewStatus(); }
    bool isUsed() const { return m_isUsed; }
    bool hasToMoveCupHolder() const { return m_hasToMoveCupHolder; }
    QList<int> deletedStepIds() const { return m_deletedStepIds; }
    // What the next save removes besides the deleted steps: adjustments to delete, customisations to unlink.
    QList<AbstractCustomizationAdjustment *> removedAdjustments() const { return m_removedAdjustments; }
    // The list is a copy but its pointers are not: they refer to the same objects the recipe
    // recorded, which must therefore stay alive until the removals are cleared.
    QList<RecipeCustomization *> removedCustomizations() const { return m_removedCustomizations; }
    // Forgets every recorded removal (steps, their ingredients, adjustments, customisations) once stored.
    void clearRemovals();
    bool ownCup() const { return m_ownCup; }
    int multicupColumn() const { return m_multicupColumn; }
    // Read-only for callers: unlike multicupColumn(), it has no setter in this class.
    int currentMulticupColumn() const { return m_currentMulticupColumn; }
    bool avoidCrossContamination() const { return m_avoidCrossContamination; }
    // An empty optional means no identifier at all, which differs from an optional that holds an
    // empty string. Test has_value() before reading it.
    std::optional<QString> uuid() const { return m_uuid; }
    QStringList ingredientList() const { return m_ingredientList; }
    QStringList allergenics() const { return m_allergenics; }
    QString canisterProductIngredients() const { return m_canisterProductIngredients; }
    QString canisterProductAllergenics() const { return m_canisterProductAllergenics; }

    // Where a setter is also a property's WRITE function, the property system ignores its bool
    // result. Code that needs the result must call the method directly.
    bool setHasCup(bool value);
    bool setCupType(CupTypeEnum value);
    bool setCupDropFromTurret(Product::CupToDropFromTurretEnum value);
    bool setHasStirrer(bool value);
    bool setDripTimeCS(int value);
    bool setOwnCup(bool value);
    bool setMulticupColumn(int value);
    bool setAvoidCrossContamination(bool value);
    // The isUsed property has no WRITE function, so QML can read the flag but only C++ code can
    // set it.
    bool setIsUsed(bool value);
    // Assigns the member and nothing more. The logoUrl property is declared CONSTANT, so a QML
    // binding that has already read it is not evaluated again after this call.
    void setLogoUrl(QUrl const &url) { m_logoUrl = url; }
    void setLogoUrlList(QList<QUrl> const &urls);
    // A plain assignment: no signal is emitted and the object's status is untouched, unlike what a
    // caller may expect from a property setter. The same holds for the dry sugar flag below.
    void setHasToMoveCupHolder(bool value) { m_hasToMoveCupHolder = value; }
    void setHasToDropDrySugar(bool value) { m_hasToDropDrySugar = value; }
    void setForceStatusToNew(bool value);
    void setUuid(std::optional<QString> const &uuid) { m_uuid = uuid; }
    void setStatus(DatabaseObject::Status status) override;

    // Whole object
    [[nodiscard]] bool copy(Recipe const *other, bool keepIds);
    void clear();
    void deleteSequence();
    void deleteCustomizations();
    void deleteAdjustments();
    void deleteNutritionalInformation();

    // Sequence queries
    QList<SequenceStep *> sequence() const { return m_sequence; }
    // Counts sequence entries, whereas preparationStepAt() indexes the separate step list. A loop
    // that uses this count as the bound for that method relies on both lists having the same
    // length.
    Q_INVOKABLE int stepCount() const { return m_sequence.count(); }
    SequenceStep const *sequenceStep(AbstractPreparationStep const *step) const;
    // Hands out a writable entry. Assigning its previous pointer rewires the sequence directly: if
    // B follows A and C follows B, setting C's previous to A makes B and C run in parallel.
    SequenceStep *sequenceStepNonConst(AbstractPreparationStep const *step) const;
    int sequenceIndexOf(AbstractPreparationStep const *step) const;
    // Takes a position in the list, while sequenceStepWithStep() takes a database id. Both are
    // plain ints, so the compiler cannot catch one passed for the other.
    SequenceStep const *sequenceStep(int index) const;
    SequenceStep const *sequenceStepWithStep(int stepDbId) const;
    QList<SequenceStep *> sequenceStepChildren(AbstractPreparationStep const *step) const;
    // Parallel entries are recognised by a shared previous entry, not by being neighbours in the
    // list. With B and C both following A, B and C are parallel to each other, and A is parallel
    // to neither.
    QList<SequenceStep *> parallelSteps(AbstractPreparationStep const *step) const;
    bool hasParallelStep(AbstractPreparationStep const *step) const;
    int sequenceParallelIndexOf(SequenceStep const *entry) const;
    // Returns a list of its own and, being const, cannot reorder m_sequence. Use it where the
    // links matter, since sequence() gives the entries simply as stored.
    QList<SequenceStep *> sequenceOrdered() const;
    // The method is const but the pointers it returns are not, so a caller can still change the
    // recipe's steps through them.
    QList<AbstractPreparationStep *> preparationStepsConst() const { return m_steps; }
    // Null for an index outside the list (QML may pass a stale one).
    Q_INVOKABLE AbstractPreparationStep *preparationStepAt(int index) const { return m_steps.value(index); }
    QStringList stepNames() const;
    AbstractPreparationStep *preparationStep(int id);
    AbstractPreparationStep const *preparationStepConst(int id) const;
    // Both conditions are needed: a recipe with id -1 and one step is not fake, and neither is one
    // with id 5 and no steps.
    Q_INVOKABLE bool isFake() const { return dbId() < 0 && m_sequence.isEmpty(); }

    // Step finders, in step order
    AbstractPreparationStep *firstStepOfType(AbstractPreparationStep::PreparationStepType type) const;
    bool containsPreparationStep(AbstractPreparationStep::PreparationStepType type) const
    {
        // Relies on the finder returning null when no step matches. Reporting absence in any other
        // way would break this test and the canAdd checks built on it.
        return firstStepOfType(type) != nullptr;
    }
    // Kept apart from the one-line finders below. Both containsEspressoStep() and
    // canAddCoffeeStep() rest on it, so changing what it matches also changes when a coffee step
    // may be added.
    AbstractPreparationStep *espressoStep() const;
    bool containsEspressoStep() const { return espressoStep() != nullptr; }
    bool containsTeaBrewerStep() const
    {
        return containsPreparationStep(AbstractPreparationStep::TeaBrewerPreparation);
    }
    bool containsEspressoTossaniStep() const
    {
        return containsPreparationStep(AbstractPreparationStep::EspressoTossaniPreparation);
    }
    AbstractPreparationStep *drySugarStep() const
    {
        return firstStepOfType(AbstractPreparationStep::DrySugarPreparation);
    }
    AbstractPreparationStep *syrupStep() const { return firstStepOfType(AbstractPreparationStep::SyrupPreparation); }
    AbstractPreparationStep *teaBrewerStep() const
    {
        return firstStepOfType(AbstractPreparationStep::TeaBrewerPreparation);
    }
    // Gives only the first instant step. A recipe may hold several, and code that has to treat
    // them all should use instantPreparationSteps().
    AbstractPreparationStep *instantStep() const
    {
        return firstStepOfType(AbstractPreparationStep::InstantPreparation);
    }
    bool lastStepIsEspresso() const;
    QList<InstantPreparationStep *> instantPreparationSteps() const;
    QList<AbstractIngredient *> ingredients() const;
    AbstractIngredient *firstIngredientOfType(AbstractIngredient::IngredientType type) const;
    // The two overloads differ only in the enum they take. A plain number fits neither without a
    // cast, and the cast decides whether the search goes by ingredient type or by canister.
    AbstractIngredient *firstIngredientOfType(Canister::LogicalCanisterId canisterId) const;
    bool containsIngredient(AbstractIngredient::IngredientType type) const
    {
        return firstIngredientOfType(type) != nullptr;
    }
    bool containsIngredient(Canister::LogicalCanisterId canisterId) const
    {
        return firstIngredientOfType(canisterId) != nullptr;
    }
    // The first step holding an ingredient of that canister.
    Q_INVOKABLE AbstractPreparationStep *stepForCanister(Canister::LogicalCanisterId canisterId) const;
    bool hasDryPowder() const;
    AbstractPreparationStep *dryPowder() const;

    // Sequence editing
    bool swapPreparationSteps(AbstractPreparationStep const *a, AbstractPreparationStep const *b);
    void parallelizePreparationSteps(AbstractPreparationStep const *a, AbstractPreparationStep const *b);
    void unparallelizePreparationSteps(AbstractPreparationStep const *a, AbstractPreparationStep const *b);
    // A caller that drops the result gets a compiler warning, so a failed deletion is not passed
    // over by accident.
    [[nodiscard]] bool deletePreparationStepAt(int index);
    void cleanSyrupSteps();
    void updateStepList();
    void updateWetSugarStepAvailability();
    AbstractPreparationStep *getWetSugarStepToRedistribiute() const;
    [[nodiscard]] bool copySteps(Recipe const *other, bool keepIds);
    [[nodiscard]] bool copySequenceStep(SequenceStep const *entry, bool keepIds);

    // Validity, volume and time
    bool isValid() const;
    bool isValidForLayout() const;
    bool isDosageValid(int thresholdPercentage) const;
    bool isIngredientDosageValid(AbstractIngredient const *ingredient, int thresholdPercentage) const;
    int maxPreparationSteps() const;
    // The limit is an argument, so a caller can test against a bound other than the recipe's own
    // maximum, which is what canAddStep() passes.
    bool canAddNewStep(int limit) const;
    bool canAddStep() const { return canAddNewStep(maxPreparationSteps()); }
    bool canAddCoffeeStep() const { return espressoStep() == nullptr; }
    // Allows a single dry sugar step; the tea brewer check below sets the same bound. These
    // methods only answer the question and add nothing themselves.
    bool canAddDrySugarStep() const { return !containsPreparationStep(AbstractPreparationStep::DrySugarPreparation); }
    bool canAddTeaBrewerStep() const { return !containsPreparationStep(AbstractPreparationStep::TeaBrewerPreparation); }
    int syrupStepInRecipe() const;
    // At most two syrup steps: with a count of 0 or 1 another may be added, with 2 the answer is
    // false.
    bool canAddSyrupStep() const { return syrupStepInRecipe() < 2; }
    Q_INVOKABLE bool containsEspressoStepFB() const;
    int volume() const;
    bool isHotWaterRecipe() const;
    bool isOnlyInstantRecipe() const;
    bool isColdWaterRecipe() const;
    bool isRecipeWithColdWaterPreparationSteps() const;
    bool isRightOutletRecipe() const;
    int minDrippingTime() const;
    int erogationTime() const;
    // Returns the stored list as it stands and recomputes nothing, so its content is as recent as
    // the last update.
    QList<FailureCommonList::FailureID> possibleFailures() const { return m_possibleFailures; }
    void updatePossibleFailures();
    QList<FailureCommonList::FailureID> possibleCupFailures() const;
    // A multicup failure that another column can take over for this recipe's cup.
    bool canHandleFailure(FailureCommonList::FailureID id) const;
    void appendPossibleFailures(FailureCommonList::FailureID id);
    void removePossibleFailures(FailureCommonList::FailureID id);
    // Turret (1 or 2) holding the small and the big cup: 2 unless turret 1's cup is the smaller (or bigger).
    int getSmallCup() const;
    int getBigCup() const;
    bool isSmallCupInError() const;
    bool isBigCupInError() const;
    CupType *cupTypeByTurret() const;
    // Being const, it cannot assign m_cupDropFromTurret despite the Set in its name. The turret
    // comes back as the result, and the caller has to act on it.
    Product::CupToDropFromTurretEnum checkSwitchCupAndSetCupForDrop() const;

    // Customisations and adjustments
    Q_INVOKABLE bool addCustomization(RecipeCustomization *customization);
    [[nodiscard]] Q_INVOKABLE bool removeCustomization(RecipeCustomization *customization);
    // The type is a plain int, as in customizationByType(), so no enum type checks the argument
    // and an unrelated number compiles too.
    Q_INVOKABLE void removeCustomizations(int type);
    void attachCustomization(RecipeCustomization *customization);
    void detachCustomization(RecipeCustomization *customization);
    Q_INVOKABLE RecipeCustomization *customizationByType(int type) const;
    QList<RecipeCustomization *> customizations() const { return m_customizations; }
    void resetRecipeCustomizations();
    void addCustomizationAdjustment(AbstractCustomizationAdjustment *adjustment);
    QList<AbstractCustomizationAdjustment *> adjustments() const { return m_adjustments; }
    QList<AbstractCustomizationAdjustment *> adjustmentsForCustomization(
        RecipeCustomization const *customization) const;
    QList<PowderDosageAdjustment const *> powderAdjustments() const;
    // Same kind of list as powderAdjustments(), but its elements can be changed through the
    // pointers. Prefer the const variant for reading.
    QList<PowderDosageAdjustment *> powderAdjustmentsNonConst() const;
    QList<WaterDosageAdjustment const *> waterAdjustments() const;
    QList<PreparationStepAdjustment const *> preparationStepAdjustments() const;
    bool isAdjustementValid(AbstractCustomizationAdjustment const *adjustment) const;
    QList<FailureCommonList::FailureID> possibleCustomizationFailures(
        AbstractCustomizationAdjustment const *adjustment) const;
    void updateAvailableCustomizations(QList<FailureCommonList::FailureID> const &activeFailures);
    // The source is const, so results are written to this recipe and the source keeps its own
    // doses.
    void applyCustomizations(Recipe const *source);
    // The dose to start from is supplied by the caller, separately from the ingredient that is to
    // be changed.
    void applyPowderCustomizationOnIngredient(
        AbstractIngredient *ingredient, AbstractPreparationStep const *step, int baseDose);
    void applyWaterCustomizationOnStep(AbstractPreparationStep *step, int baseWater);
    void applyWetSugarVariation();
    void applyStepAdjustmentsOnRecipe();
    void copyCustomizationsAndAdjustments(Recipe const *other, bool keepIds);

    // Nutrition, ingredient and allergen texts, from the canisters or, with the ingredients menu, from their
    // canister products.
    // New objects ordered by display index, which the caller owns; also fills the ingredient and allergen texts.
    QList<NutritionalInformation *> computeNutritionalInformation(bool flag);
    // The canister-product variant gives values per 100 ml when the flag is false, the canister variant when
    // it is true.
    void computeNutritionalInformationUsingCanisterProduct(AbstractIngredient const *ingredient,
        QMap<int, NutritionalInformation *> &totals, QStringList &ingredientNames, QStringList &allergens,
        bool flag) const;
    // Being const, it delivers its results through the reference arguments, which the caller
    // carries from one ingredient to the next. A QMap holds one value per key, so ingredients that
    // share a key share an entry, and iteration follows key order rather than insertion order.
    void computeNutritionalInformationUsingCanister(AbstractIngredient const *ingredient,
        QMap<int, NutritionalInformation *> &totals, QMap<QString, int> &ingredientDoses, QStringList &allergens,
        bool flag, int waterDose) const;
    void formatRecipeIngredients(QStringList const &ingredients);
    void formatRecipeAllergenics(QStringList const &allergenics);
    QString ingredientsListString() const;
    // Joins with an HTML line break, so the text needs a rich-text view. Two entries "Milk" and
    // "Soy" give "Milk<br>Soy"; a single entry has no separator and an empty list gives an empty
    // string.
    QString allergenicsListString() const { return m_allergenics.join(QStringLiteral("<br>")); }
    QList<NutritionalInformation *> nutritionalInformationList() const { return m_nutritionalInformation; }
    QList<int> instantListLogicalIdOfCanistersNeeded() const;
    QStringList instantListNameOfCanistersNeeded() const;
    // Collects the canisters' brand images.
    void setLogoImage();

    // A QQmlListProperty refers back to its owner instead of holding the elements, so the returned
    // value must not be used after the recipe is destroyed.
    QQmlListProperty<AbstractPreparationStep> stepsListProperty();
    QQmlListProperty<AbstractIngredient> ingredientsListProperty();
    QQmlListProperty<RecipeCustomization> customizationsListProperty();
    QQmlListProperty<AbstractCustomizationAdjustment> displayedAdjustmentsListProperty();
    QQmlListProperty<NutritionalInformation> nutritionalInformationListProperty();

public slots:
    bool addPreparationStep(AbstractPreparationStep *step);
    bool addPreparationStep(AbstractPreparationStep *step, AbstractPreparationStep *previous);
    // A null previous is an expected argument here, and the flag settles how that case is placed.
    // Slots can be called from QML, where the number of arguments selects the overload.
    bool addPreparationStep(
        AbstractPreparationStep *step, AbstractPreparationStep *previous, bool forceAtEndIfPreviousNull);
    // When this runs as a slot through a connection its result is lost and no compiler warning
    // appears, so call it directly where failure matters.
    [[nodiscard]] bool deletePreparationStep(AbstractPreparationStep *step);
    [[nodiscard]] bool deleteAllPreparationStepofType(int type);
    [[nodiscard]] bool deleteCustomizationAdjustment(AbstractCustomizationAdjustment *adjustment);
    void updateDisplayedAdjustments(RecipeCustomization const *customization);
    void updateDisplayedAdjustmentsForCustomizationAt(int index);
    void onStepStatusChanged(DatabaseObject::Status status);
    void onStepVolumeChanged();
    void onStepIngredientsChanged();
    void onCustomizationChanged();
    void invalidateIsValid();
    void onConfigurationChanged();
    void updateCupTypeQuantityAdjustment();
    void updateNutritionalInformation();
    // The logical id at that index of the instant steps' canisters; 0 when there are none.
    int canisterLogicalIdFromIndex(int index) const;

signals:
    void hasCupChanged();
    void cupTypeChanged();
    void cupDropFromTurretChanged();
    // Refreshes both volume and erogationTime in QML, as erogationTime has no signal of its own.
    void volumeChanged();
    void hasStirrerChanged();
    // Serves isValid and isValidForLayout together. This class stores no validity flag, so a
    // binding reads the answer again through the method once this is emitted.
    void isValidChanged();
    void dripTimeCSChanged();
    // The step list, the step names, the needed canister names, the minimum dripping time and the
    // canAdd properties all depend on this one signal. An edit to the sequence that does not emit
    // it leaves them stale in QML.
    void stepsChanged();
    void isUsedChanged();
    void ingredientsListStringChanged();
    void ingredientStringListChanged();
    // The joined text is built from the same m_allergenics as the allergenics property but has a
    // separate signal. A change of that list needs allergenicsChanged as well, or one of the two
    // bindings stays old.
    void allergenicsListStringChanged();
    // Covers the ingredient objects and the canister product text; the plain ingredient list is
    // announced by ingredientStringListChanged instead.
    void ingredientsChanged();
    void allergenicsChanged();
    void customizationsChanged();
    void displayedAdjustmentsChanged();
    void nutritionalInformationChanged();
    void hasDryPowderChanged();
    void ownCupChanged();
    void multicupColumnChanged();
    void avoidCrossContaminationChanged(bool value);
    // No property uses this as its notifier: hasDryPowder listens to hasDryPowderChanged, so
    // emitting this one does not refresh that binding.
    void dryPowderChanged();
    void adjustmentsChanged();

private:
    void init();
    // Following the links ends only if no entry can be reached from itself. If A followed B and B
    // followed A, neither would have a null previous, leaving no first entry to start from.
    void fillSequenceOrdered(SequenceStep *entry, QList<SequenceStep *> &ordered) const;
    QList<SequenceStep *> childrenOf(SequenceStep const *entry) const;
    // Every entry with its previous entry.
    QHash<SequenceStep *, SequenceStep *> currentLinks() const;
    // Gives every entry its previous entry from the links unless that makes a step follow itself.
    [[nodiscard]] bool applyLinks(QHash<SequenceStep *, SequenceStep *> const &links);
    void connectStep(AbstractPreparationStep *step);
    AbstractPreparationStep *copyStepByType(AbstractPreparationStep const *step);
    // The other recipe has steps, each of a kind that can be copied, with distinct ids (logged otherwise).
    bool stepsCopyable(Recipe const *other) const;
    static bool isCopyableStep(AbstractPreparationStep const *step);
    Configuration *activeConfiguration() const;
    double customizationFactor(float value, int deltaMin, int deltaMax) const;
    double totalQuantityFactor(AbstractCustomizationAdjustment const *adjustment, bool forWater);
    // The canisters of the instant steps, each once.
    QList<Canister *> instantCanistersNeeded() const;

    // SequenceStep is a plain struct without a QObject parent, so Qt's parent-child cleanup never
    // frees these entries. Relink every entry whose previous points at one before deleting it, or
    // a dangling pointer remains.
    QList<SequenceStep *> m_sequence;
    // The same steps are also reached through the step pointer of the sequence entries, so adding
    // or removing one has to keep both lists in agreement.
    QList<AbstractPreparationStep *> m_steps;
    // Mutable so that const methods can refill it. It holds bare pointers, so it must not outlive
    // a change to the ingredients it lists.
    mutable QList<AbstractIngredient *> m_ingredientsCache;
    QList<FailureCommonList::FailureID> m_possibleFailures;
    QList<AbstractCustomizationAdjustment *> m_adjustments;
    // Holds objects rather than ids, so a removed adjustment has to exist until clearRemovals()
    // has dropped it from here.
    QList<AbstractCustomizationAdjustment *> m_removedAdjustments;
    QList<AbstractCustomizationAdjustment *> m_displayedAdjustments;
    QList<RecipeCustomization *> m_customizations;
    QList<RecipeCustomization *> m_enabledCustomizations;
    QList<RecipeCustomization *> m_removedCustomizations;
    QList<QUrl> m_logoUrlList;
    QList<NutritionalInformation *> m_nutritionalInformation;
    QStringList m_ingredientList;
    QStringList m_allergenics;
    QString m_canisterProductIngredients;
    QString m_canisterProductAllergenics;
    bool m_hasCup = false;
    bool m_hasStirrer = false;
    // Starts true, as does m_hasToMoveCupHolder, while the other flags start false.
    bool m_hasToDropDrySugar = true;
    CupTypeEnum m_cupType = SmallCup;
    Product::CupToDropFromTurretEnum m_cupDropFromTurret = Product::CupFromTurret1;
    int m_dripTimeCS = 500;
    QUrl m_logoUrl;
    bool m_isUsed = false;
    bool m_hasToMoveCupHolder = true;
    // Ids are enough here, so the record stays usable after the step object itself is gone.
    QList<int> m_deletedStepIds;
    bool m_ownCup = false;
    // Stays -1 until a column is set, so check it before using it as an index.
    int m_multicupColumn = -1;
    int m_currentMulticupColumn = -1;
    bool m_avoidCrossContamination = false;
    std::optional<QString> m_uuid;
};
