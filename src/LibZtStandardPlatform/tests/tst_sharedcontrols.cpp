/*
 * Loads the shared QML controls into a real engine through one fixture and checks them from
 * outside, by property, signal and simulated tap or touch. A test builds a small QML text, has the
 * fixture create it, drives the item it gets back and compares the item's properties and signal
 * counts. Table-driven tests put the names of types, properties and signals in data rows, so one
 * body covers many controls. The fixture lives from initTestCase() to cleanupTestCase(); after
 * each test or row cleanup() clears its items and then requires that no QML warning was recorded.
 */
#include "GuiTestMain.h"
#include "SharedQmlFixture.h"
#include "SharedQmlModules.h"
#include "TimerScale.h"

#include "Path.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/PlaylistController.h"
#include "media/PlaylistMedia.h"
#include "media/VideoPlaylist.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTime>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// The shared QML modules in a real engine: every type is created without a warning, and the editing controls
// follow the convention of initialValue, modified, reset() and the signals that fire only on a user's edit.
class TestSharedControls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test; when it fails, the tests are not run, so they
    // may rely on m_fixture being set.
    void initTestCase();
    void cleanupTestCase();
    // Runs after each test function and, for a table-driven one, after each of its rows, so a
    // warning is reported close to the row that caused it.
    void cleanup();

    // Qt Test pairs a slot with its table by name: the slot with the _data suffix runs first, then
    // the test once per row. Renaming one of the two alone cuts the link.
    void everyFileListed_data();
    void everyFileListed();
    void everyTypeCreates_data();
    void everyTypeCreates();
    void editingConvention_data();
    void editingConvention();
    void pickerSteps();
    void pickerStartsInRange_data();
    void pickerStartsInRange();
    void comboBoxChoice();
    void fileBrowserSelection();
    void playlistInOrder();
    void touchDrawing();
    void keyboard();

private:
    // Shared by the tests of this class: set in initTestCase() and destroyed in cleanupTestCase().
    // Item pointers obtained from it are plain pointers and must not be kept beyond its clear().
    std::unique_ptr<SharedQmlFixture> m_fixture;
};

namespace {

// Put in front of a test's own QML text. It ends with a line break, so the text that follows
// starts on a line of its own, as QML requires after an import.
QByteArray const Imports = "import QtQuick 2.15\nimport com.zt 1.0\nimport com.zt.controls 1.0\n";

} // namespace

