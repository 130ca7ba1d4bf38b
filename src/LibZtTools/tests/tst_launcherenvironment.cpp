/*
 * Checks how copyLauncherEnvironment turns the lines of a file into variables of the running
 * process, and which names it refuses. Each row writes its content to one file in a temporary
 * folder, runs the copy, then looks at the real process environment and at the warnings logged.
 * That environment is shared by all the tests in this program, so cleanup unsets the names in
 * kNames after each row. A row that sets a further variable therefore needs its name added there.
 */
#include "LogLineCatcher.h"
#include "envvar/LauncherEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zttools::envvar;

// The launcher's environment file copied into the process environment line by line.
class TestLauncherEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void lines_data();
    void lines();
    void missingFileIsSkipped();
    void refusedNames();

private:
    QString write(QByteArray const &content);

    QTemporaryDir m_dir;
    QByteArray m_path;
};

namespace {

// Every variable a row may set, cleared after each row.
QStringList const kNames { QStringLiteral("TST_LE_A"), QStringLiteral("TST_LE_B"), QStringLiteral("TST_LE_C"),
    QStringLiteral("TST_LE_D"), QStringLiteral("TST_LE_E"), QStringLiteral("#TST_LE_F"), QStringLiteral("TST_LE_G"),
    QStringLiteral("TST_LE_H"), QStringLiteral("TST_LE_I"), QStringLiteral("TST_LE_J"), QStringLiteral("TST_LE_K"),
    QStringLiteral("TST_LE_X"), QStringLiteral("=TST_LE_X"), QStringLiteral("junk"), QStringLiteral("TST_LE_A B") };

// Keeps only the Warning texts in the order logged, so that a comparison also fixes their number
// and order.
QStringList warnings(LogLineCatcher const &log)
{
    QStringList result;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == LogLevel::Warning)
            result.append(line.message);
    }
    return result;
}

// Log texts start with the signature of the logging function, so this must follow any change to
// the parameters of copyLauncherEnvironment.
QString const kCopy = QStringLiteral("void zttools::envvar::copyLauncherEnvironment(const QString&) ");

} // namespace

// When this check fails, Qt Test runs none of the test functions, which all need the folder.
void TestLauncherEnvironment::initTestCase() { QVERIFY(m_dir.isValid()); }

void TestLauncherEnvironment::cleanup()
{
    for (QString const &name : kNames)
        qunsetenv(name.toLatin1().constData());
}

