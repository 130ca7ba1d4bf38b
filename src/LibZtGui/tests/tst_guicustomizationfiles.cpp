/*
 * Runs whole theme files through GuiCustomization on real folders and checks the outcome on disk,
 * in the log, and in what the object then reports as its list, current file and title size. One
 * application fixture and one customization object serve the whole run, so init() brings them back
 * to a known file before each row and cleanup() clears the folders after it. The rows of a _data
 * function give the starting files and the expected result; the test of the same name builds that
 * start, makes the call and compares. Several failure tests list a folder before the call and
 * again after it, to show that no entry came or went.
 */
#include "FileSystemFixture.h"
#include "SoftwareGuiFixture.h"

#include "GuiTestMain.h"
#include "LogCatcher.h"

#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "guicustomization/GuiCustomization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

char const FileName[] = "theme.json";
// The JSON part ends at the #EndJson line. Its titleSize1 of 11 is what the title1Size property
// must show once this text has been read, which tells it from the 22, 33 and 55 used in
// restoreToFactory().
QByteArray const CurrentText = QByteArrayLiteral("{ \"name\": \"Current\", \"titleSize1\": \"11\" }\n#EndJson\n");

} // namespace

// Whole customisation files moved between the customisations folder, the factory folder and a USB stick (a
// folder of the test's own): copies with their numbering, imports, exports, duplicates, deletions, restores
// from the factory copies, and the copies that fail.
class TestGuiCustomizationFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() and cleanupTestCase() once around the whole run, and init() and
    // cleanup() around each data row, so a row starts without the files of the one before.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void copyFile_data();
    void copyFile();
    void copyFileFailures_data();
    void copyFileFailures();
    void copyFileExecutable();
    void deleteFile();
    void importCustomization_data();
    void importCustomization();
    void importRefused_data();
    void importRefused();
    void exportCustomization();
    void exportRefused_data();
    void exportRefused();
    void duplicate_data();
    void duplicate();
    void duplicateRefused_data();
    void duplicateRefused();
    void duplicateFailedCopy();
    void deleteCustomization();
    void restoreToFactory_data();
    void restoreToFactory();
    void factoryFilesList();

private:
    // The tests append file names straight to factoryFolder(), which works because that path ends
    // with a separator. Names in folder() go through inFolder(), which adds a separator where one
    // is needed.
    static QString folder() { return Path::instance()->customizationFolderPath(); }
    static QString factoryFolder() { return Path::instance()->customizationFactoryPath(); }
    static QString inFolder(QString const &name) { return QDir(folder()).filePath(name); }
    // The folder's entries, sorted, without "." and "..".
    static QStringList entries(QString const &path);

    std::unique_ptr<GuiManagerFixture> m_fixture;
    // Set by startSoftwareGuiFixture() and not deleted here. The same object lives through all
    // tests, so its current file, key and list carry over from one row to the next unless init()
    // resets them.
    GuiCustomization *m_customization = nullptr;
    // A new folder for each row; destroying the QTemporaryDir removes it with its contents.
    std::unique_ptr<QTemporaryDir> m_usb;
};

void TestGuiCustomizationFiles::initTestCase() { QVERIFY(startSoftwareGuiFixture(m_fixture, &m_customization)); }

void TestGuiCustomizationFiles::cleanupTestCase() { endGuiFixture(m_fixture); }

