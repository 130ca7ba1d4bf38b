/*
 * Checks how the editor handles the cup types of a configuration: loading, selecting, adding,
 * copying, saving, discarding and deleting them, their settings, the turrets they fill and the cup
 * suggested for a recipe. init() opens a prepared group before each test run and cleanup() closes
 * it, so a test starts with three stored cup types on a machine with two turrets. Results are
 * compared in memory and with counts taken from the group file, and SQL triggers stand in for a
 * database that refuses a write. The last two tests replace or drop the shared fixture, so they
 * have to stay at the end.
 */
#include "EditorCatalogueFixture.h"
#include "GuiManagerFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"

#include "BeveragesEditor.h"
#include "TestDatabase.h"

#include "HardwareEnvironment.h"
#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CupType.h"
#include "configuration/CupTypeSettings.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/cups/Cup.h"
#include "machine/cups/CupUnit.h"
#include "recipes/Recipe.h"
#include "recipes/WaterOnlyPreparationStep.h"
#include "translation/TranslationsManager.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tst_beverageseditorcuptypes {

// Counts and updates on Cup_Type are limited to this configuration, since the table is shared by
// all configurations of a group.
int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

// Returns a subquery and not an id, because ids are not known when the statements are put
// together. SQLite resolves the name when the enclosing statement runs, so the cup type must have
// that name by then.
QString cupTypeId(QString const &name)
{
    return QStringLiteral("(SELECT id_cup_type FROM Cup_Type WHERE name = '%1' AND id_configuration = %2)")
        .arg(name)
        .arg(FirstId);
}

// The first configuration's cup types Small (5 oz), Medium (7 oz) and Large (12 oz); Large in turret 1 and Small in
// turret 2, on a machine with two cup turrets or with one.
ConfigurationGroupFixture cupsGroup(bool dualCup)
{
    // The group is described here and written by the fixture when it opens it; the statements then
    // run in the order they are listed.
    ConfigurationGroupFixture group;
    group.products = 6;
    group.recipes = 2;
    // Counts the cup types of the same configuration with a lower id, which numbers them from 0 in
    // id order. This lets the update address them without knowing their ids.
    QString const rank = QStringLiteral("(SELECT COUNT(*) FROM Cup_Type c WHERE c.id_configuration = "
                                        "Cup_Type.id_configuration AND c.id_cup_type < Cup_Type.id_cup_type)");
    // Rank 0 becomes Small with 5 oz and rank 1 Medium with 7 oz. A third cup type would have rank
    // 2, find no match and get a null name, so Large is inserted only after this update. The
    // turret settings come last because they look up Large and Small by name, and the old settings
    // row is deleted first so that one row remains for the module.
    group.statements
        << QStringLiteral("UPDATE Cup_Type SET name = (SELECT column2 FROM (VALUES (0, 'Small', 5), (1, 'Medium', 7)) "
                          "WHERE column1 = %1), quantity = (SELECT column3 FROM (VALUES (0, 'Small', 5), (1, "
                          "'Medium', 7)) WHERE column1 = %1) WHERE id_configuration = %2")
               .arg(rank)
               .arg(FirstId)
        << QStringLiteral("INSERT INTO Cup_Type (name, quantity, icon_source, id_configuration) VALUES ('Large', 12, "
                          "'', %1)")
               .arg(FirstId)
        << QStringLiteral("UPDATE Physical_Machine SET has_dual_cup = %1 WHERE id_configuration = %2")
               .arg(dualCup ? 1 : 0)
               .arg(FirstId)
        << QStringLiteral("DELETE FROM Json_Persistent_Settings WHERE module = 'Database:cupDispenserSettings'")
        << QStringLiteral("INSERT INTO Json_Persistent_Settings (module, data, id_configuration) VALUES "
                          "('Database:cupDispenserSettings', json_object('cupTypeTurret1', %1, 'cupTypeTurret2', %2), "
                          "%3)")
               .arg(cupTypeId(QStringLiteral("Large")), cupTypeId(QStringLiteral("Small")))
               .arg(FirstId);
    return group;
}

// The group name also selects the machine: openGroup() asks for two turrets when the name equals
// this one, and for one turret otherwise.
QString const DualCup = QStringLiteral("DualCup");
QString const SingleCup = QStringLiteral("SingleCup");

// A recipe whose one water step gives the volume.
std::unique_ptr<Recipe> recipeOfVolume(int volume, Product::CupToDropFromTurretEnum turret = Product::CupFromTurret1)
{
    // The caller owns the recipe and has to keep it alive for as long as the editor has it
    // selected.
    auto recipe = std::make_unique<Recipe>();
    // The step is given the recipe as its parent and is not deleted separately here.
    auto *step = new WaterOnlyPreparationStep(recipe.get());
    step->setDoseFromVolume(volume);
    recipe->addPreparationStep(step);
    // The turret counts only where the suggestion follows the turret; suggest() leaves it at the
    // default and relies on the volume.
    recipe->setCupDropFromTurret(turret);
    return recipe;
}

} // namespace tst_beverageseditorcuptypes

