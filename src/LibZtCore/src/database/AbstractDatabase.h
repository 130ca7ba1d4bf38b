/*
 * Puts a common layer over one SQLite connection. Subclasses supply the connection and the table
 * hooks, while the static operations act on whatever connection the query they receive belongs to.
 * They run their own statements on that query, so a result the caller was still reading is lost. A
 * schema change made with the save flag runs first and then stores a text row through
 * execModification; onDowngradeTables later reads those rows and calls the same schema operations
 * with the flag off. Several table changes have no ALTER form here and go through a rebuild, which
 * copies the rows into a newly created table.
 */
#pragma once

#include "database/Db.h"
#include "database/ZtSqlQuery.h"
#include "ztcore_export.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QSqlDriver;
class SerializedSetting;

// Base of every SQLite database of the system: life-cycle hooks, statement builders that bind every
// value, the serialized-settings cache, schema operations and the modification journal.
class ZTCORE_EXPORT AbstractDatabase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int version READ version NOTIFY versionChanged)

public:
    // The journal stores the enumerator names as text, not their numbers. Renaming one would leave
    // the rows already written in database files unrecognised by modificationFromString.
    enum Modification
    {
        Add = 0,
        Drop = 1,
        Rename = 2,
        ChangeType = 3
    };
    // Registers the names with Qt's meta-object system; QMetaEnum::fromType, which turns them into
    // journal text and back, needs this.
    Q_ENUM(Modification)

    enum ModificationTarget
    {
        Table = 0,
        Column = 1
    };
    Q_ENUM(ModificationTarget)

    // How the conditions of a condition map are joined and compared.
    enum WhereRule : int
    {
        WhereAnd = 0,
        WhereOr = 1,
        WhereAndNotEqual = 2,
        WhereAndGreater = 3,
        // The short names are aliases with the same values, so a comparison with either spelling
        // gives the same result.
        And = WhereAnd,
        Or = WhereOr,
        AndNotEqual = WhereAndNotEqual,
        AndGreater = WhereAndGreater
    };

    enum FileCreationRule
    {
        MustExist = 0,
        CreateIfMissing = 1
    };

    enum FileCopyRule
    {
        DontOverwrite = 0,
        Overwrite = 1,
        RenameWithNumber = 2
    };

    using Values = QMap<QString, QVariant>;
    using Conditions = QMultiMap<QString, QVariant>;
    using DefinitionTransformation = std::function<QString(QString const &)>;

    static QString const TableInfos;
    static QString const TableModifications;
    // Together with ColumnNewVersion this tells which upgrade step a journal row belongs to. The
    // downgrade selects rows by the pair and deletes them by it afterwards.
    static QString const ColumnPrecedentVersion;
    static QString const ColumnNewVersion;
    static QString const ColumnModification;
    static QString const TableJsonSerializedSettings;
    static QString const ColumnModuleSerializedSettings;
    static QString const ColumnDataSerializedSettings;
    static QString const ColumnIdConfiguration;
    static QString const SSDBUpgrade;
    static QString const SSDBUpgrade_AppliedUpdatesArray;
    static QString const SSDBUpgrade_LastUnrevertableUpdate;
    static QString const SerializedSettingNameSeparator;
    static QRegularExpression const backupRegExp;

    explicit AbstractDatabase(QObject *parent = nullptr);
    ~AbstractDatabase() override;

    virtual QSqlDatabase &db() = 0;
    virtual bool isValid() const;
    virtual bool reset();
    virtual int version();
    virtual int latestVersion() const;

public slots:
    virtual bool onInitialize(ZtSqlQuery &query);

public:
    virtual bool onCreateTables(ZtSqlQuery &query) = 0;
    virtual bool onUpdateTables(ZtSqlQuery &query, int version) = 0;

public slots:
    // The version is the one to return to. False can come after some changes were already
    // reversed, and nothing in the method rolls them back, so the caller has to.
    virtual bool onDowngradeTables(ZtSqlQuery &query, int version);
    // After a commit: false when what was committed could not be stored (an enciphered file's write-back).
    [[nodiscard]] virtual bool queryExecuted();