void TestSharedControls::initTestCase()
{
    // Qt takes the scene graph backend only before the first Quick window is constructed, so this
    // comes ahead of the fixture. With the software backend the tests need no graphics hardware.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<SharedQmlFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestSharedControls::cleanupTestCase()
{
    // The warnings are read before the fixture is destroyed, because the list belongs to it.
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

void TestSharedControls::cleanup()
{
    // The items go first, so that a warning raised while they are being destroyed is caught by the
    // check that follows.
    m_fixture->clear();
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
}

void TestSharedControls::everyFileListed_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("module");
    QTest::newRow("controls") << QStringLiteral("com/zt/controls") << QStringLiteral("com.zt.controls");
    QTest::newRow("dialogs") << QStringLiteral("com/zt/dialogs") << QStringLiteral("com.zt.dialogs");
}

// Each module folder copied beside the program names itself and lists each of its QML files as a type.
void TestSharedControls::everyFileListed()
{
    QFETCH(QString, folder);
    QFETCH(QString, module);
    QDir const directory(builtQmlPluginsFolder() + QLatin1Char('/') + folder);
    QFile qmldir(directory.filePath(QStringLiteral("qmldir")));
    QVERIFY2(qmldir.open(QIODevice::ReadOnly), qPrintable(qmldir.fileName()));
    // Skipping empty parts drops the piece after the final line break, which would otherwise fail
    // the three-word check below.
    QStringList const lines = QString::fromUtf8(qmldir.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // value(0) gives an empty string for an empty file, so the comparison fails cleanly where
    // at(0) would assert.
    QCOMPARE(lines.value(0), QStringLiteral("module ") + module);
    QSet<QString> listed;
    // After the module line a line must read as type, version and file. Any other kind of entry,
    // such as one with a leading keyword, has a different number of words and fails here.
    for (QString const &line : lines.mid(1)) {
        QStringList const words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(words.size(), 3);
        // The check goes both ways: here a listed file has to exist, and in the loop below an
        // existing file has to be listed.
        QVERIFY2(directory.exists(words.at(2)), qPrintable(line));
        // A set, since one file may be listed on several lines, for instance under two versions.
        listed.insert(words.at(2));
    }
    QStringList const files = directory.entryList({ QStringLiteral("*.qml") }, QDir::Files);
    // Without this an empty folder would pass, as the loop below would have nothing to check.
    QVERIFY(!files.isEmpty());
    for (QString const &file : files)
        QVERIFY2(listed.contains(file), qPrintable(file));
}

void TestSharedControls::everyTypeCreates_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("type");
    // A new control gets its test by adding its name here; the name serves both as the row's tag
    // and as the QML type to create.
    for (char const *type : { "ZTLabel", "ZTLabelTextRow", "ZTButton", "ZTButtonRow", "ZTImageButton",
             "ZTImageButtonRow", "ZTActionBarButton", "ZTButtonMore", "ZTSeparator", "ZTCheckBox", "ZTCheckBoxRow",
             "ZTRadioButton", "ZTPickerWithKeypad", "ZTPickerWithKeypadRow", "ZTHPicker", "ZTComboBox", "ZTTextField",
             "ZTTextFieldRow", "ZTTab", "ZTTabView", "ZTBandSelector", "ZTFlickable", "ZTListView", "ZTLoader",
             "ZTVideoPlaylist", "ZTFileBrowser", "ZTAutomaticCircleProgressBar", "ZTMarquee", "ZTFrameBorder",
             "ZTTouchDraw", "ZTKeyboard" })
        QTest::newRow(type) << QByteArray("com.zt.controls 1.0") << QByteArray(type);
    for (char const *type :
        { "ZTModalItem", "ZTDialogBase", "ZTConfirmDialog", "ZTMessageDialog", "ZTThreeChoiceDialog", "ZTValueDialog",
            "ZTProgressDialog", "ZTKeypadDialog", "ZTEditDialog", "ZTToast", "ZTListStringChoiceDialog",
            "ZTComboBoxWithDialog", "ZTComboBoxWithDialogRow", "ZTFileDialog", "ZTColorDialog", "ZTDatePickerDialog",
            "ZTTimePickerDialog", "ZTStatisticReset", "ZTConfigurationChooser" })
        QTest::newRow(type) << QByteArray("com.zt.dialogs 1.0") << QByteArray(type);
    // These types exist in a second version too. The tag gets the suffix 2.0 to tell the row from
    // the 1.0 row of the same type.
    for (char const *type : { "ZTListStringChoiceDialog", "ZTComboBoxWithDialog", "ZTComboBoxWithDialogRow" })
        QTest::newRow(qPrintable(QStringLiteral("%1 2.0").arg(QLatin1String(type))))
            << QByteArray("com.zt.dialogs 2.0") << QByteArray(type);
    // This type comes from a module of its own, which is why the module is a column and not part
    // of the test.
    QTest::newRow("TechnicalUI") << QByteArray("Zt.ServiceMenu 1.0") << QByteArray("TechnicalUI");
}

void TestSharedControls::everyTypeCreates()
{
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, type);
    // The style is an object, not an item.
    QQuickItem *item = m_fixture->create(
        "import QtQuick 2.15\nimport " + module + "\nItem { " + type + " { objectName: \"probe\" } }\n");
    QVERIFY(item);
    // The type under test is wrapped in an Item because create() hands back an item. findChild()
    // is the second try, for a probe that is a plain object and not a visual item.
    QVERIFY(SharedQmlFixture::find(item, QStringLiteral("probe")) || item->findChild<QObject *>("probe"));
    QQuickItem *style = m_fixture->create(Imports + "Item { property ZTStyle style: ZTStyle { } }\n");
    QVERIFY(style);
    // A size missing from the style would be undefined, and undefined > 0 is false in JavaScript,
    // so the check also covers the presence of both properties.
    QCOMPARE(SharedQmlFixture::evaluate(style, "style.body17FontPixelSize > 0 && style.huge1FontPixelSize > 0"),
        QVariant(true));
    // The third colours the technician rows read.
    QCOMPARE(SharedQmlFixture::evaluate(style,
                 "style.textDarkColor3 === style.darkColor3 && "
                 "style.lightColor3 !== style.darkColor3"),
        QVariant(true));
}

