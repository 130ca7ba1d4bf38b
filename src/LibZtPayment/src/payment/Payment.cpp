#include "payment/Payment.h"

#include "payment/PaymentCreator.h"
#include "payment/devices/AuditDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/hi/HiManager.h"
#include "payment/hi/PaymentProtocol_Hi.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"
#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/protocol/mdb/AbstractMdbProtocol.h"
#include "payment/protocol/mdb/MdbByte.h"
#include "payment/protocol/mdb/PaymentProtocol_Audit.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"
#include "payment/simulators/CashlessDeviceSimulator.h"

#include "LogFormatter.h"
#include "PaymentRepoHash.h"
#include "ZtAssert.h"
#include "uart/AbstractUartInterface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

QString Payment::LogsFolderPath;
QString const Payment::coinDeviceName = QStringLiteral("CA");
QString const Payment::cashless1DeviceName = QStringLiteral("DA");
QString const Payment::cashless2DeviceName = QStringLiteral("DB");
QString const Payment::billAcceptorDeviceName = QStringLiteral("BA");
QString const Payment::tokenDeviceName = QStringLiteral("TA");
Payment *Payment::m_pInstance = nullptr;

// Symbol, ISO 4217 alphabetic and numeric code, symbol in front of the amount.
QList<Payment::Currency> const Payment::currencies {
    { QStringLiteral(""), QStringLiteral(""), 0, false },
    { QStringLiteral("$"), QStringLiteral("USD"), 840, true },
    { QStringLiteral("£"), QStringLiteral("GBP"), 826, true },
    { QStringLiteral("€"), QStringLiteral("EUR"), 978, false },
    { QStringLiteral("Kr"), QStringLiteral("SEK"), 752, false },
    { QStringLiteral("Fr"), QStringLiteral("CHF"), 756, false },
    { QStringLiteral("CHF"), QStringLiteral("CHF"), 756, false },
    { QStringLiteral("¥"), QStringLiteral("JPY"), 392, true },
    { QStringLiteral("zł"), QStringLiteral("PLN"), 985, false },
    { QStringLiteral("₩"), QStringLiteral("KRW"), 410, false },
    { QStringLiteral("₽"), QStringLiteral("RUB"), 643, false },
    { QStringLiteral("₹"), QStringLiteral("INR"), 356, false },
    { QStringLiteral("₸"), QStringLiteral("KZT"), 398, false },
    { QStringLiteral("₺"), QStringLiteral("TRY"), 949, false },
    { QStringLiteral("元"), QStringLiteral("CNY"), 156, false },
    { QStringLiteral("₱"), QStringLiteral("CUP"), 192, false },
    { QStringLiteral("﷼"), QStringLiteral("IRR"), 364, false },
    { QStringLiteral("₭"), QStringLiteral("LAK"), 418, false },
    { QStringLiteral("₦"), QStringLiteral("NGN"), 566, false },
    { QStringLiteral("Ptas"), QStringLiteral("ESP"), 724, false },
    { QStringLiteral("₨"), QStringLiteral("MUR"), 480, false },
    { QStringLiteral("₮"), QStringLiteral("MNT"), 496, false },
    { QStringLiteral("฿"), QStringLiteral("THB"), 764, false },
    { QStringLiteral("₡"), QStringLiteral("CRC"), 188, false },
    { QStringLiteral("৳"), QStringLiteral("BDT"), 50, false },
    { QStringLiteral("៛"), QStringLiteral("KHR"), 116, false },
    { QStringLiteral("₲"), QStringLiteral("PYG"), 600, false },
    { QStringLiteral("₴"), QStringLiteral("UAH"), 980, false },
    { QStringLiteral("₪"), QStringLiteral("ILS"), 376, false },
    { QStringLiteral("₫"), QStringLiteral("VND"), 704, false },
    { QStringLiteral("Ar"), QStringLiteral("ARS"), 32, false },
    { QStringLiteral("B/."), QStringLiteral("PAB"), 590, false },
    { QStringLiteral("Br"), QStringLiteral("BYN"), 933, false },
    { QStringLiteral("Bs"), QStringLiteral("VEF"), 937, false },
    { QStringLiteral("C$"), QStringLiteral("NIO"), 558, false },
    { QStringLiteral("ƒ"), QStringLiteral("ANG"), 532, false },
    { QStringLiteral("Ft"), QStringLiteral("HUF"), 348, false },
    { QStringLiteral("K"), QStringLiteral("MMK"), 104, false },
    { QStringLiteral("Kč"), QStringLiteral("CZK"), 203, false },
    { QStringLiteral("KM"), QStringLiteral("BAM"), 977, false },
    { QStringLiteral("kn"), QStringLiteral("HRK"), 191, false },
    { QStringLiteral("РСД"), QStringLiteral("RSD"), 941, false },
    { QStringLiteral("Ks"), QStringLiteral("MMK"), 104, false },
    { QStringLiteral("LEK"), QStringLiteral("ALL"), 8, false },
    { QStringLiteral("lei"), QStringLiteral("RON"), 946, false },
    { QStringLiteral("m"), QStringLiteral("LSL"), 426, false },
    { QStringLiteral("Q"), QStringLiteral("GTQ"), 320, false },
    { QStringLiteral("R"), QStringLiteral("ZAR"), 710, false },
    { QStringLiteral("R$"), QStringLiteral("BRL"), 986, false },
    { QStringLiteral("RM"), QStringLiteral("MYR"), 458, false },
    { QStringLiteral("Rp"), QStringLiteral("IDR"), 360, false },
    { QStringLiteral("Rs"), QStringLiteral("INR"), 356, false },
    { QStringLiteral("S/."), QStringLiteral("PEN"), 604, false },
    { QStringLiteral("Sh"), QStringLiteral(""), 0, false },
    { QStringLiteral("Ден"), QStringLiteral("MKD"), 807, false },
    { QStringLiteral("din."), QStringLiteral("RSD"), 941, false },
    { QStringLiteral("SM"), QStringLiteral(""), 0, false },
    { QStringLiteral("Лв"), QStringLiteral("BGN"), 975, false },
    { QStringLiteral("с"), QStringLiteral(""), 0, false },
    { QStringLiteral("դր."), QStringLiteral("AMD"), 51, false },
    { QStringLiteral(".ج.س"), QStringLiteral("SDG"), 938, false },
    { QStringLiteral("ج.م"), QStringLiteral("EGP"), 818, false },
    { QStringLiteral(".د.م"), QStringLiteral("MAD"), 504, false },
    { QStringLiteral("د.ا"), QStringLiteral("JOD"), 400, false },
    { QStringLiteral("د.ت"), QStringLiteral("TND"), 788, false },
    { QStringLiteral("د.ج"), QStringLiteral("DZD"), 12, false },
    { QStringLiteral("د.ك"), QStringLiteral("KWD"), 414, false },
    { QStringLiteral("ر.س"), QStringLiteral("SAR"), 682, false },
    { QStringLiteral(".ر.ع"), QStringLiteral("OMR"), 512, false },
    { QStringLiteral("ر.ق"), QStringLiteral("QAR"), 634, false },
    { QStringLiteral("ع.د"), QStringLiteral("IQD"), 368, false },
    { QStringLiteral("ل.د"), QStringLiteral("LYD"), 434, false },
    { QStringLiteral("ل.ل"), QStringLiteral("LBP"), 422, false },
    { QStringLiteral("د.ب."), QStringLiteral("BHD"), 48, false },
    { QStringLiteral(".ރ"), QStringLiteral("MVR"), 462, false },
    { QStringLiteral("ل.س"), QStringLiteral("SYP"), 760, false },
    { QStringLiteral("L"), QStringLiteral("HNL"), 340, false },
    { QStringLiteral("RD$"), QStringLiteral("DOP"), 214, false },
    { QStringLiteral("SAR"), QStringLiteral("SAR"), 682, false },
    { QStringLiteral("Dh"), QStringLiteral("AED"), 784, false },
    { QStringLiteral("د.إ"), QStringLiteral("AED"), 784, false },
    { QStringLiteral("Dhs"), QStringLiteral("AED"), 784, false },
};

