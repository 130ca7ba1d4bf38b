/*
 * Translates between command records and the frames that master and slaves exchange under one CAN
 * command. Outgoing records enter through encodeMultiMachineCommand, which picks an encoder by id;
 * that encoder checks ranges, starts from the common envelope and appends the fields. Incoming
 * frames pass through decodeReceivedFrame or decodeMultiMachineCommand to a decoder that checks
 * id, size and, for several frames, field values before it builds a record. Failures are logged
 * and give a null pointer, and whoever receives a raw pointer owns it. A second group of functions
 * packs and unpacks selection lists, which travel as plain byte blocks inside data transmission
 * frames. No state is kept between calls.
 */
#include "multimachines/MultiMachinesProtocol.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

#include <QStringList>

#include <limits>
#include <memory>

using namespace MultiMachines::Commands;

namespace MultiMachines {

namespace multimachinesprotocol {

// Received data: the payload length word, then the sub-command.
constexpr int FieldsIndex = 4;
// The byte at index 4 holds the row count, so the first row starts one byte after it.
constexpr int DisplayRowsIndex = 5;
// Bytes reserved for the text of a row, whatever its real length; the encoder fills the rest with
// zeros.
constexpr int DisplayTextWidth = 22;
// Row 1, parameter 1, LCD command 2 and text 22 bytes: 26 in all.
constexpr int PlainRowWidth = 26;
// The plain row plus one byte each for column and length: 28. Both widths must change together
// with appendRows and decodeRows.
constexpr int ProgrammingRowWidth = 28;
// The name field is written centred and filled with blanks, not with zeros.
constexpr int DiscoveryNameWidth = 16;
// Bytes of the revision text, filled up with zeros when it is shorter.
constexpr int RevisionWidth = 20;
// Width of one name in a list of selection names; decodeSelectionsName cuts the block at multiples
// of it.
constexpr int NameChunkWidth = 14;
// The length of an EVA-DTS data frame sits in the low seven bits of its byte, so one frame carries
// at most 127 bytes.
constexpr int EvadtsLengthMask = 0x7F;

// Kept as long long so that a value is compared at full width, before any cast could shorten it.
constexpr long long Max8 = std::numeric_limits<quint8>::max();
constexpr long long Max16 = std::numeric_limits<quint16>::max();

// Texts for log lines, looked up with the numeric sub-command as index. The position is therefore
// part of the meaning: an entry inserted or removed in the middle would shift the text of all
// later ids.
QStringList const s_commandTexts = { QStringLiteral("COMANDI_BATTERIA_PAGAMENTI | BANK_CREDIT"),
    QStringLiteral("BANK_VEND_REQUEST"), QStringLiteral("BANK_VEND_DENIED"), QStringLiteral("BANK_VEND_APPROVED"),
    QStringLiteral("BANK_VEND_SUCCESS"), QStringLiteral("BANK_VEND_FAILURE"), QStringLiteral("BANK_VEND_SUSPEND"),
    QStringLiteral("BANK_VEND_NOT_SUSPEND"), QStringLiteral("BANK_CHECK_SELECTION"),
    QStringLiteral("BANK_SELECTION_STATE"), QStringLiteral("BANK_PREZZO_PRICE_HOLDING"),
    QStringLiteral("BANK_INVIO_STRINGA"), QStringLiteral("BANK_INVIO_TASTO"),
    QStringLiteral("BANK_CONFIGURATION_SLAVE"), QStringLiteral("BANK_AB_STRINGS_ON_CAN"),
    QStringLiteral("BANK_CALL_PROCEDURE"), QStringLiteral("BANK_VIRTUAL_SELECT"),
    QStringLiteral("BANK_R_VIRTUAL_PRICE"), QStringLiteral("BANK_VEND_COMB2"), QStringLiteral("BANK_SLAVE_PAY_TYPE"),
    QStringLiteral("BANK_UPDATE_CREDIT"), QStringLiteral("BANK_OK_PRICE"), QStringLiteral("BANK_COMM_PARAMETER"),
    QStringLiteral("BANK_EVADTS_COMMAND"), QStringLiteral("BANK_COMMAND_SET_PRICE_LIST"),
    QStringLiteral("BANK_COMMAND_COMBINATA"), QStringLiteral("BANK_GET_MACHINES_ON_CAN"),
    QStringLiteral("BANK_GET_MACHINES_ON_CAN_REQ"), QStringLiteral("BANK_SLAVE_STARTUP"), QStringLiteral("BANK_COMB3"),
    QStringLiteral("BANK_VEND_REQUEST_2"), QStringLiteral("BANK_WRITE_GRAF_REMOTE"),
    QStringLiteral("BANK_WRITE_PRG_GRAF_REMOTE"), QStringLiteral("BANK_SLAVE_SW_REV_REQ"),
    QStringLiteral("BANK_SLAVE_SW_REV_RES"), QStringLiteral("BANK_COMMAND_SET_MDB"),
    QStringLiteral("BANK_REQ_KEYBOARD_AND_DISPLAY"), QStringLiteral("BANK_VEND_SELECTION_NAME"),
    QStringLiteral("BANK_OPEN_DATA_TRANSMISSION"), QStringLiteral("BANK_DATA_TRANSMISSION"),
    QStringLiteral("BANK_CLOSE_DATA_TRANSMISSION"), QStringLiteral("BANK_VIRTUAL_SELECT_RESULT"),
    QStringLiteral("BANK_SLAVE_POWER_ON"), QStringLiteral("BANK_AB_STRINGHE_TEMPERATURE"),
    QStringLiteral("BANK_SLAVE_PH_PRICE_LINE_TX_REQ"), QStringLiteral("BANK_MODE"),
    QStringLiteral("BANK_MASTER_4XX_6XX_SLAVES_TYPES_REQ"), QStringLiteral("BANK_MASTER_4XX_6XX_SLAVES_TYPES"),
    QStringLiteral("BANK_MASTER_PH_PRICE_MANAGEMENT_UPDATE_STATUS_REQ"),
    QStringLiteral("BANK_MASTER_PH_PRICE_MANAGEMENT_UPDATE_STATUS"),
    QStringLiteral("BANK_SLAVE_PH_FAS_MANAGEMENT_UPDATE"), QStringLiteral("BANK_SIMULATOR_REMOTE_UPKEY_STATUS_REQ"),
    QStringLiteral("BANK_SIMULATOR_REMOTE_UPKEY_STATUS_RES"), QStringLiteral("BANK_EROGATE_SELECTION_DIRECT"),
    QStringLiteral("BANK_UPLOAD_SELECTIONS_STATUS_REQUEST"), QStringLiteral("BANK_UPLOAD_SELECTIONS_STATUS"),
    QStringLiteral("BANK_CHECK_SELECTION_FOR_SUPERMASTER_BANK"),
    QStringLiteral("BANK_UPLOAD_COLD_MACHINE_STATUS_REQUEST"), QStringLiteral("BANK_UPLOAD_COLD_MACHINE_STATUS"),
    QStringLiteral("BANK_COLD_MECHANICAL_LAYOUT_REQUEST"), QStringLiteral("BANK_COLD_MECHANICAL_LAYOUT"),
    QStringLiteral("BANK_NOTIFY_DATABASE_IS_AUTO_INITIALISING"), QStringLiteral("BANK_REMOTE_TEMPERATURE_REQ"),
    QStringLiteral("BANK_REMOTE_TEMPERATURE"), QStringLiteral("BANK_DEFAULT_STP_STA_SLAVES_NAMES_REQ"),
    QStringLiteral("BANK_DEFAULT_STP_SLAVES_NAMES"), QStringLiteral("BANK_DEFAULT_STA_SLAVES_NAMES"),
    QStringLiteral("BANK_MINISLAVE_BOOT_CODE_AND_TYPE_MACHINE_REQ"),
    QStringLiteral("BANK_MINISLAVE_BOOT_CODE_AND_TYPE_MACHINE"), QStringLiteral("BANK_NOTIFY_UPDATE_DB_RESULT"),
    QStringLiteral("BANK_SLAVE_IMMEDIATE_CHANGE_STATUS"), QStringLiteral("BANK_FORCE_EXIT_FROM_ENERGY_SAVING") };

LogFormatter error() { return LogFormatter(LogLevel::Error); }

// A value refused because its field on the wire cannot hold it: nothing is ever written wrapped.
bool fits(char const *signature, char const *field, long long value, long long minimum, long long maximum)
{
    // Both limits belong to the range: with a maximum of 65535, 65535 passes and 65536 is refused.
    if (value >= minimum && value <= maximum)
        return true;
    LogFormatter(LogLevel::Error).log(Log::MultiMachines)
        << signature << "Value of field" << QString::fromLatin1(field) << "out of range:" << value;
    return false;
}

// For fields of two unsigned bytes. The lower limit matters as much as the upper one: an unset
// value of -1 would otherwise go out as 65535.
bool fits16(char const *signature, char const *field, long long value)
{
    return fits(signature, field, value, 0, Max16);
}
// For fields of one unsigned byte: 255 passes, 256 is refused instead of being sent as 0.
bool fits8(char const *signature, char const *field, long long value) { return fits(signature, field, value, 0, Max8); }

// Step 1 of every frame decoder.
bool isFrame(QSharedPointer<const CanMessage> const &pMessage, int id, char const *name, char const *signature)
{
    // commandFromMessage gives -1 for a null message, a foreign CAN command or fewer than four
    // bytes, so those cases fail here as well. After a true result the caller may dereference the
    // message and read its first four bytes.
    if (MultiMachinesProtocol::commandFromMessage(pMessage) == id)
        return true;
    LogFormatter(LogLevel::Error).log(Log::MultiMachines) << signature << "Given message is not a" << name;
    return false;
}

// The common size refusal, "Invalid message size, expected N bytes, got M".
bool hasSize(QSharedPointer<const CanMessage> const &pMessage, int expected, char const *signature)
{
    // The expected size counts the length word and the sub-command: a frame with two 16-bit fields
    // has 4 + 4 = 8 bytes. The message is dereferenced without a test, so isFrame has to succeed
    // first; the callers ensure this with the short-circuit of ||.
    if (pMessage->dataSize() == expected)
        return true;
    LogFormatter(LogLevel::Error).log(Log::MultiMachines)
        << signature << "Invalid message size, expected" << expected << "bytes, got" << pMessage->dataSize();
    return false;
}

// Reads a fixed-width text field. Each byte becomes the character with the same code, so the
// replacement bytes written by toSlaveCharacters are not turned back into currency signs.
QString latin1At(CanMessage const &message, int first, int count, bool stopAtZero)
{
    QString text;
    text.reserve(count);
    // The second bound ends the text at the end of the data, so a field that reaches past the
    // frame gives a shorter string and no read beyond it.
    for (int index = first; index < first + count && index < message.dataSize(); ++index) {
        int const byte = message.dataUnsignedCharAt(index);
        // With stopAtZero the filling zeros are left out; without it they stay in the string as
        // characters.
        if (stopAtZero && byte == 0)
            break;
        text.append(QChar(byte));
    }
    return text;
}

void appendBytes(CanMessage &message, QByteArray const &bytes)
{
    // The cast goes through unsigned char because char may be signed: the byte 0x80 would
    // otherwise reach the message as a negative number.
    for (char byte : bytes)
        message.appendDataUnsignedChar(static_cast<unsigned char>(byte));
}

// Fields encoded into a message that is dropped unless every field fits.
using Message = std::unique_ptr<CanMessage>;

// Takes ownership of the raw envelope at once, so an encoder that gives up halfway frees the
// message simply by returning.
Message base(MultiMachineCommand const &command)
{
    return Message(MultiMachinesProtocol::encodeMultiMachineCommandBase(command));
}

// Gives null when the record carries the id of one class but is an object of another; the encode
// lambda in encodeMultiMachineCommand turns that into a logged refusal.
template <typename Record> Record const *concrete(MultiMachineCommand const &command)
{
    return dynamic_cast<Record const *>(&command);
}

// Writes the row count and then the rows, in the plain layout or, with programming set, in the
// wider one. On false the message may already hold some rows, so the caller has to drop it; both
// callers do.
bool appendRows(GrafRemoteBase const &command, bool programming, CanMessage &message, char const *signature)
{
    QVector<RowDescription> const rows = command.rows();
    // The count travels in one byte, which limits a frame to 255 rows.
    if (!fits8(signature, "rowCount", rows.size()))
        return false;
    message.appendDataUnsignedChar(static_cast<unsigned char>(rows.size()));
    for (RowDescription const &row : rows) {
        // The text is measured in UTF-16 units. toSlaveCharacters yields one byte per unit, so
        // passing this test also guarantees that the fill length computed below is not negative.
        if (!fits8(signature, "parameter", row.parameter) || !fits16(signature, "lcdCommand", row.lcdCommand)
            || !fits(signature, "text", row.text.size(), 0, DisplayTextWidth))
            return false;
        message.appendDataUnsignedChar(row.row);
        // Column and length stand between the row number and the parameter, so they move all later
        // fields of the row by two bytes.
        if (programming) {
            message.appendDataUnsignedChar(row.column);
            message.appendDataUnsignedChar(row.length);
        }
        message.appendDataUnsignedChar(static_cast<unsigned char>(row.parameter));
        message.appendDataUnsignedShort(static_cast<unsigned short>(row.lcdCommand));
        QByteArray text = MultiMachinesProtocol::toSlaveCharacters(row.text);
        // A text of 5 characters is followed by 17 zeros. The constant width lets the reader find
        // row n by multiplication.
        text.append(QByteArray(DisplayTextWidth - text.size(), '\0'));
        appendBytes(message, text);
    }
    return true;
}

// Steps 2 to 4 of the display decoders, for either row layout.
template <typename Record>
Record const *decodeRows(QSharedPointer<const CanMessage> const &pMessage, bool programming, char const *signature)
{
    // Checks the frame size against its own row count and then reads the rows. The caller must
    // have passed isFrame, because the message is used without a null test.
    int const width = programming ? ProgrammingRowWidth : PlainRowWidth;
    // A frame that ends after the sub-command has no count byte; it counts as 0 rows and then
    // fails the size test, 4 bytes against 5. A frame of 5 bytes with count 0 is valid and gives a
    // record without rows.
    int const count = pMessage->dataSize() > FieldsIndex ? pMessage->dataUnsignedCharAt(FieldsIndex) : 0;
    // Two plain rows need 26 * 2 + 5 = 57 bytes, three programming rows 28 * 3 + 5 = 89. After an
    // exact match the row reads below stay inside the data.
    int const expected = width * count + DisplayRowsIndex;
    if (pMessage->dataSize() != expected) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << signature << "Invalid size. Expected" << width << "x" << count << "+" << DisplayRowsIndex
            << "bytes = " << expected << "to describe" << count << "rows. Got" << pMessage->dataSize();
        return nullptr;
    }
    int const maxRows = GrafRemoteBase::s_maxRowCount;
    // Too many rows are no reason for refusal: the size has already matched, and the surplus rows
    // are left unread.
    if (count > maxRows) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << signature << "More than" << maxRows << "lines are discribed. Only the first" << maxRows
            << "will be handled.";
    }
    auto record = std::make_unique<Record>();
    for (int index = 0; index < qMin(count, maxRows); ++index) {
        // In the programming layout the row with index 2 starts at 5 + 2 * 28 = 61: its LCD
        // command is at 65 and its text at 67.
        int const at = DisplayRowsIndex + index * width;
        RowDescription row;
        row.row = static_cast<quint8>(pMessage->dataUnsignedCharAt(at));
        // Start of the text in the plain layout, after row, parameter and the two-byte LCD
        // command; the programming branch moves it by two.
        int textAt = at + 4;
        if (programming) {
            row.column = static_cast<quint8>(pMessage->dataUnsignedCharAt(at + 1));
            row.length = static_cast<quint8>(pMessage->dataUnsignedCharAt(at + 2));
            row.parameter = pMessage->dataUnsignedCharAt(at + 3);
            row.lcdCommand = pMessage->dataUnsignedShortAt(at + 4);
            textAt = at + 6;
        } else {
            row.parameter = pMessage->dataUnsignedCharAt(at + 1);
            row.lcdCommand = pMessage->dataUnsignedShortAt(at + 2);
        }
        // The row's last byte is never text: at most 21 characters.
        row.text = latin1At(*pMessage, textAt, DisplayTextWidth - 1, true);
        record->appendRow(row);
    }
    // Ownership passes to the caller here; until then the unique_ptr would free the record.
    return record.release();
}

