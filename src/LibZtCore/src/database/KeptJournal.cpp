#include "database/KeptJournal.h"

#include "database/AbstractDatabase.h"
#include "database/ZtSqlQuery.h"

#include <QSqlQuery>

namespace {

thread_local KeptJournal *t_keptJournal = nullptr;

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
    // The statement the direct write prepares, prepared once for all the rows.
    bool prepared = false;
    while (!m_rows.isEmpty()) {
        Row const &row = m_rows.constFirst();
        AbstractDatabase::Values values;
        values.insert(AbstractDatabase::ColumnPrecedentVersion, row.precedentVersion);
        values.insert(AbstractDatabase::ColumnNewVersion, row.newVersion);
        values.insert(AbstractDatabase::ColumnModification, row.modification);
        if (prepared) {
            AbstractDatabase::bindQuery(values, query);
        } else if (!AbstractDatabase::prepareINSERTQuery(query, AbstractDatabase::TableModifications, values)) {
            query.logError();
            return false;
        }
        prepared = true;
        if (!query.exec())
            return false;
        m_rows.removeFirst();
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
