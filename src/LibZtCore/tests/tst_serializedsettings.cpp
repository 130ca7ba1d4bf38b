#include "LogCatcher.h"
#include "TestDatabase.h"

#include "configuration/SerializedSetting.h"
#include "database/AbstractDatabase.h"

#include <QJsonArray>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestSerializedSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void settingObject();
    void settingRejectsWhatIsNoObject_data();
    void settingRejectsWhatIsNoObject();
    void roundTripPerConfiguration();
    void savingWithoutConfigurationKeepsOneRow();
    void machineStyleTable();
    void bulkLoad_data();
    void bulkLoad();
    void cacheOwnership();
    void closedDatabase();
    void upgradeFlags();
    void upgradeFlagsKeepOtherKeys();

private:
    void storeRow(QString const &module, QString const &data, QVariant const &configuration);
    QStringList settingNames() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

void TestSerializedSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<TestDatabase>(m_dir->filePath(QStringLiteral("configuration.sqlite")));
    QVERIFY(m_db->run({ QStringLiteral("Create Table Modifications(precedent_version varchar(10), new_version "
                                       "varchar(10), modification varchar(255))"),
        QStringLiteral("CREATE TABLE Configuration (id_configuration INTEGER PRIMARY KEY)"),
        QStringLiteral("INSERT INTO Configuration VALUES (0), (1), (2), (3)") }));
    ZtSqlQuery query = m_db->query();
    QVERIFY(m_db->createPersistentSettingsTable(
        query, 12008, QStringLiteral("id_configuration"), QStringLiteral("Configuration")));
}

void TestSerializedSettings::cleanup()
{
    m_db.reset();
    m_dir.reset();
}

void TestSerializedSettings::storeRow(QString const &module, QString const &data, QVariant const &configuration)
{
    ZtSqlQuery query = m_db->query();
    QVERIFY(AbstractDatabase::prepareINSERTQuery(query, AbstractDatabase::TableJsonSerializedSettings,
        { QStringLiteral("module"), QStringLiteral("data"), QStringLiteral("id_configuration") },
        { module, data, configuration }));
    QVERIFY(query.exec());
}

void TestSerializedSettings::settingObject()
{
    SerializedSetting setting(QStringLiteral("Email"));
    QCOMPARE(setting.name(), QStringLiteral("Email"));
    QVERIFY(setting.isEmpty());
    QCOMPARE(setting.json(), QStringLiteral("{}"));
    QVERIFY(!setting.keyExists(QStringLiteral("a")));
    QCOMPARE(setting.value(QStringLiteral("a"), 7).toInt(), 7);
    QJsonObject other { { QStringLiteral("a"), 1 } };
    QVERIFY(!setting.keyExists(other, QStringLiteral("a"))); // emptiness is tested on the setting itself

    setting.setValue(QStringLiteral("a"), 1);
    setting.setValue(QStringLiteral("big"), 1LL << 40);
    setting.setValue(QStringLiteral("on"), true);
    setting.setValue(QStringLiteral("text"), QVariant(QStringLiteral("abc")));
    setting.setArray(QStringLiteral("list"), QJsonArray { 1, 2 });
    setting.setObject(QStringLiteral("sub"), QJsonObject { { QStringLiteral("x"), 2.5 } });
    QVERIFY(!setting.isEmpty());
    QCOMPARE(setting.json(),
        QStringLiteral("{\"a\":1,\"big\":1099511627776,\"list\":[1,2],\"on\":true,"
                       "\"sub\":{\"x\":2.5},\"text\":\"abc\"}"));
    bool ok = false;
    QCOMPARE(setting.valueInt(QStringLiteral("a"), 5, &ok), 1);
    QVERIFY(ok);
    QCOMPARE(setting.value(QStringLiteral("a")).userType(), int(QMetaType::Double));
    QCOMPARE(setting.valueInt(QStringLiteral("text"), 5), 0); // present but not a number
    QCOMPARE(setting.valueInt(QStringLiteral("missing"), 5, &ok), 5);
    QVERIFY(!ok);
    QCOMPARE(setting.array(QStringLiteral("list")).size(), 2);
    QVERIFY(setting.object(QStringLiteral("a"), &ok).isEmpty());
    QVERIFY(!ok);
    QVERIFY(setting.array(QStringLiteral("a"), &ok).isEmpty());
    QVERIFY(!ok);
    QCOMPARE(setting.object(QStringLiteral("sub"), &ok).value(QStringLiteral("x")).toDouble(), 2.5);
    QVERIFY(ok);
    QVERIFY(setting.keyExists(other, QStringLiteral("a")));

    setting.clear();
    QVERIFY(setting.isValid());
    QCOMPARE(setting.json(), QStringLiteral("{}"));
    QVERIFY(setting.setJson(QStringLiteral("{}")));
    QVERIFY(setting.isEmpty());
}

