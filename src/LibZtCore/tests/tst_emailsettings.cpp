/*
 * Checks the e-mail settings on their own, against databases and from a QML page. The first group
 * builds settings objects directly and looks at defaults, validation, change signals and the
 * comparison of the edited list with the initial one. The storing tests go through
 * ActiveConfigurationFixture, make writes fail with triggers, and read the stored JSON by a second
 * path rather than trusting the object that saved it. Replaced recipients are deleted later by the
 * event loop, so tests that look at lifetimes call releaseDeferred, and cleanup does so after each
 * test.
 */
#include "ActiveConfigurationFixture.h"
#include "RecipientTexts.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "configuration/Configuration.h"
#include "configuration/email/EmailSettings.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "machine/TaskTime.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// The flags true, false, true, false are what describe() prints as "1010" in the tests below. The
// objects have no parent: the caller has to pass them on to initRecipientList, which takes them
// over.
QList<Recipient *> makeRecipients(QStringList const &addresses)
{
    QList<Recipient *> recipients;
    for (QString const &address : addresses)
        recipients.append(new Recipient(address, true, false, true, false));
    return recipients;
}

// Reads the four objects as the technician's pages do and edits the recipients through the slots.
char const kEmailPage[] = R"(
import QtQml 2.15
QtObject {
    property var email: configuration.emailSettings
    property var general: email.emailGeneralSettings
    property int recipientCount: general.recipients.length
    property string firstAddress: general.recipients.length > 0 ? general.recipients[0].address : ""
    property var presets: general.presetList
    property bool recipientsAsInit: general.areRecipientsAsInit
    property int port: general.smtpPort
    property string password: general.smtpPassword
    property bool eventsAsInit: email.emailEventSettings.isInitState
    property int eventCount: email.emailEventSettings.allEvents.length
    property bool failuresAsInit: email.emailFailureSettings.isInitState
    property bool scheduleAsInit: email.emailEvadtsSettings.isSchedulationAsInit
    property string presetName: general.presetToString(general.preset)
    function addEmpty() { general.addRecipient(null) }
    function editFirst(address) { general.recipients[0].address = address; general.checkRecipientList() }
    function enableEvent(index) {
        var events = email.emailEventSettings
        events.setEvent(events.allEvents[index], true)
        return events.isEnabled(events.allEvents[index])
    }
    function enableFailure(id) {
        email.emailFailureSettings.setFailure(id, true)
        return email.emailFailureSettings.isEnabled(id)
    }
}
)";

// Objects given to deleteLater() die only when their DeferredDelete event is handled. No event
// loop runs in these tests, and a general sendPostedEvents() may leave such events waiting, so the
// type is named; nullptr means for any receiver.
void releaseDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The event or the failure selection of a configuration, through the same few calls.
struct Selection
{
    // Where the selection is stored: module names the stored JSON object and key the array inside
    // it.
    QString module;
    QString key;
    QList<int> values; // three selectable values, in the enumerator's order
    // The functions below keep a plain pointer to settings owned by the configuration, so a
    // Selection must not outlive the configuration it was made from.
    std::function<void(int, bool)> set;
    std::function<QList<int>()> current;
    std::function<bool()> isInitState;
    std::function<bool()> save;
    // Loads the stored state into the same settings object, which shows what was really written
    // rather than what is still in memory.
    std::function<bool()> reload;
};

// Turns both enumerations into int lists, so one test body can compare events and failures alike.
template <typename T> QList<int> asInts(QList<T> const &values)
{
    QList<int> ints;
    for (T const value : values)
        ints.append(int(value));
    return ints;
}

// Binds the calls of one settings object to the common shape. The text "events" picks the event
// settings; any other kind gets the failure settings, so a new kind needs a branch of its own.
Selection selectionOf(QString const &kind, Configuration *configuration)
{
    Selection selection;
    if (kind == QLatin1String("events")) {
        EmailEventSettings *events = configuration->emailSettings()->eventSettings();
        selection.module = QStringLiteral("emailEventSettings");
        selection.key = QStringLiteral("enabledEvents");
        selection.values
            = { LogEventModule::MenuAccess, LogEventModule::CleaningEvent, LogEventModule::EnergySavingEvent };
        selection.set = [events](int value, bool on) { events->setEvent(LogEventModule::EventModule(value), on); };
        selection.current = [events] { return asInts(events->eventModules()); };
        selection.isInitState = [events] { return events->isInitState(); };
        selection.save = [events] { return events->saveAll(); };
        selection.reload = [events, configuration] { return configuration->loadEmailEventSettings(events); };
    } else {
        EmailFailureSettings *failures = configuration->emailSettings()->failureSettings();
        // The identifiers are taken by position, which ties the test to no particular failure. The
        // enumeration needs at least three entries, since QMetaEnum::value() returns -1 for an
        // index out of range.
        QMetaEnum const ids = QMetaEnum::fromType<FailureCommonList::FailureID>();
        selection.module = QStringLiteral("emailFailureSettings");
        selection.key = QStringLiteral("enabledFailures");
        selection.values = { ids.value(0), ids.value(1), ids.value(2) };
        selection.set
            = [failures](int value, bool on) { failures->setFailure(FailureCommonList::FailureID(value), on); };
        selection.current = [failures] { return asInts(failures->enabledFailures()); };
        selection.isInitState = [failures] { return failures->isInitState(); };
        selection.save = [failures] { return failures->saveAll(); };
        selection.reload = [failures, configuration] { return configuration->loadEmailFailureSettings(failures); };
    }
    return selection;
}

// The triggers that make every write to the table fail, as ActiveConfigurationFixture::refuseWrites names them;
// with refuse false, the statements that drop them again.
QStringList writeRefusal(QString const &table, bool refuse)
{
    QStringList statements;
    // An SQLite trigger serves a single kind of statement, hence three of them. For the table T
    // the names are refuse_T_INSERT, refuse_T_UPDATE and refuse_T_DELETE; dropping works only
    // while both branches build the same names. RAISE(ABORT) fails the statement and undoes what
    // it changed.
    for (QString const &event : { QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE") }) {
        statements.append(refuse ? QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN SELECT "
                                                  "RAISE(ABORT, 'refused'); END")
                                       .arg(table, event)
                                 : QStringLiteral("DROP TRIGGER refuse_%1_%2").arg(table, event));
    }
    return statements;
}