// Each editing control: the value starts at initialValue; a change by code marks it modified without the
// user's signal; reset() goes back and follows initialValue again; a user's edit fires the signal once.
void TestSharedControls::editingConvention_data()
{
    // The column "value" holds the name of the property to watch, not its content. "userEdit" is a
    // script evaluated on the control in place of a tap, "edited" is what the property must then
    // hold, and "userSignal" is the signal expected once.
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("other");
    QTest::addColumn<QString>("userEdit");
    QTest::addColumn<QVariant>("edited");
    QTest::addColumn<QByteArray>("userSignal");

    // "edited" is counted from "initial", not from "other": toggling true gives false. The signals
    // are named with SIGNAL() because signals declared in QML have no C++ member to point at.
    QTest::newRow("check box") << QByteArray("ZTCheckBox { initialValue: true }") << "checked" << QVariant(true)
                               << QVariant(false) << "toggle()" << QVariant(false)
                               << QByteArray(SIGNAL(checkedChangedByUser()));
    QTest::newRow("check box row") << QByteArray("ZTCheckBoxRow { label: \"Door\"; initialValue: false }") << "checked"
                                   << QVariant(false) << QVariant(true) << "toggle()" << QVariant(true)
                                   << QByteArray(SIGNAL(checkedChangedByUser()));
    // No stepValue is given, so going from 50 to 51 also pins the default step of 1.
    QTest::newRow("picker") << QByteArray("ZTPickerWithKeypad { min: 10; max: 150; initialValue: 50 }") << "value"
                            << QVariant(50.0) << QVariant(70.0) << "increase()" << QVariant(51.0)
                            << QByteArray(SIGNAL(valueChangedByUser()));
    // Plays the part of the keypad's handler: store the result, call keyboardEnter(), then emit
    // the signal. The signal is expected exactly once, so keyboardEnter() on a picker must not
    // emit it as well.
    QTest::newRow("picker, keypad result")
        << QByteArray("ZTPickerWithKeypad { min: 0; max: 10; decimalPoint: 1; initialValue: 2.5 }") << "value"
        << QVariant(2.5) << QVariant(7.0) << "result = 0.5; keyboardEnter(); valueChangedByUser()" << QVariant(0.5)
        << QByteArray(SIGNAL(valueChangedByUser()));
    // The step is made on the inner picker, while value and signal are read on the row, so the row
    // has to pass both on.
    QTest::newRow("picker row") << QByteArray("ZTPickerWithKeypadRow { label: \"Dose\"; max: 150; initialValue: 50 }")
                                << "value" << QVariant(50.0) << QVariant(20.0) << "picker.decrease()" << QVariant(49.0)
                                << QByteArray(SIGNAL(valueChangedByUser()));
    // With a step of 2 the value goes from 1 to 3, still below the maximum of 5.
    QTest::newRow("horizontal picker") << QByteArray("ZTHPicker { max: 5; stepValue: 2; initialValue: 1 }") << "value"
                                       << QVariant(1.0) << QVariant(4.0) << "increase()" << QVariant(3.0)
                                       << QByteArray(SIGNAL(valueChangedByUser()));
    // select(2) stands for a tap on the third entry; assigning currentIndex directly is the change
    // by code, which must stay silent.
    QTest::newRow("combo box") << QByteArray("ZTComboBox { model: [\"a\", \"b\", \"c\"]; initialValue: 1 }")
                               << "currentIndex" << QVariant(1) << QVariant(0) << "select(2)" << QVariant(2)
                               << QByteArray(SIGNAL(currentIndexChangedByUser()));
    // Unlike the picker's script this one does not emit the signal: for a text field
    // keyboardEnter() has to do so itself, once the new text is in place.
    QTest::newRow("text field") << QByteArray("ZTTextField { initialValue: \"Cafe\" }") << "text"
                                << QVariant(QStringLiteral("Cafe")) << QVariant(QStringLiteral("Bar"))
                                << "textBeforeEdition = text; text = \"Bistro\"; keyboardEnter()"
                                << QVariant(QStringLiteral("Bistro")) << QByteArray(SIGNAL(textChangedByUser()));
    // The row exposes the text and the signal under names of its own, while the edit is carried
    // out on the inner field.
    QTest::newRow("text field row") << QByteArray("ZTTextFieldRow { label: \"Name\"; initialValue: \"A\" }")
                                    << "textFieldText" << QVariant(QStringLiteral("A")) << QVariant(QStringLiteral("B"))
                                    << "textField.textBeforeEdition = \"A\"; textFieldText = \"C\"; "
                                       "textField.keyboardEnter()"
                                    << QVariant(QStringLiteral("C")) << QByteArray(SIGNAL(textChangedByUserInRow()));
}

