#include "PaidBeverageFixture.h"

#include "ConfigurationGroupFixture.h"
#include "RecipeFixture.h"
#include "SqliteShell.h"
#include "TestCoreSettings.h"
#include "TestVeltaMiravelProtocol.h"
#include "TimerScale.h"
#include "VeltaMiravelFixture.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractDatabase.h"
#include "database/MachineDatabase.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CashlessKey.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/simulators/BillValidatorDeviceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"
#include "recipes/InstantPreparationStep.h"
#include "userselection/UserSelectionManager.h"

#include "HardwareInterface.h"
#include "envvar/EnvVars.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int Wait = 60000;

// The bill rows of a validator's technician page: each bill of the simulated validator (in cents, its type as
// the line) accepted, also in exact change; the fixture group's own token rows hold no bill then.
QStringList billValidatorRows()
{
    QStringList rows { QStringLiteral("UPDATE Payment_Settings SET billRevalueOnly = 0, billEscrowPosition = 1"),
        QStringLiteral("DELETE FROM Payment_Cash_Settings WHERE tokenType = %1").arg(int(Token::TokenTypeBill)) };
    QList<int> const bills { 200, 500, 1000 };
    for (int line = 0; line < bills.size(); ++line) {
        rows << QStringLiteral("INSERT INTO Payment_Cash_Settings (id_configuration, tokenType, tokenId, tokenValue, "
                               "tokenAccepted, tokenReturned, tokenLevel, tokenExactChange) "
                               "VALUES (%1, %2, %3, %4, 1, 0, 0, 1)")
                    .arg(ConfigurationGroupFixture::FirstConfigurationId)
                    .arg(int(Token::TokenTypeBill))
                    .arg(line)
                    .arg(bills.at(line));
    }
    return rows;
}

// The two readers as a technician sets them: the second one on, the credit shown and capped, no revalue, no
// cash sale, no always-idle or remote-selection mode, the session closed on a denied vend, prices of the first
// list and the key's own.
QStringList cashlessReaderRows()
{
    return { QStringLiteral(
        "UPDATE Payment_Settings SET cashlessSecondDevice = 1, maximumCashlessCredit = 5000, cashlessPrivate = 0, "
        "cashlessSaleManagement = 0, cashlessSale = 0, cashlessRevalue = 0, cashlessFirstPriceListId = 0, "
        "cashlessNumOfRows = 2, cashlessMinMsgDelay = 0, cashlessAcceptUndefCredit = 0, always_idle_cashless1 = 0, "
        "always_idle_cashless2 = 0, fake_always_idle_cashless1 = 0, fake_always_idle_cashless2 = 0, "
        "close_session_on_vend_denied_cashless1 = 1, close_session_on_vend_denied_cashless2 = 1, "
        "remote_sel_cashless1 = 0, remote_sel_cashless2 = 0, always_send_mdb_cashsale = 0, "
        "cashless_default_price_list = 0, cashless2_default_price_list = 0, cashless_update_price_list = 1") };
}

LoadedGroupFixture::Options options(int extraCoreModules)
{
    LoadedGroupFixture::Options options;
    options.core.coreModules = int(CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule
                                   | CoreEnvironment::UserSelectionManagerModule)
        | extraCoreModules;
    options.prepareSettings = [](TestCoreSettings &settings) {
        VeltaMiravelFixture::addBoardTable(settings);
        settings.erogationProtocolFactory = []() { return new TestVeltaMiravelProtocol; };
        settings.localVirtualDatabaseFactory = []() { return new VeltaMiravelTamberLocalVirtualDatabase; };
    };
    return options;
}

} // namespace

PaidBeverageFixture::PaidBeverageFixture(int extraCoreModules, int peripherals)
    : m_group(std::make_unique<LoadedGroupFixture>(options(extraCoreModules)))
{
    m_error = prepare(peripherals);
}

PaidBeverageFixture::~PaidBeverageFixture()
{
    // The configuration lists the products without owning them; beverages do not keep their recipes.
    m_group.reset();
    m_beverage.deleteRecipe();
    for (Beverage *beverage : m_owner.findChildren<Beverage *>(QString(), Qt::FindDirectChildrenOnly))
        beverage->deleteRecipe();
}

Machine *PaidBeverageFixture::machine() const { return m_group->environment()->machine(); }

Payment *PaidBeverageFixture::payment() const { return m_group->environment()->payment(); }

UserSelectionManager *PaidBeverageFixture::selection() const { return m_group->environment()->userSelectionManager(); }

ChangeGiverDevice *PaidBeverageFixture::changer() const { return payment()->changeGiverDevice(); }

BillValidatorDevice *PaidBeverageFixture::billValidator() const { return payment()->billValidatorDevice(); }

CashlessDevice *PaidBeverageFixture::reader(int index) const { return payment()->cashlessDevice(index); }

