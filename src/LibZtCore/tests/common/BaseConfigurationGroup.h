#pragma once

#include "configurationupgrader/ConfigurationSchema.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Writes a configuration-group file as releases before 1.13 left it: the base tables from the definitions the
// base file was given, with the links and columns that the steps read and then drop or rename put back, the old
// price table and the old beverage links, and no table constraints (step 1.13 sets them). Columns in the order of
// the configuration-database names; rows are the statements each test gives.
namespace baseconfigurationgroup {

// The stamp of a file without an "Infos" row.
int const NoVersion = -1;

QList<ConfigurationSchema::Table> tables();

// An insert statement that gives every NOT NULL column without a default a 0, unless the values (SQL texts by
// column) name it.
QString insertRow(QString const &table, QMap<QString, QString> const &values);

// Writes the plain file stamped with the version (no "Infos" row for NoVersion); false (with the reason in
// error) when it exists already or a statement fails, and then no file is left.
bool write(QString const &path, int version, QStringList const &rows, QString *error = nullptr);

// The catalogue of the upgrade tests of files written before 1.13: configurations 3 and 8 (neither consecutive nor
// their positions), each with its settings rows; beverage 42 with recipe 5 and a video list, 57 without recipe, 60
// with recipe 0; prices with distinct values; action-30 users and a favourite; canister product 7 with a
// nutritional value; a pump, a canister and two machine-settings rows.
QStringList catalogue();

} // namespace baseconfigurationgroup
