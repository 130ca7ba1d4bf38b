#include "touchsimulator/EventRecorder.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "System.h"
#include "canbus/CanZt.h"
#include "machine/LocalClock.h"

#include <QDir>
#include <QElapsedTimer>

#include <cmath>
#include <cstdlib>

namespace gui {

namespace eventrecorder {

// Monotonic, so that a change of the time of day does not bend the delays.
class DefaultTimerProvider : public EventRecorder::TimerProvider
{
public:
    void restart() override { m_timer.restart(); }
    int elapsed() const override { return m_timer.isValid() ? static_cast<int>(m_timer.elapsed()) : 0; }

private:
    QElapsedTimer m_timer;
};

class DefaultPathProvider : public EventRecorder::PathProvider
{
public:
    DefaultPathProvider()
    {
        QString const folder = scriptsFolder();
        if (!folder.isEmpty() && !QDir(folder).exists()) {
            // A failure shows when the recording file is opened.
            QDir().mkpath(folder);
            System::syncFileSystem();
        }
    }

    QFileInfo recordingFile() override
    {
        QString folder = scriptsFolder();
        while (folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        QString const model = gHardwareEnv ? gHardwareEnv->modelName() : QString();
        return QFileInfo(folder + QLatin1Char('/') + QStringLiteral("Test") + model + QLatin1Char('-')
            + LocalClock::now().toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss")) + QStringLiteral(".txt"));
    }

private:
    static QString scriptsFolder() { return path ? path->simulatorScriptsPath() : QString(); }
};

QString actionWord(EventSimulator::SubCommand subCommand)
{
    switch (subCommand) {
    case EventSimulator::Click:
        return QStringLiteral("Click");
    case EventSimulator::Press:
        return QStringLiteral("Pressed");
    case EventSimulator::Release:
        return QStringLiteral("Release");
    default:
        return QString();
    }
}

int signDescriptor(int dx, int dy)
{
    if (dx < 0 && dy < 0)
        return EventSimulator::BothNegative;
    if (dx < 0)
        return EventSimulator::NegativeX;
    if (dy < 0)
        return EventSimulator::NegativeY;
    return EventSimulator::NoneNegative;
}

} // namespace eventrecorder

EventRecorder::TimerProvider::~TimerProvider() = default;

EventRecorder::PathProvider::~PathProvider() = default;

EventRecorder::EventRecorder(
    std::shared_ptr<TimerProvider> timerProvider, std::shared_ptr<PathProvider> pathProvider, QObject *parent)
    : core::AbstractEventRecorder(parent)
    , m_timerProvider(std::move(timerProvider))
    , m_pathProvider(std::move(pathProvider))
{
}

EventRecorder::EventRecorder(QObject *parent)
    : EventRecorder(std::make_shared<eventrecorder::DefaultTimerProvider>(),
        std::make_shared<eventrecorder::DefaultPathProvider>(), parent)
{
}

EventRecorder::~EventRecorder() = default;

void EventRecorder::startRecording()
{
    if (m_recording) {
        LogFormatter(LogLevel::Warning).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO << QStringLiteral(": Recording already running, file : ") + m_outputFile.fileName();
        return;
    }
    QFileInfo const file = m_pathProvider->recordingFile();
    m_outputFile.setFileName(file.filePath());
    if (!m_outputFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        // Recording into a file that is not there would lose every touch.
        LogFormatter(LogLevel::Error).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO
            << QStringLiteral(": Cannot open recording file : ") + file.filePath() + QStringLiteral(" : ")
                + m_outputFile.errorString();
        return;
    }
    m_outputStream.setDevice(&m_outputFile);
    m_recording = true;
    emit isRecordingChanged();

    writeLine(QStringLiteral("; TO BE RENAMED IN Test.txt"));
    writeLine(QStringLiteral("* * %1 \"RezOriVovovoSimulator script version %2\"")
                  .arg(QString(EventSimulator::SimulationPrintCommand), file.fileName()));
    writeLine(QStringLiteral("* * %1 \"Test cycle START\"").arg(QString(EventSimulator::SimulationPrintCommand)));
    writeDelay(500);
    LogFormatter(LogLevel::Info).log(Log::EventSimulation).noquote()
        << Q_FUNC_INFO << QStringLiteral("Recording started, file : ") + file.filePath();
    m_timerProvider->restart();
}

void EventRecorder::stopRecording()
{
    if (!m_recording)
        return;
    m_outputStream.setDevice(nullptr);
    m_outputFile.close();
    m_recording = false;
    emit isRecordingChanged();
    LogFormatter(LogLevel::Info).log(Log::EventSimulation).noquote()
        << Q_FUNC_INFO << QStringLiteral("Recording ended");
}

void EventRecorder::setExitAreaSize(int width, int height)
{
    m_exitWidth = width;
    m_exitHeight = height;
}

void EventRecorder::handleMousePress(int x, int y)
{
    m_pressX = x;
    m_pressY = y;
    m_delaySincePreviousPress = m_timerProvider->elapsed();
    m_timerProvider->restart();
}

void EventRecorder::handleMouseRelease(int x, int y)
{
    // The file is closed outside a recording.
    if (!m_recording)
        return;
    writeDelay(m_delaySincePreviousPress);
    if (checkEventInExitArea(x, y))
        return;
    int const held = m_timerProvider->elapsed();
    int const dx = x - m_pressX;
    int const dy = y - m_pressY;
    auto const distance = static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    if (distance > DragDistance) {
        writeTouchEvent(EventSimulator::Press, m_pressX, m_pressY);
        writeTouchEvent(EventSimulator::DragAndDrop, dx, dy);
        writeDelay(held);
    } else if (held >= LongPressMs) {
        writeTouchEvent(EventSimulator::Press, m_pressX, m_pressY);
        writeDelay(held);
        writeTouchEvent(EventSimulator::Release, x, y);
    } else {
        writeTouchEvent(EventSimulator::Click, m_pressX, m_pressY);
    }
}

void EventRecorder::writeTouchEvent(EventSimulator::SubCommand subCommand, int first, int second)
{
    QString const prefix = QStringLiteral("0x%1 0x%2 %3 ")
                               .arg(QString::number(EventSimulator::TouchSimulatorCanAddress, 16).toUpper(),
                                   QString::number(CanZt::Address::cpuBoard(), 16).toUpper(),
                                   QString(EventSimulator::SimulationTouchCommand));
    QString const print = QStringLiteral("* * %1 \"").arg(QString(EventSimulator::SimulationPrintCommand));
    if (subCommand == EventSimulator::DragAndDrop) {
        int const sign = eventrecorder::signDescriptor(first, second);
        writeLine(print + QStringLiteral("Drag and drop X:%1 Y:%2\"").arg(first).arg(second));
        writeLine(prefix
            + QStringLiteral("%1 %2 %3 %4")
                  .arg(static_cast<int>(subCommand))
                  .arg(std::abs(first))
                  .arg(std::abs(second))
                  .arg(sign));
        LogFormatter(LogLevel::Info).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Wrote Drag and drop on X:%1 Y:%2 Sign : %3")
                   .arg(std::abs(first))
                   .arg(std::abs(second))
                   .arg(sign);
        return;
    }
    QString const word = eventrecorder::actionWord(subCommand);
    QString const action = word + QStringLiteral(" on X:%1 Y:%2").arg(first).arg(second);
    writeLine(print + action + QLatin1Char('"'));
    writeLine(prefix + QStringLiteral("%1 %2 %3 0").arg(static_cast<int>(subCommand)).arg(first).arg(second));
    LogFormatter(LogLevel::Info).log(Log::EventSimulation).noquote()
        << Q_FUNC_INFO << QStringLiteral("Wrote ") + action;
}

void EventRecorder::writeDelay(int milliseconds)
{
    writeLine(QStringLiteral("* * %1 %2").arg(QString(EventSimulator::SimulationDelayCommand)).arg(milliseconds));
}

bool EventRecorder::checkEventInExitArea(int x, int y) const { return x <= m_exitWidth && y <= m_exitHeight; }

void EventRecorder::writeLine(QString const &line)
{
    if (!m_outputStream.device())
        return;
    // Flushed per line, so the file is whole up to its last line at all times.
    m_outputStream << line << Qt::endl;
}

} // namespace gui
