/*
 * Exercises UpdaterStatus, the object that both ends of the application–updater link use to write
 * and read line-based text messages, each a type number, space-separated fields and a line feed.
 * Some tests compare encoded bytes with literal lines; others feed bytes to decode() and check
 * getters, signals and logged warnings. A default-constructed object plays the application, and
 * one built with UpdaterSide plays the updater. The helpers supply one updater stream and a text
 * summary of the resulting state, so that feeding the stream whole, cut or over a socket can be
 * compared. Each test builds its own objects, so no state passes from one to the next.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"

#include "updater/UpdaterStatus.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// QTest stores a data column as a meta type, so the function type has to be declared before
// addColumn and QFETCH use it. The macro must stand outside the unnamed namespace; the Encoder
// alias below names the same type and needs no declaration of its own.
Q_DECLARE_METATYPE(std::function<QByteArray(UpdaterStatus &)>)

namespace {

using Encoder = std::function<QByteArray(UpdaterStatus &)>;

// What the application side knows after the updater's messages: compared between feeds of one stream.
QString stateOf(UpdaterStatus const &status)
{
    // One part per record, then state, progress and last result, joined with a bar. A record reads
    // target/available/extra value/extra text/offered version/running version, for example
    // 1/1/0/none/1.4.14/1.4.13. The three texts go in last and in a single arg() call, so a
    // percent sign in one of them cannot be taken for a placeholder.
    QStringList parts;
    for (UpdaterStatus::UpdateInfo const *info : status.updateInfoList()) {
        parts << QStringLiteral("%1/%2/%3/%4/%5/%6")
                     .arg(info->target)
                     .arg(info->updateAvailable)
                     .arg(info->extraValue)
                     .arg(info->extraText, info->updateVersion, info->currentVersion);
    }
    // These three values always close the string, so a missing or additional record cannot be
    // confused with a different state.
    parts << QString::number(status.updatingState()) << QString::number(status.updatingProgress())
          << QString::number(status.lastResult());
    return parts.join(QLatin1Char('|'));
}

// The updater's side of one update, as it would write it.
QByteArray updaterStream()
{
    // Seven versions and flags travel in six lines: running versions, two status records, two
    // updating states and a result. The result comes last on purpose: it puts the state back to
    // NoneAvailable, and a reader that has seen it has seen everything before it. The status lines
    // are literals because target 3 has no record in a new object.
    UpdaterStatus updater(UpdaterStatus::UpdaterSide);
    return updater.encodeVersion(QStringLiteral("1.4.13"), QStringLiteral("2.0.1"))
        + "1 1 1 0 none 1.4.14 \n1 3 1 7 fr 3.0 \n" + updater.encodeUpdatingState(UpdaterStatus::Downloading, 40)
        + updater.encodeUpdatingState(UpdaterStatus::Installing, 90) + updater.encodeUpdateResult(0, 1);
}

} // namespace

// QTest runs the private slots as test functions, and a slot ending in _data fills the table for
// the slot of the same name before that one runs. Renaming one of a pair without the other leaves
// the test without its rows.
class TestUpdaterStatus : public QObject
{
    Q_OBJECT

private slots:
    void encodersWriteTheTableLines_data();
    void encodersWriteTheTableLines();
    void severalMessagesInOneChunk();
    void linesSplitAcrossChunks();
    void shortLinesAndWarnings();
    void statusLineCreatesTheTranslationsRecord();
    void parameterSetters_data();
    void parameterSetters();
    void parametersTravelToTheUpdater();
    void eachSideActsOnlyOnTheOtherSidesMessages();
    void linkOverALocalSocket();
    void versionOrder_data();
    void versionOrder();
    void downgradeFollowsTheUpdatersVersions();
};

void TestUpdaterStatus::encodersWriteTheTableLines_data()
{
    // The column names must match the QFETCH variables in the test function, and the types must
    // match exactly.
    QTest::addColumn<Encoder>("encoder");
    QTest::addColumn<QByteArray>("line");

    // Empty texts still take their place: the line reads type 2, location 1, "-" for the empty
    // local path, an empty FTP address, port 0, then empty login and password. Each field is
    // followed by a space, hence the double space after "-" and the three after 0.
    QTest::newRow("initial parameters") << Encoder([](UpdaterStatus &s) { return s.encodeUpdateParameters(); })
                                        << QByteArray("2 1 -  0   \n");
    // Only the path of the local URL is sent, without its scheme and with percent codes decoded:
    // %C3%A9 goes out as the two UTF-8 bytes C3 A9.
    QTest::newRow("parameters") << Encoder([](UpdaterStatus &s) {
        s.setUpdateLocationType(UpdaterStatus::Ftp);
        s.setLocalUpdateUrl(QUrl(QStringLiteral("file:///media/usb/caf%C3%A9")));
        s.setFtpUpdateUrl(QStringLiteral("ftp://example.org/upd"));
        s.setFtpPort(21);
        s.setFtpLogin(QStringLiteral("tech"));
        s.setFtpPassword(QStringLiteral("s3cret"));
        return s.encodeUpdateParameters();
    }) << QByteArray("2 2 /media/usb/caf\xC3\xA9 ftp://example.org/upd 21 tech s3cret \n");
    // A new object holds records for targets 1 and 2 only, so no line for target 3 is written.
    QTest::newRow("initial status") << Encoder([](UpdaterStatus &s) { return s.encodeStatus(); })
                                    << QByteArray("1 1 0 0   \n1 2 0 0   \n");
    // decodeStatusLine takes what follows the type number, leading space included. Target 3 is fed
    // before target 1, yet the lines come out as 1, 2, 3, and the untouched target 2 keeps its
    // zeros and empty texts.
    QTest::newRow("status") << Encoder([](UpdaterStatus &s) {
        s.decodeStatusLine(" 3 1 7 fr 3.0 ");
        s.decodeStatusLine(" 1 1 0 none 1.4.14 ");
        return s.encodeStatus();
    }) << QByteArray("1 1 1 0 none 1.4.14 \n1 2 0 0   \n1 3 1 7 fr 3.0 \n");
    QTest::newRow("check remote") << Encoder([](UpdaterStatus &s) { return s.encodeCommandCheckRemoteUpdates(); })
                                  << QByteArray("3 1 \n");
    QTest::newRow("check local") << Encoder([](UpdaterStatus &s) { return s.encodeCommandCheckLocalUpdates(); })
                                 << QByteArray("3 2 \n");
    QTest::newRow("start application") << Encoder([](UpdaterStatus &s) { return s.encodeCommandStartUpdate(1); })
                                       << QByteArray("3 3 1 \n");
    QTest::newRow("start updater") << Encoder([](UpdaterStatus &s) { return s.encodeCommandStartUpdate(2); })
                                   << QByteArray("3 3 2 \n");
    // The argument order and the order on the line differ: the call passes code 7, then target 2,
    // and the line carries target 2, then code 7.
    QTest::newRow("result target first") << Encoder([](UpdaterStatus &s) { return s.encodeUpdateResult(7, 2); })
                                         << QByteArray("4 2 7 \n");
    QTest::newRow("application version") << Encoder([](UpdaterStatus &s) {
        return s.encodeApplicationVersion(QStringLiteral("1.4.13"));
    }) << QByteArray("5 1.4.13 \n");
    QTest::newRow("updating state") << Encoder([](UpdaterStatus &s) { return s.encodeUpdatingState(2, 40); })
                                    << QByteArray("6 2 40 \n");
    QTest::newRow("versions") << Encoder([](UpdaterStatus &s) {
        return s.encodeVersion(QStringLiteral("1.4.13"), QStringLiteral("2.0.1"));
    }) << QByteArray("7 1.4.13 2.0.1 \n");
}

void TestUpdaterStatus::encodersWriteTheTableLines()
{
    QFETCH(Encoder, encoder);
    QFETCH(QByteArray, line);

    // A new object for each row keeps the parameters set by one encoder from showing up in the
    // next row's line.
    UpdaterStatus status;
    QCOMPARE(encoder(status), line);
}

void TestUpdaterStatus::severalMessagesInOneChunk()
{
    UpdaterStatus status;
    QSignalSpy updating(&status, &UpdaterStatus::updatingValueChanged);
    QSignalSpy result(&status, &UpdaterStatus::newUpdateResultReceived);
    QList<int> statesSeen;
    // The slot runs inside decode(), at the moment of the signal, so it records what a listener
    // would read then. State and progress must both be in place before the signal goes out.
    connect(&status, &UpdaterStatus::updatingValueChanged, this,
        [&] { statesSeen << status.updatingState() << status.updatingProgress(); });

    status.decode("6 2 40 \n4 1 0 \n");

    QCOMPARE(updating.count(), 2);
    // The first line gives 2 and 40. The result line then resets the state to NoneAvailable but
    // leaves the progress at 40, and this reset counts as the second change. The inner parentheses
    // keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(statesSeen, (QList<int> { UpdaterStatus::Downloading, 40, UpdaterStatus::NoneAvailable, 40 }));
    QCOMPARE(status.lastResult(), 0);
    QCOMPARE(result.count(), 1);
    // The signal carries the target first and the code second, as on the line "4 1 0".
    QCOMPARE(result.first(), (QList<QVariant> { 1, 0 }));

    // A failure code is kept until the next result.
    status.decode("6 3 80 \n4 2 5 \n");
    // Both lines arrived in one chunk, so Installing has already been replaced by the reset that
    // comes with the result; the progress of 80 remains.
    QCOMPARE(status.updatingState(), UpdaterStatus::NoneAvailable);
    QCOMPARE(status.updatingProgress(), 80);
    QCOMPARE(status.lastResult(), 5);
    QCOMPARE(result.last(), (QList<QVariant> { 2, 5 }));
}

void TestUpdaterStatus::linesSplitAcrossChunks()
{
    QByteArray const stream = updaterStream();
    UpdaterStatus whole;
    QSignalSpy wholeResults(&whole, &UpdaterStatus::newUpdateResultReceived);
    whole.decode(stream);
    QString const expected = stateOf(whole);
    // The literal anchors the comparisons below; without it, a stream decoded wrongly in the same
    // way every time would still pass. Version 1.4.13 lands in record 1 and 2.0.1 in record 2,
    // while record 3 has no running version. The tail 0, 90, 0 is the reset state, the last
    // progress and the success code.
    QCOMPARE(expected, QStringLiteral("1/1/0/none/1.4.14/1.4.13|2/0/0///2.0.1|3/1/7/fr/3.0/|0|90|0"));

    // The cut runs from 1 to size - 1, so neither piece is empty; an empty chunk would log a
    // warning. Every position is tried, including those inside a number and just before a line
    // feed.
    for (int split = 1; split < stream.size(); ++split) {
        UpdaterStatus status;
        QSignalSpy updating(&status, &UpdaterStatus::updatingValueChanged);
        QSignalSpy results(&status, &UpdaterStatus::newUpdateResultReceived);
        status.decode(stream.left(split));
        status.decode(stream.mid(split));
        QCOMPARE(stateOf(status), expected);
        // Two state lines and the reset by the result make three changes. A higher count would
        // mean that a cut line was decoded twice, a lower one that it was lost.
        QCOMPARE(updating.count(), 3);
        QCOMPARE(results.count(), 1);
    }

    // The hardest cut: nearly every call ends in the middle of a line, so the unfinished part has
    // to survive many calls, not just one.
    UpdaterStatus byteByByte;
    for (char byte : stream)
        byteByByte.decode(QByteArray(1, byte));
    QCOMPARE(stateOf(byteByByte), expected);

    // An unfinished line waits; its line feed completes it.
    UpdaterStatus waiting;
    // Decoding the piece at once would give a progress of 4; joined with the next chunk, the line
    // reads 40.
    waiting.decode("6 2 4");
    QCOMPARE(waiting.updatingState(), UpdaterStatus::NoneAvailable);
    waiting.decode("0 \n");
    QCOMPARE(waiting.updatingState(), UpdaterStatus::Downloading);
    QCOMPARE(waiting.updatingProgress(), 40);
}

void TestUpdaterStatus::shortLinesAndWarnings()
{
    UpdaterStatus status;
    // ignoreMessage has to come before the call that logs. It also makes the test fail if the
    // message never appears, so it works as a check and not just as a filter.
    QTest::ignoreMessage(QtWarningMsg, "void UpdaterStatus::decode(QByteArray) : No data to read");
    status.decode(QByteArray());

    // A versions line with one text empties the updater's version.
    status.decode("7 1.4.13 2.0.1 \n");
    // This line also lacks the space before the line feed, so the last field must be readable
    // without it.
    status.decode("7 1.4.14\n");
    QCOMPARE(status.applicationCurrentVersion(), QStringLiteral("1.4.14"));
    QCOMPARE(status.updaterCurrentVersion(), QString());

    // Missing numbers read as 0; a state the application does not know is kept as it came.
    status.decode("6 7 50 \n");
    // 7 has no named state here, so the value is compared as a plain number.
    QCOMPARE(int(status.updatingState()), 7);
    status.decode("6 3 \n");
    QCOMPARE(status.updatingState(), UpdaterStatus::Installing);
    // The progress was 50 after the line before; a missing field overwrites it with 0 and does not
    // keep the old value.
    QCOMPARE(status.updatingProgress(), 0);

    // A type alone has nothing to decode.
    QTest::ignoreMessage(QtWarningMsg, "void UpdaterStatus::decodeResult(QByteArray) : No data to read");
    status.decode("4\n");
    // A decoded result would have reset the state to NoneAvailable. Installing shows that the bare
    // type was dropped before anything changed.
    QCOMPARE(status.updatingState(), UpdaterStatus::Installing);

    // Unknown types and words are reported and the lines after them still decoded; a chunk that ends with an
    // empty line gives one further warning.
    QSignalSpy updating(&status, &UpdaterStatus::updatingValueChanged);
    // The expected warnings are one for type 9, one for "hello", which reads as number 0, and one
    // for the empty line at the end of the chunk. The empty line in the middle adds none.
    QTest::ignoreMessage(QtWarningMsg, "void UpdaterStatus::decode(QByteArray) Unknown message type 9");
    QTest::ignoreMessage(QtWarningMsg, "void UpdaterStatus::decode(QByteArray) Unknown message type 0");
    QTest::ignoreMessage(QtWarningMsg, "void UpdaterStatus::decode(QByteArray) Unknown message type 0");
    status.decode("9 1 2 \nhello 6 2 \n\n6 2 10 \n\n");
    // Only "6 2 10" counts. The "6 2" inside the "hello" line is not picked up, since the type is
    // taken from the start of a line.
    QCOMPARE(updating.count(), 1);
    QCOMPARE(status.updatingProgress(), 10);

    // The name lookup tells case apart: "Application" with a capital is unknown and gives NoTarget
    // with a warning, while "updater" is found.
    QTest::ignoreMessage(QtWarningMsg,
        "UpdaterStatus::UpdateTarget UpdaterStatus::target(const QString&) "
        "Unknown update target \"Application\"");
    QCOMPARE(status.target(QStringLiteral("Application")), UpdaterStatus::NoTarget);
    QCOMPARE(status.target(QStringLiteral("updater")), UpdaterStatus::Updater);
    QCOMPARE(UpdaterStatus::targetName(UpdaterStatus::UpdateTarget(4)), QString());
    // QCOMPARE treats a null and an empty string as equal, so the null value for a target out of
    // range needs a check of its own.
    QVERIFY(UpdaterStatus::targetName(UpdaterStatus::UpdateTarget(4)).isNull());
}

void TestUpdaterStatus::statusLineCreatesTheTranslationsRecord()
{
    UpdaterStatus status;
    // The translations getters must cope with a record that does not exist yet: they answer false
    // and a null string, and updateInfo returns a null pointer that callers have to test.
    QCOMPARE(status.updateInfoList().size(), 2);
    QVERIFY(!status.translationsUpdateAvailable());
    QVERIFY(status.translationsUpdateVersion().isNull());
    QVERIFY(!status.updateInfo(UpdaterStatus::Translations));

    QSignalSpy info(&status, &UpdaterStatus::updatesInfoChanged);
    status.decode("1 3 1 5 note 2.1.0 \n");
    // Creating the record and filling it is announced once, not once per step.
    QCOMPARE(info.count(), 1);
    QCOMPARE(status.updateInfoList().size(), 3);
    QVERIFY(status.translationsUpdateAvailable());
    QCOMPARE(status.translationsUpdateVersion(), QStringLiteral("2.1.0"));
    // The record can be looked up by name as well as by target value, as was done above.
    UpdaterStatus::UpdateInfo const *translations = status.updateInfo(QStringLiteral("translations"));
    QVERIFY(translations);
    QCOMPARE(translations->extraValue, 5);
    QCOMPARE(translations->extraText, QStringLiteral("note"));

    // From then on the properties follow the record.
    status.decode("1 3 0 0 - 2.1.1 \n");
    // Read by property name, the way bindings would, so this also covers the property declarations
    // and not just the getters.
    QVERIFY(!status.property("translationsUpdateAvailable").toBool());
    QCOMPARE(status.property("translationsUpdateVersion").toString(), QStringLiteral("2.1.1"));
    // A second line for target 3 updates the existing record; a size of 4 would mean that it was
    // added again.
    QCOMPARE(status.updateInfoList().size(), 3);
}

void TestUpdaterStatus::parameterSetters_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    // A value of the same property that would break the line format, or an invalid QVariant where
    // the property is a number and cannot hold white space.
    QTest::addColumn<QVariant>("unsendable");

    // The spaces would push extra fields into the line, and "6" would be read as the port.
    QTest::newRow("ftp url") << QByteArray("ftpUpdateUrl") << QVariant(QStringLiteral("ftp://host/dir"))
                             << QVariant(QStringLiteral("ftp://host/dir 6 9"));
    // %0A becomes a line feed once the path is decoded, so the rest, "5 1.0", would arrive as a
    // message of its own, of type 5. The check therefore has to look at the decoded path and not
    // at the URL as written.
    QTest::newRow("local url") << QByteArray("localUpdateUrl") << QVariant(QUrl(QStringLiteral("file:///media/usb")))
                               << QVariant(QUrl(QStringLiteral("file:///media/usb%0A5%201.0")));
    // Sent as it is, the text after the line feed would be read as a separate message of type 6.
    QTest::newRow("login") << QByteArray("ftpLogin") << QVariant(QStringLiteral("tech"))
                           << QVariant(QStringLiteral("tech\n6 3 99"));
    QTest::newRow("password") << QByteArray("ftpPassword") << QVariant(QStringLiteral("s3cret"))
                              << QVariant(QStringLiteral("pass word"));
    QTest::newRow("port") << QByteArray("ftpPort") << QVariant(2121) << QVariant();
    QTest::newRow("location") << QByteArray("updateLocationType") << QVariant(int(UpdaterStatus::Ftp)) << QVariant();
}

void TestUpdaterStatus::parameterSetters()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QVariant, unsendable);

    UpdaterStatus status;
    QSignalSpy changed(&status, &UpdaterStatus::_updateParametersChanged);
    // setProperty returns false for a name that is not a declared property, so a misspelt row
    // fails here.
    QVERIFY(status.setProperty(property, value));
    QCOMPARE(changed.count(), 1);
    QVERIFY(status.updateParametersChanged());
    // Setting the same value again succeeds but must not signal a second change, hence the count
    // of 1 after both calls.
    QVERIFY(status.setProperty(property, value));
    QCOMPARE(changed.count(), 1);

    if (unsendable.isValid()) {
        QByteArray const before = status.encodeUpdateParameters();
        LogCatcher catcher;
        // The return value is not checked, because it tells whether the property could be written,
        // not whether the setter kept the value. The refusal shows in the unchanged signal count,
        // property and encoded line.
        status.setProperty(property, unsendable);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(status.property(property), value);
        QCOMPARE(status.encodeUpdateParameters(), before);
        // Exactly one warning is expected, and it names the property without quoting the refused
        // value.
        QCOMPARE(caughtMessages(catcher, LogLevel::Warning),
            QStringList { QStringLiteral("bool UpdaterStatus::sendableText(const QString&, const char*) const : "
                                         "White space cannot travel in an update parameter, value refused: %1 ")
                              .arg(QString::fromLatin1(property)) });
        // A refused password must not reach the log. The property name ftpPassword is written with
        // a capital P, so the search for "pass" relies on case being respected and would match
        // only the value.
        QVERIFY(!catcher.contains(QStringLiteral("pass")));
    }
}

void TestUpdaterStatus::parametersTravelToTheUpdater()
{
    UpdaterStatus application;
    UpdaterStatus updater(UpdaterStatus::UpdaterSide);
    QSignalSpy received(&updater, &UpdaterStatus::newUpdateParametersReceived);

    // The placeholder of an empty local path comes back as a path of its own.
    updater.decode(application.encodeUpdateParameters());
    // Even the initial parameters count as new for the updater, since its empty local path becomes
    // "-".
    QCOMPARE(received.count(), 1);
    QCOMPARE(updater.localUpdateUrl().path(), QStringLiteral("-"));
    QCOMPARE(updater.updateLocationType(), UpdaterStatus::LocalFile);

    application.setUpdateLocationType(UpdaterStatus::Ftp);
    application.setLocalUpdateUrl(QUrl::fromLocalFile(QStringLiteral("/run/media/usb/updates")));
    application.setFtpUpdateUrl(QStringLiteral("ftp://10.0.0.1/zt"));
    application.setFtpPort(2121);
    application.setFtpLogin(QStringLiteral("tech"));
    application.setFtpPassword(QStringLiteral("s3cret"));
    updater.decode(application.encodeUpdateParameters());
    QCOMPARE(received.count(), 2);
    QCOMPARE(updater.updateLocationType(), UpdaterStatus::Ftp);
    // Only paths are compared, because the line carries no scheme for the local address.
    QCOMPARE(updater.localUpdateUrl().path(), QStringLiteral("/run/media/usb/updates"));
    QCOMPARE(updater.ftpUpdateUrl(), QStringLiteral("ftp://10.0.0.1/zt"));
    QCOMPARE(updater.ftpPort(), 2121);
    QCOMPARE(updater.ftpLogin(), QStringLiteral("tech"));
    QCOMPARE(updater.ftpPassword(), QStringLiteral("s3cret"));

    // The same line again changes nothing.
    updater.decode(application.encodeUpdateParameters());
    QCOMPARE(received.count(), 2);
    // The flag is raised by the setters, as parameterSetters shows; values that come in through
    // decode() leave it clear on the receiving side.
    QVERIFY(!updater.updateParametersChanged());
}

void TestUpdaterStatus::eachSideActsOnlyOnTheOtherSidesMessages()
{
    // Types 2, 3 and 5 are meant for the updater, types 6 and 7 for the application. Both groups
    // go to both sides in one chunk.
    QByteArray const applicationMessages = "2 2 /x ftp://evil 21 a b \n3 1 \n5 9.9.9 \n";
    QByteArray const updaterMessages = "6 2 40 \n7 1.0 2.0 \n";

    UpdaterStatus application;
    QSignalSpy parameters(&application, &UpdaterStatus::_updateParametersChanged);
    QSignalSpy commands(&application, &UpdaterStatus::commandMessageReceived);
    QSignalSpy version(&application, &UpdaterStatus::applicationVersionChanged);
    QByteArray const before = application.encodeUpdateParameters();
    {
        LogCatcher catcher;
        application.decode(applicationMessages + updaterMessages);
        // The refused lines come first in the chunk, so this also shows that each is skipped on
        // its own: three warnings, and the two lines after them still take effect.
        QCOMPARE(caughtMessages(catcher, LogLevel::Warning),
            (QStringList {
                "void UpdaterStatus::decodeLines(const QByteArray&) : Message type 2 is not accepted from this end "
                "of the link, ignored ",
                "void UpdaterStatus::decodeLines(const QByteArray&) : Message type 3 is not accepted from this end "
                "of the link, ignored ",
                "void UpdaterStatus::decodeLines(const QByteArray&) : Message type 5 is not accepted from this end "
                "of the link, ignored " }));
    }
    QCOMPARE(parameters.count(), 0);
    QCOMPARE(commands.count(), 0);
    QCOMPARE(version.count(), 0);
    QCOMPARE(application.encodeUpdateParameters(), before);
    QCOMPARE(application.updatingProgress(), 40);
    QCOMPARE(application.updaterCurrentVersion(), QStringLiteral("2.0"));

    UpdaterStatus updater(UpdaterStatus::UpdaterSide);
    QSignalSpy received(&updater, &UpdaterStatus::newUpdateParametersReceived);
    QSignalSpy updaterCommands(&updater, &UpdaterStatus::commandMessageReceived);
    QSignalSpy updaterVersion(&updater, &UpdaterStatus::applicationVersionChanged);
    {
        LogCatcher catcher;
        updater.decode(applicationMessages + updaterMessages);
        // The updater refuses types 6 and 7, one warning each, and accepts the three lines before
        // them.
        QCOMPARE(caughtMessages(catcher, LogLevel::Warning).size(), 2);
    }
    QCOMPARE(received.count(), 1);
    QCOMPARE(updater.ftpUpdateUrl(), QStringLiteral("ftp://evil"));
    QCOMPARE(updaterCommands.count(), 1);
    // The signal passes on the rest of the line after the type number, spaces included and line
    // feed removed, so "3 1 \n" gives " 1 ".
    QCOMPARE(updaterCommands.first().first().toByteArray(), QByteArray(" 1 "));
    QCOMPARE(updaterVersion.count(), 1);
    QCOMPARE(updaterVersion.first().first().toString(), QStringLiteral("9.9.9"));
    QCOMPARE(updater.updatingProgress(), 0);
    QVERIFY(updater.updaterCurrentVersion().isEmpty());
}

void TestUpdaterStatus::linkOverALocalSocket()
{
    // A private folder with a short path: a socket's path is limited to about a hundred bytes.
    QTemporaryDir folder(QStringLiteral("/tmp/zt-link-XXXXXX"));
    QVERIFY(folder.isValid());
    // The mask keeps just the read and write bits for other users; an empty result means that
    // neither is set.
    QCOMPARE(QFileInfo(folder.path()).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther),
        QFileDevice::Permissions());
    QLocalServer server;
    // The access option applies to the socket that listen() creates, so it has to be set first.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    QVERIFY(server.listen(folder.filePath(QStringLiteral("ZtPlatformApplication"))));

    UpdaterStatus application;
    UpdaterStatus updater(UpdaterStatus::UpdaterSide);
    QLocalSocket updaterSocket;
    updaterSocket.connectToServer(server.fullServerName());
    QVERIFY(updaterSocket.waitForConnected(5000));
    // nextPendingConnection returns null while nothing is waiting, and the client can be connected
    // before the server has handled the connection.
    QTRY_VERIFY(server.hasPendingConnections());
    QLocalSocket *applicationSocket = server.nextPendingConnection();
    // readAll returns whatever has arrived, which may be part of a line or several lines; putting
    // lines together is left to decode().
    connect(
        applicationSocket, &QLocalSocket::readyRead, this, [&] { application.decode(applicationSocket->readAll()); });
    connect(&updaterSocket, &QLocalSocket::readyRead, this, [&] { updater.decode(updaterSocket.readAll()); });

    // Each side writes its bytes in pieces cut at arbitrary places.
    QRandomGenerator random(26);
    auto writeInPieces = [&](QLocalSocket *socket, QByteArray const &bytes) {
        for (int pos = 0; pos < bytes.size();) {
            // The upper bound is excluded, so pieces are 1 to 5 bytes long. At the end mid()
            // returns just what is left, and pos may then step past the size, which ends the loop.
            int const length = int(random.bounded(1, 6));
            socket->write(bytes.mid(pos, length));
            socket->flush();
            // Runs the event loop so that the other end can read between writes; without it the
            // pieces could pile up and arrive as one chunk.
            QTest::qWait(1);
            pos += length;
        }
    };

    application.setUpdateLocationType(UpdaterStatus::Ftp);
    application.setFtpUpdateUrl(QStringLiteral("ftp://updates.local/zt"));
    application.setFtpPort(21);
    application.setFtpLogin(QStringLiteral("tech"));
    application.setFtpPassword(QStringLiteral("s3cret"));
    // The spies must exist before the first write, since messages are already delivered during the
    // waits in writeInPieces.
    QSignalSpy commands(&updater, &UpdaterStatus::commandMessageReceived);
    QSignalSpy applicationVersion(&updater, &UpdaterStatus::applicationVersionChanged);
    writeInPieces(applicationSocket,
        application.encodeApplicationVersion(QStringLiteral("1.4.13")) + application.encodeUpdateParameters()
            + application.encodeCommandCheckRemoteUpdates() + application.encodeCommandStartUpdate(1));
    // The start command is sent last and the socket keeps the order, so once the second command is
    // in, the version and the parameters have been decoded too.
    QTRY_COMPARE(commands.count(), 2);
    QCOMPARE(applicationVersion.count(), 1);
    QCOMPARE(applicationVersion.first().first().toString(), QStringLiteral("1.4.13"));
    // One comparison covers all parameters. The local path was never set: the application writes
    // "-" for it, and the updater writes back the "-" it received as a path.
    QCOMPARE(updater.encodeUpdateParameters(), application.encodeUpdateParameters());
    QCOMPARE(commands.last().first().toByteArray(), QByteArray(" 3 1 "));

    QSignalSpy results(&application, &UpdaterStatus::newUpdateResultReceived);
    QByteArray const stream = updaterStream();
    writeInPieces(&updaterSocket, stream);
    // The result is the last line of the stream, so its arrival means that the whole stream has
    // been read.
    QTRY_COMPARE(results.count(), 1);
    UpdaterStatus expected;
    expected.decode(stream);
    QCOMPARE(stateOf(application), stateOf(expected));
}

void TestUpdaterStatus::versionOrder_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    // The sign of the comparison: 1 if left is newer, -1 if it is older, 0 if they are equal.
    QTest::addColumn<int>("order");

    QTest::newRow("same") << QStringLiteral("1.4.13") << QStringLiteral("1.4.13") << 0;
    // Parts compare as numbers: 10 is above 9, although as text "1.10" sorts before "1.9".
    QTest::newRow("two digits after one") << QStringLiteral("1.10") << QStringLiteral("1.9") << 1;
    QTest::newRow("one digit before two") << QStringLiteral("1.9") << QStringLiteral("1.10") << -1;
    QTest::newRow("last part") << QStringLiteral("1.4.13") << QStringLiteral("1.4.14") << -1;
    QTest::newRow("first part decides") << QStringLiteral("2.0.0") << QStringLiteral("1.99.99") << 1;
    QTest::newRow("missing part is zero") << QStringLiteral("1.4") << QStringLiteral("1.4.0") << 0;
    QTest::newRow("extra part is newer") << QStringLiteral("1.4.1") << QStringLiteral("1.4") << 1;
    QTest::newRow("leading zeros") << QStringLiteral("1.04") << QStringLiteral("1.4") << 0;
    // The second parts have 21 and 20 digits, too long even for 64 bits, so converting them to an
    // integer would lose the order; the longer number is the larger.
    QTest::newRow("longer than an int") << QStringLiteral("1.123456789012345678901")
                                        << QStringLiteral("1.99999999999999999999") << 1;
    QTest::newRow("suffix after the number") << QStringLiteral("1.4.13b") << QStringLiteral("1.4.13a") << 1;
    // The number decides before the suffix is looked at: 9 is below 10, so "rc" plays no part. In
    // the row above the numbers are equal and the letters decide.
    QTest::newRow("number before the suffix") << QStringLiteral("1.4.9rc") << QStringLiteral("1.4.10") << -1;
    QTest::newRow("blanks around") << QStringLiteral(" 1.10 ") << QStringLiteral("1.9") << 1;
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("0.1") << -1;
}

void TestUpdaterStatus::versionOrder()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);
    QCOMPARE(UpdaterStatus::compareVersions(left, right), order);
    // Swapping the sides must turn the sign round. This requires results of exactly -1, 0 or 1,
    // not just any negative or positive number.
    QCOMPARE(UpdaterStatus::compareVersions(right, left), -order);
}

// The application's offered version against its running one, as the updater reports both.
void TestUpdaterStatus::downgradeFollowsTheUpdatersVersions()
{
    UpdaterStatus updater(UpdaterStatus::UpdaterSide);
    UpdaterStatus status;
    QSignalSpy changes(&status, &UpdaterStatus::updatesInfoChanged);
    // Each message tells the pages to read the property again.
    auto decoded = [&](QByteArray const &message) {
        // Clearing first means that the return value speaks for this message alone and not for
        // earlier ones.
        changes.clear();
        status.decode(message);
        return !changes.isEmpty();
    };
    // Running 1.9.0, offered 1.10.0: an upgrade by number, though a text comparison would call it
    // a downgrade.
    QVERIFY(
        decoded(updater.encodeVersion(QStringLiteral("1.9.0"), QStringLiteral("2.0.1")) + "1 1 1 0 none 1.10.0 \n"));
    QCOMPARE(status.applicationUpdateVersion(), QStringLiteral("1.10.0"));
    QVERIFY(!status.applicationUpdateIsDowngrade());
    QVERIFY(decoded("1 1 1 0 none 1.8.7 \n"));
    QVERIFY(status.applicationUpdateIsDowngrade());
    // Only the running version changes here. It drops to 1.8.7, the same as the offer, and an
    // equal version is not a downgrade. The versions message must therefore signal
    // updatesInfoChanged as well, or pages would keep showing the old answer.
    QVERIFY(decoded(updater.encodeVersion(QStringLiteral("1.8.7"), QStringLiteral("2.0.1"))));
    QVERIFY(!status.applicationUpdateIsDowngrade());
}

// Runs the tests with a core application: the socket test needs an event loop, but nothing needs a
// display. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestUpdaterStatus)
#include "tst_updaterstatus.moc"
