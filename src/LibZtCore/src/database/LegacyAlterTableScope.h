#pragma once

#include "Log.h"
#include "LogFormatter.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <memory>

// Keeps "PRAGMA legacy_alter_table" on while tables are rebuilt or renamed, so that renaming a table does not
// rewrite the foreign keys of other tables to point at the new name. Turns it off again only when it was off.
class LegacyAlterTableScope
{
public:
    explicit LegacyAlterTableScope(QSqlQuery const &query)
    {
        if (!query.driver())
            return;
        m_pragma = std::make_unique<QSqlQuery>(query.driver()->createResult());
        if (m_pragma->exec(QStringLiteral("PRAGMA legacy_alter_table")) && m_pragma->first()
            && m_pragma->value(0).toBool()) {
            m_pragma->finish();
            return;
        }
        m_pragma->exec(QStringLiteral("PRAGMA legacy_alter_table=ON"));
        m_restore = true;
        if (!m_pragma->exec(QStringLiteral("PRAGMA legacy_alter_table")) || !m_pragma->first()
            || !m_pragma->value(0).toBool())
            LogFormatter(LogLevel::Warning).log(Log::Database)
                << Q_FUNC_INFO << ": Couldn't set database legacy_alter_table mode to 'ON' for a table rebuild";
        m_pragma->finish();
    }

    ~LegacyAlterTableScope()
    {
        if (m_restore)
            m_pragma->exec(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
    }

    LegacyAlterTableScope(LegacyAlterTableScope const &) = delete;
    LegacyAlterTableScope &operator=(LegacyAlterTableScope const &) = delete;

private:
    std::unique_ptr<QSqlQuery> m_pragma;
    bool m_restore = false;
};
