/*
 * Works out what a beverage costs, whether it can be made and which extras go with it, from its
 * recipe, the customisation choices, the upselling slots and the machine's settings. An amount
 * starts from the Product base and then takes customisations, own-cup discount and active
 * upsellings in that order; with a FAS executive the same chain runs on a line number, which is
 * turned into a price at the end. Recipe and upselling items are shared pointers to outside
 * objects that may be null, so they are tested before use. Payment, machine and settings are
 * looked up afresh for each calculation and may be absent too.
 */
#include "product/Beverage.h"

#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "payment/Executive.h"
#include "payment/Payment.h"
#include "product/CTGUpsellingItem.h"
#include "product/LineVariation.h"
#include "product/PriceVariation.h"
#include "product/RecipeCustomization.h"
#include "product/SyrupUpsellingItem.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupPreparationStep.h"
#include "userselection/UserSelectionManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// Null while there is no core environment, so callers test the result each time instead of keeping
// it.
Payment *currentPayment() { return gCoreEnv ? gCoreEnv->payment() : nullptr; }
Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }
PaymentSettings *currentPaymentSettings()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration ? configuration->paymentSettings() : nullptr;
}

bool isExecutiveOfType(Payment::ExecutiveType type)
{
    // The executive type counts only under the executive protocol; a type value held under another
    // protocol has no effect on prices.
    Payment const *payment = currentPayment();
    return payment && payment->generalProtocol() == Payment::GeneralProtocolExe && payment->executiveType() == type;
}

bool isExecutiveFas() { return isExecutiveOfType(Payment::ExecutiveTypeFAS); }
bool isExecutivePriceDisplay() { return isExecutiveOfType(Payment::ExecutiveTypePriceHoldingPriceDisplay); }

int executivePriceForLine(int line)
{
    // Without a payment object each line costs 0.
    Payment const *payment = currentPayment();
    return payment ? payment->executivePriceForLine(line) : 0;
}

// Meant as the last step of a sum. Clamping earlier would change the result: -20 followed by an
// extra of 50 gives 30, whereas clamping first would give 50.
int raisedToZero(int price) { return price < 0 ? 0 : price; }

// The Executive line delta of one step of a customisation; sets unmanaged for the combination the lines do not
// handle.
int lineDelta(RecipeCustomization const &customization, int step, bool *unmanaged)
{
    int const variation = customization.lineCostVariationInt();
    int const hundredPercent = customization.hundredPercentIndex();
    int const steps = customization.stepsCount();
    switch (customization.type()) {
    case RecipeCustomization::CoffeeStrength:
    case RecipeCustomization::Milk:
    case RecipeCustomization::Sugar:
    case RecipeCustomization::CoffeeWaterQuantity:
    case RecipeCustomization::CupSize:
    case RecipeCustomization::NoCup:
    case RecipeCustomization::CupType:
    case RecipeCustomization::MilkFourSteps:
    case RecipeCustomization::NoStirrer:
        // The hundred percent step is the neutral one. With variation 3 and hundred percent at
        // index 2, step 0 gives -6, step 2 gives 0 and step 4 gives 6.
        return variation * (step - hundredPercent);
    case RecipeCustomization::InstantPowderStrength:
    case RecipeCustomization::Chocolate:
        // With two steps the index itself is the factor, so step 0 moves nothing and step 1 moves
        // by one variation. Three steps are measured from the hundred percent index, and other
        // counts move no line.
        if (steps == 2)
            return variation * step;
        if (steps == 3)
            return variation * (step - hundredPercent);
        return 0;
    case RecipeCustomization::SyrupChoice:
        if (steps == 2)
            return variation * step;
        // The flag is raised but not cleared here, so one variable can collect the answer over
        // many calls. The step itself still contributes 0.
        if (steps == 3)
            *unmanaged = true;
        return 0;
    default:
        return 0;
    }
}

} // namespace

Beverage::Beverage(QObject *parent)
    : Product(parent)
{
    init();
}

Beverage::Beverage(QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent)
    : Product(name, image, dispensingImage, parent)
{
    init();
}

Beverage::Beverage(Beverage const *other, QObject *parent)
    : Beverage(parent)
{
    std::ignore = copy(other); // a null source leaves the object as constructed
    // setRecipe() returns early when the source has no recipe, so availability is worked out here
    // for that case as well.
    setIsAvailable(isValid());
}

Beverage::~Beverage() = default;

void Beverage::init()
{
    // Created at full size with null entries, because positions are used directly as indices
    // elsewhere.
    m_upsellings = QVector<QPointer<AbstractUpsellingItem>>(UpsellingSlots);
    // Parented to the beverage, which deletes it along with itself. A recipe set later replaces
    // the pointer without being given this parent.
    m_pRecipe = new Recipe(this);
    // Price changes of upselling items arrive here too, as addUpsellingItem() forwards them to
    // this signal.
    connect(this, &Product::priceChanged, this, &Beverage::notifyDiscounts);
}

bool Beverage::copy(Beverage const *other)
{
    if (!other)
        return false;
    // The product part comes first, since setRecipe() evaluates isValid(), which depends on the
    // id.
    if (!Product::copy(other))
        return false;
    // The recipe is shared, not duplicated: a customisation choice made through one beverage shows
    // in the other.
    setRecipe(other->m_pRecipe);
    setMinNumberOfCycles(other->m_minNumberOfCycles);
    setMaxNumberOfCycles(other->m_maxNumberOfCycles);
    // If the default differs from the one held, this also moves the current number of cycles to
    // it, so the copy starts from the source's default and not from its current choice.
    setDefaultNumberOfCycles(other->m_defaultNumberOfCycles);
    setJugEnabled(other->m_jugEnabled);
    setJugDefaultValue(other->m_jugDefaultValue);
    // The slots of both beverages point to the same items afterwards, so activating an extra in
    // one activates it in the other.
    copyUpsellings(other);
    setUpsellingEnabled(other->m_upsellingEnabled);
    setDispenseLid(other->m_dispenseLid);
    m_lidId = other->m_lidId;
    setDrinkQuantityDisplayMode(other->m_drinkQuantityDisplayMode);
    return true;
}

