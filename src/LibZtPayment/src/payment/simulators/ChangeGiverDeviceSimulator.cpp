#include "payment/simulators/ChangeGiverDeviceSimulator.h"

#include "payment/Payment.h"
#include "payment/devices/Token.h"
#include "payment/protocol/mdb/Mdb.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <QTimer>

namespace {
quint8 const s_ack = 0x00;
quint8 const s_nak = 0xFF;
char const s_onHandleCommand[] = "virtual bool ChangeGiverDeviceSimulator::onHandleCommand(MdbMessage, bool*)";
char const s_handleDispense[] = "bool ChangeGiverDeviceSimulator::handleDispenseCommand(MdbMessage)";
} // namespace

ChangeGiverDeviceSimulator::CoinsConfiguration const ChangeGiverDeviceSimulator::m_coinsConfigurations[4] = {
    { { 1, 2, 5, 10, 20, 50, 100, 200, 255, 255, 255, 255, 255, 255, 255, 255 }, 16, 1 },
    { { 5, 10, 20, 50, 100, 200 }, 6, 1 },
    { { 0, 0, 0, 10, 20, 50, 100 }, 7, 1 },
    { { 1, 2, 5, 10, 20, 50, 100, 200, 255, 255, 255, 255, 255, 255, 255, 255 }, 16, 1 },
};

ChangeGiverDeviceSimulator::ChangeGiverDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
    , m_device(this)
    , m_changerBusyTimer(new QTimer(this))
{
    setDeviceName(QStringLiteral("SIM-CGD0"));
    setupCoins(0);
    m_changerBusyTimer->setSingleShot(true);
    connect(m_changerBusyTimer, &QTimer::timeout, this, &ChangeGiverDeviceSimulator::onChangerBusyExpired);
    connect(this, &ChangeGiverDeviceSimulator::simulateCoinsListRequested, this,
        &ChangeGiverDeviceSimulator::onSimulateSetCoinsListRequested);
}

ChangeGiverDeviceSimulator::~ChangeGiverDeviceSimulator() { clearCoins(); }

void ChangeGiverDeviceSimulator::setupCoins(int listIndex)
{
    if (listIndex < 0 || listIndex > 3) {
        LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
            << "void ChangeGiverDeviceSimulator::setupCoins(int)"
            << QStringLiteral("setupCoins: Invalid coins list %1").arg(listIndex);
        return;
    }
    clearCoins();
    CoinsConfiguration const &configuration = m_coinsConfigurations[listIndex];
    setScalingFactor(configuration.scalingFactor);
    for (int n = 0; n < configuration.count; ++n) {
        quint8 const value = configuration.values[n];
        if (value == 255) {
            m_coins.append(newToken(Token::TokenTypeVendToken, 255, 0));
            m_coins.last()->setLine(n);
            continue;
        }
        m_coins.append(newToken(Token::TokenTypeCoin, value / configuration.scalingFactor, 10));
        // Neither the coins of no value nor the largest have a tube.
        if (value == 0 || value == 200)
            m_coins.last()->setRoutable(false);
    }
    resetPayoutStatus();
}

void ChangeGiverDeviceSimulator::clearCoins()
{
    qDeleteAll(m_coins);
    m_coins.clear();
}

void ChangeGiverDeviceSimulator::resetPayoutStatus()
{
    m_payoutStatus.clear();
    for (int n = 0; n < m_coins.size(); ++n)
        m_payoutStatus.append(0);
}

void ChangeGiverDeviceSimulator::resetCoinsCount()
{
    for (Token *coin : qAsConst(m_coins))
        coin->setCount(coin->isVendToken() ? 0 : 10);
}

void ChangeGiverDeviceSimulator::addWaitingCoin(Token *coin) { coin->setInsertedCount(coin->insertedCount() + 1); }

bool ChangeGiverDeviceSimulator::simulateCoinsInsertion(int coinType, int count)
{
    if (coinType < 0 || coinType >= m_coins.size()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
            << "bool ChangeGiverDeviceSimulator::simulateCoinsInsertion(int, int)"
            << QStringLiteral("simulateCoinsInsertion: Invalid coinType %1").arg(coinType);
        return false;
    }
    Token *const coin = m_coins.at(coinType);
    if (!coin->accepted()) {
        LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
            << QStringLiteral("simulateCoinsInsertion: Discarding coin of type %1 (accepted not set)").arg(coinType);
        return false;
    }
    coin->setInsertedCount(count);
    return true;
}

