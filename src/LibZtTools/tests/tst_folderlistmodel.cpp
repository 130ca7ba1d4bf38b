/*
 * Tests a list model over the contents of a folder, first directly from C++ and finally through a
 * QML ListView. Before each test and data row, init() builds the same small tree in a new
 * temporary directory, and the expected rows follow from that tree. The tests set the folder,
 * filters and view options in differing orders and read the rows back, so they also check that a
 * setting reloads the list. Changes on disk are expected to arrive later, through the event loop.
 */
#include "GuiTestMain.h"
#include "QmlWarningCollector.h"

#include "datamodel/FolderListModel.h"
#include "datamodel/FolderListModelItem.h"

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

using tools::datamodel::FolderListModel;
using tools::datamodel::FolderListModelItem;

namespace {

// Reads the names through the public model interface in row order, so comparisons cover sorting as
// well as content.
QStringList rowNames(QAbstractItemModel const &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.data(model.index(row, 0), FolderListModel::FileNameRole).toString());
    return names;
}

// Creates an empty file; an existing one would be emptied. The folder must already exist, as
// opening does not create it.
bool touch(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Adds a pattern and hides an entry in every folder.
class CustomModel : public FolderListModel
{
public:
    // These patterns are used in addition to the model's own name filters and do not replace them.
    QStringList nameFiltersForDirectory(QDir const &) const override { return { "*.log" }; }
    // The upper-case entry is meant to hide b.log, which shows that letter case is ignored.
    QStringList blacklistForDirectory(QDir const &) const override { return { "B.LOG", "x" }; }
};

} // namespace

// QTest::addColumn() and QFETCH need the enum as a meta type. The macro has to stand outside any
// namespace and before the first use.
Q_DECLARE_METATYPE(FolderListModel::DirsView)

class TestFolderListModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rows_data();
    void rows();
    void roles();
    void populatedFolders();
    void sameFolderAgain();
    void getOutsideList();
    void missingFolder();
    void reloadsOnDiskChange();
    void derivedFiltersAndBlacklist();
    void qmlView();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(QString const &name) const { return m_dir->filePath(name); }
};

// a.txt, b.log, archive.tar.gz, .secret.txt; folders notes.txt, w/deep/deeper/f.txt, x/c.txt,
// y/d.log, y/z/e.log.
void TestFolderListModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir root(m_dir->path());
    // mkpath() also creates the folders in between. The folder notes.txt has a name that matches
    // "*.txt" but holds no files, which separates filtering folders by name from filtering them by
    // content.
    for (char const *folder : { "notes.txt", "w/deep/deeper", "x", "y/z" })
        QVERIFY(root.mkpath(folder));
    for (char const *file :
        { "a.txt", "b.log", "archive.tar.gz", ".secret.txt", "w/deep/deeper/f.txt", "x/c.txt", "y/d.log", "y/z/e.log" })
        QVERIFY(touch(path(file)));
}

