/*
 * Exercises a banner manager with Qt Test, first on models built by hand and then on a
 * configuration loaded from a group database. The hand-built cases pass a list to loadData() and
 * watch the three listed models, the signals and the tracking copies. The database cases load
 * configuration 7 with its banners turned into grains, edit slides and texts, call saveAll() or
 * discardAll(), and read the outcome back with the sqlite3 tool. They need a fixed order: load,
 * make the configuration current, switch tracking on, edit, save. Failures are produced by SQL
 * triggers, which are dropped again to show that the same edits can still be saved.
 */
#include "FileSystemFixture.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "TestDatabase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "Path.h"
#include "banner/BannerEntity.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "banner/BannerTextField.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using core::banner::BannerEntity;
using core::banner::BannerManager;
using core::banner::BannerModel;
using core::banner::BannerTextField;

using StoredModel = QPair<int, int>;
using StoredModels = QList<StoredModel>;

// The alias keeps the comma of QPair<int, int> out of the macro argument, and the registration
// lets the list travel through a test data column.
Q_DECLARE_METATYPE(StoredModels)

namespace {

// Edits made before a save that a trigger refuses.
enum class Edit
{
    // No slide or text is touched. The save still has work, because the kinds without a stored
    // model are listed as new ones and need their first rows.
    None,
    NewSlide,
    ChangedPicture,
    NewText,
    ChangedText,
    RemovedSlide,
    RemovedText
};

// The stored slides and texts, as the sqlite3 tool prints them.
QStringList slideAndTextRows(QString const &file)
{
    // quote() turns the picture blob into printable text, so a change of one byte shows up in the
    // comparison. The fixed order keeps two snapshots comparable line by line.
    return sqliteCli(
               file, QStringLiteral("SELECT id_entity, id_banner_model, quote(image) FROM Banner_Entity ORDER BY 1"))
        + sqliteCli(file, QStringLiteral("SELECT * FROM Banner_TextField ORDER BY 1"));
}

} // namespace

// Stands outside the unnamed namespace because the macro specializes a Qt template, which has to
// happen at global scope.
Q_DECLARE_METATYPE(Edit)

// The banner manager: its three listed models after every load, the model of the selected kind, tracking,
// save and discard over the whole banner tree of a loaded configuration.
class TestBannerManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LogNode::instance(); }
    // Runs after every data row. Objects released with deleteLater() go away only when this event
    // is delivered, so flushing it here keeps the leftovers of one row out of the next.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void beforeFirstLoad();
    void load_data();
    void load();
    void secondLoadReleasesTheFirst();
    void trackingSwitchedOnTwice();
    void textBasenamesOfAKind();
    void editSaveReloadAndDiscard_data();
    void editSaveReloadAndDiscard();
    void newModelBeforeAndAfterFirstSave();
    void failedSaveIsReported_data();
    void failedSaveIsReported();
    void failedCommitLeavesTheTree_data();
    void failedCommitLeavesTheTree();

private:
    // Writes a small one-coloured PNG and returns its file URL, or an empty URL when the file
    // cannot be written.
    static QUrl picture(QString const &name, QColor color);
    // Adds the data rows shared by the tests that run on both a plain and an enciphered database.
    static void plainAndEnciphered();
    static BannerManager *showGrains(LoadedGroupFixture &fixture);
    // The order matters: load() compares it by position with the manager's list, so index 0 is
    // capsules, 1 grains and 2 bio.
    static QList<BannerManager::Configuration> kinds()
    {
        return { BannerManager::CAPSULES, BannerManager::GRAINS, BannerManager::BIO };
    }
};

void TestBannerManager::plainAndEnciphered()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

