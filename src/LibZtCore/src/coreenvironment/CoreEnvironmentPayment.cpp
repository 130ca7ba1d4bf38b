// The payment joined to the products of the active configuration: test dispensings and the Executive
// price lines of the displayed products.
#include "coreenvironment/CoreEnvironment.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/Recipe.h"

namespace {

// The product's lines combined with those of the beverage's upselling items, when its upselling is on.
QList<int> withUpsellings(QList<int> const &lines, Beverage const &beverage)
{
    // Without upselling the lines pass through unchanged, so callers can send a beverage's list
    // through here without testing the setting first.
    if (!beverage.upsellingEnabled())
        return lines;
    QList<Product *> items;
    for (QPointer<AbstractUpsellingItem> const &item : beverage.initializedUpsellings())
        items.append(item.data());
    return Product::checkProductExecutiveLinesWithUpsellingItems(lines, items);
}

// The own-cup lines: a line raised by the own-cup offset stands for the same price with the customer's cup.
class OwnCupLines
{
public:
    // The settings are read once here, so one object serves a whole update pass. Null hardware
    // settings turn the own-cup lines off; a null machine leaves the delivery choice to the cup
    // dispenser setting alone.
    OwnCupLines(HardwareSettings const *hardware, Machine *machine, Configuration &configuration)
        : m_discount(hardware && hardware->hasOwnCupDiscount())
        , m_management(hardware && hardware->hasOwnCupManagement())
        , m_offset(configuration.paymentSettings()->ownCupLineDiscount())
    {
        bool const cupSensor = machine && machine->cupSensorActive();
        bool const door = machine && machine->deliveryAreaDoorDeviceManager()->enabled();
        // One of the three is enough: an active cup sensor, the cup dispenser setting or an
        // enabled delivery door.
        m_deliveryChoice
            = cupSensor || configuration.machineSettings()->cupDispenserSettings()->chooseWhereDelivery() || door;
    }

    // Appends to lines each line of over raised by the offset, when the beverage takes own cups; a raised
    // line of 0 or less is left out.
    void append(QList<int> &lines, Beverage const &beverage, QList<int> const &over) const
    {
        Recipe const *recipe = beverage.recipe();
        // With own-cup management on, a recipe that is itself an own-cup recipe gets no raised
        // lines; with management off, the recipe's flag is not looked at.
        if (!m_discount || !recipe || (m_management && recipe->ownCup()) || !m_deliveryChoice)
            return;
        for (int line : over) {
            if (line + m_offset > 0)
                lines.append(line + m_offset);
        }
    }

private:
    bool m_discount;
    bool m_management;
    int m_offset;
    bool m_deliveryChoice = false;
};

} // namespace

bool CoreEnvironment::erogateTestSpecialProduct(SpecialProduct *product)
{
    if (!isCoreModuleEnabled(MachineModule) || !m_pMachine || !product)
        return false;
    // The payment is prepared before the machine is asked, so the dispensing finds the single test
    // vend already in place.
    setupPaymentForTestErogation(*product, AbstractErogationProtocol::ErogationTestComplete);
    return m_pMachine->erogateTestSpecialProduct(product);
}

bool CoreEnvironment::erogateTestSnackProduct(Snack *snack)
{
    if (!isCoreModuleEnabled(MachineModule) || !m_pMachine || !snack)
        return false;
    setupPaymentForTestErogation(*snack, AbstractErogationProtocol::ErogationTestComplete);
    return m_pMachine->erogateTestSnackProduct(snack);
}

bool CoreEnvironment::erogateTestCoffeeToGoProduct(CoffeeToGoProduct *product)
{
    // The coffee-to-go flag is the gate here, so this test also runs with the machine module's
    // flag off, as long as a machine object exists.
    if (!isCoreModuleEnabled(CoffeeToGoModule) || !m_pMachine || !product)
        return false;
    setupPaymentForTestErogation(*product, AbstractErogationProtocol::ErogationTestComplete);
    return m_pMachine->erogateTestCoffeeToGoProduct(product);
}

bool CoreEnvironment::erogateTestBeverageOfType(int testType, Beverage *beverage, Recipe *recipe)
{
    if (!isCoreModuleEnabled(MachineModule) || !m_pMachine || !beverage || !recipe)
        return false;
    // The cast checks no range, so testType must hold a value of ErogationTestType.
    auto const type = static_cast<AbstractErogationProtocol::ErogationTestType>(testType);
    setupPaymentForTestErogation(*beverage, type);
    return startRecipeTest(recipe, type, true);
}

bool CoreEnvironment::erogateTestRecipeOfType(int testType, Recipe *recipe)
{
    if (!isCoreModuleEnabled(MachineModule) || !m_pMachine || !recipe)
        return false;
    auto const type = static_cast<AbstractErogationProtocol::ErogationTestType>(testType);
    // The first match is enough: a complete test takes its item number and price from it, while
    // other test types use nothing of the product.
    Beverage *user = nullptr;
    if (Configuration *active = configuration()) {
        for (Beverage *beverage : active->beverages()) {
            if (beverage->usesRecipe(recipe)) {
                user = beverage;
                break;
            }
        }
    }
    if (user)
        setupPaymentForTestErogation(*user, type);
    // A recipe that no beverage uses is still tested, with the payment untouched. The last
    // argument then keeps a refusal from switching off a test vend that this call did not switch
    // on.
    return startRecipeTest(recipe, type, user != nullptr);
}