// Parses the stored module and writes the one array again in compact form, so white space does not
// count but the order of the values does. A missing module or key comes out as "[]".
QString storedArray(ActiveConfigurationFixture const &fixture, QString const &module, QString const &key)
{
    QJsonObject const object = QJsonDocument::fromJson(fixture.storedModule(module).toUtf8()).object();
    return QString::fromUtf8(QJsonDocument(object.value(key).toArray()).toJson(QJsonDocument::Compact));
}

} // namespace

class TestEmailSettings : public QObject
{
    Q_OBJECT

private slots:
    // The machine database is a plain file the judge can read.
    void initTestCase() { zttools::envvar::EnvVars::EncryptedMachine.set(false); }
    // Whatever a test left to deleteLater() goes here, so it does not live on into the next test.
    void cleanup() { releaseDeferred(); }

    void defaults();
    void settersSignalOnlyOnChange_data();
    void settersSignalOnlyOnChange();
    void emailAddresses_data();
    void emailAddresses();
    void serverAddresses_data();
    void serverAddresses();
    void senderNames_data();
    void senderNames();
    void presetTexts();
    void recipientCopies();
    void recipientsEditedAndRestored();
    void foreignRecipientLeftAlone();
    void invalidRecipient_data();
    void invalidRecipient();
    void saveWithoutMachine();
    void saveToBothStores();
    void plainPasswordStillRead_data();
    void plainPasswordStillRead();
    void eventSelection();
    void failureSelection();
    void selectionSaved_data();
    void selectionSaved();
    void reportSchedule();
    void readFromQml();
};

// Fixes the state of settings that were never loaded. Other tests build on it: the rows of
// settersSignalOnlyOnChange need values that differ from these, and readFromQml expects the same
// port, preset list and number of events.
void TestEmailSettings::defaults()
{
    EmailSettings email;
    EmailGeneralSettings *general = email.generalSettings();
    // An untouched object counts as unchanged: the empty current list equals the empty initial
    // one.
    QVERIFY(general->areRecipientsAsInit());
    QVERIFY(general->recipients().isEmpty());
    QCOMPARE(general->smtpPort(), 25);
    QVERIFY(general->isAuthRequested());
    QVERIFY(general->isSMTPSecure());
    QVERIFY(!general->isEmailActive());
    QCOMPARE(general->preset(), EmailGeneralSettings::PresetCustom);
    QCOMPARE(general->smtpPassword(), QStringLiteral("trelvino"));
    QCOMPARE(general->senderAddress(), EmailGeneralSettings::placeholderSenderAddress());
    QCOMPARE(general->smtpAddress(), EmailGeneralSettings::placeholderSmtpAddress());
    QCOMPARE(general->smtpUser(), EmailGeneralSettings::placeholderSmtpUser());
    QCOMPARE(general->presetList(), (QStringList { "Custom", "Gmail", "Yahoo" }));

    EmailEventSettings *events = email.eventSettings();
    QVERIFY(events->isInitState());
    QVERIFY(!events->slaveMachinesEnabled());
    QList<int> const all = events->allEventCodes();
    // Thirteen codes from 2 to 8192 is as many as there are powers of two in that range, 2^1 to
    // 2^13. The values 1 and 65534 must not be offered for selection.
    QCOMPARE(all.size(), 13);
    QVERIFY(!all.contains(1));
    QVERIFY(!all.contains(65534));
    QCOMPARE(all.first(), 2);
    QCOMPARE(all.last(), 8192);
    for (LogEventModule::EventModule const event : EmailEventSettings::allEvents())
        QVERIFY(!events->isEnabled(event));
    // The log's own display names, odd ones included.
    QCOMPARE(events->getEventModuleToString(LogEventModule::UpdateEvent), QStringLiteral("UpdateUpdateEvent"));
    QCOMPARE(events->getEventModuleToString(LogEventModule::EventModule(3)), QStringLiteral("Undefined"));
    QVERIFY(email.failureSettings()->isInitState());
}

// Each value has to differ from the default, or the first write would change nothing and no signal
// would come: the port goes from 25 to 465, for instance, and isAuthRequested from true to false.
void TestEmailSettings::settersSignalOnlyOnChange_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("isEmailActive") << QByteArray("isEmailActive") << QVariant(true);
    QTest::newRow("senderAddress") << QByteArray("senderAddress") << QVariant(QStringLiteral("Kiosk"));
    // Wrapped with its own enumeration type, so the value read back from the property can be
    // compared as the same type.
    QTest::newRow("preset") << QByteArray("preset") << QVariant::fromValue(EmailGeneralSettings::PresetYahoo);
    QTest::newRow("smtpAddress") << QByteArray("smtpAddress") << QVariant(QStringLiteral("mail.example.org"));
    QTest::newRow("smtpPort") << QByteArray("smtpPort") << QVariant(465);
    QTest::newRow("isAuthRequested") << QByteArray("isAuthRequested") << QVariant(false);
    QTest::newRow("smtpUser") << QByteArray("smtpUser") << QVariant(QStringLiteral("me@example.org"));
    QTest::newRow("smtpPassword") << QByteArray("smtpPassword") << QVariant(QStringLiteral("other"));
    QTest::newRow("isSMTPSecure") << QByteArray("isSMTPSecure") << QVariant(false);
}

