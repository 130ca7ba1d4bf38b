#pragma once

#include "multimachines/SlaveSelectionsMap.h"
#include "multimachines/SlaveSelectionsNames.h"
#include "multimachines/SlaveSelectionsPrices.h"
#include "multimachines/SlaveSelectionsStatuses.h"
#include "multimachines/commands/DataTransmissionCommands.h"
#include "multimachines/commands/EVADTSCommands.h"
#include "multimachines/commands/MultiMachineCommand.h"
#include "multimachines/commands/RemoteDisplayCommands.h"
#include "multimachines/commands/RemoteTemperatureCommands.h"
#include "multimachines/commands/SlaveConfigurationCommands.h"
#include "multimachines/commands/VendCommands.h"
#include "ztcore_export.h"

#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

namespace MultiMachines {

// The one codec of the link between the master and its slave machines (CAN command 90). Encoders return a new
// message holding the payload (sub-command first) that the caller addresses and hands to the bus; decoders
// read a message as the bus delivers it (the 16-bit payload length first, so fields start at index 4) and
// return a new record that the caller owns, or null after a logged refusal. Every function is static and
// reentrant.
class ZTCORE_EXPORT MultiMachinesProtocol : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The sub-command of a received message, or -1 (logged) for another CAN command or fewer than 4 bytes.
    static int commandFromMessage(CanMessage const *pMessage);
    static int commandFromMessage(QSharedPointer<const CanMessage> pMessage);
    static QString commmandToString(CanZt::CommandBatterySub command);
    static QString commmandToString(int command);

    // A slave's 8-bit character code: one byte per character, Latin-1 as is, "€" 0x80, "₤" 0x7F, anything
    // else "?". The result has as many bytes as the text has characters.
    static QByteArray toSlaveCharacters(QString const &text);

    static CanMessage *encodeMultiMachineCommandBase(Commands::MultiMachineCommand const &command);
    static CanMessage *encodeMultiMachineCommand(Commands::MultiMachineCommand const &command);
    static Commands::MultiMachineCommand const *decodeMultiMachineCommand(QSharedPointer<const CanMessage> pMessage);

    // How a slave component reports a received frame of another CAN command: an Error line, or a soft assertion
    // naming the component's file and line.
    enum class ForeignFrame
    {
        ErrorLine,
        Assertion
    };
    // The checks a slave component makes on each frame its rule hands it: present, of command 90, decodable.
    // A failure logs its line under the caller's signature and answers null; the frame is then dropped.
    static std::unique_ptr<Commands::MultiMachineCommand const> decodeReceivedFrame(
        QSharedPointer<const CanMessage> pMessage, ForeignFrame foreign, char const *caller, char const *file,
        int line);

    // Vend and selection frames.
    static CanMessage *encodeVendRequest(Commands::VendRequest const &command);
    static CanMessage *encodeVendDenied(Commands::VendDenied const &command);
    static CanMessage *encodeVendApproved(Commands::VendApproved const &command);
    static CanMessage *encodeVendSuccess(Commands::VendSuccess const &command);
    static CanMessage *encodeVendFailure(Commands::VendFailure const &command);
    static CanMessage *encodeSelectionState(Commands::SelectionState const &command);
    static CanMessage *encodeErogateSelectionDirect(Commands::ErogateSelectionDirect const &command);
    static CanMessage *encodeUploadSelectionsStatusRequest(Commands::UploadSelectionsStatusRequest const &command);
    static CanMessage *encodeUploadSelectionsStatusReply(Commands::UploadSelectionsStatusReply const &command);
    // Eight bytes with the promotion flag, where the decoder takes the six-byte form.
    static CanMessage *encodeCheckSelectionForSuperMasterBank(
        Commands::CheckSelectionForSuperMasterBank const &command);

