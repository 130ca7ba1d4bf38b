#include "configuration/PaymentSettings.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/StoreIfChanged.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/TimeBandDataSettings.h"
#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/devices/AuditDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/hi/HiManager.h"

#include <QMetaEnum>

#include <algorithm>
#include <climits>
#include <tuple>

namespace {

Payment *paymentFacade() { return gCoreEnv ? gCoreEnv->payment() : nullptr; }
Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// A synchronised list stored in one transaction with the lists stored beside it, unless the caller's is open;
// narrow: that list alone.
[[nodiscard]] bool storeSynchronised(Configuration *configuration, PaymentSettings *settings, QList<Token *> const &tokens, bool narrow)
{
    ConfigurationLoader *loader = configuration->loader();
    bool const ownTransaction = !loader->sharedTransactionActive();
    if (ownTransaction)
        loader->startSharedTransaction();
    bool saved = narrow ? loader->saveTokens(settings, tokens) : configuration->saveTokens(false);
    if (ownTransaction)
        saved = loader->finishSharedTransaction(saved);
    return saved;
}

// The list goes back to the copy taken before a refused store; the copy is deleted.
void restoreTokens(QList<Token *> *tokens, QList<Token *> const &previous, QObject *owner)
{
    Token::deepCopyTokensList(tokens, previous, false);
    for (Token *token : qAsConst(*tokens))
        token->setParent(owner);
    qDeleteAll(previous);
}

// Rescales an amount by 10 to the power of the decimals' change: multiplied going up, divided with the
// remainder dropped going down. A product beyond the unsigned range stays at its largest value.
unsigned int rescale(unsigned int amount, int delta)
{
    quint64 value = amount;
    for (; delta > 0 && value != 0; --delta)
        value = std::min<quint64>(value * 10, UINT_MAX);
    for (; delta < 0 && value != 0; ++delta)
        value /= 10;
    return static_cast<unsigned int>(value);
}

// The QML list over a member list.
QQmlListProperty<Token> listProperty(QObject *owner, QList<Token *> *list)
{
    return QQmlListProperty<Token>(owner, list);
}

} // namespace

PaymentSettings::PaymentSettings(QObject *parent)
    : QObject(parent)
{
}

PaymentSettings::~PaymentSettings()
{
    qDeleteAll(m_coins);
    qDeleteAll(m_parallelCoins);
    qDeleteAll(m_bills);
}

void PaymentSettings::setGlobalPrice(BeveragePrice const &price) { m_globalPrice = price; }

int PaymentSettings::globalPrice(
    int paymentType, int userGroup, int priceList, int timeBand, int appliedProductType) const
{
    return static_cast<int>(m_globalPrice.price(static_cast<BeveragePrice::Price::PaymentType>(paymentType), userGroup,
        priceList, timeBand, appliedProductType));
}

int PaymentSettings::globalExecutiveLine(int timeBand, int appliedProductType) const
{
    bool found = false;
    BeveragePrice::Price const item = m_globalPrice.priceItemForParameters(
        BeveragePrice::Price::Executive, USER_GROUP1, PRICE_LIST1, timeBand, appliedProductType, &found);
    return found ? item.executiveLine : 1;
}

int PaymentSettings::maximumPrice() const
{
    int price = 999999;
    for (int d = 0; d < m_decimalPoint && price != 0; ++d)
        price /= 10;
    return price;
}

void PaymentSettings::setProtocol(int protocol)
{
    if (storeIfChanged(m_protocol, protocol))
        emit protocolChanged();
}

void PaymentSettings::setProtocolString(QString const &text) { setProtocol(stringToProtocol(text)); }

QString PaymentSettings::protocolToString(Payment::PaymentGeneralProtocol protocol)
{
    switch (protocol) {
    case Payment::GeneralProtocolNone:
        return QStringLiteral("None");
    case Payment::GeneralProtocolMdb:
        return QStringLiteral("MDB");
    case Payment::GeneralProtocolBdv:
        return QStringLiteral("BDV");
    case Payment::GeneralProtocolExe:
        return QStringLiteral("EXE");
    default:
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Invalid protocol" << int(protocol);
        return QStringLiteral("None");
    }
}

Payment::PaymentGeneralProtocol PaymentSettings::stringToProtocol(QString const &text)
{
    for (int value = Payment::GeneralProtocolNone; value <= Payment::GeneralProtocolCciCsi; ++value) {
        auto const protocol = static_cast<Payment::PaymentGeneralProtocol>(value);
        if (protocolToString(protocol) == text)
            return protocol;
    }
    LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Invalid protocol string" << text;
    return Payment::GeneralProtocolNone;
}