namespace {

// When the protocol's master is one of Master: started when it speaks the general protocol, stopped otherwise.
template <typename Master>
void runMasterOf(AbstractPaymentProtocol *protocol, Payment::PaymentGeneralProtocol general)
{
    auto *const master = qobject_cast<Master *>(protocol);
    if (!master)
        return;
    bool const run = master->generalProtocolType() == general;
    Payment::postToThreadOf(master, [master, run] { run ? master->start() : master->stop(); });
}

// Both event types cross queued connections to statistics and the bridge.
int const s_paymentEventTypeId = qRegisterMetaType<Payment::PaymentEvent>("Payment::PaymentEvent");
int const s_vendEventTypeId = qRegisterMetaType<Payment::VendEvent>("Payment::VendEvent");

std::atomic<int> s_destructionWaitLimitMs { 10000 };

char const *const s_setupSignature
    = "bool Payment::setup(HardwareInterface::Type, const QString&, Payment::PaymentProtocolType, int)";
char const *const s_setupInterfaceSignature = "bool Payment::setupInterface(HardwareInterface::Type, QString)";
char const *const s_setInterfaceTypeSignature
    = "AbstractUartInterface* Payment::setInterfaceType(HardwareInterface::Type, const QString&)";
char const *const s_addProtocolTypeSignature
    = "AbstractPaymentProtocol* Payment::addProtocolType(Payment::PaymentProtocolType, int)";

// The device's short name in the operational list.
QString operationalName(AbstractPaymentDevice const *device)
{
    switch (device->type()) {
    case PaymentDevice::TypeChangeGiver:
        return QStringLiteral("CGD0    ");
    case PaymentDevice::TypeCashless:
        return QStringLiteral("CLD%1    ").arg(static_cast<CashlessDevice const *>(device)->deviceIndex);
    case PaymentDevice::TypeParallelCoinValidator:
        return QStringLiteral("PARALLEL");
    case PaymentDevice::TypeBillValidator:
        return QStringLiteral("BVD0    ");
    case PaymentDevice::TypeAudit:
        return QStringLiteral("AUDIT   ");
    case PaymentDevice::TypeExecutiveChangeGiver:
        return QStringLiteral("EXE CGD ");
    case PaymentDevice::TypeCciCsi:
        return QStringLiteral("CCI/CSI ");
    }
    return QStringLiteral("?       ");
}

} // namespace

Payment::Payment(QObject *parent)
    : QObject(parent)
    , m_protocolsThread(QStringLiteral("Payment"), monitored_threads::MonitoredQThread::AutoTickOff)
    , m_pHiManager(new payment::hi::HiManager(this))
    , m_selection({ [this] { return credit(); },
                      [this] {
                          CashlessDevice *const first = cashlessDevice(0);
                          CashlessDevice *const second = cashlessDevice(1);
                          return (first && first->isCashlessSessionStarted())
                              || (second && second->isCashlessSessionStarted());
                      },
                      [this] { return m_isReservationActive; } },
          this)
{
    Q_UNUSED(s_paymentEventTypeId)
    Q_UNUSED(s_vendEventTypeId)
    m_currency = QStringLiteral("€");
    qRegisterMetaType<MdbMessage>("MdbMessage");
    qRegisterMetaType<MdbByte>("MdbByte");
    qRegisterMetaType<Payment::PaymentEvent>("PaymentEvent");
    qRegisterMetaType<Payment::ExecutiveAlignmentEventType>("ExecutiveAlignmentEventType");
    qRegisterMetaType<Payment::ExecutiveAlignmentMode>("ExecutiveAlignmentMode");
    qRegisterMetaType<payment::Cme>("payment::Cme");
    // The type of the property hiManager, read by QML.
    qRegisterMetaType<payment::hi::HiManager *>("payment::hi::HiManager*");

    if (m_pInstance) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << "Payment::Payment(QObject*)"
                                                        << "Payment already instanciated";
        std::abort();
    }
    m_pInstance = this;

    m_pCreator = new PaymentCreator;
    // Read from the raw environment: any value but "0", an empty one included, keeps the protocols here.
    if (qEnvironmentVariableIsSet("ZT_NO_PAYMENT_THREAD") && qgetenv("ZT_NO_PAYMENT_THREAD") != "0") {
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << "Payment::Payment(QObject*)"
            << "ZT_NO_PAYMENT_THREAD env. variable is set, will run payment protocols in main thread";
        m_useThread = false;
    }
    if (m_useThread) {
        m_protocolsThread.start(QThread::InheritPriority);
        m_protocolsThread.setPriority(QThread::TimeCriticalPriority);
        m_protocolsThread.setObjectName(QStringLiteral("Payment protocols thread"));
        m_pCreator->moveToThread(&m_protocolsThread);
        LogFormatter(LogLevel::Debug).log(Log::Payment) << "Payment::Payment(QObject*)"
                                                        << "Will move payment threads to a different thread";
    }

    m_pInterfaceManager = m_pCreator->createInterfaceManager();
    if (!m_pInterfaceManager) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << "Payment::Payment(QObject*)"
                                                        << "Failed creating interfaceManager !";
        std::abort();
    }

    addDevice(new ChangeGiverDevice(this));
    addDevice(new CashlessDevice(0, this));
    addDevice(new CashlessDevice(1, this));
    addDevice(new ParallelCoinValidatorDevice(this));
    addDevice(new BillValidatorDevice(this));
    addDevice(new ExecutiveChangeGiverDevice(this));
    addDevice(new AuditDevice(this));
    addDevice(new CciCsiDevice(this));

    m_overpayTimer.setSingleShot(true);
    connect(&m_overpayTimer, &QTimer::timeout, this, &Payment::onOverpayResetTimeout);
    m_reservationTimer.setSingleShot(true);
    m_reservationTimer.setInterval(7000);
    connect(&m_reservationTimer, &QTimer::timeout, this, &Payment::onReservationTimerTimeout);
    connect(this, &Payment::vendModeChanged, this, &Payment::onVendModeChanged);
    connect(this, &Payment::creditChanged, this, &Payment::onCreditChanged);
    connect(this, &Payment::creditChanged, &m_selection, &payment::Selection::handleCreditChange);
    connect(&m_selection, &payment::Selection::currentMethodChanged, this, &Payment::beveragePriceDeviceChanged);
    qRegisterMetaType<Mdb::SelectionRequest>("Mdb::SelectionRequest");
    initVendAlgorithms();
}

