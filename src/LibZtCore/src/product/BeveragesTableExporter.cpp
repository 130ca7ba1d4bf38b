#include "product/BeveragesTableExporter.h"

BeveragesTableExporter::BeveragesTableExporter(QObject *parent)
    : QObject(parent)
{
}

BeveragesTableExporter::~BeveragesTableExporter() = default;

// Stand-in: the table is written by the products' export.
void BeveragesTableExporter::exportBeveragesToCSV(QString folderPath) { Q_UNUSED(folderPath) }
