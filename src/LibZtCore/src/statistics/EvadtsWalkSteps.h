#pragma once

#include "statistics/EvadtsExtr.h"
#include "ztcore_export.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

class AbstractDatabasePlugin;

// One thing a step of the report walk writes: an element's value at its place, or the end of the current block.
struct EvadtsWalkEntry
{
    QString value;
    QString defaultValue;
    QString blockName;
    int blockId = 0;
    int dataId = 0;
    bool closesBlock = false;
};

// A request extractor as one binding left it: what its statement reads, and the filters to bind again.
struct ZTCORE_EXPORT EvadtsRequestSnapshot
{
    explicit EvadtsRequestSnapshot(EvadtsExtr &extractor);

    // Binds the extractor again as the snapshot found it.
    void rebind() const;

    EvadtsExtr *extractor;
    QString tableName;
    QString columnName;
    QMap<QString, QVariant> conditions;
    int firstId;
    int secondId;
    int priceListNumber;
    QString paymentDevice;
    QString firstName;
    QString secondName;
};

// Reads the values of request snapshots on one plug-in's connection: a UNION ALL of their selects per statement,
// each row tagged with its snapshot. Values come back in the snapshots' order, each as its extractor turns its rows
// into text. When a statement cannot run, its snapshots are bound again one by one and evaluated by their
// extractors.
class ZTCORE_EXPORT EvadtsRequestBatch
{
public:
    // SQLite's limit of terms in one compound select is 500.
    static constexpr int MaxTermsPerStatement = 400;
    // Integers are written into the statement, other values bound; a statement binds at most this many.
    static constexpr int MaxBoundPerStatement = 64;

    static QVector<QString> read(AbstractDatabasePlugin *plugin, QVector<EvadtsRequestSnapshot> const &snapshots);
    // Statements run by read() since the program started.
    static int statementsRun();
    // Sees each statement read() runs, with its bound values; for measurements, null by default.
    using StatementObserver = void (*)(QString const &text, QVariantList const &values);
    static void setStatementObserver(StatementObserver observer);
};

// What one step of the walk takes, in order. Method, constant and JSON values are taken at once; request
// extractors are snapshotted and read together by finish(). On the main thread.
class ZTCORE_EXPORT EvadtsWalkStep
{
public:
    // Takes the value of the extractor as it is bound now.
    void take(EvadtsExtr &extractor, QString const &defaultValue);
    void closeBlock();
    int pendingRequests() const { return m_requests.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // Reads the pending requests into their entries.
    void finish();
    QVector<EvadtsWalkEntry> const &entries() const { return m_entries; }

private:
    QVector<EvadtsWalkEntry> m_entries;
    QVector<EvadtsRequestSnapshot> m_requests;
    // For each pending request, its entry and its plug-in.
    QVector<int> m_requestEntries;
    QVector<AbstractDatabasePlugin *> m_requestPlugins;
};
