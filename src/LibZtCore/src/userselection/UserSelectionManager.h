#pragma once

#include "FailureCommonList.h"
#include "PaginationHelper.h"
#include "multimachines/BaseSlaveMachine.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/Snack.h"
#include "recipes/Recipe.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>

#include <memory>
#include <optional>

class Category;
class CupType;
class Promotion;
class QTimer;
class RecipeCustomization;
class SpecialProduct;

// The customer's selection: which product is selected with which customisations, the state of the selection
// from the tap on a product to the hand-over to the machine, the cup and sugar preselections, the availability
// of every product and the current category with its pages.
class ZTCORE_EXPORT UserSelectionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Category *currentCategory READ currentCategory WRITE setCurrentCategory NOTIFY currentCategoryChanged)
    Q_PROPERTY(PaginationHelper *paginationHelper READ paginationHelper CONSTANT)
    Q_PROPERTY(int currentCategoryIndex READ currentCategoryIndex NOTIFY currentCategoryChanged)
    Q_PROPERTY(QQmlListProperty<RecipeCustomization> customizationsModel READ customizationsModel NOTIFY
            customizationsModelChanged)
    Q_PROPERTY(bool isProductSelected READ isProductSelected NOTIFY isProductSelectedChanged)
    Q_PROPERTY(Product *selectedProduct READ selectedProduct WRITE setSelectedProduct RESET resetSelectedProduct NOTIFY
            selectedProductChanged)
    Q_PROPERTY(Beverage *selectedBeverage READ selectedBeverage NOTIFY selectedProductChanged)
    Q_PROPERTY(Product *emptyProduct READ emptyProduct CONSTANT)
    Q_PROPERTY(Recipe *selectedCustomRecipe READ selectedCustomRecipe NOTIFY selectedProductChanged)
    Q_PROPERTY(CurrentState currentState READ currentState WRITE setCurrentState NOTIFY currentStateChanged)
    Q_PROPERTY(bool isJugBeverage READ isJugBeverage WRITE setIsJugBeverage NOTIFY isJugBeverageChanged)
    Q_PROPERTY(bool isCustomizationTotalQuantityAdjVisible READ isCustomizationTotalQuantityAdjVisible WRITE
            setIsCustomizationTotalQuantityAdjVisible NOTIFY isCustomizationTotalQuantityAdjVisibleChanged)
    Q_PROPERTY(bool canBuyCurrentBeverage READ canBuyCurrentBeverage NOTIFY priceChanged)
    Q_PROPERTY(int currentProductPrice READ currentProductPrice NOTIFY priceChanged)
    Q_PROPERTY(int currentExecutiveLine READ currentExecutiveLine NOTIFY priceChanged)
    Q_PROPERTY(QString currentProductPriceDisplayed READ currentProductPriceDisplayed NOTIFY priceChanged)
    Q_PROPERTY(bool isInJugErogation READ isInJugErogation NOTIFY isInJugErogationChanged)
    Q_PROPERTY(int jugCount READ jugCount NOTIFY isInJugErogationChanged)
    Q_PROPERTY(QString endErogationTitle READ endErogationTitle NOTIFY endErogationTitleChanged)
    Q_PROPERTY(QString endErogationSubTitle READ endErogationSubTitle NOTIFY endErogationSubTitleChanged)
    Q_PROPERTY(CupType *suggestedCupType READ suggestedCupType NOTIFY cupInformationsChanged)
    Q_PROPERTY(bool canUseJug READ canUseJug NOTIFY cupInformationsChanged)
    Q_PROPERTY(bool isRemoteSelection READ isRemoteSelection NOTIFY selectedProductChanged)
    Q_PROPERTY(bool remoteSelectionUpdateUI READ remoteSelectionUpdateUI NOTIFY selectedProductChanged)
    Q_PROPERTY(RecipeCustomization *sugarPreselection READ sugarPreselection NOTIFY sugarPreselectionChanged)
    Q_PROPERTY(RecipeCustomization *cupPreselection READ cupPreselection NOTIFY cupPreselectionChanged)

