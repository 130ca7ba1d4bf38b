/*
 * Turns the data fields of a payment system's answers into stored state and signals. The decoders
 * read fixed character positions after a length check and hand the values to setters, which signal
 * only a change. In the other direction, out-of-service and intervention notices meet in
 * updateMachineMode(), which picks one mode from both. Inquiry results are passed on at each
 * answer, whether or not they equal the last one.
 */
#include "payment/devices/CciCsiDevice.h"

#include "LogFormatter.h"
#include "payment/Payment.h"
#include "payment/protocol/ccicsi/CciCsiUtils.h"

namespace {

// The value of one ASCII digit; any other character reads as 0.
int digitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The decimal value of a field of digits; a field that is not a number reads as 0.
int decimalValue(QByteArray const &digits)
{
    if (digits.isEmpty())
        return 0;
    // "000150" builds up to 150. The callers pass at most six characters, so the largest result,
    // 999999, fits an int.
    int value = 0;
    for (char const c : digits) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The data as the device's special values are compared: up to its end or its first zero byte.
QByteArray untilZero(QByteArray const &data)
{
    int const zero = data.indexOf('\0');
    return zero < 0 ? data : data.left(zero);
}

} // namespace

CciCsiDevice::CciCsiDevice(QObject *parent)
    : AbstractPaymentDevice(PaymentDevice::TypeCciCsi, parent)
{
    deviceName = Payment::coinDeviceName;
}

CciCsiDevice::~CciCsiDevice() = default;

void CciCsiDevice::setDeviceState(CciCsiDevice::DeviceState state)
{
    if (m_deviceState.exchange(state) != state)
        emit deviceStateChanged();
}

void CciCsiDevice::setInquiryTimeout(int timeout)
{
    if (m_inquiryTimeout.exchange(timeout) == timeout)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "TO_PS received: " << timeout;
    emit inquiryTimeoutChanged(timeout);
}

void CciCsiDevice::setCurrentItemPrice(int price)
{
    if (m_currentItemPrice.exchange(price) != price)
        emit currentItemPriceChanged(price);
}

void CciCsiDevice::setWaitingForInquiryAnswer(bool waiting)
{
    if (m_waitingForInquiryAnswer.exchange(waiting) != waiting)
        emit waitingForInquiryAnswerChanged();
}

bool CciCsiDevice::checkFlag(CciCsiDevice::DeviceFlags flags) const
{
    // With flags 0x05 stored, asking for 0x04 gives true, and asking for 0x06 gives false because
    // bit 0x02 is missing.
    quint32 const mask = quint32(int(flags)) & 0xFF;
    quint32 const current = m_flags;
    if (mask == 0)
        return current == 0;
    return (current & mask) == mask;
}

QString CciCsiDevice::softwareVersion() const
{
    std::lock_guard<std::mutex> const guard(m_softwareVersionLock);
    return m_softwareVersion;
}

void CciCsiDevice::decodeStatusInformation(QByteArray data)
{
    if (data.size() < 3) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Status field too short, length" << data.size();
        return;
    }
    setDeviceState(CciCsiDevice::DeviceState(digitValue(data.at(0))));
    decodeIfStatFlags(quint8(data.at(1)));
    int const timeoutCharacter = quint8(data.at(2));
    // The character's distance from '0' counts seconds, with 5500 ms as the floor: '8' gives 8000,
    // '3' would give 3000 and is raised to 5500, and 'A' (0x41) gives 17000. Characters below '0'
    // keep the floor.
    int timeout = 5500;
    if (timeoutCharacter > 0x2F)
        timeout = qMax(5500, (timeoutCharacter - 0x30) * 1000);
    setInquiryTimeout(timeout);
}

void CciCsiDevice::decodeIfStatFlags(quint8 flags)
{
    quint32 const previous = m_flags;
    // Only the low byte is replaced. An answer that repeats the same flags ends below without log
    // lines or signals.
    quint32 const updated = (previous & ~quint32(0xFF)) | flags;
    if (updated == previous)
        return;
    m_flags = updated;
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Flags updated:";
    struct Label
    {
        DeviceFlag flag;
        char const *text;
    };
    static Label const labels[]
        = { { DeviceFlagFree, "- Free: " }, { DeviceFlagService, "- Service: " }, { DeviceFlagAbGeld, "- AbGeld: " },
              { DeviceFlagJustReset, "- JustReset: " }, { DeviceFlagCreditHidden, "- CreditHidden: " } };
    for (Label const &label : labels)
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << label.text << bool(updated & label.flag);
    emit flagsChanged();
    // Called after the emission rather than connected to it, so that every listener, on any thread, gets
    // flagsChanged() before the three signals that mirror its bits.
    emitFlagSignals(updated);
}

void CciCsiDevice::emitFlagSignals(quint32 current)
{
    // The masked bit converts to bool, so any non-zero result is sent as true. All three signals
    // go out whenever the flag byte changes, also for a bit that kept its value, so listeners must
    // accept repeats.
    emit exactChangeModeChanged(current & DeviceFlagAbGeld);
    emit serviceModeRequestedByDeviceChanged(current & DeviceFlagService);
    emit freeVendFlagChanged(current & DeviceFlagFree);
}

