/*
 * Tests FileSystemModel, a list model that shows one folder and can be confined to a root folder,
 * through its C++ calls and through QML views. Tests work on a small tree that init() builds anew,
 * while the image and video folders of the path table are set up once for the whole run. Listings
 * are compared as names in row order, folder and root changes as a recorded sequence of signals,
 * and refusals by the Warning lines they log. Because disk watching and view updates arrive
 * through the event loop, those checks wait with QTRY_COMPARE while the others compare at once.
 */
#include "datamodels/FileSystemModel.h"
#include "datamodels/FileSystemModelItem.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"
#include "TestHardware.h"

#include "AbstractSettings.h"
#include "Log.h"
#include "Path.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Reads through data() and the name role as a view would, keeping the model's row order, so a
// comparison checks order as well as content.
QStringList rowNames(QAbstractItemModel const &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.data(model.index(row, 0), FileSystemModel::FileNameRole).toString());
    return names;
}

// Opening for writing creates the file, or empties an existing one, and the QFile closes it on
// return. The folder must exist already; otherwise the result is false.
bool touch(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// The Warning lines of the data-model module.
QStringList datamodelWarnings(LogLineCatcher const &catcher)
{
    QStringList lines;
    for (LogLineCatcher::Line const &line : catcher.lines) {
        if (line.level == LogLevel::Warning && line.modules.contains(Log::Datamodel))
            lines.append(line.message);
    }
    return lines;
}

// The model's folder signals in the order they arrive, each with the folder and root read at that moment.
struct FolderSignals
{
    // Each lambda asks the model for both values while the signal is being delivered. An entry
    // such as "root A/ B/" thus proves that folder and root already had these values when that
    // signal went out, not just afterwards.
    explicit FolderSignals(FileSystemModel &model)
    {
        QObject::connect(&model, &FileSystemModel::onFolderChanged, &context,
            [this, &model] { seen.append("folder " + model.folder() + " " + model.rootFolder()); });
        QObject::connect(&model, &FileSystemModel::onRootFolderChanged, &context,
            [this, &model] { seen.append("root " + model.folder() + " " + model.rootFolder()); });
    }

    // Receiver of both connections. Its destruction cuts them, so the lambdas, which hold this,
    // cannot run after the recorder is gone while the model lives on, as happens on each turn of
    // the loop in folderAndRootTogether(). Being a QObject, it also makes the struct impossible to
    // copy.
    QObject context;
    QStringList seen;
};

} // namespace

class TestFileSystemModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roles();
    void listingFlags_data();
    void listingFlags();
    void blacklists_data();
    void blacklists();
    void rootFolderHidesDots();
    void missingFolder();
    void reloadsOnDiskChange();
    void qmlView();
    void isNotRootDirectory_data();
    void isNotRootDirectory();
    void folderOutsideRoot_data();
    void folderOutsideRoot();
    void refusedFolderKeepsWatch();
    void rootChange_data();
    void rootChange();
    void folderAndRootTogether_data();
    void folderAndRootTogether();
    void qmlBrowserTabs();

private:
    // Full path of a name in the current test's tree; the name may contain sub-folders.
    QString path(QString const &name) const { return m_dir->filePath(name); }
    // Outside folder (sub, o.txt), links w/out to it and w/in to upselling; "@root" and "@out" in texts.
    void makeOutside();
    // Turns the placeholders of a data row into real paths. Rows need them because the _data
    // functions run before init() has made the folders of that row.
    QString expand(QString text) const;
    // The form in which the model reports folders: absolute, without dot segments and with a final
    // slash. Links are kept as written, so "@root/w/out" stays a path below the root.
    QString absolute(QString const &text) const { return QDir(expand(text)).absolutePath() + "/"; }

    // Null except in tests that call makeOutside().
    std::unique_ptr<QTemporaryDir> m_outside;

    // Holds the application folder of the path table for the whole run; tests do not change it.
    QTemporaryDir m_root;
    // Replaced by init(), so one test's files never show up in another's listing.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Must outlive m_environment, which is given a raw pointer to it. Declaring it first makes the
    // destruction order right as well.
    std::unique_ptr<TestHardwareSettings> m_settings;
    std::unique_ptr<TestHardwareEnvironment> m_environment;
};