// ---- Roles ----

QVariant Beverage::data(int role) const
{
    switch (role) {
    case RecipeRole:
        return QVariant::fromValue(m_pRecipe.data());
    case JugEnabledRole:
        return m_jugEnabled;
    case JugDefaultValueRole:
        return m_jugDefaultValue;
    case MinNumberOfCyclesRole:
        return m_minNumberOfCycles;
    case MaxNumberOfCyclesRole:
        return m_maxNumberOfCycles;
    case DefaultNumberOfCyclesRole:
        return m_defaultNumberOfCycles;
    case TranslatedNameRoleList:
        // The text comes from the recipe, not from the beverage's own name, and setData() refuses
        // to write it.
        return m_pRecipe ? m_pRecipe->name() : QString();
    case DrinkQuantityDisplayModesRole:
        return int(m_drinkQuantityDisplayMode);
    case ForcedDrinkQuantityRole:
        return m_forcedDrinkQuantity;
    default:
        return Product::data(role);
    }
}

bool Beverage::setData(QVariant const &value, int role)
{
    switch (role) {
    case RecipeRole:
        // An object that is not a recipe is cast to null, which setRecipe() refuses, so the caller
        // gets false.
        return setRecipe(qobject_cast<Recipe *>(value.value<QObject *>()));
    case JugEnabledRole:
        return setJugEnabled(value.toBool());
    case JugDefaultValueRole:
        return setJugDefaultValue(value.toBool());
    case MinNumberOfCyclesRole:
        return setMinNumberOfCycles(value.toInt());
    case MaxNumberOfCyclesRole:
        return setMaxNumberOfCycles(value.toInt());
    case DefaultNumberOfCyclesRole:
        return setDefaultNumberOfCycles(value.toInt());
    case TranslatedNameRoleList:
        return false;
    case DrinkQuantityDisplayModesRole:
        return setDrinkQuantityDisplayMode(static_cast<DrinkQuantityDisplayModes>(value.toInt()));
    case ForcedDrinkQuantityRole:
        return setForcedDrinkQuantity(value.toInt());
    default:
        return Product::setData(value, role);
    }
}

QHash<int, QByteArray> Beverage::roleNames() const
{
    QHash<int, QByteArray> names = Product::roleNames();
    names.insert(RecipeRole, "recipe");
    names.insert(JugEnabledRole, "jugEnabled");
    names.insert(JugDefaultValueRole, "jugDefaultValue");
    names.insert(MinNumberOfCyclesRole, "minNumberOfCycles");
    names.insert(MaxNumberOfCyclesRole, "maxNumberOfCycles");
    names.insert(DefaultNumberOfCyclesRole, "defaultNumberOfCycles");
    names.insert(TranslatedNameRoleList, "translatedNameList");
    names.insert(DrinkQuantityDisplayModesRole, "drinkQuantityDisplayMode");
    names.insert(ForcedDrinkQuantityRole, "forcedDrinkQuantity");
    return names;
}

// ---- Recipe ----

Recipe *Beverage::recipe() const { return m_pRecipe; }

bool Beverage::setRecipe(Recipe *recipe)
{
    // Null does not clear the recipe; deleteRecipe() does that.
    if (!recipe || recipe == m_pRecipe)
        return false;
    m_pRecipe = recipe;
    recipe->setLogoImage();
    // The recipe's volume is taken only while no positive quantity is set. After a first recipe of
    // 120, switching to one of 200 keeps 120.
    if (m_forcedDrinkQuantity <= 0)
        m_forcedDrinkQuantity = recipe->volume();
    setStatus(Modified);
    // Availability is brought up to date before the recipe signals go out, so their listeners read
    // a matching state.
    setIsAvailable(isValid());
    // Unique, so going from recipe A to B and back to A does not double the slot. The connection
    // to an earlier recipe remains; its signal just evaluates the current recipe again.
    connect(recipe, &Recipe::isValidChanged, this, &Beverage::onRecipeValidChanged, Qt::UniqueConnection);
    emit recipeChanged();
    emit dataChanged(RecipeRole);
    return true;
}

void Beverage::deleteRecipe()
{
    // Only the pointer is dropped; the recipe object itself is not deleted, as other beverages may
    // share it.
    m_pRecipe = nullptr;
    setIsDisplayed(false);
    setIsAvailable(false);
    emit recipeChanged();
    setStatus(Modified);
}

// A recipe without a database id counts as soon as it has one step, so one still being put
// together is recognised.
bool Beverage::hasRecipe() const { return m_pRecipe && (m_pRecipe->dbId() >= 0 || m_pRecipe->stepCount() > 0); }

bool Beverage::usesRecipe(Recipe const *recipe) const
{
    // Compared by id and not by address, so two separate objects for the same stored recipe match.
    return recipe && m_pRecipe && recipe->dbId() == m_pRecipe->dbId();
}

QUrl Beverage::logoUrl() const { return m_pRecipe ? m_pRecipe->logoUrl() : QUrl(); }

void Beverage::onRecipeValidChanged() { setIsAvailable(isValid()); }

// hasRecipe() has to come first, since it guards the pointer used at the end. A good recipe is not
// enough: the beverage needs an id of its own, too.
bool Beverage::isValid() const { return hasRecipe() && dbId() >= 0 && m_pRecipe->isValid(); }

int Beverage::erogationTime() const { return hasRecipe() ? m_pRecipe->erogationTime() : 1; }

bool Beverage::isHotWaterBeverage() const { return m_pRecipe && m_pRecipe->isHotWaterRecipe(); }

