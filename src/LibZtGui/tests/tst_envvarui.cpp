/*
 * Drives the editor, an EnvVarStoreUi with one EnvVarUi per variable, against the process-wide
 * EnvVarStore and a real environment file. The test's variables are registered once, init brings
 * file and memory back to one start state before each case, and most cases then build an editor of
 * their own. A typed text first waits in its entry as a pending value; applying it or saving the
 * page carries it to the variable, and a save also writes the file. The boolean shortcuts skip the
 * pending stage and change the variable directly. Store, pre-save check and file are shared by the
 * cases, so a case may leave them changed and count on the next init.
 */
#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"

#include "LogManager.h"
#include "Path.h"
#include "envvar/EnvVarBool.h"
#include "envvar/EnvVarInt.h"
#include "envvar/EnvVarStore.h"
#include "envvar/EnvVarString.h"
#include "envvar/EnvVars.h"
#include "envvarui/EnvVarStoreUi.h"
#include "envvarui/EnvVarUi.h"
#include "guienvironment/GuiEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using zttools::envvar::EnvVar;
using zttools::envvar::EnvVarBool;
using zttools::envvar::EnvVarInt;
using zttools::envvar::EnvVarStore;
using zttools::envvar::EnvVarString;
using zttools::envvar::Flag;
using zttools::envvar::SaveResult;
namespace EnvVars = zttools::envvar::EnvVars;
namespace envvar = zttools::envvar;
using ztgui::envvarui::EnvVarStoreUi;
using ztgui::envvarui::EnvVarUi;
using ValueType = EnvVar::ValueType;

namespace {

// Also the error text that failedSaveRestoresValues expects back from the editor, so the check's
// message has to arrive there unchanged.
QString const kDesktopRefusal = QStringLiteral("Attempting to use real payment devices on desktop, this will not work");

// The platform's check on a desktop: real payment devices cannot be reached from it.
SaveResult desktopPaymentCheck()
{
    // One of the three switches is enough to pass. The check gets no arguments and reads the live
    // variables, so it can judge an edit only after that edit has been applied to them.
    if (!EnvVars::PaymentSimulation() && !EnvVars::PaymentSimulationTcp() && !EnvVars::PaymentVspProtocol())
        return { false, kDesktopRefusal };
    return { true, {} };
}

bool writeFile(QString const &name, QByteArray const &data)
{
    QFile file(name);
    // False also when fewer bytes were taken than given. QFile creates no folders, so the parent
    // has to exist, which init sees to.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// The file's lines, sorted, without the empty ones.
QStringList fileLines(QString const &name)
{
    QStringList lines = readTextFile(name).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

// Keeps the editor's order, unlike fileLines, because the order is what its callers check.
QStringList entryNames(EnvVarStoreUi const &editor)
{
    QStringList names;
    for (EnvVarUi const *entry : editor.envVars())
        names.append(entry->name());
    return names;
}

} // namespace

// The technician menu's editor of the environment variables over the real store and catalogue, with variables of
// its own and the debug switches registered as the platform registers them, saving into the launcher's
// environment file of a temporary application folder.
class TestEnvVarUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void ordering_data();
    void ordering();
    void listedInEditorOrder();
    void laterVariablesTakeTheirPlace();
    void entryShowsVariable();
    void pendingValue_data();
    void pendingValue();
    void pendingUnset_data();
    void pendingUnset();
    void discard();
    void pageState_data();
    void pageState();
    void refusals_data();
    void refusals();
    void booleanShortcuts_data();
    void booleanShortcuts();
    void saveWritesFile();
    void failedSaveRestoresValues_data();
    void failedSaveRestoresValues();
    void fromQml();

private:
    // The result can be null for a name that is not registered. booleanShortcuts looks up such
    // names and tests the pointer; the other cases ask for registered ones and use it directly.
    EnvVar *variable(QString const &name) const { return EnvVarStore::instance()->findEnvVar(name); }

    QTemporaryDir m_root;
    // Path of the environment file, known once the test paths are set up. One case puts a folder
    // at this path for a while.
    QString m_file;
    // Owns the variables registered by this test. Creating one adds it to the store and destroying
    // it takes it out again, so they stay here for the whole run.
    std::vector<std::unique_ptr<EnvVar>> m_variables;
};

void TestEnvVarUi::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    // Read after initTestPaths, so that the path lies in the temporary folder and not in a real
    // installation.
    m_file = Path::instance()->launcherEnvironmentFile();
    // The variables differ in type and flags so that each rule has one to show it. This one needs
    // a restart, the next one does not, and otherwise the two are alike.
    m_variables.push_back(std::make_unique<EnvVarBool>("TST_EDITOR_FLAG", "Needs a restart", envvar::Category::Test,
        Flag::Visible | Flag::Editable | Flag::NeedsRestart, nullptr));
    m_variables.push_back(std::make_unique<EnvVarBool>(
        "TST_EDITOR_SWITCH", "Takes effect at once", envvar::Category::Test, Flag::Visible | Flag::Editable, nullptr));
    m_variables.push_back(std::make_unique<EnvVarString>(
        "TST_EDITOR_TEXT", "A text", envvar::Category::Test, Flag::Visible | Flag::Editable, nullptr));
    // The one test variable with a built-in value. The start file does not name it, so it also
    // serves as the unset variable in the cases below.
    m_variables.push_back(std::make_unique<EnvVarInt>("TST_EDITOR_NUMBER", "A number", envvar::Category::Test,
        Flag::Visible | Flag::Editable | Flag::NeedsRestart, "42"));
    // Visible without Editable: the editor shows it but has to refuse a new value, an unset and
    // the boolean shortcut.
    m_variables.push_back(std::make_unique<EnvVarBool>(
        "TST_EDITOR_LOCKED", "Shown only", envvar::Category::Test, Flag::Visible, nullptr));
    // Editable without Visible: it still gets an entry, which takes edits and is saved, but
    // reports itself as not visible.
    m_variables.push_back(std::make_unique<EnvVarString>(
        "TST_EDITOR_HIDDEN", "Not shown", envvar::Category::Test, Flag::Editable, nullptr));
    // The debug switches, as the platform registers them at start.
    m_variables.push_back(std::make_unique<EnvVarBool>(
        "ZT_DEBUG_ALL", "Enable all debug modules", envvar::Category::Debug, Flag::Visible | Flag::Editable, nullptr));
    for (QString const &name : LogManager::instance()->getModulesDebuggingEnvVars()) {
        QByteArray const latin = name.toLatin1();
        m_variables.push_back(std::make_unique<EnvVarBool>(latin.constData(), "Enable debug module",
            envvar::Category::Debug, Flag::Visible | Flag::Editable, nullptr));
    }
}

