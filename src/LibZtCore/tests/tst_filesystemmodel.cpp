#include "datamodels/FileSystemModel.h"
#include "datamodels/FileSystemModelItem.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"
#include "TestHardware.h"

#include "AbstractSettings.h"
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

QStringList rowNames(QAbstractItemModel const &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.data(model.index(row, 0), FileSystemModel::FileNameRole).toString());
    return names;
}

bool touch(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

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

private:
    QString path(QString const &name) const { return m_dir->filePath(name); }

    QTemporaryDir m_root;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestHardwareSettings> m_settings;
    std::unique_ptr<TestHardwareEnvironment> m_environment;
};

// The image and video folders of the path table live in a temporary application folder.
void TestFileSystemModel::initTestCase()
{
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{}}"));
    QDir images(Path::instance()->imagesFolderPath());
    for (char const *folder : { "Icone Bevande", "icone categorie", "upselling", "defaultImages", "own" })
        QVERIFY(images.mkpath(folder));
    QVERIFY(touch(images.filePath("photo.png")));
    QDir videos(Path::instance()->videosFolderPath());
    QVERIFY(videos.mkpath("defaultVideos"));
    QVERIFY(touch(videos.filePath("clip.mp4")));
}

// a.txt, b.log, archive.tar.gz; folders notes.txt, upselling, w.
void TestFileSystemModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir root(m_dir->path());
    for (char const *folder : { "notes.txt", "upselling", "w" })
        QVERIFY(root.mkpath(folder));
    for (char const *file : { "a.txt", "b.log", "archive.tar.gz" })
        QVERIFY(touch(path(file)));
}

void TestFileSystemModel::cleanup()
{
    m_environment.reset();
    m_settings.reset();
}

void TestFileSystemModel::roles()
{
    FileSystemModel model;
    QCOMPARE(model.rowCount(), 0);
    QHash<int, QByteArray> const names = model.roleNames();
    QCOMPARE(names,
        (QHash<int, QByteArray> { { 257, "fileName" }, { 258, "fileSuffix" }, { 259, "fileBaseName" },
            { 260, "filePath" }, { 261, "isDirectory" }, { 262, "isDisabled" } }));

    model.setDisabledFiles({ "archive.tar.gz" });
    model.setDirectory(m_dir->path() + "/w/..");
    QCOMPARE(model.folder(), QDir(m_dir->path()).absolutePath() + "/");
    QCOMPARE(rowNames(model), (QStringList { "notes.txt", "upselling", "w", "a.txt", "archive.tar.gz", "b.log" }));

    QModelIndex const archive = model.index(4, 0);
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
    QCOMPARE(model.get(6), nullptr);
    QCOMPARE(model.get(-1), nullptr);
    QCOMPARE(model.homeFolder(), QDir::homePath());
}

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
    QTest::newRow("by name") << true << true << false << false << false << false << none
                             << QStringList { "a.txt", "archive.tar.gz", "b.log", "notes.txt", "upselling", "w" };
    QTest::newRow("dots") << true << true << true << true << false << false << none
                          << QStringList { ".", "..", "notes.txt", "upselling", "w", "a.txt", "archive.tar.gz",
                                 "b.log" };
    QTest::newRow("no dots at the root") << true << true << true << true << true << false << none
                                         << QStringList { "notes.txt", "upselling", "w", "a.txt", "archive.tar.gz",
                                                "b.log" };
    QTest::newRow("filters, every folder") << true << true << true << false << false << false << txt
                                           << QStringList { "notes.txt", "upselling", "w", "a.txt" };
    QTest::newRow("filters on folders too")
        << true << true << true << false << false << true << txt << QStringList { "notes.txt", "a.txt" };
}

void TestFileSystemModel::listingFlags()
{
    QFETCH(bool, atRoot);
    FileSystemModel model;
    model.setDirectory(m_dir->path());
    model.setRootDirectory(atRoot ? m_dir->path() : QDir::rootPath());
    QFETCH(bool, showDirs);
    QFETCH(bool, showFiles);
    QFETCH(bool, dirsFirst);
    QFETCH(bool, dots);
    QFETCH(bool, filterDirs);
    QFETCH(QStringList, filters);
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
    model.setShowFiles(showFiles);
    model.setNameFilters(filters);
    QCOMPARE(reloads.count(), count);
}

void TestFileSystemModel::blacklists_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("expected");

    QStringList const allImages { "defaultImages", "Icone Bevande", "icone categorie", "own", "upselling",
        "photo.png" };
    QStringList const userImages { "defaultImages", "own", "photo.png" };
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
    for (int row = 0; row < list.rowCount(); ++row)
        (list.data(list.index(row, 0), FileSystemModel::IsDirectoryRole).toBool() ? folders : files)
            .append(names.at(row));
    auto byName = [](QString const &a, QString const &b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    std::sort(folders.begin(), folders.end(), byName);
    QTEST(folders + files, "expected");
}

void TestFileSystemModel::rootFolderHidesDots()
{
    FileSystemModel model;
    model.setDirectory(m_dir->path());
    model.setShowDotAndDotDot(true);
    QCOMPARE(rowNames(model).mid(0, 2), (QStringList { ".", ".." }));
    QSignalSpy folderChanged(&model, &FileSystemModel::onFolderChanged);
    model.setRootDirectory(m_dir->path() + "/w/../");
    QCOMPARE(folderChanged.count(), 1);
    QCOMPARE(model.rootFolder(), QDir(m_dir->path()).absolutePath() + "/");
    QCOMPARE(rowNames(model).first(), QStringLiteral("notes.txt"));
    model.setRootDirectory(m_dir->path());
    QCOMPARE(folderChanged.count(), 1);
}

void TestFileSystemModel::missingFolder()
{
    FileSystemModel model;
    model.setDirectory(m_dir->path());
    QCOMPARE(model.rowCount(), 6);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    model.setDirectory(path("gone"));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(layout.count(), 1);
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
    QTRY_COMPARE(model.rowCount(), 7);
}

void TestFileSystemModel::qmlView()
{
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        qmlRegisterType<FileSystemModel>("ZtTest.Models", 1, 0, "FileSystemModel");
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
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *view = qobject_cast<QQuickItem *>(root.get());
        QTRY_COMPARE(view->property("count").toInt(), 2);
        QCOMPARE(view->property("firstName").toString(), QStringLiteral("a.txt"));
        QCOMPARE(view->property("shownFolder").toString(), QDir(m_dir->path()).absolutePath() + "/");
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, 1));
        QVERIFY(item);
        QCOMPARE(item->property("text").toString(), QStringLiteral("archive.tar.gz tar.gz archive false false"));
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestFileSystemModel)

#include "tst_filesystemmodel.moc"