void TestEmailSettings::settersSignalOnlyOnChange()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    EmailGeneralSettings settings;
    // Goes through the meta-object instead of the setters. One body then serves all rows, and a
    // misspelt name or a property without a notify signal, on which QML bindings depend, fails at
    // once.
    QMetaProperty const meta
        = settings.metaObject()->property(settings.metaObject()->indexOfProperty(property.constData()));
    QVERIFY(meta.isValid());
    QVERIFY(meta.hasNotifySignal());
    QSignalSpy spy(&settings, meta.notifySignal());
    // The same value is written twice: the first write changes the property and signals, the
    // second finds it equal and must stay silent, which leaves a count of 1.
    QVERIFY(meta.write(&settings, value));
    QVERIFY(meta.write(&settings, value));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(meta.read(&settings), value);
}

// Several rows stand on either side of a limit: "ab" passes as a local part and "a" does not, a
// top level of six letters passes while seven or one do not. Anyone who changes the pattern should
// move both rows of a pair.
void TestEmailSettings::emailAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("dotted local part") << "first.last@example.com" << true;
    QTest::newRow("underscored local part") << "first_last@mail.example.org" << true;
    QTest::newRow("plus tag") << "service+alerts@example.co" << true;
    QTest::newRow("six-letter top level") << "ab@example.museum" << true;
    QTest::newRow("single-character local part") << "a@example.com" << false;
    QTest::newRow("local part ending in a full stop") << "ab.@example.com" << false;
    QTest::newRow("one-letter top level") << "ab@example.c" << false;
    QTest::newRow("seven-letter top level") << "ab@example.abcdefg" << false;
    QTest::newRow("domain without a full stop") << "ab@localhost" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "ab cd@example.com" << false;
}

void TestEmailSettings::emailAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    // A new object for each row: the check depends on the address alone and needs no loaded
    // settings.
    QCOMPARE(EmailGeneralSettings().isAValidEmailAddress(address), valid);
}

// The last part of a host name is held to stricter rules than the rest: a hyphen may stand in the
// first part, but a digit in the last one is refused. A name without a full stop fails too, so a
// bare local host name cannot be entered.
void TestEmailSettings::serverAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("IPv4") << "192.168.1.20" << true;
    QTest::newRow("IPv6") << "fe80::1" << true;
    QTest::newRow("host name") << "smtp.mail.example.com" << true;
    QTest::newRow("hyphenated host") << "smtp-relay.example.org" << true;
    QTest::newRow("single word") << "mailserver" << false;
    QTest::newRow("digit in the last part") << "smtp.example.c0m" << false;
    QTest::newRow("empty") << "" << false;
}

void TestEmailSettings::serverAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    // In spite of its name the method also accepts host names, as the rows show, and not only
    // numeric addresses.
    QCOMPARE(EmailGeneralSettings().isAValidIPAddress(address), valid);
}

// The refused rows sample the characters that presetTexts() expects from
// invalidSenderCharacters(). An empty name is valid here, unlike an empty e-mail address. The
// backslash row holds three characters, as the literal escapes it.
void TestEmailSettings::senderNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain name") << "Coffee Corner 3" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("comma") << "Corner, floor 2" << false;
    QTest::newRow("full stop") << "Corner 2." << false;
    QTest::newRow("at sign") << "me@corner" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("angle bracket") << "<Corner>" << false;
}

void TestEmailSettings::senderNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(EmailGeneralSettings().isSenderDisplayedValid(name), valid);
}

void TestEmailSettings::presetTexts()
{
    EmailGeneralSettings settings;
    QCOMPARE(settings.presetToString(EmailGeneralSettings::PresetGmail), QStringLiteral("Gmail"));
    QCOMPARE(settings.invalidSenderCharacters(), QStringLiteral("( ) < > [ ] : ; @ \\ , ."));
    QSignalSpy presetChanged(&settings, &EmailGeneralSettings::presetChanged);
    // Made before the call, since it can gather only what is logged while it exists.
    LogLineCatcher catcher;
    // The value 7 belongs to no preset. The call still returns a text, and the message has the
    // form of an assertion while the program runs on, so a damaged value does not end it.
    QCOMPARE(settings.presetToString(EmailGeneralSettings::PresetID(7)), QStringLiteral("Unkonwn"));
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(QStringLiteral("ASSERT failure: case not handled: 7 (  ), file ")),
        qPrintable(errors.first()));
    // Asking for the text of an unknown value must leave the object as it was: same preset, same
    // list, no signal.
    QCOMPARE(settings.preset(), EmailGeneralSettings::PresetCustom);
    QCOMPARE(settings.presetList(), (QStringList { "Custom", "Gmail", "Yahoo" }));
    QCOMPARE(presetChanged.count(), 0);
}

void TestEmailSettings::recipientCopies()
{
    QObject owner;
    // The source has a parent on purpose: the copy takes over the address and the four flags but
    // not the parent, so its lifetime is its own.
    Recipient const source(QStringLiteral("ab@example.com"), true, false, true, true, &owner);
    Recipient const copy(&source);
    QVERIFY(copy.parent() == nullptr);
    QVERIFY(copy.isEqualTo(&source));
    // A null source gives a blank recipient. The cast fixes the argument type, so the constructor
    // that copies from a pointer is the one meant.
    Recipient const empty(static_cast<Recipient const *>(nullptr));
    // describe() prints the address, a space and the four flags, so an empty address leaves the
    // leading space in " 0000". The const_cast only fits its list type.
    QCOMPARE(describe({ const_cast<Recipient *>(&empty) }), QStringList { " 0000" });
    // Even a blank recipient does not equal null, although null as a source produces just that.
    QVERIFY(!empty.isEqualTo(nullptr));
    Recipient other(&source);
    // Only the case of two letters differs, and that is enough to make the recipients unequal.
    other.setAddress(QStringLiteral("AB@example.com"));
    QVERIFY(!other.isEqualTo(&source));

    QSignalSpy changed(&other, &Recipient::mailOnEvadtsChanged);
    // The last constructor argument already set this flag to true, so the first call changes
    // nothing. Only the second one signals, hence the count of 1.
    other.setMailOnEvadts(true);
    other.setMailOnEvadts(false);
    QCOMPARE(changed.count(), 1);
}