// The three list decoders: chunk k updates selection 10 + k when the map holds it.
template <typename Map, typename Convert> void readChunks(QByteArray const &bytes, int width, Map &map, Convert convert)
{
    // The condition looks at the start of a chunk, so an incomplete last chunk is converted too. A
    // converter has to cope with a short chunk but does not meet an empty one; an empty block
    // leaves the map as it was.
    for (int k = 0; k * width < bytes.size(); ++k) {
        // The number comes from the position alone. With a width of 2, bytes 6 and 7 are chunk 3
        // and belong to selection 13.
        unsigned int const selection = SlaveSelectionsMap<int>::s_firstSelection + static_cast<unsigned int>(k);
        // A selection the map does not hold is skipped, yet its bytes still take their place, so
        // the numbers after it stay right. No keys are added to the map.
        if (map.contains(selection))
            map.setValue(selection, convert(bytes.mid(k * width, width)));
    }
}

} // namespace multimachinesprotocol

using namespace multimachinesprotocol;

// Reads the sub-command without decoding the rest. The result -1 stands for a message that carries
// none; isFrame relies on it as its null, command and minimum size check.
int MultiMachinesProtocol::commandFromMessage(CanMessage const *pMessage)
{
    if (!pMessage) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "NULL message";
        return -1;
    }
    if (pMessage->command() != CanZt::BatteryCommand) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Invalid message's command. Expected" << CanZt::BatteryCommand << ", got"
            << pMessage->command();
        return -1;
    }
    // Two bytes of payload length and two of sub-command must be present before index 2 is read.
    if (pMessage->dataSize() < FieldsIndex) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Invalid messages's data len. Expected at least 4 bytes, got" << pMessage->dataSize();
        return -1;
    }
    return pMessage->dataUnsignedShortAt(2);
}

int MultiMachinesProtocol::commandFromMessage(QSharedPointer<const CanMessage> pMessage)
{
    // The raw pointer selects the other overload; an empty shared pointer yields null there and
    // ends in its null branch.
    return commandFromMessage(pMessage.data());
}

QString MultiMachinesProtocol::commmandToString(CanZt::CommandBatterySub command)
{
    // Tested before the lookup because this value stands for the absence of a sub-command and has
    // no entry in the list of texts.
    if (command == CanZt::NO_BANK_COMMAND)
        return QStringLiteral("NO BANK COMMAND");
    // value() gives an empty string for an index outside the list, so an id without a text is
    // harmless in a log line.
    return s_commandTexts.value(command);
}

QString MultiMachinesProtocol::commmandToString(int command)
{
    // The number is not checked before the cast; one that has no text ends as an empty string.
    return commmandToString(static_cast<CanZt::CommandBatterySub>(command));
}

