#include "RootWindowFixture.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

char const HostQml[] = R"(
import QtQuick 2.15
import com.zt 1.0

Item {
    property alias tree: serviceMenuTree

    width: 1080
    height: 1920

    ServiceMenuTree {
        id: serviceMenuTree

        anchors.fill: parent
        checkActions: false
        menuRoot: definition
    }
    ServiceMenuDefinitionNewFenzo {
        id: definition
    }
}
)";

RootWindowOptions withoutConfiguration()
{
    RootWindowOptions options;
    options.configuration = false;
    return options;
}

} // namespace

// The family's pages on the NewFenzo Tossani variant, whose customer edition has the loyalty QR code: the loyalty
// page stores its switches, dates and texts and refuses dates that do not follow each other; the boiler page
// names the capsule type.
// The family's pages without a configuration: none opens; touching one asks for a configuration, the
// pre-delivery page says that no database is loaded.
class TestTechnicalPagesNoConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusals_data();
    void refusals();

private:
    ServiceMenuTree *tree() const { return m_host->property("tree").value<ServiceMenuTree *>(); }

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<QQuickItem> m_host;
};

void TestTechnicalPagesNoConfiguration::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>(withoutConfiguration());
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(!m_root->environment()->configuration());
    QQuickWindow *window = m_root->window();
    QQmlComponent component(qmlEngine(window));
    component.setData(HostQml, QUrl(QStringLiteral("qrc:/qml/Technical/NoConfigurationPagesHost.qml")));
    m_host.reset(qobject_cast<QQuickItem *>(component.create(qmlContext(window))));
    QVERIFY2(m_host, qPrintable(component.errorString()));
    m_host->setParentItem(m_root->mainItem());
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPagesNoConfiguration::cleanupTestCase()
{
    m_host.reset();
    m_root.reset();
}

void TestTechnicalPagesNoConfiguration::refusals_data()
{
    using M = MenuItem;
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("toast");
    QString const ask = QStringLiteral("Please select a configuration group and a configuration");
    QTest::newRow("lights") << int(M::ActionLightsSettings) << ask;
    QTest::newRow("cup sensors") << int(M::ActionCupSensorSettings) << ask;
    QTest::newRow("boiler") << int(M::ActionBoilerParameters) << ask;
    QTest::newRow("component tests") << int(M::ActionTestMachineOutputs) << ask;
    QTest::newRow("boiler filling") << int(M::ActionFillEmptyBoiler) << ask;
    QTest::newRow("pre-delivery") << int(M::ActionPreDeliveringSettings) << "no Database loaded yet";
}

void TestTechnicalPagesNoConfiguration::refusals()
{
    QFETCH(int, action);
    QFETCH(QString, toast);
    MenuItem *page = tree()->itemFromAction(MenuItem::Action(action));
    QVERIFY(page);
    QVERIFY(!page->availabilityCondition());
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    page->availabilityError();
    QVERIFY(!toasts.isEmpty());
    QCOMPARE(m_root->guiManager()->toastText(), toast);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalPagesNoConfiguration)
#include "tst_technicalpagesnoconfiguration.moc"