// Follows one list through editing, reordering, restoring and reloading. The settings keep two
// lists, the initial one and the current one, and the state "as init" is the outcome of comparing
// them by value and by order.
void TestEmailSettings::recipientsEditedAndRestored()
{
    EmailGeneralSettings settings;
    QList<Recipient *> const loaded = makeRecipients({ "ab@example.com", "cd@example.com" });
    // The given objects become the initial list and the current list receives copies. Edits
    // through recipients() therefore leave the initial values alone, which the check for
    // loaded.first() confirms.
    settings.initRecipientList(loaded);
    QVERIFY(settings.areRecipientsAsInit());
    QCOMPARE(describe(settings.recipients()), describe(loaded));
    QVERIFY(!settings.recipients().contains(loaded.first()));
    QSignalSpy asInit(&settings, &EmailGeneralSettings::areRecipientsAsInitChanged);

    // Edited in place, then typed back.
    Recipient *first = settings.recipients().first();
    // The object is edited directly and the list is then asked to compare. The first round turns
    // the state to false, the second, with the old address back, to true again: two changes, two
    // signals.
    first->setAddress(QStringLiteral("xy@example.com"));
    settings.checkRecipientList();
    QVERIFY(!settings.areRecipientsAsInit());
    first->setAddress(QStringLiteral("ab@example.com"));
    settings.checkRecipientList();
    QVERIFY(settings.areRecipientsAsInit());
    QCOMPARE(asInit.count(), 2);

    // The same recipients in another order differ.
    Recipient *second = settings.recipients().at(1);
    settings.removeRecipient(first);
    settings.addRecipient(new Recipient(QStringLiteral("ab@example.com"), true, false, true, false));
    // The list now reads cd, ab against the initial ab, cd. The values are the same, so only the
    // order makes it count as changed.
    QCOMPARE(settings.recipients().first(), second);
    QVERIFY(!settings.areRecipientsAsInit());

    QSignalSpy listChanged(&settings, &EmailGeneralSettings::recipientsChanged);
    // Null is the way to ask for a blank line to fill in; addEmpty in the QML page uses it.
    settings.addRecipient(nullptr);
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(describe(settings.recipients()).last(), QStringLiteral(" 0000"));

    // The replaced recipients live on until the event loop releases them.
    QPointer<Recipient> const edited = settings.recipients().first();
    settings.restoreRecipients();
    QVERIFY(settings.areRecipientsAsInit());
    QCOMPARE(describe(settings.recipients()), (QStringList { "ab@example.com 1010", "cd@example.com 1010" }));
    // A QPointer turns null when its object is destroyed. Still set here and null after
    // releaseDeferred, it shows that the deletion was postponed and that it does happen.
    QVERIFY(edited);
    releaseDeferred();
    QVERIFY(!edited);

    // A new initial list releases both previous lists, once the event loop runs.
    QPointer<Recipient> const current = settings.recipients().first();
    QPointer<Recipient> const initial = loaded.first();
    settings.initRecipientList(makeRecipients({ "ef@example.com" }));
    QVERIFY(current && initial);
    // After this call the pointers in `loaded` lead to destroyed objects and must not be used any
    // more; the QPointers stay valid to ask.
    releaseDeferred();
    QVERIFY(!current && !initial);
    QCOMPARE(describe(settings.recipients()), QStringList { "ef@example.com 1010" });
    QVERIFY(settings.areRecipientsAsInit());

    // Restoring an unchanged list still signals (the rebuild alone signals nothing for an empty one).
    EmailGeneralSettings empty;
    QSignalSpy emptyAsInit(&empty, &EmailGeneralSettings::areRecipientsAsInitChanged);
    empty.restoreRecipients();
    QCOMPARE(emptyAsInit.count(), 1);
    QVERIFY(empty.areRecipientsAsInit());
}

void TestEmailSettings::foreignRecipientLeftAlone()
{
    EmailGeneralSettings settings;
    // The loaded objects themselves are the initial list; the current one holds copies.
    QList<Recipient *> const loaded = makeRecipients({ "ab@example.com" });
    settings.initRecipientList(loaded);
    // Has the same values as the listed recipient but lives on the stack. If removal went by
    // value, or deleted whatever it was given, this object would be handed to deleteLater() and
    // the test would crash.
    Recipient foreign(QStringLiteral("ab@example.com"), true, false, true, false);
    QSignalSpy listChanged(&settings, &EmailGeneralSettings::recipientsChanged);
    settings.removeRecipient(&foreign);
    settings.removeRecipient(nullptr);
    // An object of the initial list is not in the current one, so the call has no effect. Deleting
    // it would take away what restoreRecipients() copies from.
    settings.removeRecipient(loaded.first());
    // Held already, a recipient added again is not listed twice.
    LogLineCatcher catcher;
    // One object from the current list and one from the initial list, each refused with a warning:
    // together the two counted below. The text sought contains the full signature, so a changed
    // parameter list changes the message as well.
    settings.addRecipient(settings.recipients().first());
    settings.addRecipient(loaded.first());
    QCOMPARE(trimmedMessages(catcher, LogLevel::Warning)
                 .count(QStringLiteral("void EmailGeneralSettings::addRecipient(Recipient*) recipient already listed")),
        2);
    // A deletion scheduled by mistake would take place here, before the checks that read the
    // objects.
    releaseDeferred();
    QCOMPARE(listChanged.count(), 0);
    QCOMPARE(foreign.address(), QStringLiteral("ab@example.com"));
    QCOMPARE(settings.recipients().size(), 1);
    QVERIFY(settings.areRecipientsAsInit());

    // The initial recipient is still there to restore from.
    settings.restoreRecipients();
    releaseDeferred();
    QCOMPARE(describe(settings.recipients()), QStringList { "ab@example.com 1010" });
    QCOMPARE(loaded.first()->address(), QStringLiteral("ab@example.com"));
}

