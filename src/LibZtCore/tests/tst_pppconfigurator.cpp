/*
 * Checks the two files PppConfigurator produces for a dial-up connection, the pppd options and the
 * chat script, from their text to their place on disk. The builders return the text, or an empty
 * one for a refused setting; the comparison and update functions take that text and work on fixed
 * paths below the system root. Tests that write create their own SystemRootFixture first, and look
 * at the result through FileState, which tells an untouched file from a rewritten one. Failures
 * are provoked with blocked folders, a file size limit and a refused sync. The last test lets the
 * real chat program run the scripts against a FakeModem.
 */
#include "DeathTest.h"
#include "FakeModem.h"
#include "Log.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "PtyPair.h"
#include "FileSizeLimit.h"
#include "System.h"
#include "SystemRootFixture.h"

#include "machine/connectivity/modem3G/PppConfigurator.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Paths as the device sees them. The tests turn them into paths below the temporary root with
// root.path(), while PppConfigurator applies the root itself.
QString const OptionsFile = QStringLiteral("/etc/ppp/peers/provider");
QString const ChatFile = QStringLiteral("/etc/ppp/connection.chat");
// The logged error starts with the signature of updateFile, and the test compares the whole
// message. Changing the name or the parameters of that function means changing this text too.
QString const WriteError = QStringLiteral(
    "static bool PppConfigurator::updateFile(const QString&, const QString&) \"can't write on %1 file.\"");

// What a file is on disk: a rewrite shows in the inode, the modification time and the bytes.
struct FileState
{
    // The defaults describe a file that doesn't exist, so two looks at an absent file compare
    // equal.
    bool exists = false;
    ino_t inode = 0;
    qint64 modifiedNs = 0;
    mode_t mode = 0;
    QByteArray bytes;

    bool operator==(FileState const &other) const
    {
        return exists == other.exists && inode == other.inode && modifiedNs == other.modifiedNs && mode == other.mode
            && bytes == other.bytes;
    }
};

// Follows symbolic links, as stat does. A file that exists but can't be read gives exists = true
// with empty bytes.
FileState fileState(QString const &name)
{
    FileState state;
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(name).constData(), &info) != 0)
        return state;
    state.exists = true;
    state.inode = info.st_ino;
    // The seconds are widened to 64 bits before the multiplication, which would overflow a 32-bit
    // time. Whole seconds wouldn't do, because a rewrite can follow the first write within the
    // same second.
    state.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    // Drops the file type bits and keeps the permissions, so that the value can be compared with
    // 0600 or 0644.
    state.mode = info.st_mode & 07777;
    QFile file(name);
    if (file.open(QIODevice::ReadOnly))
        state.bytes = file.readAll();
    return state;
}

mode_t modeOf(QString const &name) { return fileState(name).mode; }

// The permissions a new file gets in this process.
mode_t defaultFileMode()
{
    // Read from /proc because umask() can't tell the mask without setting a new one. The value is
    // octal: a mask of 0022 gives 0666 & ~0022 = 0644.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray const &line : status.readAll().split('\n')) {
        if (line.startsWith("Umask:"))
            return 0666 & ~mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
    }
    // 0 stands for "mask not found". No file the test has just written has that mode, so the
    // comparison in textWrittenWhole fails instead of passing by chance.
    return 0;
}

