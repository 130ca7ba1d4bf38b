/*
 * Queues SQL on the fixture that replaces the cup types and columns with fixed rows, repeated for
 * each configuration. cupTypes() and columnCups() are the only source of these rows, and apply()
 * turns them into inserts. The base group is applied first, so the statements added here come
 * after any it adds.
 */
#include "MulticupGroup.h"

#include "ConfigurationGroupFixture.h"
#include "MachineContentGroup.h"

namespace MulticupGroup {

QList<CupTypeRow> cupTypes()
{
    return { { "Espresso cup", 1200, false }, { "Mug", 2400, false }, { "Factory cup", 900, true },
        { "Unset cup", 0, false } };
}

// Indices must stay within cupTypes(), because apply() reads them with at(); a negative value
// becomes a NULL cup.
QList<int> columnCups() { return { 0, 1, 2, 3, -1 }; }

void apply(ConfigurationGroupFixture &group)
{
    MachineContentGroup::Options machine;
    machine.customerCanister = false;
    MachineContentGroup::apply(group, machine);
    group.statements << QStringLiteral("UPDATE Physical_Machine SET has_multicup = 1, has_vacuum = 0");
    group.statements << QStringLiteral(
        "UPDATE Espresso_Settings SET infusion_dose_grinder1 = 50, infusion_dose_grinder2 = 60, "
        "infusion_time_grinder1 = 1500, infusion_time_grinder2 = 1800, infusion_powderdose_grinder1 = 70, "
        "infusion_powderdose_grinder2 = 75");
    // Columns go before the cup types their cup_id refers to, and both are emptied ahead of the
    // inserts so that no earlier row remains.
    group.statements << QStringLiteral("DELETE FROM Multicup_Column");
    group.statements << QStringLiteral("DELETE FROM Multicup_Cup_Type");
    QList<CupTypeRow> const cups = cupTypes();
    QList<int> const columns = columnCups();
    for (int configuration : ConfigurationGroupFixture::configurationIds()) {
        for (CupTypeRow const &cup : cups) {
            group.statements << QStringLiteral("INSERT INTO Multicup_Cup_Type (name, gripper_position, "
                                               "configuration_id, read_only) VALUES ('%1', %2, %3, %4)")
                                    .arg(QLatin1String(cup.name))
                                    .arg(cup.gripperPosition)
                                    .arg(configuration)
                                    .arg(cup.readOnly ? 1 : 0);
        }
        for (int column = 1; column <= columns.size(); ++column) {
            int const cup = columns.at(column - 1);
            // Cup names repeat in each configuration, so the lookup needs the configuration as
            // well. The cup inserts above must come first.
            QString const cupId = cup < 0 ? QStringLiteral("NULL")
                                          : QStringLiteral("(SELECT id FROM Multicup_Cup_Type WHERE name = '%1' AND "
                                                           "configuration_id = %2)")
                                                .arg(QLatin1String(cups.at(cup).name))
                                                .arg(configuration);
            // The second connection wraps around: column 4 gives 4 % 5 + 1 = 5, and column 5 gives
            // 1. The 5 has to follow the length of columnCups().
            group.statements << QStringLiteral("INSERT INTO Multicup_Column (column_number, cup_id, connections, "
                                               "configuration_id, use_electromagnet) VALUES (%1, %2, "
                                               "'[{\"%1\":1},{\"%3\":2}]', %4, 1)")
                                    .arg(column)
                                    .arg(cupId)
                                    .arg(column % 5 + 1)
                                    .arg(configuration);
        }
    }
    group.statements << QStringLiteral("UPDATE Recipe SET multicup_column = 1 WHERE name = 'Milk Recipe'");
}

} // namespace MulticupGroup
