/*
 * Tests one banner text field: its properties and change tracking, its pending translation, and
 * how both are saved, discarded or refused. A field has two stores, its own row in
 * Banner_TextField and the group's translations; the tests tell them apart with database triggers,
 * by reading the row directly and by taking the configuration or the group away. Each test builds
 * its own BannerGroup and must see prepare() succeed before it touches the field.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "TestCatalogues.h"
#include "TestDatabase.h"

#include "banner/BannerEntity.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "banner/BannerTextField.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "database/ConfigurationLoader.h"
#include "translation/TranslationsManager.h"
#include "translation/Translator.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

using core::banner::BannerEntity;
using core::banner::BannerManager;
using core::banner::BannerModel;
using core::banner::BannerTextField;

namespace {

// A loaded group whose first configuration is current, in Italian, with a Bio banner of one slide holding
// the stored field "Bio" (id 2000031) and the translations installed.
struct BannerGroup
{
    // Declared first and so destroyed last: the manager and the loaded objects below are used
    // within the environment it sets up.
    LoadedGroupFixture fixture;
    BannerManager manager;
    QList<BannerModel *> models;
    // Points into the loaded tree and is null until prepare() has found the field; entity()
    // dereferences it, so it needs a successful prepare().
    BannerTextField *field = nullptr;

    // Builds the state in a fixed order: the catalogues, the current configuration and the Italian
    // language first, then the rows, then the load that turns the rows into objects. The rows are
    // linked by hand, model 2000000 to entity 2000011 to field 2000031, under configuration 7.
    // Returns false if a step fails; the final return converts the pointer, so it is also false
    // when the field was not found.
    bool prepare()
    {
        if (!fixture.isReady() || !installTestCatalogues(*fixture.environment()))
            return false;
        fixture.makeCurrent(fixture.configuration());
        fixture.environment()->translator()->setLanguage(QLocale::Italian, false);
        if (!fixture.execute({ QStringLiteral("INSERT INTO Banner_Model (id_banner_model, id_configuration, "
                                              "banner_conf) VALUES (2000000, 7, 3)"),
                QStringLiteral("INSERT INTO Banner_Entity (id_entity, id_banner_model, image) VALUES "
                               "(2000011, 2000000, NULL)"),
                QStringLiteral("INSERT INTO Banner_TextField (id_text_field, id_entity, text, color, bold, "
                               "font_size, text_width, position_x, position_y, align_h_center, "
                               "font_family_name) VALUES (2000031, 2000011, 'Bio', '#00ff80', 1, 20, 300, 5, 6, 1, "
                               "'Sans')") }))
            return false;
        models = fixture.configuration()->loader()->loadBannerModels(&manager);
        // The loader may hand back other models of the configuration too, so the inserted one is
        // picked by its id. The emptiness checks keep first() from being called on an empty list.
        for (BannerModel *model : models) {
            if (model->dbId() == 2000000 && !model->entities().isEmpty()
                && !model->entities().first()->textFields().isEmpty())
                field = model->entities().first()->textFields().first();
        }
        return field;
    }
    BannerEntity *entity() const { return field->entity(); }
    TranslationsManager *translations() const { return fixture.group()->translationsManager(); }
    // The field's stored row as the sqlite3 tool prints it.
    QStringList row(int id) const
    {
        // The tool prints one line per row with the columns joined by bars, so the prepared field
        // reads Bio|#00ff80|1|20|300|5|6|1|Sans and a missing row gives an empty list.
        return sqliteCli(fixture.readableFile(QStringLiteral("judge.db")),
            QStringLiteral("SELECT text, color, bold, font_size, text_width, position_x, position_y, align_h_center, "
                           "font_family_name FROM Banner_TextField WHERE id_text_field = %1")
                .arg(id));
    }
};

// Reaches the protected delete of a field.
struct Deleter : BannerTextField
{
    // Protected access is allowed only through the derived class, so the member pointer is named
    // as Deleter's. The pointer itself belongs to the base and can be applied to a field that is
    // not a Deleter.
    static bool remove(BannerTextField *field) { return (field->*(&Deleter::deleteCurrentDbObject))(); }
};

} // namespace

class TestBannerTextField : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void setters_data();
    void setters();
    void translatedTextPending();
    void translationOnlySaveWritesNoRow();
    void failedTranslationSave();
    void discardDropsPendingTranslation();
    void rowSaveAndColourRoundTrip();
    void newFieldSavedAndDeleted();
    void withoutConfiguration();
    void withoutConfigurationGroup();
    void toStringText();
};

void TestBannerTextField::construction()
{
    BannerGroup g;
    QVERIFY2(g.prepare(), qPrintable(g.fixture.error()));
    BannerTextField *field = g.field;
    // Both values follow the banner the field sits in: the inserted model has banner_conf 3, the
    // Bio banner.
    QCOMPARE(field->translationDisambiguation(), QStringLiteral("$User:Banner:Bio"));
    QCOMPARE(int(field->translationType()), int(TypedString::BioBannerText));
    QVERIFY(!field->translationEdited());
    // Stored as #00ff80, so green is 0xff = 255 and blue is 0x80 = 128.
    QCOMPARE(field->color(), QColor(0, 255, 128));
    QCOMPARE(field->offset(), QPoint(5, 6));

    // A new field starts modified; its copy holds no parent and no translation kind.
    BannerTextField fresh(
        -1, QStringLiteral("Nuovo"), Qt::black, false, 12, 100, QPoint(1, 2), false, QString(), g.entity());
    QCOMPARE(fresh.entity(), g.entity());
    QCOMPARE(fresh.parent(), g.entity());
    // The copy is examined once tracking has been switched on. The id -1 marks a field that has no
    // row yet, so modified() is true without an edit.
    fresh.enableModificationTracking();
    QVERIFY(fresh.modified());
    QVERIFY(fresh.dbCopy());
    QVERIFY(!fresh.dbCopy()->parent());
    QVERIFY(fresh.dbCopy()->translationDisambiguation().isEmpty());
    QCOMPARE(fresh.dbCopy()->text(), QStringLiteral("Nuovo"));

    // A change of language makes bindings read the text again.
    QSignalSpy spy(field, &BannerTextField::translatedTextChanged);
    g.fixture.environment()->translator()->setLanguage(QLocale::English, false);
    QVERIFY(spy.count() >= 1);
}

// Each row names a property and a value that differs from the prepared field, so the write has to
// count as a change. The two offset rows move one coordinate each, (5, 6) to (7, 6) and to (5, 9),
// so a comparison that looked at x or y alone would fail one of them. The last column marks text,
// whose change also alters what translatedText shows.
void TestBannerTextField::setters_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("notifiesTranslatedText");
    QTest::newRow("text") << QByteArray("text") << QVariant(QStringLiteral("Altro")) << true;
    QTest::newRow("color") << QByteArray("color") << QVariant(QColor(Qt::red)) << false;
    QTest::newRow("bold") << QByteArray("bold") << QVariant(false) << false;
    QTest::newRow("fontSize") << QByteArray("fontSize") << QVariant(33) << false;
    QTest::newRow("width") << QByteArray("width") << QVariant(120) << false;
    QTest::newRow("offset x") << QByteArray("offset") << QVariant(QPoint(7, 6)) << false;
    QTest::newRow("offset y") << QByteArray("offset") << QVariant(QPoint(5, 9)) << false;
    QTest::newRow("alignHCenter") << QByteArray("alignHCenter") << QVariant(false) << false;
    QTest::newRow("fontFamilyName") << QByteArray("fontFamilyName") << QVariant(QStringLiteral("Serif")) << false;
}

// Runs each property through the same cycle: write the saved value, write a new one, write the
// saved one back. The first must be silent, the second must notify once and set modified, and the
// third must clear modified again, so the state has to be compared with the saved values and not
// just flagged on the first write.
void TestBannerTextField::setters()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, notifiesTranslatedText);
    BannerGroup g;
    QVERIFY2(g.prepare(), qPrintable(g.fixture.error()));
    BannerTextField *field = g.field;
    field->enableModificationTracking();
    QMetaProperty const meta = field->metaObject()->property(field->metaObject()->indexOfProperty(property));
    QVERIFY(meta.isValid());
    QVariant const saved = meta.read(field);
    QSignalSpy notify(field, meta.notifySignal());
    QSignalSpy translated(field, &BannerTextField::translatedTextChanged);

    QVERIFY(meta.write(field, saved));
    QCOMPARE(notify.count(), 0);
    QVERIFY(!field->modified());

    QVERIFY(meta.write(field, value));
    QCOMPARE(meta.read(field), value);
    QCOMPARE(notify.count(), 1);
    QCOMPARE(translated.count(), notifiesTranslatedText ? 1 : 0);
    QVERIFY(field->modified());

    QVERIFY(meta.write(field, saved));
    QVERIFY(!field->modified());
}

void TestBannerTextField::translatedTextPending()
{
    BannerGroup g;
    QVERIFY2(g.prepare(), qPrintable(g.fixture.error()));
    BannerTextField *field = g.field;
    field->enableModificationTracking();
    QCOMPARE(field->translatedText(), QStringLiteral("Bio"));

    QSignalSpy spy(field, &BannerTextField::translatedTextChanged);
    field->setTranslatedText(QStringLiteral("Bio"));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!field->translationEdited());
    QVERIFY(!field->modified());

    field->setTranslatedText(QStringLiteral("Biologico"));
    QCOMPARE(spy.count(), 1);
    QVERIFY(field->translationEdited());
    QVERIFY(field->modified());
    QCOMPARE(field->translatedText(), QStringLiteral("Biologico"));
    // The translation is kept beside the source text, which stays as it was and remains the key
    // for the lookup.
    QCOMPARE(field->text(), QStringLiteral("Bio"));

    // Another language has no translation: the source text shows.
    g.fixture.environment()->translator()->setLanguage(QLocale::English, false);
    QCOMPARE(g.fixture.environment()->translator()->language(), QLocale::English);
    QCOMPARE(field->translatedText(), QStringLiteral("Bio"));
    g.fixture.environment()->translator()->setLanguage(QLocale::Italian, false);
    QCOMPARE(field->translatedText(), QStringLiteral("Biologico"));

    // A new source text has no translation yet.
    field->setText(QStringLiteral("Organico"));
    QCOMPARE(field->translatedText(), QStringLiteral("Organico"));
}

void TestBannerTextField::translationOnlySaveWritesNoRow()
{
    BannerGroup g;
    QVERIFY2(g.prepare(), qPrintable(g.fixture.error()));
    BannerTextField *field = g.field;
    // Any write of the row fails the save, so a true result proves none was made.
    QVERIFY(g.fixture.execute({ QStringLiteral("CREATE TRIGGER refuse_field BEFORE UPDATE ON Banner_TextField "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    field->enableModificationTracking();
    field->setTranslatedText(QStringLiteral("Biologico"));
    QVERIFY(field->saveAll());
    QVERIFY(!field->translationEdited());
    QVERIFY(!field->modified());
    QCOMPARE(field->dbId(), 2000031);
    // Stored: reading the stored translations again keeps it.
    QVERIFY(g.translations()->discard());
    // discard() drops unsaved translations, so a text that is still there must have come from the
    // database.
    QCOMPARE(field->translatedText(), QStringLiteral("Biologico"));
}

void TestBannerTextField::failedTranslationSave()
{
    BannerGroup g;
    QVERIFY2(g.prepare(), qPrintable(g.fixture.error()));
    BannerTextField *field = g.field;
    QVERIFY(g.fixture.execute({ QStringLiteral("CREATE TRIGGER refuse_translation BEFORE INSERT ON "
                                               "Typed_Strings_Translations BEGIN SELECT RAISE(ABORT, 'refused'); "
                                               "END") }));
    // The trigger refuses the insert, so the save fails at the translation and not at the row. The
    // edit has to remain pending so that a later save can try again.
    field->enableModificationTracking();
    field->setTranslatedText(QStringLiteral("Biologico"));
    LogCatcher log;
    QVERIFY(!field->saveAll());
    QVERIFY(log.contains(QStringLiteral("Cannot save translations of"), LogLevel::Error));
    QVERIFY(field->translationEdited());
    QVERIFY(field->modified());
}

void TestBannerTextField::discardDropsPendingTranslation()
{
    BannerGroup g;
    QVERIFY2(g.prepare(), qPrintable(g.fixture.error()));
    BannerTextField *field = g.field;
    field->enableModificationTracking();
    field->setTranslatedText(QStringLiteral("Biologico"));
    // A row edit beside the translation edit: discardAll() has to undo both, and bold goes back to
    // the stored 1.
    field->setBold(false);
    // Another pending translation of the group goes too.
    g.translations()->addTranslation(
        QStringLiteral("Altro"), TypedString::BioBannerText, QLocale::Italian, QStringLiteral("Altro it"), false);
    QSignalSpy spy(field, &BannerTextField::translatedTextChanged);
    field->discardAll();
    QVERIFY(spy.count() >= 1);
    QVERIFY(!field->translationEdited());
    QVERIFY(!field->modified());
    QVERIFY(field->bold());
    QCOMPARE(field->translatedText(), QStringLiteral("Bio"));
    // translate() returns the source text when no translation is found, so Altro here means that
    // the pending text is gone.
    QCOMPARE(QCoreApplication::translate(nullptr, "Altro", "$User:Banner:Bio"), QStringLiteral("Altro"));
}

void TestBannerTextField::rowSaveAndColourRoundTrip()
{
    BannerGroup g;
    QVERIFY2(g.prepare(), qPrintable(g.fixture.error()));
    BannerTextField *field = g.field;
    field->enableModificationTracking();
    // The alpha of 100 is there to be lost: the row holds #ab120c with no alpha, so the colour
    // read back is opaque and equals QColor(0xAB, 0x12, 0x0C).
    field->setColor(QColor(0xAB, 0x12, 0x0C, 100));
    field->setText(QStringLiteral("Nuovo"));
    field->setOffset(QPoint(-4, 80));
    QVERIFY(field->saveAll());
    QVERIFY(!field->modified());
    QCOMPARE(g.row(2000031), QStringList { QStringLiteral("Nuovo|#ab120c|1|20|300|-4|80|1|Sans") });

    BannerManager reloaded;
    QList<BannerModel *> const models = g.fixture.configuration()->loader()->loadBannerModels(&reloaded);
    BannerTextField *read = nullptr;
    for (BannerModel *model : models) {
        if (model->dbId() == 2000000)
            read = model->entities().first()->textFields().first();
    }
    QVERIFY(read);
    QCOMPARE(read->color(), QColor(0xAB, 0x12, 0x0C));
    QCOMPARE(read->text(), QStringLiteral("Nuovo"));
}

void TestBannerTextField::newFieldSavedAndDeleted()
{
    BannerGroup g;
    QVERIFY2(g.prepare(), qPrintable(g.fixture.error()));
    auto *fresh = new BannerTextField(
        -1, QStringLiteral("Nuovo"), QColor(1, 2, 3), false, 12, 100, QPoint(1, 2), true, QString(), g.entity());
    fresh->enableModificationTracking();
    // A pending translation of a new field still writes its row.
    fresh->setTranslatedText(QStringLiteral("Nuovissimo"));
    QVERIFY(fresh->saveAll());
    QVERIFY(fresh->dbId() > 0);
    QVERIFY(!fresh->modified());
    // QColor(1, 2, 3) is written with leading zeros as #010203, and the null font name leaves
    // nothing after the last bar.
    QCOMPARE(g.row(fresh->dbId()), QStringList { QStringLiteral("Nuovo|#010203|0|12|100|1|2|1|") });

    // The id outlives the object: a second field built with it stands for the same row.
    int const id = fresh->dbId();
    delete fresh;
    // Deleting goes through the loader's generic delete.
    BannerTextField stored(
        id, QStringLiteral("Nuovo"), QColor(1, 2, 3), false, 12, 100, QPoint(1, 2), true, QString(), g.entity());
    QVERIFY(Deleter::remove(&stored));
    QVERIFY(g.row(id).isEmpty());
}

void TestBannerTextField::withoutConfiguration()
{
    BannerGroup g;
    QVERIFY2(g.prepare(), qPrintable(g.fixture.error()));
    BannerTextField *field = g.field;
    field->enableModificationTracking();
    field->setBold(false);
    // Clears the current configuration, which saving the row needs; the edit has to stay pending
    // and the row untouched.
    g.fixture.makeCurrent(nullptr);
    LogCatcher log;
    QVERIFY(!field->saveAll());
    QVERIFY(log.contains(QStringLiteral("No configuration, cannot save"), LogLevel::Error));
    QVERIFY(field->modified());
    QCOMPARE(g.row(2000031), QStringList { QStringLiteral("Bio|#00ff80|1|20|300|5|6|1|Sans") });

    // Back with its configuration, the same edit is stored.
    g.fixture.makeCurrent(g.fixture.configuration());
    // Nothing is set again: bold turns from 1 to 0 in the row purely from the edit kept through
    // the failed save.
    QVERIFY(field->saveAll());
    QCOMPARE(g.row(2000031), QStringList { QStringLiteral("Bio|#00ff80|0|20|300|5|6|1|Sans") });
}

void TestBannerTextField::withoutConfigurationGroup()
{
    BannerGroup g;
    QVERIFY2(g.prepare(), qPrintable(g.fixture.error()));
    BannerTextField *field = g.field;
    ConfigurationManager *manager = g.fixture.environment()->configurationManager();
    field->enableModificationTracking();
    // A translation pending when the group goes can be neither saved nor discarded through it.
    field->setTranslatedText(QStringLiteral("Biologico"));
    QVERIFY(field->translationEdited());
    // From here the manager has no group, while the fixture still holds it for the reinstall
    // further down.
    manager->installConfigurationGroup(nullptr);
    LogCatcher log;
    QVERIFY(!field->saveAll());
    QVERIFY(log.contains(QStringLiteral("No configuration group, cannot save translations of"), LogLevel::Error));
    QVERIFY(field->translationEdited());
    QVERIFY(field->modified());
    // With no group to undo the translation in, the field still has to clear its own pending mark,
    // or it would stay modified.
    field->discardAll();
    QVERIFY(log.contains(QStringLiteral("No configuration group, pending translation dropped for"), LogLevel::Warning));
    QVERIFY(!field->translationEdited());
    QVERIFY(!field->modified());

    // Without a group a new translation is not recorded.
    QSignalSpy spy(field, &BannerTextField::translatedTextChanged);
    QString const before = field->translatedText();
    // Refused outright: no signal, no pending mark and the same text as before, so a binding is
    // not told of a value that was not kept.
    field->setTranslatedText(QStringLiteral("Organico"));
    QVERIFY(log.contains(QStringLiteral("No configuration group, translation not recorded for"), LogLevel::Warning));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!field->translationEdited());
    QVERIFY(!field->modified());
    QCOMPARE(field->translatedText(), before);

    // The group back: nothing of the dropped edits reached its translations.
    manager->installConfigurationGroup(g.fixture.group());
    QVERIFY(g.translations()->discard());
    QCOMPARE(field->translatedText(), QStringLiteral("Bio"));
    field->disableModificationTracking();

    // Without a configuration the row is not deleted.
    g.fixture.makeCurrent(nullptr);
    QVERIFY(!Deleter::remove(field));
    QVERIFY(log.contains(QStringLiteral("No configuration, cannot delete"), LogLevel::Error));
    QCOMPARE(g.row(2000031).size(), 1);
}

void TestBannerTextField::toStringText()
{
    BannerGroup g;
    QVERIFY2(g.prepare(), qPrintable(g.fixture.error()));
    QCOMPARE(g.field->toString(),
        QStringLiteral("BannerTextField (dbId = 2000031) Text: \"Bio\" Color: \"#00ff80\" Bold: TRUE FontSize: 20 "
                       "Width: 300 Offset: [5, 6]"));
}

QTEST_GUILESS_MAIN(TestBannerTextField)
#include "tst_bannertextfield.moc"
