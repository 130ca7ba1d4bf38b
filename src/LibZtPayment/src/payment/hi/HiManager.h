#pragma once

#include "payment/Executive.h"
#include "payment/Payment.h"
#include "ztpayment_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace payment {
namespace hi {

// The Hi file exchange as the rest of the system sees it: stages files for the device, hands on the files
// the device writes, turns the protocol's byte counts into a state and a percentage, follows the Executive
// price alignment and relays remote selections. Lives on the main thread.
class ZTPAYMENT_EXPORT HiManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(int fileTransferProgress READ fileTransferProgress NOTIFY fileTransferProgressChanged)

public:
    enum FileType : int
    {
        PricesTable = 0,
        CompleteConfig = 1,
        PartialConfig = 2
    };
    Q_ENUM(FileType)

    enum State : int
    {
        Idle = 0,
        GeneratingConfig = 1,
        Sending = 2,
        Receiving = 3
    };
    Q_ENUM(State)

    explicit HiManager(QObject *parent = nullptr);

    // Registers the class for QML as the uncreatable type "HiManager" of module "com.zt" 1.0; once per process,
    // on the main thread before QML is loaded. Further calls do nothing.
    static void registerQmlType();

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    State state() const { return m_state; }
    int fileTransferProgress() const { return m_fileTransferProgress; }
    bool executiveAlignmentPending() const { return m_executiveAlignmentPending; }

    // Emits fileToDevice, then switchToHiRequest.
    void sendFileToDevice(FileType type, QByteArray const &file);
    void setFileTransferProgress(int percentage);
    void resetFileTransferProgress();
    void setExecutiveAlignmentPending(bool pending);

    QString stateString(State state) const;
    static QString fileTypeToString(FileType type);

public slots:
    void onFileFromDevice(payment::hi::HiManager::FileType type, QByteArray file);
    void onFileSentToDevice(payment::hi::HiManager::FileType type, QByteArray file);
    void onFileTransferProgress(int transferred, int total, bool isRx);
    void onHiEnteredDisabledState();
    void onRemoteSelection(Executive::RemoteSelection selection);
    void onExecutiveAlignmentModeChanged(Payment::ExecutiveAlignmentMode mode);
    void onExecutiveAlignmentEvent(
        Payment::ExecutiveAlignmentEventType type, int progression, int line, int price, int priceDecimals);

signals:
    void enabledChanged(bool enabled);
    void switchToHiRequest();
    void fileToDevice(payment::hi::HiManager::FileType type, QByteArray file);
    void fileFromDevice(payment::hi::HiManager::FileType type, QByteArray file);
    void fileSentToDevice(payment::hi::HiManager::FileType type, QByteArray file);
    void remoteSelection(Executive::RemoteSelection selection);
    void executiveAlignmentPendingChanged();
    void stateChanged();
    void fileTransferProgressChanged();

private:
    void setState(State state);

    bool m_enabled = true;
    State m_state = Idle;
    int m_fileTransferProgress = 0;
    bool m_executiveAlignmentPending = false;
};

} // namespace hi
} // namespace payment

Q_DECLARE_METATYPE(payment::hi::HiManager::FileType)