// The image and video folders of the path table live in a temporary application folder.
void TestFileSystemModel::initTestCase()
{
    // QSignalSpy stores the arguments of layoutChanged as QVariants and needs these two types
    // registered for that.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    // The hardware section is left empty, so the hardware of a test comes from the objects that
    // blacklists() creates.
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{}}"));
    QDir images(Path::instance()->imagesFolderPath());
    // The first four are the folders the blacklists deal with; "own" is on neither list and has to
    // show up in every image row.
    for (char const *folder : { "Icone Bevande", "icone categorie", "upselling", "defaultImages", "own" })
        QVERIFY(images.mkpath(folder));
    QVERIFY(touch(images.filePath("photo.png")));
    QDir videos(Path::instance()->videosFolderPath());
    QVERIFY(videos.mkpath("defaultVideos"));
    QVERIFY(touch(videos.filePath("clip.mp4")));
}

// a.txt, b.log, archive.tar.gz, the hidden .secret.txt (never listed); folders notes.txt, upselling, w.
void TestFileSystemModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir root(m_dir->path());
    // "notes.txt" is a folder on purpose: it shows whether name filters look at folders, and that
    // a dot does not turn a folder into a file.
    for (char const *folder : { "notes.txt", "upselling", "w" })
        QVERIFY(root.mkpath(folder));
    // archive.tar.gz has two dots to settle where base name and suffix are divided. The hidden
    // file matches "*.txt", so it would appear in filtered listings if hidden files were let
    // through.
    for (char const *file : { "a.txt", "b.log", "archive.tar.gz", ".secret.txt" })
        QVERIFY(touch(path(file)));
}

void TestFileSystemModel::cleanup()
{
    // The environment goes first because it was given a pointer to the settings. For tests that
    // made neither, the resets do nothing.
    m_environment.reset();
    m_settings.reset();
    m_outside.reset();
}

// Needs the tree from init(), as both links are put into its folder "w". One link leaves the tree
// and the other stays in it, so tests can tell "is a link" from "leads outside".
void TestFileSystemModel::makeOutside()
{
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_outside->isValid());
    QVERIFY(QDir(m_outside->path()).mkpath("sub"));
    QVERIFY(touch(m_outside->filePath("o.txt")));
    QVERIFY(QFile::link(m_outside->path(), path("w/out")));
    QVERIFY(QFile::link(path("upselling"), path("w/in")));
}

QString TestFileSystemModel::expand(QString text) const
{
    // A plain text replacement, so "@root-x" becomes the path of the tree with "-x" appended: a
    // sibling that shares the whole root path as a prefix.
    text.replace("@root", m_dir->path());
    // Without an outside folder "@out" stays as it is, so rows that use it need makeOutside() to
    // have run first.
    if (m_outside)
        text.replace("@out", m_outside->path());
    return text;
}

void TestFileSystemModel::roles()
{
    FileSystemModel model;
    QCOMPARE(model.rowCount(), 0);
    QHash<int, QByteArray> const names = model.roleNames();
    // The numbers follow Qt::UserRole, which is 256. They are written out here, and used as plain
    // numbers below, so that reordering the roles in the model makes the test fail.
    QCOMPARE(names,
        (QHash<int, QByteArray> { { 257, "fileName" }, { 258, "fileSuffix" }, { 259, "fileBaseName" },
            { 260, "filePath" }, { 261, "isDirectory" }, { 262, "isDisabled" } }));

    model.setDisabledFiles({ "archive.tar.gz" });
    // The folder is given with a dot segment to show that it is stored in normalised form.
    model.setDirectory(m_dir->path() + "/w/..");
    QCOMPARE(model.folder(), QDir(m_dir->path()).absolutePath() + "/");
    // Folders come before files, sorted by name within each group, which puts archive.tar.gz at
    // row 4 for the checks below.
    QCOMPARE(rowNames(model), (QStringList { "notes.txt", "upselling", "w", "a.txt", "archive.tar.gz", "b.log" }));

    QModelIndex const archive = model.index(4, 0);
    // The suffix starts at the first dot, not the last: "archive" and "tar.gz", not "archive.tar"
    // and "gz".
    QCOMPARE(model.data(archive, 258).toString(), QStringLiteral("tar.gz"));
    QCOMPARE(model.data(archive, 259).toString(), QStringLiteral("archive"));
    QCOMPARE(model.data(archive, 260).toString(), QFileInfo(path("archive.tar.gz")).absoluteFilePath());
    QCOMPARE(model.data(archive, 261).toBool(), false);
    // Disabled files are never marked.
    QCOMPARE(model.data(archive, 262).toBool(), false);
    QCOMPARE(model.data(model.index(0, 0), 261).toBool(), true);

    auto *item = qobject_cast<FileSystemModelItem *>(model.get(4));
    QVERIFY(item);
    QCOMPARE(item->parent(), nullptr);
    QCOMPARE(item->fileName(), QStringLiteral("archive.tar.gz"));
    QCOMPARE(item->property("fileSuffix").toString(), QStringLiteral("tar.gz"));
    QCOMPARE(item->property("isDisabled").toBool(), false);
    // Valid rows are 0 to 5. One past the end and -1 both give null instead of an item.
    QCOMPARE(model.get(6), nullptr);
    QCOMPARE(model.get(-1), nullptr);
    QCOMPARE(model.getHomeFolder(), QDir::homePath());
}

