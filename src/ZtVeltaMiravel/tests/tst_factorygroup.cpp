/*
 * Checks the factory configuration groups from two sides: as plain SQLite data and as a running
 * machine uses them. The data-driven tests share one table of groups. PlainCopy deciphers a group
 * into a temporary folder, where SQL or a ConfigurationGroup can read it, and ShippedMachine
 * builds a core environment whose manager restores and selects the enciphered group. The last two
 * tests go past that table: one restores a group on a machine of another subtype, the other stages
 * a root for the desktop run and reads the result back. ShippedMachine changes process-wide
 * settings, so its destructor has to run before the next test starts.
 */
#include "FactoryGroupRoot.h"
#include "ProgramModelSettings.h"

#include "PastFirstStartMachine.h"

#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "TestCoreEnvironment.h"

#include "AbstractAuditProtocol.h"
#include "Path.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/SchemaComparison.h"
#include "database/AbstractDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "machine/TimeBandDataSettings.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "payment/Payment.h"
#include "payment/devices/Token.h"
#include "product/Beverage.h"
#include "product/BeveragePrice.h"
#include "product/CanisterProduct.h"
#include "product/Category.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"
#include "recipes/Recipe.h"
#include "translation/TranslationsManager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <memory>

#ifndef ZT_FACTORY_GROUPS_DIR
#error "The factory configuration groups are not built (rsvg-convert of librsvg2-bin is missing)"
#endif

namespace EnvVars = zttools::envvar::EnvVars;

namespace {

// The macro is a string literal, so the folder and the slash are joined at compile time; the name
// is appended as Latin-1 and must be relative to that folder.
QString factoryFile(char const *name) { return QStringLiteral(ZT_FACTORY_GROUPS_DIR "/") + QLatin1String(name); }

// An unreadable file gives an empty array rather than an error, and two empty arrays compare
// equal. A caller that compares hashes has to know first that the file can be read.
QByteArray fileHash(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                          : QByteArray();
}

// The factory copy deciphered into the folder, read without writing: the statement's rows, each as one text.
class PlainCopy
{
public:
    explicit PlainCopy(QString const &factory)
    {
        // The path is fixed before the deciphering because it is the target of that call. The
        // folder's validity is tested first, so nothing is written when the temporary folder could
        // not be made.
        m_path = m_folder.filePath(QStringLiteral("group.sqlite"));
        m_valid = m_folder.isValid() && ConfigurationManager::decryptConfigurationGroup(factory, m_path);
    }

    // False when the folder could not be made or the deciphering failed. The tests ask this before
    // read() or path(), since the file may not exist otherwise.
    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }

