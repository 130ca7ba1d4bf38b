/*
 * Keeps the three product ids inherited from Product in step with the three kinds in
 * m_productTypes, and works out the promotion's prices. Setting a kind clears the id stored beside
 * it, and a changed id comes back through a signal to validateProductIdChange(), which clears it
 * again if another slot holds it. m_consistency switches both reactions off while copy() fills the
 * slots. The price methods look up the first beverage, start from a price of Product and let the
 * beverage change it step by step. Configuration and payment come from gCoreEnv and may be
 * missing, so callers test them first.
 */
#include "product/Promotion.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/ProductAccessor.h"

#include <QCoreApplication>

#include <algorithm>
#include <tuple>

namespace {

// Null without a core environment as well as without a configuration, so one test in the caller
// covers both cases.
Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }
Payment *currentPayment() { return gCoreEnv ? gCoreEnv->payment() : nullptr; }

// The text has to be a literal marked with QT_TRANSLATE_NOOP in the "Promotion" context, as the
// translation is looked up at run time and the tools find only marked strings. Without a core
// environment nothing is shown.
void toast(char const *text)
{
    if (gCoreEnv)
        gCoreEnv->displayToast(QCoreApplication::translate("Promotion", text));
}

// A discount larger than the price ends at 0: 100 less 120 gives -20, returned as 0.
int clamped(int price) { return std::max(price, 0); }

// A price of the promotion after the first beverage's current choices, own cup and the upselling items' part of
// that price, never below 0.
template <typename Upselling> int followingBeverage(Beverage const *beverage, int price, Upselling upselling)
{
    // The local price runs through the three steps in this order, each changing it in place. The
    // last step is the caller's, because total, normal vend and cashless prices take different
    // upselling amounts. Without a beverage the price is only clamped.
    if (beverage) {
        beverage->applyPriceCustomizations(price, Beverage::CurrentChoiceMode);
        beverage->applyPriceOwnCupDiscount(price);
        upselling(*beverage, price);
    }
    return clamped(price);
}

} // namespace

Promotion::Promotion(QObject *parent)
    : Product(parent)
{
    init();
}

Promotion::Promotion(QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent)
    : Product(name, image, dispensingImage, parent)
{
    init();
}

// The source's kinds win over the machine's default second kind, so that a copy equals its source.
Promotion::Promotion(Promotion const *other, QObject *parent)
    : Product(parent)
{
    init();
    std::ignore = copy(other); // a null source leaves the object as constructed
    setIsAvailable(true);
}

// Runs in each constructor, before any copying. If the machine supports just one of snacks and
// coffee-to-go, the second slot takes that kind and hands it on to the third, while the first
// stays a beverage. With both, neither or no settings, all three slots stay beverages.
void Promotion::init()
{
    // A reset to -1 inside the check changes the id and so enters this handler again; the second
    // pass stops at -1, which ends the recursion.
    connect(this, &Product::firstProductIdChanged, this, [this] { validateProductIdChange(0); });
    connect(this, &Product::secondProductIdChanged, this, [this] { validateProductIdChange(1); });
    connect(this, &Product::thirdProductIdChanged, this, [this] { validateProductIdChange(2); });
    HardwareSettings const *settings = hardwareSettings();
    if (!settings)
        return;
    bool const snackAndFood = settings->isSnackAndFoodMachineSupported();
    bool const coffeeToGo = settings->isCoffeeToGoMachineSupported();
    if (snackAndFood && !coffeeToGo)
        setSecondProductType(SnackType);
    else if (coffeeToGo && !snackAndFood)
        setSecondProductType(CoffeeToGoType);
}

QVariant Promotion::data(int role) const
{
    switch (role) {
    case PromotionFirstProductIdRole:
        return firstProductId();
    case PromotionSecondProductIdRole:
        return secondProductId();
    case PromotionThirdProductIdRole:
        return thirdProductId();
    case PromotionFirstProductTypeRole:
        return firstProductType();
    case PromotionSecondProductTypeRole:
        return secondProductType();
    case PromotionThirdProductTypeRole:
        return thirdProductType();
    default:
        return Product::data(role);
    }
}