void TestEnvVarUi::init()
{
    // Every case starts from the same file and in-memory values.
    QFileInfo const info(m_file);
    // failedSaveRestoresValues puts a folder where the file belongs. If it stops halfway the
    // folder is still there, and QFile::remove would not delete it.
    if (info.isDir())
        QVERIFY(QDir(m_file).removeRecursively());
    else if (info.exists())
        QVERIFY(QFile::remove(m_file));
    QVERIFY(QDir().mkpath(info.absolutePath()));
    // An empty optional means unset, which is not the same as an empty text. The start file has no
    // line for TST_EDITOR_NUMBER and TST_EDITOR_HIDDEN, so values saved by an earlier case are
    // cleared here rather than left to the load.
    for (auto const &envVar : m_variables)
        envVar->setStringValueOpt(ValueType::Env, {});
    // These belong to the catalogue and not to m_variables, so the loop above misses them. The
    // pre-save check reads them, and a leftover value would change its verdict.
    for (EnvVar *envVar : std::initializer_list<EnvVar *> {
             &EnvVars::PaymentSimulation, &EnvVars::PaymentSimulationTcp, &EnvVars::PaymentVspProtocol })
        envVar->setStringValueOpt(ValueType::Env, {});
    // Leaves a switch that is on, one that is off, a set text and a locked variable that is on,
    // while number and hidden text stay unset. The payment line lets an ordinary save pass
    // desktopPaymentCheck.
    QVERIFY(writeFile(m_file,
        "PAYMENT_SIMULATION=1\nTST_EDITOR_FLAG=1\nTST_EDITOR_SWITCH=0\nTST_EDITOR_TEXT=kept\nTST_EDITOR_LOCKED=1\n"));
    QVERIFY(EnvVarStore::instance()->load(m_file));
    EnvVarStore::instance()->m_preSaveFunction = desktopPaymentCheck;
}

void TestEnvVarUi::cleanupTestCase()
{
    // The store outlives this test's cases, so the desktop check is replaced by one that accepts
    // everything.
    EnvVarStore::instance()->m_preSaveFunction = [] { return SaveResult { true, {} }; };
    m_variables.clear();
}

// Both directions of each pair are listed, since a sort needs a strict order: at most one of the
// two names may come before the other.
void TestEnvVarUi::ordering_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("firstBefore");
    QTest::addColumn<bool>("secondBefore");

    QTest::newRow("plain names ascending") << "DISABLE_WATCHDOG"
                                           << "QML_SCREENSAVER" << true << false;
    QTest::newRow("plain name before the debug switch") << "QML_SCREENSAVER"
                                                        << "ZT_DEBUG_ALL" << true << false;
    // By plain comparison ZT would come before ZZ. The debug switches form a group of their own
    // after the other names, and that rule goes first.
    QTest::newRow("plain name sorting after the prefix") << "ZZZ_LAST"
                                                         << "ZT_DEBUG_A" << true << false;
    QTest::newRow("switch of all before a module") << "ZT_DEBUG_ALL"
                                                   << "ZT_DEBUG_CANBUS" << true << false;
    // G sorts before the underscore, so plain comparison would put ZT_DEBUGGER first. The prefix
    // has no trailing underscore, which makes this name a debug switch too, and the switch of all
    // still leads.
    QTest::newRow("switch of all before a sooner name") << "ZT_DEBUG_ALL"
                                                        << "ZT_DEBUGGER" << true << false;
    // A name that is the start of another normally sorts first. The bare prefix counts as a debug
    // switch, so it has to stand behind the switch of all.
    QTest::newRow("switch of all before the bare prefix") << "ZT_DEBUG_ALL"
                                                          << "ZT_DEBUG" << true << false;
    QTest::newRow("modules ascending") << "ZT_DEBUG_CANBUS"
                                       << "ZT_DEBUG_MODE" << true << false;
    // In lower case the name does not match the prefix and counts as a plain one. That puts it
    // first, although a small z sorts after a capital Z.
    QTest::newRow("prefix test is case-sensitive") << "zt_debug_canbus"
                                                   << "ZT_DEBUG_ALL" << true << false;
    // Z is 0x5A and a is 0x61, so the capital comes first whatever the alphabet says.
    QTest::newRow("upper case before lower case") << "Zeta"
                                                  << "alpha" << true << false;
    // The accented capital E is U+00C9, above Z at 0x5A. A locale-aware comparison would place it
    // near E and turn the result round.
    QTest::newRow("code units, not letters") << "Z" << QString::fromUtf8("\xc3\x89TAT") << true << false;
    // Equal names: neither comes before the other. Answering true here would break the strict
    // order that sorting relies on.
    QTest::newRow("same name") << "ZT_DEBUG_ALL"
                               << "ZT_DEBUG_ALL" << false << false;
}

void TestEnvVarUi::ordering()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, firstBefore);
    QFETCH(bool, secondBefore);
    QCOMPARE(EnvVarUi::lessThan(first, second), firstBefore);
    QCOMPARE(EnvVarUi::lessThan(second, first), secondBefore);
}