InterfaceReaderSimulator *PaidBeverageFixture::router() const
{
    auto *line = qobject_cast<PaymentInterfaceSimulator *>(payment()->currentInterface());
    return line ? &line->router() : nullptr;
}

void PaidBeverageFixture::runOnLine(std::function<void()> const &call) const
{
    Payment::callOnThreadOf<bool>(router(), [&call] {
        call();
        return true;
    });
}

QString PaidBeverageFixture::preparePayment(LoadedGroupFixture &group, int peripherals, QString *machineFile)
{
    if (!group.isReady())
        return group.error();
    Machine *machine = group.environment()->machine();
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    group.environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    machine->setIsFieldFirstStart(false);
    machine->setIsFactoryFirstStart(false);

    // As the platform sets payment up at module initialisation.
    HardwareInterface::Type const line = HardwareInterface::TypeInProcessSimulator;
    Payment *facade = group.environment()->payment();
    if (!facade->setup(line, QString(), Payment::ProtocolTypeMdbChangeGiver, 0)
        || !facade->setup(line, QString(), Payment::ProtocolTypeMdbCashless, 0)
        || !facade->setup(line, QString(), Payment::ProtocolTypeMdbCashless, 1)
        || !facade->setup(line, QString(), Payment::ProtocolTypeMdbBillValidator, 0)
        || !facade->setup(line, QString(), Payment::ProtocolTypeMdbAudit, 0)
        || !facade->setup(line, QString(), Payment::ProtocolTypeExecutiveChangeGiver, 0))
        return QStringLiteral("payment set-up failed");
    // As the user interface connects them.
    QObject::connect(machine, &Machine::leftInitState, facade, &Payment::onMachineLeftInitState);

    QString const folder = QFileInfo(group.filePath()).absolutePath();
    if (!machine->machineDatabase()->open(folder + QStringLiteral("/machine"), AbstractDatabase::CreateIfMissing))
        return QStringLiteral("machine database not opened");
    if (machineFile)
        *machineFile = machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    // A coin mechanism on the MDB line, prices in cents, one vend per session and the change paid at its end;
    // no exact-change prompt while a tube holds a coin, no brewer initialisation to confirm at start and no
    // energy saving at any time.
    if (!group.execute({ QStringLiteral("UPDATE Physical_Machine SET has_coin = 1"),
            QStringLiteral("UPDATE Espresso_Settings SET brewer_init_on_boot = 0"),
            QStringLiteral("UPDATE Energy_Saving_State SET energy_mode = 0"),
            QStringLiteral("UPDATE Payment_Settings SET ProtocolSelection = 'MDB', decimalPoint = 2, currency = 'EUR', "
                           "immediateChange = 0, multivend = 0, obligationToBuy = 0, overpayReset = 0, "
                           "reservationTime = 600, maximumChange = 5000, maximumCashCredit = 5000, "
                           "exactChangeAlgorithm = 0, validatorEnabled = 0, alternativePayout = 0, executiveType = 0, "
                           "executiveAlignmentType = 0, coinTubeLevelA = 1, coinTubeLevelB = 1, coinTubeLevelC = 1, "
                           "coinTubeLevelD = 1, coinTubeLevelE = 1, coinTubeLevelF = 1") }))
        return QStringLiteral("payment settings not written");
    if ((peripherals & PeripheralBillValidator) && !group.execute(billValidatorRows()))
        return QStringLiteral("bill validator settings not written");
    if ((peripherals & PeripheralCashlessReaders) && !group.execute(cashlessReaderRows()))
        return QStringLiteral("cashless reader settings not written");
    return QString();
}