// A row sets the listing switches, the name filters and whether the shown folder is also the root,
// and gives the names expected in their exact order.
void TestFileSystemModel::listingFlags_data()
{
    QTest::addColumn<bool>("showDirs");
    QTest::addColumn<bool>("showFiles");
    QTest::addColumn<bool>("dirsFirst");
    QTest::addColumn<bool>("dots");
    QTest::addColumn<bool>("atRoot");
    QTest::addColumn<bool>("filterDirs");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QStringList>("expected");

    QStringList const none;
    QStringList const txt { "*.txt" };
    QTest::newRow("defaults") << true << true << true << false << false << false << none
                              << QStringList { "notes.txt", "upselling", "w", "a.txt", "archive.tar.gz", "b.log" };
    QTest::newRow("files only") << false << true << true << false << false << false << none
                                << QStringList { "a.txt", "archive.tar.gz", "b.log" };
    QTest::newRow("folders only") << true << false << true << false << false << false << none
                                  << QStringList { "notes.txt", "upselling", "w" };
    QTest::newRow("nothing") << false << false << true << false << false << false << none << QStringList();
    // Without the folders-first switch, folders and files form a single sequence, so "notes.txt"
    // moves behind "b.log".
    QTest::newRow("by name") << true << true << false << false << false << false << none
                             << QStringList { "a.txt", "archive.tar.gz", "b.log", "notes.txt", "upselling", "w" };
    QTest::newRow("dots") << true << true << true << true << false << false << none
                          << QStringList { ".", "..", "notes.txt", "upselling", "w", "a.txt", "archive.tar.gz",
                                 "b.log" };
    // Same switches as the row before, but the folder is the root: "." and ".." vanish, as there
    // is nowhere to go up to.
    QTest::newRow("no dots at the root") << true << true << true << true << true << false << none
                                         << QStringList { "notes.txt", "upselling", "w", "a.txt", "archive.tar.gz",
                                                "b.log" };
    // By default filters apply to files alone, so "upselling" and "w" stay although they do not
    // match "*.txt".
    QTest::newRow("filters, every folder") << true << true << true << false << false << false << txt
                                           << QStringList { "notes.txt", "upselling", "w", "a.txt" };
    // With folders filtered too, "notes.txt" remains because its name matches, and the other two
    // folders drop out.
    QTest::newRow("filters on folders too")
        << true << true << true << false << false << true << txt << QStringList { "notes.txt", "a.txt" };
}

void TestFileSystemModel::listingFlags()
{
    QFETCH(bool, atRoot);
    FileSystemModel model;
    model.setDirectory(m_dir->path());
    // With the file-system root as root, the shown folder lies inside it without being it, which
    // is what the dots need in order to appear.
    model.setRootDirectory(atRoot ? m_dir->path() : QDir::rootPath());
    QFETCH(bool, showDirs);
    QFETCH(bool, showFiles);
    QFETCH(bool, dirsFirst);
    QFETCH(bool, dots);
    QFETCH(bool, filterDirs);
    QFETCH(QStringList, filters);
    // Created after folder and root are set, so the reloads it counts come from the switches
    // alone.
    QSignalSpy reloads(&model, &QAbstractItemModel::layoutChanged);
    model.setShowDirs(showDirs);
    model.setShowFiles(showFiles);
    model.setShowDirsFirst(dirsFirst);
    model.setShowDotAndDotDot(dots);
    model.setFilterDirectories(filterDirs);
    model.setNameFilters(filters);
    QTEST(rowNames(model), "expected");
    // Only changed values reload.
    int const count = reloads.count();
    // Setting the same values again must not raise the count; otherwise a binding that delivers an
    // unchanged value would make the view reload.
    model.setShowFiles(showFiles);
    model.setNameFilters(filters);
    QCOMPARE(reloads.count(), count);
}