// Converts text to the single-byte set used in the text fields. The result has as many bytes as
// the text has UTF-16 units, and the encoders compute their filling from that.
QByteArray MultiMachinesProtocol::toSlaveCharacters(QString const &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // One byte per UTF-16 unit keeps the field's width whatever the text holds.
    for (QChar const character : text) {
        // The text "5 €" becomes 0x35 0x20 0x80. Characters up to 0xFF keep their code; one that
        // needs two UTF-16 units becomes two question marks, so the length still agrees.
        ushort const code = character.unicode();
        if (code <= 0xFF)
            bytes.append(static_cast<char>(code));
        else if (code == 0x20AC) // "€"
            bytes.append(static_cast<char>(0x80));
        else if (code == 0x20A4) // "₤"
            bytes.append(static_cast<char>(0x7F));
        else
            bytes.append('?');
    }
    return bytes;
}

// Builds the part common to all frames: CAN command and sub-command. The payload length word found
// at index 0 of received data is not written here, so a field is appended two bytes earlier than
// the index at which a decoder reads it. Addresses are left to the sender, as in
// EVADTSEventsManager::addressed. The caller owns the message.
CanMessage *MultiMachinesProtocol::encodeMultiMachineCommandBase(MultiMachineCommand const &command)
{
    auto *pMessage = new CanMessage();
    pMessage->setCommand(CanZt::BatteryCommand);
    // The id is taken from the record, which lets two commands with the same layout share one
    // encoder.
    pMessage->appendDataUnsignedShort(static_cast<unsigned short>(command.command()));
    return pMessage;
}

// Entry point for sending. Null means a record of the wrong class, a field out of range or an id
// without a case; the reason has been logged by then. A new outgoing command needs a case here
// and, if it is also received, one in decodeMultiMachineCommand.
CanMessage *MultiMachinesProtocol::encodeMultiMachineCommand(MultiMachineCommand const &command)
{
    // Each id belongs to one record class; a record of another class is refused rather than misread.
    char const *const signature = Q_FUNC_INFO;
    // The signature is captured from outside because Q_FUNC_INFO inside the lambda would name the
    // lambda instead of this method. The generic parameters let one lambda serve all record
    // classes.
    auto encode = [&command, signature](auto encoder, auto const *pRecord) -> CanMessage * {
        if (!pRecord) {
            LogFormatter(LogLevel::Error).log(Log::MultiMachines)
                << signature << "Record is not of the class of its command" << command.command();
            return nullptr;
        }
        return encoder(*pRecord);
    };
    switch (command.command()) {
    case CanZt::BANK_VEND_REQUEST:
        return encode(encodeVendRequest, concrete<VendRequest>(command));
    case CanZt::BANK_VEND_DENIED:
        return encode(encodeVendDenied, concrete<VendDenied>(command));
    case CanZt::BANK_VEND_APPROVED:
        return encode(encodeVendApproved, concrete<VendApproved>(command));
    case CanZt::BANK_VEND_SUCCESS:
        return encode(encodeVendSuccess, concrete<VendSuccess>(command));
    case CanZt::BANK_VEND_FAILURE:
        return encode(encodeVendFailure, concrete<VendFailure>(command));
    case CanZt::BANK_SELECTION_STATE:
        return encode(encodeSelectionState, concrete<SelectionState>(command));
    case CanZt::BANK_INVIO_TASTO:
        return encode(encodeSendKey, concrete<SendKey>(command));
    case CanZt::BANK_CONFIGURATION_SLAVE:
        return encode(encodeConfigurationSlave, concrete<ConfigurationSlave>(command));
    case CanZt::BANK_AB_STRINGS_ON_CAN:
        return encode(encodeEnableStringsOnCan, concrete<EnableStringsOnCan>(command));
    case CanZt::BANK_SLAVE_PAY_TYPE:
        return encode(encodeSlavePayType, concrete<SlavePayType>(command));
    case CanZt::BANK_COMM_PARAMETER:
        return encode(encodeCommParameter, concrete<CommParameter>(command));
    case CanZt::BANK_EVADTS_COMMAND:
        // One id covers a whole family here, so the cast stops at the common base;
        // encodeEVADTSCommand checks the concrete class by the type of the record.
        return encode(encodeEVADTSCommand, concrete<AbstractEVADTSCommand>(command));
    case CanZt::BANK_GET_MACHINES_ON_CAN:
        return encode(encodeGetMachineOnCanReply, concrete<GetMachineOnCanReply>(command));
    case CanZt::BANK_WRITE_GRAF_REMOTE:
        return encode(encodeWriteGrafRemote, concrete<WriteGrafRemote>(command));
    case CanZt::BANK_WRITE_PRG_GRAF_REMOTE:
        return encode(encodeWritePrgGrafRemote, concrete<WritePrgGrafRemote>(command));
    case CanZt::BANK_SLAVE_SW_REV_RES:
        return encode(encodeSlaveSoftwareRevisionReply, concrete<SlaveSoftwareRevisionReply>(command));
    case CanZt::BANK_OPEN_DATA_TRANSMISSION:
        return encode(encodeOpenDataTransmission, concrete<OpenDataTransmission>(command));
    case CanZt::BANK_DATA_TRANSMISSION:
        return encode(encodeDataTransmission, concrete<DataTransmission>(command));
    case CanZt::BANK_MODE:
        return encode(encodeBankModeCommand, concrete<BankMode>(command));
    case CanZt::BANK_MASTER_4XX_6XX_SLAVES_TYPES:
        return encode(encodeMaster4xx6xxSlavesTypesReply, concrete<Master4xx6xxSlavesTypesReply>(command));
    case CanZt::BANK_EROGATE_SELECTION_DIRECT:
        return encode(encodeErogateSelectionDirect, concrete<ErogateSelectionDirect>(command));
    case CanZt::BANK_CHECK_SELECTION_FOR_SUPERMASTER_BANK:
        return encode(encodeCheckSelectionForSuperMasterBank, concrete<CheckSelectionForSuperMasterBank>(command));
    // For these ids the envelope is the whole message. Since nothing but the id is taken from the
    // record, its class is not checked.
    case CanZt::BANK_GET_MACHINES_ON_CAN_REQ:
    case CanZt::BANK_SLAVE_STARTUP:
    case CanZt::BANK_SLAVE_SW_REV_REQ:
    case CanZt::BANK_CLOSE_DATA_TRANSMISSION:
    case CanZt::BANK_MASTER_4XX_6XX_SLAVES_TYPES_REQ:
    case CanZt::BANK_UPLOAD_SELECTIONS_STATUS_REQUEST:
    case CanZt::BANK_UPLOAD_SELECTIONS_STATUS:
    case CanZt::BANK_REMOTE_TEMPERATURE_REQ:
    case CanZt::BANK_REMOTE_TEMPERATURE:
    case CanZt::BANK_FORCE_EXIT_FROM_ENERGY_SAVING:
        return encodeMultiMachineCommandBase(command);
    default:
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Unhandled command" << command.command();
        // The caller has to test for null before it sets addresses or sends.
        return nullptr;
    }
}

// Entry point for the receivers: it checks the message, decodes it and wraps the result so that
// the receiver need not free it. The caller's signature, file and line are passed in so that the
// log points to the receiver and not to this shared function.
std::unique_ptr<MultiMachineCommand const> MultiMachinesProtocol::decodeReceivedFrame(
    QSharedPointer<const CanMessage> pMessage, ForeignFrame foreign, char const *caller, char const *file, int line)
{
    if (!pMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << caller << "NULL message received";
        return nullptr;
    }
    // The foreign argument selects how a message with another CAN command is reported, as an
    // assertion text or as an error line. The result is null in both cases.
    if (pMessage->command() != CanZt::BatteryCommand) {
        if (foreign == ForeignFrame::Assertion)
            printAssertMsg("pMessage->command() == CanZt::BatteryCommand",
                "Received a message which should not have been received (not a CanZt::BatteryCommand)", file, line);
        else
            LogFormatter(LogLevel::Error).log(Log::MultiMachines)
                << caller << "Received a message which should not have been received";
        return nullptr;
    }
    // Takes over the raw pointer from the decoder at once, so the record is freed on whatever path
    // the receiver returns.
    std::unique_ptr<MultiMachineCommand const> record(decodeMultiMachineCommand(pMessage));
    // The decoder has already logged the reason; this line adds which receiver was affected and
    // the bytes of the message.
    if (!record)
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << caller << "Failed to decode received message" << pMessage->dataToString();
    return record;
}

