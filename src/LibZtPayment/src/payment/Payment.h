#pragma once

#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/Selection.h"
#include "payment/devices/Token.h"
#include "payment/protocol/common/Cme.h"
#include "payment/protocol/mdb/Mdb.h"
#include "ztpayment_export.h"

#include "HardwareInterface.h"
#include "MonitoredQThread.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVariantList>

#include <functional>
#include <utility>

// The thread sanitizer does not see Qt's own locks: a call handed to another thread through its event queue
// tells it of the hand-off.
#if defined(__SANITIZE_THREAD__)
#define ZT_PAYMENT_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZT_PAYMENT_THREAD_SANITIZER 1
#endif
#endif
#ifdef ZT_PAYMENT_THREAD_SANITIZER
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#endif

class AbstractMdbProtocol;
class AbstractPaymentAlgorithm;
class AbstractPaymentProtocol;
class AbstractUartInterface;
class AuditDevice;
class BillValidatorDevice;
class CashlessDevice;
class CciCsiDevice;
class ChangeGiverDevice;
class ExecutiveChangeGiverDevice;
class InterfaceManager;
class InterfaceReaderSimulator;
class ParallelCoinValidatorDevice;
class PaymentCreator;
class PaymentProtocol_BillValidator;
class PaymentProtocol_Cashless;
class PaymentProtocol_CciCsiDevice;
class PaymentProtocol_ChangeGiver;
class PaymentProtocol_ExecutiveChangeGiver;

namespace payment {
namespace hi {
class HiManager;
}

inline void handOffRelease(void const *tag)
{
#ifdef ZT_PAYMENT_THREAD_SANITIZER
    __tsan_release(const_cast<void *>(tag));
#else
    Q_UNUSED(tag)
#endif
}

inline void handOffAcquire(void const *tag)
{
#ifdef ZT_PAYMENT_THREAD_SANITIZER
    __tsan_acquire(const_cast<void *>(tag));
#else
    Q_UNUSED(tag)
#endif
}

// A call queued to another thread. Qt stores a moved copy of it with the event: each copy publishes what was
// written before it (the copy included), the call starts from that, and the thread that destroys the stored copy
// sees the call's end. A caller waiting on done is woken after the call, or when the event is dropped unrun.
// (Qt's blocking connection is not used: its receiver still reads the caller's stack after the call.)
class HandedOverCall
{
public:
    HandedOverCall(std::function<void()> work, QSemaphore *done)
        : m_work(std::move(work))
        , m_pDone(done)
    {
        handOffRelease(this);
    }
    HandedOverCall(HandedOverCall &&other)
        : m_work(std::move(other.m_work))
        , m_pDone(other.m_pDone)
    {
        other.m_pDone = nullptr;
        handOffRelease(this);
    }
    HandedOverCall(HandedOverCall const &) = delete;
    HandedOverCall &operator=(HandedOverCall const &) = delete;
    HandedOverCall &operator=(HandedOverCall &&) = delete;
    ~HandedOverCall()
    {
        handOffAcquire(this);
        wake(m_pDone);
    }

    void operator()()
    {
        handOffAcquire(this);
        m_work();
        QSemaphore *const done = m_pDone; // taken before the release: the caller may then destroy this copy
        m_pDone = nullptr;
        handOffRelease(this);
        wake(done);
    }

private:
    static void wake(QSemaphore *done)
    {
        if (!done)
            return;
        handOffRelease(done);
        done->release();
    }

    std::function<void()> m_work;
    QSemaphore *m_pDone;
};
} // namespace payment

