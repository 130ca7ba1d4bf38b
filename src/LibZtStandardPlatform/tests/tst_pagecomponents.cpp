#include "ServiceMenuFrameFixture.h"
#include "TechnicalPagesHost.h"

#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "media/VideoPlaylist.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/PageLock.h"
#include "menu/ServiceMenuTree.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The technician pages' shared components in the real technician menu of the root window: the Save/Discard bars,
// the frame's button bar, the date and time pickers, the playlist choice, the failure list and the small rows,
// each built in the frame's context (the root window's dialogs by id, the root context's objects) and driven by
// real clicks.
class TestPageComponents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void saveDiscardBars_data();
    void saveDiscardBars();
    void saveDiscardBarsEnabling();
    void buttonBarPictures();
    void exitRefusedWhileDispensing();
    void favorites_data();
    void favorites();
    void passwordFieldEmptiedAfterUse_data();
    void passwordFieldEmptiedAfterUse();
    void datePickerThroughItsDialog();
    void timePicker();
    void dateFilterDragsTheOtherDate_data();
    void dateFilterDragsTheOtherDate();
    void textFieldFollowsTheStyle();
    void playlistsCombobox();
    void failureViewBrief();
    void systemStatusField();
    void erogationModuleActivationRow();

private:
    ServiceMenuTree *tree() const { return m_menu->tree(); }
    RootWindowFixture &root() const { return m_menu->root(); }
    // Shows the menu logged in as the factory user.
    void openMenu();
    // Shows the frame's navigation column (with the button bar) and waits until it stands still.
    void showNavigation();
    QQuickItem *buttonBar() const { return m_menu->item(QStringLiteral("serviceMenuButtonsRow")); }
    // The document (imports of the components folder and the shared controls added) built in the frame's context,
    // or in a child context holding the given objects, above the frame's content; null with the error.
    QQuickItem *create(QByteArray const &qml, QVariantMap const &objects = {});
    QObject *keypad() const { return root().find(QStringLiteral("globalKeypad")); }
    QObject *topDialog() const { return root().guiManager()->property("topMostDialog").value<QObject *>(); }
    // A tap on the plus or minus of one of a date or time dialog's pickers ("pickerDay", ...).
    bool step(QQuickItem *dialog, char const *picker, bool up);
    // The texts a user sees below the item, a button's text once (the button and its label carry it).
    static QStringList texts(QQuickItem *item);
    // Calls a function of the item as a page's script does.
    static QVariant evaluate(QQuickItem *item, QString const &expression);

    std::unique_ptr<ServiceMenuFrameFixture> m_menu;
    // The documents of the current case and their contexts.
    QList<QPointer<QObject>> m_created;
    int m_testAction = MenuItem::ActionUndefined;
};

void TestPageComponents::initTestCase()
{
    m_menu = std::make_unique<ServiceMenuFrameFixture>();
    QVERIFY2(m_menu->start(), qPrintable(m_menu->error() + root().warnings().text()));
    MenuPage *test = m_menu->addTestPage(MenuItem::ActionDailyAction);
    QVERIFY2(test, qPrintable(m_menu->error()));
    m_testAction = test->action();
    // The family's definition places no page of the active favourites; the test gives it one.
    auto *parent = qobject_cast<QQuickItem *>(tree()->itemFromAction(MenuItem::ActionDailyAction));
    QQmlContext *context = QQmlEngine::contextForObject(parent);
    QQmlComponent component(context->engine());
    component.setData("import QtQuick 2.15\nimport com.zt 1.0\nimport Zt.ServiceMenu 1.0\n"
                      "BaseView { action: MenuItem.ActionShowActiveFav; title: \"Favorites\";"
                      " content: Component { TechnicalPageContent {} } }\n",
        QUrl());
    auto *favorites = qobject_cast<QQuickItem *>(component.create(context));
    QVERIFY2(favorites, qPrintable(component.errorString()));
    favorites->setParent(parent);
    favorites->setParentItem(parent);
    QVERIFY(tree()->itemFromAction(MenuItem::ActionShowActiveFav));
}