// Configuration 7 shows the grains banners, loaded and current; null when the group refuses.
BannerManager *TestBannerManager::showGrains(LoadedGroupFixture &fixture)
{
    Configuration *configuration = fixture.configuration();
    // The kind is changed in the file before the load, since the load is what reads it. A 2 in
    // banner_conf is read back as GRAINS.
    if (!fixture.execute({ QStringLiteral("UPDATE Banner_Model SET banner_conf = 2 WHERE id_configuration = 7") })
        || !configuration->load())
        return nullptr;
    // A model can be saved only while there is a current configuration, so this comes before any
    // edit. The tests undo it with makeCurrent(nullptr) at their end.
    fixture.makeCurrent(configuration);
    return configuration->generalSettings()->bannerManager();
}

QUrl TestBannerManager::picture(QString const &name, QColor color)
{
    // The size is the same for every picture and only the colour differs, which is enough to give
    // different image bytes.
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The name becomes the file name, so pictures needed side by side in one test must have
    // different names.
    QString const file = Path::instance()->resFolderPath() + QStringLiteral("/images/") + name + QStringLiteral(".png");
    return FileSystemFixture::writeFile(file, bytes) ? QUrl::fromLocalFile(file) : QUrl();
}

// Without a loadData() call no kind has a model. Selecting a kind is still allowed, and model()
// then stays null instead of failing.
void TestBannerManager::beforeFirstLoad()
{
    BannerManager manager;
    QVERIFY(manager.models().isEmpty());
    QCOMPARE(manager.config(), BannerManager::NONE);
    QVERIFY(!manager.modified());
    for (BannerManager::Configuration kind : kinds()) {
        QVERIFY(!manager.getModel(kind));
        manager.setConfig(kind);
        QVERIFY(!manager.model());
    }
    QVERIFY(manager.textBasenames(BannerManager::CAPSULES).isEmpty());
}

// Each row gives pairs of database id and kind, in the order they are handed to loadData(), and
// the ids expected in the manager's own order.
void TestBannerManager::load_data()
{
    QTest::addColumn<StoredModels>("stored");
    // Database ids listed for capsules, grains and bio; -1 for a new model.
    QTest::addColumn<QList<int>>("listed");

    // An empty store still gives a full list: one new model for each of the three kinds.
    QTest::newRow("no stored data") << StoredModels() << QList<int> { -1, -1, -1 };
    // The stored order is bio, then capsules, while the listed order is capsules, grains, bio. So
    // id 5 comes first, grains gets a new model with -1, and id 4 comes last.
    QTest::newRow("some kinds") << StoredModels { { 4, BannerManager::BIO }, { 5, BannerManager::CAPSULES } }
                                << QList<int> { 5, -1, 4 };
    // Ids 5 and 6 both claim grains. The model handed over last replaces the earlier one, so 6 is
    // listed and 5 is not.
    QTest::newRow("two of one kind, the later wins")
        << StoredModels { { 5, BannerManager::GRAINS }, { 6, BannerManager::GRAINS } } << QList<int> { -1, 6, -1 };
    // The second number of a pair is the kind. Model 8 has kind 9, which is outside the
    // enumeration, and model 9 is grains, so of the three only id 9 is listed.
    QTest::newRow("none and unknown kinds stay unlisted") << StoredModels { { 3, BannerManager::NONE }, { 8, 9 },
        { 9, BannerManager::GRAINS } } << QList<int> { -1, 9, -1 };
}

