/*
 * Checks that key=value files are read, written and printed as the callers of load, save and print
 * rely on. Each test gets a fresh temporary folder, writes or saves a file named "environment"
 * there, and compares either the bytes on disk or the map read back. LineCatcher listens to
 * LogNode meanwhile, so a test can also require that a failure is logged with a certain level and
 * text, or that nothing is logged. The failure tests further require that a refused save leaves
 * the old file as it was.
 */
#include "Log.h"
#include "LogNode.h"
#include "System.h"
#include "keyvaluefile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using Map = QMap<QString, QString>;

namespace {

struct Line
{
    LogLevel::Level level;
    LogModules modules;
    QString message;
};

// Collects the log lines written while it lives.
class LineCatcher : public QObject
{
public:
    LineCatcher()
    {
        // Passing this as the context ends the connection when the catcher is destroyed, so later
        // log lines are not appended to a list that is gone.
        connect(LogNode::instance(), &LogNode::logged, this,
            [this](LogLevel::Level level, LogModules const &modules, QString const &message) {
                lines.append({ level, modules, message });
            });
    }
    QList<Line> lines;
};

// Returns a marker for a file that cannot be opened, so that a missing file is not mistaken for an
// empty one in a comparison.
QByteArray readAll(QString const &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// WriteOnly truncates, so nothing of a longer earlier file remains. The file is closed when the
// helper returns, which puts the bytes on disk before the caller reads them.
void writeAll(QString const &path, QByteArray const &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

} // namespace

class TestKeyValueFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void load_data();
    void load();
    void loadMissingFile();
    void saveWritesSortedLines();
    void roundTrip_data();
    void roundTrip();
    void refusedEntriesKeepOldFile_data();
    void refusedEntriesKeepOldFile();
    void saveIntoMissingFolderFails();
    void unsyncedSaveFails();
    void print();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(QString const &name) const { return m_dir->filePath(name); }
};

void TestKeyValueFile::init()
{
    // Runs before each test function and each data row. Replacing the pointer deletes the previous
    // QTemporaryDir and its folder, so no row sees files of another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestKeyValueFile::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Map>("expected");

    // The empty line counts as a bare key with an empty name, and a bare key gets the value "1",
    // hence the entry under "". The later A=3 replaces the first value of A.
    QTest::newRow("comment, empty line, repeated key, bare key")
        << QByteArray("# comment\n\nA=1=2\nB\nA=3\n") << Map { { "", "1" }, { "A", "3" }, { "B", "1" } };
    QTest::newRow("blanks and CRLF around the line") << QByteArray("  KEY=value  \r\n") << Map { { "KEY", "value" } };
    // Only the ends of the whole line are trimmed: "A = b" gives the key "A " and the value " b".
    QTest::newRow("blanks around = are kept") << QByteArray("A = b\n") << Map { { "A ", " b" } };
    // The line is trimmed before it is tested for "#", so an indented comment is still a comment.
    QTest::newRow("tabs and indented comment") << QByteArray("\tX=1\t\n   # Y=2\n") << Map { { "X", "1" } };
    // The length 14 is passed because the literal would otherwise end at the NUL. The NUL cuts off
    // only its own line; B=3 after it is still read.
    QTest::newRow("text after NUL ignored")
        << QByteArray("A=12\0junk\nB=3\n", 14) << Map { { "A", "12" }, { "B", "3" } };
    // "A=" gives an empty value, unlike a bare "A", which would give "1".
    QTest::newRow("empty value and empty key") << QByteArray("A=\n=v\n") << Map { { "A", "" }, { "", "v" } };
    QTest::newRow("UTF-8 and no final line feed")
        << QByteArray("CAF\xc3\x89=cr\xc3\xa8me\nLAST=x")
        << Map { { QString::fromUtf8("CAF\xc3\x89"), QString::fromUtf8("cr\xc3\xa8me") }, { "LAST", "x" } };
    QTest::newRow("# inside a value is data")
        << QByteArray("URL=http://h/#frag\n") << Map { { "URL", "http://h/#frag" } };
    // An empty file loads as an empty map, which differs from the missing value returned for a
    // file that cannot be opened.
    QTest::newRow("empty file") << QByteArray() << Map {};
}

void TestKeyValueFile::load()
{
    QFETCH(QByteArray, content);
    QFETCH(Map, expected);
    writeAll(path("environment"), content);

    LineCatcher catcher;
    optional<Map> const loaded = zttools::keyvaluefile::load(path("environment"), true);
    QVERIFY(loaded.has_value());
    QCOMPARE(*loaded, expected);
    QVERIFY(catcher.lines.isEmpty());
}

// The second argument of load decides only whether the failure is logged; no map is returned
// either way.
void TestKeyValueFile::loadMissingFile()
{
    LineCatcher catcher;
    QVERIFY(!zttools::keyvaluefile::load(path("missing"), false).has_value());
    QVERIFY(catcher.lines.isEmpty());

    QVERIFY(!zttools::keyvaluefile::load(path("missing"), true).has_value());
    QCOMPARE(catcher.lines.size(), 1);
    QCOMPARE(catcher.lines.first().level, LogLevel::Warning);
    QVERIFY(catcher.lines.first().modules.contains(Log::Global));
    // The expected text begins with the full signature of load and ends with a blank, so changing
    // its parameters or return type means changing this string too.
    QCOMPARE(catcher.lines.first().message,
        QStringLiteral("optional<QMap<QString, QString> > zttools::keyvaluefile::load(const QString&, bool) "
                       "Failed opening file \"%1\" ")
            .arg(path("missing")));
}

void TestKeyValueFile::saveWritesSortedLines()
{
    // The old content is longer than the new, so any bytes left over from it would show in the
    // comparison.
    writeAll(path("environment"), QByteArray("OLD=content that is longer than the new one\n"));
    QVERIFY(zttools::keyvaluefile::save(path("environment"), Map { { "b", "2" }, { "a", "1" } }));
    QCOMPARE(readAll(path("environment")), QByteArray("a=1\nb=2\n"));

    // Saving an empty map leaves an existing file of no bytes; a deleted file would be read as the
    // marker.
    QVERIFY(zttools::keyvaluefile::save(path("environment"), Map {}));
    QCOMPARE(readAll(path("environment")), QByteArray());
}

void TestKeyValueFile::roundTrip_data()
{
    QTest::addColumn<Map>("values");
    QTest::newRow("plain") << Map { { "ZT_DEBUG_ALL", "1" }, { "LOG_FROM_MAIN_THREAD", "0" } };
    // These values hold characters that mean something to the loader: only the first "=" splits a
    // line, "#" counts only at its start, and the empty value must not come back as "1".
    QTest::newRow("= and # in values") << Map { { "A", "x=y=z" }, { "B", "#not a comment" }, { "C", "" } };
    // The text "%1 %2" would be altered if a value were used as a pattern for QString::arg.
    QTest::newRow("inner blanks and unicode") << Map { { "NAME", QString::fromUtf8("caff\xc3\xa8 al banco") },
        { QString::fromUtf8("\xe2\x82\xac"), "%1 %2" } };
    QTest::newRow("empty key") << Map { { "", "v" }, { "K", "1" } };
}

void TestKeyValueFile::roundTrip()
{
    QFETCH(Map, values);
    QVERIFY(zttools::keyvaluefile::save(path("environment"), values));
    optional<Map> const loaded = zttools::keyvaluefile::load(path("environment"), true);
    QVERIFY(loaded.has_value());
    QCOMPARE(*loaded, values);
}

// Entries that would not come back the same after a load. Written out, the first row would be read
// as two entries, A=1 and B=2.
void TestKeyValueFile::refusedEntriesKeepOldFile_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    QTest::newRow("line feed in value") << "A"
                                        << "1\nB=2"
                                        << "Refusing value holding a line break or NUL";
    QTest::newRow("carriage return in value") << "A"
                                              << "1\r2"
                                              << "Refusing value holding a line break or NUL";
    // Built from parts because a plain literal converted to QString would stop at the NUL.
    QTest::newRow("NUL in value") << "A" << QString("1") + QChar(0) + "2"
                                  << "Refusing value holding a line break or NUL";
    QTest::newRow("line feed in key") << "A\nB"
                                      << "1"
                                      << "Refusing key holding a line break or NUL";
    QTest::newRow("NUL in key") << QString("A") + QChar(0) << "1"
                                << "Refusing key holding a line break or NUL";
    // Written as "A=B=1", this would load as key A with the value "B=1".
    QTest::newRow("= in key") << "A=B"
                              << "1"
                              << "Refusing key holding \"=\"";
    // The line "#A=1" would be skipped as a comment, so the entry would be lost on the next load.
    QTest::newRow("key read as comment") << "#A"
                                         << "1"
                                         << "Refusing key beginning with \"#\"";
}

