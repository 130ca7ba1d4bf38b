/*
 * Tests the object that stands for one configuration group file, from opening it to exporting it.
 * The group files are built by ConfigurationGroupFixture in a temporary folder that lasts for one
 * test; a group has to be opened before it can be loaded, and loading creates the Configuration
 * objects it owns. Replaced objects are deleted later through the event loop, so tests on lifetime
 * hold QPointers and deliver the deferred deletions by hand. The export tests also need an active
 * configuration, which names the customization file, and the real tar program.
 */
#include "ActiveConfigurationFixture.h"
#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"

#include "LogNode.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "envvar/EnvVars.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedConfig;

// The handle of one group file: opening and loading plain and enciphered files, the configurations as objects,
// signature comparison, backup and copy, and the transport file.
class TestConfigurationGroup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before everything else, and init and cleanup around each
    // test, for a test with data around each row. The remaining slots are the tests.
    void initTestCase();
    void init();
    void cleanup();

    void newGroupDefaults();
    void publishedOrder();
    void settersEmitOnChange_data();
    void settersEmitOnChange();
    void openRefusesMissingFile();
    void load_data();
    void load();
    void loadFailures();
    void configurationsById();
    void reloadKeepsListedObjects();
    void loadConfigurationsReplacesObjects();
    void signatureComparison_data();
    void signatureComparison();
    void backupAndCopy();
    void transportFile();
    void transportFileRefusedNames_data();
    void transportFileRefusedNames();
    void transportFileOverwrite();
    void transportFileWithoutCustomization();

private:
    // Builds a group file in the temporary folder and returns the path of its plain or enciphered
    // form.
    QString buildGroup(QString const &name, bool enciphered = false);
    static CoreEnvironmentOptions realPrograms();
    // The members of an archive, sorted; unpacked into a folder as well when one is named.
    static QStringList archiveMembers(QString const &archive, QString const &unpackInto = QString());

    // Recreated by init and deleted by cleanup, so tests may use the same file names without
    // meeting each other's files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Obtains the log node once, before the first test sets up a LogCatcher.
void TestConfigurationGroup::initTestCase() { LogNode::instance(); }

// Sets the same starting point as cleanup does, so the first test does not depend on values the
// process started with. If the folder cannot be made, Qt Test skips the test itself.
void TestConfigurationGroup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    EncryptedConfig.set(false);
    ConfigurationGroup::setEncryptedExtension(QStringLiteral("confGroup"));
}

void TestConfigurationGroup::cleanup()
{
    // The suffix is process-wide.
    ConfigurationGroup::setEncryptedExtension(QStringLiteral("confGroup"));
    // The encryption switch also outlives a test; load() turns it on for its enciphered row.
    EncryptedConfig.set(false);
    // Deletes the folder and its files. The groups are local to the test functions, so they are
    // already gone by now.
    m_dir.reset();
}

// A build error is printed as a warning and the path is returned all the same, so the message
// appears in the test output next to the failure that follows from it.
QString TestConfigurationGroup::buildGroup(QString const &name, bool enciphered)
{
    QString error;
    ConfigurationGroupFixture::Files const files
        = ConfigurationGroupFixture().build(m_dir->path(), name, enciphered, &error);
    if (!error.isEmpty())
        qWarning() << error;
    return enciphered ? files.enciphered : files.plain;
}

CoreEnvironmentOptions TestConfigurationGroup::realPrograms()
{
    // The archive is made by the real tar program.
    CoreEnvironmentOptions options;
    options.recordPrograms = false;
    return options;
}