using namespace tst_beverageseditorcuptypes;

// Holds the one fixture that the tests share, along with short look-ups on its editor and its
// group file.
class TestBeveragesEditorCupTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadAndSelect();
    void addAndDuplicate();
    void saveNewAndStored();
    void saveWithTranslations();
    void saveAs_data();
    void saveAs();
    void discard();
    void deleteCupType_data();
    void deleteCupType();
    void translatedNameWithoutLanguage();
    void settingsSaved();
    void suggest_data();
    void suggest();
    void turretTexts();
    void cupUnits_data();
    void cupUnits();
    // Last: the environment is rebuilt on the Tamber model.
    void suggestOnTamber_data();
    void suggestOnTamber();
    // Last: on the GUI environment, whose manager knows the pages' language.
    void translatedNameInPagesLanguage();

private:
    // Goes through the fixture each time, because suggestOnTamber() may have replaced it, and the
    // editor with it.
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    // Null when no loaded cup type has exactly this name. Tests use it to fetch the objects again
    // instead of keeping pointers across a reload.
    CupType *cupType(QString const &name) const { return editor()->cupTypeInTurretFromString(name); }
    // Counts the rows of the first configuration that meet a condition written in SQL. Passing 1,
    // which is true for every row, counts all of its cup types.
    int stored(QString const &where) const
    {
        return m_fixture->count(
            QStringLiteral("SELECT COUNT(*) FROM Cup_Type WHERE id_configuration = %1 AND %2").arg(FirstId).arg(where));
    }
    bool openGroup(QString const &name) { return m_fixture->open(name, cupsGroup(name == DualCup)); }

    // Null after translatedNameInPagesLanguage(), which is why cleanup() checks it before closing.
    std::unique_ptr<EditorCatalogueFixture> m_fixture;
};

void TestBeveragesEditorCupTypes::initTestCase()
{
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    QVERIFY(m_fixture->isReady());
}

// Runs before every test function and every data row, so each run starts from the two-turret
// group. Tests that need the other machine open it themselves on top of this.
void TestBeveragesEditorCupTypes::init() { QVERIFY(openGroup(DualCup)); }

void TestBeveragesEditorCupTypes::cleanup()
{
    if (m_fixture)
        m_fixture->close();
}

void TestBeveragesEditorCupTypes::cleanupTestCase() { m_fixture.reset(); }

void TestBeveragesEditorCupTypes::loadAndSelect()
{
    // The names come in the order the cup types were stored, with Large last because it was
    // inserted after the other two.
    QCOMPARE(editor()->cupTypeNames(), QStringList({ "Small", "Medium", "Large" }));
    // The list is read through its count and at callbacks, the same way QML reads it.
    QQmlListProperty<CupType> list = editor()->cupTypeListProperty();
    QCOMPARE(list.count(&list), 3);
    for (int i = 0; i < 3; ++i) {
        CupType *cup = list.at(&list, i);
        // The editor is the parent of the cup types and so owns them; callers only borrow the
        // pointers.
        QCOMPARE(cup->parent(), editor());
        QCOMPARE(cup->status(), DatabaseObject::NotModified);
        QVERIFY(cup->dbId() >= 0);
    }
    QCOMPARE(cupType(QStringLiteral("Large"))->maximumQuantity(), 12);
    QCOMPARE(editor()->cupTypeSettings()->dbId(),
        m_fixture->count(
            QStringLiteral("SELECT id_cup_type_settings FROM Cup_Type_Settings WHERE id_configuration = %1")
                .arg(FirstId)));

    // Expects two signals by the end of this block, one for selecting Medium and one for clearing
    // the selection with null, which counts as a successful call.
    QSignalSpy selected(editor(), &BeveragesEditor::selectedCupTypeChanged);
    LogCatcher log;
    QVERIFY(editor()->selectCupType(cupType(QStringLiteral("Medium"))));
    QCOMPARE(editor()->selectedCupType(), cupType(QStringLiteral("Medium")));
    QVERIFY(log.contains(QStringLiteral("bool BeveragesEditor::selectCupType(CupType*) : Selected Cup Type \"Medium\""),
        LogLevel::Debug));
    QVERIFY(editor()->selectCupType(nullptr));
    QCOMPARE(editor()->selectedCupType(), nullptr);
    QVERIFY(log.contains(
        QStringLiteral("bool BeveragesEditor::selectCupType(CupType*) : Resetted selected Cup Type"), LogLevel::Debug));
    QCOMPARE(selected.count(), 2);

    // Look-up by exact name.
    QCOMPARE(editor()->cupTypeInTurretFromString(QStringLiteral("large")), nullptr);
    QCOMPARE(editor()->cupTypeInTurretFromString(QString()), nullptr);

    // Hiding the editor releases the cup types and their selection.
    QVERIFY(editor()->selectCupType(cupType(QStringLiteral("Small"))));
    // Hiding also empties the list, so pointers to cup types taken before this line must not be
    // used after it.
    editor()->setVisible(false);
    QCOMPARE(editor()->cupTypeNames(), QStringList());
    QCOMPARE(editor()->selectedCupType(), nullptr);
}

