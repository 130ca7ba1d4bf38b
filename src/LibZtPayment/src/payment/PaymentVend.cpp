// The vend side of the payment object: reservation, pre-authorisation, the algorithm of each vend, the
// delivery results, the vend modes and the closing of the vend session.
#include "payment/Payment.h"

#include "payment/algorithms/PaymentAlgorithms.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"

#include "LogFormatter.h"
#include "uart/AbstractUartInterface.h"

#include <QTimer>

namespace {
char const *const s_preAuthorizeSignature = "void Payment::preAuthorizeVend(int, int, int, bool)";
} // namespace

// ---- Vend modes ----

int Payment::vendMode() const
{
    if (m_testVend || m_testVendSingleVend)
        return VendModeTest;
    if (m_freeVend || m_freeVendSingleVend)
        return VendModeFree;
    if (m_freeVendToken)
        return VendModeFreeToken;
    if (m_valueTokenCredit > 0)
        return VendModeValueToken;
    return VendModePaid;
}

// A call during a delivery is dropped, not queued, so the mode a vend was authorised under holds
// until that delivery ends. The same check guards most of the mode setters below.
void Payment::setFreeVend(bool on)
{
    if (m_deliveryInProgress || m_freeVend == on)
        return;
    if (on) {
        // Free vend, single free vend and game vend exclude one another. Passing false cannot
        // recurse back here, because the setters clear the other flags only when turned on. A flag
        // that really changes emits its own vendModeChanged() first, so listeners can be called
        // before m_freeVend is set.
        setFreeVendSingleVend(false);
        setFreeVendGame(false);
    }
    m_freeVend = on;
    emit vendModeChanged();
}

// Paid vend has no flag of its own. Turning it on clears m_freeVend alone; a test, token, game or
// single free vend stays set and still decides vendMode().
void Payment::setPaidVend(bool on) { setFreeVend(!on); }

void Payment::setFreeVendSingleVend(bool on)
{
    if (m_deliveryInProgress || m_freeVendSingleVend == on)
        return;
    if (on) {
        // While a test vend is on, m_freeVend is left standing, so that setting is still there
        // when the test mode ends.
        if (m_freeVend && !m_testVend)
            setFreeVend(false);
        setFreeVendGame(false);
    }
    m_freeVendSingleVend = on;
    emit vendModeChanged();
}

void Payment::setFreeVendGame(bool on)
{
    if (m_deliveryInProgress || m_freeVendGame == on)
        return;
    if (on) {
        if (m_freeVend && !m_testVend)
            setFreeVend(false);
        setFreeVendSingleVend(false);
    }
    m_freeVendGame = on;
    // Outside the executive protocol a game vend takes the selection out of use, and clearing the
    // flag activates it again.
    if (m_generalProtocol != GeneralProtocolExe)
        m_selection.setActive(!on);
    emit vendModeChanged();
}

void Payment::setFreeVendToken(bool on)
{
    if (m_deliveryInProgress || m_freeVendToken == on)
        return;
    m_freeVendToken = on;
    emit vendModeChanged();
}

// The type is kept apart from m_freeVendToken: setting a type does not turn the token vend on, so
// callers set both, as onCciCsiFreeVendFlagChanged() does.
void Payment::setFreeVendTokenType(Token::TokenType type)
{
    if (m_deliveryInProgress || m_freeVendTokenType == type)
        return;
    m_freeVendTokenType = type;
    emit vendModeChanged();
}

void Payment::setExternalVend(bool on)
{
    if (m_deliveryInProgress || m_externalVend == on)
        return;
    m_externalVend = on;
    emit vendModeChanged();
}

void Payment::setTestVend(bool on)
{
    if (m_deliveryInProgress || m_testVend == on)
        return;
    m_testVend = on;
    // A FAS peripheral is told while a test vend runs.
    if (m_generalProtocol == GeneralProtocolExe && m_executiveType == ExecutiveTypeFAS) {
        // The call is made on the protocol's own thread. The lambda returns a bool only because
        // callOnThreadOf<bool> needs a result; the value is not used.
        if (PaymentProtocol_ExecutiveChangeGiver *const executive = executiveChangeGiverProtocol())
            callOnThreadOf<bool>(executive, [executive, on] {
                executive->setTestVendActive(on);
                return true;
            });
    }
    emit vendModeChanged();
}

// There is no delivery check here, unlike in the other mode setters, so this flag can be changed
// while a delivery runs.
void Payment::setTestVendSingleVend(bool on)
{
    if (m_testVendSingleVend == on)
        return;
    m_testVendSingleVend = on;
    emit vendModeChanged();
}

void Payment::onVendModeChanged()
{
    // Free and test vends switch the payment off. Token, game and external vends leave it on, and
    // m_testVendSingleVend is not looked at.
    setEnabled(!(m_freeVendSingleVend || m_freeVend || m_testVend));
    if (ChangeGiverDevice *const changer = changeGiverDevice())
        changer->setHasToken(vendMode() == VendModeValueToken);
    onPaymentDeviceOperationalChanged();
}