// Chooses the decoder by sub-command. The caller owns the record and has to delete it;
// decodeReceivedFrame does this through its unique_ptr.
MultiMachineCommand const *MultiMachinesProtocol::decodeMultiMachineCommand(QSharedPointer<const CanMessage> pMessage)
{
    if (!pMessage) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "NULL message";
        return nullptr;
    }
    if (pMessage->command() != CanZt::BatteryCommand) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Invalid message's command. Expected" << CanZt::BatteryCommand << ", got"
            << pMessage->command();
        return nullptr;
    }
    if (pMessage->dataSize() < FieldsIndex) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Invalid messages's data len. Expected at least 4 bytes, got" << pMessage->dataSize();
        return nullptr;
    }
    // After the three tests above this is a real sub-command and not the -1 for an unreadable
    // message.
    int const id = commandFromMessage(pMessage);
    // Stays null when the decoder refuses the frame or the id has no case; both then end in the
    // common warning below.
    MultiMachineCommand const *pRecord = nullptr;
    switch (id) {
    case CanZt::BANK_VEND_REQUEST:
        pRecord = decodeVendRequest(pMessage);
        break;
    case CanZt::BANK_VEND_DENIED:
        pRecord = decodeVendDenied(pMessage);
        break;
    case CanZt::BANK_VEND_APPROVED:
        pRecord = decodeVendApproved(pMessage);
        break;
    case CanZt::BANK_VEND_SUCCESS:
        pRecord = decodeVendSuccess(pMessage);
        break;
    case CanZt::BANK_VEND_FAILURE:
        pRecord = decodeVendFailure(pMessage);
        break;
    case CanZt::BANK_SELECTION_STATE:
        pRecord = decodeSelectionState(pMessage);
        break;
    case CanZt::BANK_INVIO_TASTO:
        pRecord = decodeSendKey(pMessage);
        break;
    case CanZt::BANK_CONFIGURATION_SLAVE:
        pRecord = decodeConfigurationSlave(pMessage);
        break;
    case CanZt::BANK_AB_STRINGS_ON_CAN:
        pRecord = decodeEnableStringsOnCan(pMessage);
        break;
    case CanZt::BANK_SLAVE_PAY_TYPE:
        pRecord = decodeSlavePayType(pMessage);
        break;
    case CanZt::BANK_COMM_PARAMETER:
        pRecord = decodeCommParameter(pMessage);
        break;
    case CanZt::BANK_EVADTS_COMMAND:
        // The concrete class depends on the type byte that follows the sub-command, so the record
        // has to be told apart once more by its type.
        pRecord = decodeEVADTSCommand(pMessage);
        break;
    case CanZt::BANK_GET_MACHINES_ON_CAN:
        pRecord = decodeGetMachineOnCanReply(pMessage);
        break;
    case CanZt::BANK_GET_MACHINES_ON_CAN_REQ:
        pRecord = decodeGetMachineOnCanRequest(pMessage);
        break;
    case CanZt::BANK_SLAVE_STARTUP:
        pRecord = decodeSlaveStartUp(pMessage);
        break;
    case CanZt::BANK_WRITE_GRAF_REMOTE:
        pRecord = decodeWriteGrafRemote(pMessage);
        break;
    case CanZt::BANK_WRITE_PRG_GRAF_REMOTE:
        pRecord = decodeWritePrgGrafRemote(pMessage);
        break;
    case CanZt::BANK_SLAVE_SW_REV_REQ:
        pRecord = decodeSlaveSoftwareRevisionRequest(pMessage);
        break;
    case CanZt::BANK_SLAVE_SW_REV_RES:
        pRecord = decodeSlaveSoftwareRevisionReply(pMessage);
        break;
    case CanZt::BANK_OPEN_DATA_TRANSMISSION:
        pRecord = decodeOpenDataTransmission(pMessage);
        break;
    case CanZt::BANK_DATA_TRANSMISSION:
        pRecord = decodeDataTransmission(pMessage);
        break;
    case CanZt::BANK_CLOSE_DATA_TRANSMISSION:
        pRecord = decodeCloseDataTransmission(pMessage);
        break;
    case CanZt::BANK_MODE:
        pRecord = decodeBankMode(pMessage);
        break;
    case CanZt::BANK_MASTER_4XX_6XX_SLAVES_TYPES_REQ:
        pRecord = decodeMaster4xx6xxSlavesTypesRequest(pMessage);
        break;
    case CanZt::BANK_MASTER_4XX_6XX_SLAVES_TYPES:
        pRecord = decodeMaster4xx6xxSlavesTypesReply(pMessage);
        break;
    case CanZt::BANK_EROGATE_SELECTION_DIRECT:
        pRecord = decodeErogateSelectionDirect(pMessage);
        break;
    case CanZt::BANK_UPLOAD_SELECTIONS_STATUS_REQUEST:
        pRecord = decodeUploadSelectionsStatusRequest(pMessage);
        break;
    case CanZt::BANK_UPLOAD_SELECTIONS_STATUS:
        pRecord = decodeUploadSelectionsStatusReply(pMessage);
        break;
    case CanZt::BANK_CHECK_SELECTION_FOR_SUPERMASTER_BANK:
        pRecord = decodeCheckSelectionForSuperMasterBank(pMessage);
        break;
    case CanZt::BANK_REMOTE_TEMPERATURE_REQ:
        pRecord = decodeRemoteTemperatureRequest(pMessage);
        break;
    case CanZt::BANK_REMOTE_TEMPERATURE:
        pRecord = decodeRemoteTemperature(pMessage);
        break;
    default:
        // The id is logged in decimal and in hexadecimal, so that it can be matched with a dump of
        // the bus.
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Unhandled multi machine sub command" << id
            << QStringLiteral("(0x%1)").arg(id, 0, 16).toLatin1().constData();
        break;
    }
    // Second line for a refused frame: the decoders name the field or size that was wrong, this
    // one shows the bytes.
    if (!pRecord) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Failed to decode message:" << pMessage->dataToString();
    }
    return pRecord;
}

// Vend and selection frames.

CanMessage *MultiMachinesProtocol::encodeVendRequest(VendRequest const &command)
{
    // The range is tested before a message exists, so a refusal has nothing to undo.
    if (!fits16(Q_FUNC_INFO, "selectionNumber", command.selectionNumber()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.selectionNumber()));
    // Two filling words bring the received frame to the size decodeVendRequest insists on: length
    // 2, sub-command 2, selection 2 and 4 filling bytes, 10 in all.
    message->appendDataUnsignedShort(0);
    message->appendDataUnsignedShort(0);
    return message.release();
}

// Selection and price, one word each. With the length word and the sub-command the receiver sees
// the 8 bytes that decodePricedVend expects.
CanMessage *MultiMachinesProtocol::encodeVendDenied(VendDenied const &command)
{
    if (!fits16(Q_FUNC_INFO, "selectionNumber", command.selectionNumber())
        || !fits16(Q_FUNC_INFO, "price", command.price()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.selectionNumber()));
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.price()));
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeVendApproved(VendApproved const &command)
{
    // Both fields must fit before anything is built; a price of 65536 would otherwise go out as 0.
    if (!fits16(Q_FUNC_INFO, "selectionNumber", command.selectionNumber())
        || !fits16(Q_FUNC_INFO, "price", command.price()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.selectionNumber()));
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.price()));
    return message.release();
}

// Also serves encodeVendFailure, so a change to this layout changes both frames, and
// decodeVendOutcome must follow.
CanMessage *MultiMachinesProtocol::encodeVendSuccess(VendSuccess const &command)
{
    if (!fits16(Q_FUNC_INFO, "selectionNumber", command.selectionNumber())
        || !fits16(Q_FUNC_INFO, "price", command.price()) || !fits16(Q_FUNC_INFO, "status", command.status()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.selectionNumber()));
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.price()));
    // A filling word between price and status. The reader skips it, but it puts the status at
    // index 10 of the received data.
    message->appendDataUnsignedShort(0);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.status()));
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeVendFailure(VendFailure const &command)
{
    // The same layout under its own id, which the base envelope takes from the record.
    return encodeVendSuccess(command);
}

// The state follows the selection and is found at index 6 of the received data.
CanMessage *MultiMachinesProtocol::encodeSelectionState(SelectionState const &command)
{
    if (!fits16(Q_FUNC_INFO, "selectionNumber", command.selectionNumber())
        || !fits16(Q_FUNC_INFO, "state", command.state()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.selectionNumber()));
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.state()));
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeErogateSelectionDirect(ErogateSelectionDirect const &command)
{
    // The selection is the only field, so the receiver gets 6 bytes.
    if (!fits16(Q_FUNC_INFO, "selection", command.selection()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.selection()));
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeUploadSelectionsStatusRequest(UploadSelectionsStatusRequest const &command)
{
    // This frame has no fields. encodeMultiMachineCommand builds the same envelope directly for
    // its id, without going through this method.
    return encodeMultiMachineCommandBase(command);
}

CanMessage *MultiMachinesProtocol::encodeUploadSelectionsStatusReply(UploadSelectionsStatusReply const &command)
{
    return encodeMultiMachineCommandBase(command);
}

CanMessage *MultiMachinesProtocol::encodeCheckSelectionForSuperMasterBank(
    CheckSelectionForSuperMasterBank const &command)
{
    if (!fits16(Q_FUNC_INFO, "selection", command.selection()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.selection()));
    message->appendDataUnsignedShort(command.isPromotion() ? 1 : 0);
    return message.release();
}

namespace multimachinesprotocol {

// Index 4-5 the selection, 6-7 the price: VendApproved and VendDenied.
template <typename Record>
Record const *decodePricedVend(
    QSharedPointer<const CanMessage> const &pMessage, int id, char const *name, char const *signature)
{
    // The order matters: isFrame copes with a null message, hasSize does not. The size 8 is the 4
    // bytes up to the sub-command and two words.
    if (!isFrame(pMessage, id, name, signature) || !hasSize(pMessage, 8, signature))
        return nullptr;
    auto record = std::make_unique<Record>();
    record->setSelectionNumber(pMessage->dataSignedShortAt(4));
    record->setPrice(pMessage->dataSignedShortAt(6));
    // The caller becomes the owner, as with all decoders that return a raw pointer.
    return record.release();
}

// VendSuccess and VendFailure: selection, price, a word not read, the status.
template <typename Record>
Record const *decodeVendOutcome(
    QSharedPointer<const CanMessage> const &pMessage, int id, char const *name, char const *signature)
{
    // Four words after the sub-command: 4 + 8 = 12 bytes.
    if (!isFrame(pMessage, id, name, signature) || !hasSize(pMessage, 12, signature))
        return nullptr;
    int const status = pMessage->dataSignedShortAt(10);
    // The raw number is tested before it is cast, so the record can hold one of the two defined
    // results and nothing else.
    if (status != SelectionStatusSucceeded && status != SelectionStatusFailed) {
        error().log(Log::MultiMachines) << signature << "Invalid selection status" << status;
        return nullptr;
    }
    auto record = std::make_unique<Record>();
    record->setSelectionNumber(pMessage->dataSignedShortAt(4));
    record->setPrice(pMessage->dataSignedShortAt(6));
    record->setStatus(static_cast<SelectionStatus>(status));
    return record.release();
}

// A frame without fields: only the sub-command is checked.
template <typename Record>
Record const *decodeBare(
    QSharedPointer<const CanMessage> const &pMessage, int id, char const *name, char const *signature)
{
    // The size is left unchecked beyond the four bytes that isFrame needs, so a frame with extra
    // bytes is accepted and the extra bytes are ignored.
    if (!isFrame(pMessage, id, name, signature))
        return nullptr;
    return new Record();
}

} // namespace multimachinesprotocol

VendRequest const *MultiMachinesProtocol::decodeVendRequest(QSharedPointer<const CanMessage> pMessage)
{
    // Ten bytes although one field is read: the four after the selection are the filling written
    // by encodeVendRequest.
    if (!isFrame(pMessage, CanZt::BANK_VEND_REQUEST, "BankVendRequest", Q_FUNC_INFO)
        || !hasSize(pMessage, 10, Q_FUNC_INFO))
        return nullptr;
    auto record = std::make_unique<VendRequest>();
    record->setSelectionNumber(pMessage->dataSignedShortAt(4));
    return record.release();
}

VendDenied const *MultiMachinesProtocol::decodeVendDenied(QSharedPointer<const CanMessage> pMessage)
{
    // The quoted name appears in the refusal line only. Q_FUNC_INFO is taken here and handed down,
    // so the log names this decoder and not the shared template.
    return decodePricedVend<VendDenied>(pMessage, CanZt::BANK_VEND_DENIED, "BankVendDenied", Q_FUNC_INFO);
}

VendApproved const *MultiMachinesProtocol::decodeVendApproved(QSharedPointer<const CanMessage> pMessage)
{
    // Same layout as the denied frame; the template argument decides which record class comes out.
    return decodePricedVend<VendApproved>(pMessage, CanZt::BANK_VEND_APPROVED, "BankVendApproved", Q_FUNC_INFO);
}

VendSuccess const *MultiMachinesProtocol::decodeVendSuccess(QSharedPointer<const CanMessage> pMessage)
{
    // Two frames share the template: the id tells success from failure on the bus, while the
    // status word is checked and stored for both.
    return decodeVendOutcome<VendSuccess>(pMessage, CanZt::BANK_VEND_SUCCESS, "BankVendSuccess", Q_FUNC_INFO);
}

VendFailure const *MultiMachinesProtocol::decodeVendFailure(QSharedPointer<const CanMessage> pMessage)
{
    return decodeVendOutcome<VendFailure>(pMessage, CanZt::BANK_VEND_FAILURE, "BankVendFailure", Q_FUNC_INFO);
}

SelectionState const *MultiMachinesProtocol::decodeSelectionState(QSharedPointer<const CanMessage> pMessage)
{
    // Selection and state make 4 + 4 = 8 bytes; anything else is refused before the fields are
    // read.
    if (!isFrame(pMessage, CanZt::BANK_SELECTION_STATE, "BankSelectionState", Q_FUNC_INFO)
        || !hasSize(pMessage, 8, Q_FUNC_INFO))
        return nullptr;
    int const state = pMessage->dataSignedShortAt(6);
    if (state > NotDispensing) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid dispensing state" << state;
        return nullptr;
    }
    auto record = std::make_unique<SelectionState>();
    record->setSelectionNumber(pMessage->dataSignedShortAt(4));
    record->setState(static_cast<SelectionDispensingState>(state));
    return record.release();
}