// The order matters: the file has to be on disk, and the name and key set, before the reload reads
// it. The list is refreshed last, once the folder holds just this file.
void TestGuiCustomizationFiles::init()
{
    m_usb = std::make_unique<QTemporaryDir>();
    QVERIFY(m_usb->isValid());
    // cleanup() removed the whole folder, so writeFile() also has to make it again.
    QVERIFY(FileSystemFixture::writeFile(inFolder(QString::fromLatin1(FileName)), CurrentText));
    // The name is set in the configuration as well as in the object, because a row such as the
    // successful restore leaves house.json as the current file.
    m_fixture->configuration()->generalSettings()->setCustomizationFile(QString::fromLatin1(FileName));
    // Key zero stands for plain text, which is how the test files are written.
    m_customization->setEncryptionKey(0);
    m_customization->setCustomizationFileName(QString::fromLatin1(FileName));
    QVERIFY(m_customization->reload(true, true));
    // Shows that the values come from CurrentText and are not left over from an earlier row, which
    // may have ended with 33 or 55.
    QCOMPARE(m_customization->property("title1Size").toInt(), 11);
    m_customization->refreshCustomizationFiles();
}

// Also runs after a failed check, since a failing QVERIFY or QCOMPARE merely returns from the test
// function.
void TestGuiCustomizationFiles::cleanup()
{
    m_usb.reset();
    QDir(folder()).removeRecursively();
    QDir(factoryFolder()).removeRecursively();
}

QStringList TestGuiCustomizationFiles::entries(QString const &path)
{
    // Hidden and System bring in dot files and special entries, so a temporary file left by a copy
    // would show up. A folder that does not exist gives an empty list.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void TestGuiCustomizationFiles::copyFile_data()
{
    // The columns are the files already in the target folder, the name asked for, whether to
    // replace, and the name that must end up with the new content.
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("written");
    QTest::newRow("free name") << QStringList() << "a.json" << false << "a.json";
    // The number goes between base name and suffix: "a" + "_1" + ".json".
    QTest::newRow("taken") << QStringList { "a.json" } << "a.json" << false << "a_1.json";
    QTest::newRow("taken with its first number")
        << QStringList { "a.json", "a_1.json" } << "a.json" << false << "a_2.json";
    // The dot is written even when there is no suffix to follow it, so "a" becomes "a_1." and not
    // "a_1".
    QTest::newRow("no suffix") << QStringList { "a" } << "a" << false << "a_1.";
    // The base name ends at the first dot.
    QTest::newRow("two suffixes") << QStringList { "a.tar.gz" } << "a.tar.gz" << false << "a_1.tar.gz";
    // With replace the numbered neighbour plays no part: a.json gets the new content and a_1.json
    // keeps the old.
    QTest::newRow("replaced") << QStringList { "a.json", "a_1.json" } << "a.json" << true << "a.json";
    // Replacing a file that is not there is no error; it is a plain copy.
    QTest::newRow("replace without destination") << QStringList() << "a.json" << true << "a.json";
}

// An existing destination stays unless replaced; the copy goes to the first free numbered name, and nothing
// else (no temporary file) is left in the folder.
void TestGuiCustomizationFiles::copyFile()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, destination);
    QFETCH(bool, replace);
    QFETCH(QString, written);
    // A folder of its own keeps source.bin out of the listing that is compared below.
    QString const target = m_usb->filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkpath(target));
    for (QString const &name : taken)
        QVERIFY(FileSystemFixture::writeFile(QDir(target).filePath(name), "old"));
    QString const source = m_usb->filePath(QStringLiteral("source.bin"));
    QVERIFY(FileSystemFixture::writeFile(source, "new"));

    QVERIFY(GuiCustomization::copyFile(source, QDir(target).filePath(destination), replace, false));
    // When a file is replaced, the written name is already among the taken ones and must not be
    // counted twice: the "replaced" row expects two entries, the "taken" row a.json and a_1.json.
    QStringList expected = taken;
    if (!expected.contains(written))
        expected.append(written);
    expected.sort();
    QCOMPARE(entries(target), expected);
    for (QString const &name : expected)
        QCOMPARE(FileSystemFixture::readFile(QDir(target).filePath(name)), QByteArray(name == written ? "new" : "old"));
    // The source stays in place with its content: it is copied, not moved.
    QCOMPARE(FileSystemFixture::readFile(source), QByteArray("new"));
}

