/*
 * Declares a sellable drink as a QObject that QML can bind to: one recipe, the choices made on it,
 * the jug and cycle settings, and a row of upselling positions. Price and Executive line
 * calculations are split into small const steps that take the running value by reference and
 * change it in place, so they can be chained on one variable. Some steps also take a mode that
 * selects between the customer's current choices and the defaults. The recipe and the upselling
 * items are held through guarded pointers, which read as null once the object is deleted
 * elsewhere. Properties reach QML through the change signals, so a change made without its signal
 * leaves bindings stale.
 */
#pragma once

#include "product/AbstractUpsellingItem.h"
#include "product/Product.h"
#include "ztcore_export.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>
#include <QUrl>
#include <QVector>

class Recipe;
class RecipeCustomization;
class SyrupPreparationStep;
class SyrupUpsellingItem;

namespace core::product {
// Used only as a const reference below, so a forward declaration is enough; code that calls into
// the adapter needs its full definition.
class CostVariationAdapter;
}

// The product made from a recipe: it exposes the recipe's customisations, prices them for every payment
// protocol with the own-cup discount and the active upselling items, offers six upselling slots and the jug.
class ZTCORE_EXPORT Beverage : public Product
{
    Q_OBJECT
    Q_PROPERTY(QString jugPriceDisplayed READ jugPriceDisplayed NOTIFY jugPriceDisplayedChanged)
    Q_PROPERTY(Recipe *recipe READ recipe WRITE setRecipe NOTIFY recipeChanged)
    Q_PROPERTY(bool jugEnabled READ jugEnabled WRITE setJugEnabled NOTIFY jugEnabledChanged)
    Q_PROPERTY(bool jugActivated READ jugActivated WRITE setJugActivated NOTIFY jugActivatedChanged)
    Q_PROPERTY(bool dispenseLid READ dispenseLid WRITE setDispenseLid NOTIFY dispenseLidChanged)
    Q_PROPERTY(bool upsellingEnabled READ upsellingEnabled WRITE setUpsellingEnabled NOTIFY upsellingEnabledChanged)
    Q_PROPERTY(bool jugDefaultValue READ jugDefaultValue WRITE setJugDefaultValue NOTIFY jugDefaultValueChanged)
    Q_PROPERTY(QUrl logoUrl READ logoUrl NOTIFY recipeChanged)
    Q_PROPERTY(int maxNumberOfCycles READ maxNumberOfCycles WRITE setMaxNumberOfCycles NOTIFY maxNumberOfCyclesChanged)
    Q_PROPERTY(int minNumberOfCycles READ minNumberOfCycles WRITE setMinNumberOfCycles NOTIFY minNumberOfCyclesChanged)
    Q_PROPERTY(int defaultNumberOfCycles READ defaultNumberOfCycles WRITE setDefaultNumberOfCycles NOTIFY
            defaultNumberOfCyclesChanged)
    Q_PROPERTY(int currentNumberOfCycles READ currentNumberOfCycles WRITE setCurrentNumberOfCycles NOTIFY
            currentNumberOfCyclesChanged)
    Q_PROPERTY(int validRecipesCount READ validRecipesCount NOTIFY numberRecipesChanged)
    Q_PROPERTY(QQmlListProperty<AbstractUpsellingItem> upsellingList READ upsellingList NOTIFY upsellingChanged)
    Q_PROPERTY(DrinkQuantityDisplayModes drinkQuantityDisplayMode READ drinkQuantityDisplayMode WRITE
            setDrinkQuantityDisplayMode NOTIFY drinkQuantityDisplayModeChanged)
    Q_PROPERTY(
        int forcedDrinkQuantity READ forcedDrinkQuantity WRITE setForcedDrinkQuantity NOTIFY forcedDrinkQuantityChanged)

public:
    enum Roles
    {
        // Takes its number from the base class, while the roles after it are fixed numbers.
        // CustomRoles therefore has to stay outside 101 to 110, or two roles would share one
        // value.
        RecipeRole = CustomRoles,
        HasStopFeatureRole = 101,
        JugEnabledRole = 102,
        JugDefaultValueRole = 103,
        MinNumberOfCyclesRole = 104,
        MaxNumberOfCyclesRole = 105,
        DefaultNumberOfCyclesRole = 106,
        TranslatedNameRoleList = 107,
        UpsellingEnabledRole = 108,
        DrinkQuantityDisplayModesRole = 109,
        ForcedDrinkQuantityRole = 110
    };
    // Registers the enum with the meta-object system, so its names can be used from QML and turned
    // into text.
    Q_ENUM(Roles)

