#pragma once

#include "ztcore_export.h"

#include "machine/cups/CupUnit.h"
#include "machine/multicup/MulticupCup.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class Configuration;

namespace multicup {

// One column of the multicup module: its number (1 to 5), whether it can serve a cup now, whether a cup type
// is loaded in it, and the type of its connection to each column (0 none, 1 "==", 2 to 5 ">=1" to ">=4").
class ZTCORE_EXPORT Column : public core::cups::CupUnit
{
    Q_OBJECT
    Q_PROPERTY(bool isUsed READ isUsed NOTIFY isUsedChanged)
    Q_PROPERTY(bool useElectromagnet READ useElectromagnet WRITE setUseElectromagnet NOTIFY useElectromagnetChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)

public:
    explicit Column(int number, QObject *parent = nullptr);
    // A stored column: its row id, its number, the cup type it holds (may be null), its connection document
    // and whether it uses its electromagnet.
    Column(int dbId, int number, MulticupCup *cup, QString const &connections, bool useElectromagnet,
        QObject *parent = nullptr);
    ~Column() override;

    int dbId() const { return m_dbId; }
    MulticupCup *getMulticupCup() const { return qobject_cast<MulticupCup *>(cup()); }
    void setMulticupCup(MulticupCup *cup) { setCup(cup); }
    bool useElectromagnet() const { return m_useElectromagnet; }
    void setUseElectromagnet(bool use);
    // [{"<connected column>": <type>}, ...] in column order, compact.
    QString connectionsToJson() const;
    // Takes each object's first key as the connected column; an empty or non-array document changes nothing.
    void setConnectionsFromJson(QString const &json);

    // The unit number of a column.
    int number() const { return id(); }
    bool available() const { return m_available; }
    void setAvailable(bool available);
    // A cup type is loaded in it.
    bool holdsCup() const { return cup() != nullptr; }
    // The connection type to another column; 0 when none was set.
    int connection(int connectedColumn) const { return m_connections.value(connectedColumn, 0); }
    void setConnection(int connectedColumn, int type) { m_connections.insert(connectedColumn, type); }
    // Connected column number to connection type, in column order.
    QMap<int, int> connections() const { return m_connections; }

    // A valid recipe of the current configuration, or one of its customisations' alternative columns, is on
    // this column (numbers compared modulo 5). Kept until the configuration's recipes or customisations change.
    bool isUsed() const;

signals:
    void isUsedChanged();
    void useElectromagnetChanged();
    void availableChanged();

private slots:
    void forgetUse();

private:
    bool findUse(Configuration const &configuration) const;

    int m_dbId = -1;
    bool m_useElectromagnet = true;
    bool m_available = true;
    QMap<int, int> m_connections;
    // The configuration the cached answer belongs to.
    mutable QPointer<Configuration> m_useConfiguration;
    mutable std::optional<bool> m_used;
};

} // namespace multicup
