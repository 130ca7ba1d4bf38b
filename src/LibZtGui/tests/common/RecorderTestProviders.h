#pragma once

#include "canbus/CanZt.h"
#include "touchsimulator/EventRecorder.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// A recorder clock that moves only when the test sets `now` (milliseconds).
class ManualRecorderClock : public gui::EventRecorder::TimerProvider
{
public:
    void restart() override { m_start = now; }
    int elapsed() const override { return now - m_start; }

    int now = 0;

private:
    int m_start = 0;
};

// Gives every recording the same file; a test may point it elsewhere.
class FixedRecordingFile : public gui::EventRecorder::PathProvider
{
public:
    explicit FixedRecordingFile(QString filePath)
        : file(std::move(filePath))
    {
    }
    QFileInfo recordingFile() override { return QFileInfo(file); }

    QString file;
};

// The lines of a recorded script, without line ends; empty when the file cannot be read.
inline QStringList recordedLines(QString const &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The four lines that begin every recording into the named file.
inline QStringList recordingHeader(QString const &fileName)
{
    return { QStringLiteral("; TO BE RENAMED IN Test.txt"),
        QStringLiteral("* * PRINT \"RezOriVovovoSimulator script version %1\"").arg(fileName),
        QStringLiteral("* * PRINT \"Test cycle START\""), QStringLiteral("* * DELAY 500") };
}

// A touch line as the recorder writes it for the current machine model's CPU board.
inline QString recordedTouchLine(int subCommand, int x, int y, int sign)
{
    return QStringLiteral("0x49B 0x%1 TS_SIMULATE_TOUCH_EVENT %2 %3 %4 %5")
        .arg(QString::number(CanZt::Address::cpuBoard(), 16).toUpper())
        .arg(subCommand)
        .arg(x)
        .arg(y)
        .arg(sign);
}
