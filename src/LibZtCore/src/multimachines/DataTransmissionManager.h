#pragma once

#include "multimachines/MultiMachinesTypes.h"
#include "ztcore_export.h"

#include "canbus/CanAnswer.h"
#include "canbus/CanMessage.h"
#include "canbus/CanSenderReceiver.h"
#include "canbus/CanZt.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

namespace MultiMachines {

class MultiMachinesProtocol;

namespace Commands {
class MultiMachineCommand;
}

// Moves one block of bytes between the master and one slave: open, data frames of at most 270 bytes, each
// sent after the acknowledgement of the one before, and close, inside one guard time. One transfer at a time;
// those asked for meanwhile wait in a queue. Main thread only.
class ZTCORE_EXPORT DataTransmissionManager : public CanSenderReceiver
{
    Q_OBJECT

public:
    enum Mode : int
    {
        Standby = 0,
        Sender = 1,
        Receiver = 2
    };
    Q_ENUM(Mode)

    struct PendingTransmission
    {
        int kind = 0; // 0 a send, 1 a request
        int dataType = -1;
        QByteArray data; // empty for a request
    };

    // The open frame and a data frame carry lengths in 16 bits.
    static constexpr int MaximumBlockSize = 65535;
    static constexpr int ChunkSize = 270;
    static constexpr int SequenceTimeout = 60000;
    static constexpr int CloseDelay = 100;
    static constexpr int ResumeDelay = 100;

    explicit DataTransmissionManager(CanZt::Channels channel, QObject *parent = nullptr);
    ~DataTransmissionManager() override;

    void setRemoteMachineAddress(int address);
    int remoteMachineAddress() const { return m_remoteMachineAddress; }
    void setAddress(int address);
    int sourceAddress() const { return m_sourceAddress; }

    // The type of the current or last transfer.
    int dataType() const { return m_dataType; }
    Mode mode() const { return m_mode; }
    int percentage() const { return m_percentage; }
    int totalLength() const { return m_totalLength; }
    QList<PendingTransmission> pendingTransmissions() const { return m_pendingTransmissions; }

    bool requestData(MultiMachines::DataTransmissionType dataType);
    [[nodiscard]] bool sendData(MultiMachines::DataTransmissionType dataType, const QByteArray &data);

    static QString modeToString(Mode mode);

    static QList<int> const s_acceptedCommands;

signals:
    void requestedDataReceived(MultiMachines::DataTransmissionType dataType, QByteArray data);
    void updatePercentageDataReceived(int percentage);
    void updatePercentageDataTransmitted(int percentage);
    void requestFailed();
    void dataSent();
    void sendingFailed();
    void communicationError();

protected:
    void configureDispatchRule() override;

private slots:
    void onMessageReceived(QSharedPointer<const CanMessage> pMessage) override;
    void onAnswerReceived(CanAnswer answser, QSharedPointer<const CanMessage> pMessage) override;
    void handleEndOfTransmission();
    void checkPendingTransmission();
    void onTransmissionSequenceTimedOut();

private:
    void setMode(Mode mode);
    [[nodiscard]] bool sendCommandOnCanBus(const MultiMachines::Commands::MultiMachineCommand &command);
    // Takes the next chunk of the block and sends it; the first one goes without a progress signal.
    void sendNextChunk(bool first);
    void scheduleClose();
    int percentageOf(int bytes) const;
    void scheduleResume();
    void failRequest();
    // Ends the transfer as a time-out does, with its failure signals: for a frame the bus refused (logged).
    void failTransfer();

    Mode m_mode = Standby;
    int m_dataType = -1;
    int m_remoteMachineAddress = -1;
    int m_sourceAddress;
    QByteArray m_data;
    QTimer m_sequenceTimer;
    int m_lastSentCommand = -1;
    int m_percentage = -1;
    int m_totalLength = -1;
    QList<PendingTransmission> m_pendingTransmissions;
    // Tells a delayed close from an earlier transfer apart from the running one.
    quint64 m_transfer = 0;
    bool m_closeScheduled = false;
};

} // namespace MultiMachines

Q_DECLARE_METATYPE(MultiMachines::DataTransmissionType)
