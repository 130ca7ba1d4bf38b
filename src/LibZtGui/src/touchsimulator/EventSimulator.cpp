#include "touchsimulator/EventSimulator.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "Path.h"
#include "TimerScale.h"
#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanMessage.h"
#include "canbus/CanProtocol_Test.h"
#include "canbus/CanZt.h"
#include "guienvironment/GuiEnvironment.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTime>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <tuple>

#include <unistd.h>

// The window-system mouse entry of QtGui, as the framework's own test library declares it: the event is
// delivered at once and passes the application's event filters like real input.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, QPointF const &local, QPointF const &global,
    Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace eventsimulator {

constexpr int MoveStep = 20;
constexpr int MoveTickMs = 50;
constexpr int HopperPeriodMs = 500;
constexpr int RandomAreaWidth = 800;
constexpr int RandomAreaHeight = 480;
constexpr int RandomTimeClickX = 200;
constexpr int RandomTimeClickY = 200;

QString const ShellProgram = QStringLiteral("/bin/sh");

QString shellScriptPath()
{
    return Path::instance()->canTestPath() + QStringLiteral("test.sh");
}

QString simulationLogPath()
{
    return Path::instance()->canTestPath() + QStringLiteral("test.dat");
}

// The rest of the line after the keyword and the character that follows it.
QString afterKeyword(QString const &line, int index, QString const &keyword)
{
    return line.mid(index + keyword.size() + 1);
}

int toNumber(QString const &text)
{
    bool ok = false;
    int const value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace eventsimulator

QString const EventSimulator::SimulationPrintCommand = QStringLiteral("PRINT");
QString const EventSimulator::SimulationDelayCommand = QStringLiteral("DELAY");
QString const EventSimulator::SimulationTouchCommand = QStringLiteral("TS_SIMULATE_TOUCH_EVENT");

EventSimulator::EventSimulator(QObject *parent)
    : core::AbstractEventPlayer(parent)
    , m_pCanBus(CanBus::instance())
{
    m_lineTimer.setSingleShot(true);

    m_pDispatchRule = new CanDispatchRule(this);
    m_pDispatchRule->setSourceAddressList(TouchSimulatorCanAddress);
    m_pDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsList(TouchCanCommand);
    m_pDispatchRule->setCommandsRule(CanDispatchRule::RuleInList);
    m_pCanBus->addDispatchRule(m_pDispatchRule);

    connect(m_pDispatchRule, &CanDispatchRule::messageMatched, this, &EventSimulator::handleMessage);
    connect(&m_lineTimer, &QTimer::timeout, this, &EventSimulator::parseNextScriptLine);
    connect(LogManager::instance(), &LogManager::eventLogged, this, &EventSimulator::simulationLog);
    connect(LogManager::instance(), &LogManager::failureLogged, this, &EventSimulator::simulationLog);
    connect(&m_moveTimer, &QTimer::timeout, this, &EventSimulator::moveTick);
}

EventSimulator::~EventSimulator()
{
    // A rule the bus does not hold is logged by the bus; the simulator goes away either way.
    if (CanBus::hasInstance())
        std::ignore = CanBus::instance()->removeDispatchRule(m_pDispatchRule);
    if (m_shellScript.state() != QProcess::NotRunning) {
        m_shellScript.kill();
        m_shellScript.waitForFinished();
    }
}

void EventSimulator::startPlaying(QString path, int repetitions)
{
    m_forever = false;
    m_repetitionsLeft = repetitions;
    startPlayingInfinitely(path);
}

void EventSimulator::startPlayingInfinitely(QString path)
{
    if (m_scriptFile.isOpen())
        m_scriptFile.close();
    m_scriptStream.setDevice(nullptr);
    m_scriptFile.setFileName(path);
    if (!m_scriptFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LogFormatter(LogLevel::Error).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO << QStringLiteral("Couldn't open file ") + path;
        // The script that played has been closed: the run ends here.
        if (m_playing)
            stopPlaying();
        return;
    }
    m_scriptStream.setDevice(&m_scriptFile);
    if (isBoardLinux())
        startShellScript();
    m_playing = true;
    emit isPlayingChanged();
    parseNextScriptLine();
}

void EventSimulator::stopPlaying()
{
    m_playing = false;
    if (isBoardLinux()) {
        LogFormatter(LogLevel::Info).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO << QStringLiteral("m_shellScript.kill() ");
        m_shellScript.kill();
    }
    m_repetitionsLeft = 0;
    m_forever = true;
    emit isPlayingChanged();
}

bool EventSimulator::isBoardLinux() const
{
    return gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformBoard
        && gHardwareEnv->operatingSystem() == HardwareEnvironment::Linux;
}

void EventSimulator::startShellScript()
{
    QString const script = eventsimulator::shellScriptPath();
    QFileInfo const info(script);
    bool const owned = info.ownerId() == 0 || info.ownerId() == ::getuid();
    bool const openToOthers = info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther);
    if (!info.isFile() || !owned || openToOthers) {
        LogFormatter(LogLevel::Warning).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO << QStringLiteral("Shell script not started, not a file of root or of this user closed to others: ")
                + script;
        return;
    }
    if (m_shellScript.state() != QProcess::NotRunning) {
        m_shellScript.kill();
        m_shellScript.waitForFinished();
    }
    LogFormatter(LogLevel::Info).log(Log::EventSimulation).noquote()
        << Q_FUNC_INFO << QStringLiteral("m_shellScript.start (not start detached) ");
    m_shellScript.start(eventsimulator::ShellProgram, { script }, QIODevice::ReadWrite);
}

void EventSimulator::closeScript()
{
    m_scriptStream.setDevice(nullptr);
    m_scriptFile.close();
    if (m_shellScript.state() != QProcess::NotRunning) {
        LogFormatter(LogLevel::Info).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO << QStringLiteral("m_shellScript.close() ");
        m_shellScript.close();
    }
}

void EventSimulator::endOfScript()
{
    if (m_repetitionsLeft > 0)
        --m_repetitionsLeft;
    if (m_forever || m_repetitionsLeft != 0)
        m_scriptStream.seek(0);
    else
        stopPlaying();
    LogFormatter(LogLevel::Info).log(Log::EventSimulation).noquote()
        << Q_FUNC_INFO << QStringLiteral("End of simulation file, returning to beginning");
}

void EventSimulator::parseNextScriptLine()
{
    // A loop, not recursion; a turn ends at a delay line or after a fixed number of lines, so a script
    // without delays leaves the event loop free between turns.
    for (int count = 0; count < LinesPerTurn; ++count) {
        if (!m_playing || !m_scriptFile.isOpen()) {
            closeScript();
            return;
        }
        if (m_scriptStream.atEnd())
            endOfScript();
        QString const line = m_scriptStream.device() ? m_scriptStream.readLine() : QString();
        if (!executeLine(line))
            return;
    }
    m_lineTimer.start(0);
}

bool EventSimulator::executeLine(QString const &line)
{
    if (line.startsWith(QLatin1Char(';'))) {
        LogFormatter(LogLevel::Debug).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO << QStringLiteral("Comment line : ") + line;
        return true;
    }
    int index = line.indexOf(SimulationPrintCommand);
    if (index >= 0) {
        QString text = eventsimulator::afterKeyword(line, index, SimulationPrintCommand);
        text.remove(QLatin1Char('"'));
        LogFormatter(LogLevel::Info).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO << QStringLiteral("Simulation PRINT : ") + text;
        simulationLog(QStringLiteral("Test Step: ") + text + QLatin1Char('\n'));
        return true;
    }
    index = line.indexOf(SimulationDelayCommand);
    if (index >= 0) {
        int const delay = eventsimulator::toNumber(eventsimulator::afterKeyword(line, index, SimulationDelayCommand));
        LogFormatter(LogLevel::Debug).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO << QStringLiteral("Simulation DELAY : %1 ms").arg(delay);
        m_lineTimer.start(TimerScale::scaled(qMax(0, delay)));
        return false;
    }
    index = line.indexOf(SimulationTouchCommand);
    if (index >= 0) {
        executeTouchLine(line, eventsimulator::afterKeyword(line, index, SimulationTouchCommand));
        return true;
    }
    LogFormatter(LogLevel::Debug).log(Log::EventSimulation).noquote()
        << Q_FUNC_INFO << QStringLiteral("Line not handled : ") + line;
    return true;
}

void EventSimulator::executeTouchLine(QString const &line, QString const &arguments)
{
    QStringList const fields = arguments.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (fields.size() < 4) {
        LogFormatter(LogLevel::Debug).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO << QStringLiteral("Line not handled : ") + line;
        return;
    }
    int const subCommand = eventsimulator::toNumber(fields.at(0));
    int const x = eventsimulator::toNumber(fields.at(1));
    int const y = eventsimulator::toNumber(fields.at(2));
    int const sign = eventsimulator::toNumber(fields.at(3));
    LogFormatter(LogLevel::Debug).log(Log::EventSimulation).noquote() << Q_FUNC_INFO
        << QStringLiteral("Simulation touch command, subcommand : %1x : %2, y : %3").arg(subCommand).arg(x).arg(y);
    sendTouchEvent(static_cast<SubCommand>(subCommand), x, y, static_cast<SignDescriptor>(sign));
}

void EventSimulator::sendTouchEvent(SubCommand subCommand, int x, int y, SignDescriptor signDescriptor)
{
    if (m_moveTimer.isActive()) {
        LogFormatter(LogLevel::Warning).log(Log::EventSimulation).noquote() << Q_FUNC_INFO
            << QStringLiteral("Got new touch event before current move was finished.Ending current mouse move. "
                              "Please consider raising MoveSpeed or script delays");
        m_moveTimer.stop();
    }
    switch (subCommand) {
    case Click:
        sendMousePressEvent(x, y);
        sendMouseReleaseEvent(x, y);
        break;
    case Press:
        sendMousePressEvent(x, y);
        break;
    case Release:
        sendMouseReleaseEvent(x, y);
        break;
    case DragAndDrop:
        startMoveEvent(x, y, signDescriptor);
        break;
    default:
        LogFormatter(LogLevel::Info).log(Log::EventSimulation).noquote() << Q_FUNC_INFO
            << QStringLiteral("Event simulator subcommand not recognized - subCommand: %1").arg(int(subCommand));
        break;
    }
}

void EventSimulator::injectMouse(int x, int y, bool press)
{
    QWindow *window = gGuiEnv ? gGuiEnv->mainWindow() : nullptr;
    if (!window) {
        LogFormatter(LogLevel::Warning).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO << QStringLiteral("No main window for the simulated touch");
        return;
    }
    QPointF const local(x, y);
    QPointF const global = window->mapToGlobal(QPoint(x, y));
    // A press while the button is already down is a move with the button held, as the window system reports it.
    QEvent::Type type = QEvent::MouseButtonRelease;
    if (press)
        type = QGuiApplication::mouseButtons().testFlag(Qt::LeftButton) ? QEvent::MouseMove
                                                                        : QEvent::MouseButtonPress;
    Qt::MouseButtons const state = press ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton);
    Qt::MouseButton const button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(window, local, global, state, button, type, Qt::NoModifier,
        int(QTime::currentTime().msecsSinceStartOfDay()));
}

