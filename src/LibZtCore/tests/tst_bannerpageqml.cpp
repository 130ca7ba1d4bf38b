/*
 * Loads a small QML page against a real BannerManager and checks that edits made through the
 * page's functions reach the database, or vanish on discard. initTestCase registers the banner
 * types under the Models import the page needs; editSaveAndDiscard then drives one manager through
 * tracking, save, translation, discard and reload. The page and the test share that manager, so
 * each block starts from the state the block before it left, and their order matters. Results are
 * read from three sides: page properties, the C++ getters and the stored rows.
 */
#include "FileSystemFixture.h"
#include "LoadedGroupFixture.h"
#include "QmlWarningCollector.h"
#include "TestDatabase.h"

#include "LogNode.h"
#include "Path.h"
#include "banner/BannerEntity.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "banner/BannerTextField.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

using core::banner::BannerManager;

namespace bannerpageqml {

// Shaped like the custom-banner page: tracking follows visibility, one tab per model, edits, save and discard.
char const *const Page = R"(
import QtQml 2.15
import Models 1.0
QtObject {
    property BannerManager manager
    property bool visible: false
    readonly property bool unsaved: manager !== null && manager.modificationTracking && manager.modified
    onVisibleChanged: manager.modificationTracking = visible
    function tabNames() {
        var names = []
        for (var i = 0; i < manager.models.length; ++i)
            names.push(manager.models[i].translatedConfigurationName)
        return names.join(",")
    }
    function edit(source) {
        for (var i = 0; i < manager.models.length; ++i) {
            var model = manager.models[i]
            model.newEntity(source)
            var entity = model.entities[model.entities.length - 1]
            entity.addChild()
            var field = entity.textFields[0]
            field.text = "Slide " + model.translatedConfigurationName
            field.offset = Qt.point(5, 6 + i)
        }
    }
    function translateSecond(translation) {
        manager.models[1].entities[0].textFields[0].translatedText = translation
    }
    function retitleFirst() {
        manager.models[0].entities[0].textFields[0].text = "Changed"
    }
    function save() { return manager.saveAll() }
    function discard() { manager.discardAll() }
}
)";

} // namespace bannerpageqml

class TestBannerPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // No event loop runs between test functions, so objects released with deleteLater are
    // destroyed here by hand.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void editSaveAndDiscard();
};

// Registration has to come before the component is built, because the page imports Models 1.0 and
// declares a property of type BannerManager; without it the component would not compile and
// create() would return null. The types are uncreatable, so QML can use objects handed to it but
// cannot instantiate them.
void TestBannerPageQml::initTestCase()
{
    LogNode::instance();
    char const *models = "Models";
    qmlRegisterUncreatableType<core::banner::BannerModel>(
        models, 1, 0, "BannerModel", QStringLiteral("Creation unavailable"));
    qmlRegisterUncreatableType<core::banner::BannerEntity>(
        models, 1, 0, "BannerEntity", QStringLiteral("Creation unavailable"));
    qmlRegisterUncreatableType<core::banner::BannerTextField>(
        models, 1, 0, "BannerTextField", QStringLiteral("Creation unavailable"));
    qmlRegisterUncreatableType<core::banner::BannerManager>(
        models, 1, 0, "BannerManager", QStringLiteral("Creation unavailable"));
    qRegisterMetaType<core::banner::BannerManager::Configuration>("core::banner::BannerManager::Configuration");
}

