/*
 * Runs the steps 15101 to 15118 of version 151, mainly new columns and tables for banners,
 * categories and loyalty settings. The steps are joined by && in upgradeDatabaseTo151, so a
 * failure ends the chain, and each step may rely on the tables and columns of the ones before it.
 * Four of them, 15107, 15109, 15112 and 15114, write content for customer editions and go through
 * applyForEdition, each after the step that creates what it fills. The banner helpers build on
 * each other: fillEditionBanners calls addBanners for each configuration, which calls addEntity
 * for each picture, and all of them work on the one query object.
 */
#include "configurationupgrader/ConfigurationUpgrader.h"

#include "DatabaseImageProviderModel.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"
#include "database/ConfigurationLoader.h"

#include "JsonText.h"
#include "Log.h"
#include "LogFormatter.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <tuple>

namespace db = configdb;
using upgradestep::addColumn;
using upgradestep::applyOnce;
using upgradestep::execPrepared;

namespace {

// A fixed text rather than the name of the current function: the messages come from several
// helpers, and this way they all appear under the step that was running.
char const *const StepSignature = "bool ConfigurationUpgrader::upgradeDatabaseTo151(ZtSqlQuery&)";
// Heads only the message about a banner text that has no entry in the translations file.
char const *const TextLambdaSignature = "ConfigurationUpgrader::upgradeDatabaseTo151(ZtSqlQuery&)::<lambda(const QString&)>";
QString const BannerTextColor = QStringLiteral("#003859");
QString const BannerFont = QStringLiteral("TOSSANItxt");
QString const TranslationsFile = QStringLiteral("BannerProviderTranslations.json");

// The eight texts of the edition's banners, the keys of the translations file.
struct BannerText
{
    // Serves three purposes and must stay identical in all of them: it is stored in the text
    // field, it is the key looked up in the translations file, and it is the name under which the
    // translations are inserted.
    QString text;
    TypedString::StringType type;
    int fontSize;
    int textWidth;
    int positionX;
    int positionY;
};

QList<BannerText> const &bannerTexts()
{
    // The order is part of the contract with addBanners, which picks the texts by index: 0 to 5
    // are the pairs for the three capsule pictures, 6 and 7 the pair for the grains picture. A
    // text inserted in between would shift the pairs.
    static QList<BannerText> const texts {
        { QStringLiteral("Fresh coffee in every cup"), TypedString::CapsulesBannerText, 36, 475, 25, 70 },
        { QStringLiteral("Choose your capsule and enjoy"), TypedString::CapsulesBannerText, 30, 530, 0, 108 },
        { QStringLiteral("A flavour for every moment"), TypedString::CapsulesBannerText, 36, 475, 25, 70 },
        { QStringLiteral("Discover the capsule range"), TypedString::CapsulesBannerText, 30, 510, 0, 108 },
        { QStringLiteral("Your favourite blend, ready"), TypedString::CapsulesBannerText, 36, 500, 25, 70 },
        { QStringLiteral("Place a capsule and press start"), TypedString::CapsulesBannerText, 30, 555, 0, 108 },
        { QStringLiteral("Freshly ground beans"), TypedString::GrainsBannerText, 36, 425, 120, 76 },
        { QStringLiteral("Touch here to choose a drink"), TypedString::GrainsBannerText, 30, 530, 75, 150 },
    };
    return texts;
}

QLocale::Language languageOfName(QString const &name)
{
    // A name outside this table gives AnyLanguage. Two such names in one entry, say "Czech_cs_CZ"
    // and "Polish_pl_PL", therefore end up under the same key in fillEditionBanners, and the one
    // later in name order replaces the other.
    static QMap<QString, QLocale::Language> const languages { { QStringLiteral("Italian_it_IT"), QLocale::Italian },
        { QStringLiteral("Catalan_ca_ES"), QLocale::Catalan }, { QStringLiteral("German_de_DE"), QLocale::German },
        { QStringLiteral("Spanish_es_ES"), QLocale::Spanish }, { QStringLiteral("Portuguese_pt_PT"), QLocale::Portuguese },
        { QStringLiteral("French_fr_FR"), QLocale::French }, { QStringLiteral("Dutch_nl_NL"), QLocale::Dutch },
        { QStringLiteral("Russian_ru_RU"), QLocale::Russian }, { QStringLiteral("Bulgarian_bg_BG"), QLocale::Bulgarian } };
    return languages.value(name, QLocale::AnyLanguage);
}

void logBanner(LogLevel::Level level, QString const &text)
{
    LogFormatter formatter(level);
    formatter.log(Log::Database | Log::Banner) << StepSignature;
    formatter.noquote() << text;
}

bool loadPicture(int id, QString const &file, DatabaseImageProviderModel const &model, AbstractDatabase::Values *values)
{
    // The step number chooses the resource folder, so each step reads the pictures that belong to
    // its own version.
    QUrl const url = QUrl::fromLocalFile(
        QStringLiteral("%1/%2").arg(ConfigurationUpgrader::resourcesPath4dbVersion(id), file));
    // The picture goes into values under the column names of the model, ready for the caller's
    // INSERT or UPDATE. The result is passed on, so a picture that cannot be loaded fails the
    // step.
    return ConfigurationLoader::saveImageFileToDatabase(
        url, values, model.imageType, model.prefix, model.imageColumn, model.hashColumn);
}

[[nodiscard]] bool insertRow(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values, int *rowId)
{
    if (!execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, table, values)))
        return false;
    // The id has to be read before the query runs anything else. Callers that do not need it pass
    // a null pointer.
    if (rowId)
        *rowId = query.lastInsertId().toInt();
    return true;
}