void TestBannerManager::load()
{
    QFETCH(StoredModels, stored);
    QFETCH(QList<int>, listed);
    BannerManager manager;
    QList<BannerModel *> models;
    // The cast lets a number outside the enumeration through unchanged, which the row with unknown
    // kinds relies on.
    for (StoredModel const &row : stored)
        models.append(new BannerModel(row.first, BannerManager::Configuration(row.second), {}, &manager));
    QSignalSpy modelsChanged(&manager, &BannerManager::modelsChanged);
    QSignalSpy modelChanged(&manager, &BannerManager::modelChanged);
    QSignalSpy modifiedChanged(&manager, &BannerManager::modifiedChanged);
    manager.loadData(models);
    // The spies are created after the models and before the load, so these counts belong to
    // loadData() alone. One load means one signal of each sort, however many models it brings,
    // even none.
    QCOMPARE(modelsChanged.count(), 1);
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(modifiedChanged.count(), 1);

    // The size does not depend on the stored rows, so callers may index the list from 0 to 2 after
    // any load.
    QCOMPARE(manager.models().size(), 3);
    for (int i = 0; i < 3; ++i) {
        BannerModel *model = manager.models().at(i);
        QCOMPARE(model->getConf(), kinds().at(i));
        QCOMPARE(model->dbId(), listed.at(i));
        QCOMPARE(manager.getModel(kinds().at(i)), model);
        // A new model is found like a stored one.
        manager.setConfig(kinds().at(i));
        QCOMPARE(manager.model(), model);
    }
    // NONE means that nothing is selected. It yields null even in the row where a stored model of
    // that kind was handed over.
    manager.setConfig(BannerManager::NONE);
    QVERIFY(!manager.model());
    QVERIFY(!manager.getModel(BannerManager::NONE));
}

// A repeated load swaps all listed models, keeps the selected kind and points model() at the new
// object of that kind.
void TestBannerManager::secondLoadReleasesTheFirst()
{
    BannerManager manager;
    manager.loadData({ new BannerModel(5, BannerManager::GRAINS, {}, &manager) });
    // A QPointer turns null when its object is destroyed, so the release can be checked without
    // touching freed memory. The list covers the stored grains model and the two new ones.
    QList<QPointer<BannerModel>> first;
    for (BannerModel *model : manager.models())
        first.append(model);
    manager.setConfig(BannerManager::GRAINS);

    QSignalSpy modelsChanged(&manager, &BannerManager::modelsChanged);
    QSignalSpy modelChanged(&manager, &BannerManager::modelChanged);
    auto *again = new BannerModel(5, BannerManager::GRAINS, {}, &manager);
    manager.loadData({ again });
    QCOMPARE(modelsChanged.count(), 1);
    QCOMPARE(modelChanged.count(), 1);
    // The kind was selected before the second load, so this shows that model() is looked up again
    // and does not keep the former object.
    QCOMPARE(manager.model(), again);
    QCOMPARE(manager.config(), BannerManager::GRAINS);
    // The old models are released by a deferred delete. Until this event is delivered they may
    // still exist, so the check has to follow it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QPointer<BannerModel> const &model : first)
        QVERIFY(!model);
    QCOMPARE(manager.models().size(), 3);
    QVERIFY(!manager.models().contains(nullptr));
}

// Switching tracking on makes a copy of each slide's saved state. A second switch must not replace
// it, or edits made in between would become the new reference for modified() and a discard.
void TestBannerManager::trackingSwitchedOnTwice()
{
    BannerManager manager;
    auto *stored = new BannerModel(5, BannerManager::CAPSULES, {}, &manager);
    auto *entity = new BannerEntity(12, stored);
    stored->append(entity);
    manager.loadData({ stored });
    QSignalSpy tracking(&manager, &BannerManager::modificationTrackingChanged);
    manager.setModificationTracking(true);
    // Only the address is kept, to tell later whether the copy was made anew.
    BannerEntity const *copy = entity->dbCopy();
    QVERIFY(copy);
    manager.setModificationTracking(true);
    // The count stays at 1 because the second call asks for the state already in force and emits
    // nothing.
    QCOMPARE(tracking.count(), 1);
    QCOMPARE(entity->dbCopy(), copy);
    // The stored model is unchanged; the two new ones count as modified.
    QVERIFY(!stored->modified());
    QVERIFY(manager.modified());

    manager.setModificationTracking(false);
    QCOMPARE(tracking.count(), 2);
    // Switching off drops the copies at each level, in the slide as well as in its model.
    QVERIFY(!entity->dbCopy());
    QVERIFY(!stored->dbCopy());
}