void PaymentSettings::setAlwaysSendMdbCashsale(bool on)
{
    if (storeIfChanged(m_alwaysSendMdbCashsale, on))
        emit alwaysSendMdbCashsaleChanged();
}

void PaymentSettings::setImmediateChange(bool on)
{
    if (storeIfChanged(m_immediateChange, on))
        emit immediateChangeEnabledChanged(on);
}

void PaymentSettings::setReservationTime(int seconds)
{
    if (storeIfChanged(m_reservationTime, seconds))
        emit reservationTimeChanged();
}

int PaymentSettings::coinTubeLevel(int index) const
{
    int const levels[] = { m_coinTubeLevelA, m_coinTubeLevelB, m_coinTubeLevelC, m_coinTubeLevelD, m_coinTubeLevelE,
        m_coinTubeLevelF };
    return index >= 0 && index < 6 ? levels[index] : 0;
}

void PaymentSettings::setCoinTubeLevel(int index, int level)
{
    int *levels[] = { &m_coinTubeLevelA, &m_coinTubeLevelB, &m_coinTubeLevelC, &m_coinTubeLevelD, &m_coinTubeLevelE,
        &m_coinTubeLevelF };
    if (index >= 0 && index < 6)
        *levels[index] = level;
}

void PaymentSettings::setDecimalPoint(int decimals)
{
    if (decimals == m_decimalPoint)
        return;
    int const delta = decimals - m_decimalPoint;
    m_decimalPoint = decimals;
    m_maximumCashCredit = rescale(m_maximumCashCredit, delta);
    m_maximumCashlessCredit = rescale(m_maximumCashlessCredit, delta);
    m_maximumChange = rescale(m_maximumChange, delta);
    emit decimalPointChanged();
}

void PaymentSettings::setRescalePrices(bool on)
{
    if (storeIfChanged(m_rescalePrices, on))
        emit rescalePricesChanged(on);
}

void PaymentSettings::setMaximumCashCredit(unsigned int credit)
{
    if (!storeIfChanged(m_maximumCashCredit, credit))
        return;
    if (Payment *facade = paymentFacade())
        facade->setMaxCashCredit(static_cast<int>(credit));
    emit maximumCashCreditChanged();
}

void PaymentSettings::setMaximumCashlessCredit(unsigned int credit)
{
    if (!storeIfChanged(m_maximumCashlessCredit, credit))
        return;
    if (Payment *facade = paymentFacade())
        facade->setMaxCashlessCredit(static_cast<int>(credit));
    emit maximumCashlessCreditChanged();
}

void PaymentSettings::setMaximumChange(unsigned int change)
{
    if (!storeIfChanged(m_maximumChange, change))
        return;
    Payment *facade = paymentFacade();
    if (facade && facade->changeGiverDevice())
        facade->changeGiverDevice()->setMaximumChange(static_cast<int>(change), m_decimalPoint);
    emit maximumChangeChanged();
}

void PaymentSettings::setAlternativePayout(bool on)
{
    if (storeIfChanged(m_alternativePayout, on))
        emit alternativePayoutChanged();
}

#define ZT_PAYMENT_SETTER(Name, member, type, emitLine)                                                                \
    void PaymentSettings::Name(type value)                                                                             \
    {                                                                                                                  \
        if (storeIfChanged(member, value))                                                                             \
            emitLine;                                                                                                  \
    }

ZT_PAYMENT_SETTER(setCashlessSecondDevice, m_cashlessSecondDevice, bool, emit cashlessSecondDeviceChanged())
ZT_PAYMENT_SETTER(
    setCashlessAcceptUndefCredit, m_cashlessAcceptUndefCredit, bool, emit cashlessAcceptUndefCreditChanged())
ZT_PAYMENT_SETTER(setCashless1AlwaysIdle, m_cashless1AlwaysIdle, bool, emit cashless1AlwaysIdleChanged())
ZT_PAYMENT_SETTER(setCashless2AlwaysIdle, m_cashless2AlwaysIdle, bool, emit cashless2AlwaysIdleChanged())
ZT_PAYMENT_SETTER(setCashless1FakeAlwaysIdle, m_cashless1FakeAlwaysIdle, bool, emit cashless1FakeAlwaysIdleChanged())
ZT_PAYMENT_SETTER(setCashless2FakeAlwaysIdle, m_cashless2FakeAlwaysIdle, bool, emit cashless2FakeAlwaysIdleChanged())
ZT_PAYMENT_SETTER(setCashless1CloseSessionOnVendDenied, m_cashless1CloseSessionOnVendDenied, bool,
    emit cashless1CloseSessionOnVendDeniedChanged())