// One picture of a banner and its two texts.
bool addEntity(ZtSqlQuery &query, int model, QString const &picture, BannerText const &first, BannerText const &second)
{
    // The picture is loaded before anything is inserted, so when it fails no row is written for
    // this entity. The entity row must come before its texts because they refer to its new id.
    AbstractDatabase::Values values;
    values.insert(db::id_banner_model, model);
    int entity = 0;
    if (!loadPicture(15107, picture, DatabaseImageProviderModel::bannerEntityImageProviderModel(), &values)
        || !insertRow(query, db::Banner_Entity, values, &entity))
        return false;
    // Both texts become rows of their own with the same entity id, color and weight; only wording,
    // size, width and position differ. The pointers avoid copying the entries, which live in the
    // static list of bannerTexts.
    for (BannerText const *text : { &first, &second }) {
        AbstractDatabase::Values field;
        field.insert(db::id_entity, entity);
        field.insert(db::text, text->text);
        field.insert(db::color, BannerTextColor);
        field.insert(db::bold, true);
        field.insert(db::font_size, text->fontSize);
        field.insert(db::text_width, text->textWidth);
        field.insert(db::position_x, text->positionX);
        field.insert(db::position_y, text->positionY);
        if (!insertRow(query, db::Banner_TextField, field, nullptr))
            return false;
    }
    return true;
}

bool addBanners(ZtSqlQuery &query, int configuration)
{
    // Each configuration gets 2 models, 4 entities and 8 text fields: three capsule pictures and
    // one grains picture, each with two texts. For 3 configurations that makes 6, 12 and 24 rows.
    QList<BannerText> const &texts = bannerTexts();
    AbstractDatabase::Values model;
    model.insert(db::id_configuration, configuration);
    // The pair of configuration and banner_conf is declared UNIQUE in step 15106, so the two
    // models of a configuration need different numbers: 1 for capsules, 2 for grains.
    model.insert(db::banner_conf, 1);
    int capsules = 0;
    if (!insertRow(query, db::Banner_Model, model, &capsules)
        || !addEntity(query, capsules, QStringLiteral("banner_capsule_1_3.jpg"), texts.at(0), texts.at(1))
        || !addEntity(query, capsules, QStringLiteral("banner_capsule_2_3.jpg"), texts.at(2), texts.at(3))
        || !addEntity(query, capsules, QStringLiteral("banner_capsule_3_3.jpg"), texts.at(4), texts.at(5)))
        return false;
    // The same values are used again with only this number changed, so the configuration id
    // carries over to the second model.
    model.insert(db::banner_conf, 2);
    int grains = 0;
    return insertRow(query, db::Banner_Model, model, &grains)
        && addEntity(query, grains, QStringLiteral("banner_grani_1_1.png"), texts.at(6), texts.at(7));
}