// The one payment object of the process. It owns the payment device models, runs the payment protocols on
// their own thread, pairs each protocol with its device, keeps the general protocol, the currency and the
// decimals, and publishes the state of payment to the core and the user interfaces.
class ZTPAYMENT_EXPORT Payment : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool testVend READ testVend WRITE setTestVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool testVendSingleVend READ testVendSingleVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool paidVend READ paidVend WRITE setPaidVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool freeVend READ freeVend WRITE setFreeVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool freeVendToken READ freeVendToken NOTIFY vendModeChanged)
    Q_PROPERTY(bool externalVend READ externalVend WRITE setExternalVend NOTIFY vendModeChanged)
    Q_PROPERTY(Token::TokenType freeVendTokenType READ freeVendTokenType NOTIFY vendModeChanged)
    Q_PROPERTY(bool tokenVend READ tokenVend NOTIFY vendModeChanged)
    Q_PROPERTY(int credit READ credit NOTIFY creditChanged)
    Q_PROPERTY(int decimals READ decimals NOTIFY decimalsChanged)
    Q_PROPERTY(QString currency READ currency WRITE setCurrency NOTIFY currencyChanged)
    Q_PROPERTY(bool simulationEnabled READ isSimulationEnabled NOTIFY simulationEnabledChanged)
    Q_PROPERTY(bool isReservationActive READ isReservationActive NOTIFY isReservationActiveChanged)
    Q_PROPERTY(bool maxMdbInitRetries READ maxMdbInitRetries WRITE setMaxMdbInitRetries NOTIFY maxMdbInitRetriesChanged)
    Q_PROPERTY(bool currencySymbolBefore READ currencySymbolBefore NOTIFY currencyChanged)
    Q_PROPERTY(bool freeVendSingleVend READ freeVendSingleVend WRITE setFreeVendSingleVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool deliveryInProgress READ deliveryInProgress NOTIFY deliveryInProgressChanged)
    Q_PROPERTY(bool executivePriceSetupMode READ executivePriceSetupMode WRITE setExecutivePriceSetupMode NOTIFY
            executivePriceSetupModeChanged)
    Q_PROPERTY(int executiveMaxLine READ executiveMaxLine CONSTANT)
    Q_PROPERTY(int executiveMinLine READ executiveMinLine CONSTANT)
    Q_PROPERTY(ExecutiveType executiveType READ executiveType NOTIFY executiveTypeChanged)
    Q_PROPERTY(PaymentGeneralProtocol generalProtocol READ generalProtocol NOTIFY generalProtocolChanged)
    Q_PROPERTY(QStringList cashlessModelStrings READ debug_cashlessModelStrings CONSTANT)
    Q_PROPERTY(QString repoShortHash READ repoShortHash CONSTANT)
    Q_PROPERTY(QString repoHash READ repoHash CONSTANT)
    Q_PROPERTY(bool changeGiverHasAlternativePayout READ changeGiverHasAlternativePayout NOTIFY
            changeGiverCapabilitiesChanged)
    Q_PROPERTY(QString orderNumber READ orderNumber WRITE setOrderNumber NOTIFY orderNumberChanged)
    Q_PROPERTY(payment::hi::HiManager *hiManager READ hiManager CONSTANT)
    Q_PROPERTY(bool cciPriceAlignmentInProgress READ cciPriceAlignmentInProgress NOTIFY
            cciPriceAlignmentInProgressChanged)
    Q_PROPERTY(QString currentPriceFromDevice READ currentPriceFromDevice NOTIFY currentPriceFromDeviceChanged)
    Q_PROPERTY(bool serviceModeOnDeviceActive READ serviceModeOnDeviceActive NOTIFY serviceModeOnDeviceActiveChanged)
    Q_PROPERTY(bool waitingForPaymentTransaction READ waitingForPaymentTransaction NOTIFY
            waitingForPaymentTransactionChanged)
    Q_PROPERTY(bool freeVendGame READ freeVendGame NOTIFY vendModeChanged)
    Q_PROPERTY(QString creditString READ creditString NOTIFY creditChanged)
    Q_PROPERTY(bool exactChangeMode READ exactChangeMode NOTIFY exactChangeModeChanged)
    Q_PROPERTY(bool isCashlessAlwaysIdle READ isCashlessAlwaysIdle NOTIFY cashlessAlwaysIdleChanged)
    Q_PROPERTY(bool displayHiddenCredit READ displayHiddenCredit NOTIFY creditChanged)
    Q_PROPERTY(bool isCustomizationPriceVisible READ isCustomizationPriceVisible NOTIFY vendModeChanged)