bool CoreEnvironment::startRecipeTest(
    Recipe *recipe, AbstractErogationProtocol::ErogationTestType testType, bool paymentPrepared)
{
    // The machine is used without a null test, so callers must have checked it.
    bool const started = m_pMachine->erogationManager()->erogateTestRecipeOfType(recipe, testType);
    // Refused, the dispensing manager never reports an end: test vend would stay on for the next customer.
    if (!started && paymentPrepared && testType != AbstractErogationProtocol::ErogationTestComplete) {
        // The reaction is removed along with test vend, otherwise the end of some later dispensing
        // would still trigger it. A complete test is excluded because it never sets up this pair.
        disconnect(m_testVendReaction);
        m_pPayment->setTestVend(false);
    }
    return started;
}

void CoreEnvironment::setupPaymentForTestErogation(
    Product const &product, AbstractErogationProtocol::ErogationTestType testType)
{
    if (!m_pPayment)
        return;
    if (testType == AbstractErogationProtocol::ErogationTestComplete) {
        // The single test vend is tied to the product's item number and total price, and needs no
        // reaction to the end of the dispensing.
        m_pPayment->setupSingleTestVend(product.itemNumber(), product.totalPrice());
        return;
    }
    m_pPayment->setTestVend(true);
    if (!m_pMachine)
        return;
    ErogationManager *manager = m_pMachine->erogationManager();
    // A reaction left from an earlier partial test is dropped first, so that at most one is
    // connected at a time.
    disconnect(m_testVendReaction);
    m_testVendReaction = connect(manager, &ErogationManager::isErogatingChanged, this, [this, manager] {
        // The signal comes at the start as well as at the end: the change to dispensing is
        // ignored, and the change back to idle ends test vend.
        if (manager->isErogating())
            return;
        m_pPayment->setTestVend(false);
        disconnect(m_testVendReaction);
    });
}

QStringList CoreEnvironment::availableTest(Recipe *recipe)
{
    if (!isCoreModuleEnabled(MachineModule) || !m_pMachine)
        return {};
    return m_pMachine->erogationManager()->availableTests(recipe);
}

// A change of the displayed products rebuilds the whole list; single lines are not added or
// removed.
void CoreEnvironment::onDisplayedBeveragesChanged() { updatePaymentExecutiveLines(); }

// Every line the displayed products can use, duplicates kept, so that the payment can align the prices of
// the Executive peripheral.
void CoreEnvironment::updatePaymentExecutiveLines()
{
    if (!m_pPayment) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "void CoreEnvironment::updatePaymentExecutiveLines()"
                                                       << "Payment is NULL !";
        return;
    }
    // Without an active configuration nothing is sent, so the payment is not told of an empty
    // list.
    Configuration *active = configuration();
    if (!active)
        return;
    OwnCupLines const ownCup(hardwareSettings(), m_pMachine, *active);

    QList<int> lines;
    for (Beverage *beverage : active->displayedBeverages()) {
        if (!beverage)
            continue;
        // Upselling comes before customization, so the customized lines are worked out from the
        // upselling combinations too.
        QList<int> const customised = beverage->checkExecutiveLinesWithCustomizations(
            withUpsellings(beverage->executiveLinesForAllTimebands(), *beverage));
        lines.append(customised);
        // The offset is applied to this beverage's lines only. Passing the collected list instead
        // would raise the lines of earlier products again.
        ownCup.append(lines, *beverage, customised);
    }
    // Special products add their time band lines as they are, without upselling, customization or
    // own-cup lines.
    for (SpecialProduct const *product : active->displayedSpecialProducts()) {
        if (product)
            lines.append(product->executiveLinesForAllTimebands());
    }
    bool const multiMachines = isCoreModuleEnabled(MultiMachinesModule);
    bool const coffeeToGo = isCoreModuleEnabled(CoffeeToGoModule);
    if (multiMachines) {
        for (Snack const *snack : active->snacks())
            lines.append(snack->executiveLinesForAllTimebands());
    }
    if (coffeeToGo) {
        for (CoffeeToGoProduct const *product : active->coffeeToGoProducts())
            lines.append(product->executiveLinesForAllTimebands());
    }
    // Either module brings in the promotions, and with both enabled they are still added just
    // once.
    if (multiMachines || coffeeToGo) {
        for (Promotion const *promotion : active->promotions()) {
            // The first product's type decides: a promotion that starts with anything but a
            // beverage adds only its own lines.
            if (promotion->firstProductType() != Product::BeverageType) {
                lines.append(promotion->executiveLinesForAllTimebands());
                continue;
            }
            Beverage *beverage = active->productAccessor()->beverageById(promotion->firstProductId());
            // A promotion whose first beverage is not found adds nothing, not even its own lines.
            if (!beverage)
                continue;
            QList<int> extended = withUpsellings(promotion->executiveLinesForAllTimebands(), *beverage);
            // The argument is worked out before the append, so customization sees the list without
            // its own results. The own-cup step below then covers both parts.
            extended.append(beverage->checkExecutiveLinesWithCustomizations(extended));
            lines.append(extended);
            ownCup.append(lines, *beverage, extended);
        }
    }
    // The payment gets the full list in one call, even when it is empty.
    m_pPayment->onDisplayedExecutiveLinesChanged(lines);
}
