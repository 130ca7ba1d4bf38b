/*
 * Builds a small configuration database in the layout of release 1.46, has the upgrader open a
 * copy of it, and compares the resulting tables, flags and log lines with fixed expectations. The
 * template is written once before the first test, and a test works on its own copy, optionally
 * altered by extra SQL, so changes do not leak between tests. Pictures and translations that the
 * upgrade reads from disk must be in place, and edition switches set, before the copy is opened.
 * Failure cases check that the file is left unchanged, and the last test stops the chain early to
 * compare it with a file built directly for a later release.
 */
#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "OlderConfigurationGroup.h"
#include "RawFile.h"
#include "TestDatabase.h"
#include "UpgradeTestCase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "configurationupgrader/SchemaComparison.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using zttools::envvar::EnvVars::ModelNewFenzoTossani;
using zttools::envvar::EnvVars::ModelVeltaMiravelTossani;

namespace {

int const First = 3; // configurations whose ids are neither consecutive nor their positions
int const Second = 8;

// An insert statement that gives every NOT NULL column without a default a 0, unless the values name it.
QString row(QString const &table, QMap<QString, QString> const &values)
{
    return OlderConfigurationGroup::insertRow(OlderConfigurationGroup::Release146, table, values);
}

// The same row n times.
QStringList times(int n, QString const &text) { return QVector<QString>(n, text).toList(); }

// Stores one configuration's product filters the old way, as a JSON text in a settings row found
// by its module name. The 1.49 step turns these entries into rows of Product_Filter. The JSON goes
// through sqlQuoted because it becomes a literal inside the insert statement.
QString filterSetting(int configuration, QString const &json)
{
    return row(QStringLiteral("Json_Persistent_Settings"),
        { { QStringLiteral("module"), sqlQuoted(QStringLiteral("Database:ProductFilterSettings")) },
            { QStringLiteral("data"), sqlQuoted(json) },
            { QStringLiteral("id_configuration"), QString::number(configuration) } });
}

// Creates the missing parent folders first, since QImage::save does not. The caller names the
// format, so the content does not depend on the file's extension.
bool writePicture(QString const &path, QColor const &color, char const *format)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A new QImage holds uninitialised pixels, so the fill is needed to give the file a defined
    // content.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, format);
}

// A file that cannot be opened gives empty bytes, so a comparison with a stored picture fails in
// the test that makes it.
QByteArray pictureBytes(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Files last written by release 1.46 open and end with the 1.56 schema; the data that steps 1.47 to 1.56
// carry over, and the failures that leave the file as it was.
class TestConfigurationUpgrade146 : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, but init and cleanup around each test function and again
    // around each row of its data table. A function ending in _data fills the table for the
    // function of the same name without the suffix.
    void initTestCase();
    void init();
    void cleanup();

    void upgradesToDefinition_data();
    void upgradesToDefinition();
    void secondOpeningChangesNothing();
    void stepData();
    void productFilters();
    void editionBanners();
    void editionTranslationsFileRequired_data();
    void editionTranslationsFileRequired();
    void creditsAndEnergySaving_data();
    void creditsAndEnergySaving();
    void failureLeavesFileAsItWas_data();
    void failureLeavesFileAsItWas();
    void upgradesOnWorkerThread();
    void laterReleaseAsChainLeftIt_data();
    void laterReleaseAsChainLeftIt();

private:
    QString writeFile(QString const &name, QStringList const &extra = {});
    QStringList baseRows() const;
    void writeInstallation(bool withTranslations = true);

    // Must live as long as the test object: the folder is deleted with this member, and later
    // tests still copy the template from it.
    QTemporaryDir m_templateDir;
    QString m_template; // the file of release 1.46 with the rows of every test, written once
    // This and the images path are read again in init for each test. Files are joined to this one
    // with a leading slash but to the images path without, so the latter must already end in a
    // separator.
    QString m_resources;
    QString m_images;
};

// Writing the template here keeps the cost of building the whole 1.46 schema to one time. A
// failure stops the run before any test copies a file that is not there.
void TestConfigurationUpgrade146::initTestCase()
{
    LogNode::instance();
    QVERIFY(m_templateDir.isValid());
    m_template = m_templateDir.filePath(QStringLiteral("release146.sqlite"));
    QString error;
    QVERIFY2(OlderConfigurationGroup::write(m_template, OlderConfigurationGroup::Release146, baseRows(), &error),
        qPrintable(error));
}

void TestConfigurationUpgrade146::init()
{
    // Has to come before the two paths are read, so that they reflect whatever is set up for the
    // test about to run.
    setUpFunction();
    m_resources = Path::instance()->databaseResourcesPath();
    m_images = Path::instance()->imagesFolderPath();
}