void TestBannerManager::textBasenamesOfAKind()
{
    BannerManager manager;
    auto *bio = new BannerModel(5, BannerManager::BIO, {}, &manager);
    // Two slides share the text "Hot", and one has an empty text. Four fields thus give a set of
    // three: "Hot", the empty string and "Cold".
    for (QStringList const &texts : { QStringList { QStringLiteral("Hot"), QString() },
             QStringList { QStringLiteral("Hot"), QStringLiteral("Cold") } }) {
        auto *entity = new BannerEntity(-1, bio);
        for (QString const &text : texts)
            entity->addTextField(
                new BannerTextField(-1, text, Qt::white, false, 10, 50, QPoint(), true, QString(), entity));
        bio->append(entity);
    }
    // This model is handed to loadData() but has a kind that is not listed, so its text "Never"
    // must not turn up in any result.
    auto *none = new BannerModel(6, BannerManager::NONE, {}, &manager);
    auto *unlisted = new BannerEntity(-1, none);
    unlisted->addTextField(new BannerTextField(
        -1, QStringLiteral("Never"), Qt::white, false, 10, 50, QPoint(), true, QString(), unlisted));
    none->append(unlisted);
    manager.loadData({ bio, none });
    // Every source text of the kind, the empty one included; a new model has none.
    QCOMPARE(manager.textBasenames(BannerManager::BIO),
        (QSet<QString> { QStringLiteral("Hot"), QString(), QStringLiteral("Cold") }));
    QVERIFY(manager.textBasenames(BannerManager::CAPSULES).isEmpty());
    QVERIFY(manager.textBasenames(BannerManager::NONE).isEmpty());
}

void TestBannerManager::editSaveReloadAndDiscard_data() { plainAndEnciphered(); }

