#include "machine/connectivity/modem3G/ATExecutor.h"

#include "LogFormatter.h"
#include "ZtAssert.h"
#include "machine/connectivity/modem3G/ATAnswers.h"
#include "machine/connectivity/modem3G/SerialPort.h"

#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

namespace atexecutor {

QString const communicationError = QStringLiteral("modem communication error");
QString const pinCommand = QStringLiteral("AT+CPIN=");
QString const unlockCommand = QStringLiteral("AT+CLCK=\"SC\",0,\"%1\"");
QString const unlockPrefix = QStringLiteral("AT+CLCK=");
QString const mask = QStringLiteral("****");

int const shortTimeoutMs = 100;
int const identityTimeoutMs = 60;
int const errorStringTimeoutMs = 300;
int const resetTimeoutMs = 1500;
int const pauseMs = 500;
int const operatorAttempts = 3;

bool carriesPin(QString const &cmd) { return cmd.startsWith(pinCommand) || cmd.startsWith(unlockPrefix); }

// A field of a PIN command with its content hidden, its quotes kept.
QString masked(QString const &field)
{
    QString const trimmed = field.trimmed();
    bool const quoted
        = trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"'));
    return quoted ? QLatin1Char('"') + mask + QLatin1Char('"') : mask;
}

void refusePin(char const *caller)
{
    // The value itself stays out of the line.
    LogFormatter(LogLevel::Warning).log(Log::Global) << caller << "PIN refused: not 4 to 8 digits";
}

} // namespace atexecutor

ATExecutor::ATExecutor(QObject *parent)
    : QObject(parent)
    , m_portName(QStringLiteral("/dev/ttyACM0"))
    , m_baudRate(115200)
    , m_model(modem3Gnamespace::GenericModem)
{
}

void ATExecutor::init(QString portName, int baudRate, modem3Gnamespace::Modems model)
{
    // A worker task may be in an exchange reading these.
    QMutexLocker locker(&m_mutex);
    m_portName = portName;
    m_baudRate = baudRate;
    m_model = model;
    LogFormatter(LogLevel::Info).log(Log::Global)
        << Q_FUNC_INFO << "initilization serial port:" << m_portName << m_baudRate;
}

QString ATExecutor::portName() const
{
    QMutexLocker locker(&m_mutex);
    return m_portName;
}

int ATExecutor::baudRate() const
{
    QMutexLocker locker(&m_mutex);
    return m_baudRate;
}

modem3Gnamespace::Modems ATExecutor::model() const
{
    QMutexLocker locker(&m_mutex);
    return m_model;
}

bool ATExecutor::isAcceptablePin(QString const &pin)
{
    static QRegularExpression const digits(QStringLiteral("^[0-9]{4,8}$"));
    return digits.match(pin).hasMatch();
}

QString ATExecutor::maskedCommand(QString const &cmd)
{
    if (!atexecutor::carriesPin(cmd))
        return cmd;
    // "AT+CPIN=" carries secrets in every field; "AT+CLCK=" after its facility and mode.
    bool const unlock = cmd.startsWith(atexecutor::unlockPrefix);
    QString const prefix = unlock ? atexecutor::unlockPrefix : atexecutor::pinCommand;
    QStringList fields = cmd.mid(prefix.size()).split(QLatin1Char(','));
    for (int i = unlock ? 2 : 0; i < fields.size(); ++i)
        fields[i] = atexecutor::masked(fields.at(i));
    return prefix + fields.join(QLatin1Char(','));
}