void TestEnvVarUi::listedInEditorOrder()
{
    EnvVarStoreUi editor;
    QStringList const names = entryNames(editor);
    // Hidden and locked variables count as well. The editor lists the whole store, and visibility
    // is a property of the entry for the page to act on.
    QCOMPARE(names.size(), EnvVarStore::instance()->envVars().size());
    // A few known names picked out of the full list, so further variables in the catalogue do not
    // disturb the comparison.
    QStringList const named
        = { "DISABLE_WATCHDOG", "QML_SCREENSAVER", "ZT_DEBUG_ALL", "ZT_DEBUG_CANBUS", "ZT_DEBUG_MODE" };
    QStringList seen;
    for (QString const &name : names) {
        if (named.contains(name))
            seen.append(name);
    }
    QCOMPARE(seen, named);
    // The plain names come first, the switch of all debug modules heads the debug switches.
    int const all = names.indexOf(QStringLiteral("ZT_DEBUG_ALL"));
    // One comparison checks both sides: before the switch of all no name may have the prefix, from
    // it onwards each must. If the switch were missing, all would be -1 and the first plain name
    // would fail.
    for (int index = 0; index < names.size(); ++index)
        QCOMPARE(names.at(index).startsWith(QStringLiteral("ZT_DEBUG")), index >= all);
    // As children of the editor the entries are deleted with it, so a pointer to one must not be
    // kept longer than the editor.
    for (EnvVarUi const *entry : editor.envVars())
        QCOMPARE(entry->parent(), &editor);
}

void TestEnvVarUi::laterVariablesTakeTheirPlace()
{
    EnvVarStoreUi editor;
    QSignalSpy listChanges(&editor, &EnvVarStoreUi::envVarsChanged);
    QSignalSpy modifiedChanges(&editor, &EnvVarStoreUi::modifiedChanged);
    int const before = editor.envVars().size();
    // Creating the variable is enough: it registers itself, and the open editor follows with one
    // change of its list.
    auto late = std::make_unique<EnvVarString>(
        "TST_EDITOR_LATE", "Registered later", envvar::Category::Test, Flag::Visible | Flag::Editable, nullptr);
    QCOMPARE(listChanges.count(), 1);
    QStringList names = entryNames(editor);
    QCOMPARE(names.size(), before + 1);
    int const index = names.indexOf(QStringLiteral("TST_EDITOR_LATE"));
    // Guards the access to index - 1 below, and also fails when the name was not found, as indexOf
    // gives -1 then.
    QVERIFY(index > 0);
    QCOMPARE(names.at(index - 1), QStringLiteral("TST_EDITOR_HIDDEN"));
    QCOMPARE(names.at(index + 1), QStringLiteral("TST_EDITOR_LOCKED"));

    // The new entry tells the page about its edits like the others.
    EnvVarUi *entry = editor.envVarByName(QStringLiteral("TST_EDITOR_LATE"));
    QVERIFY(entry);
    QVERIFY(entry->setNewStringValueEnv(QStringLiteral("late")));
    QVERIFY(editor.modified());
    QVERIFY(modifiedChanges.count() > 0);

    // A variable that goes takes its entry along.
    QPointer<EnvVarUi> const held(entry);
    // Destroys the variable while the editor is open and an edit is pending. entry dangles from
    // here on, so held, which becomes null by itself, is used to check.
    late.reset();
    QVERIFY(held.isNull());
    QCOMPARE(listChanges.count(), 2);
    QCOMPARE(editor.envVars().size(), before);
    QVERIFY(!editor.envVarByName(QStringLiteral("TST_EDITOR_LATE")));
    // The pending edit went with its entry and no longer counts as a change of the page.
    QVERIFY(!editor.modified());
}

void TestEnvVarUi::entryShowsVariable()
{
    EnvVarStoreUi editor;
    EnvVarUi *number = editor.envVarByName(QStringLiteral("TST_EDITOR_NUMBER"));
    QVERIFY(number);
    QCOMPARE(number->name(), QStringLiteral("TST_EDITOR_NUMBER"));
    QCOMPARE(number->description(), QStringLiteral("A number"));
    QCOMPARE(number->type(), EnvVarUi::Integer);
    QCOMPARE(number->stringValueDefine(), QStringLiteral("42"));
    QVERIFY(number->isStringValueDefineSet());
    // An unset variable shows an empty text, just like one set to an empty text.
    // isStringValueEnvSet is what tells the two apart.
    QCOMPARE(number->stringValueEnv(), QString());
    QVERIFY(!number->isStringValueEnvSet());
    QVERIFY(number->visible());
    QVERIFY(number->editable());
    QVERIFY(number->needsRestart());

    EnvVarUi *text = editor.envVarByName(QStringLiteral("TST_EDITOR_TEXT"));
    QCOMPARE(text->type(), EnvVarUi::String);
    QCOMPARE(text->stringValueEnv(), QStringLiteral("kept"));
    QVERIFY(text->isStringValueEnvSet());
    QVERIFY(!text->isStringValueDefineSet());
    QVERIFY(!text->needsRestart());

    EnvVarUi *locked = editor.envVarByName(QStringLiteral("TST_EDITOR_LOCKED"));
    QCOMPARE(locked->type(), EnvVarUi::Boolean);
    QVERIFY(locked->visible());
    QVERIFY(!locked->editable());
    // The entry exists although the page is not meant to show it, so the lookup gives an object
    // and not null.
    QVERIFY(!editor.envVarByName(QStringLiteral("TST_EDITOR_HIDDEN"))->visible());
    // The lookup is case-sensitive and gives null for a name it does not know.
    QVERIFY(!editor.envVarByName(QStringLiteral("tst_editor_text")));

    // The variable's own changes reach the entry and the page.
    QSignalSpy entryChanges(text, &EnvVarUi::changed);
    QSignalSpy pageChanges(&editor, &EnvVarStoreUi::modifiedChanged);
    // Changes the variable directly, past the editor. The cast is valid because initTestCase
    // registered this name as an EnvVarString.
    static_cast<EnvVarString *>(variable(QStringLiteral("TST_EDITOR_TEXT")))->set(QStringLiteral("elsewhere"));
    QCOMPARE(entryChanges.count(), 1);
    // The page signal fires although no edit is pending here. It says that the state may have
    // changed, so a listener has to read modified() again.
    QCOMPARE(pageChanges.count(), 1);
    QCOMPARE(text->stringValueEnv(), QStringLiteral("elsewhere"));
}

