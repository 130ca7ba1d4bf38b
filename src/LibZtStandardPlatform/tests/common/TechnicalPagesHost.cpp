/*
 * Hosts a technician-menu definition in a bare item of the root window, so that pages can be
 * opened and operated without the menu frame. load() creates the host once and swaps definitions
 * through its loader; the methods that open pages rely on a load() that succeeded. Opening goes
 * through the tree and then makes the page's content visible and sized, which here is the host's
 * task. The other helpers work the root window's global dialogs, take pictures and query the
 * stored databases. Waits on the window's state end after StateTimeout and mostly show up as a
 * false or null result.
 */
#include "TechnicalPagesHost.h"

#include "RootWindowFixture.h"
#include "SqliteShell.h"

#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "database/MachineDatabase.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSqlQuery>
#include <QTest>

namespace {

// The tree's menuRoot is bound to the loader's item, so a new source alone replaces the menu. The
// tree and the definition are exposed as properties for the C++ side to read.
char const HostQml[] = R"(
import QtQuick 2.15
import com.zt 1.0

Item {
    id: host

    property string source: ""
    property alias tree: serviceMenuTree
    readonly property Item definition: loader.item

    width: 1080
    height: 1920

    ServiceMenuTree {
        id: serviceMenuTree

        anchors.fill: parent
        checkActions: false
        menuRoot: loader.item
    }
    Loader {
        id: loader

        source: host.source
    }
}
)";

} // namespace

char const *const TechnicalPagesHost::TestPages = "file://" ZT_TEST_DATA_DIR "/TechnicalPagesTestDefinition.qml";

TechnicalPagesHost::TechnicalPagesHost(RootWindowFixture &root)
    : m_root(root)
{
}

TechnicalPagesHost::~TechnicalPagesHost() = default;

bool TechnicalPagesHost::load(char const *definition)
{
    // The host is kept across calls; only its source changes from one definition to the next.
    if (!m_host) {
        QQuickWindow *window = m_root.window();
        if (!window) {
            m_error = QStringLiteral("no root window");
            return false;
        }
        QQmlComponent component(qmlEngine(window));
        // Among the family's technician files, so that their names resolve as they do for the definitions.
        component.setData(HostQml, QUrl(QStringLiteral("qrc:/qml/Technical/TechnicalPagesHost.qml")));
        m_host.reset(qobject_cast<QQuickItem *>(component.create(qmlContext(window))));
        if (!m_host) {
            m_error = component.errorString();
            return false;
        }
        m_host->setParentItem(m_root.mainItem());
    }
    // Emptying the source first unloads the old definition. Without it, loading the same
    // definition twice would be no change of the property, and the pages would keep their state.
    m_host->setProperty("source", QString());
    m_host->setProperty("source", QString::fromLatin1(definition));
    RootWindowFixture::processEvents();
    // A loaded item is not enough: the tree must also have taken it as its root, or actions would
    // be looked up in another menu.
    if (!this->definition() || tree()->menuRoot() != this->definition()) {
        m_error = QStringLiteral("the definition %1 did not load").arg(QString::fromLatin1(definition));
        return false;
    }
    // The stored access rights, as the frame's start of the tree reads them.
    tree()->loadUserAccess();
    return true;
}

QString TechnicalPagesHost::source() const { return m_host ? m_host->property("source").toString() : QString(); }

ServiceMenuTree *TechnicalPagesHost::tree() const
{
    return m_host ? m_host->property("tree").value<ServiceMenuTree *>() : nullptr;
}

QQuickItem *TechnicalPagesHost::definition() const
{
    return m_host ? m_host->property("definition").value<QQuickItem *>() : nullptr;
}

// Null before load() and for an action the definition does not have.
MenuItem *TechnicalPagesHost::entry(int action) const
{
    ServiceMenuTree *menu = tree();
    return menu ? menu->itemFromAction(MenuItem::Action(action)) : nullptr;
}

// Needs a loaded definition, as the tree is used unchecked. The result is null when the page has
// no body in time.
QQuickItem *TechnicalPagesHost::open(int action)
{
    tree()->goToWithAction(action);
    return shownBody(entry(action));
}

QQuickItem *TechnicalPagesHost::shownBody(MenuItem *page)
{
    // Reads the property anew at each call, since the body appears while the wait below runs and
    // may be replaced when the page is shown. A timeout is not handled there: the last call then
    // returns null.
    auto const bodyOf = [page] { return page ? page->property("contentItem").value<QQuickItem *>() : nullptr; };
    // The page creates its body once its wait message had its turn.
    static_cast<void>(QTest::qWaitFor([&bodyOf] { return bodyOf() != nullptr; }, StateTimeout));
    showEntry(page);
    return bodyOf();
}