// Uses the same path each time, so every call replaces the file of the row before. An empty result
// means the content was not fully written, and lines() stops on it.
QString TestLauncherEnvironment::write(QByteArray const &content)
{
    QString const path = m_dir.filePath(QStringLiteral("environment"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return QString();
    return path;
}

void TestLauncherEnvironment::lines_data()
{
    QTest::addColumn<QByteArray>("content");
    // "NAME=value" pairs expected in the process environment afterwards.
    QTest::addColumn<QStringList>("set");
    // Names that must not exist afterwards, used to show that a part of the content was not taken
    // as a variable.
    QTest::addColumn<QStringList>("unset");
    // Names each refused with one Warning.
    QTest::addColumn<QStringList>("refused");

    QTest::newRow("name and value") << QByteArray("TST_LE_A=1\n") << QStringList { "TST_LE_A=1" } << QStringList()
                                    << QStringList();
    // A name without the sign is set to "1".
    QTest::newRow("bare name") << QByteArray("TST_LE_B\n") << QStringList { "TST_LE_B=1" } << QStringList()
                               << QStringList();
    // Blanks around the name and the value are dropped, and a run of blanks inside becomes one:
    // "two  words" is stored as "two words".
    QTest::newRow("blanks around the sign and inside the value")
        << QByteArray("  TST_LE_C  =  two  words \t\n") << QStringList { "TST_LE_C=two words" } << QStringList()
        << QStringList();
    QTest::newRow("blank inside the name") << QByteArray("TST_LE_A   B=x\n") << QStringList { "TST_LE_A B=x" }
                                           << QStringList { "TST_LE_A" } << QStringList();
    // The variable has to exist with an empty value, which lines() tells from an absent one by
    // checking first that it is set.
    QTest::newRow("empty value") << QByteArray("TST_LE_D=\n") << QStringList { "TST_LE_D=" } << QStringList()
                                 << QStringList();
    QTest::newRow("value holding the sign")
        << QByteArray("TST_LE_E=a=b\n") << QStringList { "TST_LE_E=a=b" } << QStringList() << QStringList();
    // Lines with no name before the sign are skipped silently; TST_LE_E shows that reading
    // continues after them.
    QTest::newRow("empty line and empty name go on")
        << QByteArray("TST_LE_A=1\n\n=TST_LE_X\n   =x\nTST_LE_E=after\n")
        << QStringList { "TST_LE_A=1", "TST_LE_E=after" } << QStringList { "TST_LE_X", "=TST_LE_X" } << QStringList();
    // There are no comments in this format, so a leading "#" does not hide the line.
    QTest::newRow("number sign is part of the name")
        << QByteArray("#TST_LE_F=x\n") << QStringList { "#TST_LE_F=x" } << QStringList() << QStringList();
    // The explicit length keeps the bytes after the NUL. TST_LE_G is left as a bare name and gets
    // "1", "junk=5" is dropped, and the next line is read normally.
    QTest::newRow("NUL inside a line ends that line")
        << QByteArray("TST_LE_G\0junk=5\nTST_LE_H=next\n", 30) << QStringList { "TST_LE_G=1", "TST_LE_H=next" }
        << QStringList { "junk" } << QStringList();
    // A NUL as the first byte of a line stops the reading altogether, so TST_LE_B is never set,
    // whereas a NUL further inside costs only the rest of its line.
    QTest::newRow("NUL starting a line ends the file")
        << QByteArray("TST_LE_A=1\n\0TST_LE_B=2\n", 23) << QStringList { "TST_LE_A=1" } << QStringList { "TST_LE_B" }
        << QStringList();
    QTest::newRow("no final line break") << QByteArray("TST_LE_H=first\nTST_LE_I=last")
                                         << QStringList { "TST_LE_H=first", "TST_LE_I=last" } << QStringList()
                                         << QStringList();
    // The carriage return belongs to neither a value nor a bare name, so files with CRLF line ends
    // give the same variables.
    QTest::newRow("carriage return") << QByteArray("TST_LE_J=v\r\nTST_LE_K\r\n")
                                     << QStringList { "TST_LE_J=v", "TST_LE_K=1" } << QStringList() << QStringList();
    QTest::newRow("UTF-8 value") << QByteArray("TST_LE_A=caf\xc3\xa9\n") << QStringList { "TST_LE_A=caf\u00e9" }
                                 << QStringList() << QStringList();
    QTest::newRow("later line wins") << QByteArray("TST_LE_A=1\nTST_LE_A=2\n") << QStringList { "TST_LE_A=2" }
                                     << QStringList() << QStringList();

    // The names that choose the code this process and its children load, never their value.
    for (QString const &name :
        QStringList { "LD_PRELOAD", "LD_LIBRARY_PATH", "LD_AUDIT" } + refusedProcessVariableNames()) {
        QByteArray const key = name.toLatin1();
        // Each name appears once with a value and once bare, so two warnings are expected. The
        // last line shows that a refusal does not stop the copy.
        QTest::newRow(key.constData()) << key + "=/tmp/secret-value\n" + key + "\nTST_LE_A=after\n"
                                       << QStringList { "TST_LE_A=after" } << QStringList()
                                       << QStringList { name, name };
    }
}

void TestLauncherEnvironment::lines()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, set);
    QFETCH(QStringList, unset);
    QFETCH(QStringList, refused);
    // A refused variable keeps the value the process had.
    QMap<QString, QByteArray> before;
    for (QString const &name : refused)
        before.insert(name, qgetenv(name.toLatin1().constData()));
    QString const path = write(content);
    QVERIFY(!path.isEmpty());
    LogLineCatcher log;
    copyLauncherEnvironment(path);
    for (QString const &pair : set) {
        // The search starts at index 1 so that a leading "=" would count as part of the name. For
        // "TST_LE_E=a=b" it finds index 8, leaving "a=b" as the value.
        int const sign = pair.indexOf(QLatin1Char('='), 1);
        QByteArray const name = pair.left(sign).toLocal8Bit();
        QVERIFY2(qEnvironmentVariableIsSet(name.constData()), name.constData());
        QCOMPARE(qEnvironmentVariable(name.constData()), pair.mid(sign + 1));
    }
    for (QString const &name : unset)
        QVERIFY2(!qEnvironmentVariableIsSet(name.toLocal8Bit().constData()), qPrintable(name));
    QStringList expected;
    for (QString const &name : refused) {
        QCOMPARE(qgetenv(name.toLatin1().constData()), before.value(name));
        // The warning gives the name only. As the whole text is compared, a value such as the one
        // in the refused rows would make the test fail if it were logged.
        expected.append(kCopy + QStringLiteral(": Refusing to put loader variable into the process environment: \"")
            + name + QStringLiteral("\" "));
    }
    // For rows without refused names the expected list is empty, so these lines must be taken
    // without any warning.
    QCOMPARE(warnings(log), expected);
}

void TestLauncherEnvironment::missingFileIsSkipped()
{
    LogLineCatcher log;
    copyLauncherEnvironment(m_dir.filePath(QStringLiteral("missing")));
    // A folder in its place cannot be read either.
    copyLauncherEnvironment(m_dir.path());
    // Looks at lines of every level: a file that cannot be read is passed over without a word.
    QVERIFY(log.lines.isEmpty());
}

// The list itself, and names that only look alike are taken.
void TestLauncherEnvironment::refusedNames()
{
    // Compares the exact names and their order, so a name added to the list must be added here as
    // well.
    QCOMPARE(refusedProcessVariableNames(),
        QStringList(
            { "PATH", "QT_PLUGIN_PATH", "QML2_IMPORT_PATH", "QML_IMPORT_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH" }));
    // LD_ANYTHING is not in the list above, so it must be refused for its beginning.
    QVERIFY(isRefusedProcessVariable(QStringLiteral("LD_ANYTHING")));
    // PATHS_TST_LE only starts like PATH, MY_LD_TST_LE has LD_ in the middle, and "path" differs
    // in case, so all three must be set.
    QString const path = write("PATHS_TST_LE=y\nMY_LD_TST_LE=z\npath=w\n");
    LogLineCatcher log;
    copyLauncherEnvironment(path);
    QCOMPARE(qgetenv("PATHS_TST_LE"), QByteArray("y"));
    QCOMPARE(qgetenv("MY_LD_TST_LE"), QByteArray("z"));
    QCOMPARE(qgetenv("path"), QByteArray("w"));
    QCOMPARE(warnings(log), QStringList());
    // These names are not in kNames, so cleanup() would leave them set.
    qunsetenv("PATHS_TST_LE");
    qunsetenv("MY_LD_TST_LE");
    qunsetenv("path");
}

QTEST_GUILESS_MAIN(TestLauncherEnvironment)
#include "tst_launcherenvironment.moc"