    enum DrinkQuantityDisplayModes
    {
        // Zero is this mode, but a new beverage starts with NotShown. A missing value read as 0 is
        // therefore not the same as the default.
        ShownAutomatically = 0,
        NotShown = 1,
        ShownEditable = 2
    };
    Q_ENUM(DrinkQuantityDisplayModes)

    enum UpsellingPattern
    {
        // The negative value keeps "no pattern chosen" apart from pattern 0, so test against this
        // name and not for zero.
        CoffeeToGoUpsellingNotSelected = -1,
        CoffeeToGoUpsellingWithOnlySnacks = 0,
        CoffeeToGoUpsellingWithOnlyLid = 1,
        CoffeeToGoUpsellingWithSnacksAndLid = 2
    };
    Q_ENUM(UpsellingPattern)

    // Which step of each customisation a price uses: the selected one or the default one.
    enum PriceCustomizationMode
    {
        CurrentChoiceMode = 0,
        DefaultChoiceMode = 1
    };

    // One of the six upselling positions and its item (empty for none).
    struct UpsellingLayoutItem
    {
        // Becomes null by itself when the item is deleted, while the position stays set; check the
        // item before using it.
        QPointer<AbstractUpsellingItem> item;
        // Slot numbers cannot be negative, so -1 marks a layout entry that has not been given a
        // position.
        int position = -1;
    };

    static constexpr int UpsellingSlots = 6;

    explicit Beverage(QObject *parent = nullptr);
    Beverage(QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent = nullptr);
    // Takes a pointer because a QObject cannot be copied by value. Overload resolution prefers
    // this constructor over the parent one when the single argument is a Beverage pointer, so new
    // Beverage(other) copies; to make a beverage the parent, cast it to QObject pointer first. A
    // bare nullptr argument is ambiguous between the two.
    Beverage(Beverage const *other, QObject *parent = nullptr);
    ~Beverage() override;

    using Product::copy;
    // Declaring this overload would hide the base class versions of copy, which is why they are
    // brought back in just above. The result must be checked: ignoring it gives a warning.
    [[nodiscard]] bool copy(Beverage const *other);

    // Roles
    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    ProductType productType() const override { return BeverageType; }
    QList<FailureCommonList::FailureID> possibleFailures() const override;
    void updatePossibleFailures() override;
    bool ignoreFailure(FailureCommonList::FailureID id) const override;
    void clear() override;
    // The default argument comes from the static type of the pointer used for the call, not from
    // the override that runs.
    QVector<int> menuIds(bool activeOnly = false) const override;
    bool isValid() const override;
    int erogationTime() const override;
    bool findInvalidString() override;
    int startingPrice() const override;
    int offlinePrice() const override;
    int ownCupDiscount() const override;
    bool hasMultipleProducts() const override;
    int itemNumberOffset() const override { return 0; }
    int normalVendPrice() const override;
    int cashlessBasePrice(BeveragePrice::Price::PaymentType paymentType) const override;
    bool possibleFailuresContainsThisId(FailureCommonList::FailureID id) const override;
    // Returns a status that the caller has to look at; the attribute makes the compiler warn when
    // it is dropped.
    [[nodiscard]] bool updateBasedOnBeverageLinkRecipe(BeverageLinkRecipe const *link, QList<VideoPlaylist *> const &playlists,
        QList<QObject *> const &recipes) override;

