#include "statistics/MdbDevice.h"

#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "AbstractEvadts.h"
#include "devices/AbstractMachineInterface.h"
#include "payment/Payment.h"

MdbDevice::MdbDevice(AbstractMachineInterface *machineInterface, QObject *parent)
    : EvadtsAuditDevice(machineInterface, parent)
{
}

void MdbDevice::onPaymentRequestEvadtsFile()
{
    // The report object comes with the machine, which exists only after the device.
    if (!evadts() && machineInterface())
        setEvadts(machineInterface()->createEvadts());
    m_passed = 0;
    if (!setupDataBuffer(1, kChunkSize))
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed generating the report !";
}

void MdbDevice::onDataGenerationProgressChanged(bool bTerminated, int length)
{
    EvadtsAuditDevice::onDataGenerationProgressChanged(bTerminated, length);
    Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    char const *buffer = dataBuffer();
    int const available = dataLen();
    if (payment && buffer && available >= m_passed) {
        // The payment copies what it is given.
        payment->passEvadtsDataBuffer(bTerminated, available - m_passed,
            reinterpret_cast<unsigned char *>(const_cast<char *>(buffer + m_passed)));
        m_passed = available;
    }
    if (bTerminated) {
        m_passed = 0;
        releaseDataBuffer();
    }
}