Payment::~Payment()
{
    setEnabled(false);
    // The CCI/CSI device takes vends whatever its payment-enabled flag: its master leaves operation itself.
    if (PaymentProtocol_CciCsiDevice *const cciCsi = cciCsiDeviceProtocol())
        QMetaObject::invokeMethod(
            cciCsi, [cciCsi] { cciCsi->stop(); }, Qt::QueuedConnection);
    // So does the audit device, which follows its own switch: stopped, its master takes it out of operation.
    if (auto *const audit = qobject_cast<PaymentProtocol_Audit *>(firstProtocol(ProtocolTypeMdbAudit)))
        QMetaObject::invokeMethod(
            audit, [audit] { audit->stop(); }, Qt::QueuedConnection);

    QElapsedTimer waited;
    waited.start();
    forever
    {
        QStringList operational;
        for (AbstractPaymentDevice *device : qAsConst(m_devices)) {
            if (!device->operational())
                continue;
            operational << QStringLiteral("%1 (%2)").arg(device->deviceName, device->metaObject()->className());
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << "Payment::~Payment()"
                << "Waiting until device" << device->deviceName << "is not operational";
        }
        if (operational.isEmpty())
            break;
        // A device that never leaves operation must not hang the program's end.
        if (waited.elapsed() >= s_destructionWaitLimitMs.load()) {
            LogFormatter(LogLevel::Error).log(Log::Payment)
                << "Payment::~Payment()"
                << "Devices still operational after" << int(waited.elapsed())
                << "ms, destroying anyway:" << operational.join(QStringLiteral(", "));
            break;
        }
        if (m_useThread)
            QThread::msleep(100);
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << "Payment::~Payment()"
        << "No more devices are operational, will destroy payment threaded objects";

    if (m_pCurrentInterface && m_pInterfaceManager && m_pInterfaceManager->isReceptionStarted()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "Payment::~Payment()"
                                                          << "Reception is still active, stopping it !";
        m_pInterfaceManager->stopReception();
    }
    m_pCreator->deleteCreatedObjects();
    m_chains.clear();
    m_pCurrentInterface = nullptr;
    m_pInterfaceManager = nullptr;
    if (m_useThread) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << "Payment::~Payment()"
                                                       << "Waiting for payment protocols thread";
        m_protocolsThread.quit();
        m_protocolsThread.wait();
    }
    // The thread has ended: the creator is deleted here, with no event of its own left.
    delete m_pCreator;
    m_pCreator = nullptr;
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

int Payment::destructionWaitLimitMs() { return s_destructionWaitLimitMs.load(); }

void Payment::setDestructionWaitLimitMs(int ms) { s_destructionWaitLimitMs.store(ms); }

QString Payment::repoShortHash() { return QStringLiteral(ZT_PAYMENT_REPO_HASH).left(9); }

QString Payment::repoHash() { return QStringLiteral(ZT_PAYMENT_REPO_HASH); }

QThread *Payment::protocolsThread() const
{
    return m_useThread ? const_cast<monitored_threads::MonitoredQThread *>(&m_protocolsThread) : thread();
}

bool Payment::isRemSelMdbWithCashPayment() const
{
    return isMdbSelectionRequestPending() && m_mdbSelectionRequest.fundsAvailable == 0;
}

// ---- Set-up ----

bool Payment::setup(
    HardwareInterface::Type interfaceType, QString const &path, PaymentProtocolType protocolType, int index)
{
    AbstractUartInterface *const interface = setInterfaceType(interfaceType, path);
    if (!interface) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << s_setupSignature << ": Failed to set Interface";
        return false;
    }
    interface->setDumpToFile(m_dumpMdbToFile);
    interface->setDumpToLog(m_dumpMdbToLog);

    AbstractPaymentProtocol *const protocol = addProtocolType(protocolType, index);
    if (!protocol) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << s_setupSignature << ": Failed to set Protocol";
        return false;
    }
    AbstractPaymentDevice *const device = deviceForProtocolType(protocolType, index);
    if (!device) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << s_setupSignature << ": Failed find corresponding device";
        // Best-effort clean-up: the set-up has already failed and logged it.
        std::ignore = m_pCreator->deleteCreatedObject(protocol);
        return false;
    }
    connect(interface, &AbstractUartInterface::pollDataReady, device, &AbstractPaymentDevice::deviceTestPassed);
    connect(device, &AbstractPaymentDevice::deviceTestStart, protocol, &AbstractPaymentProtocol::onDeviceTestStart);
    m_chains.append({ protocol, device });
    return true;
}

bool Payment::setupInterface(HardwareInterface::Type interfaceType, QString path)
{
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << s_setupInterfaceSignature << "interfaceType " << int(interfaceType) << " interfacePath " << path;
    clearCurrentInterface();
    QList<bool> results;
    results << setup(interfaceType, path, ProtocolTypeMdbChangeGiver, 0);
    results << setup(interfaceType, path, ProtocolTypeMdbCashless, 0);
    results << setup(interfaceType, path, ProtocolTypeMdbCashless, 1);
    results << setup(interfaceType, path, ProtocolTypeMdbBillValidator, 0);
    results << setup(interfaceType, path, ProtocolTypeMdbAudit, 0);
    results << setup(interfaceType, path, ProtocolTypeExecutiveChangeGiver, 0);
    results << setAlwaysIdleOverExecutiveEnabled(true);
    results << setup(interfaceType, path, ProtocolTypeCciCsi, 0);
    bool const ok = !results.contains(false);
    if (!ok)
        LogFormatter(LogLevel::Error).log(Log::Global)
            << s_setupInterfaceSignature << "FAILED TO SETUP PAYMENT LIBRARY! Payment won't work";
    return ok;
}

AbstractUartInterface *Payment::setInterfaceType(HardwareInterface::Type interfaceType, QString const &path)
{
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << s_setInterfaceTypeSignature << "Type: " << int(interfaceType) << " Path: " << path;
    if (!m_pCurrentInterface) {
        AbstractUartInterface *const interface = m_pCreator->createInterface(interfaceType);
        if (!interface) {
            LogFormatter(LogLevel::Error).log(Log::Payment)
                << s_setInterfaceTypeSignature << "Failed to allocate interface";
            return nullptr;
        }
        if (interface->open(path)) {
            emit paymentInterfaceInitError(false);
        } else {
            LogFormatter(LogLevel::Error).log(Log::Payment)
                << s_setInterfaceTypeSignature << "Failed to open interface on" << path;
            emit paymentInterfaceInitError(true);
        }
        // Best-effort clean-up: the refused interface is already logged, and nothing refers to it.
        if (!setInterface(interface))
            std::ignore = m_pCreator->deleteCreatedObject(interface);
    } else if (m_pCurrentInterface->interfaceType() != interfaceType) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << s_setInterfaceTypeSignature << "An interface with different type is already set !";
        return nullptr;
    }
    return m_pCurrentInterface;
}