void TestBeveragesEditorCupTypes::addAndDuplicate()
{
    // Watches from before the refused calls, so the count of 1 after the first addition also shows
    // that the refusals announced nothing.
    QSignalSpy changed(editor(), &BeveragesEditor::cupTypesChanged);
    // Nothing is selected yet, so there is nothing to copy; the call reports failure instead of
    // adding an empty cup type.
    QVERIFY(!editor()->duplicateSelectedCupType());
    QCOMPARE(editor()->duplicateCupType(nullptr), nullptr);

    // A new cup type is selected at once, which is how the test gets hold of it. Until it is saved
    // it has the id -1.
    QVERIFY(editor()->addNewCupType());
    CupType *added = editor()->selectedCupType();
    QVERIFY(added);
    QCOMPARE(added->name(), QStringLiteral("New Cup Type"));
    QCOMPARE(added->maximumQuantity(), 0);
    QCOMPARE(added->status(), DatabaseObject::New);
    QCOMPARE(added->dbId(), -1);
    QCOMPARE(added->parent(), editor());
    QCOMPARE(editor()->cupTypeNames().last(), QStringLiteral("New Cup Type"));
    QCOMPARE(changed.count(), 1);

    QVERIFY(editor()->selectCupType(cupType(QStringLiteral("Medium"))));
    QVERIFY(editor()->duplicateSelectedCupType());
    // The copy takes over the selection from Medium. It keeps the quantity of 7 but neither the id
    // nor the stored status, so a later save adds a row instead of overwriting Medium.
    CupType *copy = editor()->selectedCupType();
    QCOMPARE(copy->name(), QStringLiteral("Medium copy"));
    QCOMPARE(copy->maximumQuantity(), 7);
    QCOMPARE(copy->status(), DatabaseObject::New);
    QCOMPARE(copy->dbId(), -1);
    // Additions and copies go to the end of the list, in the order they were made.
    QCOMPARE(editor()->cupTypeNames(), QStringList({ "Small", "Medium", "Large", "New Cup Type", "Medium copy" }));
    QCOMPARE(changed.count(), 2);
    // Nothing is written before a save.
    QCOMPARE(stored(QStringLiteral("1")), 3);
}

void TestBeveragesEditorCupTypes::saveNewAndStored()
{
    QVERIFY(editor()->addNewCupType());
    CupType *added = editor()->selectedCupType();
    added->setName(QStringLiteral("Jumbo"));
    added->setMaximumQuantity(16);
    // Editing an unsaved cup type must leave it New. As Modified it would look like one that
    // already has a row to update.
    QCOMPARE(added->status(), DatabaseObject::New);
    QSignalSpy changed(editor(), &BeveragesEditor::cupTypesChanged);
    QVERIFY(editor()->saveCupType(added));
    QCOMPARE(changed.count(), 1);
    QVERIFY(added->dbId() >= 0);
    QCOMPARE(added->status(), DatabaseObject::NotModified);
    // Asks for the id together with the values, so the id the object received on saving is shown
    // to be that of the row written.
    QCOMPARE(stored(QStringLiteral("name = 'Jumbo' AND quantity = 16 AND id_cup_type = %1").arg(added->dbId())), 1);

    CupType *medium = cupType(QStringLiteral("Medium"));
    medium->setMaximumQuantity(8);
    // A stored cup type does become Modified when edited, and its save changes the row in place:
    // three original rows plus Jumbo make four below.
    QCOMPARE(medium->status(), DatabaseObject::Modified);
    QVERIFY(editor()->saveCupType(medium));
    QCOMPARE(stored(QStringLiteral("name = 'Medium' AND quantity = 8")), 1);
    QCOMPARE(stored(QStringLiteral("1")), 4);

    // A refused write changes nothing and keeps the edit.
    QCOMPARE(runOnFile(m_fixture->groupFile(),
                 { QStringLiteral("CREATE TRIGGER fail_update BEFORE UPDATE ON Cup_Type BEGIN SELECT RAISE(ABORT, "
                                  "'refused by the test'); END") }),
        QStringList());
    // The trigger aborts each update of the table, so the 9 cannot be written. The file keeps the
    // 8 saved before, and the object stays Modified so that the edit can be saved later.
    medium->setMaximumQuantity(9);
    QVERIFY(!editor()->saveCupType(medium));
    QCOMPARE(medium->status(), DatabaseObject::Modified);
    QCOMPARE(stored(QStringLiteral("name = 'Medium' AND quantity = 8")), 1);
    QVERIFY(!editor()->saveCupType(nullptr));
}