bool Beverage::isColdWaterBeverage() const { return m_pRecipe && m_pRecipe->isColdWaterRecipe(); }

bool Beverage::isBeverageWithColdWaterPreparationSteps() const
{
    return m_pRecipe && m_pRecipe->isRecipeWithColdWaterPreparationSteps();
}

bool Beverage::isRightOutletBeverage() const
{
    // Both sides must agree: the hardware has the outlet and the recipe uses it.
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasRightOutlet() && m_pRecipe && m_pRecipe->isRightOutletRecipe();
}

// Leaves the recipe in place and just makes listeners read it again.
void Beverage::clear() { emit recipeChanged(); }

// ---- Customisations ----

QList<RecipeCustomization const *> Beverage::customizations() const
{
    QList<RecipeCustomization const *> list;
    for (RecipeCustomization const *customization : customizationsNonConst())
        list.append(customization);
    return list;
}

QList<RecipeCustomization *> Beverage::customizationsNonConst() const
{
    // These are the recipe's own objects, so a change made through them reaches each beverage that
    // shares the recipe.
    return m_pRecipe ? m_pRecipe->customizations() : QList<RecipeCustomization *>();
}

void Beverage::addCustomization(RecipeCustomization *customization)
{
    if (m_pRecipe)
        m_pRecipe->addCustomization(customization);
}

RecipeCustomization *Beverage::customizationById(int id) const
{
    for (RecipeCustomization *customization : customizationsNonConst()) {
        if (customization->dbId() == id)
            return customization;
    }
    return nullptr;
}

void Beverage::resetRecipeCustomizations()
{
    if (!m_pRecipe)
        return;
    m_pRecipe->resetRecipeCustomizations();
    // totalJugPrice() multiplies by the current number of cycles, so going back to the default has
    // to announce a price change as well.
    if (m_currentNumberOfCycles != m_defaultNumberOfCycles) {
        m_currentNumberOfCycles = m_defaultNumberOfCycles;
        emit currentNumberOfCyclesChanged();
        emit priceChanged();
    }
    emitPriceChanged();
}

void Beverage::applyRecipeCustomizations(Recipe const &other)
{
    QList<RecipeCustomization *> const theirs = other.customizations();
    // Checked before anything is written, so recipes with different counts leave this one
    // untouched.
    if (theirs.count() != customizationsNonConst().count()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << "Recipes have different customzations counts !";
        return;
    }
    for (RecipeCustomization const *customization : theirs) {
        // Matched by id and not by position, so the order of the two lists does not matter. A
        // customisation without a counterpart is skipped.
        RecipeCustomization *mine = customizationById(customization->dbId());
        if (!mine)
            continue;
        // The choice and the two flags are taken over; costs and step counts stay those of this
        // recipe.
        mine->setCurrentChoiceIndex(customization->currentChoiceIndex());
        mine->setIsAvailable(customization->isAvailable());
        mine->setIsEnabled(customization->isEnabled());
    }
    notifyDiscounts();
}

int Beverage::priceModificationForCustomization(RecipeCustomization *customization, int index, float value)
{
    if (!customization)
        return 0;
    if (isExecutiveFas()) {
        int const lines = customization->priceModificationForValue(core::product::LineVariation(), index, value);
        int const sign = lines < 0 ? -1 : 1;
        return sign * executivePriceForLine(std::abs(lines));
    }
    return customization->priceModificationForValue(core::product::PriceVariation(), index, value);
}

int Beverage::getNumOfCustomizationsCombinations() const
{
    if (!m_pRecipe) {
        LogFormatter(LogLevel::Error).log(Log::Beverage) << Q_FUNC_INFO << "No recipe selected!";
        return 0;
    }
    QList<RecipeCustomization *> const list = m_pRecipe->customizations();
    // An empty list gives 0, while a list whose customisations move no line gives 1.
    // checkExecutiveLinesWithCustomizations() returns its input unchanged in both cases.
    if (list.isEmpty())
        return 0;
    // Before each multiplication the product is no larger than the greatest int, so one more int
    // factor still fits into 64 bits and the check after it sees the true value.
    qint64 combinations = 1;
    for (RecipeCustomization const *customization : list) {
        if (customization->lineCostVariationInt() == 0)
            continue;
        // Customisations of 3 and 5 steps give 15 combinations. A negative step count is treated
        // as 0, which makes the whole product 0 and stops the enumeration.
        combinations *= qMax(customization->stepsCount(), 0);
        // Stored step counts beyond any real customisation: no line can be enumerated.
        if (combinations > std::numeric_limits<int>::max()) {
            LogFormatter(LogLevel::Error).log(Log::Beverage) << Q_FUNC_INFO << "Too many line combinations";
            return 0;
        }
    }
    return int(combinations);
}

QList<int> Beverage::checkExecutiveLinesWithCustomizations(QList<int> lines)
{
    int const combinations = getNumOfCustomizationsCombinations();
    // A positive number also proves that there is a recipe and that each counted customisation has
    // at least one step, which the unchecked pointer and the size conversion below rely on.
    if (combinations <= 0)
        return lines;

    // The line delta of every step of each customisation that moves lines, first one varying fastest.
    std::vector<std::vector<int>> deltas;
    bool unmanaged = false;
    for (RecipeCustomization const *customization : m_pRecipe->customizations()) {
        // Must be the same filter as in getNumOfCustomizationsCombinations(), or the number of
        // rounds would not match the digits.
        if (customization->lineCostVariationInt() == 0)
            continue;
        std::vector<int> steps(std::size_t(customization->stepsCount()));
        for (int step = 0; step < customization->stepsCount(); ++step)
            steps[std::size_t(step)] = lineDelta(*customization, step, &unmanaged);
        deltas.push_back(std::move(steps));
    }
    if (unmanaged) {
        LogFormatter(LogLevel::Debug).log(Log::Beverage)
            << Q_FUNC_INFO << "SyrupChoice with two step is not managed, please recheck";
    }

    QList<int> result;
    // One digit per customisation, holding the index of its step in the current combination.
    std::vector<std::size_t> digits(deltas.size(), 0);
    for (int k = 1; k <= combinations; ++k) {
        int delta = 0;
        for (std::size_t i = 0; i < deltas.size(); ++i)
            delta += deltas[i][digits[i]];
        // Combinations that cancel out add nothing here, because the unchanged lines are appended
        // once at the end.
        if (delta != 0) {
            for (int line : qAsConst(lines)) {
                if (line + delta > 0)
                    result.append(line + delta);
            }
        }
        // Next combination in mixed radix.
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // Stops at the first digit that does not wrap; a digit that wraps goes to 0 and
            // carries into the next. With sizes 3 and 2 the order is 0-0, 1-0, 2-0, 0-1, 1-1, 2-1.
            if (++digits[i] < deltas[i].size())
                break;
            digits[i] = 0;
        }
    }
    result.append(lines);
    return result;
}