void TestBannerPageQml::editSaveAndDiscard()
{
    LoadedGroupFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    Configuration *configuration = fixture.configuration();
    // Emptying the three tables, children first, makes the load below produce models with no
    // stored row, which is why the page reports unsaved as soon as tracking starts.
    QVERIFY(fixture.execute({ QStringLiteral("DELETE FROM Banner_TextField"),
        QStringLiteral("DELETE FROM Banner_Entity"), QStringLiteral("DELETE FROM Banner_Model") }));
    QVERIFY(configuration->load());
    fixture.makeCurrent(configuration);
    BannerManager *manager = configuration->generalSettings()->bannerManager();

    // The page's edit() passes a file URL to newEntity(), so a real 4 by 4 PNG is encoded in
    // memory and written to the resource folder.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QString const file = Path::instance()->resFolderPath() + QStringLiteral("/images/page.png");
    QVERIFY(FileSystemFixture::writeFile(file, bytes));

    // Created before the engine and destroyed after it, so the collector covers the whole life of
    // the page.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(bannerpageqml::Page, QUrl(QStringLiteral("qrc:/BannerPage.qml")));
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    // The manager goes in before visible is set: onVisibleChanged writes through it, so it must
    // not be null by then.
    page->setProperty("manager", QVariant::fromValue(manager));
    // Tracking is still off, so unsaved is false although the models are new.
    QVERIFY(!page->property("unsaved").toBool());
    page->setProperty("visible", true);
    QVERIFY(manager->modificationTracking());
    // Three new models: unsaved at once.
    QVERIFY(page->property("unsaved").toBool());
    QVariant names;
    QVERIFY(QMetaObject::invokeMethod(page.get(), "tabNames", Q_RETURN_ARG(QVariant, names)));
    QCOMPARE(names.toString(), QStringLiteral("Capsules,Grains,Bio"));

    // edit() adds one slide with one text to each model and moves the text to (5, 6 + i), so the
    // three models end at y 6, 7 and 8.
    QVERIFY(
        QMetaObject::invokeMethod(page.get(), "edit", Q_ARG(QVariant, QVariant::fromValue(QUrl::fromLocalFile(file)))));
    QVariant saved;
    QVERIFY(QMetaObject::invokeMethod(page.get(), "save", Q_RETURN_ARG(QVariant, saved)));
    QVERIFY(saved.toBool());
    QVERIFY(!page->property("unsaved").toBool());
    QString const judge = fixture.readableFile(QStringLiteral("judge.db"));
    // The rows are read with the sqlite3 tool, apart from the code that wrote them. Ordering by
    // banner_conf gives the models' order: 1 holds Slide Capsules at 5|6, 3 holds Slide Bio at
    // 5|8.
    QCOMPARE(sqliteCli(judge,
                 QStringLiteral("SELECT m.banner_conf, t.text, t.position_x, t.position_y FROM Banner_Model m JOIN "
                                "Banner_Entity e ON e.id_banner_model = m.id_banner_model JOIN Banner_TextField t ON "
                                "t.id_entity = e.id_entity WHERE m.id_configuration = 7 ORDER BY m.banner_conf")),
        (QStringList { QStringLiteral("1|Slide Capsules|5|6"), QStringLiteral("2|Slide Grains|5|7"),
            QStringLiteral("3|Slide Bio|5|8") }));

    // A translation typed on the page is stored with the group's translations, not in the text's row.
    QVERIFY(QMetaObject::invokeMethod(page.get(), "translateSecond", Q_ARG(QVariant, QStringLiteral("Chicchi"))));
    QVERIFY(page->property("unsaved").toBool());
    QCOMPARE(manager->models().at(1)->getEntity(0)->textFields().first()->translatedText(), QStringLiteral("Chicchi"));
    QVERIFY(QMetaObject::invokeMethod(page.get(), "save", Q_RETURN_ARG(QVariant, saved)));
    QVERIFY(saved.toBool());
    QVERIFY(!page->property("unsaved").toBool());
    QCOMPARE(sqliteCli(fixture.readableFile(QStringLiteral("judge2.db")),
                 QStringLiteral("SELECT string_type, typed_strings_translation FROM Typed_Strings NATURAL JOIN "
                                "Typed_Strings_Translations WHERE typed_strings = 'Slide Grains'")),
        QStringList { QStringLiteral("23|Chicchi") });

    // A change discarded leaves the stored text.
    QVERIFY(QMetaObject::invokeMethod(page.get(), "retitleFirst"));
    QVERIFY(page->property("unsaved").toBool());
    QVERIFY(QMetaObject::invokeMethod(page.get(), "discard"));
    QVERIFY(!page->property("unsaved").toBool());
    QCOMPARE(manager->models().first()->getEntity(0)->textFields().first()->text(), QStringLiteral("Slide Capsules"));

    // Hiding the page switches tracking off through the same handler that switched it on.
    page->setProperty("visible", false);
    QVERIFY(!manager->modificationTracking());
    // The page is destroyed before the check so that warnings raised during its teardown count
    // too.
    page.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));

    // A reload shows the same tree.
    QVERIFY(configuration->load());
    // The manager pointer taken before the first edit is still used here, so load() must refill
    // the same manager rather than replace it. Three models with one slide each also show that
    // nothing was stored twice.
    QCOMPARE(manager->models().size(), 3);
    for (core::banner::BannerModel *model : manager->models()) {
        QVERIFY(!model->isNewObject());
        QCOMPARE(model->length(), 1);
        QCOMPARE(model->getEntity(0)->textFields().first()->text(),
            QStringLiteral("Slide ") + model->translatedConfigurationName());
    }
    fixture.makeCurrent(nullptr);
}

QTEST_GUILESS_MAIN(TestBannerPageQml)
#include "tst_bannerpageqml.moc"
