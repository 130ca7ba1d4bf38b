// Payment settings of ConfigurationLoader: the "Payment_Settings" row with its time bands
// ("Payment_Saving_State"), the coin, bill and parallel-coin rows ("Payment_Cash_Settings") and the global
// price of the configuration.
#include "database/ConfigurationLoader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/PaymentSettings.h"
#include "database/ConfigurationLoaderRows.h"
#include "database/Db.h"
#include "database/StatementCache.h"
#include "machine/TimeBandDataSettings.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QTime>
#include <QVector>

#include <optional>

namespace db = configdb;

namespace {

// The database names are plain character constants, while the value maps, the queries and
// QString::arg() used below take QString.
QString column(char const *name) { return QLatin1String(name); }

// Columns that hold one property each, in the property's own type.
struct PropertyColumn
{
    // Must be a column of the "Payment_Settings" row, since fillPayment reads it from there and
    // paymentValues writes it back.
    char const *column;
    // Looked up by text at run time, so the compiler does not check it. QObject::property() gives
    // an invalid variant for an unknown name, and setProperty() then creates a dynamic property
    // instead of reaching the real one.
    char const *property;
};

// Loading and saving both walk this table, so one line adds a setting to both directions. The two
// names may differ, as with the overpayReset column and the property "overpayEnabled". A setting
// that needs a conversion does not belong here; it is written out in both paymentValues and
// fillPayment.
PropertyColumn const PropertyColumns[] = { { db::always_send_mdb_cashsale, "alwaysSendMdbCashsale" },
    { db::immediateChange, "immediateChange" }, { db::decimalPoint, "decimalPoint" },
    { db::reservationTime, "reservationTime" }, { db::multivend, "multivend" },
    { db::obligationToBuy, "obligationToBuy" }, { db::currency, "currency" }, { db::overpayReset, "overpayEnabled" },
    { db::overpayTimeout, "overpayTimeOut" }, { db::exactChangeAlgorithm, "exactChangeAlgorithm" },
    { db::alternativePayout, "alternativePayout" }, { db::coinTubeLevelA, "coinTubeLevelA" },
    { db::coinTubeLevelB, "coinTubeLevelB" }, { db::coinTubeLevelC, "coinTubeLevelC" },
    { db::coinTubeLevelD, "coinTubeLevelD" }, { db::coinTubeLevelE, "coinTubeLevelE" },
    { db::coinTubeLevelF, "coinTubeLevelF" }, { db::cashlessPrivate, "cashlessPrivate" },
    { db::cashlessAcceptUndefCredit, "cashlessAcceptUndefCredit" },
    { db::cashlessSaleManagement, "cashlessSaleManagement" }, { db::cashlessSale, "cashlessSale" },
    { db::cashlessRevalue, "cashlessRevalue" }, { db::cashlessFirstPriceListId, "cashlessFirstPriceId" },
    { db::cashlessNumOfRows, "numOfDisplayRows" }, { db::cashlessMinMsgDelay, "cashlessMinMsgDelay" },
    { db::cashlessSecondDevice, "cashlessSecondDevice" }, { db::always_idle_cashless1, "cashless1AlwaysIdle" },
    { db::always_idle_cashless2, "cashless2AlwaysIdle" }, { db::fake_always_idle_cashless1, "cashless1FakeAlwaysIdle" },
    { db::fake_always_idle_cashless2, "cashless2FakeAlwaysIdle" },
    { db::close_session_on_vend_denied_cashless1, "cashless1CloseSessionOnVendDenied" },
    { db::close_session_on_vend_denied_cashless2, "cashless2CloseSessionOnVendDenied" },
    { db::remote_sel_cashless1, "cashless1RemoteSelection" }, { db::remote_sel_cashless2, "cashless2RemoteSelection" },
    { db::validatorEnabled, "validatorEnabled" }, { db::billRevalueOnly, "billRevalueOnly" },
    { db::billEscrowPosition, "billEscrowPosition" }, { db::executiveType, "executiveType" },
    { db::executiveAlignmentType, "executiveAlignmentMode" }, { db::freevend_code_enabled, "freeVendCodeEnabled" },
    { db::freevend_single_code, "freeVendSingleCode" }, { db::freevend_code, "freeVendCode" },
    { db::own_cup_discount, "ownCupDiscount" }, { db::own_cup_line_discount, "ownCupLineDiscount" },
    { db::audit_device_enabled, "auditDeviceEnabled" }, { db::tavloEnabled, "tavloEnabled" },
    { db::receipt_qrcode_enabled, "receiptQrCodeEnabled" }, { db::receipt_qrcode_show_time, "receiptQrCodeShowTime" },
    { db::receipt_qrcode_wait_time, "receiptQrCodeWaitTime" },
    { db::cashless_update_price_list, "cashlessUpdatePriceList" } };

// Collects the columns of the settings row without its ids. savePaymentSettings adds the
// configuration id for a new row, so an update cannot move a row to another configuration.
AbstractDatabase::Values paymentValues(PaymentSettings const *settings)
{
    AbstractDatabase::Values values;
    for (PropertyColumn const &entry : PropertyColumns)
        values.insert(column(entry.column), settings->property(entry.property));
    values.insert(column(db::maximumCashCredit), settings->maximumCashCredit());
    values.insert(column(db::maximumCashlessCredit), settings->maximumCashlessCredit());
    values.insert(column(db::maximumChange), settings->maximumChange());
    // The protocol is stored as text, the price lists below as numbers. fillPayment turns both
    // back, so a change of the stored form has to be made in both functions.
    values.insert(column(db::ProtocolSelection),
        PaymentSettings::protocolToString(Payment::PaymentGeneralProtocol(settings->protocol())));
    values.insert(column(db::cashless_default_price_list), int(settings->cashlessDefaultPriceList()));
    values.insert(column(db::cashless2_default_price_list), int(settings->cashless2DefaultPriceList()));
    return values;
}

// The counterpart of paymentValues. The query must already stand on the settings row.
void fillPayment(PaymentSettings *settings, QSqlQuery const &row)
{
    for (PropertyColumn const &entry : PropertyColumns)
        settings->setProperty(entry.property, row.value(column(entry.column)));
    settings->setMaximumCashCredit(row.value(column(db::maximumCashCredit)).toUInt());
    settings->setMaximumCashlessCredit(row.value(column(db::maximumCashlessCredit)).toUInt());
    settings->setMaximumChange(row.value(column(db::maximumChange)).toUInt());
    settings->setProtocolString(row.value(column(db::ProtocolSelection)).toString());
    // A number outside the price lists keeps the object's list.
    auto const priceList = [&row](char const *name, PaymentSettings::PriceList current) {
        // toInt() gives 0 for NULL and for text that is no number, and that 0 goes through the
        // same range check as a stored number before it may be cast to the enumeration.
        int const list = row.value(column(name)).toInt();
        return list >= PaymentSettings::PRICE_LIST1 && list <= PaymentSettings::PRICE_LIST_ALL
            ? PaymentSettings::PriceList(list)
            : current;
    };
    settings->setCashlessDefaultPriceList(
        priceList(db::cashless_default_price_list, settings->cashlessDefaultPriceList()));
    settings->setCashless2DefaultPriceList(
        priceList(db::cashless2_default_price_list, settings->cashless2DefaultPriceList()));
}

// A row of "Payment_Cash_Settings" as a token without a row id is matched with it.
struct TokenRow
{
    // The row's own id, which a matched token takes over so that its save updates this row.
    int id;
    int type;
    int value;
    // Read from the tokenId column, into which saveTokens writes the token's line.
    int line;
};

// The configuration's token rows, in the order findTokenIDs selects them; empty when the reading fails.
QVector<TokenRow> tokenRows(ZtSqlQuery &rows, int configurationId)
{
    QVector<TokenRow> read;
    // The order of the four selected columns is fixed by the reading below, which takes them by
    // the positions 0 to 3 and not by name.
    QString const text = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = :configuration")
                             .arg(column(db::id_payment_cash_settings), column(db::tokenType), column(db::tokenValue),
                                 column(db::tokenId), column(db::Payment_Cash_Settings), column(db::id_configuration));
    // Read to the end at once, so its statement may be kept.
    if (!StatementCache::prepare(rows, text))
        return read;
    rows.bindValue(QStringLiteral(":configuration"), configurationId);
    if (!rows.exec())
        return read;
    while (rows.next())
        read.append({ rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(), rows.value(3).toInt() });
    return read;
}

// findTokenIDs' conditions: a vend token's value and a line of -1 are not compared.
bool matches(TokenRow const &row, Token const *token)
{
    return row.type == int(token->type()) && (token->type() == Token::TokenTypeVendToken || row.value == token->value())
        && (token->line() == -1 || row.line == token->line());
}

} // namespace

