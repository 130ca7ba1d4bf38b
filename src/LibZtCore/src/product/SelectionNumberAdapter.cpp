/*
 * Translates between database ids and selection numbers by asking the configuration of the global
 * core environment on each call, so no result is cached here. The throwing lookups are thin
 * wrappers around the try_ forms, which treat an absent environment, configuration or product
 * alike as no result. The export walks the same configuration, gets each number through
 * try_selectionNumber, and puts the target file in place only at the final commit.
 */
#include "product/SelectionNumberAdapter.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "filesystemutility/FileSystemUtility.h"
#include "machine/LocalClock.h"
#include "product/Product.h"

#include <QSaveFile>
#include <QTextStream>

#include <stdexcept>

namespace {

// Null before the core environment exists as well as when it holds no configuration, so callers
// test the result before use.
Configuration *loadedConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

std::optional<quint8> storedSelectionNumber(Product const *product)
{
    // The range is tested before the cast because quint8 wraps: 256 would turn into 0 and -1 into
    // 255, both looking like real selection numbers.
    int const number = product->selectionNumber();
    if (number < 0 || number > 255)
        return std::nullopt;
    return quint8(number);
}

} // namespace

int SelectionNumberAdapter::id(quint8 selectionNumber)
{
    std::optional<int> const found = try_id(selectionNumber);
    if (!found)
        throw std::out_of_range("undefined selectionNumber");
    return *found;
}

quint8 SelectionNumberAdapter::selectionNumber(int id)
{
    std::optional<quint8> const found = try_selectionNumber(id);
    if (!found)
        throw std::out_of_range("undefined id");
    return *found;
}

std::optional<int> SelectionNumberAdapter::try_id(quint8 selectionNumber)
{
    Configuration const *configuration = loadedConfiguration();
    Product const *product = configuration ? configuration->productFromSelectionNumber(selectionNumber) : nullptr;
    if (!product)
        return std::nullopt;
    return product->dbId();
}

std::optional<quint8> SelectionNumberAdapter::try_selectionNumber(int id)
{
    Configuration const *configuration = loadedConfiguration();
    Product const *product = configuration ? configuration->productFromDbId(id) : nullptr;
    if (!product)
        return std::nullopt;
    return storedSelectionNumber(product);
}

void SelectionNumberAdapter::setSelectionNumber(int id, quint8 selectionNumber)
{
    // An unknown id or an absent configuration changes nothing, and the caller is not told.
    Configuration const *configuration = loadedConfiguration();
    if (Product *product = configuration ? configuration->productFromDbId(id) : nullptr)
        product->setSelectionNumber(selectionNumber);
}

QString SelectionNumberAdapter::exportFileName(QString const &folder, QDateTime const &now)
{
    // The slash is added only if the folder lacks one, and the scheme is removed last from the
    // whole path. The time goes down to seconds, so two exports to one folder within the same
    // second share a name and the later one replaces the earlier.
    QString name = folder;
    if (!name.endsWith(QLatin1Char('/')))
        name += QLatin1Char('/');
    name += QStringLiteral("beverage_selection_number") + now.toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss"))
        + QStringLiteral(".txt");
    return name.remove(QStringLiteral("file://"));
}

bool SelectionNumberAdapter::exportFile(QString const &folder)
{
    Configuration const *configuration = loadedConfiguration();
    if (!configuration)
        return false;
    // gCoreEnv needs no test of its own: a configuration was found, and that is possible only with
    // an environment.
    FileSystemUtility const *fileSystem = gCoreEnv->fileSystemUtility();
    // The folder test needs a plain path. The scheme is removed just as in exportFileName, so the
    // folder tested is the folder written to.
    QString const localFolder = QString(folder).remove(QStringLiteral("file://"));
    if (!fileSystem
        || !FileSystemUtility::isInFolder(localFolder, fileSystem->folderPath(FileSystemUtility::USBFolder))) {
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": the folder is not in the USB folder:" << folder;
        return false;
    }

    // QSaveFile writes to a temporary file, so a return before the commit leaves an existing
    // target untouched.
    QSaveFile file(exportFileName(folder, LocalClock::now()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": cannot write" << file.fileName() << file.errorString();
        return false;
    }
    QTextStream stream(&file);
    // Without this the stream would use the codec of the system locale, which may lack characters
    // of the translated names.
    stream.setCodec("UTF-8");
    for (Product const *product : configuration->products()) {
        if (!product)
            continue;
        // A product without a selection number still gets its line, with the name and the two
        // spaces alone.
        stream << product->translatedName() << "  ";
        if (std::optional<quint8> const number = try_selectionNumber(product->dbId()))
            stream << int(*number);
        stream << '\n';
    }
    // The stream buffers its text, so it must be flushed before the commit or the end of the list
    // would be missing. A stream error skips the commit altogether.
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit()) {
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": cannot write" << file.fileName() << file.errorString();
        return false;
    }
    return true;
}
