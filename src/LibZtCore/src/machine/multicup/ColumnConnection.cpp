/*
 * Holds the type of one column-to-column connection and converts it to and from its text through a
 * single table, so a text written from QML ends up in the same setConnection as a type set from
 * C++.
 */
#include "machine/multicup/ColumnConnection.h"

#include <QStringList>

namespace multicup {

namespace {

// Indexed by connection type.
QStringList const &connectionTexts()
{
    // The order must match ConnectionType, since the index is the enum value: ">=2" is at index 3,
    // which is AtLeast2. A new type needs its text here and a wider range in
    // Column::setConnection.
    static QStringList const texts { QStringLiteral("--"), QStringLiteral("=="), QStringLiteral(">=1"),
        QStringLiteral(">=2"), QStringLiteral(">=3"), QStringLiteral(">=4") };
    return texts;
}

} // namespace

ColumnConnection::ColumnConnection(int column, int connectedColumn, ConnectionType type, QObject *parent)
    : QObject(parent)
    , m_column(column)
    , m_connectedColumn(connectedColumn)
    , m_type(type)
{
}

QString ColumnConnection::connectionTypeToString(ConnectionType type) { return connectionTexts().value(int(type)); }

ColumnConnection::ConnectionType ColumnConnection::stringToConnectionType(QString const &text)
{
    int const type = connectionTexts().indexOf(text);
    return type < 0 ? NoConnection : ConnectionType(type);
}

void ColumnConnection::setConnection(ConnectionType type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit connectionChanged();
}

} // namespace multicup
