/*
 * Turns a model's JSON data and the catalogue it names into one enciphered configuration group
 * file. Reading loads and checks both documents; writing then builds a plain SQLite file in a work
 * folder, loads it again as a test, and enciphers it to its destination once that test has passed.
 * GroupWriting stores the records in a fixed order, because later stages look up what earlier ones
 * left in its maps: canister products feed canisters, canisters feed recipe steps, recipes feed
 * products and products feed categories. Errors gather in a WriteFailure that keeps the first
 * reason; several helpers record one and carry on, so the stages test it before they report
 * success.
 */
#include "FactoryGroupWriter.h"

#include "AbstractAuditProtocol.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "InputsOutputs.h"
#include "JsonText.h"
#include "LogLevel.h"
#include "LogNode.h"
#include "ModelNewFenzoSettings.h"
#include "Path.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/CupType.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/SerializedSetting.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/SchemaComparison.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractDatabase.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "database/ZtSqlQuery.h"
#include "envvar/EnvVars.h"
#include "payment/Payment.h"
#include "payment/devices/Token.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/Category.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/Canister.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/WaterOnlyPreparationStep.h"
#include "settings/AbstractRecipeCustomizationFactory.h"
#include "translation/TranslationsManager.h"
#include "translation/TypedString.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>
#include <QUuid>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using IO = InputsOutputs;

// The failure of one step of the writing, with its reason; the first one is kept.
class WriteFailure
{
public:
    // The result is false in every case, so a caller can record a reason and leave in one
    // statement. A reason that arrives while one is held is dropped, which lets an outer method
    // add a general message without hiding the precise one from deeper down. A failure is
    // recognised by its text alone, so the reason passed must not be empty.
    bool fail(QString const &reason)
    {
        if (m_reason.isEmpty())
            m_reason = reason;
        return false;
    }
    bool failed() const { return !m_reason.isEmpty(); }
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

// Accepts an object at the top level only: a file holding [1, 2] parses but is refused like a
// syntax error. On success *error is left as it was, so one string can be passed through several
// steps.
QJsonObject readJson(QString const &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return {};
    }
    QJsonParseError parse;
    QJsonDocument const document = JsonText::parse(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        *error
            = QStringLiteral("%1 is no JSON object: %2 at offset %3").arg(path, parse.errorString()).arg(parse.offset);
        return {};
    }
    return document.object();
}

// An enumeration value written with its key name; false (with the reason) for a name the enumeration lacks.
template <typename Enum> bool enumValue(QJsonValue const &value, Enum *out, WriteFailure &failure, QString const &what)
{
    // The lookup needs an enumeration registered with Qt's meta-object system, as Q_ENUM does; the
    // template does not compile for another one.
    QMetaEnum const meta = QMetaEnum::fromType<Enum>();
    bool ok = false;
    // The names are case-sensitive key names. *out is written after the check alone, so a refused
    // name leaves the caller's initial value. An absent entry arrives as an undefined value, which
    // is no string and is refused too: the initial values at the call sites are therefore not
    // defaults, unless the caller tests contains() first.
    int const number = meta.keyToValue(value.toString().toLatin1().constData(), &ok);
    if (!value.isString() || !ok)
        return failure.fail(
            QStringLiteral("%1: \"%2\" is no %3 value").arg(what, value.toVariant().toString(), meta.name()));
    *out = static_cast<Enum>(number);
    return true;
}

// A missing number does not stop the caller: the failure is recorded and 0 stands in for the
// value. A pump without "calibrationMin", for example, is still built with 0 and added, and
// writePhysicalMachine returns false at its end. Code that uses this has to test the failure
// before it reports success.
int required(QJsonObject const &object, QString const &key, WriteFailure &failure, QString const &what)
{
    if (!object.value(key).isDouble()) {
        failure.fail(QStringLiteral("%1: \"%2\" is missing or no number").arg(what, key));
        return 0;
    }
    return object.value(key).toInt();
}

// The languages of a translated text, by their codes ("en", "it", ...).
QLocale::Language languageOf(QString const &code) { return QLocale(code).language(); }

// Sets the data's values on an object's published properties; an unknown property or a value of another type
// is refused.
bool setProperties(QObject *object, QJsonObject const &values, WriteFailure &failure, QString const &what)
{
    // The properties are written one by one, so a refusal leaves the earlier ones set; the callers
    // then give up the whole writing. An empty object sets nothing and succeeds, which is how a
    // section absent from the data keeps the object's own values.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        QMetaObject const *meta = object->metaObject();
        int const index = meta->indexOfProperty(it.key().toLatin1().constData());
        if (index < 0 || !meta->property(index).isWritable())
            return failure.fail(QStringLiteral("%1: no writable property \"%2\"").arg(what, it.key()));
        QMetaProperty const property = meta->property(index);
        // Values of properties that are no enumeration go through QVariant's conversion, which is
        // looser than an equal type: the text "12" is accepted for an int property.
        QVariant value = it.value().toVariant();
        // An enumeration property takes a key name, not a number: a JSON 2 becomes the text "2"
        // here, matches no key and is refused. The name is turned into its number because the
        // property is written with that.
        if (property.isEnumType()) {
            bool ok = false;
            int const number = property.enumerator().keyToValue(value.toString().toLatin1().constData(), &ok);
            if (!ok)
                return failure.fail(QStringLiteral("%1: \"%2\" is no value of %3")
                                        .arg(what, value.toString(), property.enumerator().name()));
            value = number;
        } else if (!value.convert(property.userType())) {
            return failure.fail(
                QStringLiteral("%1: the value of \"%2\" is no %3").arg(what, it.key(), property.typeName()));
        }
        if (!property.write(object, value))
            return failure.fail(QStringLiteral("%1: \"%2\" refused its value").arg(what, it.key()));
    }
    return true;
}

// The log lines of the writing: those of a warning or worse are printed, and the load check counts them.
class LogLines : public QObject
{
public:
    explicit LogLines(bool print)
    {
        // With this as the context object the connection ends when the object is destroyed. Two
        // instances can listen at once: FactoryGroupWriter::write keeps a printing one alive while
        // checkWritten adds a silent one, so a warning raised during the check is both printed and
        // counted.
        connect(LogNode::instance(), &LogNode::logged, this,
            [this, print](LogLevel::Level level, LogModules const &, QString const &message) {
                // Every line with ZT_FACTORY_GROUP_LOG set, otherwise those of a warning or worse.
                static bool const all = qEnvironmentVariableIsSet("ZT_FACTORY_GROUP_LOG");
                // Counting and printing are decided separately. The environment variable, read
                // once at the first line logged, widens what is printed but not what is collected,
                // so turning it on cannot make the load check fail.
                bool const serious = level >= LogLevel::Warning && level <= LogLevel::Critical;
                if (print && (serious || all))
                    std::fprintf(stderr, "%d: %s\n", int(level), qPrintable(message));
                if (serious)
                    m_lines.append(message);
            });
    }
    QStringList lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};

