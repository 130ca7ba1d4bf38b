/*
 * Drives the e-mail settings pages as a user would, through clicks, the shared keyboard and the
 * keypad, and compares three views of the same data: what the page shows, what the settings
 * objects hold and what was written to the Json_Persistent_Settings table. One window, one page
 * host and one SMTP server are started for the whole run and shared by the cases, while the
 * account is stored afresh before each case or data row. A case opens a page, changes it, then
 * saves or discards, and waits with QTRY checks where the page may react later. Toasts and logs
 * are shared as well, so a case marks or clears them just before the step whose message it wants
 * to see.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "FailureCommonList.h"
#include "LogLevel.h"
#include "SmtpJudge.h"
#include "TestCertificates.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/email/EmailEvadtsSettings.h"
#include "configuration/email/EmailEventSettings.h"
#include "configuration/email/EmailFailureSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "configuration/email/EmailSettings.h"
#include "configuration/email/Recipient.h"
#include "guimodule/GuiManager.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "machine/TaskTime.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Milliseconds to wait for the delivered mail's file. The plain QTRY checks use Qt Test's own
// shorter default.
int const Timeout = 10000;

// Takes a page or a row as the starting point, so calls can be nested to reach a button inside one
// recipient or task. The result is null when no item has the name, which failures() relies on to
// prove that a box is absent.
QQuickItem *row(QQuickItem *within, QString const &name) { return RootWindowFixture::itemIn(within, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

} // namespace

// The e-mail pages in the program's root window, placed by the NewFenzo definition: the account page with its
// presets, checks and recipients, the event, failure and EVA-DTS pages. What they store is read back from the
// configuration group file; the test e-mail is received by a real SMTP server on a loopback port.
class TestTechnicalEmail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs this before every test function and again before every row of a data-driven
    // one, so a change made by one preset row does not reach the next.
    void init();

    void pageTitles_data();
    void pageTitles();

    void generalRows();
    void presets_data();
    void presets();
    void immediateChecks_data();
    void immediateChecks();
    void recipients();
    void saveRefusals_data();
    void saveRefusals();
    void saveFailureKeepsStoredValues();
    void testEmail();

    void events();
    void failures();
    void evadtsSchedule();

private:
    // These accessors go through the running fixture on each call and hold no pointer of their
    // own, so they can be used once initTestCase() has started m_root.
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    EmailSettings *email() const { return configuration()->emailSettings(); }
    EmailGeneralSettings *general() const { return email()->generalSettings(); }
    // Cases may end with a modified page, as saveRefusals() does, so the next case has to open its
    // page through this call to begin from the stored values.
    QQuickItem *open(int action) { return m_pages->openAfterDiscard(action); }
    static bool modified(QQuickItem *body) { return body->property("modified").toBool(); }
    // A null item gives false, so a wrong row name fails the surrounding QVERIFY instead of
    // reaching click().
    bool tap(QQuickItem *item) { return item && m_root->click(item); }
    // Clicks the check box inside the row, not the row itself. The result tells whether the click
    // was made, not whether the box is now checked.
    bool toggle(QQuickItem *checkRow) { return checkRow && tap(row(checkRow, QStringLiteral("rowCheckBox"))); }
    // Types a text into a text field row (or a bare field) on the shared keyboard.
    bool type(QQuickItem *fieldRow, QString const &text)
    {
        // When the row has no inner rowTextField, the item passed in is taken to be the field, and
        // the keyboard is opened on it directly.
        QQuickItem *field = row(fieldRow, QStringLiteral("rowTextField"));
        RootWindowFixture::call(field ? field : fieldRow, "openKeyboard");
        return m_pages->typeOnKeyboard(text);
    }
    // Reads the text held by the page, which can differ from the settings object until a save
    // succeeds. The item must not be null.
    static QString text(QQuickItem *fieldRow) { return fieldRow->property("textFieldText").toString(); }
    QJsonObject storedModule(char const *module)
    {
        // The first arg() call replaces %1 and leaves the percent signs around it as SQL
        // wildcards: emailGlobalSettings gives LIKE '%emailGlobalSettings%'. The second call fills
        // in the configuration id, so a row of another configuration is not read.
        QString const document
            = m_pages->stored(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module LIKE '%%1%' AND "
                                             "id_configuration = %2;")
                                  .arg(QLatin1String(module))
                                  .arg(configuration()->id()));
        // Text that is empty or not valid JSON gives an empty object, so the caller's comparison
        // fails on a default value and nothing crashes.
        return QJsonDocument::fromJson(document.toUtf8()).object();
    }
    // Stores a plain account on the loopback server with the given recipients, as the starting point of a case.
    void storeAccount(QStringList const &recipients)
    {
        // QVERIFY below returns from the function it stands in, so this helper has to be void, and
        // a failure there does not by itself leave the caller.
        EmailGeneralSettings *settings = general();
        settings->setIsEmailActive(true);
        settings->setSenderAddress(QStringLiteral("Lobby Machine"));
        // Custom is index 0 in the page's preset list, the state presets() expects on opening.
        settings->setPreset(EmailGeneralSettings::PresetCustom);
        settings->setSmtpAddress(QStringLiteral("127.0.0.1"));
        // The port is asked from the running server, so the judge must have been started first;
        // later checks compare with plainPort() for the same reason.
        settings->setSmtpPort(m_judge.plainPort());
        // Authentication is off although a user and password are stored. generalRows() needs both:
        // the password row starts hidden, then shows the stored password once the box is checked.
        settings->setIsAuthRequested(false);
        settings->setSmtpUser(QStringLiteral("machine@example.org"));
        settings->setSmtpPassword(QStringLiteral("s3cret-pw"));
        settings->setIsSMTPSecure(false);
        QList<Recipient *> list;
        // Each recipient gets the first flag on and the other three off; mailOnEvadts starts off
        // for those the page adds, which recipients() then switches on by a click.
        for (QString const &address : recipients)
            list << new Recipient(address, true, false, false, false);
        settings->initRecipientList(list);
        // Saving matters as much as setting: Discard goes back to the stored values, so these must
        // be in the database before a page is opened.
        QVERIFY(settings->saveAll());
    }

    // Members are destroyed in reverse order, so the pages go before the window they were built
    // on, and the judge goes before the temporary directory that holds its inbox.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Holds the certificates and the inbox; QTemporaryDir deletes the directory with its content
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_inbox;
    SmtpJudge m_judge;
};

void TestTechnicalEmail::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The certificates are made in the directory that is then handed to the judge, so this and the
    // creation of the inbox come before start().
    QVERIFY(makeTestCertificates(m_dir.path()));
    m_inbox = m_dir.filePath(QStringLiteral("inbox"));
    QVERIFY(QDir().mkpath(m_inbox));
    QVERIFY2(m_judge.start(m_dir.path(), m_inbox), qPrintable(m_judge.error()));

    // The root window has to be running before configuration() or machine() can be used, and the
    // page host is built on it last. A failed QVERIFY here ends the run before any case starts.
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    m_root->machine()->networkManager()->ethernetParameters()->setIsActive(true);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
}

void TestTechnicalEmail::cleanupTestCase()
{
    // The page host was given a reference to the root window, so it is released first; the reverse
    // order would leave it referring to a destroyed object.
    m_pages.reset();
    m_root.reset();
    m_judge.stop();
}

void TestTechnicalEmail::init()
{
    // Each case therefore begins with one recipient, the Custom preset, no authentication and the
    // loopback server. The event, failure and EVA-DTS settings are not reset here, so events(),
    // failures() and evadtsSchedule() clear their own lists first.
    storeAccount({ QStringLiteral("tech@example.org") });
    // Replaces the last toast by a marker, so a message from an earlier case cannot satisfy a
    // later check.
    m_pages->markToast();
}

void TestTechnicalEmail::pageTitles_data()
{
    // The type streamed into a row must match its column exactly, hence the int() around the menu
    // actions.
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("settings") << int(MenuItem::ActionEmailGeneralSettings)
                              << QStringList { "Test settings", "Send email", "Global On/Off :", "Displayed sender:",
                                     "Preset :", "SMTP address:", "SMTP port:", "SMTP user:", "Recipient email address",
                                     "EVADTS report", "Add new recipient" };
    // The expected label is the one shown while not everything is selected. Function order matters
    // for it: events() ends with every event stored as enabled, and it is declared after this
    // test.
    QTest::newRow("events") << int(MenuItem::ActionEmailEventSettings)
                            << QStringList { "SELECT ALL", "Slave Machines" };
    QTest::newRow("failures") << int(MenuItem::ActionEmailFailureSettings) << QStringList { "SELECT ALL" };
    QTest::newRow("evadts") << int(MenuItem::ActionEmailEvadtsSettings) << QStringList { "Add automatic email" };
}

// Every page opens from the definition, shows its rows and no QML warning.
void TestTechnicalEmail::pageTitles()
{
    QFETCH(int, action);
    QFETCH(QStringList, texts);
    QQuickItem *body = open(action);
    QVERIFY(body);
    // The list is searched for whole texts, not for parts of them, so "DESELECT ALL" would not
    // pass for "SELECT ALL".
    QStringList const seen = TechnicalPagesHost::visibleTexts(body);
    for (QString const &expected : texts)
        QVERIFY2(seen.contains(expected), qPrintable(expected + QLatin1String(" not in: ") + seen.join('|')));
    // Opening a page must not count as a change; otherwise Save, Discard and the test e-mail would
    // see edits the user did not make.
    QVERIFY(!modified(body));
}

// The account rows show only with e-mails on, the password rows only with authentication; the password is masked
// until "Show password" is checked.
void TestTechnicalEmail::generalRows()
{
    QQuickItem *body = open(MenuItem::ActionEmailGeneralSettings);
    QVERIFY(body);
    QQuickItem *account = row(body, QStringLiteral("emailAccount"));
    // The lookup finds rows that are hidden too, so a found item says nothing about visibility and
    // shown() has to be asked separately.
    QQuickItem *password = row(body, QStringLiteral("smtpPassword"));
    QQuickItem *show = row(body, QStringLiteral("showPassword"));
    QVERIFY(shown(account));
    QVERIFY(!shown(password));
    QVERIFY(toggle(row(body, QStringLiteral("authRequested"))));
    QTRY_VERIFY(shown(password));
    QVERIFY(shown(show));
    // Echo mode 2 is TextInput.Password and 0 is TextInput.Normal. Masking changes the display
    // alone: the text property still gives the real password.
    QCOMPARE(password->property("echoMode").toInt(), 2);
    QCOMPARE(text(password), QStringLiteral("s3cret-pw"));
    QVERIFY(toggle(show));
    QTRY_COMPARE(password->property("echoMode").toInt(), 0);
    QVERIFY(modified(body));
    QVERIFY(toggle(row(body, QStringLiteral("emailActive"))));
    QTRY_VERIFY(!shown(account));
    // Hiding the account block must also take its rows out of the visible texts, which is checked
    // here by one label inside it.
    QStringList const seen = TechnicalPagesHost::visibleTexts(body);
    QVERIFY2(!seen.contains(QStringLiteral("SMTP address:")), qPrintable(seen.join('|')));
    // The password never reaches a log.
    for (LogLevel::Level level : { LogLevel::Event, LogLevel::Info, LogLevel::Debug, LogLevel::Warning })
        QVERIFY(m_root->logs(level).filter(QStringLiteral("s3cret-pw")).isEmpty());
}

void TestTechnicalEmail::presets_data()
{
    // The number serves both as the index in the page's list and as the value of the settings'
    // preset, so the list order and the enum values have to agree: 1 must mean Gmail in both.
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("server");
    QTest::newRow("Gmail") << 1 << QStringLiteral("smtp.gmail.com");
    QTest::newRow("Yahoo") << 2 << QStringLiteral("smtp.mail.yahoo.com");
}

// A provider preset fills in its four values; changing the port to 587 turns it to Custom and 465 back to the
// provider; Custom changes nothing. Save stores the preset and the values.
void TestTechnicalEmail::presets()
{
    QFETCH(int, preset);
    QFETCH(QString, server);
    QQuickItem *body = open(MenuItem::ActionEmailGeneralSettings);
    QVERIFY(body);
    QQuickItem *presetRow = row(body, QStringLiteral("preset"));
    QQuickItem *address = row(body, QStringLiteral("smtpAddress"));
    QQuickItem *port = row(body, QStringLiteral("smtpPort"));
    QQuickItem *auth = row(body, QStringLiteral("authRequested"));
    QQuickItem *secure = row(body, QStringLiteral("smtpSecure"));
    QCOMPARE(presetRow->property("currentIndex").toInt(), 0);

    // Custom on Custom: nothing moves.
    QVERIFY(m_pages->chooseIndex(presetRow, 0));
    QCOMPARE(text(address), QStringLiteral("127.0.0.1"));
    QVERIFY(!modified(body));

    // For the Gmail row, index 1 must give smtp.gmail.com, port 465, authentication on and a
    // secure connection on, replacing the loopback values from init().
    QVERIFY(m_pages->chooseIndex(presetRow, preset));
    QCOMPARE(text(address), server);
    QCOMPARE(port->property("value").toInt(), 465);
    QVERIFY(auth->property("checked").toBool());
    QVERIFY(secure->property("checked").toBool());

    // Only the port now differs from the preset. With Gmail the index goes from 1 to 0 on 587 and
    // back to 1 on 465, so the page has to compare its values with the provider's after each
    // change, not just when a preset is chosen.
    QVERIFY(m_pages->pickOnKeypad(port, 587));
    QCOMPARE(presetRow->property("currentIndex").toInt(), 0);
    QVERIFY(m_pages->pickOnKeypad(port, 465));
    QCOMPARE(presetRow->property("currentIndex").toInt(), preset);
    // The secure flag is part of that comparison too: switching it off gives Custom, switching it
    // on again gives the provider.
    QVERIFY(toggle(secure));
    QCOMPARE(presetRow->property("currentIndex").toInt(), 0);
    QVERIFY(toggle(secure));
    QCOMPARE(presetRow->property("currentIndex").toInt(), preset);
    // Custom chosen by hand keeps the provider's values.
    QVERIFY(m_pages->chooseIndex(presetRow, 0));
    QCOMPARE(text(address), server);

    // The provider is chosen again because the step before left the list on Custom, and Custom is
    // what Save would store.
    QVERIFY(m_pages->chooseIndex(presetRow, preset));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QTRY_VERIFY(!modified(body));
    // The settings object is compared first and the database after it, since a correct object does
    // not prove that the write took place.
    QCOMPARE(int(general()->preset()), preset);
    QCOMPARE(general()->smtpAddress(), server);
    QCOMPARE(general()->smtpPort(), 465);
    QVERIFY(general()->isAuthRequested() && general()->isSMTPSecure());
    QCOMPARE(storedModule("emailGlobalSettings").value(QStringLiteral("preset")).toInt(), preset);
}

void TestTechnicalEmail::immediateChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("toast");
    // The forbidden characters are read from the settings, so the expected toast follows them.
    // That works in a data function because Qt Test runs initTestCase() before it.
    QTest::newRow("sender") << QStringLiteral("senderAddress") << QStringLiteral("Lobby: hall")
                            << QStringLiteral("Displayed sender can't contains:\n")
            + general()->invalidSenderCharacters();
    QTest::newRow("address") << QStringLiteral("smtpAddress") << QStringLiteral("smtp server")
                             << QStringLiteral("SMTP address is not valid. A valid example is:\nsmtp.example.com");
    QTest::newRow("user") << QStringLiteral("smtpUser") << QStringLiteral("machine.example.org")
                          << QStringLiteral("SMTP User is not valid. A valid example is:\nuser@example.com");
}

// A value the settings reject is told while typing; the page keeps it, modified.
void TestTechnicalEmail::immediateChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, toast);
    QQuickItem *body = open(MenuItem::ActionEmailGeneralSettings);
    QVERIFY(body);
    QQuickItem *fieldRow = row(body, field);
    // No Save is involved: the toast must come from typing alone, and init() has already marked
    // the old one.
    QVERIFY(type(fieldRow, typed));
    QVERIFY2(m_pages->toasted(toast), qPrintable(m_pages->toast()));
    QCOMPARE(text(fieldRow), typed);
    QVERIFY(modified(body));
}

// Recipients: added up to five, edited and removed at once on the settings, an invalid address told, Discard
// restoring the stored list; Save stores the list in the group.
void TestTechnicalEmail::recipients()
{
    QQuickItem *body = open(MenuItem::ActionEmailGeneralSettings);
    QVERIFY(body);
    QQuickItem *add = row(body, QStringLiteral("addRecipient"));
    QVERIFY(add->isEnabled());
    // init() stored one recipient, so four taps take the list from 1 to 5. The size is read from
    // the settings object, which shows that an added recipient is there before Save.
    for (int i = 1; i < 5; ++i) {
        QVERIFY(tap(add));
        QTRY_COMPARE(general()->recipients().size(), i + 1);
    }
    QTRY_VERIFY(!add->isEnabled());
    // Either outcome is accepted for a tap on the disabled button: the click is refused, or it is
    // made and the list stays at five.
    QVERIFY(!tap(add) || general()->recipients().size() == 5);
    QCOMPARE(general()->recipients().size(), 5);
    QVERIFY(modified(body));

    // The four added recipients still have no address, so this save must be refused and the page
    // stays open for editing.
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Current config can't be saved because\nsome email address is empty.")));

    // Row names count from 0, so recipient1 is the first one added and recipient0 is the one from
    // init().
    QQuickItem *second = row(body, QStringLiteral("recipient1"));
    QVERIFY(second);
    QVERIFY(type(row(second, QStringLiteral("recipientAddress")), QStringLiteral("no address")));
    QVERIFY(m_pages->toasted(QStringLiteral("Last email address inserted is not valid")));
    // The warning does not block the value: the invalid address is already in the settings object,
    // and it is Save that refuses such a list.
    QCOMPARE(general()->recipients().at(1)->address(), QStringLiteral("no address"));
    QVERIFY(type(row(second, QStringLiteral("recipientAddress")), QStringLiteral("boss@example.org")));
    QVERIFY(tap(row(second, QStringLiteral("mailOnEvadts"))));
    QVERIFY(general()->recipients().at(1)->mailOnEvadts());
    // Removed from the end, because the names follow the position: taking 4, 3, 2 leaves 0 and 1
    // untouched, while removing 2 first would move the later rows to other names.
    for (int i = 4; i >= 2; --i)
        QVERIFY(tap(row(row(body, QStringLiteral("recipient%1").arg(i)), QStringLiteral("removeRecipient"))));
    QTRY_COMPARE(general()->recipients().size(), 2);
    QTRY_VERIFY(add->isEnabled());

    TechnicalPagesHost::save(body);
    QTRY_VERIFY(!modified(body));
    QJsonArray const stored = storedModule("emailGlobalSettings").value(QStringLiteral("recipients")).toArray();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(1).toObject().value(QStringLiteral("address")).toString(), QStringLiteral("boss@example.org"));
    QVERIFY(stored.at(1).toObject().value(QStringLiteral("mailOnEvadts")).toBool());

    // A removal discarded comes back.
    QVERIFY(tap(row(row(body, QStringLiteral("recipient0")), QStringLiteral("removeRecipient"))));
    QTRY_COMPARE(general()->recipients().size(), 1);
    QVERIFY(modified(body));
    // The page is a QML item without a C++ type here, so its discard function is called by name.
    // It must return to the last save, which holds two recipients, not to the single one from
    // init().
    QMetaObject::invokeMethod(body, "discard");
    QTRY_COMPARE(general()->recipients().size(), 2);
    QCOMPARE(general()->recipients().at(0)->address(), QStringLiteral("tech@example.org"));
    QVERIFY(!modified(body));
}

void TestTechnicalEmail::saveRefusals_data()
{
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("toast");
    // The same address that init() stores, which lets saveRefusals() leave the recipient alone in
    // the rows that test later checks.
    QString const good = QStringLiteral("tech@example.org");
    // Each row is wrong in the field it tests and in the ones checked after it. This one has all
    // four wrong and must report the recipient; the last has only the server wrong. A changed
    // order of checks would give another toast.
    QTest::newRow("recipient first") << QStringLiteral("bad@") << QStringLiteral("bad") << QStringLiteral("a.b")
                                     << QStringLiteral("no server")
                                     << QStringLiteral("Current config can't be saved because\nemail address bad@ is "
                                                       "not valid.");
    QTest::newRow("user second") << good << QStringLiteral("bad") << QStringLiteral("a.b")
                                 << QStringLiteral("no server") << QStringLiteral("SMTP User not valid:\nbad");
    QTest::newRow("sender third") << good << QStringLiteral("ok@example.org") << QStringLiteral("a.b")
                                  << QStringLiteral("no server")
                                  << QStringLiteral("Machine sender can't contains:\n")
            + general()->invalidSenderCharacters();
    QTest::newRow("address last") << good << QStringLiteral("ok@example.org") << QStringLiteral("Lobby")
                                  << QStringLiteral("no server")
                                  << QStringLiteral("SMTP address not valid:\nno server");
}

// Save refuses in order: the recipients, the user, the sender, the server; nothing is stored and the page stays
// modified. The event log names the save.
void TestTechnicalEmail::saveRefusals()
{
    QFETCH(QString, recipient);
    QFETCH(QString, user);
    QFETCH(QString, sender);
    QFETCH(QString, address);
    QFETCH(QString, toast);
    QQuickItem *body = open(MenuItem::ActionEmailGeneralSettings);
    QVERIFY(body);
    // The recipient is typed only where the row wants another address than the stored one, so the
    // "bad@" row is the one that edits it.
    if (recipient != general()->recipients().at(0)->address())
        QVERIFY(type(row(row(body, QStringLiteral("recipient0")), QStringLiteral("recipientAddress")), recipient));
    QVERIFY(type(row(body, QStringLiteral("smtpUser")), user));
    QVERIFY(type(row(body, QStringLiteral("senderAddress")), sender));
    QVERIFY(type(row(body, QStringLiteral("smtpAddress")), address));
    // Typing the bad values can raise toasts of its own, as immediateChecks() shows, so logs and
    // toast are reset after the typing and right before Save.
    m_root->clearLogs();
    m_pages->markToast();
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(toast), qPrintable(m_pages->toast()));
    QVERIFY(modified(body));
    // Unlike recipients, these text fields must not reach the settings object when a save is
    // refused; the values from init() have to be there still.
    QCOMPARE(general()->smtpUser(), QStringLiteral("machine@example.org"));
    QCOMPARE(general()->smtpAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(general()->senderAddress(), QStringLiteral("Lobby Machine"));
    // One entry is expected although nothing is stored: the log records the attempt, and a second
    // entry would mean that Save ran twice.
    QCOMPARE(m_root->logs(LogLevel::Event).filter(QStringLiteral("Save Email alert settings")).size(), 1);
}

// A save the group refuses leaves the stored values in the settings object and the page modified.
void TestTechnicalEmail::saveFailureKeepsStoredValues()
{
    QQuickItem *body = open(MenuItem::ActionEmailGeneralSettings);
    QVERIFY(body);
    // Address and port are both valid, so the page's own checks pass and the refusal can come from
    // the database write alone.
    QVERIFY(type(row(body, QStringLiteral("smtpAddress")), QStringLiteral("mail.example.net")));
    QVERIFY(m_pages->pickOnKeypad(row(body, QStringLiteral("smtpPort")), 2525));
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Json_Persistent_Settings")));
    TechnicalPagesHost::save(body);
    // Writing is allowed again before any check that could end the case early, because the next
    // init() needs it to store the account.
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Json_Persistent_Settings"), false));
    // The wording of the message is left open; it is enough that the marker set in init() has been
    // replaced.
    QTRY_VERIFY(m_pages->toast() != QLatin1String(TechnicalPagesHost::ToastMarker));
    // After the failed write the object must match the database again, while the page keeps the
    // typed address so that the user can try once more.
    QCOMPARE(general()->smtpAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(general()->smtpPort(), int(m_judge.plainPort()));
    QVERIFY(modified(body));
    QCOMPARE(text(row(body, QStringLiteral("smtpAddress"))), QStringLiteral("mail.example.net"));
}

// "Send email" sends nothing while the page is modified; once saved the loopback server receives the test e-mail
// for the recipients.
void TestTechnicalEmail::testEmail()
{
    QQuickItem *body = open(MenuItem::ActionEmailGeneralSettings);
    QVERIFY(body);
    // Counting the summary files gives the number of mails received so far, whatever ran before.
    int const before = QDir(m_inbox).entryList({ QStringLiteral("*.summary.json") }).size();
    QVERIFY(type(row(body, QStringLiteral("senderAddress")), QStringLiteral("Hall Machine")));
    QVERIFY(tap(row(row(body, QStringLiteral("testSettings")), QStringLiteral("rowButton"))));
    QVERIFY(m_pages->toasted(QStringLiteral("Please save current settings before testing")));
    QCOMPARE(QDir(m_inbox).entryList({ QStringLiteral("*.summary.json") }).size(), before);

    TechnicalPagesHost::save(body);
    QTRY_VERIFY(!modified(body));
    m_pages->markToast();
    QVERIFY(tap(row(row(body, QStringLiteral("testSettings")), QStringLiteral("rowButton"))));
    QVERIFY2(m_pages->toasted(QStringLiteral("Email sent with success")), qPrintable(m_pages->toast()));
    // Received mails are numbered from 1: with none before, the files are 1.summary.json and
    // 1.envelope.json; with three before, they begin with 4.
    QString const base = m_inbox + QLatin1Char('/') + QString::number(before + 1);
    // The toast may come before the files are written, so the summary is awaited; the envelope of
    // the same mail is read only after that.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(base + QLatin1String(".summary.json")), Timeout);
    QFile envelopeFile(base + QLatin1String(".envelope.json"));
    QVERIFY(envelopeFile.open(QIODevice::ReadOnly));
    QJsonObject const envelope = QJsonDocument::fromJson(envelopeFile.readAll()).object();
    QCOMPARE(
        envelope.value(QStringLiteral("rcpt_tos")).toArray().first().toString(), QStringLiteral("tech@example.org"));
    QFile summaryFile(base + QLatin1String(".summary.json"));
    QVERIFY(summaryFile.open(QIODevice::ReadOnly));
    QString const subject
        = QJsonDocument::fromJson(summaryFile.readAll()).object().value(QStringLiteral("subject")).toString();
    QVERIFY2(subject.startsWith(QLatin1String("TEST - ")), qPrintable(subject));

    // A server that does not answer: the page says so.
    general()->setSmtpPort(1);
    // The port is changed past the page, directly in the settings, and stored. The page is then
    // opened again, so that it shows the new value and is not modified, which sending requires.
    QVERIFY(general()->saveAll());
    QVERIFY(body = open(MenuItem::ActionEmailGeneralSettings));
    // Without the new marker the success message from the first sending would still be the current
    // toast.
    m_pages->markToast();
    QVERIFY(tap(row(row(body, QStringLiteral("testSettings")), QStringLiteral("rowButton"))));
    QVERIFY2(m_pages->toasted(QStringLiteral("Email sending failed")), qPrintable(m_pages->toast()));
}

// The event boxes go to the settings at once; "SELECT ALL" sets every box and the slave machines' box; Save
// stores them, Discard restores the stored ones.
void TestTechnicalEmail::events()
{
    EmailEventSettings *settings = email()->eventSettings();
    QList<int> const all = settings->allEventCodes();
    // With a single event the first box and "SELECT ALL" would have the same effect, so at least
    // two are needed.
    QVERIFY(all.size() > 1);
    for (int event : all)
        settings->setEvent(LogEventModule::EventModule(event), false);
    settings->setSlaveMachinesEnabled(false);
    // Stores the state with nothing enabled, which the first Discard below must bring back.
    QVERIFY(settings->saveAll());

    QQuickItem *body = open(MenuItem::ActionEmailEventSettings);
    QVERIFY(body);
    // The rows are named after the event code, not after their position in the list.
    QQuickItem *first = row(body, QStringLiteral("event%1").arg(all.first()));
    QVERIFY(shown(first));
    QCOMPARE(first->property("label").toString(),
        settings->getEventModuleToString(LogEventModule::EventModule(all.first())));
    QVERIFY(toggle(first));
    // The box has changed the settings object before any Save, so Discard has to undo the object
    // as well as the page.
    QVERIFY(settings->isEnabled(LogEventModule::EventModule(all.first())));
    QVERIFY(modified(body));
    QMetaObject::invokeMethod(body, "discard");
    QTRY_VERIFY(!modified(body));
    QVERIFY(!settings->isEnabled(LogEventModule::EventModule(all.first())));

    QQuickItem *selectAll = row(body, QStringLiteral("selectAll"));
    // The label turns to "DESELECT ALL" once everything is set, so the same box works both ways;
    // the second toggle further down clears the list again.
    QVERIFY(toggle(selectAll));
    QCOMPARE(selectAll->property("label").toString(), QStringLiteral("DESELECT ALL"));
    for (int event : all)
        QVERIFY(settings->isEnabled(LogEventModule::EventModule(event)));
    QVERIFY(row(body, QStringLiteral("slaveMachines"))->property("checked").toBool());
    TechnicalPagesHost::save(body);
    QTRY_VERIFY(!modified(body));
    QJsonObject const stored = storedModule("emailEventSettings");
    QCOMPARE(stored.value(QStringLiteral("enabledEvents")).toArray().size(), all.size());
    QVERIFY(stored.value(QStringLiteral("slaveMachinesEnabled")).toBool());

    QVERIFY(toggle(selectAll));
    QCOMPARE(selectAll->property("label").toString(), QStringLiteral("SELECT ALL"));
    for (int event : all)
        QVERIFY(!settings->isEnabled(LogEventModule::EventModule(event)));
    QVERIFY(modified(body));
    // By now the stored state is everything enabled, so this Discard must switch the boxes back
    // on, the opposite of the first one.
    QMetaObject::invokeMethod(body, "discard");
    QTRY_VERIFY(!modified(body));
    QVERIFY(settings->isEnabled(LogEventModule::EventModule(all.last())));
    QVERIFY(row(body, QStringLiteral("slaveMachines"))->property("checked").toBool());
}

// One box per failure of the machine, never "All Failure"; "SELECT ALL" sets them all; Save stores them,
// Discard restores them.
void TestTechnicalEmail::failures()
{
    EmailFailureSettings *settings = email()->failureSettings();
    // The list is emptied in the settings object before the page opens, so the boxes start
    // unchecked and the first Save stores exactly one id.
    settings->initEnabledFailures({});
    QQuickItem *body = open(MenuItem::ActionEmailFailureSettings);
    QVERIFY(body);
    // Here a null result is the expected one: the collective id must have no box.
    QVERIFY(!row(body, QStringLiteral("failure%1").arg(int(FailureCommonList::FailureMaxUUID))));
    QList<FailureCommonList::FailureID> shownIds;
    for (Failure const *failure : configuration()->physicalMachine()->availableFailures()) {
        // The machine's list can hold the collective id too, which has no row to look up.
        if (failure->id() == FailureCommonList::FailureMaxUUID)
            continue;
        QQuickItem *failureRow = row(body, QStringLiteral("failure%1").arg(int(failure->id())));
        QVERIFY2(failureRow, qPrintable(failure->name()));
        QCOMPARE(failureRow->property("label").toString(), failure->translatedName());
        shownIds << failure->id();
    }
    // The last checks need a first and a last failure that differ, one checked and one not.
    QVERIFY(shownIds.size() > 1);
    QVERIFY(toggle(row(body, QStringLiteral("failure%1").arg(int(shownIds.first())))));
    QVERIFY(settings->isEnabled(shownIds.first()));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QTRY_VERIFY(!modified(body));
    // Compares the whole array, so any further id stored by accident fails the case.
    QCOMPARE(storedModule("emailFailureSettings").value(QStringLiteral("enabledFailures")).toArray(),
        QJsonArray { int(shownIds.first()) });

    QVERIFY(toggle(row(body, QStringLiteral("selectAll"))));
    for (FailureCommonList::FailureID id : shownIds)
        QVERIFY(settings->isEnabled(id));
    QMetaObject::invokeMethod(body, "discard");
    QTRY_VERIFY(!modified(body));
    // "SELECT ALL" was not saved, so Discard must return to the one failure stored above, not to
    // an empty list.
    QCOMPARE(settings->enabledFailures(), QList<FailureCommonList::FailureID> { shownIds.first() });
    QVERIFY(row(body, QStringLiteral("failure%1").arg(int(shownIds.first())))->property("checked").toBool());
    QVERIFY(!row(body, QStringLiteral("failure%1").arg(int(shownIds.last())))->property("checked").toBool());
}

// Up to five tasks; a task without a day is refused; a full task is stored; Discard restores the stored list.
void TestTechnicalEmail::evadtsSchedule()
{
    EmailEvadtsSettings *settings = email()->evadtsSettings();
    settings->initSchedulation({});
    // The empty list is stored as well as set, so earlier tasks cannot come back through Discard.
    QVERIFY(settings->saveAll());
    QQuickItem *body = open(MenuItem::ActionEmailEvadtsSettings);
    QVERIFY(body);
    QQuickItem *add = row(body, QStringLiteral("addTask"));
    // Starting from none, five taps give sizes 1 to 5; the button must then be disabled.
    for (int i = 0; i < 5; ++i) {
        QVERIFY(tap(add));
        QTRY_COMPARE(settings->schedulationList().size(), i + 1);
    }
    QTRY_VERIFY(!add->isEnabled());
    QVERIFY(modified(body));
    // Taken from the end, as the row names follow the position: 4 down to 1 leaves task0, which
    // has no day yet.
    for (int i = 4; i >= 1; --i)
        QVERIFY(tap(row(row(body, QStringLiteral("task%1").arg(i)), QStringLiteral("removeTask"))));
    QTRY_COMPARE(settings->schedulationList().size(), 1);

    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Configuration not saved.\nPlease, specify day of email scheduling.")));
    QVERIFY(modified(body));

    QQuickItem *task = row(body, QStringLiteral("task0"));
    // The day is one more than the chosen index, so index 8 gives day 9, while hour and minute
    // equal their index: 7 and 5.
    QVERIFY(m_pages->chooseIndex(row(task, QStringLiteral("taskDay")), 8));
    QVERIFY(m_pages->chooseIndex(row(task, QStringLiteral("taskHour")), 7));
    QVERIFY(m_pages->chooseIndex(row(task, QStringLiteral("taskMinute")), 5));
    TaskTime const *first = settings->schedulationList().first();
    QCOMPARE(first->day(), 9);
    QCOMPARE(first->hour(), 7);
    QCOMPARE(first->min(), 5);
    // Cleared after the refused save, so the single log entry expected below belongs to the save
    // that succeeds.
    m_root->clearLogs();
    TechnicalPagesHost::save(body);
    QTRY_VERIFY(!modified(body));
    // The save rebuilds the rows: the task is found again once the old rows are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    task = row(body, QStringLiteral("task0"));
    QVERIFY(task);
    QCOMPARE(m_root->logs(LogLevel::Event).filter(QStringLiteral("Saving emailEvadtsSettings")).size(), 1);
    QString const stored = QString::fromUtf8(
        QJsonDocument(storedModule("emailEvadtsSettings").value(QStringLiteral("emailEvadtsTime")).toArray())
            .toJson(QJsonDocument::Compact));
    QVERIFY2(stored.contains(QLatin1String("9")) && stored.contains(QLatin1String("5")), qPrintable(stored));

    // The removal reaches the settings list before Save, so Discard has to bring the stored task
    // back and clear the modified state.
    QVERIFY(tap(row(task, QStringLiteral("removeTask"))));
    QTRY_COMPARE(settings->schedulationList().size(), 0);
    QMetaObject::invokeMethod(body, "discard");
    QTRY_COMPARE(settings->schedulationList().size(), 1);
    QVERIFY(!modified(body));
}

// The macro stands in for a main() of its own. The .moc include after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalEmail)

#include "tst_technicalemail.moc"