// ---- Prices ----

int Beverage::calculateCustomizationsPriceModification(
    int base, core::product::CostVariationAdapter const &adapter, PriceCustomizationMode mode) const
{
    // A negative base is handed back as it is, so that surcharges cannot turn it into a seemingly
    // valid price or line.
    if (base < 0 || !m_pRecipe)
        return base;
    // The same loop serves amounts and executive lines; the adapter passed in decides which of the
    // two variations is read.
    int sum = base;
    for (RecipeCustomization const *customization : m_pRecipe->customizations()) {
        // An unavailable customisation does not affect the price, even if its choice index is
        // still set.
        if (!customization->isAvailable())
            continue;
        int const index
            = mode == DefaultChoiceMode ? customization->defaultValue() : customization->currentChoiceIndex();
        sum += customization->priceModificationForValue(adapter, index, customization->value());
    }
    return sum;
}

void Beverage::applyPriceCustomizations(int &price, PriceCustomizationMode mode) const
{
    price = calculateCustomizationsPriceModification(price, core::product::PriceVariation(), mode);
}

void Beverage::applyPriceLineCustomization(int &line, PriceCustomizationMode mode) const
{
    // Trimmed once after the whole sum, so shifts of +3 and -3 cancel each other before any limit
    // applies.
    line = Executive::trimLine(calculateCustomizationsPriceModification(line, core::product::LineVariation(), mode));
}

bool Beverage::ownCupDiscountAvailable() const
{
    // Where the hardware also has own-cup management, a recipe marked for an own cup gets no
    // discount; without that management the recipe's mark is not looked at.
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasOwnCupDiscount() && m_pRecipe
        && (!settings->hasOwnCupManagement() || !m_pRecipe->ownCup());
}

namespace {

// The customer brought a cup for a beverage that grants the discount.
bool ownCupPresent(bool available, bool jugActivated)
{
    // An activated jug rules out the discount, whatever the sensor reports.
    if (!available || jugActivated)
        return false;
    Machine const *machine = currentMachine();
    // Presence is believed only while the cup sensor is active, and the filtered reading is used.
    if (!machine || !machine->cupSensorActive() || !machine->isCupPresentFiltered())
        return false;
    UserSelectionManager const *selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    // An active cup preselection suppresses the discount. Without a selection manager there is
    // nothing to suppress it.
    return !selection || !selection->cupPreselectionActive();
}

} // namespace

void Beverage::applyPriceOwnCupDiscount(int &price) const
{
    PaymentSettings const *settings = currentPaymentSettings();
    // The setting is added, so it lowers the price when it is negative: 100 with -10 gives 90.
    if (settings && ownCupPresent(ownCupDiscountAvailable(), m_jugActivated))
        price += settings->ownCupDiscount();
}

void Beverage::applyPriceLineOwnCupDiscount(int &line) const
{
    PaymentSettings const *settings = currentPaymentSettings();
    if (settings && ownCupPresent(ownCupDiscountAvailable(), m_jugActivated))
        line += settings->ownCupLineDiscount();
    // Trimming happens even when no discount applies, so the caller gets a trimmed line either
    // way.
    line = Executive::trimLine(line);
}

int Beverage::ownCupDiscount() const
{
    PaymentSettings const *settings = currentPaymentSettings();
    // Tells which discount the beverage grants, without asking whether a cup is present. With the
    // price display executive it is 0, because totalPrice() then returns the bare base price.
    if (!ownCupDiscountAvailable() || !settings || isExecutivePriceDisplay())
        return 0;
    if (isExecutiveFas()) {
        int line = Product::currentExecutiveLine();
        applyPriceLineCustomization(line, CurrentChoiceMode);
        applyLineUpsellingCustomizations(line);
        return executivePriceForLine(Executive::trimLine(line + settings->ownCupLineDiscount()))
            - executivePriceForLine(line);
    }
    return settings->ownCupDiscount();
}

int Beverage::totalPrice() const
{
    if (isExecutivePriceDisplay())
        return currentBasePrice();
    // This line already contains customisations, own-cup discount and extras, so nothing may be
    // added to the price found for it.
    if (isExecutiveFas())
        return executivePriceForLine(currentExecutiveLine());
    // A base of 100, choices of +20, a cup discount of -10 and an extra of 50 give 160. Negative
    // sums are raised to zero at the very end.
    int price = currentBasePrice();
    applyPriceCustomizations(price, CurrentChoiceMode);
    applyPriceOwnCupDiscount(price);
    applyPriceUpsellingCustomizations(price);
    return raisedToZero(price);
}

int Beverage::normalVendPrice() const
{
    // No executive branch here: the calculation stays on amounts, and each extra adds its own
    // normal vend price rather than its total price.
    int price = Product::normalVendPrice();
    applyPriceCustomizations(price, CurrentChoiceMode);
    applyPriceOwnCupDiscount(price);
    applyNormalVendPriceUpsellingCustomizations(price);
    return raisedToZero(price);
}

