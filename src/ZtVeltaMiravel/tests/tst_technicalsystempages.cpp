/*
 * Drives the technical menu's pages for date and time, display and disability mode inside a
 * running root window, and checks what a save or a discard leaves behind. A typical case sets the
 * configuration objects, opens a page by its menu action, changes rows by taps, list choices or
 * property writes, then saves and compares the toast, the database text and the objects in memory.
 * One root window, one temporary system root and one pages host are built once and shared by all
 * cases, so a case has to set the values it depends on before it opens its page. Between cases the
 * cleanup discards pending changes, returns to the menu's root and closes the dialogs.
 */
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "DisplayDisabledModes.h"
#include "ProgramModelSettings.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/PriceUIVisibilitySettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "daylightsaving/DSTGeneralSettings.h"
#include "daylightsaving/SummerTimeGeneral.h"
#include "envvar/EnvVars.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "media/PlaylistSettings.h"
#include "media/VideoPlaylist.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "payment/Payment.h"
#include "reboot/RebootManager.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Object names by which the two shared dialogs are found in the root window; choose() works the
// list dialog, and cleanup() closes both after each case.
QString const ListDialog = QStringLiteral("globalStringListDialog");
QString const ConfirmDialog = QStringLiteral("globalConfirmDialog");

QQuickItem *row(QQuickItem *body, char const *name) { return TechnicalPagesHost::row(body, name); }

bool shown(QQuickItem *body, char const *name) { return RootWindowFixture::isShown(row(body, name)); }

// The ten rule pickers of the daylight-saving page, begin then end, each week, day, month, hour, minute.
QList<char const *> const RulePickers { "beginWeek", "beginDay", "beginMonth", "beginHour", "beginMinute", "endWeek",
    "endDay", "endMonth", "endHour", "endMinute" };

// Reads the pickers in the order of RulePickers, so the result can be compared directly with a
// preset() list. A picker the page lacks gives -2 instead of a null dereference, and the
// comparison then shows which position is missing.
QList<int> ruleValues(QQuickItem *body)
{
    QList<int> values;
    for (char const *name : RulePickers)
        values.append(row(body, name) ? row(body, name)->property("value").toInt() : -2);
    return values;
}

// A preset's values: begin and end as week, day, month, hour, with minutes 0.
QList<int> preset(
    int beginWeek, int beginDay, int beginMonth, int beginHour, int endWeek, int endDay, int endMonth, int endHour)
{
    // The zeros at positions 4 and 9 are the begin and end minutes. That puts the begin hour at
    // index 3 and the end hour at index 8, the index zonePresets() uses.
    return { beginWeek, beginDay, beginMonth, beginHour, 0, endWeek, endDay, endMonth, endHour, 0 };
}

// The time-zone files the recording runner lists and the system root holds.
QStringList const Zones { QStringLiteral("Europe/Paris"), QStringLiteral("Europe/Rome"), QStringLiteral("UTC") };

} // namespace

// The System pages of date and time, display and disability mode in the program's root window, over the NewFenzo
// definition and the module's default one; the operating system's clock commands go to a recording runner over a
// temporary system root, and what the pages store is read back from the configuration group file.
class TestTechnicalSystemPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase and cleanupTestCase once, and init and cleanup around each test
    // function and each of its data rows. A slot ending in _data only fills the table for the slot
    // of the same name.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // The cases run in the order of declaration over the same configuration and database, so
    // values saved by one are still there for the next.
    void ntpRows();
    void zonePresets_data();
    void zonePresets();
    void ruleChanges_data();
    void ruleChanges();
    void timeZoneOffset_data();
    void timeZoneOffset();
    void clockCommands_data();
    void clockCommands();

    void displayStorage();
    void playlistFlagMoves_data();
    void playlistFlagMoves();
    void backlightSwitchesTheDoorLight_data();
    void backlightSwitchesTheDoorLight();
    void footerLogo();
    void displayDiscard();

    void disabilityPage();
    void disabilityDiscard();

    void rebootAfterZoneChange();

private:
    // Looked up through the environment on each call instead of being kept, so it can only be used
    // once initTestCase() has created m_root.
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    GeneralSettings *general() const { return configuration()->generalSettings(); }
    // Opens the page at the host's width, as the frame's page area gives it.
    QQuickItem *open(int action);
    QString toast() const { return m_pages->toast(); }
    // Gives the query's result as text, which is why the cases compare numbers and flags as
    // strings such as "1" or "255".
    QString stored(QString const &sql) { return m_pages->stored(sql); }
    // The JSON document a configuration's module keeps in the settings table.
    QJsonObject storedModule(QString const &module);
    // The result is null when no object has that name; cleanup() and choose() check for this
    // before they use it.
    QObject *dialog(QString const &name) const { return m_root->find(name); }
    // Opens a combo box's list in the root window's list dialog and taps the entry.
    bool choose(QQuickItem *combo, int index);
    // Saves the page and gives the toast it showed.
    QString saveAndToast(QQuickItem *body);
    // Calls the page's own discard by name through the meta-object system, so the page has to keep
    // a callable method of that name.
    void discard(QQuickItem *body) { QMetaObject::invokeMethod(body, "discard"); }
    // A tap on the check box of a row.
    bool tap(QQuickItem *body, char const *name)
    {
        return m_root->click(RootWindowFixture::itemIn(row(body, name), QStringLiteral("rowCheckBox")));
    }

    // cleanupTestCase() resets these three by hand: pages, root window, system root. Left to the
    // destructor, the reverse order of declaration would destroy the system root before the root
    // window.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Database ids of the two playlists made in initTestCase(): the morning list at index 0, the
    // evening list at index 1.
    QList<int> m_playlists;
};