// Takes one grains model through a full cycle: add a slide with a text, save, load again, remove a
// slide and discard, remove it again and save.
void TestBannerManager::editSaveReloadAndDiscard()
{
    QFETCH(bool, enciphered);
    LoadedGroupFixture::Options options;
    options.enciphered = enciphered;
    LoadedGroupFixture fixture(options);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    Configuration *configuration = fixture.configuration();
    BannerManager *manager = showGrains(fixture);
    QVERIFY(manager);
    BannerModel *grains = manager->getModel(BannerManager::GRAINS);
    QVERIFY(grains);
    QVERIFY(!grains->isNewObject());
    // Also serves as the index of the added slide. With 2 stored slides at 0 and 1, the new one is
    // found at 2, and the length becomes 3.
    int const storedSlides = grains->length();
    QVERIFY(storedSlides > 0);

    manager->setModificationTracking(true);
    QSignalSpy modifiedChanged(manager, &BannerManager::modifiedChanged);
    // The check is made on the grains model and not on the manager, which already counts as
    // modified because of its two new models.
    QVERIFY(!grains->modified());
    QUrl const url = picture(QStringLiteral("slide"), Qt::cyan);
    grains->newEntity(url);
    QVERIFY(grains->modified());
    QVERIFY(grains->getEntity(storedSlides)->modified());
    // The new text starts with default values. Text and offset are set below, while colour and
    // font size keep the defaults that the stored row is compared with.
    grains->getEntity(storedSlides)->addChild();
    BannerTextField *text = grains->getEntity(storedSlides)->textFields().first();
    text->setText(QStringLiteral("Fresh beans"));
    text->setOffset(QPoint(30, 40));
    QVERIFY(modifiedChanged.count() > 0);

    QVERIFY(manager->saveAll());
    QVERIFY(!manager->modified());
    BannerEntity *added = grains->getEntity(storedSlides);
    QVERIFY(!added->isNewObject());
    // The rows are read by a separate tool instead of through the manager, so the check does not
    // rest on the code under test. Later checks use other file names, each for a fresh state of
    // the database.
    QString const judge = fixture.readableFile(QStringLiteral("judge.db"));
    // The comparison in the query prints 1 for a non-empty picture. For a grains model with id 4
    // the expected line is "4|1".
    QCOMPARE(sqliteCli(judge,
                 QStringLiteral("SELECT id_banner_model, length(image) > 0 FROM Banner_Entity WHERE id_entity = %1")
                     .arg(added->dbId())),
        QStringList { QStringLiteral("%1|1").arg(grains->dbId()) });
    QVERIFY(!text->isNewObject());
    // The row refers to the slide by the id that the same save gave it. 30 and 40 come from the
    // offset, #ff0000 and 20 from the defaults of a new text.
    QCOMPARE(sqliteCli(judge,
                 QStringLiteral("SELECT id_entity, text, color, position_x, position_y, font_size FROM "
                                "Banner_TextField WHERE id_text_field = %1")
                     .arg(text->dbId())),
        QStringList { QStringLiteral("%1|Fresh beans|#ff0000|30|40|20").arg(added->dbId()) });
    // The two new models got their rows too.
    QCOMPARE(
        sqliteCli(judge,
            QStringLiteral("SELECT banner_conf FROM Banner_Model WHERE id_configuration = 7 ORDER BY banner_conf")),
        (QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") }));

    // A reload shows the saved tree; the models of the first load are released.
    manager->setModificationTracking(false);
    // The variable grains is pointed at another object below, so the old model is remembered here
    // to see it go.
    QPointer<BannerModel> before = grains;
    QVERIFY(configuration->load());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!before);
    // The load has replaced the listed models, so the earlier pointer is no longer valid and has
    // to be fetched again.
    grains = manager->getModel(BannerManager::GRAINS);
    QCOMPARE(grains->length(), storedSlides + 1);
    QCOMPARE(grains->getEntity(storedSlides)->textFields().size(), 1);
    QCOMPARE(grains->getEntity(storedSlides)->textFields().first()->text(), QStringLiteral("Fresh beans"));
    QVERIFY(manager->textBasenames(BannerManager::GRAINS).contains(QStringLiteral("Fresh beans")));
    for (BannerManager::Configuration kind : kinds())
        QVERIFY(!manager->getModel(kind)->isNewObject());

    // A removed slide comes back at the end of the list on a discard; nothing reaches the file.
    manager->setModificationTracking(true);
    QVERIFY(!manager->modified());
    // With three slides A, B and C, removing A and discarding gives B, C, A. The slide is the same
    // object as before, now at the last index.
    BannerEntity *first = grains->getEntity(0);
    grains->removeEntity(first);
    QVERIFY(manager->modified());
    manager->discardAll();
    QVERIFY(!manager->modified());
    QCOMPARE(grains->length(), storedSlides + 1);
    QCOMPARE(grains->getEntity(storedSlides), first);
    // The count includes the slide added and saved earlier, and shows that neither the removal nor
    // the discard touched a row.
    QCOMPARE(sqliteCli(fixture.readableFile(QStringLiteral("judge2.db")),
                 QStringLiteral("SELECT COUNT(*) FROM Banner_Entity WHERE id_banner_model = %1").arg(grains->dbId())),
        QStringList { QString::number(storedSlides + 1) });

    // A removal saved deletes the row.
    grains->removeEntity(first);
    // The id is read before the save, because a successful save releases the removed slide.
    int const removedId = first->dbId();
    QVERIFY(manager->saveAll());
    QCOMPARE(sqliteCli(fixture.readableFile(QStringLiteral("judge3.db")),
                 QStringLiteral("SELECT COUNT(*) FROM Banner_Entity WHERE id_entity = %1").arg(removedId)),
        QStringList { QStringLiteral("0") });
    manager->setModificationTracking(false);
    fixture.makeCurrent(nullptr);
}

// A kind without a stored row gets a new model, which becomes a stored one on the first save and
// remains the same object for its users.
void TestBannerManager::newModelBeforeAndAfterFirstSave()
{
    LoadedGroupFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    Configuration *configuration = fixture.configuration();
    BannerManager *manager = showGrains(fixture);
    QVERIFY(manager);
    manager->setConfig(BannerManager::CAPSULES);
    BannerModel *fresh = manager->model();
    QVERIFY(fresh);
    QVERIFY(fresh->isNewObject());
    QCOMPARE(manager->getModel(BannerManager::CAPSULES), fresh);

    manager->setModificationTracking(true);
    // Nothing was edited. A model without a row counts as modified by itself, which is what makes
    // saveAll() write it.
    QVERIFY(fresh->modified());
    QVERIFY(manager->saveAll());
    QVERIFY(!fresh->isNewObject());
    QVERIFY(!manager->modified());
    QCOMPARE(manager->model(), fresh);
    QCOMPARE(manager->getModel(BannerManager::CAPSULES), fresh);
    int const id = fresh->dbId();
    // 7 is the configuration the model belongs to and 1 the stored number of CAPSULES.
    QCOMPARE(sqliteCli(fixture.readableFile(QStringLiteral("judge.db")),
                 QStringLiteral("SELECT id_configuration, banner_conf FROM Banner_Model WHERE id_banner_model = %1")
                     .arg(id)),
        QStringList { QStringLiteral("7|1") });

    // Nothing modified: the save writes nothing and the discard has nothing to do.
    QVERIFY(fixture.execute({ QStringLiteral("CREATE TRIGGER refuse_model BEFORE UPDATE ON Banner_Model BEGIN "
                                             "SELECT RAISE(ABORT, 'refused'); END"),
        QStringLiteral("CREATE TRIGGER refuse_slide BEFORE UPDATE ON Banner_Entity BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END") }));
    // Created after the setup, so that only messages of the next two calls are looked at.
    LogCatcher log;
    QVERIFY(manager->saveAll());
    manager->discardAll();
    QVERIFY(!log.contains(QStringLiteral("Not modified, nothing to discard"), LogLevel::Warning));
    QVERIFY(!log.contains(QStringLiteral("Cannot save"), LogLevel::Error));
    manager->setModificationTracking(false);

    // The next load finds the stored model for the selected kind.
    QSignalSpy modelChanged(manager, &BannerManager::modelChanged);
    QVERIFY(configuration->load());
    // The selection itself is not changed here. The one signal comes from the load, which puts
    // another model object behind the same selected kind.
    QCOMPARE(modelChanged.count(), 1);
    QVERIFY(manager->model());
    QCOMPARE(manager->model()->dbId(), id);
    QCOMPARE(manager->model()->getConf(), BannerManager::CAPSULES);
    fixture.makeCurrent(nullptr);
}

// The first column is pasted into a CREATE TRIGGER statement after BEFORE, so it has to read as an
// SQL event and a table. The edit in the second column is chosen so that the save runs into
// exactly that statement.
void TestBannerManager::failedSaveIsReported_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<Edit>("edit");
    // The refused insert comes from the new capsules and bio models, so no edit is needed to reach
    // it.
    QTest::newRow("new model row") << QStringLiteral("INSERT ON Banner_Model") << Edit::None;
    QTest::newRow("new slide row") << QStringLiteral("INSERT ON Banner_Entity") << Edit::NewSlide;
    QTest::newRow("changed slide picture") << QStringLiteral("UPDATE ON Banner_Entity") << Edit::ChangedPicture;
    QTest::newRow("new text row") << QStringLiteral("INSERT ON Banner_TextField") << Edit::NewText;
    QTest::newRow("changed text row") << QStringLiteral("UPDATE ON Banner_TextField") << Edit::ChangedText;
    QTest::newRow("removed slide row") << QStringLiteral("DELETE ON Banner_Entity") << Edit::RemovedSlide;
    QTest::newRow("removed text row") << QStringLiteral("DELETE ON Banner_TextField") << Edit::RemovedText;
}