void TestConfigurationUpgrade146::cleanup() { tearDownFunction(); }

// The rows are chosen so that a value carried over, replaced or mixed up between configurations
// shows in the results. For example, the two credit limits, 5000 and 700, differ from each other
// and from the 3000 that the new columns must hold.
QStringList TestConfigurationUpgrade146::baseRows() const
{
    // Values are placed in the SQL as they stand: numbers are bare, while texts carry their own
    // single quotes inside the C++ string.
    auto const n = [](int value) { return QString::number(value); };
    QString const configuration = QStringLiteral("Configuration");
    QString const general = QStringLiteral("General_Settings");
    QString const payment = QStringLiteral("Payment_Settings");
    QString const machine = QStringLiteral("Machine_Settings");
    // The four media rows cover a singular video folder, a plural one that is already right, a
    // singular image folder, and a singular name that is not the leading folder. They are inserted
    // with ids 4, 2, 3, 1, so that insertion order and id order differ.
    QString const media = QStringLiteral("Playlist_Media");
    // Configurations come first, followed by the rows that refer to their ids. The filter entries
    // at the end mix good pictures with a missing file, a path ending in two dots, a link, a name
    // with a space and an entry with only a name. They also mix set positions with 0 and absent
    // ones. The expected values in productFilters depend on this exact order and content.
    return {
        row(configuration, { { "id_configuration", n(First) }, { "label", "'first'" }, { "description", "'one'" } }),
        row(configuration, { { "id_configuration", n(Second) }, { "label", "'second'" }, { "description", "'two'" } }),
        row(general, { { "id_settings", "5" }, { "id_configuration", n(First) }, { "enable_orbix", "1" },
                         { "show_beverages_price", "0" } }),
        row(general, { { "id_settings", "9" }, { "id_configuration", n(Second) }, { "enable_orbix", "0" },
                         { "show_beverages_price", "0" } }),
        row(payment, { { "id_configuration", n(First) }, { "maximumCredit", "5000" }, { "maximumChange", "100" } }),
        row(payment, { { "id_configuration", n(Second) }, { "maximumCredit", "700" }, { "maximumChange", "200" } }),
        row(machine, { { "id_configuration", n(First) } }),
        row(machine, { { "id_configuration", n(Second) } }),
        row(QStringLiteral("Product_Category"), { { "product_category_id", "1" } }),
        row(QStringLiteral("Product_Category"), { { "product_category_id", "2" } }),
        row(QStringLiteral("Playlist"), { { "id_playlist", "1" } }),
        row(media, { { "id_playlist_media", "4" }, { "id_playlist", "1" }, { "source", "'defaultVideo/a.mp4'" } }),
        row(media, { { "id_playlist_media", "2" }, { "id_playlist", "1" }, { "source", "'defaultVideos/b.mp4'" } }),
        row(media, { { "id_playlist_media", "3" }, { "id_playlist", "1" }, { "source", "'defaultImage/c.png'" } }),
        row(media, { { "id_playlist_media", "1" }, { "id_playlist", "1" }, { "source", "'usb/defaultVideo/d.mp4'" } }),
        row(QStringLiteral("Lights"), {}),
        row(QStringLiteral("Energy_Saving_Settings"), { { "limit_of_selections_self_learning_mode", "4" } }),
        row(QStringLiteral("Typed_Strings"), { { "id_typed_strings", "1" }, { "typed_strings", "'old coin'" },
                                                 { "string_type", "21" } }),
        row(QStringLiteral("Typed_Strings"), { { "id_typed_strings", "2" }, { "typed_strings", "'kept'" },
                                                 { "string_type", "5" } }),
        filterSetting(First,
            QStringLiteral("{\"ProductFilters\":["
                           "{\"name\":\"Hot\",\"image\":\"qrc:/images/filters/hot.png\",\"position\":2,\"property\":1,"
                           "\"is_available\":false,\"displayed\":false},"
                           "{\"name\":\"Missing\",\"image\":\"file:///images/missing.png\",\"position\":0,\"property\":7},"
                           "{\"name\":\"Dots\",\"image\":\"qrc:/images/..\",\"position\":0,\"property\":3},"
                           "{\"name\":\"Cold\",\"image\":\"images/cold.jpg\",\"position\":4,\"property\":2}]}")),
        filterSetting(Second,
            QStringLiteral("{\"ProductFilters\":["
                           "{\"name\":\"Linked\",\"image\":\"link.png\",\"position\":0,\"property\":5},"
                           "{\"name\":\"Bare\"},"
                           "{\"name\":\"Spaced\",\"image\":\"bad name.png\",\"position\":7,\"property\":6}]}")),
    };
}

