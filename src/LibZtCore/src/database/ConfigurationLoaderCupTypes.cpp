// Cup types and multicup data of ConfigurationLoader: "Cup_Type" rows with their icons, the multicup
// module's cup types and columns, and their copies when a configuration is duplicated.
#include "database/ConfigurationLoader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/CupType.h"
#include "configuration/SerializedSetting.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ImageFileSource.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupCup.h"
#include "machine/multicup/MulticupManager.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QPair>
#include <QPointer>
#include <QSqlRecord>

namespace db = configdb;

namespace {

QString name(char const *text) { return QLatin1String(text); }

// Serves two purposes: rows are given an icon url with this prefix and their id, and saveCupType
// recognises such a url as an icon that is already stored.
QString const CupTypeIconPrefix = QStringLiteral("image://cuptypesimage/");

CupType *cupTypeFromRow(ZtSqlQuery const &row, QObject *parent)
{
    auto *cupType = new CupType(row.value(name(db::name)).toString(), row.value(name(db::quantity)).toInt(), parent);
    int const id = row.value(name(db::id_cup_type)).toInt();
    cupType->setDbId(id);
    QVariant const icon = row.value(name(db::icon_source));
    // The plain text "NULL" in the column is treated like a real NULL, so both give an empty url.
    bool const hasIcon = !icon.isNull() && icon.toString() != QLatin1String("NULL");
    cupType->setIconSource(hasIcon ? QUrl(CupTypeIconPrefix + QString::number(id)) : QUrl());
    // After the setters, so that a cup type just read is marked as unmodified.
    cupType->setStatus(DatabaseObject::NotModified);
    return cupType;
}

// Rows are read by position: id, name, gripper_position, configuration_id, read_only.
multicup::MulticupCup *multicupCupFromRow(ZtSqlQuery &row)
{
    // The constructor takes the id last although it is the first column; position 3, the
    // configuration, is skipped because the query already selected by it.
    return new multicup::MulticupCup(
        row.value(1).toString(), row.value(2).toInt(), row.value(4).toBool(), row.value(0).toInt());
}

// Rows are read by position: id, column_number, cup_id, connections, configuration_id, use_electromagnet.
multicup::Column *multicupColumnFromRow(ZtSqlQuery &row)
{
    // The column refers to a cup object owned elsewhere, found through the machine's multicup
    // manager. It stays null when the row names no cup or there is no machine yet.
    multicup::MulticupCup *cup = nullptr;
    if (!row.value(2).isNull() && gCoreEnv && gCoreEnv->machine())
        cup = gCoreEnv->machine()->multicupManager()->cupFromId(row.value(2).toInt());
    return new multicup::Column(
        row.value(0).toInt(), row.value(1).toInt(), cup, row.value(3).toString(), row.value(5).toBool());
}

} // namespace

// Returns the cup types of a configuration, created under parent. The ok flag is written only on
// failure, so callers should set it to true beforehand; it is what separates a failed query from a
// configuration without cup types.
QList<CupType *> ConfigurationLoader::loadCupTypes(int configurationId, QObject *parent, bool *ok)
{
    QList<CupType *> cupTypes;
    if (!checkReady(Q_FUNC_INFO)) {
        if (ok)
            *ok = false;
        return cupTypes;
    }
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const where { { name(db::id_configuration), configurationId } };
    bool const prepared = AbstractDatabase::prepareSELECTALLQuery(selection, name(db::Cup_Type), where);
    // Logged before the result is checked, so the statement text is in the log for a failed query
    // too.
    LogFormatter(LogLevel::Debug).log(Log::Database) << selection.lastQuery();
    if (!prepared || !selection.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " Query failed!";
        if (ok)
            *ok = false;
        return cupTypes;
    }
    while (selection.next())
        cupTypes.append(cupTypeFromRow(selection, parent));
    return cupTypes;
}