// During a delivery the new flag is not stored, yet both signals still go out, so listeners read
// the values again. Outside a delivery vendModeChanged() can be emitted more than once for one
// change, as the two setters emit it too.
void Payment::onCciCsiFreeVendFlagChanged(bool active)
{
    if (!m_deliveryInProgress) {
        setFreeVendToken(active);
        setFreeVendTokenType(active ? Token::TokenTypeVendToken : Token::TokenTypeNone);
    }
    emit creditChanged();
    emit vendModeChanged();
}

// This flag steers the whole vend: while it is true the guarded mode setters ignore calls and
// preAuthorizeVend() refuses, and startVend() works only when it is already true.
void Payment::setDeliveryInProgress(bool inProgress)
{
    if (m_deliveryInProgress == inProgress)
        return;
    m_deliveryInProgress = inProgress;
    emit deliveryInProgressChanged();
}

void Payment::setObligationToBuyEnabled(bool enabled) { m_obligationToBuy = enabled; }

void Payment::setChargeJugPriceAtOnceEnabled(bool enabled) { m_chargeJugPriceAtOnce = enabled; }

void Payment::setAlwaysSendMdbCashsale(bool enabled)
{
    m_alwaysSendMdbCashsale = enabled;
    // Readers have index 0 or 1; an index without a protocol is skipped and does not receive the
    // setting from this call.
    for (int n = 0; n < 2; ++n) {
        // The protocol reads the flag on its own thread.
        if (PaymentProtocol_Cashless *const protocol = mdbCashlessProtocol(n))
            callOnThreadOf<bool>(protocol, [protocol, enabled] {
                protocol->alwaysSendCashSale = enabled;
                return true;
            });
    }
}

// Token, game and external vends do not block the escrow; a delivery, a revalue, and the free and
// test modes listed here do.
bool Payment::isEscrowEnabled() const
{
    return !m_deliveryInProgress && !m_revalueInProgress && !m_freeVend && !m_freeVendSingleVend && !m_testVend;
}

// Free vend hides the price unless a test vend runs at the same time. A free token hides it in
// both cases, and so do the two executive types named below.
bool Payment::isCustomizationPriceVisible() const
{
    if (m_freeVend && !m_testVend)
        return false;
    if (m_freeVendToken)
        return false;
    return !(m_generalProtocol == GeneralProtocolExe
        && (m_executiveType == ExecutiveTypePriceHoldingPriceDisplay || m_executiveType == ExecutiveTypeFAS));
}

bool Payment::isConnected() const { return m_pCurrentInterface && m_pCurrentInterface->isOpen(); }

// ---- Reservation ----

void Payment::setIsReservationActive(bool active)
{
    // A repeated true stops here and does not restart the timer: a customer who adds credit and
    // buys again within one reservation keeps the first deadline.
    if (m_isReservationActive == active)
        return;
    m_isReservationActive = active;
    if (active)
        m_reservationTimer.start();
    else
        m_reservationTimer.stop();
    emit isReservationActiveChanged();
}

// Seconds become milliseconds, so 30 gives 30000. Setting the interval of a running QTimer
// restarts it, so a change during a reservation counts the full new time from that moment.
void Payment::setReservationTime(int seconds)
{
    m_reservationTime = seconds;
    m_reservationTimer.setInterval(seconds * 1000);
}

// An operational executive changer takes precedence; otherwise the reader stored for this vend is
// asked to cancel, and only if its request is still pending. With neither, the reservation simply
// ends. It is ended before reservationTimeout() goes out, so listeners already see it inactive.
void Payment::onReservationTimerTimeout()
{
    PaymentProtocol_ExecutiveChangeGiver *const executive = executiveChangeGiverProtocol();
    if (executive && executive->isOperational()) {
        cancelExecutiveVendRequest();
    } else {
        CashlessDevice *const reader = cashlessVendDevice();
        PaymentProtocol_Cashless *const protocol = reader ? cashlessProtocolForDevice(reader) : nullptr;
        if (reader && reader->operational() && protocol
            && callOnThreadOf<bool>(protocol, [protocol] { return protocol->vendRequestPending(); }))
            callOnThreadOf<bool>(protocol, [protocol] {
                protocol->cancelVendRequest();
                return true;
            });
    }
    setIsReservationActive(false);
    emit reservationTimeout();
}

