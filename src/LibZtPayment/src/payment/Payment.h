#pragma once

#include "payment/devices/AbstractPaymentDevice.h"
#include "ztpayment_export.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class AbstractMdbProtocol;
class BillValidatorDevice;
class ChangeGiverDevice;
class ParallelCoinValidatorDevice;

namespace payment {
namespace hi {
class HiManager;
}
} // namespace payment

// The payment facade: vend modes, the Executive price lines of the displayed products, and the events
// that statistics and the machine follow. The devices, protocols and vend algorithms hang on it.
class ZTPAYMENT_EXPORT Payment : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool freeVend READ freeVend WRITE setFreeVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool freeVendSingleVend READ freeVendSingleVend WRITE setFreeVendSingleVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool testVend READ testVend WRITE setTestVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool testVendSingleVend READ testVendSingleVend NOTIFY vendModeChanged)
    Q_PROPERTY(bool deliveryInProgress READ deliveryInProgress NOTIFY deliveryInProgressChanged)
    Q_PROPERTY(bool isReservationActive READ isReservationActive NOTIFY isReservationActiveChanged)
    Q_PROPERTY(payment::hi::HiManager *hiManager READ hiManager CONSTANT)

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

    // Folder of the payment's own log files.
    static QString LogsFolderPath;
    // Device names of the EVA-DTS sales records.
    static QString const coinDeviceName;
    static QString const cashless1DeviceName;
    static QString const cashless2DeviceName;
    static QString const billAcceptorDeviceName;
    static QString const tokenDeviceName;
    // The facade instance, for the simulators that reach its devices.
    static Payment *m_pInstance;

    // The value rescaled from one number of decimals to another; -1 on either side leaves it unchanged.
    static int convertDecimalPlaces(int value, int fromDecimals, int toDecimals);

    explicit Payment(QObject *parent = nullptr);
    ~Payment() override;

    // The payment library's short source revision.
    static QString repoShortHash();

    bool freeVend() const { return m_freeVend; }
    bool freeVendSingleVend() const { return m_freeVendSingleVend; }
    bool testVend() const { return m_testVend; }
    bool testVendSingleVend() const { return m_testVendSingleVend; }
    bool deliveryInProgress() const { return m_deliveryInProgress; }
    QList<int> displayedExecutiveLines() const { return m_executiveLines; }

    // Vend-mode setters: nothing while a delivery is in progress or when the value is unchanged.
    void setFreeVend(bool on);
    void setFreeVendSingleVend(bool on);
    void setPaidVend(bool on);
    void setTestVend(bool on);

    // A free-vend token, or the value of an inserted value token (above 0 it is the credit).
    void setFreeVendToken(bool on);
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

    // What the vend algorithm answers, the requests that reached it and the vends started and cancelled.
    void setPreAuthorizationAnswer(PreAuthorizationAnswer answer) { m_preAuthorizationAnswer = answer; }
    QList<PreAuthorization> preAuthorizations() const { return m_preAuthorizations; }
    int startedVends() const { return m_startedVends; }
    int cancelledVends() const { return m_cancelledVends; }

    // An MDB protocol entered its file transport and asks for the audit file; called on its thread.
    void requestEvadtsFile(AbstractMdbProtocol *protocol);

    // Starts a test vend of one item at the given price.
    void setupSingleTestVend(int itemNumber, int price);

    // The configured devices, or null. The facade owns what it is given.
    ChangeGiverDevice *changeGiverDevice() const { return m_pChangeGiver; }
    BillValidatorDevice *billValidatorDevice() const { return m_pBillValidator; }
    ParallelCoinValidatorDevice *parallelCoinValidatorDevice() const { return m_pParallelValidator; }
    AbstractPaymentDevice *auditDevice() const { return m_pAuditDevice; }
    void setChangeGiverDevice(ChangeGiverDevice *device);
    void setBillValidatorDevice(BillValidatorDevice *device);
    void setParallelCoinValidatorDevice(ParallelCoinValidatorDevice *device);
    void setAuditDeviceObject(AbstractPaymentDevice *device);
    payment::hi::HiManager *hiManager() const { return m_pHiManager; }

    // The payment options that the configuration's payment settings hand over.
    PaymentGeneralProtocol generalProtocol() const { return m_generalProtocol; }
    void setGeneralProtocol(PaymentGeneralProtocol protocol);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals, bool rescalePrices);
    void setAlwaysSendMdbCashsale(bool enabled);
    QString currency() const { return m_currency; }
    void setCurrency(QString const &currency);
    void setReservationTime(int seconds);
    void setOverpayReset(bool enabled);
    void setOverpayTimeout(int timeout);
    void setObligationToBuyEnabled(bool enabled);
    void setCashlessFirstPriceId(int id);
    void setNumOfDisplayRows(int rows);
    void setCashlessMinMsgDelay(int delay);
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
    int maxCashCredit() const { return m_maxCashCredit; }
    void setMaxCashCredit(int credit);
    int maxCashlessCredit() const { return m_maxCashlessCredit; }
    void setMaxCashlessCredit(int credit);
    void setValidatorEnabled(bool enabled);
    void setBillRevalueOnly(bool enabled);
    void setBillEscrowPosition(bool enabled);
    void setAuditDevice(bool enabled);
    void setExecutiveType(ExecutiveType type);
    ExecutiveType executiveType() const { return m_executiveType; }
    void setExecutiveAlignmentMode(ExecutiveAlignmentMode mode);
    ExecutiveAlignmentMode executiveAlignmentMode() const { return m_executiveAlignmentMode; }
    bool currencySymbolBefore() const { return m_currencySymbolBefore; }
    void setCurrencySymbolBefore(bool before);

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

    // Every option and test-vend call of the facade and its devices, in order, as "name(arguments)".
    QStringList recordedCalls() const { return m_calls; }
    void clearRecordedCalls() { m_calls.clear(); }
    void recordCall(QString const &call) { m_calls.append(call); }