ErogateSelectionDirect const *MultiMachinesProtocol::decodeErogateSelectionDirect(
    QSharedPointer<const CanMessage> pMessage)
{
    // Exactly one word may follow the sub-command, hence 6 bytes.
    if (!isFrame(pMessage, CanZt::BANK_EROGATE_SELECTION_DIRECT, "BankErogateSelectionDirect", Q_FUNC_INFO)
        || !hasSize(pMessage, 6, Q_FUNC_INFO))
        return nullptr;
    auto record = std::make_unique<ErogateSelectionDirect>();
    record->setSelection(pMessage->dataSignedShortAt(4));
    return record.release();
}

UploadSelectionsStatusRequest const *MultiMachinesProtocol::decodeUploadSelectionsStatusRequest(
    QSharedPointer<const CanMessage> pMessage)
{
    // The record carries no values; its class alone tells the receiver what was asked.
    return decodeBare<UploadSelectionsStatusRequest>(
        pMessage, CanZt::BANK_UPLOAD_SELECTIONS_STATUS_REQUEST, "BankUploadSelectionStatusRequest", Q_FUNC_INFO);
}

UploadSelectionsStatusReply const *MultiMachinesProtocol::decodeUploadSelectionsStatusReply(
    QSharedPointer<const CanMessage> pMessage)
{
    return decodeBare<UploadSelectionsStatusReply>(
        pMessage, CanZt::BANK_UPLOAD_SELECTIONS_STATUS, "BankUploadSelectionStatusReply", Q_FUNC_INFO);
}

CheckSelectionForSuperMasterBank const *MultiMachinesProtocol::decodeCheckSelectionForSuperMasterBank(
    QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_CHECK_SELECTION_FOR_SUPERMASTER_BANK, "BankCheckSelectionForSuperMasterBank",
            Q_FUNC_INFO)
        || !hasSize(pMessage, 6, Q_FUNC_INFO))
        return nullptr;
    auto record = std::make_unique<CheckSelectionForSuperMasterBank>();
    record->setSelection(pMessage->dataSignedShortAt(4));
    return record.release();
}

// Selection lists.

bool MultiMachinesProtocol::encodeSlaveSelectionMap(SlaveSelectionsMap<unsigned char> const &map, QByteArray &bytes)
{
    // Appends one byte per entry in the order of the map. Selection numbers are not written,
    // because the reader derives them from the position. What bytes already held is kept, so the
    // caller should pass an empty array for a block of its own.
    for (unsigned char value : map)
        bytes.append(static_cast<char>(value));
    return true;
}

bool MultiMachinesProtocol::encodeSlaveSelectionMap(SlaveSelectionsMap<unsigned short> const &map, QByteArray &bytes)
{
    // Two bytes per entry, high byte first, independent of the machine's own byte order: 300 is
    // 0x012C and is written as 0x01 0x2C. decodeSelectionsPrices puts them together in the same
    // order.
    for (unsigned short value : map) {
        bytes.append(static_cast<char>(value >> 8));
        bytes.append(static_cast<char>(value & 0xFF));
    }
    return true;
}

bool MultiMachinesProtocol::encodeSlaveSelectionMap(SlaveSelectionsMap<QString> const &map, QByteArray &bytes)
{
    // Names are joined without separator and without filling, so the width of a field is the
    // length of the name in the map. decodeSelectionsName reads fields of 14 bytes; names of that
    // length keep later ones in place.
    for (QString const &name : map)
        bytes.append(toSlaveCharacters(name));
    return true;
}

bool MultiMachinesProtocol::decodeSelectionsStatuses(QByteArray const &bytes, SlaveSelectionsStatuses &statuses)
{
    // With a width of 1, byte k is the status of selection 10 + k. A chunk holds at least one
    // byte, so at(0) is valid.
    readChunks(bytes, 1, statuses, [](QByteArray const &chunk) { return static_cast<unsigned char>(chunk.at(0)); });
    return true;
}

bool MultiMachinesProtocol::decodeSelectionsStatuses(DataTransmission const &command, SlaveSelectionsStatuses &statuses)
{
    // For a block that arrived as one frame; a block in several frames has to be joined first and
    // passed as bytes, since positions count from the start of the block.
    return decodeSelectionsStatuses(command.data(), statuses);
}

bool MultiMachinesProtocol::decodeSelectionsPrices(QByteArray const &bytes, SlaveSelectionsMap<unsigned short> &prices)
{
    // The casts through unsigned char keep bytes from 0x80 upwards from being sign-extended into
    // the other half of the price.
    readChunks(bytes, 2, prices, [](QByteArray const &chunk) {
        // A short last chunk holds only the high byte.
        unsigned short value = static_cast<unsigned short>(static_cast<unsigned char>(chunk.at(0)) << 8);
        // The bytes 0x01 0x2C give 256 + 44 = 300. A block that ends after the 0x01 gives 256 for
        // its last selection.
        if (chunk.size() > 1)
            value = static_cast<unsigned short>(value | static_cast<unsigned char>(chunk.at(1)));
        return value;
    });
    return true;
}

bool MultiMachinesProtocol::decodeSelectionsName(QByteArray const &bytes, SlaveSelectionsNames &names)
{
    readChunks(bytes, NameChunkWidth, names, [](QByteArray const &chunk) {
        // A name that fills all 14 bytes has no zero at its end, hence the case for -1. Whatever
        // follows the first zero is dropped; blanks are kept.
        int const end = chunk.indexOf('\0');
        return QString::fromLatin1(end < 0 ? chunk : chunk.left(end));
    });
    return true;
}

// Discovery, configuration and bank-mode frames.

CanMessage *MultiMachinesProtocol::encodeGetMachineOnCanReply(GetMachineOnCanReply const &command)
{
    // Mode and type are tested for width only; whether they are known values is checked by the
    // reader.
    if (!fits16(Q_FUNC_INFO, "mode", command.mode()) || !fits16(Q_FUNC_INFO, "type", command.type()))
        return nullptr;
    // A name that is too long is cut to 16 characters without a log line, unlike the revision
    // text, whose cut is logged.
    QString name = command.name().left(DiscoveryNameWidth);
    // Half of the free space goes to the left. For a name of 5 characters that is 11 / 2 = 5
    // blanks, and leftJustified adds the remaining 6 on the right, so an odd blank ends up at the
    // end.
    int const left = (DiscoveryNameWidth - name.size()) / 2;
    name = QString(left, QLatin1Char(' ')) + name;
    name = name.leftJustified(DiscoveryNameWidth, QLatin1Char(' '));
    // Character by character, so that the field keeps its width.
    for (QChar &character : name)
        character = character.toUpper();
    Message message = base(command);
    // Four bytes of address put the name at index 8, the mode at 24 and the type at 26 of the
    // received data, where decodeGetMachineOnCanReply reads them.
    message->appendDataUnsignedInt(command.address());
    appendBytes(*message, toSlaveCharacters(name));
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.mode()));
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.type()));
    // A filling byte at the end. The reader does not look at it but demands the total of 29 bytes.
    message->appendDataUnsignedChar(0);
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeGetMachineOnCanRequest(GetMachineOnCanRequest const &command)
{
    // Requests without fields are the bare envelope; what they ask for is in the id alone.
    return encodeMultiMachineCommandBase(command);
}

