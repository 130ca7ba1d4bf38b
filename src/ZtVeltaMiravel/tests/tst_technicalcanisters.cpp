/*
 * Drives the canister page of the service menu through real clicks and key presses, and checks
 * what shows on screen, in the model objects and in the database. One root window and one page
 * host are built before the first case and shared by the rest, so what a case changes in the model
 * or the file is there for the next one. Before a case the Technician is logged in; after it the
 * open dialogs are closed, the page is discarded and the warning list has to be empty. Helpers
 * find items by object names built from group and canister names, so renaming a canister changes
 * how it is found. Cases that save or alter the machine put the values back themselves where later
 * cases rely on them.
 */
#include "ConfigurationGroupFixture.h"
#include "MachineContentGroup.h"
#include "ProgramModelSettings.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "CanisterGroup.h"
#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TechnicalSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "product/NutritionalInformation.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Joined to a file name by plain concatenation in createComponent(), so the trailing slash has to
// stay.
QString const Components = QStringLiteral("qrc:/Zt/ServiceMenu/BeveragesEditor/EditorComponents/");

// The model settings' switch of the ingredients menu, which the settings file sets.
struct IngredientsMenuSwitch : CoreSettings
{
    using CoreSettings::m_hasIngredientsMenu;
};

QString text(QObject *item) { return item ? item->property("text").toString() : QStringLiteral("<none>"); }

} // namespace

// The "Machine content" menu node, the canister page with its groups, the canister's dialogs and the espresso
// preparation choice, in the program's root window over the editor on the machine-content group.
class TestTechnicalCanisters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first case. If a check in it fails, the cases are not run.
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init() and cleanup() around each data row, not just around each test function,
    // so the rows of pictureChoice() or kindConflict() start from a discarded page.
    void init();
    void cleanup();

    // Qt Test runs the slots in the order they are declared. A slot ending in _data is no case of
    // its own: it fills the rows for the function with the same name.
    void menuNode();
    void groupsShown_data();
    void groupsShown();
    void syrupHardware();
    void pictureBoxes_data();
    void pictureBoxes();
    void pictureChoice_data();
    void pictureChoice();
    void canisterNutrition();
    void dialogCopiesAndResets();
    void dialogCancel_data();
    void dialogCancel();
    void dialogApply();
    void kindConflict_data();
    void kindConflict();
    void ingredientCompatibility();
    void ingredientsMenuPage();
    void saveAndDiscard();
    void refusedSave_data();
    void refusedSave();
    void hidingClosesDialogs();
    void nutritionEntries();
    void espressoPreparationType();

private:
    // Asked from the environment on each call, so no pointer has to be kept in step with the
    // fixture's lifetime.
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    // The page item, which lookups by name start from. cleanup() and pageModified() allow for null
    // here.
    QQuickItem *body() const { return m_pages->body(MenuItem::ActionDrinkSettingsIngredientsItem); }
    QQuickItem *openPage();
    QQuickItem *bodyItem(QString const &name) const { return RootWindowFixture::itemIn(body(), name); }
    QQuickItem *groupItem(QString const &group) const { return bodyItem(group); }
    // The item's name follows the canister's current name: after setName("Unsaved milk") the item
    // to look for is "canister_Unsaved milk".
    QQuickItem *canisterItem(QString const &name) const { return bodyItem(QStringLiteral("canister_") + name); }
    // Each group has its own dialogs, named after the group and the kind. "powderGroup" with
    // "ConflictDialog" gives "powderGroupConflictDialog", searched inside that group's item.
    QQuickItem *groupDialog(QString const &group, char const *kind) const
    {
        return RootWindowFixture::itemIn(groupItem(group), group + QLatin1String(kind));
    }
    Canister *canister(QString const &name) const;
    QString groupOf(Canister *canister) const;
    // Reads false when there is no page, so a negative check alone does not prove that the page
    // exists.
    bool pageModified() const { return body() && body()->property("modified").toBool(); }
    QQuickItem *keyboard() const { return m_root->item(QStringLiteral("globalKeyboard")); }
    QQuickItem *confirmDialog() const { return m_root->item(QStringLiteral("globalConfirmDialog")); }
    QQuickItem *stringList() const { return m_root->item(QStringLiteral("globalStringListDialog")); }
    // Types through the on-screen keyboard and replaces the field's text: "Soy" typed over
    // "Unsaved milk" leaves "Soy". A check that fails inside leaves just this helper; the calling
    // case is marked failed but runs on.
    void typeInto(QQuickItem *field, QString const &typed);
    // Types into a text of the nutrition dialog, in place as on the desktop.
    void typeInPlace(QQuickItem *field, QString const &typed);
    // The group's picture in the file dialog's list, null when it is not listed.
    QQuickItem *fileEntry(QQuickItem *files) const;
    // Taps a canister and waits for its properties dialog.
    QQuickItem *openCanisterDialog(QString const &name);
    // The names as the canister labels show them, not as the model holds them, sorted.
    QStringList canisterNames(QString const &group) const;
    std::unique_ptr<QQuickItem> createComponent(QString const &file);
    void setIngredientsMenu(bool on);
    bool logIn(int user);
    QString stored(QString const &sql) { return m_pages->stored(sql); }
    // Reads the database row of a canister, which tells a saved value from one that has merely
    // reached the object in memory. The column name goes into the SQL text as it is, so pass
    // literal column names.
    QString storedCanister(QString const &column, Canister *canister)
    {
        return stored(
            QStringLiteral("SELECT %1 FROM Canister WHERE id_canister = %2").arg(column).arg(canister->dbId()));
    }

    // Declared before m_pages, which is built on it. Members are destroyed in reverse order, so
    // the pages go before the window they work on.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Full path of the picture written in initTestCase(); pictureChoice() picks it in the file
    // dialog and compares the result with it.
    QString m_imageFile;
};