void TestEnvVarUi::pendingValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("pending");

    // The flag already holds 1, so typing 1 leaves nothing pending and the new value reads as
    // empty.
    QTest::newRow("same as the value") << "TST_EDITOR_FLAG" << QStringList { "1" } << false << QString();
    QTest::newRow("another value") << "TST_EDITOR_FLAG" << QStringList { "0" } << true << "0";
    // Returning to the variable's value ends the pending state: 0 differs from the stored 1, then
    // 1 matches it and the edit is dropped.
    QTest::newRow("edited back") << "TST_EDITOR_FLAG" << QStringList { "0", "1" } << false << QString();
    QTest::newRow("edited twice") << "TST_EDITOR_TEXT" << QStringList { "first", "second" } << true << "second";
    // 42 is the built-in value, but the environment value is unset. Typing the same number is
    // still a change, since it would set the variable explicitly.
    QTest::newRow("value of an unset variable") << "TST_EDITOR_NUMBER" << QStringList { "42" } << true << "42";
    // Set to an empty text and not set at all are different states, so an empty text is a real
    // change here.
    QTest::newRow("empty text of an unset variable") << "TST_EDITOR_HIDDEN" << QStringList { "" } << true << "";
    QTest::newRow("empty text of a set variable") << "TST_EDITOR_TEXT" << QStringList { "" } << true << "";
}

void TestEnvVarUi::pendingValue()
{
    QFETCH(QString, name);
    QFETCH(QStringList, texts);
    QFETCH(bool, modified);
    QFETCH(QString, pending);

    EnvVarStoreUi editor;
    EnvVarUi *entry = editor.envVarByName(name);
    QVERIFY(entry);
    // Read from the variable and not from the entry, so that a value leaking through before the
    // save would be noticed.
    optional<QString> const before = variable(name)->stringValueOpt(ValueType::Env);
    QSignalSpy changes(entry, &EnvVarUi::changed);
    QSignalSpy pageChanges(&editor, &EnvVarStoreUi::modifiedChanged);
    for (QString const &text : texts)
        QVERIFY(entry->setNewStringValueEnv(text));
    // Each accepted call gives one signal, even when it changes nothing or undoes an edit: 0 then
    // 1 on the flag gives two, though the entry ends unmodified.
    QCOMPARE(changes.count(), texts.size());
    QCOMPARE(pageChanges.count(), texts.size());
    QCOMPARE(entry->isModified(), modified);
    // The two agree because this case only sets values. A pending unset makes them differ, as
    // pendingUnset checks.
    QCOMPARE(entry->isNewStringValueEnvSet(), modified);
    QCOMPARE(entry->newStringValueEnv(), pending);
    QCOMPARE(editor.modified(), modified);
    // Pending only: the variable keeps its value until the page is saved.
    QCOMPARE(variable(name)->stringValueOpt(ValueType::Env), before);

    if (modified) {
        entry->applyNewStringValueEnv();
        // Compared as an optional, so that for the empty rows a variable set to an empty text is
        // not mistaken for an unset one.
        QCOMPARE(variable(name)->stringValueOpt(ValueType::Env), optional<QString>(pending));
        QVERIFY(!entry->isModified());
        QCOMPARE(entry->stringValueEnv(), pending);
        // Applying works without a save and clears the entry's pending state, and with it the
        // state of the page.
        QVERIFY(!editor.modified());
    }
}

void TestEnvVarUi::pendingUnset_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("textsBefore");
    QTest::addColumn<bool>("modified");

    QTest::newRow("set variable") << "TST_EDITOR_TEXT" << QStringList() << true;
    // The unset replaces the pending text: the entry stays modified, but no longer has a new
    // value.
    QTest::newRow("set variable with a pending value") << "TST_EDITOR_TEXT" << QStringList { "new" } << true;
    QTest::newRow("unset variable") << "TST_EDITOR_NUMBER" << QStringList() << false;
    // The variable is unset already, so asking for an unset amounts to no change. The pending 7 is
    // dropped and nothing is left to save.
    QTest::newRow("unset variable drops a pending value") << "TST_EDITOR_NUMBER" << QStringList { "7" } << false;
}

void TestEnvVarUi::pendingUnset()
{
    QFETCH(QString, name);
    QFETCH(QStringList, textsBefore);
    QFETCH(bool, modified);

    EnvVarStoreUi editor;
    EnvVarUi *entry = editor.envVarByName(name);
    optional<QString> const before = variable(name)->stringValueOpt(ValueType::Env);
    for (QString const &text : textsBefore)
        QVERIFY(entry->setNewStringValueEnv(text));
    // Created after the preparing edits, so it counts the signal of the unset alone.
    QSignalSpy changes(entry, &EnvVarUi::changed);
    entry->setNewStringValueEnvNone();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(entry->isModified(), modified);
    // A pending unset has no new value and an empty text, just like no edit at all. isModified is
    // what tells them apart, so a page has to look at both.
    QVERIFY(!entry->isNewStringValueEnvSet());
    QCOMPARE(entry->newStringValueEnv(), QString());
    QCOMPARE(editor.modified(), modified);
    QCOMPARE(variable(name)->stringValueOpt(ValueType::Env), before);

    if (modified) {
        entry->applyNewStringValueEnv();
        // Applying leaves no value at all, not an empty text.
        QVERIFY(!variable(name)->stringValueOpt(ValueType::Env));
        QVERIFY(!entry->isStringValueEnvSet());
        QVERIFY(!entry->isModified());
    }
}