// Asks tar for the member names. Both -tf and -xvf print one name per line, so a single parser
// serves listing and unpacking. Sorting makes the result independent of the order in the archive.
QStringList TestConfigurationGroup::archiveMembers(QString const &archive, QString const &unpackInto)
{
    QProcess tar;
    if (unpackInto.isEmpty())
        tar.start(QStringLiteral("tar"), { QStringLiteral("-tf"), archive });
    else
        tar.start(QStringLiteral("tar"), { QStringLiteral("-xvf"), archive, QStringLiteral("-C"), unpackInto });
    // Also reached when tar cannot be started or does not end in time. The marker is an ordinary
    // list entry, so a test can expect it, as transportFileRefusedNames does for a file that is
    // not an archive.
    if (!tar.waitForFinished() || tar.exitCode() != 0)
        return { QStringLiteral("tar failed") };
    QStringList members = QString::fromUtf8(tar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    members.sort();
    return members;
}

// A group made from a path alone has its names at once, although no such file exists; everything
// that would come from the database stays at -1, empty or 0.
void TestConfigurationGroup::newGroupDefaults()
{
    ConfigurationGroup group(m_dir->filePath(QStringLiteral("Cafe.sqlite")));
    QCOMPARE(group.softwareVersion(), -1);
    QCOMPARE(group.softwareVersionString(), QString());
    QCOMPARE(group.lastConfigurationId(), -1);
    QCOMPARE(group.connectivityId(), QString());
    QCOMPARE(group.configurationCount(), 0);
    QCOMPARE(group.fileName(), QStringLiteral("Cafe.sqlite"));
    QCOMPARE(group.fileBaseName(), QStringLiteral("Cafe"));
    // The path is expected in absolute form. "Cafe.sqlite" is the file name and "Cafe" the base
    // name without the suffix.
    QCOMPARE(group.filePath(), QDir(m_dir->path()).absoluteFilePath(QStringLiteral("Cafe.sqlite")));
    QCOMPARE(ConfigurationGroup::OldEncryptedFileSuffix, QStringLiteral("confGroup"));
    QCOMPARE(ConfigurationGroup::UnencryptedFileSuffix, QStringLiteral("sqlite"));
}

// Pins down the names and the order of what the class shows to the meta-object system. Adding,
// removing or moving a property, signal or public slot fails here until the lists are adapted.
void TestConfigurationGroup::publishedOrder()
{
    QMetaObject const &meta = ConfigurationGroup::staticMetaObject;
    QStringList properties;
    // propertyOffset() and methodOffset() skip what is inherited from QObject, so only members
    // declared by the class itself are compared.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        properties << QString::fromLatin1(meta.property(i).name());
    QCOMPARE(properties,
        QStringList({ "label", "fileName", "fileBaseName", "filePath", "description", "softwareVersion",
            "softwareVersionString", "configurationCount", "configurations", "ztSignature", "modelName",
            "lastConfigurationName", "lastConfigurationId", "translationsManager" }));
    // The trailing underscore is needed because signals and slots are macros in Qt.
    QStringList signals_;
    QStringList slots_;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        QMetaMethod const method = meta.method(i);
        if (method.methodType() == QMetaMethod::Signal)
            signals_ << QString::fromLatin1(method.name());
        else if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public)
            slots_ << QString::fromLatin1(method.methodSignature());
    }
    // The connectivity id has a change signal here but no entry among the properties above.
    QCOMPARE(signals_,
        QStringList({ "labelChanged", "descriptionChanged", "softwareVersionChanged", "softwareVersionStringChanged",
            "configurationListChanged", "ztSignatureChanged", "modelNameChanged", "lastConfigurationNameChanged",
            "lastConfigurationIdChanged", "lastConnectivityIdChanged" }));
    // Slots are compared with their signature, which Qt stores normalized: constant references
    // appear as plain QString. Slots that are not public are left out by the loop.
    QCOMPARE(slots_, QStringList({ "isZtSignatureIdentical(QString)" }));
}

// The number picks a case in the switch of settersEmitOnChange, and the name is the one signal
// that case may emit. Both have to be kept in step when a setter is added.
void TestConfigurationGroup::settersEmitOnChange_data()
{
    QTest::addColumn<int>("setter");
    QTest::addColumn<QString>("signal");
    QTest::newRow("label") << 0 << "labelChanged";
    QTest::newRow("description") << 1 << "descriptionChanged";
    QTest::newRow("signature") << 2 << "ztSignatureChanged";
    QTest::newRow("model name") << 3 << "modelNameChanged";
    QTest::newRow("software version") << 4 << "softwareVersionChanged";
    QTest::newRow("software version text") << 5 << "softwareVersionStringChanged";
    QTest::newRow("last configuration name") << 6 << "lastConfigurationNameChanged";
    QTest::newRow("last configuration id") << 7 << "lastConfigurationIdChanged";
    QTest::newRow("connectivity id") << 8 << "lastConnectivityIdChanged";
}