bool ChangeGiverDeviceSimulator::simulateCoinsInsertionWithValue(int value, int decimals)
{
    int const converted = Payment::convertDecimalPlaces(value, decimals, this->decimals());
    for (Token *coin : qAsConst(m_coins)) {
        if (!(value == 0 && coin->isVendToken()) && coin->value() != converted)
            continue;
        if (!coin->accepted()) {
            LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
                << QStringLiteral("Discarding coin of value %1 (accepted not set)").arg(value);
            return false;
        }
        addWaitingCoin(coin);
        return true;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << "bool ChangeGiverDeviceSimulator::simulateCoinsInsertionWithValue(int, int)"
        << QStringLiteral("Coin of value %1 not found").arg(value);
    return false;
}

bool ChangeGiverDeviceSimulator::simulateCoinsInsertionWithLine(int line)
{
    return insertTokenOfLine(
        m_coins, line, "coin", "bool ChangeGiverDeviceSimulator::simulateCoinsInsertionWithLine(int)");
}

bool ChangeGiverDeviceSimulator::simulateSetCoinsList(int listIndex)
{
    emit simulateCoinsListRequested(listIndex);
    return true;
}

bool ChangeGiverDeviceSimulator::simulateEscrowRequested()
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "Simulating escrow request";
    m_escrowRequest = true;
    return true;
}

void ChangeGiverDeviceSimulator::onSimulateSetCoinsListRequested(int coinsListIndex)
{
    setupCoins(coinsListIndex);
    if (!isCommTimeoutActive())
        startChangerBusy();
}

void ChangeGiverDeviceSimulator::onChangerBusyExpired() { m_changerBusy = false; }

void ChangeGiverDeviceSimulator::startChangerBusy()
{
    m_changerBusy = true;
    m_changerBusyTimer->start(TimerScale::scaled(ChangerBusyMs));
}

void ChangeGiverDeviceSimulator::onSimulateCommTimeout(int) { }

bool ChangeGiverDeviceSimulator::onHandleCommand(MdbMessage frame, bool *ok)
{
    // Command 6 does not exist on a changer.
    static CommandHandler<ChangeGiverDeviceSimulator> const handlers[8]
        = { &ChangeGiverDeviceSimulator::acknowledgeReset, &ChangeGiverDeviceSimulator::handleSetupCommand,
              &ChangeGiverDeviceSimulator::handleTubeStatusCommand, &ChangeGiverDeviceSimulator::handlePollCommand,
              &ChangeGiverDeviceSimulator::handleCoinTypeCommand, &ChangeGiverDeviceSimulator::handleDispenseCommand,
              nullptr, &ChangeGiverDeviceSimulator::handleExpansionCommand };
    return dispatchCommand(frame, ok, handlers, s_onHandleCommand, "got 0 length message !");
}

bool ChangeGiverDeviceSimulator::handleSetupCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    appendSetupHead(0x03);
    appendAnswer(static_cast<quint8>(scalingFactor()));
    appendAnswer(decimals());
    quint16 routing = 0;
    for (int n = 0; n < m_coins.size() && n < 16; ++n) {
        if (m_coins.at(n)->routable())
            routing |= static_cast<quint16>(1u << n);
    }
    Mdb::msgAppendUint16(pendingAnswer(), routing);
    appendTokenValues(m_coins);
    return true;
}

bool ChangeGiverDeviceSimulator::handleTubeStatusCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    MdbMessage &answer = pendingAnswer();
    Mdb::msgAppendUint16(answer, 0);
    for (Token const *coin : qAsConst(m_coins))
        Mdb::msgAppendByte(answer, static_cast<quint8>(coin->count()));
    return true;
}