// The first bad entry in list order decides the message, which is why the same two faults appear
// in both orders. An empty message means that the list can be saved, and an empty list can be.
void TestEmailSettings::invalidRecipient_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("message");
    QTest::newRow("all valid") << QStringList { "ab@example.com", "cd@example.org" } << QString();
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("invalid before empty") << QStringList { "ab@nowhere",
        "" } << QStringLiteral("Current config can't be saved because\nemail address ab@nowhere is not valid.");
    QTest::newRow("empty before invalid") << QStringList { "ab@example.com", "",
        "ab@nowhere" } << QStringLiteral("Current config can't be saved because\nsome email address is empty.");
}

void TestEmailSettings::invalidRecipient()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, message);
    EmailGeneralSettings settings;
    // addRecipient does not check the address, so invalid ones get into the list; finding them is
    // left to findInvalidRecipient() before a save.
    for (QString const &address : addresses)
        settings.addRecipient(new Recipient(address, false, false, false, false));
    QCOMPARE(settings.findInvalidRecipient(), message);
}

// The fixture is built without asking for the machine module, unlike in saveToBothStores, and the
// save ends with the error for the machine side.
void TestEmailSettings::saveWithoutMachine()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    EmailGeneralSettings *settings = fixture.configuration()->emailSettings()->generalSettings();
    settings->initRecipientList(makeRecipients({ "ab@example.com" }));
    // Makes the current list differ from the initial one. The failed save must leave that
    // difference standing, so the user can still save or restore.
    settings->addRecipient(new Recipient(QStringLiteral("cd@example.com"), false, false, false, true));
    LogLineCatcher catcher;
    QVERIFY(!settings->saveAll());
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error),
        QStringLiteral("bool EmailGeneralSettings::saveAll() Error on saving data into machine DB")));
    QVERIFY(!settings->areRecipientsAsInit());
    QCOMPARE(settings->recipients().size(), 2);
}

// saveAll writes to two databases in a fixed order, the machine's first and the configuration's
// second. The test refuses each in turn and checks what is stored and what still counts as unsaved
// after either failure.
void TestEmailSettings::saveToBothStores()
{
    CoreEnvironmentOptions options;
    // Without this module the environment would have no machine for the first of the two stores.
    options.coreModules = CoreEnvironment::MachineModule;
    // The folder outlives the machine, which writes its file when it closes.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ActiveConfigurationFixture fixture(options);
    QVERIFY(fixture.isReady());
    Machine *machine = fixture.environment()->machine();
    QVERIFY(machine);
    QString const machineFile = folder.filePath(QStringLiteral("machine"));
    QVERIFY(machine->machineDatabase()->open(machineFile, AbstractDatabase::CreateIfMissing));

    // Lives until the end of the test, so the last check covers the log lines of the successful
    // save as well as those of the refused ones.
    LogLineCatcher everything;
    EmailGeneralSettings *settings = fixture.configuration()->emailSettings()->generalSettings();
    settings->setSmtpAddress(QStringLiteral("mail.example.org"));
    settings->setSmtpPassword(QStringLiteral("Pa55-word"));
    settings->setIsEmailActive(true);
    settings->addRecipient(new Recipient(QStringLiteral("ab@example.com"), true, true, false, false));
    QVERIFY(!settings->areRecipientsAsInit());

    // The machine database refuses: nothing reaches the configuration.
    QString const machinePath = machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    // Both databases use a table of this name. The triggers here go into the machine's own file,
    // the later ones through the fixture into the configuration's.
    QString const table = QStringLiteral("Json_Persistent_Settings");
    QVERIFY(runOnFile(machinePath, writeRefusal(table, true)).isEmpty());
    {
        // A catcher for this block alone, so the errors looked at are those of the refused save.
        // No message about confGroup among them means that the second store was not tried.
        LogLineCatcher refused;
        QVERIFY(!settings->saveAll());
        QStringList const errors = caughtMessages(refused, LogLevel::Error);
        QVERIFY(anyContains(
            errors, QStringLiteral("bool EmailGeneralSettings::saveAll() Error on saving data into machine DB")));
        QVERIFY(!anyContains(errors, QStringLiteral("confGroup")));
    }
    QVERIFY(fixture.storedModule(QStringLiteral("emailGlobalSettings")).isEmpty());
    QVERIFY(!settings->areRecipientsAsInit());
    // The triggers stay in the file until they are dropped, and the save below would fail on them.
    QVERIFY(runOnFile(machinePath, writeRefusal(table, false)).isEmpty());

    QVERIFY(settings->saveAll());
    QVERIFY(settings->areRecipientsAsInit());
    QCOMPARE(describe(settings->recipients()), QStringList { "ab@example.com 1100" });

    // The password is stored protected and read back in clear.
    QString const stored = sqliteCli(machinePath, QStringLiteral("SELECT * FROM Json_Persistent_Settings")).join('\n');
    QVERIFY2(stored.contains(QStringLiteral("mail.example.org")), qPrintable(stored));
    // The key must be there; otherwise the next check would pass merely because no password was
    // stored at all.
    QVERIFY(stored.contains(QStringLiteral("smtpPassword")));
    QVERIFY(!stored.contains(QStringLiteral("Pa55-word")));
    EmailGeneralSettings back;
    // Reads through the machine's own loading into a new object, so the clear text can only come
    // from the stored form.
    QVERIFY(machine->loadEmailSettings(&back));
    QCOMPARE(back.smtpPassword(), QStringLiteral("Pa55-word"));
    QCOMPARE(back.smtpAddress(), QStringLiteral("mail.example.org"));

    // The configuration refuses: the server part is already stored, the recipients stay unsaved.
    settings->setSmtpAddress(QStringLiteral("relay.example.net"));
    // Adds an unsaved change to the recipients, or the state would still be "as init" after the
    // failure whatever saveAll did.
    settings->addRecipient(nullptr);
    QVERIFY(fixture.refuseWrites(QStringLiteral("Json_Persistent_Settings")));
    LogLineCatcher catcher;
    QVERIFY(!settings->saveAll());
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error),
        QStringLiteral("bool EmailGeneralSettings::saveAll() Error on saving data into confGroup DB")));
    QVERIFY(!settings->areRecipientsAsInit());
    // The first store is not rolled back when the second one fails: the new server address is
    // already in the machine database although saveAll returned false.
    QVERIFY(machine->loadEmailSettings(&back));
    QCOMPARE(back.smtpAddress(), QStringLiteral("relay.example.net"));
    // Nothing logged carries the password, refusals included.
    QVERIFY(!everything.lines.isEmpty());
    for (LogLineCatcher::Line const &line : qAsConst(everything.lines))
        QVERIFY2(!line.message.contains(QStringLiteral("Pa55-word")), qPrintable(line.message));
}