void TestGuiCustomizationFiles::copyFileFailures_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("replace");
    // In the expected log text %1 stands for the source path and %2 for the destination path.
    QTest::addColumn<QString>("logged");
    QTest::newRow("source missing") << "source missing" << true << ": File %1 does not exist";
    // The replaced file is not removed before the copy is known to succeed.
    QTest::newRow("replace from a folder") << "source folder" << true << ": Failed to copy %1 to %2";
    QTest::newRow("copy from a folder") << "source folder" << false << ": Failed to copy %1 to %2";
    // Removing a file does not remove a folder, so the replacement stops before anything is
    // copied.
    QTest::newRow("replace a folder") << "destination folder" << true << ": Failed to remove %2";
    // The destination lies below live.json, a regular file, so no file can be created there.
    QTest::newRow("into a file") << "file for folder" << false << ": Failed to copy %1 to %2";
}

// A failing copy answers false with its Warning line and leaves what was there.
void TestGuiCustomizationFiles::copyFileFailures()
{
    QFETCH(QString, mode);
    QFETCH(bool, replace);
    QFETCH(QString, logged);
    QString source = m_usb->filePath(QStringLiteral("source.json"));
    QString const live = m_usb->filePath(QStringLiteral("target/live.json"));
    QString destination = live;
    QVERIFY(FileSystemFixture::writeFile(live, "live"));
    if (mode == QLatin1String("source folder"))
        QVERIFY(QDir().mkpath(source));
    else if (mode != QLatin1String("source missing"))
        QVERIFY(FileSystemFixture::writeFile(source, "new"));
    // Each mode prepares its own obstacle. In the last branch live.json is removed because a copy
    // without replace would otherwise move on to live_1.json, and the logged destination would no
    // longer be the one asked for.
    if (mode == QLatin1String("destination folder")) {
        destination = m_usb->filePath(QStringLiteral("target/folder.json"));
        QVERIFY(QDir().mkpath(destination));
    } else if (mode == QLatin1String("file for folder")) {
        destination = live + QStringLiteral("/inside.json");
    } else if (!replace) {
        QVERIFY(QFile::remove(live));
    }
    // Taken after the preparation, so the comparison covers the call alone. For the copy from a
    // folder this list is empty, which proves that no partial file is left.
    QStringList const before = entries(m_usb->filePath(QStringLiteral("target")));

    LogCatcher log;
    QVERIFY(!GuiCustomization::copyFile(source, destination, replace, false));
    // arg() fills the lowest placeholder present with its first argument. A text holding just %2
    // must therefore be given the destination alone, or the source path would land in its place.
    QString const expected = logged.contains(QLatin1String("%2"))
        ? (logged.contains(QLatin1String("%1")) ? logged.arg(source, destination) : logged.arg(destination))
        : logged.arg(source);
    QVERIFY2(log.contains(expected, LogLevel::Warning), qPrintable(log.messages().join('\n')));
    QCOMPARE(entries(m_usb->filePath(QStringLiteral("target"))), before);
    // Skipped where the row itself removed live.json.
    if (QFileInfo(live).isFile())
        QCOMPARE(FileSystemFixture::readFile(live), QByteArray("live"));
    if (mode == QLatin1String("destination folder"))
        QVERIFY(QFileInfo(destination).isDir());
}