// For the three kinds, false means that the value was already stored, not that it was refused. A
// value that cannot be converted reads as 0, which is not the empty mark -1.
bool Promotion::setData(QVariant const &value, int role)
{
    switch (role) {
    case PromotionFirstProductIdRole:
        return setFirstProductId(value.toInt());
    case PromotionSecondProductIdRole:
        return setSecondProductId(value.toInt());
    case PromotionThirdProductIdRole:
        return setThirdProductId(value.toInt());
    case PromotionFirstProductTypeRole:
        return setFirstProductType(value.toInt());
    case PromotionSecondProductTypeRole:
        return setSecondProductType(value.toInt());
    case PromotionThirdProductTypeRole:
        return setThirdProductType(value.toInt());
    default:
        return Product::setData(value, role);
    }
}

QHash<int, QByteArray> Promotion::roleNames() const
{
    QHash<int, QByteArray> names = Product::roleNames();
    names.insert(PromotionFirstProductIdRole, "firstProductId");
    names.insert(PromotionSecondProductIdRole, "secondProductId");
    names.insert(PromotionThirdProductIdRole, "thirdProductId");
    names.insert(PromotionFirstProductTypeRole, "firstProductType");
    names.insert(PromotionSecondProductTypeRole, "secondProductType");
    names.insert(PromotionThirdProductTypeRole, "thirdProductType");
    return names;
}

QString Promotion::translationRule() const { return QStringLiteral("$User:Promotions"); }

// Stores and announces one kind without touching ids or other slots; the public setters add those
// effects. The index must be 0 to 2. False tells the setters that nothing changed, so that they
// leave the ids alone.
bool Promotion::setProductType(int index, int type)
{
    if (m_productTypes.at(index) == type)
        return false;
    m_productTypes[index] = type;
    switch (index) {
    case 0:
        emit firstProductTypeChanged();
        break;
    case 1:
        emit secondProductTypeChanged();
        break;
    default:
        emit thirdProductTypeChanged();
        break;
    }
    // Relies on the three kind roles following each other in the enum: index 2 gives
    // PromotionThirdProductTypeRole.
    emit dataChanged(PromotionFirstProductTypeRole + index);
    return true;
}

bool Promotion::setFirstProductType(int type)
{
    if (!setProductType(0, type))
        return false;
    // A kind other than beverage spreads to the second slot and from there to the third, but stops
    // at a slot that already has it. From three beverages, choosing SnackType makes all three
    // snacks and clears the ids; going back to BeverageType changes the first slot alone. The old
    // id goes because it names a product of the former kind.
    if (m_consistency) {
        if (type != BeverageType)
            setSecondProductType(type);
        setFirstProductId(-1);
    }
    return true;
}

bool Promotion::setSecondProductType(int type)
{
    if (!setProductType(1, type))
        return false;
    if (m_consistency) {
        // The third slot follows the second one's kind, and its own setter clears its id if the
        // kind really changed.
        setSecondProductId(-1);
        setThirdProductType(type);
    }
    return true;
}

bool Promotion::setThirdProductType(int type)
{
    if (!setProductType(2, type))
        return false;
    if (m_consistency)
        setThirdProductId(-1);
    return true;
}

bool Promotion::validateProductIdChange(int index)
{
    // While copying, the slots are only partly filled, so a clash with an old id would be a false
    // alarm.
    if (!m_consistency)
        return true;
    QVector<int> const ids { firstProductId(), secondProductId(), thirdProductId() };
    if (index < 0 || index >= ids.size()) {
        printAssertMsg("index <= ids.size()", "Promotion::validateProductIdChange was called with wrong index",
            __FILE__, __LINE__);
        return false;
    }
    int const id = ids.at(index);
    // -1 marks an empty slot and may occur several times, so it must be let through before the
    // duplicate count.
    if (id == -1)
        return true;
    // The count includes the slot itself, hence more than one. With ids 12, 7 and 12 after a
    // change of the third, 12 is found twice and the third slot is emptied; the earlier entry
    // stays.
    if (ids.count(id) > 1) {
        toast(QT_TRANSLATE_NOOP("Promotion", "Product already in use, please select another one"));
        switch (index) {
        case 0:
            setFirstProductId(-1);
            break;
        case 1:
            setSecondProductId(-1);
            break;
        default:
            setThirdProductId(-1);
            break;
        }
        return false;
    }
    return true;
}