void TestTechnicalCanisters::initTestCase()
{
    // The lambda fills the configuration group with the machine content whose canister names, such
    // as "Milk" or "Capsules", the cases use as literals.
    RootWindowOptions options;
    options.group = [](ConfigurationGroupFixture &group) { MachineContentGroup::apply(group); };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY(editor());
    editor()->setVisible(true);
    // Compares the number loaded with the number the group describes, so a canister lost while
    // loading shows here and not as a missing item in a later case.
    QCOMPARE(editor()->canisterList().size(), MachineContentGroup::canisters().size());

    // The picture goes into the folder the program publishes to its QML pages, so that the file
    // dialog can list it.
    QString const folder = m_root->environment()->rootContext()->contextProperty("ImagesFolderPath").toString();
    QVERIFY(!folder.isEmpty());
    QVERIFY(QDir().mkpath(folder));
    // fileEntry() searches for this very name, so the two have to change together.
    m_imageFile = QDir(folder).filePath(QStringLiteral("Brand.png"));
    // 120 by 70 is the size the page suggests for brand images in the text groupsShown() looks
    // for.
    QImage image(120, 70, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(m_imageFile));
    // The page is opened before the warnings are checked, so that a warning raised while it loads
    // fails the setup.
    QVERIFY(openPage());
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalCanisters::cleanupTestCase()
{
    // The page host was built from the root window fixture, so it has to be released first.
    m_pages.reset();
    m_root.reset();
}

// Logging in again for each row also undoes the Factory login that some rows of pictureChoice()
// make.
void TestTechnicalCanisters::init() { QVERIFY(logIn(TechnicalUser::Technician)); }

void TestTechnicalCanisters::cleanup()
{
    // These three belong to the root window and not to the page, so closing the groups' dialogs
    // does not reach them. A case that stopped half-way may have left one open over the page.
    for (QQuickItem *dialog : { keyboard(), confirmDialog(), stringList() }) {
        if (dialog && dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "close");
    }
    // Without a page there is nothing to close or discard, but the switch and the warnings further
    // down are still dealt with.
    if (body()) {
        for (char const *group : { "espressoGroup", "teaBrewerGroup", "powderGroup", "otherGroup", "syrupGroup" })
            RootWindowFixture::call(groupItem(QString::fromLatin1(group)), "closeDialogs");
        // Takes back unsaved edits, so a case may leave renamed canisters or typed text behind as
        // long as it did not save them.
        QMetaObject::invokeMethod(body(), "discard");
    }
    // Off is the state the page's cases expect: with the menu on, the canister dialog gains an
    // ingredient row.
    setIngredientsMenu(false);
    // Pending events are handled before the warnings are read, so that a late warning counts
    // against the case that caused it. A case that expects a warning has to clear it itself, as
    // espressoPreparationType() does.
    RootWindowFixture::processEvents();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

QQuickItem *TestTechnicalCanisters::openPage()
{
    QQuickItem *page = m_pages->open(MenuItem::ActionDrinkSettingsIngredientsItem);
    // A frame is awaited before the page is handed out, so that callers click on items that have
    // been laid out.
    m_root->waitForFrame();
    return page;
}

Canister *TestTechnicalCanisters::canister(QString const &name) const
{
    // Takes the first canister with exactly this name. After a rename the old name gives null,
    // which is why cases keep the pointer when they go on to change the name.
    for (Canister *candidate : editor()->canisterList()) {
        if (candidate->name() == name)
            return candidate;
    }
    return nullptr;
}

QString TestTechnicalCanisters::groupOf(Canister *canister) const
{
    // Turns the model's group into the object name of its item on the page. Whatever matches none
    // of the four groups compared counts as "otherGroup", where the dry sugar is found.
    CanisterGroup *group = editor()->canisterGroup(canister);
    if (group == editor()->espressoGroup())
        return QStringLiteral("espressoGroup");
    if (group == editor()->powderGroup())
        return QStringLiteral("powderGroup");
    if (group == editor()->syrupGroup())
        return QStringLiteral("syrupGroup");
    if (group == editor()->teaBrewerGroup())
        return QStringLiteral("teaBrewerGroup");
    return QStringLiteral("otherGroup");
}

void TestTechnicalCanisters::typeInto(QQuickItem *field, QString const &typed)
{
    QVERIFY(field);
    // The click gives the field the input and brings up the on-screen keyboard that the next step
    // types on.
    QVERIFY(m_root->click(field));
    QVERIFY(m_pages->typeOnKeyboard(typed));
}

void TestTechnicalCanisters::typeInPlace(QQuickItem *field, QString const &typed)
{
    QVERIFY(field);
    QVERIFY(m_root->click(field));
    // The clicked field wraps the real input. The keys are sent to the window, which passes them
    // to whatever holds the focus, so the inner input's focus is awaited before the first key.
    QQuickItem *input = RootWindowFixture::itemIn(field, QStringLiteral("nutritionTextInput"));
    QVERIFY(input);
    QTRY_VERIFY(input->hasActiveFocus());
    // Select-all and Delete empty the field first; without them the new text would be added to the
    // old, as in "milkoat milk" for an old text "milk".
    QTest::keyClick(m_root->window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_root->window(), Qt::Key_Delete);
    m_root->typeText(typed);
}

QQuickItem *TestTechnicalCanisters::fileEntry(QQuickItem *files) const
{
    // The list fills some time after the dialog opens, so its first line is awaited. A list that
    // stays empty until the wait runs out gives null.
    if (!QTest::qWaitFor([&] { return RootWindowFixture::itemIn(files, QStringLiteral("fileEntry0")) != nullptr; }))
        return nullptr;
    for (int index = 0;; ++index) {
        QQuickItem *line = RootWindowFixture::itemIn(files, QStringLiteral("fileEntry%1").arg(index));
        if (!line || TechnicalPagesHost::visibleTexts(line).contains(QStringLiteral("Brand.png")))
            return line;
    }
}

QQuickItem *TestTechnicalCanisters::openCanisterDialog(QString const &name)
{
    // The canister is looked up in the model first, because its group decides which of the groups'
    // dialogs should open.
    Canister *shown = canister(name);
    if (!shown || !m_root->click(canisterItem(name)))
        return nullptr;
    QQuickItem *dialog = groupDialog(groupOf(shown), "CanisterDialog");
    // Null covers a dialog that is absent, one that stayed hidden and one that was not drawn.
    // Callers check the result before they click inside it.
    if (!dialog || !RootWindowFixture::isShown(dialog) || !m_root->waitForFrame())
        return nullptr;
    return dialog;
}

QStringList TestTechnicalCanisters::canisterNames(QString const &group) const
{
    QStringList names;
    // An item counts for the group only if it is visible and lies inside the group's own item, so
    // a canister drawn under the wrong group is missing from one list and too many in another.
    QQuickItem *block = groupItem(group);
    for (Canister *candidate : editor()->canisterList()) {
        QQuickItem *item = canisterItem(candidate->name());
        if (item && item->isVisible() && block && block->isAncestorOf(item))
            names.append(text(RootWindowFixture::itemIn(item, QStringLiteral("canisterName"))));
    }
    // Sorting makes the result independent of the canisters' order in the model. Expected lists
    // therefore have to be written in the same order, capitals before small letters.
    names.sort();
    return names;
}

std::unique_ptr<QQuickItem> TestTechnicalCanisters::createComponent(QString const &file)
{
    // The item stands apart from the page and belongs to the caller; it goes when the case's
    // unique_ptr does.
    return m_pages->createItem(QUrl(Components + file));
}

void TestTechnicalCanisters::setIngredientsMenu(bool on)
{
    // The using-declaration in IngredientsMenuSwitch opens the name, yet the pointer formed from
    // it is still a pointer to a CoreSettings member, so it can be applied to the real settings
    // object without a cast. The value is assigned without a setter, so turn it on before creating
    // the component under test.
    CoreSettings *settings = m_root->settings();
    settings->*(&IngredientsMenuSwitch::m_hasIngredientsMenu) = on;
}

bool TestTechnicalCanisters::logIn(int user)
{
    // An unknown id gives false. For a known one the tree is asked back, so a user it did not take
    // over gives false as well.
    for (TechnicalUser *candidate : configuration()->technicalSettings()->users()) {
        if (candidate->id() == user) {
            m_pages->tree()->setCurrentUser(candidate);
            return m_pages->tree()->currentUser() == candidate;
        }
    }
    return false;
}

void TestTechnicalCanisters::menuNode()
{
    // The entry is the menu node above the canister page; the page's own entry is checked further
    // down. Both are read with the Technician from init() logged in.
    MenuItem *node = m_pages->entry(MenuItem::ActionMachineContentMenu);
    QVERIFY(node);
    QCOMPARE(node->property("title").toString(), QStringLiteral("Machine content"));
    QCOMPARE(node->property("subtitle").toString(), QStringLiteral("Ingredients, canisters and cups"));
    QCOMPARE(
        node->property("iconSource").toUrl(), QUrl(QStringLiteral("qrc:/com/zt/beverageseditor/gfx/canisterIcon.png")));
    QVERIFY(node->property("availabilityCondition").toBool());
    MenuItem *page = m_pages->entry(MenuItem::ActionDrinkSettingsIngredientsItem);
    QCOMPARE(page->property("title").toString(), QStringLiteral("Canisters"));
    QCOMPARE(page->property("subtitle").toString(), QStringLiteral("Canisters ingredients"));
    QVERIFY(page->property("saveDiscardVisible").toBool());
    QVERIFY(page->property("availabilityCondition").toBool());
}

void TestTechnicalCanisters::groupsShown_data()
{
    // The names are listed in sorted order because canisterNames() sorts what it finds. The last
    // column is the label under the group, which differs from the item's name: "otherGroup" is
    // labelled "sugar".
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("groupName");

    QTest::newRow("espresso") << "espressoGroup" << QStringList { "Capsules", "Decaf beans", "Espresso beans" }
                              << "espresso";
    QTest::newRow("powder") << "powderGroup" << QStringList { "Chocolate", "Instant coffee", "Milk", "Soup" }
                            << "powder";
    QTest::newRow("dry sugar") << "otherGroup" << QStringList { "Dry Sugar" } << "sugar";
    QTest::newRow("tea brewer") << "teaBrewerGroup" << QStringList { "Lemon tea" } << "tea";
    QTest::newRow("syrup") << "syrupGroup" << QStringList { "Caramel syrup", "Vanilla syrup" } << "syrup";
}

// Each group shows its own canisters, in their colours, with the group's name under them.
void TestTechnicalCanisters::groupsShown()
{
    QFETCH(QString, group);
    QFETCH(QStringList, names);
    QFETCH(QString, groupName);
    QQuickItem *block = groupItem(group);
    QVERIFY(block);
    QVERIFY(RootWindowFixture::isShown(block));
    // The lists have to match exactly, so a canister too many fails as surely as one that is
    // missing.
    QCOMPARE(canisterNames(group), names);
    QQuickItem *label = RootWindowFixture::itemIn(block, QStringLiteral("canisterGroupName"));
    QVERIFY(RootWindowFixture::isShown(label));
    QCOMPARE(text(label), groupName);
    for (QString const &name : names) {
        QQuickItem *box = RootWindowFixture::itemIn(canisterItem(name), QStringLiteral("canisterBox"));
        // Both sides are compared as colours, so the spelling of the canister's colour string does
        // not matter. The check is repeated until it holds or times out.
        QTRY_COMPARE(box->property("color").value<QColor>(), QColor(canister(name)->color()));
    }

    // The texts are compared whole, so the space at the end of "Edit Nutritional Information " is
    // part of what has to match.
    QStringList const texts = TechnicalPagesHost::visibleTexts(body());
    for (char const *shown :
        { "Click on canister to change its properties", "Click on top right rectangle to change brand image",
            "Click on button right rectangle NI to change Nutritionals information",
            "suggested brand image size ( 120 x 70 )", "Edit Nutritional Information ", "Global allergens info:" })
        QVERIFY2(texts.contains(QLatin1String(shown)), shown);
}

// Without syrup hardware the syrup group is hidden; an empty group shows no name.
void TestTechnicalCanisters::syrupHardware()
{
    // The mode is switched on the running machine and the page has to follow without being
    // reopened, hence the repeated checks.
    PhysicalMachine *running = configuration()->physicalMachine();
    running->setHasSyrupMode(PhysicalMachine::SyrupOFF);
    QTRY_VERIFY(!groupItem(QStringLiteral("syrupGroup"))->isVisible());
    // Also leaves the syrup group shown, which the later rows with "Vanilla syrup" need.
    running->setHasSyrupMode(PhysicalMachine::SyrupTwo);
    QTRY_VERIFY(RootWindowFixture::isShown(groupItem(QStringLiteral("syrupGroup"))));

    CanisterGroup *tea = editor()->teaBrewerGroup();
    // A list of its own, so the canisters can still be reached after clear() has emptied the
    // group. They are added back at the end because later cases open "Lemon tea".
    QList<Canister *> const held = tea->canisterList();
    QVERIFY(tea->clear());
    QQuickItem *label = RootWindowFixture::itemIn(groupItem(QStringLiteral("teaBrewerGroup")), "canisterGroupName");
    QTRY_VERIFY(!label->isVisible());
    for (Canister *canister : held)
        tea->addCanister(canister);
    QTRY_VERIFY(label->isVisible());
}

void TestTechnicalCanisters::pictureBoxes_data()
{
    // Each flag tells whether that box is shown. The rows cover the combinations: the customer
    // firm's canister shows a brand without a clear button, the tea canister shows none of the
    // four, and dry sugar shows the brand box though it has no brand yet.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("brand");
    QTest::addColumn<bool>("clearBrand");
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("nutrition");

    QTest::newRow("grinder") << "Espresso beans" << true << true << false << true;
    QTest::newRow("customer firm's") << "Capsules" << true << false << true << true;
    QTest::newRow("powder") << "Milk" << true << true << false << true;
    QTest::newRow("syrup") << "Vanilla syrup" << true << true << true << true;
    QTest::newRow("tea brewer") << "Lemon tea" << false << false << false << false;
    QTest::newRow("dry sugar, no brand yet") << "Dry Sugar" << true << true << false << true;
}

// The brand box, its clear button, the canister image and the "NI" button per canister.
void TestTechnicalCanisters::pictureBoxes()
{
    QFETCH(QString, name);
    QFETCH(bool, brand);
    QFETCH(bool, clearBrand);
    QFETCH(bool, image);
    QFETCH(bool, nutrition);
    QQuickItem *item = canisterItem(name);
    QVERIFY(item);
    // Searches inside the one canister's item, because the boxes carry the same object names in
    // each canister.
    auto shown = [&](char const *box) {
        return RootWindowFixture::isShown(RootWindowFixture::itemIn(item, QString::fromLatin1(box)));
    };
    QCOMPARE(shown("canisterBrandArea"), brand);
    QCOMPARE(shown("clearBrandButton"), clearBrand);
    QCOMPARE(shown("canisterImageArea"), image);
    QCOMPARE(shown("nutritionalInfoButton"), nutrition);
}

void TestTechnicalCanisters::pictureChoice_data()
{
    // brand chooses between the brand box (true) and the canister image (false). opens is false
    // just for "Capsules" with the Technician; the same two taps are repeated with the Factory
    // user and expected to open.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("user");
    QTest::addColumn<bool>("brand");
    QTest::addColumn<bool>("opens");

    QTest::newRow("brand of an ordinary canister") << "Milk" << int(TechnicalUser::Technician) << true << true;
    QTest::newRow("image of a syrup") << "Vanilla syrup" << int(TechnicalUser::Technician) << false << true;
    QTest::newRow("customer firm's brand, technician") << "Capsules" << int(TechnicalUser::Technician) << true << false;
    QTest::newRow("customer firm's image, technician")
        << "Capsules" << int(TechnicalUser::Technician) << false << false;
    QTest::newRow("customer firm's brand, factory") << "Capsules" << int(TechnicalUser::Factory) << true << true;
    QTest::newRow("customer firm's image, factory") << "Capsules" << int(TechnicalUser::Factory) << false << true;
}

// A tap on the brand or the image opens the file dialog (the customer firm's canisters only for the Factory user);
// the chosen file, the dialog's delete button ("//") and the clear button each change the canister and the page.
void TestTechnicalCanisters::pictureChoice()
{
    QFETCH(QString, name);
    QFETCH(int, user);
    QFETCH(bool, brand);
    QFETCH(bool, opens);
    // Replaces the login made by init(). The next row starts with the Technician again.
    QVERIFY(logIn(user));
    Canister *target = canister(name);
    QVERIFY(target);
    QString const group = groupOf(target);
    // Looked up before the tap, so that the dialog can also be checked for staying hidden.
    QQuickItem *files = groupDialog(group, "FileDialog");
    QVERIFY(files);
    QUrl const before = brand ? target->sourceBrand() : target->sourceImage();
    // Reads the canister again on each call, while before keeps the value from the start of the
    // row.
    auto picture = [&] { return brand ? target->sourceBrand() : target->sourceImage(); };

    QVERIFY(m_root->click(
        canisterItem(name), brand ? QStringLiteral("canisterBrandArea") : QStringLiteral("canisterImageArea")));
    if (!opens) {
        QVERIFY(!files->isVisible());
        QVERIFY(!pageModified());
        // Neither does the clear button (none is shown for a brand).
        if (!brand) {
            // With the tap refused, the image's clear button has to leave the picture as it was,
            // too.
            QVERIFY(m_root->click(canisterItem(name), QStringLiteral("clearCanisterImageButton")));
            QCOMPARE(picture(), before);
        }
        return;
    }
    QVERIFY(RootWindowFixture::isShown(files));
    QCOMPARE(files->property("title").toString(),
        (brand ? QStringLiteral("Choose an image for brand canister ")
               : QStringLiteral("Choose an new image for canister "))
            + target->translatedName());
    // The tap also makes the canister the selected one of its group, in step with the name in the
    // title.
    QCOMPARE(editor()->canisterGroup(target)->selectedCanister(), target);
    QQuickItem *entry = fileEntry(files);
    QVERIFY(entry);
    // The line is picked first and then confirmed with Ok, after which the dialog closes.
    QVERIFY(m_root->click(entry));
    QVERIFY(m_root->click(files, QStringLiteral("okButton")));
    QTRY_VERIFY(!files->isVisible());
    // The dialog hands back the canonical path. Comparing with m_imageFile directly would fail
    // where the images folder is reached through a symbolic link.
    QCOMPARE(picture(), QUrl::fromLocalFile(QFileInfo(m_imageFile).canonicalFilePath()));
    QVERIFY(pageModified());

    // The dialog's delete button marks the picture removed.
    QVERIFY(m_root->click(
        canisterItem(name), brand ? QStringLiteral("canisterBrandArea") : QStringLiteral("canisterImageArea")));
    QVERIFY(RootWindowFixture::isShown(files));
    // The dialog has been closed in between, so the line is looked up and picked again before the
    // delete button is used.
    QVERIFY(m_root->click(fileEntry(files)));
    QVERIFY(m_root->click(files, QStringLiteral("deleteButton")));
    QTRY_VERIFY(!files->isVisible());
    // "//", as the engine resolves it against the page's address: no picture is shown for it.
    QCOMPARE(picture(), QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/")).resolved(QUrl(QStringLiteral("//"))));
    QVERIFY(m_root->waitForFrame());

    // The clear button empties it (the customer firm's brand has none).
    if (brand && target->isTossaniCanister())
        return;
    // Puts a real picture back, directly on the canister, since the delete button has just taken
    // it away. Otherwise the clear button would have nothing to empty.
    if (brand)
        target->setSourceBrand(QUrl::fromLocalFile(m_imageFile));
    else
        target->setSourceImage(QUrl::fromLocalFile(m_imageFile));
    QVERIFY(m_root->waitForFrame());
    QVERIFY(m_root->click(
        canisterItem(name), brand ? QStringLiteral("clearBrandButton") : QStringLiteral("clearCanisterImageButton")));
    // Clearing leaves an empty URL, unlike the delete button, which leaves the "//" mark.
    QCOMPARE(picture(), QUrl());
}

// "NI" opens the canister's ingredient and allergen texts; confirming stores them in the canister, cancelling
// reloads its nutritional values.
void TestTechnicalCanisters::canisterNutrition()
{
    Canister *milk = canister(QStringLiteral("Milk"));
    QQuickItem *dialog = groupDialog(QStringLiteral("powderGroup"), "NutritionDialog");
    QVERIFY(dialog);
    QVERIFY(m_root->click(canisterItem(QStringLiteral("Milk")), QStringLiteral("nutritionalInfoButton")));
    QVERIFY(RootWindowFixture::isShown(dialog));
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Nutritional Canister's properties Milk"));
    QCOMPARE(editor()->powderGroup()->selectedCanister(), milk);
    // Kept from before the cancel, so the check does not depend on the text the group gives this
    // canister.
    QString const ingredient = milk->ingredient();
    QVERIFY(m_root->click(dialog, QStringLiteral("cancelButton")));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(milk->ingredient(), ingredient);
    QVERIFY(!pageModified());

    QVERIFY(m_root->click(canisterItem(QStringLiteral("Milk")), QStringLiteral("nutritionalInfoButton")));
    QVERIFY(RootWindowFixture::isShown(dialog));
    // The dialog has just been shown again; a frame is awaited so that the clicks into its text
    // fields land where the fields are drawn.
    QVERIFY(m_root->waitForFrame());
    typeInPlace(
        RootWindowFixture::itemIn(dialog, QStringLiteral("canisterIngredientText")), QStringLiteral("oat milk"));
    typeInPlace(RootWindowFixture::itemIn(dialog, QStringLiteral("canisterAllergenText")), QStringLiteral("gluten"));
    QVERIFY(m_root->click(dialog, QStringLiteral("confirmButton")));
    QVERIFY(!dialog->isVisible());
    // Confirming reaches the canister object and marks the page. Nothing is saved here, so the
    // discard in cleanup() takes both texts back.
    QCOMPARE(milk->ingredient(), QStringLiteral("oat milk"));
    QCOMPARE(milk->allergenic(), QStringLiteral("gluten"));
    QVERIFY(pageModified());
}

// Opening copies the canister's values; closing forgets them.
void TestTechnicalCanisters::dialogCopiesAndResets()
{
    Canister *milk = canister(QStringLiteral("Milk"));
    QQuickItem *dialog = openCanisterDialog(QStringLiteral("Milk"));
    QVERIFY(dialog);
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Canister's properties"));
    QCOMPARE(dialog->property("canister").value<QObject *>(), milk);
    QCOMPARE(dialog->property("canisterName").toString(), QStringLiteral("Milk"));
    QCOMPARE(dialog->property("canisterColor").toString(), milk->color());
    // 1200 grams divided by about 28.35 grams to the ounce is 42.33, the figure expected further
    // down in the text beside the picker.
    QCOMPARE(dialog->property("weightWhenFull").toInt(), 1200);
    QCOMPARE(dialog->property("indexProductId").toInt(), milk->productId());
    QCOMPARE(dialog->property("canisterProductName").toString(), QStringLiteral("Milk topping"));
    QCOMPARE(dialog->property("canisterLogicalIds").toStringList(), editor()->powderGroup()->canisterLogicalIds());
    int const kind = editor()->powderGroup()->logicalIdIndex();
    // Above 0 rules out two cases at once: -1, the value for no kind, and 0, the "Nothing" entry
    // of the list.
    QVERIFY(kind > 0);
    // On opening, the chosen kind and the initial kind are equal. The radio button for the same
    // index has to be the checked one.
    QCOMPARE(dialog->property("indexLogicalCanisterId").toInt(), kind);
    QCOMPARE(dialog->property("indexLogicalIdInit").toInt(), kind);
    QCOMPARE(dialog->property("canisterReadableId").toString(), milk->readableId());
    QCOMPARE(text(RootWindowFixture::itemIn(dialog, QStringLiteral("canisterNameField"))), QStringLiteral("Milk"));
    QVERIFY(RootWindowFixture::isShown(RootWindowFixture::itemIn(dialog, QStringLiteral("weightWhenFullPicker"))));
    QCOMPARE(text(RootWindowFixture::itemIn(dialog, QStringLiteral("weightWhenFullText"))),
        QStringLiteral("gr. ( 42.33 oz. )"));
    QVERIFY(
        RootWindowFixture::itemIn(dialog, QStringLiteral("canisterKind%1").arg(kind))->property("checked").toBool());
    // The ingredient row belongs to the ingredients menu, which is off here;
    // ingredientCompatibility() checks it with the menu on.
    QVERIFY(!RootWindowFixture::itemIn(dialog, QStringLiteral("canisterIngredientRow"))->isVisible());
    // The dialog is as high as its rows: they all show, with no empty band above the buttons.
    QQuickItem *rows = RootWindowFixture::itemIn(dialog, QStringLiteral("canisterDialogRows"));
    QVERIFY(rows);
    // The heights are real numbers from the layout, so a difference below one pixel is accepted.
    // On failure both are printed as height / content height.
    QVERIFY2(qAbs(rows->height() - rows->property("contentHeight").toReal()) < 1.0,
        qPrintable(QStringLiteral("%1 / %2").arg(rows->height()).arg(rows->property("contentHeight").toReal())));

    QMetaObject::invokeMethod(dialog, "close");
    // Closing puts the copies back to their defaults: no canister, an empty name, white, index -1
    // and an empty list of kinds. The next canister opened in this group's dialog therefore starts
    // from nothing of the last one.
    QCOMPARE(dialog->property("canister").value<QObject *>(), nullptr);
    QCOMPARE(dialog->property("canisterName").toString(), QString());
    QCOMPARE(dialog->property("canisterColor").toString(), QStringLiteral("#ffffff"));
    QCOMPARE(dialog->property("indexLogicalCanisterId").toInt(), -1);
    QCOMPARE(dialog->property("canisterLogicalIds").toStringList(), QStringList());

    // A grinder is no soluble canister: no weight; the customer firm's canister opens no dialog.
    dialog = openCanisterDialog(QStringLiteral("Espresso beans"));
    QVERIFY(dialog);
    QVERIFY(!RootWindowFixture::itemIn(dialog, QStringLiteral("weightWhenFullPicker"))->isVisible());
    QMetaObject::invokeMethod(dialog, "close");
    // "Capsules" sits in the same group as "Espresso beans", so the dialog checked here is the one
    // the tap would have opened. The tap still selects the canister.
    QVERIFY(m_root->click(canisterItem(QStringLiteral("Capsules"))));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(editor()->espressoGroup()->selectedCanister(), canister(QStringLiteral("Capsules")));
}

void TestTechnicalCanisters::dialogCancel_data()
{
    // confirmDiscard has no effect in the first row: without edits no question is asked and the
    // case ends before it is used.
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("confirmDiscard");

    QTest::newRow("without edits") << false << false;
    QTest::newRow("edited, discard confirmed") << true << true;
    QTest::newRow("edited, discard refused") << true << false;
}

// Cancel closes at once without edits; with an edited name it asks first and, confirmed, reloads the canisters.
void TestTechnicalCanisters::dialogCancel()
{
    QFETCH(bool, edit);
    QFETCH(bool, confirmDiscard);
    Canister *milk = canister(QStringLiteral("Milk"));
    // Changes the canister but not the file, as a marker: if cancelling reloads the canisters the
    // name returns to "Milk", and if not "Unsaved milk" stays. From here on the item is found
    // under the new name.
    milk->setName(QStringLiteral("Unsaved milk"));
    QQuickItem *dialog = openCanisterDialog(QStringLiteral("Unsaved milk"));
    QVERIFY(dialog);
    // The signal is declared in QML and is not known to C++ at compile time, so the spy has to
    // name it with the SIGNAL() string form.
    QSignalSpy rejected(dialog, SIGNAL(rejected()));
    if (edit)
        typeInto(RootWindowFixture::itemIn(dialog, QStringLiteral("canisterNameField")), QStringLiteral("Soy"));
    QVERIFY(m_root->click(dialog, QStringLiteral("canisterCancelButton")));
    if (!edit) {
        QVERIFY(!dialog->isVisible());
        QCOMPARE(rejected.count(), 1);
        // The canisters are reloaded from the group file.
        QCOMPARE(milk->name(), QStringLiteral("Milk"));
        return;
    }
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Discard modifications"));
    QCOMPARE(text(confirmDialog()), QStringLiteral("Are you sure you want to discard your modifications ?"));
    QVERIFY(m_root->click(
        confirmDialog(), confirmDiscard ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
    QTRY_VERIFY(!confirmDialog()->isVisible());
    // Refusing the discard keeps the dialog open with "Soy" still typed, while the canister keeps
    // "Unsaved milk", since the dialog edits its own copy. Confirming closes it, which empties
    // that copy.
    QCOMPARE(dialog->isVisible(), !confirmDiscard);
    QCOMPARE(rejected.count(), confirmDiscard ? 1 : 0);
    QCOMPARE(milk->name(), confirmDiscard ? QStringLiteral("Milk") : QStringLiteral("Unsaved milk"));
    QCOMPARE(dialog->property("canisterName").toString(), confirmDiscard ? QString() : QStringLiteral("Soy"));
}

// Ok writes the name, colour and weight into the canister and marks the page; an unchanged Ok does not.
void TestTechnicalCanisters::dialogApply()
{
    Canister *chocolate = canister(QStringLiteral("Chocolate"));
    QQuickItem *group = groupItem(QStringLiteral("powderGroup"));
    // The group reports the outcome of Ok through one of two signals. Both are watched, so that
    // the unchanged Ok is seen to send the one and not the other.
    QSignalSpy modified(group, SIGNAL(canisterDataModified()));
    QSignalSpy unchanged(group, SIGNAL(canisterDataNotChanged()));
    QQuickItem *dialog = openCanisterDialog(QStringLiteral("Chocolate"));
    QVERIFY(dialog);
    QVERIFY(m_root->click(dialog, QStringLiteral("canisterOkButton")));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(unchanged.count(), 1);
    QCOMPARE(modified.count(), 0);
    QVERIFY(!pageModified());

    // Opened anew after the first Ok closed it. One later Ok then has to carry three edits: name,
    // weight and colour.
    dialog = openCanisterDialog(QStringLiteral("Chocolate"));
    QVERIFY(dialog);
    typeInto(RootWindowFixture::itemIn(dialog, QStringLiteral("canisterNameField")), QStringLiteral("Dark chocolate"));
    QQuickItem *picker = RootWindowFixture::itemIn(dialog, QStringLiteral("weightWhenFullPicker"));
    QVERIFY(picker);
    // Steps the picker through its own function instead of dragging it. The new weight of 1900
    // grams is 67.02 ounces at about 28.35 grams each.
    RootWindowFixture::call(picker, "increase");
    QCOMPARE(dialog->property("weightWhenFull").toInt(), 1900);
    QCOMPARE(text(RootWindowFixture::itemIn(dialog, QStringLiteral("weightWhenFullText"))),
        QStringLiteral("gr. ( 67.02 oz. )"));
    QVERIFY(m_root->click(dialog, QStringLiteral("changeColorButton")));
    QQuickItem *colors = RootWindowFixture::itemIn(dialog, QStringLiteral("canisterColorDialog"));
    QVERIFY(RootWindowFixture::isShown(colors));
    QCOMPARE(colors->property("title").toString(), QStringLiteral("Choose new color"));
    // Picks the colour in the colour dialog. Its Ok changes just the copy in the canister dialog;
    // the canister gets the colour with the dialog's own Ok.
    RootWindowFixture::call(colors, "choose", { QStringLiteral("#ff0000") });
    QVERIFY(m_root->click(colors, QStringLiteral("okButton")));
    QCOMPARE(dialog->property("canisterColor").toString(), QStringLiteral("#ff0000"));
    QVERIFY(m_root->click(dialog, QStringLiteral("canisterOkButton")));
    QVERIFY(!dialog->isVisible());
    // The three edits give a single signal, as they are applied together.
    QCOMPARE(modified.count(), 1);
    QCOMPARE(chocolate->name(), QStringLiteral("Dark chocolate"));
    QCOMPARE(chocolate->color(), QStringLiteral("#ff0000"));
    QCOMPARE(chocolate->threshold()->weightWhenFull(), 1900);
    // The kind was not touched in the dialog, so applying the other values has to leave it as it
    // was.
    QCOMPARE(chocolate->logicalId(), Canister::ChocolateCanister);
    QVERIFY(pageModified());
}

void TestTechnicalCanisters::kindConflict_data()
{
    // choice is the position of the button pressed: 0 swaps, 1 makes a second canister of the
    // kind, 2 cancels. The kinds are those the two canisters should have afterwards.
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("milkKind");
    QTest::addColumn<int>("chocolateKind");
    QTest::addColumn<QString>("milkCanisterName");

    // After a swap the canister that was "Milk" has the chocolate kind and the name "Chocolate".
    // With "New one" it takes the kind but keeps its name, and the other canister stays as it was.
    QTest::newRow("swap") << 0 << int(Canister::ChocolateCanister) << int(Canister::MilkCanister) << "Chocolate";
    QTest::newRow("new one") << 1 << int(Canister::ChocolateCanister) << int(Canister::ChocolateCanister) << "Milk";
    QTest::newRow("cancel") << 2 << int(Canister::MilkCanister) << int(Canister::ChocolateCanister) << "Milk";
}

// Giving a canister the kind of another canister of its group asks whether to swap them or make a second one.
void TestTechnicalCanisters::kindConflict()
{
    QFETCH(int, choice);
    QFETCH(int, milkKind);
    QFETCH(int, chocolateKind);
    QFETCH(QString, milkCanisterName);
    Canister *milk = canister(QStringLiteral("Milk"));
    Canister *chocolate = canister(QStringLiteral("Chocolate"));
    // Read before the dialog opens, because a swap overwrites both values and the check needs the
    // old ones.
    int const milkProduct = milk->productId();
    int const chocolateProduct = chocolate->productId();
    QQuickItem *dialog = openCanisterDialog(QStringLiteral("Milk"));
    QVERIFY(dialog);
    // The radio buttons are numbered by position in the group's list of kinds, so the number is
    // looked up and not written down. Above 0 excludes -1 for a kind that is not in the list.
    int const kind = editor()->powderGroup()->canisterLogicalIds().indexOf(
        Canister::LogicalIdToString(Canister::ChocolateCanister));
    QVERIFY(kind > 0);
    QVERIFY(m_root->click(dialog, QStringLiteral("canisterKind%1").arg(kind)));
    QCOMPARE(
        dialog->property("canisterReadableId").toString(), Canister::LogicalIdToString(Canister::ChocolateCanister));
    QVERIFY(m_root->click(dialog, QStringLiteral("canisterOkButton")));
    QQuickItem *conflict = groupDialog(QStringLiteral("powderGroup"), "ConflictDialog");
    QVERIFY(RootWindowFixture::isShown(conflict));
    QCOMPARE(conflict->property("title").toString(), QStringLiteral("Conflict detected"));
    QCOMPARE(text(conflict),
        QStringLiteral("The ingredient is already used on another Canister, do you want to swap them or create a new "
                       "one with same type of ingredient ?"));
    char const *const buttons[] = { "firstButton", "secondButton", "thirdButton" };
    QCOMPARE(text(RootWindowFixture::itemIn(conflict, QString::fromLatin1(buttons[choice]))),
        QStringList({ "Swap", "New one", "Cancel" }).at(choice));
    QVERIFY(m_root->click(conflict, QString::fromLatin1(buttons[choice])));
    QVERIFY(!conflict->isVisible());
    // Cancelling the question leads back to the canister dialog, which stays open with the page
    // unmodified. The other two answers close it.
    QCOMPARE(dialog->isVisible(), choice == 2);
    QCOMPARE(int(milk->logicalId()), milkKind);
    QCOMPARE(int(chocolate->logicalId()), chocolateKind);
    QCOMPARE(milk->name(), milkCanisterName);
    QCOMPARE(pageModified(), choice != 2);
    // The two pointers still stand for the same canisters; a swap exchanges what they hold. So
    // milk now has chocolate's product, and chocolate has milk's name and product.
    if (choice == 0) {
        QCOMPARE(chocolate->name(), QStringLiteral("Milk"));
        QCOMPARE(milk->productId(), chocolateProduct);
        QCOMPARE(chocolate->productId(), milkProduct);
    }
}

// With the ingredients menu, the dialog offers the products of the chosen kind and refuses a kind that does not fit
// the canister's product.
void TestTechnicalCanisters::ingredientCompatibility()
{
    // Has to come before the component is created, so that the dialog is built with the menu on.
    setIngredientsMenu(true);
    std::unique_ptr<QQuickItem> dialog = createComponent(QStringLiteral("CanisterDialog.qml"));
    QVERIFY(dialog);
    Canister *milk = canister(QStringLiteral("Milk"));
    CanisterGroup *powder = editor()->powderGroup();
    // logicalIdIndex() refers to the group's selected canister, so the selection has to come
    // before the index is read for the dialog.
    QVERIFY(powder->selectCanister(powder->canisterList().indexOf(milk)));
    // Opened outside the page, the dialog gets by hand the values that dialogCopiesAndResets()
    // finds in it after a tap on a canister.
    dialog->setProperty("canister", QVariant::fromValue<QObject *>(milk));
    dialog->setProperty("canisterLogicalIds", powder->canisterLogicalIds());
    dialog->setProperty("indexLogicalCanisterId", powder->logicalIdIndex());
    dialog->setProperty("indexLogicalIdInit", powder->logicalIdIndex());
    QSignalSpy confirmed(dialog.get(), SIGNAL(confirmed()));
    QMetaObject::invokeMethod(dialog.get(), "show");
    QVERIFY(RootWindowFixture::isShown(dialog.get()));
    QVERIFY(m_root->waitForFrame());
    QQuickItem *ingredient = RootWindowFixture::itemIn(dialog.get(), QStringLiteral("canisterIngredientRow"));
    QVERIFY(RootWindowFixture::isShown(ingredient));
    QCOMPARE(ingredient->property("label").toString(), QStringLiteral("Ingredient"));
    QCOMPARE(ingredient->property("currentValue").toString(), QStringLiteral("Milk topping"));

    int const chocolateKind
        = powder->canisterLogicalIds().indexOf(Canister::LogicalIdToString(Canister::ChocolateCanister));
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("canisterKind%1").arg(chocolateKind)));
    // The kind is now chocolate while the product is still "Milk topping", so Ok is refused: the
    // toast explains it, the dialog stays open and confirmed is not sent.
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("canisterOkButton")));
    QCOMPARE(m_pages->toast(),
        QStringLiteral("The Type of the ingredient selected is not compatible with the Canister Logical Id."));
    QVERIFY(dialog->isVisible());
    QCOMPARE(confirmed.count(), 0);

    // The chocolate products only are offered; choosing one takes its id and picture at once.
    QVERIFY(m_root->click(ingredient, QStringLiteral("rowComboBox")));
    QTRY_VERIFY(stringList()->isVisible());
    QCOMPARE(stringList()->property("model").toStringList(), QStringList { "Chocolate" });
    QCOMPARE(stringList()->property("title").toString(), QStringLiteral("Choose available ingredient from list"));
    QQuickItem *entry = nullptr;
    // The lambda stores the line it finds in entry and the pointer serves as the condition, so
    // after a successful wait entry is not null. The wait lasts at most 5000 ms.
    QVERIFY(QTest::qWaitFor(
        [&] { return (entry = RootWindowFixture::itemIn(stringList(), QStringLiteral("listEntry0"))); }, 5000));
    QVERIFY(m_root->click(entry));
    QTRY_VERIFY(!stringList()->isVisible());
    // The product reaches the canister as soon as it is picked, before Ok. That is why the case
    // ends with a discard.
    QCOMPARE(milk->productId(), canister(QStringLiteral("Chocolate"))->productId());
    QVERIFY(!dialog->property("canisterBrand").toUrl().isEmpty());
    // Kind and product agree now, so the same button that was refused before sends confirmed.
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("canisterOkButton")));
    QCOMPARE(confirmed.count(), 1);

    // "Nothing" fits any product.
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("canisterKind0")));
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("canisterOkButton")));
    QCOMPARE(confirmed.count(), 2);
    QMetaObject::invokeMethod(dialog.get(), "close");
    QVERIFY(editor()->discardCanistersChanges());
}