void TestTechnicalSystemPages::initTestCase()
{
    // The root window comes first because configuration() and general() reach their objects
    // through it.
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    general()->setUserAccessManagementEnabled(false);
    // The operating system: its zones, the current one and their files; the clock commands are recorded.
    m_system = std::make_unique<SystemRootFixture>();
    // The fake command prints one zone per line with a closing newline. The page's zone list is
    // later compared with Zones, so the order here is the order expected there.
    m_system->setOutput(QStringLiteral("timedatectl list-timezones"), Zones.join(QLatin1Char('\n')).toUtf8() + "\n");
    // The starting zone. Cases that change the zone write this file again first, since the action
    // set below overwrites it.
    QVERIFY(m_system->write(QStringLiteral("/etc/timezone"), "Europe/Rome\n"));
    // Each listed zone gets a file under the temporary root, holding just the opening marker of
    // the time-zone file format.
    for (QString const &zone : Zones)
        QVERIFY(m_system->write(QStringLiteral("/usr/share/zoneinfo/") + zone, "TZif2"));
    // The zone given to timedatectl becomes the system's.
    SystemRootFixture *system = m_system.get();
    // Acts on set-timezone alone; other timedatectl calls, such as the listing, pass through
    // without effect. With "set-timezone Europe/Paris" argument 1 goes to /etc/timezone, which
    // lets clockCommands() see the new zone as current after the save. The captured pointer is the
    // fixture that holds this action, so it doesn't outlive its target.
    m_system->setAction(QStringLiteral("timedatectl"), [system](WindowsTools::Invocation const &call) {
        if (call.arguments.value(0) == QLatin1String("set-timezone"))
            system->write(QStringLiteral("/etc/timezone"), call.arguments.value(1).toUtf8() + "\n");
    });
    // Set before the pages are loaded; ntpRows() relies on it, as the NTP rows belong to a system
    // with the time-date control.
    m_root->settings()->setHasTimeDateCtl(true);

    // Two playlists the playlist rows offer.
    for (QString const name : { "Morning list", "Evening list" }) {
        // The id is read from the same object after the save. A failed save stops the set-up here,
        // so m_playlists never holds an id from an unsaved playlist.
        VideoPlaylist playlist;
        playlist.setName(name);
        QVERIFY(configuration()->savePlaylist(&playlist));
        m_playlists.append(playlist.dbId());
    }
    // The playlists were saved from local objects, so the configuration reads its list again
    // before the playlist settings are initialised from it.
    QVERIFY(configuration()->reloadPlaylists());
    general()->playlistSettings()->init();

    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // Warnings from the start or the first load fail the set-up here, before they could be blamed
    // on the first case by the same check in cleanup().
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalSystemPages::cleanupTestCase()
{
    // The pages host was built on a reference to the root window, so it has to go first. The
    // system root goes last and is still there while the window shuts down.
    m_pages.reset();
    m_root.reset();
    m_system.reset();
}

void TestTechnicalSystemPages::init()
{
    // The login is repeated for every case and data row. A case that loads another menu definition
    // has to log in again itself, because this call then lies before the load.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // Drops the commands recorded by earlier cases, so that a list compared in a case holds only
    // its own.
    m_system->clearCalls();
}

void TestTechnicalSystemPages::cleanup()
{
    // Leaving the page hides it: the next case shows it afresh. A case that failed half-way leaves it modified.
    MenuItem *current = m_pages->tree()->currentItem();
    // No current menu item means no page is open, and the null body skips the discard.
    QQuickItem *body = current ? m_pages->body(current->action()) : nullptr;
    // The discard comes before leaving the page, while it is still the current one; otherwise the
    // unsaved values of a failed case could reach the next.
    if (body && body->property("modified").toBool())
        discard(body);
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    // Lets the events queued by the page change run before the dialogs are closed and the warnings
    // are read.
    RootWindowFixture::processEvents();
    // This also closes the reboot confirmation, which the zone row of clockCommands() leaves open
    // on purpose.
    for (QString const &name : { ListDialog, ConfirmDialog }) {
        if (QObject *shownDialog = dialog(name))
            QMetaObject::invokeMethod(shownDialog, "close");
    }
    // Every case is held to a run without warnings, even when its own checks passed.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

QQuickItem *TestTechnicalSystemPages::open(int action) { return m_pages->open(action); }

QJsonObject TestTechnicalSystemPages::storedModule(QString const &module)
{
    // The first percent sign stays as the SQL wildcard and only "%1" is replaced, so
    // "dstGeneralSettings" becomes LIKE '%dstGeneralSettings' and matches any module name ending
    // that way. The second arg() then fills %2 with the configuration's id.
    QString const data = stored(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module LIKE '%%1' "
                                               "AND id_configuration = %2;")
                                    .arg(module)
                                    .arg(configuration()->id()));
    // Text that is no JSON object, an empty one included, gives an empty object. Callers therefore
    // read keys with a default that can't be a real value.
    return QJsonDocument::fromJson(data.toUtf8()).object();
}

// The index is the position in the opened list, not the value behind it. False means that the
// dialog is missing, did not open, never made the entry, did not take the tap or did not close,
// with up to five seconds for each wait.
bool TestTechnicalSystemPages::choose(QQuickItem *combo, int index)
{
    QObject *list = dialog(ListDialog);
    QQuickItem *area = RootWindowFixture::itemIn(combo, QStringLiteral("comboArea"));
    // A row the page does not show is opened as its tap would.
    if (!RootWindowFixture::isShown(area) || !m_root->click(area))
        RootWindowFixture::call(combo, "open");
    // The null check has to come first, because the waiting function reads a property of the
    // dialog.
    if (!list || !QTest::qWaitFor([list] { return list->property("visible").toBool(); }, 5000))
        return false;
    // The dialog can be visible before its entries exist, so the entry is looked up again until it
    // is found. The lambda assigns through the reference, and its result doubles as the condition.
    QQuickItem *entry = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (entry = RootWindowFixture::itemIn(list, QStringLiteral("listEntry%1").arg(index))); }, 5000))
        return false;
    // Waiting for the list to close matters to the next call: a list still open from this choice
    // would pass that call's visibility check before its own entries were there.
    return m_root->click(entry) && QTest::qWaitFor([list] { return !list->property("visible").toBool(); }, 5000);
}

// The spy is set up before the save, so a toast raised while the save is still running counts too.
// With no toast in five seconds the result is an empty string, which fails the caller's
// comparison.
QString TestTechnicalSystemPages::saveAndToast(QQuickItem *body)
{
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    TechnicalPagesHost::save(body);
    if (!QTest::qWaitFor([&toasts] { return !toasts.isEmpty(); }, 5000))
        return QString();
    return toast();
}

// NTP where the system has the time-date control: its zone row lists the system's zones at the current one and
// stands in place of the hand-set date, time, offset and summer time; checking it unchecks summer time.
void TestTechnicalSystemPages::ntpRows()
{
    // Set before open(), since the page takes its initial values from the configuration when it is
    // shown.
    general()->setNtpEnabled(true);
    general()->setAutomaticSummerTime(false);
    QQuickItem *page = open(MenuItem::ActionSetDataTime);
    QVERIFY(page);
    QVERIFY(shown(page, "ntpActive"));
    QVERIFY(row(page, "ntpActive")->property("checked").toBool());
    QVERIFY(shown(page, "ntpTimezone"));
    QCOMPARE(row(page, "ntpTimezone")->property("model").toStringList(), Zones);
    QCOMPARE(row(page, "ntpTimezone")->property("currentValue").toString(), QStringLiteral("Europe/Rome"));
    // The zones come from the system's command, through the recording runner.
    QStringList const listed = m_system->commandLines();
    QVERIFY(!listed.isEmpty());
    // The number of listing commands equals the number of all commands only if nothing else ran.
    // Two listings give 2 and 2; a set-ntp among them would give 2 and 3.
    QCOMPARE(listed.count(QStringLiteral("timedatectl list-timezones")), listed.size());
    for (char const *name : { "dateRow", "timeRow", "timeZone", "summerTime", "dstZone", "dstRules" })
        QVERIFY2(!shown(page, name), name);
    // Filling the rows on opening must not count as a change by the user.
    QVERIFY(!page->property("modified").toBool());

    // Unchecked: the hand-set rows.
    QVERIFY(tap(page, "ntpActive"));
    QVERIFY(!row(page, "ntpActive")->property("checked").toBool());
    QVERIFY(page->property("modified").toBool());
    QVERIFY(!shown(page, "ntpTimezone"));
    for (char const *name : { "dateRow", "timeRow", "timeZone", "summerTime" })
        QVERIFY2(shown(page, name), name);
    // The rule pickers still wait for summer time, which was set off at the start and is switched
    // on by the next tap.
    QVERIFY(!shown(page, "dstRules"));
    QVERIFY(tap(page, "summerTime"));
    QVERIFY(row(page, "summerTime")->property("checked").toBool());
    QVERIFY(shown(page, "dstZone"));
    QVERIFY(shown(page, "dstRules"));
    // Summer time is on at this point, so switching NTP back on has something to clear.
    QVERIFY(tap(page, "ntpActive"));
    QVERIFY(row(page, "ntpActive")->property("checked").toBool());
    QVERIFY(!row(page, "summerTime")->property("checked").toBool());
    QVERIFY(!shown(page, "dstRules"));
    // Back as stored.
    QVERIFY(tap(page, "ntpActive"));
    // The tap just before left NTP unchecked again, so the discard has a visible change to undo.
    discard(page);
    QVERIFY(row(page, "ntpActive")->property("checked").toBool());
    QVERIFY(!page->property("modified").toBool());
}