ZT_PAYMENT_SETTER(setCashless2CloseSessionOnVendDenied, m_cashless2CloseSessionOnVendDenied, bool,
    emit cashless2CloseSessionOnVendDeniedChanged())
ZT_PAYMENT_SETTER(
    setCashless1RemoteSelection, m_cashless1RemoteSelection, bool, emit cashless1RemoteSelectionChanged(value))
ZT_PAYMENT_SETTER(
    setCashless2RemoteSelection, m_cashless2RemoteSelection, bool, emit cashless2RemoteSelectionChanged(value))
ZT_PAYMENT_SETTER(setExecutiveType, m_executiveType, int, emit executiveTypeChanged())
ZT_PAYMENT_SETTER(setExecutiveAlignmentMode, m_executiveAlignmentMode, int, emit executiveAlignmentModeChanged())
ZT_PAYMENT_SETTER(setFreeVendCodeEnabled, m_freeVendCodeEnabled, bool, emit freeVendCodeEnabledChanged())
ZT_PAYMENT_SETTER(setFreeVendCode, m_freeVendCode, QString const &, emit freeVendCodeChanged())
ZT_PAYMENT_SETTER(setFreeVendSingleCode, m_freeVendSingleCode, QString const &, emit freeVendSingleCodeChanged())
ZT_PAYMENT_SETTER(setFreeVendCodeMaxAttempts, m_freeVendCodeMaxAttempts, int, emit freeVendCodeMaxAttemptsChanged())
ZT_PAYMENT_SETTER(
    setFreeVendCodeLockoutSeconds, m_freeVendCodeLockoutSeconds, int, emit freeVendCodeLockoutSecondsChanged())
ZT_PAYMENT_SETTER(setTavloEnabled, m_tavloEnabled, bool, emit tavloEnabledChanged(value))
ZT_PAYMENT_SETTER(setReceiptQrCodeEnabled, m_receiptQrCodeEnabled, bool, emit receiptQrCodeEnabledChanged())
ZT_PAYMENT_SETTER(setReceiptQrCodeShowTime, m_receiptQrCodeShowTime, int, emit receiptQrCodeShowTimeChanged())
ZT_PAYMENT_SETTER(setReceiptQrCodeWaitTime, m_receiptQrCodeWaitTime, int, emit receiptQrCodeWaitTimeChanged())
ZT_PAYMENT_SETTER(
    setCashlessDefaultPriceList, m_cashlessDefaultPriceList, PriceList, emit cashlessDefaultPriceListChanged())
ZT_PAYMENT_SETTER(
    setCashless2DefaultPriceList, m_cashless2DefaultPriceList, PriceList, emit cashless2DefaultPriceListChanged())
ZT_PAYMENT_SETTER(setCashlessUpdatePriceList, m_cashlessUpdatePriceList, bool, emit cashlessUpdatePriceListChanged())

#undef ZT_PAYMENT_SETTER

void PaymentSettings::setOwnCupDiscount(int discount)
{
    if (!storeIfChanged(m_ownCupDiscount, discount))
        return;
    emit ownCupDiscountChanged();
    emit ownCupDiscountsChanged();
}

void PaymentSettings::setOwnCupLineDiscount(int discount)
{
    if (!storeIfChanged(m_ownCupLineDiscount, discount))
        return;
    emit ownCupLineDiscountChanged();
    emit ownCupDiscountsChanged();
}

bool PaymentSettings::paidVend() const
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    Payment const *facade = paymentFacade();
    if (facade && facade->testVend())
        return false;
    return configuration->physicalMachine()->hasCoin();
}

bool PaymentSettings::freeVend() const
{
    Payment const *facade = paymentFacade();
    if (facade && facade->testVend())
        return false;
    return !paidVend();
}

void PaymentSettings::addState(TimeBandDataSettings *state)
{
    if (!state)
        return;
    state->setParent(this);
    m_states.append(state);
    std::stable_sort(m_states.begin(), m_states.end(), &TimeBandDataSettings::beginLessThan);
}

void PaymentSettings::removeState(TimeBandDataSettings *state) { m_states.removeAll(state); }

