/*
 * Keeps one configuration manager for the fixture's whole life and a fresh editor for each opened
 * group. Opening closes the previous group, writes the new file, starts the editor and only then
 * selects the group and its configuration, so the editor sees both changes. The SQL helpers bypass
 * the editor and work on the group file itself, and the trigger helpers confirm their effect by
 * looking in sqlite_master.
 */
#include "EditorCatalogueFixture.h"

#include "RawFile.h"
#include "TestDatabase.h"

#include "AbstractPhysicalLayoutHelper.h"
#include "BeveragesEditor.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

// Shared by failWrites and dropTrigger so that both mean the same trigger: Recipe with INSERT
// gives fail_Recipe_insert.
QString triggerName(QString const &table, QString const &event)
{
    return QStringLiteral("fail_%1_%2").arg(table, event.toLower());
}

} // namespace

EditorCatalogueFixture::EditorCatalogueFixture(bool encrypted, int coreModules)
    : m_manager(std::make_unique<ConfigurationManagerFixture>(encrypted, coreModules))
{
}

EditorCatalogueFixture::EditorCatalogueFixture(bool encrypted, CoreEnvironmentOptions options)
    : m_manager(std::make_unique<ConfigurationManagerFixture>(encrypted, options))
{
}

EditorCatalogueFixture::~EditorCatalogueFixture()
{
    // close() still uses the manager, so it has to run before the manager is released.
    close();
    m_manager.reset();
}

bool EditorCatalogueFixture::open(QString const &name, ConfigurationGroupFixture const &group, bool show)
{
    close();
    QString const fileName = m_manager->addGroup(name, false, group);
    if (fileName.isEmpty())
        return false;
    m_groupFile = m_manager->folder() + fileName;
    // The editor follows the manager's group and configuration from its start.
    m_editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
    m_editor->initialize();
    // The group is made current before one of its configurations is selected; a refusal of either
    // ends the opening with the editor already built.
    if (!manager()->setConfigurationGroup(m_groupFile) || !manager()->setConfiguration(FirstId))
        return false;
    return !show || this->show();
}

bool EditorCatalogueFixture::show()
{
    if (!m_editor)
        return false;
    m_editor->setVisible(true);
    return m_editor->productsAndRecipesLoaded();
}

void EditorCatalogueFixture::close()
{
    // The editor goes first, while the group it follows is still current. The group file path is
    // kept, so query() and count() still address that file after closing.
    m_editor.reset();
    if (m_manager && m_manager->environment())
        manager()->resetConfigurationGroup();
    // Objects released with deleteLater wait for an event loop; a null receiver delivers the
    // pending deletions of all objects of this thread now, before the next group opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList EditorCatalogueFixture::query(QString const &statement) const { return sqliteCli(m_groupFile, statement); }

// No row and a non-numeric value both give 0, so a zero does not prove that a row was found.
int EditorCatalogueFixture::count(QString const &statement) const { return query(statement).value(0).toInt(); }

bool EditorCatalogueFixture::failWrites(QString const &table, QString const &event) const
{
    QString const name = triggerName(table, event);
    // The judge reads only: the trigger is written through a connection of its own.
    runOnFile(m_groupFile,
        { QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                .arg(name, event, table) });
    // The lookup decides the result, not the CREATE: a trigger already there under this name also
    // counts as success.
    return count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name = '%1'").arg(name))
        == 1;
}

bool EditorCatalogueFixture::dropTrigger(QString const &table, QString const &event) const
{
    QString const name = triggerName(table, event);
    // IF EXISTS lets a test drop a trigger it never created and still get true.
    runOnFile(m_groupFile, { QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name) });
    return count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name = '%1'").arg(name))
        == 0;
}

QStringList EditorCatalogueFixture::canistersOnFirstPump()
{
    // The number of canisters with a smaller id on the same machine. Ids 10, 11 and 12 rank 0, 1
    // and 2, giving logical ids 3, 4, 5 and outputs 51, 52, 53.
    QString const rank = QStringLiteral("(SELECT COUNT(*) FROM Canister c WHERE c.id_physical_machine = "
                                        "Canister.id_physical_machine AND c.id_canister < Canister.id_canister)");
    // True for the pump with the lowest id of its machine, which takes logical id 2 and output 81;
    // the others take 3 and 82.
    QString const first = QStringLiteral("id_pump = (SELECT MIN(id_pump) FROM Pump p WHERE p.id_physical_machine = "
                                         "Pump.id_physical_machine)");
    return {
        QStringLiteral("UPDATE Pump SET logical_id = CASE WHEN %1 THEN 2 ELSE 3 END, pump_output = "
                       "CASE WHEN %1 THEN 81 ELSE 82 END")
            .arg(first),
        QStringLiteral("UPDATE Canister SET logical_pump_id = 2, logical_cold_pump_id = 0, canister_group = 1, "
                       "motor_type = 0, logical_id = 3 + %1, output = 51 + %1")
            .arg(rank),
    };
}