void TestEmailSettings::plainPasswordStillRead_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("typed text") << QStringLiteral("Old Pa55!");
    // Base64 text of the right length, yet no protected form.
    QTest::newRow("Base64-looking") << QStringLiteral("QWxhZGRpbjpvcGVu");
    QTest::newRow("empty") << QString();
}

// Builds a stored account with the password in clear, loads it, and saves it again. The row is
// first written by the normal save and then changed from outside, since saving through the
// settings would protect the password.
void TestEmailSettings::plainPasswordStillRead()
{
    QFETCH(QString, password);
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ActiveConfigurationFixture fixture(options);
    QVERIFY(fixture.isReady());
    Machine *machine = fixture.environment()->machine();
    QVERIFY(machine);
    QVERIFY(machine->machineDatabase()->open(
        folder.filePath(QStringLiteral("machine")), AbstractDatabase::CreateIfMissing));
    QString const machinePath = machine->machineDatabase()->fileInfoConst().absoluteFilePath();

    // The account as an earlier version stored it, the password as typed; the recipients in the configuration.
    QJsonObject const account { { "senderAddress", "Corner" }, { "smtpAddr", "mail.example.org" }, { "smtpPort", 587 },
        { "isAuthRequest", true }, { "smtpUser", "me@example.org" }, { "smtpPassword", password },
        { "isSmtpSecure", true } };
    // Saving a default object creates the row with the proper module name, so the statement below
    // has only the data to replace.
    EmailGeneralSettings placeholder;
    QVERIFY(machine->saveEmailSettings(&placeholder));
    QString const json = QString::fromUtf8(QJsonDocument(account).toJson(QJsonDocument::Compact));
    // Compares the end of the module name only, so it still matches if something stands before it.
    QString const where = QStringLiteral(" WHERE module LIKE '%emailGlobalSettings'");
    // The JSON is set between single quotes in the statement, so a password added as a row must
    // not contain one.
    QVERIFY(
        runOnFile(machinePath, { QStringLiteral("UPDATE Json_Persistent_Settings SET data = '%1'").arg(json) + where })
            .isEmpty());
    QString const select = QStringLiteral("SELECT data FROM Json_Persistent_Settings") + where;
    // Reading it back proves that the update hit exactly one row; an UPDATE that matches nothing
    // is no error in SQL.
    QCOMPARE(sqliteCli(machinePath, select), QStringList { json });
    // The row was changed behind the back of the open database, so the stored settings are read in
    // again before anything is loaded from them.
    QVERIFY(machine->machineDatabase()->loadSerializedSettings(-1));
    QVERIFY(fixture.writeModule(QStringLiteral("emailGlobalSettings"),
        QStringLiteral(R"({"isEmailActive":true,"recipients":[{"address":"ab@example.com","mailOnEvadts":true}]})")));

    // In the order of a configuration's load: its own part, then the machine's.
    EmailGeneralSettings *settings = fixture.configuration()->emailSettings()->generalSettings();
    LogLineCatcher catcher;
    QVERIFY(fixture.configuration()->loadEmailGeneralSettings(settings));
    QVERIFY(machine->loadEmailSettings(settings));
    QCOMPARE(settings->smtpPassword(), password);
    QCOMPARE(settings->smtpAddress(), QStringLiteral("mail.example.org"));
    QCOMPARE(settings->smtpPort(), 587);
    QVERIFY(settings->isEmailActive());
    // The stored recipient names only mailOnEvadts. The flags missing from the JSON come out
    // false, which gives "0001".
    QCOMPARE(describe(settings->recipients()), QStringList { "ab@example.com 0001" });
    QVERIFY(settings->areRecipientsAsInit());

    // Saved again, it is stored protected.
    QVERIFY(settings->saveAll());
    QString const stored = sqliteCli(machinePath, select).join('\n');
    QVERIFY(stored.contains(QStringLiteral("smtpPassword")));
    // Every string contains the empty one, so this check would fail for the row without a
    // password. The early return further down has the same reason.
    if (!password.isEmpty())
        QVERIFY2(!stored.contains(password), qPrintable(stored));
    EmailGeneralSettings back;
    QVERIFY(machine->loadEmailSettings(&back));
    QCOMPARE(back.smtpPassword(), password);
    if (password.isEmpty())
        return;
    for (LogLineCatcher::Line const &line : qAsConst(catcher.lines))
        QVERIFY2(!line.message.contains(password), qPrintable(line.message));
}