void TestSerializedSettings::settingRejectsWhatIsNoObject_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("array") << "[1,2]";
    QTest::newRow("not json") << "{\"a\":";
    QTest::newRow("empty") << "";
}

void TestSerializedSettings::settingRejectsWhatIsNoObject()
{
    QFETCH(QString, text);
    SerializedSetting setting(QStringLiteral("S"));
    QVERIFY(setting.setJson(QStringLiteral("{\"old\":1}")));
    QVERIFY(!setting.setJson(text));
    QVERIFY(!setting.isValid());
    QVERIFY(setting.isEmpty());
    QCOMPARE(setting.json(), QString());
    QCOMPARE(setting.valueInt(QStringLiteral("old"), 9), 9);
    QVERIFY(setting.setJson(QStringLiteral("{\"new\":2}")));
    QCOMPARE(setting.json(), QStringLiteral("{\"new\":2}"));
}

void TestSerializedSettings::roundTripPerConfiguration()
{
    SerializedSetting *dst = m_db->serializedSetting(QStringLiteral("DaylightSaving"));
    QVERIFY(m_db->isSerializedSettingPresent(QStringLiteral("DaylightSaving")));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Json_Persistent_Settings")), QStringList());

    dst->setValue(QStringLiteral("enabled"), true);
    QVERIFY(m_db->saveSerializedSetting(dst, 2));
    QCOMPARE(m_db->commits(), 1);
    dst->setValue(QStringLiteral("enabled"), false);
    QVERIFY(m_db->saveSerializedSetting(dst, 0));
    dst->setValue(QStringLiteral("zone"), QStringLiteral("x"));
    QVERIFY(m_db->saveSerializedSetting(dst, -1));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT module, data, id_configuration FROM Json_Persistent_Settings ORDER "
                                       "BY id_configuration")),
        (QStringList { QStringLiteral("Database:DaylightSaving|{\"enabled\":false,\"zone\":\"x\"}|NULL"),
            QStringLiteral("Database:DaylightSaving|{\"enabled\":false}|0"),
            QStringLiteral("Database:DaylightSaving|{\"enabled\":true}|2") }));

    // Saving again for the same configuration replaces its row.
    dst->setValue(QStringLiteral("enabled"), true);
    QVERIFY(m_db->saveSerializedSetting(dst, 2));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Json_Persistent_Settings")).toInt(), 3);

    SerializedSetting loaded(QStringLiteral("DaylightSaving"));
    QVERIFY(m_db->loadSerializedSetting(&loaded, 2));
    QCOMPARE(loaded.json(), QStringLiteral("{\"enabled\":true,\"zone\":\"x\"}"));
    // Configuration 0 is read from the row of no configuration.
    QVERIFY(m_db->loadSerializedSetting(&loaded, 0));
    QCOMPARE(loaded.json(), QStringLiteral("{\"enabled\":false,\"zone\":\"x\"}"));
    QVERIFY(!m_db->loadSerializedSetting(&loaded, 3));
    QCOMPARE(loaded.json(), QStringLiteral("{\"enabled\":false,\"zone\":\"x\"}"));
    QVERIFY(!m_db->loadSerializedSetting(nullptr, 2));

    QVERIFY(m_db->reloadSerializedSetting(QStringLiteral("DaylightSaving"), 2));
    QCOMPARE(m_db->findSerializedSetting(QStringLiteral("DaylightSaving")), dst);
    QVERIFY(dst->value(QStringLiteral("enabled")).toBool());

    // A stored text that is no JSON object still loads, leaving the setting invalid.
    QVERIFY(
        m_db->run({ QStringLiteral("UPDATE Json_Persistent_Settings SET data = '[1]' WHERE id_configuration = 2") }));
    QVERIFY(m_db->reloadSerializedSetting(QStringLiteral("DaylightSaving"), 2));
    QVERIFY(!dst->isValid());
    QCOMPARE(dst->valueInt(QStringLiteral("enabled"), 4), 4);
}

void TestSerializedSettings::savingWithoutConfigurationKeepsOneRow()
{
    SerializedSetting setting(QStringLiteral("Global"));
    for (int round = 1; round <= 3; ++round) {
        setting.setValue(QStringLiteral("round"), round);
        QVERIFY(m_db->saveSerializedSetting(&setting, -1));
    }
    QCOMPARE(m_db->rows(QStringLiteral("SELECT data FROM Json_Persistent_Settings")),
        QStringList { QStringLiteral("{\"round\":3}") });
    SerializedSetting loaded(QStringLiteral("Global"));
    QVERIFY(m_db->loadSerializedSetting(&loaded, -1));
    QCOMPARE(loaded.valueInt(QStringLiteral("round")), 3);
}