// The extra statements run on the copy while it still has the 1.46 layout, after the base rows are
// in. They can therefore add rows, alter columns or plant obstacles. An empty path means that the
// copy or a statement failed, which the callers check with isEmpty.
QString TestConfigurationUpgrade146::writeFile(QString const &name, QStringList const &extra)
{
    return copy(m_template, name, extra);
}

// Puts on disk what the steps look up by path: pictures for the filters, banners and logo, and the
// banner translations. Call it before opening the file. The QVERIFY macros return from this helper
// alone, so the calling test goes on after a failure here, which is still recorded.
void TestConfigurationUpgrade146::writeInstallation(bool withTranslations)
{
    QVERIFY(writePicture(m_resources + QStringLiteral("/14901/hot.png"), Qt::red, "PNG"));
    // Also creates the images folder, which the link below needs.
    QVERIFY(writePicture(m_images + QStringLiteral("cold.jpg"), Qt::blue, "JPEG"));
    QVERIFY(writePicture(m_dir->filePath(QStringLiteral("outside.png")), Qt::green, "PNG"));
    // The link's target is a real PNG outside the images folder. The filter pointing to it must
    // still end up without a picture, so it is the link that is refused and not the content.
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("outside.png")), m_images + QStringLiteral("link.png")));
    // A readable picture whose name contains a space: its filter is expected to be kept, but
    // without the image.
    QVERIFY(writePicture(m_images + QStringLiteral("bad name.png"), Qt::green, "PNG"));
    for (char const *file : { "banner_capsule_1_3.jpg", "banner_capsule_2_3.jpg", "banner_capsule_3_3.jpg" })
        QVERIFY(writePicture(m_resources + QStringLiteral("/15107/") + QLatin1String(file), Qt::yellow, "JPEG"));
    QVERIFY(writePicture(m_resources + QStringLiteral("/15107/banner_grani_1_1.png"), Qt::cyan, "PNG"));
    QVERIFY(writePicture(m_resources + QStringLiteral("/15114/Caps.png"), Qt::magenta, "PNG"));
    // The banner pictures above have already created the 15107 folder, so a caller that leaves out
    // the translations can put its own file or folder there.
    if (!withTranslations)
        return;
    QFile file(m_resources + QStringLiteral("/15107/BannerProviderTranslations.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The outer key is the English text and the inner keys are languages. Only one of the eight
    // banner texts has an entry, and Greek stands for a language without an id of its own. The
    // space after the escaped bytes matters: a hex digit directly behind them would be read as
    // part of the escape.
    file.write(QString::fromUtf8("{\"Fresh coffee in every cup\":{\"Italian_it_IT\":\"Caff\xc3\xa8 fresco\","
                                 "\"Greek_el_GR\":\"Kafes\",\"German_de_DE\":\"Frischer Kaffee\"}}")
                   .toUtf8());
}

void TestConfigurationUpgrade146::upgradesToDefinition_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<bool>("edition");
    QTest::newRow("plain") << false << false;
    QTest::newRow("enciphered") << true << false;
    QTest::newRow("plain, edition") << false << true;
}

void TestConfigurationUpgrade146::upgradesToDefinition()
{
    QFETCH(bool, enciphered);
    QFETCH(bool, edition);
    writeInstallation();
    // Set in both directions, so that the rows without the edition do not depend on what the
    // environment held before.
    ModelNewFenzoTossani.set(edition);
    QString const plain = writeFile(QStringLiteral("group"));
    QVERIFY(!plain.isEmpty());
    openToDefinition(plain, enciphered);
    // A failed check inside openToDefinition returns only from that helper. Without this test the
    // function would go on to query a file that did not reach the definition.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(rows(plain, QStringLiteral("SELECT Value FROM Infos WHERE Name = 'Version'")), QStringList({ "15612" }));

    // The chain's flags; the edition ones only with a switch on, "12701" only with the squeeze limit.
    QStringList expected = ConfigurationSchema::updateIds();
    // The template has the squeeze limit column under its newer name, so this update has nothing
    // to do here.
    expected.removeAll(QStringLiteral("12701"));
    if (!edition) {
        for (char const *id : { "15107", "15109", "15112", "15114" })
            expected.removeAll(QLatin1String(id));
    }
    // Compared without sorting, so the flags must also be in the order in which the schema lists
    // its updates.
    QCOMPARE(flaggedIds(plain), expected);

    // The journal of the recorded changes: one row per added column or created table.
    QStringList const journal = rows(plain, QStringLiteral("SELECT * FROM Modifications ORDER BY rowid"));
    // 50 added columns and one dropped, nine created tables; the unrecorded changes of 15605 and 15611 absent.
    QCOMPARE(journal.filter(QStringLiteral(",Column,")).size(), 51);
    QCOMPARE(journal.filter(QStringLiteral(",Table,")).size(), 9);
    // 51 column entries and 9 table entries make 60, so this also proves that the journal holds no
    // entry of another kind.
    QCOMPARE(journal.size(), 60);
    // QStringList::contains matches a whole entry, so the version before the change, 14800, is
    // checked as well. The anyContains checks below look for a part of an entry.
    QVERIFY(journal.contains(QStringLiteral("14800|14801|Add,Column,Payment_Settings,tavloEnabled")));
    QVERIFY(journal.contains(QStringLiteral("14900|14901|Add,Table,Product_Filter")));
    QVERIFY(anyContains(journal, QStringLiteral("|15602|Drop,Column,Preparation_Step,preparation_step_type")));
    QVERIFY(!anyContains(journal, QStringLiteral("maximumCashCredit")));
    QVERIFY(!anyContains(journal, QStringLiteral("limit_of_selection")));
}

