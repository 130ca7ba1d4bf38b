/*
 * Keeps the state of one cup column: its connections to the five columns, its flags and a cached
 * answer to whether a recipe uses it. The connections are child objects at list index column - 1,
 * rebuilt as a whole by resetConnections and then adjusted one by one from the stored JSON. The
 * use is worked out on the first isUsed call and kept until the configuration signals a change,
 * when forgetUse drops it and the next read searches the recipes again.
 */
#include "machine/multicup/Column.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

#include "JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace multicup {

Column::Column(int number, QObject *parent)
    : CupUnit(number, nullptr)
{
    setParent(parent);
    resetConnections(ColumnConnection::NoConnection);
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

// The connections are children of this object, so the QObject destructor deletes them.
Column::~Column() = default;

void Column::setUseElectromagnet(bool use)
{
    if (use == m_useElectromagnet)
        return;
    m_useElectromagnet = use;
    emit useElectromagnetChanged();
}

void Column::setAvailable(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    emit availableChanged();
}

bool Column::isUsed() const
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return false;
    // The cached answer belongs to one configuration. When another one is current, the old signals
    // are disconnected, the new ones connected and the cache emptied, so that an answer from the
    // old recipes isn't returned. The signals are first connected here, so isUsedChanged is not
    // emitted before isUsed has been read once.
    if (configuration != m_useConfiguration) {
        auto *self = const_cast<Column *>(this);
        if (m_useConfiguration)
            disconnect(m_useConfiguration, nullptr, self, nullptr);
        connect(configuration, &Configuration::recipesChanged, self, &Column::forgetUse, Qt::UniqueConnection);
        connect(configuration, &Configuration::customizationsChanged, self, &Column::forgetUse, Qt::UniqueConnection);
        m_useConfiguration = configuration;
        m_used.reset();
    }
    if (!m_used)
        m_used = findUse(*configuration);
    return *m_used;
}

bool Column::findUse(Configuration const &configuration) const
{
    // The remainder keeps its sign: no recipe column (-1) matches; 5 and 10 both mean column 5.
    int const own = number() % 5;
    for (Recipe const *recipe : configuration.recipes()) {
        if (!recipe || !recipe->isValid())
            continue;
        if (recipe->multicupColumn() % 5 == own)
            return true;
        for (RecipeCustomization const *customization : recipe->customizations()) {
            int const alternative = customization->alternativeColumn();
            // Zero must be ruled out before the remainder is compared: 0 % 5 equals 5 % 5, so an
            // alternative of 0 would mark column 5 as used.
            if (alternative != 0 && alternative % 5 == own)
                return true;
        }
    }
    return false;
}

void Column::forgetUse()
{
    // The cache is emptied before the signal, because a binding that reads isUsed in response must
    // get a fresh search. The signal also goes out when the answer turns out the same.
    m_used.reset();
    emit isUsedChanged();
}

int Column::connection(int connectedColumn) const
{
    if (connectedColumn < 1 || connectedColumn > m_connections.size())
        return ColumnConnection::NoConnection;
    return m_connections.at(connectedColumn - 1)->connection();
}

void Column::setConnection(int connectedColumn, int type)
{
    if (connectedColumn < 1 || connectedColumn > m_connections.size())
        return;
    // The range test relies on the enum running without gaps from 0 to 5; a type of 7, for
    // example, is stored as NoConnection.
    bool const known = type >= ColumnConnection::NoConnection && type <= ColumnConnection::AtLeast4;
    m_connections.at(connectedColumn - 1)
        ->setConnection(known ? ColumnConnection::ConnectionType(type) : ColumnConnection::NoConnection);
}

QVariantList Column::connections() const
{
    QVariantList list;
    // These are pointers to this column's own objects; the next resetConnections schedules them
    // for deletion, so they must be fetched again after connectionsChanged.
    for (ColumnConnection *connection : m_connections)
        list.append(QVariant::fromValue(connection));
    return list;
}

void Column::resetConnections(int ownType)
{
    // QML may still hold the old ones.
    for (ColumnConnection *connection : qAsConst(m_connections))
        connection->deleteLater();
    m_connections.clear();
    for (int connected = 1; connected <= 5; ++connected) {
        m_connections.append(new ColumnConnection(number(), connected,
            connected == number() ? ColumnConnection::ConnectionType(ownType) : ColumnConnection::NoConnection, this));
    }
    emit connectionsChanged();
}

QString Column::connectionsToJson() const
{
    QJsonArray array;
    for (ColumnConnection const *connection : m_connections)
        array.append(QJsonObject { { QString::number(connection->connectedColumn()), int(connection->connection()) } });
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void Column::setConnectionsFromJson(QString const &json)
{
    // Emits connectionsChanged while the defaults are in place; the entries applied below are
    // announced by each connection's own connectionChanged. Text that is no array leaves these
    // defaults standing.
    resetConnections(ColumnConnection::Equal);
    QJsonDocument const document = JsonText::parse(json.toUtf8());
    if (!document.isArray())
        return;
    for (QJsonValue const &element : document.array()) {
        QJsonObject const object = element.toObject();
        if (object.isEmpty())
            continue;
        bool numeric = false;
        int const connected = object.begin().key().toInt(&numeric);
        // For column 2, [{"1":3},{"2":1}] sets ">=2" towards column 1 and "==" towards itself. A
        // value that is no number reads as 0, thus "--".
        if (numeric)
            setConnection(connected, object.begin().value().toInt());
    }
}

} // namespace multicup
