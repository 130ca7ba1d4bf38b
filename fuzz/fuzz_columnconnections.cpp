// links: ZtCore1
// max_len: 256
// A multicup column's connections text (multicup::Column::setConnectionsFromJson), any bytes taken as the
// text of a column whose number comes from the first byte (0 to 6, so columns outside 1 to 5 are tried too).
// Checks: five connections for columns 1 to 5, each of a known type; the text written back and read again
// gives the same connections and the same text.

#include "FuzzSupport.h"

#include "machine/multicup/Column.h"
#include "machine/multicup/ColumnConnection.h"

using multicup::Column;
using multicup::ColumnConnection;

namespace {

QList<int> types(Column const &column)
{
    QList<int> list;
    QList<ColumnConnection *> const connections = column.connectionList();
    FUZZ_CHECK(connections.size() == 5, "five connections");
    for (int index = 0; index < connections.size(); ++index) {
        ColumnConnection const *connection = connections.at(index);
        FUZZ_CHECK(connection->connectedColumn() == index + 1, "connected columns 1 to 5 in order");
        FUZZ_CHECK(connection->column() == column.number(), "owned by its column");
        FUZZ_CHECK(connection->connection() >= ColumnConnection::NoConnection
                && connection->connection() <= ColumnConnection::AtLeast4,
            "a known connection type");
        list.append(connection->connection());
    }
    return list;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    if (size == 0)
        return 0;
    int const number = data[0] % 7;
    QString const text = QString::fromUtf8(reinterpret_cast<char const *>(data + 1), int(size - 1));
    Column column(1, number, nullptr, text, false);
    QList<int> const read = types(column);
    QString const written = column.connectionsToJson();
    Column again(1, number, nullptr, written, false);
    FUZZ_CHECK(types(again) == read, "written back and read again, the same connections");
    FUZZ_CHECK(again.connectionsToJson() == written, "written back and read again, the same text");
    return 0;
}