void TestPageComponents::cleanup()
{
    for (QPointer<QObject> const &object : qAsConst(m_created))
        delete object.data();
    m_created.clear();
    QVERIFY(m_menu->leaveMenu());
    m_menu->setAccessManagement(true);
    m_menu->clearToasts();
    root().clearLogs();
    QString const warnings = root().warnings().text();
    root().clearWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void TestPageComponents::cleanupTestCase()
{
    if (m_menu)
        QVERIFY2(root().warnings().isEmpty(), qPrintable(root().warnings().text()));
    m_menu.reset();
}

QStringList TestPageComponents::texts(QQuickItem *item)
{
    QStringList shown;
    for (QString const &text : TechnicalPagesHost::visibleTexts(item)) {
        if (shown.isEmpty() || shown.constLast() != text)
            shown.append(text);
    }
    return shown;
}

QVariant TestPageComponents::evaluate(QQuickItem *item, QString const &expression)
{
    QQmlExpression script(qmlContext(item), item, expression);
    QVariant const result = script.evaluate();
    if (script.hasError())
        qWarning().noquote() << script.error().toString();
    return result;
}

bool TestPageComponents::step(QQuickItem *dialog, char const *picker, bool up)
{
    QQuickItem *box = RootWindowFixture::itemIn(dialog, QLatin1String(picker));
    return root().click(
        RootWindowFixture::itemIn(box, up ? QStringLiteral("pickerPlus") : QStringLiteral("pickerMinus")));
}

void TestPageComponents::openMenu()
{
    m_menu->setAccessManagement(false);
    root().guiManager()->showServiceMenu();
    QTRY_VERIFY(m_menu->menuShown());
    QTRY_VERIFY(tree()->currentUser() && tree()->currentUser()->id() == TechnicalUser::Factory);
    m_menu->clearToasts();
}

void TestPageComponents::showNavigation()
{
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    QTRY_COMPARE(m_menu->item(QStringLiteral("navigationColumn"))->x(), 0.0);
    QVERIFY(root().waitForFrame());
}

QQuickItem *TestPageComponents::create(QByteArray const &qml, QVariantMap const &objects)
{
    QQuickItem *frame = m_menu->frame();
    QQmlContext *context = QQmlEngine::contextForObject(frame);
    if (!objects.isEmpty()) {
        context = new QQmlContext(context, frame);
        for (auto it = objects.cbegin(); it != objects.cend(); ++it)
            context->setContextProperty(it.key(), it.value());
        m_created.append(context);
    }
    QQmlComponent component(context->engine());
    component.setData(
        "import QtQuick 2.15\nimport com.zt.controls 1.0\nimport \"qrc:/Zt/ServiceMenu/Components\"\n" + qml,
        QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/TestComponent.qml")));
    auto *item = qobject_cast<QQuickItem *>(component.create(context));
    if (!item) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    item->setParent(frame);
    item->setParentItem(frame);
    item->setZ(500);
    m_created.append(item);
    root().waitForFrame();
    return item;
}

// The four-button bar and the two-button bar: their texts, the Back picture, and the sizes of a large and of a
// small window. Four large buttons share a bar narrower than they would need (10 free at each end).
void TestPageComponents::saveDiscardBars_data()
{
    QTest::addColumn<QByteArray>("bar");
    QTest::addColumn<bool>("small");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("spacing");
    QByteArray const four = "SaveDiscardButtons { width: 1000; goBackVisible: true; saveAsVisible: true }";
    QByteArray const two = "SaveDiscardButtonsMursa { width: 1000 }";
    QStringList const fourTexts { "Back", "Discard", "Save", "Save As" };
    QStringList const twoTexts { "Discard", "Save" };
    QTest::newRow("four buttons, large") << four << false << fourTexts << (1000.0 - 20 - 3 * 50) / 4 << 50;
    QTest::newRow("four buttons, small") << four << true << fourTexts << 80.0 << 10;
    QTest::newRow("two buttons, large") << two << false << twoTexts << 300.0 << 50;
    QTest::newRow("two buttons, small") << two << true << twoTexts << 80.0 << 10;
}

void TestPageComponents::saveDiscardBars()
{
    QFETCH(QByteArray, bar);
    QFETCH(bool, small);
    QFETCH(QStringList, shown);
    QFETCH(qreal, width);
    QFETCH(int, spacing);
    openMenu();
    QQuickItem *main = root().mainItem();
    qreal const mainWidth = main->width();
    auto restore = qScopeGuard([&] { main->setWidth(mainWidth); });
    if (small)
        main->setWidth(800);
    QCOMPARE(root().layout()->property("isSmall").toBool(), small);
    QQuickItem *item = create(bar);
    QVERIFY(item);
    QCOMPARE(texts(item), shown);
    QQuickItem *row = RootWindowFixture::itemIn(item, QStringLiteral("saveDiscardRow"));
    QCOMPARE(row->property("spacing").toInt(), spacing);
    for (QString const name : { "discardButton", "saveButton" })
        QCOMPARE(RootWindowFixture::itemIn(item, name)->width(), width);
    QVERIFY(row->x() >= 0 && row->x() + row->width() <= item->width());
    QQuickItem *back = RootWindowFixture::itemIn(item, QStringLiteral("goBackButton"));
    if (!back)
        return;
    QCOMPARE(back->width(), width);
    QCOMPARE(
        back->property("iconSource").toUrl(), QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/images/white/icon_left.png")));
    auto *icon = back->property("icon").value<QQuickItem *>();
    QVERIFY(icon);
    QTRY_COMPARE(icon->property("status").toInt(), 1); // Image.Ready: the picture is in the collection
    QVERIFY(RootWindowFixture::isShown(icon));
}

// A modified page (the bar enabled) offers Discard and Save; an unmodified one only Back. Taps on disabled buttons
// and on the background go nowhere.
void TestPageComponents::saveDiscardBarsEnabling()
{
    openMenu();
    QQuickItem *four = create("SaveDiscardButtons { y: 300; width: 1000; goBackVisible: true }");
    QQuickItem *two = create("SaveDiscardButtonsMursa { y: 500; width: 1000 }");
    QVERIFY(four && two);
    QSignalSpy save(four, SIGNAL(save()));
    QSignalSpy discard(four, SIGNAL(discard()));
    QSignalSpy back(four, SIGNAL(goBack()));
    QSignalSpy twoSave(two, SIGNAL(save()));
    QSignalSpy twoDiscard(two, SIGNAL(discard()));
    QVERIFY(root().click(four, QStringLiteral("goBackButton")));
    QVERIFY(root().click(four, QStringLiteral("saveButton")));
    QVERIFY(root().click(four, QStringLiteral("discardButton")));
    QVERIFY(root().click(two, QStringLiteral("saveButton")));
    QVERIFY(root().click(two, QStringLiteral("discardButton")));
    QCOMPARE(back.count(), 0);
    QCOMPARE(save.count(), 1);
    QCOMPARE(discard.count(), 1);
    QCOMPARE(twoSave.count(), 1);
    QCOMPARE(twoDiscard.count(), 1);

    QVERIFY(four->setProperty("enabled", false));
    QVERIFY(two->setProperty("enabled", false));
    QVERIFY(root().click(four, QStringLiteral("goBackButton")));
    QVERIFY(root().click(four, QStringLiteral("saveButton")));
    QVERIFY(root().click(two, QStringLiteral("saveButton")));
    QVERIFY(root().click(two, QStringLiteral("discardButton")));
    QCOMPARE(back.count(), 1);
    QCOMPARE(save.count(), 1);
    QCOMPARE(twoSave.count(), 1);
    QCOMPARE(twoDiscard.count(), 1);

    // A disabled Save stays disabled with the bar enabled.
    QVERIFY(four->setProperty("enabled", true));
    QVERIFY(four->setProperty("saveButtonEnabled", false));
    QVERIFY(root().click(four, QStringLiteral("saveButton")));
    QCOMPARE(save.count(), 1);
    // The background swallows the tap: what lies below gets nothing.
    QQuickItem *below = create("MouseArea { y: 700; width: 1000; height: 80; property int taps: 0; onClicked: ++taps;"
                               " SaveDiscardButtons { anchors.fill: parent } }");
    QVERIFY(below);
    root().clickAt(root().windowPoint(below, QPointF(5, 5)));
    QVERIFY(root().waitForFrame());
    QCOMPARE(below->property("taps").toInt(), 0);
    below->childItems().constFirst()->setVisible(false);
    root().clickAt(root().windowPoint(below, QPointF(5, 5)));
    QTRY_COMPARE(below->property("taps").toInt(), 1);
}

// The bar's exit, favourites and password buttons show their pictures, all found in the collection.
void TestPageComponents::buttonBarPictures()
{
    openMenu();
    showNavigation();
    QQuickItem *bar = buttonBar();
    QVERIFY(bar);
    QList<QPair<char const *, char const *>> const pictures { { "exitButton", "qrc:/exit_icon.png" },
        { "favoritesButton", "qrc:/icon_favoriteslist_2.png" }, { "passwordButton", "qrc:/icon_dial.png" } };
    for (auto const &picture : pictures) {
        QQuickItem *button = RootWindowFixture::itemIn(bar, QLatin1String(picture.first));
        QVERIFY2(button, picture.first);
        QCOMPARE(button->width(), 72.0);
        QCOMPARE(button->height(), 72.0);
        auto *icon = button->property("icon").value<QQuickItem *>();
        QCOMPARE(icon->property("source").toUrl(), QUrl(QLatin1String(picture.second)));
        QTRY_COMPARE(icon->property("status").toInt(), 1);
        QVERIFY(RootWindowFixture::isShown(icon));
        QVERIFY(icon->width() > 0);
    }
    // The exit fades while the door is open.
    QQuickItem *exit = RootWindowFixture::itemIn(bar, QStringLiteral("exitButton"));
    QCOMPARE(exit->opacity(), 1.0);
    root().machine()->setDoorOpened(true);
    QCOMPARE(exit->opacity(), 0.2);
    root().machine()->setDoorOpened(false);
    QCOMPARE(exit->opacity(), 1.0);
}

// While products are being dispensed the exit stays in the menu with a toast, the fast actions not offered.
void TestPageComponents::exitRefusedWhileDispensing()
{
    GeneralSettings *settings = root().environment()->configurationManager()->configuration()->generalSettings();
    bool const fast = settings->isFastActionDialogEnabled();
    settings->setIsFastActionDialogEnabled(true);
    auto restore = qScopeGuard([&] {
        settings->setIsFastActionDialogEnabled(fast);
        root().machine()->erogationManager()->setIsErogating(false);
    });
    openMenu();
    showNavigation();
    root().machine()->erogationManager()->setIsErogating(true);
    QVERIFY(root().machine()->isErogating());
    QVERIFY(root().click(buttonBar(), QStringLiteral("exitButton")));
    QCOMPARE(m_menu->toasts(), QStringList { QStringLiteral("Please wait for closing last actuators requests...") });
    QVERIFY(root().guiManager()->serviceMenuModule()->visible());
    QVERIFY(!RootWindowFixture::isShown(m_menu->item(QStringLiteral("fastActionDialog"))));
    // Once the last request closed the same button leaves through the fast actions.
    root().machine()->erogationManager()->setIsErogating(false);
    QVERIFY(root().click(buttonBar(), QStringLiteral("exitButton")));
    QTRY_VERIFY(RootWindowFixture::isShown(m_menu->item(QStringLiteral("fastActionDialog"))));
    RootWindowFixture::call(m_menu->item(QStringLiteral("fastActionDialog")), "close");
}

// The favourites button opens the active favourites, unless the current page may not be left (its lock's
// message as a toast).
void TestPageComponents::favorites_data()
{
    QTest::addColumn<QString>("lock");
    QTest::newRow("page free") << QString();
    QTest::newRow("page locked") << QStringLiteral("Filling in progress");
}

void TestPageComponents::favorites()
{
    QFETCH(QString, lock);
    openMenu();
    // The button is touched once the page shows: until then the frame's wait pop-up takes the touches.
    QVERIFY(m_menu->goToPage(m_testAction));
    auto *page = qobject_cast<MenuPage *>(tree()->itemFromAction(MenuItem::Action(m_testAction)));
    QVERIFY(page);
    if (!lock.isEmpty())
        page->setPageLock(PageLock(true, lock));
    auto unlock = qScopeGuard([page] { page->setPageLock(PageLock()); });
    showNavigation();
    QVERIFY(root().click(buttonBar(), QStringLiteral("favoritesButton")));
    int const expected = lock.isEmpty() ? int(MenuItem::ActionShowActiveFav) : m_testAction;
    QTRY_COMPARE(m_menu->currentItem()->property("action").toInt(), expected);
    if (!lock.isEmpty())
        QVERIFY2(m_menu->toasts().contains(lock), qPrintable(m_menu->toasts().join('|')));
}

// The hidden field the keypad writes the code into is empty again after every use: a good code, a wrong one,
// a cancelled keypad; the keypad itself keeps no digit.
void TestPageComponents::passwordFieldEmptiedAfterUse_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("user");
    QTest::newRow("technician's code") << QString::fromLatin1(technicalcodes::Technician) << false
                                       << "Authentication successful !" << int(TechnicalUser::Technician);
    QTest::newRow("wrong code") << "999000" << false << "Invalid Password" << int(TechnicalUser::Factory);
    QTest::newRow("cancelled") << "2468" << true << QString() << int(TechnicalUser::Factory);
}

void TestPageComponents::passwordFieldEmptiedAfterUse()
{
    QFETCH(QString, code);
    QFETCH(bool, cancel);
    QFETCH(QString, toast);
    QFETCH(int, user);
    openMenu();
    showNavigation();
    QQuickItem *bar = buttonBar();
    QObject *field = RootWindowFixture::itemIn(bar, QStringLiteral("passwordField"));
    QVERIFY(field);
    QVERIFY(root().click(bar, QStringLiteral("passwordButton")));
    QTRY_VERIFY(keypad()->property("visible").toBool());
    QCOMPARE(keypad()->property("title").toString(), QStringLiteral("Insert profile password"));
    QVERIFY(keypad()->property("passwordField").toBool());
    QCOMPARE(keypad()->property("maximumLength").toInt(), 6);
    QVERIFY(keypad()->property("showCancelKey").toBool());
    QVERIFY(!keypad()->property("showPeriodKey").toBool());
    // The field is what the keypad writes into.
    QCOMPARE(keypad()->property("targetTextField").value<QObject *>(), field);
    QSignalSpy written(field, SIGNAL(textChanged()));
    for (QChar digit : code)
        QVERIFY(root().click(keypad(), QStringLiteral("key") + digit));
    QVERIFY(root().click(keypad(), cancel ? QStringLiteral("keyCancel") : QStringLiteral("keyEnter")));
    QTRY_VERIFY(!keypad()->property("visible").toBool());
    QCOMPARE(field->property("text").toString(), QString());
    QCOMPARE(keypad()->property("text").toString(), QString());
    if (!cancel)
        QVERIFY2(written.count() >= 2, "the code went through the field"); // written, then emptied
    QCOMPARE(m_menu->toasts(), toast.isEmpty() ? QStringList() : QStringList { toast });
    QCOMPARE(tree()->currentUser()->id(), user);
    // The menu stays open: the keypad came from the bar.
    QVERIFY(root().guiManager()->serviceMenuModule()->visible());
}

// The date picker edits through its dialog: OK copies the date back, Cancel forgets the edit, reset returns to
// the initial date, hiding the picker closes the dialog and a disabled picker opens nothing.
void TestPageComponents::datePickerThroughItsDialog()
{
    openMenu();
    QQuickItem *picker = create("DatePicker { y: 300; width: 300; initialDay: 5; initialMonth: 3; initialYear: 2026 }");
    QVERIFY(picker);
    QCOMPARE(texts(picker), QStringList { QStringLiteral("05/03/2026") });
    QCOMPARE(RootWindowFixture::call(picker, "getDateInt").toInt(), 20260305);
    QQuickItem *icon = RootWindowFixture::itemIn(picker, QStringLiteral("editIcon"));
    QCOMPARE(icon->property("source").toUrl(), QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/edit_icon.png")));
    QTRY_COMPARE(icon->property("status").toInt(), 1);
    QVERIFY(RootWindowFixture::isShown(icon));
    auto *dialog = picker->property("dialog").value<QQuickItem *>();
    QVERIFY(dialog);

    QVERIFY(root().click(picker));
    QTRY_VERIFY(RootWindowFixture::isShown(dialog));
    QCOMPARE(topDialog(), dialog);
    QCOMPARE(RootWindowFixture::itemIn(dialog, QStringLiteral("dateText"))->property("text").toString(),
        QStringLiteral("05/03/2026"));
    QVERIFY(step(dialog, "pickerDay", true));
    QVERIFY(step(dialog, "pickerDay", true));
    QVERIFY(step(dialog, "pickerMonth", true));
    QCOMPARE(picker->property("day").toInt(), 5);
    QVERIFY(root().click(dialog, QStringLiteral("okButton")));
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(topDialog() != dialog);
    QCOMPARE(texts(picker), QStringList { QStringLiteral("07/04/2026") });
    QCOMPARE(RootWindowFixture::call(picker, "getDateInt").toInt(), 20260407);
    QVERIFY(picker->property("modified").toBool());

    // Cancel: the shown date stays, and the next opening starts from it.
    QVERIFY(root().click(picker));
    QTRY_VERIFY(RootWindowFixture::isShown(dialog));
    QCOMPARE(RootWindowFixture::itemIn(dialog, QStringLiteral("dateText"))->property("text").toString(),
        QStringLiteral("07/04/2026"));
    QVERIFY(step(dialog, "pickerYear", true));
    QVERIFY(root().click(dialog, QStringLiteral("cancelButton")));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(picker->property("year").toInt(), 2026);

    // reset: the initial date, in the dialog too.
    QVERIFY(QMetaObject::invokeMethod(picker, "reset"));
    QCOMPARE(texts(picker), QStringList { QStringLiteral("05/03/2026") });
    QVERIFY(!picker->property("modified").toBool());
    QVERIFY(root().click(picker));
    QTRY_VERIFY(RootWindowFixture::isShown(dialog));
    QCOMPARE(RootWindowFixture::itemIn(dialog, QStringLiteral("dateText"))->property("text").toString(),
        QStringLiteral("05/03/2026"));

    // Hiding the picker closes its dialog.
    picker->setVisible(false);
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(topDialog() != dialog);
    picker->setVisible(true);

    picker->setEnabled(false);
    QVERIFY(!icon->isVisible());
    QVERIFY(root().click(picker));
    QVERIFY(root().waitForFrame());
    QVERIFY(!dialog->isVisible());
}

// The time picker: hour, separator, two-digit minute (and second when asked); only its edit icon opens the
// dialog, which edits the seconds only when asked; locked, it offers no edit.
void TestPageComponents::timePicker()
{
    openMenu();
    QQuickItem *picker = create("TimePicker { y: 300; width: 300; initialHour: 7; initialMinute: 5; "
                                "initialSecond: 9; hour: 7; minute: 5; second: 9 }");
    QVERIFY(picker);
    QCOMPARE(texts(picker), QStringList { QStringLiteral("7:05") });
    QVERIFY(picker->setProperty("showSecond", true));
    QCOMPARE(texts(picker), QStringList { QStringLiteral("7:05:09") });
    auto *dialog = picker->property("dialog").value<QQuickItem *>();
    QQuickItem *icon = RootWindowFixture::itemIn(picker, QStringLiteral("editIcon"));
    QTRY_COMPARE(icon->property("status").toInt(), 1);
    // The text is no button.
    QVERIFY(root().click(RootWindowFixture::itemIn(picker, QStringLiteral("timeText"))));
    QVERIFY(root().waitForFrame());
    QVERIFY(!dialog->isVisible());

    QVERIFY(root().click(icon));
    QTRY_VERIFY(RootWindowFixture::isShown(dialog));
    QCOMPARE(topDialog(), dialog);
    QVERIFY(!RootWindowFixture::isShown(RootWindowFixture::itemIn(dialog, QStringLiteral("pickerSecond"))));
    QVERIFY(step(dialog, "pickerMinute", true));
    QVERIFY(step(dialog, "pickerHour", false));
    QVERIFY(root().click(dialog, QStringLiteral("okButton")));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(texts(picker), QStringList { QStringLiteral("6:06:09") });
    QVERIFY(picker->property("modified").toBool());
    // reset is the dialog's; the page sets the shown time itself.
    QVERIFY(QMetaObject::invokeMethod(picker, "reset"));
    QVERIFY(!picker->property("modified").toBool());

    QVERIFY(picker->setProperty("modifySecond", true));
    QVERIFY(root().click(icon));
    QTRY_VERIFY(RootWindowFixture::isShown(dialog));
    QVERIFY(RootWindowFixture::isShown(RootWindowFixture::itemIn(dialog, QStringLiteral("pickerSecond"))));
    QVERIFY(step(dialog, "pickerSecond", true));
    QVERIFY(root().click(dialog, QStringLiteral("okButton")));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(picker->property("second").toInt(), 10);

    QVERIFY(picker->setProperty("isLocked", true));
    QVERIFY(!icon->isVisible());
    QVERIFY(root().click(picker));
    QVERIFY(root().waitForFrame());
    QVERIFY(!dialog->isVisible());
}

// Both dates start today; a start moved past the end takes the end along, an end moved before the start takes
// the start along, other moves leave the other date.
void TestPageComponents::dateFilterDragsTheOtherDate_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<int>("years");
    QTest::addColumn<bool>("dragged");
    QTest::newRow("start past the end") << true << 1 << true;
    QTest::newRow("end before the start") << false << -1 << true;
    QTest::newRow("start earlier") << true << -1 << false;
    QTest::newRow("end later") << false << 1 << false;
}

void TestPageComponents::dateFilterDragsTheOtherDate()
{
    QFETCH(bool, start);
    QFETCH(int, years);
    QFETCH(bool, dragged);
    openMenu();
    QDate const today = QDate::currentDate();
    QQuickItem *filter = create("DateFilter { y: 300 }");
    QVERIFY(filter);
    QString const todayText = today.toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(texts(filter), QStringList({ "Start", todayText, "End", todayText }));
    QQuickItem *moved = RootWindowFixture::itemIn(filter, start ? "startDatePicker" : "endDatePicker");
    auto *dialog = moved->property("dialog").value<QQuickItem *>();
    QVERIFY(root().click(moved));
    QTRY_VERIFY(RootWindowFixture::isShown(dialog));
    QVERIFY(step(dialog, "pickerYear", years > 0));
    QVERIFY(root().click(dialog, QStringLiteral("okButton")));
    QTRY_VERIFY(!dialog->isVisible());
    QDate const changed = today.addYears(years);
    QDate const other = dragged ? changed : today;
    QDate const startDate = start ? changed : other;
    QDate const endDate = start ? other : changed;
    QCOMPARE(QDate(filter->property("yearStart").toInt(), filter->property("monthStart").toInt(),
                 filter->property("dayStart").toInt()),
        startDate);
    QCOMPARE(QDate(filter->property("yearEnd").toInt(), filter->property("monthEnd").toInt(),
                 filter->property("dayEnd").toInt()),
        endDate);
    QCOMPARE(texts(filter),
        QStringList({ "Start", startDate.toString(QStringLiteral("dd/MM/yyyy")), "End",
            endDate.toString(QStringLiteral("dd/MM/yyyy")) }));
    // init: both today again, unmodified.
    RootWindowFixture::call(filter, "init");
    QCOMPARE(texts(filter), QStringList({ "Start", todayText, "End", todayText }));
    QVERIFY(!moved->property("modified").toBool());
}

// The technician text field takes its colours and size from the style, and follows it when it changes.
void TestPageComponents::textFieldFollowsTheStyle()
{
    openMenu();
    QQmlComponent styleComponent(qmlEngine(m_menu->frame()));
    styleComponent.setData("import QtQuick 2.15\nQtObject { property color darkColor3: \"#102030\";"
                           " property color lightColor1: \"#fafaf0\"; property color darkColor1: \"#203040\";"
                           " property int body1FontPixelSize: 33 }",
        QUrl());
    std::unique_ptr<QObject> style(styleComponent.create());
    QVERIFY2(style, qPrintable(styleComponent.errorString()));
    QQuickItem *field = create("TechnicalTextField { y: 300; width: 400; initialValue: \"abc\" }",
        { { QStringLiteral("techStyle"), QVariant::fromValue(style.get()) } });
    QVERIFY(field);
    QQuickItem *frame = RootWindowFixture::itemIn(field, QStringLiteral("textFieldFrame"));
    QQuickItem *input = RootWindowFixture::itemIn(field, QStringLiteral("textFieldInput"));
    QVERIFY(frame && input);
    auto border = [frame] { return frame->property("border").value<QObject *>()->property("color").value<QColor>(); };
    QCOMPARE(border(), QColor("#102030"));
    QCOMPARE(frame->property("color").value<QColor>(), QColor("#fafaf0"));
    QCOMPARE(input->property("color").value<QColor>(), QColor("#203040"));
    QCOMPARE(field->property("pixelSize").toInt(), 33);
    QVERIFY(style->setProperty("darkColor3", QColor("#aa0000")));
    QVERIFY(style->setProperty("lightColor1", QColor("#00aa00")));
    QVERIFY(style->setProperty("darkColor1", QColor("#0000aa")));
    QCOMPARE(border(), QColor("#aa0000"));
    QCOMPARE(frame->property("color").value<QColor>(), QColor("#00aa00"));
    QCOMPARE(input->property("color").value<QColor>(), QColor("#0000aa"));
    QCOMPARE(texts(field), QStringList { QStringLiteral("abc") });
    // The field is destroyed before its style.
    for (QPointer<QObject> const &object : qAsConst(m_created))
        delete object.data();
    m_created.clear();
}

// The playlist row shows the initial playlist's name, gives the chosen one's id, goes back to a playlist by id,
// and empties itself for a playlist that vanished.
void TestPageComponents::playlistsCombobox()
{
    openMenu();
    {
        // The playlist row stands on the combo box row with its list dialog.
        QQuickItem *plain = create("TechnicalComboBoxWithDialogRow {}");
        QVERIFY(plain);
        bool const withDialog = plain->metaObject()->indexOfProperty("currentModelItem") >= 0;
        m_created.removeAll(plain);
        delete plain;
        if (!withDialog)
            QSKIP("the technician combo box row has no list dialog in this tree");
    }
    Configuration *configuration = root().environment()->configurationManager()->configuration();
    QList<int> added;
    auto remove = qScopeGuard([&] {
        for (int id : qAsConst(added)) {
            if (VideoPlaylist *playlist = configuration->playlistForId(id))
                QVERIFY(configuration->removePlaylist(playlist));
        }
        configuration->reloadPlaylists();
    });
    for (QString const name : { "Morning list", "Evening list" }) {
        VideoPlaylist playlist;
        playlist.setName(name);
        QVERIFY(configuration->savePlaylist(&playlist));
        QVERIFY(playlist.dbId() >= 0);
        added.append(playlist.dbId());
    }
    QVERIFY(configuration->reloadPlaylists());
    int const morning = added.at(0);
    int const evening = added.at(1);
    int const eveningIndex = configuration->playlistIndexFromId(evening);
    QVERIFY(eveningIndex >= 0);
    QQuickItem *row = create(QStringLiteral("TechnicalPlaylistsCombobox { y: 300; width: 800; label: \"Playlist\";"
                                            " currentConfig: currentConfigObject; initialPlaylistId: %1 }")
                                 .arg(evening)
                                 .toUtf8(),
        { { QStringLiteral("currentConfigObject"), QVariant::fromValue<QObject *>(configuration) } });
    QVERIFY(row);
    QCOMPARE(row->property("currentIndex").toInt(), eveningIndex);
    QCOMPARE(row->property("currentValue").toString(), QStringLiteral("Evening list"));
    QCOMPARE(row->property("playlistId").toInt(), evening);
    QVERIFY(!row->property("modified").toBool());
    QVERIFY(texts(row).contains(QStringLiteral("Evening list")));

    // A user's choice in the root window's list dialog.
    QSignalSpy chosen(row, SIGNAL(selectionChangedByUser(int)));
    QObject *list = root().find(QStringLiteral("globalStringListDialog"));
    QVERIFY(root().click(row, QStringLiteral("comboArea")));
    QTRY_VERIFY(list->property("visible").toBool());
    int const morningIndex = configuration->playlistIndexFromId(morning);
    QQuickItem *entry = nullptr;
    QTRY_VERIFY((entry = RootWindowFixture::itemIn(list, QStringLiteral("listEntry%1").arg(morningIndex))));
    QCOMPARE(entry->property("label").toString(), QStringLiteral("Morning list"));
    QVERIFY(root().click(entry));
    QTRY_VERIFY(!list->property("visible").toBool());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(row->property("playlistId").toInt(), morning);
    QVERIFY(row->property("modified").toBool());
    evaluate(row, QStringLiteral("reset()"));
    QCOMPARE(row->property("playlistId").toInt(), evening);

    evaluate(row, QStringLiteral("reset(%1)").arg(morning));
    QCOMPARE(row->property("playlistId").toInt(), morning);
    QCOMPARE(row->property("currentValue").toString(), QStringLiteral("Morning list"));
    QVERIFY(row->property("modified").toBool());
    evaluate(row, QStringLiteral("reset()"));
    QCOMPARE(row->property("playlistId").toInt(), evening);
    QVERIFY(!row->property("modified").toBool());

    // The evening list is deleted: going back to it leaves the row empty.
    QVERIFY(configuration->removePlaylist(configuration->playlistForId(added.takeLast())));
    QVERIFY(configuration->reloadPlaylists());
    QCOMPARE(configuration->playlistIndexFromId(evening), -1);
    evaluate(row, QStringLiteral("reset()"));
    QCOMPARE(row->property("currentIndex").toInt(), -1);
    QCOMPARE(row->property("currentValue").toString(), QString());
    QCOMPARE(row->property("playlistId").toInt(), -1);
    QVERIFY(!row->property("modified").toBool());
    QVERIFY2(!texts(row).join('|').contains(QStringLiteral(" list")), qPrintable(texts(row).join('|')));
    // A playlist still there is found again after the reload.
    evaluate(row, QStringLiteral("reset(%1)").arg(morning));
    QCOMPARE(row->property("playlistId").toInt(), morning);
}

// One line per active failure that is not hidden: its translated name and the last activation as
// "dd/MM/yy hh:mm".
void TestPageComponents::failureViewBrief()
{
    openMenu();
    Machine *machine = root().machine();
    QList<Failure *> chosen;
    for (Failure *failure : machine->failures()) {
        if (!failure->isActive() && !failure->isBlocker() && !failure->isHidden()
            && !failure->isSharedWithActuatorBoard() && failure->isAvailableForThisMachine()
            && !failure->translatedName().isEmpty())
            chosen.append(failure);
        if (chosen.size() == 2)
            break;
    }
    QCOMPARE(chosen.size(), 2);
    auto restore = qScopeGuard([&] {
        chosen.at(1)->setIsHidden(false);
        for (Failure *failure : qAsConst(chosen))
            machine->simulateFailure(failure->id(), false);
    });
    QQuickItem *view = create("FailureViewBrief { y: 300; width: 800 }");
    QVERIFY(view);
    QVERIFY(!view->property("showJumpToFailureView").toBool());
    QCOMPARE(texts(view), QStringList());
    for (Failure *failure : qAsConst(chosen))
        machine->simulateFailure(failure->id(), true);
    chosen.at(1)->setIsHidden(true);
    QTRY_VERIFY(view->property("showJumpToFailureView").toBool());
    QVERIFY(chosen.at(0)->lastFailureTime().isValid());
    QStringList shown = texts(view);
    QString const line = chosen.at(0)->translatedName() + QStringLiteral("  ")
        + chosen.at(0)->lastFailureTime().toString(QStringLiteral("dd/MM/yy hh:mm"));
    QVERIFY2(shown.contains(line), qPrintable(shown.join('|')));
    QVERIFY2(!shown.join('|').contains(chosen.at(1)->translatedName()), qPrintable(shown.join('|')));
    // Only hidden failures left: nothing to show, nothing to jump to.
    machine->simulateFailure(chosen.at(0)->id(), false);
    QTRY_VERIFY(!view->property("showJumpToFailureView").toBool());
    shown = texts(view);
    QVERIFY2(!shown.join('|').contains(chosen.at(0)->translatedName()), qPrintable(shown.join('|')));
    // The hidden one shown again.
    chosen.at(1)->setIsHidden(false);
    QTRY_VERIFY(view->property("showJumpToFailureView").toBool());
    QVERIFY(texts(view).join('|').contains(chosen.at(1)->translatedName()));
}

void TestPageComponents::systemStatusField()
{
    openMenu();
    QQuickItem *field = create("SystemStatusField { y: 300; width: 300; headerText: \"Network\";"
                               " contentText: \"connected to a network with a rather long name\" }");
    QVERIFY(field);
    QCOMPARE(texts(field), QStringList({ "Network", "connected to a network with a rather long name" }));
    QQuickItem *content = RootWindowFixture::itemIn(field, QStringLiteral("statusContent"));
    qreal const wrapped = content->height();
    QVERIFY(field->setProperty("wrapContent", false));
    QVERIFY(content->height() < wrapped);
}

// The module row: its icon, label and description; a tap on the check box toggles it and says so once.
void TestPageComponents::erogationModuleActivationRow()
{
    openMenu();
    QQuickItem *row = create("TechnicalErogationModuleActivationRow { y: 300; width: 800; label: \"Coffee module\";"
                             " description: \"dispenses the espresso\"; initialValue: true;"
                             " iconSource: \"qrc:/Zt/ServiceMenu/iconMixer.png\" }");
    QVERIFY(row);
    QSignalSpy clicked(row, SIGNAL(clicked()));
    QQuickItem *icon = RootWindowFixture::itemIn(row, QStringLiteral("moduleIcon"));
    QTRY_COMPARE(icon->property("status").toInt(), 1);
    QVERIFY(RootWindowFixture::isShown(icon));
    QVERIFY(row->property("checked").toBool());
    QCOMPARE(texts(row), QStringList { QStringLiteral("Coffee module") });
    QVERIFY(root().click(row, QStringLiteral("rowLabel")));
    QCOMPARE(texts(row), QStringList({ "Coffee module", "dispenses the espresso" }));
    QVERIFY(root().click(row, QStringLiteral("rowCheckBox")));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!row->property("checked").toBool());
    QVERIFY(row->property("modified").toBool());
    // A disabled row ignores the tap.
    row->setEnabled(false);
    QVERIFY(root().click(row, QStringLiteral("rowCheckBox")));
    QCOMPARE(clicked.count(), 1);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestPageComponents)

#include "tst_pagecomponents.moc"