void PaymentSettings::setParallelCoinsList(QList<Token *> const &coins)
{
    Token::deepCopyTokensList(&m_parallelCoins, coins, false);
    for (Token *coin : m_parallelCoins)
        coin->setParent(this);
}

QList<Token *> PaymentSettings::displayedCoinsList()
{
    m_displayedCoins.clear();
    for (Token *coin : m_coins) {
        if (coin->value() != 0 || coin->type() == Token::TokenTypeVendToken)
            m_displayedCoins.append(coin);
    }
    return m_displayedCoins;
}

QList<Token *> PaymentSettings::displayedVendTokensList()
{
    m_displayedVendTokens.clear();
    for (Token *coin : m_coins) {
        if (coin->type() == Token::TokenTypeVendToken)
            m_displayedVendTokens.append(coin);
    }
    return m_displayedVendTokens;
}

QList<Token *> PaymentSettings::displayedBillsList()
{
    m_displayedBills.clear();
    for (Token *bill : m_bills) {
        if (bill->value() != 0 && bill->value() != 255)
            m_displayedBills.append(bill);
    }
    return m_displayedBills;
}

QList<Token *> PaymentSettings::parallelCoinsSortedList()
{
    m_parallelCoinsSorted = m_parallelCoins;
    std::sort(m_parallelCoinsSorted.begin(), m_parallelCoinsSorted.end(),
        [](Token const *first, Token const *second) { return first->value() < second->value(); });
    return m_parallelCoinsSorted;
}

QQmlListProperty<Token> PaymentSettings::displayedCoins()
{
    displayedCoinsList();
    return listProperty(this, &m_displayedCoins);
}

QQmlListProperty<Token> PaymentSettings::parallelCoinsProperty() { return listProperty(this, &m_parallelCoins); }

QQmlListProperty<Token> PaymentSettings::parallelCoinsSorted()
{
    parallelCoinsSortedList();
    return listProperty(this, &m_parallelCoinsSorted);
}

QQmlListProperty<Token> PaymentSettings::displayedVendTokens()
{
    displayedVendTokensList();
    return listProperty(this, &m_displayedVendTokens);
}

QQmlListProperty<Token> PaymentSettings::displayedBills()
{
    displayedBillsList();
    return listProperty(this, &m_displayedBills);
}

QStringList PaymentSettings::timeBandEnumModel() const
{
    return { tr("Standard"), tr("Time band 1"), tr("Time band 2"), tr("Time band 3"), tr("All Time band") };
}

QStringList PaymentSettings::userGroupModel() const
{
    return { tr("User Group 1"), tr("User Group 2"), tr("User Group 3"), tr("User Group 4"), tr("User Group 5"),
        tr("All User Group") };
}

QStringList PaymentSettings::priceListModel() const
{
    return { tr("Price List 1"), tr("Price List 2"), tr("Price List 3"), tr("Price List 4"), tr("All Price list") };
}

QStringList PaymentSettings::paymentTypeModel() const
{
    QMetaEnum const keys = QMetaEnum::fromType<PaymentType>();
    QStringList model;
    for (int i = 0; i < keys.keyCount(); ++i) {
        bool offered = false;
        switch (keys.value(i)) {
        case Coin:
            offered = m_protocol == Payment::GeneralProtocolNone || m_protocol == Payment::GeneralProtocolMdb;
            break;
        case CashLess1:
        case CashLess2:
            offered = m_protocol == Payment::GeneralProtocolMdb;
            break;
        case Executive:
            offered = m_protocol == Payment::GeneralProtocolExe;
            break;
        default:
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "Payment type" << keys.key(i) << "is not handled !";
            break;
        }
        if (offered)
            model.append(QString::fromLatin1(keys.key(i)));
    }
    return model;
}

int PaymentSettings::paymentTypeOffset() const
{
    QStringList const model = paymentTypeModel();
    if (model.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "No type in model !";
        return 0;
    }
    bool found = false;
    int const value = QMetaEnum::fromType<PaymentType>().keyToValue(model.first().toLatin1().constData(), &found);
    if (!found) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Type not found in model !";
        return 0;
    }
    return value;
}

void PaymentSettings::loadAndSyncMdbCoinsSettings()
{
    // A slot: a refused store is logged by the synchronisation and the coins stay as stored.
    std::ignore = syncMdbCoins();
}