public slots:
    void onDisplayedExecutiveLinesChanged(QList<int> lines);
    void onDeliveryFailed();
    void onDeliveryFinished();
    void onAllDeliveryFinished();
    void onVendDenied();
    void onVendApproved();

signals:
    void notifyPaymentEvent(Payment::PaymentEvent event);
    void notifyVendEvent(Payment::VendEvent event);
    void notifyTelemetryEvent(QString name, bool bIsActive, QString userData1, QString userData2);
    void initializationDone(bool bSuccess);
    void creditChanged();
    void deliveryInProgressChanged();
    void vendModeChanged();
    void generalProtocolChanged();
    // Each makes the products announce their prices again.
    void beveragePriceDeviceChanged();
    void priceUpdateRequested();
    void currencyChanged();
    void evadtsFileRequested();
    void decimalsChanged(int prevDecimals, int newDecimals, bool rescalePrices);
    void priceListNumberChanged(int number);
    void preAuthorizeVendFinished(bool success);
    void isReservationActiveChanged();
    void notEnoughCredit();

private:
    void setDeliveryInProgress(bool inProgress);
    // The refusal reaches listeners after the caller returned.
    void refuseLater();

    bool m_freeVend = false;
    bool m_freeVendSingleVend = false;
    bool m_testVend = false;
    bool m_testVendSingleVend = false;
    bool m_deliveryInProgress = false;
    bool m_deliveryFailed = false;
    QList<int> m_executiveLines;
    ChangeGiverDevice *m_pChangeGiver = nullptr;
    BillValidatorDevice *m_pBillValidator = nullptr;
    ParallelCoinValidatorDevice *m_pParallelValidator = nullptr;
    AbstractPaymentDevice *m_pAuditDevice = nullptr;
    payment::hi::HiManager *m_pHiManager = nullptr;
    PaymentGeneralProtocol m_generalProtocol = GeneralProtocolNone;
    int m_decimals = 2;
    QString m_currency;
    bool m_currencySymbolBefore = false;
    ExecutiveType m_executiveType = ExecutiveTypeStandard;
    ExecutiveAlignmentMode m_executiveAlignmentMode = ExecutiveAlignmentDisabled;
    QPointer<AbstractPaymentDevice> m_pBeveragePriceDevice;
    QMap<int, int> m_executivePrices;
    int m_priceListNumber = 1;
    int m_maxCashCredit = 0;
    int m_maxCashlessCredit = 0;
    QStringList m_calls;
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