// With the ingredients menu a group offers no "NI" button and its pictures do not react.
void TestTechnicalCanisters::ingredientsMenuPage()
{
    setIngredientsMenu(true);
    std::unique_ptr<QQuickItem> block = createComponent(QStringLiteral("CanisterGroupDelegate.qml"));
    QVERIFY(block);
    // The group names its dialogs after itself, so this name is what makes "menuGroupFileDialog"
    // findable further down.
    block->setObjectName(QStringLiteral("menuGroup"));
    block->setProperty("showBrand", true);
    block->setProperty("group", QVariant::fromValue<QObject *>(editor()->powderGroup()));
    QVERIFY(m_root->waitForFrame());
    QQuickItem *milk = RootWindowFixture::itemIn(block.get(), QStringLiteral("canister_Milk"));
    QVERIFY(RootWindowFixture::isShown(milk));
    // The brand box is still shown with the menu on, so the tap that follows really lands on it
    // and still opens no file dialog.
    QVERIFY(RootWindowFixture::isShown(RootWindowFixture::itemIn(milk, QStringLiteral("canisterBrandArea"))));
    QVERIFY(!RootWindowFixture::itemIn(milk, QStringLiteral("nutritionalInfoButton"))->isVisible());
    QVERIFY(m_root->click(milk, QStringLiteral("canisterBrandArea")));
    QQuickItem *files = RootWindowFixture::itemIn(block.get(), QStringLiteral("menuGroupFileDialog"));
    QVERIFY(files);
    QVERIFY(!files->isVisible());
}