// Fills the settings from the configuration's row, then its time bands, parallel coins and global
// price. The result tells whether a settings row was found; the parallel coins are loaded and set
// in either case.
bool ConfigurationLoader::loadPaymentSettings(int configurationId, PaymentSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "payment settings"))
        return false;
    ZtSqlQuery row = query(Q_FUNC_INFO);
    bool result = false;
    if (loaderrows::selectWhere(
            row, Q_FUNC_INFO, column(db::Payment_Settings), column(db::id_configuration), configurationId)) {
        if (row.next()) {
            // The id has to be set before the bands are loaded, because they are selected by it a
            // few lines below.
            settings->setDbId(row.value(column(db::id_payment_settings)).toInt());
            fillPayment(settings, row);
            // The old bands are noted before the list is cleared; afterwards there would be no
            // pointer left by which to delete them.
            QList<TimeBandDataSettings *> const replaced = settings->states();
            settings->clearStates();
            QList<TimeBandDataSettings *> const bands = loadPaymentTimeBandStates(settings->dbId());
            // Without stored bands one default band, starting on Monday at 00:00, is added, so
            // loaded settings have at least one.
            if (bands.isEmpty())
                settings->addState(new TimeBandDataSettings(QTime(0, 0), Qt::Monday, 0));
            for (TimeBandDataSettings *band : bands)
                settings->addState(band);
            // The price time-band timer points at the replaced bands until it is armed on the new ones.
            for (TimeBandDataSettings *band : replaced) {
                // A band with another parent belongs to that parent and is left alone.
                if (band->parent() == settings)
                    band->deleteLater();
            }
            result = true;
        } else {
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": No Payment Settings found in database for Configuration #" << configurationId;
        }
    }
    QList<Token *> const parallel = loadTokens(configurationId, Token::TokenTypeParallel);
    settings->setParallelCoinsList(parallel);
    // The loaded tokens are deleted as soon as the settings have taken their content, so
    // setParallelCoinsList must not keep these pointers.
    qDeleteAll(parallel);
    if (result)
        settings->setGlobalPrice(loadGlobalPrice(configurationId));
    return result;
}

