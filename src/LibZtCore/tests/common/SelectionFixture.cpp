#include "SelectionFixture.h"

#include "TestErogationProtocol.h"
#include "TestHardware.h"

#include "configuration/ConfigurationManager.h"
#include "cupsensor/AbstractCupSensor.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "product/Category.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Every beverage is encoded into one start message.
std::unique_ptr<TestCoreSettings> withProtocol(std::unique_ptr<TestCoreSettings> settings)
{
    if (!settings)
        settings = std::make_unique<TestCoreSettings>();
    if (!settings->erogationProtocolFactory) {
        settings->erogationProtocolFactory = []() {
            auto *protocol = new TestErogationProtocol;
            protocol->recipeMessages = { { 10, { 1 } } };
            return protocol;
        };
    }
    return settings;
}

} // namespace

SelectionFixture::SelectionFixture(
    int extraModules, std::unique_ptr<TestCoreSettings> settings, HardwareEnvironment::MachineModel model)
    : m_beverages(withProtocol(std::move(settings)),
        CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule | CoreEnvironment::UserSelectionManagerModule
            | extraModules,
        model)
{
    m_beverages.setPrice(beverage(), 150);
    configuration()->addProduct(&beverage());
    payment()->setPaidVend(true);
    insertCredit(1000);
    announceConfiguration();
}

SelectionFixture::~SelectionFixture()
{
    if (UserSelectionManager *selection = manager())
        selection->setCurrentCategory(nullptr);
    configuration()->setCategories({});
    if (AbstractCupSensor *sensor = m_beverages.recipes().environment()->cupSensor())
        sensor->stopMeasureLoop();
    zttools::envvar::EnvVars::CupSensorSimulationFilePath.setStringValueOpt(
        zttools::envvar::EnvVar::ValueType::Env, {});
}

UserSelectionManager *SelectionFixture::manager()
{
    return m_beverages.recipes().environment()->userSelectionManager();
}

Category *SelectionFixture::addCategory(int type, QList<Product *> const &products)
{
    auto *category = new Category(&m_owner);
    category->setCategoryType(type);
    category->setIsDisplayed(true);
    for (Product const *product : products)
        category->addProductId(product->dbId());
    category->setDisplayedProducts(products);
    QList<Category *> categories = configuration()->categoryList();
    categories.append(category);
    configuration()->setCategories(categories);
    return category;
}

void SelectionFixture::activateFailure(FailureCommonList::FailureID id)
{
    if (!machine()->failure(id))
        machine()->addFailure(id, QStringLiteral("failure %1").arg(int(id)));
    machine()->setFailureState(id, 1, true);
}

void SelectionFixture::announceConfiguration()
{
    ConfigurationManager *configurations = m_beverages.recipes().environment()->configurationManager();
    emit configurations->configurationChanged(configuration());
}

bool SelectionFixture::createCupSensor()
{
    QString const file = m_sensorFolder.filePath(QStringLiteral("cupsensor.txt"));
    if (!writeFile(file, QByteArrayLiteral("200\n")))
        return false;
    zttools::envvar::EnvVars::CupSensorSimulationFilePath.set(file);
    TestCoreEnvironment *environment = m_beverages.recipes().environment();
    if (!environment->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated))
        return false;
    // The manager was initialised before the sensor existed: the link init makes to a present sensor.
    QObject::connect(environment->cupSensor(), SIGNAL(cupPresenceChanged()), manager(), SLOT(cupPresenceChanged()),
        Qt::UniqueConnection);
    return environment->cupSensor()->startMeasureLoop();
}

bool SelectionFixture::setCupPresent(bool present)
{
    // The sensor keeps the file open: it is rewritten in place and read again within a second.
    QString const file = m_sensorFolder.filePath(QStringLiteral("cupsensor.txt"));
    if (!writeFile(file, present ? QByteArrayLiteral("20\n") : QByteArrayLiteral("200\n")))
        return false;
    AbstractCupSensor *sensor = m_beverages.recipes().environment()->cupSensor();
    return QTest::qWaitFor([sensor, present] { return sensor->isCupPresent() == present; }, 5000);
}

void SelectionFixture::insertCredit(int amount)
{
    // The validator counts while payment is enabled, after the machine left its initial state.
    ParallelCoinValidatorDevice *validator = payment()->parallelCoinValidatorDevice();
    validator->setConfigEnabled(true);
    if (!validator->operational())
        payment()->onMachineLeftInitState();
    emit validator->creditInserted(amount);
}

void SelectionFixture::refuseVends(bool refuse)
{
    QObject::disconnect(m_refusal);
    QObject::disconnect(m_refusalLater);
    Payment *facade = payment();
    // Vend modes wait while a delivery is in progress: the party takes over when it ends.
    if (facade->deliveryInProgress()) {
        m_refusalLater = QObject::connect(facade, &Payment::deliveryInProgressChanged, &m_owner, [this, refuse] {
            if (!payment()->deliveryInProgress())
                refuseVends(refuse);
        });
        return;
    }
    facade->setExternalVend(refuse);
    if (refuse)
        m_refusal = QObject::connect(
            facade, &Payment::externalVendRequest, &m_owner, [facade] { emit facade->externalVendAnswer(false); },
            Qt::QueuedConnection);
}

QList<SelectionFixture::PreAuthorization> SelectionFixture::preAuthorizations() const
{
    QList<PreAuthorization> requests;
    QRegularExpression const line(QStringLiteral(
        "Price\\W+(-?\\d+)\\W+Executive line\\W+(-?\\d+)\\W+product ID\\W+(-?\\d+)\\W+Is In Jug\\W+(true|false)"));
    for (QString const &message : m_paymentLog.messages()) {
        if (!message.contains(QLatin1String("void Payment::preAuthorizeVend(int, int, int, bool)")))
            continue;
        QRegularExpressionMatch const match = line.match(message);
        if (!match.hasMatch())
            continue;
        PreAuthorization request;
        request.price = match.captured(1).toInt();
        request.executiveLine = match.captured(2).toInt();
        request.productId = match.captured(3).toInt();
        request.isInJug = match.captured(4) == QLatin1String("true");
        requests << request;
    }
    return requests;
}