// Save writes the canisters and the global allergens text; Discard takes both back.
void TestTechnicalCanisters::saveAndDiscard()
{
    // The pointer is kept through the renames and the save, since looking the canister up by
    // "Lemon tea" would fail after the first edit.
    Canister *tea = canister(QStringLiteral("Lemon tea"));
    QQuickItem *dialog = openCanisterDialog(QStringLiteral("Lemon tea"));
    QVERIFY(dialog);
    typeInto(RootWindowFixture::itemIn(dialog, QStringLiteral("canisterNameField")), QStringLiteral("Green tea"));
    QVERIFY(m_root->click(dialog, QStringLiteral("canisterOkButton")));
    QVERIFY(pageModified());
    // The text belongs to the general settings and not to a canister, so the case has edits of
    // both sorts before it saves.
    typeInto(bodyItem(QStringLiteral("globalAllergensInfo")), QStringLiteral("May contain nuts"));
    QVERIFY(pageModified());
    TechnicalPagesHost::save(body());
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QVERIFY(!pageModified());
    // Read with SQL from the file. The object had the new name before the save, so its name alone
    // would prove nothing.
    QCOMPARE(storedCanister(QStringLiteral("name"), tea), QStringLiteral("Green tea"));
    QCOMPARE(stored(QStringLiteral("SELECT global_allergens_info FROM General_Settings WHERE id_configuration = %1")
                        .arg(configuration()->id())),
        QStringLiteral("May contain nuts"));
    QCOMPARE(configuration()->generalSettings()->globalAllergensInfo(), QStringLiteral("May contain nuts"));

    // Edits, then Discard: the stored values come back.
    dialog = openCanisterDialog(QStringLiteral("Green tea"));
    QVERIFY(dialog);
    typeInto(RootWindowFixture::itemIn(dialog, QStringLiteral("canisterNameField")), QStringLiteral("Black tea"));
    QVERIFY(m_root->click(dialog, QStringLiteral("canisterOkButton")));
    typeInto(bodyItem(QStringLiteral("globalAllergensInfo")), QStringLiteral("Nothing to say"));
    QVERIFY(pageModified());
    QMetaObject::invokeMethod(body(), "discard");
    QCOMPARE(m_pages->toast(), QStringLiteral("Previous settings restored"));
    QVERIFY(!pageModified());
    // Discard goes back to the last saved state, "Green tea", and not to the name the group
    // started with. The check on the file further down shows that the second edit did not reach
    // it.
    QCOMPARE(tea->name(), QStringLiteral("Green tea"));
    QCOMPARE(text(bodyItem(QStringLiteral("globalAllergensInfo"))), QStringLiteral("May contain nuts"));
    QCOMPARE(storedCanister(QStringLiteral("name"), tea), QStringLiteral("Green tea"));

    // Back to the group's name for the other cases.
    tea->setName(QStringLiteral("Lemon tea"));
    configuration()->generalSettings()->setGlobalAllergensInfo(QString());
    // Canisters and general settings are saved by separate calls, so both are needed to restore
    // the file. refusedSave() expects "Lemon tea" to be stored, and a discard would bring "Green
    // tea" back otherwise.
    QVERIFY(editor()->saveCanisters());
    QVERIFY(configuration()->saveGeneralSettings());
}

