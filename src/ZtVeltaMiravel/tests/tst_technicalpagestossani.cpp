/*
 * Drives the loyalty page and the boiler entry in one root window shared by all the tests. The
 * loyalty tests write into the page's items, invoke its save and compare the outcome in several
 * places: the toast, the loyaltyManager object, the Loyalty_Settings table and the page's modified
 * flag. Stored values carry over from one data row to the next and into the refusal test, which
 * therefore reads its reference values first. The boiler test only switches the machine's
 * hydraulic circuit and reads the entry's title.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "guimodule/GuiManager.h"
#include "loyalty/Manager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

RootWindowOptions tossaniOptions()
{
    RootWindowOptions options;
    // Appended, so that lines already in the launcher environment stay; the newline closes this
    // entry for whatever follows it.
    options.launcherEnvironment += QByteArrayLiteral("MODEL_NEW_FENZO_TOSSANI=1\n");
    return options;
}

} // namespace

// The family's pages on the NewFenzo Tossani variant, whose customer edition has the loyalty QR code: the loyalty
// page stores its switches, dates and texts and refuses dates that do not follow each other; the boiler page
// names the capsule type.
class TestTechnicalPagesTossani : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void loyaltySave_data();
    void loyaltySave();
    void loyaltyRefused();
    void boilerTitleNamesTheCapsules();

private:
    MenuItem *entry(int action) const { return m_pages->entry(action); }

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

void TestTechnicalPagesTossani::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>(tossaniOptions());
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    Configuration *configuration = m_root->environment()->configuration();
    QVERIFY(configuration);
    configuration->generalSettings()->setUserAccessManagementEnabled(false);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // The login goes through the host's menu tree, so it comes after load(). It is done once and
    // serves all the tests.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPagesTossani::cleanupTestCase()
{
    // The host was built on a reference to the root window, so it goes first.
    m_pages.reset();
    m_root.reset();
}

// The rows build on each other: the first one stores its values, the two refused ones must leave
// them untouched, and the last one replaces them. 2027-02-30 has the right shape but names no
// existing day, so it tests the validity of a date apart from the order of the two. The last row
// has the same reversed dates as the second and is saved, because the switch is off.
void TestTechnicalPagesTossani::loyaltySave_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("saved");
    QTest::newRow("enabled, dates in order") << true << "2027-01-10"
                                             << "2027-03-20" << true;
    QTest::newRow("enabled, second before first") << true << "2027-03-20"
                                                  << "2027-01-10" << false;
    QTest::newRow("enabled, not a date") << true << "2027-02-30"
                                         << "2027-03-20" << false;
    QTest::newRow("disabled, dates not checked") << false << "2027-03-20"
                                                 << "2027-01-10" << true;
}

void TestTechnicalPagesTossani::loyaltySave()
{
    QFETCH(bool, enabled);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, saved);
    // The manager is taken from the QML context as a plain QObject and read by property name, the
    // way the pages see it.
    auto *manager = m_root->environment()->rootContext()->contextProperty("loyaltyManager").value<QObject *>();
    QVERIFY(manager);
    MenuItem *loyalty = entry(MenuItem::ActionLoyaltyView);
    QVERIFY(loyalty);
    QVERIFY(!loyalty->isHidden());
    QVERIFY(loyalty->availabilityCondition());
    QQuickItem *page = m_pages->open(MenuItem::ActionLoyaltyView);
    QVERIFY(page);
    // The text contains the second date, so the two saved rows store different texts and a value
    // left from an earlier row can't pass for a new one.
    QString const text = QStringLiteral("Valid until %1").arg(second);
    RootWindowFixture::itemIn(page, QStringLiteral("loyaltyEnabled"))->setProperty("checked", enabled);
    RootWindowFixture::itemIn(page, QStringLiteral("firstLoyaltyDate"))->setProperty("textFieldText", first);
    RootWindowFixture::itemIn(page, QStringLiteral("secondLoyaltyDate"))->setProperty("textFieldText", second);
    RootWindowFixture::itemIn(page, QStringLiteral("loyaltyValidityText"))->setProperty("textFieldText", text);
    // The spy and the table snapshot are both taken after the edits and before the save, so that a
    // toast or a changed row can only come from the save.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QString const before = m_pages->stored(QStringLiteral("SELECT * FROM Loyalty_Settings;"));
    QMetaObject::invokeMethod(page, "save");
    // Waits for the toast, which may come after the invoked method has returned; the checks below
    // rely on the save being finished by then.
    QTRY_VERIFY(!toasts.isEmpty());
    QString const toast = m_root->guiManager()->property("toastText").toString();
    // A refused save changes no stored row and leaves the page modified, so the user's input is
    // still there to correct. The return skips the checks that hold for a successful save only.
    if (!saved) {
        QCOMPARE(toast, QStringLiteral("Invalid loyalty dates"));
        QCOMPARE(m_pages->stored(QStringLiteral("SELECT * FROM Loyalty_Settings;")), before);
        QVERIFY(page->property("modified").toBool());
        return;
    }
    QCOMPARE(manager->property("enabled").toBool(), enabled);
    QCOMPARE(manager->property("loyaltyValidityText").toString(), text);
    // Only the day is compared, as the property holds a date with a time. Both saved rows have a
    // valid second date, so the parsed side is never an invalid QDate.
    QCOMPARE(manager->property("secondLoyaltyDate").toDateTime().date(), QDate::fromString(second, Qt::ISODate));
    // The group's table holds a row per configuration; the current one's is written.
    QStringList const rows
        = m_pages->stored(QStringLiteral("SELECT enabled, loyalty_validity_text FROM Loyalty_Settings;")).split('\n');
    // The stored text has one line per row, with columns joined by a bar. The first data row looks
    // for "1|Valid until 2027-03-20", the last for "0|Valid until 2027-01-10". One matching line
    // is enough, since rows of other configurations may differ.
    QVERIFY2(rows.contains(QStringLiteral("%1|%2").arg(int(enabled)).arg(text)), qPrintable(rows.join(" / ")));
    QVERIFY(!page->property("modified").toBool());
}

// A save the file refuses says so and keeps the page modified; the manager keeps the stored values, which Discard
// shows again.
void TestTechnicalPagesTossani::loyaltyRefused()
{
    auto *manager = m_root->environment()->rootContext()->contextProperty("loyaltyManager").value<QObject *>();
    QVERIFY(manager);
    // Reference values, read before the page is touched; they are what the manager must still hold
    // after the failed save and after the discard.
    bool const enabled = manager->property("enabled").toBool();
    QString const text = manager->property("loyaltyValidityText").toString();
    QQuickItem *page = m_pages->open(MenuItem::ActionLoyaltyView);
    QVERIFY(page);
    QQuickItem *validity = RootWindowFixture::itemIn(page, QStringLiteral("loyaltyValidityText"));
    QVERIFY(validity);
    // After the last row of loyaltySave the stored switch is already off, so in a full run the new
    // text is the edit that differs from the stored values.
    RootWindowFixture::itemIn(page, QStringLiteral("loyaltyEnabled"))->setProperty("checked", false);
    validity->setProperty("textFieldText", QStringLiteral("Refused text"));
    QVERIFY(page->property("modified").toBool());
    QString const before = m_pages->stored(QStringLiteral("SELECT * FROM Loyalty_Settings;"));
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Loyalty_Settings")));
    // Lifts the refusal on every way out, also when a failed check returns early; the table would
    // otherwise stay closed to later writes. It runs at the end of the function, so the discard
    // below still happens with writes refused and has to work without one.
    auto allow = qScopeGuard([this] { QVERIFY(m_pages->refuseWrites(QStringLiteral("Loyalty_Settings"), false)); });
    m_pages->markToast();
    QMetaObject::invokeMethod(page, "save");
    QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
    QVERIFY(page->property("modified").toBool());
    QCOMPARE(manager->property("enabled").toBool(), enabled);
    QCOMPARE(manager->property("loyaltyValidityText").toString(), text);
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT * FROM Loyalty_Settings;")), before);

    // The discard must bring back the manager's text in the same field that held "Refused text",
    // and must not alter the manager.
    QMetaObject::invokeMethod(page, "discard");
    QTRY_VERIFY(!page->property("modified").toBool());
    QCOMPARE(validity->property("textFieldText").toString(), text);
    QCOMPARE(manager->property("loyaltyValidityText").toString(), text);
}

void TestTechnicalPagesTossani::boilerTitleNamesTheCapsules()
{
    MenuItem *boiler = entry(MenuItem::ActionBoilerParameters);
    QVERIFY(boiler);
    Machine *machine = m_root->machine();
    // The machine belongs to the shared root window, so its circuit is kept here and put back on
    // the last line.
    Machine::HydraulicCircuit const circuit = machine->hydraulicCircuit();
    // Both circuits are set explicitly, so the result doesn't depend on the one the window started
    // with. The title is read straight after each change, without waiting, so it has to follow the
    // circuit at once.
    machine->setHydraulicCircuit(Machine::NewFenzoTossani);
    QCOMPARE(boiler->title(), QStringLiteral("Capsule type and set point boiler temperature"));
    machine->setHydraulicCircuit(Machine::NewFenzoSTD);
    QCOMPARE(boiler->title(), QStringLiteral("Boiler Temperature"));
    machine->setHydraulicCircuit(circuit);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalPagesTossani)
#include "tst_technicalpagestossani.moc"