int Beverage::cashlessBasePrice(BeveragePrice::Price::PaymentType paymentType) const
{
    // The payment type selects the base price and is passed on to the extras, so all parts belong
    // to the same means of payment.
    int price = Product::cashlessBasePrice(paymentType);
    applyPriceCustomizations(price, CurrentChoiceMode);
    applyPriceOwnCupDiscount(price);
    applyCashlessBasePriceUpsellingCustomizations(price, paymentType);
    return raisedToZero(price);
}

int Beverage::startingPrice() const
{
    if (isExecutivePriceDisplay())
        return currentBasePrice();
    if (isExecutiveFas()) {
        // The qualified call fetches the bare line. The override in this class would already
        // include the current choices and extras, which do not belong in a starting price.
        int line = Product::currentExecutiveLine();
        applyPriceLineCustomization(line, DefaultChoiceMode);
        applyPriceLineOwnCupDiscount(line);
        return executivePriceForLine(line);
    }
    int price = currentBasePrice();
    // Default choices and no extras, so the starting price stays put while the customer
    // customises. It still follows the own-cup discount.
    applyPriceCustomizations(price, DefaultChoiceMode);
    applyPriceOwnCupDiscount(price);
    return raisedToZero(price);
}

int Beverage::offlinePrice() const
{
    // Follows totalPrice() in each branch but leaves out the own-cup discount, so the result does
    // not depend on a cup being in place.
    if (isExecutivePriceDisplay())
        return currentBasePrice();
    if (isExecutiveFas()) {
        int line = Product::currentExecutiveLine();
        applyPriceLineCustomization(line, CurrentChoiceMode);
        applyLineUpsellingCustomizations(line);
        return executivePriceForLine(line);
    }
    int price = currentBasePrice();
    applyPriceCustomizations(price, CurrentChoiceMode);
    applyPriceUpsellingCustomizations(price);
    return raisedToZero(price);
}

int Beverage::currentExecutiveLine() const
{
    // Starts from the product's own line and applies the three adjustments in the same order as
    // totalPrice(), with a trim along the way so that each step starts from a permitted line.
    int line = Product::currentExecutiveLine();
    applyPriceLineCustomization(line, CurrentChoiceMode);
    applyPriceLineOwnCupDiscount(line);
    applyLineUpsellingCustomizations(line);
    return line;
}

void Beverage::notifyDiscounts()
{
    // Only with a FAS executive does ownCupDiscount() depend on the line, and so on choices and
    // extras. Otherwise it is a plain setting that a price change does not alter.
    if (isExecutiveFas())
        emit discountsChanged();
}

// ---- Failures ----

QList<FailureCommonList::FailureID> Beverage::possibleFailures() const
{
    // An invalid beverage reports no failures, as it is already unavailable for another reason.
    return isValid() && m_pRecipe ? m_pRecipe->possibleFailures() : QList<FailureCommonList::FailureID>();
}

void Beverage::updatePossibleFailures()
{
    if (m_pRecipe)
        m_pRecipe->updatePossibleFailures();
}

bool Beverage::ignoreFailure(FailureCommonList::FailureID id) const
{
    // A failure the recipe can handle is ignored whatever its kind; after this point only cup
    // dispensing failures can still be.
    if (m_pRecipe && m_pRecipe->canHandleFailure(id))
        return true;
    if (!Machine::isCupDispensingFailure(id))
        return false;
    // Without a cup in the recipe, a failing cup dispenser does not matter.
    if (!m_pRecipe || !m_pRecipe->hasCup())
        return true;
    Machine const *machine = currentMachine();
    if (!machine || !machine->cupSensorActive())
        return false;
    // The environment needs no check of its own: currentMachine() would have returned null without
    // it. With an active sensor the failure is ignored unless the cup constraint is MachineCup.
    Configuration *configuration = gCoreEnv->configuration();
    return configuration
        && configuration->machineSettings()->cupDispenserSettings()->cupConstraints()
        != CupDispenserSettings::MachineCup;
}

bool Beverage::possibleFailuresContainsThisId(FailureCommonList::FailureID id) const
{
    bool const contains = possibleFailures().contains(id);
    LogFormatter(LogLevel::Debug).log(Log::Failure)
        << Q_FUNC_INFO << "beverage id:" << dbId() << "beverage name:" << name() << "failure id:" << int(id)
        << " return:" << (contains ? "true" : "false");
    return contains;
}

void Beverage::onAvailableChanged(bool available)
{
    // sender() is null when the slot is called directly, and then nothing is emitted.
    if (auto const *product = qobject_cast<Product const *>(sender()))
        emit subProductAvailabilityChanged(product->dbId(), available);
}

bool Beverage::findInvalidString()
{
    // Returns true when a reason was found and stores its text. Causes are tried from the general
    // to the particular, and the first one wins.
    if (!hasRecipe()) {
        setIsInvalidString(QStringLiteral("not recipe"));
        return true;
    }
    // With a valid recipe, the lack of an id on the beverage itself is the one reason left.
    if (m_pRecipe->isValid()) {
        bool const stored = dbId() >= 0;
        setIsInvalidString(stored ? QString() : QStringLiteral("id not oK"));
        return !stored;
    }
    QList<SequenceStep *> const sequence = m_pRecipe->sequence();
    if (sequence.isEmpty()) {
        setIsInvalidString(QStringLiteral("recipe sequence is empty"));
        return true;
    }
    for (SequenceStep const *entry : sequence) {
        // A sequence entry may have no step, so the pointer is tested first.
        if (entry->step && !entry->step->isValid()) {
            setIsInvalidString(QStringLiteral("step %1 is not valid").arg(entry->step->description()));
            return true;
        }
    }
    // Stands as the answer if the search below finds no more precise cause, or if there is no
    // ingredients menu.
    QString text = QStringLiteral("recipe not valid");
    CoreSettings const *settings = coreSettings();
    if (settings && settings->hasIngredientsMenu()) {
        bool found = false;
        for (AbstractPreparationStep const *step : m_pRecipe->preparationStepsConst()) {
            for (AbstractIngredient const *ingredient : step->ingredients()) {
                Canister const *canister = ingredient->canister();
                if (canister && !canister->isValid())
                    text = QStringLiteral("Canister %1 has no canister product linked").arg(canister->name());
                else if (!canister)
                    text = QStringLiteral("Ingredient %1 has no canister set").arg(ingredient->translatedName());
                else
                    continue;
                found = true;
                break;
            }
            // The inner break leaves just the ingredient loop. Without this one a later step could
            // overwrite the first cause found.
            if (found)
                break;
        }
    }
    setIsInvalidString(text);
    return true;
}