bool readTranslations(QJsonObject *document)
{
    QString const path = QStringLiteral("%1/%2").arg(ConfigurationUpgrader::resourcesPath4dbVersion(15107), TranslationsFile);
    QFile file(path);
    // Tested apart from opening so that the log tells a missing file from one that exists but
    // cannot be read. In each failure case the caller's document is left untouched.
    if (!file.exists()) {
        logBanner(LogLevel::Error, QStringLiteral("Missing dedicated translations file! ") + path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        logBanner(LogLevel::Error, QStringLiteral("Could not open translations file! ") + path);
        return false;
    }
    QJsonParseError error;
    QJsonDocument const parsed = JsonText::parse(file.readAll(), &error);
    // Only a syntax error fails here. Valid JSON whose top level is not an object gives an empty
    // object and counts as success; fillEditionBanners then reports each text as having no
    // translations.
    if (error.error != QJsonParseError::NoError) {
        logBanner(LogLevel::Error, QStringLiteral("JSON Validation error: ") + error.errorString());
        return false;
    }
    *document = parsed.object();
    return true;
}

bool fillEditionBanners(ZtSqlQuery &query)
{
    // The banners are written first and the translations afterwards, since the latter belong to
    // the texts and not to a configuration: they are inserted once however many configurations
    // there are.
    if (!execPrepared(query, AbstractDatabase::prepareSELECTQuery(query, db::Configuration, QString(db::id_configuration))))
        return false;
    // The ids are collected before the loop because addBanners runs its INSERTs on this same
    // query, which would end the reading of the result.
    QList<int> configurations;
    while (query.next())
        configurations.append(query.value(0).toInt());
    for (int configuration : configurations) {
        if (!addBanners(query, configuration))
            return false;
    }
    QJsonObject document;
    // An unreadable translations file fails the whole step, whereas a single text missing from it
    // is only logged below.
    if (!readTranslations(&document))
        return false;
    for (BannerText const &text : bannerTexts()) {
        QMap<QLocale::Language, QString> translations;
        // After the message the loop goes on, and insertTranslation is still called for this text,
        // with an empty map.
        if (!document.contains(text.text)) {
            LogFormatter formatter(LogLevel::Error);
            formatter.log(Log::Database | Log::Banner) << TextLambdaSignature;
            formatter.noquote() << QStringLiteral("No translations for: ") + text.text;
        } else {
            // QJsonObject keeps its members in ascending order of their names.
            QJsonObject const entry = document.value(text.text).toObject();
            // An entry that is not an object has no members and adds nothing; a member that is not
            // a string adds an empty text for its language.
            for (auto it = entry.constBegin(); it != entry.constEnd(); ++it)
                translations.insert(languageOfName(it.key()), it.value().toString());
        }
        // Optional: a banner text without its row is shown untranslated.
        std::ignore = ConfigurationUpgrader::insertTranslation(query, text.type, text.text, translations);
    }
    return true;
}

bool setCategoryRoles(ZtSqlQuery &query)
{
    // Category 1 gets banner type 1 and category 2 gets type 2 with a redirect to category 1. Both
    // columns come from step 15108.
    AbstractDatabase::Values values;
    values.insert(db::banner_type, 1);
    AbstractDatabase::Conditions conditions;
    conditions.insert(db::product_category_id, 1);
    if (!execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, db::Product_Category, values, conditions)))
        return false;
    // The number of changed rows tells whether category 1 exists. It must be read now, because the
    // next statement on the query replaces it.
    bool const firstFound = query.numRowsAffected() == 1;
    if (!firstFound)
        logBanner(LogLevel::Warning,
            QStringLiteral("Product_Category with id = 1 NOT FOUND! Ignoring redirectId upgrade part!"));
    values.insert(db::banner_type, 2);
    // The redirect column references Product_Category itself, so it is set only when category 1 is
    // there to be pointed to. Without it category 2 still receives its type.
    if (firstFound)
        values.insert(db::banner_redirect_id, 1);
    // The condition on id 1 has to be replaced, not joined by a second one, so that the UPDATE
    // reaches category 2 alone. If there is no category 2, no row changes and the step still
    // succeeds.
    conditions.replace(db::product_category_id, 2);
    return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, db::Product_Category, values, conditions));
}