    // Runs the check on a read-only connection to the copy.
    template <typename Check> void read(Check const &check) const
    {
        // Qt keeps connections in a process-wide registry by name, and adding a name twice
        // replaces the earlier connection. The UUID keeps one read apart from any other.
        QString const connection = QStringLiteral("factory-test-") + QUuid::createUuid().toString();
        {
            // The inner block ends the life of the handle before removeDatabase() runs; Qt warns
            // that the connection is still in use when a QSqlDatabase object for it is alive.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            db.setDatabaseName(m_path);
            QVERIFY(db.open());
            // The check runs while the connection is open, so queries it makes must not leave the
            // callable. A QVERIFY or QCOMPARE that fails inside it records the failure and returns
            // from the callable alone, not from the test function.
            check(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

private:
    // Deletes the folder and the deciphered file with this object, so a path taken from path() is
    // good only while the PlainCopy lives.
    QTemporaryDir m_folder;
    QString m_path;
    bool m_valid = false;
};

// A machine of the group's model on the program's model settings, with a configuration manager, the machine
// and the payment: it restores the factory copy as the recovery screen does and selects its configuration.
class ShippedMachine
{
public:
    // The earlier switch and suffix are saved in the initialiser list, before the body changes
    // anything. Pass enciphered as false to open a PlainCopy's file, which is plain SQLite; the
    // default suits the shipped files.
    ShippedMachine(int model, QString const &modelName, int subtype, int circuit, bool enciphered = true)
        : m_previousEncrypted(EnvVars::EncryptedConfig())
        , m_previousSuffix(ConfigurationGroup::EncryptedFileSuffix)
    {
        // The machine past its first start on the circuit, its files copied into the environment's folder.
        PastFirstStartMachine staged;
        staged.hydraulicCircuit = Machine::HydraulicCircuit(circuit);
        QString error;
        // From here on m_ready gathers the result of each later step, so one failure anywhere
        // leaves it false and the constructor itself reports nothing.
        m_ready = m_machineFiles.isValid() && staged.stage(m_machineFiles.path(), &error);
        EnvVars::EncryptedConfig.set(enciphered);
        // Set before the fixture is built, so the environment is handed settings that already
        // carry the model name of the row.
        m_settings.modelName = modelName;
        CoreEnvironmentOptions options;
        options.model = HardwareEnvironment::MachineModel(model);
        options.coreModules = CoreEnvironment::ConfigurationManagerModule | CoreEnvironment::MachineModule;
        // The second parameter is left unnamed because the environment gets this object's
        // ProgramModelSettings instead. The lambda captures this, so the object must stay where it
        // is while the fixture can call it.
        options.create = [this](HardwareEnvironment::MachineModel chosen, TestCoreSettings *) {
            QString const folder = Path::instance()->machineDatabasePath();
            QDir().mkpath(folder);
            // The copy stands before "&& m_ready", so the remaining files are still copied after
            // one has failed. QFile::copy() does not overwrite, so a file already in the folder
            // counts as a failure. "folder + name" is plain concatenation and relies on the
            // machine database path ending with a separator.
            for (QString const &name : QDir(m_machineFiles.path()).entryList(QDir::Files))
                m_ready = QFile::copy(QDir(m_machineFiles.path()).filePath(name), folder + name) && m_ready;
            return std::make_unique<TestCoreEnvironment>(chosen, &m_settings);
        };
        m_core = std::make_unique<CoreEnvironmentFixture>(options);
        // The start's data loading: the machine's database.
        m_ready = environment()->machine()->load() && m_ready;
        // Subtype, circuit and voltage are set after the database is loaded, so the values of the
        // test are the last ones written. The manager's validity checks for hydraulics, power
        // supply and subtype are made on a machine set up this way.
        environment()->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
        environment()->machine()->setHydraulicCircuit(circuit);
        environment()->machine()->setSupplyVoltage(HardwareSettings::Voltage230);
    }

    ~ShippedMachine()
    {
        // The environment goes first, while the switch and suffix it worked with are still in
        // force; the process-wide values are put back afterwards. The suffix matters even when a
        // test sets it by hand, as stagedForTheDesktop() does.
        m_core.reset();
        EnvVars::EncryptedConfig.set(m_previousEncrypted);
        ConfigurationGroup::setEncryptedExtension(m_previousSuffix);
    }

    bool isReady() const { return m_ready; }
    // Owned by the fixture: neither this pointer nor the manager's may be used after the
    // ShippedMachine is gone.
    TestCoreEnvironment *environment() const { return m_core->environment(); }
    ConfigurationManager *manager() const { return environment()->configurationManager(); }

private:
    QTemporaryDir m_machineFiles;
    bool m_ready = false;
    // Declared before m_core and so destroyed after it, because the environment was given the
    // address of these settings.
    ProgramModelSettings m_settings;
    bool m_previousEncrypted;
    QString m_previousSuffix;
    // Held by pointer so that it can be built late, once files, switch and model name are in
    // place, and torn down first in the destructor.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
};

// Whether a picture is one colour only: a bare tile rather than a drawing.
bool bareColour(QImage const &picture)
{
    // In ARGB32 a pixel is one 32-bit QRgb, which makes the cast of the scan line below valid
    // whatever format the picture had. Alpha is part of the value, so one colour at two opacities
    // is not bare.
    QImage const pixels = picture.convertToFormat(QImage::Format_ARGB32);
    // Reads pixel (0, 0), so the picture must not be null; missingPictures() tests that first.
    QRgb const first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        QRgb const *line = reinterpret_cast<QRgb const *>(pixels.constScanLine(y));
        if (!std::all_of(line, line + pixels.width(), [first](QRgb pixel) { return pixel == first; }))
            return false;
    }
    return true;
}

// The rows of the group's tables whose picture column holds no readable picture, or a bare colour: "table #row".
QStringList missingPictures(QSqlDatabase const &db)
{
    // The names are pasted into the SQL text as identifiers, which cannot be bound as values, so
    // they have to stay literals from this table. A table with two picture columns takes two
    // entries.
    struct PictureColumn
    {
        char const *table;
        char const *key;
        char const *column;
    };
    static PictureColumn const columns[] = { { "Product", "id_product", "source" },
        { "Product_Category", "product_category_id", "image" }, { "Product_Category", "product_category_id", "logo" },
        { "Cup_Type", "id_cup_type", "icon_source" }, { "Canister_Product", "id_canister_product", "brand" } };
    QStringList missing;
    for (PictureColumn const &picture : columns) {
        QSqlQuery rows(db);
        // For the first entry the text becomes "SELECT id_product, source FROM Product": value 0
        // is the key used in the report, value 1 the picture.
        if (!rows.exec(QStringLiteral("SELECT %1, %2 FROM %3").arg(picture.key, picture.column, picture.table))) {
            // A query that fails becomes an entry of its own, so a missing table or column fails
            // the test and the other columns are still examined.
            missing.append(QStringLiteral("%1: %2").arg(picture.table, rows.lastError().text()));
            continue;
        }
        int count = 0;
        while (rows.next()) {
            ++count;
            // Pictures are stored as base64 text. fromData() recognises the format from the
            // decoded bytes, and a NULL or empty column decodes to nothing and so to a null image.
            QImage const image = QImage::fromData(QByteArray::fromBase64(rows.value(1).toByteArray()));
            // The null test must come first, since bareColour() reads a pixel. A bad picture in
            // row 12 of Product is reported as "Product.source #12".
            if (image.isNull() || bareColour(image))
                missing.append(
                    QStringLiteral("%1.%2 #%3").arg(picture.table, picture.column, rows.value(0).toString()));
        }
        // Without the count, an empty table would pass with no picture looked at.
        if (count == 0)
            missing.append(QStringLiteral("%1: no row").arg(picture.table));
    }
    return missing;
}

} // namespace

// The factory configuration groups the build ships in the program's factory folder, each checked as a machine of
// its model finds it: restored and selected without a warning, valid for the machine's circuit, supply and subtype,
// its schema this version's, every picture it names present and every name it shows translated.
class TestFactoryGroup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test does not run slots ending in "_data" as tests; it looks for the one named after the
    // test. This table therefore serves through the small forwarders below, and a new data-driven
    // test needs its own.
    void groups_data();
    void schemaIsThisVersions_data() { groups_data(); }
    void schemaIsThisVersions();
    void picturesArePresent_data() { groups_data(); }
    void picturesArePresent();
    void loadsWithoutWarning_data() { groups_data(); }
    void loadsWithoutWarning();
    void restoredAndSelectedAsShipped_data() { groups_data(); }
    void restoredAndSelectedAsShipped();
    void otherSubtypeRefusesIt();
    void stagedForTheDesktop();
};