void Payment::cancelVendByUser()
{
    m_externalVendAwaitingAnswer = false;
    // An authorised vend that will never start ends here as a failed one: nothing is charged, a paying reader
    // hears of the failure, and the next vend is not refused as one in progress.
    if (m_vendAuthorized && m_deliveryInProgress && m_pCurrentAlgorithm) {
        // m_vendAuthorized is true from a successful pre-authorisation until startVend() clears
        // it. A delivery that has started therefore skips this block and is not reported as failed
        // by a late cancel.
        m_vendAuthorized = false;
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << "void Payment::cancelVendByUser()" << "Authorised vend cancelled before its delivery started";
        m_pCurrentAlgorithm->deliveryFinished(false);
        setDeliveryInProgress(false);
    }
    // With this protocol the cancel request is all that is sent, and the reservation is left as it
    // is.
    if (m_generalProtocol == GeneralProtocolCciCsi) {
        PaymentProtocol_CciCsiDevice *const protocol = cciCsiDeviceProtocol();
        if (protocol && protocol->isOperational())
            callOnThreadOf<bool>(protocol, [protocol] {
                protocol->cancelVendRequest();
                return true;
            });
        return;
    }
    // Without a reservation nothing is sent to a reader or the executive changer. The authorised
    // vend above is handled earlier because a successful pre-authorisation has ended its
    // reservation by then.
    if (!m_isReservationActive)
        return;
    bool cashlessCancelled = false;
    CashlessDevice *const reader = cashlessVendDevice();
    PaymentProtocol_Cashless *const protocol = reader ? cashlessProtocolForDevice(reader) : nullptr;
    if (reader && reader->operational() && protocol
        && callOnThreadOf<bool>(protocol, [protocol] { return protocol->vendRequestPending(); })) {
        bool const alwaysIdle = reader->alwaysIdleEnabled();
        // Cancel and close run in one call on the protocol's thread, in this order, so the session
        // is closed only after the request has been cancelled.
        callOnThreadOf<bool>(protocol, [protocol, alwaysIdle] {
            protocol->cancelVendRequest();
            if (alwaysIdle)
                protocol->closeSession();
            return true;
        });
        cashlessCancelled = true;
    }
    PaymentProtocol_ExecutiveChangeGiver *const executive = executiveChangeGiverProtocol();
    if (executive && executive->isOperational())
        cancelExecutiveVendRequest();
    // A cancelled reader request ends the reservation with the refusal the reader sends back.
    if (!cashlessCancelled)
        setIsReservationActive(false);
}

// ---- Buying ----

void Payment::buySelectedProduct(int price, int singlePrice, int executiveLine, int productId)
{
    buySelectedProduct(price, singlePrice, executiveLine, productId, false);
}

// price is used for the credit checks, and singlePrice is what is normally pre-authorised. For a
// jug with price 400 and singlePrice 100, 400 is authorised at once if jugs are charged in one go
// and a reader can take it; otherwise 100 is authorised for this cup.
void Payment::buySelectedProduct(int price, int singlePrice, int executiveLine, int productId, bool isInJug)
{
    // Started before the checks, so the reservation time also runs for a customer who still has to
    // add credit.
    setIsReservationActive(true);
    // Direct payment also covers an inactive selection during a delivery. In that case credit()
    // itself must reach the price, and only a free token or value token credit lifts this: credit
    // 80 against price 100 ends here, before the wider rules of allowPreAuthorizeVend() are tried.
    bool const direct
        = m_selection.isDirectPayment() || (m_selection.statusIsInactive() && m_deliveryInProgress);
    if (direct && !m_freeVendToken && m_valueTokenCredit <= 0 && credit() < price) {
        emit notEnoughCredit();
        return;
    }
    // The reservation stays: the customer may add credit and the QML calls again.
    if (!allowPreAuthorizeVend(price)) {
        emit notEnoughCredit();
        return;
    }
    // This signal goes out before the pre-authorisation starts, so listeners hear of the check
    // before its result.
    if (isCashlessAlwaysIdle()
        || (m_generalProtocol == GeneralProtocolExe && m_executiveType == ExecutiveTypeFAS && credit() < price))
        emit checkCreditWithCancel();
    else
        emit checkCreditNoCancel();
    bool const cashlessSession = m_generalProtocol == GeneralProtocolMdb && hasCashlessSessionStarted();
    // Keep this condition in step with selectVendAlgorithm(), which picks the cashless jug
    // algorithm on the same terms. If they drift apart, a whole jug's price could reach an
    // algorithm that charges cup by cup.
    if (isInJug && m_chargeJugPriceAtOnce && (cashlessSession || isCashlessAlwaysIdle()))
        preAuthorizeVend(price, executiveLine, productId, true);
    else
        preAuthorizeVend(singlePrice, executiveLine, productId, isInJug);
}

// Unlike buySelectedProduct(), this starts no reservation, and a refusal for lack of credit leaves
// m_jugCount unchanged.
void Payment::buySelectedJug(int price, int singlePrice, int productId, int jugNumber)
{
    if (!allowPreAuthorizeVend(price)) {
        emit notEnoughCredit();
        return;
    }
    // Must be set before preAuthorizeVend(), because canPay() lets an MDB vend through on a jug
    // count above zero.
    m_jugCount = jugNumber;
    // The single price travels as the executive line: the jug algorithm reads it as one cup's price.
    preAuthorizeVend(price, singlePrice, productId, true);
}

bool Payment::useChargeJugAtOnce() const
{
    return m_chargeJugPriceAtOnce
        && ((m_generalProtocol == GeneralProtocolMdb && hasCashlessSessionStarted()) || isCashlessAlwaysIdle());
}

