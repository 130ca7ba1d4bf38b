#include "machine/multicup/Column.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace multicup {

Column::Column(int number, QObject *parent)
    : CupUnit(number, nullptr)
{
    setParent(parent);
}

Column::Column(
    int dbId, int number, MulticupCup *cup, QString const &connections, bool useElectromagnet, QObject *parent)
    : CupUnit(number, cup)
    , m_dbId(dbId)
    , m_useElectromagnet(useElectromagnet)
{
    setParent(parent);
    setConnectionsFromJson(connections);
}

Column::~Column() = default;

QString Column::connectionsToJson() const
{
    QJsonArray array;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        array.append(QJsonObject { { QString::number(it.key()), it.value() } });
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void Column::setConnectionsFromJson(QString const &json)
{
    QJsonDocument const document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray())
        return;
    for (QJsonValue const &element : document.array()) {
        QJsonObject const object = element.toObject();
        if (object.isEmpty())
            continue;
        bool numeric = false;
        int const connected = object.begin().key().toInt(&numeric);
        if (numeric)
            setConnection(connected, object.begin().value().toInt());
    }
}

} // namespace multicup