int ATExecutor::executeAndGetOutput(QString cmd, QString &output, int timeoutMs)
{
    bool const secret = atexecutor::carriesPin(cmd);
    QString const shown = maskedCommand(cmd);
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Execute:" << shown << "timeout:" << timeoutMs;

    int result = ExchangeOk;
    QString port;
    {
        QMutexLocker locker(&m_mutex);
        output.clear();
        port = m_portName;
        QByteArray answer;
        result = transfer(m_portName, (cmd + QChar(13)).toLocal8Bit(), answer, timeoutMs);
        if (result == ExchangeOk) {
            int const zero = answer.indexOf('\0');
            output.append(QString::fromUtf8(zero < 0 ? answer : answer.left(zero)));
            if (!secret)
                LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "output:" << output;
        }
    }
    if (result == ExchangeOk)
        return result;
    char const *failure = result == ExchangeOpenFailed ? "Failed to open port %1"
        : result == ExchangeWriteFailed                ? "Failed on writing port %1"
                                                       : "Failed on reading port %1";
    LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << QString::fromLatin1(failure).arg(port);
    // The command as sent once it went to the line; sent without the lock, so a listener may start the next one.
    emit errorOnCmd(result == ExchangeOpenFailed ? shown : shown + QChar(13), atexecutor::communicationError);
    return result;
}

int ATExecutor::transfer(QString const &portName, QByteArray const &bytes, QByteArray &answer, int timeoutMs)
{
    SerialPort port;
    if (!port.open(portName))
        return ExchangeOpenFailed;
    port.setUartBaudrate(115200);
    port.setUartRts(false);
    int result = ExchangeOk;
    if (!port.write(bytes))
        result = ExchangeWriteFailed;
    else if (!port.readAll(answer, timeoutMs))
        result = ExchangeReadFailed;
    port.close();
    return result;
}