void TestKeyValueFile::refusedEntriesKeepOldFile()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    QByteArray const old("KEEP=me\n");
    writeAll(path("environment"), old);

    LineCatcher catcher;
    // The valid entry GOOD must not be written either: one bad entry refuses the whole save.
    QVERIFY(!zttools::keyvaluefile::save(path("environment"), Map { { "GOOD", "1" }, { key, value } }));
    QCOMPARE(readAll(path("environment")), old);
    // Hidden files are listed too, so a temporary file left behind by the refused save would be
    // noticed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList { "environment" });
    QCOMPARE(catcher.lines.size(), 1);
    QCOMPARE(catcher.lines.first().level, LogLevel::Warning);
    QVERIFY2(catcher.lines.first().message.contains(reason), qPrintable(catcher.lines.first().message));
}

void TestKeyValueFile::saveIntoMissingFolderFails()
{
    QString const target = path("no/such/folder/environment");
    LineCatcher catcher;
    QVERIFY(!zttools::keyvaluefile::save(target, Map { { "A", "1" } }));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(catcher.lines.size(), 1);
    QCOMPARE(catcher.lines.first().message,
        QStringLiteral("bool zttools::keyvaluefile::save(const QString&, const QMap<QString, QString>&) "
                       "Failed opening file \"%1\" ")
            .arg(target));
}