public:
    enum PaymentGeneralProtocol
    {
        GeneralProtocolNone = 0,
        GeneralProtocolMdb = 1,
        GeneralProtocolBdv = 2,
        GeneralProtocolExe = 3,
        GeneralProtocolCciCsi = 4,
        GeneralProtocolMin = GeneralProtocolNone,
        GeneralProtocolMax = GeneralProtocolCciCsi
    };
    Q_ENUM(PaymentGeneralProtocol)

    // The kind of a payment protocol object.
    enum PaymentProtocolType
    {
        ProtocolTypeMdbChangeGiver = 1,
        ProtocolTypeMdbCashless = 2,
        ProtocolTypeMdbBillValidator = 3,
        ProtocolTypeExecutiveChangeGiver = 4,
        ProtocolTypeMdbAudit = 5,
        ProtocolTypeHi = 6,
        ProtocolTypeCciCsi = 7
    };

    // Both carry a stored value as it is to their setters' range checks: any int is a value of them.
    enum ExecutiveType : int
    {
        ExecutiveTypeStandard = 0,
        ExecutiveTypePriceHoldingPriceDisplay = 1,
        ExecutiveTypeFAS = 2,
        ExecutiveTypePriceHolding = 3
    };
    Q_ENUM(ExecutiveType)

    enum ExecutiveAlignmentMode : int
    {
        ExecutiveAlignmentDisabled = 0,
        ExecutiveAlignmentRequestOnly = 1,
        ExecutiveAlignmentPriceForKey = 2
    };
    Q_ENUM(ExecutiveAlignmentMode)

    enum ExecutiveAlignmentEventType
    {
        ExecutiveAlignmentEventStarted = 0,
        ExecutiveAlignmentEventSuccess = 1,
        ExecutiveAlignmentEventFailure = 2,
        ExecutiveAlignmentEventLine = 3
    };
    Q_ENUM(ExecutiveAlignmentEventType)

    // Which vend mode decides the payment, in the order they are tested.
    enum VendMode
    {
        VendModePaid = 0,
        VendModeFree = 1,
        VendModeFreeToken = 2,
        VendModeValueToken = 3,
        VendModeTest = 4
    };
    Q_ENUM(VendMode)

    // The kinds of money movement of a payment event, one bit each.
    enum PaymentEventType
    {
        PaymentEventCashInVend = 0x2,
        PaymentEventVendPaid = 0x4,
        PaymentEventCashlessVendApproved = 0x8,
        PaymentEventCashlessRevalue = 0x10,
        PaymentEventCreditInserted = 0x40,
        PaymentEventCoinToCashbox = 0x80,
        PaymentEventCoinToTube = 0x100,
        PaymentEventBillInserted = 0x200,
        PaymentEventOverpayCleared = 0x800,
        PaymentEventExactChangeVend = 0x1000,
        PaymentEventChangeGiven = 0x2000,
        PaymentEventTokenInserted = 0x100000,
        PaymentEventTokenValueLost = 0x800000
    };
    Q_ENUM(PaymentEventType)

    // One money movement: the kind (one bit), the device and the amount in payment decimals.
    struct PaymentEvent
    {
        int type = 0;
        QString deviceName;
        int amount = 0;
    };

    // The end of one vend: whether it succeeded and the paying device.
    struct VendEvent
    {
        bool success = false;
        QString deviceName;
    };

    // One row of the currency table.
    struct Currency
    {
        QString symbol;
        QString alphabeticCode;
        int numericCode = 0;
        bool symbolBefore = false;
    };

    // One protocol and the device it drives.
    struct PaymentDeviceChain
    {
        AbstractPaymentProtocol *protocol = nullptr;
        AbstractPaymentDevice *device = nullptr;
    };

    // Folder of the payment's own log files.
    static QString LogsFolderPath;
    // Device names of the EVA-DTS sales records.
    static QString const coinDeviceName;
    static QString const cashless1DeviceName;
    static QString const cashless2DeviceName;
    static QString const billAcceptorDeviceName;
    static QString const tokenDeviceName;
    // The one payment object, or null.
    static Payment *m_pInstance;
    // Every known currency, in lookup order.
    static QList<Currency> const currencies;

    // The first row with exactly that symbol, or null.
    static Currency const *currencyForSymbol(QString symbol);
    // The amount rescaled from one number of decimals to another, truncated toward zero; -1 on either side
    // leaves it unchanged. A result outside the range of int saturates.
    static int convertDecimalPlaces(int value, int fromDecimals, int toDecimals);

    // A second object ends the process.
    explicit Payment(QObject *parent = nullptr);
    // Disables the devices, waits (bounded) until they leave operation, then ends the protocols thread.
    ~Payment() override;

    // The longest wait of the destructor for operational devices, in ms.
    static int destructionWaitLimitMs();
    static void setDestructionWaitLimitMs(int ms);

    // The payment library's source revision: nine and forty lower-case hexadecimal digits.
    static QString repoShortHash();
    static QString repoHash();

    // Set-up.
    bool setup(HardwareInterface::Type interfaceType, QString const &path, PaymentProtocolType protocolType,
        int index);
    bool setupInterface(HardwareInterface::Type interfaceType, QString path);
    AbstractUartInterface *setInterfaceType(HardwareInterface::Type interfaceType, QString const &path);
    AbstractUartInterface *setInterface(AbstractUartInterface *interface);
    void clearCurrentInterface();
    AbstractUartInterface *currentInterface() const { return m_pCurrentInterface; }
    InterfaceManager *interfaceManager() const { return m_pInterfaceManager; }
    PaymentCreator *creator() const { return m_pCreator; }
    // The thread of the protocols: the payment protocols thread, or this object's thread without it.
    QThread *protocolsThread() const;
    bool usesProtocolsThread() const { return m_useThread; }
    // While set, the operational evaluation reports success.
    bool paymentErrorInhibited() const { return m_paymentErrorInhibited; }
    // Whether the pending MDB remote selection is paid in cash: its request announces no funds.
    bool isRemSelMdbWithCashPayment() const;

    // Registration.
    void addDevice(AbstractPaymentDevice *device);
    AbstractPaymentProtocol *addProtocolType(PaymentProtocolType type, int index);
    AbstractPaymentProtocol *addProtocol(AbstractPaymentProtocol *protocol);
    void connectExtensionProtocol(AbstractPaymentProtocol *protocol);
    QList<AbstractPaymentDevice *> devices() const { return m_devices; }
    QList<PaymentDeviceChain> chains() const { return m_chains; }

    // Device lookups: the first device of the kind, or null.
    Q_INVOKABLE ChangeGiverDevice *changeGiverDevice() const;
    Q_INVOKABLE BillValidatorDevice *billValidatorDevice() const;
    Q_INVOKABLE ParallelCoinValidatorDevice *parallelCoinValidatorDevice() const;
    Q_INVOKABLE ExecutiveChangeGiverDevice *executiveChangeGiverDevice() const;
    AuditDevice *auditDevice() const;
    CciCsiDevice *cciCsiDevice() const;
    QMap<int, CashlessDevice *> cashlessDevices() const;
    Q_INVOKABLE CashlessDevice *cashlessDevice(int index) const;

    // Protocol lookups in set-up order, or null.
    PaymentProtocol_ChangeGiver *mdbChangeGiverProtocol() const;
    PaymentProtocol_BillValidator *mdbBillValidatorProtocol() const;
    PaymentProtocol_ExecutiveChangeGiver *executiveChangeGiverProtocol() const;
    PaymentProtocol_CciCsiDevice *cciCsiDeviceProtocol() const;
    PaymentProtocol_Cashless *mdbCashlessProtocol(int n) const;
    AbstractPaymentProtocol *protocolForDevice(AbstractPaymentDevice *device) const;
    PaymentProtocol_Cashless *cashlessProtocolForDevice(CashlessDevice *device) const;
    CashlessDevice *cashlessDeviceFromProtocol(PaymentProtocol_Cashless *protocol) const;

    // Settings handed down to the interface and the protocols.
    void setDumpMdbToFile(bool enabled);
    void setDumpMdbToLog(bool enabled);
    void setDumpHiFilesToLog(bool enabled);
    bool dumpMdbToFile() const { return m_dumpMdbToFile; }
    bool dumpMdbToLog() const { return m_dumpMdbToLog; }
    bool maxMdbInitRetries() const { return m_maxMdbInitRetries != 0; }
    void setMaxMdbInitRetries(uint retries);
    int numOfDisplayRows() const { return m_numOfDisplayRows; }
    void setNumOfDisplayRows(int rows);
    void setCashlessMinMsgDelay(int delayMs);
    bool validatorEnabled() const { return m_validatorEnabled; }
    void setValidatorEnabled(bool enabled);
    bool auditDeviceEnabled() const { return m_auditDeviceEnabled; }
    void setAuditDevice(bool enabled);

    // Currencies and price text.
    QString currency() const { return m_currency; }
    void setCurrency(QString const &currency);
    bool currencySymbolBefore() const { return m_currencySymbolBefore; }
    QString alphabeticCurrencyCode() const;
    QString numericCurrencyCode() const;
    void disableCurrency(QString const &symbol);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals, bool rescalePrices);
    Q_INVOKABLE QString formatPrice(int price) const;

    // Simulation switch.
    bool isSimulationEnabled() const;
    Q_INVOKABLE bool setSimulationEnabled(bool enabled);

    // Vend modes.
    bool freeVend() const { return m_freeVend && !m_testVend; }
    bool freeVendSingleVend() const { return m_freeVendSingleVend; }
    bool testVend() const { return m_testVend; }
    bool testVendSingleVend() const { return m_testVendSingleVend; }
    bool paidVend() const { return !(m_freeVendSingleVend || m_freeVend || m_testVend); }
    bool freeVendToken() const { return m_freeVendToken; }
    bool externalVend() const { return m_externalVend; }
    bool freeVendGame() const { return m_freeVendGame; }
    Token::TokenType freeVendTokenType() const { return m_freeVendTokenType; }
    bool tokenVend() const { return m_freeVendToken || m_valueTokenCredit > 0; }
    bool deliveryInProgress() const { return m_deliveryInProgress; }
    // The external vend algorithm asked for a vend and waits for externalVendAnswer: from externalVendRequest to
    // its answer, a cancel or the end of the vend.
    bool externalVendAwaitingAnswer() const { return m_externalVendAwaitingAnswer; }
    QList<int> displayedExecutiveLines() const { return m_executiveLines; }

    // Vend-mode setters: nothing while a delivery is in progress or when the value is unchanged.
    void setFreeVend(bool on);
    void setFreeVendSingleVend(bool on);
    void setFreeVendGame(bool on);
    void setPaidVend(bool on);
    void setTestVend(bool on);
    void setTestVendSingleVend(bool on);
    void setExternalVend(bool on);

    // A free-vend token, or the value of an inserted value token (above 0 it is the credit).
    void setFreeVendToken(bool on);
    void setFreeVendTokenType(Token::TokenType type);
    int vendMode() const;

    // Purchase. The reservation is marked active; while the credit falls short notEnoughCredit answers and
    // the reservation stays, otherwise the single price (or the whole jug) is pre-authorised.
    Q_INVOKABLE void buySelectedProduct(int price, int singlePrice, int executiveLine, int productId, bool isInJug);
    Q_INVOKABLE void buySelectedProduct(int price, int singlePrice, int executiveLine, int productId);
    Q_INVOKABLE void buySelectedJug(int price, int singlePrice, int productId, int jugNumber);
    // The answer is preAuthorizeVendFinished, always from the event loop.
    void preAuthorizeVend(int price, int executiveLine, int productId, bool isInJug);
    bool allowPreAuthorizeVend(int price) const;
    // Counts a started vend; false without a pre-authorised one.
    bool startVend();
    Q_INVOKABLE void cancelVendByUser();
    // False while a delivery is in progress.
    Q_INVOKABLE bool canPay(int price) const;
    bool isReservationActive() const { return m_isReservationActive; }
    void setIsReservationActive(bool active);
    int reservationTime() const { return m_reservationTime; }
    int reservationInterval() const { return m_reservationTimer.interval(); }
    bool useChargeJugAtOnce() const;
    void setDeliveryInProgress(bool inProgress);
    void setObligationToBuyEnabled(bool enabled);
    bool obligationToBuy() const { return m_obligationToBuy; }
    void setChargeJugPriceAtOnceEnabled(bool enabled);
    bool chargeJugPriceAtOnce() const { return m_chargeJugPriceAtOnce; }
    bool isEscrowEnabled() const;
    bool isCustomizationPriceVisible() const;
    bool isConnected() const;
    int vendCount() const { return m_vendCount; }
    int jugCount() const { return m_jugCount; }
    int preAuthorizedPrice() const { return m_preAuthorizedPrice; }
    bool escrowRequested() const { return m_escrowRequested; }
    void clearEscrowRequest() { m_escrowRequested = false; }

    // The devices that pay the current vend, in charging order.
    QList<AbstractPaymentDevice *> vendDevices() const;
    AbstractPaymentDevice *primaryVendDevice() const { return m_primaryVendDevice.data(); }
    // Whether the device pays the current vend.
    bool isVendDevice(AbstractPaymentDevice *device) const;
    void storeVendDevices();
    bool selectVendAlgorithm(bool isInJug);
    bool initVendAlgorithms();
    QList<AbstractPaymentAlgorithm *> vendAlgorithms() const { return m_vendAlgorithms; }
    AbstractPaymentAlgorithm *currentAlgorithm() const { return m_pCurrentAlgorithm; }
    void closeVendSession();
    void initiateCloseVendSession();

    // Credit: the devices' credit in payment decimals.
    int credit() const;
    int cashCredit() const;
    int coinsCredit() const;
    int totalCredit() const;
    AbstractPaymentDevice *coinsDeviceWithCredit() const;
    AbstractPaymentDevice *billsDeviceWithCredit() const;
    AbstractPaymentDevice *cashDeviceWithCredit() const;
    void resetCredit();
    bool hasOnlyCashlessDevice() const;
    QString creditString() const;
    bool displayHiddenCredit() const;
    int valueTokenCredit() const { return m_valueTokenCredit; }
    void resetValueTokenCredit();
    bool exactChangeMode() const { return m_exactChangeMode; }
    void updateMaxCreditForBVDAndCGD();
    void computeAndUpdateAcceptedBills();
    bool billRevalueOnly() const { return m_billRevalueOnly; }

    // Change.
    void giveChange(bool flag);
    void transferBillsCreditToChangeGiver();
    bool giveChangeOperationInProgress() const;
    Q_INVOKABLE void enterManualFillMode();
    Q_INVOKABLE void leaveManualFillMode();
    bool overpayReset() const { return m_overpayReset; }
    int overpayTimeout() const { return m_overpayTimeout; }
    bool isOverpayTimerActive() const { return m_overpayTimer.isActive(); }
    // (Re)starts the overpay timer for the overpay time-out.
    void startOverpayTimer();
    void resetDevicesWithoutOverpay();
    bool giveChangeFlag() const { return m_giveChangeFlag; }

    // Cashless readers as the vend flow needs them.
    CashlessDevice *cashlessVendDevice() const;
    CashlessDevice *cashlessDeviceWithOpenedSession() const;
    CashlessDevice *cashlessDeviceWithAlwaysIdle() const;
    bool isCashlessAlwaysIdleNoCreditCheck() const { return cashlessDeviceWithAlwaysIdle() != nullptr; }
    bool isCashlessAlwaysIdle() const;
    bool hasCashlessSessionStarted() const;
    CashlessDevice *cashlessRevalueDevice() const;
    QList<CashlessDevice *> cashlessDevicesWithCashSaleCapability() const;
    void closeAllCashlessSession();
    bool isMdbSelectionRequestPending() const;
    AbstractPaymentDevice *cashlessDeviceWithRemoteSelection() const;
    // Moves cash (payment decimals) onto the reader's medium, within its room and scaling factor; amounts
    // arriving while a revalue is in flight wait for its answer.
    bool cashlessRevalue(CashlessDevice *device, int amount, bool allowPartial);
    bool revalueInProgress() const { return m_revalueInProgress; }

    // The vend-side payment settings.
    bool multivend() const { return m_multiVend; }
    void setMultivend(bool enabled) { m_multiVend = enabled; }
    bool immediateChange() const { return m_immediateChange; }
    void setImmediateChange(bool enabled) { m_immediateChange = enabled; }
    bool cashlessPrivate() const { return m_cashlessPrivate; }
    void setCashlessPrivate(bool enabled) { m_cashlessPrivate = enabled; }
    bool cashlessSaleManagement() const { return m_cashlessSaleManagement; }
    void setCashlessSaleManagement(bool enabled) { m_cashlessSaleManagement = enabled; }
    int cashlessSale() const { return m_cashlessSale; }
    void setCashlessSale(int reader) { m_cashlessSale = reader; }
    bool cashlessRevalue() const { return m_cashlessRevalue; }
    void setCashlessRevalue(bool enabled) { m_cashlessRevalue = enabled; }
    bool alwaysSendMdbCashsale() const { return m_alwaysSendMdbCashsale; }

    payment::Selection &paymentSelection() { return m_selection; }

    void emitPaymentEvent(int type, QString const &deviceName, int amount);

    // Runs the call on the object's thread and waits for it (directly on that thread).
    template <typename R> static R callOnThreadOf(QObject *object, std::function<R()> const &call)
    {
        R value {};
        if (object->thread() == QThread::currentThread()) {
            value = call();
        } else {
            QSemaphore done;
            QMetaObject::invokeMethod(
                object, payment::HandedOverCall([&value, &call] { value = call(); }, &done), Qt::QueuedConnection);
            done.acquire();
            payment::handOffAcquire(&done);
        }
        return value;
    }

    // Queues the call to the object's thread without waiting for it.
    static void postToThreadOf(QObject *object, std::function<void()> call)
    {
        QMetaObject::invokeMethod(object, payment::HandedOverCall(std::move(call), nullptr), Qt::QueuedConnection);
    }

    // An MDB protocol entered its file transport and asks for the audit file; called on its thread.
    void requestEvadtsFile(AbstractMdbProtocol *protocol);

    // A test vend of one product for the technician; never answered, the caller dispenses directly.
    void setupSingleTestVend(int productId, int price);

    payment::hi::HiManager *hiManager() const { return m_pHiManager; }

    // The payment options that the configuration's payment settings hand over.
    Q_INVOKABLE PaymentGeneralProtocol generalProtocol() const { return m_generalProtocol; }
    // False for BDV and for a value outside the enumeration; a refused value changes nothing.
    bool setGeneralProtocol(PaymentGeneralProtocol protocol);
    void setAlwaysSendMdbCashsale(bool enabled);
    void setReservationTime(int seconds);
    void setOverpayReset(bool enabled);
    void setOverpayTimeout(int timeout);
    void setCashlessFirstPriceId(int id);
    void setCashlessSecondDevice(bool enabled);
    void setCashlessAcceptUndefCredit(bool enabled);
    void setCashless1AlwaysIdle(bool enabled);
    void setCashless2AlwaysIdle(bool enabled);
    void setCashless1FakeAlwaysIdle(bool enabled);
    void setCashless2FakeAlwaysIdle(bool enabled);
    void setCashless1CloseSessionOnVendDenied(bool enabled);
    void setCashless2CloseSessionOnVendDenied(bool enabled);
    void setCashless1RemoteSelection(bool enabled);
    void setCashless2RemoteSelection(bool enabled);
    // False without an Executive change-giver protocol.
    bool setAlwaysIdleOverExecutiveEnabled(bool enabled);
    int maxCashCredit() const { return m_maxCashCredit; }
    void setMaxCashCredit(int credit);
    int maxCashlessCredit() const { return m_maxCashlessCredit; }
    void setMaxCashlessCredit(int credit);
    void setBillRevalueOnly(bool enabled);
    void setBillEscrowPosition(bool enabled);
    void setExecutiveType(ExecutiveType type);
    ExecutiveType executiveType() const { return m_executiveType; }
    void setExecutiveAlignmentMode(ExecutiveAlignmentMode mode);
    ExecutiveAlignmentMode executiveAlignmentMode() const { return m_executiveAlignmentMode; }
    bool executivePriceSetupMode() const { return m_executivePriceSetupMode; }
    void setExecutivePriceSetupMode(bool on);
    int executiveMaxLine() const { return 250; }
    int executiveMinLine() const { return 0; }
    bool changeGiverHasAlternativePayout() const;
    QString orderNumber() const { return m_orderNumber; }
    void setOrderNumber(QString const &number);
    bool cciPriceAlignmentInProgress() const;
    QString currentPriceFromDevice() const;
    bool serviceModeOnDeviceActive() const;
    bool waitingForPaymentTransaction() const;

    // The device whose prices apply now, or null; not owned.
    AbstractPaymentDevice *beveragePriceDevice() const;
    // The price the Executive change giver holds for the line, in payment decimals; 0 without Executive.
    int executivePriceForLine(int line) const;
    int priceListNumber() const { return m_priceListNumber; }
    // Refuses 0 or less.
    void setPriceListNumber(int number);


