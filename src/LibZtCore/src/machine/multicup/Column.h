#pragma once

#include "ztcore_export.h"

#include <QMap>
#include <QObject>

namespace multicup {

// One column of the multicup module: its number (1 to 5), whether it can serve a cup now, whether a cup type
// is loaded in it, and the type of its connection to each column (0 none, 1 "==", 2 to 5 ">=1" to ">=4").
class ZTCORE_EXPORT Column : public QObject
{
    Q_OBJECT

public:
    explicit Column(int number, QObject *parent = nullptr);
    ~Column() override;

    int number() const { return m_number; }
    bool available() const { return m_available; }
    void setAvailable(bool available) { m_available = available; }
    bool holdsCup() const { return m_holdsCup; }
    void setHoldsCup(bool holdsCup) { m_holdsCup = holdsCup; }
    // The connection type to another column; 0 when none was set.
    int connection(int connectedColumn) const { return m_connections.value(connectedColumn, 0); }
    void setConnection(int connectedColumn, int type) { m_connections.insert(connectedColumn, type); }
    // Connected column number to connection type, in column order.
    QMap<int, int> connections() const { return m_connections; }

private:
    int m_number;
    bool m_available = true;
    bool m_holdsCup = false;
    QMap<int, int> m_connections;
};

} // namespace multicup