    static Commands::VendRequest const *decodeVendRequest(QSharedPointer<const CanMessage> pMessage);
    static Commands::VendDenied const *decodeVendDenied(QSharedPointer<const CanMessage> pMessage);
    static Commands::VendApproved const *decodeVendApproved(QSharedPointer<const CanMessage> pMessage);
    static Commands::VendSuccess const *decodeVendSuccess(QSharedPointer<const CanMessage> pMessage);
    static Commands::VendFailure const *decodeVendFailure(QSharedPointer<const CanMessage> pMessage);
    static Commands::SelectionState const *decodeSelectionState(QSharedPointer<const CanMessage> pMessage);
    static Commands::ErogateSelectionDirect const *decodeErogateSelectionDirect(
        QSharedPointer<const CanMessage> pMessage);
    static Commands::UploadSelectionsStatusRequest const *decodeUploadSelectionsStatusRequest(
        QSharedPointer<const CanMessage> pMessage);
    static Commands::UploadSelectionsStatusReply const *decodeUploadSelectionsStatusReply(
        QSharedPointer<const CanMessage> pMessage);
    static Commands::CheckSelectionForSuperMasterBank const *decodeCheckSelectionForSuperMasterBank(
        QSharedPointer<const CanMessage> pMessage);

    // Selection lists: the values in ascending selection number, without the numbers. The encoders append to
    // the array; the decoders update only selections the map holds (chunk k is selection 10 + k).
    static bool encodeSlaveSelectionMap(SlaveSelectionsMap<unsigned char> const &map, QByteArray &bytes);
    static bool encodeSlaveSelectionMap(SlaveSelectionsMap<unsigned short> const &map, QByteArray &bytes);
    // Each name in the slave's character code, without separator or filler.
    static bool encodeSlaveSelectionMap(SlaveSelectionsMap<QString> const &map, QByteArray &bytes);
    static bool decodeSelectionsStatuses(QByteArray const &bytes, SlaveSelectionsStatuses &statuses);
    static bool decodeSelectionsStatuses(Commands::DataTransmission const &command, SlaveSelectionsStatuses &statuses);
    // Two bytes per selection, high byte first.
    static bool decodeSelectionsPrices(QByteArray const &bytes, SlaveSelectionsMap<unsigned short> &prices);
    // Fourteen bytes per selection, up to the first 0 byte.
    static bool decodeSelectionsName(QByteArray const &bytes, SlaveSelectionsNames &names);

    // Discovery, configuration and bank-mode frames.
    static CanMessage *encodeGetMachineOnCanReply(Commands::GetMachineOnCanReply const &command);
    static CanMessage *encodeGetMachineOnCanRequest(Commands::GetMachineOnCanRequest const &command);
    static CanMessage *encodeSlaveStartUp(Commands::SlaveStartUp const &command);
    static CanMessage *encodeBankModeCommand(Commands::BankMode const &command);
    static CanMessage *encodeMaster4xx6xxSlavesTypesRequest(Commands::Master4xx6xxSlavesTypesRequest const &command);
    static CanMessage *encodeMaster4xx6xxSlavesTypesReply(Commands::Master4xx6xxSlavesTypesReply const &command);
    static CanMessage *encodeSlaveSoftwareRevisionRequest(Commands::SlaveSoftwareRevisionRequest const &command);
    static CanMessage *encodeSlaveSoftwareRevisionReply(Commands::SlaveSoftwareRevisionReply const &command);
    static CanMessage *encodeConfigurationSlave(Commands::ConfigurationSlave const &command);
    static CanMessage *encodeCommParameter(Commands::CommParameter const &command);
    static CanMessage *encodeSlavePayType(Commands::SlavePayType const &command);
    static CanMessage *encodeEnableStringsOnCan(Commands::EnableStringsOnCan const &command);
    static CanMessage *encodeForceExitFromEnergySaving(Commands::ForceExitFromEnergySaving const &command);

