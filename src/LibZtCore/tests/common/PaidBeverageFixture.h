#pragma once

#include "LoadedGroupFixture.h"
#include "SimulatedCanBus.h"

#include "recipes/Pump.h"

#include "configuration/Configuration.h"
#include "product/Beverage.h"
#include "recipes/Recipe.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class BillValidatorDevice;
class CashlessDevice;
class ChangeGiverDevice;
class InterfaceReaderSimulator;
class Machine;
class Payment;
class UserSelectionManager;

// A desktop that sells beverages: the user-selection manager, payment with its six protocols on the in-process
// simulated line (MDB from the configuration, the machine's leaving of its initial state enabling the devices),
// the machine with its database in the fixture's folder and the simulated actuator board on the dummy CAN
// interface, on a configuration loaded from the fixture group. Its beverage "Mocha" costs price in every band.
// Build it with "CANBUS_SIMULATION" on; the fixture is ready once the board, the coin changer and the peripherals
// it was asked for are up.
class PaidBeverageFixture
{
public:
    static constexpr int Price = 150;

    // Peripherals beside the coin changer that the configuration turns on, as a machine's technician does.
    enum Peripheral
    {
        // Every bill of the validator accepted and held in escrow until the vend's end.
        PeripheralBillValidator = 0x1,
        // The first and the second cashless reader, their credit shown and taken up to 50.00.
        PeripheralCashlessReaders = 0x2
    };

    // The core modules beside machine, payment and user selection (the attached machines, coffee-to-go), and the
    // peripherals on.
    explicit PaidBeverageFixture(int extraCoreModules = 0, int peripherals = 0);
    ~PaidBeverageFixture();
    PaidBeverageFixture(PaidBeverageFixture const &) = delete;
    PaidBeverageFixture &operator=(PaidBeverageFixture const &) = delete;

    // Empty when the fixture is ready, otherwise what failed.
    QString error() const { return m_error; }

    Machine *machine() const;
    Payment *payment() const;
    UserSelectionManager *selection() const;
    ChangeGiverDevice *changer() const;
    BillValidatorDevice *billValidator() const;
    CashlessDevice *reader(int index) const;
    // The far end of the simulated payment line; its simulators live on its thread (see onLine).
    InterfaceReaderSimulator *router() const;
    // Runs the call on the simulators' thread and waits for it.
    void runOnLine(std::function<void()> const &call) const;
    template <typename R> R onLine(std::function<R()> const &call) const
    {
        R value {};
        runOnLine([&value, &call] { value = call(); });
        return value;
    }
    Configuration *configuration() const { return m_group->configuration(); }
    Beverage *beverage() { return &m_beverage; }
    // An available product of that database id added to the configuration's products at that price (the fixture
    // owns it).
    template <typename Kind> Kind *addProduct(int dbId, QString const &name, int price)
    {
        auto *product = new Kind(name, QUrl(), QUrl(), &m_owner);
        product->setDbId(dbId);
        setPrice(*product, price);
        product->setIsAvailable(true);
        configuration()->addProduct(product);
        return product;
    }
    // The coin price of every time band of the first user group and price list.
    static void setPrice(Product &product, int price);
    // The beverages counter of the machine database, as the outside judge reads it.
    int dispensedCount() const;
    // The resettable count of the beverage's vends paid through that device ("CA", "BA", "DA"...), as the outside
    // judge reads the statistics.
    int deviceVendCount(QString const &device) const;
    // What the changer's tubes hold, in the smallest unit.
    int tubeContent() const;
    // The machine is ready to sell and the simulated changer takes coins (the master enabled some coin type).
    bool acceptsCoins() const;
    // The machine is ready to sell and the simulated validator takes bills of that value (the master enabled its
    // type).
    bool acceptsBill(int value) const;
    // The credit the simulated key holds, and the credit put on it.
    int keyCredit(int keyId) const;
    void setKeyCredit(int keyId, int credit) const;
    // Two coins of 100 through the payment's debug hook, the purchase asked again after each; empty once the credit
    // reached 200, otherwise what failed.
    QString insertTwoCoins(int waitMs);

    // Payment on the in-process simulated line as this fixture has it, on a group whose configuration is loaded
    // afterwards: the machine past its first starts, the six protocols set up, the machine database in the group's
    // folder (its file in machineFile), the payment, machine and peripheral rows written. Empty, or what failed.
    static QString preparePayment(LoadedGroupFixture &group, int peripherals, QString *machineFile = nullptr);

    // The desktop run every paid-beverage test class makes: the simulated board, delays at that scale.
    static void startFastRun(double timerScale);
    static void endFastRun();

    // One instant step of 100 ml.
    std::unique_ptr<Pump> pump;
    Recipe recipe;

private:
    QString prepare(int peripherals);

    SimulatedCanBus m_bus;
    std::unique_ptr<LoadedGroupFixture> m_group;
    Beverage m_beverage;
    QObject m_owner;
    QString m_machineFile;
    QString m_error;
};
