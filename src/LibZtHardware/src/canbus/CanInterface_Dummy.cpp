/*
 * Stands in for a real bus: it remembers the frames written, optionally traces them to a file, and
 * feeds made-up frames back through onFrameReceived(). Each write restarts a timer while
 * simulation is enabled, and its timeout builds a reply to the last first frame sent. Nothing
 * comes in while simulation is disabled.
 */
#include "canbus/CanInterface_Dummy.h"

#include "canbus/ZTCanFrame.h"

CanInterface_Dummy::CanInterface_Dummy(QObject *parent, bool traceToFile)
    : AbstractCanInterface(parent, true)
    , m_traceToFile(traceToFile)
{
    // start() on a running timer begins the delay again, so a burst of frames gets one reply,
    // after its last frame.
    m_replyTimer.setSingleShot(true);
    m_replyTimer.setInterval(ReplyDelay);
    connect(&m_replyTimer, &QTimer::timeout, this, [this] { simulateIncomingFrameFromLastFirstFrameSent(); });
}

CanInterface_Dummy::~CanInterface_Dummy() { m_replyTimer.stop(); }

bool CanInterface_Dummy::openInterface(QString const &name)
{
    // Without tracing there is nothing to open, and the name is ignored.
    if (!m_traceToFile)
        return true;
    m_interfaceName = name;
    if (m_traceFile.isOpen())
        m_traceFile.close();
    m_traceFile.setFileName(name);
    // Unbuffered: every line is flushed and synced at once anyway, and a failed write shows in its result.
    return m_traceFile.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered);
}

bool CanInterface_Dummy::closeInterface()
{
    m_traceFile.close();
    return true;
}

bool CanInterface_Dummy::isOpen() const { return m_traceToFile ? m_traceFile.isOpen() : true; }

bool CanInterface_Dummy::writeToCan(CanFrame const &frame)
{
    m_lastSentFrame = frame;
    // Kept apart from m_lastSentFrame because only a first frame carries the command that the
    // reply has to quote.
    if (ZTCanFrame::isFirstFrame(frame))
        m_lastFirstFrameSent = frame;
    bool written = true;
    if (m_traceToFile)
        written = traceFile(frame, false, QStringLiteral("->Simulated Send")) >= 0;
    emit frameSent();
    if (m_simulationEnabled)
        m_replyTimer.start();
    return written;
}

void CanInterface_Dummy::simulateIncomingFrameFromLastSent()
{
    if (m_simulationEnabled)
        onFrameReceived(m_lastSentFrame);
}

void CanInterface_Dummy::simulateIncomingFrameFromLastFirstFrameSent(int command)
{
    // Empty as long as no first frame has been written.
    if (m_lastFirstFrameSent.data.isEmpty())
        return;
    ZTCanFrame const last(m_lastFirstFrameSent);
    int const lastCommand = last.messageCommandInFirstFrame();

    ZTCanFrame reply;
    reply.setFrameIndex(0);
    // The addresses are swapped, so the reply seems to come from the board the message went to.
    reply.setSourceAddress(last.destinationAddress());
    reply.setDestinationAddress(last.sourceAddress());
    reply.data = QByteArray(1, char(ZTCanFrame::StartMark));
    // Both commands go high byte first, then the XOR of all bytes so far. Answering command 0x0123
    // with command 1 gives the start mark, 00 01 01 23 and the checksum.
    reply.data.append(char((command >> 8) & 0xFF));
    reply.data.append(char(command & 0xFF));
    reply.data.append(char((lastCommand >> 8) & 0xFF));
    reply.data.append(char(lastCommand & 0xFF));
    char checksum = 0;
    for (char const byte : qAsConst(reply.data))
        checksum ^= byte;
    reply.data.append(checksum);

    // Acknowledgements and refusals get no reply themselves.
    if (lastCommand != ZTCanFrame::CommandAck && lastCommand != ZTCanFrame::CommandNack && m_simulationEnabled)
        onFrameReceived(reply);
}

void CanInterface_Dummy::simulateIncomingFrame(CanFrame const &frame)
{
    if (m_simulationEnabled)
        onFrameReceived(frame);
}