// Refuses one kind of statement per row and expects the save to fail with a logged error, leave
// slides and texts in the file as they were, and keep the edit for a later save.
void TestBannerManager::failedSaveIsReported()
{
    QFETCH(QString, refused);
    QFETCH(Edit, edit);
    LoadedGroupFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    Configuration *configuration = fixture.configuration();
    // RAISE(ABORT) makes the single statement fail. The kind is set first, so a trigger on updates
    // cannot interfere with this preparation.
    QVERIFY(fixture.execute({ QStringLiteral("UPDATE Banner_Model SET banner_conf = 2 WHERE id_configuration = 7"),
        QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(refused) }));
    QVERIFY(configuration->load());
    fixture.makeCurrent(configuration);
    BannerManager *manager = configuration->generalSettings()->bannerManager();
    BannerModel *grains = manager->getModel(BannerManager::GRAINS);
    // Several edits take the first text of the first slide, so both have to exist before the
    // switch below.
    QVERIFY(grains && grains->length() > 0 && !grains->getEntity(0)->textFields().isEmpty());
    QStringList const stored = slideAndTextRows(fixture.readableFile(QStringLiteral("before.db")));
    manager->setModificationTracking(true);
    // Already true without an edit, because of the new models. That is why the later check for a
    // kept edit asks the grains model.
    QVERIFY(manager->modified());

    BannerEntity *slide = grains->getEntity(0);
    switch (edit) {
    case Edit::None:
        break;
    case Edit::NewSlide:
        grains->newEntity(picture(QStringLiteral("refused"), Qt::yellow));
        break;
    case Edit::ChangedPicture:
        slide->setImage(picture(QStringLiteral("refused"), Qt::yellow));
        break;
    case Edit::NewText:
        slide->addChild();
        break;
    case Edit::ChangedText:
        slide->textFields().first()->setText(QStringLiteral("Refused"));
        break;
    case Edit::RemovedSlide:
        grains->removeEntity(slide);
        break;
    case Edit::RemovedText:
        slide->removeTextField(slide->textFields().first());
        break;
    }
    LogCatcher log;
    QVERIFY(!manager->saveAll());
    QVERIFY(log.contains(QStringLiteral("Cannot save banner model"), LogLevel::Error));
    QVERIFY(manager->modified());
    // Without an edit the grains model has nothing to keep. The sign of the failed save is then
    // that the capsules model still has no id.
    if (edit == Edit::None)
        QVERIFY(manager->getModel(BannerManager::CAPSULES)->isNewObject());
    else
        QVERIFY(grains->modified());
    QCOMPARE(slideAndTextRows(fixture.readableFile(QStringLiteral("after.db"))), stored);

    // Nothing was lost: once the file takes the rows, the same edit is stored.
    QVERIFY(fixture.execute({ QStringLiteral("DROP TRIGGER refuse") }));
    QVERIFY(manager->saveAll());
    QVERIFY(!manager->modified());
    // In the case without an edit only model rows are added, and the snapshot prints slides and
    // texts, so no difference can be expected there.
    if (edit != Edit::None)
        QVERIFY(slideAndTextRows(fixture.readableFile(QStringLiteral("saved.db"))) != stored);
    manager->setModificationTracking(false);
    fixture.makeCurrent(nullptr);
}