void TestSharedControls::editingConvention()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, value);
    QFETCH(QVariant, initial);
    QFETCH(QVariant, other);
    QFETCH(QString, userEdit);
    QFETCH(QVariant, edited);
    QFETCH(QByteArray, userSignal);

    QQuickItem *control = m_fixture->create(Imports + qml + "\n");
    QVERIFY(control);
    // The spy is attached after creation, so a signal emitted while the control is being built is
    // not counted; the counts below are about later changes only.
    QSignalSpy user(control, userSignal.constData());
    // SIGNAL() is only text and a misspelled name would just never fire; isValid() turns that into
    // a failure.
    QVERIFY(user.isValid());
    // Both helpers read the property anew at each call, since the checks below follow a value that
    // keeps changing.
    auto current = [&] { return control->property(qPrintable(value)); };
    auto modified = [&] { return control->property("modified").toBool(); };

    QCOMPARE(current(), initial);
    QVERIFY(!modified());

    // setProperty() returns false for a property the type does not declare, so the check also
    // catches a wrong name in the row.
    QVERIFY(control->setProperty(qPrintable(value), other));
    QVERIFY(modified());
    QCOMPARE(user.count(), 0);

    SharedQmlFixture::evaluate(control, "reset()");
    QCOMPARE(current(), initial);
    QVERIFY(!modified());
    // After reset() the value follows a new stored value.
    QVERIFY(control->setProperty("initialValue", other));
    // Only initialValue was set here, so the value can have changed only by following it.
    QCOMPARE(current(), other);
    QVERIFY(!modified());
    // Puts the first stored value back, and the value with it, so that the user's edit starts from
    // there: the picker must go from 50 to 51, not from 70 to 71.
    QVERIFY(control->setProperty("initialValue", initial));

    SharedQmlFixture::evaluate(control, userEdit);
    QCOMPARE(current(), edited);
    QVERIFY(modified());
    QCOMPARE(user.count(), 1);

    // A reset after a user's edit undoes the value without counting as another edit, so the count
    // stays at 1.
    SharedQmlFixture::evaluate(control, "reset()");
    QCOMPARE(current(), initial);
    QVERIFY(!modified());
    QCOMPARE(user.count(), 1);
}