// Names in the folder, hidden ones (temporary files) included.
QStringList folderEntries(QString const &folder)
{
    // The entries come sorted by name, which the expected lists rely on: "connection.chat" before
    // "peers". A folder that doesn't exist gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A text ending in a line feed yields one more, empty entry at the end.
QStringList lines(QString const &text) { return text.split(QLatin1Char('\n')); }


// The expected scripts, one list entry per line, with %1 where the APN goes. After the ABORT and
// REPORT lines each line pairs an awaited answer with what is sent next; '' waits for nothing. The
// final \d\c is sent as a pause without a carriage return, so nothing reaches the modem after
// CONNECT.
QStringList const ScriptA { "ABORT BUSY", "ABORT 'NO CARRIER'", "ABORT VOICE", "ABORT 'NO DIALTONE'",
    "ABORT 'NO DIAL TONE'", "ABORT 'NO ANSWER'", "ABORT DELAYED", "REPORT CONNECT", "'' ATZ",
    "OK 'ATQ0 V1 E1 S0=0 &C1 &D2 +FCLASS=0'", "OK 'AT+CGDCONT=1,\"IP\",\"%1\"'", "OK-AT-OK \"ATDT*99#\"",
    "CONNECT \\d\\c" };
// Differs from the first script in more than the dial command: it uses data context 2 throughout,
// in CGACT, CGDCONT and CGDATA, and it also gives up on ERROR. Its second line sends an empty
// string, which goes out as a lone carriage return.
QStringList const ScriptB { "'' AT", "OK ''", "ABORT BUSY", "ABORT 'NO CARRIER'", "ABORT VOICE", "ABORT 'NO DIALTONE'",
    "ABORT 'NO DIAL TONE'", "ABORT 'NO ANSWER'", "ABORT DELAYED", "ABORT ERROR", "REPORT CONNECT", "'' AT",
    "OK AT+COPS=2", "OK ATZ", "OK AT+CMEE=2", "OK AT+COPS?", "OK AT+GTFMODE=1", "OK AT+CGACT=0,2",
    "OK 'AT+CGDCONT=2,\"IP\",\"%1\"'", "OK AT+CGDATA=ppp,2", "CONNECT \\d\\c" };
// The \r ahead of AT is a real carriage return byte in the file, while \\d\\c are backslash
// sequences that chat interprets itself.
QStringList const ScriptC { "ABORT BUSY", "ABORT 'NO CARRIER'", "ABORT VOICE", "ABORT 'NO DIALTONE'",
    "ABORT 'NO DIAL TONE'", "ABORT 'NO ANSWER'", "ABORT DELAYED", "ABORT ERROR", "REPORT CONNECT", "'' \rAT",
    "OK ATS0=0", "OK ATE0V1", "OK 'AT+CGDCONT=1,\"IP\",\"%1\"'", "OK ATDT*99***1#", "CONNECT \\d\\c" };

// The script's lines with the APN in its line, each ended by a line feed.
QString scriptText(QStringList const &script, QString const &apn)
{
    QString text;
    // Replacing the marker directly leaves an APN such as "%1apn%2" as it is, since inserted text
    // isn't searched again. QString::arg() would print a warning for the lines that have no
    // marker.
    for (QString const &line : script)
        text += QString(line).replace(QStringLiteral("%1"), apn) + QLatin1Char('\n');
    return text;
}

// Runs in the child process that unknownModemTypeEndsProcess starts, with the modem type as its
// argument. The call is expected not to return; if it does, the child doesn't show the assertion
// text the test looks for.
void deathCase(QString const &name)
{
    if (name == QLatin1String("modemType"))
        PppConfigurator::getChatScript(
            modem3Gnamespace::Modems(QCoreApplication::arguments().value(1).toInt()), QStringLiteral("web"));
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot once for each row of its
// _data partner. The tests don't build on one another: those that write files start with a fresh
// root.
class TestPppConfigurator : public QObject
{
    Q_OBJECT

private slots:
    void optionsText_data();
    void optionsText();
    void quotingRefusals_data();
    void quotingRefusals();
    void chatScript_data();
    void chatScript();
    void unknownModemTypeEndsProcess_data();
    void unknownModemTypeEndsProcess();
    void comparisons_data();
    void comparisons();
    void emptyTextNeverWritten();
    void textWrittenWhole_data();
    void textWrittenWhole();
    void unwritableFolders_data();
    void unwritableFolders();
    void equalOptionsFileNarrowedWithoutRewrite_data();
    void equalOptionsFileNarrowedWithoutRewrite();
    void failedWriteKeepsOldFile();
    void refusedSyncKeepsOldFile_data();
    void refusedSyncKeepsOldFile();
    void sameTextTwiceNotRewritten_data();
    void sameTextTwiceNotRewritten();
    void nothingWrittenWithoutSystemRoot();
    void chatProgramRunsScripts();
};

void TestPppConfigurator::optionsText_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // The one line whose content depends on the user: "noauth" without a user name, an empty line
    // with one. The line stays in place either way, so the later ones keep their numbers.
    QTest::addColumn<QString>("line18");

    QTest::newRow("no user") << "/dev/ttyACM0"
                             << ""
                             << ""
                             << "noauth";
    QTest::newRow("user") << "/dev/ttyUSB2"
                          << "web"
                          << "s3cret pass"
                          << "";
    // Settings that look like QString::arg() markers have to arrive unchanged. Were they filled in
    // one after the other, the %2 of a setting could be replaced by a later value.
    QTest::newRow("percent signs and digits") << "/dev/ttyUSB1"
                                              << "%1%5user"
                                              << "%2pa%10ss%4"
                                              << "";
    // Unlike the APN, user and password stand between single quotes only, so a double quote is
    // allowed in them.
    QTest::newRow("double quote and non-ASCII") << "/dev/ttyACM0"
                                                << "J\u00fcrgen \"J\""
                                                << "\u00e9t\u00e9"
                                                << "";
}

void TestPppConfigurator::optionsText()
{
    QFETCH(QString, device);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, line18);

    LogCatcher log;
    QString const text = PppConfigurator::getPppdConfig(device, user, password);
    // 21 lines and the empty entry after the last line feed, 22 in all. Put together with + so
    // that percent signs in the settings stay literal here too.
    QStringList const expected { device, "115200", "usepeerdns", "crtscts", "local", "persist", "modem", "nopcomp",
        "novjccomp", "nobsdcomp", "nodeflate", "noaccomp", "ipcp-accept-local", "ipcp-accept-remote", "noipdefault",
        "defaultroute", "noipdefault", line18, "user '" + user + "'", "password '" + password + "'",
        "connect '/usr/sbin/chat -v -V -f /etc/ppp/connection.chat'", "" };
    QStringList const actual = lines(text);
    // Checked ahead of the loop, because at() must not go past the end. Comparing line by line
    // then shows which line differs.
    QCOMPARE(actual.size(), 22);
    for (int index = 0; index < expected.size(); ++index)
        QCOMPARE(actual.at(index), expected.at(index));
    QCOMPARE(text.count(QStringLiteral("/etc/ppp/connection.chat")), 1);
    // No line at any level, so neither the user name nor the password can have been logged.
    QVERIFY(log.lines.isEmpty());
}

