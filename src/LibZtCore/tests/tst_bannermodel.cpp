/*
 * Checks banner models and slides one level below the manager, mostly on objects built on the
 * stack without a database. These cases edit a list, a picture or a text and compare signals,
 * modified() and the effect of discardAll() with the state at the moment tracking was switched on.
 * The later cases use a group database: one saves a slide that reuses a stored picture, the others
 * change the language and watch the model names and banner texts follow. Slides are created with
 * their model as parent, and those dropped by a discard disappear only once deferred deletes are
 * delivered.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "TestCatalogues.h"
#include "TestDatabase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "banner/BannerEntity.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "banner/BannerTextField.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "translation/TranslationsManager.h"
#include "translation/Translator.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using core::banner::BannerEntity;
using core::banner::BannerManager;
using core::banner::BannerModel;
using core::banner::BannerTextField;

// Banner models and their slides: construction, the fixed tables, list edits with their signals, the edit cycle
// of a slide, and a slide that takes over another slide's stored picture.
class TestBannerModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LogNode::instance(); }
    // Delivers pending deferred deletes after every row, so that no released slide outlives the
    // test that dropped it.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void kindTables_data();
    void kindTables();
    void getEntityBounds_data();
    void getEntityBounds();
    void listEdits();
    void pictureEditCycle();
    void newSlideDroppedByDiscard();
    void addedTextHasTheDefaults();
    void storedPictureOfAnotherSlide();
    void languageChangeAndNoConfiguration();
    void textTranslationsAfterLanguageChange();
};

void TestBannerModel::kindTables_data()
{
    QTest::addColumn<int>("conf");
    QTest::addColumn<QString>("disambiguation");
    QTest::addColumn<QString>("name");
    // NONE has a display name but no disambiguation, since none of the three translated banner
    // kinds applies to it.
    QTest::newRow("none") << int(BannerManager::NONE) << QString() << QStringLiteral("None");
    QTest::newRow("capsules") << int(BannerManager::CAPSULES) << QStringLiteral("$User:Banner:Capsules")
                              << QStringLiteral("Capsules");
    QTest::newRow("grains") << int(BannerManager::GRAINS) << QStringLiteral("$User:Banner:Grains")
                            << QStringLiteral("Grains");
    QTest::newRow("bio") << int(BannerManager::BIO) << QStringLiteral("$User:Banner:Bio") << QStringLiteral("Bio");
    // A number that matches no kind gives two empty strings, so neither lookup may assume a valid
    // value.
    QTest::newRow("outside the enumeration") << 7 << QString() << QString();
}

void TestBannerModel::kindTables()
{
    QFETCH(int, conf);
    QFETCH(QString, disambiguation);
    QFETCH(QString, name);
    BannerManager manager;
    // The manager is declared first and so outlives the model on the stack. The slide created
    // below is freed with the model, its parent.
    BannerModel model(3, BannerManager::Configuration(conf), {}, &manager);
    QCOMPARE(model.translatedConfigurationName(), name);
    auto *entity = new BannerEntity(4, &model);
    QCOMPARE(entity->translationDisambiguation(), disambiguation);
    QCOMPARE(entity->parentObject(), &model);
    QCOMPARE(entity->parent(), &model);
}

void TestBannerModel::getEntityBounds_data()
{
    // The rows step over both ends of a list of two: indexes -1 and 2 find nothing, 0 and 1 find
    // the ids 10 and 11. An expected -1 stands for a null result.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("negative") << -1 << -1;
    QTest::newRow("first") << 0 << 10;
    QTest::newRow("last") << 1 << 11;
    QTest::newRow("length") << 2 << -1;
}

void TestBannerModel::getEntityBounds()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    BannerManager manager;
    // A slide needs a model when it is created, while the model under test takes its slides in its
    // own constructor. This first model breaks the circle.
    auto *model = new BannerModel(1, BannerManager::BIO, {}, &manager);
    auto *a = new BannerEntity(10, model);
    auto *b = new BannerEntity(11, model);
    BannerModel listed(2, BannerManager::BIO, { a, b }, &manager);
    QCOMPARE(listed.length(), 2);
    BannerEntity *found = listed.getEntity(index);
    QCOMPARE(found ? found->dbId() : -1, expected);
}

// Removing something that is not in the list must only log a warning, without a signal or a
// change, while a real removal emits the signal once.
void TestBannerModel::listEdits()
{
    BannerManager manager;
    BannerModel model(1, BannerManager::CAPSULES, {}, &manager);
    auto *entity = new BannerEntity(5, &model);
    model.append(entity);
    // Created after the append, so the counts below cover removals only.
    QSignalSpy entities(&model, &BannerModel::entitiesChanged);
    BannerModel other(2, BannerManager::CAPSULES, {}, &manager);
    // This slide has another model as parent and was not appended to any list, so the first model
    // cannot find it.
    auto *stranger = new BannerEntity(6, &other);
    LogCatcher log;
    model.removeEntity(stranger);
    QVERIFY(log.contains(QStringLiteral("Entity not found! BannerEntity: (dbId = 6)"), LogLevel::Warning));
    QCOMPARE(entities.count(), 0);
    model.removeEntity(entity);
    QCOMPARE(entities.count(), 1);
    QCOMPARE(model.length(), 0);
    // A removed slide leaves the list but stays a child of the model, which therefore still owns
    // it.
    QCOMPARE(entity->parent(), &model);

    auto *field = new BannerTextField(
        8, QStringLiteral("Hot"), Qt::blue, false, 12, 100, QPoint(1, 2), false, QString(), entity);
    entity->addTextField(field);
    QSignalSpy fields(entity, &BannerEntity::textFieldsChanged);
    // Has the model as parent although it lives on the stack. Being declared later, it is
    // destroyed first and leaves its parent in time.
    BannerEntity lonely(7, &model);
    lonely.removeTextField(field);
    QVERIFY(log.contains(
        QStringLiteral("TextField not found! BannerTextField (dbId = 8) Text: \"Hot\""), LogLevel::Warning));
    // The failed removal on the other slide must not have taken the text out of the slide that
    // really has it.
    QCOMPARE(entity->textTranslationBasenames(), QSet<QString> { QStringLiteral("Hot") });
    entity->setImage(QUrl(QStringLiteral("image://bannerentityimage/5.0")));
    QCOMPARE(entity->toString(),
        QStringLiteral("BannerEntity: (dbId = 5) Image: image://bannerentityimage/5.0 TextFields: [Hot]"));
    entity->removeTextField(field);
    QCOMPARE(fields.count(), 1);
    QVERIFY(entity->textFields().isEmpty());
}

void TestBannerModel::pictureEditCycle()
{
    BannerManager manager;
    BannerModel model(1, BannerManager::GRAINS, {}, &manager);
    auto *entity = new BannerEntity(5, &model);
    QUrl const stored(QStringLiteral("image://bannerentityimage/5.0"));
    // Set before tracking is switched on, so this URL becomes the saved value that later edits are
    // compared with.
    entity->setImage(stored);
    model.append(entity);
    model.enableModificationTracking(true);
    QSignalSpy image(entity, &BannerEntity::imageChanged);
    // Assigning the value already held is no edit: no signal is sent and the slide stays
    // unmodified.
    entity->setImage(stored);
    QCOMPARE(image.count(), 0);
    QVERIFY(!entity->modified());

    // No picture is written at this path. The test looks at the URL only, and nothing is saved.
    entity->setImage(QUrl::fromLocalFile(QStringLiteral("/tmp/other.png")));
    QCOMPARE(image.count(), 1);
    QVERIFY(entity->modified());
    QVERIFY(model.modified());
    // Modification is a comparison with the saved value and not a flag that stays set, so
    // returning to the old URL clears it in the slide and in the model.
    entity->setImage(stored);
    QVERIFY(!entity->modified());
    QVERIFY(!model.modified());

    entity->setImage(QUrl::fromLocalFile(QStringLiteral("/tmp/other.png")));
    model.discardAll();
    // The discard puts back the URL held when tracking began, which also ends the modified state
    // of the model.
    QCOMPARE(entity->imageUrl(), stored);
    QVERIFY(!model.modified());
    model.disableModificationTracking(true);
}

void TestBannerModel::newSlideDroppedByDiscard()
{
    BannerManager manager;
    BannerModel model(1, BannerManager::BIO, {}, &manager);
    model.enableModificationTracking(true);
    // The model has an id and an empty list, so it counts as stored and unchanged until the slide
    // is added.
    QVERIFY(!model.modified());
    QSignalSpy entities(&model, &BannerModel::entitiesChanged);
    model.newEntity(QUrl::fromLocalFile(QStringLiteral("/tmp/slide.png")));
    QCOMPARE(entities.count(), 1);
    // Held through a QPointer because the discard is expected to destroy the slide.
    QPointer<BannerEntity> added = model.getEntity(0);
    QVERIFY(added->isNewObject());
    QCOMPARE(added->imageUrl(), QUrl::fromLocalFile(QStringLiteral("/tmp/slide.png")));
    QVERIFY(model.modified());
    model.discardAll();
    QCOMPARE(model.length(), 0);
    QVERIFY(!model.modified());
    // The discard empties the list at once but leaves the object to a deferred delete, so the
    // event has to be delivered before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!added);
    model.disableModificationTracking(true);
}

// Pins the values a text starts with when it is added through addChild(). A stored row of an
// otherwise unedited text contains these values, so a change here changes what is written to the
// database.
void TestBannerModel::addedTextHasTheDefaults()
{
    BannerManager manager;
    BannerModel model(1, BannerManager::CAPSULES, {}, &manager);
    auto *entity = new BannerEntity(5, &model);
    model.append(entity);
    model.enableModificationTracking(true);
    QSignalSpy fields(entity, &BannerEntity::textFieldsChanged);
    entity->addChild();
    QCOMPARE(fields.count(), 1);
    QCOMPARE(entity->textFields().size(), 1);
    BannerTextField const *field = entity->textFields().first();
    QCOMPARE(field->dbId(), -1);
    QCOMPARE(field->text(), QStringLiteral("New Text Field"));
    QCOMPARE(field->color(), QColor(255, 0, 0));
    QCOMPARE(field->bold(), false);
    QCOMPARE(field->fontSize(), 20);
    QCOMPARE(field->width(), 200);
    QCOMPARE(field->offset(), QPoint(0, 0));
    QCOMPARE(field->alignHCenter(), true);
    QVERIFY(field->fontFamilyName().isEmpty());
    QCOMPARE(field->entity(), entity);
    // The slide's own values are unchanged. An added text alone makes the slide and, through it,
    // the model modified.
    QVERIFY(entity->modified());
    QVERIFY(model.modified());
    model.discardAll();
    QVERIFY(entity->textFields().isEmpty());
    QVERIFY(!model.modified());
    model.disableModificationTracking(true);
}

void TestBannerModel::storedPictureOfAnotherSlide()
{
    LoadedGroupFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    Configuration *configuration = fixture.configuration();
    // A stored kind of 1 is read as CAPSULES. The change has to be in the file before the load
    // below.
    QVERIFY(fixture.execute({ QStringLiteral("UPDATE Banner_Model SET banner_conf = 1 WHERE id_configuration = 7") }));
    QVERIFY(configuration->load());
    fixture.makeCurrent(configuration);
    BannerModel *capsules = configuration->generalSettings()->bannerManager()->getModel(BannerManager::CAPSULES);
    QVERIFY(capsules && capsules->length() > 0);
    BannerEntity const *source = capsules->getEntity(0);
    capsules->enableModificationTracking(true);
    // The URL is the one under which the first slide shows its stored picture, not a file chosen
    // by a user. The save has to find the picture bytes behind it.
    capsules->newEntity(source->imageUrl());
    BannerEntity *copy = capsules->getEntity(capsules->length() - 1);
    // Saves this one model directly, so the new models of the other kinds stay unsaved.
    QVERIFY(capsules->saveAll());
    QVERIFY(!copy->isNewObject());
    QString const judge = fixture.readableFile(QStringLiteral("judge.db"));
    // The query prints 1 only when both pictures are equal and not empty. Two empty pictures would
    // be equal too, but the length test turns that result into 0.
    QCOMPARE(sqliteCli(judge,
                 QStringLiteral("SELECT a.image = b.image AND length(a.image) > 0 FROM Banner_Entity a, Banner_Entity "
                                "b WHERE a.id_entity = %1 AND b.id_entity = %2")
                     .arg(copy->dbId())
                     .arg(source->dbId())),
        QStringList { QStringLiteral("1") });
    // One row for each listed slide shows that the copy got a row of its own and did not take over
    // that of the source.
    QCOMPARE(sqliteCli(judge,
                 QStringLiteral("SELECT COUNT(*) FROM Banner_Entity WHERE id_banner_model = %1").arg(capsules->dbId())),
        QStringList { QString::number(capsules->length()) });
    capsules->disableModificationTracking(true);
    fixture.makeCurrent(nullptr);
}

void TestBannerModel::languageChangeAndNoConfiguration()
{
    LoadedGroupFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    BannerManager manager;
    BannerModel model(-1, BannerManager::BIO, {}, &manager);
    auto *entity = new BannerEntity(QUrl(), &model);
    model.append(entity);
    entity->addChild();
    QSignalSpy name(&model, &BannerModel::translatedConfigurationNameChanged);
    QSignalSpy text(entity->textFields().first(), &BannerTextField::translatedTextChanged);
    // The refresh has to reach the model for its name and the text two levels below it, and each
    // reports it exactly once.
    QVERIFY(fixture.environment()->translator()->updateTranslations());
    QCOMPARE(name.count(), 1);
    QCOMPARE(text.count(), 1);

    // Without a current configuration nothing is written and the save says so.
    fixture.makeCurrent(nullptr);
    // Tracking starts after the configuration was taken away, so the save fails for want of a
    // configuration and not because there is nothing to write.
    model.enableModificationTracking(true);
    LogCatcher log;
    QVERIFY(!model.saveAll());
    QVERIFY(log.contains(QStringLiteral("No current configuration"), LogLevel::Error));
    // The refused save gives no id and does not clear the modification, so the model can still be
    // saved later.
    QVERIFY(model.isNewObject());
    QVERIFY(model.modified());
    model.disableModificationTracking(true);
}

void TestBannerModel::textTranslationsAfterLanguageChange()
{
    LoadedGroupFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(installTestCatalogues(*fixture.environment()));
    Configuration *configuration = fixture.configuration();
    // A stored 3 is read as BIO. As all models of the configuration get this kind, the grains
    // model fetched below is a new one with an empty list.
    QVERIFY(fixture.execute({ QStringLiteral("UPDATE Banner_Model SET banner_conf = 3 WHERE id_configuration = 7") }));
    QVERIFY(configuration->load());
    fixture.makeCurrent(configuration);
    BannerManager *manager = configuration->generalSettings()->bannerManager();
    BannerModel *bio = manager->getModel(BannerManager::BIO);
    QVERIFY(bio && bio->length() > 0 && !bio->getEntity(0)->textFields().isEmpty());
    BannerTextField *stored = bio->getEntity(0)->textFields().first();
    QString const source = stored->text();
    // An empty source would make the checks below meaningless, as the fallback to the source text
    // could not be told from a missing result.
    QVERIFY(!source.isEmpty());

    // The translation is filed under the source text together with the bio kind. For a source
    // "Hot" the Italian entry is "it Hot".
    TranslationsManager *translations = fixture.group()->translationsManager();
    translations->addTranslation(
        source, TypedString::BioBannerText, QLocale::Italian, QStringLiteral("it ") + source, false);
    QVERIFY(translations->save());
    // A text without translation, and the same text in another kind, whose translations are its own.
    bio->getEntity(0)->addChild();
    BannerTextField *untranslated = bio->getEntity(0)->textFields().last();
    BannerModel *grains = manager->getModel(BannerManager::GRAINS);
    grains->newEntity(QUrl());
    // Index 0 is the slide just added, because the new grains model had none before.
    grains->getEntity(0)->addChild();
    BannerTextField *otherKind = grains->getEntity(0)->textFields().first();
    otherKind->setText(source);

    QSignalSpy bioName(bio, &BannerModel::translatedConfigurationNameChanged);
    QSignalSpy grainsName(grains, &BannerModel::translatedConfigurationNameChanged);
    QSignalSpy storedText(stored, &BannerTextField::translatedTextChanged);
    QSignalSpy otherText(otherKind, &BannerTextField::translatedTextChanged);
    Translator *translator = fixture.environment()->translator();
    struct Step
    {
        QLocale::Language language;
        QString expected;
    };
    // Italian is visited twice with English in between, to show that the text follows each change
    // in both directions. For "Hot" the expected values are "it Hot", "Hot" and "it Hot".
    for (Step const &step : { Step { QLocale::Italian, QStringLiteral("it ") + source },
             Step { QLocale::English, source }, Step { QLocale::Italian, QStringLiteral("it ") + source } }) {
        // The counts are taken anew before each change and only have to grow, so a change may emit
        // a signal more than once.
        int const names = bioName.count();
        int const texts = storedText.count();
        int const others = otherText.count();
        translator->setLanguage(step.language, false);
        QCOMPARE(translator->language(), step.language);
        QVERIFY(bioName.count() > names);
        QVERIFY(storedText.count() > texts);
        QVERIFY(otherText.count() > others);
        QCOMPARE(stored->translatedText(), step.expected);
        // A text without a translation falls back to its source in both languages.
        QCOMPARE(untranslated->translatedText(), QStringLiteral("New Text Field"));
        // The same source text has an Italian entry for bio only, so in a grains slide it stays as
        // it is.
        QCOMPARE(otherKind->translatedText(), source);
    }
    // The unsaved grains model is told of a language change as often as the loaded bio model.
    QCOMPARE(grainsName.count(), bioName.count());
    fixture.makeCurrent(nullptr);
}

// Needs no display, as the tests create neither windows nor widgets.
QTEST_GUILESS_MAIN(TestBannerModel)
#include "tst_bannermodel.moc"
