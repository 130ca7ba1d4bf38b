#pragma once

#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/devices/Token.h"
#include "payment/protocol/common/Cme.h"
#include "ztpayment_export.h"

#include "HardwareInterface.h"
#include "MonitoredQThread.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

#include <functional>

class AbstractMdbProtocol;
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

    enum ExecutiveType
    {
        ExecutiveTypeStandard = 0,
        ExecutiveTypePriceHoldingPriceDisplay = 1,
        ExecutiveTypeFAS = 2,
        ExecutiveTypePriceHolding = 3
    };
    Q_ENUM(ExecutiveType)

    enum ExecutiveAlignmentMode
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

    // How the vend algorithm answers a pre-authorisation that reaches it.
    enum PreAuthorizationAnswer
    {
        PreAuthorizationGranted = 0,
        PreAuthorizationRefused = 1
    };
    Q_ENUM(PreAuthorizationAnswer)

    // The arguments of one pre-authorisation.
    struct PreAuthorization
    {
        int price = 0;
        int executiveLine = 0;
        int productId = 0;
        bool isInJug = false;
    };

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

    // Registration.
    void addDevice(AbstractPaymentDevice *device);
    AbstractPaymentProtocol *addProtocolType(PaymentProtocolType type, int index);
    AbstractPaymentProtocol *addProtocol(AbstractPaymentProtocol *protocol);
    void connectExtensionProtocol(AbstractPaymentProtocol *protocol);
    QList<AbstractPaymentDevice *> devices() const { return m_devices; }
    QList<PaymentDeviceChain> chains() const { return m_chains; }

    // Device lookups: the first device of the kind, or null.
    ChangeGiverDevice *changeGiverDevice() const;
    BillValidatorDevice *billValidatorDevice() const;
    ParallelCoinValidatorDevice *parallelCoinValidatorDevice() const;
    ExecutiveChangeGiverDevice *executiveChangeGiverDevice() const;
    AuditDevice *auditDevice() const;
    CciCsiDevice *cciCsiDevice() const;
    QMap<int, CashlessDevice *> cashlessDevices() const;
    CashlessDevice *cashlessDevice(int index) const;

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
    QList<int> displayedExecutiveLines() const { return m_executiveLines; }

    // Vend-mode setters: nothing while a delivery is in progress or when the value is unchanged.
    void setFreeVend(bool on);
    void setFreeVendSingleVend(bool on);
    void setPaidVend(bool on);
    void setTestVend(bool on);
    void setExternalVend(bool on);

    // A free-vend token, or the value of an inserted value token (above 0 it is the credit).
    void setFreeVendToken(bool on);
    void setFreeVendTokenType(Token::TokenType type);
    void setValueTokenCredit(int credit);
    int vendMode() const;

    // Purchase. The reservation is marked active; a price the credit does not allow is refused with
    // notEnoughCredit, otherwise the single price is pre-authorised.
    Q_INVOKABLE void buySelectedProduct(int price, int singlePrice, int executiveLine, int productId, bool isInJug);
    Q_INVOKABLE void buySelectedProduct(int price, int singlePrice, int executiveLine, int productId);
    // The answer is preAuthorizeVendFinished, always from the event loop; a delivery is in progress from an
    // accepted request to the end of the vend.
    void preAuthorizeVend(int price, int executiveLine, int productId, bool isInJug);
    // Counts a pre-authorised vend; false without one.
    bool startVend();
    Q_INVOKABLE void cancelVendByUser();
    // False while a delivery is in progress.
    Q_INVOKABLE bool canPay(int price) const;
    bool isReservationActive() const { return m_isReservationActive; }
    void setIsReservationActive(bool active);
    int credit() const { return m_credit; }
    void setCredit(int credit);
    // Whether the device pays the current vend.
    bool isVendDevice(AbstractPaymentDevice *device) const;

    // What the vend algorithm answers, the requests that reached it and the vends started and cancelled.
    void setPreAuthorizationAnswer(PreAuthorizationAnswer answer) { m_preAuthorizationAnswer = answer; }
    QList<PreAuthorization> preAuthorizations() const { return m_preAuthorizations; }
    int startedVends() const { return m_startedVends; }
    int cancelledVends() const { return m_cancelledVends; }

    // An MDB protocol entered its file transport and asks for the audit file; called on its thread.
    void requestEvadtsFile(AbstractMdbProtocol *protocol);

    // Starts a test vend of one item at the given price.
    void setupSingleTestVend(int itemNumber, int price);

    payment::hi::HiManager *hiManager() const { return m_pHiManager; }

    // The payment options that the configuration's payment settings hand over.
    Q_INVOKABLE PaymentGeneralProtocol generalProtocol() const { return m_generalProtocol; }
    // False for BDV and for a value outside the enumeration; a refused value changes nothing.
    bool setGeneralProtocol(PaymentGeneralProtocol protocol);
    void setAlwaysSendMdbCashsale(bool enabled);
    void setReservationTime(int seconds);
    void setOverpayReset(bool enabled);
    void setOverpayTimeout(int timeout);
    void setObligationToBuyEnabled(bool enabled);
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
    void setAlwaysIdleOverExecutiveEnabled(bool enabled);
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

    // The device that decides the price now, or null; not owned.
    AbstractPaymentDevice *beveragePriceDevice() const { return m_pBeveragePriceDevice; }
    void setBeveragePriceDevice(AbstractPaymentDevice *device);
    // The price the Executive change giver holds for the line, in payment decimals; 0 without Executive.
    int executivePriceForLine(int line) const;
    void setExecutivePriceForLine(int line, int price);
    int priceListNumber() const { return m_priceListNumber; }
    // Refuses 0 or less.
    void setPriceListNumber(int number);

    // Plain options written directly by the payment settings.
    bool multivend = false;
    bool immediateChange = false;
    bool cashlessPrivate = false;
    bool cashlessSaleManagement = false;
    int cashlessSale = 0;
    bool cashlessRevalue = false;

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