// Which supplied folders are hidden depends on machine model and subtype together, and just in the
// image and video folders of the path table. The "other" row has a folder called "upselling" too,
// and there it stays visible.
void TestFileSystemModel::blacklists_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("expected");

    QStringList const allImages { "defaultImages", "Icone Bevande", "icone categorie", "own", "upselling",
        "photo.png" };
    // What is left once "Icone Bevande", "icone categorie" and "upselling" are hidden.
    QStringList const userImages { "defaultImages", "own", "photo.png" };
    // The opposite case, used by the Tossani subtypes: those three are shown and "defaultImages"
    // is hidden.
    QStringList const systemImages { "Icone Bevande", "icone categorie", "own", "upselling", "photo.png" };
    using H = HardwareEnvironment;
    using S = HardwareSettings;
    QTest::newRow("images, standard Fenzo") << int(H::NewFenzo) << int(S::SubtypeNewFenzoStd) << "images" << userImages;
    QTest::newRow("images, Fenzo Tossani")
        << int(H::NewFenzo) << int(S::SubtypeNewFenzoTossani) << "images" << systemImages;
    QTest::newRow("images, VeltaMiravel Tossani")
        << int(H::VeltaMiravel) << int(S::SubtypeVeltaMiravelTossani) << "images" << systemImages;
    QTest::newRow("images, Tamber Tossani")
        << int(H::Tamber) << int(S::SubtypeTamberTossani) << "images" << systemImages;
    // The subtype numbers count only with their own model.
    QTest::newRow("images, Tamber with Fenzo's subtype")
        << int(H::Tamber) << int(S::SubtypeNewFenzoTossani) << "images" << userImages;
    // -1 means that no hardware objects are created, so the subtype is ignored. The result is the
    // same as for a standard machine.
    QTest::newRow("images, no hardware") << -1 << 0 << "images" << userImages;
    QTest::newRow("videos, Tamber Tossani")
        << int(H::Tamber) << int(S::SubtypeTamberTossani) << "videos" << QStringList { "clip.mp4" };
    QTest::newRow("videos, standard Fenzo")
        << int(H::NewFenzo) << int(S::SubtypeNewFenzoStd) << "videos" << QStringList { "defaultVideos", "clip.mp4" };
    QTest::newRow("other folder, Fenzo Tossani")
        << int(H::NewFenzo) << int(S::SubtypeNewFenzoTossani) << "other"
        << QStringList { "notes.txt", "upselling", "w", "a.txt", "archive.tar.gz", "b.log" };
}