// Each row gives the zone's number, which is also its position in the zone list, and the ten
// values expected in the pickers.
void TestTechnicalSystemPages::zonePresets_data()
{
    using S = SummerTimeGeneral;
    QTest::addColumn<int>("zone");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("North America") << int(DSTGeneralSettings::NorthAmerica)
                                   << preset(S::Second, S::Sunday, S::March, 2, S::First, S::Sunday, S::November, 3);
    // The three European rows describe the same moment, 01:00 UTC, in local time. At GMT it begins
    // at 1 and ends at 2, the end being read on the summer clock; GMT+1 gives 2 and 3, GMT+2 gives
    // 3 and 4.
    QTest::newRow("Europe GMT") << int(DSTGeneralSettings::EuropeGMT)
                                << preset(S::Last, S::Sunday, S::March, 1, S::Last, S::Sunday, S::October, 2);
    QTest::newRow("Europe GMT+1") << int(DSTGeneralSettings::EuropeGMT_1)
                                  << preset(S::Last, S::Sunday, S::March, 2, S::Last, S::Sunday, S::October, 3);
    QTest::newRow("Europe GMT+2") << int(DSTGeneralSettings::EuropeGMT_2)
                                  << preset(S::Last, S::Sunday, S::March, 3, S::Last, S::Sunday, S::October, 4);
    // The southern summer runs over the turn of the year, so the begin month comes after the end
    // month. That is a valid rule and has to be saved like the others.
    QTest::newRow("Australia") << int(DSTGeneralSettings::Australia)
                               << preset(S::First, S::Sunday, S::October, 2, S::First, S::Sunday, S::April, 3);
    // The empty preset: no week, day or month, and hours of 0. It can be chosen but not saved
    // while summer time is on.
    QTest::newRow("no zone") << int(DSTGeneralSettings::NoZone)
                             << preset(S::NoWeek, S::NoDay, S::NoMonth, 0, S::NoWeek, S::NoDay, S::NoMonth, 0);
}

// A zone chosen in the list sets the ten rule values of its preset; a complete preset is stored with the zone, the
// empty one is refused.
void TestTechnicalSystemPages::zonePresets()
{
    QFETCH(int, zone);
    QFETCH(QList<int>, values);
    // NTP hides the summer-time rows, so it is off here, and summer time is on so that the zone
    // and its rules are shown and checked.
    general()->setNtpEnabled(false);
    general()->setAutomaticSummerTime(true);
    QQuickItem *page = open(MenuItem::ActionSetDataTime);
    QVERIFY(page);
    // Another zone first, so that the choice is a change.
    QVERIFY(choose(row(page, "dstZone"),
        zone == DSTGeneralSettings::Australia ? DSTGeneralSettings::NorthAmerica : DSTGeneralSettings::Australia));
    // The detour goes over Australia, or over North America when Australia itself is the row under
    // test, so this choice always differs from the one before it.
    QVERIFY(choose(row(page, "dstZone"), zone));
    QCOMPARE(row(page, "dstZone")->property("currentValue").toString(),
        DSTGeneralSettings::timeZoneStringFromInt(DSTGeneralSettings::TimeZone(zone)));
    QCOMPARE(ruleValues(page), values);
    // What the pickers show: the names of the lists, "---" for none.
    QString const week
        = RootWindowFixture::itemIn(row(page, "beginWeek"), QStringLiteral("comboText"))->property("text").toString();
    QCOMPARE(week,
        zone == DSTGeneralSettings::NoZone ? QStringLiteral("---")
                                           : SummerTimeGeneral::weekStringFromInt(values.at(0)));
    // Index 8 is the end hour. Hours appear without a leading zero, so Europe GMT+1 shows "3" and
    // the empty preset "0".
    QCOMPARE(RootWindowFixture::itemIn(row(page, "endHour"), QStringLiteral("comboText"))->property("text").toString(),
        QString::number(values.at(8)));

    // Taken after the choices but before the save, so the refused case can prove that the stored
    // document didn't change.
    QJsonObject const before = storedModule(QStringLiteral("dstGeneralSettings"));
    if (zone == DSTGeneralSettings::NoZone) {
        QCOMPARE(saveAndToast(page), QStringLiteral("Value not correct"));
        QCOMPARE(storedModule(QStringLiteral("dstGeneralSettings")), before);
        // A refused save keeps the page modified: the entered values are still pending until they
        // are corrected or discarded.
        QVERIFY(page->property("modified").toBool());
        discard(page);
        return;
    }
    QCOMPARE(saveAndToast(page), QStringLiteral("Save successful"));
    QJsonObject const module = storedModule(QStringLiteral("dstGeneralSettings"));
    QCOMPARE(module.value(QStringLiteral("dstZone")).toInt(), zone);
    // The keys follow the order of RulePickers, so the values read below line up with the preset
    // one by one.
    QStringList const keys { "dstStartWeek", "dstStartDay", "dstStartMonth", "dstStartHour", "dstStartMinute",
        "dstEndWeek", "dstEndDay", "dstEndMonth", "dstEndHour", "dstEndMinute" };
    QList<int> read;
    // The default of -9 tells a missing key from a stored 0, which the minutes and the empty hours
    // really use.
    for (QString const &key : keys)
        read.append(module.value(key).toInt(-9));
    QCOMPARE(read, values);
    // The object in memory has to agree with the stored document, since the running program reads
    // the zone from there.
    QCOMPARE(int(configuration()->dstGeneralSettings()->timeZone()), zone);
    QVERIFY(!page->property("modified").toBool());
}

// The entry serves both as the list position to tap and as the value expected in the picker and in
// the database, so the rows use entries for which the two are equal.
void TestTechnicalSystemPages::ruleChanges_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("summerOff");
    QTest::addColumn<QString>("toast");
    QTest::newRow("hand-made hour") << "beginHour" << 5 << false << "Save successful";
    QTest::newRow("hand-made week") << "endWeek" << int(SummerTimeGeneral::Third) << false << "Save successful";
    // The case starts from the Europe GMT+1 preset, which begins in March. Moving the end from
    // October to March makes both months equal, and the rules are refused.
    QTest::newRow("same months") << "endMonth" << int(SummerTimeGeneral::March) << false << "Value not correct";
    // The same equal months are accepted once summer time is off, because the rules are then not
    // checked.
    QTest::newRow("same months, summer time off")
        << "endMonth" << int(SummerTimeGeneral::March) << true << "Save successful";
}

