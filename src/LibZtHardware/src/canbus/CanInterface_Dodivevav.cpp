/*
 * Carries CAN frames over a channel of the Dodivevav client. Outgoing frames are encoded to bytes
 * and written to the client; incoming bytes arrive through its newDataOnCanBus signal, pass
 * through the decoder and wait in m_pendingFrames until they are handed to onFrameReceived(). The
 * client is held by a QPointer, so each operation first checks that it still exists.
 */
#include "canbus/CanInterface_Dodivevav.h"

#include "canbus/CanHardwareEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "dodivevav/Dodivevav.h"

#include <QMetaObject>

#include <cstdlib>

CanInterface_Dodivevav::CanInterface_Dodivevav(QObject *parent)
    : CanInterface_Dodivevav(CanZt::HardwareEnvironmentAccess::dodivevav(), parent)
{
}

CanInterface_Dodivevav::CanInterface_Dodivevav(Dodivevav *dodivevav, QObject *parent)
    : AbstractCanInterface(parent, false)
    , m_pDodivevav(dodivevav)
{
    if (m_pDodivevav)
        connect(m_pDodivevav.data(), &Dodivevav::newDataOnCanBus, this, &CanInterface_Dodivevav::readFromCan);
}

CanInterface_Dodivevav::~CanInterface_Dodivevav()
{
    // Tested here as well because closeInterface() would log an error for a client that is already
    // gone.
    if (m_pDodivevav)
        closeInterface();
}

unsigned int CanInterface_Dodivevav::swap(unsigned int value)
{
    // Reverses the byte order: 0x11223344 becomes 0x44332211.
    return ((value & 0xFFu) << 24) | ((value & 0xFF00u) << 8) | ((value >> 8) & 0xFF00u) | (value >> 24);
}

bool CanInterface_Dodivevav::hasDodivevav(char const *context) const
{
    if (m_pDodivevav)
        return true;
    LogFormatter(LogLevel::Error).log(Log::CanBus) << context << "dodivevav pointer incorrect";
    return false;
}

bool CanInterface_Dodivevav::openInterface(QString const &)
{
    if (!hasDodivevav(Q_FUNC_INFO))
        return false;
    if (m_pDodivevav->isOpen(Dodivevav::InterfaceCanBus)) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << "dodivevav CAN bus channel already opened";
        return false;
    }
    // Leftovers of an earlier session would be taken for the start of the first new frame.
    m_decoder.clear();
    m_pendingFrames.clear();
    // With AutoConnection the call is queued when the client lives in another thread. A true
    // result therefore means the request was passed on, and isOpen() may still be false right
    // afterwards.
    QMetaObject::invokeMethod(m_pDodivevav.data(), "setEnabled", Qt::AutoConnection,
        Q_ARG(Dodivevav::Interface, Dodivevav::InterfaceCanBus), Q_ARG(bool, true));
    return true;
}

bool CanInterface_Dodivevav::closeInterface()
{
    if (!hasDodivevav(Q_FUNC_INFO) || !m_pDodivevav->isOpen(Dodivevav::InterfaceCanBus))
        return false;
    QMetaObject::invokeMethod(m_pDodivevav.data(), "setEnabled", Qt::AutoConnection,
        Q_ARG(Dodivevav::Interface, Dodivevav::InterfaceCanBus), Q_ARG(bool, false));
    return true;
}

bool CanInterface_Dodivevav::isOpen() const
{
    return hasDodivevav(Q_FUNC_INFO) && m_pDodivevav->isOpen(Dodivevav::InterfaceCanBus);
}

bool CanInterface_Dodivevav::writeToCan(CanFrame const &frame)
{
#if defined(OS_WINDOWS)
    Q_UNUSED(frame)
    printReleaseAssertMsg("false", "Canbus dodivevav interface is not supported under windows", __FILE__, __LINE__);
    std::exit(1);
#else
    if (!hasDodivevav(Q_FUNC_INFO))
        return false;
    if (frame.data.size() > CanFrame::MaxDataSize) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << ": A CAN frame holds at most 8 data bytes, not" << frame.data.size();
        return false;
    }
    QByteArray const bytes = CanDodivevavStreamDecoder::encode(frame);
    // A partial write counts as a failure.
    return m_pDodivevav->write(Dodivevav::InterfaceCanBus, bytes) == bytes.size();
#endif
}

void CanInterface_Dodivevav::readFromCan(QByteArray const &data)
{
    m_pendingFrames.append(m_decoder.decode(data, Q_FUNC_INFO));
    // Handed on oldest first, also when a listener's nested event loop brings a delivery in between; a
    // listener may also delete the interface (the bus changing interfaces).
    QPointer<CanInterface_Dodivevav> const self(this);
    // self is tested first because m_pendingFrames is gone once the interface is deleted.
    // takeFirst() removes the frame before the listener runs, so a nested call goes on with the
    // next frame and repeats none.
    while (self && !m_pendingFrames.isEmpty())
        onFrameReceived(m_pendingFrames.takeFirst());
}
