/*
 * Keeps the list of coin types of a change giver and works out from it the exact-change mode, the
 * tube contents and the rows for display. The list is replaced by setCoinsFromMDB(), then adjusted
 * by index from the payment settings, and dropped when the device stops being operational. One
 * recursive lock guards it, so methods holding the lock can call others that take it too. Building
 * the level rows also records which coin type each row stands for, and emptySelectedTube() relies
 * on that record. Emptying and checking tubes are only requested here, by signal.
 */
#include "payment/devices/ChangeGiverDevice.h"

#include "LogFormatter.h"
#include "payment/Payment.h"

#include <QThread>

#include <cmath>

namespace {

// Coins an exact-change algorithm needs, by algorithm number.
int coinsNeeded(int algorithm)
{
    // Each entry is the position of the last tube its rule in exactChangeRule() reads: rule 16
    // looks at A, B and D and so needs 4 coins, though it ignores C. Change both together. The
    // index is not checked here, so the caller must keep it within 0 to 29.
    static int const needed[30]
        = { 3, 3, 2, 3, 1, 2, 3, 3, 3, 3, 2, 3, 3, 4, 5, 6, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6 };
    return needed[algorithm];
}

// The rule of an exact-change algorithm over the low state of the tubes A to F.
bool exactChangeRule(int algorithm, bool const low[6])
{
    // True means exact change is required. For rule 18, a low A is enough; with A filled, B, C and
    // D must all be low, so refilling C alone ends the mode.
    bool const a = low[0], b = low[1], c = low[2], d = low[3], e = low[4], f = low[5];
    switch (algorithm) {
    case 0:
        return a || (b && c);
    case 1:
        return a && b && c;
    case 2:
        return a && b;
    case 3:
        return a && (b || c);
    case 4:
        return a;
    case 5:
        return a || b;
    case 6:
        return a || b || c;
    case 7:
        return a && c;
    case 8:
        return a || c;
    case 9:
        return b && c;
    case 10:
        return b;
    case 11:
        return b || c;
    case 12:
        return c;
    case 13:
        return d;
    case 14:
        return e;
    case 15:
        return f;
    case 16:
        return a || b || d;
    case 17:
        return a || b || c || d;
    case 18:
        return a || (b && c && d);
    case 19:
        return a && (b || c || d);
    case 20:
        return a && b && c && d;
    case 21:
        return b && c && d;
    case 22:
        return a || b || d || e;
    case 23:
        return a || b || c || d || e;
    case 24:
        return a || (b && c && d && e);
    case 25:
        return a && (b || c || d || e);
    case 26:
        return a || b || d || e || f;
    case 27:
        return a || b || c || d || e || f;
    case 28:
        return a || (b && c && d && e && f);
    case 29:
        return a && (b || c || d || e || f);
    default:
        return false;
    }
}

} // namespace

ChangeGiverDevice::ChangeGiverDevice(QObject *parent)
    : AbstractPaymentDevice(PaymentDevice::TypeChangeGiver, parent)
{
    deviceName = Payment::coinDeviceName;
    addCapability(CapabilityGiveChange);
}

ChangeGiverDevice::~ChangeGiverDevice()
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO;
    // The first attempt only serves to log that another thread holds the lock; the destructor then
    // waits for it. The lock is released at the end because a mutex must not be destroyed while
    // locked.
    if (!m_lock.try_lock()) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Mutex"
                                                        << "Coins"
                                                        << "is still locked !";
        m_lock.lock();
    }
    qDeleteAll(m_coins);
    m_coins.clear();
    m_lock.unlock();
}

QList<Token *> ChangeGiverDevice::coins() const
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    // The caller gets its own list, but the tokens in it still belong to the device and are
    // deleted after dropCoins().
    return m_coins;
}

QList<ChangeGiverDevice::CoinTypeValue> ChangeGiverDevice::coinTypeValues() const
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    QList<CoinTypeValue> values;
    values.reserve(m_coins.size());
    // Copies the fields rather than the pointers, so that the result stays valid when the coins
    // are replaced.
    for (Token const *coin : m_coins)
        values.append(coin->fields());
    return values;
}

Token *ChangeGiverDevice::coinType(int index) const
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    // value() answers null for an index outside the list, negative ones included.
    return m_coins.value(index, nullptr);
}

int ChangeGiverDevice::coinCountInTube(int tubeIndex) const
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    Token const *coin = m_coins.value(tubeIndex, nullptr);
    return coin ? coin->count() : 0;
}

QList<Token *> ChangeGiverDevice::acceptedRoutableCoins() const
{
    // The order of the coin list is kept, and it matters: updateExactChangeMode() takes the first
    // six results as tubes A to F.
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    QList<Token *> coins;
    for (Token *coin : m_coins) {
        if (coin->routable() && coin->accepted() && coin->value() != 0)
            coins.append(coin);
    }
    return coins;
}