void TestTechnicalCanisters::refusedSave_data()
{
    // table is the one that refuses writes, and canisterEdited chooses the edit that makes the
    // save write to it: a canister's name or the allergens text.
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("canisterEdited");

    QTest::newRow("canisters refused") << "Canister" << true;
    QTest::newRow("allergens refused") << "General_Settings" << false;
}

// A save the file refuses says so and keeps the page modified; the general settings keep the stored allergens
// text, and Discard gives the stored canisters and text back.
void TestTechnicalCanisters::refusedSave()
{
    QFETCH(QString, table);
    QFETCH(bool, canisterEdited);
    Canister *tea = canister(QStringLiteral("Lemon tea"));
    QVERIFY(tea);
    // The values in memory and in the file are both noted before the edit, so the case does not
    // depend on the text left by earlier ones.
    QString const allergens = configuration()->generalSettings()->globalAllergensInfo();
    QString const storedAllergens = QStringLiteral("SELECT global_allergens_info FROM General_Settings WHERE "
                                                   "id_configuration = %1")
                                        .arg(configuration()->id());
    QString const before = stored(storedAllergens);
    if (canisterEdited) {
        QQuickItem *dialog = openCanisterDialog(QStringLiteral("Lemon tea"));
        QVERIFY(dialog);
        typeInto(RootWindowFixture::itemIn(dialog, QStringLiteral("canisterNameField")), QStringLiteral("Green tea"));
        QVERIFY(m_root->click(dialog, QStringLiteral("canisterOkButton")));
    } else {
        typeInto(bodyItem(QStringLiteral("globalAllergensInfo")), QStringLiteral("May contain nuts"));
    }
    QVERIFY(pageModified());
    QVERIFY(m_pages->refuseWrites(table));
    // A failed check returns from the function at once, and without the guard the table would go
    // on refusing writes in the following cases. In a full run the guard acts after the explicit
    // call further down, so writes are allowed twice. The table name is copied into the lambda.
    auto allow = qScopeGuard([this, table] { QVERIFY(m_pages->refuseWrites(table, false)); });
    m_pages->markToast();
    TechnicalPagesHost::save(body());
    QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
    QVERIFY(pageModified());
    // In the second row the field on the page already shows the new text, yet after the failed
    // save neither the settings object nor the file may have it.
    QCOMPARE(configuration()->generalSettings()->globalAllergensInfo(), allergens);
    QCOMPARE(stored(storedAllergens), before);
    QCOMPARE(storedCanister(QStringLiteral("name"), tea), QStringLiteral("Lemon tea"));

    // Writes are allowed again before the discard, so that the restored values are checked under
    // normal conditions.
    QVERIFY(m_pages->refuseWrites(table, false));
    QMetaObject::invokeMethod(body(), "discard");
    QVERIFY(!pageModified());
    QCOMPARE(tea->name(), QStringLiteral("Lemon tea"));
    QCOMPARE(text(bodyItem(QStringLiteral("globalAllergensInfo"))), allergens);
    QCOMPARE(configuration()->generalSettings()->globalAllergensInfo(), allergens);
}

