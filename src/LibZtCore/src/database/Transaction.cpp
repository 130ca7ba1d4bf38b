#include "database/Transaction.h"

#include "database/AbstractDatabase.h"
#include "database/AbstractDatabasePlugin.h"
#include "database/AbstractPhysicalDatabase.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

#include <QMutexLocker>

QMap<AbstractDatabase *, Transaction *> Transaction::m_transactionsEnabled;
QMutex Transaction::m_activeTransactionsMutex;

Transaction::Transaction() = default;

Transaction::Transaction(AbstractDatabase *db) { setDb(db); }

Transaction::~Transaction()
{
    if (!m_finished)
        finish(false);
}

void Transaction::setDb(AbstractDatabase *db)
{
    if (!db) {
        printAssertMsg("db", "Database pointer is null", __FILE__, __LINE__);
        return;
    }
    // A plug-in works on its host's connection: its guard is one of the host's, so that it joins a
    // transaction open on the host and its commit lets the host write an enciphered file back.
    if (auto *plugin = qobject_cast<AbstractDatabasePlugin *>(db); plugin && plugin->database())
        db = plugin->database();
    m_db = db;
    QMutexLocker locker(&m_activeTransactionsMutex);
    if (!m_transactionsEnabled.contains(db)) {
        m_transactionsEnabled.insert(db, this);
        m_ownsTransaction = true;
        db->db().transaction();
    }
}

bool Transaction::commit() { return finish(true); }

bool Transaction::rollback() { return finish(false); }

bool Transaction::finish(bool commit)
{
    if (m_finished) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Transaction already commited or discarded";
        return false;
    }
    if (!m_db) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Database object already destroyed";
        return false;
    }
    m_finished = true;
    if (!m_ownsTransaction)
        return true;

    QMutexLocker locker(&m_activeTransactionsMutex);
    if (m_transactionsEnabled.value(m_db) != this)
        printAssertMsg(
            "m_transactionsEnabled.find(m_db) != m_transactionsEnabled.end() && m_transactionsEnabled[m_db] == this",
            "Invalid transaction state", __FILE__, __LINE__);
    m_transactionsEnabled.remove(m_db);

    bool result = false;
    if (commit) {
        result = m_db->db().commit();
        if (result) {
            // Committed on the connection but not stored (an enciphered file's write-back): the database went back
            // to what its file holds, and the commit answers as refused.
            if (!m_db->queryExecuted()) {
                LogFormatter(LogLevel::Error).log(Log::Database)
                    << Q_FUNC_INFO << ": The committed transaction could not be stored";
                result = false;
            }
        } else {
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to commit transaction";
            // SQLite keeps a transaction whose commit failed (a deferred constraint) open: nothing of it may
            // stay pending on the connection.
            m_db->db().rollback();
        }
    } else {
        result = m_db->db().rollback();
        if (!result)
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to rollback transaction";
    }
    return result;
}

void Transaction::forgetDatabase(AbstractDatabase *db)
{
    QMutexLocker locker(&m_activeTransactionsMutex);
    m_transactionsEnabled.remove(db);
}