int ChangeGiverDevice::maximumChange(int decimals) const
{
    return Payment::convertDecimalPlaces(m_maximumChange, this->decimals(), decimals);
}

int ChangeGiverDevice::changeAlreadyGiven(int decimals) const
{
    return Payment::convertDecimalPlaces(m_changeAlreadyGiven, this->decimals(), decimals);
}

void ChangeGiverDevice::setMaximumChange(int value, int decimals)
{
    // Kept in the device's own decimals, the same unit as the change already given, so that
    // emitChangeGiven() can compare the two directly.
    m_maximumChange = Payment::convertDecimalPlaces(value, decimals, this->decimals());
}

void ChangeGiverDevice::emitChangeGiven(int changeToGive, int changePaidOut)
{
    int const maximum = m_maximumChange;
    // With a maximum of 500 and 400 already given, a payout of 200 reaches 600 and is stored as
    // 500. The credit is still reduced by the full 200, and the signal carries 200 too.
    if ((m_changeAlreadyGiven += changePaidOut) > maximum) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Change given is bigger than maximum change !";
        m_changeAlreadyGiven = maximum;
    }
    decreaseCredit(changePaidOut, -1);
    emit changeGiven(changeToGive, changePaidOut);
}

void ChangeGiverDevice::setHasToken(bool hasToken)
{
    if (m_hasToken == hasToken)
        return;
    m_hasToken = hasToken;
    emit hasTokenChanged();
}

void ChangeGiverDevice::setAlternativePayoutEnabled(bool enabled)
{
    if (m_alternativePayoutEnabled == enabled)
        return;
    m_alternativePayoutEnabled = enabled;
    emit alternativePayoutEnabledChanged();
}

void ChangeGiverDevice::setExactChangeMode(bool exactChangeMode)
{
    if (m_exactChangeMode.exchange(exactChangeMode) == exactChangeMode)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Payment)
        << Q_FUNC_INFO << (exactChangeMode ? ": Entering exactChangeMode" : ": Leaving exactChangeMode");
    emit exactChangeModeChanged(exactChangeMode);
}

void ChangeGiverDevice::updateExactChangeMode()
{
    // Held until the mode is set, so the coins cannot be replaced between the listing and the
    // reading of their counts. acceptedRoutableCoins() takes the lock again, which needs a
    // recursive mutex.
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    QList<Token *> const coins = acceptedRoutableCoins();
    // The settings may change it meanwhile on the main thread: one reading serves the check and the rule.
    int const algorithm = exactChangeAlgorithm;
    // This check must come before coinsNeeded(), which uses the number as a table index.
    if (algorithm < 0 || algorithm > 29) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << ": Invalid algorithm " << algorithm;
        setExactChangeMode(false);
        return;
    }
    // Too few usable coin types for the rule count as a lack of change: rule 16 with three coins
    // turns the mode on without looking at any level.
    if (coins.size() < coinsNeeded(algorithm)) {
        setExactChangeMode(true);
        return;
    }
    int const levels[6]
        = { coinTubeLevelA, coinTubeLevelB, coinTubeLevelC, coinTubeLevelD, coinTubeLevelE, coinTubeLevelF };
    bool low[6] = { false, false, false, false, false, false };
    // A tube is low strictly below its level: with a level of 5, 4 coins are low and 5 are not.
    // Tubes without a coin stay "not low", but the size check above ensures that the rule does not
    // read them.
    for (int tube = 0; tube < 6 && tube < coins.size(); ++tube)
        low[tube] = coins.at(tube)->count() < levels[tube];
    setExactChangeMode(exactChangeRule(algorithm, low));
}

void ChangeGiverDevice::dropCoins()
{
    // The callers hold the lock. deleteLater() leaves the deletion to the event loop of the
    // token's thread, so a token is not destroyed under code that is still using it there.
    for (Token *coin : qAsConst(m_coins))
        coin->deleteLater();
    m_coins.clear();
}

bool ChangeGiverDevice::setCoinsFromMDB(QList<Token *> coins)
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "ChangeGiverDevice::setCoinsFromMDB++";
    // The device takes over the new tokens and drops the old ones, so the list passed in must not
    // contain tokens it already holds: they would be deleted while in use.
    dropCoins();
    // The tokens live where the device lives, so that their deletion and bindings happen there.
    for (Token *coin : coins) {
        // Qt lets an object be moved only from the thread it lives in, hence the first condition;
        // a token living in a third thread stays there. Tokens with a parent cannot be moved
        // either.
        if (coin->thread() == QThread::currentThread() && coin->thread() != thread())
            coin->moveToThread(thread());
    }
    m_coins = coins;
    // While operational the new list is stored silently; onSetOperational() and
    // onConfigurationChanged() send the same signal.
    if (!operational())
        emit coinsChangedFromMdb();
    return true;
}