void TestFactoryGroup::groups_data()
{
    // QFETCH must name exactly the type of the column, which is why the enum values travel as int
    // and are cast back where they are used.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("circuit");
    // File, subtype and circuit of a row belong together: ShippedMachine is set up from the last
    // two, and the group is checked against them. A string literal streamed into a row is stored
    // as QString, matching the "modelName" column.
    QTest::newRow("standard") << factoryFile("NewFenzo.newfenzogroup.factory") << int(HardwareEnvironment::NewFenzo)
                              << "newfenzo" << int(HardwareSettings::SubtypeNewFenzoStd) << int(Machine::NewFenzoSTD);
    QTest::newRow("standard 300") << factoryFile("NewFenzo300.newfenzogroup.factory")
                                  << int(HardwareEnvironment::NewFenzo) << "newfenzo"
                                  << int(HardwareSettings::SubtypeNewFenzoStd300) << int(Machine::NewFenzoSTD300);
}

void TestFactoryGroup::schemaIsThisVersions()
{
    QFETCH(QString, file);
    PlainCopy const copy(file);
    QVERIFY2(copy.isValid(), qPrintable(file));
    copy.read([](QSqlDatabase const &db) {
        QStringList differences;
        // The differences are gathered as text and compared with an empty list, so a failure
        // prints a difference instead of a mere count.
        for (SchemaComparison::Difference const &difference : SchemaComparison::compareWithDefinition(db))
            differences.append(difference.text());
        QCOMPARE(differences, QStringList());
        QSqlQuery version(db);
        // Both the query and the first next() must succeed, as value(0) has no row to read before
        // next().
        QVERIFY(version.exec(QStringLiteral("SELECT Value FROM Infos WHERE Name = 'Version'")) && version.next());
        QCOMPARE(version.value(0).toInt(), ConfigurationSchema::Version);
    });
}

