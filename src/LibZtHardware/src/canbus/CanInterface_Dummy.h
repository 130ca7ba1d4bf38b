#pragma once

#include "canbus/AbstractCanInterface.h"
#include "zthardware_export.h"

#include <QTimer>

// A simulated bus for a desktop run: frames go nowhere, and 20 ms after the last frame of a burst the
// boards acknowledge the last message, as the real ones do.
class ZTHARDWARE_EXPORT CanInterface_Dummy : public AbstractCanInterface
{
    Q_OBJECT

public:
    static constexpr int ReplyDelay = 20;

    // With traceToFile, every frame written goes to the trace file named by openInterface().
    CanInterface_Dummy(QObject *parent, bool traceToFile);
    ~CanInterface_Dummy() override;

    bool isSimulationEnabled() const { return m_simulationEnabled; }
    void setSimulationEnabled(bool enabled) { m_simulationEnabled = enabled; }

    CanFrame lastSentFrame() const { return m_lastSentFrame; }
    CanFrame lastFirstFrameSent() const { return m_lastFirstFrameSent; }

    using AbstractCanInterface::writeToCan;

public slots:
    bool openInterface(QString const &name) override;
    bool closeInterface() override;
    bool isOpen() const override;
    [[nodiscard]] bool writeToCan(CanFrame const &frame) override;

    void simulateIncomingFrameFromLastSent();
    // An acknowledgement (command 1) or another answer of the last message's destination.
    void simulateIncomingFrameFromLastFirstFrameSent(int command = 1);
    void simulateIncomingFrame(CanFrame const &frame);

signals:
    void frameSent();

private:
    QTimer m_replyTimer;
    CanFrame m_lastSentFrame;
    CanFrame m_lastFirstFrameSent;
    bool const m_traceToFile;
    bool m_simulationEnabled = false;
};