// Shows what counts as a change of the selection: enabling twice does not, a different order does,
// and restoring undoes it. The list is compared in the order in which the categories were enabled.
void TestEmailSettings::eventSelection()
{
    EmailEventSettings events;
    QSignalSpy initState(&events, &EmailEventSettings::isInitStateChanged);
    events.initEventModules({ LogEventModule::MenuAccess, LogEventModule::EnergySavingEvent });
    // The state was true already on a new object, as defaults() shows, yet setting an initial list
    // signals once.
    QCOMPARE(initState.count(), 1);
    QVERIFY(events.isInitState());

    // An enabled category enabled again stays single.
    events.setEvent(LogEventModule::MenuAccess, true);
    QCOMPARE(events.eventModules().count(LogEventModule::MenuAccess), 1);
    QVERIFY(events.isInitState());

    // Disabled and enabled again it moves to the end: a change until saved or restored.
    events.setEvent(LogEventModule::MenuAccess, false);
    QVERIFY(!events.isInitState());
    // The list is now EnergySavingEvent, MenuAccess. It holds the same members as the initial one,
    // but the comparison goes by order.
    events.setEvent(LogEventModule::MenuAccess, true);
    QVERIFY(events.isEnabled(LogEventModule::MenuAccess));
    QVERIFY(!events.isInitState());

    QSignalSpy slaves(&events, &EmailEventSettings::slaveMachinesEnabledChanged);
    events.setSlaveMachinesEnabled(true);
    events.setSlaveMachinesEnabled(true);
    QCOMPARE(slaves.count(), 1);
    QVERIFY(!events.isInitState());

    // Only the list goes back. The flag for slave machines keeps its value true, and the state
    // nevertheless counts as initial.
    events.restoreEventModules();
    QVERIFY(events.isInitState());
    QCOMPARE(events.eventModules(),
        (QList<LogEventModule::EventModule> { LogEventModule::MenuAccess, LogEventModule::EnergySavingEvent }));
    QVERIFY(events.slaveMachinesEnabled());
}

void TestEmailSettings::failureSelection()
{
    EmailFailureSettings failures;
    auto const first = FailureCommonList::FailureID(QMetaEnum::fromType<FailureCommonList::FailureID>().value(0));
    auto const second = FailureCommonList::FailureID(QMetaEnum::fromType<FailureCommonList::FailureID>().value(1));
    failures.initEnabledFailures({ first, second });
    // Created after the initial list has been set, so a signal from that call is not counted.
    QSignalSpy initState(&failures, &EmailFailureSettings::isInitStateChanged);
    // Switching off leaves {second} and signals the change. Switching on again gives {second,
    // first}, which still differs, so no further signal comes. The restore below brings the second
    // and last one.
    failures.setFailure(first, false);
    failures.setFailure(first, true);
    QVERIFY(!failures.isInitState());
    QCOMPARE(failures.enabledFailures(), (QList<FailureCommonList::FailureID> { second, first }));
    failures.restoreFailures();
    QVERIFY(failures.isInitState());
    QCOMPARE(failures.enabledFailures(), (QList<FailureCommonList::FailureID> { first, second }));
    QCOMPARE(initState.count(), 2);
}

void TestEmailSettings::selectionSaved_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("events") << QStringLiteral("events");
    QTest::newRow("failures") << QStringLiteral("failures");
}

// Runs one script for events and failures through Selection: edit, refused save, successful save,
// reload. Between the last two steps the order in memory and the order in the store differ on
// purpose.
void TestEmailSettings::selectionSaved()
{
    QFETCH(QString, kind);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Selection const selection = selectionOf(kind, fixture.configuration());
    EmailEventSettings *events = fixture.configuration()->emailSettings()->eventSettings();
    QList<int> const &values = selection.values;
    // Third, first, second: an order unlike the enumerator's, so the checks can tell the edited
    // list from the stored one.
    QList<int> const edited { values.at(2), values.at(0), values.at(1) };
    for (int const value : edited)
        selection.set(value, true);
    // Belongs to the event settings and is set for both kinds, but it is looked at only in the
    // branch for events at the end.
    events->setSlaveMachinesEnabled(true);
    QVERIFY(!selection.isInitState());

    // Refused: the edit stays the current, unsaved selection.
    QVERIFY(fixture.refuseWrites(QStringLiteral("Json_Persistent_Settings")));
    QVERIFY(!selection.save());
    QVERIFY(!selection.isInitState());
    QCOMPARE(selection.current(), edited);
    QVERIFY(fixture.storedModule(selection.module).isEmpty());
    // Removes the triggers set through the fixture. This works because writeRefusal builds the
    // same names as refuseWrites; a name that differs would make the DROP fail.
    QVERIFY(fixture.run(writeRefusal(QStringLiteral("Json_Persistent_Settings"), false)));

    // Stored in the enumerator's order; the saved list keeps the edited one until reloaded.
    QVERIFY(selection.save());
    QVERIFY(selection.isInitState());
    QCOMPARE(selection.current(), edited);
    // The values in the enumerator's order as a compact JSON array, the same form that storedArray
    // returns, so the two can be compared as text.
    QByteArray const expected = QJsonDocument(QJsonArray::fromVariantList({ values.at(0), values.at(1), values.at(2) }))
                                    .toJson(QJsonDocument::Compact);
    QCOMPARE(storedArray(fixture, selection.module, selection.key), QString::fromUtf8(expected));
    // Loading replaces the edited order with the stored one: third, first, second becomes first,
    // second, third, and this is then the initial state.
    QVERIFY(selection.reload());
    QCOMPARE(selection.current(), values);
    QVERIFY(selection.isInitState());
    if (kind == QLatin1String("events")) {
        QVERIFY(QJsonDocument::fromJson(fixture.storedModule(selection.module).toUtf8())
                    .object()
                    .value(QStringLiteral("slaveMachinesEnabled"))
                    .toBool());
        QVERIFY(events->slaveMachinesEnabled());
    }
}

void TestEmailSettings::reportSchedule()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    EmailEvadtsSettings *schedule = fixture.configuration()->emailSettings()->evadtsSettings();
    // Starts from an empty initial schedule, so the task added next is the only difference.
    schedule->initSchedulation({});
    schedule->addTask(new TaskTime(9, 6, 30));
    QVERIFY(!schedule->isSchedulationAsInit());
    QVERIFY(schedule->saveAll());
    QVERIFY(schedule->isSchedulationAsInit());
    QJsonObject const stored
        = QJsonDocument::fromJson(fixture.storedModule(QStringLiteral("emailEvadtsSettings")).toUtf8()).object();
    // TaskTime(9, 6, 30) is stored as day 9, hour 6, minute 30. QJsonObject keeps its keys sorted,
    // which makes the exact text dependable.
    QCOMPARE(QJsonDocument(stored.value(QStringLiteral("emailEvadtsTime")).toArray()).toJson(QJsonDocument::Compact),
        QByteArray(R"([{"day":9,"hour":6,"min":30}])"));

    schedule->addTask(new TaskTime(2, 1, 0));
    QVERIFY(fixture.refuseWrites(QStringLiteral("Json_Persistent_Settings")));
    QVERIFY(!schedule->saveAll());
    QVERIFY(!schedule->isSchedulationAsInit());
    // The refused save leaves the reference list at the one task saved before, while the second
    // task remains an unsaved addition.
    QCOMPARE(schedule->referenceList().size(), 1);
}