void TestFactoryGroup::picturesArePresent()
{
    QFETCH(QString, file);
    PlainCopy const copy(file);
    QVERIFY2(copy.isValid(), qPrintable(file));
    copy.read([](QSqlDatabase const &db) { QCOMPARE(missingPictures(db), QStringList()); });
}

void TestFactoryGroup::loadsWithoutWarning()
{
    // Every value is one its column accepts, every link holds: the group and its configuration load, on a
    // machine of the group's circuit, without a line of a warning or worse.
    QFETCH(QString, file);
    QFETCH(int, model);
    QFETCH(QString, modelName);
    QFETCH(int, subtype);
    QFETCH(int, circuit);
    PlainCopy const copy(file);
    QVERIFY2(copy.isValid(), qPrintable(file));
    // The copy is already deciphered, hence the false for enciphered.
    ShippedMachine machine(model, modelName, subtype, circuit, false);
    QVERIFY(machine.isReady());
    // Created after the machine is up, so log lines from building the environment and loading its
    // database are not held against the group.
    LogLineCatcher catcher;
    {
        ConfigurationGroup group(copy.path());
        QVERIFY(group.open(AbstractDatabase::MustExist));
        QVERIFY(group.load());
        // Exactly one configuration is required here, which also makes the calls to first() below
        // valid.
        QCOMPARE(group.configurationCount(), 1);
        QVERIFY(group.configurations().first()->load());
        QVERIFY(!group.configurations().first()->beverages().isEmpty());
        // No event loop runs in this test, so objects given to deleteLater() would linger. They
        // are destroyed by hand between closing the group and closing its database.
        group.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        group.database()->close();
    }
    // Looked at after the group has left its scope, so messages from closing and destruction count
    // as well.
    for (LogLevel::Level level : { LogLevel::Critical, LogLevel::Error, LogLevel::Warning }) {
        QStringList const lines = caughtMessages(catcher, level);
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    }
}