// The buttons step within the range and stop at its ends; a step that changes nothing is no user's edit.
void TestSharedControls::pickerSteps()
{
    // The step of 0.3 does not divide the range evenly, so from 0.5 the second step would reach
    // 1.1 and has to be cut to the maximum.
    QQuickItem *picker = m_fixture->create(Imports
        + "ZTPickerWithKeypad { width: 300; height: 60; min: 0; max: 1; stepValue: 0.3; decimalPoint: 1; "
          "initialValue: 0.5; unitText: \"ml\" }\n");
    QVERIFY(picker);
    QSignalSpy user(picker, SIGNAL(valueChangedByUser()));
    QQuickItem *text = SharedQmlFixture::find(picker, QStringLiteral("pickerText"));
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), QStringLiteral("0.5 ml"));
    QVERIFY(m_fixture->click(SharedQmlFixture::find(picker, QStringLiteral("pickerPlus"))));
    // QCOMPARE compares doubles with a tolerance, so the rounding in 0.5 + 0.3 does no harm.
    QCOMPARE(picker->property("value").toDouble(), 0.8);
    QVERIFY(m_fixture->click(SharedQmlFixture::find(picker, QStringLiteral("pickerPlus"))));
    // The shortened step from 0.8 to 1.0 still changes the value and therefore counts as the
    // second edit below.
    QCOMPARE(picker->property("value").toDouble(), 1.0);
    QCOMPARE(text->property("text").toString(), QStringLiteral("1.0 ml"));
    QCOMPARE(user.count(), 2);
    // At the maximum the plus button is off.
    QVERIFY(!SharedQmlFixture::find(picker, QStringLiteral("pickerPlus"))->isEnabled());
    // Calling the method goes past the disabled button and shows that increase() itself emits
    // nothing when the value cannot grow.
    SharedQmlFixture::evaluate(picker, "increase()");
    QCOMPARE(user.count(), 2);
}

void TestSharedControls::pickerStartsInRange_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QString>("text");

    // The row type gets the same three cases, since it has to hand range, text and modified
    // through to its picker. The tags are temporaries, which is fine because newRow() copies them.
    for (QByteArray const &type : { QByteArray("ZTPickerWithKeypad"), QByteArray("ZTPickerWithKeypadRow") }) {
        QTest::newRow((type + ", below").constData()) << type << -5.0 << 0.0 << QStringLiteral("0.00 %");
        QTest::newRow((type + ", inside").constData()) << type << 2.5 << 2.5 << QStringLiteral("2.50 %");
        QTest::newRow((type + ", above").constData()) << type << 2299.0 << 3.0 << QStringLiteral("3.00 %");
    }
}

// A stored value outside the range starts clamped and reads as modified, so that Save stores a valid value; a
// reset goes back to the clamped value, and a stored value inside the range is shown as it is.
void TestSharedControls::pickerStartsInRange()
{
    QFETCH(QByteArray, type);
    QFETCH(double, stored);
    QFETCH(double, shown);
    QFETCH(QString, text);

    // number() writes -5, 2.5 and 2299, which read as numbers in the QML text, so the stored value
    // is in place from creation on.
    QQuickItem *picker = m_fixture->create(Imports + type
        + " { width: 300; height: 60; min: 0; max: 3; decimalPoint: 2; unitText: \"%\"; initialValue: "
        + QByteArray::number(stored) + " }\n");
    QVERIFY(picker);
    QSignalSpy user(picker, SIGNAL(valueChangedByUser()));
    // Exact comparison is enough, because an unclamped row holds the same literal in both columns.
    // For 2299 and 3 the picker must read as modified.
    bool const clamped = shown != stored;
    QCOMPARE(picker->property("value").toDouble(), shown);
    QCOMPARE(SharedQmlFixture::find(picker, QStringLiteral("pickerText"))->property("text").toString(), text);
    QCOMPARE(picker->property("modified").toBool(), clamped);
    // For a clamped value a reset cannot clear modified: the value goes back to 3 while 2299 is
    // still stored.
    SharedQmlFixture::evaluate(picker, "reset()");
    QCOMPARE(picker->property("value").toDouble(), shown);
    QCOMPARE(picker->property("modified").toBool(), clamped);
    // Once the valid value is stored, it is no longer an edit.
    QVERIFY(picker->setProperty("initialValue", shown));
    // With 3 stored as well, value and stored value agree and modified has to drop.
    QCOMPARE(picker->property("value").toDouble(), shown);
    QVERIFY(!picker->property("modified").toBool());
    QCOMPARE(user.count(), 0);
}

