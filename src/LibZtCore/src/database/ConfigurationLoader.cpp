// Binding, readiness, transactions, ids, generic deletes, id lists and lookups of ConfigurationLoader.
#include "database/ConfigurationLoader.h"

#include "database/DatabaseObject.h"
#include "database/StatementCache.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Recipe.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QSqlDriver>
#include <QStringList>

#include <utility>

ConfigurationLoader::WriteTransaction::WriteTransaction(ConfigurationLoader *loader, Scope scope)
    : m_loader(loader)
    , m_transaction(loader->m_database.data())
{
    if (m_transaction.isOutermost()) {
        m_journalOwner = true;
        m_loader->openIdJournal();
        // A save's rows of one table, and the same rows saved again, share their statements until the end.
        m_statements = m_loader->m_database ? m_loader->m_database->db().driver() : nullptr;
        StatementCache::open(m_statements);
        return;
    }
    if (scope != Step)
        return;
    m_step = true;
    m_stepOpen = savepoint("SAVEPOINT loader_step");
    if (m_loader->m_idJournalOpen) {
        m_journalMark = m_loader->m_idJournal.size();
    } else {
        // The transaction was opened outside the loader: the step keeps a journal of its own.
        m_journalOwner = true;
        m_loader->openIdJournal();
    }
}

ConfigurationLoader::WriteTransaction::~WriteTransaction()
{
    if (m_done)
        return;
    StatementCache::close(m_statements);
    if (m_step)
        giveStepBack();
    else if (m_journalOwner)
        m_loader->closeIdJournal(false);
}

bool ConfigurationLoader::WriteTransaction::savepoint(char const *statement) const
{
    ZtSqlQuery frame = m_loader->query(Q_FUNC_INFO);
    return frame.exec(QLatin1String(statement));
}

void ConfigurationLoader::WriteTransaction::giveStepBack()
{
    // Rolled back to, the savepoint stays open: released, the transaction goes on as before the step.
    if (m_stepOpen && !(savepoint("ROLLBACK TO SAVEPOINT loader_step") && savepoint("RELEASE SAVEPOINT loader_step")))
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to give the step's rows back";
    m_stepOpen = false;
    if (m_journalOwner)
        m_loader->closeIdJournal(false);
    else
        m_loader->rewindIdJournal(m_journalMark);
}

bool ConfigurationLoader::WriteTransaction::commit()
{
    if (m_step && !m_done) {
        bool const kept = m_stepOpen && savepoint("RELEASE SAVEPOINT loader_step");
        if (kept) {
            m_stepOpen = false;
            if (m_journalOwner)
                m_loader->closeIdJournal(true);
        } else {
            giveStepBack();
        }
        // A step's guard joins the enclosing transaction: its commit only fails when the database is gone.
        bool const committed = m_transaction.commit();
        m_done = true;
        return kept && committed;
    }
    if (!m_done)
        StatementCache::close(m_statements);
    bool const committed = m_transaction.commit();
    if (m_journalOwner && !m_done)
        m_loader->closeIdJournal(committed);
    m_done = true;
    return committed;
}

ConfigurationLoader::ConfigurationLoader(QObject *parent)
    : QObject(parent)
{
}

ConfigurationLoader::~ConfigurationLoader() = default;

void ConfigurationLoader::setDatabase(AbstractPhysicalDatabase *database) { m_database = database; }

bool ConfigurationLoader::isReady() const { return m_database && m_database->dbConst().isOpen(); }

bool ConfigurationLoader::checkReady(char const *signature, LogLevel::Level level) const
{
    if (isReady())
        return true;
    LogFormatter(level).log(Log::Database) << signature << " NOT ready!";
    return false;
}

bool ConfigurationLoader::checkGiven(void const *argument, char const *signature, char const *what)
{
    if (argument)
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database) << signature << ": No" << what << "given";
    return false;
}

bool ConfigurationLoader::updateOrInsert(ZtSqlQuery &query, QString const &table,
    AbstractDatabase::Values const &values, AbstractDatabase::Conditions const &key)
{
    if (key.isEmpty())
        return AbstractDatabase::prepareINSERTQuery(query, table, values) && query.exec();
    if (!updateRows(query, table, values, key))
        return false;
    if (query.numRowsAffected() > 0)
        return true;
    // The object's row is gone (deleted meanwhile): its save must not pass for a success.
    QStringList keys;
    for (auto it = key.constBegin(); it != key.constEnd(); ++it)
        keys << it.key() + QLatin1Char('=') + it.value().toString();
    LogFormatter(LogLevel::Error).log(Log::Database).noquote()
        << query.label() << ": No row of" << table << "with" << keys.join(QLatin1String(", ")) << ", nothing saved";
    return false;
}