// Leaving the page closes the dialogs its groups opened.
void TestTechnicalCanisters::hidingClosesDialogs()
{
    QQuickItem *dialog = openCanisterDialog(QStringLiteral("Milk"));
    QVERIFY(dialog);
    // Taken from another group than the canister dialog, and the nutrition dialog belongs to the
    // page itself, so the check covers several owners of dialogs.
    QQuickItem *files = groupDialog(QStringLiteral("espressoGroup"), "FileDialog");
    QQuickItem *entries = bodyItem(QStringLiteral("canistersNutritionEdit"));
    // Over the canister dialog, as a tap on the page cannot reach them now.
    QMetaObject::invokeMethod(files, "show");
    QMetaObject::invokeMethod(entries, "show");
    QVERIFY(files->isVisible());
    QVERIFY(entries->isVisible());
    // The frame hides the page it leaves.
    m_pages->entry(MenuItem::ActionDrinkSettingsIngredientsItem)->setProperty("visible", false);
    // The page follows its menu entry after a while, so its hiding is awaited. The dialogs are
    // checked once it has happened.
    QTRY_VERIFY(!body()->isVisible());
    QVERIFY(!dialog->isVisible());
    QVERIFY(!files->isVisible());
    QVERIFY(!entries->isVisible());
    // Shows the page again, because the cases that follow click on it.
    QVERIFY(openPage());
    QVERIFY(RootWindowFixture::isShown(groupItem(QStringLiteral("powderGroup"))));
}

