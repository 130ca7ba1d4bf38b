#include "statistics/MdbDevice.h"

#include "AbstractEvadts.h"
#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "devices/AbstractMachineInterface.h"
#include "payment/Payment.h"

#include <QThread>

namespace mdbdevice {

Payment *currentPayment() { return gCoreEnv ? gCoreEnv->payment() : nullptr; }

} // namespace mdbdevice

MdbDevice::MdbDevice(AbstractMachineInterface *machineInterface, QObject *parent)
    : EvadtsAuditDevice(machineInterface, parent)
{
}

MdbDevice::~MdbDevice()
{
    AbstractEvadts *own = evadts();
    if (!own)
        return;
    disconnectFromEvadts();
    unlockEvadts();
    setEvadts(nullptr);
    // A running thread deletes its object itself; a stopped one no longer deletes anything.
    QThread *thread = own->thread();
    if (!thread || thread == QThread::currentThread() || !thread->isRunning())
        delete own;
    else
        own->deleteLater();
}

void MdbDevice::onPaymentRequestEvadtsFile()
{
    // The report object comes with the machine, which exists only after the device.
    if (!evadts() && machineInterface())
        setEvadts(machineInterface()->createEvadts());
    if (dataBuffer()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "data buffer is already set !";
        // A buffer left without a read-out going on would refuse every later request.
        if (!evadts() || evadts()->owner() != this)
            releaseDataBuffer();
        answerNothing();
        return;
    }
    m_passed = 0;
    if (!setupDataBuffer(1, kChunkSize)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed generating the report !";
        answerNothing();
    }
}

void MdbDevice::answerNothing()
{
    if (Payment *payment = mdbdevice::currentPayment())
        payment->passEvadtsDataBuffer(true, 0, nullptr);
}

void MdbDevice::onDataGenerationProgressChanged(bool bTerminated, int length)
{
    EvadtsAuditDevice::onDataGenerationProgressChanged(bTerminated, length);
    char const *buffer = dataBuffer();
    int const available = buffer ? dataLen() : m_passed;
    int const fresh = qMax(0, available - m_passed);
    // The payment copies what it is given, the bytes beyond those it already has.
    if (Payment *payment = mdbdevice::currentPayment())
        payment->passEvadtsDataBuffer(bTerminated, fresh,
            fresh > 0 ? reinterpret_cast<unsigned char *>(const_cast<char *>(buffer + m_passed)) : nullptr);
    m_passed = qMax(m_passed, available);
    if (bTerminated) {
        m_passed = 0;
        if (dataBuffer())
            releaseDataBuffer();
    }
}