void TestConfigurationUpgrade146::secondOpeningChangesNothing()
{
    writeInstallation();
    QString const plain = writeFile(QStringLiteral("twice"));
    QVERIFY(open(plain));
    // The dump is the whole database as SQL text, both schema and rows, so a change in any table
    // shows in the comparison.
    QStringList const once = sqliteCli(plain, QStringLiteral(".dump"));
    // Created after the first opening, whose flagging lines would otherwise be counted.
    LogCatcher log;
    QVERIFY(open(plain));
    QCOMPARE(log.count(QStringLiteral("Flagging update"), LogLevel::Info), 0);
    QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), once);
}

void TestConfigurationUpgrade146::stepData()
{
    writeInstallation();
    QString const plain = writeFile(QStringLiteral("data"));
    LogCatcher log;
    QVERIFY(open(plain));

    // 1.47 and 1.56 names, byte for byte.
    QCOMPARE(rows(plain, QStringLiteral("SELECT language_id, typed_strings_translation FROM Typed_Strings_Translations "
                                        "JOIN Typed_Strings USING (id_typed_strings) WHERE typed_strings = 'No Cup Choice' "
                                        "ORDER BY Typed_Strings_Translations.rowid")),
        QStringList({ "14|Bikainik Ez", "24|Sense Got", "29|Uden Kupp", "31|No Cup", "36|Ei Lasi", "37|Sans Goblet",
            "42|Ohne Becher", "51|Engin Glas", "58|Senza Bicchiere", "85|Ingen Glass", "91|Sem Vidro",
            QString::fromUtf8("96|\xd0\x9d\xd0\xb5\xd1\x82 \xd0\xa1\xd1\x82\xd0\xb5\xd0\xba\xd0\xbb\xd0\xb0"),
            "111|Sin Vaso", "114|Ingen Glass" }));
    // The old type 21 row is gone and three new ones stand in its place, while the type 5 row
    // named kept survives next to the added texts. The left join keeps that row in the result
    // although it has no translation, which shows as NULL.
    QCOMPARE(rows(plain, QStringLiteral("SELECT typed_strings, string_type, group_concat(language_id || '=' || "
                                        "typed_strings_translation, ',') FROM Typed_Strings LEFT JOIN "
                                        "Typed_Strings_Translations USING (id_typed_strings) WHERE string_type IN (5, 21) "
                                        "AND typed_strings NOT IN ('No Cup Choice') GROUP BY id_typed_strings ORDER BY "
                                        "id_typed_strings")),
        QStringList({ "kept|5|NULL", "Instant powder strength|5|31=Instant powder strength",
            "CupPreselectionMachineCup|5|31=Machine cup,58=Tazza della macchina", "coin|21|31=coin,58=coin",
            "cashless1|21|31=cashless1,58=cashless1", "cashless2|21|31=cashless2,58=cashless2",
            "No Stirrer Choice|5|31=Stirrer,58=Paletta", "Stirrer|5|58=Paletta" }));

    // Remote-service rows from the general settings.
    QCOMPARE(rows(plain, QStringLiteral("SELECT * FROM Orbix_Settings ORDER BY id_settings")),
        QStringList({ "5|1|0|0|0", "9|0|0|0|0" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT count(*) FROM Dadd_Settings")), QStringList({ "0" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT title, data FROM UserManual_QRCodes")), times(4, QStringLiteral("|")));
    // The old maximumChange values 100 and 200 both become 2000, and the old limits 5000 and 700
    // do not reach the new credit columns. Both configurations must end up alike, which is why one
    // expected row is repeated.
    QCOMPARE(rows(plain, QStringLiteral("SELECT tavloEnabled, receipt_qrcode_show_time, cashless_default_price_list, "
                                        "cashless_update_price_list, remote_sel_cashless1, maximumChange, coinTubeLevelD, "
                                        "coinTubeLevelF, maximumCashCredit, maximumCashlessCredit FROM Payment_Settings "
                                        "ORDER BY id_configuration")),
        times(2, QStringLiteral("0|5|0|1|0|2000|1|1|3000|3000")));
    QCOMPARE(rows(plain, QStringLiteral("SELECT speaker_volume, installation_in_quote, capsule_type FROM Machine_Settings")),
        times(2, QStringLiteral("-1|0|0")));
    // The template stores 0 for show_beverages_price in both configurations, so the 1 here shows
    // that the upgrade overwrites existing rows and does not just set a default.
    QCOMPARE(rows(plain, QStringLiteral("SELECT show_beverages_price, tossani_filters_button_displayed FROM "
                                        "General_Settings")),
        times(2, QStringLiteral("1|1")));
    QCOMPARE(rows(plain, QStringLiteral("SELECT uvc_light_state FROM Lights")), QStringList({ "0" }));
    // No edition switch is set in this test, so the new category columns must keep their defaults
    // and Banner_Model must stay empty. editionBanners covers the other case.
    QCOMPARE(rows(plain, QStringLiteral("SELECT banner_type, banner_redirect_id, logo FROM Product_Category")),
        times(2, QStringLiteral("0|NULL|NULL")));
    QCOMPARE(rows(plain, QStringLiteral("SELECT count(*) FROM Banner_Model")), QStringList({ "0" }));

    // Media folders: singular leading folders renamed, one Info line per row.
    QCOMPARE(rows(plain, QStringLiteral("SELECT id_playlist_media, source FROM Playlist_Media ORDER BY 1")),
        QStringList({ "1|usb/defaultVideo/d.mp4", "2|defaultVideos/b.mp4", "3|defaultImages/c.png",
            "4|defaultVideos/a.mp4" }));
    QStringList paths;
    // The rows are visited in id order, 1 to 4, and the line gives the path after the change. Rows
    // whose path stays the same are reported too.
    for (QString const &message : caughtMessages(log, LogLevel::Info).filter(QStringLiteral("Update path for ")))
        paths.append(message.trimmed());
    QCOMPARE(paths,
        QStringList({ "Update path for usb/defaultVideo/d.mp4", "Update path for defaultVideos/b.mp4",
            "Update path for defaultImages/c.png", "Update path for defaultVideos/a.mp4" }));
}