void TestEnvVarUi::discard()
{
    EnvVarStoreUi editor;
    EnvVarUi *flag = editor.envVarByName(QStringLiteral("TST_EDITOR_FLAG"));
    EnvVarUi *text = editor.envVarByName(QStringLiteral("TST_EDITOR_TEXT"));
    QVERIFY(flag->setNewStringValueEnv(QStringLiteral("0")));
    text->setNewStringValueEnvNone();

    QSignalSpy flagChanges(flag, &EnvVarUi::changed);
    flag->discardNewStringValueEnv();
    QCOMPARE(flagChanges.count(), 1);
    QVERIFY(!flag->isModified());
    // The pending unset of the text still keeps the page modified. Discarding one entry does not
    // touch the others.
    QVERIFY(editor.modified());

    // Edits the flag again, so that the discard of the whole page has two entries to reset, one
    // with a new value and one with an unset.
    QVERIFY(flag->setNewStringValueEnv(QStringLiteral("0")));
    QSignalSpy textChanges(text, &EnvVarUi::changed);
    QSignalSpy pageChanges(&editor, &EnvVarStoreUi::modifiedChanged);
    editor.discardChanges();
    QCOMPARE(textChanges.count(), 1);
    QVERIFY(pageChanges.count() > 0);
    QVERIFY(!flag->isModified());
    QVERIFY(!text->isModified());
    QVERIFY(!editor.modified());
    QCOMPARE(flag->stringValueEnv(), QStringLiteral("1"));
    QCOMPARE(text->stringValueEnv(), QStringLiteral("kept"));
    // Neither the edits nor the discard reach the file; the line written by init is still there.
    QVERIFY(fileLines(m_file).contains(QStringLiteral("TST_EDITOR_TEXT=kept")));
}

void TestEnvVarUi::pageState_data()
{
    QTest::addColumn<QStringList>("edited");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("needRestart");

    QTest::newRow("nothing edited") << QStringList() << false << false;
    QTest::newRow("no restart flag") << QStringList { "TST_EDITOR_SWITCH", "TST_EDITOR_TEXT" } << true << false;
    QTest::newRow("restart flag") << QStringList { "TST_EDITOR_FLAG" } << true << true;
    // One changed variable with the restart flag is enough, whatever the others carry.
    QTest::newRow("both") << QStringList { "TST_EDITOR_TEXT", "TST_EDITOR_NUMBER" } << true << true;
}

void TestEnvVarUi::pageState()
{
    QFETCH(QStringList, edited);
    QFETCH(bool, modified);
    QFETCH(bool, needRestart);

    EnvVarStoreUi editor;
    // An edit that leads back to no change asks for no restart.
    QVERIFY(editor.envVarByName(QStringLiteral("TST_EDITOR_FLAG"))->setNewStringValueEnv(QStringLiteral("1")));
    for (QString const &name : edited) {
        EnvVarUi *entry = editor.envVarByName(name);
        // x suits a text, and 0 is accepted by both booleans and integers, so one rule serves the
        // types in the table.
        QVERIFY(
            entry->setNewStringValueEnv(entry->type() == EnvVarUi::String ? QStringLiteral("x") : QStringLiteral("0")));
    }
    QCOMPARE(editor.modified(), modified);
    QCOMPARE(editor.modifiedVarsNeedRestart(), needRestart);
    editor.discardChanges();
    QVERIFY(!editor.modifiedVarsNeedRestart());
}

void TestEnvVarUi::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");

    // The log puts the signature of the reporting function in front of the message. Renaming
    // either method or changing its parameters changes the expected text.
    QString const set = QStringLiteral("bool ztgui::envvarui::EnvVarUi::setNewStringValueEnv(QString) ");
    QString const unset = QStringLiteral("void ztgui::envvarui::EnvVarUi::setNewStringValueEnvNone() ");
    QString const locked = QStringLiteral("Variable is not editable: \"TST_EDITOR_LOCKED\"");
    QString const lineBreak
        = QStringLiteral("Refusing a carriage return, line feed or NUL character in the value of \"TST_EDITOR_TEXT\"");

    QTest::newRow("not editable, value") << "TST_EDITOR_LOCKED"
                                         << "set"
                                         << "0" << set + locked;
    QTest::newRow("not editable, unset") << "TST_EDITOR_LOCKED"
                                         << "unset"
                                         << "" << unset + locked;
    // The file holds one variable per line. Taken as it is, this text would end its own line and
    // add a second one that switches the payment simulation off.
    QTest::newRow("line feed") << "TST_EDITOR_TEXT"
                               << "set"
                               << "a\nPAYMENT_SIMULATION=0" << set + lineBreak;
    QTest::newRow("carriage return") << "TST_EDITOR_TEXT"
                                     << "set"
                                     << "a\rb" << set + lineBreak;
    // Joined from a QChar because a plain C string would end at the NUL.
    QTest::newRow("NUL") << "TST_EDITOR_TEXT"
                         << "set" << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << set + lineBreak;
    QTest::newRow("not a number") << "TST_EDITOR_NUMBER"
                                  << "set"
                                  << "12x" << set + "Invalid value \"12x\" for variable \"TST_EDITOR_NUMBER\"";
    // A text may be empty, a number may not. Clearing a number is done by the unset call instead.
    QTest::newRow("empty number") << "TST_EDITOR_NUMBER"
                                  << "set"
                                  << "" << set + "Invalid value \"\" for variable \"TST_EDITOR_NUMBER\"";
    // Booleans are written as 0 and 1. Words are refused, and so is another number, as the next
    // row shows.
    QTest::newRow("boolean word") << "TST_EDITOR_FLAG"
                                  << "set"
                                  << "true" << set + "Invalid value \"true\" for variable \"TST_EDITOR_FLAG\"";
    QTest::newRow("boolean two") << "TST_EDITOR_FLAG"
                                 << "set"
                                 << "2" << set + "Invalid value \"2\" for variable \"TST_EDITOR_FLAG\"";
}