public:
    virtual QSqlDatabase const &dbConst() const = 0;
    virtual QFileInfo const &fileInfoConst() const = 0;
    virtual QString serializedSettingModuleName();

    bool isFileTheSame(QString const &path) const;

    // Statement builders. None executes; each returns the result of QSqlQuery::prepare and binds its
    // values once it got as far as preparing.
    static int version(QSqlQuery &query);
    static bool setForeignKeysEnabled(bool enable, ZtSqlQuery &query);
    static QString whereValueIdentifier(QString const &column, int index);
    static QString generateWhereValues(Conditions const &conditions, WhereRule const &rule);
    // The schema operations use the result as a column list, both after INSERT INTO and after
    // SELECT. The order of the names matters there, since SQLite pairs the two lists by position.
    static QString generateBoundKeys(QStringList const &columns);
    static QString generateBoundKeys(Values const &values);
    static QString generateBoundValues(QStringList const &columns);
    static QString generateBoundValues(Values const &values);
    static QString generateBoundKeysValues(Values const &values);
    static QString generateValues(Values const &values);
    static void bindQuery(Values const &values, QSqlQuery &query);
    static void bindQueryWhere(Conditions const &conditions, QSqlQuery &query);

    static bool prepareSELECTQuery(QSqlQuery &query, QString const &table, QStringList const &columns,
        Conditions const &conditions = Conditions(), WhereRule const &rule = WhereAnd,
        QString const &ordering = QString());
    static bool prepareSELECTQuery(QSqlQuery &query, QString const &table, QString const &column,
        Conditions const &conditions = Conditions(), WhereRule const &rule = WhereAnd,
        QString const &ordering = QString());
    static bool prepareSELECTALLQuery(QSqlQuery &query, QString const &table,
        Conditions const &conditions = Conditions(), WhereRule const &rule = WhereAnd,
        QString const &ordering = QString());
    static bool prepareSELECTALLQuery(QSqlQuery &query, QStringList const &tables,
        Conditions const &conditions = Conditions(), WhereRule const &rule = WhereAnd,
        QString const &ordering = QString());
    static bool prepareSELECTCOUNTQuery(QSqlQuery &query, QString const &table,
        Conditions const &conditions = Conditions(), WhereRule const &rule = WhereAnd);
    static bool prepareSELECTCOUNTQuery(
        QSqlQuery &query, QString const &table, QString const &joinedTable, QString const &column);
    static int execCount(QSqlQuery &query);
    static bool prepareINSERTQuery(QSqlQuery &query, QString const &table, Values const &values);
    static bool prepareINSERTQuery(
        QSqlQuery &query, QString const &table, QStringList const &columns, QList<QVariant> const &values);
    static bool prepareINSERTORUPDATEQuery(QSqlQuery &query, QString const &table, Values const &values);
    static bool prepareINSERTORUPDATEQuery(
        QSqlQuery &query, QString const &table, QStringList const &columns, QList<QVariant> const &values);
    // Inserts the row, or updates only the given columns of the row whose key column holds the same value,
    // so that columns the values leave out keep what they hold.
    static bool prepareUPSERTQuery(QSqlQuery &query, QString const &table, Values const &values, QString const &keyColumn);
    static bool prepareUPDATEQuery(QSqlQuery &query, QString const &table, Values const &values,
        Conditions const &conditions = Conditions(), WhereRule const &rule = WhereAnd);
    static bool prepareDELETEQuery(QSqlQuery &query, QString const &table, Conditions const &conditions = Conditions(),
        WhereRule const &rule = WhereAnd);
    static bool prepareDELETEALLQuery(QSqlQuery &query, QString const &table);
    static bool prepareDUPLICATEQuery(
        QSqlQuery &query, QString const &table, Values const &values, Conditions const &conditions);
    static bool safeInsertOrUpdate(
        ZtSqlQuery &query, QString const &table, Values const &values, QString const &keyColumn);
    static bool execModification(ZtSqlQuery &query, QString const &modification, int version);

    // Serialized settings.
    QString composedSerializedSettingsModuleName(QString const &name);
    SerializedSetting *findSerializedSetting(QString const &name) const;
    bool isSerializedSettingPresent(QString const &name) const;
    SerializedSetting *serializedSetting(QString const &name);
    void clearSerializedSettings();
    [[nodiscard]] bool saveSerializedSetting(const SerializedSetting *setting, int idConfiguration);
    bool loadSerializedSetting(SerializedSetting *setting, int idConfiguration);
    bool reloadSerializedSetting(QString const &name, int idConfiguration);
    QList<SerializedSetting *> _loadSerializedSettings(QObject *parent, int idConfiguration);
    bool loadSerializedSettings(int idConfiguration);

    static bool flagUpdateAsApplied(ZtSqlQuery &query, QString update);
    static bool flagUpdateAsApplied(ZtSqlQuery &query, int update);
    static bool isUpdateApplied(ZtSqlQuery &query, QString update);
    static bool isUpdateApplied(ZtSqlQuery &query, int update);
    static QStringList loadUpdateList(ZtSqlQuery &query);
    [[nodiscard]] static bool saveUpdateList(ZtSqlQuery &query, QList<QString> updates);
    // The downgrade takes a result of zero or less as no limit; a positive one is the lowest
    // version it may return to.
    static int lastUnRevertableUpdate(ZtSqlQuery &query);
    static bool setlastUnrevertableUpdate(ZtSqlQuery &query, int update);

    // Keeps the applied-updates list of one connection in memory from its construction to write(), for a run of
    // upgrade steps inside one transaction: once the flags row exists, a flagging reads and writes no row (same
    // log lines), and write() stores the list once, before the caller commits. A rollback takes it back with the
    // rest. Inert when another one is already keeping the list.
    class ZTCORE_EXPORT KeptUpdateList
    {
    public:
        explicit KeptUpdateList(ZtSqlQuery &query);
        ~KeptUpdateList();
        KeptUpdateList(KeptUpdateList const &) = delete;
        KeptUpdateList &operator=(KeptUpdateList const &) = delete;

        // Writes the list when a flagging changed it since the last write; true when nothing was left to write.
        [[nodiscard]] bool write(ZtSqlQuery &query);

    private:
        friend class AbstractDatabase;
        // The list kept for this query's connection, or null.
        static KeptUpdateList *of(QSqlQuery const &query);

        QSqlDriver const *m_driver = nullptr;
        QStringList m_updates;
        // The flags row was read (or written) in this run: until then a flagging goes to the file as before.
        bool m_stored = false;
        // While this is set the list in memory is ahead of the stored one, and a commit without
        // write() would keep the schema changes but lose their flags.
        bool m_unwritten = false;
        bool m_active = false;
    };

    // Schema operations. A change made with the save flag is journalled in "Modifications".
    static QStringList tableColumns(ZtSqlQuery &query, QString const &table);
    // Returns an empty string when the read fails, when the column is not found and when it was
    // declared without a type. changeColumnType treats all three as failure.
    static QString tableColumnType(ZtSqlQuery &query, QString const &table, QString const &column);
    // The comparison is case-sensitive, although SQLite's own column names are not. A failed read
    // of the columns also gives false, so false does not prove that the column is absent.
    static bool tableColumnExist(ZtSqlQuery &query, QString const &table, QString const &column);
    // Takes the stored definition from sqlite_master, splits it at its top-level commas and passes
    // each piece through the transformation; an empty result drops the piece. Nothing is created,
    // and an empty string means the table was not found. Callers must run the statement only once
    // the old table is out of the way, as it keeps the same name.
    static QString createTableQuery(
        ZtSqlQuery &query, QString const &table, DefinitionTransformation const &transformation);
    // Also drops a table constraint whose own column list names a left-out column. Leaving b out
    // of t(a Integer, b Text, UNIQUE(a, b)) gives "Create Table t(a Integer);". A column that
    // merely references a column called b in another table is kept.
    static QString createTableQuery(ZtSqlQuery &query, QString const &table, QStringList const &leftOut);
    static QString createTableQuery(ZtSqlQuery &query, QString const &table, QMap<QString, QString> const &renames);
    // The definitions may mix columns and table constraints, with the columns first as SQLite
    // requires. The list must not be empty, since the last separator is cut off unconditionally.
    // The version is used only when save is set.
    static bool createTable(
        ZtSqlQuery &query, QString const &table, QStringList const &definitions, bool save, int version);
    // Source and target columns pair up by position, and the statement must create the table under
    // its present name. With foreign keys on, the rebuild is refused if another table refers to
    // this one. With them off, a table of up to 63 rows goes through a temporary copy; others are
    // renamed aside with "_old". Indexes and triggers disappear with the old table, so the caller
    // has to create them again.
    static bool recreateTable(ZtSqlQuery &query, QString const &table, QString const &sourceColumns,
        QString const &targetColumns, QString const &createStatement);
    // Reads the current columns and copies them under the same names, so the new statement must
    // still define every one of them.
    static bool recreateTable(ZtSqlQuery &query, QString const &table, QString const &createStatement);
    static bool setConstraints(ZtSqlQuery &query, QString const &table, QStringList const &constraints);
    static bool setConstraints(ZtSqlQuery &query, QString const &table, QString const &constraint);
    [[nodiscard]] static bool renameTable(ZtSqlQuery &query, QString const &oldName, QString const &newName, bool save, int version);
    [[nodiscard]] static bool renameColumn(ZtSqlQuery &query, QString const &table, QString const &oldName, QString const &newName,
        bool save, int version, QString const &createStatement = QString());
    // Old and new names pair up by index, and surplus names in the longer list are ignored. A
    // createStatement given by the caller replaces the derived one and must already use the new
    // names. Saving writes one journal row per pair, so each rename can be reversed separately.
    [[nodiscard]] static bool renameColumns(ZtSqlQuery &query, QString const &table, QStringList const &oldNames,
        QStringList const &newNames, bool save, int version, QString const &createStatement = QString());
    // The derived statement changes only a definition that starts with the column name, one blank
    // and the previous type. The journal keeps that previous type, which the downgrade needs to
    // restore the column.
    static bool changeColumnType(ZtSqlQuery &query, QString const &table, QString const &column, QString const &newType,
        bool save, int version, QString const &createStatement = QString());
    // With save set, the journalled drop makes onDowngradeTables refuse any downgrade that would
    // have to reverse it, because the rows cannot be recovered.
    static bool dropTable(ZtSqlQuery &query, QString const &table, bool save, int version);
    static bool dropColumns(ZtSqlQuery &query, QString const &table, QStringList const &columns, bool save, int version,
        QString const &createStatement = QString());
    static bool dropColumn(ZtSqlQuery &query, QString const &table, QString const &column, bool save, int version,
        QString const &createStatement = QString());
    // SQLite's ADD COLUMN limits apply to the type text: no PRIMARY KEY or UNIQUE, and NOT NULL
    // only with a default that is not null.
    static bool addColumn(
        ZtSqlQuery &query, QString const &table, QString const &column, QString const &type, bool save, int version);
    // An existing column loses its data here. With save set, the journal then receives a drop
    // followed by an add, and the drop blocks a downgrade past this version.
    static bool addColumnDropDuplicate(
        ZtSqlQuery &query, QString const &table, QString const &column, QString const &type, bool save, int version);
    // Always journalled. When a foreign key column is given, the primary key still names
    // ColumnIdConfiguration, so the given column must be that one; without it the module name
    // alone is the key.
    bool createPersistentSettingsTable(
        ZtSqlQuery &query, int version, QString const &foreignKeyColumn, QString const &referencedTable);
    // Opens its own transaction on the destination, so the caller must not hold one there. Tables
    // and indexes come first, then rows and sequences, then views and triggers. Any failure rolls
    // the whole copy back, including a name that already exists in the destination.
    [[nodiscard]] static bool copyDatabase(QSqlDatabase &source, QSqlDatabase &destination);

    // Modification journal.
    static QString modificationToString(Modification modification);
    static QString modificationTargetToString(ModificationTarget target);
    // Returns -1 for an unknown name, since 0 already stands for Add.
    static int modificationFromString(QString const &text);
    static int modificationTargetFromString(QString const &text);
    [[nodiscard]] static bool saveCreateModification(ZtSqlQuery &query, QString const &table, int version);
    [[nodiscard]] static bool saveAddModification(ZtSqlQuery &query, QString const &table, QString const &column, int version);
    [[nodiscard]] static bool saveDropModification(ZtSqlQuery &query, QString const &table, int version);
    [[nodiscard]] static bool saveDropModification(ZtSqlQuery &query, QString const &table, QString const &column, int version);
    // The number of names selects the overload: two rename a table, three rename a column of the
    // first.
    [[nodiscard]] static bool saveRenameModification(ZtSqlQuery &query, QString const &oldName, QString const &newName, int version);
    [[nodiscard]] static bool saveRenameModification(
        ZtSqlQuery &query, QString const &table, QString const &oldName, QString const &newName, int version);
    [[nodiscard]] static bool saveChangeColumnTypeModification(
        ZtSqlQuery &query, QString const &table, QString const &column, QString const &previousType, int version);

signals:
    void versionChanged();

private:
    static bool prepareSelect(QSqlQuery &query, QStringList const &tables, QString const &from,
        QStringList const &columns, Conditions const &conditions, WhereRule const &rule, QString const &ordering);
    // dropFailure is a message template whose %1 and %2 receive the table name and the "_old"
    // suffix. It is used only on the rename path, when the old table cannot be dropped.
    static bool rebuildTable(ZtSqlQuery &query, QString const &table, QString const &sourceColumns,
        QString const &targetColumns, QString const &createStatement, QString const &dropFailure);
    static bool readUpgradeFlags(ZtSqlQuery &query, bool *found, QJsonObject *flags);
    [[nodiscard]] static bool writeUpgradeFlag(
        ZtSqlQuery &query, QString const &key, QJsonValue const &value, char const *signature, bool logSuccess = true);
    static void logDowngradeRefused();

    QList<SerializedSetting *> m_serializedSettings;
};