void TestConfigurationUpgrade146::productFilters()
{
    writeInstallation();
    QString const plain = writeFile(QStringLiteral("filters"));
    LogCatcher log;
    QVERIFY(open(plain));
    // A position of 0 or none is replaced by a free number, the later entry getting the lower one.
    // In configuration 3, positions 2 and 4 are taken, so Dots gets 1 and Missing gets 3. In
    // configuration 8, Bare gets 1 and Linked 2, while Spaced keeps 7. An absent availability or
    // display flag counts as 1, an absent property as 0.
    QCOMPARE(rows(plain, QStringLiteral("SELECT id_configuration, name, is_available, displayed, position, property, "
                                        "image IS NOT NULL FROM Product_Filter ORDER BY id")),
        QStringList({ "3|Hot|0|0|2|1|1", "3|Missing|1|1|3|7|0", "3|Dots|1|1|1|3|0", "3|Cold|1|1|4|2|1",
            "8|Linked|1|1|2|5|0", "8|Bare|1|1|1|0|0", "8|Spaced|1|1|7|6|0" }));
    // The image column holds the file's bytes as Base64 text, unchanged. The folder part of the
    // old address is dropped: the qrc address of hot.png leads to the 14901 resource folder, and
    // images/cold.jpg to the images folder.
    QCOMPARE(rows(plain, QStringLiteral("SELECT image FROM Product_Filter WHERE name = 'Hot'")),
        QStringList({ QString::fromLatin1(pictureBytes(m_resources + QStringLiteral("/14901/hot.png")).toBase64()) }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT image FROM Product_Filter WHERE name = 'Cold'")),
        QStringList({ QString::fromLatin1(pictureBytes(m_images + QStringLiteral("cold.jpg")).toBase64()) }));
    // The missing, refused, linked and absent pictures are each reported.
    QCOMPARE(log.count(QStringLiteral("Failed to copy product image at url"), LogLevel::Error), 5);
}

void TestConfigurationUpgrade146::editionBanners()
{
    writeInstallation();
    ModelVeltaMiravelTossani.set(true);
    // The third category has an id other than 1 and 2, to show that only those two are given a
    // role.
    QString const plain = writeFile(QStringLiteral("banners"),
        { row(QStringLiteral("Product_Category"), { { "product_category_id", "4" } }) });
    LogCatcher log;
    QVERIFY(open(plain));
    // Each configuration gets two banner models, one with three entities and one with a single
    // entity. With two texts per entity this makes 4 x 2 = 8 texts per configuration and 16 in
    // all, 8 of them distinct, as the next check counts.
    QCOMPARE(rows(plain, QStringLiteral("SELECT id_configuration, banner_conf, count(id_entity) FROM Banner_Model JOIN "
                                        "Banner_Entity USING (id_banner_model) GROUP BY id_banner_model ORDER BY 1, 2")),
        QStringList({ "3|1|3", "3|2|1", "8|1|3", "8|2|1" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT count(*), count(DISTINCT text) FROM Banner_TextField")),
        QStringList({ "16|8" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT DISTINCT color, bold, align_h_center, font_family_name FROM "
                                        "Banner_TextField")),
        QStringList({ "#003859|1|1|TOSSANItxt" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT font_size, text_width, position_x, position_y FROM Banner_TextField "
                                        "JOIN Banner_Entity USING (id_entity) JOIN Banner_Model USING (id_banner_model) "
                                        "WHERE id_configuration = 8 ORDER BY id_text_field")),
        QStringList({ "36|475|25|70", "30|530|0|108", "36|475|25|70", "30|510|0|108", "36|500|25|70", "30|555|0|108",
            "36|425|120|76", "30|530|75|150" }));
    // Entity 4 is the last one of configuration 3, after the three capsule banners, and so the one
    // with the grani picture.
    QCOMPARE(rows(plain, QStringLiteral("SELECT image FROM Banner_Entity WHERE id_entity = 4")),
        QStringList({ QString::fromLatin1(pictureBytes(m_resources + QStringLiteral("/15107/banner_grani_1_1.png")).toBase64()) }));
    // The eight texts once; the one with an entry carries its translations, an unknown language as 0.
    QCOMPARE(rows(plain, QStringLiteral("SELECT count(*) FROM Typed_Strings WHERE string_type IN (22, 23)")),
        QStringList({ "8" }));
    QCOMPARE(rows(plain, QStringLiteral("SELECT language_id, typed_strings_translation FROM Typed_Strings_Translations "
                                        "JOIN Typed_Strings USING (id_typed_strings) WHERE typed_strings = "
                                        "'Fresh coffee in every cup' ORDER BY language_id")),
        QStringList({ "0|Kafes", "42|Frischer Kaffee", QString::fromUtf8("58|Caff\xc3\xa8 fresco") }));
    // Eight texts less the one with an entry in the file leaves seven reports. A text without
    // translations is logged as an error but does not stop the upgrade, unlike a translations file
    // that cannot be used.
    QCOMPARE(log.count(QStringLiteral("No translations for: "), LogLevel::Error), 7);
    QVERIFY(log.contains(QStringLiteral("ConfigurationUpgrader::upgradeDatabaseTo151(ZtSqlQuery&)::<lambda(const "
                                        "QString&)> No translations for: Choose your capsule and enjoy")));
    // Category roles and the logo.
    QCOMPARE(rows(plain, QStringLiteral("SELECT product_category_id, banner_type, banner_redirect_id, logo IS NOT NULL "
                                        "FROM Product_Category ORDER BY 1")),
        QStringList({ "1|1|NULL|1", "2|2|1|0", "4|0|NULL|0" }));
}

void TestConfigurationUpgrade146::editionTranslationsFileRequired_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file; "dir": a folder in its place
    QTest::addColumn<QString>("line");
    QTest::newRow("missing") << QByteArray() << "Missing dedicated translations file! ";
    QTest::newRow("unreadable") << QByteArray("dir") << "Could not open translations file! ";
    QTest::newRow("invalid") << QByteArray("{\"a\": ") << "JSON Validation error: ";
}

void TestConfigurationUpgrade146::editionTranslationsFileRequired()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, line);
    writeInstallation(false);
    QString const file = m_resources + QStringLiteral("/15107/BannerProviderTranslations.json");
    if (content == "dir") {
        // A folder with the file's name exists but cannot be opened for reading, which tells this
        // case apart from the missing file.
        QVERIFY(QDir().mkpath(file));
    } else if (!content.isEmpty()) {
        // The block closes the file, and so flushes it, before the upgrade reads it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    ModelNewFenzoTossani.set(true);
    QString const plain = writeFile(QStringLiteral("notranslations"));
    QStringList const before = sqliteCli(plain, QStringLiteral(".dump"));
    LogCatcher log;
    QVERIFY(!open(plain));
    QVERIFY(log.contains(QStringLiteral("bool ConfigurationUpgrader::upgradeDatabaseTo151(ZtSqlQuery&) ") + line,
        LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("Failed to upgrade database to 1.51"), LogLevel::Error));
    // The chain must stop at the step that failed: 1.52 is not even tried.
    QVERIFY(!log.contains(QStringLiteral("Failed to upgrade database to 1.52")));
    // Steps 1.47 to 1.50 had already succeeded by then, so an equal dump shows that their changes
    // are undone along with those of 1.51.
    QCOMPARE(sqliteCli(plain, QStringLiteral(".dump")), before);
}

void TestConfigurationUpgrade146::creditsAndEnergySaving_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("credits");
    QTest::addColumn<QString>("energy");
    // Without the new columns in the file, the upgrade adds them with 3000 each. Where they are
    // there already, the next row expects their own values, 1200 and 1300, to be kept, and the fan
    // switch to stay on.
    QTest::newRow("as 1.46 left them") << QStringList() << "3000|3000" << "0|4";
    QTest::newRow("columns there already")
        << QStringList({ "ALTER TABLE Payment_Settings ADD COLUMN maximumCashCredit INTEGER DEFAULT 1200",
               "ALTER TABLE Payment_Settings ADD COLUMN maximumCashlessCredit INTEGER DEFAULT 1300",
               "ALTER TABLE Energy_Saving_Settings ADD COLUMN Switch_off_the_fan BOOLEAN DEFAULT FALSE",
               "UPDATE Energy_Saving_Settings SET Switch_off_the_fan = 1" })
        << "1200|1300" << "1|4";
    // With the column renamed, the limit of 4 sits under a name that the upgrade does not carry
    // over. The new column is therefore expected to hold 6 and not 4.
    QTest::newRow("old selection limit")
        << QStringList({ "ALTER TABLE Energy_Saving_Settings RENAME COLUMN limit_of_selections_self_learning_mode TO "
                         "limit_of_selection_mode" })
        << "3000|3000" << "0|6";
}