// Writes the settings row first, because bands and price depend on its id, then the bands, the
// three token lists and the price. The commit comes last and is reached only if all of them
// succeeded.
bool ConfigurationLoader::savePaymentSettings(PaymentSettings *settings)
{
    if (!settings || !checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << "id payment settings:" << settings->dbId();
    // The row, its bands, the tokens and the price succeed or fail together.
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    // Receives the id of the row written: the known one after an update, a new one after an
    // insert. The bands use it because the object does not carry a new id until later.
    int settingsId = -1;
    AbstractDatabase::Values values = paymentValues(settings);
    // A new row belongs to the loader's configuration, by which the next load selects it.
    if (!Db::isIdValid(settings->dbId()))
        values.insert(column(db::id_configuration), m_configurationId);
    bool saved = loaderrows::writeSettingsRow(
        row, column(db::Payment_Settings), column(db::id_payment_settings), settings->dbId(), values, &settingsId);
    // Only this settings row's bands are replaced: other configurations keep theirs.
    saved = saved
        && loaderrows::deleteWhere(
            row, Q_FUNC_INFO, column(db::Payment_Saving_State), column(db::id_payment_settings), settingsId);
    if (saved) {
        // The old bands were deleted just before, so the whole list is written anew and there is
        // no need to match bands with rows. The call stands left of && so that the remaining bands
        // are still tried after a failure.
        for (TimeBandDataSettings const *band : settings->states())
            saved = savePaymentTimeBandStates(band, settingsId) && saved;
    }
    // Differs only for a row just added. The object must have the new id before the price is saved
    // below, since that step requires a valid id.
    if (saved && settingsId != settings->dbId())
        giveObjectId(settings, settings->dbId(), settingsId, [settings](int id) { settings->setDbId(id); });
    if (!saved)
        LogFormatter(LogLevel::Warning).log(Log::Database) << "Failed to save Payment Settings !";

    // Separate variables make all three lists run, and log their own failures, even if an earlier
    // one failed. A single && chain of calls would stop at the first.
    bool const coins = saveTokens(settings, settings->coins());
    bool const bills = saveTokens(settings, settings->bills());
    bool const parallel = saveTokens(settings, settings->parallelCoins());
    // The global price belongs to the configuration of a stored settings row.
    bool const price
        = Db::isIdValid(settings->dbId()) && saveGlobalPrice(m_configurationId, *settings->storedGlobalPrice());
    // commit() is the last operand, so a false from any part returns without committing.
    return saved && coins && bills && parallel && price && transaction.commit();
}

// Writes each token to the row it belongs to: by its own id if it has one, otherwise to a stored
// row that matches and is not yet used, otherwise to a new row. It does not delete rows of tokens
// that are absent from the list.
bool ConfigurationLoader::saveTokens(PaymentSettings *settings, QList<Token *> tokens)
{
    Q_UNUSED(settings)
    if (!checkReady(Q_FUNC_INFO))
        return false;
    // Nested in a caller's transaction; alone, its commit writes an enciphered file back.
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    QList<int> used;
    // The rows findTokenIDs would select for each token without a row id, read once at the first such token;
    // the rows this save adds join them, as they would join a later reading.
    std::optional<QVector<TokenRow>> stored;
    for (Token *token : tokens) {
        if (!token)
            continue;
        // A token of value 0 is passed over unless it is a coupon or a vend token. A coin of value
        // 0, for example, writes nothing, while a coupon of value 0 gets its row.
        if (token->value() == 0 && token->type() != Token::TokenTypeCoupon
            && token->type() != Token::TokenTypeVendToken)
            continue;
        AbstractDatabase::Values values;
        values.insert(column(db::id_configuration), m_configurationId);
        values.insert(column(db::tokenId), token->line());
        values.insert(column(db::tokenType), int(token->type()));
        values.insert(column(db::tokenValue), token->value());
        values.insert(column(db::tokenAccepted), token->accepted());
        values.insert(column(db::tokenReturned), token->changeEnabled());
        values.insert(column(db::tokenLevel), 0);
        values.insert(column(db::tokenExactChange), token->acceptedExactChange());

        int id = token->dbId();
        if (Db::isIdValid(id)) {
            // Claims the row, so that a later token without an id cannot be matched with it.
            used.append(id);
        } else {
            // An empty optional means "not read yet", which differs from a list that was read and
            // has no rows; the latter is not read again for the next token.
            if (!stored) {
                ZtSqlQuery reading = query(Q_FUNC_INFO);
                stored = tokenRows(reading, m_configurationId);
            }
            for (TokenRow const &candidate : qAsConst(*stored)) {
                // The used list keeps equal tokens apart. With two coins of the same type and
                // value and matching rows 7 and 8, the first takes 7; for the second, 7 is already
                // used and it takes 8.
                if (matches(candidate, token) && !used.contains(candidate.id)) {
                    // From here on the id is valid, so the write below updates this row instead of
                    // adding one.
                    id = candidate.id;
                    used.append(id);
                    giveObjectId(token, token->dbId(), id, [token](int given) { token->setDbId(given); });
                    break;
                }
            }
        }
        int rowId = -1;
        if (!loaderrows::writeSettingsRow(
                row, column(db::Payment_Cash_Settings), column(db::id_payment_cash_settings), id, values, &rowId)) {
            LogFormatter(LogLevel::Warning).log(Log::Database) << "Failed saving token in Cash Payment Settings !";
            // Leaves before the commit, and the tokens after this one are not tried.
            return false;
        }
        // The id is still invalid only if no stored row matched, so the row just written is new.
        // It joins the list without being claimed, and an equal token later in the list is matched
        // with it.
        if (!Db::isIdValid(id) && stored)
            stored->append({ rowId, int(token->type()), token->value(), token->line() });
        // A token matched above already carries its row's id, so this concerns tokens whose row
        // was added just now.
        if (rowId != token->dbId())
            giveObjectId(token, token->dbId(), rowId, [token](int given) { token->setDbId(given); });
    }
    return transaction.commit();
}