bool ConfigurationLoader::updateRows(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values,
    AbstractDatabase::Conditions const &where)
{
    return AbstractDatabase::prepareUPDATEQuery(query, table, values, where) && query.exec();
}

ZtSqlQuery ConfigurationLoader::query(char const *signature) const
{
    return m_database ? ZtSqlQuery(m_database->db(), signature) : ZtSqlQuery();
}

bool ConfigurationLoader::reset() { return false; }

bool ConfigurationLoader::cleanDatabase()
{
    if (!m_database)
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery const unused = query(Q_FUNC_INFO);
    Q_UNUSED(unused)
    return transaction.commit();
}

void ConfigurationLoader::startSharedTransaction()
{
    cleanSharedTransaction();
    m_sharedTransaction = std::make_unique<WriteTransaction>(this);
}

bool ConfigurationLoader::finishSharedTransaction(bool commit)
{
    bool result = false;
    if (commit && m_sharedTransaction)
        result = m_sharedTransaction->commit();
    cleanSharedTransaction();
    return result;
}

void ConfigurationLoader::cleanSharedTransaction() { m_sharedTransaction.reset(); }

void ConfigurationLoader::openIdJournal()
{
    m_idJournal.clear();
    m_idJournalOpen = true;
}

void ConfigurationLoader::closeIdJournal(bool keep)
{
    std::vector<std::function<void()>> journal;
    journal.swap(m_idJournal);
    m_idJournalOpen = false;
    if (keep)
        return;
    for (auto it = journal.rbegin(); it != journal.rend(); ++it)
        (*it)();
}

void ConfigurationLoader::rewindIdJournal(std::size_t mark)
{
    while (m_idJournal.size() > mark) {
        std::function<void()> const giveBack = std::move(m_idJournal.back());
        m_idJournal.pop_back();
        giveBack();
    }
}

void ConfigurationLoader::rememberIdChange(std::function<void()> giveBack)
{
    if (m_idJournalOpen)
        m_idJournal.push_back(std::move(giveBack));
}

void ConfigurationLoader::giveId(DatabaseObject *object, int id)
{
    if (!object)
        return;
    int const previous = object->dbId();
    QPointer<DatabaseObject> guarded(object);
    rememberIdChange([guarded, previous] {
        if (guarded)
            guarded->setDbId(previous);
    });
    object->setDbId(id);
}

void ConfigurationLoader::giveId(BeveragePrice *prices, int index, int id)
{
    if (!prices || index < 0 || index >= prices->count())
        return;
    int const previous = prices->priceAtIndex(index)->dbId;
    // The table belongs to its product or settings object, which outlive the loader's transactions.
    rememberIdChange([prices, index, previous] {
        if (index < prices->count())
            prices->priceAtIndex(index)->dbId = previous;
    });
    prices->priceAtIndex(index)->dbId = id;
}

bool ConfigurationLoader::deleteEntry(QString const &table, QMap<QString, QVariant> const &conditions)
{
    if (!m_database)
        return false;
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions where;
    for (auto it = conditions.cbegin(); it != conditions.cend(); ++it)
        where.insert(it.key(), it.value());
    if (!AbstractDatabase::prepareDELETEQuery(deletion, table, where, AbstractDatabase::WhereAnd))
        return false;
    return deletion.exec();
}

QString ConfigurationLoader::idListToString(QList<int> ids)
{
    QString text;
    for (int id : ids)
        text += QString::number(id) + QLatin1Char(';');
    if (text.size() > 1)
        text.chop(1);
    return text;
}

QList<int> ConfigurationLoader::ObjectsIdFromString(QString text)
{
    QList<int> ids;
    for (QString const &part : text.split(QLatin1Char(';'), Qt::KeepEmptyParts))
        ids.append(part.toInt(nullptr, 10));
    return ids;
}

Recipe *ConfigurationLoader::findRecipe(int id, QList<Recipe *> recipes)
{
    for (Recipe *recipe : recipes) {
        if (recipe && recipe->dbId() == id)
            return recipe;
    }
    return nullptr;
}

Recipe *ConfigurationLoader::findRecipe(QList<Recipe *> recipes, int id) { return findRecipe(id, recipes); }

RecipeCustomization *ConfigurationLoader::findCustomization(QList<RecipeCustomization *> customizations, int id)
{
    for (RecipeCustomization *customization : customizations) {
        if (customization && customization->dbId() == id)
            return customization;
    }
    return nullptr;
}

AbstractPreparationStep *ConfigurationLoader::findPreparationStep(QList<AbstractPreparationStep *> steps, int id)
{
    for (AbstractPreparationStep *step : steps) {
        if (step && step->dbId() == id)
            return step;
    }
    return nullptr;
}