// The environment the writing runs in: the model settings of the program and a core environment on them, on
// the path table of a folder of its own (the pictures are read from its res folder).
class WritingEnvironment
{
public:
    WritingEnvironment(QString const &folder, HardwareEnvironment::MachineModel model, QString const &modelName,
        HardwareSettings::MachineModelSubtype subtype)
    {
        QDir().mkpath(folder + QStringLiteral("/app/bin"));
        // The path table is set up before the core environment is created below, so paths resolved
        // from then on lie in this folder. picture() depends on it as well, since it copies into
        // the res folder of this table.
        Path::instance()->init(folder + QStringLiteral("/app/bin"), QStringLiteral("default"), QString());
        // The group is written plain and enciphered once complete.
        zttools::envvar::EnvVars::EncryptedConfig.set(false);
        m_settings.modelName = modelName;
        m_settings.configurationGroupName = QString::fromLatin1(ModelNewFenzoSettings::ConfigurationGroup);
        AbstractSettings::setSettingsFile(QString::fromLatin1(ModelNewFenzoSettings::SettingsFile));
        m_environment = std::make_unique<CoreEnvironment>(model, &m_settings);
        m_environment->setCoreModules(CoreEnvironment::NoCoreModule);
        m_environment->createEnvironment();
        m_environment->setModelSubtype(subtype);
    }
    // Taken down explicitly while m_settings, whose address it was given, still exists.
    ~WritingEnvironment() { m_environment.reset(); }

    ModelNewFenzoSettings &settings() { return m_settings; }

private:
    // Declared before m_environment on purpose: members are destroyed in reverse order, so the
    // settings outlast the environment that was built on them.
    ModelNewFenzoSettings m_settings;
    std::unique_ptr<CoreEnvironment> m_environment;
};

// The writing of one group file.
class GroupWriting
{
public:
    GroupWriting(QJsonObject const &model, QJsonObject const &catalogue, ModelNewFenzoSettings &settings,
        QString const &pictures)
        : m_model(model)
        , m_catalogue(catalogue)
        , m_settings(settings)
        , m_pictures(pictures)
    {
        // The order of the codes is kept and becomes the order of the configuration's languages.
        // Their validity is tested later, in writeSettings.
        for (QJsonValue const &code : m_model.value(QStringLiteral("languages")).toArray())
            m_languages.append(code.toString());
    }

    bool createSchema(QString const &path);
    bool write(QString const &path);
    QString error() const { return m_failure.reason(); }

private:
    QUrl picture(QString const &name);
    void translate(QJsonObject const &texts, TypedString::StringType type, QString const &what);
    QString english(QJsonObject const &texts, QString const &what);

    bool writeGroupRecords();
    bool writePhysicalMachine();
    bool writeCanisterProducts();
    bool writeSettings();
    bool writePayment();
    bool writeRecipes();
    bool writeStep(Recipe *recipe, QJsonObject const &data, AbstractPreparationStep **previous, QString const &what);
    bool writeCustomizations(Recipe *recipe, QJsonArray const &types, QString const &what);
    bool writeProducts();
    bool writeCategories();
    bool writeCupTypes();

    QJsonObject m_model;
    QJsonObject m_catalogue;
    // Belongs to the WritingEnvironment of FactoryGroupWriter::write, which has to outlive this
    // object.
    ModelNewFenzoSettings &m_settings;
    QString m_pictures;
    QStringList m_languages;
    WriteFailure m_failure;
    // Exists from the moment the schema is created until the end of write(), which resets it after
    // closing its database.
    std::unique_ptr<ConfigurationGroup> m_group;
    // Null until writeGroupRecords creates it for the group. Not to be used once write() has reset
    // m_group.
    Configuration *m_configuration = nullptr;
    // Recipes by their catalogue key, filled by writeRecipes after each has been stored and read
    // by writeProducts.
    QHash<QString, Recipe *> m_recipes;
    // Translated names by recipe key. They come from the products, because the catalogue's recipes
    // carry no names that are read here.
    QHash<QString, QJsonObject> m_recipeNames;
    QHash<QString, int> m_categoryOf;
    // Database ids of the stored products by category key, in catalogue order; writeCategories
    // takes each page's contents from here.
    QHash<QString, QList<int>> m_productsOfCategory;
    // Database id of the product for each kind of canister. There is one entry per kind, so a
    // second catalogue product of the same type replaces the first.
    QHash<Canister::LogicalCanisterId, int> m_canisterProducts;
    // Objects the savers were given; they live until the group is written.
    std::vector<std::unique_ptr<QObject>> m_kept;
};