public:
    enum CurrentState
    {
        DisabledState = 0,
        BeverageState = 1,
        CustomizationState = 2,
        PreAuthorizeVendState = 3,
        ErogationState = 4,
        WaitingForCupState = 5
    };
    Q_ENUM(CurrentState)

    // A selection made by a remote system; the flag asks the user interface to follow it.
    struct RemoteSelection
    {
        bool updateUI = true;
    };

    explicit UserSelectionManager(QObject *parent = nullptr);
    ~UserSelectionManager() override;

    void init();
    bool isInitialized() const { return m_initialized; }

    // Properties
    Category *currentCategory() const { return m_pCurrentCategory; }
    PaginationHelper *paginationHelper() const { return m_pPaginationHelper; }
    int currentCategoryIndex() const;
    QQmlListProperty<RecipeCustomization> customizationsModel();
    QList<RecipeCustomization *> visibleCustomizations() const { return m_visibleCustomizations; }
    bool isProductSelected() const;
    Product *selectedProduct() const { return m_pSelectedProduct; }
    Beverage *selectedBeverage() const;
    Product *emptyProduct() { return &m_emptyProduct; }
    Recipe *selectedCustomRecipe() { return &m_customRecipe; }
    CurrentState currentState() const { return m_currentState; }
    bool isJugBeverage() const { return m_isJugBeverage; }
    bool isCustomizationTotalQuantityAdjVisible() const { return m_isCustomizationTotalQuantityAdjVisible; }
    bool canBuyCurrentBeverage() const;
    int currentProductPrice() const;
    int currentExecutiveLine() const;
    QString currentProductPriceDisplayed() const;
    int jugCount() const { return m_jugCount; }
    // The product type of the dispensing the manager started last.
    Product::ProductType currentDispensingType() const { return m_currentDispensingType; }
    QString endErogationTitle() const;
    QString endErogationSubTitle() const;
    CupType *suggestedCupType() const { return m_pSuggestedCupType; }
    bool canUseJug() const { return m_canUseJug; }
    bool isRemoteSelection() const { return m_remoteSelection.has_value(); }
    bool remoteSelectionUpdateUI() const { return m_remoteSelection && m_remoteSelection->updateUI; }
    RecipeCustomization *sugarPreselection() const { return m_pSugarPreselection.get(); }
    RecipeCustomization *cupPreselection() const { return m_pCupPreselection.get(); }
    // Returns the sugar preselection to its default while nothing is selected; null without one.
    QTimer *sugarPreselectionTimer() const { return m_pSugarPreselectionTimer.get(); }

    // Selection
    static Recipe *findRecipe(Beverage *beverage);
    void setBeverage(Beverage *beverage);
    void setProductAndCustomizations(Beverage *beverage);
    void setProductAndCustomizations(Promotion *promotion);
    void fillProductsList(Product *product);
    // A copy of the beverage's recipe with the sugar preselection and the recipe's customisations applied.
    std::unique_ptr<Recipe> createCustomRecipe(Beverage *beverage);
    bool deliveryOngoing() const;
    // A vend runs from payment's pre-authorisation to the end of dispensing.
    bool isVendRunning() const;
    Beverage const *selectedBeverageConst() const { return selectedBeverage(); }
    SpecialProduct *selecteSpecialProduct() const;
    Promotion *selectedPromotion() const;
    bool isBeverageInSelectedPromotion() const;
    Beverage *selectedBeverageInPromotion() const;
    Beverage *beverageFromSelection() const;
    bool coffeeToGoTypeInPromo() const;
    QList<Product *> pendingProducts() const { return m_pendingProducts; }
    void setResetRecipesAccessoriesLinkedToJugStatus();
    // A failed product stops a multiple dispensing: coin machine, no immediate change, first product running.
    bool multipleDispensingStoppable() const;

    // Cup and sugar preselection
    void applySugarPreselectionToRecipe(Recipe *recipe) const;
    void attachCupPreselection();
    void detachCupPreselection();
    // The customer chose the own cup for the selection.
    bool cupPreselectionActive() const;
    void validateCupTypePreselection();
    // A cup of the customer's own must be under the outlet before the customisation page.
    bool ownCupExpected() const;
    void updateVisibleCustomizations();

    // Availability
    static bool checkProductAvailability(Product *product, QList<FailureCommonList::FailureID> const &activeFailures);
    void updateProductsAvailability(bool reportFailures);
    void updateColdProductsAvailability(bool completeList);
    void updateDisplayedBeverages();
    void startBatchAvailabilityUpdate();
    void finishBatchAvailabilityUpdate();
    bool isAnyBeverageDisplayedCategoryAvailable() const;
    bool isAnySnackDisplayedCategoryAvailable() const;
    bool isAnyCoffeeToGoDisplayedCategoryAvailable() const;
    bool isAnyDisplayedCategoryAvailable() const;
    bool isAnySnackOrCoffeeToGoBasedProductOrColdBeverageAvailable() const;
    bool isAnyDisplayedBeverageWithColdPreparationAvailable() const;
    void setCurrentCategoryToDefault();

    // True while the customer screens are in direct selection; written by the GUI manager.
    bool isDirectSelection = false;