void TestEnvVarUi::refusals()
{
    QFETCH(QString, name);
    QFETCH(QString, call);
    QFETCH(QString, text);
    QFETCH(QString, warning);

    EnvVarStoreUi editor;
    EnvVarUi *entry = editor.envVarByName(name);
    QVERIFY(entry);
    optional<QString> const before = variable(name)->stringValueOpt(ValueType::Env);
    // An accepted edit stays pending behind a refused one.
    EnvVarUi *other = editor.envVarByName(QStringLiteral("TST_EDITOR_SWITCH"));
    QVERIFY(other->setNewStringValueEnv(QStringLiteral("1")));
    // The editable rows start with a valid edit pending, which the refusal has to leave alone. The
    // locked variable accepts none and starts unmodified.
    if (entry->editable())
        QVERIFY(entry->setNewStringValueEnv(
            entry->type() == EnvVarUi::String ? QStringLiteral("valid") : QStringLiteral("0")));
    bool const pendingBefore = entry->isModified();
    QString const pendingText = entry->newStringValueEnv();

    QSignalSpy changes(entry, &EnvVarUi::changed);
    // Starts catching after the accepted edits, so the one expected warning can come from the
    // refused call alone.
    LogLineCatcher log;
    if (call == QLatin1String("set"))
        QVERIFY(!entry->setNewStringValueEnv(text));
    else
        entry->setNewStringValueEnvNone();
    QCOMPARE(trimmedMessages(log, LogLevel::Warning), QStringList { warning });
    QCOMPARE(changes.count(), 0);
    QCOMPARE(entry->isModified(), pendingBefore);
    QCOMPARE(entry->newStringValueEnv(), pendingText);
    QCOMPARE(variable(name)->stringValueOpt(ValueType::Env), before);

    // The save writes the accepted edits and never the refused text.
    QVERIFY(editor.saveChanges());
    QStringList const lines = fileLines(m_file);
    QVERIFY2(lines.contains(QStringLiteral("TST_EDITOR_SWITCH=1")), qPrintable(lines.join(QLatin1Char('|'))));
    // The row with the line feed bears on this line: its text, had it been accepted, would have
    // written PAYMENT_SIMULATION=0 into the file.
    QVERIFY(lines.contains(QStringLiteral("PAYMENT_SIMULATION=1")));
    QVERIFY(!lines.contains(name + QLatin1Char('=') + text));
    if (pendingBefore)
        QVERIFY(lines.contains(name + QLatin1Char('=') + pendingText));
}

void TestEnvVarUi::booleanShortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabledBefore");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("boolean on") << "TST_EDITOR_FLAG" << true << true;
    QTest::newRow("boolean off") << "TST_EDITOR_SWITCH" << false << true;
    QTest::newRow("boolean of the catalogue") << "PAYMENT_SIMULATION" << true << true;
    // The switch is on but locked: reading it through the shortcut works, changing it does not.
    QTest::newRow("not editable") << "TST_EDITOR_LOCKED" << true << false;
    // A set text does not count as enabled. The shortcuts answer false for what is not a boolean
    // and refuse to change it.
    QTest::newRow("text") << "TST_EDITOR_TEXT" << false << false;
    QTest::newRow("number") << "TST_EDITOR_NUMBER" << false << false;
    // Unknown names are no error: they read as off and the change is refused. The next row shows
    // that letter case counts here too.
    QTest::newRow("no such variable") << "TST_EDITOR_NONE" << false << false;
    QTest::newRow("other case") << "tst_editor_flag" << false << false;
}

void TestEnvVarUi::booleanShortcuts()
{
    QFETCH(QString, name);
    QFETCH(bool, enabledBefore);
    QFETCH(bool, accepted);

    EnvVarStoreUi editor;
    EnvVar *envVar = variable(name);
    // The pointer is null in the rows with unknown names.
    optional<QString> const before = envVar ? envVar->stringValueOpt(ValueType::Env) : optional<QString>();
    QString const fileBefore = readTextFile(m_file);
    QCOMPARE(editor.isEnvVarEnabled(name), enabledBefore);
    // Asks for the opposite of the present state, so an accepted call has to change something and
    // a refused one would be seen.
    QCOMPARE(editor.setEnvVarEnabled(name, !enabledBefore), accepted);
    if (!accepted) {
        QCOMPARE(editor.isEnvVarEnabled(name), enabledBefore);
        if (envVar)
            QCOMPARE(envVar->stringValueOpt(ValueType::Env), before);
        return;
    }
    // At once in memory, past the pending changes; into the file at the next save.
    QCOMPARE(editor.isEnvVarEnabled(name), !enabledBefore);
    // Off is stored as 0 and not as unset. For the flag, which starts at 1, the variable holds 0
    // after the call.
    QCOMPARE(envVar->stringValueOpt(ValueType::Env),
        optional<QString>(!enabledBefore ? QStringLiteral("1") : QStringLiteral("0")));
    QVERIFY(!editor.modified());
    // Switching PAYMENT_SIMULATION off is accepted here although desktopPaymentCheck would refuse
    // it, because the check belongs to the save.
    QCOMPARE(readTextFile(m_file), fileBefore);
}