void ChangeGiverDevice::countInsertedCoin(int value)
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    for (Token *coin : qAsConst(m_coins)) {
        // Coins are matched by value, not by index, so each routable type of that value is counted
        // up.
        if (coin->routable() && coin->value() == value)
            coin->setInsertedCount(coin->insertedCount() + 1);
    }
}

void ChangeGiverDevice::resetInsertedCounts()
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    for (Token *coin : qAsConst(m_coins))
        coin->setInsertedCount(0);
}

bool ChangeGiverDevice::setCoinCount(int coinType, int count)
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    // An index outside the list gives null and is reported as false, with nothing changed.
    Token *const coin = m_coins.value(coinType, nullptr);
    if (!coin)
        return false;
    coin->setCount(count);
    return true;
}

bool ChangeGiverDevice::updateCoinsFromPaymentSettings(QList<Token *> coins)
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    // Without an operational device there is no coin list to compare with, as onSetOperational()
    // has dropped it.
    if (!operational())
        return false;
    if (coins.size() != m_coins.size()) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << "Settings and CGD coins lists have different sizes !";
        return false;
    }
    // The sizes are equal at this point, so both lists are empty; listeners are told all the same.
    if (coins.isEmpty()) {
        emit coinsChangedFromSettings();
        return true;
    }
    // Every pair is checked before any coin changes: a refused list leaves the coins as they were.
    for (int i = 0; i < coins.size(); ++i) {
        Token const *configured = coins.at(i);
        Token const *coin = m_coins.at(i);
        // Entries are paired by index. A vend token is recognised by its type because its value
        // comes from the settings; for an ordinary coin the value reported by the device must
        // match.
        if (configured->isVendToken()) {
            if (coin->type() != configured->type()) {
                LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Coins have different types !";
                return false;
            }
        } else if (configured->value() != coin->value()) {
            LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Coins have different values !";
            return false;
        }
    }
    for (int i = 0; i < coins.size(); ++i) {
        Token const *configured = coins.at(i);
        Token *coin = m_coins.at(i);
        if (configured->isVendToken())
            coin->setValue(configured->value());
        coin->setAccepted(configured->accepted());
        coin->setAcceptedExactChange(configured->acceptedExactChange());
        // Change can be enabled only for a coin that is routable to a tube: a configured "true"
        // becomes false for any other. The configured tokens are only read and stay with the
        // caller.
        coin->setChangeEnabled(configured->changeEnabled() && coin->routable());
    }
    emit coinsChangedFromSettings();
    return true;
}

void ChangeGiverDevice::onSetOperational()
{
    if (!operational()) {
        // The lock ends with this block, so coinsChangedFromMdb below goes out without it, after
        // the list has been emptied.
        std::unique_lock<std::recursive_mutex> locker(m_lock);
        dropCoins();
        setExactChangeMode(false);
    }
    emit coinsChangedFromMdb();
}

void ChangeGiverDevice::onSetCredit(int credit)
{
    // A credit of 0 starts a new count, so the next payouts are measured against the maximum from
    // zero.
    if (credit == 0)
        m_changeAlreadyGiven = 0;
}

void ChangeGiverDevice::onConfigurationChanged()
{
    if (operational())
        emit coinsChangedFromMdb();
}

bool ChangeGiverDevice::emptyTubes()
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << ": Emptying tubes";
    // The result only says that the request was sent, not that the tubes are empty.
    emit emptyTubesRequested();
    return true;
}

bool ChangeGiverDevice::emptySelectedTube(int tubeIndex)
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    // The index counts the rows of the last rebuildTubeRows(), not the coin types. If types 0, 2
    // and 3 are tubes, tube index 1 requests coin type 2.
    if (tubeIndex >= 0 && tubeIndex < m_tubeIndexes.size()) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << ": Emptying tube of index " << tubeIndex;
        int const coinTypeIndex = m_tubeIndexes.at(tubeIndex);
        // The coin type is already copied, so the lock can go before the signal and directly
        // connected slots do not run under it.
        locker.unlock();
        emit emptySelectedTubeRequested(coinTypeIndex);
        return true;
    }
    LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Wrong tube index" << tubeIndex;
    return false;
}

bool ChangeGiverDevice::checkTubesLevel()
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << ": Check Tubes Level";
    emit checkTubesLevelRequested();
    return true;
}

bool ChangeGiverDevice::isTube(Token const *coin)
{
    return coin->routable() && coin->value() != 0 && coin->value() != 255;
}