// Tells whether a purchase may be tried at all; preAuthorizeVend() then decides with canPay(). The
// two lists differ: a test vend gets no exemption from the credit test here, while canPay()
// exempts it, and canPay() also accepts the CCI/CSI protocol and refuses during a delivery.
bool Payment::allowPreAuthorizeVend(int price) const
{
    if (m_generalProtocol == GeneralProtocolMdb && hasCashlessSessionStarted())
        return true;
    if (isCashlessAlwaysIdle())
        return true;
    // A pending selection request passes only if the reader reported funds other than zero; with
    // zero the credit test below decides.
    if (isMdbSelectionRequestPending() && m_mdbSelectionRequest.fundsAvailable != 0)
        return true;
    if (m_generalProtocol == GeneralProtocolExe && m_executiveType != ExecutiveTypeStandard)
        return true;
    if ((m_freeVend && !m_testVend) || m_freeVendSingleVend || m_freeVendToken || m_freeVendGame || m_externalVend)
        return true;
    // Exact credit is enough: 100 pays a price of 100.
    return credit() >= price;
}

bool Payment::canPay(int price) const
{
    if (m_deliveryInProgress)
        return false;
    // m_testVendSingleVend is not in this list; setupSingleTestVend() goes straight to the
    // algorithm and does not pass through here.
    if (m_testVend || m_freeVend || m_freeVendSingleVend || m_freeVendToken || m_freeVendGame)
        return true;
    if (m_generalProtocol == GeneralProtocolExe && m_executiveType != ExecutiveTypeStandard)
        return true;
    // The jug count holds from buySelectedJug() until all deliveries are finished or the vend
    // session is closed, so the further cups of a jug pass even after the reader's session has
    // ended.
    if (m_generalProtocol == GeneralProtocolMdb && (hasCashlessSessionStarted() || m_jugCount > 0))
        return true;
    if (m_externalVend || m_executivePriceSetupMode || isCashlessAlwaysIdle())
        return true;
    if (isMdbSelectionRequestPending() && m_mdbSelectionRequest.fundsAvailable != 0)
        return true;
    if (m_generalProtocol == GeneralProtocolCciCsi)
        return true;
    return credit() >= price;
}

// The zero timer delivers the refusal from the event loop, after preAuthorizeVend() has returned.
// A caller thus does not get the result in the middle of its own call.
void Payment::refuseLater() { QTimer::singleShot(0, this, &Payment::emitPreAuthorizeVendFinishedFalse); }

// The result comes through preAuthorizeVendFinished(), not as a return value. The checks run from
// cheap to specific: delivery, change being given, credit, algorithm. Only when all pass does the
// chosen algorithm take over, and its answer returns through onPreAuthorizeVendFinished().
void Payment::preAuthorizeVend(int price, int executiveLine, int productId, bool isInJug)
{
    m_deliveryFailed = false;
    // storeVendDevices() compares the device credits with this value. It keeps the price asked
    // for, even where a game vend passes 0 to the algorithm.
    m_preAuthorizedPrice = price;
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << s_preAuthorizeSignature << "Price " << price << " Executive line " << executiveLine << "product ID "
        << productId << "Is In Jug " << (isInJug ? "true" : "false");
    if (m_deliveryInProgress) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << "There is a vend in progress already";
        refuseLater();
        return;
    }
    if (giveChangeOperationInProgress()) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << "Give change operation in progress, refusing vend";
        refuseLater();
        return;
    }
    // The credit check of canPay, without its delivery test (none is in progress here).
    if (!canPay(price)) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << s_preAuthorizeSignature << "Credit" << credit() << "insufficient to pay" << price;
        // The refusal is queued, so notEnoughCredit() is emitted before
        // preAuthorizeVendFinished(false).
        refuseLater();
        emit notEnoughCredit();
        return;
    }
    if (!selectVendAlgorithm(isInJug)) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "No vend algorithm was found !";
        refuseLater();
        return;
    }
    if (auto *const simulator = qobject_cast<PaymentInterfaceSimulator *>(m_pCurrentInterface))
        callOnThreadOf<bool>(simulator, [simulator, isInJug] {
            simulator->setIsInJug(isInJug);
            return true;
        });
    if (m_freeVendGame) {
        if (m_generalProtocol == GeneralProtocolExe)
            executiveLine = 0;
        else
            price = 0;
    }
    m_pCurrentAlgorithm->preAuthorizeVend(price, executiveLine, productId);
}

void Payment::onPreAuthorizeVendFinished(bool success)
{
    if (success)
        emitPreAuthorizeVendFinishedTrue();
    else
        emitPreAuthorizeVendFinishedFalse();
}

void Payment::emitPreAuthorizeVendFinishedTrue()
{
    // Set before the signal because a listener may call startVend() at once, which clears it. Set
    // afterwards, it would stay true for a running delivery, and cancelVendByUser() would end that
    // delivery as a failed one.
    m_vendAuthorized = true;
    emit preAuthorizeVendFinished(true);
    setIsReservationActive(false);
}

void Payment::emitPreAuthorizeVendFinishedFalse()
{
    // Without a reader that refused, the reservation stays: the customer can still add credit.
    CashlessDevice *const reader = cashlessVendDevice();
    // Here the reservation ends before the signal, so a listener that buys again at once starts a
    // fresh one instead of having it stopped behind its back.
    if (reader && reader->operational())
        setIsReservationActive(false);
    emit preAuthorizeVendFinished(false);
}

// ---- Algorithms ----