// A script point outside the main window is moved to its nearest edge: the touch stays on the window.
void EventSimulator::keepInWindow(int &x, int &y) const
{
    QWindow const *window = gGuiEnv ? gGuiEnv->mainWindow() : nullptr;
    if (!window || window->width() <= 0 || window->height() <= 0)
        return;
    int const keptX = qBound(0, x, window->width() - 1);
    int const keptY = qBound(0, y, window->height() - 1);
    if (keptX == x && keptY == y)
        return;
    LogFormatter(LogLevel::Warning).log(Log::EventSimulation).noquote() << Q_FUNC_INFO
        << QStringLiteral("Simulated touch at (%1,%2) outside the window, sent at (%3,%4)").arg(x).arg(y).arg(keptX).arg(keptY);
    x = keptX;
    y = keptY;
}

void EventSimulator::sendMousePressEvent(int x, int y)
{
    keepInWindow(x, y);
    emit pressSimulated(x, y);
    m_lastPressedX = x;
    m_lastPressedY = y;
    injectMouse(x, y, true);
    LogFormatter(LogLevel::Debug).log(Log::EventSimulation).noquote()
        << Q_FUNC_INFO << QStringLiteral("Simulated mouse press at (%1,%2)").arg(x).arg(y);
}

void EventSimulator::sendMouseReleaseEvent(int x, int y)
{
    keepInWindow(x, y);
    injectMouse(x, y, false);
    LogFormatter(LogLevel::Debug).log(Log::EventSimulation).noquote()
        << Q_FUNC_INFO << QStringLiteral("Simulated mouse release at (%1,%2)").arg(x).arg(y);
}

