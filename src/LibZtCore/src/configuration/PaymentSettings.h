/*
 * Holds the payment values of one configuration, open to QML through properties and to C++ through
 * accessors. Properties with a NOTIFY signal change through setters defined outside the class
 * body, while those bound with MEMBER are written straight into their field and announce nothing.
 * Coins and bills sit in token lists that the two loadAndSync slots bring in line with the
 * devices, with filtered views kept beside them. Callers set the values first and then apply them
 * as a whole through one of the two apply methods, whose result has to be looked at.
 */
#pragma once

#include "payment/Payment.h"
#include "payment/devices/Token.h"
#include "product/BeveragePrice.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>

// A forward declaration is enough here because the header handles the states as pointers; code
// that looks inside a state has to include its full definition.
class TimeBandDataSettings;

// The configured payment values of a configuration: protocol, decimals and currency, the coin, bill,
// parallel-coin and vend-token types with their acceptance flags, limits, cashless and Executive options,
// free-vend codes, time-band states and the global price. applyPaymentSettings hands them to the payment.
class ZTCORE_EXPORT PaymentSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int maximumPrice READ maximumPrice NOTIFY decimalPointChanged)
    Q_PROPERTY(int protocol READ protocol WRITE setProtocol NOTIFY protocolChanged)
    Q_PROPERTY(bool multivend MEMBER m_multivend)
    Q_PROPERTY(bool alwaysSendMdbCashsale READ alwaysSendMdbCashsale WRITE setAlwaysSendMdbCashsale NOTIFY
            alwaysSendMdbCashsaleChanged)
    Q_PROPERTY(bool immediateChange READ immediateChange WRITE setImmediateChange NOTIFY immediateChangeEnabledChanged)
    Q_PROPERTY(int reservationTime READ reservationTime WRITE setReservationTime NOTIFY reservationTimeChanged)
    Q_PROPERTY(QString currency MEMBER m_currency)
    Q_PROPERTY(bool overpayEnabled MEMBER m_overpayEnabled)
    Q_PROPERTY(int overpayTimeOut MEMBER m_overpayTimeOut)
    Q_PROPERTY(bool obligationToBuy MEMBER m_obligationToBuy)
    Q_PROPERTY(int exactChangeAlgorithm MEMBER m_exactChangeAlgorithm)
    Q_PROPERTY(int coinTubeLevelA MEMBER m_coinTubeLevelA)
    Q_PROPERTY(int coinTubeLevelB MEMBER m_coinTubeLevelB)
    Q_PROPERTY(int coinTubeLevelC MEMBER m_coinTubeLevelC)
    Q_PROPERTY(int coinTubeLevelD MEMBER m_coinTubeLevelD)
    Q_PROPERTY(int coinTubeLevelE MEMBER m_coinTubeLevelE)
    Q_PROPERTY(int coinTubeLevelF MEMBER m_coinTubeLevelF)
    Q_PROPERTY(int decimalPoint READ decimalPoint WRITE setDecimalPoint NOTIFY decimalPointChanged)
    Q_PROPERTY(bool rescalePrices READ rescalePrices WRITE setRescalePrices NOTIFY rescalePricesChanged)
    Q_PROPERTY(int maximumCashCredit READ maximumCashCredit WRITE setMaximumCashCredit NOTIFY maximumCashCreditChanged)
    Q_PROPERTY(int maximumCashlessCredit READ maximumCashlessCredit WRITE setMaximumCashlessCredit NOTIFY
            maximumCashlessCreditChanged)
    Q_PROPERTY(int maximumChange READ maximumChange WRITE setMaximumChange NOTIFY maximumChangeChanged)
    Q_PROPERTY(bool alternativePayout READ alternativePayout WRITE setAlternativePayout NOTIFY alternativePayoutChanged)
    Q_PROPERTY(QQmlListProperty<Token> displayedCoins READ displayedCoins NOTIFY coinsChanged)
    Q_PROPERTY(QQmlListProperty<Token> parallelCoins READ parallelCoinsProperty NOTIFY coinsChanged)
    Q_PROPERTY(QQmlListProperty<Token> parallelCoinsSorted READ parallelCoinsSorted NOTIFY coinsChanged)
    Q_PROPERTY(QQmlListProperty<Token> displayedVendTokens READ displayedVendTokens NOTIFY coinsChanged)
    Q_PROPERTY(QQmlListProperty<Token> displayedBills READ displayedBills NOTIFY billsChanged)
    Q_PROPERTY(bool cashlessPrivate MEMBER m_cashlessPrivate)
    Q_PROPERTY(bool cashlessSaleManagement MEMBER m_cashlessSaleManagement)
    Q_PROPERTY(int cashlessSale MEMBER m_cashlessSale)
    Q_PROPERTY(bool cashlessRevalue MEMBER m_cashlessRevalue)
    Q_PROPERTY(int cashlessFirstPriceId MEMBER m_cashlessFirstPriceId)
    Q_PROPERTY(int numOfDisplayRows MEMBER m_numOfDisplayRows)
    Q_PROPERTY(int cashlessMinMsgDelay MEMBER m_cashlessMinMsgDelay)
    Q_PROPERTY(bool cashlessSecondDevice READ cashlessSecondDevice WRITE setCashlessSecondDevice NOTIFY
            cashlessSecondDeviceChanged)
    Q_PROPERTY(bool cashlessAcceptUndefCredit READ cashlessAcceptUndefCredit WRITE setCashlessAcceptUndefCredit NOTIFY
            cashlessAcceptUndefCreditChanged)
    Q_PROPERTY(bool cashless1AlwaysIdle READ cashless1AlwaysIdle WRITE setCashless1AlwaysIdle NOTIFY
            cashless1AlwaysIdleChanged)
    Q_PROPERTY(bool cashless2AlwaysIdle READ cashless2AlwaysIdle WRITE setCashless2AlwaysIdle NOTIFY
            cashless2AlwaysIdleChanged)
    Q_PROPERTY(bool cashless1FakeAlwaysIdle READ cashless1FakeAlwaysIdle WRITE setCashless1FakeAlwaysIdle NOTIFY
            cashless1FakeAlwaysIdleChanged)
    Q_PROPERTY(bool cashless2FakeAlwaysIdle READ cashless2FakeAlwaysIdle WRITE setCashless2FakeAlwaysIdle NOTIFY
            cashless2FakeAlwaysIdleChanged)
    Q_PROPERTY(bool cashless1RemoteSelection READ cashless1RemoteSelection WRITE setCashless1RemoteSelection NOTIFY
            cashless1RemoteSelectionChanged)
    Q_PROPERTY(bool cashless2RemoteSelection READ cashless2RemoteSelection WRITE setCashless2RemoteSelection NOTIFY
            cashless2RemoteSelectionChanged)
    Q_PROPERTY(bool cashless1CloseSessionOnVendDenied READ cashless1CloseSessionOnVendDenied WRITE
            setCashless1CloseSessionOnVendDenied NOTIFY cashless1CloseSessionOnVendDeniedChanged)
    Q_PROPERTY(bool cashless2CloseSessionOnVendDenied READ cashless2CloseSessionOnVendDenied WRITE
            setCashless2CloseSessionOnVendDenied NOTIFY cashless2CloseSessionOnVendDeniedChanged)
    Q_PROPERTY(bool validatorEnabled MEMBER m_validatorEnabled)
    Q_PROPERTY(bool auditDeviceEnabled MEMBER m_auditDeviceEnabled)
    Q_PROPERTY(bool billRevalueOnly MEMBER m_billRevalueOnly)
    Q_PROPERTY(bool billEscrowPosition MEMBER m_billEscrowPosition)
    Q_PROPERTY(int executiveType READ executiveType WRITE setExecutiveType NOTIFY executiveTypeChanged)
    Q_PROPERTY(int executiveAlignmentMode READ executiveAlignmentMode WRITE setExecutiveAlignmentMode NOTIFY
            executiveAlignmentModeChanged)
    Q_PROPERTY(bool freeVendCodeEnabled READ freeVendCodeEnabled WRITE setFreeVendCodeEnabled NOTIFY
            freeVendCodeEnabledChanged)
    Q_PROPERTY(
        QString freeVendSingleCode READ freeVendSingleCode WRITE setFreeVendSingleCode NOTIFY freeVendSingleCodeChanged)
    Q_PROPERTY(QString freeVendCode READ freeVendCode WRITE setFreeVendCode NOTIFY freeVendCodeChanged)
    Q_PROPERTY(int freeVendCodeMaxAttempts READ freeVendCodeMaxAttempts WRITE setFreeVendCodeMaxAttempts NOTIFY
            freeVendCodeMaxAttemptsChanged)
    Q_PROPERTY(int freeVendCodeLockoutSeconds READ freeVendCodeLockoutSeconds WRITE setFreeVendCodeLockoutSeconds NOTIFY
            freeVendCodeLockoutSecondsChanged)
    Q_PROPERTY(int ownCupDiscount READ ownCupDiscount WRITE setOwnCupDiscount NOTIFY ownCupDiscountChanged)
    Q_PROPERTY(
        int ownCupLineDiscount READ ownCupLineDiscount WRITE setOwnCupLineDiscount NOTIFY ownCupLineDiscountChanged)
    Q_PROPERTY(bool tavloEnabled READ tavloEnabled WRITE setTavloEnabled NOTIFY tavloEnabledChanged)
    Q_PROPERTY(bool receiptQrCodeEnabled READ receiptQrCodeEnabled WRITE setReceiptQrCodeEnabled NOTIFY
            receiptQrCodeEnabledChanged)
    Q_PROPERTY(int receiptQrCodeShowTime READ receiptQrCodeShowTime WRITE setReceiptQrCodeShowTime NOTIFY
            receiptQrCodeShowTimeChanged)
    Q_PROPERTY(int receiptQrCodeWaitTime READ receiptQrCodeWaitTime WRITE setReceiptQrCodeWaitTime NOTIFY
            receiptQrCodeWaitTimeChanged)
    Q_PROPERTY(PriceList cashlessDefaultPriceList READ cashlessDefaultPriceList WRITE setCashlessDefaultPriceList NOTIFY
            cashlessDefaultPriceListChanged)
    Q_PROPERTY(PriceList cashless2DefaultPriceList READ cashless2DefaultPriceList WRITE setCashless2DefaultPriceList
            NOTIFY cashless2DefaultPriceListChanged)
    Q_PROPERTY(bool cashlessUpdatePriceList READ cashlessUpdatePriceList WRITE setCashlessUpdatePriceList NOTIFY
            cashlessUpdatePriceListChanged)