// A program's copy runs for anyone and is never writable by group or others, whatever the source allowed.
void TestGuiCustomizationFiles::copyFileExecutable()
{
    QString const source = m_usb->filePath(QStringLiteral("program.exe"));
    QVERIFY(FileSystemFixture::writeFile(source, "#!/bin/sh\n"));
    // Read and write for all three classes and no execute bit, 0666 in octal. It is set explicitly
    // after writing, so the process's umask has no say in it.
    QFile::Permissions const open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
        | QFile::ReadOther | QFile::WriteOther;
    QVERIFY(QFile::setPermissions(source, open));

    QString const plain = m_usb->filePath(QStringLiteral("plain.exe"));
    QVERIFY(GuiCustomization::copyFile(source, plain, false, false));
    // A copy that is not a program keeps the source's permissions. The User bits are masked out
    // because Qt reports the current user's access in them, beside the owner's, and the set above
    // does not contain them.
    QCOMPARE(QFile::permissions(plain) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), open);

    QString const program = m_usb->filePath(QStringLiteral("copy.exe"));
    QVERIFY(GuiCustomization::copyFile(source, program, false, true));
    // The three comparisons together ask for 0755: execute for all, no write for group and others,
    // and read for all with write for the owner. From a source of 0666 the copy thus gains three
    // bits and loses two.
    QFile::Permissions const permissions = QFile::permissions(program);
    QCOMPARE(permissions & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther),
        QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    QCOMPARE(permissions & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
    QCOMPARE(permissions & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void TestGuiCustomizationFiles::deleteFile()
{
    QString const path = m_usb->filePath(QStringLiteral("gone.json"));
    QVERIFY(FileSystemFixture::writeFile(path, "x"));
    QVERIFY(GuiCustomization::deleteFile(path));
    QVERIFY(!QFileInfo::exists(path));
    LogCatcher log;
    // The second call meets the path the first one has just removed: deleting a missing file is a
    // failure with a Warning, not a silent success.
    QVERIFY(!GuiCustomization::deleteFile(path));
    QVERIFY(log.contains(QStringLiteral("file does not exist"), LogLevel::Warning));
}

void TestGuiCustomizationFiles::importCustomization_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("stored");
    QTest::newRow("free name") << QStringList() << "evening.json"
                               << "evening.json";
    QTest::newRow("taken with its first number") << QStringList { "evening.json", "evening_1.json" } << "evening.json"
                                                 << "evening_2.json";
    // The stored name "evening_1." no longer has a .json suffix, so this file is imported but must
    // not be listed.
    QTest::newRow("no suffix") << QStringList { "evening" } << "evening"
                               << "evening_1.";
}

// An import never touches a file of the same name: it is stored under a numbered name, and the list follows.
void TestGuiCustomizationFiles::importCustomization()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, source);
    QFETCH(QString, stored);
    for (QString const &name : taken)
        QVERIFY(FileSystemFixture::writeFile(inFolder(name), "old"));
    QString const path = m_usb->filePath(source);
    QVERIFY(FileSystemFixture::writeFile(path, "{ \"name\": \"Imported\" }\n#EndJson\n"));

    // No refresh follows, so the list checked below has to be brought up to date by the import
    // itself.
    QVERIFY(m_customization->importCustomization(path));
    QCOMPARE(FileSystemFixture::readFile(inFolder(stored)), FileSystemFixture::readFile(path));
    for (QString const &name : taken)
        QCOMPARE(FileSystemFixture::readFile(inFolder(name)), QByteArray("old"));
    // Works both ways: evening_2.json must be in the list, while "evening_1." lies in the folder
    // and must be absent from it.
    QCOMPARE(m_customization->customizationFiles().contains(stored), stored.endsWith(QLatin1String(".json")));
    // Importing does not select: theme.json stays the current file.
    QCOMPARE(m_customization->customizationFileName(), QString::fromLatin1(FileName));
}

void TestGuiCustomizationFiles::importRefused_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("logged");
    QTest::newRow("missing") << "missing.json"
                             << "source doesn't exist for import.";
    // The folder carries a .json name, so it is refused for what it is and not for its suffix.
    QTest::newRow("folder") << "folder.json"
                            << "source is not a regular file";
    // The device exists, so a check for existence alone would let it through.
    QTest::newRow("device") << "/dev/null"
                            << "source is not a regular file";
}