bool Payment::initVendAlgorithms()
{
    // Meant to run once: a second call would append another set and double the connections below,
    // while algorithmOfType() would still return the instances of the first set.
    m_vendAlgorithms << new PaymentAlgorithmFreeVend(this) << new PaymentAlgorithmTestVend(this)
                     << new PaymentAlgorithmSingleVend(this) << new PaymentAlgorithmMultiVend(this)
                     << new PaymentAlgorithmEscrow(this) << new PaymentAlgorithmValueTokenVend(this)
                     << new PaymentAlgorithmMdbCashlessJug(this) << new PaymentAlgorithmCciVend(this);
    auto *const external = new PaymentAlgorithmExternal(this);
    m_vendAlgorithms << external;
    // Connected before the algorithm's own slot, and Qt calls slots in the order of connection.
    // The flag is thus cleared first, and a new request raised while the answer is handled can set
    // it again without losing it.
    connect(this, &Payment::externalVendAnswer, this, [this] { m_externalVendAwaitingAnswer = false; });
    connect(this, &Payment::externalVendAnswer, external, &PaymentAlgorithmExternal::onExternalVendAnswer);
    // Set before the request reaches the listeners, who may answer at once.
    connect(external, &PaymentAlgorithmExternal::externalVendRequest, this,
        [this] { m_externalVendAwaitingAnswer = true; });
    connect(external, &PaymentAlgorithmExternal::externalVendRequest, this, &Payment::externalVendRequest);
    return true;
}

AbstractPaymentAlgorithm *Payment::algorithmOfType(int type) const
{
    for (AbstractPaymentAlgorithm *const algorithm : m_vendAlgorithms) {
        if (algorithm->algorithmType() == type)
            return algorithm;
    }
    return nullptr;
}

// The first matching case wins. The CCI/CSI protocol comes before everything, even a test vend,
// then a requested escrow, then test, free and token vends; single vend is what remains. With
// m_freeVend and m_multiVend both set, the free vend algorithm is used.
bool Payment::selectVendAlgorithm(bool isInJug)
{
    CashlessDevice *const sessionReader = cashlessDeviceWithOpenedSession();
    int type = AbstractPaymentAlgorithm::AlgorithmSingleVend;
    if (m_generalProtocol == GeneralProtocolCciCsi) {
        type = AbstractPaymentAlgorithm::AlgorithmCciVend;
    } else if (m_escrowRequested) {
        type = AbstractPaymentAlgorithm::AlgorithmEscrow;
    } else if (m_testVend || m_testVendSingleVend) {
        type = AbstractPaymentAlgorithm::AlgorithmTestVend;
    } else if (m_freeVend || m_freeVendSingleVend) {
        type = AbstractPaymentAlgorithm::AlgorithmFreeVend;
    } else if (m_valueTokenCredit > 0 || m_freeVendToken) {
        type = AbstractPaymentAlgorithm::AlgorithmValueTokenVend;
    } else if (isInJug && m_chargeJugPriceAtOnce
        && ((m_generalProtocol == GeneralProtocolMdb && sessionReader) || isCashlessAlwaysIdle())) {
        type = AbstractPaymentAlgorithm::AlgorithmMdbCashlessJug;
    } else if (m_multiVend) {
        // Multivend needs no reader, but a reader with an open session must support it. If it does
        // not, the type stays single vend, and m_externalVend is not considered because this
        // branch has already been taken.
        if (!sessionReader || sessionReader->hasCapability(AbstractPaymentDevice::CapabilityMultivend)) {
            type = AbstractPaymentAlgorithm::AlgorithmMultiVend;
        } else {
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << "Multivend vend sequence not supported on selected cashless device, VMC will manage a single "
                   "vend sequence";
        }
    } else if (m_externalVend) {
        type = AbstractPaymentAlgorithm::AlgorithmExternal;
    }
    if (sessionReader) {
        if (PaymentProtocol_Cashless *const protocol = cashlessProtocolForDevice(sessionReader))
            callOnThreadOf<bool>(protocol, [protocol, isInJug] {
                protocol->isInJug = isInJug;
                return true;
            });
    }
    AbstractPaymentAlgorithm *const previous = m_pCurrentAlgorithm;
    // Cuts off the algorithm used before, so that a late result from it is not taken for the
    // answer to the new vend.
    if (previous)
        disconnect(previous, &AbstractPaymentAlgorithm::preAuthorizeVendFinished, this,
            &Payment::onPreAuthorizeVendFinished);
    AbstractPaymentAlgorithm *const algorithm = algorithmOfType(type);
    if (!algorithm) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "No algorithm found !";
        return false;
    }
    // A jug stays authorised only while its own algorithm is chosen again.
    if (previous && previous != algorithm && previous->algorithmType() == AbstractPaymentAlgorithm::AlgorithmMdbCashlessJug)
        previous->setFlag(false);
    connect(algorithm, &AbstractPaymentAlgorithm::preAuthorizeVendFinished, this, &Payment::onPreAuthorizeVendFinished,
        Qt::UniqueConnection);
    m_pCurrentAlgorithm = algorithm;
    // The algorithm objects are reused from vend to vend, so both settings are written at every
    // selection; otherwise values from an earlier vend would remain.
    algorithm->setImmediateChange(m_immediateChange);
    algorithm->setIsInJug(isInJug);
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << "bool Payment::selectVendAlgorithm(bool)" << "VendAlgorithm: " << algorithm->algorithmType();
    return true;
}