// A hand-made change of a rule leaves the preset for no zone; the rules are checked only with summer time on.
void TestTechnicalSystemPages::ruleChanges()
{
    QFETCH(QString, picker);
    QFETCH(int, entry);
    QFETCH(bool, summerOff);
    QFETCH(QString, toast);
    general()->setNtpEnabled(false);
    general()->setAutomaticSummerTime(true);
    QQuickItem *page = open(MenuItem::ActionSetDataTime);
    QVERIFY(page);
    // Starts from a full preset, so that the single change that follows is the only reason for the
    // zone to fall back to none.
    QVERIFY(choose(row(page, "dstZone"), DSTGeneralSettings::EuropeGMT_1));
    QVERIFY(choose(row(page, qPrintable(picker)), entry));
    QCOMPARE(row(page, qPrintable(picker))->property("value").toInt(), entry);
    QCOMPARE(row(page, "dstZone")->property("currentIndex").toInt(), int(DSTGeneralSettings::NoZone));
    QCOMPARE(row(page, "dstZone")->property("currentValue").toString(), DSTGeneralSettings::readNoZone());
    // Summer time is switched off only after the rule was changed, so the equal months are already
    // in place when the save runs.
    if (summerOff)
        QVERIFY(tap(page, "summerTime"));
    QJsonObject const before = storedModule(QStringLiteral("dstGeneralSettings"));
    QCOMPARE(saveAndToast(page), toast);
    if (toast != QLatin1String("Save successful")) {
        QCOMPARE(storedModule(QStringLiteral("dstGeneralSettings")), before);
        discard(page);
        return;
    }
    QJsonObject const module = storedModule(QStringLiteral("dstGeneralSettings"));
    QCOMPARE(module.value(QStringLiteral("dstZone")).toInt(), int(DSTGeneralSettings::NoZone));
    // Finds the picker's position in order to reach the key at the same position: "beginHour" is
    // at 3 and gives "dstStartHour", "endWeek" is at 5 and gives "dstEndWeek".
    int index = 0;
    while (index < RulePickers.size() && picker != QLatin1String(RulePickers.at(index)))
        ++index;
    // A name not in the list would leave the index at 10, one past the last key, so the case stops
    // before the lookup.
    QVERIFY(index < RulePickers.size());
    QStringList const keys { "dstStartWeek", "dstStartDay", "dstStartMonth", "dstStartHour", "dstStartMinute",
        "dstEndWeek", "dstEndDay", "dstEndMonth", "dstEndHour", "dstEndMinute" };
    QCOMPARE(module.value(keys.at(index)).toInt(-9), entry);
    // The summer-time switch is a column of the general settings, while the rules live in the JSON
    // document, so a save has to reach both places.
    QCOMPARE(stored(QStringLiteral("SELECT automaticSummerTime FROM General_Settings WHERE id_settings = %1;")
                        .arg(general()->id())),
        summerOff ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(general()->automaticSummerTime(), !summerOff);
}

void TestTechnicalSystemPages::timeZoneOffset_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("offset");
    QTest::newRow("east") << "GMT+2" << 2;
    QTest::newRow("west") << "GMT-5" << -5;
    // A name with no number after "GMT" stands for offset 0.
    QTest::newRow("Greenwich") << "GMT" << 0;
}

// The hand-set zone is the number after "GMT", stored in the configuration and shown again as its name.
void TestTechnicalSystemPages::timeZoneOffset()
{
    QFETCH(QString, zone);
    QFETCH(int, offset);
    general()->setNtpEnabled(false);
    general()->setAutomaticSummerTime(false);
    // Starts from an offset other than the one under test, so that the choice is a real change.
    // The rows at hand all start at 3; a row for 3 itself would start at 4.
    configuration()->setTimeZoneOffset(offset == 3 ? 4 : 3);
    QQuickItem *page = open(MenuItem::ActionSetDataTime);
    QVERIFY(page);
    QCOMPARE(
        row(page, "timeZone")->property("currentValue").toString(), QStringLiteral("GMT+%1").arg(offset == 3 ? 4 : 3));
    // The list shows the names in the order of allTimeZones(), so the position there is the entry
    // to tap. An unknown name gives -1 and stops the case.
    int const index = Configuration::allTimeZones().indexOf(zone);
    QVERIFY(index >= 0);
    QVERIFY(choose(row(page, "timeZone"), index));
    QCOMPARE(saveAndToast(page), QStringLiteral("Save successful"));
    QCOMPARE(configuration()->timeZoneOffset(), offset);
    // The default of -99 lies outside the offsets, whereas 0 or -5 would be mistaken for a stored
    // value.
    QCOMPARE(
        storedModule(QStringLiteral("timeZoneSettings")).value(QStringLiteral("timeZoneOffset")).toInt(-99), offset);
    // Runs the page's show step again without leaving it, so the name compared next has made the
    // way through the stored offset and isn't just the earlier choice.
    QMetaObject::invokeMethod(page, "pageShown");
    QCOMPARE(row(page, "timeZone")->property("currentValue").toString(), zone);
    QVERIFY(!page->property("modified").toBool());
}

// The ntp column is the state expected after the save, change names what the case touches, and
// board selects the platform during the save. Placeholders in the commands are filled in by the
// case, as they depend on the current date and time.
void TestTechnicalSystemPages::clockCommands_data()
{
    QTest::addColumn<bool>("ntp");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("board");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<bool>("reboot");
    QTest::newRow("NTP, zone changed") << true << "zone" << true
                                       << QStringList { "timedatectl set-ntp 1",
                                              "timedatectl set-timezone Europe/Paris" }
                                       << true;
    QTest::newRow("NTP switched on") << true << "ntp" << true << QStringList { "timedatectl set-ntp 1" } << false;
    // NTP goes off before the clock is set, since timedatectl refuses set-time while automatic
    // synchronisation is active. The order of the list is part of the check.
    QTest::newRow("date by hand") << false << "date" << true
                                  << QStringList { "timedatectl set-ntp 0", "timedatectl set-time %1",
                                         "timedatectl set-time %2:%3:00" }
                                  << false;
    QTest::newRow("date by hand, desktop") << false << "date" << false << QStringList() << false;
}