AbstractUartInterface *Payment::setInterface(AbstractUartInterface *interface)
{
    if (m_pCurrentInterface) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << "AbstractUartInterface* Payment::setInterface(AbstractUartInterface*)"
            << "Interface is already set";
        return nullptr;
    }
    m_pCurrentInterface = interface;
    m_pInterfaceManager->setUartInterface(interface);
    return interface;
}

void Payment::clearCurrentInterface()
{
    if (!m_pCurrentInterface)
        return;
    AbstractUartInterface *const interface = m_pCurrentInterface;
    // The manager lets go first, so that nothing uses the line while it goes.
    m_pInterfaceManager->setUartInterface(nullptr);
    m_pCurrentInterface = nullptr;
    interface->close();
    if (!m_pCreator->deleteCreatedObject(interface)) {
        // Not made by the creator: deleted on its own thread all the same.
        if (interface->thread() == QThread::currentThread())
            delete interface;
        else
            QMetaObject::invokeMethod(
                interface, [interface] { delete interface; }, Qt::BlockingQueuedConnection);
    }
}

// ---- Registration ----

void Payment::addDevice(AbstractPaymentDevice *device)
{
    m_devices.append(device);
    switch (device->type()) {
    case PaymentDevice::TypeChangeGiver: {
        auto *const changer = static_cast<ChangeGiverDevice *>(device);
        connect(changer, &AbstractPaymentDevice::capabilitiesChanged, this, &Payment::changeGiverCapabilitiesChanged);
        connect(changer, &ChangeGiverDevice::creditInserted, this, &Payment::onChangeGiverCreditInserted);
        connect(changer, &ChangeGiverDevice::vendTokenInserted, this, &Payment::onChangeGiverVendTokenInserted);
        connect(changer, &ChangeGiverDevice::escrowRequested, this, &Payment::onChangeGiverEscrowRequested);
        connect(changer, &ChangeGiverDevice::exactChangeModeChanged, this,
            &Payment::onChangeGiverExactChangeModeChanged);
        connect(changer, &ChangeGiverDevice::changeGiven, this, &Payment::onChangeGiverChangeGiven);
        break;
    }
    case PaymentDevice::TypeBillValidator: {
        auto *const validator = static_cast<BillValidatorDevice *>(device);
        if (ChangeGiverDevice *const changer = changeGiverDevice())
            connect(changer, &ChangeGiverDevice::exactChangeModeChanged, validator,
                &BillValidatorDevice::exactChangeModeChanged);
        connect(validator, &BillValidatorDevice::creditInserted, this, &Payment::onBillValidatorCreditInserted);
        connect(validator, &BillValidatorDevice::couponInserted, this, &Payment::onBillValidatorCouponInserted);
        break;
    }
    case PaymentDevice::TypeParallelCoinValidator: {
        auto *const validator = static_cast<ParallelCoinValidatorDevice *>(device);
        connect(validator, &ParallelCoinValidatorDevice::creditInserted, this,
            &Payment::onParallelCoinValidatorCreditInserted);
        break;
    }
    case PaymentDevice::TypeCashless: {
        auto *const reader = static_cast<CashlessDevice *>(device);
        connect(reader, &CashlessDevice::cashlessVendRequestResult, this, &Payment::onCashlessVendRequestResult);
        break;
    }
    case PaymentDevice::TypeExecutiveChangeGiver: {
        auto *const executive = static_cast<ExecutiveChangeGiverDevice *>(device);
        connect(executive, &ExecutiveChangeGiverDevice::exactChangeModeChanged, this,
            &Payment::onChangeGiverExactChangeModeChanged);
        connect(executive, &ExecutiveChangeGiverDevice::notEnoughCredit, this, &Payment::notEnoughCredit);
        connect(executive, &ExecutiveChangeGiverDevice::vendRequestResult, this,
            &Payment::onExecutiveChangeGiverVendRequestResult);
        break;
    }
    case PaymentDevice::TypeCciCsi: {
        auto *const cciCsi = static_cast<CciCsiDevice *>(device);
        connect(cciCsi, &CciCsiDevice::currentItemPriceChanged, this, &Payment::currentPriceFromDeviceChanged);
        connect(cciCsi, &CciCsiDevice::freeVendFlagChanged, this, &Payment::onCciCsiFreeVendFlagChanged);
        connect(cciCsi, &CciCsiDevice::exactChangeModeChanged, this, &Payment::onChangeGiverExactChangeModeChanged);
        connect(cciCsi, &CciCsiDevice::inquiryAnswerReceived, this, &Payment::onCciInquiryResultReceived);
        connect(cciCsi, &CciCsiDevice::serviceModeRequestedByDeviceChanged, this,
            &Payment::serviceModeOnDeviceActiveChanged);
        connect(cciCsi, &AbstractPaymentDevice::decimalsChanged, this,
            [this, cciCsi] { setDecimals(cciCsi->decimals(), true); });
        connect(this, &Payment::outOfServiceChanged, cciCsi, &CciCsiDevice::onOutOfServiceChanged);
        connect(this, &Payment::notifyTechIntervention, cciCsi, &CciCsiDevice::onNotifyTechIntervention);
        break;
    }
    default:
        break;
    }
    connect(device, &AbstractPaymentDevice::creditChanged, this, &Payment::creditChanged);
    connect(device, &AbstractPaymentDevice::operationalChanged, this, &Payment::onPaymentDeviceOperationalChanged);
    connectReaderAndAlignmentSignals(device);
}

AbstractPaymentDevice *Payment::deviceForProtocolType(PaymentProtocolType type, int index) const
{
    switch (type) {
    case ProtocolTypeMdbChangeGiver:
        return changeGiverDevice();
    case ProtocolTypeMdbCashless:
        return cashlessDevice(index);
    case ProtocolTypeMdbBillValidator:
        return billValidatorDevice();
    case ProtocolTypeExecutiveChangeGiver:
        return executiveChangeGiverDevice();
    case ProtocolTypeMdbAudit:
        return auditDevice();
    case ProtocolTypeCciCsi:
        return cciCsiDevice();
    default:
        return nullptr;
    }
}

