#pragma once

#include "coreenvironment/AbstractEventRecorder.h"
#include "touchsimulator/EventSimulator.h"
#include "ztgui_export.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace gui {

// Writes the touches on the main window into a replay script: clicks, long presses and drags with the waits
// between the presses.
class ZTGUI_EXPORT EventRecorder : public core::AbstractEventRecorder
{
    Q_OBJECT

public:
    // Clock of the gestures, in milliseconds since the last restart.
    class ZTGUI_EXPORT TimerProvider
    {
    public:
        virtual ~TimerProvider();
        virtual void restart() = 0;
        virtual int elapsed() const = 0;
    };

    // Names the file of a new recording.
    class ZTGUI_EXPORT PathProvider
    {
    public:
        virtual ~PathProvider();
        virtual QFileInfo recordingFile() = 0;
    };

    // A longer press-to-release distance makes a drag.
    static constexpr int DragDistance = 9;
    // A press held this long or longer without a drag is a long press.
    static constexpr int LongPressMs = 500;

    EventRecorder(std::shared_ptr<TimerProvider> timerProvider, std::shared_ptr<PathProvider> pathProvider,
        QObject *parent = nullptr);
    explicit EventRecorder(QObject *parent = nullptr);
    ~EventRecorder() override;

    void startRecording() override;
    void stopRecording() override;
    bool isRecording() const override { return m_recording; }
    void setExitAreaSize(int width, int height) override;

    bool recordingOngoing() const { return m_recording; }
    void handleMousePress(int x, int y);
    void handleMouseRelease(int x, int y);
    void writeTouchEvent(EventSimulator::SubCommand subCommand, int first, int second);
    void writeDelay(int milliseconds);
    bool checkEventInExitArea(int x, int y) const;

private:
    void writeLine(QString const &line);

    QFile m_outputFile;
    QTextStream m_outputStream;
    std::shared_ptr<TimerProvider> m_timerProvider;
    std::shared_ptr<PathProvider> m_pathProvider;
    bool m_recording = false;
    int m_pressX = 0;
    int m_pressY = 0;
    int m_delaySincePreviousPress = 0;
    int m_exitWidth = 0;
    int m_exitHeight = 0;
};

} // namespace gui