public:
    // The values matter as numbers, since globalPrice and globalExecutiveLine take the time band
    // as a plain int. The four single bands run from 0 to 3 and TIME_BAND_ALL takes the next
    // number, so a loop over the single bands has to stop before it.
    enum TimeBandEnum
    {
        TIME_BAND_STANDARD = 0,
        TIME_BAND1 = 1,
        TIME_BAND2 = 2,
        TIME_BAND3 = 3,
        TIME_BAND_ALL = 4
    };
    // Q_ENUM puts the names into the meta-object, where QML and QMetaEnum can reach them. It has
    // to follow the definition of its enum, so the pair must stay in this order.
    Q_ENUM(TimeBandEnum)

    enum PaymentType
    {
        // The two cashless devices have separate values, so a lookup by payment type can tell them
        // apart.
        Coin = 0,
        CashLess1 = 1,
        CashLess2 = 2,
        Executive = 3
    };
    Q_ENUM(PaymentType)

    enum UserGroup
    {
        // The digit in a name is one more than its value: USER_GROUP3 is 2. Code that selects a
        // group should pass the enumerator and not the digit, or it lands on the next group.
        USER_GROUP1 = 0,
        USER_GROUP2 = 1,
        USER_GROUP3 = 2,
        USER_GROUP4 = 3,
        USER_GROUP5 = 4,
        // Equals the number of single groups. A sixth group added in sequence would take this
        // number, and code that passes or stores 5 would then mean something else.
        USER_GROUP_ALL = 5
    };
    Q_ENUM(UserGroup)

    enum PriceList
    {
        // Unlike the other three enums, this one is also used as a property and field type: both
        // default price lists are declared with it and start at PRICE_LIST1, which is 0.
        PRICE_LIST1 = 0,
        PRICE_LIST2 = 1,
        PRICE_LIST3 = 2,
        PRICE_LIST4 = 3,
        PRICE_LIST_ALL = 4
    };
    Q_ENUM(PriceList)

    explicit PaymentSettings(QObject *parent = nullptr);
    ~PaymentSettings() override;

    // Returns a reference into this object. It stays valid as long as the settings live and shows
    // later changes to the price, so a caller that needs a snapshot has to copy it.
    BeveragePrice const &globalPrice() const { return m_globalPrice; }
    // The price itself, for a save that gives its entries their row ids.
    BeveragePrice *storedGlobalPrice() { return &m_globalPrice; }
    void setGlobalPrice(BeveragePrice const &price);
    // Shares its name with the accessor above and is chosen by its five arguments. This is the
    // overload QML can call, with the enumerators passed as numbers. All five are int, so the
    // compiler does not notice two swapped arguments; keep the order of the declaration.
    Q_INVOKABLE int globalPrice(
        int paymentType, int userGroup, int priceList, int timeBand, int appliedProductType) const;
    // An Executive line is looked up by time band and product type alone; payment type, user group
    // and price list are not part of the question.
    Q_INVOKABLE int globalExecutiveLine(int timeBand, int appliedProductType) const;

    // Stays -1 until setDbId is called, so an object without a row id can be recognised.
    int dbId() const { return m_dbId; }
    void setDbId(int id) { m_dbId = id; }

    // Has no signal of its own: the property is notified by decimalPointChanged, so QML rereads
    // the maximum when the number of decimals changes.
    int maximumPrice() const;
    // Kept as int, like the property. The static converters below work with
    // Payment::PaymentGeneralProtocol, so going from this number to protocolToString needs a cast.
    int protocol() const { return m_protocol; }
    void setProtocol(int protocol);
    void setProtocolString(QString const &text);
    // Both converters are static, so code that handles a protocol as text can use them without a
    // settings object.
    static QString protocolToString(Payment::PaymentGeneralProtocol protocol);
    static Payment::PaymentGeneralProtocol stringToProtocol(QString const &text);

    bool multivend() const { return m_multivend; }
    // Writes the field without a signal. The multivend property is bound with MEMBER and names no
    // NOTIFY, so a QML view that has read it keeps the old value until it reads again. The same
    // holds for the other inline setters whose property is a MEMBER.
    void setMultivend(bool on) { m_multivend = on; }
    bool alwaysSendMdbCashsale() const { return m_alwaysSendMdbCashsale; }
    void setAlwaysSendMdbCashsale(bool on);
    bool immediateChange() const { return m_immediateChange; }
    // The signal for this property is immediateChangeEnabledChanged, which carries a bool. Its
    // name does not follow from the property's name, so a handler has to be spelled after the
    // signal.
    void setImmediateChange(bool on);
    int reservationTime() const { return m_reservationTime; }
    void setReservationTime(int seconds);
    QString currency() const { return m_currency; }
    void setCurrency(QString const &currency) { m_currency = currency; }
    bool overpayEnabled() const { return m_overpayEnabled; }
    void setOverpayEnabled(bool on) { m_overpayEnabled = on; }
    int overpayTimeOut() const { return m_overpayTimeOut; }
    void setOverpayTimeOut(int timeout) { m_overpayTimeOut = timeout; }
    bool obligationToBuy() const { return m_obligationToBuy; }
    void setObligationToBuy(bool on) { m_obligationToBuy = on; }
    int exactChangeAlgorithm() const { return m_exactChangeAlgorithm; }
    void setExactChangeAlgorithm(int algorithm) { m_exactChangeAlgorithm = algorithm; }
    // The six tube levels, A to F by index 0 to 5.
    int coinTubeLevel(int index) const;
    // The index stands for one of six separate fields, 0 for m_coinTubeLevelA up to 5 for
    // m_coinTubeLevelF, so a loop over the tubes needs no field names. Callers keep the index
    // within that range.
    void setCoinTubeLevel(int index, int level);

    int decimalPoint() const { return m_decimalPoint; }
    void setDecimalPoint(int decimals);
    bool rescalePrices() const { return m_rescalePrices; }
    void setRescalePrices(bool on);
    // The accessors are unsigned while the property is int, so both sides agree on the range 0 to
    // 2147483647 where int has 32 bits. Keep credits inside it. The cashless credit and the change
    // limit below follow the same rule.
    unsigned int maximumCashCredit() const { return m_maximumCashCredit; }
    void setMaximumCashCredit(unsigned int credit);
    unsigned int maximumCashlessCredit() const { return m_maximumCashlessCredit; }
    void setMaximumCashlessCredit(unsigned int credit);
    unsigned int maximumChange() const { return m_maximumChange; }
    void setMaximumChange(unsigned int change);
    bool alternativePayout() const { return m_alternativePayout; }
    void setAlternativePayout(bool on);

    // The options from here to cashlessMinMsgDelay are plain values without signals. From
    // cashlessSecondDevice on, the cashless setters belong to properties with a NOTIFY signal, so
    // a view can follow those while it is open.
    bool cashlessPrivate() const { return m_cashlessPrivate; }
    void setCashlessPrivate(bool on) { m_cashlessPrivate = on; }
    bool cashlessSaleManagement() const { return m_cashlessSaleManagement; }
    void setCashlessSaleManagement(bool on) { m_cashlessSaleManagement = on; }
    int cashlessSale() const { return m_cashlessSale; }
    void setCashlessSale(int sale) { m_cashlessSale = sale; }
    bool cashlessRevalue() const { return m_cashlessRevalue; }
    void setCashlessRevalue(bool on) { m_cashlessRevalue = on; }
    int cashlessFirstPriceId() const { return m_cashlessFirstPriceId; }
    void setCashlessFirstPriceId(int id) { m_cashlessFirstPriceId = id; }
    int numOfDisplayRows() const { return m_numOfDisplayRows; }
    void setNumOfDisplayRows(int rows) { m_numOfDisplayRows = rows; }
    int cashlessMinMsgDelay() const { return m_cashlessMinMsgDelay; }
    void setCashlessMinMsgDelay(int delay) { m_cashlessMinMsgDelay = delay; }
    bool cashlessSecondDevice() const { return m_cashlessSecondDevice; }
    void setCashlessSecondDevice(bool on);
    bool cashlessAcceptUndefCredit() const { return m_cashlessAcceptUndefCredit; }
    void setCashlessAcceptUndefCredit(bool on);
    bool cashless1AlwaysIdle() const { return m_cashless1AlwaysIdle; }
    void setCashless1AlwaysIdle(bool on);
    bool cashless2AlwaysIdle() const { return m_cashless2AlwaysIdle; }
    void setCashless2AlwaysIdle(bool on);
    bool cashless1FakeAlwaysIdle() const { return m_cashless1FakeAlwaysIdle; }
    void setCashless1FakeAlwaysIdle(bool on);
    bool cashless2FakeAlwaysIdle() const { return m_cashless2FakeAlwaysIdle; }
    void setCashless2FakeAlwaysIdle(bool on);
    bool cashless1CloseSessionOnVendDenied() const { return m_cashless1CloseSessionOnVendDenied; }
    void setCashless1CloseSessionOnVendDenied(bool on);
    bool cashless2CloseSessionOnVendDenied() const { return m_cashless2CloseSessionOnVendDenied; }
    void setCashless2CloseSessionOnVendDenied(bool on);
    bool cashless1RemoteSelection() const { return m_cashless1RemoteSelection; }
    void setCashless1RemoteSelection(bool on);
    bool cashless2RemoteSelection() const { return m_cashless2RemoteSelection; }
    void setCashless2RemoteSelection(bool on);

    bool validatorEnabled() const { return m_validatorEnabled; }
    void setValidatorEnabled(bool on) { m_validatorEnabled = on; }
    bool auditDeviceEnabled() const { return m_auditDeviceEnabled; }
    void setAuditDeviceEnabled(bool on) { m_auditDeviceEnabled = on; }
    bool billRevalueOnly() const { return m_billRevalueOnly; }
    void setBillRevalueOnly(bool on) { m_billRevalueOnly = on; }
    bool billEscrowPosition() const { return m_billEscrowPosition; }
    void setBillEscrowPosition(bool on) { m_billEscrowPosition = on; }
    int executiveType() const { return m_executiveType; }
    void setExecutiveType(int type);
    int executiveAlignmentMode() const { return m_executiveAlignmentMode; }
    void setExecutiveAlignmentMode(int mode);

    // Shows the keypad's free-vend button and lets its codes act. The codes are never logged.
    bool freeVendCodeEnabled() const { return m_freeVendCodeEnabled; }
    void setFreeVendCodeEnabled(bool enabled);
    // The codes are text and not numbers, so leading zeros count: 0042 and 42 are different codes.
    QString freeVendCode() const { return m_freeVendCode; }
    void setFreeVendCode(QString const &code);
    QString freeVendSingleCode() const { return m_freeVendSingleCode; }
    void setFreeVendSingleCode(QString const &code);
    // Consecutive wrong codes after which code entry is refused for the lock-out's seconds; 0 or below never
    // locks, and neither does a lock-out of 0 seconds or below.
    int freeVendCodeMaxAttempts() const { return m_freeVendCodeMaxAttempts; }
    // The two limits work as a pair. With the defaults of 5 attempts and 60 seconds, the fifth
    // wrong code in a row starts a minute in which entry is refused.
    void setFreeVendCodeMaxAttempts(int attempts);
    int freeVendCodeLockoutSeconds() const { return m_freeVendCodeLockoutSeconds; }
    void setFreeVendCodeLockoutSeconds(int seconds);

    int ownCupDiscount() const { return m_ownCupDiscount; }
    void setOwnCupDiscount(int discount);
    int ownCupLineDiscount() const { return m_ownCupLineDiscount; }
    void setOwnCupLineDiscount(int discount);
    bool tavloEnabled() const { return m_tavloEnabled; }
    void setTavloEnabled(bool on);
    bool receiptQrCodeEnabled() const { return m_receiptQrCodeEnabled; }
    void setReceiptQrCodeEnabled(bool on);
    int receiptQrCodeShowTime() const { return m_receiptQrCodeShowTime; }
    void setReceiptQrCodeShowTime(int seconds);
    int receiptQrCodeWaitTime() const { return m_receiptQrCodeWaitTime; }
    void setReceiptQrCodeWaitTime(int seconds);
    PriceList cashlessDefaultPriceList() const { return m_cashlessDefaultPriceList; }
    void setCashlessDefaultPriceList(PriceList list);
    PriceList cashless2DefaultPriceList() const { return m_cashless2DefaultPriceList; }
    void setCashless2DefaultPriceList(PriceList list);
    bool cashlessUpdatePriceList() const { return m_cashlessUpdatePriceList; }
    void setCashlessUpdatePriceList(bool on);

    // Paid vend: a current configuration whose machine has a coin mechanism, outside a test vend.
    bool paidVend() const;
    bool freeVend() const;

    // The time-band states, by day of the week and start time.
    QList<TimeBandDataSettings *> states() const { return m_states; }
    void addState(TimeBandDataSettings *state);
    void removeState(TimeBandDataSettings *state);
    // Forgets the states without deleting them, so whoever owns the objects still has to free
    // them. Lists handed out earlier by states() are copies and keep their pointers.
    void clearStates() { m_states.clear(); }

    // Returns a copy of the list, cheap through Qt's implicit sharing, so the caller's list keeps
    // its length when the member is rebuilt. The tokens themselves are not copied: a flag changed
    // on one is seen through every list that holds it, and a pointer is good only as long as its
    // token lives.
    QList<Token *> coins() const { return m_coins; }
    QList<Token *> bills() const { return m_bills; }
    QList<Token *> parallelCoins() const { return m_parallelCoins; }
    void setParallelCoinsList(QList<Token *> const &coins);
    // The filtered views, rebuilt at every call.
    QList<Token *> displayedCoinsList();
    QList<Token *> displayedVendTokensList();
    QList<Token *> displayedBillsList();
    QList<Token *> parallelCoinsSortedList();

    QQmlListProperty<Token> displayedCoins();
    QQmlListProperty<Token> parallelCoinsProperty();
    QQmlListProperty<Token> parallelCoinsSorted();
    QQmlListProperty<Token> displayedVendTokens();
    QQmlListProperty<Token> displayedBills();
    Q_INVOKABLE int coins_count() const { return m_coins.size(); }
    // QList::value returns a null pointer for an index outside the list, so coin_at(-1) and
    // coin_at(coins_count()) both give null and the caller has to test for it. bill_at behaves the
    // same way.
    Q_INVOKABLE Token *coin_at(int index) const { return m_coins.value(index); }
    Q_INVOKABLE int bills_count() const { return m_bills.size(); }
    Q_INVOKABLE Token *bill_at(int index) const { return m_bills.value(index); }

