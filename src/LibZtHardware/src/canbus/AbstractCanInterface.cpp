#include "canbus/AbstractCanInterface.h"

#include "canbus/CanZt.h"
#include "canbus/ZTCanFrame.h"

#include "Log.h"
#include "LogFormatter.h"
#include "System.h"

#include <tuple>

namespace {

RotatingLogFileConfiguration const s_traceConfiguration { 2.5f, 1, false };

constexpr int CommandSetParameter = 3;
constexpr int CommandGetParameter = 4;
constexpr unsigned char FailureParameterMark = 0x80;
constexpr int DataColumnWidth = 40;

QString firstFrameNote(ZTCanFrame const &frame, int command)
{
    return QStringLiteral(" Received by %1 from %2 commandId:%3(%4)")
        .arg(CanZt::Address::toString(frame.destinationAddress()), CanZt::Address::toString(frame.sourceAddress()),
            CanZt::commandCanToString(command), QString::number(command));
}

} // namespace

AbstractCanInterface::AbstractCanInterface(QObject *parent, bool isSimulatedInterface)
    : LogInFile(parent, QString::fromLatin1(TraceFileName), Log::CanBus, s_traceConfiguration)
    , m_isSimulatedInterface(isSimulatedInterface)
{
}

AbstractCanInterface::~AbstractCanInterface() { closeFile(); }

QString AbstractCanInterface::traceLine(CanFrame const &frame, bool incoming, QString const &text)
{
    QString const head = QStringLiteral("%1 |id:0x%2|data(%3):%4")
                             .arg(incoming ? QStringLiteral(">>RX> ") : QStringLiteral(" <TX<<"),
                                 QString::number(frame.id, 16).rightJustified(16, QLatin1Char('0')),
                                 QString::number(frame.data.size()),
                                 frame.dataToString().leftJustified(DataColumnWidth, QLatin1Char(' ')));
    QString note;
    if (frame.id != 0) {
        ZTCanFrame const layout(frame);
        if (layout.isFirstFrame()) {
            int const command = layout.messageCommandInFirstFrame();
            note = firstFrameNote(layout, command);
            // The parameter number sits in data bytes 5 and 6 of a parameter message's first frame; a
            // shorter frame only gets the general note.
            if ((command == CommandSetParameter || command == CommandGetParameter) && frame.data.size() >= 7) {
                auto const high = static_cast<unsigned char>(frame.data.at(5));
                auto const low = static_cast<unsigned char>(frame.data.at(6));
                int const parameter = (int(high) << 8) + low;
                int const shown = high == FailureParameterMark ? int(low) : parameter;
                note += QStringLiteral(":%1(%2)").arg(CanZt::vdbToString(parameter), QString::number(shown));
            }
            note += QStringLiteral(" frame num:1");
        } else {
            note = QStringLiteral(" frame num:%1").arg(layout.frameIndex() + 1);
        }
    }
    return head + QStringLiteral("| %1\r\n").arg(text + note);
}

void AbstractCanInterface::logFrame(CanFrame const &frame, bool incoming, QString text)
{
    logString(traceLine(frame, incoming, text));
}

bool AbstractCanInterface::writeToCan(QList<CanFrame> const &frames)
{
    for (CanFrame const &frame : frames) {
        if (isLogInFile())
            logFrame(frame, false, QStringLiteral("Sending:"));
        if (!writeToCan(frame))
            return false;
    }
    return true;
}

int AbstractCanInterface::traceFile(CanFrame const &frame, bool incoming, QString text)
{
    if (!m_traceFile.isOpen()) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << Q_FUNC_INFO << ": Couldn't write to file" << m_traceFile.fileName() << ", file is not opened";
        return 0;
    }
    qint64 const written = m_traceFile.write(traceLine(frame, incoming, text).toUtf8());
    if (written < 0) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << Q_FUNC_INFO << ": Couldn't write to file" << m_traceFile.fileName();
        return int(written);
    }
    m_traceFile.flush();
    // The trace is a best-effort dump beside the bus: the frame itself has gone out either way.
    std::ignore = System::syncFile(m_traceFile);
    return int(written);
}

void AbstractCanInterface::onFrameReceived(CanFrame frame)
{
    if (CanZt::Address::isReceivedAddressFiltered(ZTCanFrame::destinationAddress(frame)))
        return;
    if (isLogInFile())
        logFrame(frame, true, QStringLiteral("Received:"));
    emit frameReceived(frame);
}