void TestFactoryGroup::restoredAndSelectedAsShipped()
{
    QFETCH(QString, file);
    QFETCH(int, model);
    QFETCH(QString, modelName);
    QFETCH(int, subtype);
    QFETCH(int, circuit);
    // Taken before anything touches the file and compared at the end of the test: restoring must
    // work on a copy and leave the factory file byte for byte as it was.
    QByteArray const shipped = fileHash(file);
    QVERIFY2(!shipped.isEmpty(), qPrintable(file));

    ShippedMachine machine(model, modelName, subtype, circuit);
    QVERIFY(machine.isReady());
    // Confirms that the machine really is the one of the row, so that a refusal further down can
    // be put down to the group.
    QCOMPARE(machine.environment()->databaseModelName(), modelName);
    QCOMPARE(int(machine.environment()->modelSubtype()), subtype);
    QCOMPARE(machine.environment()->machine()->hydraulicCircuit(), circuit);
    ConfigurationManager *manager = machine.manager();
    QVERIFY2(manager->restoreConfigurationGroupFromFactoryAndOpen(file), qPrintable(manager->lastErrorString()));
    ConfigurationGroup *group = manager->configurationGroup();
    QVERIFY(group);
    QCOMPARE(group->modelName(), modelName);
    QCOMPARE(group->configurationCount(), 1);
    QCOMPARE(int(manager->configurationModelSubType()), subtype);
    QVERIFY2(manager->setConfiguration(group->lastConfigurationId()), qPrintable(manager->lastErrorString()));
    // These compare the selected configuration with the circuit, the 230 volt supply and the
    // subtype that the ShippedMachine constructor set.
    QVERIFY(manager->isCurrentConfigurationValidForHydraulic());
    QVERIFY(manager->isCurrentConfigurationValidForPowerSupply());
    QVERIFY(manager->isCurrentConfigurationValidForModelSubtype());

    // A machine started today sells: no energy-saving band, no cleaning due; paid in euro with the changer's coins.
    Configuration *configuration = manager->configuration();
    EnergySavingSettings const *energy = configuration->machineSettings()->energySavingSettings();
    QVERIFY(!energy->enable());
    // The loader's band of a group without one: the machine on all week.
    for (TimeBandDataSettings const *state : energy->states())
        QCOMPARE(state->value(), int(EnergySavingSettings::OnMode));
    QVERIFY(configuration->cleaningSettings()->timeCleanings().isEmpty());
    // Paid with coins, not free vend.
    QVERIFY(configuration->physicalMachine()->hasCoin());
    QVERIFY(configuration->paymentSettings()->paidVend());
    // The payment row as the payment module reads it.
    PaymentSettings payment;
    QVERIFY(configuration->loader()->loadPaymentSettings(configuration->id(), &payment));
    QCOMPARE(payment.protocol(), int(Payment::GeneralProtocolMdb));
    QCOMPARE(payment.currency(), QStringLiteral("€"));
    QCOMPARE(payment.decimalPoint(), 2);
    // The tokens belong to the caller. Their values are copied out first, then the objects are
    // deleted, and the sort makes the comparison independent of load order.
    QList<Token *> const tokens = configuration->loadTokens(Token::TokenTypeCoin);
    QList<int> coins;
    for (Token const *coin : tokens)
        coins.append(coin->value());
    qDeleteAll(tokens);
    std::sort(coins.begin(), coins.end());
    // Values are in the smallest unit: with the two decimals checked above, 200 is 2.00 and 1 is
    // 0.01.
    QCOMPARE(coins, (QList<int> { 1, 2, 5, 10, 20, 50, 100, 200 }));
    StatsAuditSettings const *audit = configuration->statsAuditSettings();
    QCOMPARE(int(audit->auditProtocol()), int(AbstractAuditProtocol::AuditProtocolDdcmp));
    QCOMPARE(int(audit->evadtsMode), int(AbstractAuditProtocol::EvadtsModeSerialRS232));
    QCOMPARE(audit->baudRate, 9600);

    // Every name the catalogue shows, in every language of the configuration.
    QList<QLocale::Language> const languages = configuration->generalSettings()->languages();
    // These four must be present; the checks below run over the configuration's whole list, so a
    // further language would need its translations too.
    for (QLocale::Language language : { QLocale::English, QLocale::Italian, QLocale::German, QLocale::French })
        QVERIFY2(languages.contains(language), qPrintable(QLocale::languageToString(language)));
    // Each name goes with its string type because translate() is asked for both.
    QList<QPair<QString, TypedString::StringType>> names;
    QVERIFY(!configuration->beverages().isEmpty());
    for (Beverage const *beverage : configuration->beverages()) {
        names.append({ beverage->name(), TypedString::BeveragesNames });
        QVERIFY2(beverage->recipe(), qPrintable(beverage->name()));
        names.append({ beverage->recipe()->name(), TypedString::RecipesNames });
        QVERIFY2(beverage->startingPrice() > 0, qPrintable(beverage->name()));
        for (RecipeCustomization const *customization : beverage->customizations())
            names.append({ customization->name(), TypedString::CustomizationNames });
    }
    QVERIFY(!configuration->categoryList().isEmpty());
    for (Category const *category : configuration->categoryList()) {
        // Categories with a negative id are left out of the translation check.
        if (category->dbId() >= 0)
            names.append({ category->title(), TypedString::CategoryTitle });
    }
    QVERIFY(!configuration->cupTypes().isEmpty());
    for (CupType const *cup : configuration->cupTypes())
        names.append({ cup->name(), TypedString::CupTypeName });
    for (CanisterProduct const *product : configuration->canisterProducts())
        names.append({ product->name(), TypedString::CanisterProductsNames });
    for (Canister const *canister : configuration->canisters())
        names.append({ canister->name(), TypedString::CanisterNames });
    TranslationsManager const *translations = group->translationsManager();
    QStringList untranslated;
    // Every gap is collected before the comparison, as name/language, so a single run shows them
    // together. qAsConst keeps the loop from detaching the list.
    for (auto const &name : qAsConst(names)) {
        for (QLocale::Language language : languages) {
            if (translations->translate(name.first, language, name.second).isEmpty())
                untranslated.append(name.first + QLatin1Char('/') + QLocale::languageToString(language));
        }
    }
    QCOMPARE(untranslated, QStringList());
    // And no typed string of the group lacks a language.
    for (TypedString const *text : translations->typedStrings()) {
        for (QLocale::Language language : languages) {
            QVERIFY2(!text->getTranslation(language).isEmpty(),
                qPrintable(text->originalString() + QLatin1Char('/') + QLocale::languageToString(language)));
        }
    }

    manager->resetConfigurationGroup();
    // The group is released before the hash, so a write made on closing would be seen too.
    QCOMPARE(fileHash(file), shipped);
}