// Proves for one setter per row that it emits its own signal on a change, stays silent when the
// value is the same, and sets off no other signal.
void TestConfigurationGroup::settersEmitOnChange()
{
    QFETCH(int, setter);
    QFETCH(QString, signal);
    ConfigurationGroup group;
    // Turns one number into whatever the setter takes: the number itself or its text. So 5 and 6
    // work for each row, and neither equals a default of -1 or an empty string.
    auto set = [&group, setter](int value) {
        QString const text = QString::number(value);
        switch (setter) {
        case 0:
            group.setLabel(text);
            break;
        case 1:
            group.setDescription(text);
            break;
        case 2:
            group.setZtSignature(text);
            break;
        case 3:
            group.setModelName(text);
            break;
        case 4:
            group.setSoftwareVersion(value);
            break;
        case 5:
            group.setSoftwareVersionString(text);
            break;
        case 6:
            group.setLastConfigurationName(text);
            break;
        case 7:
            group.setLastConfigurationId(value);
            break;
        // Takes the remaining row, number 8, the connectivity id.
        default:
            group.setConnectivityId(text);
            break;
        }
    };
    QMetaObject const &meta = ConfigurationGroup::staticMetaObject;
    QSignalSpy *spy = nullptr;
    // A spy cannot be copied, so the vector holds pointers. This also keeps the raw pointer in spy
    // valid while the vector grows.
    std::vector<std::unique_ptr<QSignalSpy>> all;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        QMetaMethod const method = meta.method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        // Spies on every signal of the class, found through the meta-object, so a signal added
        // later is watched without a change here.
        all.push_back(std::make_unique<QSignalSpy>(&group, method));
        if (QString::fromLatin1(method.name()) == signal)
            spy = all.back().get();
    }
    // Stays null if the row names a signal that the class does not have.
    QVERIFY(spy);
    set(5);
    set(5);
    // Two calls with 5 count as one change; the call with 6 makes it two.
    QCOMPARE(spy->count(), 1);
    set(6);
    QCOMPARE(spy->count(), 2);
    for (auto const &other : all) {
        if (other.get() != spy)
            QCOMPARE(other->count(), 0);
    }
}