// Only a regular file is imported; the folder stays as it was.
void TestGuiCustomizationFiles::importRefused()
{
    QFETCH(QString, source);
    QFETCH(QString, logged);
    QVERIFY(QDir().mkpath(m_usb->filePath(QStringLiteral("folder.json"))));
    // The absolute device path has to bypass QTemporaryDir::filePath(), which takes relative names
    // and returns an empty string for an absolute one.
    QString const path = source.startsWith(QLatin1Char('/')) ? source : m_usb->filePath(source);
    QStringList const before = entries(folder());
    LogCatcher log;
    QVERIFY(!m_customization->importCustomization(path));
    QVERIFY2(log.contains(logged, LogLevel::Warning), qPrintable(log.messages().join('\n')));
    QCOMPARE(entries(folder()), before);
}

// The folder text is followed directly by the current file's name: with a trailing separator the copy goes into
// the folder (numbered when taken), without one it lies beside the folder with the folder's name glued to it.
void TestGuiCustomizationFiles::exportCustomization()
{
    QString const stick = m_usb->filePath(QStringLiteral("stick"));
    QVERIFY(QDir().mkpath(stick));
    QVERIFY(m_customization->exportCustomization(stick + QLatin1Char('/')));
    QCOMPARE(FileSystemFixture::readFile(QDir(stick).filePath(QString::fromLatin1(FileName))), CurrentText);
    // The same export again finds theme.json taken and goes to theme_1.json, numbered as in
    // copyFile().
    QVERIFY(m_customization->exportCustomization(stick + QLatin1Char('/')));
    QCOMPARE(FileSystemFixture::readFile(QDir(stick).filePath(QStringLiteral("theme_1.json"))), CurrentText);

    // Without the separator "stick" and "theme.json" join to "sticktheme.json", which lies one
    // level up. The stick folder therefore still has two entries afterwards.
    QVERIFY(m_customization->exportCustomization(stick));
    QCOMPARE(FileSystemFixture::readFile(m_usb->filePath(QStringLiteral("sticktheme.json"))), CurrentText);
    QCOMPARE(entries(stick), QStringList({ "theme.json", "theme_1.json" }));
    QCOMPARE(FileSystemFixture::readFile(inFolder(QString::fromLatin1(FileName))), CurrentText);
}

void TestGuiCustomizationFiles::exportRefused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing folder") << "none/";
    // The file would be none/deepertheme.json, so the folder that has to exist is "none", not
    // "none/deeper".
    QTest::newRow("missing parent") << "none/deeper";
    QTest::newRow("empty") << "";
}

// Exports go only into a folder that exists; none is made.
void TestGuiCustomizationFiles::exportRefused()
{
    // This local variable hides the class's folder() function for the rest of the test.
    QFETCH(QString, folder);
    // An empty text is passed on as it is: filePath() would turn it into the path of the temporary
    // folder, whose parent exists, and the row would no longer test an empty folder.
    QString const text = folder.isEmpty() ? folder : m_usb->filePath(folder);
    QStringList const before = entries(m_usb->path());
    // An empty folder followed by the file name is a relative path and would end up in the working
    // directory, so that is watched as well.
    QStringList const here = entries(QDir::currentPath());
    LogCatcher log;
    QVERIFY(!m_customization->exportCustomization(text));
    QVERIFY(log.contains(QStringLiteral("no existing folder to export into"), LogLevel::Warning));
    QCOMPARE(entries(m_usb->path()), before);
    QCOMPARE(entries(QDir::currentPath()), here);
}

void TestGuiCustomizationFiles::duplicate_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("created");
    QTest::newRow("free name") << QStringList() << "copy"
                               << "copy.json";
    // Duplicates are numbered with a blank, "copy 1.json", where copies and imports use an
    // underscore, "copy_1.json". Both names are taken here, so the count goes on to 2.
    QTest::newRow("taken with its first number") << QStringList { "copy.json", "copy 1.json" } << "copy"
                                                 << "copy 2.json";
    // The new name is taken as it is.
    QTest::newRow("json twice") << QStringList() << "copy.json"
                                << "copy.json.json";
}