void TestEnvVarUi::saveWritesFile()
{
    EnvVarStoreUi editor;
    // An earlier failure's text goes with the next successful save.
    editor.setSaveError(QStringLiteral("File access error"));
    // Created after the error was set, so the single signal counted below is the one for clearing
    // it.
    QSignalSpy errorChanges(&editor, &EnvVarStoreUi::saveErrorChanged);
    QVERIFY(editor.envVarByName(QStringLiteral("TST_EDITOR_FLAG"))->setNewStringValueEnv(QStringLiteral("0")));
    editor.envVarByName(QStringLiteral("TST_EDITOR_TEXT"))->setNewStringValueEnvNone();
    QVERIFY(editor.envVarByName(QStringLiteral("TST_EDITOR_NUMBER"))->setNewStringValueEnv(QStringLiteral("-15")));
    // The value has an equals sign and spaces of its own and is written as it stands, without
    // quotes. The variable is hidden, yet it is saved like the visible ones.
    QVERIFY(editor.envVarByName(QStringLiteral("TST_EDITOR_HIDDEN"))->setNewStringValueEnv(QStringLiteral("a = b")));
    // Goes straight to the variable and is no pending edit, but the save below writes it along
    // with the others.
    QVERIFY(editor.setEnvVarEnabled(QStringLiteral("TST_EDITOR_SWITCH"), true));
    QSignalSpy pageChanges(&editor, &EnvVarStoreUi::modifiedChanged);

    QVERIFY(editor.saveChanges());
    QCOMPARE(editor.saveError(), QString());
    QCOMPARE(errorChanges.count(), 1);
    QVERIFY(!editor.modified());
    QVERIFY(pageChanges.count() > 0);
    for (EnvVarUi const *entry : editor.envVars())
        QVERIFY2(!entry->isModified(), qPrintable(entry->name()));

    QStringList const lines = fileLines(m_file);
    for (char const *line : { "PAYMENT_SIMULATION=1", "TST_EDITOR_FLAG=0", "TST_EDITOR_NUMBER=-15",
             "TST_EDITOR_HIDDEN=a = b", "TST_EDITOR_SWITCH=1" })
        QVERIFY2(lines.contains(QLatin1String(line)), qPrintable(lines.join(QLatin1Char('|'))));
    // An unset variable loses its line. A line with nothing after the equals sign would mean an
    // empty text instead.
    for (QString const &line : lines)
        QVERIFY2(!line.startsWith(QStringLiteral("TST_EDITOR_TEXT=")), qPrintable(line));
    QCOMPARE(variable(QStringLiteral("TST_EDITOR_NUMBER"))->stringValueOpt(ValueType::Env),
        optional<QString>(QStringLiteral("-15")));
    QVERIFY(!variable(QStringLiteral("TST_EDITOR_TEXT"))->stringValueOpt(ValueType::Env));

    // A save without edits succeeds and keeps the text empty, without a signal.
    QVERIFY(editor.saveChanges());
    QCOMPARE(errorChanges.count(), 1);
}

void TestEnvVarUi::failedSaveRestoresValues_data()
{
    QTest::addColumn<bool>("folderInPlace");
    QTest::addColumn<QString>("error");

    QTest::newRow("refused by the check") << false << kDesktopRefusal;
    // The check passes in this row and the writing itself fails, so the values have to come back
    // at this later stage as well.
    QTest::newRow("write fails") << true << "File access error";
}

void TestEnvVarUi::failedSaveRestoresValues()
{
    QFETCH(bool, folderInPlace);
    QFETCH(QString, error);

    // Taken before the file is removed. With a folder in its place there is no content to compare.
    QByteArray const fileBefore = folderInPlace ? QByteArray() : readTextFile(m_file).toUtf8();
    if (folderInPlace) {
        // Tests run as root: permission bits would not stop the write.
        QVERIFY(QFile::remove(m_file));
        // A folder with the file's name cannot be opened for writing, whoever runs the test.
        QVERIFY(QDir().mkpath(m_file));
    }
    EnvVarStoreUi editor;
    QSignalSpy errorChanges(&editor, &EnvVarStoreUi::saveErrorChanged);
    // Switching the payment simulation off on a desktop is what the check refuses.
    QVERIFY(editor.envVarByName(QStringLiteral("PAYMENT_SIMULATION"))
                ->setNewStringValueEnv(folderInPlace ? QStringLiteral("1") : QStringLiteral("0")));
    QVERIFY(editor.envVarByName(QStringLiteral("TST_EDITOR_FLAG"))->setNewStringValueEnv(QStringLiteral("0")));
    editor.envVarByName(QStringLiteral("TST_EDITOR_TEXT"))->setNewStringValueEnvNone();
    // Named by no line of the file.
    QVERIFY(editor.envVarByName(QStringLiteral("TST_EDITOR_NUMBER"))->setNewStringValueEnv(QStringLiteral("7")));
    QVERIFY(editor.modified());

    LogLineCatcher log;
    QVERIFY(!editor.saveChanges());
    // The reason reaches the page word for word, whether it comes from the check or from the
    // writing.
    QCOMPARE(editor.saveError(), error);
    QCOMPARE(errorChanges.count(), 1);
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Warning),
        QStringLiteral("bool ztgui::envvarui::EnvVarStoreUi::saveChanges() Saving the environment failed: \"%1\"")
            .arg(error)));
    // The edits are gone and the variables hold what they held before.
    QVERIFY(!editor.modified());
    // In the refused row the 0 had to be applied for the check to see it, so the 1 here shows that
    // the old value was put back.
    QCOMPARE(variable(QStringLiteral("PAYMENT_SIMULATION"))->stringValueOpt(ValueType::Env),
        optional<QString>(QStringLiteral("1")));
    QCOMPARE(variable(QStringLiteral("TST_EDITOR_FLAG"))->stringValueOpt(ValueType::Env),
        optional<QString>(QStringLiteral("1")));
    QCOMPARE(variable(QStringLiteral("TST_EDITOR_TEXT"))->stringValueOpt(ValueType::Env),
        optional<QString>(QStringLiteral("kept")));
    // Had no value before, so it has to be unset again and not merely empty. Restoring from the
    // lines of the file alone would miss it.
    QVERIFY(!variable(QStringLiteral("TST_EDITOR_NUMBER"))->stringValueOpt(ValueType::Env));
    QCOMPARE(editor.envVarByName(QStringLiteral("TST_EDITOR_TEXT"))->stringValueEnv(), QStringLiteral("kept"));
    // A failed save leaves what is on disk as it was: the folder stays, or the file keeps its
    // content byte for byte.
    if (folderInPlace)
        QVERIFY(QFileInfo(m_file).isDir());
    else
        QCOMPARE(readTextFile(m_file).toUtf8(), fileBefore);

    // The text stays through a discard and goes with the next successful save.
    editor.discardChanges();
    // Discarding concerns the edits. The error still describes the last save, so the page can go
    // on showing it.
    QCOMPARE(editor.saveError(), error);
    // Frees the path, otherwise the next save would fail for the same reason.
    if (folderInPlace)
        QVERIFY(QDir(m_file).removeRecursively());
    // Typed again because the failed save dropped it; without this the save would have no edit to
    // write.
    QVERIFY(editor.envVarByName(QStringLiteral("TST_EDITOR_NUMBER"))->setNewStringValueEnv(QStringLiteral("7")));
    QVERIFY(editor.saveChanges());
    QCOMPARE(editor.saveError(), QString());
    // One signal when the error appeared and one when it was cleared, none for the discard.
    QCOMPARE(errorChanges.count(), 2);
    QVERIFY(fileLines(m_file).contains(QStringLiteral("TST_EDITOR_NUMBER=7")));
}