void EventSimulator::startMoveEvent(int dx, int dy, SignDescriptor signDescriptor)
{
    if (signDescriptor == BothNegative) {
        dx = -dx;
        dy = -dy;
    } else if (signDescriptor == NegativeX) {
        dx = -dx;
    } else if (signDescriptor == NegativeY) {
        dy = -dy;
    }
    m_moveStartX = m_lastPressedX;
    m_moveStartY = m_lastPressedY;
    m_moveOffsetX = float(dx);
    m_moveOffsetY = float(dy);
    m_moveProgressX = 0;
    m_moveProgressY = 0;
    m_moveTimer.start(TimerScale::scaled(eventsimulator::MoveTickMs));
}

void EventSimulator::moveTick()
{
    float const length = std::sqrt(m_moveOffsetX * m_moveOffsetX + m_moveOffsetY * m_moveOffsetY);
    float const unitX = length > 0 ? m_moveOffsetX / length : 0.0f;
    float const unitY = length > 0 ? m_moveOffsetY / length : 0.0f;
    m_moveProgressX += float(eventsimulator::MoveStep) * unitX;
    m_moveProgressY += float(eventsimulator::MoveStep) * unitY;
    sendMousePressEvent(int(float(m_moveStartX) + m_moveProgressX), int(float(m_moveStartY) + m_moveProgressY));
    if (std::fabs(m_moveProgressX) >= std::fabs(m_moveOffsetX)
        && std::fabs(m_moveProgressY) >= std::fabs(m_moveOffsetY)) {
        m_moveTimer.stop();
        sendMouseReleaseEvent(m_lastPressedX, m_lastPressedY);
    }
}

