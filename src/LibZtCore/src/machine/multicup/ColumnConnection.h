#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

namespace multicup {

// How a column stands in for another one: not at all, always ("=="), or once that many cups are left in it.
class ZTCORE_EXPORT ColumnConnection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int column READ column NOTIFY connectionChanged)
    Q_PROPERTY(int connectedColumn READ connectedColumn NOTIFY connectionChanged)
    Q_PROPERTY(QString connection READ connectionText WRITE setConnectionText NOTIFY connectionChanged)

public:
    enum ConnectionType
    {
        NoConnection = 0,
        Equal = 1,
        AtLeast1 = 2,
        AtLeast2 = 3,
        AtLeast3 = 4,
        AtLeast4 = 5
    };
    Q_ENUM(ConnectionType)

    ColumnConnection(int column, int connectedColumn, ConnectionType type, QObject *parent = nullptr);

    // "--", "==", ">=1" to ">=4"; empty outside the table.
    static QString connectionTypeToString(ConnectionType type);
    // The type of one of those texts; NoConnection for any other text.
    static ConnectionType stringToConnectionType(QString const &text);

    int column() const { return m_column; }
    int connectedColumn() const { return m_connectedColumn; }
    ConnectionType connection() const { return m_type; }
    void setConnection(ConnectionType type);
    QString connectionText() const { return connectionTypeToString(m_type); }
    void setConnectionText(QString const &text) { setConnection(stringToConnectionType(text)); }

signals:
    void connectionChanged();

private:
    int m_column;
    int m_connectedColumn;
    ConnectionType m_type;
};

} // namespace multicup