public slots:
    void setEnabled(bool enabled);
    void setInhibited(bool inhibit);
    void inhibitPaymentError(int milliseconds);
    void onPaymentDeviceOperationalChanged();
    void onMachineLeftInitState();

    void onDisplayedExecutiveLinesChanged(QList<int> lines);
    void onDeliveryFailed();
    void onDeliveryFinished();
    void onAllDeliveryFinished();
    void onVendDenied();
    void onVendApproved();
    void onVendModeChanged();
    void emitPreAuthorizeVendFinishedTrue();
    void emitPreAuthorizeVendFinishedFalse();
    void onCreditChanged();

    // Device results, connected at registration.
    void onChangeGiverCreditInserted(int credit, bool bCashbox);
    void onBillValidatorCreditInserted(int credit);
    void onParallelCoinValidatorCreditInserted(int credit);
    void onChangeGiverVendTokenInserted(int value);
    void onBillValidatorCouponInserted(int value);
    void onChangeGiverEscrowRequested();
    void onChangeGiverExactChangeModeChanged(bool mode);
    void onChangeGiverChangeGiven(int changeToGive, int changeGiven);
    void onCashlessVendRequestResult(int deviceIndex, int vendPrice, int result);
    void onExecutiveChangeGiverVendRequestResult(int vendPrice, bool bSuccess);
    void onCciInquiryResultReceived(bool success);
    void onCciCsiFreeVendFlagChanged(bool active);
    void onSessionCancelRequestIgnored(int cashlessDeviceIndex);
    void onProtocolPaymentEvent(Payment::PaymentEvent event, int decimals);

    // Technician menu: the selectable currency symbols.
    QVariantList currencySymbolList() const;
    QStringList currencySymbolStringList() const;

    // Debug hooks of the in-process simulated line; with any other line they answer the fallback value.
    bool debug_insertCoin(int coinType);
    bool debug_insertCoinWithValue(int value);
    bool debug_insertCoinWithLine(int line);
    bool debug_insertBillWithValue(int value);
    bool debug_insertBillWithLine(int line);
    bool debug_insertParallelCoinWithValue(int coinType);
    bool debug_changeGiverCommTimeout(int duration);
    bool debug_cashlessCommTimeout(int deviceIndex, int duration);
    bool debug_billValidatorCommTimeout(int duration);
    bool debug_setCoinsList(int coinsListIndex);
    bool debug_setBillsList(int billsListIndex);
    bool debug_executivePricesChanged();
    bool debug_tavloSendPrices();
    bool debug_insertKey(int deviceIndex, int keyId);
    bool debug_ejectKey(int deviceIndex, int keyId);
    int debug_cashlessModel(int deviceIndex);
    bool debug_setCashlessModel(int deviceIndex, int model);
    QStringList debug_cashlessModelStrings() const;
    bool debug_requestEscrow();
    bool debug_tavloRemoteSelection(int productId);
    bool debug_executiveSetExactChange(bool exactChange);
    bool debug_mdbSelectionRequest(int deviceIndex, ushort itemNumber, uint options);
    bool debug_fakeAlwaysIdleStartVendSession(int deviceIndex);
    bool debug_decreaseCredit(int value);