void TestBeveragesEditorCupTypes::saveWithTranslations()
{
    CupType *small = cupType(QStringLiteral("Small"));
    TranslationsManager *translations = m_fixture->manager()->configurationGroup()->translationsManager();
    // The translation is registered under the name and the kind of string. None of the cup type's
    // own properties is changed before the save, which still has to store the French text.
    translations->addTranslation(small->name(), TypedString::CupTypeName, QLocale::French, QStringLiteral("Petit"));
    QVERIFY(editor()->saveCupType(small));
    QCOMPARE(m_fixture->count(QStringLiteral(
                 "SELECT COUNT(*) FROM Typed_Strings s JOIN Typed_Strings_Translations t ON t.id_typed_strings = "
                 "s.id_typed_strings WHERE s.typed_strings = 'Small' AND s.string_type = %1 AND t.language_id = %2 AND "
                 "t.typed_strings_translation = 'Petit'")
                                  .arg(int(TypedString::CupTypeName))
                                  .arg(int(QLocale::French))),
        1);

    // Refused with its translations, the cup type is not stored either and keeps its edit.
    QCOMPARE(runOnFile(m_fixture->groupFile(),
                 { QStringLiteral("CREATE TRIGGER fail_typed BEFORE INSERT ON Typed_Strings BEGIN SELECT "
                                  "RAISE(ABORT, 'refused by the test'); END") }),
        QStringList());
    // Remembered before the edit so that the checks can name both values: 5 must stay in the file
    // after the refusal, and 10 must be there once the save succeeds.
    int const quantity = small->maximumQuantity();
    small->setMaximumQuantity(quantity + 5);
    // The refusal comes from the strings table, not from Cup_Type. The new quantity must still not
    // be stored, so the cup type and its translations are written together or not at all.
    QVERIFY(!editor()->saveCupType(small));
    QCOMPARE(small->status(), DatabaseObject::Modified);
    QCOMPARE(stored(QStringLiteral("name = 'Small' AND quantity = %1").arg(quantity)), 1);
    // With the trigger gone, the same save succeeds without the edit being entered again, because
    // the failed attempt left it in the object.
    QCOMPARE(runOnFile(m_fixture->groupFile(), { QStringLiteral("DROP TRIGGER fail_typed") }), QStringList());
    QVERIFY(editor()->saveCupType(small));
    QCOMPARE(stored(QStringLiteral("name = 'Small' AND quantity = %1").arg(quantity + 5)), 1);
}

void TestBeveragesEditorCupTypes::saveAs_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("never stored") << false;
    QTest::newRow("stored") << true;
}

void TestBeveragesEditorCupTypes::saveAs()
{
    // This local flag hides the member function of the same name, hence the this->stored() calls
    // further down.
    QFETCH(bool, stored);
    // Without a selection there is no source to save under another name, so the call fails.
    QVERIFY(!editor()->saveAsCurrentCupType(QStringLiteral("Nothing selected")));
    CupType *source = nullptr;
    if (stored) {
        source = cupType(QStringLiteral("Large"));
        QVERIFY(editor()->selectCupType(source));
    } else {
        QVERIFY(editor()->addNewCupType());
        source = editor()->selectedCupType();
    }
    // An unsaved edit in both cases. It must go to the cup type saved as Grande, whichever object
    // that turns out to be.
    source->setMaximumQuantity(20);
    // Taken after the optional addition, so an unsaved source is already counted: 3 for the stored
    // case and 4 for the new one.
    int const count = editor()->cupTypeNames().size();

    QVERIFY(editor()->saveAsCurrentCupType(QStringLiteral("Grande")));
    CupType *saved = editor()->selectedCupType();
    QCOMPARE(saved->name(), QStringLiteral("Grande"));
    QCOMPARE(saved->maximumQuantity(), 20);
    QCOMPARE(saved->status(), DatabaseObject::NotModified);
    QCOMPARE(this->stored(QStringLiteral("name = 'Grande' AND quantity = 20")), 1);
    if (stored) {
        // A copy holds the edits; the stored one is back to its stored values, in memory and in the file.
        QVERIFY(saved != source);
        QCOMPARE(editor()->cupTypeNames().size(), count + 1);
        // Large goes back from 20 to its stored 12, so the edit moves to the copy and does not
        // stay in both.
        QCOMPARE(source->maximumQuantity(), 12);
        QCOMPARE(source->status(), DatabaseObject::NotModified);
        QCOMPARE(this->stored(QStringLiteral("name = 'Large' AND quantity = 12")), 1);
        QCOMPARE(this->stored(QStringLiteral("1")), 4);
    } else {
        // A cup type without a row needs no copy: the same object is renamed and saved, so the
        // list keeps its size while the file grows from three rows to four.
        QCOMPARE(saved, source);
        QCOMPARE(editor()->cupTypeNames().size(), count);
        QCOMPARE(this->stored(QStringLiteral("1")), 4);
    }
}