bool GroupWriting::createSchema(QString const &path)
{
    // Qt keeps SQL connections in a global table by name. The unique name keeps this one apart
    // from the other connections opened on the same file.
    QString const connection = QStringLiteral("factory-schema-") + QUuid::createUuid().toString();
    {
        // The handle and the query live in this inner block so that both are gone before
        // removeDatabase is called; Qt warns about a connection still in use otherwise, and the
        // query would be left without a valid one.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            m_failure.fail(QStringLiteral("cannot create %1: %2").arg(path, db.lastError().text()));
        } else {
            ZtSqlQuery query(db, "FactoryGroupWriter");
            bool ok = db.transaction();
            // All statements run in one transaction. After the first that fails the rest are
            // passed over and the transaction is rolled back; fail() returns false, so a single
            // assignment both records the reason and clears the flag.
            for (QString const &statement : ConfigurationSchema::createStatements()) {
                query.clear();
                if (ok && !query.exec(statement))
                    ok = m_failure.fail(QStringLiteral("%1: %2").arg(statement, query.lastError().text()));
            }
            // The file holds this version's schema: it is stamped as such, with every update of the chain done.
            AbstractDatabase::Values const version { { QStringLiteral("Name"), QStringLiteral("Version") },
                { QStringLiteral("Value"), ConfigurationSchema::Version } };
            query.clear();
            if (ok
                && (!AbstractDatabase::prepareINSERTQuery(query, AbstractDatabase::TableInfos, version)
                    || !query.exec()))
                ok = m_failure.fail(QStringLiteral("cannot stamp the version: %1").arg(query.lastError().text()));
            query.clear();
            if (ok && !AbstractDatabase::saveUpdateList(query, ConfigurationSchema::updateIds()))
                ok = m_failure.fail(QStringLiteral("cannot flag the updates as applied"));
            if (ok && !db.commit())
                ok = m_failure.fail(QStringLiteral("cannot commit the schema: %1").arg(db.lastError().text()));
            if (!ok)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return !m_failure.failed();
}

QUrl GroupWriting::picture(QString const &name)
{
    // Image files are read from the res folder only.
    QString const source = QDir(m_pictures).filePath(name + QStringLiteral(".png"));
    // The name may contain a folder, such as "cups/small", which is why the folder made next is
    // that of the target file and not just "factory/".
    QString const target
        = Path::instance()->resFolderPath() + QStringLiteral("factory/") + name + QStringLiteral(".png");
    QDir().mkpath(QFileInfo(target).absolutePath());
    // A copy already present is reused, so a picture named by several entries is copied once. On
    // failure an empty URL is returned and the reason recorded; callers test m_failure, not the
    // URL.
    if (!QFileInfo::exists(target) && !QFile::copy(source, target)) {
        m_failure.fail(QStringLiteral("picture \"%1\": cannot read %2").arg(name, source));
        return QUrl();
    }
    // The canonical path is empty for a file that does not exist, so it can be taken only after
    // the copy.
    return QUrl::fromLocalFile(QFileInfo(target).canonicalFilePath());
}

// The English text doubles as the stored name and as the key of the translations, hence it may not
// be empty. Without one the failure is recorded and the empty text returned, and the caller
// continues until its next test of m_failure.
QString GroupWriting::english(QJsonObject const &texts, QString const &what)
{
    QString const text = texts.value(QStringLiteral("en")).toString();
    if (text.isEmpty())
        m_failure.fail(QStringLiteral("%1: no English text").arg(what));
    return text;
}

// Registers one text in every language of the model, keyed by its English form. With the languages
// "en" and "it" and the texts "Sugar" and "Zucchero", the manager receives two entries, both with
// the original "Sugar". The entries reach the file when write() calls saveTranslations.
void GroupWriting::translate(QJsonObject const &texts, TypedString::StringType type, QString const &what)
{
    // Optional texts, such as a product's allergenics, arrive as an empty object and are passed
    // over without a failure.
    if (texts.isEmpty())
        return;
    QString const original = english(texts, what);
    for (QString const &code : qAsConst(m_languages)) {
        QString const translation = texts.value(code).toString();
        // Every language of the model must have a text. A gap fails the writing instead of falling
        // back to English, and the message names the missing code.
        if (translation.isEmpty()) {
            m_failure.fail(QStringLiteral("%1: no text in \"%2\"").arg(what, code));
            return;
        }
        m_group->translationsManager()->addTranslation(original, type, languageOf(code), translation, false);
    }
}

// Stores the rows the later stages hang on and creates m_configuration, so it has to run first.
// The configuration row is saved before the group's information, because the latter refers to the
// configuration by its id.
bool GroupWriting::writeGroupRecords()
{
    QJsonObject const group = m_model.value(QStringLiteral("group")).toObject();
    QJsonObject const configuration = m_model.value(QStringLiteral("configuration")).toObject();
    m_group->setLabel(group.value(QStringLiteral("label")).toString());
    m_group->setDescription(group.value(QStringLiteral("description")).toString());
    m_group->setZtSignature(group.value(QStringLiteral("signature")).toString());
    m_configuration = new Configuration(m_group.get());
    m_configuration->setLabel(configuration.value(QStringLiteral("label")).toString());
    m_configuration->setDescription(configuration.value(QStringLiteral("description")).toString());
    ConfigurationLoader *loader = m_configuration->loader();
    if (!loader->saveConfiguration(m_configuration))
        return m_failure.fail(QStringLiteral("cannot store the configuration row"));
    m_group->addConfiguration(m_configuration);

    // The information row, then its model and last configuration.
    if (!loader->saveConfigurationGroupInfo(m_group->label(), m_group->description(), m_group->ztSignature()))
        return m_failure.fail(QStringLiteral("cannot store the group's information row"));
    // The information is stored in two steps: the call above is given label, description and
    // signature, and this structure adds the model name and the last configuration.
    ConfigurationGroupInfo info;
    info.label = m_group->label();
    info.description = m_group->description();
    info.ztSignature = m_group->ztSignature();
    // Read after saveConfiguration, so that it is the id of the stored row.
    info.lastConfigurationId = m_configuration->id();
    info.lastConfigurationName = m_configuration->label();
    info.modelName = group.value(QStringLiteral("modelName")).toString();
    if (!ConfigurationGroupDatabase::saveInformationFromDatabase(m_group->database()->db(), info))
        return m_failure.fail(QStringLiteral("cannot store the group's information row"));

    // The subtype the group is made for: a machine of another subtype refuses it.
    HardwareSettings::MachineModelSubtype subtype = HardwareSettings::SubtypeUndefined;
    if (!enumValue(group.value(QStringLiteral("modelSubtype")), &subtype, m_failure, QStringLiteral("group")))
        return false;
    ConfigurationGroupDatabase *database = m_group->database();
    // The settings are loaded before one is looked up and changed. Loading and saving have to be
    // given the same second key, -1 in both calls.
    database->loadSerializedSettings(-1);
    SerializedSetting *setting = database->serializedSetting(QLatin1String(configdb::ConfigurationGroup));
    // Stored as the number of the enumeration value, whereas the JSON data gives its name.
    setting->setValue(QLatin1String(configdb::modelSubtype), int(subtype));
    if (!database->saveSerializedSetting(setting, -1))
        return m_failure.fail(QStringLiteral("cannot store the group's model subtype"));
    return true;
}

// Needs writeCanisterProducts to have run, since each canister takes the database id of its
// product from m_canisterProducts. The objects are added to the configuration's machine here; the
// machine is stored later, when writeSettings saves the configuration.
bool GroupWriting::writePhysicalMachine()
{
    PhysicalMachine *machine = m_configuration->physicalMachine();
    if (!setProperties(machine, m_catalogue.value(QStringLiteral("physicalMachine")).toObject(), m_failure,
            QStringLiteral("physical machine")))
        return false;
    // Pumps come before canisters because addCanister is told the logical pump its canister
    // belongs to.
    for (QJsonValue const &entry : m_catalogue.value(QStringLiteral("pumps")).toArray()) {
        QJsonObject const data = entry.toObject();
        QString const what = QStringLiteral("pump %1").arg(data.value(QStringLiteral("name")).toString());
        IO::LogicalPumpId id = IO::NoPump;
        IO::InputsOutputsUUID output = IO::NoInput;
        IO::InputsOutputsUUID mixer = IO::NoInput;
        Pump::WaterCycle cycle = Pump::Invalid;
        IO::Boiler boiler = IO::EspressoBoiler;
        Pump::Nozzle nozzle = Pump::Magenta;
        // Of these entries only "mixerOutput" may be absent, and the mixer then stays NoInput. The
        // initial boiler, nozzle and cycle never stand in for a missing entry, as enumValue
        // refuses one.
        if (!enumValue(data.value(QStringLiteral("logicalId")), &id, m_failure, what)
            || !enumValue(data.value(QStringLiteral("output")), &output, m_failure, what)
            || (data.contains(QStringLiteral("mixerOutput"))
                && !enumValue(data.value(QStringLiteral("mixerOutput")), &mixer, m_failure, what))
            || !enumValue(data.value(QStringLiteral("cycle")), &cycle, m_failure, what)
            || !enumValue(data.value(QStringLiteral("boiler")), &boiler, m_failure, what)
            || !enumValue(data.value(QStringLiteral("nozzle")), &nozzle, m_failure, what))
            return false;
        auto *pump = new Pump(id, data.value(QStringLiteral("name")).toString(), output, cycle, mixer,
            required(data, QStringLiteral("calibrationMin"), m_failure, what),
            required(data, QStringLiteral("calibrationMax"), m_failure, what), int(boiler), nozzle, machine);
        if (!machine->addPump(pump))
            return m_failure.fail(QStringLiteral("%1: refused by the machine").arg(what));
    }
    for (QJsonValue const &entry : m_catalogue.value(QStringLiteral("canisters")).toArray()) {
        QJsonObject const data = entry.toObject();
        QJsonObject const names = data.value(QStringLiteral("name")).toObject();
        QString const what = QStringLiteral("canister %1").arg(names.value(QStringLiteral("en")).toString());
        Canister::LogicalCanisterId id = Canister::NoCanister;
        IO::LogicalPumpId pump = IO::NoPump;
        IO::InputsOutputsUUID output = IO::NoInput;
        Canister::CanisterMotorType motor = Canister::NoMotorType;
        // The group names are matched against this table instead of through enumValue. A new group
        // has to be added here before the data can use it; until then its name is refused.
        static QHash<QString, Canister::CanisterGroupId> const groups { { QStringLiteral("NoGroup"),
                                                                            Canister::NoGroup },
            { QStringLiteral("EspressoGroup"), Canister::EspressoGroup },
            { QStringLiteral("SugarGroup"), Canister::SugarGroup },
            { QStringLiteral("SyrupGroup"), Canister::SyrupGroup } };
        QString const group = data.value(QStringLiteral("group")).toString();
        if (!enumValue(data.value(QStringLiteral("logicalId")), &id, m_failure, what)
            || !enumValue(data.value(QStringLiteral("pump")), &pump, m_failure, what)
            || !enumValue(data.value(QStringLiteral("output")), &output, m_failure, what)
            || !enumValue(data.value(QStringLiteral("motor")), &motor, m_failure, what))
            return false;
        if (!groups.contains(group))
            return m_failure.fail(QStringLiteral("%1: \"%2\" is no canister group").arg(what, group));
        auto *canister
            = new Canister(id, english(names, what), required(data, QStringLiteral("calibrationMin"), m_failure, what),
                required(data, QStringLiteral("calibrationMax"), m_failure, what), output, groups.value(group),
                required(data, QStringLiteral("speedMin"), m_failure, what),
                required(data, QStringLiteral("speedMax"), m_failure, what), motor, machine);
        canister->setColor(data.value(QStringLiteral("color")).toString());
        // The canister's logical id serves as the key of its product: a canister needs a catalogue
        // product whose "type" is that same id, and the writing stops when there is none.
        if (!m_canisterProducts.contains(id))
            return m_failure.fail(QStringLiteral("%1: no canister product of its kind").arg(what));
        canister->setProductId(m_canisterProducts.value(id));
        translate(names, TypedString::CanisterNames, what);
        if (!machine->addCanister(canister, pump))
            return m_failure.fail(QStringLiteral("%1: refused by the machine").arg(what));
    }
    return !m_failure.failed();
}

// Runs before the machine is written, because it fills the map from which the canisters take their
// product ids.
bool GroupWriting::writeCanisterProducts()
{
    for (QJsonValue const &entry : m_catalogue.value(QStringLiteral("canisterProducts")).toArray()) {
        QJsonObject const data = entry.toObject();
        QJsonObject const names = data.value(QStringLiteral("name")).toObject();
        QString const what = QStringLiteral("canister product %1").arg(names.value(QStringLiteral("en")).toString());
        Canister::LogicalCanisterId type = Canister::NoCanister;
        if (!enumValue(data.value(QStringLiteral("type")), &type, m_failure, what))
            return false;
        auto product = std::make_unique<CanisterProduct>();
        product->setName(english(names, what));
        product->setType(type);
        QJsonObject const ingredients = data.value(QStringLiteral("ingredients")).toObject();
        QJsonObject const allergenics = data.value(QStringLiteral("allergenics")).toObject();
        // Both lists are optional and are set only when present: english() would otherwise record
        // a failure for an empty object.
        if (!ingredients.isEmpty())
            product->setIngredientsListString(english(ingredients, what));
        if (!allergenics.isEmpty())
            product->setAllergenicsListString(english(allergenics, what));
        // The picture, when the data names one, goes into the product's own row.
        if (data.contains(QStringLiteral("picture"))) {
            product->setImage(picture(data.value(QStringLiteral("picture")).toString()));
            // Tested at once because picture() reports through m_failure alone, and the product
            // should not be stored without the image its data names.
            if (m_failure.failed())
                return false;
        }
        if (!m_configuration->loader()->saveCanisterProduct(product.get()))
            return m_failure.fail(QStringLiteral("%1: cannot be stored").arg(what));
        // The id is read after the save, which is what gives the product its row.
        m_canisterProducts.insert(type, product->dbId());
        translate(names, TypedString::CanisterProductsNames, what);
        translate(ingredients, TypedString::CanisterIngredient, what);
        translate(allergenics, TypedString::Allergenic, what);
        // Ownership moves to m_kept last, when the pointer is no longer needed here. A product
        // that fails earlier is freed by its unique_ptr.
        m_kept.push_back(std::move(product));
    }
    return !m_failure.failed();
}

bool GroupWriting::writeSettings()
{
    GeneralSettings *general = m_configuration->generalSettings();
    QList<QLocale::Language> languages;
    for (QString const &code : qAsConst(m_languages)) {
        QLocale::Language const language = languageOf(code);
        // QLocale falls back to the C locale for a name it does not know, so this test is what
        // catches a mistyped code.
        if (language == QLocale::C || language == QLocale::AnyLanguage)
            return m_failure.fail(QStringLiteral("\"%1\" is no language code").arg(code));
        languages.append(language);
    }
    QString const defaultCode = m_model.value(QStringLiteral("defaultLanguage")).toString();
    // The codes are compared as text, not by the language they lead to: with "en" in the list, a
    // default of "en_US" is refused although both mean English.
    if (!m_languages.contains(defaultCode))
        return m_failure.fail(
            QStringLiteral("the default language \"%1\" is not among the languages").arg(defaultCode));
    general->setLanguages(languages);
    general->setDefaultLanguage(languageOf(defaultCode));
    general->setDefaultTechnicianLanguage(languageOf(defaultCode));
    general->setGuiPackageName(m_model.value(QStringLiteral("guiPackage")).toString());

    MachineSettings *machine = m_configuration->machineSettings();
    // Both sections are optional: an absent one gives an empty object, which changes nothing.
    if (!setProperties(machine->energySavingSettings(), m_model.value(QStringLiteral("energySaving")).toObject(),
            m_failure, QStringLiteral("energy saving"))
        || !setProperties(machine->cleaningSettings(), m_model.value(QStringLiteral("cleaning")).toObject(), m_failure,
            QStringLiteral("cleaning")))
        return false;

    StatsAuditSettings *audit = m_configuration->statsAuditSettings();
    QJsonObject const auditData = m_model.value(QStringLiteral("audit")).toObject();
    AbstractAuditProtocol::AuditProtocol protocol = AbstractAuditProtocol::AuditProtocolDisabled;
    // The mode is written straight into the settings object, while the protocol goes through a
    // local value because it has a setter.
    if (!enumValue(auditData.value(QStringLiteral("protocol")), &protocol, m_failure, QStringLiteral("audit"))
        || !enumValue(auditData.value(QStringLiteral("mode")), &audit->evadtsMode, m_failure, QStringLiteral("audit")))
        return false;
    audit->setAuditProtocol(protocol);
    audit->baudRate = required(auditData, QStringLiteral("baudRate"), m_failure, QStringLiteral("audit"));
    audit->passCode = required(auditData, QStringLiteral("passCode"), m_failure, QStringLiteral("audit"));
    audit->securityCode = required(auditData, QStringLiteral("securityCode"), m_failure, QStringLiteral("audit"));
    // One test covers the three numbers above. It has to come before the saves, as a missing
    // number has been set as 0.
    if (m_failure.failed())
        return false;

    // The technician users with their default access codes, as a first start gives them; then the
    // configuration's own store of a new configuration: group information, machine, settings and users.
    m_configuration->checkUsersSettings();
    if (!m_configuration->save())
        return m_failure.fail(QStringLiteral("the configuration's settings cannot be stored"));
    if (!m_configuration->loader()->saveStatsAuditSettings(audit))
        return m_failure.fail(QStringLiteral("the audit settings cannot be stored"));
    // The payment settings have savers of their own and follow once the configuration itself is
    // stored.
    return writePayment();
}

bool GroupWriting::writePayment()
{
    PaymentSettings *payment = m_configuration->paymentSettings();
    QJsonObject const data = m_model.value(QStringLiteral("payment")).toObject();
    Payment::PaymentGeneralProtocol protocol = Payment::GeneralProtocolNone;
    if (!enumValue(data.value(QStringLiteral("protocol")), &protocol, m_failure, QStringLiteral("payment")))
        return false;
    payment->setProtocol(protocol);
    payment->setCurrency(data.value(QStringLiteral("currency")).toString());
    payment->setDecimalPoint(required(data, QStringLiteral("decimals"), m_failure, QStringLiteral("payment")));
    payment->setMaximumCashCredit(
        unsigned(required(data, QStringLiteral("maximumCashCredit"), m_failure, QStringLiteral("payment"))));
    payment->setMaximumChange(
        unsigned(required(data, QStringLiteral("maximumChange"), m_failure, QStringLiteral("payment"))));
    // Stops before anything is stored when one of the numbers was missing and read as 0.
    if (m_failure.failed())
        return false;
    ConfigurationLoader *loader = m_configuration->loader();
    if (!loader->savePaymentSettings(payment))
        return m_failure.fail(QStringLiteral("the payment settings cannot be stored"));

    // The changer's coin table, as the simulated changer reports it.
    QList<Token *> coins;
    for (QJsonValue const &entry : data.value(QStringLiteral("coins")).toArray()) {
        QJsonObject const coin = entry.toObject();
        auto token = std::make_unique<Token>();
        token->setTokenType(Token::TokenTypeCoin);
        token->setLine(required(coin, QStringLiteral("line"), m_failure, QStringLiteral("coin")));
        token->setValue(required(coin, QStringLiteral("value"), m_failure, QStringLiteral("coin")));
        // A coin is accepted and given as change unless the data says otherwise: an entry with
        // just "line" and "value" is enabled for both.
        token->setAccepted(coin.value(QStringLiteral("accepted")).toBool(true));
        token->setChangeEnabled(coin.value(QStringLiteral("changeEnabled")).toBool(true));
        // The list holds plain pointers, so each token is handed to m_kept, which keeps it alive
        // until after saveTokens. The pointer is taken before the move, which empties the
        // unique_ptr.
        coins.append(token.get());
        m_kept.push_back(std::move(token));
    }
    if (m_failure.failed())
        return false;
    if (!loader->saveTokens(payment, coins))
        return m_failure.fail(QStringLiteral("the coin table cannot be stored"));
    return true;
}

// Builds one step with its ingredients and appends it to the recipe. *previous is the step to
// append after, null for the first one; it moves on only when the recipe has taken the new step,
// so the steps keep the order of the data.
bool GroupWriting::writeStep(
    Recipe *recipe, QJsonObject const &data, AbstractPreparationStep **previous, QString const &what)
{
    PhysicalMachine *machine = m_configuration->physicalMachine();
    AbstractPreparationStep::PreparationStepType type = AbstractPreparationStep::InvalidPreparation;
    if (!enumValue(data.value(QStringLiteral("type")), &type, m_failure, what))
        return false;
    QJsonArray const ingredients = data.value(QStringLiteral("ingredients")).toArray();
    AbstractPreparationStep *step = nullptr;
    switch (type) {
    case AbstractPreparationStep::EspressoPreparation:
        step = new EspressoPreparationStep(machine->pump(IO::EspressoPump), recipe);
        break;
    case AbstractPreparationStep::InstantPreparation: {
        // The mixer of the step is the one its first canister hangs on.
        Canister::LogicalCanisterId first = Canister::NoCanister;
        // Two cases end here. Without ingredients this message is the reason; with an unreadable
        // canister name enumValue has already recorded a more exact one, and that is the one kept.
        if (ingredients.isEmpty()
            || !enumValue(ingredients.first().toObject().value(QStringLiteral("canister")), &first, m_failure, what))
            return m_failure.fail(QStringLiteral("%1: an instant step without ingredient").arg(what));
        Canister const *canister = machine->canisterByType(first);
        // The mixer is null when the machine lacks the canister. The writing still stops with a
        // clear reason, since the ingredient loop below looks up the same canister first and
        // refuses it.
        Pump const *mixer = canister ? canister->pump() : nullptr;
        step = new InstantPreparationStep(mixer, recipe);
        break;
    }
    case AbstractPreparationStep::DrySugarPreparation:
        step = new DrySugarPreparationStep(machine->pump(IO::NoPump), recipe);
        break;
    case AbstractPreparationStep::WaterOnlyPreparation: {
        IO::LogicalPumpId pump = IO::HotWaterPump;
        // The pump has to be named in the data: HotWaterPump is just the starting value, and a
        // missing entry is refused.
        if (!enumValue(data.value(QStringLiteral("pump")), &pump, m_failure, what))
            return false;
        step = new WaterOnlyPreparationStep(machine->pump(pump), pump, recipe);
        break;
    }
    default:
        return m_failure.fail(QStringLiteral("%1: steps of type %2 are not written")
                                  .arg(what, data.value(QStringLiteral("type")).toString()));
    }
    if (data.contains(QStringLiteral("waterType"))) {
        AbstractPreparationStep::WaterType water = AbstractPreparationStep::FreeWaterType;
        if (!enumValue(data.value(QStringLiteral("waterType")), &water, m_failure, what))
            return false;
        step->setWaterType(water);
    }
    // The data sets only the amount of water. The speed is read back from the step, so the one its
    // constructor chose is kept; without the entry both stay as constructed.
    if (data.contains(QStringLiteral("water")))
        step->setWater(data.value(QStringLiteral("water")).toInt(), step->water()->speed());
    for (QJsonValue const &entry : ingredients) {
        QJsonObject const ingredientData = entry.toObject();
        Canister::LogicalCanisterId canisterId = Canister::NoCanister;
        if (!enumValue(ingredientData.value(QStringLiteral("canister")), &canisterId, m_failure, what))
            return false;
        int const dose = required(ingredientData, QStringLiteral("dose"), m_failure, what);
        AbstractIngredient *ingredient = nullptr;
        switch (type) {
        case AbstractPreparationStep::EspressoPreparation:
            ingredient = new EspressoIngredient(canisterId, dose, step);
            break;
        case AbstractPreparationStep::DrySugarPreparation:
            ingredient = new DrySugarIngredient(canisterId, dose, step);
            break;
        // Reached by instant and water-only steps, as the first switch has already turned away the
        // types it does not know.
        default:
            ingredient = new InstantIngredient(canisterId, dose, step);
            break;
        }
        Canister *canister = machine->canisterByType(canisterId);
        if (!canister)
            return m_failure.fail(QStringLiteral("%1: the machine has no canister %2")
                                      .arg(what, ingredientData.value(QStringLiteral("canister")).toString()));
        ingredient->setCanister(canister);
        // The ingredient takes over the product id that writePhysicalMachine gave the canister, so
        // the two refer to the same stored product.
        ingredient->setProductId(canister->productId());
        if (!step->addIngredient(ingredient))
            return m_failure.fail(QStringLiteral("%1: the step refuses its ingredient").arg(what));
    }
    // Tested with all ingredients in place and before the recipe takes the step, so the message
    // can show the content of the very step that is wrong.
    if (!step->isValid())
        return m_failure.fail(QStringLiteral("%1: the step is not valid (%2)").arg(what, step->print()));
    if (!recipe->addPreparationStep(step, *previous))
        return m_failure.fail(QStringLiteral("%1: the recipe refuses the step").arg(what));
    *previous = step;
    return true;
}

// Needs a recipe that is already stored, because customisations and adjustments are saved under
// its database id. The types are key names, and each also serves as the key of its label in the
// catalogue.
bool GroupWriting::writeCustomizations(Recipe *recipe, QJsonArray const &types, QString const &what)
{
    std::unique_ptr<AbstractRecipeCustomizationFactory> factory(m_settings.createRecipeCustomizationFactory());
    QJsonObject const labels = m_catalogue.value(QStringLiteral("customizationLabels")).toObject();
    for (QJsonValue const &entry : types) {
        RecipeCustomization::CustomizationType type = RecipeCustomization::NoTypeCustomization;
        if (!enumValue(entry, &type, m_failure, what))
            return false;
        QJsonObject const label = labels.value(entry.toString()).toObject();
        if (label.isEmpty())
            return m_failure.fail(QStringLiteral("%1: no label for the customisation %2").arg(what, entry.toString()));
        // The family's customisation of the type, as the beverages editor adds it.
        AbstractRecipeCustomizationFactory::CustomizationParameters parameters
            = factory->addRecipeCustomization(type, recipe);
        // The factory may return no customisation for a type, and that fails the writing: the data
        // must list only types that the factory provides for this recipe.
        if (!parameters.customization)
            return m_failure.fail(
                QStringLiteral("%1: the family refuses the customisation %2").arg(what, entry.toString()));
        // Released from its smart pointer and given the recipe as parent, which owns it from here
        // on; it thus lives as long as the recipe does.
        RecipeCustomization *customization = parameters.customization.release();
        customization->setParent(recipe);
        customization->setName(english(label, what));
        ConfigurationLoader *loader = m_configuration->loader();
        if (!loader->saveCustomization(customization, recipe->dbId()))
            return m_failure.fail(
                QStringLiteral("%1: the customisation %2 cannot be stored").arg(what, entry.toString()));
        // Not every customisation comes with an adjustment. One that exists is stored after its
        // customisation and also passes to the recipe.
        if (parameters.adjustment) {
            AbstractCustomizationAdjustment *adjustment = parameters.adjustment.release();
            adjustment->setParent(recipe);
            if (!loader->saveCustomizationAdjustment(adjustment, recipe->dbId()))
                return m_failure.fail(
                    QStringLiteral("%1: the adjustment of %2 cannot be stored").arg(what, entry.toString()));
        }
        translate(label, TypedString::CustomizationNames, what);
    }
    return !m_failure.failed();
}

// Works in two passes: the first collects names from the products, the second builds and stores
// the recipes. It needs the machine with its pumps and canisters, which the steps look up.
bool GroupWriting::writeRecipes()
{
    for (QJsonValue const &entry : m_catalogue.value(QStringLiteral("products")).toArray()) {
        QJsonObject const product = entry.toObject();
        // When two products share a recipe, the later one in the catalogue gives it its name,
        // since insert replaces the earlier entry.
        m_recipeNames.insert(
            product.value(QStringLiteral("recipe")).toString(), product.value(QStringLiteral("name")).toObject());
    }
    for (QJsonValue const &entry : m_catalogue.value(QStringLiteral("recipes")).toArray()) {
        QJsonObject const data = entry.toObject();
        QString const key = data.value(QStringLiteral("key")).toString();
        QString const what = QStringLiteral("recipe %1").arg(key);
        // A recipe is named as the product that dispenses it, in every language.
        QJsonObject const names = m_recipeNames.value(key);
        if (names.isEmpty())
            return m_failure.fail(QStringLiteral("%1: no product dispenses it").arg(what));
        // A cup and a stirrer are assumed when the data is silent, while the drip time must be
        // given.
        auto *recipe = new Recipe(english(names, what), data.value(QStringLiteral("cup")).toBool(true),
            data.value(QStringLiteral("stirrer")).toBool(true),
            required(data, QStringLiteral("dripTime"), m_failure, what), Recipe::SmallCup, Product::CupFromTurret1,
            false, m_configuration);
        // Reset for each recipe. For the steps A and B, A is added after null and B after A.
        AbstractPreparationStep *previous = nullptr;
        for (QJsonValue const &step : data.value(QStringLiteral("steps")).toArray()) {
            if (!writeStep(recipe, step.toObject(), &previous, what))
                return false;
        }
        if (!recipe->isValid())
            return m_failure.fail(QStringLiteral("%1: the recipe is not valid").arg(what));
        // Saved with its steps in place and before the customisations, which need the row's id.
        if (!m_configuration->loader()->saveRecipe(recipe))
            return m_failure.fail(QStringLiteral("%1: cannot be stored").arg(what));
        if (!writeCustomizations(recipe, data.value(QStringLiteral("customizations")).toArray(), what))
            return false;
        translate(names, TypedString::RecipesNames, what);
        m_recipes.insert(key, recipe);
    }
    return !m_failure.failed();
}

bool GroupWriting::writeProducts()
{
    for (QJsonValue const &entry : m_catalogue.value(QStringLiteral("products")).toArray()) {
        QJsonObject const data = entry.toObject();
        QJsonObject const names = data.value(QStringLiteral("name")).toObject();
        QString const what = QStringLiteral("product %1").arg(names.value(QStringLiteral("en")).toString());
        // A plain lookup gives null for an unknown key, so it cannot add an empty entry to the
        // map. A recipe is found here only if writeRecipes has stored it.
        Recipe *recipe = m_recipes.value(data.value(QStringLiteral("recipe")).toString());
        if (!recipe)
            return m_failure.fail(
                QStringLiteral("%1: no recipe %2").arg(what, data.value(QStringLiteral("recipe")).toString()));
        QUrl const image = picture(data.value(QStringLiteral("picture")).toString());
        if (m_failure.failed())
            return false;
        auto *beverage = new Beverage(english(names, what), image, image, m_configuration);
        beverage->setRecipe(recipe);
        beverage->setSelectionNumber(required(data, QStringLiteral("selection"), m_failure, what));
        beverage->editablePrices()->setOrAddPrice(
            BeveragePrice::Price::Coin, 0, 0, 0, required(data, QStringLiteral("price"), m_failure, what), 1, -1);
        beverage->setIsDisplayed(true);
        // Covers the name, the selection number and the price set above, so that a beverage with a
        // 0 in place of a missing number is not stored.
        if (m_failure.failed())
            return false;
        if (!m_configuration->loader()->saveBeverage(beverage, m_configuration->id()))
            return m_failure.fail(QStringLiteral("%1: cannot be stored").arg(what));
        // The index operator creates the list at a category's first product. The order of the ids
        // is the order of the catalogue.
        m_productsOfCategory[data.value(QStringLiteral("category")).toString()].append(beverage->dbId());
        translate(names, TypedString::BeveragesNames, what);
    }
    return !m_failure.failed();
}

// Needs the products stored, since the pages are filled with their database ids. Two layouts are
// involved: the fixed one of the products inside a category, and the one from the model for the
// categories themselves.
bool GroupWriting::writeCategories()
{
    QJsonObject const layout = m_model.value(QStringLiteral("categoriesLayout")).toObject();
    QList<Category *> categories;
    for (QJsonValue const &entry : m_catalogue.value(QStringLiteral("categories")).toArray()) {
        QJsonObject const data = entry.toObject();
        QJsonObject const names = data.value(QStringLiteral("name")).toObject();
        QString const key = data.value(QStringLiteral("key")).toString();
        QString const what = QStringLiteral("category %1").arg(key);
        auto *category = new Category(m_configuration);
        category->setTitle(english(names, what));
        category->setImageSource(picture(data.value(QStringLiteral("picture")).toString()));
        category->setLogoSource(picture(data.value(QStringLiteral("logo")).toString()));
        category->setCategoryType(Category::BeverageType);
        category->setIsDisplayed(true);
        // The products' page of the category: the smallest of the family's layouts that holds them.
        category->setRows(3);
        category->setColumns(2);
        QList<int> const products = m_productsOfCategory.value(key);
        if (products.isEmpty())
            return m_failure.fail(QStringLiteral("%1: no product").arg(what));
        // The limit is the 3 rows by 2 columns set above and has to change together with them: six
        // products fit, a seventh stops the writing.
        if (products.size() > 6)
            return m_failure.fail(QStringLiteral("%1: more products than its page holds").arg(what));
        if (m_failure.failed())
            return false;
        if (!m_configuration->loader()->saveCategoryInfos(category))
            return m_failure.fail(QStringLiteral("%1: cannot be stored").arg(what));
        // The ids are added after the category's own row is stored; the finished categories then
        // go together to saveDisplayedCategories.
        for (int product : products)
            category->addProductId(product);
        translate(names, TypedString::CategoryTitle, what);
        categories.append(category);
    }
    int const rows = required(layout, QStringLiteral("rows"), m_failure, QStringLiteral("categories"));
    int const columns = required(layout, QStringLiteral("columns"), m_failure, QStringLiteral("categories"));
    // Tested before the product is formed, because a missing value has been read as 0 and would
    // produce a misleading message about too many categories.
    if (m_failure.failed())
        return false;
    // A layout of 2 rows and 3 columns takes six categories; fewer are accepted.
    if (categories.size() > rows * columns)
        return m_failure.fail(QStringLiteral("more categories than the layout holds"));
    if (!m_configuration->loader()->saveDisplayedCategories(m_configuration->id(), categories, rows, columns, true))
        return m_failure.fail(QStringLiteral("the displayed categories cannot be stored"));
    return true;
}

bool GroupWriting::writeCupTypes()
{
    for (QJsonValue const &entry : m_catalogue.value(QStringLiteral("cupTypes")).toArray()) {
        QJsonObject const data = entry.toObject();
        QJsonObject const names = data.value(QStringLiteral("name")).toObject();
        QString const what = QStringLiteral("cup type %1").arg(names.value(QStringLiteral("en")).toString());
        auto *cup = new CupType(m_configuration);
        cup->setName(english(names, what));
        cup->setIconSource(picture(data.value(QStringLiteral("picture")).toString()));
        cup->setMaximumQuantity(required(data, QStringLiteral("quantity"), m_failure, what));
        // Covers the name, the icon and the quantity at once, before the cup type is stored.
        if (m_failure.failed())
            return false;
        if (!m_configuration->loader()->saveCupType(cup, m_configuration->id()))
            return m_failure.fail(QStringLiteral("%1: cannot be stored").arg(what));
        translate(names, TypedString::CupTypeName, what);
    }
    return !m_failure.failed();
}

// Runs the stages on a file with a new schema and reports through m_failure. A failure after
// loading does not return at once, so that the group and its database are closed in either case.
bool GroupWriting::write(QString const &path)
{
    if (!createSchema(path))
        return false;
    m_group = std::make_unique<ConfigurationGroup>(path);
    if (!m_group->open(AbstractDatabase::MustExist))
        return m_failure.fail(QStringLiteral("cannot open %1 as a configuration group").arg(path));
    if (!m_group->load())
        return m_failure.fail(QStringLiteral("cannot load the new group %1").arg(path));
    // The order carries the dependencies, and && stops at the first stage that fails. Moving
    // writePhysicalMachine before writeCanisterProducts, for example, would leave every canister
    // without a product id.
    bool const written = writeGroupRecords() && writeCanisterProducts() && writePhysicalMachine() && writeSettings()
        && writeRecipes() && writeProducts() && writeCategories() && writeCupTypes();
    // The translations gathered by all stages are stored once, at the end, and only when every
    // stage has succeeded.
    if (written && !m_group->saveTranslations())
        m_failure.fail(QStringLiteral("the translations cannot be stored"));
    m_group->close();
    // Objects given to deleteLater wait for an event loop. Delivering those events here destroys
    // them before the database is closed under them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!m_group->database()->close())
        m_failure.fail(QStringLiteral("cannot close %1").arg(path));
    m_group.reset();
    return !m_failure.failed();
}

// The written group as the program opens it: its schema, then the group and its configuration loaded.
bool checkWritten(QString const &path, QString *error)
{
    QString const connection = QStringLiteral("factory-check-") + QUuid::createUuid().toString();
    QStringList differences;
    {
        // The schema is compared over a connection of its own, closed and removed before the group
        // opens the same file. The inner block again ends the handle before its removal.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            differences.append(QStringLiteral("cannot open: %1").arg(db.lastError().text()));
        } else {
            for (SchemaComparison::Difference const &difference : SchemaComparison::compareWithDefinition(db))
                differences.append(difference.text());
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!differences.isEmpty()) {
        *error
            = QStringLiteral("the schema differs from this version's: %1").arg(differences.join(QStringLiteral("; ")));
        return false;
    }
    // Created after the comparison and before the group, so it collects exactly what opening and
    // loading log.
    LogLines log(false);
    ConfigurationGroup group(path);
    // The conditions run from left to right and stop at the first that fails, so first() is
    // reached only when the list holds its one configuration.
    bool loaded = group.open(AbstractDatabase::MustExist) && group.load() && group.configurationCount() == 1
        && group.configurations().first()->load();
    // A load that succeeds with a warning still counts as a failure, and the logged lines become
    // the reason.
    if (loaded && !log.lines().isEmpty()) {
        *error
            = QStringLiteral("the written group loads with warnings: %1").arg(log.lines().join(QStringLiteral("; ")));
        loaded = false;
    }
    group.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    group.database()->close();
    // The general text is used when no reason was given before, so *error has to be empty on entry
    // for it to appear.
    if (!loaded && error->isEmpty())
        *error = QStringLiteral("the written group does not load");
    return loaded;
}

} // namespace

