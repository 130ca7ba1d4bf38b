/*
 * Checks the GUI package as a built plug-in library, first through QPluginLoader directly, then
 * through the GUI-package manager, which lists it and then selects it. initTestCase() sets up the
 * environment and copies the library into the package folder; create() compiles a QML snippet in
 * the environment's engine to show which types exist at that moment. The tests share the fixture
 * and depend on their order, which Qt Test takes from the order of the slots. The first two leave
 * the package unloaded, the third leaves it selected, and the registration tests need the types
 * from that selection.
 */
#include "GuiTestMain.h"
#include "QmlWarningCollector.h"
#include "SharedQmlModules.h"
#include "TestGuiEnvironment.h"

#include "Path.h"
#include "guipackage/GuiPackageInfo.h"
#include "guipackage/GuiPackageInterface.h"
#include "guipackage/GuiPackageManager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Appended to guiPackagesPath() without a separator, so that path has to end with one.
QString const FileName = QStringLiteral("libVeltaMiravelGuiPackage.so");
// The ":/" form is the one QFile takes; as a URL the same file is "qrc:/view/...", which mainUrl()
// is compared with. Its existence tells the tests whether the package's resources are registered
// at the moment.
QString const MainFile = QStringLiteral(":/view/VeltaMiravelUserUI.qml");
QString const RegularFont = QStringLiteral(":/modelVelta/img/font/open_sans/OpenSans-Regular.ttf");

QByteArray const Imports = QByteArrayLiteral("import QtQuick 2.15\nimport Controls 1.0\nimport Models 1.0\n"
                                             "import Controllers 1.0\n");

} // namespace

// The package built into a temporary application's guipackages/, loaded by the plug-in loader and by the
// GUI-package manager of a GUI environment that registered the GUI level's types.
class TestGuiPackagePlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pluginObject();
    void listedByTheManager();
    void selectedByTheManager();
    void registrations_data();
    void registrations();
    void verticalWindowFromQml();

private:
    QString packageFile() const { return Path::instance()->guiPackagesPath() + FileName; }
    // The created object's class, or the component's errors.
    QString create(QByteArray const &body, QString *errors) const;

    std::unique_ptr<GuiEnvironmentFixture> m_fixture;
};

void TestGuiPackagePlugin::initTestCase()
{
    m_fixture = std::make_unique<GuiEnvironmentFixture>();
    // Has to come before the first create(): the tests expect "Clock is not a type" while the
    // package is unloaded, and the engine gets as far as that error only when the imports
    // themselves resolve.
    GuiEnvironment::registerQmlTypes();
    QVERIFY(QDir().mkpath(Path::instance()->guiPackagesPath()));
    // QFile::copy() never overwrites, so the package folder must not hold a file of this name yet.
    // mkpath() before it also succeeds when the folder is already there.
    QVERIFY(QFile::copy(QStringLiteral(ZT_PACKAGE_FILE), packageFile()));
}

void TestGuiPackagePlugin::cleanupTestCase() { m_fixture.reset(); }

// The object lives only until the return; callers get its class name, or an empty string when it
// could not be made. errors is written in both cases and must not be null.
QString TestGuiPackagePlugin::create(QByteArray const &body, QString *errors) const
{
    QQmlEngine *engine = m_fixture->environment()->engine();
    QQmlComponent component(engine);
    // The URL only gives the snippet a local base and a name in error messages; the text comes
    // from the byte array.
    component.setData(Imports + body, QUrl(QStringLiteral("file:///registrations.qml")));
    std::unique_ptr<QObject> const object(component.create());
    *errors = component.errorString();
    if (!object)
        return QString();
    // Past the classes the engine derives for properties declared in QML.
    QMetaObject const *type = object->metaObject();
    // A snippet that declares a property gets a derived class such as Clock_QML_3, whose
    // superclass is Clock. The loop climbs until the marker is gone, so the rows can compare with
    // plain C++ names.
    while (QByteArray(type->className()).contains("_QML_"))
        type = type->superClass();
    return QString::fromLatin1(type->className());
}