void TestKeyValueFile::unsyncedSaveFails()
{
    QString const target = path("environment");
    // The hook reports failure for the target alone; other names sync as usual.
    System::setSyncHook([&](QString const &name) { return name != target; });
    // Resets the hook on each way out, including the early return of a failing QVERIFY. The hook
    // refers to the local target, so it must not outlive this function.
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });
    LineCatcher catcher;
    QVERIFY(!zttools::keyvaluefile::save(target, Map { { "A", "1" } }));
    QStringList errors;
    for (auto const &line : catcher.lines) {
        if (line.level == LogLevel::Error)
            errors.append(line.message);
    }
    // Other errors may be logged before it, so only the last one is compared.
    QCOMPARE(errors.last(),
        QStringLiteral("bool zttools::keyvaluefile::save(const QString&, const QMap<QString, QString>&) "
                       "Failed syncing file \"%1\" ")
            .arg(target));
}

void TestKeyValueFile::print()
{
    LineCatcher catcher;
    // The keys are given out of order; QMap sorts them, so A is printed first.
    zttools::keyvaluefile::print(Map { { "B", "two words" }, { "A", "1" } });
    QCOMPARE(catcher.lines.size(), 2);
    QCOMPARE(catcher.lines.at(0).message, QStringLiteral("A=1 "));
    QCOMPARE(catcher.lines.at(1).message, QStringLiteral("B=two words "));
    for (Line const &line : qAsConst(catcher.lines)) {
        QCOMPARE(line.level, LogLevel::Info);
        QVERIFY(line.modules.contains(Log::Global));
    }
}

QTEST_GUILESS_MAIN(TestKeyValueFile)
#include "tst_keyvaluefile.moc"