signals:
    void enabledChanged();
    void simulationEnabledChanged();
    void deliveryInProgressChanged();
    void exactChangeModeChanged();
    void isReservationActiveChanged();
    void maxMdbInitRetriesChanged();
    void initializationDone(bool bSuccess);
    // Declared for listeners; never emitted.
    bool paymentDone();
    void vendModeChanged();
    void creditChanged();
    void decimalsChanged(int prevDecimals, int newDecimals, bool rescalePrices);
    void currencyChanged();
    void generalProtocolChanged();
    void changeGiverDeviceEscrowButtonPressed();
    // Declared for listeners; never emitted.
    void maxCreditChanged();
    void priceUpdateRequested();
    void notifyPaymentEvent(Payment::PaymentEvent event);
    void notifyVendEvent(Payment::VendEvent event);
    void notifyTelemetryEvent(QString name, bool bIsActive, QString userData1, QString userData2);
    void preAuthorizeVendFinished(bool success);
    void checkCreditWithCancel();
    void checkCreditNoCancel();
    void reservationTimeout();
    void giveChangeStarted();
    void giveChangeEnded();
    void cashlessAlwaysIdleChanged();
    void externalVendRequest();
    void externalVendAnswer(bool answer);
    void executiveTypeChanged();
    void executivePriceSetupModeChanged();
    void executiveAlignmentEnabledChanged();
    void beveragePriceDeviceChanged();
    void evadtsFileRequested();
    void changeGiverCapabilitiesChanged();
    void notEnoughCredit();
    void orderNumberChanged();
    void priceListNumberChanged();
    void outOfServiceChanged(bool value);
    void notifyTechIntervention(bool active);
    void notifyEnergySavingActive(bool active);
    void cciPriceAlignmentInProgressChanged();
    void cciPriceAlignmentProgressionChanged(int value);
    void currentPriceFromDeviceChanged();
    void serviceModeOnDeviceActiveChanged(bool value);
    void waitingForPaymentTransactionChanged();
    void paymentInterfaceInitError(bool active);
    // The protocols' money events, on the payment object's thread.
    void connectivityMoneyEvent(payment::Cme event);