void EventSimulator::startHopperTest()
{
    std::srand(unsigned(QTime::currentTime().msec()));
    m_randomClickTimer.setInterval(TimerScale::scaled(eventsimulator::HopperPeriodMs));
    m_randomClickTimer.setSingleShot(false);
    connect(&m_randomClickTimer, &QTimer::timeout, this, &EventSimulator::randomClick, Qt::UniqueConnection);
    m_randomClickTimer.start();
}

void EventSimulator::randomClick()
{
    int const x = std::rand() % (eventsimulator::RandomAreaWidth + 1);
    int const y = std::rand() % (eventsimulator::RandomAreaHeight + 1);
    sendMousePressEvent(x, y);
    sendMouseReleaseEvent(x, y);
}

int EventSimulator::getRandomNo(int min, int max)
{
    return min + std::rand() % (max - min + 1);
}

void EventSimulator::startRandomTimeTest()
{
    QTimer::singleShot(TimerScale::scaled(getRandomNo(m_randomWaitMinimum, m_randomWaitMaximum)), this,
        &EventSimulator::randomTimeClick);
}

void EventSimulator::randomTimeClick()
{
    int const wait = getRandomNo(m_randomWaitMinimum, m_randomWaitMaximum);
    LogFormatter(LogLevel::Info).log(Log::Global).noquote() << Q_FUNC_INFO
        << QStringLiteral("Random time click, time to wait before next random time click:") << wait;
    QTimer::singleShot(TimerScale::scaled(wait), this, &EventSimulator::randomTimeClick);
    sendMousePressEvent(eventsimulator::RandomTimeClickX, eventsimulator::RandomTimeClickY);
    sendMouseReleaseEvent(eventsimulator::RandomTimeClickX, eventsimulator::RandomTimeClickY);
}