// ---- Vend devices ----

QList<AbstractPaymentDevice *> Payment::vendDevices() const
{
    // The stored pointers turn null when their device is destroyed, and such entries are left out.
    // The list can therefore be shorter than m_vendDevices, or empty.
    QList<AbstractPaymentDevice *> devices;
    for (QPointer<AbstractPaymentDevice> const &device : m_vendDevices) {
        if (device)
            devices << device.data();
    }
    return devices;
}

// Settles who pays for the vend, in this order: a remote selection with funds, an open reader
// session, an always-idle reader when there is no cash, then cash. Each call replaces the earlier
// choice.
void Payment::storeVendDevices()
{
    m_vendDevices.clear();
    AbstractPaymentDevice *const remote = cashlessDeviceWithRemoteSelection();
    CashlessDevice *const sessionReader = cashlessDeviceWithOpenedSession();
    if (remote && m_mdbSelectionRequest.fundsAvailable != 0) {
        m_vendDevices << remote;
    } else if (sessionReader) {
        m_vendDevices << sessionReader;
    } else if (!cashDeviceWithCredit() && cashlessDeviceWithAlwaysIdle()) {
        m_vendDevices << cashlessDeviceWithAlwaysIdle();
    } else {
        int coins = 0;
        if (AbstractPaymentDevice *const coinsDevice = coinsDeviceWithCredit()) {
            m_vendDevices << coinsDevice;
            coins = coinsDevice->credit(m_decimals);
        }
        // Bills are added only when the coins do not cover the price. For a price of 150, coins of
        // 150 store the coin device alone, while coins of 100 and bills of 50 store both. A
        // shortfall is logged, but the devices found stay stored.
        if (coins < m_preAuthorizedPrice) {
            int bills = 0;
            if (AbstractPaymentDevice *const billsDevice = billsDeviceWithCredit()) {
                m_vendDevices << billsDevice;
                bills = billsDevice->credit(m_decimals);
            }
            if (coins + bills < m_preAuthorizedPrice)
                LogFormatter(LogLevel::Warning).log(Log::Payment)
                    << "void Payment::storeVendDevices()" << "Insufficient credit from devices !";
        }
    }
    // The first entry becomes the primary device, so coins come before bills when both pay.
    m_primaryVendDevice = m_vendDevices.isEmpty() ? nullptr : m_vendDevices.first().data();
}

bool Payment::isVendDevice(AbstractPaymentDevice *device) const
{
    // Needed because a stored pointer whose device has been destroyed equals null, and a null
    // argument would then count as a vend device.
    if (!device)
        return false;
    bool found = false;
    for (QPointer<AbstractPaymentDevice> const &vendDevice : m_vendDevices) {
        if (vendDevice == device)
            found = true;
    }
    // This part only logs; the result is the same with or without the parallel validator among
    // several devices.
    if (found && m_vendDevices.size() > 1) {
        for (QPointer<AbstractPaymentDevice> const &vendDevice : m_vendDevices) {
            if (vendDevice && vendDevice->type() == PaymentDevice::TypeParallelCoinValidator)
                LogFormatter(LogLevel::Warning).log(Log::Payment)
                    << "There are several vend devices, including parallel validator !";
        }
    }
    return found;
}

// ---- Vend and deliveries ----

bool Payment::startVend()
{
    // The delivery flag must already be set when the vend starts; it is not set here. Without it,
    // or without a chosen algorithm, nothing is counted and false is returned.
    if (!m_deliveryInProgress || !m_pCurrentAlgorithm) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << "bool Payment::startVend()"
                                                        << "Vend should be started with preauthorize";
        return false;
    }
    ++m_vendCount;
    m_vendAuthorized = false;
    m_pCurrentAlgorithm->deliveryStarted();
    return true;
}

// Only remembers the failure. onDeliveryFinished() turns it into the result, and
// preAuthorizeVend() clears it for the next vend.
void Payment::onDeliveryFailed()
{
    m_deliveryFailed = true;
    LogFormatter(LogLevel::Info).log(Log::Payment) << "void Payment::onDeliveryFailed()" << "Got a delivery failure";
}

void Payment::onDeliveryFinished()
{
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << "Delivery finished, failure: " << (m_deliveryFailed ? "true" : "false");
    VendEvent event;
    event.success = !m_deliveryFailed;
    QList<AbstractPaymentDevice *> const devices = vendDevices();
    if (devices.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "No valid payment device found, use default vend device name " << coinDeviceName;
        event.deviceName = coinDeviceName;
    } else {
        event.deviceName = devices.first()->deviceName;
    }
    // Listeners get the event before the algorithm handles the end of the delivery, and the device
    // name is taken from the stored vend devices beforehand, while they still describe this vend.
    emit notifyVendEvent(event);
    if (m_pCurrentAlgorithm)
        m_pCurrentAlgorithm->deliveryFinished(event.success);
}