void TestGuiPackagePlugin::pluginObject()
{
    QPluginLoader loader(packageFile());
    // The meta data is read from the file without creating the plug-in object, which is why the
    // main file is still absent a few lines below.
    QJsonObject const metaData = loader.metaData();
    QCOMPARE(metaData.value(QStringLiteral("IID")).toString(), QStringLiteral("com.zt.veltamiravelguipackage"));
    QCOMPARE(metaData.value(QStringLiteral("className")).toString(), QStringLiteral("VeltaMiravelGuiPackage"));
    QJsonObject const own { { QStringLiteral("Keys"), QJsonArray { QStringLiteral("VeltaMiravelGuiPackage") } } };
    QCOMPARE(metaData.value(QStringLiteral("MetaData")).toObject(), own);
    QVERIFY(!QFile::exists(MainFile));

    // A QPointer, because the object is deleted further down while the loader stays in use.
    QPointer<QObject> const first = loader.instance();
    QVERIFY2(first, qPrintable(loader.errorString()));
    QCOMPARE(loader.instance(), first.data());
    // Loaders of the same file share one library and one root object, so the second must return
    // the first one's instance.
    QPluginLoader second(packageFile());
    QCOMPARE(second.instance(), first.data());
    // The cast accepts the class name, the name of the interface base and the interface's IID. The
    // plug-in's own IID from the meta data identifies the file and is no cast target.
    QVERIFY(first->qt_metacast("VeltaMiravelGuiPackage"));
    QVERIFY(first->qt_metacast("GuiPackageInterface"));
    QVERIFY(first->qt_metacast("com.zt.guipackageinterface"));
    QVERIFY(!first->qt_metacast("com.zt.veltamiravelguipackage"));
    auto *package = qobject_cast<GuiPackageInterface *>(first.data());
    QVERIFY(package);
    // The interface is a second base and may lie at another address than the QObject, so the cast
    // result is compared with package and not with first.
    QCOMPARE(static_cast<void *>(package), first->qt_metacast("com.zt.guipackageinterface"));
    QCOMPARE(package->name(), QStringLiteral("VeltaMiravel"));
    QCOMPARE(package->description(), QStringLiteral("VeltaMiravel layout"));
    QCOMPARE(package->mainUrl(), QUrl(QStringLiteral("qrc:/view/VeltaMiravelUserUI.qml")));
    QCOMPARE(package->guiCustomizationEncryptionKey(), quint64(0));
    QVERIFY(!package->context);
    QVERIFY(first->parent() == nullptr);

    // The resources live with the object.
    QVERIFY(QFile::exists(MainFile));
    QVERIFY(QFile::exists(RegularFont));
    QFile font(RegularFont);
    QVERIFY(font.open(QIODevice::ReadOnly));
    QVERIFY(font.size() > 10000);
    // Closed before the object goes, since the font's data is a resource that goes with it.
    font.close();
    delete first.data();
    QVERIFY(!QFile::exists(MainFile));
    QVERIFY(!QFile::exists(RegularFont));
    QString errors;
    // The QML types are withdrawn together with the resources: the snippet no longer compiles and
    // create() returns an empty name.
    QVERIFY(create(QByteArrayLiteral("Clock {}"), &errors).isEmpty());
    QVERIFY2(errors.contains(QLatin1String("Clock is not a type")), qPrintable(errors));

    // A destroyed object is made again.
    QObject *const again = loader.instance();
    QVERIFY(again);
    QVERIFY(QFile::exists(MainFile));
    QCOMPARE(second.instance(), again);
    QCOMPARE(create(QByteArrayLiteral("Clock {}"), &errors), QStringLiteral("Clock"));
    // The result is not checked: QPluginLoader::unload() returns false while another loader still
    // holds the library. The call on the first loader is then the last one and really unloads,
    // taking the object and its resources along, so the next test starts without the package.
    second.unload();
    QVERIFY(loader.unload());
    QVERIFY(!QFile::exists(MainFile));
}

void TestGuiPackagePlugin::listedByTheManager()
{
    GuiPackageManager *manager = m_fixture->environment()->guiPackageManager();
    QVERIFY(manager->updatePackagesList());
    QList<GuiPackageInfo *> const packages = manager->packages();
    // Exactly one, as initTestCase() copied a single library into the folder.
    QCOMPARE(packages.size(), 1);
    QCOMPARE(packages.first()->name(), QStringLiteral("VeltaMiravel"));
    QCOMPARE(packages.first()->description(), QStringLiteral("VeltaMiravel layout"));
    QCOMPARE(packages.first()->filename(), FileName);

    // Listing loads the package for a moment only: neither its resources nor its types stay behind.
    QVERIFY(!QFile::exists(MainFile));
    QString errors;
    QVERIFY(create(QByteArrayLiteral("PageModel {}"), &errors).isEmpty());
    QVERIFY2(errors.contains(QLatin1String("PageModel is not a type")), qPrintable(errors));
    // The GUI level's types of the same module stay.
    QCOMPARE(create(QByteArrayLiteral("BannerCpp {}"), &errors), QStringLiteral("gui::banner::Banner"));
}