    static Commands::GetMachineOnCanReply const *decodeGetMachineOnCanReply(QSharedPointer<const CanMessage> pMessage);
    static Commands::GetMachineOnCanRequest const *decodeGetMachineOnCanRequest(
        QSharedPointer<const CanMessage> pMessage);
    static Commands::SlaveStartUp const *decodeSlaveStartUp(QSharedPointer<const CanMessage> pMessage);
    static Commands::BankMode const *decodeBankMode(QSharedPointer<const CanMessage> pMessage);
    static Commands::Master4xx6xxSlavesTypesRequest const *decodeMaster4xx6xxSlavesTypesRequest(
        QSharedPointer<const CanMessage> pMessage);
    static Commands::Master4xx6xxSlavesTypesReply const *decodeMaster4xx6xxSlavesTypesReply(
        QSharedPointer<const CanMessage> pMessage);
    static Commands::SlaveSoftwareRevisionRequest const *decodeSlaveSoftwareRevisionRequest(
        QSharedPointer<const CanMessage> pMessage);
    static Commands::SlaveSoftwareRevisionReply const *decodeSlaveSoftwareRevisionReply(
        QSharedPointer<const CanMessage> pMessage);
    static Commands::ConfigurationSlave const *decodeConfigurationSlave(QSharedPointer<const CanMessage> pMessage);
    // Reads the parameter word when the message holds it; the default 1 otherwise.
    static Commands::CommParameter const *decodeCommParameter(QSharedPointer<const CanMessage> pMessage);
    static Commands::SlavePayType const *decodeSlavePayType(QSharedPointer<const CanMessage> pMessage);
    static Commands::EnableStringsOnCan const *decodeEnableStringsOnCan(QSharedPointer<const CanMessage> pMessage);

    // Block-transfer, EVA-DTS, remote display and temperature frames.
    static CanMessage *encodeOpenDataTransmission(Commands::OpenDataTransmission const &command);
    static CanMessage *encodeDataTransmission(Commands::DataTransmission const &command);
    static CanMessage *encodeCloseDataTransmission(Commands::CloseDataTransmission const &command);
    static CanMessage *encodeEVADTSCommand(Commands::AbstractEVADTSCommand const &command);
    static CanMessage *encodeWriteGrafRemote(Commands::WriteGrafRemote const &command);
    static CanMessage *encodeWritePrgGrafRemote(Commands::WritePrgGrafRemote const &command);
    static CanMessage *encodeSendKey(Commands::SendKey const &command);
    static CanMessage *encodeRemoteTemperatureRequest(Commands::RemoteTemperatureRequest const &command);
    static CanMessage *encodeRemoteTemperature(Commands::RemoteTemperature const &command);

    static Commands::OpenDataTransmission const *decodeOpenDataTransmission(QSharedPointer<const CanMessage> pMessage);
    // Every byte from index 6 on; the length word is not read.
    static Commands::DataTransmission const *decodeDataTransmission(QSharedPointer<const CanMessage> pMessage);
    static Commands::CloseDataTransmission const *decodeCloseDataTransmission(
        QSharedPointer<const CanMessage> pMessage);
    static Commands::AbstractEVADTSCommand const *decodeEVADTSCommand(QSharedPointer<const CanMessage> pMessage);
    static Commands::WriteGrafRemote const *decodeWriteGrafRemote(QSharedPointer<const CanMessage> pMessage);
    static Commands::WritePrgGrafRemote const *decodeWritePrgGrafRemote(QSharedPointer<const CanMessage> pMessage);
    static Commands::SendKey const *decodeSendKey(QSharedPointer<const CanMessage> pMessage);
    static Commands::RemoteTemperatureRequest const *decodeRemoteTemperatureRequest(
        QSharedPointer<const CanMessage> pMessage);
    // Without data: the receiver reads the temperature text from the message.
    static Commands::RemoteTemperature const *decodeRemoteTemperature(QSharedPointer<const CanMessage> pMessage);

    // An RQ slave's setup travels unchanged.
    static bool decodeRqSlaveMachineSetup(QByteArray const &data, QByteArray &setup);
    static bool decodeRqSlaveMachineSetup(Commands::DataTransmission const &command, QByteArray &setup);
};

} // namespace MultiMachines