void Payment::onAllDeliveryFinished()
{
    for (PaymentDeviceChain const &chain : qAsConst(m_chains)) {
        auto *const reader = qobject_cast<CashlessDevice *>(chain.device);
        auto *const protocol = qobject_cast<PaymentProtocol_Cashless *>(chain.protocol);
        if (!reader || !protocol)
            continue;
        // Sessions whose cancel request was ignored earlier are closed now, provided they are
        // still open. The jug flag is reset on every cashless reader, with or without a session.
        bool const close = reader->isCashlessSessionStarted() && m_sessionsToClose.contains(reader->deviceIndex);
        callOnThreadOf<bool>(protocol, [protocol, close] {
            protocol->isInJug = false;
            if (close)
                protocol->closeSession();
            return true;
        });
    }
    m_sessionsToClose.clear();
    // The jug count belongs to one jug: a later cash vend must not count as a jug on MDB.
    m_jugCount = 0;
    if (m_pCurrentAlgorithm)
        m_pCurrentAlgorithm->allDeliveryFinished();
    // These come after the algorithm has finished because both setters do nothing while a delivery
    // is still marked as in progress.
    setFreeVendSingleVend(false);
    setFreeVendGame(false);
}

// An index may be added twice without harm: onAllDeliveryFinished() only asks whether it is
// contained, then empties the list.
void Payment::onSessionCancelRequestIgnored(int cashlessDeviceIndex) { m_sessionsToClose.append(cashlessDeviceIndex); }

// Resets the bookkeeping of the vend only. It does not close a reader's session, which
// closeAllCashlessSession() does, and it leaves the chosen algorithm and the delivery flag alone.
void Payment::closeVendSession()
{
    m_externalVendAwaitingAnswer = false;
    m_vendCount = 0;
    m_vendAuthorized = false;
    m_pCurrentRevalueSource = nullptr;
    m_escrowRequested = false;
    m_vendDevices.clear();
    m_primaryVendDevice = nullptr;
    m_jugCount = 0;
}

void Payment::initiateCloseVendSession()
{
    resetDevicesWithoutOverpay();
    // cashCredit() is read after the reset above, so it reflects what that call leaves. If cash
    // remains and overpay reset is on, the timer is started and the vend session stays open for
    // now.
    if (cashCredit() > 0 && m_overpayReset) {
        startOverpayTimer();
        return;
    }
    closeVendSession();
}

void Payment::setupSingleTestVend(int productId, int price)
{
    if (m_deliveryInProgress) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << "void Payment::setupSingleTestVend(int, int)" << "There is a vend in progress already";
        return;
    }
    // The flag has to be set before the selection, which reads it to choose the test algorithm,
    // and is taken back if none is found. The vend then skips the credit and change checks of
    // preAuthorizeVend() and passes -1 as the executive line.
    setTestVendSingleVend(true);
    if (!selectVendAlgorithm(false)) {
        setTestVendSingleVend(false);
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "No vend algorithm was found !";
        return;
    }
    m_pCurrentAlgorithm->preAuthorizeVend(price, -1, productId);
}

// ---- Results of the peripherals ----

void Payment::onCashlessVendRequestResult(int deviceIndex, int vendPrice, int result)
{
    // Only an approval is published as a payment event, with an empty name if the reader is not
    // found. The algorithm receives every result, refusals included.
    if (result == CashlessDevice::Approved) {
        CashlessDevice *const reader = cashlessDevice(deviceIndex);
        emitPaymentEvent(PaymentEventCashlessVendApproved, reader ? reader->deviceName : QString(), vendPrice);
    }
    if (m_pCurrentAlgorithm)
        m_pCurrentAlgorithm->onCashlessVendRequestResult(deviceIndex, vendPrice, result);
}

void Payment::onExecutiveChangeGiverVendRequestResult(int vendPrice, bool bSuccess)
{
    if (m_pCurrentAlgorithm)
        m_pCurrentAlgorithm->onExecutiveChangeGiverVendRequestResult(vendPrice, bSuccess);
}

void Payment::onCciInquiryResultReceived(bool success)
{
    // The cast gives null when another algorithm, or none, is current, so a late inquiry result is
    // dropped.
    if (auto *const cci = qobject_cast<PaymentAlgorithmCciVend *>(m_pCurrentAlgorithm))
        cci->onCciInquiryResultReceived(success);
}

void Payment::onVendDenied() { setInhibited(true); }

void Payment::onVendApproved() { setInhibited(false); }

// ---- Cashless readers as the vend flow needs them ----

CashlessDevice *Payment::cashlessVendDevice() const
{
    for (AbstractPaymentDevice *const device : vendDevices()) {
        if (auto *const reader = qobject_cast<CashlessDevice *>(device))
            return reader;
    }
    return nullptr;
}

// With sessions open on two readers, the one earlier in m_chains is returned.
CashlessDevice *Payment::cashlessDeviceWithOpenedSession() const
{
    for (PaymentDeviceChain const &chain : m_chains) {
        auto *const reader = qobject_cast<CashlessDevice *>(chain.device);
        if (reader && reader->isCashlessSessionStarted())
            return reader;
    }
    return nullptr;
}