bool Promotion::validProductTypes()
{
    QVector<int> const ids { firstProductId(), secondProductId(), thirdProductId() };
    // Guards the indexed access to m_productTypes in the loop below.
    if (m_productTypes.size() != ids.size()) {
        toast(QT_TRANSLATE_NOOP("Promotion", "Corrupted promotion!"));
        return false;
    }
    Configuration *configuration = currentConfiguration();
    // Without a configuration the kinds cannot be checked, so the answer is false, here without a
    // toast.
    if (!configuration)
        return false;
    for (int index = 0; index < ids.size(); ++index) {
        if (ids.at(index) < 0)
            continue;
        Product const *product = configuration->productFromDbId(ids.at(index));
        // Only a product that is found and has another kind counts as a mismatch; an id unknown to
        // the configuration passes.
        if (product && product->productType() != m_productTypes.at(index)) {
            toast(QT_TRANSLATE_NOOP("Promotion", "Corrupted promotion!"));
            return false;
        }
    }
    return true;
}

bool Promotion::containsProductType(Product::ProductType type) const { return m_productTypes.contains(type); }

bool Promotion::containsSelectedProductType(Product::ProductType type) const
{
    if (type != SnackType && type != CoffeeToGoType)
        return false;
    return containsProductType(type);
}

// Works only as a slot called through a signal: sender() is null on a direct call, and then
// nothing happens. The signal at the end is sent even if the product is in none of the three
// slots.
void Promotion::onAvailableChanged(bool available)
{
    auto const *product = qobject_cast<Product const *>(sender());
    if (!product)
        return;
    int const id = product->dbId();
    QVector<int> const ids { firstProductId(), secondProductId(), thirdProductId() };
    int const index = ids.indexOf(id);
    if (index >= 0)
        m_subProductAvailable[index] = available;
    emit subProductAvailabilityChanged(id, available);
}

bool Promotion::copy(Promotion const *other)
{
    if (!other)
        return false;
    if (!Product::copy(other))
        return false;
    // With the checks on, setting a kind would clear ids and overwrite the next slot's kind. Both
    // assignments belong together: a return added between them would leave the object without
    // resets and duplicate checks for good.
    m_consistency = false;
    setFirstProductType(other->firstProductType());
    setFirstProductId(other->firstProductId());
    setSecondProductType(other->secondProductType());
    setSecondProductId(other->secondProductId());
    setThirdProductType(other->thirdProductType());
    setThirdProductId(other->thirdProductId());
    m_consistency = true;
    return true;
}

Beverage *Promotion::firstBeverage() const
{
    Configuration *configuration = currentConfiguration();
    if (firstProductType() != BeverageType || !configuration)
        return nullptr;
    return configuration->productAccessor()->beverageById(firstProductId());
}

// An empty optional compares unequal to every type, so callers can test for a type directly and
// fall through to the normal calculation when the protocol is not in use.
std::optional<Payment::ExecutiveType> Promotion::executiveType() const
{
    Payment *payment = currentPayment();
    if (!payment || payment->generalProtocol() != Payment::GeneralProtocolExe)
        return std::nullopt;
    return payment->executiveType();
}