void TestFolderListModel::rows_data()
{
    QTest::addColumn<FolderListModel::DirsView>("dirsView");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<bool>("showFiles");
    QTest::addColumn<bool>("dirsFirst");
    QTest::addColumn<bool>("dots");
    QTest::addColumn<bool>("rootIsFolder");
    QTest::addColumn<QStringList>("expected");

    using M = FolderListModel;
    QStringList const txt { "*.txt" };
    // Folders come first, then files, each group by name. The hidden .secret.txt is left out.
    QTest::newRow("defaults") << M::All << QStringList() << true << true << false << false
                              << QStringList { "notes.txt", "w", "x", "y", "a.txt", "archive.tar.gz", "b.log" };
    // In this view the name filters apply to files alone, so all four folders remain.
    QTest::newRow("txt files, all folders")
        << M::All << txt << true << true << false << false << QStringList { "notes.txt", "w", "x", "y", "a.txt" };
    // Folders stay if a matching file lies anywhere below them: w through deep/deeper/f.txt and x
    // through c.txt. The folder notes.txt is empty and y holds only .log files, so both go.
    QTest::newRow("populated") << M::Populated << txt << true << true << false << false
                               << QStringList { "w", "x", "a.txt" };
    // Folder names must match the patterns too, so notes.txt is the one folder left.
    QTest::newRow("filtered folders") << M::Filtered << txt << true << true << false << false
                                      << QStringList { "notes.txt", "a.txt" };
    QTest::newRow("no folders") << M::None << txt << true << true << false << false << QStringList { "a.txt" };
    QTest::newRow("folders only") << M::All << QStringList() << false << true << false << false
                                  << QStringList { "notes.txt", "w", "x", "y" };
    // Without folders first, both kinds are sorted together, which puts b.log ahead of the folder
    // notes.txt.
    QTest::newRow("by name only") << M::All << QStringList() << true << false << false << false
                                  << QStringList { "a.txt", "archive.tar.gz", "b.log", "notes.txt", "w", "x", "y" };
    QTest::newRow("dot entries") << M::All << txt << true << true << true << false
                                 << QStringList { ".", "..", "notes.txt", "w", "x", "y", "a.txt" };
    // Dot entries were asked for, but the shown folder is also the root folder, so no way up is
    // offered.
    QTest::newRow("no dot entries in the root")
        << M::All << txt << true << true << true << true << QStringList { "notes.txt", "w", "x", "y", "a.txt" };
    QTest::newRow("nothing asked for") << M::None << QStringList() << false << true << false << false << QStringList();
}

void TestFolderListModel::rows()
{
    QFETCH(FolderListModel::DirsView, dirsView);
    QFETCH(QStringList, filters);
    QFETCH(bool, showFiles);
    QFETCH(bool, dirsFirst);
    QFETCH(bool, dots);
    QFETCH(bool, rootIsFolder);
    QFETCH(QStringList, expected);

    FolderListModel model;
    // The folder is set before the options, so each of them has to take effect on a list that is
    // already loaded.
    model.setFolder(m_dir->path());
    model.setDirsView(dirsView);
    model.setNameFilters(filters);
    model.setShowFiles(showFiles);
    model.setShowDirsFirst(dirsFirst);
    model.setShowDotAndDotDot(dots);
    if (rootIsFolder)
        model.setRootFolder(m_dir->path() + "/");
    QCOMPARE(rowNames(model), expected);
    QCOMPARE(model.rowCount(), expected.size());
}

void TestFolderListModel::roles()
{
    FolderListModel model;
    model.setShowDirsFirst(false);
    model.setFolder(m_dir->path());
    // Sorted by name without folders first, row 1 is archive.tar.gz and row 3 is the folder
    // notes.txt, after a.txt and b.log.
    QModelIndex const archive = model.index(1, 0);
    QCOMPARE(model.data(archive, FolderListModel::FileNameRole).toString(), QStringLiteral("archive.tar.gz"));
    // The suffix begins at the first dot, not the last, and the base name ends there.
    QCOMPARE(model.data(archive, FolderListModel::FileSuffixRole).toString(), QStringLiteral("tar.gz"));
    QCOMPARE(model.data(archive, FolderListModel::FileBaseNameRole).toString(), QStringLiteral("archive"));
    QCOMPARE(model.data(archive, FolderListModel::FilePathRole).toString(), path("archive.tar.gz"));
    QCOMPARE(model.data(archive, FolderListModel::IsDirectoryRole).toBool(), false);
    QCOMPARE(model.data(archive, FolderListModel::IsDisabledRole).toBool(), false);
    // Qt's display role gives an empty string, which is not the same as an invalid QVariant.
    QCOMPARE(model.data(archive, Qt::DisplayRole), QVariant(QString()));
    QCOMPARE(model.data(model.index(3, 0), FolderListModel::IsDirectoryRole).toBool(), true);

    QHash<int, QByteArray> const roles = model.roleNames();
    // Custom roles start right after Qt::UserRole, which is 256, so the six roles take 257 to 262.
    // QML delegates use the names given here.
    QCOMPARE(roles.value(257), QByteArray("fileName"));
    QCOMPARE(roles.value(262), QByteArray("isDisabled"));
    QCOMPARE(roles.size(), 6);
}

