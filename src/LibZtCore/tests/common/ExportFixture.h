#pragma once

#include "RecipeFixture.h"

#include <QString>
#include <QTemporaryDir>

// A core environment with a configuration, a machine and a file-system utility whose USB stick is a folder
// inside a temporary folder; beside the stick lie a sibling folder whose name continues the stick's, and the
// temporary folder itself, both outside it.
class ExportFixture
{
public:
    ExportFixture();

    bool isReady() const { return m_ready; }
    RecipeFixture &recipes() { return m_recipes; }
    Configuration *configuration() const { return m_recipes.configuration(); }
    // The stick's folder, without a final "/".
    QString stick() const { return m_folder.filePath(QStringLiteral("usb")); }
    // A folder whose name begins with the stick's name.
    QString sibling() const { return m_folder.filePath(QStringLiteral("usb0")); }
    QString outside() const { return m_folder.path(); }
    // The files of a folder whose names match the pattern.
    static QStringList files(QString const &folder, QString const &pattern);
    static QByteArray read(QString const &file);

private:
    RecipeFixture m_recipes;
    QTemporaryDir m_folder;
    bool m_ready = false;
};