// Both ids must match, so a cup type of another configuration is not returned. Null stands for a
// missing row and for a failed query alike.
CupType *ConfigurationLoader::loadCupType(int configurationId, int cupTypeId)
{
    if (!checkReady(Q_FUNC_INFO))
        return nullptr;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const where { { name(db::id_configuration), configurationId },
        { name(db::id_cup_type), cupTypeId } };
    bool const prepared = AbstractDatabase::prepareSELECTALLQuery(selection, name(db::Cup_Type), where);
    LogFormatter(LogLevel::Debug).log(Log::Database) << selection.lastQuery();
    if (!prepared || !selection.exec() || !selection.next())
        return nullptr;
    // Created without a parent: the caller takes ownership.
    return cupTypeFromRow(selection, nullptr);
}

// Updates the row of a stored cup type or inserts a new one, and gives the object its id after an
// insert. The icon is resolved before the write, so an unreadable file ends the save with no row
// changed.
bool ConfigurationLoader::saveCupType(CupType *cupType, int configurationId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    if (!cupType) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " Cup Type is null";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);

    AbstractDatabase::Values values { { name(db::name), cupType->name() },
        { name(db::quantity), cupType->maximumQuantity() }, { name(db::id_configuration), configurationId } };
    // Three cases follow. An empty icon overwrites the column with empty text; a url with the cup
    // type prefix leaves the column out, so an update keeps the stored picture; another url is
    // read and its content stored.
    QUrl const icon = cupType->iconSource();
    if (icon.isEmpty() || icon == DatabaseImage::emptyUrl) {
        values.insert(name(db::icon_source), QString(QLatin1String("")));
    } else if (!icon.toString().startsWith(CupTypeIconPrefix)) {
        // A file that cannot be read or may not be read leaves the stored icon as it is.
        QByteArray content;
        QString reason;
        if (!ImageFileSource::read(icon, &content, &reason)) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": Failed to read cup type icon at url" << icon.toString() << reason;
            return false;
        }
        // Base64 consists of ASCII characters only, so the conversion from Latin-1 loses nothing.
        values.insert(name(db::icon_source), QString::fromLatin1(content.toBase64()));
    }

    int const id = cupType->dbId();
    // Stays empty for a negative id, and the write then inserts a row instead of updating one.
    AbstractDatabase::Conditions key;
    if (id >= 0)
        key.insert(name(db::id_cup_type), id);
    ZtSqlQuery write = query(Q_FUNC_INFO);
    if (!updateOrInsert(write, name(db::Cup_Type), values, key)) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << "Failed to save Cup Type";
        return false;
    }
    // Only an insert yields an id to hand over; after an update the object keeps the one it has.
    if (id < 0)
        giveId(cupType, write.lastInsertId().toInt());
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    return transaction.commit();
}

// Deletes the row only: the object passed in stays alive with its old id, and remains the caller's
// to dispose of.
bool ConfigurationLoader::deleteCupType(CupType *cupType)
{
    if (!cupType || !checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    QString const statement = QStringLiteral("DELETE FROM %1 WHERE %2 = %3")
                                  .arg(name(db::Cup_Type), name(db::id_cup_type))
                                  .arg(cupType->dbId());
    LogFormatter(LogLevel::Debug).log(Log::Database) << statement;
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    bool success = deletion.exec(statement);
    // Success is reported only if the commit goes through as well; a failed delete returns without
    // trying to commit.
    if (success)
        success = transaction.commit();
    else
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to delete cup type !";
    LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " success : " << (success ? "true" : "false");
    return success;
}

// The function passed along reads columns by position, so the order of columns in the table
// matters here, not only their names.
QList<multicup::MulticupCup *> ConfigurationLoader::loadMulticupCupTypes()
{
    WhereMap const where { { name(db::configuration_id), m_configurationId } };
    return loadElementsFromTable<multicup::MulticupCup>(name(db::Multicup_Cup_Type), where, &multicupCupFromRow);
}

// Each column looks its cup up in the multicup manager while loading, so the cup types must
// already be known there; otherwise the columns may come back without a cup.
QList<multicup::Column *> ConfigurationLoader::loadMulticupColumns()
{
    WhereMap const where { { name(db::configuration_id), m_configurationId } };
    return loadElementsFromTable<multicup::Column>(name(db::Multicup_Column), where, &multicupColumnFromRow);
}

// Always inserts a new row for m_configurationId, even if the cup already carries an id; existing
// rows are changed through updateMulticupCupType. The read-only flag is not part of the written
// values.
bool ConfigurationLoader::saveMulticupCupType(multicup::MulticupCup &cup)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    AbstractDatabase::Values const values { { name(db::name), cup.name() },
        { name(db::gripper_position), cup.gripperPosition() }, { name(db::configuration_id), m_configurationId } };
    ZtSqlQuery insertion = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareINSERTQuery(insertion, name(db::Multicup_Cup_Type), values) || !insertion.exec())
        return false;
    // Registered before the id changes, with the former value captured by copy, so the callback
    // can put it back. The guarded pointer turns the callback into a no-op if the cup has been
    // destroyed by then.
    int const previous = cup.id();
    QPointer<multicup::MulticupCup> guarded(&cup);
    rememberIdChange([guarded, previous] {
        if (guarded)
            guarded->setId(previous);
    });
    cup.setId(insertion.lastInsertId().toInt());
    return transaction.commit();
}