bool PaymentSettings::syncMdbCoins()
{
    Payment *facade = paymentFacade();
    ChangeGiverDevice *changer = facade ? facade->changeGiverDevice() : nullptr;
    Configuration *configuration = currentConfiguration();
    if (!changer || !configuration)
        return true;
    // Coupons too, or a technician's refusal of one would be undone at every synchronisation.
    QList<Token *> const stored = configuration->loader()->loadTokens(
        configuration->id(), { Token::TokenTypeCoin, Token::TokenTypeVendToken, Token::TokenTypeCoupon });
    QList<Token *> previous;
    Token::deepCopyTokensList(&previous, m_coins, false);
    // The protocols thread writes and replaces the changer's tokens: the copy comes from one locked reading.
    Token::deepCopyTokensList(&m_coins, changer->coinTypeValues());
    for (Token *coin : m_coins) {
        coin->setParent(this);
        bool const valueFromStore = coin->type() == Token::TokenTypeCoupon || coin->type() == Token::TokenTypeVendToken;
        Token const *match = nullptr;
        for (Token const *candidate : stored) {
            if (candidate->type() == coin->type() && candidate->line() == coin->line()
                && (valueFromStore || candidate->value() == coin->value())) {
                match = candidate;
                break;
            }
        }
        if (match) {
            if (valueFromStore)
                coin->setValue(match->value());
            coin->setAccepted(match->accepted());
            coin->setAcceptedExactChange(match->acceptedExactChange());
            coin->setChangeEnabled(match->changeEnabled() && coin->routable());
        } else {
            coin->setAccepted(true);
            coin->setAcceptedExactChange(true);
            coin->setChangeEnabled(coin->routable());
        }
    }
    // The bills and parallel coins the caller has just stored would be the same rows again.
    bool const saved
        = storeSynchronised(configuration, this, m_coins, m_tokenListsStored && configuration->paymentSettings() == this);
    qDeleteAll(stored);
    if (!saved) {
        restoreTokens(&m_coins, previous, this); // memory and file agree again
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << ": Failed to store the coins of the change giver";
        emit coinsChanged();
        return false;
    }
    qDeleteAll(previous);
    // The changer takes them once it is operational; a list it cannot match is logged by the changer.
    std::ignore = changer->updateCoinsFromPaymentSettings(m_coins);
    emit coinsChanged();
    return true;
}

void PaymentSettings::loadAndSyncMdbBillsSettings()
{
    // A slot: a refused store is logged by the synchronisation and the bills stay as stored.
    std::ignore = syncMdbBills();
}

bool PaymentSettings::syncMdbBills()
{
    Payment *facade = paymentFacade();
    BillValidatorDevice *validator = facade ? facade->billValidatorDevice() : nullptr;
    if (!validator) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "No Bill Validator Device";
        return true;
    }
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return true;
    QList<Token *> const stored = configuration->loadTokens(Token::TokenTypeBill);
    QList<Token *> previous;
    Token::deepCopyTokensList(&previous, m_bills, false);
    Token::deepCopyTokensList(&m_bills, validator->billTypeValues());
    for (Token *bill : m_bills) {
        bill->setParent(this);
        auto const match = std::find_if(stored.cbegin(), stored.cend(),
            [bill](Token const *candidate) { return candidate->value() == bill->value(); });
        bill->setAccepted(match == stored.cend() || (*match)->accepted());
        bill->setAcceptedExactChange(match == stored.cend() || (*match)->acceptedExactChange());
        bill->setChangeEnabled(false);
    }
    bool const saved
        = storeSynchronised(configuration, this, m_bills, m_tokenListsStored && configuration->paymentSettings() == this);
    qDeleteAll(stored);
    if (!saved) {
        restoreTokens(&m_bills, previous, this); // memory and file agree again
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << ": Failed to store the bills of the bill validator";
        emit billsChanged();
        return false;
    }
    qDeleteAll(previous);
    // The validator takes them once it is operational; a list it cannot match is logged by the validator.
    std::ignore = validator->updateBillsFromPaymentSettings(m_bills);
    emit billsChanged();
    return true;
}

void PaymentSettings::addParallelCoins(Token *token)
{
    if (!token || m_parallelCoins.contains(token))
        return;
    token->setParent(this);
    m_parallelCoins.append(token);
    emit coinsChanged();
}

bool PaymentSettings::applyStoredPaymentSettings()
{
    m_tokenListsStored = true;
    bool const applied = applyPaymentSettings();
    m_tokenListsStored = false;
    return applied;
}