void TestBannerManager::failedCommitLeavesTheTree_data() { plainAndEnciphered(); }

// The whole tree is saved in one transaction. When its commit fails nothing of the save is in the file, and the
// tree is as before it: the new slide has no id, the removed one is still registered, the changed text is
// compared with its former saved value, so a discard restores all of it and a later save stores all of it.
void TestBannerManager::failedCommitLeavesTheTree()
{
    QFETCH(bool, enciphered);
    LoadedGroupFixture::Options options;
    options.enciphered = enciphered;
    LoadedGroupFixture fixture(options);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    BannerManager *manager = showGrains(fixture);
    QVERIFY(manager);
    BannerModel *grains = manager->getModel(BannerManager::GRAINS);
    QVERIFY(grains && grains->length() > 0 && !grains->getEntity(0)->textFields().isEmpty());
    manager->setModificationTracking(true);
    // A slide to remove, and the other models' first rows, so that only the edits below are left to save.
    grains->newEntity(picture(QStringLiteral("spare"), Qt::blue));
    // This save has to come before the trigger is created, since it inserts a slide itself and
    // would fail as well.
    QVERIFY(manager->saveAll());
    QVERIFY(!manager->modified());
    QStringList const stored = slideAndTextRows(fixture.readableFile(QStringLiteral("before.db")));
    // Each inserted slide also puts -5 into probe, which matches no banner model. The reference is
    // deferred, so SQLite accepts every statement and reports the violation only at the commit.
    // This way the failure comes after all writes have succeeded.
    QVERIFY(fixture.execute({ QStringLiteral("CREATE TABLE probe (id INTEGER REFERENCES "
                                             "Banner_Model(id_banner_model) DEFERRABLE INITIALLY DEFERRED)"),
        QStringLiteral("CREATE TRIGGER injected AFTER INSERT ON Banner_Entity BEGIN INSERT INTO probe VALUES (-5); "
                       "END") }));

    // The last slide is the spare one saved above. The pointer tells later whether the object
    // still exists.
    QPointer<BannerEntity> removed = grains->entities().last();
    BannerTextField *text = grains->getEntity(0)->textFields().first();
    QString const savedText = text->text();
    // Together the three edits need a delete, an update and an insert, so the failed commit has to
    // be undone for each sort of write.
    grains->removeEntity(removed);
    text->setText(QStringLiteral("Changed"));
    grains->newEntity(picture(QStringLiteral("added"), Qt::green));
    BannerEntity *added = grains->entities().last();
    LogCatcher log;
    QVERIFY(!manager->saveAll());
    QVERIFY(log.contains(QStringLiteral("the transaction was not committed"), LogLevel::Error));
    QCOMPARE(slideAndTextRows(fixture.readableFile(QStringLiteral("after.db"))), stored);
    QVERIFY(manager->modified());
    // The insert itself went through before the commit failed, so an id given at that moment must
    // not remain in the object.
    QVERIFY(added->isNewObject());
    QVERIFY(text->modified());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Checked after the flush: had the failed save scheduled the removed slide for deletion, it
    // would be gone now and a discard could not bring it back.
    QVERIFY(!removed.isNull());
    // The copy is the former one: the text set back is no change.
    text->setText(savedText);
    // Had the failed save renewed the copy with "Changed", setting the old text back would count
    // as a modification.
    QVERIFY(!text->modified());
    text->setText(QStringLiteral("Changed"));

    // Once the file takes the rows, the same edits are stored at once.
    QVERIFY(fixture.execute({ QStringLiteral("DROP TRIGGER injected") }));
    // No edit is repeated for this save apart from the text that was set back for the check above.
    QVERIFY(manager->saveAll());
    QVERIFY(!manager->modified());
    QVERIFY(!added->isNewObject());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only a committed removal releases the slide, the opposite of the check after the failed
    // save.
    QVERIFY(removed.isNull());
    QStringList const saved = slideAndTextRows(fixture.readableFile(QStringLiteral("saved.db")));
    QVERIFY(saved != stored);
    // A match can only come from a text row, because quoted pictures consist of hexadecimal
    // digits.
    QVERIFY(saved.join(QLatin1Char('\n')).contains(QStringLiteral("Changed")));
    manager->setModificationTracking(false);
    fixture.makeCurrent(nullptr);
}

// Runs with a QCoreApplication, so no display is needed. The generated file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestBannerManager)
#include "tst_bannermanager.moc"
