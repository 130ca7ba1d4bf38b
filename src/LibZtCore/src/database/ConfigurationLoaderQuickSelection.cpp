// The quick-selection rows of the configuration loader: code blocks with their dimensions, the first free
// offset, the offsets modification date and the settings row. Values are always bound.

#include "database/ConfigurationLoader.h"

#include "LogFormatter.h"
#include "ZtAssert.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "quickselection/QuickSelectionManager.h"

#include <QMap>

namespace db = configdb;
using quickselection::QsProductCustomization;
using quickselection::QuickSelectionProduct;

namespace {

QString column(char const *table, char const *name)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(name));
}

QString valuesText(QMap<QString, QVariant> const &values)
{
    QStringList pairs;
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        pairs.append(value.key() + QLatin1Char('=') + QString::number(value.value().toUInt()));
    return pairs.join(QStringLiteral(", "));
}

} // namespace

QMultiMap<int, QuickSelectionProduct *> ConfigurationLoader::loadQSProduct() const
{
    QMultiMap<int, QuickSelectionProduct *> blocks;
    if (!checkReady(Q_FUNC_INFO))
        return blocks;
    ZtSqlQuery select = query(Q_FUNC_INFO);
    QStringList const columns { column(db::QuickSelection_ProductOffset, db::id_product),
        column(db::QuickSelection_ProductOffset, db::offset), column(db::QuickSelection_ProductOffset, db::state),
        column(db::QuickSelection_ProductOffset, db::id_product_offset),
        column(db::QuickSelection_ProductCustomization, db::type),
        column(db::QuickSelection_ProductCustomization, db::steps_count),
        column(db::QuickSelection_ProductCustomization, db::category),
        column(db::QuickSelection_ProductCustomization, db::upselling_id),
        column(db::QuickSelection_ProductCustomization, db::upselling_pos) };
    bool const prepared = select.prepare(QStringLiteral("SELECT %1 FROM %2 LEFT JOIN %3 ON %2.%4 = %3.%4 WHERE %2.%5 = :configuration "
                                  "ORDER BY %2.%4, %3.%6")
                       .arg(columns.join(QStringLiteral(", ")), QLatin1String(db::QuickSelection_ProductOffset),
                           QLatin1String(db::QuickSelection_ProductCustomization), QLatin1String(db::id_product_offset),
                           QLatin1String(db::id_configuration), QLatin1String(db::id_product_customization)));
    if (!prepared) {
        select.logError();
        return blocks;
    }
    select.bindValue(QStringLiteral(":configuration"), m_configurationId);
    if (!select.exec())
        return blocks;

    // By row id, so that the blocks enter the map in the order they were stored.
    QMap<int, QuickSelectionProduct *> byRowId;
    while (select.next()) {
        int const rowId = select.value(3).toInt();
        QuickSelectionProduct *&block = byRowId[rowId];
        if (!block)
            block
                = new QuickSelectionProduct(select.value(0).toInt(), select.value(1).toInt(), select.value(2).toBool());
        if (!select.value(4).isNull())
            block->addCustomization(
                QsProductCustomization::createCustomization(select.value(6).toUInt(), select.value(4).toUInt(),
                    select.value(5).toUInt(), select.value(8).toUInt(), select.value(7).toUInt()));
    }
    for (QuickSelectionProduct *block : qAsConst(byRowId))
        blocks.insert(block->productId(), block);
    return blocks;
}

bool ConfigurationLoader::saveOffsetsModificationDate(int settingsId, QDateTime const &date)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery update = query(Q_FUNC_INFO);
    bool const saved
        = AbstractDatabase::prepareUPDATEQuery(update, db::QuickSelection_Settings,
              { { db::offsets_modification_date, date.toString(Qt::ISODate) } }, { { db::id_settings, settingsId } })
        && update.exec() && transaction.commit();
    if (!saved)
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to save QuickSelection offsets modification date!";
    return saved;
}

bool ConfigurationLoader::loadQuickSelectionSettings(int settingsId, quickselection::QuickSelectionManager *manager)
{
    if (!checkGiven(manager, Q_FUNC_INFO, "quick-selection manager"))
        return false;
    if (!isReady())
        printAssertMsg("isReady()", "Database should be already opened", __FILE__, __LINE__);
    ZtSqlQuery select = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTQuery(select, db::QuickSelection_Settings,
            { db::quickselection_enabled, db::quickselection_warning_delay, db::next_free_offset,
                db::offsets_modification_date },
            { { db::id_settings, settingsId } })
        || !select.exec())
        return false;
    if (select.next()) {
        manager->setEnabled(select.value(0).toBool());
        manager->setWarningMessageDelay(select.value(1).toInt());
        manager->setFirstFreeOffset(select.value(2).toInt());
        manager->setOffsetsModificationDate(QDateTime::fromString(select.value(3).toString(), Qt::ISODate));
    }
    return true;
}

bool ConfigurationLoader::saveFirstFreeQSOffset(int settingsId, int offset)
{
    WriteTransaction transaction(this);
    ZtSqlQuery update = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareUPDATEQuery(update, db::QuickSelection_Settings, { { db::next_free_offset, offset } },
            { { db::id_settings, settingsId } })
        || !update.exec() || !transaction.commit()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to save QuickSelection FirstFreeOffset";
        return false;
    }
    return true;
}

bool ConfigurationLoader::saveOffsetModification(
    QList<QuickSelectionProduct *> const &createdBlocks, QList<QuickSelectionProduct *> const &modifiedBlocks)
{
    if (createdBlocks.isEmpty() && modifiedBlocks.isEmpty())
        return true;
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery write = query(Q_FUNC_INFO);

    for (QuickSelectionProduct const *block : createdBlocks) {
        if (!AbstractDatabase::prepareINSERTQuery(write, db::QuickSelection_ProductOffset,
                { { db::offset, block->offset() }, { db::id_product, block->productId() },
                    { db::id_configuration, m_configurationId } })
            || !write.exec()) {
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to save the offset"
                                                             << block->offset() << "of product" << block->productId();
            return false;
        }
        QVariant const rowId = write.lastInsertId();
        for (quickselection::QsProductCustomizationPtr const &customization : block->customizations()) {
            QMap<QString, QVariant> const values = customization->toDatabaseValues();
            LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << valuesText(values);
            if (!AbstractDatabase::prepareINSERTQuery(write, db::QuickSelection_ProductCustomization,
                    { { db::id_product_offset, rowId },
                        { db::category, values.value(QLatin1String(db::category), 0).toUInt() },
                        { db::type, values.value(QLatin1String(db::type), 0).toUInt() },
                        { db::steps_count, values.value(QLatin1String(db::steps_count), 0).toUInt() },
                        { db::upselling_id, values.value(QLatin1String(db::upselling_id), 0).toUInt() },
                        { db::upselling_pos, values.value(QLatin1String(db::upselling_pos), 0).toUInt() } })
                || !write.exec()) {
                LogFormatter(LogLevel::Error).log(Log::Database)
                    << Q_FUNC_INFO << ": Failed to save the customizations of offset" << block->offset();
                return false;
            }
        }
    }
    for (QuickSelectionProduct const *block : modifiedBlocks) {
        if (!AbstractDatabase::prepareUPDATEQuery(write, db::QuickSelection_ProductOffset,
                { { db::state, block->isActive() } },
                { { db::id_configuration, m_configurationId }, { db::offset, block->offset() } })
            || !write.exec()) {
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to update some of the offsets";
            return false;
        }
    }
    if (transaction.commit())
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to update some of the offsets";
    return false;
}