// The save sets the machine's clock: with NTP the zone when it changed, by hand the date and time; the board runs
// the commands, the desktop none; only a zone change asks for the reboot.
void TestTechnicalSystemPages::clockCommands()
{
    QFETCH(bool, ntp);
    QFETCH(QString, change);
    QFETCH(bool, board);
    QFETCH(QStringList, commands);
    QFETCH(bool, reboot);
    // An earlier row may have moved the system to Europe/Paris, and choosing Paris again would
    // then be no change.
    QVERIFY(m_system->write(QStringLiteral("/etc/timezone"), "Europe/Rome\n"));
    // The stored state before the change. For "NTP switched on" it has to be off although the row
    // expects NTP at the end: true and "zone" give on, true and "ntp" give off, false gives off.
    general()->setNtpEnabled(ntp && change != QLatin1String("ntp"));
    general()->setAutomaticSummerTime(false);
    // Written to the database as well, so that the stored value and the one in memory start out
    // equal.
    QVERIFY(configuration()->saveGeneralSettings());
    QQuickItem *page = open(MenuItem::ActionSetDataTime);
    QVERIFY(page);
    if (change == QLatin1String("zone"))
        QVERIFY(choose(row(page, "ntpTimezone"), Zones.indexOf(QStringLiteral("Europe/Paris"))));
    if (change == QLatin1String("ntp"))
        QVERIFY(tap(page, "ntpActive"));
    QQuickItem *time = row(page, "time");
    if (change == QLatin1String("date")) {
        // The next day, at the time shown.
        QDate const tomorrow = QDate::currentDate().addDays(1);
        QQuickItem *date = row(page, "date");
        // The day is set first because at a month's end it becomes 1, which is valid in every
        // month. From 31 January the row passes through 1 January and not through a 31 February.
        date->setProperty("day", tomorrow.day());
        date->setProperty("month", tomorrow.month());
        date->setProperty("year", tomorrow.year());
        // The desktop row expects an empty list, so indexing it would run out of range.
        if (board) {
            commands[1] = commands.at(1).arg(tomorrow.toString(Qt::ISODate));
            // arg() replaces the lowest remaining marker, so %2 takes the hour and %3 the minute.
            // Both are padded to two digits: 9 and 5 give "09:05:00".
            commands[2] = commands.at(2)
                              .arg(time->property("hour").toInt(), 2, 10, QLatin1Char('0'))
                              .arg(time->property("minute").toInt(), 2, 10, QLatin1Char('0'));
        }
    }
    QVERIFY(page->property("modified").toBool());
    // Opening the page and choosing a zone may already have run commands; from here on only those
    // of the save are recorded.
    m_system->clearCalls();
    m_root->clearLogs();
    m_root->environment()->setPlatform(
        board ? HardwareEnvironment::PlatformBoard : HardwareEnvironment::PlatformDesktop);
    QString const shownToast = saveAndToast(page);
    // The platform goes back to desktop before the first check after the save. A failed check
    // returns from the function at once and would otherwise leave the board platform set for the
    // following cases.
    m_root->environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
    QCOMPARE(shownToast, QStringLiteral("Save successful"));
    QStringList recorded = m_system->commandLines();
    // Listing the zones changes nothing and may happen any number of times, so it is left out; the
    // remaining commands have to match in number and order.
    recorded.removeAll(QStringLiteral("timedatectl list-timezones"));
    QCOMPARE(recorded, commands);
    if (!board) {
        // On the desktop the save still succeeds, and the refusal to set the clock shows up only
        // as a warning in the log.
        QString const refusal = m_root->logs(LogLevel::Warning).join(QLatin1Char('\n'));
        QVERIFY2(refusal.contains(QLatin1String("Implemented only for the board")), qPrintable(refusal));
    }
    QCOMPARE(general()->isNtpEnabled(), ntp ? 1 : 0);
    QCOMPARE(
        stored(QStringLiteral("SELECT ntp_enabled FROM General_Settings WHERE id_settings = %1;").arg(general()->id())),
        QString::number(ntp ? 1 : 0));
    QObject *confirm = dialog(ConfirmDialog);
    // Compared in both directions: the dialog has to be open after a zone change and closed after
    // any other.
    QCOMPARE(confirm->property("visible").toBool(), reboot);
    if (reboot) {
        QCOMPARE(confirm->property("title").toString(), QStringLiteral("Need to reboot"));
        QCOMPARE(confirm->property("text").toString(), QStringLiteral("System will reboot now to apply made changes."));
        // The dialog offers no way to cancel, so after a zone change the reboot can only be
        // confirmed.
        QVERIFY(!confirm->property("showCancelButton").toBool());
        // The system took the zone: the row shows it as the current one.
        QCOMPARE(row(page, "ntpTimezone")->property("currentValue").toString(), QStringLiteral("Europe/Paris"));
    }
    QVERIFY(!page->property("modified").toBool());
}

// Every row of the display page, changed and saved at once: each value is stored where it belongs, read back by the
// judge, and shown again as the row's initial value.
void TestTechnicalSystemPages::displayStorage()
{
    // One line per row of the page: how to change it, the value to give it and the query that
    // reads it back. A new row of the page can be covered by adding a line, as long as its
    // starting value below differs.
    struct Row
    {
        char const *name;
        // "checked", "value", or "choice" (the entry chosen in the list dialog).
        char const *property;
        // 1 or 0 for a check box, the number itself for a value row, the list position for a
        // choice.
        int value;
        // {general}, {machine} and {payment} stand for the ids of the settings rows.
        char const *sql;
        // The text the query gives after the save, which for a shared column isn't the row's own
        // value.
        char const *expected;
    };
    // Used by four rows that write into one number. With cashless1 off the sum is 1 + 2 + 8 = 11,
    // and each of the four expects the whole sum, because all rows are changed before the single
    // save.
    char const *const prices = "SELECT price_ui_visibility FROM General_Settings WHERE id_settings = {general};";
    QList<Row> const rows {
        { "backlight", "value", 70, "SELECT backlight FROM Machine_Settings WHERE id_machine_settings = {machine};",
            "70" },
        { "contrast", "value", 35, "SELECT contrast FROM Machine_Settings WHERE id_machine_settings = {machine};",
            "35" },
        { "showCountersPowerOn", "checked", 1,
            "SELECT show_counters_power_on FROM General_Settings WHERE id_settings = {general};", "1" },
        { "showBeveragesPrice", "checked", 1,
            "SELECT show_beverages_price FROM General_Settings WHERE id_settings = {general};", "1" },
        { "showTime", "checked", 1, "SELECT show_time FROM General_Settings WHERE id_settings = {general};", "1" },
        { "screenSaverEnable", "checked", 1, "SELECT enableScreenSaver FROM ScreenSaver WHERE id_settings = {general};",
            "1" },
        { "screenSaverDelay", "value", 17, "SELECT timeScreenSaver FROM ScreenSaver WHERE id_settings = {general};",
            "17" },
        { "showNutritionalInfo", "checked", 1,
            "SELECT show_nutritional_info FROM General_Settings WHERE id_settings = {general};", "1" },
        { "showRecipeNutritionalInfo", "checked", 1,
            "SELECT show_recipe_nutritional_info FROM General_Settings WHERE id_settings = {general};", "1" },
        { "showFooterLogo", "checked", 1,
            "SELECT show_tossani_footer_logo FROM General_Settings WHERE id_settings = {general};", "1" },
        // The four flags share one column: selection 1, coin 2, cashless1 4, cashless2 8.
        { "selectPricesOnUI", "checked", 1, prices, "11" },
        { "showCoinOnUI", "checked", 1, prices, "11" },
        { "showCashless1OnUI", "checked", 0, prices, "11" },
        { "showCashless2OnUI", "checked", 1, prices, "11" },
        { "cashless1PriceList", "choice", 2,
            "SELECT cashless_default_price_list FROM Payment_Settings WHERE id_payment_settings = {payment};", "2" },
        { "cashless2PriceList", "choice", 3,
            "SELECT cashless2_default_price_list FROM Payment_Settings WHERE id_payment_settings = {payment};", "3" },
        { "cashlessUpdatePriceList", "checked", 0,
            "SELECT cashless_update_price_list FROM Payment_Settings WHERE id_payment_settings = {payment};", "0" },
        { "productNameMode", "choice", int(GeneralSettings::TranslatedName),
            "SELECT product_name_mode FROM General_Settings WHERE id_settings = {general};", "1" },
        { "exitMenuTimeout", "value", 255,
            "SELECT exit_menu_timer_timeout FROM General_Settings WHERE id_settings = {general};", "255" },
        { "tossaniFiltersButton", "checked", 1,
            "SELECT tossani_filters_button_displayed FROM General_Settings WHERE id_settings = {general};", "1" },
    };
    // Every value other than the one the row gets.
    GeneralSettings *settings = general();
    // The setters share one signature, which lets the braces form a list of member pointers and
    // the loop call each on the same object. A setter with another parameter type or with
    // overloads would not fit in this list.
    for (auto set : { &GeneralSettings::setShowCountersPowerOn, &GeneralSettings::setShowBeveragesPrice,
             &GeneralSettings::setShowTime, &GeneralSettings::setShowNutritionalInfo,
             &GeneralSettings::setShowRecipeNutritionalInfo, &GeneralSettings::setShowTossaniFooterLogo,
             &GeneralSettings::setTossaniFiltersButtonDisplayed })
        (settings->*set)(false);
    settings->screenSaverSettings()->setEnable(false);
    settings->screenSaverSettings()->setTime(5);
    settings->priceUIVisibilitySettings()->selectPricesOnUI(false);
    settings->setProductNameMode(GeneralSettings::UniqueName);
    settings->setExitMenuTimerTimeout(180);
    PaymentSettings *payment = configuration()->paymentSettings();
    // Both price lists start at the first one, so that the entries 2 and 3 chosen later are
    // changes.
    payment->setCashlessDefaultPriceList(PaymentSettings::PRICE_LIST1);
    payment->setCashless2DefaultPriceList(PaymentSettings::PRICE_LIST1);
    // True here, as this is one of the rows the case switches off.
    payment->setCashlessUpdatePriceList(true);
    configuration()->machineSettings()->setDisplayBacklight(80);
    configuration()->machineSettings()->setDisplayContrast(50);

    QQuickItem *page = open(MenuItem::ActionDisplayParameters);
    QVERIFY(page);
    // The new starting values were set before the page opened, so it must take them as its
    // unmodified state.
    QVERIFY(!page->property("modified").toBool());
    for (Row const &each : rows) {
        QQuickItem *control = row(page, each.name);
        QVERIFY2(control, each.name);
        QString const property = QLatin1String(each.property);
        // Choices go through the list dialog as a user would make them. The other rows are written
        // directly, so they don't have to be scrolled into view.
        if (property == QLatin1String("choice"))
            QVERIFY2(choose(control, each.value), each.name);
        else if (property == QLatin1String("checked"))
            control->setProperty("checked", each.value != 0);
        else
            control->setProperty("value", each.value);
    }
    QVERIFY(page->property("modified").toBool());
    QCOMPARE(saveAndToast(page), QStringLiteral("Modifications saved"));
    QVERIFY(!page->property("modified").toBool());
    // A second pass after the one save: each row is checked with all the others changed too, which
    // would show a row that overwrites its neighbour's column.
    for (Row const &each : rows) {
        // Works on a copy of the query text. A placeholder that doesn't occur leaves it as it is,
        // so all three can be replaced for every row.
        QString sql = QLatin1String(each.sql);
        sql.replace(QLatin1String("{general}"), QString::number(settings->id()))
            .replace(QLatin1String("{machine}"), QString::number(configuration()->machineSettings()->dbId()))
            .replace(QLatin1String("{payment}"), QString::number(payment->dbId()));
        QCOMPARE(stored(sql), QLatin1String(each.expected));
        // The row shows what is stored, as its initial value.
        QQuickItem *control = row(page, each.name);
        // A choice is read back through its list position, the counterpart of the index given to
        // choose().
        QString const property = QLatin1String(each.property);
        if (property == QLatin1String("checked"))
            QVERIFY2(control->property("checked").toBool() == (each.value != 0), each.name);
        else
            QVERIFY2(
                control->property(property == QLatin1String("choice") ? "currentIndex" : "value").toInt() == each.value,
                each.name);
    }
}