void TestFileSystemModel::blacklists()
{
    QFETCH(int, model);
    QFETCH(int, subtype);
    QFETCH(QString, folder);
    if (model >= 0) {
        // Settings before environment, which takes the pointer; both are in place before the model
        // is created and lists its first folder.
        m_settings = std::make_unique<TestHardwareSettings>();
        m_environment
            = std::make_unique<TestHardwareEnvironment>(HardwareEnvironment::MachineModel(model), m_settings.get());
        m_environment->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
    }
    FileSystemModel list;
    // The image folder given in another spelling of the same path.
    QString const directory = folder == "images" ? Path::instance()->imagesFolderPath() + "./"
        : folder == "videos"                     ? Path::instance()->videosFolderPath()
                                                 : m_dir->path();
    list.setShowDirsFirst(true);
    list.setDirectory(directory);
    QStringList names = rowNames(list);
    // Folders first, each group compared without regard to order of case.
    QStringList folders;
    QStringList files;
    // Splits the rows by the directory role and sorts the folders here, so this test fixes which
    // folders are listed but not their order. The order is covered by listingFlags().
    for (int row = 0; row < list.rowCount(); ++row)
        (list.data(list.index(row, 0), FileSystemModel::IsDirectoryRole).toBool() ? folders : files)
            .append(names.at(row));
    auto byName = [](QString const &a, QString const &b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    std::sort(folders.begin(), folders.end(), byName);
    QTEST(folders + files, "expected");
}

// Making the shown folder the root removes the dots at once, without the folder being set again.
// The root is compared in normalised form, so a second spelling of it sends no further signal.
void TestFileSystemModel::rootFolderHidesDots()
{
    FileSystemModel model;
    model.setDirectory(m_dir->path());
    model.setShowDotAndDotDot(true);
    // No root has been set yet, so the dots are visible.
    QCOMPARE(rowNames(model).mid(0, 2), (QStringList { ".", ".." }));
    QSignalSpy rootChanged(&model, &FileSystemModel::onRootFolderChanged);
    model.setRootDirectory(m_dir->path() + "/w/../");
    QCOMPARE(rootChanged.count(), 1);
    QCOMPARE(model.rootFolder(), QDir(m_dir->path()).absolutePath() + "/");
    QCOMPARE(rowNames(model).first(), QStringLiteral("notes.txt"));
    model.setRootDirectory(m_dir->path());
    QCOMPARE(rootChanged.count(), 1);
}

void TestFileSystemModel::missingFolder()
{
    FileSystemModel model;
    model.setDirectory(m_dir->path());
    QCOMPARE(model.rowCount(), 6);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    // A folder that does not exist is accepted and gives an empty list after one reload, so the
    // rows of the previous folder do not linger.
    model.setDirectory(path("gone"));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(layout.count(), 1);
    // update() reloads even though nothing has changed, which is why the count goes up while the
    // list stays empty.
    model.update();
    QCOMPARE(layout.count(), 2);
    QCOMPARE(model.rowCount(), 0);
}

void TestFileSystemModel::reloadsOnDiskChange()
{
    FileSystemModel model;
    model.setDirectory(m_dir->path());
    QCOMPARE(model.rowCount(), 6);
    QVERIFY(touch(path("c.txt")));
    // The new file is reported through the event loop, so the test keeps processing events until
    // the seventh row appears.
    QTRY_COMPARE(model.rowCount(), 7);
}

void TestFileSystemModel::qmlView()
{
    // Declared outside the block so that it outlives the engine. The check after the block then
    // also covers warnings given while the view and the engine are torn down.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        qmlRegisterType<FileSystemModel>("ZtTest.Models", 1, 0, "FileSystemModel");
        // Has to be set before create(), because the QML reads testFolder in a binding as the
        // component is built.
        engine.rootContext()->setContextProperty("testFolder", m_dir->path());
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick 2.15
            import ZtTest.Models 1.0
            ListView {
                width: 200; height: 600
                property string firstName: count > 0 ? files.get(0).fileName : ""
                property string shownFolder: files.folder
                model: FileSystemModel {
                    id: files
                    folder: testFolder
                    showDirs: false
                    nameFilters: ["*.txt", "*.gz"]
                }
                delegate: Text {
                    text: fileName + " " + fileSuffix + " " + fileBaseName + " " + isDirectory + " " + isDisabled
                }
            })",
            QUrl("qrc:/FileView.qml"));
        // Declared after the engine, so it is destroyed before it.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *view = qobject_cast<QQuickItem *>(root.get());
        // a.txt and archive.tar.gz match the filters. b.log does not, and the folder "notes.txt"
        // is left out because showDirs is false.
        QTRY_COMPARE(view->property("count").toInt(), 2);
        QCOMPARE(view->property("firstName").toString(), QStringLiteral("a.txt"));
        // The folder went in without a final slash and is read back with one.
        QCOMPARE(view->property("shownFolder").toString(), QDir(m_dir->path()).absolutePath() + "/");
        QQuickItem *item = nullptr;
        // The delegate of row 1 exists because both rows fit into the view's height. Its text
        // shows that the role names reach QML with the right values.
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, 1));
        QVERIFY(item);
        QCOMPARE(item->property("text").toString(), QStringLiteral("archive.tar.gz tar.gz archive false false"));
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Compared by absolute path: spellings of the root are the root, a link to it is not.
void TestFileSystemModel::isNotRootDirectory_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("notRoot");

    QTest::newRow("the root") << "@root" << false;
    QTest::newRow("trailing separator") << "@root/" << false;
    QTest::newRow("dot segments") << "@root/./w/.." << false;
    QTest::newRow("repeated separators") << "@root//" << false;
    QTest::newRow("sub-folder") << "@root/w" << true;
    // True for a folder above the root as well: the question is whether the path is the root
    // itself, not whether it lies inside.
    QTest::newRow("parent") << "@root/.." << true;
    QTest::newRow("shared name prefix") << "@root-x" << true;
    QTest::newRow("link to the root") << "@root/w/up" << true;
}

