/*
 * Keeps the visible state of the Hi file exchange and relays its events as signals. A file for the
 * device goes out through sendFileToDevice; a file from the device comes in through
 * onFileFromDevice and is passed on only while Hi is enabled. Byte counts arriving at
 * onFileTransferProgress drive both the percentage and the state, and leaving a transfer state
 * sets the percentage back to 0 shortly afterwards. The setters emit their change signal only when
 * the value really changes, so repeated reports cause no extra notifications.
 */
#include "payment/hi/HiManager.h"

#include "LogFormatter.h"

#include <QTimer>
#include <QtQml/qqml.h>

namespace payment {
namespace hi {

HiManager::HiManager(QObject *parent)
    : QObject(parent)
{
    // Qt needs these types registered by name before it can carry them as arguments of queued
    // signals.
    qRegisterMetaType<payment::hi::HiManager::FileType>("payment::hi::HiManager::FileType");
    qRegisterMetaType<Executive::RemoteSelection>("Executive::RemoteSelection");
    qRegisterMetaType<Payment::ExecutiveAlignmentMode>("Payment::ExecutiveAlignmentMode");
    qRegisterMetaType<Payment::ExecutiveAlignmentEventType>("Payment::ExecutiveAlignmentEventType");
}

void HiManager::registerQmlType()
{
    // The static local makes the registration run on the first call only; a failed attempt is not
    // repeated either.
    static bool const registered = qmlRegisterUncreatableType<HiManager>("com.zt", 1, 0, "HiManager", QString()) >= 0;
    Q_UNUSED(registered)
}

void HiManager::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void HiManager::sendFileToDevice(FileType type, QByteArray const &file)
{
    // Emitted first, so that a directly connected receiver has the file before the switch to Hi is
    // requested. An oversized file is still announced here but requests no switch: 65535 bytes
    // pass, 65536 do not.
    emit fileToDevice(type, file);
    // The Hi protocol refuses a file its 16-bit size cannot announce: nothing for the device to read.
    if (file.size() > 0xFFFF)
        return;
    emit switchToHiRequest();
}

void HiManager::setFileTransferProgress(int percentage)
{
    if (m_fileTransferProgress == percentage)
        return;
    // The value is stored as given, with no clamping to 0..100.
    m_fileTransferProgress = percentage;
    emit fileTransferProgressChanged();
}

void HiManager::resetFileTransferProgress()
{
    if (m_fileTransferProgress == 0)
        return;
    m_fileTransferProgress = 0;
    emit fileTransferProgressChanged();
}

void HiManager::setExecutiveAlignmentPending(bool pending)
{
    if (m_executiveAlignmentPending == pending)
        return;
    m_executiveAlignmentPending = pending;
    emit executiveAlignmentPendingChanged();
}

QString HiManager::stateString(State state) const
{
    switch (state) {
    case Idle:
        return QStringLiteral("Idle");
    case GeneratingConfig:
        return QStringLiteral("Generating config");
    case Sending:
        return QStringLiteral("Sending");
    case Receiving:
        return QStringLiteral("Receiving");
    }
    return QStringLiteral("Undefined state");
}

QString HiManager::fileTypeToString(FileType type)
{
    switch (type) {
    case PricesTable:
        return QStringLiteral("PricesTable");
    case CompleteConfig:
        return QStringLiteral("CompleteConfig");
    case PartialConfig:
        return QStringLiteral("PartialConfig");
    }
    return QStringLiteral("Undefined file type");
}

void HiManager::onFileFromDevice(FileType type, QByteArray file)
{
    // The protocol may have finished the file just before it heard that Hi went off.
    if (!m_enabled) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Hi is switched off, file from the device dropped:" << fileTypeToString(type)
            << file.size() << "bytes";
        return;
    }
    emit fileFromDevice(type, file);
}

void HiManager::onFileSentToDevice(FileType type, QByteArray file) { emit fileSentToDevice(type, file); }

void HiManager::onFileTransferProgress(int transferred, int total, bool isRx)
{
    // Only a count of 0 starts a transfer state. This runs before the empty-transfer check, so 0
    // of 0 passes through Sending or Receiving and its return to Idle still schedules the progress
    // reset.
    if (transferred == 0)
        setState(isRx ? Receiving : Sending);
    // Nothing to transfer counts as a transfer already complete.
    if (total <= 0) {
        setFileTransferProgress(100);
        setState(Idle);
        return;
    }
    // Rounds down, so 199 of 200 bytes gives 99 and 100 appears only once all bytes are through.
    // The 64-bit product keeps large counts from overflowing int.
    setFileTransferProgress(static_cast<int>(static_cast<qint64>(transferred) * 100 / total));
    // The percentage is set before the state, so whoever reacts to Idle already finds 100.
    if (transferred == total)
        setState(Idle);
}

void HiManager::onHiEnteredDisabledState() { setState(Idle); }

void HiManager::onRemoteSelection(Executive::RemoteSelection selection)
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "HiManager, got a remote selection request";
    QString text = QStringLiteral("Product id %1\n").arg(selection.productId);
    // QMap iterates in ascending key order.
    for (auto it = selection.customisations.constBegin(); it != selection.customisations.constEnd(); ++it)
        text += QStringLiteral(" - customization %1, value %2\n").arg(it.key()).arg(it.value());
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote() << Q_FUNC_INFO << text;
    emit remoteSelection(selection);
}

void HiManager::onExecutiveAlignmentModeChanged(Payment::ExecutiveAlignmentMode mode)
{
    setExecutiveAlignmentPending(mode != Payment::ExecutiveAlignmentDisabled);
}

void HiManager::onExecutiveAlignmentEvent(Payment::ExecutiveAlignmentEventType type, int, int, int, int)
{
    // Other event types leave the flag as it is; a started alignment stays pending until it
    // succeeds or the mode is reported as disabled.
    if (type == Payment::ExecutiveAlignmentEventStarted)
        setExecutiveAlignmentPending(true);
    else if (type == Payment::ExecutiveAlignmentEventSuccess)
        setExecutiveAlignmentPending(false);
}

void HiManager::setState(State state)
{
    if (m_state == state)
        return;
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << Q_FUNC_INFO << "HiManager, state changing from" << stateString(m_state) << "to" << stateString(state);
    State const previous = m_state;
    // Stored before the signal, so that a receiver reading state() gets the new value.
    m_state = state;
    emit stateChanged();
    // The delay leaves the final percentage readable while stateChanged is handled, then clears it
    // from the event loop. With this object as context the call is dropped if the manager is
    // destroyed first.
    if (previous == Sending || previous == Receiving)
        QTimer::singleShot(1, this, &HiManager::resetFileTransferProgress);
}

} // namespace hi
} // namespace payment
