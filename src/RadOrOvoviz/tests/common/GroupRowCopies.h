#pragma once

#include <QMap>
#include <QString>

// Changes written straight into a configuration-group file beside the core's own connection, for tests that
// need a shape of the fixture group it does not have. The core sees them once the group is loaded again.
namespace grouprows {

// Runs the statements; false, with a warning naming them, when one fails.
bool write(QString const &file, QString const &statement);
// Copies the row whose key column has the id into a new row, the overridden columns given as SQL expressions;
// the new row's key (the override when the key is overridden), -1 after a failure.
int copyRow(QString const &file, QString const &table, QString const &key, int id,
    QMap<QString, QString> const &overrides = {});
// Copies a product with its price rows and its links to the configurations' recipes (their columns overridden
// as given); the new product's id, -1 after a failure.
int copyProduct(QString const &file, int product, QMap<QString, QString> const &dataOverride = {},
    QMap<QString, QString> const &linkOverrides = {});

} // namespace grouprows
