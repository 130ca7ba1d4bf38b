#pragma once

#include "database/AbstractDatabasePlugin.h"
#include "ztcore_export.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class IngredientStatistics;
class SatisfactionStatistics;
class SerializedSetting;
class VendTokenStatistics;

// The statistics tables kept in the machine database, its JSON statistics (module "Statistics", no
// configuration), and the EVA-DTS vend counts read from them. A Qt SQL connection belongs to the thread that
// opened it: a count asked from another thread runs on the plug-in's thread, which the caller waits for.
class ZTCORE_EXPORT StatisticsDatabasePlugin : public AbstractDatabasePlugin
{
    Q_OBJECT

public:
    static QString const BeveragesVendsTable;

    explicit StatisticsDatabasePlugin(AbstractPhysicalDatabase *database);

    bool onCreateTables(ZtSqlQuery &query) override;
    bool onUpdateTables(ZtSqlQuery &query, int version) override;
    QString serializedSettingModuleName() override;

    // Sum of "Count" of the product's rows under the price-list numbers; an empty device is any device. With
    // firstRowOnly only the first stored row of each number counts. -1 when the select failed.
    qint64 countVends(int productId, bool resettable, QString const &deviceName, QList<int> const &priceListNumbers,
        bool firstRowOnly);

    // Adds the increments to the columns of the row matching every where value; false when there is no row.
    bool incrementColumns(
        QString const &table, QMap<QString, int> const &increments, QMap<QString, QVariant> const &where);

    // JSON statistics; each change is saved at once.
    bool incrementJsonValue(QString const &setting, QString const &key, int delta);
    bool incrementJsonValueInArray(QString const &setting, QString const &key, int id, int delta);
    bool resetJsonValue(QString const &setting, QString const &key);
    // The setting as kept (read from the file on first use); never null.
    SerializedSetting *statisticsSetting(QString const &name);
    // The setting read from the file again; an invalid setting when its text is not JSON.
    SerializedSetting *readStatisticsSetting(QString const &name);
    bool saveStatisticsSetting(QString const &name);
    // Drops the settings read so far, so that the next use reads what the file holds (after a rollback).
    void discardCachedSettings() { clearSerializedSettings(); }

    bool loadIngredientStatistics(QList<IngredientStatistics *> *list);
    bool saveIngredientStatistics(QList<IngredientStatistics *> const &list);
    bool loadVendTokenStatistics(QList<VendTokenStatistics *> *list);
    bool loadSatisfactionStatistics(SatisfactionStatistics *statistics);
    bool saveSatisfactionStatistics(SatisfactionStatistics const *statistics);
    bool saveLastReadoutTerminalId(QString const &terminalId);

private:
    qint64 countVendsHere(int productId, bool resettable, QString const &deviceName, QList<int> const &priceListNumbers,
        bool firstRowOnly);
    bool createTables(ZtSqlQuery &query);
};