// "Edit Nutritional Information " edits the canisters' nutritional entries on the first canister: cancelling
// reloads them, confirming saves them.
void TestTechnicalCanisters::nutritionEntries()
{
    QQuickItem *edit = bodyItem(QStringLiteral("canistersNutritionEdit"));
    QVERIFY(edit);
    Canister *first = editor()->firstCanister();
    QVERIFY(first);
    QVERIFY(m_root->click(body(), QStringLiteral("editNutritionalInformation")));
    QVERIFY(RootWindowFixture::isShown(edit));
    QCOMPARE(edit->property("title").toString(), QStringLiteral("Nutritional information's properties"));
    QCOMPARE(edit->property("canister").value<QObject *>(), first);
    QList<NutritionalInformation *> const entries = first->nutritionalInformationList();
    // Having entries is a precondition for last(), which must not be called on an empty list.
    QVERIFY(entries.size() >= 3);
    NutritionalInformation *entry = entries.last();
    QString const name = entry->name();
    // Changes the entry object directly instead of typing, as a marker that reloading has to wipe
    // out.
    entry->setName(QStringLiteral("Unsaved"));
    QVERIFY(m_root->click(edit, QStringLiteral("cancelButton")));
    QVERIFY(!edit->isVisible());
    // The list is asked for again instead of using entry, since reloading may replace the objects
    // in it. The entry for the second round is fetched anew for the same reason.
    QCOMPARE(first->nutritionalInformationList().last()->name(), name);

    QVERIFY(m_root->click(body(), QStringLiteral("editNutritionalInformation")));
    QVERIFY(RootWindowFixture::isShown(edit));
    entry = first->nutritionalInformationList().last();
    // Noted before confirming, so that the stored row can be found without touching the entry
    // after the save.
    int const id = entry->id();
    entry->setName(QStringLiteral("Fibres"));
    QVERIFY(m_root->click(edit, QStringLiteral("confirmButton")));
    QTRY_VERIFY(!edit->isVisible());
    QCOMPARE(stored(QStringLiteral("SELECT name FROM Nutritional_information WHERE id_nutritional = %1").arg(id)),
        QStringLiteral("Fibres"));
    // Not put back afterwards: the last entry keeps the name "Fibres" in the file, which a case
    // added after this one would find.
    QCOMPARE(editor()->firstCanister()->nutritionalInformationList().last()->name(), QStringLiteral("Fibres"));
}