// A duplicate takes the new name with ".json", numbered with a blank when taken; the current file stays.
void TestGuiCustomizationFiles::duplicate()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, newName);
    QFETCH(QString, created);
    for (QString const &name : taken)
        QVERIFY(FileSystemFixture::writeFile(inFolder(name), "old"));
    // Takes a file name within the folder, not a path. The outcome is read from the folder, the
    // list and the current name.
    m_customization->duplicateCustomizationFile(QString::fromLatin1(FileName), newName);
    QCOMPARE(FileSystemFixture::readFile(inFolder(created)), CurrentText);
    for (QString const &name : taken)
        QCOMPARE(FileSystemFixture::readFile(inFolder(name)), QByteArray("old"));
    QVERIFY(m_customization->customizationFiles().contains(created));
    QCOMPARE(m_customization->customizationFileName(), QString::fromLatin1(FileName));
}

void TestGuiCustomizationFiles::duplicateRefused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("newName");
    QTest::newRow("new name upwards") << FileName << "../outside";
    QTest::newRow("new name in a folder") << FileName << "sub/inside";
    // The name is a, backslash, b. It is refused although a backslash is an ordinary file name
    // character on Unix.
    QTest::newRow("new name with a backslash") << FileName << "a\\b";
    QTest::newRow("empty new name") << FileName << "";
    QTest::newRow("dot") << FileName << ".";
    QTest::newRow("dot dot") << FileName << "..";
    // Joined from parts with QChar(0), since a name given as a plain C string would end at the NUL
    // and arrive as "a".
    QTest::newRow("NUL") << FileName << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // The source name is held to the same rule as the new name.
    QTest::newRow("source upwards") << "../outside.json"
                                    << "copy";
}

// A name that would leave the folder is refused with a Warning; no file appears in the folder or above it.
void TestGuiCustomizationFiles::duplicateRefused()
{
    QFETCH(QString, fileName);
    QFETCH(QString, newName);
    // cleanPath() resolves the ".." in the text, with or without a separator at the end of
    // folder().
    QString const above = QFileInfo(QDir::cleanPath(folder() + QStringLiteral("/.."))).absoluteFilePath();
    // The file really exists, so the "source upwards" row is refused for its name and not because
    // there is nothing to copy.
    QVERIFY(FileSystemFixture::writeFile(QDir(above).filePath(QStringLiteral("outside.json")), "outside"));
    // With the folder present, "sub/inside" names a place that could be written to; the refusal
    // has to come from the name.
    QVERIFY(QDir().mkpath(inFolder(QStringLiteral("sub"))));
    QStringList const here = entries(folder());
    QStringList const upper = entries(above);
    LogCatcher log;
    m_customization->duplicateCustomizationFile(fileName, newName);
    QVERIFY(log.contains(QStringLiteral("refused file names"), LogLevel::Warning));
    QCOMPARE(entries(folder()), here);
    QCOMPARE(entries(inFolder(QStringLiteral("sub"))), QStringList());
    QCOMPARE(entries(above), upper);
    // cleanup() clears the customizations and factory folders, not the one above, so this file is
    // removed here.
    QVERIFY(QFile::remove(QDir(above).filePath(QStringLiteral("outside.json"))));
}

// A copy that fails is reported as an error; the folder and the current file stay as they were.
void TestGuiCustomizationFiles::duplicateFailedCopy()
{
    QStringList const here = entries(folder());
    LogCatcher log;
    // missing.json is an acceptable name, so the call gets past the name check and fails in the
    // copy. That is logged as an Error, where a refused name gives a Warning.
    m_customization->duplicateCustomizationFile(QStringLiteral("missing.json"), QStringLiteral("copy"));
    QVERIFY(log.contains(QStringLiteral("Couldn't duplicate customization file"), LogLevel::Error));
    QCOMPARE(entries(folder()), here);
    QCOMPARE(m_customization->customizationFileName(), QString::fromLatin1(FileName));
}