QString FactoryGroupWriter::factoryFileName(QString const &baseName, QString const &encipheredSuffix)
{
    // The base name "demo" with the suffix "abc" gives "demo.abc.factory".
    return baseName + QLatin1Char('.') + encipheredSuffix + QStringLiteral(".factory");
}

// Has to succeed before write() is called, as it fills the two documents that write() takes its
// data from.
bool FactoryGroupWriter::readData(QString const &modelFile, QString *error)
{
    m_model = readJson(modelFile, error);
    if (m_model.isEmpty())
        return false;
    QString const catalogue = m_model.value(QStringLiteral("catalogue")).toString();
    if (catalogue.isEmpty()) {
        *error = QStringLiteral("%1 names no catalogue").arg(modelFile);
        return false;
    }
    // The catalogue's name is taken relative to the folder of the model file, not to the working
    // directory; an absolute path is used unchanged.
    m_catalogue = readJson(QFileInfo(modelFile).dir().filePath(catalogue), error);
    if (m_catalogue.isEmpty())
        return false;
    // The name is later joined with suffixes to form file names. Without a slash it cannot point
    // to another folder, and without a dot the suffixes stay recognisable: "demo" passes,
    // "demo.v2" and "a/demo" do not.
    if (baseName().isEmpty() || baseName().contains(QLatin1Char('/')) || baseName().contains(QLatin1Char('.'))) {
        *error = QStringLiteral("%1: the group's file name is no plain base name").arg(modelFile);
        return false;
    }
    return true;
}

