#pragma once

#include "database/AbstractDatabasePlugin.h"
#include "ztcore_export.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSharedPointer>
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

    // One column of a table built by createTableFromCols: its name and SQL type.
    struct TableCol
    {
        char const *name;
        char const *type;
    };

    explicit StatisticsDatabasePlugin(AbstractPhysicalDatabase *database);

    // The four base tables, then the key indexes of those that have their key columns.
    bool onCreateTables(ZtSqlQuery &query) override;
    // From the schema version the file had; the named updates run until they are flagged in the file.
    bool onUpdateTables(ZtSqlQuery &query, int version) override;
    // "CREATE TABLE <table> (<name> <type> DEFAULT 0, ...)"; false, executing nothing, without columns.
    static bool createTableFromCols(ZtSqlQuery &query, QString const &table, TableCol const *columns, int count);
    QString serializedSettingModuleName() override;

    // Sum of "Count" of the product's rows under the price-list numbers; an empty device is any device. With
    // firstRowOnly only the first stored row of each number counts. -1 when the select failed.
    qint64 countVends(int productId, bool resettable, QString const &deviceName, QList<int> const &priceListNumbers,
        bool firstRowOnly);

    // Adds each amount to its column in the rows matching every condition, from what the first of them holds;
    // false when no row matches (nothing is inserted).
    bool incrementColumns(QString const &table, QVariantMap const &increments, QVariantMap const &conditions);
    // Sets each column to its value as an integer in the rows matching every condition; no row is no failure.
    bool setColumns(QString const &table, QVariantMap const &values, QVariantMap const &conditions);

    // Statements kept prepared on the open connection and used again while their text is the same, with the
    // texts and bound values of the base's builders; null when preparing failed. Each use finishes the last.
    ZtSqlQuery *reusedSelect(
        QString const &label, QString const &table, QStringList const &columns, Conditions const &conditions);
    ZtSqlQuery *reusedInsert(QString const &label, QString const &table, Values const &values);
    ZtSqlQuery *reusedUpdate(
        QString const &label, QString const &table, Values const &values, Conditions const &conditions);

    // JSON statistics; each change is saved at once.
    bool incrementJsonValue(QString const &setting, QString const &key, int delta);
    bool incrementJsonValueInArray(QString const &setting, QString const &key, int id, int delta);
    bool resetJsonValue(QString const &setting, QString const &key);
    // The setting as kept (read from the file on first use); never null.
    SerializedSetting *statisticsSetting(QString const &name);
    // The setting read from the file again; an invalid setting when its text is not JSON.
    SerializedSetting *readStatisticsSetting(QString const &name);
    [[nodiscard]] bool saveStatisticsSetting(QString const &name);
    // Drops the settings read so far, so that the next use reads what the file holds (after a rollback).
    void discardCachedSettings() { clearSerializedSettings(); }

    bool loadIngredientStatistics(QList<IngredientStatistics *> *list);
    [[nodiscard]] bool saveIngredientStatistics(QList<IngredientStatistics *> const &list);
    bool loadVendTokenStatistics(QList<VendTokenStatistics *> *list);
    bool loadSatisfactionStatistics(SatisfactionStatistics &statistics);
    [[nodiscard]] bool saveSatisfactionStatistics(SatisfactionStatistics const &statistics);
    [[nodiscard]] bool saveLastReadoutTerminalId(QString const &terminalId);

private:
    qint64 countVendsHere(int productId, bool resettable, QString const &deviceName, QList<int> const &priceListNumbers,
        bool firstRowOnly);
    bool createMissingTables(ZtSqlQuery &query);
    bool createKeyIndexes(ZtSqlQuery &query);

    // The document of a counter operation; null while the database is closed and the document was never read.
    SerializedSetting *counterSetting(QString const &name);
    ZtSqlQuery *reusedQuery(QString const &label, QString const &statement);

    // By statement text; dropped when the connection closes.
    QHash<QString, QSharedPointer<ZtSqlQuery>> m_reusedQueries;
    bool m_dropsReusedQueries = false;
};
