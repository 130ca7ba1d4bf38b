#include "multimachines/RemoteRqSetupManager.h"

#include "multimachines/DataTransmissionManager.h"
#include "multimachines/MultiMachinesProtocol.h"

#include "Log.h"
#include "LogFormatter.h"
#include "System.h"
#include "TimerScale.h"

#include "canbus/CanDispatchRule.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace MultiMachines {

namespace rqsetupmanager {

QString failedText() { return QStringLiteral("Failed"); }

// A bare file name: the folder is the caller's choice, the name must not lead out of it.
bool isBareName(QString const &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace rqsetupmanager

QList<int> const RemoteRqSetupManager::s_acceptedCommands { CanZt::BANK_AB_STRINGS_ON_CAN };

RemoteRqSetupManager::RemoteRqSetupManager(CanZt::Channels channel, QObject *parent)
    : CanSenderReceiver(channel, parent)
    , m_pDataTransmissionManager(new DataTransmissionManager(channel, this))
{
    // The codec is stateless; the object is owned for its lifetime all the same.
    new MultiMachinesProtocol(this);
    m_sequenceTimer.setSingleShot(true);
    m_sequenceTimer.setInterval(SequenceTimeout);
    connect(&m_sequenceTimer, &QTimer::timeout, this, &RemoteRqSetupManager::onRqSetupSequenceTimeout,
        Qt::UniqueConnection);
    configureDispatchRule();
}

void RemoteRqSetupManager::setRemoteMachineAddress(int address)
{
    m_remoteMachineAddress = address;
    m_pDataTransmissionManager->setRemoteMachineAddress(address);
    configureDispatchRule();
}

void RemoteRqSetupManager::configureDispatchRule()
{
    m_pDispatchRule->setObjectName(QStringLiteral("RemoteRqSetupManager dispatcher"));
    m_pDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setSourceAddressList(m_remoteMachineAddress);
    m_pDispatchRule->setCommandsRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsList(CanZt::BatteryCommand);
}

void RemoteRqSetupManager::connectRqSetupSignals(RqSetupDirection direction)
{
    DataTransmissionManager *pManager = m_pDataTransmissionManager;
    if (direction == RqSetupDirectionExport) {
        connect(pManager, &DataTransmissionManager::updatePercentageDataReceived, this,
            &RemoteRqSetupManager::updatePercentageDataReceived, Qt::UniqueConnection);
        connect(pManager, &DataTransmissionManager::requestedDataReceived, this,
            &RemoteRqSetupManager::onRequestedDataReceived, Qt::UniqueConnection);
    } else if (direction == RqSetupDirectionImport) {
        connect(pManager, &DataTransmissionManager::updatePercentageDataTransmitted, this,
            &RemoteRqSetupManager::updatePercentageDataTransmitted, Qt::UniqueConnection);
    }
}

void RemoteRqSetupManager::disconnectRqSetupSignals(RqSetupDirection direction)
{
    DataTransmissionManager *pManager = m_pDataTransmissionManager;
    if (direction == RqSetupDirectionExport) {
        disconnect(pManager, &DataTransmissionManager::updatePercentageDataReceived, this,
            &RemoteRqSetupManager::updatePercentageDataReceived);
        disconnect(pManager, &DataTransmissionManager::requestedDataReceived, this,
            &RemoteRqSetupManager::onRequestedDataReceived);
    } else if (direction == RqSetupDirectionImport) {
        disconnect(pManager, &DataTransmissionManager::updatePercentageDataTransmitted, this,
            &RemoteRqSetupManager::updatePercentageDataTransmitted);
    }
}

bool RemoteRqSetupManager::exportSetup(const QString &exportFolder, const QString &setupFileName, QString &errorMessage)
{
    m_direction = RqSetupDirectionExport;
    connectRqSetupSignals(RqSetupDirectionExport);
    m_result = RqSetupResultNone;
    m_exportFolder = exportFolder;
    m_setupFileName = setupFileName;
    if (m_pDataTransmissionManager->requestData(SendSetup)) {
        emit rqExportStarted(
            0, tr("Rq Slave machine Setup export in progress", "Rq Slave machine Setup export message"));
        m_sequenceTimer.start(TimerScale::scaled(SequenceTimeout));
        errorMessage = QString();
        return true;
    }
    errorMessage = QStringLiteral("Error in delivering OpenDataTransmission to start uploading Rq Setup");
    disconnectRqSetupSignals(RqSetupDirectionExport);
    emit rqExportCompleted(0, rqsetupmanager::failedText());
    m_result = RqSetupResultFailed;
    return false;
}

void RemoteRqSetupManager::onRequestedDataReceived(MultiMachines::DataTransmissionType dataType, const QByteArray &data)
{
    disconnectRqSetupSignals(RqSetupDirectionExport);
    if (dataType != SendSetup)
        return;
    QByteArray setup;
    if (!MultiMachinesProtocol::decodeRqSlaveMachineSetup(data, setup)) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Failed to decode Rq slave machine Setup";
        return;
    }
    onRqSlaveMachineSetupReceived(setup);
}

void RemoteRqSetupManager::onRqSlaveMachineSetupReceived(const QByteArray &setup)
{
    if (m_result != RqSetupResultNone) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Rq slave machine Setup received after the end of the export, dropped";
        return;
    }
    m_setup = setup;
    emit rqExportCompleted(1, tr("Rq Slave machine exported successully", "Rq Slave machine export result"));
}