bool Beverage::updateBasedOnBeverageLinkRecipe(
    BeverageLinkRecipe const *link, QList<VideoPlaylist *> const &playlists, QList<QObject *> const &recipes)
{
    if (!Product::updateBasedOnBeverageLinkRecipe(link, playlists, recipes))
        return false;
    QList<int> ids;
    // A part that is not a number becomes 0 and is passed over by the search below.
    for (QString const &part : link->idRecipesList.split(QLatin1Char(';')))
        ids.append(part.toInt());
    if (ids.count() == 6) {
        // The six-id form: positions 1 and then 4 of the six are not this beverage's.
        ids.removeAt(1);
        // After the first removal the former position 4 has moved to 3: a;b;c;d;e;f becomes
        // a;c;d;e;f and then a;c;d;f.
        ids.removeAt(3);
    }
    int const validIds = int(std::count_if(ids.cbegin(), ids.cend(), [](int id) { return id != -1; }));
    if (validIds >= 2) {
        printAssertMsg("validIds < 2", "On freestanding there should be only one recipe with valid id",
            "src/LibZtCore/src/product/beverage", __LINE__);
    }
    // The ids are taken in order and each match is set, so if several ids have a recipe, the last
    // one remains.
    for (int id : qAsConst(ids)) {
        if (id <= 0)
            continue;
        for (QObject *object : recipes) {
            auto *recipe = qobject_cast<Recipe *>(object);
            if (recipe && recipe->dbId() == id) {
                setRecipe(recipe);
                break;
            }
        }
    }
    // An invalid beverage is logged but still counts as updated, so the result is true.
    if (!isValid()) {
        LogFormatter(LogLevel::Debug).log(Log::Beverage) << Q_FUNC_INFO << "ConfigurationLoader:"
                                                         << "Beverage invalid for layout:" << name();
    }
    return true;
}

// ---- Jug and options ----

bool Beverage::setJugEnabled(bool enabled)
{
    // As in the setters below, the result tells whether the value changed; setData() hands it on
    // to its caller.
    if (m_jugEnabled == enabled)
        return false;
    m_jugEnabled = enabled;
    emit jugEnabledChanged();
    emit dataChanged(JugEnabledRole);
    return true;
}

bool Beverage::setJugActivated(bool activated)
{
    if (m_jugActivated == activated)
        return false;
    // No signal goes out; the own-cup discount reads the flag the next time a price is calculated.
    m_jugActivated = activated;
    return true;
}

bool Beverage::setUpsellingEnabled(bool enabled)
{
    if (m_upsellingEnabled == enabled)
        return false;
    m_upsellingEnabled = enabled;
    emit upsellingEnabledChanged();
    emit dataChanged(UpsellingEnabledRole);
    return true;
}

bool Beverage::setDispenseLid(bool dispense)
{
    if (m_dispenseLid == dispense)
        return false;
    m_dispenseLid = dispense;
    setStatus(Modified);
    emit dispenseLidChanged();
    return true;
}

bool Beverage::setLidId(int id)
{
    if (m_lidId == id)
        return false;
    m_lidId = id;
    return true;
}

bool Beverage::setJugDefaultValue(bool value)
{
    if (m_jugDefaultValue == value)
        return false;
    m_jugDefaultValue = value;
    emit jugDefaultValueChanged();
    emit dataChanged(JugDefaultValueRole);
    return true;
}

bool Beverage::setMaxNumberOfCycles(int cycles)
{
    if (m_maxNumberOfCycles == cycles)
        return false;
    m_maxNumberOfCycles = cycles;
    emit maxNumberOfCyclesChanged();
    emit dataChanged(MaxNumberOfCyclesRole);
    return true;
}

bool Beverage::setMinNumberOfCycles(int cycles)
{
    if (m_minNumberOfCycles == cycles)
        return false;
    m_minNumberOfCycles = cycles;
    emit minNumberOfCyclesChanged();
    emit dataChanged(MinNumberOfCyclesRole);
    return true;
}

bool Beverage::setDefaultNumberOfCycles(int cycles)
{
    if (m_defaultNumberOfCycles == cycles)
        return false;
    m_defaultNumberOfCycles = cycles;
    emit defaultNumberOfCyclesChanged();
    emit dataChanged(DefaultNumberOfCyclesRole);
    // A new default replaces the customer's current number as well, and that setter announces the
    // price change if the number differs.
    setCurrentNumberOfCycles(cycles);
    return true;
}

bool Beverage::setCurrentNumberOfCycles(int cycles)
{
    if (m_currentNumberOfCycles == cycles)
        return false;
    m_currentNumberOfCycles = cycles;
    emit currentNumberOfCyclesChanged();
    emit priceChanged();
    return true;
}

bool Beverage::setDrinkQuantityDisplayMode(DrinkQuantityDisplayModes mode)
{
    if (m_drinkQuantityDisplayMode == mode)
        return false;
    m_drinkQuantityDisplayMode = mode;
    emit drinkQuantityDisplayModeChanged();
    emit dataChanged(DrinkQuantityDisplayModesRole);
    return true;
}

