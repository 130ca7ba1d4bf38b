#include "bridge/persistence/ObjectDownloadsLog.h"

#include "configuration/ConfigurationDatabaseNames.h"

namespace bridge {
namespace persistence {

namespace objectdownloadslog {

constexpr char FailedToSave[] = ": Failed to save download state";

QString column(char const *name) { return QString::fromLatin1(name); }

} // namespace objectdownloadslog

SharedSignal ObjectDownloadsLog::SharedChanged;

ObjectDownloadsLog::ObjectDownloadsLog(QObject *parent)
    : kio::persistence::ObjectDownloadsLog(parent)
{
    connect(&SharedChanged, &SharedSignal::signal, this, &ObjectDownloadsLog::changed, Qt::DirectConnection);
}

ObjectDownloadsLog::~ObjectDownloadsLog() = default;

void ObjectDownloadsLog::save(kio::ObjectDownloadId id, ObjectDownload const &download)
{
    util::Values const values = updateMap(download);
    util::updateRow(
        Q_FUNC_INFO, configdb::Connectivity_Object_Download, id.get(), values, objectdownloadslog::FailedToSave);
    emit SharedChanged.signal();
}

kio::ObjectDownloadId ObjectDownloadsLog::create(ObjectDownload const &download)
{
    util::Values const values = updateMap(download);
    std::uint32_t const id = util::insertRow(
        Q_FUNC_INFO, configdb::Connectivity_Object_Download, values, objectdownloadslog::FailedToSave);
    emit SharedChanged.signal();
    return kio::ObjectDownloadId(id);
}

ObjectDownloadsLog::ObjectDownloadsMap ObjectDownloadsLog::getNonFinishedDownloads() const
{
    util::Conditions conditions;
    conditions.insert(objectdownloadslog::column(configdb::status), static_cast<int>(DbStatus::Pending));
    conditions.insert(objectdownloadslog::column(configdb::status), static_cast<int>(DbStatus::InProgress));
    return util::readAll<ObjectDownloadsMap>(Q_FUNC_INFO, configdb::Connectivity_Object_Download, conditions,
        util::AnyEqual, &ObjectDownloadsLog::extractFromResult);
}

ObjectDownloadsLog::ObjectDownloadsMap ObjectDownloadsLog::getAllDownloadsForTypeAndSource(
    Type type, Source source) const
{
    DbType const storedType = TypeConverter::toInternalOrThrow(type);
    util::DbSource const storedSource = util::SourceConverter::toInternalOrThrow(source);
    util::Conditions conditions;
    conditions.insert(objectdownloadslog::column(configdb::object_type), static_cast<int>(storedType));
    conditions.insert(objectdownloadslog::column(configdb::source), static_cast<int>(storedSource));
    return util::readAll<ObjectDownloadsMap>(Q_FUNC_INFO, configdb::Connectivity_Object_Download, conditions,
        util::AllEqual, &ObjectDownloadsLog::extractFromResult);
}

ObjectDownloadsLog::ObjectDownloadsMap ObjectDownloadsLog::getSuccessfulDownloadsForTypeAndStringIdAndSource(
    Type type, QString const &objectUuid, Source source) const
{
    DbType const storedType = TypeConverter::toInternalOrThrow(type);
    util::DbSource const storedSource = util::SourceConverter::toInternalOrThrow(source);
    util::Conditions conditions;
    conditions.insert(objectdownloadslog::column(configdb::status), static_cast<int>(DbStatus::Succeeded));
    conditions.insert(objectdownloadslog::column(configdb::object_type), static_cast<int>(storedType));
    conditions.insert(objectdownloadslog::column(configdb::object_uuid), objectUuid);
    conditions.insert(objectdownloadslog::column(configdb::source), static_cast<int>(storedSource));
    return util::readAll<ObjectDownloadsMap>(Q_FUNC_INFO, configdb::Connectivity_Object_Download, conditions,
        util::AllEqual, &ObjectDownloadsLog::extractFromResult);
}

ObjectDownloadsLog::ObjectDownloadsMap ObjectDownloadsLog::getDownloadsByIds(IdsSet const &ids) const
{
    util::Conditions conditions;
    for (kio::ObjectDownloadId const &id : ids)
        conditions.insert(QStringLiteral("id"), static_cast<qint64>(id.get()));
    return util::readAll<ObjectDownloadsMap>(Q_FUNC_INFO, configdb::Connectivity_Object_Download, conditions,
        util::AnyEqual, &ObjectDownloadsLog::extractFromResult);
}

} // namespace persistence
} // namespace bridge
