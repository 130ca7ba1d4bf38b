// links: ZtCore1
// max_len: 320
// The codec of the master-slave link (MultiMachinesProtocol): decodeMultiMachineCommand on a CAN command 90
// message, and the selection list decoders.
//
// Input: the message's data as the CAN stack delivers it (payload length word, sub-command, fields).
// Checks: a decoded record of a symmetric frame encodes back to the received payload (fields the decoder does
// not read, or reads only in part, compared as the encoder writes them); a display record holds at most 8
// rows of at most 21 characters; the list decoders never add a selection.

#include "FuzzSupport.h"

#include "multimachines/MultiMachinesProtocol.h"

#include <QSharedPointer>

#include <memory>

using namespace MultiMachines;
using namespace MultiMachines::Commands;

namespace {

QByteArray hex(char const *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

void writeSeeds(QString const &folder)
{
    char const *const seeds[] = { "00 08 00 01 00 0a 00 00 00 00", "00 06 00 02 00 0c 00 00", "00 06 00 03 00 0b 01 2c",
        "00 0a 00 04 00 0d 00 64 00 00 00 00", "00 0a 00 05 80 00 ff ff 00 00 00 80", "00 06 00 09 00 0e 00 01",
        "00 04 00 0c 00 5b", "00 06 00 0d 05 21 04 ae", "00 06 00 0e 00 01 04 ae", "00 04 00 13 00 03",
        "00 04 00 16 00 07", "00 03 00 17 00", "00 05 00 17 03 00 00", "00 09 00 17 04 03 00 02 41 42 43",
        "00 09 00 17 04 83 ff fe 41 42 43", "00 03 00 17 06", "00 03 00 17 08", "00 05 00 17 09 01 0e",
        "00 04 00 17 0a 02", "00 04 00 17 0b ff",
        "00 1b 00 1a 00 00 05 21 20 20 20 20 52 51 20 53 4e 41 4b 20 20 20 20 20 53 36 53 46 00", "00 02 00 1b",
        "00 02 00 1c", "00 03 00 1f 00",
        "00 1d 00 1f 01 01 07 03 e8 48 45 4c 4c 4f 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        "00 1f 00 20 01 00 14 04 09 17 70 41 42 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        "00 02 00 21", "00 18 00 22 00 00 56 31 2e 32 2e 33 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        "00 06 00 26 00 07 00 46", "00 07 00 27 00 03 01 02 03", "00 02 00 28", "00 06 00 2d ff ff 00 01",
        "00 02 00 2e", "00 04 00 2f 00 03", "00 04 00 35 00 0f", "00 02 00 36", "00 02 00 37", "00 04 00 38 00 10",
        "00 02 00 3e", "00 07 00 3f 2d 31 32 2e 35", "00 02 00 47", "00 02 ff ff" };
    int index = 0;
    for (char const *seed : seeds)
        fuzz::writeFile(QStringLiteral("%1/seed_%2").arg(folder).arg(index++, 2, 10, QLatin1Char('0')), hex(seed));
}

QByteArray payloadOf(CanMessage const &message)
{
    QByteArray bytes;
    for (unsigned char byte : message.data())
        bytes.append(static_cast<char>(byte));
    return bytes;
}

void zero(QByteArray &bytes, int from, int count)
{
    for (int index = from; index < from + count && index < bytes.size(); ++index)
        bytes[index] = '\0';
}

// Zeroes a text field from its first 0 byte on; with lastNotRead, its last byte too.
void zeroAfterText(QByteArray &bytes, int from, int width, bool lastNotRead)
{
    int const end = from + width - (lastNotRead ? 1 : 0);
    bool ended = false;
    for (int index = from; index < end; ++index) {
        ended = ended || bytes.at(index) == '\0';
        if (ended)
            bytes[index] = '\0';
    }
    if (lastNotRead)
        bytes[end] = '\0';
}

// The payload the encoder gives back for the decoded record, or a null array for an asymmetric frame.
QByteArray expectedPayload(QByteArray const &data, MultiMachineCommand const &record)
{
    QByteArray payload = data.mid(2);
    int const size = data.size();
    switch (record.command()) {
    case 2:
    case 3:
    case 9:
    case 12:
    case 13:
    case 14:
    case 19:
    case 38:
    case 45:
    case 47:
    case 53:
        return payload;
    case 1: // selection, two words not read
        zero(payload, 4, 4);
        return payload;
    case 4:
    case 5: // a word not read
        zero(payload, 6, 2);
        return payload;
    case 22:
        return size == 6 ? payload : QByteArray();
    case 27:
    case 28:
    case 33:
    case 40:
    case 46:
    case 54:
    case 55:
    case 62:
        return size == 4 ? payload : QByteArray();
    case 39: // the length word is not read
        return size >= 6 && quint8(data.at(4)) * 256 + quint8(data.at(5)) == size - 6 ? payload : QByteArray();
    case 23: {
        int const type = static_cast<AbstractEVADTSCommand const &>(record).type();
        if (type == 3)
            return QByteArray(); // seven bytes read, eight written
        if (type == 4 && (quint8(data.at(5)) & 0x80))
            return QByteArray();
        return payload;
    }
    case 26: {
        // The name is written upper-case, the filler as 0.
        QString name = static_cast<GetMachineOnCanReply const &>(record).name();
        for (QChar &character : name)
            character = character.toUpper();
        payload.replace(6, 16, MultiMachinesProtocol::toSlaveCharacters(name));
        zero(payload, 26, 1);
        return payload;
    }
    case 34:
        zero(payload, 2, 2);
        zeroAfterText(payload, 4, 20, false);
        return payload;
    case 31:
    case 32: {
        int const width = record.command() == 31 ? 26 : 28;
        int const rows = quint8(data.at(4));
        if (rows > 8)
            return QByteArray();
        for (int row = 0; row < rows; ++row)
            zeroAfterText(payload, 3 + row * width + width - 22, 22, true);
        return payload;
    }
    default:
        return QByteArray();
    }
}

void checkLists(QByteArray const &bytes)
{
    SlaveSelectionsStatuses statuses;
    MultiMachinesProtocol::decodeSelectionsStatuses(bytes, statuses);
    FUZZ_CHECK(statuses.size() == 70 && statuses.values().firstKey() == 10 && statuses.values().lastKey() == 79,
        "statuses keep selections 10 to 79");
    SlaveSelectionsNames names;
    MultiMachinesProtocol::decodeSelectionsName(bytes, names);
    FUZZ_CHECK(names.size() == 70 && names.values().firstKey() == 10 && names.values().lastKey() == 79,
        "names keep selections 10 to 79");
    for (QString const &name : names)
        FUZZ_CHECK(name.size() <= 14, "a name is at most one chunk");
    SlaveSelectionsMap<unsigned short> prices;
    prices.insert(11, 1);
    prices.insert(40, 2);
    MultiMachinesProtocol::decodeSelectionsPrices(bytes, prices);
    FUZZ_CHECK(prices.size() == 2 && prices.contains(11) && prices.contains(40), "prices keep their two selections");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    QByteArray const bytes = input.rest();
    auto message = QSharedPointer<CanMessage>::create(-1, 90);
    message->setData(bytes);
    message->setSourceAddress(1313);

    std::unique_ptr<MultiMachineCommand const> record(MultiMachinesProtocol::decodeMultiMachineCommand(message));
    if (record) {
        FUZZ_CHECK(bytes.size() >= 4, "a record needs the sub-command");
        FUZZ_CHECK(record->command() == quint8(bytes.at(2)) * 256 + quint8(bytes.at(3)), "the record's id is the word");
        if (auto const *display = dynamic_cast<GrafRemoteBase const *>(record.get())) {
            FUZZ_CHECK(display->rowCount() <= 8, "at most 8 rows");
            for (RowDescription const &row : display->rows())
                FUZZ_CHECK(row.text.size() <= 21, "a row text has at most 21 characters");
        }
        QByteArray const expected = expectedPayload(bytes, *record);
        if (!expected.isNull()) {
            std::unique_ptr<CanMessage> encoded(MultiMachinesProtocol::encodeMultiMachineCommand(*record));
            FUZZ_CHECK(encoded, "a decoded symmetric frame encodes");
            FUZZ_CHECK(payloadOf(*encoded) == expected, "a decoded symmetric frame encodes to the received payload");
        }
    }
    checkLists(bytes);
    return 0;
}