// The preparation chosen for an espresso canister: standard by default, "Next" confirms, closing forgets the choice.
void TestTechnicalCanisters::espressoPreparationType()
{
    std::unique_ptr<QQuickItem> dialog = createComponent(QStringLiteral("EspressoPreparationTypeCanisterDialog.qml"));
    QVERIFY(dialog);
    // The mask opacity's setter always writes this line.
    QCOMPARE(m_root->warnings().warnings(),
        QStringList { QStringLiteral("Floating point comparison needs context sanity check") });
    m_root->clearWarnings();
    QCOMPARE(dialog->property("prepType").toInt(), int(AbstractPreparationStep::EspressoPreparation));
    // Compared with a tolerance, as the opacity is a floating-point number that need not be
    // exactly 0.5.
    QVERIFY(qAbs(dialog->property("modalMaskOpacity").toReal() - 0.5) < 1e-6);
    QSignalSpy confirmed(dialog.get(), SIGNAL(confirmed()));
    QMetaObject::invokeMethod(dialog.get(), "show");
    QVERIFY(RootWindowFixture::isShown(dialog.get()));
    QVERIFY(m_root->waitForFrame());
    QStringList const texts = TechnicalPagesHost::visibleTexts(dialog.get());
    for (char const *shown :
        { "Choose preparation type", "Standard Espresso", "Fresh Brew with Espresso Group", "Next" })
        QVERIFY2(texts.contains(QLatin1String(shown)), shown);
    // Picks the second way of preparation. The dialog takes the choice over at once, before "Next"
    // is pressed.
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("preparationChoice1")));
    QCOMPARE(dialog->property("prepType").toInt(), int(AbstractPreparationStep::EspressoFBPreparation));
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("preparationNextButton")));
    QCOMPARE(confirmed.count(), 1);
    QVERIFY(!dialog->isVisible());
    // "Next" also closes the dialog, and closing goes back to the standard preparation. The choice
    // can no longer be read from the dialog after that.
    QCOMPARE(dialog->property("prepType").toInt(), int(AbstractPreparationStep::EspressoPreparation));
}

// The moc file is included after this line because the Q_OBJECT class is declared in a .cpp and
// not in a header; without it the class would lack its meta-object code.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalCanisters)
#include "tst_technicalcanisters.moc"