AbstractPaymentProtocol *Payment::addProtocolType(PaymentProtocolType type, int index)
{
    AbstractPaymentDevice *device = nullptr;
    switch (type) {
    case ProtocolTypeMdbChangeGiver:
    case ProtocolTypeMdbCashless:
    case ProtocolTypeMdbBillValidator:
    case ProtocolTypeMdbAudit:
        device = deviceForProtocolType(type, index);
        if (!device) {
            LogFormatter(LogLevel::Error).log(Log::Payment) << s_addProtocolTypeSignature << "Failed adding protocol !";
            std::abort();
        }
        break;
    case ProtocolTypeExecutiveChangeGiver:
    case ProtocolTypeCciCsi:
        device = deviceForProtocolType(type, index);
        break;
    default:
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << s_addProtocolTypeSignature << "Invalid protocol" << int(type);
        std::abort();
    }

    AbstractPaymentProtocol *const protocol = m_pCreator->createProtocol(type, index, device);
    switch (type) {
    case ProtocolTypeMdbCashless:
        static_cast<CashlessDevice *>(device)->setAutomaticSummerTime(m_automaticSummerTime);
        if (auto *const cashless = qobject_cast<PaymentProtocol_Cashless *>(protocol)) {
            connect(cashless, &PaymentProtocol_Cashless::sessionCancelRequestIgnored, this,
                &Payment::onSessionCancelRequestIgnored);
            connect(cashless, &PaymentProtocol_Cashless::deviceSessionStarted, this,
                &Payment::updateMaxCreditForBVDAndCGD);
            // The new protocol already runs on its own thread.
            callOnThreadOf<bool>(cashless, [cashless, enabled = m_alwaysSendMdbCashsale] {
                cashless->alwaysSendCashSale = enabled;
                return true;
            });
        }
        break;
    case ProtocolTypeMdbBillValidator:
        if (auto *const validator = qobject_cast<PaymentProtocol_BillValidator *>(protocol))
            connect(validator, &PaymentProtocol_BillValidator::recyclerPayoutCompleted, this,
                &Payment::finishGiveChange);
        break;
    case ProtocolTypeExecutiveChangeGiver: {
        if (auto *const executive = qobject_cast<PaymentProtocol_ExecutiveChangeGiver *>(protocol)) {
            ExecutiveChangeGiverDevice *const executiveDevice = executiveChangeGiverDevice();
            connect(executiveDevice, &ExecutiveChangeGiverDevice::alignmentModeChanged, m_pHiManager,
                &payment::hi::HiManager::onExecutiveAlignmentModeChanged, Qt::UniqueConnection);
            connect(executiveDevice, &ExecutiveChangeGiverDevice::alignmentEvent, m_pHiManager,
                &payment::hi::HiManager::onExecutiveAlignmentEvent, Qt::UniqueConnection);
            connect(executive, &PaymentProtocol_ExecutiveChangeGiver::remoteSelection, m_pHiManager,
                &payment::hi::HiManager::onRemoteSelection);
            connect(m_pHiManager, &payment::hi::HiManager::enabledChanged, executive,
                &PaymentProtocol_ExecutiveChangeGiver::setIsHiProtocolEnabled);
            connect(m_pHiManager, &payment::hi::HiManager::switchToHiRequest, executive,
                &PaymentProtocol_ExecutiveChangeGiver::onManagerSwitchToHiRequest);
            executive->setIsHiProtocolEnabled(m_pHiManager->isEnabled());
        }
        break;
    }
    case ProtocolTypeCciCsi: {
        if (auto *const cciCsi = qobject_cast<PaymentProtocol_CciCsiDevice *>(protocol)) {
            connect(cciCsi, &PaymentProtocol_CciCsiDevice::priceAlignmentStateChanged, this, [this] {
                emit cciPriceAlignmentInProgressChanged();
                emit priceUpdateRequested();
            });
            connect(cciCsi, &PaymentProtocol_CciCsiDevice::priceAlignmentProgressChanged, this,
                &Payment::cciPriceAlignmentProgressionChanged);
            connect(cciCsi, &AbstractCciCsiProtocol::serialDeviceDisconnected, this,
                [this] { emit paymentInterfaceInitError(true); });
            connect(this, &Payment::notifyEnergySavingActive, cciCsi,
                &PaymentProtocol_CciCsiDevice::onEnergySavingActiveChanged);
        }
        break;
    }
    default:
        break;
    }
    if (!protocol)
        return nullptr;
    LogFormatter(LogLevel::Debug).log(Log::Payment)
        << s_addProtocolTypeSignature
        << (protocol->thread() == thread() ? "Protocol was created in payment thread"
                                           : "Protocol was created in protocols thread");
    for (AbstractPaymentProtocol *const extension : protocol->extensionProtocols())
        connectExtensionProtocol(extension);
    connectReaderAndAlignmentSignals(protocol);
    return addProtocol(protocol);
}

AbstractPaymentProtocol *Payment::addProtocol(AbstractPaymentProtocol *protocol)
{
    if (!protocol)
        return nullptr;
    connect(protocol, &AbstractPaymentProtocol::notifyPaymentEvent, this, &Payment::onProtocolPaymentEvent);
    connect(protocol, &AbstractPaymentProtocol::notifyTelemetryEvent, this, &Payment::notifyTelemetryEvent);
    connect(protocol, &AbstractPaymentProtocol::notifyCme, this, &Payment::connectivityMoneyEvent);
    protocol->setInterfaceManager(m_pInterfaceManager);
    return protocol;
}

void Payment::connectExtensionProtocol(AbstractPaymentProtocol *protocol)
{
    if (protocol && protocol->protocolType() == ProtocolTypeHi) {
        auto *const hiProtocol = qobject_cast<PaymentProtocol_Hi *>(protocol);
        if (!hiProtocol) {
            printReleaseAssertMsg("hiProtocol", "Failed casting extension protocol", __FILE__, __LINE__);
            std::exit(1);
        }
        connect(hiProtocol, &PaymentProtocol_Hi::fileTransferProgressChanged, m_pHiManager,
            &payment::hi::HiManager::onFileTransferProgress);
        connect(hiProtocol, &AbstractHiProtocol::fileFromHi, m_pHiManager, &payment::hi::HiManager::onFileFromDevice);
        connect(hiProtocol, &PaymentProtocol_Hi::fileSentToDevice, m_pHiManager,
            &payment::hi::HiManager::onFileSentToDevice);
        connect(hiProtocol, &PaymentProtocol_Hi::enteredDisabledState, m_pHiManager,
            &payment::hi::HiManager::onHiEnteredDisabledState);
        connect(m_pHiManager, &payment::hi::HiManager::fileToDevice, hiProtocol, &PaymentProtocol_Hi::setFileToSend);
        return;
    }
    printReleaseAssertMsg("false", "Unsupported extension protocol type", __FILE__, __LINE__);
    std::exit(1);
}

template <typename Device> Device *Payment::firstDevice(PaymentDevice::Type type) const
{
    for (AbstractPaymentDevice *const device : m_devices) {
        if (device->type() == type)
            return static_cast<Device *>(device);
    }
    return nullptr;
}

ChangeGiverDevice *Payment::changeGiverDevice() const
{
    return firstDevice<ChangeGiverDevice>(PaymentDevice::TypeChangeGiver);
}

BillValidatorDevice *Payment::billValidatorDevice() const
{
    return firstDevice<BillValidatorDevice>(PaymentDevice::TypeBillValidator);
}

ParallelCoinValidatorDevice *Payment::parallelCoinValidatorDevice() const
{
    return firstDevice<ParallelCoinValidatorDevice>(PaymentDevice::TypeParallelCoinValidator);
}

ExecutiveChangeGiverDevice *Payment::executiveChangeGiverDevice() const
{
    return firstDevice<ExecutiveChangeGiverDevice>(PaymentDevice::TypeExecutiveChangeGiver);
}

AuditDevice *Payment::auditDevice() const { return firstDevice<AuditDevice>(PaymentDevice::TypeAudit); }