// Changes name and gripper position of an existing row. The read-only flag is left out and keeps
// its stored value.
bool ConfigurationLoader::updateMulticupCupType(multicup::MulticupCup const &cup)
{
    if (!isReady()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " NOT read!";
        return false;
    }
    WriteTransaction transaction(this);
    AbstractDatabase::Values const values { { name(db::name), cup.name() },
        { name(db::gripper_position), cup.gripperPosition() } };
    // The configuration is part of the condition, so a cup whose id belongs to another
    // configuration matches no row.
    AbstractDatabase::Conditions const where { { name(db::id), cup.id() },
        { name(db::configuration_id), m_configurationId } };
    ZtSqlQuery update = query(Q_FUNC_INFO);
    return updateRows(update, name(db::Multicup_Cup_Type), values, where) && transaction.commit();
}

// Writes the connections as JSON together with the electromagnet flag. The column number is not
// written, so this cannot move a column to another position.
bool ConfigurationLoader::updateMulticupColumn(multicup::Column const &column)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    AbstractDatabase::Values values { { name(db::connections), column.connectionsToJson() },
        { name(db::use_electromagnet), column.useElectromagnet() } };
    if (multicup::MulticupCup const *cup = column.getMulticupCup())
        values.insert(name(db::cup_id), cup->id());
    AbstractDatabase::Conditions const where { { name(db::id), column.dbId() },
        { name(db::configuration_id), m_configurationId } };
    ZtSqlQuery update = query(Q_FUNC_INFO);
    return updateRows(update, name(db::Multicup_Column), values, where) && transaction.commit();
}

// Removes the row that matches both the cup's id and m_configurationId. The cup object is const
// here and keeps its id afterwards.
bool ConfigurationLoader::deleteMulticupCupType(multicup::MulticupCup const &cup)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    AbstractDatabase::Conditions const where { { name(db::id), cup.id() },
        { name(db::configuration_id), m_configurationId } };
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareDELETEQuery(deletion, name(db::Multicup_Cup_Type), where) || !deletion.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to delete multicup cup type !";
        return false;
    }
    return transaction.commit();
}

