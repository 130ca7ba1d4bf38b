#pragma once

#include "payment/devices/AbstractPaymentDevice.h"
#include "ztpayment_export.h"

#include <QByteArray>
#include <QFlags>
#include <QString>

#include <atomic>
#include <mutex>

// A payment system on the CCI/CSI line: decodes the data fields of the device's answers (state, interface
// flags, inquiry time-out, identification, credit, prices, vend inquiry) and keeps the machine mode reported to
// the device. The protocol calls the decoders on the payment protocols thread while the main thread reads the
// state: every single-word field is atomic, the software version text sits behind a lock.
class ZTPAYMENT_EXPORT CciCsiDevice : public AbstractPaymentDevice
{
    Q_OBJECT

public:
    // The state digit of a status answer: 0 and 1 make the device operational, 3 and 4 take it out of
    // operation, 2 changes nothing; in state 1 the device may hide the credit.
    enum DeviceState : qint32
    {
        DeviceStateIdle = 0,
        DeviceStateCredit = 1,
        DeviceStateBusy = 2,
        DeviceStateNotReady = 3,
        DeviceStateOutOfService = 4
    };
    Q_ENUM(DeviceState)

    // Sent to the device as its decimal digit.
    enum MachineMode : quint8
    {
        MachineModeNormal = 1,
        MachineModeTechIntervention = 3,
        MachineModeOutOfService = 4
    };
    Q_ENUM(MachineMode)

    // The interface status byte of a status answer; bits 5 to 7 are kept without meaning.
    enum DeviceFlag : quint32
    {
        DeviceFlagFree = 0x01,
        DeviceFlagService = 0x02,
        DeviceFlagAbGeld = 0x04,
        DeviceFlagJustReset = 0x08,
        DeviceFlagCreditHidden = 0x10
    };
    Q_DECLARE_FLAGS(DeviceFlags, DeviceFlag)
    Q_FLAG(DeviceFlags)

    explicit CciCsiDevice(QObject *parent = nullptr);
    ~CciCsiDevice() override;

    void setDeviceState(CciCsiDevice::DeviceState state);
    int inquiryTimeout() const { return m_inquiryTimeout; }
    void setInquiryTimeout(int timeout);
    int currentItemPrice() const { return m_currentItemPrice; }
    void setCurrentItemPrice(int price);
    bool waitingForInquiryAnswer() const { return m_waitingForInquiryAnswer; }
    void setWaitingForInquiryAnswer(bool waiting);

    bool outOfService() const { return m_outOfService; }
    bool techInterventionInProgress() const { return m_techIntervention; }
    CciCsiDevice::MachineMode machineMode() const { return m_machineMode; }
    void setMachineMode(CciCsiDevice::MachineMode mode);

    CciCsiDevice::DeviceFlags flags() const { return CciCsiDevice::DeviceFlags(QFlag(int(m_flags.load()))); }
    // Every bit of the 8-bit value set; for 0, whether no flag is set.
    bool checkFlag(CciCsiDevice::DeviceFlags flags) const;
    // Clears the flags without a signal.
    void resetIfFlags() { m_flags = 0; }

    quint8 identificationCode() const { return m_identificationCode; }
    quint16 identificationNumber() const { return m_identificationNumber; }
    QString softwareVersion() const;

    // Each takes the data field of its answer: the characters between the command letter and ETX. A field too
    // short for its fixed positions is refused with a Warning and changes nothing.
    void decodeStatusInformation(QByteArray data);
    void decodeIdentificationData(QByteArray data);
    void decodeCredit(QByteArray data);
    void decodeCurrentItemPrice(QByteArray data);
    // The price of a price field; -1 when the device refused to compute it (or the field is too short).
    static int decodePrice(QByteArray data);
    void handleInquiryResult(QByteArray data);
    void decodeIfStatFlags(quint8 flags);

public slots:
    CciCsiDevice::DeviceState deviceState() const { return CciCsiDevice::DeviceState(int(m_deviceState)); }
    void onOutOfServiceChanged(bool value);
    void emitVendAuthorizedFailed();
    void onNotifyTechIntervention(bool active);

signals:
    void deviceStateChanged();
    void exactChangeModeChanged(bool value);
    void serviceModeRequestedByDeviceChanged(bool value);
    void freeVendFlagChanged(bool active);
    void inquiryTimeoutChanged(int timeout);
    void flagsChanged();
    void machineModeChanged();
    void sendCreditReset();
    void inquiryAnswerReceived(bool result);
    void currentItemPriceChanged(int price);
    void requestPriceAlignment();
    void waitingForInquiryAnswerChanged();

protected:
    void onSetCredit(int credit) override;

private:
    // The three signals that mirror the free, service and exact-change bits.
    void emitFlagSignals(quint32 flags);
    void updateMachineMode();

    std::atomic<qint32> m_deviceState { DeviceStateOutOfService };
    std::atomic<int> m_inquiryTimeout { 5500 };
    std::atomic<bool> m_outOfService { false };
    std::atomic<bool> m_techIntervention { false };
    std::atomic<MachineMode> m_machineMode { MachineModeNormal };
    std::atomic<int> m_currentItemPrice { 0 };
    std::atomic<quint32> m_flags { 0 };
    std::atomic<quint8> m_identificationCode { 0 };
    std::atomic<quint16> m_identificationNumber { 0 };
    QString m_softwareVersion;
    mutable std::mutex m_softwareVersionLock;
    std::atomic<bool> m_waitingForInquiryAnswer { false };
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CciCsiDevice::DeviceFlags)