void TestTechnicalSystemPages::playlistFlagMoves_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("sql");
    // The same steps run for two roles of a playlist. The id is kept in a different table for
    // each, but both rows are found by the id of the general settings.
    QTest::newRow("screen saver") << int(MenuItem::ActionDisplayParameters) << "screenSaverPlaylist"
                                  << int(VideoPlaylist::Screensaver)
                                  << "SELECT id_playlist FROM ScreenSaver WHERE id_settings = %1;";
    QTest::newRow("home page") << int(MenuItem::ActionDisplayParameters) << "homePagePlaylist"
                               << int(VideoPlaylist::HomePage)
                               << "SELECT homepage_playlist_id FROM General_Settings WHERE id_settings = %1;";
}

// A playlist row that changes moves its role's flag from the old playlist to the new one and stores the new id.
void TestTechnicalSystemPages::playlistFlagMoves()
{
    QFETCH(int, action);
    QFETCH(QString, name);
    QFETCH(int, flag);
    QFETCH(QString, sql);
    int const morning = m_playlists.at(0);
    int const evening = m_playlists.at(1);
    general()->screenSaverSettings()->setEnable(true);
    // Reads the flags from the database and not from the playlist objects, so it sees only what
    // the save really wrote.
    auto flags = [this](int id) {
        return stored(QStringLiteral("SELECT type_flag FROM Playlist WHERE id_playlist = %1;").arg(id)).toInt();
    };
    // The morning list has the role.
    QQuickItem *page = open(action);
    QVERIFY(page);
    QQuickItem *playlist = row(page, qPrintable(name));
    QVERIFY(playlist);
    // choose() needs a position in the list, so the database id is translated first.
    QVERIFY(choose(playlist, configuration()->playlistIndexFromId(morning)));
    QCOMPARE(saveAndToast(page), QStringLiteral("Modifications saved"));
    // arg() returns a filled copy, so the same query text can be used again after the second save.
    QCOMPARE(stored(sql.arg(general()->id())), QString::number(morning));
    // Only the bit of the role under test is looked at. The evening list may still carry the
    // screen-saver flag from the first data row while the home-page row runs.
    QVERIFY(flags(morning) & flag);
    QVERIFY(!(flags(evening) & flag));
    QCOMPARE(playlist->property("playlistId").toInt(), morning);

    // The role now has a previous holder, so this save has to clear one flag as well as set
    // another.
    QVERIFY(choose(playlist, configuration()->playlistIndexFromId(evening)));
    QVERIFY(page->property("modified").toBool());
    QCOMPARE(saveAndToast(page), QStringLiteral("Modifications saved"));
    QCOMPARE(stored(sql.arg(general()->id())), QString::number(evening));
    QVERIFY(!(flags(morning) & flag));
    QVERIFY(flags(evening) & flag);
    QVERIFY(!page->property("modified").toBool());
}

// The two values on either side of the limit: 50 must not switch the light, 51 must.
void TestTechnicalSystemPages::backlightSwitchesTheDoorLight_data()
{
    QTest::addColumn<int>("backlight");
    QTest::addColumn<bool>("doorLight");
    QTest::newRow("50") << 50 << false;
    QTest::newRow("51") << 51 << true;
}