void TestBeveragesEditorCupTypes::discard()
{
    CupType *medium = cupType(QStringLiteral("Medium"));
    // Two properties are changed so that the discard is shown to restore the whole object and not
    // just one field.
    medium->setName(QStringLiteral("Middle"));
    medium->setMaximumQuantity(9);
    QVERIFY(editor()->discardCupType(medium));
    QCOMPARE(medium->name(), QStringLiteral("Medium"));
    QCOMPARE(medium->maximumQuantity(), 7);
    QCOMPARE(medium->status(), DatabaseObject::NotModified);

    QVERIFY(editor()->addNewCupType());
    CupType *added = editor()->selectedCupType();
    LogCatcher log;
    // With the id -1 there is no row to load the values from, so the discard fails and leaves the
    // unsaved cup type as it was.
    QVERIFY(!editor()->discardCupType(added));
    QVERIFY(log.contains(QStringLiteral("bool BeveragesEditor::discardCupType(CupType*) Can't Discard cupType : "
                                        "Failed to load from Db id  -1"),
        LogLevel::Warning));
    QCOMPARE(added->name(), QStringLiteral("New Cup Type"));
    QVERIFY(!editor()->discardCupType(nullptr));
}

void TestBeveragesEditorCupTypes::deleteCupType_data()
{
    // isNew selects a cup type that has no row in the file, and failing installs a trigger that
    // blocks deletions from the table. The two are independent, which gives four cases.
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<bool>("failing");
    QTest::newRow("stored") << false << false;
    QTest::newRow("new") << true << false;
    // Succeeds in spite of the trigger, since removing a cup type that was never saved has no row
    // to delete.
    QTest::newRow("new, with deletions refused") << true << true;
    QTest::newRow("stored, deletion refused") << false << true;
}

void TestBeveragesEditorCupTypes::deleteCupType()
{
    QFETCH(bool, isNew);
    QFETCH(bool, failing);
    CupType *victim = cupType(QStringLiteral("Medium"));
    if (isNew) {
        QVERIFY(editor()->addNewCupType());
        victim = editor()->selectedCupType();
    } else {
        QVERIFY(editor()->selectCupType(victim));
    }
    if (failing) {
        QCOMPARE(runOnFile(m_fixture->groupFile(),
                     { QStringLiteral("CREATE TRIGGER fail_delete BEFORE DELETE ON Cup_Type BEGIN SELECT RAISE(ABORT, "
                                      "'refused by the test'); END") }),
            QStringList());
    }
    int const before = editor()->cupTypeNames().size();
    // A QPointer becomes null when its object is destroyed, so it can be tested after the
    // deletion, when the plain pointer may no longer be used.
    QPointer<CupType> guarded(victim);
    QSignalSpy changed(editor(), &BeveragesEditor::cupTypesChanged);
    // Only a stored cup type needs the file to agree, so the trigger matters in just one of the
    // four cases.
    bool const refused = failing && !isNew;
    QCOMPARE(editor()->deleteCupType(victim), !refused);
    // A refused deletion must leave everything as it was: the list, the selection and the row,
    // with no change announced.
    if (refused) {
        QCOMPARE(editor()->cupTypeNames().size(), before);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(stored(QStringLiteral("name = 'Medium'")), 1);
        QCOMPARE(editor()->selectedCupType(), victim);
        return;
    }
    QCOMPARE(editor()->cupTypeNames().size(), before - 1);
    QCOMPARE(changed.count(), 1);
    // The deleted cup type was the selected one, so the selection has to be cleared or it would
    // point to an object about to be destroyed.
    QCOMPARE(editor()->selectedCupType(), nullptr);
    // The file loses only a stored cup type.
    QCOMPARE(stored(QStringLiteral("1")), isNew ? 3 : 2);
    QCOMPARE(stored(QStringLiteral("name = 'Medium'")), isNew ? 1 : 0);
    // This SQLite check lists the rows whose foreign key points to nothing. An empty result means
    // that the deletion left no row behind that refers to the cup type.
    QCOMPARE(m_fixture->query(QStringLiteral("PRAGMA foreign_key_check")), QStringList());
    // Delivers the pending deleteLater() events, since no event loop runs inside the test. Without
    // this, a cup type released that way would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guarded.isNull());
    QVERIFY(!editor()->deleteCupType(nullptr));
}

