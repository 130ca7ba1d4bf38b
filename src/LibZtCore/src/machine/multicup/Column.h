#pragma once

#include "ztcore_export.h"

#include "machine/cups/CupUnit.h"
#include "machine/multicup/ColumnConnection.h"
#include "machine/multicup/MulticupCup.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

class Configuration;

namespace multicup {

// One column of the multicup module: its number (1 to 5), whether it can serve a cup now, whether a cup type
// is loaded in it, and the type of its connection to each column (0 none, 1 "==", 2 to 5 ">=1" to ">=4").
class ZTCORE_EXPORT Column : public core::cups::CupUnit
{
    Q_OBJECT
    Q_PROPERTY(QVariantList connections READ connections NOTIFY connectionsChanged)
    Q_PROPERTY(bool isUsed READ isUsed NOTIFY isUsedChanged)
    Q_PROPERTY(bool useElectromagnet READ useElectromagnet WRITE setUseElectromagnet NOTIFY useElectromagnetChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)

public:
    // A column whose connections are all "--".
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
    // Rebuilds the five connections: "==" to itself and "--" to the others, then each object of a non-empty
    // array sets the type of the column its first member names (1 to 5; other names and empty objects are
    // skipped). A type outside "--" to ">=4" counts as "--".
    void setConnectionsFromJson(QString const &json);

    // The unit number of a column.
    int number() const { return id(); }
    bool available() const { return m_available; }
    void setAvailable(bool available);
    // A cup type is loaded in it.
    bool holdsCup() const { return cup() != nullptr; }
    // The connection type to another column; 0 for a column outside 1 to 5.
    int connection(int connectedColumn) const;
    // Ignored for a column outside 1 to 5; a type outside the table counts as "--".
    void setConnection(int connectedColumn, int type);
    // The five connections, for connected columns 1 to 5.
    QList<ColumnConnection *> connectionList() const { return m_connections; }
    QVariantList connections() const;

    // A valid recipe of the current configuration, or one of its customisations' alternative columns, is on
    // this column (numbers compared modulo 5). Kept until the configuration's recipes or customisations change.
    bool isUsed() const;

signals:
    void connectionsChanged();
    void isUsedChanged();
    void useElectromagnetChanged();
    void availableChanged();

private slots:
    void forgetUse();

private:
    void resetConnections(int ownType);
    bool findUse(Configuration const &configuration) const;

    int m_dbId = -1;
    bool m_useElectromagnet = true;
    bool m_available = true;
    QList<ColumnConnection *> m_connections;
    // The configuration the cached answer belongs to.
    mutable QPointer<Configuration> m_useConfiguration;
    mutable std::optional<bool> m_used;
};

} // namespace multicup