CanMessage *MultiMachinesProtocol::encodeSlaveStartUp(SlaveStartUp const &command)
{
    return encodeMultiMachineCommandBase(command);
}

CanMessage *MultiMachinesProtocol::encodeBankModeCommand(BankMode const &command)
{
    // Taken as a plain number for the range test. The test covers the width of the field;
    // decodeBankMode is the place that accepts known patterns only.
    int const touchPattern = static_cast<int>(command.touchPatternMode());
    if (!fits16(Q_FUNC_INFO, "touchPatternMode", touchPattern))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(touchPattern));
    // The flag is sent as a whole word, 0 or 1, and the reader refuses any other number.
    message->appendDataUnsignedShort(command.masterImediateChange() ? 1 : 0);
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeMaster4xx6xxSlavesTypesRequest(Master4xx6xxSlavesTypesRequest const &command)
{
    return encodeMultiMachineCommandBase(command);
}

CanMessage *MultiMachinesProtocol::encodeMaster4xx6xxSlavesTypesReply(Master4xx6xxSlavesTypesReply const &command)
{
    int const type = command.selectionType();
    // A range test on the enumeration: it depends on the valid types lying without gaps between
    // these two names. decodeMaster4xx6xxSlavesTypesReply makes the same test, so a new type has
    // to be considered in both.
    if (type < BaseSlaveMachine::SlaveSelectionTypeXX || type > BaseSlaveMachine::SlaveSelectionType4XX) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid selection's type:" << type;
        return nullptr;
    }
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(type));
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeSlaveSoftwareRevisionRequest(SlaveSoftwareRevisionRequest const &command)
{
    return encodeMultiMachineCommandBase(command);
}

CanMessage *MultiMachinesProtocol::encodeSlaveSoftwareRevisionReply(SlaveSoftwareRevisionReply const &command)
{
    // Works on a copy, because a revision that is too long is shortened and sent, not refused as
    // other oversized fields are.
    QString revision = command.revision();
    if (revision.size() > RevisionWidth) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Revision' size is more than 20 chars. Revision will be troncated !";
        revision.truncate(RevisionWidth);
    }
    QByteArray text = toSlaveCharacters(revision);
    // After the cut the text has at most 20 bytes, so the fill count is not negative: a revision
    // of 5 characters gets 15 zeros.
    text.append(QByteArray(RevisionWidth - text.size(), '\0'));
    Message message = base(command);
    // A filling word before the text; it is the reason why the decoder starts reading the revision
    // at index 6 and not at 4.
    message->appendDataUnsignedShort(0);
    appendBytes(*message, text);
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeConfigurationSlave(ConfigurationSlave const &command)
{
    // Addresses are sent as 16-bit words. An address still unset at -1 is refused here and not
    // sent as 65535.
    if (!fits16(Q_FUNC_INFO, "slaveAddress", command.slaveAddress())
        || !fits16(Q_FUNC_INFO, "masterAddress", command.masterAddress()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.slaveAddress()));
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.masterAddress()));
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeCommParameter(CommParameter const &command)
{
    // The parameter is stored as a number of two bytes, and a value outside them means that no
    // frame is produced.
    if (!fits16(Q_FUNC_INFO, "paymentSystemParameter", command.paymentSystemParameter()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.paymentSystemParameter()));
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeSlavePayType(SlavePayType const &command)
{
    // One word follows the sub-command, which matches the 6 bytes decodeSlavePayType insists on.
    if (!fits16(Q_FUNC_INFO, "paymentSystemType", command.paymentSystemType()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.paymentSystemType()));
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeEnableStringsOnCan(EnableStringsOnCan const &command)
{
    // This encoder has no refusal of its own: the flag becomes 0 or 1 and the address follows as
    // one word, 8 bytes on arrival.
    Message message = base(command);
    message->appendDataUnsignedShort(command.isEnabled() ? 1 : 0);
    message->appendDataUnsignedShort(command.targetAddress());
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeForceExitFromEnergySaving(ForceExitFromEnergySaving const &command)
{
    // Nothing but the id is sent, and the dispatcher builds this frame itself without calling this
    // method.
    return encodeMultiMachineCommandBase(command);
}

GetMachineOnCanReply const *MultiMachinesProtocol::decodeGetMachineOnCanReply(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_GET_MACHINES_ON_CAN, "BankGetMachinesOnCan", Q_FUNC_INFO))
        return nullptr;
    // 4 bytes up to the sub-command, 4 of address, 16 of name, 2 of mode, 2 of type and 1 filling
    // byte: 29.
    if (pMessage->dataSize() != 29) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Invalid BANK_GET_MACHINE_ON_CAN. Expected" << 29 << "bytes of data, got"
            << pMessage->dataSize() << "bytes";
        return nullptr;
    }
    int const mode = pMessage->dataUnsignedShortAt(24);
    // Known modes are listed one by one, since the number is cast to the enumeration below. A new
    // mode has to be added here or its machines are refused during discovery.
    if (mode != MachineModeMaster && mode != MachineModeSlaveRQ6XX && mode != MachineModeSlaveRQ4XX
        && mode != MachineModeSlaveRQXX) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid mode" << mode;
        return nullptr;
    }
    int const type = pMessage->dataUnsignedShortAt(26);
    // The type is tested in the same way, and before the record is built, so no half-filled record
    // leaves this method.
    if (type != MachineTypeHotAndCold && type != MachineTypeSnackAndFood) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid type" << type;
        return nullptr;
    }
    auto record = std::make_unique<GetMachineOnCanReply>();
    record->setAddress(pMessage->dataUnsignedIntAt(4));
    // The field is read at full width, without stopping at a zero. The name therefore keeps the
    // blanks around it, and a caller that shows or compares it has to trim it.
    record->setName(latin1At(*pMessage, 8, DiscoveryNameWidth, false));
    record->setMode(static_cast<MachineMode>(mode));
    record->setType(static_cast<MachineType>(type));
    return record.release();
}

GetMachineOnCanRequest const *MultiMachinesProtocol::decodeGetMachineOnCanRequest(
    QSharedPointer<const CanMessage> pMessage)
{
    // Accepted by id alone; the record has no values to fill.
    return decodeBare<GetMachineOnCanRequest>(
        pMessage, CanZt::BANK_GET_MACHINES_ON_CAN_REQ, "BankGetMachinesOnCanRequest", Q_FUNC_INFO);
}

SlaveStartUp const *MultiMachinesProtocol::decodeSlaveStartUp(QSharedPointer<const CanMessage> pMessage)
{
    return decodeBare<SlaveStartUp>(pMessage, CanZt::BANK_SLAVE_STARTUP, "BankSlaveStartup", Q_FUNC_INFO);
}

BankMode const *MultiMachinesProtocol::decodeBankMode(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_MODE, "BankMode", Q_FUNC_INFO))
        return nullptr;
    // Two words after the sub-command, pattern and flag: 4 + 4 = 8 bytes.
    if (pMessage->dataSize() != 8) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid message size, expected" << 8 << "bytes, got"
                                        << pMessage->dataSize();
        return nullptr;
    }
    int const touchPattern = pMessage->dataUnsignedShortAt(4);
    // Patterns are listed by name instead of tested as a range, so a number that lies between two
    // of them is refused. A new pattern needs a case here before a slave will accept it.
    switch (touchPattern) {
    case BankMode::TouchPattern1:
    case BankMode::TouchPattern2:
    case BankMode::TouchPattern3:
    case BankMode::TouchPattern4:
    case BankMode::TouchPattern5:
    case BankMode::TouchPattern6:
    case BankMode::TouchPattern7:
    case BankMode::TouchPatternAll:
        break;
    default:
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid touch pattern" << touchPattern;
        return nullptr;
    }
    int const immediateChange = pMessage->dataUnsignedShortAt(6);
    // Strictly 0 or 1: another number is treated as a damaged frame and not as true.
    if (immediateChange != 0 && immediateChange != 1) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid imediate change value :" << immediateChange;
        return nullptr;
    }
    auto record = std::make_unique<BankMode>();
    record->setTouchPatternMode(BankMode::TouchPatternModes(touchPattern));
    record->setMasterImediateChange(immediateChange == 1);
    return record.release();
}

Master4xx6xxSlavesTypesRequest const *MultiMachinesProtocol::decodeMaster4xx6xxSlavesTypesRequest(
    QSharedPointer<const CanMessage> pMessage)
{
    return decodeBare<Master4xx6xxSlavesTypesRequest>(
        pMessage, CanZt::BANK_MASTER_4XX_6XX_SLAVES_TYPES_REQ, "BankMaster4XX6XXSlavesTypesRequest", Q_FUNC_INFO);
}

Master4xx6xxSlavesTypesReply const *MultiMachinesProtocol::decodeMaster4xx6xxSlavesTypesReply(
    QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_MASTER_4XX_6XX_SLAVES_TYPES, "BankMaster4XX6XXSlavesTypesReply", Q_FUNC_INFO))
        return nullptr;
    // One word after the sub-command. The mismatch is logged as a warning here, while hasSize
    // would log an error.
    if (pMessage->dataSize() != 6) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Invalid BANK_MASTER_4XX_6XX_SLAVES_TYPES. Expected" << 6 << "bytes of data, got"
            << pMessage->dataSize() << "bytes";
        return nullptr;
    }
    int const type = pMessage->dataSignedShortAt(4);
    // Tested at both ends because the word is read as signed and then cast to the enumeration.
    if (type < BaseSlaveMachine::SlaveSelectionTypeXX || type > BaseSlaveMachine::SlaveSelectionType4XX) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid Slave type" << type;
        return nullptr;
    }
    auto record = std::make_unique<Master4xx6xxSlavesTypesReply>();
    record->setSelectionType(static_cast<BaseSlaveMachine::SlaveSelectionType>(type));
    return record.release();
}