void TestFileSystemModel::isNotRootDirectory()
{
    // The target of the last row, a link that leads back to the root. It counts as a different
    // folder because its own path is not the root's.
    QVERIFY(QFile::link(m_dir->path(), path("w/up")));
    FileSystemModel model;
    model.setRootDirectory(m_dir->path());
    QFETCH(QString, path);
    QTEST(model.isNotRootDirectory(expand(path)), "notRoot");
}

void TestFileSystemModel::folderOutsideRoot_data()
{
    QTest::addColumn<bool>("withRoot");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("sub-folder") << true << "@root/w" << true;
    // The dot in the name and the final slash must not make the path look like a file.
    QTest::newRow("folder with a dot") << true << "@root/notes.txt/" << true;
    // A missing folder below the root is judged by its path and accepted; the list is then empty,
    // as in missingFolder().
    QTest::newRow("missing folder inside") << true << "@root/gone" << true;
    QTest::newRow("link staying inside") << true << "@root/w/in" << true;
    QTest::newRow("climbing out") << true << "@root/w/../.." << false;
    // "<root>-x" begins with the root's text but is a sibling, so the comparison has to stop at a
    // separator.
    QTest::newRow("shared name prefix") << true << "@root-x" << false;
    QTest::newRow("outside folder") << true << "@out" << false;
    QTest::newRow("link leading out") << true << "@root/w/out" << false;
    // The link sits in the middle of the path here, so checking whether the last component is a
    // link would not be enough.
    QTest::newRow("below a link leading out") << true << "@root/w/out/sub" << false;
    QTest::newRow("file-system root") << true << "/" << false;
    // Without a root there is no confinement, and the same outside folder is accepted.
    QTest::newRow("no root: outside folder") << false << "@out" << true;
}

// Outside the root nothing changes: folder, listing, signals; one Warning line says why.
void TestFileSystemModel::folderOutsideRoot()
{
    // Has to come before expand(), which can replace "@out" once this folder exists.
    makeOutside();
    QFETCH(bool, withRoot);
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    FileSystemModel model;
    if (withRoot)
        model.setRootDirectory(m_dir->path());
    model.setDirectory(m_dir->path());
    QStringList const before = rowNames(model);
    QCOMPARE(before, (QStringList { "notes.txt", "upselling", "w", "a.txt", "archive.tar.gz", "b.log" }));

    // The recorder, the spy and the catcher start after the setup, so what they hold comes from
    // the one setDirectory() call under test.
    FolderSignals folderSignals(model);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    LogLineCatcher catcher;
    model.setDirectory(expand(path));
    QStringList const warnings = datamodelWarnings(catcher);
    if (accepted) {
        QCOMPARE(model.folder(), absolute(path));
        // One folder signal and no root signal: moving within the root leaves the root alone.
        QCOMPARE(folderSignals.seen, QStringList { "folder " + model.folder() + " " + model.rootFolder() });
        QCOMPARE(layout.count(), 1);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    } else {
        QCOMPARE(model.folder(), m_dir->path() + "/");
        QCOMPARE(rowNames(model), before);
        QCOMPARE(folderSignals.seen, QStringList());
        QCOMPARE(layout.count(), 0);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith("void FileSystemModel::setDirectory(const QString&) : "),
            qPrintable(warnings.first()));
        // The warning names the refused folder in cleaned form, so for "@root/w/../.." it shows
        // the parent of the root.
        QVERIFY2(warnings.first().contains(QDir::cleanPath(expand(path))), qPrintable(warnings.first()));
    }
}

