/*
 * Prepares a program root in two stages: machine files, then a configuration group on request. A
 * marker file already present makes it skip the matching stage. The path table is pointed at the
 * root in between, because the configuration folder is read from it.
 */
#include "PastFirstStartRoot.h"

#include "ConfigurationGroupFixture.h"
#include "PastFirstStartMachine.h"

#include "Path.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The attached machines on: both positions typed with addresses of the simulated slaves, the snacks shared
// between them at planogram ids from 10 on, each at a coin price in every time band.
QStringList attachedMachinesStatements()
{
    // Zero-based rank of a snack by id. It reads only type and id_product, which the update leaves
    // alone, so ranks stay stable while rows change.
    QString const snackRank = QStringLiteral(
        "(SELECT COUNT(*) FROM Product other WHERE other.type = 2 AND other.id_product < Product.id_product)");
    // Ranks 0 and 1 give snack ids 10 and 11 and slave numbers 0 and 1; ids repeat after 60
    // snacks. Keep the space after the modulus sign, as QString::arg() would take %60 for a
    // placeholder. Old prices and settings are deleted before the inserts so that none are
    // doubled. The recursive band yields 0 to 3, so each snack gets four prices per configuration.
    return { QStringLiteral("UPDATE Physical_Machine SET has_coin = 1"),
        QStringLiteral("UPDATE Product SET data = json_set(data, '$.snack.id', 10 + %1 % 60, "
                       "'$.snack.slave_machine_number', %1 % 2) WHERE type = 2")
            .arg(snackRank),
        QStringLiteral("DELETE FROM Product_Price WHERE id_product IN (SELECT id_product FROM Product WHERE type = 2)"),
        QStringLiteral("INSERT INTO Product_Price (id_configuration, id_product, price, payment_type, user_group, "
                       "price_list, time_band, executive_line) "
                       "WITH RECURSIVE band(value) AS (SELECT 0 UNION ALL SELECT value + 1 FROM band WHERE value < 3) "
                       "SELECT configuration.id_configuration, product.id_product, 50, 0, 0, 0, band.value, 1 "
                       "FROM Configuration configuration, Product product, band WHERE product.type = 2"),
        QStringLiteral("DELETE FROM Json_Persistent_Settings WHERE module = 'Database:SlaveMachinesSettings'"),
        QStringLiteral("INSERT INTO Json_Persistent_Settings (module, data, id_configuration) "
                       "SELECT 'Database:SlaveMachinesSettings', '{\"enabled\":true,\"second_slave_machine\":1314,"
                       "\"second_slave_machine_name\":\"\",\"skip_customization\":false,\"slave_machine\":1313,"
                       "\"slave_machine_name\":\"\"}', id_configuration FROM Configuration") };
}

} // namespace

bool PastFirstStartRoot::stage(QString const &root, bool configuration, QString *error)
{
    QDir const folder(root);
    QString const machineFolder = folder.filePath(QStringLiteral("share/databases/machine"));
    if (!QFileInfo::exists(machineFolder + QStringLiteral("/factorySettings.ini"))
        && !PastFirstStartMachine().stage(machineFolder, error))
        return false;
    Path::instance()->init(folder.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
    QString const configurations = Path::instance()->configurationsPath();
    // Also a success: no group was asked for, or init.ini is there already. The path table is set
    // by now in either case.
    if (!configuration || QFileInfo::exists(configurations + QStringLiteral("init.ini")))
        return true;
    ConfigurationGroupFixture group;
    group.modelName = QStringLiteral("newfenzo");
    group.loadable = true;
    // Two of each kind of product: snacks for both attached machines.
    group.products = 12;
    // The program's own theme, which the first start takes from its factory copy.
    group.statements
        = QStringList { QStringLiteral("UPDATE Physical_Machine SET has_espresso_boiler = 1, has_instant_boiler = 0, "
                                       "has_espresso_for_instant_boiler = 0"),
              QStringLiteral("UPDATE General_Settings SET customization_file = 'veltamiravel.json', "
                             "default_customization_file = ''") };
    // Appended only now, because the assignment above replaces the whole list.
    group.statements << attachedMachinesStatements();
    return group.stageLastConfiguration(configurations, error);
}