void TechnicalPagesHost::showPage(int action)
{
    showEntry(entry(action));
}

void TechnicalPagesHost::showEntry(MenuItem *page)
{
    // A page with a wait message shows its content itself once the message had its turn, and starts afresh then
    // (the frame's wait pop-up takes the touches until it does): that showing is waited for, not run ahead of it,
    // so that no touch of the test is undone by it.
    auto *menuPage = qobject_cast<MenuPage *>(page);
    if (menuPage && menuPage->isDelayTimerRunning() && menuPage->pendingAction() == MenuPage::DelayedShowContent)
        static_cast<void>(QTest::qWaitFor([menuPage] { return !menuPage->isDelayTimerRunning(); }, StateTimeout));
    else
        QMetaObject::invokeMethod(page, "showPageContent");
    // The host has no page area: the page and the entries above it take the host's size, as the frame's page area
    // gives it.
    for (QQuickItem *item = page; item && item != m_host.get(); item = item->parentItem()) {
        // An item is visible only if all its ancestors are, so each entry from the page up to the
        // host is switched on.
        item->setVisible(true);
        // Only a side of zero length is filled in; a page that sets its own width or height keeps
        // it.
        if (qFuzzyIsNull(item->width()))
            item->setWidth(m_host->width());
        if (qFuzzyIsNull(item->height()))
            item->setHeight(m_host->height());
    }
}

// Goes by the entry's place in the hierarchy instead of its action, so it also reaches a page
// whose action does not identify it, such as one that shares it with another.
QQuickItem *TechnicalPagesHost::openItem(MenuItem *page)
{
    if (!page)
        return nullptr;
    tree()->goToWithHierarchy(page->hierarchyIndex());
    return shownBody(page);
}

// Only looks: it neither navigates nor waits, and gives null while the page has not created its
// body.
QQuickItem *TechnicalPagesHost::body(int action) const
{
    auto *page = qobject_cast<MenuPage *>(entry(action));
    return page ? page->property("contentItem").value<QQuickItem *>() : nullptr;
}

QQuickItem *TechnicalPagesHost::row(QQuickItem *body, char const *name)
{
    return RootWindowFixture::itemIn(body, QString::fromLatin1(name));
}

void TechnicalPagesHost::save(QQuickItem *body) { QMetaObject::invokeMethod(body, "save"); }

void TechnicalPagesHost::emptyFolder(QString const &folder, bool filesOnly)
{
    QDir const dir(folder);
    // The entries are listed completely before the first one is removed. With filesOnly the
    // subfolders stay; otherwise they go with all they hold.
    for (QFileInfo const &entry :
        dir.entryInfoList(filesOnly ? QDir::Files : QDir::NoDotAndDotDot | QDir::AllEntries)) {
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

// Collects the texts in the order parent, then children. A hidden or fully transparent item ends
// the descent, so nothing below it is reported either.
QStringList TechnicalPagesHost::visibleTexts(QQuickItem *item)
{
    QStringList texts;
    if (!item || !item->isVisible() || qFuzzyIsNull(item->opacity()))
        return texts;
    QVariant const text = item->property("text");
    // Only a real string counts: an item without a text property yields an invalid variant, and a
    // property of another type is passed over.
    if (text.userType() == QMetaType::QString && !text.toString().isEmpty())
        texts.append(text.toString());
    for (QQuickItem *child : item->childItems())
        texts += visibleTexts(child);
    return texts;
}

QString TechnicalPagesHost::picture(QString const &name, QQuickItem *item) const
{
    // Without an item the whole host is taken.
    QQuickItem *const taken = item ? item : m_host.get();
    if (!taken)
        return QString();
    // The scene graph renders the host's pages into an image at its next frame; they are laid on the ground of the
    // frame's page area, without the root window's own page and toasts behind them.
    // The software scene graph grabs without transparency: the ground is drawn below the item's children for the
    // time of the grab.
    std::unique_ptr<QQuickItem> ground;
    if (QQmlEngine *engine = qmlEngine(taken)) {
        QQmlComponent component(engine);
        component.setData("import QtQuick 2.15\nRectangle { color: \"#e6e6e6\"; z: -1000 }", QUrl());
        ground.reset(qobject_cast<QQuickItem *>(component.create(qmlContext(taken))));
        if (ground) {
            // The ground becomes a child of the grabbed item, as only that item and what lies
            // below it get into the image. The unique_ptr takes it away again when the method
            // returns.
            ground->setParentItem(taken);
            ground->setSize(taken->size());
        }
    }
    QSharedPointer<QQuickItemGrabResult> const grab = taken->grabToImage();
    // The grab is finished by a later frame, so the image stays null until the event loop has run.
    // An empty file name tells the caller that no picture was made.
    if (!grab || !QTest::qWaitFor([&grab] { return !grab->image().isNull(); }, StateTimeout))
        return QString();
    QImage const picture = grab->image().convertToFormat(QImage::Format_RGB32);
    QDir const folder(QStringLiteral(ZT_TEST_BINARY_DIR "/screens"));
    QString const file = folder.filePath(name + QStringLiteral(".png"));
    // mkpath(".") creates the folder itself together with its parents, and succeeds when it
    // already exists.
    if (!folder.mkpath(QStringLiteral(".")) || !picture.save(file))
        return QString();
    return file;
}

QString TechnicalPagesHost::toast() const { return m_root.guiManager()->property("toastText").toString(); }

bool TechnicalPagesHost::toasted(QString const &text, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return toast() == text; }, timeoutMs);
}