void TestPppConfigurator::quotingRefusals_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named");

    // The values are written between single quotes on a line of their own. A single quote would
    // end the value early, a backslash starts an escape, and a line break would begin another line
    // of options or script. The last entry, U+0085, is a control character outside ASCII, so a
    // check that stops at 0x7f isn't enough.
    QList<QPair<QString, QString>> const characters { { "single quote", "'" }, { "backslash", "\\" },
        { "line feed", "\n" }, { "carriage return", "\r" }, { "tab", "\t" }, { "control character 1", "\x01" },
        { "delete", "\x7f" }, { "next line", "\u0085" } };
    // Distinctive around the refused character, so that the log can be searched for it.
    auto value = [](QString const &character) { return QStringLiteral("qz7") + character + QStringLiteral("x9k"); };
    for (auto const &character : characters) {
        QTest::addRow("user, %s", qPrintable(character.first)) << "user" << value(character.second) << "user name";
        QTest::addRow("password, %s", qPrintable(character.first))
            << "password" << value(character.second) << "password";
        QTest::addRow("APN, %s", qPrintable(character.first)) << "apn" << value(character.second) << "APN";
    }
    // The APN sits in double quotes inside the single-quoted AT command, as in
    // 'AT+CGDCONT=1,"IP","web"'. A double quote would therefore end it there, which makes this a
    // refusal for the APN alone.
    QTest::newRow("APN, double quote") << "apn" << value("\"") << "APN";
}

void TestPppConfigurator::quotingRefusals()
{
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(QString, named);

    LogCatcher log;
    QString text;
    if (setting == "user")
        text = PppConfigurator::getPppdConfig("/dev/ttyACM0", value, "secret");
    else if (setting == "password")
        text = PppConfigurator::getPppdConfig("/dev/ttyACM0", "user", value);
    else
        text = PppConfigurator::getChatScript(modem3Gnamespace::TelitHE910D, value);
    // The empty text is how a refusal reaches the caller; updateChat and updatePppd answer false
    // to it, as emptyTextNeverWritten shows.
    QVERIFY(text.isEmpty());
    QStringList const warnings = trimmedMessages(log, LogLevel::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains("Refusing the " + named + " setting"), qPrintable(warnings.first()));
    // Searches the lines of all levels for both halves of the value, so that a message quoting
    // only the part before or after the refused character is found as well.
    for (LogLineCatcher::Line const &line : log.lines) {
        QVERIFY(!line.message.contains(QStringLiteral("qz7")));
        QVERIFY(!line.message.contains(QStringLiteral("x9k")));
    }
}