void EventSimulator::handleMessage(QSharedPointer<const CanMessage> pMessage)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus).noquote()
        << QStringLiteral("void EventSimulator::handleMessage(QSharedPointer<const CanMessage>) command = %1-%2 data:%3")
               .arg(pMessage->command())
               .arg(CanZt::commandCanToString(pMessage->command()), pMessage->dataToString());
    if (pMessage->dataSize() < 8) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus).noquote()
            << Q_FUNC_INFO << QStringLiteral("Event simulator command not recognized - data bytes: %1").arg(pMessage->dataSize());
        return;
    }
    int const subCommand = pMessage->dataUnsignedCharAt(2);
    if (subCommand < Click || subCommand > DragAndDrop) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus).noquote() << Q_FUNC_INFO
            << QStringLiteral("Event simulator subcommand not recognized - subCommand: %1").arg(subCommand);
        return;
    }
    int const x = pMessage->dataUnsignedCharAt(3) * 256 + pMessage->dataUnsignedCharAt(4);
    int const y = pMessage->dataUnsignedCharAt(5) * 256 + pMessage->dataUnsignedCharAt(6);
    int const sign = pMessage->dataUnsignedCharAt(7);
    sendTouchEvent(static_cast<SubCommand>(subCommand), x, y, static_cast<SignDescriptor>(sign));
    LogFormatter(LogLevel::Debug).log(Log::CanBus).noquote() << Q_FUNC_INFO
        << QStringLiteral("Received simulate touch command, subcommand : %1x : %2, y : %3").arg(subCommand).arg(x).arg(y);
}

void EventSimulator::simulateCanMessage(int command, int x, int y, int signDescriptor)
{
    auto *protocol = qobject_cast<CanProtocol_Test *>(m_pCanBus->canProtocol());
    if (!protocol) {
        LogFormatter(LogLevel::Error).log(Log::CanBus).noquote() << Q_FUNC_INFO << QStringLiteral("NO pTestProtocol");
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::CanBus).noquote() << Q_FUNC_INFO
        << QStringLiteral("Simulating CAN message with command : %1 x : %2 y : %3").arg(command).arg(x).arg(y);
    CanMessage message(CanZt::Address::cpuBoard(), TouchCanCommand);
    message.setSourceAddress(TouchSimulatorCanAddress);
    message.appendDataUnsignedShort(0);
    message.appendDataUnsignedChar(static_cast<unsigned char>(command & 0xFF));
    message.appendDataUnsignedShort(static_cast<unsigned short>(x & 0xFFFF));
    message.appendDataUnsignedShort(static_cast<unsigned short>(y & 0xFFFF));
    message.appendDataUnsignedChar(static_cast<unsigned char>(signDescriptor & 0xFF));
    protocol->simulateIncomingMessage(message);
}

void EventSimulator::simulationLog(QString logLine)
{
    if (!m_playing)
        return;
    m_simulationLogFile.setFileName(eventsimulator::simulationLogPath());
    if (!m_simulationLogFile.open(QIODevice::Append | QIODevice::Text)) {
        LogFormatter(LogLevel::Error).log(Log::EventSimulation).noquote()
            << Q_FUNC_INFO << QStringLiteral("Couldn't open log file ");
        return;
    }
    m_simulationLogStream.setDevice(&m_simulationLogFile);
    m_simulationLogStream << logLine;
    m_simulationLogStream.flush();
    m_simulationLogStream.setDevice(nullptr);
    m_simulationLogFile.close();
}
