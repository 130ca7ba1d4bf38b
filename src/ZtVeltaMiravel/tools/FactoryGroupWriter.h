#pragma once

#include <QJsonObject>
#include <QString>

// Writes a factory configuration group from its data file: the model's file (group, languages, settings) and
// the catalogue it names (equipment, recipes, customisations, products, categories, cup types). Everything is
// stored through the configuration's own savers, on a group file that starts with the schema of this version;
// pictures are PNG files named after the data file's picture names. The result is the enciphered group, written
// atomically as the factory copy: the enciphered group file's name with ".factory" appended, which the recovery
// screen lists and the configuration manager's factory restore puts back under the group file's name.
class FactoryGroupWriter
{
public:
    // The factory file's name for a group file base name: the enciphered group file's name "<base>.<enciphered
    // suffix>" with ".factory" appended.
    static QString factoryFileName(QString const &baseName, QString const &encipheredSuffix);

    // Reads the model file and its catalogue; false with the reason when a file cannot be read.
    bool readData(QString const &modelFile, QString *error);
    QString baseName() const;

    // Writes the enciphered group to factoryFile, its plain form beside the work in workFolder; false with the
    // reason when a value is refused, a save fails or the written group does not load.
    [[nodiscard]] bool write(
        QString const &picturesFolder, QString const &workFolder, QString const &factoryFile, QString *error);

private:
    QJsonObject m_model;
    QJsonObject m_catalogue;
};