public slots:
    // Public slots can be called from QML without Q_INVOKABLE, so a view can fetch these text
    // lists directly.
    QStringList timeBandEnumModel() const;
    QStringList userGroupModel() const;
    QStringList priceListModel() const;
    QStringList paymentTypeModel() const;
    int paymentTypeOffset() const;
    void loadAndSyncMdbCoinsSettings();
    void loadAndSyncMdbBillsSettings();
    // Forwards without logic of its own, so a change reported by the device and a direct call take
    // the same path through the synchronisation. The bill handler below does the same for the
    // bills.
    void onChangeGiverDeviceCoinsChanged() { loadAndSyncMdbCoinsSettings(); }
    void onBillValidatorDeviceBillsChanged() { loadAndSyncMdbBillsSettings(); }
    // Parallel coins come in one by one here or as a whole through setParallelCoinsList; the two
    // device synchronisations declared in this class are for coins and bills.
    void addParallelCoins(Token *token);
    // The compiler warns when the result is dropped, so a caller has to handle a false or discard
    // it on purpose. As a slot it can also be connected to a signal, and then nobody receives the
    // result.
    [[nodiscard]] bool applyPaymentSettings();

public:
    // applyPaymentSettings right after the caller stored the coins, bills and parallel coins: the coin and bill
    // synchronisations store only the list each one rebuilds, the other lists being stored as they are.
    [[nodiscard]] bool applyStoredPaymentSettings();