CciCsiDevice *Payment::cciCsiDevice() const { return firstDevice<CciCsiDevice>(PaymentDevice::TypeCciCsi); }

QMap<int, CashlessDevice *> Payment::cashlessDevices() const
{
    QMap<int, CashlessDevice *> map;
    for (AbstractPaymentDevice *const device : m_devices) {
        if (device->type() == PaymentDevice::TypeCashless) {
            auto *const cashless = static_cast<CashlessDevice *>(device);
            map.insert(cashless->deviceIndex, cashless);
        }
    }
    return map;
}

CashlessDevice *Payment::cashlessDevice(int index) const { return cashlessDevices().value(index, nullptr); }

AbstractPaymentProtocol *Payment::firstProtocol(PaymentProtocolType type) const
{
    for (PaymentDeviceChain const &chain : m_chains) {
        if (chain.protocol->protocolType() == type)
            return chain.protocol;
    }
    return nullptr;
}

PaymentProtocol_ChangeGiver *Payment::mdbChangeGiverProtocol() const
{
    return static_cast<PaymentProtocol_ChangeGiver *>(firstProtocol(ProtocolTypeMdbChangeGiver));
}

PaymentProtocol_BillValidator *Payment::mdbBillValidatorProtocol() const
{
    return static_cast<PaymentProtocol_BillValidator *>(firstProtocol(ProtocolTypeMdbBillValidator));
}

PaymentProtocol_ExecutiveChangeGiver *Payment::executiveChangeGiverProtocol() const
{
    return static_cast<PaymentProtocol_ExecutiveChangeGiver *>(firstProtocol(ProtocolTypeExecutiveChangeGiver));
}

PaymentProtocol_CciCsiDevice *Payment::cciCsiDeviceProtocol() const
{
    return static_cast<PaymentProtocol_CciCsiDevice *>(firstProtocol(ProtocolTypeCciCsi));
}

PaymentProtocol_Cashless *Payment::mdbCashlessProtocol(int n) const
{
    int found = 0;
    for (PaymentDeviceChain const &chain : m_chains) {
        if (chain.protocol->protocolType() != ProtocolTypeMdbCashless)
            continue;
        if (found == n)
            return static_cast<PaymentProtocol_Cashless *>(chain.protocol);
        ++found;
    }
    return nullptr;
}

AbstractPaymentProtocol *Payment::protocolForDevice(AbstractPaymentDevice *device) const
{
    for (PaymentDeviceChain const &chain : m_chains) {
        if (chain.device == device)
            return chain.protocol;
    }
    return nullptr;
}

PaymentProtocol_Cashless *Payment::cashlessProtocolForDevice(CashlessDevice *device) const
{
    return qobject_cast<PaymentProtocol_Cashless *>(protocolForDevice(device));
}

CashlessDevice *Payment::cashlessDeviceFromProtocol(PaymentProtocol_Cashless *protocol) const
{
    for (PaymentDeviceChain const &chain : m_chains) {
        if (chain.protocol == protocol)
            return qobject_cast<CashlessDevice *>(chain.device);
    }
    return nullptr;
}

// ---- Settings handed down ----

void Payment::setDumpMdbToFile(bool enabled)
{
    if (m_dumpMdbToFile == enabled)
        return;
    m_dumpMdbToFile = enabled;
    if (m_pCurrentInterface)
        m_pCurrentInterface->setDumpToFile(enabled);
}

void Payment::setDumpMdbToLog(bool enabled)
{
    if (m_dumpMdbToLog == enabled)
        return;
    m_dumpMdbToLog = enabled;
    if (m_pCurrentInterface)
        m_pCurrentInterface->setDumpToLog(enabled);
}

void Payment::setDumpHiFilesToLog(bool enabled)
{
    // Not kept: only the Hi protocols that exist now take it.
    for (PaymentDeviceChain const &chain : qAsConst(m_chains)) {
        for (AbstractPaymentProtocol *const extension : chain.protocol->extensionProtocols()) {
            if (extension->protocolType() == ProtocolTypeHi)
                static_cast<PaymentProtocol_Hi *>(extension)->setDumpFilesToLog(enabled);
        }
    }
}

void Payment::setMaxMdbInitRetries(uint retries)
{
    if (m_maxMdbInitRetries != retries) {
        m_maxMdbInitRetries = retries;
        emit maxMdbInitRetriesChanged();
    }
    for (PaymentDeviceChain const &chain : qAsConst(m_chains)) {
        if (chain.protocol->generalProtocolType() == GeneralProtocolMdb)
            static_cast<AbstractMdbProtocol *>(chain.protocol)->setMaxInitRetries(retries);
    }
}

void Payment::setNumOfDisplayRows(int rows)
{
    m_numOfDisplayRows = rows;
    for (int n = 0; n < 2; ++n) {
        // The protocol reads the rows on its own thread.
        if (PaymentProtocol_Cashless *const protocol = mdbCashlessProtocol(n))
            callOnThreadOf<bool>(protocol, [protocol, rows] {
                protocol->numDisplayRows = rows;
                return true;
            });
    }
}

void Payment::setCashlessMinMsgDelay(int delayMs)
{
    for (int n = 0; n < 2; ++n) {
        // The protocol spaces its messages on its own thread.
        if (PaymentProtocol_Cashless *const protocol = mdbCashlessProtocol(n))
            callOnThreadOf<bool>(protocol, [protocol, delayMs] {
                protocol->setMinimumMessageDelay(delayMs);
                return true;
            });
    }
}

void Payment::setValidatorEnabled(bool enabled)
{
    m_validatorEnabled = enabled;
    if (ParallelCoinValidatorDevice *const validator = parallelCoinValidatorDevice())
        validator->setConfigEnabled(enabled);
}

void Payment::setAuditDevice(bool enabled)
{
    m_auditDeviceEnabled = enabled;
    if (AuditDevice *const audit = auditDevice())
        audit->setConfigEnabled(enabled);
}

// ---- General protocol, enabling and operational evaluation ----

bool Payment::setGeneralProtocol(PaymentGeneralProtocol protocol)
{
    if (protocol == m_generalProtocol)
        return true;
    if (protocol == GeneralProtocolBdv) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "bool Payment::setGeneralProtocol(Payment::PaymentGeneralProtocol)"
            << "BDV Protocol is not supported yet";
        return false;
    }
    if (protocol < GeneralProtocolMin || protocol > GeneralProtocolMax) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "bool Payment::setGeneralProtocol(Payment::PaymentGeneralProtocol)"
            << "Invalid protocol" << int(protocol);
        return false;
    }
    m_generalProtocol = protocol;
    for (PaymentDeviceChain const &chain : qAsConst(m_chains)) {
        if (chain.protocol->generalProtocolType() == protocol)
            chain.protocol->connectToInterfaceManager();
        else
            chain.protocol->disconnectFromInterfaceManager();
    }
    m_pInterfaceManager->setMdbMode(protocol == GeneralProtocolMdb);
    if (m_pCurrentInterface && m_pCurrentInterface->interfaceType() == HardwareInterface::TypeInProcessSimulator) {
        callRouter(
            [protocol](InterfaceReaderSimulator &router) {
                router.setGeneralProtocol(protocol);
                return true;
            },
            nullptr);
    }
    // Each attached master of the general protocol starts from its reset, on its own thread; every other one
    // stops and gives the shared line up.
    for (PaymentDeviceChain const &chain : qAsConst(m_chains)) {
        runMasterOf<PaymentProtocol_ChangeGiver>(chain.protocol, protocol);
        runMasterOf<PaymentProtocol_BillValidator>(chain.protocol, protocol);
        runMasterOf<PaymentProtocol_Cashless>(chain.protocol, protocol);
        runMasterOf<PaymentProtocol_ExecutiveChangeGiver>(chain.protocol, protocol);
        runMasterOf<PaymentProtocol_Audit>(chain.protocol, protocol);
        runMasterOf<PaymentProtocol_CciCsiDevice>(chain.protocol, protocol);
    }
    m_selection.setActive(protocol != GeneralProtocolExe && !m_freeVendGame);
    if (protocol == GeneralProtocolExe && !m_executiveLines.isEmpty())
        executiveSetLines(m_executiveLines);
    setEnabled(paidVend());
    onPaymentDeviceOperationalChanged();
    emit generalProtocolChanged();
    return true;
}

