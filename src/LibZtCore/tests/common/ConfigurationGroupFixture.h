#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Writes a small but complete configuration group at version 1.56.12, with every table of
// ConfigurationSchema, stamped as up to date: the version in "Infos", an empty journal and every update id
// that the upgrade chain can flag. Two configurations (ids 7 and 12) with rows in every per-configuration
// table, and a shared catalogue of every product, step, ingredient and adjustment kind. Numbers and texts
// are unique across the file, so a swapped column or a forgotten configuration filter shows. Pictures are
// Base64 text of the small images of tests/data/configurationgroup, with their SHA-1 beside them.
class ConfigurationGroupFixture
{
public:
    static constexpr int FirstConfigurationId = 7;
    static constexpr int SecondConfigurationId = 12;
    static QList<int> configurationIds() { return { FirstConfigurationId, SecondConfigurationId }; }

    struct Files
    {
        QString plain;
        QString enciphered; // empty unless asked for
        QString factory; // the enciphered file's byte copy, ".factory" appended
    };

    QString label = QStringLiteral("Fixture group");
    QString description = QStringLiteral("Configurations written by the test fixture");
    QString signature = QStringLiteral("ZT-FIXTURE-SIGNATURE");
    QString modelName = QStringLiteral("VeltaMiravel");
    // Size of the shared catalogue; every kind of product is present from 6 products on.
    int products = 6;
    int recipes = 3;
    int categories = 3;
    // Leaves out the milk-steam steps (no specialisation the integrity check counts) and gives the pumps real
    // logical ids, so that Configuration::load accepts the file.
    bool loadable = false;
    // Puts the values that the technician pages show with pickers (settings, positions, item numbers) within the
    // pickers' ranges, so that those pages open unmodified.
    bool pickerRanges = false;
    // Run on the written group before it is stamped: a variant of the fixture, such as other machine equipment.
    QStringList statements;

    // Writes the plain group file; false (with the reason in error) when it exists already or a statement
    // fails, and then no file is left. The first file of each set of settings is written through SQL, later
    // ones in the same process are copies of it.
    bool writePlain(QString const &path, QString *error = nullptr) const;

    // Writes <folder>/<name>.sqlite and, when enciphered is set, <folder>/<name>.<enciphered suffix> under
    // the group-file key and its ".factory" copy. Empty paths when anything failed.
    Files build(QString const &folder, QString const &name, bool enciphered = false, QString *error = nullptr) const;
    // The enciphered group "Cafe" alone in that configurations folder, named by its "init.ini" as the last
    // configuration (id 7), as an application finds it at start; false when anything failed.
    bool stageLastConfiguration(QString const &folder, QString *error = nullptr) const;

    // The lines that the sqlite3 program's ".schema" gives for a file made from the definition, sorted.
    static QStringList definitionSchemaDump();
    // The schema comparison of a file with the definition, one text per difference; "cannot open" when the
    // file cannot be opened.
    static QStringList differencesFromDefinition(QString const &path);

    // The Base64 text and the lower-case SHA-1 of the bytes of a picture of the fixture.
    static QString pictureBase64(int index);
    static QString pictureSha1(int index);
    static int pictureCount();

private:
    // The settings above as one text: the same text writes the same file.
    QString settingsKey() const;
};