bool setCategoryLogo(ZtSqlQuery &query)
{
    AbstractDatabase::Values values;
    if (!loadPicture(15114, QStringLiteral("Caps.png"), DatabaseImageProviderModel::categoryLogoProviderModel(), &values))
        return false;
    // Only a category without a logo receives it.
    QString const statement = QStringLiteral("UPDATE %1 SET %2 = :logo WHERE %3 = :id AND %2 IS NULL")
                                  .arg(QLatin1String(db::Product_Category), QLatin1String(db::logo),
                                      QLatin1String(db::product_category_id));
    // Table and column names cannot be bound as parameters, so they are put into the text with
    // arg, while the picture and the id are bound.
    if (!query.prepare(statement)) {
        query.logError();
        return false;
    }
    // loadPicture stores the picture under the image column of the logo model. This lookup depends
    // on that column having the same name as db::logo; otherwise value() would give an invalid
    // variant, which is bound as NULL.
    query.bindValue(QStringLiteral(":logo"), values.value(QLatin1String(db::logo)));
    query.bindValue(QStringLiteral(":id"), 1);
    // True means that the statement ran, not that a logo was set: when category 1 is missing or
    // already has a logo, no row changes and the step counts as done.
    return query.exec();
}

// An update of the customer editions only: left unflagged elsewhere.
[[nodiscard]] bool applyForEdition(ZtSqlQuery &query, int id, std::function<bool()> const &change)
{
    // In other editions this gives true without reaching applyOnce, so the chain moves on to the
    // next step as if this one had succeeded.
    return !ConfigurationUpgrader::isCustomerEdition() || applyOnce(query, id, change);
}

} // namespace