void ATExecutor::pause(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

bool ATExecutor::query(QString const &cmd, QString &output, int timeoutMs)
{
    return executeAndGetOutput(cmd, output, timeoutMs) == ExchangeOk;
}

QString ATExecutor::getFirstLineNotEmpty(QString const &text, QString const &skip)
{
    return atanswers::firstLineNotEmpty(text, skip);
}

bool ATExecutor::enableErrorString()
{
    QString output;
    return query(QStringLiteral("AT+CMEE=2"), output, atexecutor::errorStringTimeoutMs) && atanswers::isOk(output);
}

bool ATExecutor::setPIN(QString &pin)
{
    if (!isAcceptablePin(pin)) {
        atexecutor::refusePin(Q_FUNC_INFO);
        return false;
    }
    QString output;
    return query(atexecutor::pinCommand + QLatin1Char('"') + pin + QLatin1Char('"'), output, atexecutor::shortTimeoutMs)
        && atanswers::isOk(output);
}

ATExecutor::PinAnswer ATExecutor::sendPIN(QString const &pin)
{
    if (!isAcceptablePin(pin)) {
        atexecutor::refusePin(Q_FUNC_INFO);
        return PinNotSent;
    }
    QString output;
    if (!query(atexecutor::pinCommand + QLatin1Char('"') + pin + QLatin1Char('"'), output, atexecutor::shortTimeoutMs))
        return PinUnanswered;
    // An error is looked for first: the SIM's refusal is the answer that must not be missed.
    if (output.contains(QLatin1String("ERROR")))
        return PinRefused;
    return atanswers::isOk(output) ? PinAccepted : PinUnanswered;
}

bool ATExecutor::unlockSIM(QString pin)
{
    if (!isAcceptablePin(pin)) {
        atexecutor::refusePin(Q_FUNC_INFO);
        return false;
    }
    if (pin.size() != 4)
        printAssertMsg("pin.size() == 4", "pin size wrong", __FILE__, __LINE__);
    QString output;
    return query(atexecutor::unlockCommand.arg(pin), output, atexecutor::shortTimeoutMs) && atanswers::isOk(output);
}

bool ATExecutor::getSIMStatus(modem3Gnamespace::SimStatus &status)
{
    QString output;
    if (!query(QStringLiteral("AT+CPIN?"), output, atexecutor::shortTimeoutMs))
        return false;
    status = atanswers::simStatus(output);
    return true;
}

bool ATExecutor::resetModem()
{
    QString output;
    return query(QStringLiteral("AT+CFUN=1,1"), output, atexecutor::resetTimeoutMs);
}

bool ATExecutor::getCurrentPLMN(QString &plmn)
{
    QString output;
    // Long alphanumeric names from now on; a failure here shows in the next answers.
    query(QStringLiteral("AT+COPS=3,0"), output, atexecutor::shortTimeoutMs);
    for (int attempt = 0; attempt < atexecutor::operatorAttempts; ++attempt) {
        if (!query(QStringLiteral("AT+COPS?"), output, atexecutor::shortTimeoutMs))
            continue;
        QString name;
        int incomplete = 0;
        bool const found = atanswers::currentOperator(output, name, incomplete);
        // Each operator line without a name gives the network time to register.
        for (int i = 0; i < incomplete; ++i)
            pause(atexecutor::pauseMs);
        if (found) {
            plmn = name;
            return true;
        }
    }
    return false;
}

bool ATExecutor::getMccAndMnc(QString &mcc, QString &mnc)
{
    QString output;
    if (!query(QStringLiteral("AT+COPS=3,2"), output, atexecutor::shortTimeoutMs))
        return false;
    pause(atexecutor::pauseMs);
    if (!query(QStringLiteral("AT+COPS?"), output, atexecutor::shortTimeoutMs))
        return false;
    return atanswers::mccAndMnc(output, mcc, mnc);
}

bool ATExecutor::getImsi(QString &imsi)
{
    QString output;
    return query(QStringLiteral("AT+CIMI?"), output, atexecutor::shortTimeoutMs) && atanswers::imsi(output, imsi);
}

bool ATExecutor::getImei(QString &imei)
{
    QString output;
    return query(QStringLiteral("AT+CGSN?"), output, atexecutor::shortTimeoutMs) && atanswers::imei(output, imei);
}

bool ATExecutor::getRSSI(int &rssi)
{
    QString output;
    return query(QStringLiteral("AT+CSQ"), output, atexecutor::shortTimeoutMs) && atanswers::rssi(output, rssi);
}

ATExecutor::CregData ATExecutor::getCregData()
{
    CregData data;
    QString output;
    // Location and cell in the answers from now on.
    query(QStringLiteral("AT+CREG=2"), output, atexecutor::shortTimeoutMs);
    if (!query(QStringLiteral("AT+CREG?"), output, atexecutor::shortTimeoutMs))
        return data;
    for (atanswers::CregLine const &line : atanswers::cregLines(output)) {
        data.isRoaming = line.isRoaming;
        LogFormatter(LogLevel::Info).log(Log::Global)
            << Q_FUNC_INFO << "is roaming:" << (data.isRoaming ? "true" : "false");
        if (line.hasLocation) {
            data.locationAreaCode = line.locationAreaCode;
            data.cellId = line.cellId;
            LogFormatter(LogLevel::Info).log(Log::Global)
                << Q_FUNC_INFO << "Location Area Code:" << data.locationAreaCode << "Cell ID:" << data.cellId;
        }
    }
    return data;
}

int ATExecutor::getChanceLeft()
{
    modem3Gnamespace::Modems const family = model();
    QString const cmd = atanswers::chanceLeftCommand(family);
    if (cmd.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "impossible get chance left for this modem";
        return -1;
    }
    QString output;
    if (!query(cmd, output, atexecutor::shortTimeoutMs))
        return -1;
    int chances = -1;
    QString line;
    bool const found = atanswers::chanceLeft(family, output, chances, line);
    if (!line.isEmpty())
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "chance left:" << line;
    return found ? chances : -1;
}

bool ATExecutor::getModemManifacturer(QString &manufacturer)
{
    modem3Gnamespace::Modems const family = model();
    QString output;
    return query(atanswers::manufacturerCommand(family), output, atexecutor::identityTimeoutMs)
        && atanswers::manufacturer(family, output, manufacturer);
}

bool ATExecutor::getModemModel(QString &modemModel)
{
    modem3Gnamespace::Modems const family = model();
    QString output;
    return query(atanswers::modelCommand(family), output, atexecutor::identityTimeoutMs)
        && atanswers::modemModel(family, output, modemModel);
}

bool ATExecutor::getModemFwVersion(QString &version)
{
    modem3Gnamespace::Modems const family = model();
    QString const cmd = atanswers::firmwareCommand(family);
    if (cmd.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "modem FW version not handled";
        return false;
    }
    QString output;
    return query(cmd, output, atexecutor::identityTimeoutMs) && atanswers::firmware(family, output, version);
}
