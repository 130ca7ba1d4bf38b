#pragma once

#include "configurationupgrader/ConfigurationSchema.h"

#include <QList>
#include <QString>
#include <QStringList>

// Writes a configuration-group file as an older release left it: the current definition without what the later
// steps added, with what they removed put back at its place, stamped with that release's version and the update
// ids flagged up to it. Rows are the statements each test gives. Only release 1.46 (14600) is known so far.
class OlderConfigurationGroup
{
public:
    static constexpr int Release146 = 14600;

    // The tables of a file of the release.
    static QList<ConfigurationSchema::Table> tables(int release);
    // The update ids such a file holds flagged: those below the next release, "12701" left out (it is only
    // applied on a machine with the squeeze limit).
    static QStringList flaggedIds(int release);

    // Writes the plain file; false (with the reason in error) when it exists already or a statement fails, and
    // then no file is left.
    static bool write(QString const &path, int release, QStringList const &rows, QString *error = nullptr);
};