    // Recipe
    Recipe *recipe() const;
    bool setRecipe(Recipe *recipe);
    void deleteRecipe();
    // A recipe that is stored or has steps.
    bool hasRecipe() const;
    // At most one, as a beverage has a single recipe. A recipe that is neither stored nor has
    // steps counts as 0. The property is refreshed by numberRecipesChanged, so emit that whenever
    // the answer of hasRecipe changes.
    int validRecipesCount() const { return hasRecipe() ? 1 : 0; }
    bool usesRecipe(Recipe const *recipe) const;
    QUrl logoUrl() const;
    bool isHotWaterBeverage() const;
    bool isColdWaterBeverage() const;
    bool isBeverageWithColdWaterPreparationSteps() const;
    bool isRightOutletBeverage() const;

    // Customisations
    QList<RecipeCustomization const *> customizations() const;
    // Const on the beverage does not protect the customisations: the caller gets modifiable
    // pointers and can change choices, and with them the price.
    QList<RecipeCustomization *> customizationsNonConst() const;
    void addCustomization(RecipeCustomization *customization);
    RecipeCustomization *customizationById(int id) const;
    void resetRecipeCustomizations();
    // Takes the choices of another recipe's customisations, matched by database id.
    void applyRecipeCustomizations(Recipe const &other);
    // The price of one step of a customisation, in currency.
    Q_INVOKABLE int priceModificationForCustomization(RecipeCustomization *customization, int index, float value);
    int getNumOfCustomizationsCombinations() const;
    // The Executive lines the customisation choices can reach from the given lines, then the given lines.
    QList<int> checkExecutiveLinesWithCustomizations(QList<int> lines);

    // Price steps
    int calculateCustomizationsPriceModification(
        int base, core::product::CostVariationAdapter const &adapter, PriceCustomizationMode mode) const;
    // The price is both input and result: pass in the amount reached so far and read the adjusted
    // amount back from the same variable.
    void applyPriceCustomizations(int &price, PriceCustomizationMode mode) const;
    // Works on an Executive line number, not on an amount, so never pass a price here; both are
    // plain ints and the compiler cannot tell them apart.
    void applyPriceLineCustomization(int &line, PriceCustomizationMode mode) const;
    bool ownCupDiscountAvailable() const;
    void applyPriceOwnCupDiscount(int &price) const;
    void applyPriceLineOwnCupDiscount(int &line) const;

    // Jug and options
    bool jugEnabled() const { return m_jugEnabled; }
    bool jugActivated() const { return m_jugActivated; }
    bool upsellingEnabled() const { return m_upsellingEnabled; }
    bool dispenseLid() const { return m_dispenseLid; }
    // Not exposed as a property and without a change signal, so QML neither reads it nor hears of
    // a new value.
    int lidId() const { return m_lidId; }
    bool jugDefaultValue() const { return m_jugDefaultValue; }
    int maxNumberOfCycles() const { return m_maxNumberOfCycles; }
    int minNumberOfCycles() const { return m_minNumberOfCycles; }
    int defaultNumberOfCycles() const { return m_defaultNumberOfCycles; }
    int currentNumberOfCycles() const { return m_currentNumberOfCycles; }
    DrinkQuantityDisplayModes drinkQuantityDisplayMode() const { return m_drinkQuantityDisplayMode; }
    int forcedDrinkQuantity() const { return m_forcedDrinkQuantity; }
    // These setters return a bool, but an assignment through the QML property discards it. Code
    // that needs the result has to call the setter from C++.
    bool setJugEnabled(bool enabled);
    bool setJugActivated(bool activated);
    bool setUpsellingEnabled(bool enabled);
    bool setDispenseLid(bool dispense);
    bool setLidId(int id);
    bool setJugDefaultValue(bool value);
    bool setMaxNumberOfCycles(int cycles);
    bool setMinNumberOfCycles(int cycles);
    bool setDefaultNumberOfCycles(int cycles);
    bool setCurrentNumberOfCycles(int cycles);
    bool setDrinkQuantityDisplayMode(DrinkQuantityDisplayModes mode);
    bool setForcedDrinkQuantity(int quantity);
    QString jugPriceDisplayed() const;