bool RemoteRqSetupManager::failSave()
{
    m_result = RqSetupResultFailed;
    m_sequenceTimer.stop();
    return false;
}

bool RemoteRqSetupManager::saveSetup()
{
    QString const path = m_exportFolder + QStringLiteral("/") + m_setupFileName;
    if (!rqsetupmanager::isBareName(m_setupFileName)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool MultiMachines::RemoteRqSetupManager::saveSetup()"
                                                       << "Invalid setup file name" << m_setupFileName;
        return failSave();
    }
    // Writing through a link would put the setup wherever the link points.
    if (QFileInfo(path).isSymLink()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool MultiMachines::RemoteRqSetupManager::saveSetup()"
                                                       << "refusing to write through the symbolic link" << path;
        return failSave();
    }
    // A temporary file beside the target, renamed over it once whole: a failure leaves an earlier file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool MultiMachines::RemoteRqSetupManager::saveSetup()"
                                                       << "can't write on " << path << " file.";
        return failSave();
    }
    bool succeeded = file.write(m_setup) == m_setup.size();
    succeeded = file.flush() && succeeded;
    succeeded = succeeded && System::syncFile(file.handle());
    if (succeeded) {
        succeeded = file.commit();
    } else {
        file.cancelWriting();
        file.commit();
    }
    if (!succeeded) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool MultiMachines::RemoteRqSetupManager::saveSetup()"
                                                       << "can't write on " << path << " file.";
    }
    m_sequenceTimer.stop();
    m_result = succeeded ? RqSetupResultSucceeded : RqSetupResultFailed;
    return succeeded;
}

bool RemoteRqSetupManager::failImport(QString &errorMessage, const QString &text)
{
    errorMessage = text;
    LogFormatter(LogLevel::Error).log(Log::MultiMachines)
        << "bool MultiMachines::RemoteRqSetupManager::importSetup(const QString&, QString&)" << text;
    disconnectRqSetupSignals(RqSetupDirectionImport);
    m_result = RqSetupResultFailed;
    m_sequenceTimer.stop();
    return false;
}

