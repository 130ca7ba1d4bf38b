#pragma once

#include "ztcore_export.h"

#include <QMap>
#include <QMutex>
#include <QPointer>

class AbstractDatabase;

// Scoped guard of one SQL transaction on one database object. Only the outermost guard of a database
// begins and ends the SQL transaction; a guard created while another is active on the same database
// joins it, and its commit or rollback only marks it finished. An unfinished guard rolls back when
// destroyed.
class ZTCORE_EXPORT Transaction
{
public:
    Transaction();
    explicit Transaction(AbstractDatabase *db);
    ~Transaction();

    Transaction(Transaction const &) = delete;
    Transaction &operator=(Transaction const &) = delete;

    void setDb(AbstractDatabase *db);
    [[nodiscard]] bool commit();
    bool rollback();
    bool finish(bool commit);

    // True for the guard that began the SQL transaction: only its finish decides what is kept.
    bool isOutermost() const { return m_ownsTransaction; }

private:
    friend class AbstractDatabase;
    // Drops the registry entry of a database object that is being destroyed.
    static void forgetDatabase(AbstractDatabase *db);

    QPointer<AbstractDatabase> m_db;
    bool m_ownsTransaction = false;
    bool m_finished = false;

    static QMap<AbstractDatabase *, Transaction *> m_transactionsEnabled;
    static QMutex m_activeTransactionsMutex;
};