private slots:
    void deinhibitPaymentError();
    void onPreAuthorizeVendFinished(bool success);
    void onReservationTimerTimeout();
    void onOverpayResetTimeout();
    // What the bill validator already paid back, in its decimals.
    void finishGiveChange(int givenCredit);

private:
    // The refusal reaches listeners after the caller returned.
    void refuseLater();
    // Restarts a running overpay timer.
    void restartRunningOverpayTimer();
    // The value token or coupon of a changer or bill validator.
    void onValueTokenInserted(int value, Token::TokenType freeType, char const *text);
    AbstractPaymentAlgorithm *algorithmOfType(int type) const;
    // The room left for cash: the revalue medium's, or the maximum cash credit's.
    int creditRoom(bool billsOnly) const;
    // The device a protocol type drives, or null.
    AbstractPaymentDevice *deviceForProtocolType(PaymentProtocolType type, int index) const;
    template <typename Device> Device *firstDevice(PaymentDevice::Type type) const;
    AbstractPaymentProtocol *firstProtocol(PaymentProtocolType type) const;
    // Runs a call on the simulated line's router, on the router's thread; false without the in-process line.
    bool callRouter(std::function<bool(InterfaceReaderSimulator &)> const &call, bool *result);
    void logOperationalDevices() const;

    QList<AbstractPaymentDevice *> m_devices;
    QList<PaymentDeviceChain> m_chains;
    AbstractUartInterface *m_pCurrentInterface = nullptr;
    InterfaceManager *m_pInterfaceManager = nullptr;
    PaymentCreator *m_pCreator = nullptr;
    monitored_threads::MonitoredQThread m_protocolsThread;
    bool m_useThread = true;
    payment::hi::HiManager *m_pHiManager = nullptr;
    PaymentGeneralProtocol m_generalProtocol = GeneralProtocolNone;
    int m_decimals = 2;
    QString m_currency;
    bool m_currencySymbolBefore = false;
    QStringList m_disabledCurrencies;
    bool m_dumpMdbToLog = false;
    bool m_dumpMdbToFile = false;
    bool m_paymentErrorInhibited = true;
    bool m_machineLeftInitState = false;
    bool m_inhibited = false;
    uint m_maxMdbInitRetries = 0;
    bool m_validatorEnabled = false;
    bool m_auditDeviceEnabled = false;
    int m_numOfDisplayRows = 0;
    bool m_automaticSummerTime = false;
    ExecutiveType m_executiveType = ExecutiveTypeStandard;
    ExecutiveAlignmentMode m_executiveAlignmentMode = ExecutiveAlignmentDisabled;
    bool m_executivePriceSetupMode = false;

    bool m_freeVend = true;
    bool m_freeVendSingleVend = false;
    bool m_testVend = false;
    bool m_testVendSingleVend = false;
    bool m_externalVend = false;
    bool m_freeVendGame = false;
    Token::TokenType m_freeVendTokenType = Token::TokenTypeNone;
    bool m_deliveryInProgress = false;
    bool m_deliveryFailed = false;
    QString m_orderNumber;
    int m_reservationTime = 0;
    int m_overpayTimeout = 30;
    bool m_overpayReset = false;
    QTimer m_reservationTimer;
    QTimer m_overpayTimer;
    QList<QPointer<AbstractPaymentDevice>> m_vendDevices;
    QList<int> m_executiveLines;
    int m_priceListNumber = 1;
    bool m_externalVendAwaitingAnswer = false;
    int m_maxCashCredit = 10000000;
    int m_maxCashlessCredit = 0;
    bool m_freeVendToken = false;
    int m_valueTokenCredit = 0;
    bool m_isReservationActive = false;
    bool m_multiVend = false;
    bool m_immediateChange = false;
    bool m_alwaysSendMdbCashsale = false;
    bool m_chargeJugPriceAtOnce = false;
    bool m_obligationToBuy = false;
    int m_vendCount = 0;
    // A vend was authorised and has not started yet.
    bool m_vendAuthorized = false;
    bool m_escrowRequested = false;
    int m_preAuthorizedPrice = 0;
    int m_jugCount = 0;
    QList<AbstractPaymentAlgorithm *> m_vendAlgorithms;
    AbstractPaymentAlgorithm *m_pCurrentAlgorithm = nullptr;
    QPointer<AbstractPaymentDevice> m_primaryVendDevice;
    Mdb::SelectionRequest m_mdbSelectionRequest;
    QList<int> m_sessionsToClose;
    bool m_exactChangeMode = false;
    bool m_billRevalueOnly = false;
    bool m_billEscrowPosition = false;
    bool m_giveChangeFlag = false;
    bool m_cashlessPrivate = false;
    bool m_cashlessSaleManagement = false;
    int m_cashlessSale = 0;
    bool m_cashlessRevalue = false;
    bool m_revalueInProgress = false;
    QPointer<AbstractPaymentDevice> m_pCurrentRevalueSource;
    payment::Selection m_selection;

    // ---- Cashless readers, remote selection, Executive price alignment, CCI/CSI inquiry, audit hand-off ----
    Q_PROPERTY(bool isCashlessKeyPlugged READ isCashlessKeyPlugged NOTIFY isCashlesskeyPluggedChanged)
    Q_PROPERTY(AbstractPaymentDevice *beveragePriceDevice READ beveragePriceDevice NOTIFY beveragePriceDeviceChanged)
    Q_PROPERTY(bool executiveAlignmentInProgress READ executiveAlignmentInProgress NOTIFY
            executiveAlignmentInProgressChanged)
    Q_PROPERTY(bool executiveAlignmentEnabled READ executiveAlignmentEnabled NOTIFY executiveAlignmentEnabledChanged)

