#pragma once

#include "ztcore_export.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

// Converts between the products' database ids and their selection numbers (0 to 255) through the loaded
// configuration, and writes the products with their selection numbers into a text file on the USB stick.
// A product whose stored number lies outside 0 to 255 has no selection number.
class ZTCORE_EXPORT SelectionNumberAdapter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Throw std::out_of_range when no product carries the number or the id; plain C++ only, the meta-object
    // interface offers the try_ forms.
    static int id(quint8 selectionNumber);
    static quint8 selectionNumber(int id);

    // The file name the export writes in a folder at an instant.
    static QString exportFileName(QString const &folder, QDateTime const &now);

public slots:
    static std::optional<int> try_id(quint8 selectionNumber);
    static std::optional<quint8> try_selectionNumber(int id);
    static void setSelectionNumber(int id, quint8 selectionNumber);
    // Writes the file whole, or nothing; false without a configuration, for a folder outside the USB folder
    // or when the file cannot be written.
    [[nodiscard]] static bool exportFile(QString const &folder);
};
