/*
 * Starts the root window with no configuration and checks that the canister panel copes with
 * having nothing to show. initTestCase() confirms that the window has no current configuration;
 * the test then builds the panel inside that window, reads its contents and removes it again.
 * There is no per-test cleanup, so the test itself checks for warnings at its end.
 */
#include "RootWindowFixture.h"

#include "FailureCommonList.h"
#include "machine/Machine.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <memory>

// The status items of a machine started without any configuration.
class TestStatusItemsNoConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void canisterPanelIsEmpty();

private:
    std::unique_ptr<RootWindowFixture> m_root;
};

void TestStatusItemsNoConfiguration::initTestCase()
{
    RootWindowOptions options;
    // Has to be set before the fixture is built from these options.
    options.configuration = false;
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(!m_root->windowProperty("currentConfig").value<QObject *>());
}

void TestStatusItemsNoConfiguration::cleanupTestCase() { m_root.reset(); }

// No canisters, the solid waste at zero, and the failure of the missing configuration listed.
void TestStatusItemsNoConfiguration::canisterPanelIsEmpty()
{
    QQuickWindow *window = m_root->window();
    QQmlComponent component(qmlEngine(window));
    component.setData("import QtQuick 2.15\nMachineStatusBarCanister { z: 150; width: 1080 }\n",
        QUrl(QStringLiteral("qrc:/qml/StatusItemsNoConfigurationHost.qml")));
    // The pointer owns the panel; setParentItem() below only places it in the scene.
    std::unique_ptr<QQuickItem> panel(qobject_cast<QQuickItem *>(component.create(qmlContext(window))));
    QVERIFY2(panel, qPrintable(component.errorString()));
    panel->setParentItem(m_root->mainItem());
    RootWindowFixture::processEvents();

    QCOMPARE(m_root->find(QStringLiteral("canisterList"))->property("count").toInt(), 0);
    QCOMPARE(m_root->find(QStringLiteral("solidWastePercent"))->property("text").toString(), QStringLiteral("0 %"));
    QVERIFY(m_root->machine()->isFailureActive(FailureCommonList::FailureNoConfigurationLoaded));
    QVERIFY(m_root->item(QStringLiteral("failureList"))->isVisible());
    // At least one entry is asked for, not exactly one, as other failures may be active too.
    QTRY_VERIFY(m_root->find(QStringLiteral("failureListView"))->property("count").toInt() >= 1);

    // The panel is destroyed and a frame rendered before the last check, so warnings raised by its
    // removal count as well.
    panel.reset();
    m_root->window()->grabWindow();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestStatusItemsNoConfiguration)
#include "tst_statusitemsnoconfiguration.moc"