CashlessDevice *Payment::cashlessDeviceWithAlwaysIdle() const
{
    for (PaymentDeviceChain const &chain : m_chains) {
        auto *const reader = qobject_cast<CashlessDevice *>(chain.device);
        if (!reader || !reader->operational())
            continue;
        // A reader with the real capability counts only while it has no session, since an open
        // session is handled as such. With fakeAlwaysIdleEnabled() it counts in both cases.
        if ((reader->hasCapability(AbstractPaymentDevice::CapabilityAlwaysIdle) && !reader->isCashlessSessionStarted())
            || reader->fakeAlwaysIdleEnabled())
            return reader;
    }
    return nullptr;
}

bool Payment::isCashlessAlwaysIdle() const
{
    // Cash and tokens go before an always-idle reader: with cash credit of 50 this is false even
    // if such a reader is ready.
    if (cashCredit() > 0 || m_freeVendToken || m_valueTokenCredit > 0)
        return false;
    return cashlessDeviceWithAlwaysIdle() != nullptr;
}

bool Payment::hasCashlessSessionStarted() const { return cashlessDeviceWithOpenedSession() != nullptr; }

// Null unless revaluing is switched on and the reader with the open session has a feature level of
// 2 or more, a known revalue limit and the capability.
CashlessDevice *Payment::cashlessRevalueDevice() const
{
    if (!m_cashlessRevalue)
        return nullptr;
    CashlessDevice *const reader = cashlessDeviceWithOpenedSession();
    if (reader && reader->featureLevel > 1 && reader->isRevalueLimitAvailable()
        && reader->hasCapability(AbstractPaymentDevice::CapabilityRevalue))
        return reader;
    return nullptr;
}

QList<CashlessDevice *> Payment::cashlessDevicesWithCashSaleCapability() const
{
    QList<CashlessDevice *> readers;
    for (PaymentDeviceChain const &chain : m_chains) {
        auto *const reader = qobject_cast<CashlessDevice *>(chain.device);
        if (reader && reader->operational() && reader->hasCapability(AbstractPaymentDevice::CapabilityVendCashSale))
            readers << reader;
    }
    return readers;
}

void Payment::closeAllCashlessSession()
{
    for (PaymentDeviceChain const &chain : qAsConst(m_chains)) {
        auto *const reader = qobject_cast<CashlessDevice *>(chain.device);
        auto *const protocol = qobject_cast<PaymentProtocol_Cashless *>(chain.protocol);
        if (reader && protocol && reader->isCashlessSessionStarted())
            callOnThreadOf<bool>(protocol, [protocol] {
                protocol->closeSession();
                return true;
            });
    }
}

// Each protocol is asked on its own thread, so this costs up to two cross-thread calls; the first
// pending request ends the search.
bool Payment::isMdbSelectionRequestPending() const
{
    for (int index = 0; index < 2; ++index) {
        CashlessDevice *const reader = cashlessDevice(index);
        PaymentProtocol_Cashless *const protocol = reader ? cashlessProtocolForDevice(reader) : nullptr;
        if (protocol
            && callOnThreadOf<bool>(protocol, [protocol] { return protocol->isInSelectionRequestedState(); }))
            return true;
    }
    return false;
}

// Reads the flag held by the device object, whereas isMdbSelectionRequestPending() asks the
// protocol for its state.
AbstractPaymentDevice *Payment::cashlessDeviceWithRemoteSelection() const
{
    for (int index = 0; index < 2; ++index) {
        CashlessDevice *const reader = cashlessDevice(index);
        if (reader && reader->remoteSelectionPending)
            return reader;
    }
    return nullptr;
}

// ---- Debug hooks of the vend side ----

bool Payment::debug_requestEscrow()
{
    // Starts as true, so that is the answer if callRouter() leaves the result untouched. The next
    // three hooks work the same way.
    bool result = true;
    callRouter([](InterfaceReaderSimulator &router) { return router.simulateEscrowRequested(); }, &result);
    return result;
}

bool Payment::debug_tavloRemoteSelection(int productId)
{
    bool result = true;
    callRouter([productId](InterfaceReaderSimulator &router) { return router.simulateExecutiveRemoteSelection(productId); },
        &result);
    return result;
}

bool Payment::debug_executiveSetExactChange(bool exactChange)
{
    bool result = true;
    callRouter(
        [exactChange](InterfaceReaderSimulator &router) { return router.simulateExecutiveSetExactChange(exactChange); },
        &result);
    return result;
}

bool Payment::debug_mdbSelectionRequest(int deviceIndex, ushort itemNumber, uint options)
{
    bool result = true;
    callRouter(
        [=](InterfaceReaderSimulator &router) {
            return router.simulateRemoteSelectionRequest(deviceIndex, itemNumber, options);
        },
        &result);
    return result;
}

bool Payment::debug_fakeAlwaysIdleStartVendSession(int deviceIndex)
{
    // Stricter than the hooks above: a failed callRouter() also gives false.
    bool result = false;
    if (!callRouter(
            [deviceIndex](InterfaceReaderSimulator &router) {
                return router.simulateFakeAlwaysIdleStartVendSession(deviceIndex);
            },
            &result))
        return false;
    return result;
}

void Payment::onDisplayedExecutiveLinesChanged(QList<int> lines)
{
    // The lines are stored and passed on before the prices are aligned, so the alignment runs with
    // the new lines in place.
    m_executiveLines = lines;
    executiveSetLines(lines);
    executiveAlignPrices();
}
