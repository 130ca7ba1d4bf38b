#pragma once

#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class MenuItem;
class RootWindowFixture;
class ServiceMenuTree;

// A technician menu tree over one of the family's definitions in the root window, without the frame: the
// definition's pages open as the frame opens them, and their saves are judged on the configuration group file.
//
//   std::unique_ptr<TechnicalPagesHost> m_pages;                      // in the test object
//   m_pages = std::make_unique<TechnicalPagesHost>(*m_root);          // initTestCase, after the root's start
//   QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
class TechnicalPagesHost
{
public:
    static constexpr char NewFenzo[] = "qrc:/qml/Technical/ServiceMenuDefinitionNewFenzo.qml";
    static constexpr char VeltaMiravel[] = "qrc:/qml/Technical/ServiceMenuDefinitionVeltaMiravel.qml";
    // The module's own definition, with the pages no family definition places.
    static constexpr char ModuleDefinition[] = "qrc:/Zt/ServiceMenu/ServiceMenuDefinition.qml";
    // The tests' own definition, for the pages no family definition places.
    static char const *const TestPages;

    // The bound of the waits on a page's or a dialog's state: generous, as a busy machine (a suite run beside
    // another, a sanitizer build) slows the scene graph and the queued work alike; the waits end with the state.
    static constexpr int StateTimeout = 30000;

    explicit TechnicalPagesHost(RootWindowFixture &root);
    ~TechnicalPagesHost();

    // Loads the definition (again); false with error() when the host or the definition did not load.
    bool load(char const *definition);
    QString error() const { return m_error; }
    QString source() const;

    QQuickItem *host() const { return m_host.get(); }
    ServiceMenuTree *tree() const;
    QQuickItem *definition() const;
    MenuItem *entry(int action) const;
    // Goes to the page of that action, waits for its body and shows the page with the entries above it, as the
    // frame shows its current page; the body, null when none came.
    QQuickItem *open(int action);
    // Shows the page of that action and the entries above it, as the frame shows its current page, at the host's
    // size where they have none.
    void showPage(int action);
    // The loaded body of the page (its TechnicalPageContent), null when none.
    QQuickItem *body(int action) const;
    // Goes to that entry of the tree (an entry without an action of its own, or one of several with the same
    // action, included) and shows it as open() does; its body, null when none came.
    QQuickItem *openItem(MenuItem *page);
    // The item of that objectName in a page's body.
    static QQuickItem *row(QQuickItem *body, char const *name);
    // Calls save() of a page's body.
    static void save(QQuickItem *body);

    // The texts a user sees below an item (itself included), in the item tree's order: the non-empty "text" of
    // every item shown, visible with its parents and not transparent.
    static QStringList visibleTexts(QQuickItem *item);
    // Empties a folder and keeps it; with filesOnly its subfolders stay.
    static void emptyFolder(QString const &folder, bool filesOnly = false);
    // The host's pages as they are rendered now, on the page area's ground, saved as <build>/screens/<name>.png;
    // the file, empty when it failed. An item given (a dialog shown over the pages) is taken in place of the pages.
    QString picture(QString const &name, QQuickItem *item = nullptr) const;

    // The text of the GUI manager's last toast.
    QString toast() const;
    // Whether the last toast is, or becomes within the time, that text.
    bool toasted(QString const &text, int timeoutMs = StateTimeout) const;
    // Shows the marker toast, so that a later toast of the same text as before can be told apart.
    void markToast() const;
    static constexpr char ToastMarker[] = "no toast yet";
    // Whether the root window's item of that objectName (a dialog) exists and is visible.
    bool dialogShown(char const *name) const;
    // Types the text on the root window's shared keyboard once it shows, and validates it; false when the keyboard
    // did not show or did not close.
    bool typeOnKeyboard(QString const &typed) const;
    // Chooses the entry of that label in the root window's shared string list once it shows; false when the list
    // did not show, holds no such entry or did not close.
    bool chooseInList(QString const &label) const;
    // Goes to the page of that action as open() does, after discarding the current page when it is left modified
    // (as a user does before leaving it), and waits for the next frame.
    QQuickItem *openAfterDiscard(int action);
    // Answers the root window's shared question once it shows by its button of that text; with waitClosed, true
    // only once the question is gone (a question that stays for a second answer: false).
    bool answerQuestion(QString const &button, bool waitClosed) const;
    // Opens a combo box's shared string list (a touch on its area, else its open()) and chooses the entry at that
    // index; false when the list did not show, has no such entry or did not close.
    bool chooseIndex(QQuickItem *combo, int index) const;
    // Touches a picker row's value and enters the value on the shared keypad; false when the keypad did not show
    // or did not close.
    bool pickOnKeypad(QQuickItem *pickerRow, double value) const;
    // An item of a QML file, made in the root window's context and placed in its main item; null, with the errors
    // as a warning, when it does not load.
    std::unique_ptr<QQuickItem> createItem(QUrl const &file) const;
    // What the outside judge reads in the configuration group file as it is now (rows as "a|b" lines), or the
    // error.
    QString stored(QString const &sql);
    // The same over a deciphered copy of the machine database as it is now.
    QString storedMachine(QString const &sql);
    // Runs a statement on the group database the program has open (as the program's own writes go); false when
    // it failed.
    bool execute(QString const &statement);
    // Makes the program's writes to that table of the group fail (refused), or lets them through again.
    bool refuseWrites(QString const &table, bool refused = true);

private:
    void showEntry(MenuItem *page);
    QQuickItem *shownBody(MenuItem *page);

    RootWindowFixture &m_root;
    std::unique_ptr<QQuickItem> m_host;
    QTemporaryDir m_copies;
    QString m_error;
};