// A tap opens the list, a tap on an entry chooses it and closes the list; the current entry's text follows.
void TestSharedControls::comboBoxChoice()
{
    // Without an initialValue the first entry is the current one, hence Small below.
    QQuickItem *combo = m_fixture->create(
        Imports + "ZTComboBox { width: 300; height: 60; model: [\"Small\", \"Medium\", \"Large\"] }\n");
    QVERIFY(combo);
    QSignalSpy chosen(combo, SIGNAL(userSelectionChanged(int)));
    QCOMPARE(combo->property("currentValue").toString(), QStringLiteral("Small"));
    QVERIFY(m_fixture->click(SharedQmlFixture::find(combo, QStringLiteral("comboButton"))));
    // The entries are looked up only after the list has opened and may take some event loop turns
    // to appear, so the test waits before tapping.
    QTRY_VERIFY(SharedQmlFixture::find(combo, QStringLiteral("comboEntry2")));
    QVERIFY(m_fixture->click(SharedQmlFixture::find(combo, QStringLiteral("comboEntry2"))));
    QCOMPARE(chosen.count(), 1);
    // The signal carries the entry's index counted from 0, so 2 is Large.
    QCOMPARE(chosen.first().first().toInt(), 2);
    QCOMPARE(combo->property("currentValue").toString(), QStringLiteral("Large"));
    QVERIFY(!combo->property("opened").toBool());
}

// Files of one folder filtered by name, listed once the folder is set; a tap selects a file and
// clearSelection() forgets it.
void TestSharedControls::fileBrowserSelection()
{
    // The folder and the files in it are deleted when this object goes out of scope.
    QTemporaryDir folder;
    for (char const *name : { "a.factory", "b.factory", "notes.txt" }) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QQuickItem *browser = m_fixture->create(Imports
        + "ZTFileBrowser { width: 600; height: 400; showDirs: false; "
          "displayFileExtensions: false; nameFilters: [\"*.factory\"] }\n");
    QVERIFY(browser);
    // The root is set ahead of the folder, so that the folder shown never lies outside the root.
    QVERIFY(browser->setProperty("rootFolder", folder.path()));
    QVERIFY(browser->setProperty("folder", folder.path()));
    // The listing arrives later, so the count is waited for. notes.txt does not match the filter,
    // which leaves 2.
    QTRY_COMPARE(browser->property("count").toInt(), 2);
    // The count can be right before the entry's item exists, so the item is awaited separately.
    // Entries are in name order, so index 1 is b.factory.
    QTRY_VERIFY(SharedQmlFixture::find(browser, QStringLiteral("fileEntry1")));
    QVERIFY(m_fixture->click(SharedQmlFixture::find(browser, QStringLiteral("fileEntry1"))));
    QVERIFY(browser->property("isFileSelected").toBool());
    // Hiding the extensions concerns the display only; the selected name keeps its extension, as a
    // caller needs it to open the file.
    QCOMPARE(browser->property("selectedFilename").toString(), QStringLiteral("b.factory"));
    QCOMPARE(browser->property("selectedFile").toString(), folder.filePath(QStringLiteral("b.factory")));
    SharedQmlFixture::evaluate(browser, "clearSelection()");
    QVERIFY(!browser->property("isFileSelected").toBool());
    QCOMPARE(browser->property("selectedFile").toString(), QString());
    // A file added later shows after update().
    QFile added(folder.filePath(QStringLiteral("c.factory")));
    // Opening for writing creates the file; its being empty does not matter for the listing.
    QVERIFY(added.open(QIODevice::WriteOnly));
    added.close();
    SharedQmlFixture::evaluate(browser, "update()");
    QTRY_COMPARE(browser->property("count").toInt(), 3);
}

