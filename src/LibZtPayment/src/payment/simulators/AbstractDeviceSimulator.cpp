#include "payment/simulators/AbstractDeviceSimulator.h"

#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/devices/Token.h"
#include "payment/protocol/mdb/Mdb.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <QTimer>

namespace {
char const s_modelParamSignature[] = "int AbstractDeviceSimulator::modelParam(const QString&, int)";
}

AbstractDeviceSimulator::AbstractDeviceSimulator(QObject *parent)
    : QObject(parent)
    , m_commTimer(new QTimer(this))
    , m_vmcTimer(new QTimer(this))
    , m_busyTimer(new QTimer(this))
{
    m_commTimer->setSingleShot(true);
    m_vmcTimer->setSingleShot(true);
    m_busyTimer->setSingleShot(true);
    connect(m_commTimer, &QTimer::timeout, this, &AbstractDeviceSimulator::onCommTimeoutExpired);
    connect(m_vmcTimer, &QTimer::timeout, this, &AbstractDeviceSimulator::onVmcTimeout);
    connect(m_busyTimer, &QTimer::timeout, this, &AbstractDeviceSimulator::onBusyExpired);
    connect(this, &AbstractDeviceSimulator::simulateCommTimeoutRequested, this,
        &AbstractDeviceSimulator::onSimulateCommTimeoutRequested);
}

AbstractDeviceSimulator::~AbstractDeviceSimulator() = default;

AbstractPaymentDevice *AbstractDeviceSimulator::device() { return nullptr; }

void AbstractDeviceSimulator::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    onSetEnabled(enabled);
}

bool AbstractDeviceSimulator::handleCommand(MdbMessage const &frame, bool *ok)
{
    // The machine talks to this peripheral: its silence starts again.
    m_vmcTimer->start(TimerScale::scaled(VmcTimeoutMs));
    if (m_commTimeout)
        return true;
    return onHandleCommand(frame, ok);
}

bool AbstractDeviceSimulator::handleMdbSignalization(MdbByte byte) { return onHandleMdbSignalization(byte); }

void AbstractDeviceSimulator::clearAnswer()
{
    m_answer.clear();
    m_dataAnswer = false;
}

bool AbstractDeviceSimulator::simulateCommTimeout(int durationMs)
{
    onSimulateCommTimeout(durationMs);
    emit simulateCommTimeoutRequested(durationMs);
    return true;
}

void AbstractDeviceSimulator::setDecimals(int decimals) { m_decimals = static_cast<quint8>(decimals); }

void AbstractDeviceSimulator::initModelsParams()
{
    if (m_modelsParamsBuilt)
        return;
    for (QString const &name : models())
        m_modelsParams.insert(name, modelsParams(name));
    m_modelsParamsBuilt = true;
}

bool AbstractDeviceSimulator::setModel(QString const &model)
{
    initModelsParams();
    if (!m_modelsParams.contains(model)) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "No parameters set for model" << model;
        return false;
    }
    m_model = model;
    return true;
}

bool AbstractDeviceSimulator::setModelFromEnv(char const *variable)
{
    QByteArray const value = qgetenv(variable);
    if (value.isEmpty())
        return false;
    QString const model = QString::fromLatin1(value);
    bool const result = setModel(model);
    if (result)
        LogFormatter(LogLevel::Info).log(Log::Payment) << "Model set to" << model << "for device" << m_deviceName;
    return result;
}

int AbstractDeviceSimulator::modelParam(QString const &name, int defaultValue)
{
    if (m_model.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << s_modelParamSignature << "setSimulatedModel must be called before accessing model parameters !";
        return defaultValue;
    }
    auto const model = m_modelsParams.constFind(m_model);
    if (model == m_modelsParams.cend()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << s_modelParamSignature << ": No parameters set for model" << m_model;
        return defaultValue;
    }
    auto const param = model->constFind(name);
    if (param == model->cend()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << s_modelParamSignature << ": No parameter" << name << "set for model" << m_model;
        return defaultValue;
    }
    return *param;
}

void AbstractDeviceSimulator::onSimulateCommTimeoutRequested(int durationMs)
{
    m_commTimeout = true;
    if (durationMs > 0)
        m_commTimer->start(durationMs);
    else
        m_commTimer->stop();
}

void AbstractDeviceSimulator::onCommTimeoutExpired() { m_commTimeout = false; }

void AbstractDeviceSimulator::onVmcTimeout()
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << "No communication with VMC since" << VmcTimeoutMs << "ms";
}

void AbstractDeviceSimulator::onBusyExpired() { m_busy = false; }

void AbstractDeviceSimulator::onSimulateCommTimeout(int) { }

bool AbstractDeviceSimulator::onHandleCommand(MdbMessage, bool *)
{
    // Takes the frame and prepares no answer.
    return true;
}