// The price before the customer chooses anything: it uses the beverage's default choices and
// leaves upselling items out, whereas totalPrice() takes the current choices and includes them.
int Promotion::startingPrice() const
{
    Beverage const *beverage = firstBeverage();
    if (!beverage)
        return currentBasePrice();
    std::optional<Payment::ExecutiveType> const executive = executiveType();
    if (executive == Payment::ExecutiveTypePriceHoldingPriceDisplay)
        return currentBasePrice();
    // Here the customisations move the price line, not the amount, and the payment system then
    // gives the price for the resulting line. The payment pointer needs no test, since
    // executiveType() returns a type only when there is a payment.
    if (executive == Payment::ExecutiveTypeFAS) {
        int line = Product::currentExecutiveLine();
        beverage->applyPriceLineCustomization(line, Beverage::DefaultChoiceMode);
        beverage->applyPriceLineOwnCupDiscount(line);
        return currentPayment()->executivePriceForLine(line);
    }
    int price = currentBasePrice();
    beverage->applyPriceCustomizations(price, Beverage::DefaultChoiceMode);
    beverage->applyPriceOwnCupDiscount(price);
    return clamped(price);
}

int Promotion::totalPrice() const
{
    Beverage const *beverage = firstBeverage();
    if (!beverage)
        return currentBasePrice();
    std::optional<Payment::ExecutiveType> const executive = executiveType();
    if (executive == Payment::ExecutiveTypePriceHoldingPriceDisplay)
        return currentBasePrice();
    if (executive == Payment::ExecutiveTypeFAS)
        return currentPayment()->executivePriceForLine(currentExecutiveLine());
    return followingBeverage(beverage, currentBasePrice(),
        [](Beverage const &first, int &price) { first.applyPriceUpsellingCustomizations(price); });
}

int Promotion::offlinePrice() const
{
    Beverage const *beverage = firstBeverage();
    if (!beverage)
        return currentBasePrice();
    // Carries the beverage's difference between offline and base price over to the promotion: with
    // 250 for the promotion and 120 offline against 100 base for the beverage, the result is 270.
    return currentBasePrice() + beverage->offlinePrice() - beverage->currentBasePrice();
}

// Mirrors the steps of totalPrice() on the line number: current choices, own cup, then upselling.
// totalPrice() turns the result into a price, so a change in one usually needs the same change in
// the other.
int Promotion::currentExecutiveLine() const
{
    int line = Product::currentExecutiveLine();
    if (Beverage const *beverage = firstBeverage()) {
        beverage->applyPriceLineCustomization(line, Beverage::CurrentChoiceMode);
        beverage->applyPriceLineOwnCupDiscount(line);
        beverage->applyLineUpsellingCustomizations(line);
    }
    return line;
}

int Promotion::normalVendPrice() const
{
    return followingBeverage(firstBeverage(), Product::normalVendPrice(),
        [](Beverage const &first, int &price) { first.applyNormalVendPriceUpsellingCustomizations(price); });
}

int Promotion::cashlessBasePrice(BeveragePrice::Price::PaymentType paymentType) const
{
    return followingBeverage(
        firstBeverage(), Product::cashlessBasePrice(paymentType), [paymentType](Beverage const &first, int &price) {
            first.applyCashlessBasePriceUpsellingCustomizations(price, paymentType);
        });
}

int Promotion::ownCupDiscount() const
{
    Configuration *configuration = currentConfiguration();
    Beverage const *beverage
        = configuration ? configuration->productAccessor()->beverageById(firstProductId()) : nullptr;
    return beverage ? beverage->ownCupDiscount() : 0;
}

QVector<int> Promotion::menuIds(bool activeOnly) const
{
    // The three slots come first and in order, with -1 for an empty one, so callers have to expect
    // that value.
    QVector<int> ids { firstProductId(), secondProductId(), thirdProductId() };
    Beverage const *beverage = firstBeverage();
    if (!beverage)
        return ids;
    // A beverage was found, so there is a configuration and it needs no second test.
    ProductAccessor *accessor = currentConfiguration()->productAccessor();
    for (int id : beverage->menuIds(activeOnly)) {
        // A lid comes once, however many products bring it.
        CoffeeToGoProduct const *coffeeToGo = accessor->coffeeToGoById(id);
        // Only lids are merged. With slots 5, 9, -1 and a beverage bringing 9 and 11, the result
        // is 5, 9, -1, 11 if 9 is a lid, and 5, 9, -1, 9, 11 if it is not.
        if (coffeeToGo && coffeeToGo->isLid() && ids.contains(id))
            continue;
        ids.append(id);
    }
    return ids;
}
