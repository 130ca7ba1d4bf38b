// Configuration records of ConfigurationLoader: a configuration's own row, the group's information row,
// the deletion of a configuration with everything it owns, and the global prices of a copied one.
#include "database/ConfigurationLoader.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/SerializedSetting.h"

#include "JsonText.h"
#include "Log.h"
#include "LogFormatter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace db = configdb;
namespace settings = configsettings;

namespace {

QString name(char const *text) { return QLatin1String(text); }

QString orBlank(QString const &text) { return text.isEmpty() ? QStringLiteral(" ") : text; }

} // namespace

bool ConfigurationLoader::saveConfiguration(Configuration *configuration)
{
    if (!checkReady(Q_FUNC_INFO, configuration, "configuration"))
        return false;
    WriteTransaction transaction(this);
    AbstractDatabase::Values const values { { name(db::label), orBlank(configuration->label()) },
        { name(db::description), orBlank(configuration->description()) } };
    int const id = configuration->id();
    AbstractDatabase::Conditions key;
    if (id >= 0)
        key.insert(name(db::id_configuration), id);
    ZtSqlQuery write = query(Q_FUNC_INFO);
    if (!updateOrInsert(write, name(db::Configuration), values, key))
        return false;
    if (id < 0) {
        QPointer<Configuration> guarded(configuration);
        rememberIdChange([guarded, id] {
            if (guarded)
                guarded->setId(id);
        });
        configuration->setId(write.lastInsertId().toInt());
    }
    return transaction.commit();
}

bool ConfigurationLoader::saveConfigurationGroupInfo(QString label, QString description, QString signature)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery write = query(Q_FUNC_INFO);
    int const count = AbstractDatabase::prepareSELECTCOUNTQuery(write, name(db::ConfigurationGroup_Infos))
        ? AbstractDatabase::execCount(write)
        : -1;
    AbstractDatabase::Values const values { { name(db::label), label }, { name(db::description), description },
        { name(db::ZTSignature), signature } };
    // The table holds one row: a present one is rewritten whole.
    bool const prepared = count <= 0
        ? AbstractDatabase::prepareINSERTQuery(write, name(db::ConfigurationGroup_Infos), values)
        : AbstractDatabase::prepareUPDATEQuery(write, name(db::ConfigurationGroup_Infos), values);
    return prepared && write.exec() && transaction.commit();
}

bool ConfigurationLoader::deleteConfiguration(int configurationId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const where { { name(db::id_configuration), configurationId } };
    return AbstractDatabase::prepareDELETEQuery(deletion, name(db::Configuration), where) && deletion.exec()
        && transaction.commit();
}

bool ConfigurationLoader::duplicateGlobalPrices(int sourceId, int targetId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    QString const settingName = QLatin1String(settings::GlobalPrices);
    SerializedSetting const *source = serializedSetting(settingName);
    QJsonArray const sourcePrices = source->array(QLatin1String(settings::prices));

    ZtSqlQuery selection = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const where { { name(db::id_configuration), sourceId } };
    if (!AbstractDatabase::prepareSELECTALLQuery(selection, name(db::Global_Price), where) || !selection.exec())
        return false;

    QStringList const copied { name(db::price), name(db::payment_type), name(db::user_group), name(db::time_band),
        name(db::price_list), name(db::executive_line) };
    QJsonArray targetPrices;
    while (selection.next()) {
        int const oldId = selection.value(name(db::id_price)).toInt();
        AbstractDatabase::Values row { { name(db::id_configuration), targetId } };
        for (QString const &column : copied)
            row.insert(column, selection.value(column).toInt());
        ZtSqlQuery insertion = query(Q_FUNC_INFO);
        if (!AbstractDatabase::prepareINSERTQuery(insertion, name(db::Global_Price), row) || !insertion.exec())
            return false;
        int const newId = insertion.lastInsertId().toInt();
        for (QJsonValue const &element : sourcePrices) {
            QJsonObject entry = element.toObject();
            if (!element.isObject() || !entry.contains(QLatin1String(settings::id))
                || !entry.contains(QLatin1String(settings::productType))
                || entry.value(QLatin1String(settings::id)).toVariant().toInt() != oldId)
                continue;
            entry.insert(QLatin1String(settings::id), newId);
            targetPrices.append(entry);
            break;
        }
    }

    QJsonObject document = JsonText::parse(source->json().toUtf8()).object();
    document.insert(QLatin1String(settings::prices), targetPrices);
    QString const module = m_database->composedSerializedSettingsModuleName(settingName);
    ZtSqlQuery write = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const previous { { name(db::id_configuration), targetId },
        { AbstractDatabase::ColumnModuleSerializedSettings, module } };
    if (!AbstractDatabase::prepareDELETEQuery(write, AbstractDatabase::TableJsonSerializedSettings, previous)
        || !write.exec())
        return false;
    AbstractDatabase::Values const stored { { name(db::id_configuration), targetId },
        { AbstractDatabase::ColumnModuleSerializedSettings, module },
        { AbstractDatabase::ColumnDataSerializedSettings, QJsonDocument(document).toJson(QJsonDocument::Compact) } };
    return AbstractDatabase::prepareINSERTQuery(write, AbstractDatabase::TableJsonSerializedSettings, stored)
        && write.exec();
}