// MustExist has to fail with its own error code, one log line and no side effect on the disk.
void TestConfigurationGroup::openRefusesMissingFile()
{
    QString const missing = m_dir->filePath(QStringLiteral("missing.sqlite"));
    ConfigurationGroup group(missing);
    LogCatcher log;
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    QVERIFY(!group.open(AbstractDatabase::MustExist, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::FileMissingError);
    QCOMPARE(log.count(QStringLiteral(": File path not set or file doesnt exists:"), LogLevel::Error), 1);
    QVERIFY(log.contains(QStringLiteral("\"%1\"").arg(group.filePath())));
    // SQLite creates a missing file when it opens one, so the group has to refuse before it gets
    // that far.
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(!group.database()->dbConst().isOpen());
}

void TestConfigurationGroup::load_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

void TestConfigurationGroup::load()
{
    QFETCH(bool, enciphered);
    QString const file = buildGroup(QStringLiteral("Cafe"), enciphered);
    QVERIFY(!file.isEmpty());
    // The switch must match the form of the file before open() is called; it is set for each row,
    // and cleanup turns it off again.
    EncryptedConfig.set(enciphered);

    ConfigurationGroup group;
    QVERIFY(group.open(file, AbstractDatabase::MustExist));
    // Connected after open(), so the single signal belongs to load().
    QSignalSpy listed(&group, &ConfigurationGroup::configurationListChanged);
    QVERIFY(group.load());
    // Its default members are the values the file was built with, as buildGroup uses a default
    // fixture too.
    ConfigurationGroupFixture const fixture;
    QCOMPARE(group.label(), fixture.label);
    QCOMPARE(group.description(), fixture.description);
    QCOMPARE(group.ztSignature(), fixture.signature);
    QCOMPARE(group.modelName(), fixture.modelName);
    QCOMPARE(group.softwareVersion(), dbenv::coreVersion());
    QCOMPARE(group.softwareVersionString(), dbenv::coreVersionText());
    // The last configuration is the second one, so this cannot pass by simply taking the first
    // entry of the list.
    QCOMPARE(group.lastConfigurationId(), int(ConfigurationGroupFixture::SecondConfigurationId));
    QCOMPARE(group.lastConfigurationName(), QStringLiteral("Evening"));
    QCOMPARE(listed.count(), 1);

    QCOMPARE(group.configurationCount(), 2);
    QList<int> ids;
    for (Configuration *configuration : group.configurations()) {
        ids << configuration->id();
        // The group is the QObject parent and so owns its configurations; callers only borrow the
        // pointers.
        QCOMPARE(configuration->parent(), &group);
        QCOMPARE(configuration->group(), &group);
        // Loading a group lists its configurations but does not load them.
        QVERIFY(!configuration->isLoaded());
    }
    QCOMPARE(ids, ConfigurationGroupFixture::configurationIds());
    QCOMPARE(group.configuration(ConfigurationGroupFixture::FirstConfigurationId)->label(), QStringLiteral("Morning"));
    QCOMPARE(group.configurationsQml().size(), 2);
    QCOMPARE(group.property("configurationCount").toInt(), 2);
}

// Goes through three states in which reading must fail: the file is missing, the file exists but
// was never opened, and the database was closed after a successful load. Each has its own warning.
void TestConfigurationGroup::loadFailures()
{
    ConfigurationGroup missing(m_dir->filePath(QStringLiteral("missing.sqlite")));
    {
        // The catcher lives only in this block, so its count cannot include lines from the cases
        // that follow.
        LogCatcher log;
        QVERIFY(!missing.load());
        QCOMPARE(log.count(QStringLiteral(": Invalid configuration group"), LogLevel::Warning), 1);
    }

    ConfigurationGroup closed(buildGroup(QStringLiteral("Closed")));
    {
        LogCatcher log;
        QVERIFY(!closed.load());
        QCOMPARE(log.count(QStringLiteral(": Database is not opened"), LogLevel::Warning), 1);
        QCOMPARE(closed.configurationCount(), 0);
    }

    // A closed database leaves the listed configurations as they are.
    ConfigurationGroup group;
    QVERIFY(group.open(buildGroup(QStringLiteral("Open")), AbstractDatabase::MustExist));
    QVERIFY(group.load());
    // A copy of the pointers, not of the objects: the later comparison proves that the very same
    // objects are still listed.
    QList<Configuration *> const before = group.configurations();
    QVERIFY(group.database()->close());
    QSignalSpy listed(&group, &ConfigurationGroup::configurationListChanged);
    LogCatcher log;
    QVERIFY(!group.loadConfigurations());
    QCOMPARE(log.count(QStringLiteral("Cannot read configuration, group invalid or not opened"), LogLevel::Warning), 1);
    QCOMPARE(group.configurations(), before);
    QCOMPARE(listed.count(), 0);
}

// Contrasts two lookups. configurationExists() answers quietly for known and unknown ids, while
// configuration() returns null for an unknown id and logs one warning that names it.
void TestConfigurationGroup::configurationsById()
{
    ConfigurationGroup group;
    QVERIFY(group.open(buildGroup(QStringLiteral("Ids")), AbstractDatabase::MustExist));
    QVERIFY(group.load());
    LogCatcher log;
    QCOMPARE(group.configuration(ConfigurationGroupFixture::SecondConfigurationId)->id(),
        int(ConfigurationGroupFixture::SecondConfigurationId));
    QVERIFY(group.configurationExists(ConfigurationGroupFixture::FirstConfigurationId));
    QCOMPARE(log.lines.size(), 0);

    QVERIFY(!group.configurationExists(99));
    QCOMPARE(log.lines.size(), 0);
    QCOMPARE(group.configuration(99), nullptr);
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(log.lines.first().level, LogLevel::Warning);
    QVERIFY(log.lines.first().message.contains(
        QStringLiteral("no configuration id 99 in the selected configuration group")));
}

void TestConfigurationGroup::reloadKeepsListedObjects()
{
    QString const file = buildGroup(QStringLiteral("Reload"));
    ConfigurationGroup group;
    QVERIFY(group.open(file, AbstractDatabase::MustExist));
    QVERIFY(group.load());
    // A QPointer turns null when its object is destroyed, so the list shows whether the reload
    // deleted anything without touching freed memory.
    QList<QPointer<Configuration>> listed;
    for (Configuration *configuration : group.configurations())
        listed << configuration;

    // The row is added behind the group's back over its own open connection, so the group learns
    // of it only by reloading.
    QSqlQuery insert(group.database()->db());
    QVERIFY2(insert.exec(QStringLiteral(
                 "INSERT INTO Configuration (id_configuration, label, description) VALUES (40, 'Night', 'Late')")),
        qPrintable(insert.lastError().text()));
    QSignalSpy changed(&group, &ConfigurationGroup::configurationListChanged);
    QVERIFY(group.reloadConfigurations());
    // deleteLater() takes effect only when such events are delivered, and no event loop runs in
    // the test. Without this line a deletion requested by the reload would go unnoticed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(group.configurationCount(), 3);
    QVERIFY(listed.at(0) && listed.at(1));
    // The known configurations keep both their object and their place; the new one with id 40
    // follows at the end.
    QCOMPARE(group.configurations().at(0), listed.at(0).data());
    QCOMPARE(group.configurations().at(1), listed.at(1).data());
    QCOMPARE(group.configurations().at(2)->id(), 40);
    QCOMPARE(group.configurations().at(2)->label(), QStringLiteral("Night"));

    // Nothing new: nothing added, nothing replaced.
    QVERIFY(group.reloadConfigurations());
    QCOMPARE(group.configurationCount(), 3);
}

// Unlike reloadConfigurations(), loadConfigurations() makes new objects for all entries. Pointers
// taken from the list earlier stay usable only until the deferred deletion is delivered.
void TestConfigurationGroup::loadConfigurationsReplacesObjects()
{
    ConfigurationGroup group;
    QVERIFY(group.open(buildGroup(QStringLiteral("Replace")), AbstractDatabase::MustExist));
    QVERIFY(group.load());
    QPointer<Configuration> const first = group.configurations().first();
    QVERIFY(group.loadConfigurations());
    // Deferred: still alive during the current event.
    QVERIFY(first);
    // The old object is no longer listed while it is still alive, so the list and the lifetime
    // have to be checked separately.
    QVERIFY(!group.configurations().contains(first.data()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QCOMPARE(group.configurationCount(), 2);

    QPointer<Configuration> const second = group.configurations().last();
    group.close();
    QCOMPARE(group.configurationCount(), 0);
    // close() empties the list and schedules the objects for deletion but leaves the database
    // open; closing that is a separate call on database().
    QVERIFY(group.database()->dbConst().isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!second);
}

void TestConfigurationGroup::signatureComparison_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("identical");
    // Two empty signatures count as equal, and the comparison is sensitive to case.
    QTest::newRow("both empty") << QString() << QString() << true;
    QTest::newRow("equal") << "ZT-1"
                           << "ZT-1" << true;
    QTest::newRow("case differs") << "USA"
                                  << "usa" << false;
    QTest::newRow("one empty") << "USA" << QString() << false;
}

// Writes the row's signature into a real group file and compares it with a group that has no file
// of its own, only a signature set in memory.
void TestConfigurationGroup::signatureComparison()
{
    QFETCH(QString, own);
    QFETCH(QString, other);
    QFETCH(bool, identical);
    QString const otherFile = buildGroup(QStringLiteral("Other"));
    ConfigurationGroupInfo info = ConfigurationGroupDatabase::loadInformationFromDatabase(otherFile);
    info.ztSignature = other;
    QVERIFY(ConfigurationGroupDatabase::saveInformationFromDatabase(otherFile, info));

    ConfigurationGroup group;
    group.setZtSignature(own);
    QCOMPARE(group.isZtSignatureIdentical(otherFile), identical);
    // The other file is read, never opened as a group.
    QVERIFY(!group.database()->dbConst().isOpen());
}

// Checks the naming of backups and copies, and that neither replaces a file that is already there
// in the cases tried.
void TestConfigurationGroup::backupAndCopy()
{
    QString const file = buildGroup(QStringLiteral("Cafe"));
    ConfigurationGroup group;
    QVERIFY(group.open(file, AbstractDatabase::MustExist));
    QDir backups(m_dir->filePath(QStringLiteral("backups")));
    QVERIFY(backups.mkpath(QStringLiteral(".")));
    QVERIFY(group.backup(backups.path()));
    QStringList const names = backups.entryList(QDir::Files);
    QCOMPARE(names.size(), 1);
    // The name is built from the base name, the date with hyphens, the time with underscores, and
    // the original suffix followed by .backup.
    QVERIFY2(
        QRegularExpression(QStringLiteral("^Cafe_backup_\\d{4}-\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.sqlite\\.backup$"))
            .match(names.first())
            .hasMatch(),
        qPrintable(names.first()));

    // An existing destination is kept; each copy takes the next numbered name.
    QString const destination = m_dir->filePath(QStringLiteral("Copy.sqlite"));
    // copy() returns the path it really wrote, which may differ from the one asked for:
    // Copy.sqlite first, then Copy1.sqlite and Copy2.sqlite. Callers have to go on with the
    // returned path.
    QCOMPARE(ConfigurationGroup::copy(file, destination), destination);
    QCOMPARE(ConfigurationGroup::copy(file, destination), m_dir->filePath(QStringLiteral("Copy1.sqlite")));
    QCOMPARE(ConfigurationGroup::copy(file, destination), m_dir->filePath(QStringLiteral("Copy2.sqlite")));
    QCOMPARE(ConfigurationGroupDatabase::loadInformationFromDatabase(m_dir->filePath(QStringLiteral("Copy2.sqlite")))
                 .ztSignature,
        ConfigurationGroupFixture().signature);

    LogCatcher log;
    // A missing source is reported by an empty path and a single warning.
    QCOMPARE(ConfigurationGroup::copy(m_dir->filePath(QStringLiteral("none.sqlite")), destination), QString());
    QCOMPARE(log.count(QStringLiteral(": Failed to copy database"), LogLevel::Warning), 1);
}

// Exports a group together with its customization file, then unpacks the archive and deciphers the
// database in it to prove that both arrive intact.
void TestConfigurationGroup::transportFile()
{
    ActiveConfigurationFixture active(realPrograms());
    QVERIFY(active.isReady());
    // A suffix other than the default shows that the target and the database member both take the
    // current setting. cleanup() restores it.
    ConfigurationGroup::setEncryptedExtension(QStringLiteral("newfenzogroup"));
    QVERIFY(QDir().mkpath(path->customizationFolderPath()));
    // The file name is added without a separator, so customizationFolderPath() has to end in a
    // slash.
    QFile customization(path->customizationFolderPath() + QStringLiteral("custom.json"));
    QVERIFY(customization.open(QIODevice::WriteOnly));
    customization.write("{\"colour\":\"brown\"}");
    customization.close();
    // The export takes the customization file from the active configuration, not from the group
    // being exported.
    active.configuration()->generalSettings()->setCustomizationFile(QStringLiteral("custom.json"));

    ConfigurationGroup group;
    QVERIFY(group.open(buildGroup(QStringLiteral("Cafe")), AbstractDatabase::MustExist));
    QDir exports(m_dir->filePath(QStringLiteral("stick")));
    QVERIFY(exports.mkpath(QStringLiteral(".")));
    // Starts out filled, to prove that a successful export clears the caller's message.
    QString error = QStringLiteral("stale");
    // The folder is passed with a closing slash, and the name with its plain suffix, which the
    // export replaces. The last argument says whether an existing target may be overwritten.
    QVERIFY2(group.exportGroup(exports.path() + QLatin1Char('/'), QStringLiteral("Cafe.sqlite"), &error, false),
        qPrintable(error));
    QCOMPARE(error, QString());
    QCOMPARE(exports.entryList(QDir::Files), QStringList({ "Cafe.newfenzogroup" }));

    QString const target = exports.filePath(QStringLiteral("Cafe.newfenzogroup"));
    QDir unpacked(m_dir->filePath(QStringLiteral("unpacked")));
    QVERIFY(unpacked.mkpath(QStringLiteral(".")));
    // The archive and the database inside it have the same name, so unpacking needs a folder of
    // its own or it would write over the archive.
    QCOMPARE(archiveMembers(target, unpacked.path()),
        QStringList({ "Cafe.newfenzogroup", "share/customizations/custom.json" }));
    QCOMPARE(readTextFile(unpacked.filePath(QStringLiteral("share/customizations/custom.json"))),
        QStringLiteral("{\"colour\":\"brown\"}"));
    // The database member is the group, enciphered under the group-file key.
    QString const plain = m_dir->filePath(QStringLiteral("deciphered.sqlite"));
    // The label can be read only if the member was deciphered correctly, so this checks the key as
    // well as the content.
    QVERIFY(ConfigurationManager::decryptConfigurationGroup(
        unpacked.filePath(QStringLiteral("Cafe.newfenzogroup")), plain));
    QCOMPARE(ConfigurationGroupDatabase::loadInformationFromDatabase(plain).label, ConfigurationGroupFixture().label);
}

// Names that are not a plain file in the customization folder itself. The last row has no slash,
// so looking for separators alone would not refuse it.
void TestConfigurationGroup::transportFileRefusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("climbing") << "../init.ini";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("in a folder") << "webui/custom.json";
    QTest::newRow("parent") << "..";
}

// A refused name makes the whole export fail with a message, instead of leaving out the
// customization file.
void TestConfigurationGroup::transportFileRefusedNames()
{
    QFETCH(QString, name);
    ActiveConfigurationFixture active(realPrograms());
    QVERIFY(active.isReady());
    active.configuration()->generalSettings()->setCustomizationFile(name);
    ConfigurationGroup group;
    QVERIFY(group.open(buildGroup(QStringLiteral("Cafe")), AbstractDatabase::MustExist));
    QDir exports(m_dir->filePath(QStringLiteral("stick")));
    QVERIFY(exports.mkpath(QStringLiteral(".")));
    QString error;
    QVERIFY(!group.exportGroup(exports.path() + QLatin1Char('/'), QStringLiteral("Cafe.sqlite"), &error, false));
    QVERIFY(!error.isEmpty());
    // The enciphered group stays at the target; no archive is left.
    QCOMPARE(exports.entryList(QDir::Files), QStringList({ "Cafe.confGroup" }));
    // tar cannot read the remaining file, which shows that it is the enciphered database and not a
    // half-finished archive.
    QCOMPARE(archiveMembers(exports.filePath(QStringLiteral("Cafe.confGroup"))), QStringList({ "tar failed" }));
}

// Exports twice onto an existing target: the first time without leave to overwrite, which must
// keep it unchanged, the second time with it.
void TestConfigurationGroup::transportFileOverwrite()
{
    ActiveConfigurationFixture active(realPrograms());
    QVERIFY(active.isReady());
    QVERIFY(QDir().mkpath(path->customizationFolderPath()));
    QFile customization(path->customizationFolderPath() + QStringLiteral("c.json"));
    QVERIFY(customization.open(QIODevice::WriteOnly));
    // The customization file stays empty; its existence is enough for it to become a member.
    customization.close();
    active.configuration()->generalSettings()->setCustomizationFile(QStringLiteral("c.json"));
    ConfigurationGroup group;
    QVERIFY(group.open(buildGroup(QStringLiteral("Cafe")), AbstractDatabase::MustExist));
    QString const folder = m_dir->path() + QLatin1Char('/');
    QFile existing(folder + QStringLiteral("Cafe.confGroup"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    // Known content, so that the check after the refused export can tell whether the target was
    // touched.
    existing.write("old");
    existing.close();

    QString error;
    QVERIFY(!group.exportGroup(folder, QStringLiteral("Cafe.sqlite"), &error, false));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readTextFile(folder + QStringLiteral("Cafe.confGroup")), QStringLiteral("old"));
    QVERIFY(group.exportGroup(folder, QStringLiteral("Cafe.sqlite"), &error, true));
    QCOMPARE(archiveMembers(folder + QStringLiteral("Cafe.confGroup")),
        QStringList({ "Cafe.confGroup", "share/customizations/c.json" }));
}

// An empty customization name is no error: the result is still a tar archive, with the database as
// its single member.
void TestConfigurationGroup::transportFileWithoutCustomization()
{
    ActiveConfigurationFixture active(realPrograms());
    QVERIFY(active.isReady());
    active.configuration()->generalSettings()->setCustomizationFile(QString());
    ConfigurationGroup group;
    QVERIFY(group.open(buildGroup(QStringLiteral("Cafe")), AbstractDatabase::MustExist));
    QString const folder = m_dir->path() + QLatin1Char('/');
    QString error;
    QVERIFY2(group.exportGroup(folder, QStringLiteral("Cafe.sqlite"), &error, false), qPrintable(error));
    QCOMPARE(archiveMembers(folder + QStringLiteral("Cafe.confGroup")), QStringList({ "Cafe.confGroup" }));
}

// The console form of the test main is enough, but it still creates the QCoreApplication that the
// posted deletions rely on.
QTEST_GUILESS_MAIN(TestConfigurationGroup)
#include "tst_configurationgroup.moc"