void TestConfigurationUpgrade146::creditsAndEnergySaving()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, credits);
    QFETCH(QString, energy);
    writeInstallation();
    QString const plain = writeFile(QStringLiteral("credits"), changes);
    QVERIFY(!plain.isEmpty());
    QVERIFY(open(plain));
    QCOMPARE(rows(plain, QStringLiteral("SELECT maximumCashCredit, maximumCashlessCredit FROM Payment_Settings")),
        times(2, credits));
    // The fan column may hold NULL in a row that was there before the column was added; coalesce
    // makes this count as off.
    QCOMPARE(rows(plain, QStringLiteral("SELECT coalesce(Switch_off_the_fan, 0), limit_of_selections_self_learning_mode "
                                        "FROM Energy_Saving_Settings")),
        QStringList({ energy }));
    // table_info gives lines of the form number|name|type, so the bars match a full column name:
    // the old single limit must be gone.
    QVERIFY(!rows(plain, QStringLiteral("PRAGMA table_info(Payment_Settings)")).filter(QStringLiteral("|maximumCredit|")).size());
}

// Each obstacle makes one particular step fail. A trigger aborts a single insert or update in the
// middle of a step, while a table of the same name blocks the step that wants to create it.
void TestConfigurationUpgrade146::failureLeavesFileAsItWas_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("enciphered");
    QString const trigger = QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Language 96 is the twelfth of the fourteen translations of its text, so eleven rows have
    // been written when the step fails.
    QTest::newRow("1.47 translation") << trigger.arg("INSERT ON Typed_Strings_Translations WHEN NEW.language_id = 96")
                                      << "1.47" << false;
    QTest::newRow("1.49 table in the way, enciphered") << "CREATE TABLE Product_Filter (x)" << "1.49" << true;
    // An enciphered file is deciphered without its triggers: tables stand in the way there.
    QTest::newRow("1.51 table in the way, enciphered") << "CREATE TABLE Loyalty_Settings (x)" << "1.51" << true;
    // Row 3 is one whose folder has to be renamed, and this is the last release step, so nearly
    // the whole chain has to be undone.
    QTest::newRow("1.56 media path") << trigger.arg("UPDATE ON Playlist_Media WHEN NEW.id_playlist_media = 3") << "1.56"
                                     << false;
}