void TestSerializedSettings::machineStyleTable()
{
    TestDatabase machine(m_dir->filePath(QStringLiteral("machine.sqlite")));
    QVERIFY(machine.run({ QStringLiteral("Create Table Modifications(precedent_version varchar(10), new_version "
                                         "varchar(10), modification varchar(255))") }));
    ZtSqlQuery query = machine.query();
    QVERIFY(machine.createPersistentSettingsTable(query, 12008, QString(), QString()));
    QCOMPARE(machine.tableSql(AbstractDatabase::TableJsonSerializedSettings),
        QStringLiteral("CREATE TABLE 'Json_Persistent_Settings'(module Varchar(50), data Varchar(255), Primary "
                       "Key (module))"));
    QCOMPARE(machine.rows(QStringLiteral("SELECT * FROM Modifications")),
        QStringList { QStringLiteral("12007|12008|Add,Table,Json_Persistent_Settings") });

    SerializedSetting *modem = machine.serializedSetting(QStringLiteral("Modem"));
    modem->setValue(QStringLiteral("apn"), QStringLiteral("web"));
    QVERIFY(machine.saveSerializedSetting(modem, -1));
    modem->setValue(QStringLiteral("apn"), QStringLiteral("internet"));
    QVERIFY(machine.saveSerializedSetting(modem, -1));
    QCOMPARE(machine.rows(QStringLiteral("SELECT * FROM Json_Persistent_Settings")),
        QStringList { QStringLiteral("Database:Modem|{\"apn\":\"internet\"}") });
    QVERIFY(machine.loadSerializedSettings(-1));
    QCOMPARE(machine.findSerializedSetting(QStringLiteral("Modem"))->value(QStringLiteral("apn")).toString(),
        QStringLiteral("internet"));
}

void TestSerializedSettings::bulkLoad_data()
{
    QTest::addColumn<int>("configuration");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("configuration 3 and rows of none") << 3 << QStringList { "Reboot", "Email", "Email", "Extra" };
    QTest::newRow("every row") << -1 << QStringList { "Reboot", "Email", "Email", "Other", "Extra" };
    QTest::newRow("unknown configuration") << 2 << QStringList { "Reboot", "Email", "Extra" };
}

QStringList TestSerializedSettings::settingNames() const
{
    QStringList names;
    QList<SerializedSetting *> const settings = m_db->findChildren<SerializedSetting *>();
    for (SerializedSetting *setting : settings)
        names.append(setting->name());
    return names;
}

void TestSerializedSettings::bulkLoad()
{
    QFETCH(int, configuration);
    QFETCH(QStringList, names);
    storeRow(QStringLiteral("Database:Reboot"), QStringLiteral("{\"at\":3}"), QVariant());
    storeRow(QStringLiteral("Database:Email:extra:parts"), QStringLiteral("{\"to\":\"none\"}"), QVariant());
    storeRow(QStringLiteral("Database:Email"), QStringLiteral("{\"to\":\"three\"}"), 3);
    storeRow(QStringLiteral("Database:Other"), QStringLiteral("{}"), 1);
    storeRow(QStringLiteral("DatabaseX:Extra"), QStringLiteral("{}"), QVariant()); // prefix letters only
    storeRow(QStringLiteral("Statistics:Counters"), QStringLiteral("{}"), QVariant());
    storeRow(QStringLiteral("Database"), QStringLiteral("{}"), QVariant()); // no name
    storeRow(AbstractDatabase::SSDBUpgrade, QStringLiteral("{\"appliedUpdates\":[]}"), QVariant());

    QVERIFY(m_db->loadSerializedSettings(configuration));
    QCOMPARE(settingNames(), names);
    // With two settings of one name, the first row delivered is found.
    QCOMPARE(m_db->findSerializedSetting(QStringLiteral("Email"))->value(QStringLiteral("to")).toString(),
        QStringLiteral("none"));
    QVERIFY(!m_db->isSerializedSettingPresent(AbstractDatabase::SSDBUpgrade));

    // The upgrade flags are neither cached nor touched by clearing the cache.
    m_db->clearSerializedSettings();
    QCOMPARE(settingNames(), QStringList());
    ZtSqlQuery query = m_db->query();
    QCOMPARE(AbstractDatabase::loadUpdateList(query), QStringList());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Json_Persistent_Settings WHERE module = "
                                         "'DBUpgradeFlags'"))
                 .toInt(),
        1);
}