void TestFolderListModel::populatedFolders()
{
    // No folder is set: the check works on the path passed in and needs just the name filters.
    FolderListModel model;
    model.setNameFilters({ "*.txt" });
    QVERIFY(model.isPopulatedDir(QFileInfo(path("w")))); // file three levels down
    QVERIFY(!model.isPopulatedDir(QFileInfo(path("y")))); // only .log files, also below
    QVERIFY(!model.isPopulatedDir(QFileInfo(path("a.txt"))));
    QVERIFY(!model.isPopulatedDir(QFileInfo(path("gone"))));
    QVERIFY(QDir(m_dir->path()).mkpath(".cache"));
    // A newly made, empty folder with a leading dot counts as populated, while other folders need
    // a matching file.
    QVERIFY(model.isPopulatedDir(QFileInfo(path(".cache"))));

    // A link back to an ancestor does not recurse for ever.
    QVERIFY(QFile::link(path("y"), path("y/z/loop")));
    QVERIFY(!model.isPopulatedDir(QFileInfo(path("y"))));
}

void TestFolderListModel::sameFolderAgain()
{
    FolderListModel model;
    model.setFolder(m_dir->path());
    QCOMPARE(model.folder(), m_dir->path() + "/");
    // The counters are attached after the first setFolder(), so that load is not counted.
    QSignalSpy folderChanged(&model, &FolderListModel::folderChanged);
    int layoutChanges = 0;
    connect(&model, &QAbstractItemModel::layoutChanged, this, [&layoutChanges] { ++layoutChanges; });
    // Each of these three spellings leads to the folder already shown once slashes, "." and ".."
    // are resolved, so none of them may reload or signal.
    model.setFolder(m_dir->path() + "/");
    model.setFolder(m_dir->path() + "/./");
    model.setFolder(m_dir->path() + "//x/..");
    QCOMPARE(folderChanged.count(), 0);
    QCOMPARE(layoutChanges, 0);

    model.setFolder(path("x"));
    QCOMPARE(folderChanged.count(), 1);
    // One change of folder reloads the rows in a single layout change.
    QCOMPARE(layoutChanges, 1);
    QCOMPARE(model.property("folder").toString(), path("x") + "/");
    QCOMPARE(rowNames(model), QStringList { "c.txt" });

    QSignalSpy filtersChanged(&model, &FolderListModel::nameFiltersChanged);
    model.setNameFilters({ "*.txt" });
    model.setNameFilters({ "*.txt" });
    // Setting equal filters a second time is not announced.
    QCOMPARE(filtersChanged.count(), 1);
}

void TestFolderListModel::getOutsideList()
{
    FolderListModel model;
    model.setFolder(path("x"));
    QCOMPARE(model.get(-1), nullptr);
    // The row count is one past the last valid index, so both ends of the range are covered.
    QCOMPARE(model.get(model.rowCount()), nullptr);
    auto *item = qobject_cast<FolderListModelItem *>(model.get(0));
    QVERIFY(item);
    QCOMPARE(item->fileName(), QStringLiteral("c.txt"));
    // An object handed to QML from an invokable call may be claimed by the JavaScript garbage
    // collector. C++ ownership keeps that from happening to items the model still uses.
    QCOMPARE(QQmlEngine::objectOwnership(item), QQmlEngine::CppOwnership);
}

void TestFolderListModel::missingFolder()
{
    FolderListModel model;
    model.setFolder(path("missing"));
    QCOMPARE(model.rowCount(), 0);
    // The folder is accepted and reported although it does not exist; the list is just empty.
    QCOMPARE(model.folder(), path("missing") + "/");
}