void TestConfigurationUpgrade146::failureLeavesFileAsItWas()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, step);
    QFETCH(bool, enciphered);
    writeInstallation();
    QString const plain = writeFile(QStringLiteral("failing"), { obstacle });
    QVERIFY(!plain.isEmpty());
    openFailsLeavingFile(plain, step, enciphered);
}

// Qt allows a database connection to be used only in the thread that created it. Opening from
// another thread therefore checks that the upgrade does not depend on a connection made in the
// main thread.
void TestConfigurationUpgrade146::upgradesOnWorkerThread()
{
    writeInstallation();
    QString const plain = writeFile(QStringLiteral("worker"));
    bool opened = false;
    std::unique_ptr<QThread> worker(QThread::create([this, &plain, &opened] { opened = open(plain); }));
    worker->start();
    // The flag is written by the worker and read here without a lock, which is sound because a
    // successful wait means that the thread has finished.
    QVERIFY(worker->wait(60000));
    QVERIFY(opened);
    QCOMPARE(ConfigurationGroupFixture::differencesFromDefinition(plain), QStringList());
    // Of the seven filters in the template, only Hot and Cold have a usable picture.
    QCOMPARE(rows(plain, QStringLiteral("SELECT count(*), count(image) FROM Product_Filter")), QStringList({ "7|2" }));
}