void TestGuiPackagePlugin::selectedByTheManager()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    GuiPackageManager *manager = environment->guiPackageManager();
    QSignalSpy keys(manager, &GuiPackageManager::guiCustomizationEncryptionKeyChanged);
    QSignalSpy current(manager, &GuiPackageManager::currentPackageChanged);
    // Selection goes by the library's longer name, while packageName() returns the name the
    // package gives itself. Nothing deselects it afterwards: registrations() and
    // verticalWindowFromQml() build on the types registered here.
    QVERIFY(manager->select(QStringLiteral("VeltaMiravelGuiPackage")));
    QCOMPARE(current.count(), 1);
    QCOMPARE(keys.count(), 1);
    QCOMPARE(keys.first().at(0).toULongLong(), quint64(0));
    QCOMPARE(manager->packageName(), QStringLiteral("VeltaMiravel"));
    QCOMPARE(manager->packageQmlPath(), QUrl(QStringLiteral("qrc:/view/VeltaMiravelUserUI.qml")));
    QCOMPARE(manager->packageGuiCustomizationEncryptionKey(), quint64(0));
    QVERIFY(QFile::exists(MainFile));
    QVERIFY(QFile::exists(RegularFont));

    // The main file and everything it imports compile in the GUI level's engine without a warning; it is
    // created in the root window, whose names it uses (tst_shellsmoke).
    // The shared modules it imports, as the program finds them beside itself.
    environment->engine()->addImportPath(builtQmlPluginsFolder());
    QmlWarningCollector warnings;
    QQmlComponent component(environment->engine(), manager->packageQmlPath());
    // Checked right after construction, which works because a "qrc:" URL is loaded synchronously.
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestGuiPackagePlugin::registrations_data()
{
    // A row fills either className or error. An empty error means that the object must be created
    // without errors or warnings.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("error");

    QTest::newRow("Clock") << QByteArrayLiteral("Clock { format: \"yyyy\"; property string text: currentTime }")
                           << QStringLiteral("Clock") << QString();
    // The closing "|| true" gives the binding the same value whatever network the machine has.
    QTest::newRow("InternetConnectionInfo") << QByteArrayLiteral(
        "InternetConnectionInfo { property bool flags: viaEthernet || viaWiFi || viaModem || true }")
                                            << QStringLiteral("InternetConnectionInfo") << QString();
    // The name is known to QML but cannot be created, which is a different error from the "is not
    // a type" of an unregistered name.
    QTest::newRow("QAbstractItemModel") << QByteArrayLiteral("QAbstractItemModel {}") << QString()
                                        << QStringLiteral("QAbstractItemModel is abstract");
    QTest::newRow("PageModel") << QByteArrayLiteral("PageModel { sourceCount: 11; sectionCount: 10 }")
                               << QStringLiteral("PageModel") << QString();
    QTest::newRow("SectionModel") << QByteArrayLiteral("SectionModel { index: 1; sectionCount: 8 }")
                                  << QStringLiteral("SectionModel") << QString();
    QTest::newRow("UserActivityMonitor") << QByteArrayLiteral("UserActivityMonitor { timeout: 5 }")
                                         << QStringLiteral("UserActivityMonitor") << QString();
    QTest::newRow("FpsCounter") << QByteArrayLiteral("FpsCounter { width: 10; height: 10 }")
                                << QStringLiteral("FpsCounter") << QString();
    // Beside the GUI level's banner types of the same modules.
    QTest::newRow("BannerCpp") << QByteArrayLiteral("BannerCpp {}") << QStringLiteral("gui::banner::Banner")
                               << QString();
    QTest::newRow("BannerModel") << QByteArrayLiteral("BannerModel {}") << QString()
                                 << QStringLiteral("Creation unavailable");
}

void TestGuiPackagePlugin::registrations()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, className);
    QFETCH(QString, error);

    // In place before create(), so that it also sees warnings from bindings evaluated during
    // creation, which errorString() does not contain.
    QmlWarningCollector warnings;
    QString errors;
    QCOMPARE(create(body, &errors), className);
    if (error.isEmpty()) {
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
    } else {
        QVERIFY2(errors.contains(error), qPrintable(errors));
    }
}

void TestGuiPackagePlugin::verticalWindowFromQml()
{
    QmlWarningCollector warnings;
    QString errors;
    QCOMPARE(create(QByteArrayLiteral("VerticalWindow { width: 100; height: 100 }"), &errors),
        QStringLiteral("VerticalWindow"));
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// The moc output has to be included after this line because the Q_OBJECT class is declared in a
// .cpp file.
ZT_GUI_TEST_MAIN(TestGuiPackagePlugin)
#include "tst_guipackageplugin.moc"
