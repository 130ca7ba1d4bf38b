#pragma once

#include "canbus/CanFrame.h"
#include "zthardware_export.h"

#include "LogInFile.h"

#include <QFile>
#include <QList>
#include <QString>

// A CAN interface moves frames between the protocol and a bus. Every interface traces its frames the same
// way: to the rotating "canBus.txt" while log-in-file is on, to the debug log while log-in-debug is on.
// Received frames enter through onFrameReceived(), which drops frames for the filtered address and emits
// frameReceived() with the others.
class ZTHARDWARE_EXPORT AbstractCanInterface : public LogInFile
{
    Q_OBJECT

public:
    static constexpr char const *TraceFileName = "canBus.txt";

    AbstractCanInterface(QObject *parent, bool isSimulatedInterface);
    ~AbstractCanInterface() override;

    bool isSimulatedInterface() const { return m_isSimulatedInterface; }
    QString interfaceName() const { return m_interfaceName; }

    // The trace line of a frame: direction, identifier, data and, in the machine layout, who sends what.
    static QString traceLine(CanFrame const &frame, bool incoming, QString const &text);
    void logFrame(CanFrame const &frame, bool incoming, QString text);

public slots:
    virtual bool openInterface(QString const &name) = 0;
    virtual bool closeInterface() = 0;
    virtual bool isOpen() const = 0;
    [[nodiscard]] virtual bool writeToCan(CanFrame const &frame) = 0;
    // Writes the frames in order; stops at the first failed write and returns false.
    [[nodiscard]] virtual bool writeToCan(QList<CanFrame> const &frames);
    // Writes the trace line to the interface's own trace file; returns the bytes written, 0 when the file is
    // not open, the write's negative result when it failed.
    virtual int traceFile(CanFrame const &frame, bool incoming, QString text);

    void onFrameReceived(CanFrame frame);

signals:
    void frameReceived(CanFrame frame);

protected:
    bool const m_isSimulatedInterface;
    QString m_interfaceName;
    QFile m_traceFile;
};