void TestSerializedSettings::cacheOwnership()
{
    storeRow(QStringLiteral("Database:Reboot"), QStringLiteral("{}"), QVariant());
    QPointer<SerializedSetting> onDemand = m_db->serializedSetting(QStringLiteral("OnDemand"));
    QVERIFY(onDemand->parent() == nullptr);
    QVERIFY(m_db->loadSerializedSettings(-1));
    QVERIFY(onDemand.isNull()); // a bulk load replaces the cache
    QPointer<SerializedSetting> loaded = m_db->findSerializedSetting(QStringLiteral("Reboot"));
    QCOMPARE(loaded->parent(), m_db.get());

    QObject owner;
    QList<SerializedSetting *> const taken = m_db->_loadSerializedSettings(&owner, -1);
    QCOMPARE(taken.size(), 1);
    QCOMPARE(taken.first()->parent(), &owner);

    QPointer<SerializedSetting> again = m_db->serializedSetting(QStringLiteral("Again"));
    m_db.reset();
    QVERIFY(loaded.isNull());
    QVERIFY(again.isNull());
}

void TestSerializedSettings::closedDatabase()
{
    LogCatcher log;
    SerializedSetting setting(QStringLiteral("S"));
    m_db->close();
    QVERIFY(!m_db->saveSerializedSetting(&setting, 1));
    QVERIFY(!m_db->loadSerializedSetting(&setting, 1));
    QVERIFY(m_db->_loadSerializedSettings(nullptr, 1).isEmpty());
    QVERIFY(m_db->loadSerializedSettings(1));
    QCOMPARE(log.count(QStringLiteral(" NOT ready!"), LogLevel::Warning), 4);
    QVERIFY(log.contains(
        QStringLiteral("bool AbstractDatabase::saveSerializedSetting(const SerializedSetting*, int)  NOT ready!")));
    QVERIFY(log.contains(QStringLiteral(
        "QList<SerializedSetting*> AbstractDatabase::_loadSerializedSettings(QObject*, int)  NOT ready!")));
}

void TestSerializedSettings::upgradeFlags()
{
    LogCatcher log;
    ZtSqlQuery query = m_db->query();
    QCOMPARE(AbstractDatabase::loadUpdateList(query), QStringList());
    QCOMPARE(AbstractDatabase::lastUnRevertableUpdate(query), -1);
    QVERIFY(!AbstractDatabase::isUpdateApplied(query, 12104));

    QVERIFY(AbstractDatabase::flagUpdateAsApplied(query, 12104));
    QVERIFY(AbstractDatabase::flagUpdateAsApplied(query, QStringLiteral("rename_step")));
    QVERIFY(log.contains(QStringLiteral("Flagging update  \"12104\"  as applied"), LogLevel::Info));
    QVERIFY(AbstractDatabase::isUpdateApplied(query, 12104));
    QVERIFY(AbstractDatabase::isUpdateApplied(query, QStringLiteral("12104")));

    QVERIFY(!AbstractDatabase::flagUpdateAsApplied(query, 12104));
    QVERIFY(log.contains(QStringLiteral("static bool AbstractDatabase::flagUpdateAsApplied(ZtSqlQuery&, QString) : "
                                        "Trying to flag as applied an already flagged as applied update version"),
        LogLevel::Error));
    QCOMPARE(AbstractDatabase::loadUpdateList(query), (QStringList { "12104", "rename_step" }));

    QVERIFY(AbstractDatabase::setlastUnrevertableUpdate(query, 13002));
    QCOMPARE(AbstractDatabase::lastUnRevertableUpdate(query), 13002);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT module, data, id_configuration FROM Json_Persistent_Settings")),
        QStringList { QStringLiteral("DBUpgradeFlags|{\"appliedUpdates\":[\"12104\",\"rename_step\"],"
                                     "\"lastUnrevertableUpdate\":13002}|NULL") });
}

void TestSerializedSettings::upgradeFlagsKeepOtherKeys()
{
    storeRow(AbstractDatabase::SSDBUpgrade, QStringLiteral("{\"appliedUpdates\":[\"1\",2,\"3\"],\"mine\":true}"),
        QVariant());
    ZtSqlQuery query = m_db->query();
    // An element that is not a string reads as an empty string.
    QCOMPARE(AbstractDatabase::loadUpdateList(query), (QStringList { "1", "", "3" }));
    QVERIFY(AbstractDatabase::saveUpdateList(query, { QStringLiteral("4") }));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT data FROM Json_Persistent_Settings")).toString(),
        QStringLiteral("{\"appliedUpdates\":[\"4\"],\"mine\":true}"));

    // Without the table, nothing can be read or written.
    QVERIFY(m_db->run({ QStringLiteral("DROP TABLE Json_Persistent_Settings") }));
    QCOMPARE(AbstractDatabase::lastUnRevertableUpdate(query), -1);
    QVERIFY(!AbstractDatabase::saveUpdateList(query, { QStringLiteral("4") }));
}

QTEST_GUILESS_MAIN(TestSerializedSettings)
#include "tst_serializedsettings.moc"
