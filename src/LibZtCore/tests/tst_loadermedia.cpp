/*
 * Drives a ConfigurationLoader against a database and compares what it returns with what plain SQL
 * shows. Qt Test calls init and cleanup around each data row, so every row works on its own
 * LoaderFixture and may change or delete stored rows freely. A test shapes the tables through the
 * fixture's run, calls the loader, then reads the tables back with value or rows, which give the
 * columns of a row joined by '|'. Refusals are checked twice, by the return value and by the text
 * that a LogCatcher, created before the call, has collected.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestDatabase.h"

#include "LogLevel.h"
#include "banner/BannerEntity.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "banner/BannerTextField.h"
#include "media/PlaylistMedia.h"
#include "media/VideoPlaylist.h"

#include <QTest>

#include <functional>
#include <memory>

using core::banner::BannerEntity;
using core::banner::BannerManager;
using core::banner::BannerModel;
using core::banner::BannerTextField;

using ImageGetter = std::function<QByteArray(ConfigurationLoader *, int)>;
// Makes the callable type known to the meta-type system, so that a data row can carry a getter
// through addColumn and QFETCH.
Q_DECLARE_METATYPE(ImageGetter)

// Banner models read in one query and saved, every stored image read back for its provider, and playlists
// deleted and detached.
class TestLoaderMedia : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadBanners();
    void saveBanners();
    void imageGetters_data();
    void imageGetters();
    void refusedImageNames_data();
    void refusedImageNames();
    void deletePlaylist_data();
    void deletePlaylist();
    void deletePlaylistMedia();

private:
    // Made in init and dropped in cleanup. The pointer from loader() is borrowed from it, so no
    // test deletes that pointer or keeps it beyond its own data row.
    std::unique_ptr<LoaderFixture> m_fixture;
};

void TestLoaderMedia::init()
{
    m_fixture = std::make_unique<LoaderFixture>();
    // When this check fails, Qt Test skips the test body, so the tests use loader() without asking
    // isReady again.
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
}

// Runs after a failed check as well, because QVERIFY and QCOMPARE merely return from the test
// method.
void TestLoaderMedia::cleanup() { m_fixture.reset(); }

void TestLoaderMedia::loadBanners()
{
    // A second model with two entities, one of them with two text fields inserted in reverse id order, and
    // a third model without entities.
    QVERIFY(m_fixture->run({ QStringLiteral("INSERT INTO Banner_Model (id_banner_model, id_configuration, banner_conf) "
                                            "VALUES (2000000, 7, 3), (2000050, 7, 1), (2000060, 12, 2)"),
        QStringLiteral(
            "INSERT INTO Banner_Entity (id_entity, id_banner_model, image) VALUES (2000012, 2000000, 'AAAA'), "
            "(2000011, 2000000, NULL)"),
        QStringLiteral("INSERT INTO Banner_TextField (id_text_field, id_entity, text, color, bold, font_size, "
                       "text_width, position_x, position_y, align_h_center, font_family_name) VALUES "
                       "(2000032, 2000011, 'Deux', '#00ff80', 1, 20, 300, 5, 6, 1, 'Sans'), "
                       "(2000031, 2000011, 'Un', 'pas une couleur', 0, 12, 100, -3, 40, 0, 'Serif')") }));
    // The inner joins give one line per text field, so size 1 means one complete chain of model,
    // entity and text field below id 2000000. Split at '|', fields 0 to 4 are the model id,
    // banner_conf, entity id, text field id and colour, the values expected from the first loaded
    // model.
    QStringList const fixtureModel = m_fixture->rows(QStringLiteral(
        "SELECT m.id_banner_model, m.banner_conf, e.id_entity, t.id_text_field, t.color FROM Banner_Model m JOIN "
        "Banner_Entity e ON e.id_banner_model = m.id_banner_model JOIN Banner_TextField t ON t.id_entity = "
        "e.id_entity WHERE m.id_configuration = 7 AND m.id_banner_model < 2000000"));
    QCOMPARE(fixtureModel.size(), 1);
    QStringList const fields = fixtureModel.first().split(QLatin1Char('|'));

    // The loaded models get this manager as their parent, which the parent() check below confirms.
    // The test itself deletes none of them.
    BannerManager manager;
    QList<BannerModel *> const models = m_fixture->loader()->loadBannerModels(&manager);
    // Configuration 7 owns the fixture's model, 2000000 and 2000050. Model 2000060 belongs to
    // configuration 12 and must stay out, and the three that remain come in ascending id order.
    QCOMPARE(models.size(), 3);
    QCOMPARE(models.at(0)->dbId(), fields.at(0).toInt());
    QCOMPARE(int(models.at(0)->getConf()), fields.at(1).toInt());
    QCOMPARE(models.at(0)->entities().size(), 1);
    BannerEntity *entity = models.at(0)->entities().first();
    QCOMPARE(entity->dbId(), fields.at(2).toInt());
    QCOMPARE(entity->image()->url().toString(), QStringLiteral("image://bannerentityimage/%1.0").arg(fields.at(2)));
    QCOMPARE(entity->textFields().size(), 1);
    QCOMPARE(entity->textFields().first()->color().name(), fields.at(4));

    QCOMPARE(models.at(1)->dbId(), 2000000);
    QCOMPARE(models.at(1)->getConf(), BannerManager::BIO);
    QCOMPARE(models.at(1)->parent(), &manager);
    QCOMPARE(models.at(1)->entities().size(), 2);
    // Entity 2000012 was inserted before 2000011, and text field 2000032 before 2000031, so the
    // order checked here and below has to come from the ids and not from the insertion.
    BannerEntity *first = models.at(1)->entities().at(0);
    QCOMPARE(first->dbId(), 2000011);
    QCOMPARE(models.at(1)->entities().at(1)->dbId(), 2000012);
    QVERIFY(models.at(1)->entities().at(1)->textFields().isEmpty());
    QCOMPARE(first->textFields().size(), 2);
    BannerTextField const *one = first->textFields().at(0);
    BannerTextField const *two = first->textFields().at(1);
    QCOMPARE(one->dbId(), 2000031);
    QCOMPARE(one->text(), QStringLiteral("Un"));
    // 'pas une couleur' is no colour name. It costs the field its colour alone: the field still
    // loads, with its text, offset and font.
    QVERIFY(!one->color().isValid());
    QCOMPARE(one->offset(), QPoint(-3, 40));
    QCOMPARE(one->fontFamilyName(), QStringLiteral("Serif"));
    QCOMPARE(one->entity(), first);
    QCOMPARE(two->dbId(), 2000032);
    // '#00ff80' is red 0x00 = 0, green 0xff = 255 and blue 0x80 = 128.
    QCOMPARE(two->color(), QColor(0, 255, 128));
    QVERIFY(two->bold());
    QVERIFY(two->alignHCenter());
    QCOMPARE(two->fontSize(), 20);
    QCOMPARE(two->width(), 300);

    // A model without entities must still be listed. A query that joined the entities with an
    // inner join would lose it.
    QCOMPARE(models.at(2)->dbId(), 2000050);
    QVERIFY(models.at(2)->entities().isEmpty());

    // The result follows the loader's current configuration id, and an id without models gives an
    // empty list.
    m_fixture->loader()->setConfigurationId(99);
    QVERIFY(m_fixture->loader()->loadBannerModels(&manager).isEmpty());
}

// Takes a model and a text field through insert and update. An object with dbId -1 is inserted and
// the save returns the new id; an object with a known id updates that row and gets the same id
// back.
void TestLoaderMedia::saveBanners()
{
    ConfigurationLoader *loader = m_fixture->loader();
    BannerManager manager;
    BannerModel model(-1, BannerManager::GRAINS, {}, &manager);
    int const id = loader->saveBannerModel(&model);
    QVERIFY(id > 0);
    // The 7 comes from the loader's configuration, since the model object carries none. GRAINS is
    // stored as 2, and the update further down turns it into 1 for CAPSULES.
    QCOMPARE(m_fixture->value(
                 QStringLiteral("SELECT id_configuration, banner_conf FROM Banner_Model WHERE id_banner_model = %1")
                     .arg(id)),
        QStringLiteral("7|2"));
    // The save leaves the object as it was. A caller that needs the new id has to take it from the
    // return value.
    QCOMPARE(model.dbId(), -1);
    BannerModel stored(id, BannerManager::CAPSULES, {}, &manager);
    QCOMPARE(loader->saveBannerModel(&stored), id);
    QCOMPARE(
        m_fixture->value(QStringLiteral("SELECT banner_conf FROM Banner_Model WHERE id_banner_model = %1").arg(id)),
        QStringLiteral("1"));

    // A text field of an entity not stored yet is refused and writes nothing.
    QString const count = QStringLiteral("SELECT COUNT(*) FROM Banner_TextField");
    QString const before = m_fixture->value(count);
    // With dbId -1 this entity has no row that the text field could refer to, so the save must
    // return -1 before anything reaches the table.
    BannerEntity unstored(-1, &stored);
    BannerTextField refused(-1, QStringLiteral("Non"), Qt::red, false, 10, 10, QPoint(), false, QString(), &unstored);
    LogCatcher log;
    QCOMPARE(loader->saveBannerTextField(&refused), -1);
    QVERIFY(log.contains(QStringLiteral("Cannot save BannerTextField - no parent dbId!"), LogLevel::Error));
    QCOMPARE(m_fixture->value(count), before);

    // The BannerEntity below is just an object that claims id 977. This row gives the text field's
    // id_entity something to refer to.
    QVERIFY(m_fixture->run(
        { QStringLiteral("INSERT INTO Banner_Entity (id_entity, id_banner_model) VALUES (977, %1)").arg(id) }));
    BannerEntity entity(977, &stored);
    BannerTextField field(-1, QStringLiteral("Café \"noir\""), QColor(QStringLiteral("#0a0b0c")), true, 18, 240,
        QPoint(12, -4), true, QStringLiteral("DejaVu Sans"), &entity);
    int const fieldId = loader->saveBannerTextField(&field);
    QVERIFY(fieldId > 0);
    QString const row = QStringLiteral("SELECT id_entity, text, color, bold, font_size, text_width, position_x, "
                                       "position_y, align_h_center, font_family_name FROM Banner_TextField WHERE "
                                       "id_text_field = %1")
                            .arg(fieldId);
    QCOMPARE(m_fixture->value(row), QStringLiteral("977|Café \"noir\"|#0a0b0c|1|18|240|12|-4|1|DejaVu Sans"));
    // Each value except the entity differs from the first save, for example 18 to 9 for font_size
    // and 12|-4 to 1|2 for the position. A column left out of the update would show its old value.
    BannerTextField again(
        fieldId, QStringLiteral("Thé"), Qt::black, false, 9, 90, QPoint(1, 2), false, QStringLiteral("Serif"), &entity);
    QCOMPARE(loader->saveBannerTextField(&again), fieldId);
    QCOMPARE(m_fixture->value(row), QStringLiteral("977|Thé|#000000|0|9|90|1|2|0|Serif"));
}

// Each row pairs one stored column with the loader call that reads it. The id column is named as
// well, because the tables differ: Product_Category uses product_category_id and Product_Filter
// plain id.
void TestLoaderMedia::imageGetters_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("idColumn");
    QTest::addColumn<ImageGetter>("getter");
    auto add = [](char const *name, char const *table, char const *column, char const *idColumn, ImageGetter getter) {
        QTest::newRow(name) << table << column << idColumn << getter;
    };
    add("beverage image", "Product", "source", "id_product",
        [](ConfigurationLoader *l, int id) { return l->loadBeverageImage(QStringLiteral("source"), id); });
    add("beverage dispensing image", "Product", "source_custom", "id_product",
        [](ConfigurationLoader *l, int id) { return l->loadBeverageImage(QStringLiteral("source_custom"), id); });
    add("beverage additional image", "Product", "second_source_image", "id_product",
        [](ConfigurationLoader *l, int id) { return l->loadBeverageImage(QStringLiteral("second_source_image"), id); });
    add("nutritional image", "Product", "source_nutritional", "id_product", [](ConfigurationLoader *l, int id) {
        return l->loadNutritionalImage(QStringLiteral("source_nutritional"), id);
    });
    add("canister product image", "Canister_Product", "brand", "id_canister_product",
        [](ConfigurationLoader *l, int id) { return l->loadCanisterProductImage(QStringLiteral("brand"), id); });
    add("category image", "Product_Category", "image", "product_category_id",
        [](ConfigurationLoader *l, int id) { return l->loadCategoryImage(id); });
    add("product filter image", "Product_Filter", "image", "id",
        [](ConfigurationLoader *l, int id) { return l->loadProductFilterImage(id); });
    add("cup type icon", "Cup_Type", "icon_source", "id_cup_type",
        [](ConfigurationLoader *l, int id) { return l->loadCupTypeImage(id); });
    // This getter takes a short key and not a column name: "brand" reads brand_source and "second"
    // reads second_image_source, while loadBeverageImage is given the column name itself.
    add("canister brand image", "Canister", "brand_source", "id_canister",
        [](ConfigurationLoader *l, int id) { return l->loadCanisterImage(QStringLiteral("brand"), id); });
    add("canister second image", "Canister", "second_image_source", "id_canister",
        [](ConfigurationLoader *l, int id) { return l->loadCanisterImage(QStringLiteral("second"), id); });
    add("banner entity image", "Banner_Entity", "image", "id_entity", [](ConfigurationLoader *l, int id) {
        return l->loadImageFromDb(
            QStringLiteral("Banner_Entity"), QStringLiteral("image"), QStringLiteral("id_entity"), id);
    });
}

void TestLoaderMedia::imageGetters()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, idColumn);
    QFETCH(ImageGetter, getter);

    // Two different rows are needed, one to hold a picture and one to hold NULL. The size check
    // also guards the at(1) below.
    QStringList const ids
        = m_fixture->rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1 LIMIT 2").arg(idColumn, table));
    QCOMPARE(ids.size(), 2);
    // The single quotes belong to the SQL literal and are not stored. Table and column are part of
    // the text, so a getter that reads the wrong column cannot pass: the category row expects
    // pic-Product_Category-image, byte for byte as stored.
    QString const picture = QStringLiteral("'pic-%1-%2'").arg(table, column);
    QVERIFY(m_fixture->run(
        { QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = %5").arg(table, column, picture, idColumn, ids.at(0)),
            QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = %4").arg(table, column, idColumn, ids.at(1)) }));

    ConfigurationLoader *loader = m_fixture->loader();
    QCOMPARE(getter(loader, ids.at(0).toInt()), QStringLiteral("pic-%1-%2").arg(table, column).toLatin1());
    QVERIFY(getter(loader, ids.at(1).toInt()).isEmpty());
    // An id without a row gives the same empty array as a NULL column, so a caller cannot tell the
    // two apart.
    QVERIFY(getter(loader, 987654).isEmpty());
}

// Each row asks for a combination of table, column and id column that differs from those in
// imageGetters_data, and the loader must refuse it by name.
void TestLoaderMedia::refusedImageNames_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("idColumn");
    QTest::newRow("another column of a provider table") << "Product"
                                                        << "data"
                                                        << "id_product";
    // Names cannot be bound as query parameters. If this text became part of a statement, Recipe
    // could be dropped, which the count at the end of the test would show.
    QTest::newRow("a statement in the column") << "Product"
                                               << "source FROM Product; DROP TABLE Recipe; --"
                                               << "id_product";
    QTest::newRow("a table no provider reads") << "Users_Settings"
                                               << "user_password"
                                               << "id_user";
    // Both names are in use, but not together: brand goes with Canister_Product, while the images
    // of Canister are in brand_source and second_image_source.
    QTest::newRow("a column of another provider's table") << "Canister"
                                                          << "brand"
                                                          << "id_canister";
    QTest::newRow("another id column") << "Product_Filter"
                                       << "image"
                                       << "id_configuration";
}

void TestLoaderMedia::refusedImageNames()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, idColumn);
    int const id = m_fixture->value(QStringLiteral("SELECT MIN(id_product) FROM Product")).toInt();
    LogCatcher log;
    QVERIFY(m_fixture->loader()->loadImageFromDb(table, column, idColumn, id).isEmpty());
    // An empty array alone could also mean that no image is stored. The error in the log proves
    // the refusal.
    QVERIFY(log.contains(QStringLiteral("No stored image at"), LogLevel::Error));
    // The beverage getter takes a column name from its caller too, so it must refuse "data" just
    // as the general function does.
    if (column == QLatin1String("data"))
        QVERIFY(m_fixture->loader()->loadBeverageImage(column, id).isEmpty());
    QVERIFY(m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Recipe")).toInt() > 0);
}

void TestLoaderMedia::deletePlaylist_data()
{
    QTest::addColumn<bool>("detachFails");
    QTest::newRow("deleted and detached") << false;
    QTest::newRow("the screen saver's detach fails") << true;
}

// Deleting a playlist also clears the references to it in the beverage links and the screen saver,
// and the three changes must succeed or fail together.
void TestLoaderMedia::deletePlaylist()
{
    QFETCH(bool, detachFails);
    int const id = m_fixture->value(QStringLiteral("SELECT id_playlist FROM ScreenSaver LIMIT 1")).toInt();
    // Gives three counts in one text: playlist rows, links and screen savers with this id. With
    // one playlist, four links and one screen saver it reads 1|4|1, and after a full delete 0|0|0.
    QString const references = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM Playlist WHERE id_playlist = %1) || '|' || (SELECT COUNT(*) FROM "
        "Configuration_link_Beverage_link_Recipe WHERE id_playlist = %1) || '|' || (SELECT COUNT(*) FROM ScreenSaver "
        "WHERE id_playlist = %1)")
                                   .arg(id);
    QString const before = m_fixture->value(references);
    QVERIFY(!before.startsWith(QLatin1String("0|")));
    QVERIFY(!before.endsWith(QLatin1String("|0")));
    QVERIFY(m_fixture->run(
        { QStringLiteral("UPDATE Configuration_link_Beverage_link_Recipe SET id_playlist = %1").arg(id) }));
    QString const linked = m_fixture->value(references);
    // The trigger makes the update of ScreenSaver fail. The counts must then equal those taken in
    // linked, so neither the playlist nor the links may stay changed.
    if (detachFails) {
        QVERIFY(m_fixture->run({ QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON ScreenSaver BEGIN SELECT "
                                                "RAISE(ABORT, 'refused'); END") }));
    }
    QString const others = QStringLiteral("SELECT id_playlist FROM Playlist WHERE id_playlist != %1").arg(id);
    QStringList const otherPlaylists = m_fixture->rows(others);

    VideoPlaylist playlist;
    playlist.setDbId(id);
    QCOMPARE(m_fixture->loader()->deletePlaylist(&playlist), !detachFails);
    QCOMPARE(m_fixture->value(references), detachFails ? linked : QStringLiteral("0|0|0"));
    QCOMPARE(m_fixture->rows(others), otherPlaylists);
    QCOMPARE(sqliteCli(m_fixture->file(), QStringLiteral("PRAGMA foreign_key_check")), QStringList());
}

void TestLoaderMedia::deletePlaylistMedia()
{
    QStringList const media
        = m_fixture->rows(QStringLiteral("SELECT id_playlist_media FROM Playlist_Media ORDER BY 1"));
    // With a single row, the check for the remaining rows could not show that the others were
    // spared.
    QVERIFY(media.size() >= 2);
    PlaylistMedia medium;
    medium.setSource(QStringLiteral("clip.mp4"));
    medium.setDbId(media.first().toInt());
    LogCatcher log;
    QVERIFY(m_fixture->loader()->deletePlaylistMedia(&medium));
    QVERIFY(log.contains(QStringLiteral("DELETE FROM Playlist_Media WHERE id_playlist_media = %1").arg(media.first())));
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT id_playlist_media FROM Playlist_Media ORDER BY 1")), media.mid(1));

    // Without a database each of the next three calls must give its failure value, false or an
    // empty array, and log one warning. That makes the count of 3 at the end, which also proves
    // that the earlier successful delete logged no such warning.
    m_fixture->loader()->setDatabase(nullptr);
    QVERIFY(!m_fixture->loader()->deletePlaylistMedia(&medium));
    VideoPlaylist playlist;
    playlist.setDbId(1);
    QVERIFY(!m_fixture->loader()->deletePlaylist(&playlist));
    QVERIFY(m_fixture->loader()->loadCategoryImage(1).isEmpty());
    QCOMPARE(log.count(QStringLiteral(" NOT ready!"), LogLevel::Warning), 3);
}

// Runs under a QCoreApplication, so the tests may use value classes such as QColor but nothing
// that needs a QGuiApplication.
QTEST_GUILESS_MAIN(TestLoaderMedia)
#include "tst_loadermedia.moc"