void TestFolderListModel::reloadsOnDiskChange()
{
    FolderListModel model;
    model.setFolder(path("x"));
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(touch(path("x/new.txt")));
    // The notice of a new file arrives through the event loop after some delay, so the rows are
    // polled. The long limit allows for slow systems and costs nothing when the change comes
    // early.
    QTRY_COMPARE_WITH_TIMEOUT(rowNames(model), (QStringList { "c.txt", "new.txt" }), 15000);

    // The watch moves with the folder.
    model.setFolder(path("y"));
    QVERIFY(touch(path("x/other.txt")));
    QVERIFY(touch(path("y/fresh.log")));
    // The folder z precedes the files. The names also show that the file created in x did not
    // bring back the rows of the old folder.
    QTRY_COMPARE_WITH_TIMEOUT(rowNames(model), (QStringList { "z", "d.log", "fresh.log" }), 15000);
}

void TestFolderListModel::derivedFiltersAndBlacklist()
{
    // The two overrides act whenever rows are loaded, with no setting needed to enable them.
    CustomModel model;
    model.setNameFilters({ "*.txt" });
    model.setFolder(m_dir->path());
    // The extra pattern subjects folders to the filters; b.log and x are left out whatever their case.
    QCOMPARE(rowNames(model), (QStringList { "notes.txt", "a.txt" }));
}

void TestFolderListModel::qmlView()
{
    // Declared outside the block, so the engine and view are destroyed before the final check and
    // warnings raised during their teardown are included.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        qmlRegisterType<FolderListModel>("ZtTest.Models", 1, 0, "FolderListModel");
        // Set before the component is created, because the folder binding in the QML text reads
        // this name at creation.
        engine.rootContext()->setContextProperty("testFolder", m_dir->path());
        QQmlComponent component(&engine);
        // The view is tall enough for three rows of text, so a delegate exists for each one. The
        // firstName binding reads count and is therefore evaluated again when the rows change.
        component.setData(R"(
            import QtQuick 2.15
            import ZtTest.Models 1.0
            ListView {
                width: 200; height: 600
                property alias folderModel: folders
                property string firstName: count > 0 ? folders.get(0).fileName : ""
                model: FolderListModel {
                    id: folders
                    folder: testFolder
                    nameFilters: ["*.txt"]
                    dirsView: FolderListModel.Populated
                }
                delegate: Text {
                    objectName: "row" + index
                    text: fileName + (isDirectory ? "/" : "") + " " + fileSuffix
                }
            })",
            QUrl("qrc:/FolderView.qml"));
        // Declared after the engine and the component, the root object is destroyed before them.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *view = qobject_cast<QQuickItem *>(root.get());
        // Under the populated view with "*.txt" the rows are w, x and a.txt, as in the matching
        // data row above.
        QTRY_COMPARE(view->property("count").toInt(), 3);
        QCOMPARE(view->property("firstName").toString(), QStringLiteral("w"));

        QStringList texts;
        for (int row = 0; row < 3; ++row) {
            QQuickItem *item = nullptr;
            // itemAtIndex() gives null for a row without a delegate, hence the check below.
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
            QVERIFY(item);
            texts.append(item->property("text").toString());
        }
        // Folders have an empty suffix, so their text ends in the space; a.txt gives "a.txt", a
        // space and "txt".
        QCOMPARE(texts, (QStringList { "w/ ", "x/ ", "a.txt txt" }));

        // Changing the view setting reloads the rows.
        auto *model = root->property("folderModel").value<FolderListModel *>();
        QVERIFY(model);
        model->setDirsView(FolderListModel::None);
        // Without folders a.txt is the one row left. The view has to pick this up from the model's
        // signals, since nothing in the QML is touched.
        QTRY_COMPARE(view->property("count").toInt(), 1);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Quick items such as the ListView need a GUI application, so the plain main used for tests
// without a GUI would not do here.
ZT_GUI_TEST_MAIN(TestFolderListModel)

#include "tst_folderlistmodel.moc"