bool Beverage::setForcedDrinkQuantity(int quantity)
{
    if (m_forcedDrinkQuantity == quantity)
        return false;
    m_forcedDrinkQuantity = quantity;
    emit forcedDrinkQuantityChanged();
    emit dataChanged(ForcedDrinkQuantityRole);
    return true;
}

int Beverage::totalJugPrice() const
{
    Payment const *payment = currentPayment();
    // No price without a recipe, with the jug disabled or during a free single vend. An absent
    // payment object does not count as free.
    if (!hasRecipe() || !m_jugEnabled || (payment && payment->freeVendSingleVend()))
        return 0;
    // Multiplies the full total, so extras count once per cycle: a drink of 120 with an extra of
    // 50 costs 510 for three cycles.
    return totalPrice() * m_currentNumberOfCycles;
}

QString Beverage::jugPriceDisplayed() const { return formatPrice(totalJugPrice(), true); }

// ---- Upselling slots ----

template <typename Visit> void Beverage::forEachActiveUpselling(Visit visit) const
{
    // An entry turns null by itself when its item is destroyed, so it is tested before the active
    // flag is read. Items are visited in slot order.
    for (QPointer<AbstractUpsellingItem> const &item : m_upsellings) {
        if (item && item->isActive())
            visit(*item);
    }
}

void Beverage::addUpsellingItem(AbstractUpsellingItem *item, int position)
{
    if (!item)
        return;
    if (position < 0 || position >= UpsellingSlots) {
        LogFormatter(LogLevel::Error).log(Log::Beverage)
            << Q_FUNC_INFO << "Invalid position set for upselling item :" << position;
        return;
    }
    if (m_upsellings.at(position) == item)
        return;
    // An item may occupy one slot at a time, so moving it from position 0 to 2 empties position 0.
    // Otherwise its price would be added twice.
    for (QPointer<AbstractUpsellingItem> &slot : m_upsellings) {
        if (slot == item)
            slot.clear();
    }
    // Forwards the item's price changes as the beverage's own. Unique, because an item that moves
    // to another slot is already connected.
    connect(item, &Product::priceChanged, this, &Product::priceChanged, Qt::UniqueConnection);
    connect(item, &AbstractUpsellingItem::isActiveChanged, this, &Beverage::notifyDiscounts, Qt::UniqueConnection);
    m_upsellings[position] = item;
    emit dataChanged(DbIdRole);
    emit upsellingChanged();
}

void Beverage::deleteUpsellingItem(AbstractUpsellingItem const *item)
{
    if (!item)
        return;
    for (QPointer<AbstractUpsellingItem> &slot : m_upsellings) {
        // Matched by id, so a different object for the same stored item will do. The search ends
        // at the first match.
        if (slot && slot->dbId() == item->dbId()) {
            slot.clear();
            return;
        }
    }
}

void Beverage::deleteUpsellingItem(int position)
{
    if (position < 0 || position >= UpsellingSlots || !m_upsellings.at(position))
        return;
    // Has to come before the slot is cleared, while the pointer is still known. It cuts all
    // connections from the item to this beverage.
    disconnect(m_upsellings.at(position), nullptr, this, nullptr);
    m_upsellings[position].clear();
    emit dataChanged(DbIdRole);
    emit upsellingChanged();
}

void Beverage::resetUpsellingList()
{
    // Empties the slots but keeps their number. The items themselves are not deleted.
    m_upsellings = QVector<QPointer<AbstractUpsellingItem>>(UpsellingSlots);
    emit upsellingChanged();
}

void Beverage::copyUpsellings(Beverage const *other)
{
    // Comes before the null check, so a null source leaves all slots empty.
    resetUpsellingList();
    if (!other)
        return;
    // Positions are preserved, and empty slots of the source are skipped because
    // addUpsellingItem() ignores null.
    for (int position = 0; position < UpsellingSlots; ++position)
        addUpsellingItem(other->m_upsellings.at(position), position);
}

QList<QPointer<AbstractUpsellingItem>> Beverage::upsellings(bool onlyValid) const
{
    QList<QPointer<AbstractUpsellingItem>> list;
    for (QPointer<AbstractUpsellingItem> const &item : m_upsellings) {
        // Empty slots are left out, so an index in this list is not a slot position;
        // upsellingsLayout() keeps the positions.
        if (item && (!onlyValid || isValidUpselling(item)))
            list.append(item);
    }
    return list;
}

QList<QPointer<AbstractUpsellingItem>> Beverage::initializedUpsellings() const { return upsellings(false); }

QList<Beverage::UpsellingLayoutItem> Beverage::upsellingsLayout() const
{
    QList<UpsellingLayoutItem> layout;
    // Empty slots are included with a null item, so a layout can show the gaps.
    for (int position = 0; position < UpsellingSlots; ++position)
        layout.append({ m_upsellings.at(position), position });
    return layout;
}

QList<AbstractUpsellingItem *> Beverage::activeUpsellings() const
{
    QList<AbstractUpsellingItem *> list;
    forEachActiveUpselling([&list](AbstractUpsellingItem &item) { list.append(&item); });
    return list;
}

QList<SyrupUpsellingItem *> Beverage::activeSyrupUpsellings() const
{
    QList<SyrupUpsellingItem *> list;
    forEachActiveUpselling([&list](AbstractUpsellingItem &item) {
        // Type and class must both fit; an item that merely claims the type is left out.
        if (item.type() == AbstractUpsellingItem::Syrup) {
            if (auto *syrup = qobject_cast<SyrupUpsellingItem *>(&item))
                list.append(syrup);
        }
    });
    return list;
}

bool Beverage::hasSyrupUpselling() const
{
    bool found = false;
    // Looks at active items only, so a syrup that is offered but not chosen gives false.
    forEachActiveUpselling(
        [&found](AbstractUpsellingItem const &item) { found = found || item.type() == AbstractUpsellingItem::Syrup; });
    return found;
}