QString FactoryGroupWriter::baseName() const
{
    // Empty when the group or its file name is missing, which readData refuses.
    return m_model.value(QStringLiteral("group")).toObject().value(QStringLiteral("fileName")).toString();
}

bool FactoryGroupWriter::write(
    QString const &picturesFolder, QString const &workFolder, QString const &factoryFile, QString *error)
{
    // Everything in the work folder is deleted first, so the path must name a folder kept for this
    // purpose. Starting empty also ensures that no database or copied picture of an earlier run is
    // picked up.
    QDir(workFolder).removeRecursively();
    QDir().mkpath(workFolder);
    QJsonObject const group = m_model.value(QStringLiteral("group")).toObject();
    HardwareSettings::MachineModelSubtype subtype = HardwareSettings::SubtypeUndefined;
    HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo;
    WriteFailure failure;
    // Read before the environment is built, because its constructor needs both values.
    // GroupWriting reads the subtype again to store it in the group.
    if (!enumValue(group.value(QStringLiteral("modelSubtype")), &subtype, failure, QStringLiteral("group"))
        || !enumValue(group.value(QStringLiteral("machineModel")), &model, failure, QStringLiteral("group"))) {
        *error = failure.reason();
        return false;
    }
    // The model's own environment: its settings answer the questions the savers and the family's factories ask.
    WritingEnvironment environment(QDir(workFolder).filePath(QStringLiteral("root")), model,
        group.value(QStringLiteral("modelName")).toString(), subtype);
    QString const plain = QDir(workFolder).filePath(baseName() + QStringLiteral(".sqlite"));
    LogLines log(true);
    {
        // The inner block destroys the writing and the objects it kept before the file is checked,
        // while the environment lives on for the check.
        GroupWriting writing(m_model, m_catalogue, environment.settings(), picturesFolder);
        if (!writing.write(plain)) {
            *error = writing.error();
            return false;
        }
    }
    // The plain file is checked, not the enciphered one. The destination is not touched until this
    // has passed, so a failed run leaves an existing factory file as it was.
    if (!checkWritten(plain, error))
        return false;
    QDir().mkpath(QFileInfo(factoryFile).absolutePath());
    QString failureText;
    if (!AbstractPhysicalDatabase::writeEnciphered(
            plain, factoryFile, dbsecrets::configurationGroupKey(), &failureText)) {
        *error = QStringLiteral("cannot write %1: %2").arg(factoryFile, failureText);
        return false;
    }
    return true;
}