// Copies cup types first, then columns, then corrects the links between them. It works on the
// caller's query and neither opens nor commits a transaction, so a false result can leave part of
// the copy behind unless the caller holds one around the call.
bool ConfigurationLoader::duplicateMulticupData(ZtSqlQuery &query, int sourceId, int targetId) const
{
    // Only constant column names and the integer target enter the copy statements.
    AbstractDatabase::Conditions const source { { name(db::configuration_id), sourceId } };
    // A value equal to its own column name means "take it from the source row"; only the
    // configuration is replaced by the target's. The id is left out, so the copies get ids of
    // their own.
    AbstractDatabase::Values const cups { { name(db::configuration_id), targetId }, { name(db::name), name(db::name) },
        { name(db::read_only), name(db::read_only) }, { name(db::gripper_position), name(db::gripper_position) } };
    if (!AbstractDatabase::prepareDUPLICATEQuery(query, name(db::Multicup_Cup_Type), cups, source) || !query.exec())
        return false;
    LogFormatter(LogLevel::Info).log(Log::Global) << "DMDZ " << query.lastQuery();

    // The cup_id is carried over as it stands, which is why the relinking below is needed.
    AbstractDatabase::Values const columns { { name(db::configuration_id), targetId },
        { name(db::cup_id), name(db::cup_id) }, { name(db::column_number), name(db::column_number) },
        { name(db::connections), name(db::connections) },
        { name(db::use_electromagnet), name(db::use_electromagnet) } };
    if (!AbstractDatabase::prepareDUPLICATEQuery(query, name(db::Multicup_Column), columns, source) || !query.exec())
        return false;

    // The copied columns still name the source's cup types: each is pointed at the target's cup type of
    // the same name.
    QString const listing
        = QStringLiteral("SELECT c.%1, t.%2 FROM %3 c LEFT JOIN %4 t ON c.%5 = t.%6 "
                         "WHERE c.%7 = :configuration")
              .arg(name(db::column_number), name(db::name), name(db::Multicup_Column), name(db::Multicup_Cup_Type),
                  name(db::cup_id), name(db::id), name(db::configuration_id));
    // The left join also lists columns that have no cup type; their name comes back as NULL.
    LogFormatter(LogLevel::Info).log(Log::Global) << "DMDZ " << listing;
    if (!query.prepare(listing)) {
        query.logError();
        return false;
    }
    query.bindValue(QStringLiteral(":configuration"), sourceId);
    if (!query.exec())
        return false;
    // Collected in full before the updates start, because preparing the next statement on the same
    // query object discards the result set being read.
    QList<QPair<int, QVariant>> links;
    while (query.next())
        links.append({ query.value(0).toInt(), query.value(1) });

    // Finds the target's cup type by name and writes its id into the target's column with the same
    // number. If source column 2 uses cup type 5 "Large" and its copy has id 11, the copied column
    // 2 changes from 5 to 11.
    QString const relink
        = QStringLiteral("UPDATE %1 SET %2 = (SELECT %3 FROM %4 WHERE %5 = :target AND %6 = :name) "
                         "WHERE %5 = :target AND %7 = :number")
              .arg(name(db::Multicup_Column), name(db::cup_id), name(db::id), name(db::Multicup_Cup_Type),
                  name(db::configuration_id), name(db::name), name(db::column_number));
    for (QPair<int, QVariant> const &link : qAsConst(links)) {
        if (!query.prepare(relink)) {
            query.logError();
            return false;
        }
        query.bindValue(QStringLiteral(":target"), targetId);
        // A bound NULL equals no name, so the inner select finds nothing and cup_id becomes NULL,
        // instead of still naming a cup type of the source.
        query.bindValue(QStringLiteral(":name"), link.second.isNull() ? QVariant(QVariant::String) : link.second);
        query.bindValue(QStringLiteral(":number"), link.first);
        LogFormatter(LogLevel::Info).log(Log::Global)
            << "DMDZ " << relink << "column" << link.first << "cup type" << link.second.toString();
        if (!query.exec())
            return false;
    }
    return true;
}

// Translates a cup type id held in a setting from one configuration to another, using the quantity
// as the link. If the setting holds 3, and 3 has quantity 200 in the source, it receives the id of
// a target cup type with quantity 200. Only the object is changed; saving it is up to the caller.
bool ConfigurationLoader::remapTurretCupType(SerializedSetting *setting, int sourceId, int targetId, QString const &key)
{
    if (!checkReady(Q_FUNC_INFO, setting, "setting"))
        return false;
    int const sourceCupType = setting->valueInt(key, 0);
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const source { { name(db::id_configuration), sourceId },
        { name(db::id_cup_type), sourceCupType } };
    if (!AbstractDatabase::prepareSELECTALLQuery(selection, name(db::Cup_Type), source) || !selection.exec()
        || !selection.next())
        return false;
    // Read out before the query object is prepared again for the target, since that ends access to
    // the source row.
    int const quantity = selection.value(name(db::quantity)).toInt();
    AbstractDatabase::Conditions const target { { name(db::id_configuration), targetId },
        { name(db::quantity), quantity } };
    // No order is requested, so with several target cup types of this quantity the first row
    // returned is used. Without a match the setting keeps the source's id and the result is false.
    if (!AbstractDatabase::prepareSELECTALLQuery(selection, name(db::Cup_Type), target) || !selection.exec()
        || !selection.next())
        return false;
    setting->setValue(key, selection.value(name(db::id_cup_type)).toInt());
    return true;
}