// By index into the list; -1 and indexes past the end delete nothing. The current file is not protected here.
void TestGuiCustomizationFiles::deleteCustomization()
{
    QVERIFY(FileSystemFixture::writeFile(inFolder(QStringLiteral("other.json")), "other"));
    // The file was written straight to disk, and the object's list learns of it only by a refresh.
    m_customization->refreshCustomizationFiles();
    QStringList const files = m_customization->customizationFiles();
    QCOMPARE(files.size(), 2);
    QVERIFY(!m_customization->deleteCustomization(-1));
    // With two files the valid indexes are 0 and 1, so 2 is the first one past the end.
    QVERIFY(!m_customization->deleteCustomization(files.size()));
    QCOMPARE(entries(folder()).size(), 2);

    // The index is looked up because the test does not rely on the list's order.
    QVERIFY(m_customization->deleteCustomization(files.indexOf(QStringLiteral("other.json"))));
    QVERIFY(!QFileInfo::exists(inFolder(QStringLiteral("other.json"))));
    // The list shrinks without a refresh, so theme.json is now at index 0 and the next call
    // deletes it. Indexes taken before a deletion no longer fit afterwards.
    QCOMPARE(m_customization->customizationFiles(), QStringList { QString::fromLatin1(FileName) });
    QVERIFY(m_customization->deleteCustomization(0));
    QVERIFY(!QFileInfo::exists(inFolder(QString::fromLatin1(FileName))));
    QCOMPARE(m_customization->customizationFiles(), QStringList());
}

void TestGuiCustomizationFiles::restoreToFactory_data()
{
    // What lies at the factory path: a file, a folder of that name, or nothing when empty. "folder
    // in the way" adds a folder where the user's file would be.
    QTest::addColumn<QString>("factory");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("current");
    // The size tells which file was read last: 11 is the current file, 33 the current file after
    // its change on disk, 55 the factory copy. The user's house.json holds 22, which no row
    // expects.
    QTest::addColumn<int>("title1Size");
    QTest::addColumn<QString>("logged");
    // The user's file is replaced by its factory copy, made current and read.
    QTest::newRow("factory copy") << "file"
                                  << "house"
                                  << "house.json" << 55 << "";
    // A target that cannot be written: nothing is replaced and the current file stays current.
    QTest::newRow("target not writable") << "file, folder in the way"
                                         << "house" << FileName << 11
                                         << "Couldn't restore customization file house.json";
    // Nothing is copied; the current file is read again all the same.
    QTest::newRow("no factory copy") << ""
                                     << "house" << FileName << 33 << "Couldn't find factory customization file";
    // A copy that fails keeps the user's file, and the current file stays current and is read again.
    QTest::newRow("factory copy unreadable")
        << "folder"
        << "house" << FileName << 11 << "Couldn't restore customization file house.json";
    // The factory copy is there in both refused rows, so the base name alone is the reason for the
    // failure.
    QTest::newRow("base name upwards") << "file"
                                       << "../house" << FileName << 11 << "refused base name";
    QTest::newRow("empty base name") << "file"
                                     << "" << FileName << 11 << "refused base name";
}

