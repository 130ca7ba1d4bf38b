#include "database/KeptJournal.h"

#include "database/AbstractDatabase.h"
#include "database/StatementCache.h"
#include "database/ZtSqlQuery.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

thread_local KeptJournal *t_keptJournal = nullptr;

int const RowsPerStatement = 64;

// The insert of that many journal rows, three values each.
QString insertText(int rows)
{
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values.append(QStringLiteral("(?, ?, ?)"));
    return QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES %5")
        .arg(AbstractDatabase::TableModifications, AbstractDatabase::ColumnPrecedentVersion,
            AbstractDatabase::ColumnNewVersion, AbstractDatabase::ColumnModification,
            values.join(QStringLiteral(", ")));
}

} // namespace

KeptJournal::KeptJournal(QSqlQuery const &query)
{
    if (t_keptJournal)
        return;
    m_active = true;
    m_driver = query.driver();
    t_keptJournal = this;
}

KeptJournal::~KeptJournal()
{
    if (m_active)
        t_keptJournal = nullptr;
}

bool KeptJournal::write(ZtSqlQuery &query)
{
    // The rows in their order, up to 64 a statement: one preparation for the rows of a step (its schema changes
    // have SQLite prepare any statement kept from an earlier step again all the same).
    while (!m_rows.isEmpty()) {
        int const rows = qMin(m_rows.size(), RowsPerStatement);
        if (!StatementCache::prepare(query, insertText(rows))) {
            query.logError();
            return false;
        }
        for (int i = 0; i < rows; ++i) {
            Row const &row = m_rows.at(i);
            query.bindValue(3 * i, row.precedentVersion);
            query.bindValue(3 * i + 1, row.newVersion);
            query.bindValue(3 * i + 2, row.modification);
        }
        if (!query.exec())
            return false;
        m_rows.erase(m_rows.begin(), m_rows.begin() + rows);
    }
    return true;
}

bool KeptJournal::keep(QSqlQuery const &query, int precedentVersion, int newVersion, QString const &modification)
{
    KeptJournal *const kept = t_keptJournal;
    if (!kept || kept->m_driver != query.driver())
        return false;
    kept->m_rows.append({ precedentVersion, newVersion, modification });
    return true;
}