// A backlight saved above 50 switches the door light on; 50 itself leaves it.
void TestTechnicalSystemPages::backlightSwitchesTheDoorLight()
{
    QFETCH(int, backlight);
    QFETCH(bool, doorLight);
    LightsSettings *lights = configuration()->machineSettings()->lightsSettings();
    // The light is off both in memory and in the database before the save; otherwise the row for
    // 50 could not tell a light left alone from one switched on.
    lights->setDoorLightSetting(false);
    QVERIFY(configuration()->saveLightsSettings());
    // A start of 80 makes both 50 and 51 a change of the row.
    configuration()->machineSettings()->setDisplayBacklight(80);
    QQuickItem *page = open(MenuItem::ActionDisplayParameters);
    QVERIFY(page);
    QVERIFY(shown(page, "backlight"));
    row(page, "backlight")->setProperty("value", backlight);
    QCOMPARE(saveAndToast(page), QStringLiteral("Modifications saved"));
    QCOMPARE(configuration()->machineSettings()->displayBacklight(), backlight);
    QCOMPARE(lights->doorLightSetting(), doorLight);
    QCOMPARE(
        stored(
            QStringLiteral("SELECT door_light_state FROM Lights WHERE id_lights_settings = %1;").arg(lights->dbId())),
        QString::number(int(doorLight)));
}

// On the customer-firm edition the footer logo rows show; the chosen picture is the customisation's logo after the
// save, with its size in the label.
void TestTechnicalSystemPages::footerLogo()
{
    QQuickItem *page = open(MenuItem::ActionDisplayParameters);
    QVERIFY(page);
    QVERIFY(!shown(page, "showFooterLogo"));
    QVERIFY(!shown(page, "footerLogo"));
    // The price rows may also be absent because the settings don't offer them, and that counts as
    // correct here.
    QVERIFY(shown(page, "selectPricesOnUI") || !general()->priceUIVisibilitySettings()->available());

    zttools::envvar::EnvVars::ModelNewFenzoTossani.set(true);
    // The guard is in place before the next check, because a failed QVERIFY returns from the
    // function. It clears the variable first and loads the pages afterwards, so that the rebuilt
    // pages follow the usual edition again.
    auto restore = qScopeGuard([this] {
        zttools::envvar::EnvVars::ModelNewFenzoTossani.set(false);
        general()->setShowTossaniFooterLogo(false);
        QVERIFY(m_pages->load(TechnicalPagesHost::NewFenzo));
    });
    QVERIFY(m_pages->load(TechnicalPagesHost::NewFenzo));
    general()->setShowTossaniFooterLogo(true);
    // The load has replaced the pages, so the pointer from the first open() must not be used any
    // more.
    page = open(MenuItem::ActionDisplayParameters);
    QVERIFY(page);
    QVERIFY(shown(page, "showFooterLogo"));
    QVERIFY(shown(page, "footerLogo"));
    QVERIFY(!shown(page, "selectPricesOnUI"));
    // The picture goes into the folder the program itself names for its images, where the file
    // dialog is expected to list it.
    QString const folder = m_root->environment()->rootContext()->contextProperty("ImagesFolderPath").toString();
    QVERIFY(QDir().mkpath(folder));
    QString const file = QDir(folder).filePath(QStringLiteral("Footer.png"));
    // The size matters: the row's label is later expected to read 120x40 pixels.
    QImage picture(120, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(file));
    QObject *files = m_root->find(QStringLiteral("footerLogoDialog"));
    QVERIFY(files);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(row(page, "footerLogo"), QStringLiteral("rowImageButton"))));
    QTRY_VERIFY(files->property("visible").toBool());
    QCOMPARE(files->property("title").toString(), QStringLiteral("Choose an image for Tossani footer logo"));
    // The picture's line among the folder's (folders first).
    QQuickItem *entry = nullptr;
    // The loop below ends at the first missing line, so on a list not yet filled it would end at
    // once without finding the picture.
    QTRY_VERIFY(RootWindowFixture::itemIn(files, QStringLiteral("fileEntry0")));
    // Walks the lines from 0 until the picture is found or the next index has no line.
    for (int index = 0; !entry && RootWindowFixture::itemIn(files, QStringLiteral("fileEntry%1").arg(index)); ++index) {
        QQuickItem *line = RootWindowFixture::itemIn(files, QStringLiteral("fileEntry%1").arg(index));
        if (TechnicalPagesHost::visibleTexts(line).contains(QStringLiteral("Footer.png")))
            entry = line;
    }
    QVERIFY(entry);
    QVERIFY(m_root->click(entry));
    // Tapping the line only selects the file; the button confirms the choice and closes the
    // dialog.
    QVERIFY(m_root->click(files, QStringLiteral("okButton")));
    QTRY_VERIFY(!files->property("visible").toBool());
    QVERIFY(page->property("modified").toBool());
    QTRY_VERIFY(
        row(page, "footerLogo")->property("label").toString().contains(QLatin1String("current: 120x40 pixels")));
    QVERIFY(row(page, "footerLogo")->property("label").toString().contains(QLatin1String("suggested:  360x50 pixels")));
    auto *customization
        = m_root->environment()->rootContext()->contextProperty("guiCustomization").value<GuiCustomization *>();
    // The pointer is null if the context property is missing or has another type.
    QVERIFY(customization);
    QString const before = customization->property("logoTossaniFooterSource").toString();
    // Declared after the other guard and therefore run before it: the logo is put back while the
    // special edition is still loaded, and only then are the pages rebuilt.
    auto restoreLogo
        = qScopeGuard([customization, before] { customization->setProperty("logoTossaniFooterSource", before); });
    QCOMPARE(saveAndToast(page), QStringLiteral("Modifications saved"));
    // Only the end is compared, because the source carries the folder in front of the file name.
    QVERIFY2(customization->property("logoTossaniFooterSource").toString().endsWith(QLatin1String("Footer.png")),
        qPrintable(customization->property("logoTossaniFooterSource").toString()));
    QVERIFY(!page->property("modified").toBool());
}

// Discard puts every row back and stores nothing.
void TestTechnicalSystemPages::displayDiscard()
{
    QQuickItem *page = open(MenuItem::ActionDisplayParameters);
    QVERIFY(page);
    // Two columns in one query give one text, so a single comparison at the end covers both.
    QString const before = stored(QStringLiteral("SELECT show_time, show_counters_power_on FROM General_Settings "
                                                 "WHERE id_settings = %1;")
                                      .arg(general()->id()));
    bool const time = row(page, "showTime")->property("checked").toBool();
    QVERIFY(tap(page, "showTime"));
    // Set to the opposite of the configured value, which makes it a change whatever earlier cases
    // stored.
    row(page, "showCountersPowerOn")->setProperty("checked", !general()->showCountersPowerOn());
    row(page, "backlight")->setProperty("value", 33);
    QString const mode = row(page, "productNameMode")->property("currentValue").toString();
    // The position is 0 or 1, so 1 minus it picks the other entry.
    QVERIFY(choose(row(page, "productNameMode"), 1 - row(page, "productNameMode")->property("currentIndex").toInt()));
    QVERIFY(page->property("modified").toBool());
    // A discard also reports by toast, but saveAndToast() would save, so the case sets up its own
    // spy before the call.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    discard(page);
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(toast(), QStringLiteral("Modifications discarded"));
    QVERIFY(!page->property("modified").toBool());
    QCOMPARE(row(page, "showTime")->property("checked").toBool(), time);
    QCOMPARE(row(page, "productNameMode")->property("currentValue").toString(), mode);
    // The configuration is the reference here: the 33 written to the row must have reached neither
    // the row's final state nor the settings in memory.
    QCOMPARE(row(page, "backlight")->property("value").toInt(), configuration()->machineSettings()->displayBacklight());
    QCOMPARE(stored(QStringLiteral("SELECT show_time, show_counters_power_on FROM General_Settings "
                                   "WHERE id_settings = %1;")
                        .arg(general()->id())),
        before);
}

