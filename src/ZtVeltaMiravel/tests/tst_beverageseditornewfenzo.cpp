/*
 * Runs BeveragesEditor on a layout helper created by ModelNewFenzoSettings and follows the
 * helper's ownership from creation to deletion. The helper starts without a parent, is adopted by
 * the editor and dies with it. In between, a group and a configuration are opened through the
 * configuration manager, and the editor's pump and cold-water answers are compared with the
 * helper's machine.
 */
#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"
#include "ModelNewFenzoSettings.h"
#include "PhysicalLayoutHelperNewFenzo.h"

#include "BeveragesEditor.h"

#include "configuration/ConfigurationManager.h"
#include "configuration/PhysicalMachine.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The editor on the family's own helper, as the platform creates it from the model settings.
class TestBeveragesEditorNewFenzo : public QObject
{
    Q_OBJECT

private slots:
    void editsThroughTheFamilysHelper();
};

void TestBeveragesEditorNewFenzo::editsThroughTheFamilysHelper()
{
    ConfigurationManagerFixture fixture;
    QVERIFY(fixture.environment());
    QString const group = fixture.addGroup(QStringLiteral("Cafe"));
    QVERIFY(!group.isEmpty());
    ModelNewFenzoSettings settings;
    AbstractPhysicalLayoutHelper *helper = settings.createPhysicalLayoutHelper();
    QVERIFY(qobject_cast<PhysicalLayoutHelperNewFenzo *>(helper));
    QVERIFY(!helper->parent());
    // Becomes null when the helper is deleted, which makes the deletion visible after the editor's
    // scope has ended.
    QPointer<AbstractPhysicalLayoutHelper> guarded(helper);
    {
        BeveragesEditor editor(helper);
        QCOMPARE(editor.physicalLayoutHelper(), helper);
        QCOMPARE(helper->parent(), &editor);
        editor.initialize();
        QSignalSpy opened(&editor, &BeveragesEditor::configurationOpenedChanged);
        ConfigurationManager *manager = fixture.manager();
        QVERIFY(manager->setConfigurationGroup(fixture.folder() + group));
        QVERIFY(manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
        QVERIFY(editor.configurationOpened());
        QCOMPARE(opened.count(), 1);
        // The family's helper holds the machine the editor fills and lists.
        QCOMPARE(editor.physicalMachine(), helper->physicalMachine());
        QVERIFY(!helper->physicalMachine()->pumps().isEmpty());
        QCOMPARE(editor.pumpList().size(), helper->physicalMachine()->pumpsByLogicalId().size());
        // A machine without a cup outlet pump is accepted: the editor then has to answer NoPump
        // and report no still cold water.
        Pump const *outlet = helper->cupOutletPump();
        QCOMPARE(editor.coldWaterStillPump(), outlet ? outlet->logicalId() : InputsOutputs::NoPump);
        QCOMPARE(editor.hasColdStillWater(), outlet != nullptr);
        QVERIFY(manager->resetConfigurationGroup());
        // Objects released with deleteLater() would otherwise wait for an event loop, which the
        // test itself doesn't run, so they are deleted here while the editor still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(guarded.isNull());
}

QTEST_MAIN(TestBeveragesEditorNewFenzo)
#include "tst_beverageseditornewfenzo.moc"
