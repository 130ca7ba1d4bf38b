#pragma once

#include "BeverageFixture.h"
#include "LogCatcher.h"
#include "SimulatedCanBus.h"

#include "coreenvironment/CoreEnvironment.h"
#include "userselection/UserSelectionManager.h"

#include <QTemporaryDir>

#include <memory>

class Category;

// The user-selection manager of a core environment with the machine and payment (plus the modules asked for),
// the fixture's stored beverage in the configuration's products (price 150), a configuration loaded and
// announced, and payment in paid vend with enough credit for the beverage. Beverages reach the dispensing
// manager, whose protocol encodes one message per recipe, on the simulated bus; the tests end them.
class SelectionFixture
{
public:
    explicit SelectionFixture(int extraModules = 0, std::unique_ptr<TestCoreSettings> settings = {},
        HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo);
    ~SelectionFixture();

    BeverageFixture &beverages() { return m_beverages; }
    Beverage &beverage() { return m_beverages.beverage; }
    Recipe &recipe() { return m_beverages.recipe; }
    UserSelectionManager *manager();
    Payment *payment() const { return m_beverages.payment(); }
    Machine *machine() const { return m_beverages.machine(); }
    Configuration *configuration() const { return m_beverages.configuration(); }

    // A product added to the configuration's products (the fixture owns it) with that database id.
    template <typename Kind> Kind *addProduct(int dbId, QString const &name)
    {
        auto *product = new Kind(name, QUrl(), QUrl(), &m_owner);
        product->setDbId(dbId);
        configuration()->addProduct(product);
        return product;
    }
    // A category of the type showing those products; the fixture owns it. Appended to the configuration's list.
    Category *addCategory(int type, QList<Product *> const &products);
    // Enters the failure in the machine's table and activates it.
    void activateFailure(FailureCommonList::FailureID id);
    // Announces the configuration again, as a reload does.
    void announceConfiguration();
    // A simulated cup sensor fed from a file of the test folder; true when the sensor reports the presence.
    bool createCupSensor();
    bool setCupPresent(bool present);

    // Cash credit as coins of the parallel validator, which pays under any general protocol.
    void insertCredit(int amount);
    // From now on (or from the end of the delivery in progress) an outside party answers every vend request
    // with no; false returns to paying with the credit.
    void refuseVends(bool refuse);
    // Every pre-authorisation that reached payment, in order, as payment logged it.
    struct PreAuthorization
    {
        int price = 0;
        int executiveLine = 0;
        int productId = 0;
        bool isInJug = false;
    };
    QList<PreAuthorization> preAuthorizations() const;

private:
    // Before the environment, so that the dispensing manager's node finds it.
    SimulatedCanBus m_bus;
    BeverageFixture m_beverages;
    QObject m_owner;
    QTemporaryDir m_sensorFolder;
    LogCatcher m_paymentLog;
    QMetaObject::Connection m_refusal;
    QMetaObject::Connection m_refusalLater;
};