public slots:
    void onConfigurationChanged();
    void onCategoriesChanged();
    void onCustomizationsChanged();
    void updatePaymentInformation();
    void onActiveFailuresChanged();
    void onOutOfService(bool outOfService);
    void onSelectionChanged();
    void setSelectedProduct(Product *productToSelect, std::optional<UserSelectionManager::RemoteSelection> remote);
    void setSelectedProduct(Product *productToSelect);
    void resetSelectedProduct();
    void buySelectedProduct();
    void onErogationStarted();
    void onErogationDone();
    void onErogationDoneCupRemoved();
    void onErogationFailed();
    void onPreAuthorizeVendFinished(bool success);
    void onReservationActiveChanged();
    void onProductsModelSelectionChanged(Product *product);
    bool setCurrentState(UserSelectionManager::CurrentState newState);
    void setIsJugBeverage(bool isJug);
    void setIsCustomizationTotalQuantityAdjVisible(bool visible);
    bool isInJugErogation() const { return m_jugCount > 0; }
    bool isLastJugErogation() const;
    bool isDoingPreDispensing() const;
    void updateCupInformations();
    void setCurrentCategory(Category *category);
    void onRefreshColdProductsAvailability();
    void onRefreshColdProductsAvailabilitySelectedMachine(int machineNumber);
    void updateColdProductsAvailability(int machineNumber, bool completeList);
    void onRefreshCoffeeToGoProductsAvailability();
    void updateCoffeeToGoProductsAvailability(bool completeList);
    void updatePromotionsAvailability(Product::ProductType sourceType);
    void updatePromotionsAvailability();
    bool isInPromotionDispensing() const { return m_pCurrentPromotionProduct != nullptr; }
    Product const *currentErogatedPromotionProduct() const { return m_pCurrentPromotionProduct; }
    bool isMultipleDispensingCancelled() const { return m_multipleDispensingCancelled; }
    bool multipleDispensingDone() const { return m_pendingProducts.isEmpty(); }
    bool isFirstProductExecutedOfMultipleDispensing() const { return m_firstProductExecuted; }
    void onReservationTimerExpired();
    void cupWaitingCancelled();
    bool previousErogationFailed() const;

    Q_INVOKABLE bool waitingForCup() const { return m_currentState == WaitingForCupState; }
    Q_INVOKABLE Recipe *createCustomRecipe4Qml(Beverage *beverage);
    Q_INVOKABLE void updateNutritionalInformation(Beverage *beverage, Recipe *recipe);
    Q_INVOKABLE void updateCupTypeCustomizationAvailability(float value);