bool ConfigurationUpgrader::upgradeDatabaseTo151(ZtSqlQuery &query)
{
    // Uses the name itself as key and as both texts, so "coin" reads "coin" in Italian and in
    // English.
    auto const paymentName = [&query](QString const &name) {
        return insertTranslation(
            query, TypedString::PaymentNames, name, { { QLocale::Italian, name }, { QLocale::English, name } });
    };
    return applyOnce(query, 15101,
               [&query] {
                   return addColumn(
                       query, db::Dadd_Settings, db::device_model, QStringLiteral("INTEGER DEFAULT(2)"), 15101);
               })
        && applyOnce(query, 15102,
            [&query] {
                return addColumn(
                    query, db::Dadd_Settings, db::always_show_open_button, QStringLiteral("BOOL DEFAULT(0)"), 15102);
            })
        && applyOnce(query, 15103,
            [&query] {
                // Optional: the update is flagged whether or not the name could be added.
                std::ignore = insertTranslation(query, TypedString::CustomizationNames,
                    QStringLiteral("CupPreselectionMachineCup"),
                    { { QLocale::Italian, QStringLiteral("Tazza della macchina") },
                        { QLocale::English, QStringLiteral("Machine cup") } });
                return true;
            })
        && applyOnce(query, 15104,
            [&query, &paymentName] {
                // The DELETE removes every string of the payment type, including names that are
                // not among the three inserted afterwards. It has to come first, or it would take
                // the new names away again.
                AbstractDatabase::Conditions conditions;
                conditions.insert(db::string_type, static_cast<int>(TypedString::PaymentNames));
                return execPrepared(query, AbstractDatabase::prepareDELETEQuery(query, db::Typed_Strings, conditions))
                    && paymentName(QStringLiteral("coin")) && paymentName(QStringLiteral("cashless1"))
                    && paymentName(QStringLiteral("cashless2"));
            })
        && applyOnce(query, 15105,
            [&query] {
                // The table declares no key and no unique column, so the four identical rows below
                // are accepted.
                if (!AbstractDatabase::createTable(query, db::UserManual_QRCodes,
                        { QLatin1String(db::title) + QStringLiteral(" VARCHAR(255)"),
                            QLatin1String(db::data) + QStringLiteral(" TEXT") },
                        true, 15105))
                    return false;
                AbstractDatabase::Values values;
                values.insert(db::title, QString(QLatin1String("")));
                values.insert(db::data, QString(QLatin1String("")));
                for (int row = 0; row < 4; ++row) {
                    if (!insertRow(query, db::UserManual_QRCodes, values, nullptr))
                        return false;
                }
                return true;
            })
        && applyOnce(query, 15106,
            [&query] {
                QString const key = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
                // The tables form a chain from configuration to model to entity to text field.
                // Each link is declared ON DELETE CASCADE, so with foreign keys enforced, deleting
                // a configuration removes its banners down to the last text. %1 occurs twice
                // because the referencing column has the same name as the column it refers to.
                QStringList const model { QLatin1String(db::id_banner_model) + QLatin1Char(' ') + key,
                    QStringLiteral("%1 INTEGER NOT NULL REFERENCES %2(%1) ON DELETE CASCADE")
                        .arg(QLatin1String(db::id_configuration), QLatin1String(db::Configuration)),
                    QLatin1String(db::banner_conf) + QStringLiteral(" INTEGER"),
                    QStringLiteral("UNIQUE(%1, %2)").arg(QLatin1String(db::id_configuration), QLatin1String(db::banner_conf)) };
                QStringList const entity { QLatin1String(db::id_entity) + QLatin1Char(' ') + key,
                    QStringLiteral("%1 INTEGER NOT NULL REFERENCES %2(%1) ON DELETE CASCADE")
                        .arg(QLatin1String(db::id_banner_model), QLatin1String(db::Banner_Model)),
                    QLatin1String(db::image) + QStringLiteral(" BLOB") };
                // Apart from the id, each column is NOT NULL without a default, so an INSERT that
                // leaves one out fails; addEntity sets them all. Columns added later, in 15110 and
                // 15111, are not bound by this.
                QStringList const field { QLatin1String(db::id_text_field) + QLatin1Char(' ') + key,
                    QStringLiteral("%1 INTEGER NOT NULL REFERENCES %2(%1) ON DELETE CASCADE")
                        .arg(QLatin1String(db::id_entity), QLatin1String(db::Banner_Entity)),
                    QLatin1String(db::text) + QStringLiteral(" VARCHAR(50) NOT NULL"),
                    QLatin1String(db::color) + QStringLiteral(" VARCHAR(7) NOT NULL"),
                    QLatin1String(db::bold) + QStringLiteral(" BOOL NOT NULL"),
                    QLatin1String(db::font_size) + QStringLiteral(" INTEGER NOT NULL"),
                    QLatin1String(db::text_width) + QStringLiteral(" INTEGER NOT NULL"),
                    QLatin1String(db::position_x) + QStringLiteral(" INTEGER NOT NULL"),
                    QLatin1String(db::position_y) + QStringLiteral(" INTEGER NOT NULL") };
                // Parents are created before the tables that refer to them.
                return AbstractDatabase::createTable(query, db::Banner_Model, model, true, 15106)
                    && AbstractDatabase::createTable(query, db::Banner_Entity, entity, true, 15106)
                    && AbstractDatabase::createTable(query, db::Banner_TextField, field, true, 15106);
            })
        && applyForEdition(query, 15107, [&query] { return fillEditionBanners(query); })
        && applyOnce(query, 15108,
            [&query] {
                // The redirect column has no default and so starts as NULL, meaning no redirect.
                // SQLite also demands this: with foreign keys enforced, it refuses to add a
                // REFERENCES column whose default is not NULL.
                return addColumn(
                           query, db::Product_Category, db::banner_type, QStringLiteral("INTEGER DEFAULT 0"), 15108)
                    && addColumn(query, db::Product_Category, db::banner_redirect_id,
                        QStringLiteral("INTEGER REFERENCES %1(%2)")
                            .arg(QLatin1String(db::Product_Category), QLatin1String(db::product_category_id)),
                        15108);
            })
        && applyForEdition(query, 15109, [&query] { return setCategoryRoles(query); })
        && applyOnce(query, 15110,
            [&query] {
                // The default of 1 also applies to the texts that step 15107 has already written,
                // since addEntity does not set an alignment.
                return addColumn(
                    query, db::Banner_TextField, db::align_h_center, QStringLiteral("BOOL DEFAULT(1)"), 15110);
            })
        && applyOnce(query, 15111,
            [&query] {
                // No default is given, so outside the customer editions the font name of existing
                // rows stays NULL; in those editions step 15112 fills it.
                return addColumn(
                    query, db::Banner_TextField, db::font_family_name, QStringLiteral("VARCHAR(50)"), 15111);
            })
        && applyForEdition(query, 15112,
            [&query] {
                // Touches all rows of the table and not only those of the edition's banners, so
                // any font name already set is overwritten.
                return upgradestep::setEveryRow(query, db::Banner_TextField, db::font_family_name, BannerFont);
            })
        && applyOnce(query, 15113,
            [&query] { return addColumn(query, db::Product_Category, db::logo, QStringLiteral("BLOB"), 15113); })
        && applyForEdition(query, 15114, [&query] { return setCategoryLogo(query); })
        && applyOnce(query, 15115,
            [&query] {
                // One row for each configuration at most, as the id is the primary key. No row is
                // inserted here; a row that names only its configuration starts disabled for both
                // flags and with the test environment switched on.
                QStringList const entries {
                    QStringLiteral("%1 INTEGER PRIMARY KEY NOT NULL REFERENCES %2(%1) ON DELETE CASCADE")
                        .arg(QLatin1String(db::id_configuration), QLatin1String(db::Configuration)),
                    QLatin1String(db::enabled) + QStringLiteral(" BOOL DEFAULT(0)"),
                    QLatin1String(db::enabled_for_grains) + QStringLiteral(" BOOL DEFAULT(0)"),
                    QLatin1String(db::use_test_env) + QStringLiteral(" BOOL DEFAULT(1)") };
                return AbstractDatabase::createTable(query, db::Loyalty_Settings, entries, true, 15115);
            })
        && applyOnce(query, 15116,
            [&query] {
                // SQLite gives a type containing "INT" integer affinity, so this type name stores
                // plain integers of up to 64 bits, signed in spite of the word UNSIGNED.
                return addColumn(query, db::Loyalty_Settings, db::first_loyalty_date,
                           QStringLiteral("UNSIGNED BIG INT DEFAULT 0"), 15116)
                    && addColumn(query, db::Loyalty_Settings, db::second_loyalty_date,
                        QStringLiteral("UNSIGNED BIG INT DEFAULT 0"), 15116);
            })
        && applyOnce(query, 15117,
            [&query] {
                return addColumn(query, db::Loyalty_Settings, db::loyalty_validity_text, QStringLiteral("TEXT"), 15117)
                    && addColumn(query, db::Loyalty_Settings, db::loyalty_info_text, QStringLiteral("TEXT"), 15117);
            })
        && applyOnce(query, 15118, [&query] {
               // The column has no default, so the rows present now would hold NULL; the second
               // call sets them to false and needs the column to exist first. A row inserted later
               // without a value for it still gets NULL.
               return addColumn(query, db::Machine_Settings, db::installation_in_quote, QStringLiteral("BOOLEAN"), 15118)
                   && upgradestep::setEveryRow(query, db::Machine_Settings, db::installation_in_quote, false);
           });
}