bool AbstractDeviceSimulator::onHandleMdbSignalization(MdbByte) { return true; }

void AbstractDeviceSimulator::onSetEnabled(bool) { }

QStringList AbstractDeviceSimulator::models() const { return {}; }

QMap<QString, int> AbstractDeviceSimulator::modelsParams(QString const &) const { return {}; }

void AbstractDeviceSimulator::setAnswer(MdbMessage const &answer, bool dataAnswer)
{
    m_answer = answer;
    m_dataAnswer = dataAnswer;
}

void AbstractDeviceSimulator::startBusy(int periodMs)
{
    m_busy = true;
    m_busyTimer->start(periodMs);
}

bool AbstractDeviceSimulator::insertTokenOfLine(
    QList<Token *> const &tokens, int line, char const *kind, char const *function)
{
    if (line == -1)
        return false;
    for (Token *token : tokens) {
        if (token->line() != line)
            continue;
        if (!token->accepted()) {
            LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
                << QStringLiteral("Discarding %1 of value %2 (accepted not set)")
                       .arg(QLatin1String(kind))
                       .arg(token->value());
            return false;
        }
        token->setInsertedCount(token->insertedCount() + 1);
        return true;
    }
    QString name = QLatin1String(kind);
    name[0] = name.at(0).toUpper();
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << function << QStringLiteral("%1 of line %2 not found").arg(name).arg(line);
    return false;
}

bool AbstractDeviceSimulator::acknowledgeReset(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    appendAnswer(0x00);
    setJustReset(true);
    return true;
}

bool AbstractDeviceSimulator::handleTypeCommand(MdbMessage const &frame, QList<Token *> const &tokens,
    void (Token::*setSecondEnabled)(bool), char const *deviceText)
{
    if (frame.size() < 6)
        return false;
    quint16 const acceptMask = static_cast<quint16>(frame.at(1).data << 8 | frame.at(2).data);
    quint16 const secondMask = static_cast<quint16>(frame.at(3).data << 8 | frame.at(4).data);
    bool acceptedBefore = false;
    bool acceptedNow = false;
    for (int n = 0; n < tokens.size(); ++n) {
        Token *const token = tokens.at(n);
        acceptedBefore = acceptedBefore || token->accepted();
        bool const accepted = n < 16 && (acceptMask & (1u << n)) != 0;
        token->setAccepted(accepted);
        (token->*setSecondEnabled)(n < 16 && (secondMask & (1u << n)) != 0);
        acceptedNow = acceptedNow || accepted;
    }
    if (acceptedBefore != acceptedNow) {
        QByteArray const text = QByteArray(deviceText) + (acceptedNow ? " deinhibited by VMC" : " inhibited by VMC");
        LogFormatter(LogLevel::Debug).log(Log::Payment) << text.constData();
        device()->setInhibited(!acceptedNow);
    }
    appendAnswer(0x00);
    return true;
}

void AbstractDeviceSimulator::appendSetupHead(quint8 featureLevel)
{
    Mdb::msgAppendByte(m_answer, featureLevel);
    Mdb::msgAppendUint16(m_answer, 0x1978);
}

void AbstractDeviceSimulator::appendTokenValues(QList<Token *> const &tokens)
{
    for (Token const *token : tokens)
        Mdb::msgAppendByte(m_answer, static_cast<quint8>(token->value()));
}

void AbstractDeviceSimulator::appendIdentification(quint8 versionHigh, quint8 versionLow)
{
    Mdb::msgAppendString(m_answer, QStringLiteral("SIM"));
    Mdb::msgAppendString(m_answer, QStringLiteral("SN_SIMU_0123"));
    Mdb::msgAppendString(m_answer, QStringLiteral("MN_SIMU_0123"));
    Mdb::msgAppendByte(m_answer, versionHigh);
    Mdb::msgAppendByte(m_answer, versionLow);
}

void AbstractDeviceSimulator::takeWaitingTokens(
    QList<Token *> const &tokens, std::function<void(int, int)> const &report)
{
    for (int n = 0; n < tokens.size(); ++n) {
        Token *const token = tokens.at(n);
        int const waiting = token->insertedCount();
        if (waiting <= 0)
            continue;
        if (!token->isVendToken())
            token->increaseCount(waiting);
        token->setInsertedCount(0);
        report(n, waiting);
    }
}

Token *AbstractDeviceSimulator::newToken(Token::TokenType type, int value, int count)
{
    auto *token = new Token(this);
    token->setTokenType(type);
    token->setValue(value);
    token->setCount(count);
    return token;
}

void AbstractDeviceSimulator::logCommandWarning(char const *signature, char const *text)
{
    LogFormatter line(LogLevel::Warning);
    if (signature)
        line.log(Log::Payment) << signature << text;
    else
        line.log(Log::Payment) << text;
}