void TestBeveragesEditorCupTypes::translatedNameWithoutLanguage()
{
    // Without a selection, or without the pages' language, the name is left alone.
    TranslationsManager *translations = m_fixture->manager()->configurationGroup()->translationsManager();
    int const strings = translations->typedStrings().size();
    // Called first with no cup type selected, then again below with Medium selected. In the second
    // case the current language is what is missing.
    editor()->setCurrentCupTypeTranslatedName(QStringLiteral("Moyen"));
    CupType *medium = cupType(QStringLiteral("Medium"));
    QVERIFY(editor()->selectCupType(medium));
    editor()->setCurrentCupTypeTranslatedName(QStringLiteral("Moyen"));
    QCOMPARE(medium->status(), DatabaseObject::NotModified);
    // Neither call may leave a trace, so the number of typed strings is compared as well as the
    // status.
    QCOMPARE(translations->typedStrings().size(), strings);
}

void TestBeveragesEditorCupTypes::settingsSaved()
{
    // The settings object outlives hiding and showing the editor, so this pointer can be used
    // again after the reload, unlike pointers to the cup types.
    CupTypeSettings *settings = editor()->cupTypeSettings();
    // The new values are the opposite of the loaded ones, so a save that wrote nothing would be
    // noticed whatever the defaults are.
    bool const icon = !settings->iconVisible();
    bool const name = !settings->nameVisible();
    CupTypeSettings::Unit const unit
        = settings->unit() == CupTypeSettings::ml ? CupTypeSettings::oz : CupTypeSettings::ml;
    settings->setIconVisible(icon);
    settings->setNameVisible(name);
    settings->setUnit(unit);
    QVERIFY(editor()->saveCupTypeSettings());

    // Read again by the next load.
    editor()->setVisible(false);
    // Sets the object back to other values while the editor is hidden. The values found after
    // show() must then have been read from the file and cannot be leftovers in memory.
    settings->setIconVisible(!icon);
    settings->setUnit(unit == CupTypeSettings::ml ? CupTypeSettings::oz : CupTypeSettings::ml);
    QVERIFY(m_fixture->show());
    QCOMPARE(settings->iconVisible(), icon);
    QCOMPARE(settings->nameVisible(), name);
    QCOMPARE(settings->unit(), unit);
    QCOMPARE(
        m_fixture->count(QStringLiteral("SELECT unit FROM Cup_Type_Settings WHERE id_configuration = %1").arg(FirstId)),
        int(unit));
}

void TestBeveragesEditorCupTypes::suggest_data()
{
    // The cup with the smallest room left above the volume wins, and the room must be more than
    // zero. For 150 ml, Small is too small, Medium leaves 56 and Large 204, so Medium is
    // suggested.
    QTest::addColumn<int>("volume");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<QString>("suggested");
    // Capacities 147, 206 and 354 ml.
    QTest::newRow("150 ml") << 150 << QStringList() << false << QStringLiteral("Medium");
    // No cup holds 400 ml, so the largest one is suggested instead of none.
    QTest::newRow("400 ml") << 400 << QStringList() << false << QStringLiteral("Large");
    QTest::newRow("100 ml") << 100 << QStringList() << false << QStringLiteral("Small");
    // Medium holds exactly 206 ml and leaves no room, so it is passed over for Large.
    QTest::newRow("exactly full is no margin") << 206 << QStringList() << false << QStringLiteral("Large");
    // The added cup type has the same capacity as Medium, so both leave 56 ml and the earlier one
    // in the list is kept.
    QTest::newRow("equal margins, the first")
        << 150 << QStringList({ "Medium bis" }) << false << QStringLiteral("Medium");
    // Here nothing is large enough and two cups share the largest capacity; again the first one
    // wins.
    QTest::newRow("equal largest, the first")
        << 500 << QStringList({ "Large bis" }) << false << QStringLiteral("Large");
    QTest::newRow("no cup type") << 150 << QStringList() << true << QString();
}

