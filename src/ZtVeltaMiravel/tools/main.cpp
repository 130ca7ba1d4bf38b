// Writes one factory configuration group of the family from its data file, for the build:
// ZtFactoryGroup <model data file> <pictures folder> <work folder> <factory file>.
#include "FactoryGroupWriter.h"

#include "ModelNewFenzoSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <model data file> <pictures folder> <work folder> <factory file>\n", argv[0]);
        return 2;
    }
    QString const factoryFile = QFile::decodeName(argv[4]);
    FactoryGroupWriter writer;
    QString error;
    if (!writer.readData(QFile::decodeName(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The program names enciphered groups after its model's group name; the recovery screen lists the copies.
    QString const expected = FactoryGroupWriter::factoryFileName(
        writer.baseName(), QString::fromLatin1(ModelNewFenzoSettings::ConfigurationGroup));
    if (QFileInfo(factoryFile).fileName() != expected) {
        std::fprintf(
            stderr, "the factory file of %s is named %s\n", qPrintable(writer.baseName()), qPrintable(expected));
        return 1;
    }
    if (!writer.write(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), factoryFile, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(writer.baseName()), qPrintable(error));
        return 1;
    }
    return 0;
}