int ChangeGiverDevice::valueOfTubeContents(int blockNumber) const
{
    int total = 0;
    // coinTypeValues() takes a snapshot under the lock and the sum runs on that copy. An invalid
    // block number gives 0 and a warning.
    if (!valueOfTubeContents(coinTypeValues(), blockNumber, total))
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << ": Invalid block number " << blockNumber;
    return total;
}

bool ChangeGiverDevice::valueOfTubeContents(QList<CoinTypeValue> const &coins, int blockNumber, int &total)
{
    total = 0;
    // Block 0 covers coin types 0 to 15, block 1 types 0 to 7 and block 2 types 8 to 15. A shorter
    // list simply ends the sum early: 10 coins of value 5 and 4 of value 20 make 130.
    int first = 0;
    int last = 15;
    switch (blockNumber) {
    case 0:
        break;
    case 1:
        last = 7;
        break;
    case 2:
        first = 8;
        break;
    default:
        return false;
    }
    for (int index = first; index <= last && index < coins.size(); ++index) {
        CoinTypeValue const &coin = coins.at(index);
        if (coin.value != 255)
            total += coin.count * coin.value;
    }
    return true;
}

int ChangeGiverDevice::coinTypeCoinsCount() const
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    // This is the count of the last rebuildTubeRows(), not a fresh one.
    return m_tubeCount;
}

template <typename RowFunction> QStringList ChangeGiverDevice::rebuildTubeRows(RowFunction row)
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    // The index record is rebuilt in the same pass as the rows, so that a row's position can be
    // given to emptySelectedTube(). Skipping this step would leave it pointing at the coin types
    // of an older list.
    m_tubeIndexes.clear();
    m_tubeCount = 0;
    QStringList rows;
    for (int index = 0; index < m_coins.size(); ++index) {
        Token const *coin = m_coins.at(index);
        if (!isTube(coin))
            continue;
        // row() may return several strings, which are appended flat, so readers must step through
        // the result by the row's width.
        rows += row(index, coin);
        m_tubeIndexes.append(index);
        ++m_tubeCount;
    }
    // Sent on every rebuild, even with the same count, and under the lock; a directly connected
    // slot can still call coinTypeCoinsCount() because the mutex is recursive.
    emit coinTypeCoinsCountChanged();
    return rows;
}

QStringList ChangeGiverDevice::tubesLevelData()
{
    // Four strings per tube: type 2 with 12 coins of value 50 gives "2", "50", "12", "600".
    return rebuildTubeRows([](int index, Token const *coin) {
        return QStringList { QString::number(index), QString::number(coin->value()), QString::number(coin->count()),
            QString::number(coin->value() * coin->count()) };
    });
}

QStringList ChangeGiverDevice::tubesLevelString()
{
    return rebuildTubeRows([](int index, Token const *coin) {
        // Two strings per tube. arg() fills the lowest-numbered marker left, so in the second text
        // the count goes to %3 and the total to %4 although they start at 3.
        return QStringList { tr("Tube %1, value %2:", "Values contained in the tube of ChangeGiver device")
                                 .arg(index)
                                 .arg(coin->value()),
            tr("%3 coins, total value %4", "Coins contained in the tube of ChangeGiver device")
                .arg(coin->count())
                .arg(coin->value() * coin->count()) };
    });
}

QStringList ChangeGiverDevice::tubeString() const
{
    // Lists the same tubes as rebuildTubeRows() but leaves the index record and the count alone.
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    QStringList rows;
    for (int index = 0; index < m_coins.size(); ++index) {
        Token const *coin = m_coins.at(index);
        if (isTube(coin))
            rows.append(QStringLiteral("Tube %1, value %2:").arg(index).arg(coin->value()));
    }
    return rows;
}

QString ChangeGiverDevice::tubesTotalContentData() const
{
    // The two blocks together cover coin types 0 to 15.
    int const total = valueOfTubeContents(1) + valueOfTubeContents(2);
    int const places = decimals();
    // A total of 1250 with 2 decimals gives "1250 (12.50", followed directly by the currency and
    // the closing bracket.
    double const amount = total / std::pow(10.0, places);
    return QStringLiteral("%1 (%2%3)").arg(total).arg(amount, 0, 'f', places).arg(currency);
}

QString ChangeGiverDevice::tubesTotalContentString() const
{
    int const total = valueOfTubeContents(1) + valueOfTubeContents(2);
    int const places = decimals();
    // The same sum and scaling as in tubesTotalContentData(), here put into a translated sentence;
    // translations must keep the three markers.
    double const amount = total / std::pow(10.0, places);
    return tr(
        "Total value in tubes: %1 (%2%3)", "Total values of the coins contained in the tubes of ChangeGiver device")
        .arg(total)
        .arg(amount, 0, 'f', places)
        .arg(currency);
}