void TestConfigurationUpgrade146::laterReleaseAsChainLeftIt_data()
{
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("step");
    QTest::newRow("1.54") << int(OlderConfigurationGroup::Release154) << "1.54";
    QTest::newRow("1.55") << int(OlderConfigurationGroup::Release155) << "1.55";
}

// The older-file builder's file of a later release holds what the chain leaves on a 1.46 file when it stops after
// that release's step (the columns it appends aside), and opens to the definition.
void TestConfigurationUpgrade146::laterReleaseAsChainLeftIt()
{
    QFETCH(int, release);
    QFETCH(QString, step);
    writeInstallation();
    QString const chained = writeFile(QStringLiteral("chained"));
    QVERIFY(!chained.isEmpty());
    QList<ConfigurationUpgrader::Step> steps;
    // Collects the steps up to and including the named one. If no step had that name, the list
    // would hold the whole chain and the check on its last entry would fail.
    for (ConfigurationUpgrader::Step const &candidate : ConfigurationUpgrader::steps()) {
        steps.append(candidate);
        if (candidate.name == step)
            break;
    }
    QCOMPARE(steps.last().name, step);
    SchemaComparison::Schema expected;
    {
        // Runs the shortened chain directly on the file instead of opening it the usual way, which
        // would carry on to the newest release. The block keeps the connection open only until the
        // schema is read.
        TestDatabase raw(chained);
        ZtSqlQuery query = raw.query();
        QVERIFY(ConfigurationUpgrader::runSteps(query, OlderConfigurationGroup::Release146, steps));
        bool read = false;
        expected = SchemaComparison::read(raw.db(), &read);
        QVERIFY(read);
    }

    QString error;
    QString const written = m_dir->filePath(QStringLiteral("written.sqlite"));
    QVERIFY2(OlderConfigurationGroup::write(written, release, baseRows(), &error), qPrintable(error));
    SchemaComparison::Schema found;
    {
        TestDatabase raw(written);
        bool read = false;
        found = SchemaComparison::read(raw.db(), &read);
        QVERIFY(read);
    }
    QStringList differences;
    for (SchemaComparison::Difference const &difference : SchemaComparison::compare(expected, found)) {
        // Added columns stand at the end of a table in the upgraded file but may stand elsewhere
        // in the one built directly. Any other difference counts.
        if (difference.kind != SchemaComparison::ColumnPosition)
            differences.append(difference.text());
    }
    QCOMPARE(differences, QStringList());
    QStringList chainFlags = flaggedIds(chained);
    QStringList writtenFlags = flaggedIds(written);
    // Both lists are sorted because only the set of flags has to agree here, not the order in
    // which they were recorded.
    chainFlags.sort();
    writtenFlags.sort();
    QCOMPARE(writtenFlags, chainFlags);
    // The release constants are the version numbers themselves, so the stored version can be
    // compared with the number directly.
    QCOMPARE(rows(written, QStringLiteral("SELECT Value FROM Infos WHERE Name = 'Version'")),
        QStringList({ QString::number(release) }));

    openToDefinition(written, false);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(rows(written, QStringLiteral("SELECT Value FROM Infos WHERE Name = 'Version'")), QStringList({ "15612" }));
}

// The tests need no window system: QImage works without a GUI application object. The moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestConfigurationUpgrade146)
#include "tst_configurationupgrade146.moc"