// A refused folder leaves the watch on the current one.
void TestFileSystemModel::refusedFolderKeepsWatch()
{
    makeOutside();
    FileSystemModel model;
    model.setRootDirectory(m_dir->path());
    model.setDirectory(path("upselling"));
    model.setDirectory(m_outside->path());
    // The refused call must not have touched the stored folder. The wait below then shows that a
    // new file in it still triggers a reload.
    QCOMPARE(model.folder(), path("upselling") + "/");
    QVERIFY(touch(path("upselling/fresh.png")));
    QTRY_COMPARE(rowNames(model), QStringList { "fresh.png" });
}

// A row gives the folder before the change, the new root, and the folder and signals expected
// after it. The signal texts have the form "kind folder root" and are expanded like the paths.
void TestFileSystemModel::rootChange_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("expectedFolder");
    QTest::addColumn<QStringList>("expectedSignals");

    QTest::newRow("folder inside the new root") << "@root/w"
                                                << "@root"
                                                << "@root/w" << QStringList { "root @root/w/ @root/" };
    QTest::newRow("folder is the new root") << "@root"
                                            << "@root/"
                                            << "@root" << QStringList { "root @root/ @root/" };
    // The folder moves to the new root. The root signal comes first but already carries the new
    // folder, so a receiver never reads a folder outside the root.
    QTest::newRow("folder outside the new root")
        << "@root"
        << "@root/w"
        << "@root/w" << QStringList { "root @root/w/ @root/w/", "folder @root/w/ @root/w/" };
    // An empty folder counts as outside, so a model that was never given a folder starts at its
    // root.
    QTest::newRow("folder never set") << ""
                                      << "@root/upselling"
                                      << "@root/upselling"
                                      << QStringList { "root @root/upselling/ @root/upselling/",
                                             "folder @root/upselling/ @root/upselling/" };
    // As written, w/out lies below the root, but the link resolves to the outside folder, so the
    // model falls back to the root.
    QTest::newRow("folder through a link leading out")
        << "@root/w/out"
        << "@root"
        << "@root" << QStringList { "root @root/ @root/", "folder @root/ @root/" };
    // Inside only when both the paths as written and their resolved forms are.
    QTest::newRow("root through a link, folder by its real path")
        << "@out/sub"
        << "@root/w/out"
        << "@root/w/out" << QStringList { "root @root/w/out/ @root/w/out/", "folder @root/w/out/ @root/w/out/" };
    QTest::newRow("root through a link, folder through it")
        << "@root/w/out/sub"
        << "@root/w/out"
        << "@root/w/out/sub" << QStringList { "root @root/w/out/sub/ @root/w/out/" };
}

// The current folder never stays outside a new root; both are moved before either signal reloads.
void TestFileSystemModel::rootChange()
{
    makeOutside();
    QFETCH(QString, folder);
    QFETCH(QString, root);
    QFETCH(QString, expectedFolder);
    QFETCH(QStringList, expectedSignals);
    FileSystemModel model;
    // Skipped for the empty row, which tests a model whose folder was never set.
    if (!folder.isEmpty())
        model.setDirectory(expand(folder));
    // Created after the first setDirectory(), so that call's folder signal is not recorded.
    FolderSignals folderSignals(model);
    LogLineCatcher catcher;
    model.setRootDirectory(expand(root));
    QCOMPARE(model.folder(), absolute(expectedFolder));
    for (QString &expected : expectedSignals)
        expected = expand(expected);
    QCOMPARE(folderSignals.seen, expectedSignals);
    // Moving the folder along with the root is normal and logs nothing, unlike a refused
    // setDirectory().
    QCOMPARE(datamodelWarnings(catcher), QStringList());

    // A second model without a root shows the expected folder directly. Equal listings prove that
    // the first one reloaded its rows and did not just change its folder text.
    FileSystemModel reference;
    reference.setDirectory(expand(expectedFolder));
    QCOMPARE(rowNames(model), rowNames(reference));
}

void TestFileSystemModel::folderAndRootTogether_data()
{
    QTest::addColumn<bool>("folderFirst");
    QTest::newRow("folder first") << true;
    QTest::newRow("root first") << false;
}

