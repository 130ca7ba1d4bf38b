#pragma once

#include "configurationupgrader/ConfigurationSchema.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Writes a configuration-group file as an older release left it: the current definition without what the later
// steps added, with what they removed put back at its place, stamped with that release's version and the update
// ids flagged up to it. Rows are the statements each test gives. Releases 1.16 to 1.46, 1.54 and 1.55 are known;
// what a step added is told by the definition's "since", and within the ladders of 1.17 to 1.23 by the sub-version
// that added it. A release is the version the file stores: 12103 is a file that 1.21.03 left.
class OlderConfigurationGroup
{
public:
    // A 1.16 file: video lists on the beverages, the displayed beverages as links, no playlists, cup types or
    // serialized settings.
    static constexpr int Release116 = 11614;
    // A 1.20 file: beverages, the canister products as Product, beverage prices and categories.
    static constexpr int Release120 = 12020;
    static constexpr int Release121 = 12113;
    static constexpr int Release123 = 12308;
    static constexpr int Release128 = 12800;
    static constexpr int Release129 = 12900;
    static constexpr int Release135 = 13500;
    static constexpr int Release13503 = 13503;
    static constexpr int Release136 = 13600;
    static constexpr int Release139 = 13900;
    // A file of 1.40 that went through update 14001 only: playlists with their single type.
    static constexpr int Release140Update14001 = 14000;
    static constexpr int Release14001 = 14001;
    static constexpr int Release141 = 14100;
    static constexpr int Release145 = 14500;
    static constexpr int Release146 = 14600;
    // The last two releases before the current one.
    static constexpr int Release154 = 15400;
    static constexpr int Release155 = 15500;

    // The tables of a file of the release.
    static QList<ConfigurationSchema::Table> tables(int release);
    // The update ids such a file holds flagged: those of the release's steps and before, "12701" left out (it
    // is only applied on a machine with the squeeze limit), and so the edition's ones of step 1.51.
    static QStringList flaggedIds(int release);

    // An insert statement for a table of a file of the release that gives every NOT NULL column without a
    // default a 0, unless the values (SQL texts by column) name it.
    static QString insertRow(int release, QString const &table, QMap<QString, QString> const &values);
    // The same over any table list.
    static QString insertRowIn(QList<ConfigurationSchema::Table> const &schema, QString const &table,
        QMap<QString, QString> const &values);
    // Writes the plain file; false (with the reason in error) when it exists already or a statement fails, and
    // then no file is left.
    static bool write(QString const &path, int release, QStringList const &rows, QString *error = nullptr);
};

// The text as an SQL string literal.
QString sqlQuoted(QString const &text);