bool ChangeGiverDeviceSimulator::handlePollCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    if (isJustReset()) {
        appendAnswer(0x0B);
        setJustReset(false);
        return true;
    }
    if (isBusy()) {
        appendAnswer(0x02);
        return true;
    }
    if (m_changerBusy) {
        appendAnswer(0x0A);
        return true;
    }
    if (m_escrowRequest) {
        LogFormatter(LogLevel::Debug).log(Log::Payment) << "CGD: Simulating escrow request";
        appendAnswer(0x01);
        m_escrowRequest = false;
        return true;
    }
    takeWaitingTokens(m_coins, [this](int n, int waiting) {
        Token const *const coin = m_coins.at(n);
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << "CGD: Simulating insertion of" << waiting << "coins of value" << coin->value() * scalingFactor();
        // Deposited and routed to its tube, with the tube's count.
        appendAnswer(static_cast<quint8>(0x50 + n));
        appendAnswer(static_cast<quint8>(coin->count()));
    });
    if (answer().isEmpty())
        appendAnswer(s_ack);
    return true;
}

bool ChangeGiverDeviceSimulator::handleCoinTypeCommand(MdbMessage const &frame)
{
    // The second mask enables manual dispensing.
    return handleTypeCommand(frame, m_coins, &Token::setChangeEnabled, "Change giver device");
}

bool ChangeGiverDeviceSimulator::handleDispenseCommand(MdbMessage const &frame)
{
    if (frame.size() < 3)
        return false;
    int count = frame.at(1).data >> 4;
    int const coinType = frame.at(1).data & 0x0F;
    if (coinType < m_coins.size()) {
        Token *const coin = m_coins.at(coinType);
        startBusy(TimerScale::scaled(PayoutBusyMs));
        if (coin->count() < count) {
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << s_handleDispense << "handleDispenseCommand: not enough coins in tube";
            count = coin->count();
        }
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << "CGD: Dispensing" << count << "coins of value" << coin->value() * scalingFactor();
        coin->decreaseCount(count);
        appendAnswer(s_ack);
        return true;
    }
    LogFormatter(LogLevel::Warning).log(Log::Payment) << s_handleDispense << "Invalid coin type";
    // A payout still running keeps the changer busy for the whole period after this command too.
    if (isBusy())
        startBusy(TimerScale::scaled(PayoutBusyMs));
    appendAnswer(s_nak);
    return true;
}

bool ChangeGiverDeviceSimulator::handleExpansionCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    MdbMessage &answer = pendingAnswer();
    switch (frame.at(1).data) {
    case 0x00:
        if (frame.size() < 3)
            return false;
        appendIdentification(0x06, 0x01);
        // The optional features, alternative payout in the lowest bit.
        Mdb::msgAppendUint16(answer, 0);
        Mdb::msgAppendByte(answer, 0x00);
        Mdb::msgAppendByte(answer, m_alternativePayoutSupported);
        return true;
    case 0x01:
        if (frame.size() < 7)
            return false;
        appendAnswer(s_ack);
        return true;
    case 0x02:
        if (frame.size() < 4)
            return false;
        doPayout(frame.at(2).data);
        return true;
    case 0x03:
        if (frame.size() < 3)
            return false;
        if (m_changerBusy) {
            appendAnswer(s_ack);
            return true;
        }
        for (int const paid : qAsConst(m_payoutStatus))
            Mdb::msgAppendByte(answer, static_cast<quint8>(paid));
        resetPayoutStatus();
        return true;
    case 0x04:
        if (frame.size() < 3)
            return false;
        if (m_valuePaid != 0) {
            appendAnswer(m_valuePaid);
            // A value of 0xAA or 0xFF is data, not a RET or NAK.
            setDataAnswer(true);
            m_valuePaid = 0;
        } else if (m_changerBusy) {
            // The value 0 followed by its checksum.
            answer.append(MdbByte(false, 0x00));
            answer.append(MdbByte(true, 0x00));
        } else {
            appendAnswer(s_ack);
        }
        return true;
    default:
        return false;
    }
}

void ChangeGiverDeviceSimulator::doPayout(quint8 value)
{
    m_valuePaid = 0;
    quint8 remaining = value;
    for (int n = m_coins.size() - 1; n >= 0 && remaining != 0; --n) {
        Token *const coin = m_coins.at(n);
        if (coin->isVendToken())
            continue;
        while (remaining >= coin->value() && coin->count() > 0) {
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << "CGD: Dispensing 1 coins of value" << coin->value() * scalingFactor();
            coin->decreaseCount(1);
            m_valuePaid = static_cast<quint8>(m_valuePaid + coin->value());
            remaining = static_cast<quint8>(remaining - coin->value());
            ++m_payoutStatus[n];
        }
    }
    appendAnswer(s_ack);
    startChangerBusy();
}
