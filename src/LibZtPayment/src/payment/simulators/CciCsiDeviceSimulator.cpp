#include "payment/simulators/CciCsiDeviceSimulator.h"

#include "payment/protocol/ccicsi/CciCsiUtils.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {

// The data of the fixed answers.
QByteArray const s_status { "1\x9C?0" };
QByteArray const s_identification { "20012"
                                    "3\x83"
                                    "4" };
QByteArray const s_creditOdd { "0001002" };
QByteArray const s_creditEven { "FFFFFF2" };
QByteArray const s_inquiry { "1" };
QByteArray const s_machineMode { "0\x80" };

// The product number of a credit or price request: its first three data characters.
int productNumber(QByteArray const &requestData)
{
    bool ok = false;
    int const number = requestData.left(3).toInt(&ok);
    return ok ? number : 0;
}

} // namespace

CciCsiDeviceSimulator::CciCsiDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
    // A child, so that it moves with the simulator to the line's thread.
    , m_device(this)
{
    setDeviceName(QStringLiteral("CCI-SIM"));
}

QByteArray CciCsiDeviceSimulator::forgeSlaveCommand(QByteArray bytes) { return bytes.prepend(Ack); }

QByteArray CciCsiDeviceSimulator::frame(char letter, QByteArray const &data)
{
    QByteArray const body = QByteArray(1, letter) + data + QByteArray(1, Etx);
    return QByteArray(1, Stx) + body + CciCsi::utils::createChecksum(body) + QByteArray(1, Etb);
}

void CciCsiDeviceSimulator::handleRawBytes(QByteArray const &bytes)
{
    if (bytes.size() == 1 && bytes.at(0) == Ack)
        return;
    int const stx = bytes.isEmpty() ? -1 : (bytes.at(0) == Stx ? 0 : (bytes.size() > 1 && bytes.at(1) == Stx ? 1 : -1));
    // A frame needs its command letter after STX.
    if (stx < 0 || stx + 1 >= bytes.size()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "void CciCsiDeviceSimulator::handleRawBytes(const QByteArray&)"
            << "Invalid data received";
        return;
    }
    char const letter = bytes.at(stx + 1);
    QByteArray const data = bytes.mid(stx + 2);
    switch (letter) {
    case 'S':
        emit bytesFromDevice(forgeSlaveCommand(frame(letter, s_status)));
        break;
    case 'X':
        emit bytesFromDevice(forgeSlaveCommand(frame(letter, s_identification)));
        break;
    case 'C':
        emit bytesFromDevice(
            forgeSlaveCommand(frame(letter, productNumber(data) % 2 != 0 ? s_creditOdd : s_creditEven)));
        break;
    case 'I':
        emit bytesFromDevice(forgeSlaveCommand(frame(letter, s_inquiry)));
        break;
    case 'M':
        emit bytesFromDevice(forgeSlaveCommand(frame(letter, s_machineMode)));
        break;
    case 'V':
        emit bytesFromDevice(QByteArray(1, Ack));
        break;
    default:
        // Not a request this device answers.
        break;
    }
}

void CciCsiDeviceSimulator::onSimulateCommTimeout(int) { }

bool CciCsiDeviceSimulator::onHandleCommand(MdbMessage, bool *) { return true; }