void TestPppConfigurator::chatScript_data()
{
    QTest::addColumn<int>("modemType");
    QTest::addColumn<QString>("apn");
    QTest::addColumn<QStringList>("script");

    QString const apn = QStringLiteral("web.example-1.net");
    // The numbers are those of the Modems values, so renumbering the enumeration shows up here.
    // Types 0, 1, 2, 5 and 6 share one script, 3 and 4 have their own; even "no modem" gets a
    // script.
    QTest::newRow("0 Telit HE910-D") << 0 << apn << ScriptA;
    QTest::newRow("1 Fibocom H380-GL") << 1 << apn << ScriptA;
    QTest::newRow("2 Quectel EG25-G") << 2 << apn << ScriptA;
    QTest::newRow("3 Fibocom NL668") << 3 << apn << ScriptC;
    QTest::newRow("4 Fibocom L830-EB-11") << 4 << apn << ScriptB;
    QTest::newRow("5 generic modem") << 5 << apn << ScriptA;
    QTest::newRow("6 no modem") << 6 << apn << ScriptA;
    // An empty APN isn't refused: the command is written with an empty pair of double quotes.
    QTest::newRow("empty APN") << 0 << QString() << ScriptA;
    QTest::newRow("APN with percent signs") << 3 << "%1apn%2" << ScriptC;
}

void TestPppConfigurator::chatScript()
{
    QFETCH(int, modemType);
    QFETCH(QString, apn);
    QFETCH(QStringList, script);

    QString const text = PppConfigurator::getChatScript(modem3Gnamespace::Modems(modemType), apn);
    QCOMPARE(text, scriptText(script, apn));
    if (apn.isEmpty())
        QVERIFY(lines(text).contains(QStringLiteral("OK 'AT+CGDCONT=1,\"IP\",\"\"'")));
    // The lengths of the three scripts before the APN goes in.
    QMap<int, int> const lengths { { 13, 237 }, { 21, 297 }, { 15, 226 } };
    QCOMPARE(scriptText(script, QStringLiteral("%1")).size(), lengths.value(script.size()));
}

void TestPppConfigurator::unknownModemTypeEndsProcess_data()
{
    QTest::addColumn<int>("modemType");

    // The values next to the valid range 0 to 6, one on each side.
    QTest::newRow("7") << 7;
    QTest::newRow("-1") << -1;
}

void TestPppConfigurator::unknownModemTypeEndsProcess()
{
    QFETCH(int, modemType);

    // The release assertion ends the whole process, so the call is made in a child, whose exit
    // code and output are examined here.
    DeathResult const result = runDeathCase(QStringLiteral("modemType"), { QString::number(modemType) });
    // Comes first, since the exit code says nothing about a child that didn't end by itself.
    QVERIFY2(result.finished, qPrintable(result.output));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.output.contains(QStringLiteral("RELEASE ASSERT failure:")), qPrintable(result.output));
    QVERIFY2(result.output.contains(QStringLiteral("case not handled")), qPrintable(result.output));
}

void TestPppConfigurator::comparisons_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<bool>("equal");

    QString const options = PppConfigurator::getPppdConfig("/dev/ttyACM0", "web", "secret");
    QString const chat = PppConfigurator::getChatScript(modem3Gnamespace::FibocomNL668, "web");
    // A null string means that no file is written before the comparison.
    QTest::newRow("options, missing") << OptionsFile << QString() << false;
    QTest::newRow("options, equal") << OptionsFile << options << true;
    // Same length, one letter in another case: comparing sizes or ignoring case would call these
    // equal.
    QTest::newRow("options, different") << OptionsFile << QString(options).replace("secret", "secreT") << false;
    QTest::newRow("options, one more line") << OptionsFile << options + "\n" << false;
    QTest::newRow("chat, missing") << ChatFile << QString() << false;
    QTest::newRow("chat, equal with its carriage return") << ChatFile << chat << true;
    // The script for this modem holds a single carriage return, ahead of its first AT. Losing it
    // on reading or comparing would make a damaged script pass for the right one.
    QTest::newRow("chat, carriage return lost") << ChatFile << QString(chat).remove(QLatin1Char('\r')) << false;
}

void TestPppConfigurator::comparisons()
{
    QFETCH(QString, file);
    QFETCH(QString, onDisk);
    QFETCH(bool, equal);

    SystemRootFixture root;
    if (!onDisk.isNull())
        QVERIFY(root.write(file, onDisk.toUtf8()));
    FileState const before = fileState(root.path(file));
    bool const options = file == OptionsFile;
    // Builds the same text as comparisons_data, so that the row alone decides whether the file
    // matches.
    QString const text = options ? PppConfigurator::getPppdConfig("/dev/ttyACM0", "web", "secret")
                                 : PppConfigurator::getChatScript(modem3Gnamespace::FibocomNL668, "web");
    QCOMPARE(options ? PppConfigurator::isPppdConfigEqualToLast(text) : PppConfigurator::isChatScriptEqualToLast(text),
        equal);
    FileState const after = fileState(root.path(file));
    // Comparing must not write. The mode is left out on purpose of this check: an options file
    // that matches may have its permissions narrowed by the comparison, see
    // equalOptionsFileNarrowedWithoutRewrite.
    QCOMPARE(after.bytes, before.bytes);
    QCOMPARE(after.inode, before.inode);
    QCOMPARE(after.modifiedNs, before.modifiedNs);
}