signals:
    void customizationsModelChanged();
    void isProductSelectedChanged(bool selected);
    void selectedProductChanged(Product *product);
    void setDispensingPlaylistForMultipleProductsInExecution(Product *product);
    void currentStateChanged(UserSelectionManager::CurrentState state);
    void selectedRecipeInfosChanged();
    void isJugBeverageChanged();
    void isCustomizationTotalQuantityAdjVisibleChanged();
    void priceChanged();
    void isInJugErogationChanged();
    void settingsBeveragesModelChanged();
    void endErogationTitleChanged();
    void endErogationSubTitleChanged();
    void cupInformationsChanged();
    void currentCategoryChanged();
    void resetProductsModelSelectedItem();
    void notEnoughCreditForSelectedBeverage();
    void snackAndFoodAvailabilityChanged(QList<Snack *> snacks);
    void productHasFailures();
    void coffeeToGoAvailabilityChanged(QList<CoffeeToGoProduct *> products);
    void batchAvailabilityUpdateStarted();
    void batchAvailabilityUpdateFinished();
    void waitingForCupChanged();
    void modeSetupChanged();
    void unavailableProductSelected(Product *product);
    void productSelectedFromRemote();
    void sugarPreselectionChanged();
    void cupPreselectionChanged();
    void stopDispensingMultipleProduct();

private slots:
    bool erogateNextJug();
    bool erogateBeverageAfterPreDispensing();
    bool dispenseMultipleProducts();
    // Shows the customisations of the selected product; false when none is selected. Nothing is stored.
    bool updateSelectedProductCustomizations();
    void cupPresenceChanged();
    void updateSugarPreselection();
    void adjustSugarPreselection();
    void resetSugarPreselection();
    void validateSugarPreselection();
    void updateCupPreselection();
    void validateCupPreselection();
    void resetCupPreselection();
    void refreshWaitingForCup();
    void updateCupPreselectionDiscounts();

private:
    // Dispensing progress
    bool isTamberMachine() const;
    void scheduleCurrentPromotionProductClear();
    // Adds the beverage's active syrup upsellings to the custom recipe.
    void addSyrupUpsellingSteps(Beverage const *beverage);
    // The machine reports the vend failed, done and finished, so payment and statistics close it.
    void closeVendAsFailed();

    bool isPlaceholder(Product const *product) const;
    // The entry actions of ErogationState; false when the dispensing was aborted.
    bool enterErogationState();
    void detachFromRecipe(Recipe *recipe);
    // Detached from every recipe before it goes.
    void replaceCupPreselection(std::unique_ptr<RecipeCustomization> preselection);
    void replaceSugarPreselection(std::unique_ptr<RecipeCustomization> preselection);
    // Applies the beverage recipe's customisations to the custom recipe again.
    void refreshCustomRecipeFrom(Beverage *beverage);
    void scheduleSugarPreselectionReset();
    bool isCupPresent() const;
    // The recipe of the beverage behind the selection, or null.
    Recipe *recipeBehindSelection() const;
    static std::unique_ptr<RecipeCustomization> makePreselection(int type);

    Category *m_pCurrentCategory = nullptr;
    QList<RecipeCustomization *> m_visibleCustomizations;
    bool m_isCustomizationTotalQuantityAdjVisible = false;
    Beverage m_emptyProduct;
    Snack m_emptySnack;
    CoffeeToGoProduct m_emptyCoffeeToGo;
    Product *m_pSelectedProduct = nullptr;
    Recipe m_customRecipe;
    CurrentState m_currentState = DisabledState;
    bool m_isJugBeverage = false;
    int m_jugCount = 0;
    QString m_endErogationTitle;
    QString m_endErogationSubTitle;
    CupType *m_pSuggestedCupType = nullptr;
    bool m_canUseJug = false;
    bool m_multipleDispensingCancelled = false;
    Product const *m_pCurrentPromotionProduct = nullptr;
    Product::ProductType m_currentDispensingType = Product::AnyType;
    QList<Product *> m_pendingProducts;
    bool m_firstProductExecuted = false;
    PaginationHelper *m_pPaginationHelper;
    std::optional<RemoteSelection> m_remoteSelection;
    int m_batchDepth = 0;
    std::unique_ptr<RecipeCustomization> m_pSugarPreselection;
    std::unique_ptr<QTimer> m_pSugarPreselectionTimer;
    std::unique_ptr<RecipeCustomization> m_pCupPreselection;
    // The recipes the cup preselection was attached to.
    QList<QPointer<Recipe>> m_cupPreselectionHolders;
    bool m_savedHasCup = false;
    bool m_savedHasStirrer = false;
    bool m_savedDropDrySugar = false;
    bool m_initialized = false;
};

Q_DECLARE_METATYPE(std::optional<UserSelectionManager::RemoteSelection>)
