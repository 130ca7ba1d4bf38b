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

class DataTransmissionManager;

// Copies an RQ slave's setup to a file (export, then save) and a file into the slave (import), through its own
// block transfers, under one guard time per sequence. The file holds the slave's bytes unchanged.
class ZTCORE_EXPORT RemoteRqSetupManager : public CanSenderReceiver
{
    Q_OBJECT

public:
    static constexpr int SequenceTimeout = 60000;

    explicit RemoteRqSetupManager(CanZt::Channels channel, QObject *parent = nullptr);

    void setRemoteMachineAddress(int address);
    int remoteMachineAddress() const { return m_remoteMachineAddress; }
    DataTransmissionManager *dataTransmissionManager() const { return m_pDataTransmissionManager; }

    [[nodiscard]] bool exportSetup(const QString &exportFolder, const QString &setupFileName, QString &errorMessage);
    [[nodiscard]] bool saveSetup();
    [[nodiscard]] bool importSetup(const QString &filePath, QString &errorMessage);
    // Outside any sequence.
    [[nodiscard]] bool sendRqSlaveMachineSetup(const QByteArray &setup);

    QString exportFolder() const { return m_exportFolder; }
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }
    QString setupFileName() const { return m_setupFileName; }
    void setSetupFileName(const QString &name) { m_setupFileName = name; }
    RqSetupDirection rqSetupDirection() const { return m_direction; }
    void setRqSetupDirection(RqSetupDirection direction) { m_direction = direction; }
    RqSetupManagementDataResult remoteRqSetupManagementDataResult() const { return m_result; }
    void setRemoteRqSetupManagementDataResult(RqSetupManagementDataResult result) { m_result = result; }
    bool isSequenceTimerActive() const { return m_sequenceTimer.isActive(); }

    void connectRqSetupSignals(RqSetupDirection direction);
    void disconnectRqSetupSignals(RqSetupDirection direction);

    static QList<int> const s_acceptedCommands;

signals:
    void rqExportStarted(int percentage, QString message);
    void rqExportCompleted(int result, QString message);
    void updatePercentageDataReceived(int percentage);
    void rqImportStarted(int percentage, QString message);
    void rqImportCompleted(int result, QString message);
    void updatePercentageDataTransmitted(int percentage);
    void communicationError();

protected:
    void configureDispatchRule() override;

private slots:
    void onMessageReceived(QSharedPointer<const CanMessage> pMessage) override;
    void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> pMessage) override;
    void onRequestedDataReceived(MultiMachines::DataTransmissionType dataType, const QByteArray &data);
    void onRqSetupSequenceTimeout();
    void onRqSlaveMachineSetupReceived(const QByteArray &setup);

private:
    bool failImport(QString &errorMessage, const QString &text);
    bool failSave();

    int m_remoteMachineAddress = -1;
    DataTransmissionManager *m_pDataTransmissionManager;
    QTimer m_sequenceTimer;
    RqSetupDirection m_direction = RqSetupDirectionNone;
    RqSetupManagementDataResult m_result = RqSetupResultNone;
    QString m_exportFolder;
    QString m_setupFileName;
    QByteArray m_setup;
    // A completion frame counts only for an import started since the last one.
    bool m_importAwaitingCompletion = false;
};

} // namespace MultiMachines