// The screen-saver playlist while shown: each picture for its showing time, then round again; hidden, it stops.
// (Videos go through the multimedia framework, whose sound and decoder messages a test cannot silence.)
void TestSharedControls::playlistInOrder()
{
    // The media below carry bare file names and the player is expected to show them from this
    // folder, so the pictures have to be written here.
    QString const images = Path::instance()->imagesFolderPath();
    QVERIFY(QDir().mkpath(images));
    // A new QImage has undefined pixels, so it is filled before it is saved.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QString const first = images + QStringLiteral("first.png");
    QString const second = images + QStringLiteral("second.png");
    QVERIFY(picture.save(first) && picture.save(second));

    VideoPlaylist playlist;
    playlist.setIsRandom(false);
    QList<PlaylistMedia *> media;
    for (QString const &source : { first, second }) {
        // The playlist is the medium's parent and deletes it, so nothing has to be freed here.
        auto *medium = new PlaylistMedia(&playlist);
        medium->setType(PlaylistMedia::Image);
        medium->setSource(QFileInfo(source).fileName());
        // One second per picture is short enough for a full round and still tells a picture's turn
        // from an immediate skip.
        medium->setShowingTime(QTime(0, 0, 1));
        playlist.addMedia(medium);
    }
    playlist.setCurrentVideoIndex(0);
    // The controller belongs to the GUI environment and outlives this test, whereas the playlist
    // is a local object. It therefore has to be taken away from the controller before the function
    // ends.
    PlaylistController *controller = m_fixture->gui()->environment()->playlistController();
    controller->setPlaylist(&playlist);

    QQuickItem *player
        = m_fixture->create(Imports + "ZTVideoPlaylist { width: 200; height: 200; visible: false; muted: true }\n");
    QVERIFY(player);
    // The player is still hidden at this point, so the spy also sees the start of the first
    // picture.
    QSignalSpy started(player, SIGNAL(mediaStarted(QUrl)));
    QVERIFY(!player->property("running").toBool());
    player->setVisible(true);
    QVERIFY(player->property("running").toBool());
    QCOMPARE(SharedQmlFixture::find(player, QStringLiteral("playlistImage"))->property("source").toUrl(),
        QUrl::fromLocalFile(first));
    // The third start proves the round: first, second, first. It comes after two showing times,
    // about 2 seconds, so the limit of 10 leaves room for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 3, 10000);
    auto sourceAt = [&started](int i) { return started.at(i).first().toUrl(); };
    QCOMPARE(sourceAt(0), QUrl::fromLocalFile(first));
    QCOMPARE(sourceAt(1), QUrl::fromLocalFile(second));
    QCOMPARE(sourceAt(2), QUrl::fromLocalFile(first));
    player->setVisible(false);
    QVERIFY(!player->property("running").toBool());
    // The player goes first and the playlist is detached next, so that neither player nor
    // controller is left with the local playlist once it is destroyed.
    m_fixture->clear();
    controller->setPlaylist(nullptr);
}

