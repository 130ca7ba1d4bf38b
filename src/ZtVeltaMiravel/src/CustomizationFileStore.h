#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class GuiCustomization;

// The customisation file the configuration names, in the customisations folder: the customisation page stores
// the GUI customisation's theme there (the JSON section, "#EndJson", then one name line and one Base64 line per
// picture) and reads it back. Enciphered under the customisation's key when it has one.
class CustomizationFileStore : public QObject
{
    Q_OBJECT

public:
    explicit CustomizationFileStore(QObject *parent = nullptr);

    // Registers the type for the family's pages ("com.zt" 1.0).
    static void registerQmlType();

    // The configuration's customisation file, else the model's default one.
    Q_INVOKABLE QString filePath() const;
    // Writes the customisation's values into the file (pictures of the file kept); false when it cannot be written.
    Q_INVOKABLE bool save(GuiCustomization *customization);
    // Sets the customisation's values from the file; false when it is missing or its JSON section does not parse.
    Q_INVOKABLE bool load(GuiCustomization *customization);

    // The file's text, deciphered under the key; empty when it cannot be read.
    static QByteArray readText(QString const &path, quint64 key);
    // The Base64 data line stored for the picture in the text; empty when none.
    static QByteArray imageData(QByteArray const &text, QString const &name);
};