void TestPppConfigurator::emptyTextNeverWritten()
{
    SystemRootFixture root;
    QVERIFY(root.write(ChatFile, "old script\n"));
    FileState const before = fileState(root.path(ChatFile));
    LogCatcher log;
    QVERIFY(!PppConfigurator::updateChat(QString()));
    QVERIFY(!PppConfigurator::updatePppd(QString()));
    QVERIFY(fileState(root.path(ChatFile)) == before);
    QVERIFY(!QFileInfo::exists(root.path(OptionsFile)));
    // Only the old script is there: the attempt to write the options left neither a peers folder
    // nor a temporary file.
    QCOMPARE(folderEntries(root.path("/etc/ppp")), QStringList { "connection.chat" });
    // A refused APN leaves the script on disk as it was.
    QVERIFY(!PppConfigurator::updateChat(PppConfigurator::getChatScript(modem3Gnamespace::TelitHE910D, "a\"b")));
    QVERIFY(fileState(root.path(ChatFile)) == before);
}

void TestPppConfigurator::textWrittenWhole_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("existing");

    QString const options = PppConfigurator::getPppdConfig("/dev/ttyUSB2", "web", "secret");
    QString const chat = PppConfigurator::getChatScript(modem3Gnamespace::FibocomNL668, "web");
    // Contains characters of two, three and four bytes in UTF-8, so a conversion to a narrower
    // encoding would lose some of them.
    QString const nonAscii = QStringLiteral("Gr\u00fc\u00dfe \u65e5\u672c\u8a9e \U0001F600\n\u00e9t\u00e9\n");
    QTest::newRow("options, new") << OptionsFile << options << false;
    QTest::newRow("options, replacing") << OptionsFile << options << true;
    QTest::newRow("chat, new") << ChatFile << chat << false;
    QTest::newRow("chat, replacing") << ChatFile << chat << true;
    QTest::newRow("chat, non-ASCII") << ChatFile << nonAscii << true;
    QTest::newRow("options, non-ASCII") << OptionsFile << nonAscii << false;
}

void TestPppConfigurator::textWrittenWhole()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(bool, existing);

    SystemRootFixture root;
    // The folders have to exist beforehand, because the update functions don't create them; the
    // row "no ppp folders" of unwritableFolders expects a failure.
    QDir().mkpath(root.path("/etc/ppp/peers"));
    if (existing)
        QVERIFY(root.write(file,
            "an older and longer text than the new one, which it must not leave behind\n"
            "an older and longer text than the new one, which it must not leave behind\n"
            "an older and longer text than the new one, which it must not leave behind\n"));
    bool const options = file == OptionsFile;
    LogCatcher log;
    QVERIFY(options ? PppConfigurator::updatePppd(text) : PppConfigurator::updateChat(text));
    QCOMPARE(fileState(root.path(file)).bytes, text.toUtf8());
    // The options hold the password and are for the owner alone. The chat script gets what the
    // process gives any new file, for example 0644 with a mask of 0022, even when it replaces an
    // older one.
    QCOMPARE(modeOf(root.path(file)), options ? mode_t(0600) : defaultFileMode());
    QVERIFY(options ? PppConfigurator::isPppdConfigEqualToLast(text) : PppConfigurator::isChatScriptEqualToLast(text));
    // No temporary file stays beside it.
    QCOMPARE(folderEntries(QFileInfo(root.path(file)).absolutePath()),
        options ? QStringList { "provider" } : QStringList({ "connection.chat", "peers" }));
    // Neither the text nor any value reaches the log.
    for (LogLineCatcher::Line const &line : log.lines) {
        QVERIFY(!line.message.contains(QStringLiteral("secret")));
        QVERIFY(!line.message.contains(QStringLiteral("Gr\u00fc")));
    }
}

void TestPppConfigurator::unwritableFolders_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("no ppp folders") << "missing";
    QTest::newRow("peers is a file") << "file";
    // Permission bits don't stop root from writing, so as root this row would find the write
    // succeeding.
    if (::geteuid() != 0)
        QTest::newRow("read-only folder") << "readOnly";
}