// The disability page of the module's default definition: both switches, the playlist with its flag and the
// management option of the playlists are stored; the page's picture.
void TestTechnicalSystemPages::disabilityPage()
{
    QVERIFY2(m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error()));
    // Later cases expect the usual definition, so it is loaded again however this case ends. A
    // check failing inside the lambda leaves only the lambda but is still counted as a failure.
    auto back = qScopeGuard([this] { QVERIFY(m_pages->load(TechnicalPagesHost::NewFenzo)); });
    // init() logged in before this load, so the login is repeated for the newly loaded menu.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    MenuItem *entry = m_pages->entry(MenuItem::ActionDisplayDisabledModes);
    QVERIFY(entry);
    QCOMPARE(entry->title(), QStringLiteral("Disability Mode"));
    QCOMPARE(entry->parentMenu()->action(), MenuItem::ActionSystem);
    QCOMPARE(entry->iconSource(), QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/images/white/icon_gui.png")));
    DisplayDisabledModes *modes = general()->displayDisabledModes();
    // Both switches start off, so that one tap on each turns it on.
    modes->setDisabilityUIAllowed(false);
    modes->setDisabilityUIIsDefault(false);
    QQuickItem *page = open(MenuItem::ActionDisplayDisabledModes);
    QVERIFY(page);
    QCOMPARE(m_pages->visibleTexts(page).mid(0, 1), QStringList { QStringLiteral("Disabled Mode") });
    QVERIFY(tap(page, "disabilityAllowed"));
    QVERIFY(tap(page, "disabilityIsDefault"));
    int const evening = m_playlists.at(1);
    QVERIFY(choose(row(page, "disabledPlaylist"), configuration()->playlistIndexFromId(evening)));
    QVariantList const options = general()->playlistSettings()->managementOptionsModel();
    // The position of an option in the list need not equal its value, so the value is searched for
    // and its position handed to choose(). It stays -1 if the option isn't offered, and the check
    // below stops the case.
    int option = -1;
    for (int i = 0; i < options.size(); ++i) {
        if (options.at(i).toMap().value(QStringLiteral("value")).toInt() == PlaylistSettings::DISPENSING_STOP)
            option = i;
    }
    QVERIFY(option >= 0);
    QVERIFY(choose(row(page, "playlistManagementOption"), option));
    QCOMPARE(row(page, "playlistManagementOption")->property("currentValue").toString(),
        QStringLiteral("Playlist interrupted during dispensing"));
    QVERIFY(page->property("modified").toBool());
    QString const file = m_pages->picture(QStringLiteral("disabilitymode"));
    QVERIFY(!file.isEmpty());

    QCOMPARE(saveAndToast(page), QStringLiteral("Modifications saved"));
    // The columns come back joined by a vertical bar, so both switches on and the evening list
    // with id 7 would read "1|1|7".
    QCOMPARE(stored(QStringLiteral("SELECT disabilityUIAllowed, disabilityUIIsDefault, disabled_mode_playlist_id "
                                   "FROM General_Settings WHERE id_settings = %1;")
                        .arg(general()->id())),
        QStringLiteral("1|1|%1").arg(evening));
    // Tests the one bit, as the same playlist may hold other roles from earlier cases.
    QVERIFY(stored(QStringLiteral("SELECT type_flag FROM Playlist WHERE id_playlist = %1;").arg(evening)).toInt()
        & VideoPlaylist::DisabilityUI);
    // The option applies to all playlists: DISTINCT gives a single value only if every row of the
    // table has the same one.
    QCOMPARE(stored(QStringLiteral("SELECT DISTINCT management_option FROM Playlist;")),
        QString::number(PlaylistSettings::DISPENSING_STOP));
    QVERIFY(!page->property("modified").toBool());
    QCOMPARE(row(page, "disabledPlaylist")->property("currentValue").toString(), QStringLiteral("Evening list"));
}

// Discard puts the rows back and stores nothing.
void TestTechnicalSystemPages::disabilityDiscard()
{
    QVERIFY2(m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error()));
    auto back = qScopeGuard([this] { QVERIFY(m_pages->load(TechnicalPagesHost::NewFenzo)); });
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    QQuickItem *page = open(MenuItem::ActionDisplayDisabledModes);
    QVERIFY(page);
    // Kept in a variable so that exactly the same query runs before the change and after the
    // discard.
    QString const sql = QStringLiteral("SELECT disabilityUIAllowed, disabled_mode_playlist_id FROM General_Settings "
                                       "WHERE id_settings = %1;")
                            .arg(general()->id());
    QString const before = stored(sql);
    // The state is read from the page and not assumed, since earlier cases may have stored either
    // value.
    bool const allowed = row(page, "disabilityAllowed")->property("checked").toBool();
    QVERIFY(tap(page, "disabilityAllowed"));
    QVERIFY(choose(row(page, "disabledPlaylist"), configuration()->playlistIndexFromId(m_playlists.at(0))));
    QVERIFY(page->property("modified").toBool());
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    discard(page);
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(toast(), QStringLiteral("Modifications discarded"));
    QVERIFY(!page->property("modified").toBool());
    QCOMPARE(row(page, "disabilityAllowed")->property("checked").toBool(), allowed);
    QCOMPARE(stored(sql), before);
}

// The confirmation of the reboot dialog after a zone change asks the reboot manager for a system reboot; nothing is
// run in its place.
void TestTechnicalSystemPages::rebootAfterZoneChange()
{
    // Earlier cases may have left another zone in place, so the file is set back to make UTC a
    // change.
    QVERIFY(m_system->write(QStringLiteral("/etc/timezone"), "Europe/Rome\n"));
    general()->setNtpEnabled(true);
    QQuickItem *page = open(MenuItem::ActionSetDataTime);
    QVERIFY(page);
    QVERIFY(choose(row(page, "ntpTimezone"), Zones.indexOf(QStringLiteral("UTC"))));
    // The platform is the desktop here, so the save itself doesn't set the clock, yet the changed
    // zone still opens the reboot dialog.
    QCOMPARE(saveAndToast(page), QStringLiteral("Save successful"));
    QObject *confirm = dialog(ConfirmDialog);
    QTRY_VERIFY(confirm->property("visible").toBool());
    // The spy starts after the save and before the tap, so the single message counted below can
    // only come from the confirmation.
    QSignalSpy reboots(m_root->machine()->rebootManager(), &RebootManager::systemRebootsMessage);
    m_system->clearCalls();
    QVERIFY(m_root->click(confirm, QStringLiteral("confirmButton")));
    QTRY_VERIFY(!confirm->property("visible").toBool());
    QCOMPARE(reboots.count(), 1);
    QCOMPARE(reboots.first().at(0).toString(), QStringLiteral("System will reboot in 5 seconds"));
    QCOMPARE(toast(), QStringLiteral("System will reboot in 5 seconds"));
    // The reboot is only announced at this point, and an empty list shows that the confirmation
    // ran no command through the recording runner.
    QCOMPARE(m_system->commandLines(), QStringList());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalSystemPages)
#include "tst_technicalsystempages.moc"