bool Beverage::isValidUpselling(QPointer<AbstractUpsellingItem> const &item) const
{
    // The one invalid case is a CTG item that duplicates the lid the beverage dispenses anyway.
    // With lid id 12, an item with product id 12 is invalid and one with 13 is valid.
    if (!m_dispenseLid || !item || item->type() != AbstractUpsellingItem::CTG)
        return true;
    auto const *coffeeToGo = qobject_cast<CTGUpsellingItem const *>(item.data());
    return !coffeeToGo || coffeeToGo->productId() != m_lidId;
}

void Beverage::deactivateUpsellings() const
{
    for (QPointer<AbstractUpsellingItem> const &item : m_upsellings) {
        if (item)
            item->setIsActive(false);
    }
}

bool Beverage::hasMultipleProducts() const
{
    Machine const *machine = currentMachine();
    // Without an active coffee-to-go module nothing further can be dispensed, so neither extras
    // nor the lid count.
    if (!machine || !machine->isCoffeeToGoMachineActive()) {
        LogFormatter(LogLevel::Debug).log(Log::Global)
            << Q_FUNC_INFO << "Machine is not available or CoffeeToGo module is not active";
        return false;
    }
    bool coffeeToGo = false;
    forEachActiveUpselling([&coffeeToGo](AbstractUpsellingItem const &item) {
        coffeeToGo = coffeeToGo || item.type() == AbstractUpsellingItem::CTG;
    });
    // The beverage's own lid makes it a multiple product even when the customer chose no extra.
    return coffeeToGo || m_dispenseLid;
}

QVector<int> Beverage::menuIds(bool activeOnly) const
{
    QVector<int> ids;
    // Asking for valid items drops one that equals the lid, so the lid appended below is not
    // listed twice: items 12 and 13 with lid 12 give 13, 12.
    for (QPointer<AbstractUpsellingItem> const &item : upsellings(true)) {
        auto const *coffeeToGo = qobject_cast<CTGUpsellingItem const *>(item.data());
        if (item->type() != AbstractUpsellingItem::CTG || !coffeeToGo || (activeOnly && !item->isActive()))
            continue;
        ids.append(coffeeToGo->productId());
    }
    // The lid depends on its own setting and is listed even when only active items are wanted. An
    // id of -1 stands for no lid.
    if (m_dispenseLid && m_lidId != -1)
        ids.append(m_lidId);
    return ids;
}

QList<SyrupPreparationStep *> Beverage::createUpsellingSyrupPreparationStep() const
{
    QList<SyrupPreparationStep *> steps;
    // Builds one step per active syrup. The steps are new objects that this method does not keep,
    // so the caller has to take care of them.
    for (SyrupUpsellingItem *item : activeSyrupUpsellings()) {
        Canister *canister = item->canister();
        // The pump comes from the canister, so without one no step can be built. The other syrups
        // are still handled.
        if (!canister) {
            LogFormatter(LogLevel::Warning).log(Log::Beverage)
                << Q_FUNC_INFO << "Syrup upselling" << item->name() << "has no canister, no syrup step added";
            continue;
        }
        auto *step = new SyrupPreparationStep(canister->pumpOfType(Canister::MainPump));
        // The ingredient has to exist before the canister can be entered into it below.
        step->addIngredient();
        step->setWater(item->dose(), 0);
        // value(0) yields null for an empty list, where at(0) would not be allowed.
        if (AbstractIngredient *ingredient = step->ingredients().value(0)) {
            ingredient->setCanister(canister);
            ingredient->setCanisterId(canister->logicalId());
            ingredient->setProductId(canister->productId());
        }
        steps.append(step);
    }
    return steps;
}

namespace {

// Reports empty slots as well, so QML sees a fixed length and gets null for a free position.
int upsellingCount(QQmlListProperty<AbstractUpsellingItem> *) { return Beverage::UpsellingSlots; }

AbstractUpsellingItem *upsellingAt(QQmlListProperty<AbstractUpsellingItem> *property, int index)
{
    // The untyped pointer is the one upsellingList() passes in, so the cast here must keep
    // matching the type of m_upsellings.
    auto const *items = static_cast<QVector<QPointer<AbstractUpsellingItem>> const *>(property->data);
    return index >= 0 && index < items->size() ? items->at(index).data() : nullptr;
}

} // namespace

QQmlListProperty<AbstractUpsellingItem> Beverage::upsellingList()
{
    // Without append and clear functions the list is read-only for QML. It points at the member
    // itself, so it stays valid when the vector is replaced by a new one.
    return QQmlListProperty<AbstractUpsellingItem>(this, &m_upsellings, &upsellingCount, &upsellingAt);
}

void Beverage::applyPriceUpsellingCustomizations(int &price) const
{
    forEachActiveUpselling([&price](AbstractUpsellingItem const &item) { price += item.totalPrice(); });
}

void Beverage::applyNormalVendPriceUpsellingCustomizations(int &price) const
{
    forEachActiveUpselling([&price](AbstractUpsellingItem const &item) { price += item.normalVendPrice(); });
}

void Beverage::applyCashlessBasePriceUpsellingCustomizations(int &price, BeveragePrice::Price::PaymentType type) const
{
    forEachActiveUpselling(
        [&price, type](AbstractUpsellingItem const &item) { price += item.cashlessBasePrice(type); });
}

void Beverage::applyLineUpsellingCustomizations(int &line) const
{
    // A negative line stays as it is, so an extra cannot turn it into a seemingly valid one.
    if (line < 0)
        return;
    // Each extra contributes its own line number, and the sum is trimmed after each of them before
    // the next is added.
    forEachActiveUpselling(
        [&line](AbstractUpsellingItem const &item) { line = Executive::trimLine(line + item.currentExecutiveLine()); });
}