SlaveSoftwareRevisionRequest const *MultiMachinesProtocol::decodeSlaveSoftwareRevisionRequest(
    QSharedPointer<const CanMessage> pMessage)
{
    return decodeBare<SlaveSoftwareRevisionRequest>(
        pMessage, CanZt::BANK_SLAVE_SW_REV_REQ, "BankSlaveSwRevRequest", Q_FUNC_INFO);
}

SlaveSoftwareRevisionReply const *MultiMachinesProtocol::decodeSlaveSoftwareRevisionReply(
    QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_SLAVE_SW_REV_RES, "BankSlaveSwRevReply", Q_FUNC_INFO))
        return nullptr;
    // 4 bytes up to the sub-command, 2 filling bytes and 20 of text: 26. The text is expected at
    // full width even when the revision is short.
    if (pMessage->dataSize() != 26) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid data size. Expected" << 26 << "bytes, got"
                                        << pMessage->dataSize();
        return nullptr;
    }
    auto record = std::make_unique<SlaveSoftwareRevisionReply>();
    // Stops at the first zero and so removes the filling; a revision of exactly 20 characters has
    // no zero and ends at the width of the field.
    record->setRevision(latin1At(*pMessage, 6, RevisionWidth, true));
    return record.release();
}

ConfigurationSlave const *MultiMachinesProtocol::decodeConfigurationSlave(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_CONFIGURATION_SLAVE, "BankConfigurationSlave", Q_FUNC_INFO))
        return nullptr;
    // Slave address and master address, one word each, in the order in which
    // encodeConfigurationSlave writes them.
    if (pMessage->dataSize() != 8) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid data size. Expected" << 8 << "bytes, got"
                                        << pMessage->dataSize();
        return nullptr;
    }
    auto record = std::make_unique<ConfigurationSlave>();
    record->setSlaveAddress(pMessage->dataSignedShortAt(4));
    record->setMasterAddress(pMessage->dataSignedShortAt(6));
    return record.release();
}

CommParameter const *MultiMachinesProtocol::decodeCommParameter(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_COMM_PARAMETER, "BankCommParameter", Q_FUNC_INFO))
        return nullptr;
    auto record = std::make_unique<CommParameter>();
    // The size is not enforced here. A frame without the parameter word still gives a record,
    // which then keeps the value its constructor set.
    if (pMessage->dataSize() >= 6)
        record->setPaymentSystemParameter(
            static_cast<CommParameter::PaymentSystemParameter>(pMessage->dataUnsignedShortAt(4)));
    return record.release();
}

SlavePayType const *MultiMachinesProtocol::decodeSlavePayType(QSharedPointer<const CanMessage> pMessage)
{
    // Exactly one word may follow, so 5 or 7 bytes are refused before index 4 is read.
    if (!isFrame(pMessage, CanZt::BANK_SLAVE_PAY_TYPE, "BankSlavePayType", Q_FUNC_INFO)
        || !hasSize(pMessage, 6, Q_FUNC_INFO))
        return nullptr;
    auto record = std::make_unique<SlavePayType>();
    record->setPaymentSystemType(static_cast<PaymentSystemType>(pMessage->dataSignedShortAt(4)));
    return record.release();
}

EnableStringsOnCan const *MultiMachinesProtocol::decodeEnableStringsOnCan(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_AB_STRINGS_ON_CAN, "BankEnableStringsOnCan", Q_FUNC_INFO)
        || !hasSize(pMessage, 8, Q_FUNC_INFO))
        return nullptr;
    int const enabled = pMessage->dataUnsignedShortAt(4);
    // The flag has to be 0 or 1; the test comes before the record is built, so a refusal frees
    // nothing.
    if (enabled != 0 && enabled != 1) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid enabled field value. Got" << enabled << "expected"
                                        << "true"
                                        << "or"
                                        << "false";
        return nullptr;
    }
    auto record = std::make_unique<EnableStringsOnCan>();
    record->setEnabled(enabled == 1);
    record->setTargetAddress(static_cast<quint16>(pMessage->dataUnsignedShortAt(6)));
    return record.release();
}

// Block-transfer, EVA-DTS, remote display and temperature frames.

CanMessage *MultiMachinesProtocol::encodeOpenDataTransmission(OpenDataTransmission const &command)
{
    // The announced length is the limit of a whole block: 65535 bytes can be described, and
    // DataTransmissionManager::MaximumBlockSize is the same number.
    if (!fits16(Q_FUNC_INFO, "dataDescription", command.dataDescription())
        || !fits16(Q_FUNC_INFO, "dataToSendLenght", command.dataToSendLenght()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.dataDescription()));
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.dataToSendLenght()));
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeDataTransmission(DataTransmission const &command)
{
    if (!fits16(Q_FUNC_INFO, "dataLenght", command.dataLenght()))
        return nullptr;
    Message message = base(command);
    // The length of this piece goes before its bytes. A piece of 270 bytes, the chunk size of
    // DataTransmissionManager, arrives as 4 + 2 + 270 = 276 bytes.
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.dataLenght()));
    appendBytes(*message, command.data());
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeCloseDataTransmission(CloseDataTransmission const &command)
{
    // The end of a transfer has no fields; the receiver knows from the preceding frames what has
    // been closed.
    return encodeMultiMachineCommandBase(command);
}

// Writes the type byte and then what that type needs. There are two ways to fail inside the
// switch: a value out of range returns at once, while a record whose class does not match its type
// breaks out and reaches the common error at the end.
CanMessage *MultiMachinesProtocol::encodeEVADTSCommand(AbstractEVADTSCommand const &command)
{
    int const type = command.type();
    Message message = base(command);
    message->appendDataUnsignedChar(static_cast<unsigned char>(type));
    switch (type) {
    // These types consist of the type byte alone, so the class of the record does not matter here.
    case 0: // configuration
    case 6: // end
    case 8: // configuration's request
        return message.release();
    case 3: // data request
        message->appendDataUnsignedChar(0);
        message->appendDataUnsignedShort(0);
        return message.release();
    case 4: {
        auto const *pFrame = dynamic_cast<EVADTSDataFrame const *>(&command);
        if (!pFrame)
            break;
        // The length shares its byte with a bit the reader masks off, hence the limit of 127 and
        // not 255. An audit text that is longer has to be split into several frames by the caller.
        if (!fits(Q_FUNC_INFO, "data", pFrame->data.size(), 0, EvadtsLengthMask)
            || !fits16(Q_FUNC_INFO, "frameNumber", pFrame->frameNumber))
            return nullptr;
        // On arrival the length is at index 5, the frame number at 6 and the data from 8 on.
        message->appendDataUnsignedChar(static_cast<unsigned char>(pFrame->data.size()));
        message->appendDataUnsignedShort(static_cast<unsigned short>(pFrame->frameNumber));
        appendBytes(*message, pFrame->data);
        return message.release();
    }
    case 9: {
        auto const *pEvent = dynamic_cast<EVADTSSlaveEvent const *>(&command);
        if (!pEvent)
            break;
        // The announced length is a 16-bit word directly after the type byte, at index 5 of the
        // received data; it need not lie on an even index.
        message->appendDataUnsignedShort(pEvent->dataLength);
        return message.release();
    }
    case 10: {
        auto const *pConfig = dynamic_cast<EVADTSMasterConfig const *>(&command);
        if (!pConfig)
            break;
        // One byte is available for the mode, so the frame arrives with 6 bytes.
        if (!fits8(Q_FUNC_INFO, "mode", pConfig->mode()))
            return nullptr;
        message->appendDataUnsignedChar(static_cast<unsigned char>(pConfig->mode()));
        return message.release();
    }
    case 11: {
        auto const *pEnd = dynamic_cast<EVADTSSlaveEventEnd const *>(&command);
        if (!pEnd)
            break;
        // A signed byte on the wire.
        if (!fits(Q_FUNC_INFO, "status", pEnd->status, std::numeric_limits<qint8>::min(),
                std::numeric_limits<qint8>::max()))
            return nullptr;
        // A status of -1 is sent as 0xFF, and decodeEVADTSCommand reads the byte as signed and
        // gets -1 back.
        message->appendDataUnsignedChar(static_cast<unsigned char>(pEnd->status));
        return message.release();
    }
    default:
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Unhandled type" << type << AbstractEVADTSCommand::typeToString(type);
        return nullptr;
    }
    // Reached through the breaks above, that is, when the cast to the class belonging to the type
    // gave null.
    LogFormatter(LogLevel::Error).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Record is not of the class of its type" << type;
    return nullptr;
}

CanMessage *MultiMachinesProtocol::encodeWriteGrafRemote(WriteGrafRemote const &command)
{
    Message message = base(command);
    // When a row does not fit, the message built so far is freed with its unique_ptr and no
    // partial frame leaves.
    return appendRows(command, false, *message, Q_FUNC_INFO) ? message.release() : nullptr;
}

CanMessage *MultiMachinesProtocol::encodeWritePrgGrafRemote(WritePrgGrafRemote const &command)
{
    Message message = base(command);
    // The flag selects the wider rows with column and length; it has to agree with the one in
    // decodeWritePrgGrafRemote, or the size test there fails.
    return appendRows(command, true, *message, Q_FUNC_INFO) ? message.release() : nullptr;
}

CanMessage *MultiMachinesProtocol::encodeSendKey(SendKey const &command)
{
    // Tests the width of the field; which codes are real keys is decided by decodeSendKey on the
    // other side.
    if (!fits16(Q_FUNC_INFO, "keyCode", command.keyCode()))
        return nullptr;
    Message message = base(command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(command.keyCode()));
    return message.release();
}