void Payment::setEnabled(bool enabled)
{
    if (!m_machineLeftInitState)
        return;
    if (enabled)
        inhibitPaymentError(5000);
    bool const e = enabled && paidVend();
    for (AbstractPaymentDevice *const device : qAsConst(m_devices)) {
        AbstractPaymentProtocol *const protocol = protocolForDevice(device);
        device->setPaymentEnabled(e && (!protocol || protocol->generalProtocolType() == m_generalProtocol));
    }
}

void Payment::setInhibited(bool inhibit)
{
    m_inhibited = inhibit;
    for (AbstractPaymentDevice *const device : qAsConst(m_devices)) {
        if (device->type() == PaymentDevice::TypeCashless && isVendDevice(device)) {
            if (!inhibit)
                device->setInhibited(false);
        } else if (device->type() == PaymentDevice::TypeChangeGiver && vendMode() == VendModeValueToken) {
            if (inhibit)
                device->setInhibited(true);
        } else {
            device->setInhibited(inhibit);
        }
    }
    updateMaxCreditForBVDAndCGD();
}

void Payment::inhibitPaymentError(int milliseconds)
{
    m_paymentErrorInhibited = true;
    QTimer::singleShot(milliseconds, this, &Payment::deinhibitPaymentError);
}

void Payment::deinhibitPaymentError()
{
    m_paymentErrorInhibited = false;
    onPaymentDeviceOperationalChanged();
}

void Payment::onMachineLeftInitState()
{
    m_machineLeftInitState = true;
    LogFormatter(LogLevel::Debug).log(Log::Payment)
        << "void Payment::onMachineLeftInitState()"
        << "Machine left init state, will start payment devices initialization";
    setEnabled(paidVend());
}

void Payment::logOperationalDevices() const
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << "Operational payment devices changed:";
    for (AbstractPaymentDevice *const device : m_devices) {
        LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
            << QStringLiteral("   - %1 operational").arg(operationalName(device)) << device->operational();
    }
}

void Payment::onPaymentDeviceOperationalChanged()
{
    if (!m_machineLeftInitState)
        return;
    bool changed = false;
    for (AbstractPaymentDevice *const device : qAsConst(m_devices)) {
        bool const operational = device->operational();
        if (device->lastOperational.exchange(operational) != operational)
            changed = true;
    }
    if (changed)
        logOperationalDevices();

    bool success = m_freeVendSingleVend || m_freeVend || m_testVend || m_paymentErrorInhibited || m_externalVend;
    if (!success) {
        for (AbstractPaymentDevice *const device : qAsConst(m_devices)) {
            if (!device->operational() || device->type() == PaymentDevice::TypeAudit)
                continue;
            if (device->type() == PaymentDevice::TypeParallelCoinValidator && m_generalProtocol != GeneralProtocolNone)
                continue;
            success = true;
            break;
        }
    }
    emit initializationDone(success);
    emit creditChanged();
    emit beveragePriceDeviceChanged();

    BillValidatorDevice *const validator = billValidatorDevice();
    ChangeGiverDevice *const changer = changeGiverDevice();
    if (validator && changer && validator->operational())
        validator->setExactChangeMode(changer->exactChangeMode());
}

// ---- Currencies and price text ----

Payment::Currency const *Payment::currencyForSymbol(QString symbol)
{
    for (Currency const &row : currencies) {
        if (row.symbol == symbol)
            return &row;
    }
    LogFormatter(LogLevel::Warning).log(Log::Payment) << "static Payment::Currency* Payment::currencyForSymbol(QString)"
                                                      << "Unknown currency symbol " << symbol;
    return nullptr;
}

void Payment::setCurrency(QString const &currency)
{
    if (Currency const *const row = currencyForSymbol(currency)) {
        m_currencySymbolBefore = row->symbolBefore;
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "void Payment::setCurrency(const QString&)"
            << ": Currency definition was not found for symbol " << currency;
        m_currencySymbolBefore = false;
    }
    if (ChangeGiverDevice *const changer = changeGiverDevice())
        changer->currency = currency;
    if (currency == m_currency)
        return;
    m_currency = currency;
    emit currencyChanged();
    emit creditChanged();
}

QString Payment::alphabeticCurrencyCode() const
{
    Currency const *const row = currencyForSymbol(m_currency);
    return row ? row->alphabeticCode : QStringLiteral("???");
}

QString Payment::numericCurrencyCode() const
{
    Currency const *const row = currencyForSymbol(m_currency);
    return row ? QString::number(row->numericCode) : QStringLiteral("???");
}

void Payment::disableCurrency(QString const &symbol)
{
    if (currencyForSymbol(symbol)) {
        m_disabledCurrencies.append(symbol);
        return;
    }
    LogFormatter(LogLevel::Warning).log(Log::Payment) << "void Payment::disableCurrency(const QString&)"
                                                      << "Attempting to disable non existing currency" << symbol;
}

QStringList Payment::currencySymbolStringList() const
{
    QStringList symbols;
    for (Currency const &row : currencies) {
        if (!m_disabledCurrencies.contains(row.symbol))
            symbols << row.symbol;
    }
    return symbols;
}

QVariantList Payment::currencySymbolList() const
{
    QVariantList list;
    for (QString const &symbol : currencySymbolStringList()) {
        QVariantMap entry;
        entry.insert(QStringLiteral("text"), symbol.isEmpty() ? QStringLiteral("(No symbol)") : symbol);
        entry.insert(QStringLiteral("value"), symbol);
        list << entry;
    }
    return list;
}

void Payment::setDecimals(int decimals, bool rescalePrices)
{
    if (m_decimals == decimals)
        return;
    int const previous = m_decimals;
    m_decimals = decimals;
    emit decimalsChanged(previous, decimals, rescalePrices);
    emit creditChanged();
}