// Replaces the toast's text with a marker, so that a different text read afterwards must have come
// from a later toast, even one that repeats the text from before.
void TechnicalPagesHost::markToast() const { m_root.guiManager()->displayToast(QString::fromLatin1(ToastMarker)); }

bool TechnicalPagesHost::dialogShown(char const *name) const
{
    QObject const *item = m_root.find(QString::fromLatin1(name));
    return item && item->property("visible").toBool();
}

bool TechnicalPagesHost::typeOnKeyboard(QString const &typed) const
{
    QQuickItem *keyboard = m_root.item(QStringLiteral("globalKeyboard"));
    if (!keyboard || !QTest::qWaitFor([keyboard] { return keyboard->isVisible(); }, StateTimeout))
        return false;
    // The text is set as a whole and not key by key, then confirmed as the enter key would. A
    // keyboard that stays open, for instance because it refuses the text, makes the result false.
    keyboard->setProperty("text", typed);
    RootWindowFixture::call(keyboard, "validate");
    return QTest::qWaitFor([keyboard] { return !keyboard->isVisible(); }, StateTimeout);
}

bool TechnicalPagesHost::chooseInList(QString const &label) const
{
    QQuickItem *list = m_root.item(QStringLiteral("globalStringListDialog"));
    if (!list || !QTest::qWaitFor([list] { return list->isVisible(); }, StateTimeout))
        return false;
    // Gives the list a frame to lay out its entries before they are looked up by name.
    m_root.waitForFrame();
    int const count = list->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem *entry = RootWindowFixture::itemIn(list, QStringLiteral("listEntry%1").arg(i));
        // Labels have to match exactly and the first match wins. An entry for which no item exists
        // is skipped.
        if (entry && entry->property("label").toString() == label)
            return m_root.click(entry) && QTest::qWaitFor([list] { return !list->isVisible(); }, StateTimeout);
    }
    return false;
}

QQuickItem *TechnicalPagesHost::openAfterDiscard(int action)
{
    // Unsaved changes are dropped before leaving, so that they cannot hold up the change of page.
    if (MenuPage *current = tree()->currentPage()) {
        QQuickItem *body = current->property("contentItem").value<QQuickItem *>();
        if (body && body->property("modified").toBool())
            QMetaObject::invokeMethod(body, "discard");
    }
    QQuickItem *body = open(action);
    m_root.waitForFrame();
    return body;
}

bool TechnicalPagesHost::answerQuestion(QString const &button, bool waitClosed) const
{
    QObject *question = m_root.find(QStringLiteral("globalConfirmDialog"));
    if (!question || !QTest::qWaitFor([question] { return question->property("visible").toBool(); }, StateTimeout)
        || !m_root.click(question, button))
        return false;
    // Without waitClosed the click alone counts, which suits an answer after which the same dialog
    // stays up or comes back with another question.
    return !waitClosed || QTest::qWaitFor([question] { return !question->property("visible").toBool(); }, StateTimeout);
}