CanMessage *MultiMachinesProtocol::encodeRemoteTemperatureRequest(RemoteTemperatureRequest const &command)
{
    return encodeMultiMachineCommandBase(command);
}

CanMessage *MultiMachinesProtocol::encodeRemoteTemperature(RemoteTemperature const &command)
{
    return encodeMultiMachineCommandBase(command);
}

OpenDataTransmission const *MultiMachinesProtocol::decodeOpenDataTransmission(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_OPEN_DATA_TRANSMISSION, "BankOpenDataTransmission", Q_FUNC_INFO))
        return nullptr;
    // Description and length, one word each, after the 4 bytes up to the sub-command.
    if (pMessage->dataSize() != 8) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Invalid BANK_OPEN_DATA_TRANSMISSION command. Expected" << 8 << "bytes of data, got"
            << pMessage->dataSize() << "bytes";
        return nullptr;
    }
    auto record = std::make_unique<OpenDataTransmission>();
    record->setDataDescription(pMessage->dataUnsignedShortAt(4));
    // Read as unsigned, so a block of 40000 bytes is announced as 40000 and not as -25536.
    record->setDataToSendLenght(pMessage->dataUnsignedShortAt(6));
    return record.release();
}

DataTransmission const *MultiMachinesProtocol::decodeDataTransmission(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_DATA_TRANSMISSION, "BankDataTransmission", Q_FUNC_INFO))
        return nullptr;
    QByteArray data;
    // The data begins behind the length word of the piece, at index 6. A frame that ends there
    // gives a record with an empty array, which is not an error.
    if (pMessage->dataSize() > 6) {
        data.reserve(pMessage->dataSize() - 6);
        // The bytes are copied as they are, without character conversion, because a block may hold
        // binary values such as prices.
        for (int index = 6; index < pMessage->dataSize(); ++index)
            data.append(static_cast<char>(pMessage->data().at(index)));
    }
    auto record = std::make_unique<DataTransmission>();
    record->setData(data);
    return record.release();
}

CloseDataTransmission const *MultiMachinesProtocol::decodeCloseDataTransmission(
    QSharedPointer<const CanMessage> pMessage)
{
    // Only the sub-command matters, so the frame is recognised whatever follows it.
    return decodeBare<CloseDataTransmission>(
        pMessage, CanZt::BANK_CLOSE_DATA_TRANSMISSION, "BankCloseDataTransmission", Q_FUNC_INFO);
}

// Works in stages: the type is read and limited, the frame size is checked against that type, and
// then the record is built. The second switch can read its fields without size tests because of
// this order.
AbstractEVADTSCommand const *MultiMachinesProtocol::decodeEVADTSCommand(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_EVADTS_COMMAND, "BankEVADTSCommand", Q_FUNC_INFO))
        return nullptr;
    int const size = pMessage->dataSize();
    // The type byte at index 4 has to be there before it can be read.
    if (size < 5) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid message size, expected at least" << 5 << "bytes, got"
                                        << size;
        return nullptr;
    }
    int const type = pMessage->dataSignedCharAt(4);
    // One comparison covers both ends: the byte 0xFF is read as -1, becomes a very large unsigned
    // number and is refused along with 13 and above.
    if (static_cast<unsigned int>(type) > 12) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid command's type" << type;
        return nullptr;
    }
    // Total size for types of fixed length: 5 is the type byte alone, 6 has one byte after it and
    // 7 has two. It stays at -1 for type 4, whose size depends on its data.
    int expected = -1;
    switch (type) {
    case 0:
    case 6:
    case 8:
        expected = 5;
        break;
    case 3:
    case 9:
        expected = 7;
        break;
    case 10:
    case 11:
        expected = 6;
        break;
    case 4:
        break;
    default:
        // Reached by 1, 2, 5, 7 and 12: numbers inside the permitted range that have no record
        // class here.
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Unhandled type" << type << AbstractEVADTSCommand::typeToString(type);
        return nullptr;
    }
    // Eight bytes come before the data and at least one byte of data is required, so an empty data
    // frame is refused.
    if (type == 4 && size < 9) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid message size, expected at least" << 9 << "bytes, got"
                                        << size;
        return nullptr;
    }
    if (type != 4 && size != expected) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid message size, expected" << expected << "bytes, got"
                                        << size;
        return nullptr;
    }
    switch (type) {
    case 0:
        return new EVADTSConfiguration();
    case 3:
        if (pMessage->dataUnsignedCharAt(5) != 0 || pMessage->dataUnsignedCharAt(6) != 0) {
            error().log(Log::MultiMachines)
                << Q_FUNC_INFO << "Invalid DataRequest EVA-DTS command, expected data and frame number be 0";
            return nullptr;
        }
        return new EVADTSDataRequest();
    case 4: {
        // The top bit is dropped: 0x85 means 5 bytes of data.
        int const length = pMessage->dataUnsignedCharAt(5) & EvadtsLengthMask;
        int const count = size - 8;
        // The stated length must equal what really arrived. EVADTSEventsManager adds up these
        // sizes to find the end of a report, so a cut frame must not get through.
        if (count != length) {
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Invalid data size. Expected" << length << ", got" << count;
            return nullptr;
        }
        auto record = std::make_unique<EVADTSDataFrame>();
        record->frameNumber = pMessage->dataUnsignedShortAt(6);
        // Reserved once because the count is known; the loop then appends raw bytes without
        // conversion.
        record->data.reserve(count);
        for (int index = 8; index < size; ++index)
            record->data.append(static_cast<char>(pMessage->data().at(index)));
        return record.release();
    }
    case 6:
        return new EVADTSEnd();
    case 8:
        return new EVADTSConfigurationRequest();
    case 9: {
        auto record = std::make_unique<EVADTSSlaveEvent>();
        // EVADTSEventsManager takes this as the number of bytes to collect before it parses the
        // report.
        record->dataLength = static_cast<quint16>(pMessage->dataUnsignedShortAt(5));
        return record.release();
    }
    case 10: {
        auto record = std::make_unique<EVADTSMasterConfig>();
        record->setMode(static_cast<EVADTSMasterConfig::Mode>(pMessage->dataUnsignedCharAt(5)));
        return record.release();
    }
    // Only type 11 can get here, since the first switch returned for the types without a case. The
    // default label also gives the compiler a return on all paths.
    default: { // 11
        auto record = std::make_unique<EVADTSSlaveEventEnd>();
        record->status = pMessage->dataSignedCharAt(5);
        return record.release();
    }
    }
}

WriteGrafRemote const *MultiMachinesProtocol::decodeWriteGrafRemote(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_WRITE_GRAF_REMOTE, "BankWriteGrafRemote", Q_FUNC_INFO))
        return nullptr;
    // isFrame has run before this call, as decodeRows requires, because it uses the message
    // without testing it for null.
    return decodeRows<WriteGrafRemote>(pMessage, false, Q_FUNC_INFO);
}

WritePrgGrafRemote const *MultiMachinesProtocol::decodeWritePrgGrafRemote(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_WRITE_PRG_GRAF_REMOTE, "BankWritePrgGrafRemote", Q_FUNC_INFO))
        return nullptr;
    // The flag makes decodeRows expect 28 bytes per row; with the plain width the size test would
    // refuse a frame that has rows.
    return decodeRows<WritePrgGrafRemote>(pMessage, true, Q_FUNC_INFO);
}

SendKey const *MultiMachinesProtocol::decodeSendKey(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_INVIO_TASTO, "BankSendKey", Q_FUNC_INFO) || !hasSize(pMessage, 6, Q_FUNC_INFO))
        return nullptr;
    int const key = pMessage->dataSignedShortAt(4);
    // The valid codes are one continuous range and two keys tested separately. A key added outside
    // that range needs its own comparison, otherwise its presses are refused.
    bool const valid = (key >= RemoteDisplay::Key0 && key <= RemoteDisplay::KeyRemoteOn)
        || key == RemoteDisplay::KeyEnter || key == RemoteDisplay::KeyEscape;
    if (!valid) {
        error().log(Log::MultiMachines) << Q_FUNC_INFO << "Invalid key code" << key;
        return nullptr;
    }
    auto record = std::make_unique<SendKey>();
    record->setKeyCode(static_cast<RemoteDisplay::KeyCode>(key));
    return record.release();
}

RemoteTemperatureRequest const *MultiMachinesProtocol::decodeRemoteTemperatureRequest(
    QSharedPointer<const CanMessage> pMessage)
{
    // A request without fields; what to do with it is left to the receiver of the record.
    return decodeBare<RemoteTemperatureRequest>(
        pMessage, CanZt::BANK_REMOTE_TEMPERATURE_REQ, "BankRemoteTemperatureRequest", Q_FUNC_INFO);
}

RemoteTemperature const *MultiMachinesProtocol::decodeRemoteTemperature(QSharedPointer<const CanMessage> pMessage)
{
    if (!isFrame(pMessage, CanZt::BANK_REMOTE_TEMPERATURE, "BankRemoteTemperature", Q_FUNC_INFO)
        || !hasSize(pMessage, 9, Q_FUNC_INFO))
        return nullptr;
    return new RemoteTemperature();
}

bool MultiMachinesProtocol::decodeRqSlaveMachineSetup(QByteArray const &data, QByteArray &setup)
{
    // The block is handed on undecoded. QByteArray shares its data on assignment, so the bytes are
    // copied only if one side changes them later. The result is true for any input, an empty block
    // included.
    setup = data;
    return true;
}

bool MultiMachinesProtocol::decodeRqSlaveMachineSetup(DataTransmission const &command, QByteArray &setup)
{
    // Replaces what setup held before. It suits a setup that fits into one frame; for a longer one
    // the joined bytes go to the other overload.
    setup = command.data();
    return true;
}

} // namespace MultiMachines