QString PaidBeverageFixture::prepare(int peripherals)
{
    QString const prepared = preparePayment(*m_group, peripherals, &m_machineFile);
    if (!prepared.isEmpty())
        return prepared;
    Payment *facade = payment();

    recipe.setDbId(950);
    recipe.setName(QStringLiteral("Espresso"));
    pump = makeTestPump(InputsOutputs::Instant1Pump);
    auto *step = new InstantPreparationStep(static_cast<Pump const *>(pump.get()));
    step->setDescription(QStringLiteral("instant"));
    step->setWater(100, 10);
    recipe.addPreparationStep(step);
    m_beverage.setName(QStringLiteral("Mocha"));
    m_beverage.setDbId(900);
    m_beverage.setItemNumber(9);
    m_beverage.setRecipe(&recipe);
    setPrice(m_beverage, Price);
    // Available, as the loader makes every product it reads.
    m_beverage.setIsAvailable(true);

    QSignalSpy ready(machine()->localVirtualDatabase(), &AbstractLocalVirtualDatabase::phaseReady);
    QSignalSpy leftInit(machine(), &Machine::leftInitState);
    // Loading the configuration starts the board; the heating chain ends with the ready phase.
    if (!configuration()->load())
        return QStringLiteral("configuration not loaded");
    configuration()->addProduct(&m_beverage);
    m_group->makeCurrent(configuration());
    if (!QTest::qWaitFor([&ready] { return ready.count() > 0; }, Wait))
        return QStringLiteral("board not ready");
    if (!QTest::qWaitFor([&leftInit] { return leftInit.count() > 0; }, Wait))
        return QStringLiteral("machine still in its initial state");
    if (facade->generalProtocol() != Payment::GeneralProtocolMdb)
        return QStringLiteral("general protocol %1").arg(int(facade->generalProtocol()));
    if (!QTest::qWaitFor([this] { return changer()->operational() && !changer()->coins().isEmpty(); }, Wait))
        return QStringLiteral("coin changer not operational");
    if ((peripherals & PeripheralBillValidator)
        && !QTest::qWaitFor(
            [this] { return billValidator()->operational() && !billValidator()->bills().isEmpty(); }, Wait))
        return QStringLiteral("bill validator not operational");
    for (int index = 0; index < 2 && (peripherals & PeripheralCashlessReaders); ++index) {
        if (!QTest::qWaitFor([this, index] { return reader(index) && reader(index)->operational(); }, Wait))
            return QStringLiteral("cashless reader %1 not operational").arg(index);
    }
    if (facade->freeVend())
        return QStringLiteral("free vend");
    return QString();
}

int PaidBeverageFixture::dispensedCount() const
{
    return sqliteshell::run(m_machineFile, QStringLiteral("SELECT beverages_erogation_count FROM Machine_Status"))
        .trimmed()
        .toInt();
}

int PaidBeverageFixture::deviceVendCount(QString const &device) const
{
    return sqliteshell::run(m_machineFile,
        QStringLiteral("SELECT Count FROM Evadts_Beverages_Vends WHERE Id = %1 AND PaymentDevice = '%2' AND "
                       "Resettable = 1")
            .arg(m_beverage.dbId())
            .arg(device))
        .trimmed()
        .toInt();
}

int PaidBeverageFixture::tubeContent() const
{
    int total = 0;
    for (Token const *coin : changer()->coins())
        total += coin->value() * coin->count();
    return total;
}

QString PaidBeverageFixture::insertTwoCoins(int waitMs)
{
    for (int credit : { 100, 200 }) {
        if (!QTest::qWaitFor([this] { return acceptsCoins(); }, waitMs))
            return QStringLiteral("no coin accepted");
        if (!payment()->debug_insertCoinWithValue(100))
            return QStringLiteral("coin refused");
        if (!QTest::qWaitFor([this, credit] { return payment()->credit() == credit; }, waitMs))
            return QStringLiteral("credit %1, not %2").arg(payment()->credit()).arg(credit);
        selection()->buySelectedProduct();
    }
    return QString();
}

void PaidBeverageFixture::startFastRun(double timerScale)
{
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    TimerScale::setFactor(timerScale);
    Payment::setDestructionWaitLimitMs(1000);
}

void PaidBeverageFixture::endFastRun()
{
    TimerScale::setFactor(1);
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
}

bool PaidBeverageFixture::acceptsCoins() const
{
    if (machine()->state() != CpuStateMachine::StateReady)
        return false;
    auto *line = qobject_cast<PaymentInterfaceSimulator *>(payment()->currentInterface());
    ChangeGiverDeviceSimulator *simulator = line ? line->router().changeGiverDeviceSimulator() : nullptr;
    // The simulator's own model is inhibited while the master enables no coin type; the flag is atomic.
    return simulator && !simulator->device()->isInhibited();
}

bool PaidBeverageFixture::acceptsBill(int value) const
{
    if (machine()->state() != CpuStateMachine::StateReady || !router())
        return false;
    return onLine<bool>([this, value] {
        for (Token const *bill : router()->billValidatorDeviceSimulator()->bills()) {
            if (bill->value() * router()->billValidatorDeviceSimulator()->scalingFactor() == value)
                return bill->accepted();
        }
        return false;
    });
}

int PaidBeverageFixture::keyCredit(int keyId) const
{
    return onLine<int>([this, keyId] {
        CashlessKey const *key = router()->cashlessKeyWithId(keyId);
        return key ? key->credit : -1;
    });
}

void PaidBeverageFixture::setKeyCredit(int keyId, int credit) const
{
    runOnLine([this, keyId, credit] {
        if (CashlessKey *key = router()->cashlessKeyWithId(keyId))
            key->setCredit(credit);
    });
}

void PaidBeverageFixture::setPrice(Product &product, int price)
{
    for (int band = 0; band < 4; ++band) {
        for (int type = BeveragePrice::Price::Coin; type <= BeveragePrice::Price::Executive; ++type)
            product.setOrAddPrice(type, 0, 0, band, price, 1);
    }
}