signals:
    void enabledChanged();
    void simulationEnabledChanged();
    void deliveryInProgressChanged();
    void exactChangeModeChanged();
    void isReservationActiveChanged();
    void maxMdbInitRetriesChanged();
    void initializationDone(bool bSuccess);
    void vendModeChanged();
    void creditChanged();
    void decimalsChanged(int prevDecimals, int newDecimals, bool rescalePrices);
    void currencyChanged();
    void generalProtocolChanged();
    void changeGiverDeviceEscrowButtonPressed();
    void priceUpdateRequested();
    void notifyPaymentEvent(Payment::PaymentEvent event);
    void notifyVendEvent(Payment::VendEvent event);
    void notifyTelemetryEvent(QString name, bool bIsActive, QString userData1, QString userData2);
    void preAuthorizeVendFinished(bool success);
    void executiveTypeChanged();
    void executivePriceSetupModeChanged();
    void executiveAlignmentEnabledChanged();
    void beveragePriceDeviceChanged();
    void evadtsFileRequested();
    void changeGiverCapabilitiesChanged();
    void notEnoughCredit();
    void orderNumberChanged();
    void priceListNumberChanged(int number);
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

private:
    void setDeliveryInProgress(bool inProgress);
    // The refusal reaches listeners after the caller returned.
    void refuseLater();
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
    QTimer m_overpayResetTimer;
    QList<QPointer<AbstractPaymentDevice>> m_vendDevices;
    QList<int> m_executiveLines;
    QPointer<AbstractPaymentDevice> m_pBeveragePriceDevice;
    QMap<int, int> m_executivePrices;
    int m_priceListNumber = 1;
    int m_maxCashCredit = 10000000;
    int m_maxCashlessCredit = 0;
    bool m_freeVendToken = false;
    int m_valueTokenCredit = 0;
    bool m_isReservationActive = false;
    int m_credit = 0;
    PreAuthorizationAnswer m_preAuthorizationAnswer = PreAuthorizationGranted;
    QList<PreAuthorization> m_preAuthorizations;
    bool m_vendAuthorized = false;
    bool m_vendStarted = false;
    int m_startedVends = 0;
    int m_cancelledVends = 0;
};

Q_DECLARE_METATYPE(Payment::PaymentEvent)
Q_DECLARE_METATYPE(Payment::VendEvent)
