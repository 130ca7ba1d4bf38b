// Users of ConfigurationLoader: the technician-menu users of a configuration ("Users_Settings"), their
// favourite actions ("Technical_Menu_Favorite") and the tokens a configuration declares
// ("Payment_Cash_Settings"). Access codes are never logged.
#include "database/ConfigurationLoader.h"

#include "TechnicalUser.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/TechnicalSettings.h"
#include "database/StatementCache.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QElapsedTimer>
#include <QVector>

namespace db = configdb;

namespace {

// Loads technician users, attaches their favourite actions to them, stores or removes single
// favourites, and builds token objects from the cash settings. Users have to be loaded before
// favourites, because favourite rows are matched against the users already present in the settings
// object. The two writing methods each run in their own transaction and report success only if its
// commit succeeds. Tokens are read with one query for all wanted types and then sorted into groups
// in memory.
QString column(char const *name) { return QLatin1String(name); }

QString const Favorites = QLatin1String(db::Technical_Menu_Favorite);

// Creates a token that the caller has to delete. The type comes from the caller, who has already
// matched it against the row, so the row's raw number is not cast here.
Token *tokenFromRow(ZtSqlQuery const &rows, Token::TokenType type)
{
    auto *token = new Token;
    token->setTokenType(type);
    token->setDbId(rows.value(column(db::id_payment_cash_settings)).toInt());
    token->setValue(rows.value(column(db::tokenValue)).toInt());
    token->setAccepted(rows.value(column(db::tokenAccepted)).toBool());
    token->setChangeEnabled(rows.value(column(db::tokenReturned)).toBool());
    token->setAcceptedExactChange(rows.value(column(db::tokenExactChange)).toBool());
    token->setLine(rows.value(column(db::tokenId)).toInt());
    return token;
}

// The text prepareSELECTALLQuery writes for the token rows. The rows are read to the end at once, so that the
// synchronisations that read them at every save of the payment settings prepare it once (StatementCache).
bool selectTokens(ZtSqlQuery &rows, AbstractDatabase::Conditions const &conditions)
{
    // The same conditions must go into the text and into the binding below, so that each
    // placeholder finds its value.
    QString const text = QStringLiteral("SELECT * FROM %1 WHERE %2")
                             .arg(QLatin1String(db::Payment_Cash_Settings),
                                 AbstractDatabase::generateWhereValues(conditions, AbstractDatabase::WhereAnd));
    bool const prepared = StatementCache::prepare(rows, text);
    AbstractDatabase::bindQueryWhere(conditions, rows);
    return prepared && rows.exec();
}

} // namespace

// Replaces the user list of the settings with the rows of one configuration. If the loader is not
// ready or the settings are null, it returns before the list is touched.
bool ConfigurationLoader::loadUsersSettings(int configurationId, TechnicalSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "technical settings"))
        return false;
    ZtSqlQuery rows;
    bool const executed = selectRows(
        Q_FUNC_INFO, rows, column(db::Users_Settings), column(db::id_configuration), configurationId, false);
    // Emptied also on failure: the caller then stops loading rather than keep stale users.
    settings->clearListUsers();
    if (!executed)
        return false;
    while (rows.next()) {
        settings->addUser(new TechnicalUser(rows.value(column(db::id_user)).toInt(),
            rows.value(column(db::user_label)).toString(), rows.value(column(db::user_password)).toString()));
    }
    return true;
}

// Needs the users of the same configuration in the settings, so loadUsersSettings has to run
// first. With an empty user list the rows are read, nothing is added and the result is still true.
bool ConfigurationLoader::loadTechMenuFavoriteItems(int configurationId, TechnicalSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "technical settings"))
        return false;
    ZtSqlQuery rows;
    if (!selectRows(Q_FUNC_INFO, rows, Favorites, column(db::id_configuration), configurationId, false))
        return false;
    QList<TechnicalUser *> const users = settings->users();
    while (rows.next()) {
        int const userId = rows.value(column(db::id_user)).toInt();
        // The search stops at the first user with the id. A favourite whose user is not in the
        // list is dropped silently.
        for (TechnicalUser *user : users) {
            if (user->id() == userId) {
                settings->addFavoriteItem(user, rows.value(column(db::action)).toInt());
                break;
            }
        }
    }
    return true;
}