bool TechnicalPagesHost::chooseIndex(QQuickItem *combo, int index) const
{
    QObject *list = m_root.find(QStringLiteral("globalStringListDialog"));
    QQuickItem *area = RootWindowFixture::itemIn(combo, QStringLiteral("comboArea"));
    // A touch on the combo is preferred, as a user would open it. When its area is not shown or
    // cannot be clicked, the list is opened by a direct call.
    if (!RootWindowFixture::isShown(area) || !m_root.click(area))
        RootWindowFixture::call(combo, "open");
    if (!list || !QTest::qWaitFor([list] { return list->property("visible").toBool(); }, StateTimeout))
        return false;
    QQuickItem *entry = nullptr;
    // The lambda assigns the entry while it tests it, so the item found last is the one clicked
    // below. Index 2 looks for "listEntry2", which may appear some time after the list itself.
    if (!QTest::qWaitFor(
            [&] { return (entry = RootWindowFixture::itemIn(list, QStringLiteral("listEntry%1").arg(index))); },
            StateTimeout))
        return false;
    return m_root.click(entry) && QTest::qWaitFor([list] { return !list->property("visible").toBool(); }, StateTimeout);
}

bool TechnicalPagesHost::pickOnKeypad(QQuickItem *pickerRow, double value) const
{
    QQuickItem *area = RootWindowFixture::itemIn(pickerRow, QStringLiteral("pickerValue"));
    if (!area || !m_root.click(area))
        return false;
    QObject *keypad = m_root.find(QStringLiteral("globalKeypad"));
    if (!keypad || !QTest::qWaitFor([keypad] { return keypad->property("visible").toBool(); }, StateTimeout))
        return false;
    // number() writes up to six significant digits without trailing zeros: 12.5 is entered as
    // "12.5" and 3.0 as "3".
    keypad->setProperty("text", QString::number(value));
    RootWindowFixture::call(keypad, "enter");
    return QTest::qWaitFor([keypad] { return !keypad->property("visible").toBool(); }, StateTimeout);
}

// The caller owns the item; the main item is only its visual parent and does not delete it. When
// the creation fails the result is null and the errors are logged.
std::unique_ptr<QQuickItem> TechnicalPagesHost::createItem(QUrl const &file) const
{
    QQuickWindow *window = m_root.window();
    QQmlComponent component(qmlEngine(window), file);
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create(qmlContext(window))));
    if (!item) {
        qWarning().noquote() << component.errorString();
        return item;
    }
    item->setParentItem(m_root.mainItem());
    return item;
}

QString TechnicalPagesHost::stored(QString const &sql)
{
    QString const file = m_root.environment()->configurationManager()->configurationGroup()->filePath();
    QString error;
    QString const rows
        = sqliteshell::runOnConfigurationGroup(file, m_copies.filePath(QStringLiteral("group.sqlite")), sql, &error);
    // An error is returned in place of the rows, so a comparison in a test fails with the reason
    // in its message.
    return error.isEmpty() ? rows.trimmed() : error;
}

QString TechnicalPagesHost::storedMachine(QString const &sql)
{
    QString const copy = m_copies.filePath(QStringLiteral("machine.sqlite"));
    // A copy left by an earlier call is removed, so that the query cannot read old rows when the
    // new copy fails.
    QFile::remove(copy);
    Machine *machine = m_root.machine();
    if (!machine
        || !AbstractPhysicalDatabase::decipherFile(
            machine->machineDatabase()->fileInfoConst().absoluteFilePath(), copy, dbsecrets::machineDatabaseKey()))
        return QStringLiteral("(not deciphered)");
    QString error;
    QString const rows = sqliteshell::run(copy, sql, &error).trimmed();
    return error.isEmpty() ? rows : error;
}

bool TechnicalPagesHost::execute(QString const &statement)
{
    ConfigurationGroupDatabase *database
        = m_root.environment()->configurationManager()->configurationGroup()->database();
    QSqlQuery query(database->db());
    bool const done = query.exec(statement);
    // The database is told of the statement whether or not it succeeded; the result is passed on
    // unchanged.
    database->queryExecuted();
    return done;
}

// Makes each change of the table fail inside the database, to test how a failed save is handled.
// Refusing a table that is already refused gives false, as the triggers exist; lifting the refusal
// twice succeeds.
bool TechnicalPagesHost::refuseWrites(QString const &table, bool refused)
{
    bool done = true;
    for (char const *change : { "INSERT", "UPDATE", "DELETE" }) {
        // One trigger per kind of change: for a table Abc they are refuse_Abc_INSERT,
        // refuse_Abc_UPDATE and refuse_Abc_DELETE. The fixed names let a later call find and drop
        // them.
        QString const trigger = QStringLiteral("refuse_%1_%2").arg(table, QLatin1String(change));
        // execute() stands before the &&, so all three statements run even after one has failed.
        done = execute(refused ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, "
                                                "'refused'); END")
                                     .arg(trigger, QLatin1String(change), table)
                               : QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger))
            && done;
    }
    return done;
}