    // Upselling slots
    Q_INVOKABLE void addUpsellingItem(AbstractUpsellingItem *item, int position);
    void deleteUpsellingItem(AbstractUpsellingItem const *item);
    // The overload QML can call, as the one taking an item pointer is not invokable.
    Q_INVOKABLE void deleteUpsellingItem(int position);
    void resetUpsellingList();
    void copyUpsellings(Beverage const *other);
    // The list holds guarded pointers, so an item deleted after the call shows up as null instead
    // of dangling.
    QList<QPointer<AbstractUpsellingItem>> upsellings(bool onlyValid) const;
    QList<QPointer<AbstractUpsellingItem>> initializedUpsellings() const;
    QList<UpsellingLayoutItem> upsellingsLayout() const;
    // Plain pointers, unlike the lists above: use them at once and do not keep them beyond the
    // life of the items.
    QList<AbstractUpsellingItem *> activeUpsellings() const;
    QList<SyrupUpsellingItem *> activeSyrupUpsellings() const;
    bool hasSyrupUpselling() const;
    bool isValidUpselling(QPointer<AbstractUpsellingItem> const &item) const;
    // Const means the slot list itself is not altered; the items are reached through pointers and
    // can still change state.
    void deactivateUpsellings() const;
    // New syrup steps (the caller owns them) for the active syrup items.
    QList<SyrupPreparationStep *> createUpsellingSyrupPreparationStep() const;
    QQmlListProperty<AbstractUpsellingItem> upsellingList();

    // What the active items add to a price or an Executive line.
    void applyPriceUpsellingCustomizations(int &price) const;
    void applyNormalVendPriceUpsellingCustomizations(int &price) const;
    void applyCashlessBasePriceUpsellingCustomizations(int &price, BeveragePrice::Price::PaymentType type) const;
    void applyLineUpsellingCustomizations(int &line) const;

public slots:
    // As public slots, these calculations can be called from QML and connected to signals as well
    // as used from C++.
    int totalPrice() const override;
    int currentExecutiveLine() const override;
    int totalJugPrice() const;
    void onAvailableChanged(bool available) override;
    void onRecipeValidChanged();

signals:
    void jugPriceDisplayedChanged();
    // Notifies two properties, recipe and logoUrl, so bindings on the logo refresh together with
    // the recipe.
    void recipeChanged();
    void jugEnabledChanged();
    void dispenseLidChanged();
    void upsellingEnabledChanged();
    void jugDefaultValueChanged();
    void maxNumberOfCyclesChanged();
    void minNumberOfCyclesChanged();
    void defaultNumberOfCyclesChanged();
    void currentNumberOfCyclesChanged();
    void numberRecipesChanged();
    // The only refresh trigger for the upsellingList property: QML keeps showing the old slots
    // until it is emitted.
    void upsellingChanged();
    void drinkQuantityDisplayModeChanged();
    void forcedDrinkQuantityChanged();
    void jugActivatedChanged();

private slots:
    void notifyDiscounts();

private:
    void init();
    // The active items, each once, in slot order.
    template <typename Visit> void forEachActiveUpselling(Visit visit) const;

    bool m_jugEnabled = false;
    bool m_jugActivated = false;
    bool m_upsellingEnabled = false;
    bool m_dispenseLid = false;
    // Holds -1 until setLidId supplies an id.
    int m_lidId = -1;
    bool m_jugDefaultValue = false;
    // The initial cycle values fit together, with 1 <= 5 <= 10 and the current number equal to the
    // default. Keep that order when changing one of them.
    int m_maxNumberOfCycles = 10;
    int m_minNumberOfCycles = 1;
    int m_defaultNumberOfCycles = 5;
    int m_currentNumberOfCycles = 5;
    // A guarded pointer does not own the recipe and turns null when the recipe is destroyed, so
    // test it before each use.
    QPointer<Recipe> m_pRecipe;
    // Entries may be null, either because a slot is empty or because its item was deleted, so
    // loops have to skip them.
    QVector<QPointer<AbstractUpsellingItem>> m_upsellings;
    DrinkQuantityDisplayModes m_drinkQuantityDisplayMode = NotShown;
    // A negative quantity is impossible, so -1 means that no quantity is forced.
    int m_forcedDrinkQuantity = -1;
};