int Payment::convertDecimalPlaces(int value, int fromDecimals, int toDecimals)
{
    if (fromDecimals == -1 || toDecimals == -1 || fromDecimals == toDecimals)
        return value;
    double const result = std::trunc(value * std::pow(10.0, toDecimals - fromDecimals));
    // Outside the range of int the conversion would be undefined: the result saturates.
    if (result > double(std::numeric_limits<int>::max()) || result < double(std::numeric_limits<int>::min())) {
        int const saturated = result > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "static int Payment::convertDecimalPlaces(int, int, int)"
            << "Amount" << value << "from" << fromDecimals << "to" << toDecimals
            << "decimals is out of range, saturated to" << saturated;
        return saturated;
    }
    return static_cast<int>(result);
}

QString Payment::formatPrice(int price) const
{
    if (m_generalProtocol == GeneralProtocolCciCsi && price == -1)
        return QStringLiteral("----");
    if (price == -1)
        price = 0;
    int const decimals = qMax(0, m_decimals);
    // QString::number always writes the C locale's point, without grouping.
    QString const number = QString::number(price / std::pow(10.0, decimals), 'f', decimals);
    return m_currencySymbolBefore ? m_currency + QLatin1Char(' ') + number : number + QLatin1Char(' ') + m_currency;
}

// ---- Simulation switch and debug hooks ----

bool Payment::isSimulationEnabled() const
{
    return m_pCurrentInterface && m_pCurrentInterface->interfaceType() == HardwareInterface::TypeInProcessSimulator;
}

bool Payment::setSimulationEnabled(bool enabled)
{
    Q_UNUSED(enabled)
    LogFormatter(LogLevel::Warning).log(Log::Payment) << "bool Payment::setSimulationEnabled(bool)"
                                                      << "To remove !";
    return true;
}

bool Payment::callRouter(std::function<bool(InterfaceReaderSimulator &)> const &call, bool *result)
{
    auto *const simulator = qobject_cast<PaymentInterfaceSimulator *>(m_pCurrentInterface);
    if (!simulator)
        return false;
    InterfaceReaderSimulator *const router = &simulator->router();
    bool const answer = callOnThreadOf<bool>(router, [&call, router] { return call(*router); });
    if (result)
        *result = answer;
    return true;
}

#define ZT_ROUTE(CALL)                                                                                                 \
    bool result = true;                                                                                                \
    callRouter([&](InterfaceReaderSimulator &router) { return CALL; }, &result);                                       \
    return result

bool Payment::debug_insertCoin(int coinType) { ZT_ROUTE(router.simulateCoinsInsertion(coinType, 1)); }

bool Payment::debug_insertCoinWithValue(int value)
{
    int const changerDecimals = changeGiverDevice() ? changeGiverDevice()->decimals() : m_decimals;
    ZT_ROUTE(router.simulateCoinsInsertionWithValue(value, changerDecimals));
}

bool Payment::debug_insertCoinWithLine(int line) { ZT_ROUTE(router.simulateCoinsInsertionWithLine(line)); }

bool Payment::debug_insertBillWithValue(int value)
{
    int const decimals = m_decimals;
    ZT_ROUTE(router.simulateBillInsertionWithValue(value, decimals));
}

bool Payment::debug_insertBillWithLine(int line) { ZT_ROUTE(router.simulateBillInsertionWithLine(line)); }

bool Payment::debug_insertParallelCoinWithValue(int coinType)
{
    ParallelCoinValidatorDevice *const validator = parallelCoinValidatorDevice();
    if (!validator || !validator->operational())
        return false;
    ZT_ROUTE(router.simulateParallelCoinInsertion(coinType));
}

bool Payment::debug_changeGiverCommTimeout(int duration) { ZT_ROUTE(router.simulateChangeGiverCommTimeout(duration)); }

bool Payment::debug_cashlessCommTimeout(int deviceIndex, int duration)
{
    ZT_ROUTE(router.simulateCashlessCommTimeout(deviceIndex, duration));
}

bool Payment::debug_billValidatorCommTimeout(int duration)
{
    ZT_ROUTE(router.simulateBillValidatorCommTimeout(duration));
}

bool Payment::debug_setCoinsList(int coinsListIndex) { ZT_ROUTE(router.simulateSetCoinsList(coinsListIndex)); }

bool Payment::debug_setBillsList(int billsListIndex) { ZT_ROUTE(router.simulateSetBillsList(billsListIndex)); }

bool Payment::debug_executivePricesChanged() { ZT_ROUTE(router.simulateExecutivePricesChanged()); }

bool Payment::debug_tavloSendPrices() { ZT_ROUTE(router.simulateExecutiveHiFileTransfer()); }

bool Payment::debug_insertKey(int deviceIndex, int keyId) { ZT_ROUTE(router.simulateKeyInsertion(deviceIndex, keyId)); }

bool Payment::debug_ejectKey(int deviceIndex, int keyId) { ZT_ROUTE(router.simulateKeyEjection(deviceIndex, keyId)); }

#undef ZT_ROUTE

int Payment::debug_cashlessModel(int deviceIndex)
{
    int model = 0;
    callRouter(
        [&model, deviceIndex](InterfaceReaderSimulator &router) {
            if (CashlessDeviceSimulator *const simulator = router.cashlessDeviceSimulatorAtIndex(deviceIndex))
                model = int(simulator->model());
            return true;
        },
        nullptr);
    return model;
}

bool Payment::debug_setCashlessModel(int deviceIndex, int model)
{
    bool result = false;
    callRouter(
        [deviceIndex, model](InterfaceReaderSimulator &router) {
            CashlessDeviceSimulator *const simulator = router.cashlessDeviceSimulatorAtIndex(deviceIndex);
            return simulator && simulator->setModel(model);
        },
        &result);
    return result;
}

QStringList Payment::debug_cashlessModelStrings() const { return CashlessDeviceSimulator::modelStrings(); }

// ---- Properties read from the devices ----

bool Payment::changeGiverHasAlternativePayout() const
{
    ChangeGiverDevice *const changer = changeGiverDevice();
    return changer && changer->hasCapability(ChangeGiverDevice::CapabilityAlternativePayout);
}

bool Payment::cciPriceAlignmentInProgress() const
{
    PaymentProtocol_CciCsiDevice *const protocol = cciCsiDeviceProtocol();
    return protocol && protocol->priceAlignmentState() != 0;
}

QString Payment::currentPriceFromDevice() const
{
    CciCsiDevice *const device = cciCsiDevice();
    return device ? formatPrice(device->currentItemPrice()) : QString();
}

bool Payment::serviceModeOnDeviceActive() const
{
    CciCsiDevice *const device = cciCsiDevice();
    return device && device->checkFlag(CciCsiDevice::DeviceFlagService);
}

bool Payment::waitingForPaymentTransaction() const
{
    CciCsiDevice *const device = cciCsiDevice();
    return device && device->waitingForInquiryAnswer();
}

void Payment::setExecutivePriceSetupMode(bool on)
{
    if (m_executivePriceSetupMode == on)
        return;
    m_executivePriceSetupMode = on;
    emit executivePriceSetupModeChanged();
}

void Payment::setOrderNumber(QString const &number)
{
    if (m_orderNumber == number)
        return;
    m_orderNumber = number;
    emit orderNumberChanged();
}