void TestGuiCustomizationFiles::restoreToFactory()
{
    QFETCH(QString, factory);
    QFETCH(QString, baseName);
    QFETCH(QString, current);
    QFETCH(int, title1Size);
    QFETCH(QString, logged);
    QByteArray const factoryText = "{ \"name\": \"Factory\", \"titleSize1\": \"55\" }\n#EndJson\n";
    // The factory copy's name is the base name followed by ".json.factory"; restoring "house"
    // looks for this file and writes house.json.
    QString const factoryPath = factoryFolder() + QStringLiteral("house.json.factory");
    bool const blocked = factory == QLatin1String("file, folder in the way");
    if (factory == QLatin1String("file") || blocked)
        QVERIFY(FileSystemFixture::writeFile(factoryPath, factoryText));
    else if (factory == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(factoryPath));
    QByteArray const userText = "{ \"name\": \"House\", \"titleSize1\": \"22\" }\n#EndJson\n";
    if (blocked)
        QVERIFY(QDir().mkpath(inFolder(QStringLiteral("house.json"))));
    else
        QVERIFY(FileSystemFixture::writeFile(inFolder(QStringLiteral("house.json")), userText));
    // Changed behind the object's back: only a forced reload sees it.
    QByteArray const changedText = "{ \"name\": \"Changed\", \"titleSize1\": \"33\" }\n#EndJson\n";
    // With no factory copy the call returns false and yet reads the current file again: the size
    // goes from 11 to 33, which it could not do if the old values were kept.
    if (factory.isEmpty())
        QVERIFY(FileSystemFixture::writeFile(inFolder(QString::fromLatin1(FileName)), changedText));

    LogCatcher log;
    // 55 can come from the factory copy alone, so it also marks the one row in which the call must
    // succeed.
    QCOMPARE(m_customization->restoreToFactory(baseName), title1Size == 55);
    if (!logged.isEmpty())
        QVERIFY2(log.contains(logged), qPrintable(log.messages().join('\n')));
    QCOMPARE(m_customization->customizationFileName(), current);
    QCOMPARE(m_customization->property("title1Size").toInt(), title1Size);
    if (blocked)
        QVERIFY(QFileInfo(inFolder(QStringLiteral("house.json"))).isDir());
    else
        QCOMPARE(FileSystemFixture::readFile(inFolder(QStringLiteral("house.json"))),
            title1Size == 55 ? factoryText : userText);
    // The place that "../house" would reach if the base name were joined to the folder unchecked.
    QVERIFY(!QFileInfo::exists(QDir(folder()).filePath(QStringLiteral("../house.json"))));
}

// The part of each factory copy's name before its first dot, the list read from the folder at each read; an
// entry with two dots before ".json.factory" names a copy that restoring does not find.
void TestGuiCustomizationFiles::factoryFilesList()
{
    // The first three names give "a", "b" and, with nothing before the dot of ".factory", an empty
    // entry. notes.txt and the webui folder made below must not be listed.
    for (QString const &name : QStringList { "a.json.factory", "b.c.json.factory", ".factory", "notes.txt" })
        QVERIFY(FileSystemFixture::writeFile(factoryFolder() + name, "{}\n"));
    QVERIFY(QDir().mkpath(factoryFolder() + QStringLiteral("webui")));
    QStringList listed = m_customization->property("factoryFilesList").toStringList();
    // Sorted before comparing, as the order of the list is not part of what is tested; the empty
    // entry comes first.
    listed.sort();
    QCOMPARE(listed, QStringList({ "", "a", "b" }));
    // Deleted on disk with no refresh, and the next read must already lack "a". The list is read
    // once as a property and once through the method.
    QVERIFY(QFile::remove(factoryFolder() + QStringLiteral("a.json.factory")));
    listed = m_customization->factoryFilesList();
    listed.sort();
    QCOMPARE(listed, QStringList({ "", "b" }));

    LogCatcher log;
    // "b" comes from b.c.json.factory, but restoring looks for b.json.factory, which does not
    // exist. The call fails without creating b.json or changing the current file.
    QVERIFY(!m_customization->restoreToFactory(QStringLiteral("b")));
    QVERIFY(log.contains(QStringLiteral("Couldn't find factory customization file"), LogLevel::Error));
    QVERIFY(!QFileInfo::exists(inFolder(QStringLiteral("b.json"))));
    QCOMPARE(m_customization->customizationFileName(), QString::fromLatin1(FileName));
}

ZT_GUI_TEST_MAIN(TestGuiCustomizationFiles)

#include "tst_guicustomizationfiles.moc"