// Each finger draws its own stroke from its press through its moves to its release; clear() wipes them.
void TestSharedControls::touchDrawing()
{
    // The host gives the drawing area its size of 600 by 400, and the touch points used below lie
    // inside it.
    QQuickItem *host = m_fixture->create(Imports
        + "Item { width: 600; height: 400\n"
          "  ZTTouchDraw { objectName: \"draw\"; anchors.fill: parent } }\n");
    QVERIFY(host);
    QQuickItem *draw = SharedQmlFixture::find(host, QStringLiteral("draw"));
    QVERIFY(draw);
    QSignalSpy finished(draw, SIGNAL(strokeFinished(int)));
    QQuickWindow *window = draw->window();
    QVERIFY(window);
    // Renders the scene once, so that the items are laid out before the first touch arrives.
    window->grabWindow();
    // Static, so the device is created once and used again if the test is run repeatedly in one
    // process.
    static QTouchDevice *const device = QTest::createTouchDevice();
    // Touch events sent to a window take window coordinates, so points of the drawing area are
    // mapped first.
    auto at = [draw](qreal x, qreal y) { return draw->mapToScene(QPointF(x, y)).toPoint(); };

    // A touch sequence is sent when its temporary object dies at the end of the statement, so each
    // statement is one event carrying both fingers.
    QTest::touchEvent(window, device).press(0, at(10, 10)).press(1, at(300, 200));
    QTest::touchEvent(window, device).move(0, at(50, 20)).move(1, at(320, 240));
    // Finger 1 rests in this event but is still down, so it is reported as stationary and its
    // stroke must stay open.
    QTest::touchEvent(window, device).move(0, at(90, 30)).stationary(1);
    QTest::touchEvent(window, device).release(0, at(90, 30)).release(1, at(320, 240));
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(draw->property("strokeCount").toInt(), 2);
    // Each stroke runs from its finger's press to its release (moves between two frames may come as one).
    auto point = [draw](char const *expression) {
        // Turns an entry of the strokes array into a QPoint, so that a failed comparison prints
        // both coordinates.
        return QPoint(SharedQmlFixture::evaluate(draw, QString::fromLatin1(expression) + ".x").toInt(),
            SharedQmlFixture::evaluate(draw, QString::fromLatin1(expression) + ".y").toInt());
    };
    // Since moves may be merged, the number of points in between is not fixed; only the two ends
    // are exact.
    QVERIFY(SharedQmlFixture::evaluate(draw, "strokes[0].length").toInt() >= 2);
    QCOMPARE(point("strokes[0][0]"), QPoint(10, 10));
    QCOMPARE(point("strokes[0][strokes[0].length - 1]"), QPoint(90, 30));
    QCOMPARE(point("strokes[1][0]"), QPoint(300, 200));
    QCOMPARE(point("strokes[1][strokes[1].length - 1]"), QPoint(320, 240));

    // A later touch starts a third stroke.
    QTest::touchEvent(window, device).press(0, at(500, 300));
    QTest::touchEvent(window, device).release(0, at(500, 300));
    QTRY_COMPARE(finished.count(), 3);
    QCOMPARE(draw->property("strokeCount").toInt(), 3);
    // Press and release at the same place must give one point, not two equal ones.
    QCOMPARE(SharedQmlFixture::evaluate(draw, "strokes[2].length").toInt(), 1);
    // Renders with the three strokes present, so a warning raised while they are painted would be
    // seen by cleanup().
    window->grabWindow();
    SharedQmlFixture::evaluate(draw, "clear()");
    QCOMPARE(draw->property("strokeCount").toInt(), 0);
}

// The keys type within the length (Shift for one capital), the backspace takes the last one, Enter says so.
void TestSharedControls::keyboard()
{
    QQuickItem *keyboard = m_fixture->create(Imports + "ZTKeyboard { maximumLength: 4 }\n");
    QVERIFY(keyboard);
    QSignalSpy enter(keyboard, SIGNAL(enterPressed()));
    QSignalSpy keys(keyboard, SIGNAL(keyClicked(QString)));
    auto key = [keyboard](char const *name) { return SharedQmlFixture::find(keyboard, QString::fromLatin1(name)); };
    // Step by step: Shift and a give "A", b gives "Ab", the space "Ab ", 1 "Ab 1", the backspace
    // takes the 1 away, 2 gives "Ab 2", and 3 is refused because 4 characters are reached.
    for (char const *name : { "keyShift", "key_a", "key_b", "keySpace", "key_1", "keyBackspace", "key_2", "key_3" })
        QVERIFY2(m_fixture->click(key(name)), name);
    QCOMPARE(keyboard->property("text").toString(), QStringLiteral("Ab 2"));
    // Five keys typed something: A, b, space, 1 and 2. Shift, the backspace and the refused 3 are
    // not reported.
    QCOMPARE(keys.count(), 5);
    QCOMPARE(keys.first().first().toString(), QStringLiteral("A"));
    // Shift dropped by itself after the first letter, which is why b came out small.
    QVERIFY(!keyboard->property("shift").toBool());
    QVERIFY(m_fixture->click(key("keyEnter")));
    QCOMPARE(enter.count(), 1);
    QVERIFY(keyboard->setProperty("showEnterKey", false));
    QVERIFY(!key("keyEnter")->isVisible());
}

// The test class is defined in this source file, so its meta-object code has to be included after
// the class, as the next line does; without it the slots and the build are incomplete.
ZT_GUI_TEST_MAIN(TestSharedControls)
#include "tst_sharedcontrols.moc"