void TestPppConfigurator::unwritableFolders()
{
    QFETCH(QString, kind);

    SystemRootFixture root;
    if (kind == "file") {
        QVERIFY(root.write("/etc/ppp/peers", "not a folder\n"));
    } else if (kind == "readOnly") {
        QVERIFY(root.write(OptionsFile, "old options\n"));
        // Without write permission on the folder no temporary file can be created in it and no
        // name replaced, although the options file itself may still be writable.
        QVERIFY(QFile::setPermissions(root.path("/etc/ppp/peers"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    QStringList const entriesBefore = folderEntries(root.path("/etc/ppp"));
    FileState const before = fileState(root.path(OptionsFile));
    LogCatcher log;
    QVERIFY(!PppConfigurator::updatePppd(PppConfigurator::getPppdConfig("/dev/ttyACM0", "", "")));
    // Exactly one error, naming the full path below the root.
    QCOMPARE(trimmedMessages(log, LogLevel::Error), QStringList { WriteError.arg(root.path(OptionsFile)) });
    QVERIFY(log.lines.last().modules.contains(Log::Global));
    QCOMPARE(folderEntries(root.path("/etc/ppp")), entriesBefore);
    QVERIFY(fileState(root.path(OptionsFile)) == before);
    if (kind == "missing")
        QCOMPARE(folderEntries(root.root()), QStringList());
    if (kind == "readOnly") {
        QCOMPARE(folderEntries(root.path("/etc/ppp/peers")), QStringList { "provider" });
        // Gives the write permission back, without which the file in the folder can't be deleted.
        QFile::setPermissions(
            root.path("/etc/ppp/peers"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

void TestPppConfigurator::equalOptionsFileNarrowedWithoutRewrite_data()
{
    QTest::addColumn<bool>("compareFirst");

    QTest::newRow("written directly") << false;
    QTest::newRow("compared first") << true;
}

// An options file that already has the right text but is readable by others must be narrowed to
// 0600 whichever function meets it first. The modem manager's order skips the update for an equal
// text, so narrowing in updatePppd alone would leave such a file open to other users.
void TestPppConfigurator::equalOptionsFileNarrowedWithoutRewrite()
{
    QFETCH(bool, compareFirst);

    SystemRootFixture root;
    QString const text = PppConfigurator::getPppdConfig("/dev/ttyACM0", "web", "secret");
    QVERIFY(root.write(OptionsFile, text.toUtf8()));
    // Sets 0644 explicitly, so that the starting point doesn't depend on the mask of the process.
    QVERIFY(QFile::setPermissions(root.path(OptionsFile),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    FileState const before = fileState(root.path(OptionsFile));
    QCOMPARE(before.mode, mode_t(0644));
    QVERIFY(compareFirst ? PppConfigurator::isPppdConfigEqualToLast(text) : PppConfigurator::updatePppd(text));
    FileState const after = fileState(root.path(OptionsFile));
    QCOMPARE(after.mode, mode_t(0600));
    // Changing permissions leaves inode and modification time alone, so equal values here mean
    // that the file wasn't written again.
    QCOMPARE(after.inode, before.inode);
    QCOMPARE(after.modifiedNs, before.modifiedNs);
    QCOMPARE(after.bytes, before.bytes);
}

void TestPppConfigurator::failedWriteKeepsOldFile()
{
    SystemRootFixture root;
    QByteArray const old("old\n");
    QVERIFY(root.write(OptionsFile, old));
    QVERIFY(root.write(ChatFile, old));
    QString const options = PppConfigurator::getPppdConfig("/dev/ttyACM0", "web", "secret");
    QString const chat = PppConfigurator::getChatScript(modem3Gnamespace::FibocomL830EB11, "web");
    // Start as true, so that the checks below pass only if both calls really returned false.
    bool optionsWritten = true;
    bool chatWritten = true;
    {
        // Both texts are longer than 16 bytes, so their writes can't complete; the old files, 4
        // bytes each, were written before the limit. The results are checked after the block, when
        // the limit object is gone.
        FileSizeLimit const full(16);
        optionsWritten = PppConfigurator::updatePppd(options);
        chatWritten = PppConfigurator::updateChat(chat);
    }
    QVERIFY(!optionsWritten);
    QVERIFY(!chatWritten);
    QCOMPARE(fileState(root.path(OptionsFile)).bytes, old);
    QCOMPARE(fileState(root.path(ChatFile)).bytes, old);
    // The partly written temporary files have to be removed as well.
    QCOMPARE(folderEntries(root.path("/etc/ppp/peers")), QStringList { "provider" });
    QCOMPARE(folderEntries(root.path("/etc/ppp")), QStringList({ "connection.chat", "peers" }));
    // Once there is room again the same texts go in.
    QVERIFY(PppConfigurator::updatePppd(options));
    QVERIFY(PppConfigurator::updateChat(chat));
    QCOMPARE(fileState(root.path(ChatFile)).bytes, chat.toUtf8());
}

void TestPppConfigurator::refusedSyncKeepsOldFile_data()
{
    QTest::addColumn<QString>("file");

    QTest::newRow("options") << OptionsFile;
    QTest::newRow("chat") << ChatFile;
}

// A new text whose bytes the storage did not confirm is not put in place: the old file stays whole and the
// answer is false.
void TestPppConfigurator::refusedSyncKeepsOldFile()
{
    QFETCH(QString, file);

    SystemRootFixture root;
    QByteArray const old("old\n");
    QVERIFY(root.write(file, old));
    FileState const before = fileState(root.path(file));
    QString const folder = QFileInfo(root.path(file)).absolutePath();
    QStringList const entriesBefore = folderEntries(folder);
    bool const options = file == OptionsFile;
    QString const text = options ? PppConfigurator::getPppdConfig("/dev/ttyACM0", "web", "secret")
                                 : PppConfigurator::getChatScript(modem3Gnamespace::QuectelEG25G, "web");
    QStringList synced;
    // The hook stands in for the storage: it notes the name it is asked to sync and answers false,
    // meaning not confirmed.
    System::setSyncHook([&synced](QString const &name) {
        synced.append(name);
        return false;
    });
    // A failing check returns from the test at once. The guard then still removes the hook, which
    // refers to the local list synced and would otherwise reach into later tests. It is declared
    // after the list and so runs before the list is destroyed.
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });
    QVERIFY(!(options ? PppConfigurator::updatePppd(text) : PppConfigurator::updateChat(text)));
    // One sync for one update: it was asked for before the text was put in place, and a refusal
    // isn't followed by a second try.
    QCOMPARE(synced.size(), 1);
    QVERIFY(fileState(root.path(file)) == before);
    QCOMPARE(folderEntries(folder), entriesBefore);
    // Once the storage confirms again the same text goes in.
    System::setSyncHook(nullptr);
    QVERIFY(options ? PppConfigurator::updatePppd(text) : PppConfigurator::updateChat(text));
    QCOMPARE(fileState(root.path(file)).bytes, text.toUtf8());
}

void TestPppConfigurator::sameTextTwiceNotRewritten_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("compareFirst");

    QTest::newRow("options, written directly") << OptionsFile << false;
    QTest::newRow("options, in the modem manager's order") << OptionsFile << true;
    QTest::newRow("chat, written directly") << ChatFile << false;
    QTest::newRow("chat, in the modem manager's order") << ChatFile << true;
}

void TestPppConfigurator::sameTextTwiceNotRewritten()
{
    QFETCH(QString, file);
    QFETCH(bool, compareFirst);

    SystemRootFixture root;
    QDir().mkpath(root.path("/etc/ppp/peers"));
    bool const options = file == OptionsFile;
    QString const text = options ? PppConfigurator::getPppdConfig("/dev/ttyACM0", "web", "secret")
                                 : PppConfigurator::getChatScript(modem3Gnamespace::QuectelEG25G, "web");
    // What the modem manager does on each application of the settings.
    auto apply = [&] {
        bool const equal
            = options ? PppConfigurator::isPppdConfigEqualToLast(text) : PppConfigurator::isChatScriptEqualToLast(text);
        if (compareFirst && equal)
            return true;
        return options ? PppConfigurator::updatePppd(text) : PppConfigurator::updateChat(text);
    };
    QVERIFY(apply());
    FileState const first = fileState(root.path(file));
    QVERIFY(first.exists);
    QVERIFY(apply());
    // Compares inode, time, mode and bytes, so replacing the file with identical content would
    // fail too.
    QVERIFY(fileState(root.path(file)) == first);
}

void TestPppConfigurator::nothingWrittenWithoutSystemRoot()
{
    // No fixture in this test: with an empty root the paths are those of the machine that runs it.
    // The update functions must refuse to write there, otherwise a test run would change the
    // connection settings of that machine.
    QVERIFY(zttools::system::SystemRoot::root().isEmpty());
    QVERIFY(!zttools::system::SystemRoot::systemFilesReachable());
    FileState const options = fileState(OptionsFile);
    FileState const chat = fileState(ChatFile);
    LogCatcher log;
    // The text is a valid one, so false can't come from the refusal of an empty text.
    QVERIFY(!PppConfigurator::updatePppd(PppConfigurator::getPppdConfig("/dev/ttyACM0", "web", "secret")));
    QVERIFY(!PppConfigurator::updateChat(PppConfigurator::getChatScript(modem3Gnamespace::TelitHE910D, "web")));
    QStringList const warnings = trimmedMessages(log, LogLevel::Warning);
    // One warning for each of the two refused updates.
    QCOMPARE(warnings.size(), 2);
    QVERIFY2(warnings.first().contains("No system root"), qPrintable(warnings.first()));
    QVERIFY(fileState(OptionsFile) == options);
    QVERIFY(fileState(ChatFile) == chat);
}

void TestPppConfigurator::chatProgramRunsScripts()
{
    // Looks in the sbin folders only, which are often not in the search path of an ordinary user.
    QString const chatProgram = QStandardPaths::findExecutable(QStringLiteral("chat"), { "/usr/sbin", "/sbin" });
    if (chatProgram.isEmpty())
        QSKIP("the chat program of the ppp package is needed");
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the pseudo-terminals");
    QString const apn = QStringLiteral("web.example-1.net");
    // The remaining %1 takes the number of the data context, 1 or 2. The APN used here has no
    // percent sign, so arg() finds just that marker.
    QString const dataCommand = QStringLiteral("AT+CGDCONT=%1,\"IP\",\"") + apn + QStringLiteral("\"\r");
    struct Case
    {
        modem3Gnamespace::Modems modemType;
        QByteArray dial;
        QByteArray expected;
    };
    // One modem type for each of the three scripts. Every string sent ends in a carriage return
    // unless \c suppresses it, so the bytes stop at the dial command. The second script begins
    // with AT, the empty string and AT again, which gives "AT\r\rAT\r".
    QList<Case> const cases {
        { modem3Gnamespace::TelitHE910D, "ATDT*99#",
            "ATZ\rATQ0 V1 E1 S0=0 &C1 &D2 +FCLASS=0\r" + dataCommand.arg(1).toUtf8() + "ATDT*99#\r" },
        { modem3Gnamespace::FibocomL830EB11, "AT+CGDATA=ppp,2",
            "AT\r\rAT\rAT+COPS=2\rATZ\rAT+CMEE=2\rAT+COPS?\rAT+GTFMODE=1\rAT+CGACT=0,2\r" + dataCommand.arg(2).toUtf8()
                + "AT+CGDATA=ppp,2\r" },
        // The carriage return of the script's first command goes out ahead of it.
        { modem3Gnamespace::FibocomNL668, "ATDT*99***1#",
            "\rAT\rATS0=0\rATE0V1\r" + dataCommand.arg(1).toUtf8() + "ATDT*99***1#\r" },
    };
    for (Case const &scriptCase : cases) {
        // Root, terminal pair and modem are new for each script, so received() holds the bytes of
        // one run only.
        SystemRootFixture root;
        QDir().mkpath(root.path("/etc/ppp"));
        QVERIFY(PppConfigurator::updateChat(PppConfigurator::getChatScript(scriptCase.modemType, apn)));
        PtyPair pty;
        QVERIFY2(pty.start(), qPrintable(pty.error()));
        FakeModem modem;
        // The script waits for CONNECT after the dial command, where the earlier steps wait for
        // OK, so this command needs a reply of its own.
        modem.setReply(scriptCase.dial, FakeModem::answer(QByteArray(), "CONNECT 150000000"));
        // The modem listens on its end before chat starts, so the first command already finds it
        // there.
        QVERIFY2(modem.start(pty.second()), qPrintable(modem.error()));

        QProcess chat;
        // chat speaks to the modem over its standard input and output, so both are tied to the
        // other end of the pair.
        chat.setStandardInputFile(pty.first());
        chat.setStandardOutputFile(pty.first());
        // Each awaited answer may take 30 seconds, and the whole run 120 seconds below, so a
        // script that gets stuck ends as a failure and doesn't block the tests.
        chat.start(chatProgram,
            { QStringLiteral("-v"), QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("-f"),
                root.path(ChatFile) });
        QVERIFY2(chat.waitForFinished(120000), qPrintable(chat.errorString()));
        QString const report = QString::fromLocal8Bit(chat.readAllStandardError());
        // chat ends with 0 only when it got through the whole script; an ABORT string or a timeout
        // gives another code.
        QVERIFY2(chat.exitStatus() == QProcess::NormalExit && chat.exitCode() == 0,
            qPrintable(QStringLiteral("chat ended with %1: %2").arg(chat.exitCode()).arg(report)));
        // The full byte sequence has to match, so a changed order, a lost carriage return or an
        // extra command shows up.
        QCOMPARE(modem.received(), scriptCase.expected);
    }
}

// Takes deathCase along with the test class, so that the child process started by runDeathCase can
// reach it.
ZT_DEATH_TEST_MAIN(TestPppConfigurator, deathCase)
#include "tst_pppconfigurator.moc"