// Adds or removes one favourite in the loader's current configuration, m_configurationId; the
// other methods here take the configuration as a parameter.
bool ConfigurationLoader::saveTechMenuFavoriteItem(int action, bool add, int userId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << " dbId():" << m_configurationId;
    ZtSqlQuery change = query(Q_FUNC_INFO);
    bool prepared = false;
    if (add) {
        AbstractDatabase::Values values;
        values.insert(column(db::id_configuration), m_configurationId);
        values.insert(column(db::action), action);
        values.insert(column(db::id_user), userId);
        prepared = AbstractDatabase::prepareINSERTQuery(change, Favorites, values);
    } else {
        // All three values must match, so the same action stays a favourite for other users and in
        // other configurations.
        AbstractDatabase::Conditions favorite;
        favorite.insert(column(db::action), action);
        favorite.insert(column(db::id_configuration), m_configurationId);
        favorite.insert(column(db::id_user), userId);
        prepared = AbstractDatabase::prepareDELETEQuery(change, Favorites, favorite, AbstractDatabase::WhereAnd);
    }
    if (!prepared)
        change.logError();
    QElapsedTimer timer;
    timer.start();
    // A statement that could not be prepared is not executed and ends in the error branch, without
    // a commit. The time logged next covers the execution alone, not the commit.
    bool result = prepared && change.exec();
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << "Time to exec query : " << timer.elapsed();
    if (result)
        result = transaction.commit();
    else
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to save favorite !";
    LogFormatter(LogLevel::Debug).log(Log::Database) << " bRet:" << result;
    return result;
}

// Removes all favourites of one user in one configuration. A user without favourites also gives
// true, because a DELETE that matches no row is no error in SQL.
bool ConfigurationLoader::deleteFavoritesForUser(int configurationId, int userId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions ofUser;
    ofUser.insert(column(db::id_configuration), configurationId);
    ofUser.insert(column(db::id_user), userId);
    if (!AbstractDatabase::prepareDELETEQuery(deletion, Favorites, ofUser, AbstractDatabase::WhereAnd)
        || !deletion.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to delete Favorites !";
        return false;
    }
    return transaction.commit();
}

QList<Token *> ConfigurationLoader::loadTokens(int configurationId, Token::TokenType type)
{
    // The explicit list selects the other overload, so both share one way of reading.
    return loadTokens(configurationId, QList<Token::TokenType> { type });
}

// Returns the tokens grouped in the order of the requested types, and within a type in the order
// the rows were read. The caller owns them. An empty list can mean no match, a failed query or a
// loader that is not ready.
QList<Token *> ConfigurationLoader::loadTokens(int configurationId, QList<Token::TokenType> const &types)
{
    QList<Token *> tokens;
    if (!checkReady(Q_FUNC_INFO))
        return tokens;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions conditions;
    conditions.insert(column(db::id_configuration), configurationId);
    if (!selectTokens(rows, conditions)) {
        LogFormatter(LogLevel::Error).log(Log::Database | Log::Configuration)
            << Q_FUNC_INFO << ": Failed to load tokens";
        return tokens;
    }
    // The rows come in the order of a reading per type; each type's are gathered apart, then joined in order.
    QVector<QList<Token *>> ofType(types.size());
    while (rows.next()) {
        // Compared as numbers: a damaged row may hold a number that is no type.
        int const type = rows.value(column(db::tokenType)).toInt();
        int index = 0;
        // Linear search for the row's type among the wanted ones; index ends at types.size() if it
        // is not wanted, and no token is created for it. A type listed twice collects its tokens
        // at its first place only, so none is returned twice.
        while (index < types.size() && int(types.at(index)) != type)
            ++index;
        if (index < types.size())
            ofType[index].append(tokenFromRow(rows, types.at(index)));
    }
    // For wanted types B, A and rows A1, B1, A2 the groups are (B1) and (A1, A2), and the result
    // is B1, A1, A2.
    for (QList<Token *> const &some : ofType)
        tokens += some;
    return tokens;
}