void TestBeveragesEditorCupTypes::suggest()
{
    QFETCH(int, volume);
    QFETCH(QStringList, added);
    QFETCH(bool, emptyList);
    QFETCH(QString, suggested);
    // No recipe has been selected yet, so there is no volume to fit a cup to.
    QCOMPARE(editor()->suggestCupType(), nullptr);
    for (QString const &name : added) {
        QVERIFY(editor()->addNewCupType());
        // Adding selects the new cup type, so the name and quantity go to the one just created.
        editor()->selectedCupType()->setName(name);
        // The prefix of the name gives the added cup the capacity of Large or of Medium, which
        // produces the ties the data rows rely on. They stay unsaved, so the suggestion works on
        // the loaded list and not on the file.
        editor()->selectedCupType()->setMaximumQuantity(name.startsWith(QLatin1String("Large")) ? 12 : 7);
    }
    if (emptyList) {
        for (QString const &name : editor()->cupTypeNames())
            QVERIFY(editor()->deleteCupType(cupType(name)));
    }
    std::unique_ptr<Recipe> recipe = recipeOfVolume(volume);
    // Confirms that the water step alone gives the requested volume; otherwise a wrong suggestion
    // could be due to the recipe.
    QCOMPARE(recipe->volume(), volume);
    editor()->selectRecipe(recipe.get());
    CupType *suggestion = editor()->suggestCupType();
    // The recipe is local, so the editor must let go of it before it is destroyed. This comes
    // before the comparison because a failing QCOMPARE returns from the function at once.
    editor()->selectRecipe(nullptr);
    QCOMPARE(suggestion, suggested.isEmpty() ? nullptr : cupType(suggested));
}

void TestBeveragesEditorCupTypes::turretTexts()
{
    // Turrets are numbered from 1, and the text carries the name of the cup type assigned in the
    // settings. Numbers outside 1 and 2 give an empty text.
    QCOMPARE(editor()->cupToDropToString(1), QStringLiteral("Cup Turret 1 (Large)"));
    QCOMPARE(editor()->cupToDropToString(2), QStringLiteral("Cup Turret 2 (Small)"));
    QCOMPARE(editor()->cupToDropToString(0), QString());
    QCOMPARE(editor()->cupToDropToString(3), QString());
    QCOMPARE(editor()->listForCupToDrop(), QStringList({ "Cup Turret 1 (Large)", "Cup Turret 2 (Small)" }));
}

void TestBeveragesEditorCupTypes::cupUnits_data()
{
    QTest::addColumn<QString>("group");
    QTest::newRow("two cup turrets") << DualCup;
    QTest::newRow("one cup turret") << SingleCup;
}

void TestBeveragesEditorCupTypes::cupUnits()
{
    QFETCH(QString, group);
    // init() has already opened the two-turret group, so only the other one has to be opened here.
    if (group != DualCup)
        QVERIFY(openGroup(group));
    QVariantList const units = editor()->cupUnits();
    // Two units are listed even on a machine with one turret; what differs is whether they receive
    // a cup.
    QCOMPARE(units.size(), 2);
    QCOMPARE(units.at(0).value<core::cups::CupUnit *>(), editor()->cupUnit1());
    QCOMPARE(units.at(1).value<core::cups::CupUnit *>(), editor()->cupUnit2());
    QCOMPARE(editor()->cupUnit1()->id(), 1);
    QCOMPARE(editor()->cupUnit2()->id(), 2);

    QSignalSpy changed(editor(), &BeveragesEditor::cupUnitsChanged);
    if (group != DualCup) {
        // Nothing follows the cup types on a machine with one turret.
        QCOMPARE(editor()->cupUnit1()->cup(), nullptr);
        QVERIFY(editor()->addNewCupType());
        // Large is assigned to the first turret in this group's settings too, so its removal would
        // be announced if the units followed the cup types here.
        QVERIFY(editor()->deleteCupType(cupType(QStringLiteral("Large"))));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(editor()->cupUnit1()->cup(), nullptr);
        QCOMPARE(editor()->cupUnit2()->cup(), nullptr);
        return;
    }
    // The loaded cup types gave the turrets their cups, by name.
    QVERIFY(editor()->cupUnit1()->cup());
    QCOMPARE(editor()->cupUnit1()->cup()->name(), QStringLiteral("Large"));
    // The cup carries the database id of its cup type, which links the unit to the stored row as
    // well as to the name.
    QCOMPARE(editor()->cupUnit1()->cup()->id(), cupType(QStringLiteral("Large"))->dbId());
    QVERIFY(editor()->cupUnit2()->cup());
    QCOMPARE(editor()->cupUnit2()->cup()->name(), QStringLiteral("Small"));

    // Rebuilt on every change of the cup types: a deleted one leaves its turret empty.
    QVERIFY(editor()->deleteCupType(cupType(QStringLiteral("Large"))));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(editor()->cupUnit1()->cup(), nullptr);
    // The second turret keeps its cup, so removing Large affects just the turret it was assigned
    // to.
    QCOMPARE(editor()->cupUnit2()->cup()->name(), QStringLiteral("Small"));
}

void TestBeveragesEditorCupTypes::suggestOnTamber_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("turret");
    QTest::addColumn<QString>("suggested");
    // On two turrets the recipe's turret decides, whatever its volume; on one, the volume.
    QTest::newRow("turret 2") << DualCup << int(Product::CupFromTurret2) << QStringLiteral("Small");
    QTest::newRow("turret 1") << DualCup << int(Product::CupFromTurret1) << QStringLiteral("Large");
    // The recipe has a volume of 150 ml in each row, which points to Medium. The two rows above
    // return the cup of the turret instead, while here the turret is ignored and the volume
    // decides.
    QTest::newRow("one turret") << SingleCup << int(Product::CupFromTurret2) << QStringLiteral("Medium");
}