bool PaymentSettings::applyPaymentSettings()
{
    Payment *facade = paymentFacade();
    if (!facade) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "gCoreEnv->payment() is NULL";
        return false;
    }
    // A refused token store leaves its list as stored; the other settings still apply.
    bool synced = true;
    // A refused protocol leaves the one in force; the other settings still apply.
    if (!facade->setGeneralProtocol(static_cast<Payment::PaymentGeneralProtocol>(m_protocol)))
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "General protocol refused" << m_protocol;
    facade->setDecimals(m_decimalPoint, m_rescalePrices);
    facade->setMultivend(m_multivend);
    facade->setAlwaysSendMdbCashsale(m_alwaysSendMdbCashsale);
    facade->setImmediateChange(m_immediateChange);
    facade->setCurrency(m_currency);
    facade->setReservationTime(m_reservationTime);
    facade->setFreeVend(freeVend());
    facade->setOverpayReset(m_overpayEnabled);
    facade->setOverpayTimeout(m_overpayTimeOut);
    facade->setObligationToBuyEnabled(m_obligationToBuy);

    if (ChangeGiverDevice *changer = facade->changeGiverDevice()) {
        changer->setMaximumCredit(static_cast<int>(m_maximumCashCredit), m_decimalPoint);
        changer->setMaximumChange(static_cast<int>(m_maximumChange), m_decimalPoint);
        changer->exactChangeAlgorithm = m_exactChangeAlgorithm;
        changer->coinTubeLevelA = m_coinTubeLevelA;
        changer->coinTubeLevelB = m_coinTubeLevelB;
        changer->coinTubeLevelC = m_coinTubeLevelC;
        changer->coinTubeLevelD = m_coinTubeLevelD;
        changer->coinTubeLevelE = m_coinTubeLevelE;
        changer->coinTubeLevelF = m_coinTubeLevelF;
        changer->setAlternativePayoutEnabled(m_alternativePayout);
        synced = syncMdbCoins();
        changer->updateExactChangeMode();
    }
    emit coinsChanged();

    facade->setCashlessPrivate(m_cashlessPrivate);
    facade->setCashlessSaleManagement(m_cashlessSaleManagement);
    facade->setCashlessSale(m_cashlessSale);
    facade->setCashlessRevalue(m_cashlessRevalue);
    facade->setCashlessFirstPriceId(m_cashlessFirstPriceId);
    facade->setNumOfDisplayRows(m_numOfDisplayRows);
    facade->setCashlessMinMsgDelay(m_cashlessMinMsgDelay);
    facade->setCashlessSecondDevice(m_cashlessSecondDevice);
    facade->setCashlessAcceptUndefCredit(m_cashlessAcceptUndefCredit);
    facade->setCashless1AlwaysIdle(m_cashless1AlwaysIdle);
    facade->setCashless2AlwaysIdle(m_cashless2AlwaysIdle);
    facade->setCashless1FakeAlwaysIdle(m_cashless1FakeAlwaysIdle);
    facade->setCashless2FakeAlwaysIdle(m_cashless2FakeAlwaysIdle);
    facade->setCashless1CloseSessionOnVendDenied(m_cashless1CloseSessionOnVendDenied);
    facade->setCashless2CloseSessionOnVendDenied(m_cashless2CloseSessionOnVendDenied);
    facade->setCashless1RemoteSelection(m_cashless1RemoteSelection);
    facade->setCashless2RemoteSelection(m_cashless2RemoteSelection);
    facade->setMaxCashlessCredit(static_cast<int>(m_maximumCashlessCredit));

    if (ParallelCoinValidatorDevice *validator = facade->parallelCoinValidatorDevice()) {
        facade->setValidatorEnabled(m_validatorEnabled);
        validator->updateCoinsFromPaymentSettings(m_parallelCoins);
    }
    if (facade->billValidatorDevice()) {
        facade->setBillRevalueOnly(m_billRevalueOnly);
        facade->setBillEscrowPosition(m_billEscrowPosition);
        synced = syncMdbBills() && synced;
    }
    emit billsChanged();

    facade->setAuditDevice(m_auditDeviceEnabled);
    if (AbstractPaymentDevice *audit = facade->auditDevice())
        audit->setDecimals(m_decimalPoint);
    facade->setExecutiveType(static_cast<Payment::ExecutiveType>(m_executiveType));
    facade->setExecutiveAlignmentMode(static_cast<Payment::ExecutiveAlignmentMode>(m_executiveAlignmentMode));
    facade->hiManager()->setEnabled(m_tavloEnabled);
    return synced;
}