public:
    bool isCashlessSessionStarted(int deviceIndex) const;
    bool isCashless1keyPlugged() const { return isCashlessSessionStarted(0); }
    bool isCashless2keyPlugged() const { return isCashlessSessionStarted(1); }
    bool isCashlessKeyPlugged() const { return hasCashlessSessionStarted(); }
    // Asks a usable always-idle reader to drop its pending vend request.
    Q_INVOKABLE void cancelAlwaysIdleVendRequest();
    // The first reader waiting for the answer to its remote selection is denied; 0 when none waits.
    [[nodiscard]] Q_INVOKABLE int sendRemoteSelectionDenied();
    Mdb::SelectionRequest mdbSelectionRequest() const { return m_mdbSelectionRequest; }
    // Revalue amounts in the reader's decimals: still to be sent, and the one in flight.
    quint16 pendingRevalueAmount() const { return m_revalueAmount; }
    quint16 requestedRevalueAmount() const { return m_requestedRevalueAmount; }
    AbstractPaymentDevice *currentRevalueSource() const { return m_pCurrentRevalueSource.data(); }

    int cashlessFirstPriceId() const { return m_cashlessFirstPriceId; }
    bool cashlessSecondDevice() const { return m_cashlessSecondDevice; }
    bool automaticSummerTime() const { return m_automaticSummerTime; }
    void setAutomaticSummerTime(bool automatic);
    void setIgnoreCancelSessionInJugCashless1(bool enabled);
    void setIgnoreCancelSessionInJugCashless2(bool enabled);

    // The CCI/CSI device's prices: list size, and the price of one item in payment decimals (-1 converted when
    // the item is not listed, -1 without protocol).
    int cciPriceListSize() const;
    int cciPriceForItemNumber(int item) const;

    bool executiveAlignmentInProgress() const;
    bool executiveAlignmentEnabled() const;
    void executiveSetLines(QList<int> lines);
    Q_INVOKABLE void cancelExecutiveVendRequest();
    // What is left of the running reservation time-out, in ms; -1 while it does not run.
    int reservationRemainingTime() const { return m_reservationTimer.remainingTime(); }

    // The requesting protocol's audit file, one block at a time from the statistics; the buffer is copied.
    void passEvadtsDataBuffer(bool last, int length, unsigned char *buffer);
    bool evadtsFileRequestPending() const { return !m_auditRequester.isNull(); }