signals:
    void protocolChanged();
    void alwaysSendMdbCashsaleChanged();
    void immediateChangeEnabledChanged(bool enabled);
    void reservationTimeChanged();
    void decimalPointChanged();
    void rescalePricesChanged(bool rescalePrices);
    void maximumCashCreditChanged();
    void maximumCashlessCreditChanged();
    void maximumChangeChanged();
    void alternativePayoutChanged();
    // Notifies four properties at once: the displayed coins, both parallel-coin lists and the
    // displayed vend tokens. One emission makes QML reread all four, so a change to any of these
    // lists has to end in this signal. Bills have their own signal below.
    void coinsChanged();
    void billsChanged();
    void cashlessSecondDeviceChanged();
    void cashlessAcceptUndefCreditChanged();
    void cashless1AlwaysIdleChanged();
    void cashless2AlwaysIdleChanged();
    void cashless1FakeAlwaysIdleChanged();
    void cashless2FakeAlwaysIdleChanged();
    void cashless1RemoteSelectionChanged(bool enabled);
    void cashless2RemoteSelectionChanged(bool enabled);
    void cashless1CloseSessionOnVendDeniedChanged();
    void cashless2CloseSessionOnVendDeniedChanged();
    void executiveTypeChanged();
    void executiveAlignmentModeChanged();
    void freeVendCodeEnabledChanged();
    void freeVendSingleCodeChanged();
    void freeVendCodeChanged();
    void freeVendCodeMaxAttemptsChanged();
    void freeVendCodeLockoutSecondsChanged();
    void ownCupDiscountChanged();
    void ownCupLineDiscountChanged();
    // No property names this signal. The two discounts notify through the signals that bear their
    // own names, so this one has to be emitted and connected explicitly in code.
    void ownCupDiscountsChanged();
    void tavloEnabledChanged(bool tavloEnabled);
    void receiptQrCodeEnabledChanged();
    void receiptQrCodeShowTimeChanged();
    void receiptQrCodeWaitTimeChanged();
    void cashlessDefaultPriceListChanged();
    void cashless2DefaultPriceListChanged();
    void cashlessUpdatePriceListChanged();