void CciCsiDevice::decodeIdentificationData(QByteArray data)
{
    if (data.size() < 6) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Identification field too short, length" << data.size();
        return;
    }
    m_identificationCode = quint8(data.at(0));
    // High byte first: 0x12 and 0x34 give 0x1234. Each char goes through quint8 because a signed
    // char of 0x80 or more would otherwise spread its sign over the upper bits.
    m_identificationNumber = quint16((quint8(data.at(1)) << 8) | quint8(data.at(2)));
    // "%1.%2.%3" filled in one pass, so that a '%' among the characters is kept as it is.
    QString version = QStringLiteral("%1.%2.%3")
                          .arg(QString(QLatin1Char(data.at(3))), QString(QLatin1Char(data.at(4))),
                              QString(QLatin1Char(data.at(5))));
    // The text is built before the lock is taken, so that readers wait only for the move.
    std::lock_guard<std::mutex> const guard(m_softwareVersionLock);
    m_softwareVersion = std::move(version);
}

void CciCsiDevice::decodeCredit(QByteArray data)
{
    // The special values are compared before the length check, since they have six characters and
    // the check asks for seven; the other order would refuse them as too short. Neither of them
    // touches the stored credit.
    QByteArray const text = untilZero(data);
    if (text == "FFFFFB") {
        emit freeVendFlagChanged(true);
        return;
    }
    if (text == "FFFFFC") {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << "Exec value incorrect, bug or transmission flaw? Not updating credit";
        return;
    }
    if (data.size() < 7) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Credit field too short, length" << data.size();
        return;
    }
    // The seventh character holds the decimals and the first six the amount: "0001502" sets 2
    // decimals and a credit of 150.
    setDecimals(digitValue(data.at(6)));
    int const newCredit = decimalValue(data.left(6));
    if (newCredit != credit(-1))
        setCredit(newCredit, -1, true);
}

int CciCsiDevice::decodePrice(QByteArray data)
{
    if (data.size() < 6) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Price field too short, length" << data.size();
        return -1;
    }
    QByteArray const price = data.left(6);
    // These codes must be caught before decimalValue(), which reads any non-number as 0 and would
    // turn a refused price into a price of 0.
    if (price == "FFFFFF" || price == "FFFFFC" || price == "FFFFFD" || price == "FFFFFE") {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Last price index was not handled by device, reason: "
            << CciCsi::utils::getCreditFailureReasonMessage(price);
        return -1;
    }
    return decimalValue(price);
}

void CciCsiDevice::decodeCurrentItemPrice(QByteArray data)
{
    // Checked here as well, because decodePrice() answers -1 for a short field and that would
    // replace the stored price. A refusal code in a field of full length does store -1.
    if (data.size() < 6) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Price field too short, length" << data.size();
        return;
    }
    setCurrentItemPrice(decodePrice(data));
}

void CciCsiDevice::handleInquiryResult(QByteArray data)
{
    if (data.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Empty inquiry answer, read as refused";
    }
    // '1' to '9' accept the vend; '0' and characters that are not digits refuse it. The empty test
    // comes first because at(0) needs at least one byte.
    bool const result = !data.isEmpty() && digitValue(data.at(0)) != 0;
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Result: " << result;
    // The waiting state ends before the answer is announced, so that a directly connected slot of
    // inquiryAnswerReceived can already read it as false.
    if (m_waitingForInquiryAnswer.exchange(false))
        emit waitingForInquiryAnswerChanged();
    emit inquiryAnswerReceived(result);
}

void CciCsiDevice::onOutOfServiceChanged(bool value)
{
    if (m_outOfService.exchange(value) == value)
        return;
    updateMachineMode();
}

// Uses the signal of a real answer, so listeners handle a failed authorization just like a refusal
// by the device.
void CciCsiDevice::emitVendAuthorizedFailed() { emit inquiryAnswerReceived(false); }

void CciCsiDevice::onNotifyTechIntervention(bool active)
{
    if (m_techIntervention.exchange(active) == active)
        return;
    // The mode is updated before the price alignment is requested, so a directly connected slot
    // finds the intervention mode already left. The request goes out at the end of an
    // intervention, not at its start.
    updateMachineMode();
    if (!active)
        emit requestPriceAlignment();
}

void CciCsiDevice::updateMachineMode()
{
    bool const techIntervention = m_techIntervention;
    bool const outOfService = m_outOfService;
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "current MachineMode: " << int(m_machineMode.load()) << " techInterventionInProgress "
        << techIntervention << " outOfService " << outOfService;
    // An intervention outranks out of service: with both set the mode is
    // MachineModeTechIntervention, and when the intervention ends it becomes
    // MachineModeOutOfService, not normal.
    if (techIntervention)
        setMachineMode(MachineModeTechIntervention);
    else if (outOfService)
        setMachineMode(MachineModeOutOfService);
    else
        setMachineMode(MachineModeNormal);
}

void CciCsiDevice::setMachineMode(CciCsiDevice::MachineMode mode)
{
    // The compiler prints the parameter without its class.
    static char const signature[] = "void CciCsiDevice::setMachineMode(CciCsiDevice::MachineMode)";
    LogFormatter(LogLevel::Debug).log(Log::Payment) << signature << "currentMode " << int(m_machineMode.load());
    if (m_machineMode.exchange(mode) == mode)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Payment) << signature << "newMode " << int(mode);
    emit machineModeChanged();
}

void CciCsiDevice::onSetCredit(int credit)
{
    // Only a credit of 0 is passed on as a reset; other amounts cause no signal here.
    if (credit == 0)
        emit sendCreditReset();
}