public slots:
    void onCashlessSessionComplete(int deviceIndex);
    void onRevalueLimitAmountAvailable();
    void onCashlessRevalueResult(int deviceIndex, bool success);
    void onDisplayedBeverageIdChanged(QList<int> ids);
    void executiveAlignPrices();
    void onExecutiveAlignmentEvent(
        Payment::ExecutiveAlignmentEventType type, int progression, int line, int price, int priceDecimals);
    void onExecutiveCashlessStateChanged();
    void handleWaitingForInquiryAnswer();

signals:
    void isCashlesskeyPluggedChanged();
    void mdbRemoteSelection(Mdb::SelectionRequest selectionRequest);
    void executiveAlignmentInProgressChanged();
    void executiveAlignmentEvent(
        Payment::ExecutiveAlignmentEventType type, int progression, int line, int price, int priceDecimals);

private slots:
    void onMdbRemoteSelection(Mdb::SelectionRequest const &request);
    void emitExecutiveAlignmentInProgressChanged();

private:
    // The signals of a device model and of a protocol that the readers, alignment and inquiry handle.
    void connectReaderAndAlignmentSignals(AbstractPaymentDevice *device);
    void connectReaderAndAlignmentSignals(AbstractPaymentProtocol *protocol);
    // Ends the current revalue without moving anything: the cash stays with its device.
    void dropRevalue();
    // cashlessRevalue with the cash device the amount comes from: an amount waiting behind a revalue in flight
    // keeps its own device, so that each device is debited for what it gave.
    bool revalueFrom(AbstractPaymentDevice *source, CashlessDevice *device, int amount, bool allowPartial);
    // One audit file requester at a time, on this object's thread.
    void recordEvadtsRequester(AbstractMdbProtocol *protocol);

    int m_cashlessFirstPriceId = 0;
    bool m_cashlessSecondDevice = false;
    quint16 m_revalueAmount = 0;
    quint16 m_requestedRevalueAmount = 0;
    // The parts of m_revalueAmount (reader decimals) with the device each comes from, oldest first; the first
    // m_revalueSharesInFlight of them make up the request in flight.
    struct RevalueShare
    {
        QPointer<AbstractPaymentDevice> source;
        int amount;
    };
    QList<RevalueShare> m_revalueShares;
    int m_revalueSharesInFlight = 0;
    QPointer<AbstractMdbProtocol> m_auditRequester;
};

Q_DECLARE_METATYPE(Payment::PaymentEvent)
Q_DECLARE_METATYPE(Payment::VendEvent)