// The recovery screen's tab change: folder and root set to one new sibling folder, in either order.
void TestFileSystemModel::folderAndRootTogether()
{
    QFETCH(bool, folderFirst);
    QVERIFY(touch(path("w/one.factory")));
    QVERIFY(touch(path("upselling/two.factory")));
    FileSystemModel model;
    model.setShowDirs(false);
    // With the folder first, the first call is refused because the folder lies outside the old
    // root. setRootDirectory() then moves the folder along, and the final setDirectory() finds it
    // already set. With the root first, the same happens without the refusal.
    auto switchTo = [&model, folderFirst](QString const &folder) {
        if (folderFirst)
            model.setDirectory(folder);
        model.setRootDirectory(folder);
        model.setDirectory(folder);
    };
    // No root is set yet at this point, so even the folder-first order is accepted. The loop below
    // therefore starts from a model that is already confined.
    switchTo(path("w"));
    QCOMPARE(rowNames(model), QStringList { "one.factory" });

    // Goes to the sibling and back, so both changes leave one root for another that does not
    // contain it.
    for (QString const &tab : { QStringLiteral("upselling"), QStringLiteral("w") }) {
        FolderSignals folderSignals(model);
        LogLineCatcher catcher;
        switchTo(path(tab));
        QString const shown = path(tab) + "/";
        QCOMPARE(model.folder(), shown);
        QCOMPARE(model.rootFolder(), shown);
        QCOMPARE(rowNames(model), QStringList { tab == "w" ? "one.factory" : "two.factory" });
        // The same two signals in either order of calls: the refused attempt sends none, and the
        // root signal already carries both new values.
        QCOMPARE(folderSignals.seen, (QStringList { "root " + shown + " " + shown, "folder " + shown + " " + shown }));
        // Set first, the folder lies outside the old root for a moment.
        QCOMPARE(datamodelWarnings(catcher).size(), folderFirst ? 1 : 0);
    }
}

// A browser bound like the recovery screen's: the root's own signal keeps a binding on rootFolder current.
void TestFileSystemModel::qmlBrowserTabs()
{
    QVERIFY(touch(path("w/one.factory")));
    // Matches the tab's folder but not the "*.factory" filter, so it must not appear in the view.
    QVERIFY(touch(path("w/one.txt")));
    QVERIFY(touch(path("upselling/two.factory")));
    QVERIFY(touch(path("upselling/three.factory")));
    LogLineCatcher catcher;
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        qmlRegisterType<FileSystemModel>("ZtTest.Models", 1, 0, "FileSystemModel");
        // Initial value of "current"; it has to be known before the component is created.
        engine.rootContext()->setContextProperty("firstTab", path("w"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick 2.15
            import ZtTest.Models 1.0
            ListView {
                property string current: firstTab
                property string shownRoot: files.rootFolder
                property string shownFolder: files.folder
                width: 200; height: 600
                model: FileSystemModel {
                    id: files
                    folder: current
                    rootFolder: current
                    nameFilters: ["*.factory"]
                    showDirs: false
                }
                delegate: Text { text: fileBaseName }
            })",
            QUrl("qrc:/BrowserTabs.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *view = qobject_cast<QQuickItem *>(root.get());

        struct Tab
        {
            QString folder;
            QStringList names;
        };
        // The first entry equals the initial value and so checks the state after creation. The
        // next two switch to the sibling and back.
        for (Tab const &tab : { Tab { path("w"), { "one" } }, Tab { path("upselling"), { "three", "two" } },
                 Tab { path("w"), { "one" } } }) {
            // One property drives both the folder and the rootFolder binding, so a single change
            // sets both on the model. folderAndRootTogether() shows that their order does not
            // matter.
            root->setProperty("current", tab.folder);
            // The property bindings follow during the assignment and can be compared directly,
            // while the view's count below may need the event loop.
            QCOMPARE(root->property("shownRoot").toString(), tab.folder + "/");
            QCOMPARE(root->property("shownFolder").toString(), tab.folder + "/");
            QTRY_COMPARE(view->property("count").toInt(), tab.names.size());
            QStringList texts;
            for (int row = 0; row < tab.names.size(); ++row) {
                QQuickItem *item = nullptr;
                QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
                QVERIFY(item);
                texts.append(item->property("text").toString());
            }
            // Delegates are read in row order, so this checks the sorting too: "three" comes
            // before "two".
            QCOMPARE(texts, tab.names);
        }
    }
    // Checked after the block has destroyed the view and the engine, so that warnings from their
    // teardown count as well.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestFileSystemModel)

#include "tst_filesystemmodel.moc"
