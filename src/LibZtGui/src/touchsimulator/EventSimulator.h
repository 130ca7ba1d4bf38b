#pragma once

#include "coreenvironment/AbstractEventPlayer.h"
#include "ztgui_export.h"

#include <QFile>
#include <QProcess>
#include <QSharedPointer>
#include <QTextStream>
#include <QTimer>

class CanBus;
class CanDispatchRule;
class CanMessage;

// Replays touch scripts on the main window, runs the random-click tests and turns the CAN touch commands into
// touches. Touches reach the window as window-system mouse input.
class ZTGUI_EXPORT EventSimulator : public core::AbstractEventPlayer
{
    Q_OBJECT

public:
    enum SubCommand : int
    {
        Click = 1,
        Press = 2,
        Release = 3,
        DragAndDrop = 4,
    };
    Q_ENUM(SubCommand)

    enum SignDescriptor : int
    {
        BothNegative = 0,
        NegativeX = 1,
        NegativeY = 2,
        NoneNegative = 3,
    };
    Q_ENUM(SignDescriptor)

    static QString const SimulationPrintCommand;
    static QString const SimulationDelayCommand;
    static QString const SimulationTouchCommand;
    static constexpr int TouchSimulatorCanAddress = 1179;
    static constexpr int TouchCanCommand = 349;
    // Lines read in one turn of the event loop before the reading goes on from a zero-delay timer.
    static constexpr int LinesPerTurn = 64;

    explicit EventSimulator(QObject *parent = nullptr);
    ~EventSimulator() override;

    void startPlaying(QString path, int repetitions) override;
    void startPlayingInfinitely(QString path) override;
    void stopPlaying() override;
    bool isPlaying() const override { return m_playing; }

    void startHopperTest();
    void startRandomTimeTest();
    static int getRandomNo(int min, int max);

    void sendTouchEvent(SubCommand subCommand, int x, int y, SignDescriptor signDescriptor);
    void sendMousePressEvent(int x, int y);
    void sendMouseReleaseEvent(int x, int y);
    void startMoveEvent(int dx, int dy, SignDescriptor signDescriptor);

public slots:
    void randomClick();
    void randomTimeClick();
    void handleMessage(QSharedPointer<const CanMessage> pMessage);
    void simulateCanMessage(int command, int x, int y, int signDescriptor);
    void parseNextScriptLine();
    void simulationLog(QString logLine);

private slots:
    void moveTick();

private:
    // Runs one line; false when the reading pauses for a delay line.
    bool executeLine(QString const &line);
    void executeTouchLine(QString const &line, QString const &arguments);
    void endOfScript();
    void closeScript();
    void keepInWindow(int &x, int &y) const;
    void injectMouse(int x, int y, bool press);
    bool isBoardLinux() const;
    void startShellScript();

    QTimer m_randomClickTimer;
    QTimer m_lineTimer;
    int m_randomWaitMinimum = 0;
    int m_randomWaitMaximum = 20000;
    CanBus *m_pCanBus = nullptr;
    CanDispatchRule *m_pDispatchRule = nullptr;
    QFile m_scriptFile;
    QTextStream m_scriptStream;
    QProcess m_shellScript;
    QFile m_simulationLogFile;
    QTextStream m_simulationLogStream;
    bool m_playing = false;
    QTimer m_moveTimer;
    int m_lastPressedX = 0;
    int m_lastPressedY = 0;
    int m_moveStartX = 0;
    int m_moveStartY = 0;
    float m_moveOffsetX = 0;
    float m_moveOffsetY = 0;
    float m_moveProgressX = 0;
    float m_moveProgressY = 0;
    int m_repetitionsLeft = 0;
    bool m_forever = true;
};