void TestFactoryGroup::otherSubtypeRefusesIt()
{
    // The standard 300 circuit's group on a machine of the standard circuit: listed, refused when restored.
    ShippedMachine machine(HardwareEnvironment::NewFenzo, QStringLiteral("newfenzo"),
        HardwareSettings::SubtypeNewFenzoStd, Machine::NewFenzoSTD);
    QVERIFY(machine.isReady());
    // The error text is read straight after the refused call and compared word for word, so the
    // refusal is known to be for the model and not, say, for an unreadable file.
    QVERIFY(!machine.manager()->restoreConfigurationGroupFromFactoryAndOpen(
        factoryFile("NewFenzo300.newfenzogroup.factory")));
    QCOMPARE(machine.manager()->lastErrorString(),
        QStringLiteral("The configuration group isn't compatible with this model"));
    QVERIFY(!machine.manager()->hasConfigurationGroup());
}

// The desktop run's root: the shipped group restored enciphered as it is, with the attached machines on, both
// positions typed as the simulated slaves, the snacks of each at their coin prices and the snack and food group
// among the displayed categories; a root staged before is left as it is.
void TestFactoryGroup::stagedForTheDesktop()
{
    QTemporaryDir root;
    // stage() is given nothing but the root, so the factory file has to lie at this relative path
    // before it is called.
    QString const factoryFolder = root.filePath(QStringLiteral("app/bin/databases/configfactory"));
    QVERIFY(QDir().mkpath(factoryFolder));
    QVERIFY(QFile::copy(factoryFile("NewFenzo.newfenzogroup.factory"),
        factoryFolder + QStringLiteral("/NewFenzo.newfenzogroup.factory")));
    FactoryGroupRoot staged;
    QString error;
    QVERIFY2(staged.stage(root.path(), &error), qPrintable(error));
    QString const stored = staged.groupFile();
    QCOMPARE(QFileInfo(stored).fileName(), QStringLiteral("NewFenzo.newfenzogroup"));
    {
        QFile file(stored);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A plain SQLite file begins with this text and a closing zero byte, 16 bytes in all; its
        // absence shows that the stored group is still enciphered.
        QVERIFY(!file.read(16).startsWith("SQLite format 3"));
    }
    QByteArray const first = fileHash(stored);
    // A new object on the same root, as a second start would use. The hash must not change, so
    // edits made on the desktop survive a restart.
    QVERIFY(FactoryGroupRoot().stage(root.path(), &error));
    QCOMPARE(fileHash(stored), first);

    ShippedMachine machine(HardwareEnvironment::NewFenzo, QStringLiteral("newfenzo"),
        HardwareSettings::SubtypeNewFenzoStd, Machine::NewFenzoSTD);
    QVERIFY(machine.isReady());
    // Names the extension under which the stored file is taken as enciphered. The setting is
    // static, and the ShippedMachine above puts the old one back.
    ConfigurationGroup::setEncryptedExtension(QStringLiteral("newfenzogroup"));
    ConfigurationGroup group;
    QVERIFY(group.open(stored, AbstractDatabase::MustExist) && group.load());
    Configuration *configuration = nullptr;
    // The configuration is found by the id that staging reported, not by position, so its place in
    // the group does not matter.
    for (Configuration *candidate : group.configurations()) {
        if (candidate->id() == staged.configurationId())
            configuration = candidate;
    }
    QVERIFY(configuration);
    QVERIFY(configuration->load());
    MultiMachines::SlaveMachinesSettings *settings = configuration->slaveMachinesSettings();
    QVERIFY(settings->isEnabled());
    QCOMPARE(settings->slaveMachineType(MultiMachines::BaseSlaveMachine::FirstSlaveMachine), 1313);
    QCOMPARE(settings->slaveMachineType(MultiMachines::BaseSlaveMachine::SecondSlaveMachine), 1314);
    QVERIFY(configuration->physicalMachine()->hasCoin());

    QStringList snacks;
    QMap<int, QList<int>> snacksOfSlave;
    for (Snack const *snack : configuration->snacks()) {
        // Its prices as "payment type/band price": a coin price in band 0.
        BeveragePrice prices = snack->prices();
        QStringList texts;
        for (int i = 0; i < prices.count(); ++i)
            texts
                << QStringLiteral("%1/%2 %3").arg(prices.paymentType(i)).arg(prices.timesBand(i)).arg(prices.price(i));
        // "Iced tea 1:13 0/0 130" reads as slave number 1, planogram id 13, then payment type 0 in
        // band 0 at a price of 130. Several prices would be joined by commas.
        snacks << QStringLiteral("%1 %2:%3 %4")
                      .arg(snack->name())
                      .arg(int(snack->slaveMachineNumber()))
                      .arg(snack->planogramId())
                      .arg(texts.join(QLatin1Char(',')));
        snacksOfSlave[int(snack->slaveMachineNumber())] << snack->dbId();
    }
    snacks.sort();
    QCOMPARE(snacks,
        (QStringList { "Cereal bar 0:11 0/0 100", "Chocolate bar 0:10 0/0 120", "Iced tea 1:13 0/0 130",
            "Mineral water 1:10 0/0 80", "Orange juice 1:12 0/0 150", "Salted crisps 0:12 0/0 110",
            "Salted peanuts 0:13 0/0 90", "Sparkling water 1:11 0/0 80" }));

    // The group on the category grid, its sub-categories holding each slave's snacks, the beverages' kept.
    QObject owner;
    QList<Category *> const categories
        = configuration->loader()->loadDisplayedBeverageCategories(configuration->id(), &owner);
    QStringList kinds;
    for (Category const *category : categories) {
        QList<int> products = category->productsId();
        std::sort(products.begin(), products.end());
        if (category->categoryType() == Category::ColdProductType) {
            // The title picks the slave: "Snacks" stands for number 0, another cold category for
            // number 1. Each must hold exactly the ids gathered above, four apiece by the expected
            // list.
            int const slave = category->title() == QLatin1String("Snacks") ? 0 : 1;
            QList<int> expected = snacksOfSlave.value(slave);
            std::sort(expected.begin(), expected.end());
            QCOMPARE(products, expected);
        }
        kinds << QStringLiteral("%1 %2").arg(category->title()).arg(int(category->categoryType()));
    }
    // Unlike the snacks, this list is not sorted, so the order of the categories on the grid is
    // checked as well.
    QCOMPARE(kinds,
        (QStringList { "Coffee 1", "Coffee with milk 1", "Chocolate and tea 1", "Snacks and drinks 4", "Snacks 2",
            "Cold drinks 2" }));
    group.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    group.database()->close();

    // Every category and product the machine shows has a drawn picture, the snack rows' included.
    PlainCopy const copy(stored);
    // The group's own connection is closed by now; the staged file is deciphered afresh, so what
    // is examined is what was stored.
    QVERIFY2(copy.isValid(), qPrintable(stored));
    copy.read([](QSqlDatabase const &db) { QCOMPARE(missingPictures(db), QStringList()); });
}

// Runs on a QCoreApplication without a display, which is enough for SQL and for QImage.
QTEST_GUILESS_MAIN(TestFactoryGroup)
#include "tst_factorygroup.moc"