bool RemoteRqSetupManager::importSetup(const QString &filePath, QString &errorMessage)
{
    m_direction = RqSetupDirectionImport;
    connectRqSetupSignals(RqSetupDirectionImport);
    m_result = RqSetupResultNone;
    m_sequenceTimer.start(TimerScale::scaled(SequenceTimeout));
    emit rqImportStarted(0, tr("Rq Slave machine Setup import in progress", "Rq Slave machine Setup import message"));

    QFileInfo const info(filePath);
    // A link could name any file of the system: only the regular file itself is read.
    if (info.isSymLink()) {
        return failImport(errorMessage,
            QStringLiteral("File ") + filePath + QStringLiteral(" is a symbolic link, not a regular file"));
    }
    if (!info.exists())
        return failImport(errorMessage, QStringLiteral("File ") + filePath + QStringLiteral(" does not exists"));
    if (!info.isFile())
        return failImport(errorMessage, QStringLiteral("File ") + filePath + QStringLiteral(" is not a regular file"));
    // One block transfer carries at most this much; checked before reading anything.
    int const limit = DataTransmissionManager::MaximumBlockSize;
    if (info.size() > limit) {
        return failImport(errorMessage,
            QStringLiteral("File %1 is too large (%2 bytes, at most %3)").arg(filePath).arg(info.size()).arg(limit));
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return failImport(errorMessage, QStringLiteral("File ") + filePath + QStringLiteral(" could not be opened"));
    QByteArray const setup = file.read(limit + 1);
    file.close();
    if (setup.size() > limit) {
        return failImport(errorMessage,
            QStringLiteral("File %1 is too large (%2 bytes, at most %3)").arg(filePath).arg(setup.size()).arg(limit));
    }
    if (setup.isEmpty())
        return failImport(errorMessage, QStringLiteral("Not possible to send Rq Setup with 0 size"));
    if (!m_pDataTransmissionManager->sendData(ReceiveSetup, setup)) {
        return failImport(
            errorMessage, QStringLiteral("Not possible to send Rq Setup to Slave machine after read it on USB"));
    }
    m_importAwaitingCompletion = true;
    return true;
}

bool RemoteRqSetupManager::sendRqSlaveMachineSetup(const QByteArray &setup)
{
    return m_pDataTransmissionManager->sendData(ReceiveSetup, setup);
}

void RemoteRqSetupManager::onMessageReceived(QSharedPointer<const CanMessage> pMessage)
{
    std::unique_ptr<Commands::MultiMachineCommand const> record(MultiMachinesProtocol::decodeReceivedFrame(
        pMessage, MultiMachinesProtocol::ForeignFrame::Assertion, Q_FUNC_INFO, __FILE__, __LINE__));
    if (!record)
        return;
    if (!s_acceptedCommands.contains(record->command()))
        return;
    // Without an import under way a completion would report an import that never ran.
    if (!m_importAwaitingCompletion) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Rq Setup import completion received while no import is running. Ignoring.";
        return;
    }
    m_importAwaitingCompletion = false;
    m_sequenceTimer.stop();
    if (m_result != RqSetupResultNone) {
        emit rqImportCompleted(0, rqsetupmanager::failedText());
        m_result = RqSetupResultFailed;
    } else {
        emit rqImportCompleted(1, tr("Rq Slave machine imported successully", "Rq Slave machine import result"));
        m_result = RqSetupResultSucceeded;
    }
    disconnectRqSetupSignals(RqSetupDirectionImport);
}

void RemoteRqSetupManager::onAnswerReceived(CanAnswer, QSharedPointer<const CanMessage>) { }

void RemoteRqSetupManager::onRqSetupSequenceTimeout()
{
    LogFormatter(LogLevel::Error).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Rq Setup Sequence Timeout for Import/Export";
    if (m_direction == RqSetupDirectionExport)
        emit rqExportCompleted(0, rqsetupmanager::failedText());
    else if (m_direction == RqSetupDirectionImport)
        emit rqImportCompleted(0, rqsetupmanager::failedText());
    m_result = RqSetupResultFailed;
    disconnectRqSetupSignals(m_direction);
    emit communicationError();
}

} // namespace MultiMachines