// Loads kEmailPage on a real configuration and works in both directions: values set in C++ must
// appear in the bindings, and calls from the page must arrive in the C++ objects. Changes have to
// show without reloading the page, which works only if the notify signals fire.
void TestEmailSettings::readFromQml()
{
    // The settings types are registered as uncreatable: QML may use the objects it is given but
    // cannot make its own. Recipient alone is registered as creatable.
    qmlRegisterUncreatableType<EmailSettings>("Zt.EmailTest", 1, 0, "EmailSettings", QStringLiteral("read only"));
    qmlRegisterUncreatableType<EmailGeneralSettings>(
        "Zt.EmailTest", 1, 0, "EmailGeneralSettings", QStringLiteral("read only"));
    qmlRegisterUncreatableType<EmailEventSettings>(
        "Zt.EmailTest", 1, 0, "EmailEventSettings", QStringLiteral("read only"));
    qmlRegisterUncreatableType<EmailFailureSettings>(
        "Zt.EmailTest", 1, 0, "EmailFailureSettings", QStringLiteral("read only"));
    qmlRegisterUncreatableType<EmailEvadtsSettings>(
        "Zt.EmailTest", 1, 0, "EmailEvadtsSettings", QStringLiteral("read only"));
    qmlRegisterType<Recipient>("Zt.EmailTest", 1, 0, "Recipient");

    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    EmailGeneralSettings *general = fixture.configuration()->emailSettings()->generalSettings();
    general->initRecipientList(makeRecipients({ "ab@example.com" }));

    // Declared outside the block, so it outlives the engine and also receives warnings given while
    // the page and the engine are torn down.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("configuration"), fixture.configuration());
        QQmlComponent component(&engine);
        // The page comes from the string; the address only serves to resolve relative names and to
        // label messages.
        component.setData(kEmailPage, QUrl(QStringLiteral("qrc:/EmailPage.qml")));
        std::unique_ptr<QObject> page(component.create());
        // create() returns null when the page does not compile, and the error text then says why.
        QVERIFY2(page, qPrintable(component.errorString()));
        QCOMPARE(page->property("recipientCount").toInt(), 1);
        QCOMPARE(page->property("firstAddress").toString(), QStringLiteral("ab@example.com"));
        QCOMPARE(page->property("presets").toStringList(), (QStringList { "Custom", "Gmail", "Yahoo" }));
        QCOMPARE(page->property("port").toInt(), 25);
        QCOMPARE(page->property("password").toString(), general->smtpPassword());
        QCOMPARE(page->property("eventCount").toInt(), 13);
        QVERIFY(page->property("recipientsAsInit").toBool());
        QVERIFY(page->property("eventsAsInit").toBool());
        QVERIFY(page->property("failuresAsInit").toBool());

        QCOMPARE(page->property("presetName").toString(), QStringLiteral("Custom"));

        // Functions written in QML take and return QVariant when called from C++, so the arguments
        // below are wrapped even where they are plain numbers.
        QVariant enabled;
        QVERIFY(
            QMetaObject::invokeMethod(page.get(), "enableEvent", Q_RETURN_ARG(QVariant, enabled), Q_ARG(QVariant, 0)));
        QVERIFY(enabled.toBool());
        EmailSettings *email = fixture.configuration()->emailSettings();
        // Index 0 of the list seen by QML is MenuAccess, so the page and the C++ side must agree
        // on the order of the events.
        QVERIFY(email->eventSettings()->isEnabled(LogEventModule::MenuAccess));
        QVERIFY(!page->property("eventsAsInit").toBool());
        int const failure = QMetaEnum::fromType<FailureCommonList::FailureID>().value(0);
        QVERIFY(QMetaObject::invokeMethod(
            page.get(), "enableFailure", Q_RETURN_ARG(QVariant, enabled), Q_ARG(QVariant, failure)));
        QVERIFY(enabled.toBool());
        QVERIFY(email->failureSettings()->isEnabled(FailureCommonList::FailureID(failure)));
        QVERIFY(!page->property("failuresAsInit").toBool());

        // editFirst changes the address on the object itself and then calls checkRecipientList.
        // The second call types the old address back, after which the list counts as unchanged
        // again.
        QVERIFY(QMetaObject::invokeMethod(page.get(), "editFirst", Q_ARG(QVariant, QStringLiteral("cd@example.com"))));
        QCOMPARE(general->recipients().first()->address(), QStringLiteral("cd@example.com"));
        QVERIFY(!page->property("recipientsAsInit").toBool());
        QVERIFY(QMetaObject::invokeMethod(page.get(), "editFirst", Q_ARG(QVariant, QStringLiteral("ab@example.com"))));
        QVERIFY(page->property("recipientsAsInit").toBool());

        QVERIFY(QMetaObject::invokeMethod(page.get(), "addEmpty"));
        // The page itself does not refresh its count; the binding follows the signal that the
        // added recipient sends.
        QCOMPARE(page->property("recipientCount").toInt(), 2);
        QVERIFY(!page->property("recipientsAsInit").toBool());
        // Called from C++ this time: the page has to follow a change it did not start.
        general->restoreRecipients();
        QCOMPARE(page->property("recipientCount").toInt(), 1);
        QVERIFY(page->property("recipientsAsInit").toBool());
        // The page goes before the component and the engine that made it, and still inside the
        // block, so its end is covered by the warnings too.
        page.reset();
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// A core application is enough, as the page consists of a QtObject and shows nothing.
QTEST_GUILESS_MAIN(TestEmailSettings)
#include "tst_emailsettings.moc"