private:
    // Held by value, so it lives and dies with the settings. The pointer from storedGlobalPrice
    // leads to this member and must be neither deleted nor kept longer than the object.
    BeveragePrice m_globalPrice;
    int m_dbId = -1;
    bool m_alwaysSendMdbCashsale = false;
    bool m_immediateChange = false;
    int m_decimalPoint = 2;
    bool m_rescalePrices = false;
    // In seconds, as the setter's parameter says; 30 applies until another time is set.
    int m_reservationTime = 30;
    bool m_multivend = false;
    bool m_obligationToBuy = false;
    // A visible placeholder until setCurrency or the property supplies the configured text.
    QString m_currency = QStringLiteral("?");
    unsigned int m_maximumCashCredit = 0;
    unsigned int m_maximumCashlessCredit = 0;
    bool m_overpayEnabled = false;
    int m_overpayTimeOut = 0;
    unsigned int m_maximumChange = 0;
    int m_exactChangeAlgorithm = 0;
    // A Q_PROPERTY with MEMBER has to name a single field, which an element of an array cannot be,
    // hence six fields. They start at level 1 and not at 0.
    int m_coinTubeLevelA = 1;
    int m_coinTubeLevelB = 1;
    int m_coinTubeLevelC = 1;
    int m_coinTubeLevelD = 1;
    int m_coinTubeLevelE = 1;
    int m_coinTubeLevelF = 1;
    bool m_alternativePayout = false;
    // The schema's column defaults.
    bool m_receiptQrCodeEnabled = false;
    // In seconds, like the show time below. Because these values repeat the defaults of the
    // database columns, a change to the schema has to be made here too, or a new object and a new
    // row would differ.
    int m_receiptQrCodeWaitTime = 5;
    int m_receiptQrCodeShowTime = 5;
    QList<TimeBandDataSettings *> m_states;
    // The full coin list, which coins_count and coin_at serve by position. The displayed lists are
    // filtered views and may be shorter, so an index into one of them must not be used with
    // coin_at.
    QList<Token *> m_coins;
    // The views are members and not local lists: a QQmlListProperty built on a QList keeps a
    // pointer to it, so the list has to outlive the call that hands the property to QML.
    QList<Token *> m_displayedCoins;
    QList<Token *> m_displayedVendTokens;
    QList<Token *> m_parallelCoins;
    QList<Token *> m_parallelCoinsSorted;
    QList<Token *> m_bills;
    QList<Token *> m_displayedBills;
    bool m_cashlessPrivate = false;
    bool m_cashlessSaleManagement = false;
    int m_cashlessSale = 0;
    bool m_cashlessRevalue = false;
    int m_cashlessFirstPriceId = 0;
    int m_numOfDisplayRows = 0;
    int m_cashlessMinMsgDelay = 0;
    bool m_cashlessSecondDevice = false;
    // One of five switches that start on, together with the two close-session flags, the validator
    // and the price-list update. The other bool fields of this class start off.
    bool m_cashlessAcceptUndefCredit = true;
    // The four options that follow in pairs have one field for each of the two devices, so one
    // device can be set up without touching the other.
    bool m_cashless1AlwaysIdle = false;
    bool m_cashless2AlwaysIdle = false;
    bool m_cashless1FakeAlwaysIdle = false;
    bool m_cashless2FakeAlwaysIdle = false;
    bool m_cashless1CloseSessionOnVendDenied = true;
    bool m_cashless2CloseSessionOnVendDenied = true;
    bool m_cashless1RemoteSelection = false;
    bool m_cashless2RemoteSelection = false;
    bool m_validatorEnabled = true;
    bool m_auditDeviceEnabled = false;
    bool m_billRevalueOnly = false;
    bool m_billEscrowPosition = false;
    int m_executiveType = 0;
    int m_executiveAlignmentMode = 0;
    bool m_freeVendCodeEnabled = false;
    QString m_freeVendSingleCode;
    QString m_freeVendCode;
    // Both limits start above 0, so the lock-out is in force unless a configuration turns it off.
    int m_freeVendCodeMaxAttempts = 5;
    int m_freeVendCodeLockoutSeconds = 60;
    int m_ownCupDiscount = 0;
    int m_ownCupLineDiscount = 0;
    bool m_tavloEnabled = false;
    int m_protocol = 0;
    // Each cashless device has its own default list, and both begin with the first one.
    PriceList m_cashlessDefaultPriceList = PRICE_LIST1;
    PriceList m_cashless2DefaultPriceList = PRICE_LIST1;
    bool m_cashlessUpdatePriceList = true;
    // The device's tokens with the stored flags, stored; a refused store keeps the previous list.
    [[nodiscard]] bool syncMdbCoins();
    // Follows the same contract for the bills: after a false result m_bills still holds the
    // previous list.
    [[nodiscard]] bool syncMdbBills();
    // Set by applyStoredPaymentSettings while it applies.
    bool m_tokenListsStored = false;
};
