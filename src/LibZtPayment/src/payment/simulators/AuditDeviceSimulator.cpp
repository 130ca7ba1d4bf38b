#include "payment/simulators/AuditDeviceSimulator.h"

#include "payment/protocol/mdb/Mdb.h"

#include "Log.h"
#include "LogFormatter.h"

AuditDeviceSimulator::AuditDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
    , m_device(this)
{
    m_device.setManufacturerCode(QStringLiteral("KST"));
    m_device.setSerialNumber(QStringLiteral("CGKST000SIMU"));
    m_device.setModelNumber(QStringLiteral("SimulatedKesto"));
}

void AuditDeviceSimulator::onSimulateCommTimeout(int) { }

bool AuditDeviceSimulator::onHandleCommand(MdbMessage frame, bool *ok)
{
    *ok = true;
    if (frame.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "got 0 length message !";
        return false;
    }
    switch (frame.first().data & 0x07) {
    case 0:
        return handleResetCommand(frame);
    case 1:
        return handleSetupCommand(frame);
    case 2:
        return handlePollCommand(frame);
    case 7:
        return handleExpansionCommand(frame);
    default:
        return false;
    }
}

bool AuditDeviceSimulator::handleResetCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    // The one-byte message 0x00 followed by its checksum.
    pendingAnswer().append(MdbByte(false, 0x00));
    pendingAnswer().append(MdbByte(true, 0x00));
    return true;
}

bool AuditDeviceSimulator::handleSetupCommand(MdbMessage const &frame)
{
    if (frame.size() < 4)
        return false;
    MdbMessage &answer = pendingAnswer();
    Mdb::msgAppendByte(answer, 0x01);
    Mdb::msgAppendByte(answer, static_cast<quint8>(m_featureLevel));
    Mdb::msgAppendUint16(answer, static_cast<quint16>(m_maxResponseTime));
    return true;
}

bool AuditDeviceSimulator::handlePollCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    appendAnswer(0x00);
    return true;
}

bool AuditDeviceSimulator::handleExpansionCommand(MdbMessage const &frame)
{
    if (frame.size() < 3)
        return false;
    if (frame.at(1).data != 0x00)
        return true;
    appendAnswer(0x06);
    appendStringFixedSize(m_device.manufacturerCode(), 3);
    appendStringFixedSize(m_device.serialNumber(), 12);
    appendStringFixedSize(m_device.modelNumber(), 12);
    for (int n = 0; n < 6; ++n)
        appendAnswer(0x00);
    return true;
}

void AuditDeviceSimulator::appendStringFixedSize(QString const &text, int size)
{
    QByteArray const bytes = text.toLatin1();
    for (int n = 0; n < size; ++n)
        appendAnswer(n < bytes.size() ? static_cast<quint8>(bytes.at(n)) : 0x00);
}