void TestBeveragesEditorCupTypes::suggestOnTamber()
{
    QFETCH(QString, group);
    QFETCH(int, turret);
    QFETCH(QString, suggested);
    // Rebuilds the environment on the first row only; later rows find the right model already
    // running.
    if (!m_fixture->managerFixture()->core().environment()
        || gHardwareEnv->machineModel() != HardwareEnvironment::Tamber) {
        // Dropped before the new one is created. Assigning directly would build the second
        // environment while the first still existed, since the old fixture goes only after the new
        // one is complete.
        m_fixture.reset();
        CoreEnvironmentOptions options;
        options.model = HardwareEnvironment::Tamber;
        options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule;
        m_fixture = std::make_unique<EditorCatalogueFixture>(false, options);
        QVERIFY(m_fixture->isReady());
    }
    // Needed in every row: a rebuilt fixture has no group open, and a row may ask for a different
    // group than init() opened.
    QVERIFY(openGroup(group));
    std::unique_ptr<Recipe> recipe = recipeOfVolume(150, Product::CupToDropFromTurretEnum(turret));
    editor()->selectRecipe(recipe.get());
    CupType *suggestion = editor()->suggestCupType();
    // Clears the selection before the checks below, which can leave the function early and destroy
    // the recipe.
    editor()->selectRecipe(nullptr);
    QVERIFY(suggestion);
    QCOMPARE(suggestion->name(), suggested);
}

void TestBeveragesEditorCupTypes::translatedNameInPagesLanguage()
{
    // The shared environment has to go before the GUI fixture sets up its own. From here on the
    // helper functions of the class cannot be used, and the local editor below takes the name of
    // one of them.
    m_fixture.reset();
    GuiManagerFixture gui;
    QVERIFY(gui.isReady());
    auto editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
    editor->initialize();
    // The editor follows the group and the configuration already open.
    emit gui.configurationManager()->configurationGroupChanged();
    // This editor was created after the group had been opened and so missed those signals. They
    // are sent again here, the group first and then the configuration, before the editor is shown
    // and loads.
    gui.announceConfiguration();
    editor->setVisible(true);
    QVERIFY(editor->productsAndRecipesLoaded());
    QVERIFY(!editor->cupTypeNames().isEmpty());
    GuiLanguage const *language = gui.manager()->currentLanguage();
    QVERIFY(language);
    TranslationsManager *translations = gui.configurationManager()->configurationGroup()->translationsManager();
    // This group is not the one made by cupsGroup(), so the test takes the first cup type,
    // whatever its name.
    CupType *cup = editor->cupTypeInTurretFromString(editor->cupTypeNames().first());
    QVERIFY(editor->selectCupType(cup));
    QCOMPARE(cup->status(), DatabaseObject::NotModified);

    editor->setCurrentCupTypeTranslatedName(QStringLiteral("Tasse"));
    QCOMPARE(
        translations->translate(cup->name(), language->language(), TypedString::CupTypeName), QStringLiteral("Tasse"));
    // The name itself is unchanged, yet the cup type has to become Modified so that the new
    // translation counts as an unsaved edit.
    QCOMPARE(cup->status(), DatabaseObject::Modified);
    // Stored with the cup type.
    QVERIFY(editor->saveCupType(cup));
    // Reads the translation back from the file by name, kind and language. The list must hold
    // exactly one entry, so a duplicate row would fail too.
    QCOMPARE(
        sqliteCli(gui.groupFile(),
            QStringLiteral("SELECT t.typed_strings_translation FROM Typed_Strings s JOIN Typed_Strings_Translations "
                           "t ON t.id_typed_strings = s.id_typed_strings WHERE s.typed_strings = '%1' AND "
                           "s.string_type = %2 AND t.language_id = %3")
                .arg(cup->name())
                .arg(int(TypedString::CupTypeName))
                .arg(int(language->language()))),
        QStringList({ "Tasse" }));
    // The same text again is no change.
    editor->setCurrentCupTypeTranslatedName(QStringLiteral("Tasse"));
    // Compared with the text just saved, so entering it again must not mark the cup type as
    // edited.
    QCOMPARE(cup->status(), DatabaseObject::NotModified);
    // The editor is destroyed and its deferred deletions are delivered while the GUI fixture still
    // exists, since the managers it used go with that fixture at the end of the function.
    editor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestBeveragesEditorCupTypes)
#include "tst_beverageseditorcuptypes.moc"