void TestEnvVarUi::fromQml()
{
    // Has to come before the QML is compiled, as that imports com.zt and compares against the
    // EnvVarUi type values.
    GuiEnvironment::registerQmlTypes();
    // Declared before the engine and the page, so it is destroyed after them and the bindings do
    // not outlive the object they read.
    EnvVarStoreUi editor;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("envVarStoreUi"), &editor);
    // Starts collecting before the component is loaded, so warnings from compiling and from
    // creating the page are caught too.
    QmlWarningCollector warnings;
    QQmlComponent component(&engine);
    // The text comes from here and not from the address given at the end, which serves as its base
    // and as the name in messages. The functions return joined strings, so one comparison covers
    // many properties.
    component.setData(R"(
import QtQuick 2.0
import com.zt 1.0
QtObject {
    function typeName(entry) {
        if (entry.type === EnvVarUi.Boolean) return "Boolean"
        if (entry.type === EnvVarUi.String) return "String"
        if (entry.type === EnvVarUi.Integer) return "Integer"
        return "?"
    }
    function listing() {
        var lines = []
        for (var i = 0; i < envVarStoreUi.envVars.length; ++i) {
            var entry = envVarStoreUi.envVars[i]
            if (entry.name.indexOf("TST_EDITOR_") !== 0)
                continue
            lines.push([entry.name, typeName(entry), entry.visible, entry.editable, entry.stringValueDefine,
                        entry.stringValueEnv, entry.isModified, entry.newStringValueEnv].join(":"))
        }
        return lines.join("|")
    }
    function edit() {
        for (var i = 0; i < envVarStoreUi.envVars.length; ++i) {
            var entry = envVarStoreUi.envVars[i]
            if (entry.name === "TST_EDITOR_TEXT")
                return entry.setNewStringValueEnv("typed")
        }
        return false
    }
    function shortcuts() {
        return [envVarStoreUi.isEnvVarEnabled("TST_EDITOR_SWITCH"),
                envVarStoreUi.setEnvVarEnabled("TST_EDITOR_SWITCH", true),
                envVarStoreUi.isEnvVarEnabled("TST_EDITOR_SWITCH"),
                envVarStoreUi.setEnvVarEnabled("TST_EDITOR_TEXT", true),
                envVarStoreUi.setEnvVarEnabled("TST_EDITOR_LOCKED", true)].join(",")
    }
    function save() {
        return envVarStoreUi.modifiedVarsNeedRestart() ? false : envVarStoreUi.saveChanges()
    }
    property bool modified: envVarStoreUi.modified
    property string saveError: envVarStoreUi.saveError
}
)",
        QUrl(QStringLiteral("qrc:/editor.qml")));
    // Data given directly is compiled within the call, so the component is ready now or holds
    // errors. Creating it in the second case would give no object.
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    std::unique_ptr<QObject> page(component.create());
    QVERIFY(page);

    QVariant listing;
    // Functions written in QML without types return a QVariant. The call fails if another return
    // type is asked for.
    QVERIFY(QMetaObject::invokeMethod(page.get(), "listing", Q_RETURN_ARG(QVariant, listing)));
    // The fields are name, type, visible, editable, built-in value, environment value, modified
    // and new value. The number reads 42, then nothing: a built-in value but none from the
    // environment. The hidden variable is listed too, with false for visible.
    QCOMPARE(listing.toString(),
        QStringLiteral("TST_EDITOR_FLAG:Boolean:true:true::1:false:|"
                       "TST_EDITOR_HIDDEN:String:false:true:::false:|"
                       "TST_EDITOR_LOCKED:Boolean:true:false::1:false:|"
                       "TST_EDITOR_NUMBER:Integer:true:true:42::false:|"
                       "TST_EDITOR_SWITCH:Boolean:true:true::0:false:|"
                       "TST_EDITOR_TEXT:String:true:true::kept:false:"));

    QVariant edited;
    QVERIFY(QMetaObject::invokeMethod(page.get(), "edit", Q_RETURN_ARG(QVariant, edited)));
    QCOMPARE(edited.toBool(), true);
    // The page's property is bound to the editor's, so this value arrives only if the change
    // signal reached QML.
    QCOMPARE(page->property("modified").toBool(), true);
    QVERIFY(editor.envVarByName(QStringLiteral("TST_EDITOR_TEXT"))->isModified());

    // The boolean shortcuts as the pages call them.
    QVariant shortcuts;
    QVERIFY(QMetaObject::invokeMethod(page.get(), "shortcuts", Q_RETURN_ARG(QVariant, shortcuts)));
    // In the order of the calls: the switch is off, turning it on is accepted, it is now on, and
    // the text and the locked variable are refused.
    QCOMPARE(shortcuts.toString(), QStringLiteral("false,true,true,false,false"));
    QVERIFY(EnvVarStore::instance()->findEnvVar(QStringLiteral("TST_EDITOR_SWITCH"))->stringValueOpt(ValueType::Env)
        == optional<QString>(QStringLiteral("1")));

    QVariant saved;
    // save() gives false without saving when a changed variable needs a restart. The edited text
    // has no such flag, so the call goes on to saveChanges.
    QVERIFY(QMetaObject::invokeMethod(page.get(), "save", Q_RETURN_ARG(QVariant, saved)));
    QCOMPARE(saved.toBool(), true);
    QCOMPARE(page->property("modified").toBool(), false);
    QVERIFY(fileLines(m_file).contains(QStringLiteral("TST_EDITOR_TEXT=typed")));
    // The shortcut changed only the memory before; the same save writes it together with the typed
    // text.
    QVERIFY(fileLines(m_file).contains(QStringLiteral("TST_EDITOR_SWITCH=1")));
    // Checked last, so that the calls and the binding updates above are covered as well as the
    // loading.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestEnvVarUi)
#include "tst_envvarui.moc"
