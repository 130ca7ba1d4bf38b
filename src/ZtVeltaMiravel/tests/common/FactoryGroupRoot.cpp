/*
 * Prepares a root folder so that the program starts in it with a configuration group of the wanted
 * model. It reads every candidate factory group on a scratch copy until one fits, copies that one
 * to the configurations folder, adds two attached machines with their snacks and categories, and
 * writes init.ini last. That file marks a finished root: when it exists, nothing is staged again.
 * Groups are opened under process-wide encryption settings, so a GroupFileMode has to outlive the
 * group opened under it. Failures travel up as false or an empty URL, with the reason in an
 * optional error string.
 */
#include "FactoryGroupRoot.h"

#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/SerializedSetting.h"
#include "database/AbstractDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"
#include "envvar/EnvVars.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "product/BeveragePrice.h"
#include "product/Category.h"
#include "product/Snack.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

namespace EnvVars = zttools::envvar::EnvVars;

namespace {

// Removing this suffix gives the name the group is stored under: "x.sqlite.factory" becomes
// "x.sqlite".
QString const FactorySuffix = QStringLiteral(".factory");
// The one suffix of a group that is not enciphered; GroupFileMode treats any other as enciphered.
QString const PlainSuffix = QStringLiteral("sqlite");

// Returns false in every case, so that a caller can report and leave in one statement; a null
// error just drops the text.
bool failed(QString *error, QString const &text)
{
    if (error)
        *error = text;
    return false;
}

// Enciphered groups switched on under a group file's suffix while it lives, as the program opens that file.
class GroupFileMode
{
public:
    // The initialisers save the global state before the body changes it.
    explicit GroupFileMode(QString const &file)
        : m_wasEnciphered(EnvVars::EncryptedConfig())
        , m_previousSuffix(ConfigurationGroup::EncryptedFileSuffix)
    {
        // Only the part after the last dot counts, so "x.sqlite" is plain, while "x.abc" is
        // enciphered with "abc" as the extension.
        QString const suffix = QFileInfo(file).suffix();
        bool const enciphered = suffix != PlainSuffix;
        EnvVars::EncryptedConfig.set(enciphered);
        if (enciphered)
            ConfigurationGroup::setEncryptedExtension(suffix);
    }
    ~GroupFileMode()
    {
        // Both values are put back whether or not the suffix was changed, and on every way out of
        // the enclosing scope. Nested modes therefore have to end in reverse order, as local
        // variables do.
        EnvVars::EncryptedConfig.set(m_wasEnciphered);
        ConfigurationGroup::setEncryptedExtension(m_previousSuffix);
    }
    // A copy would restore the saved state a second time, at some other moment.
    GroupFileMode(GroupFileMode const &) = delete;
    GroupFileMode &operator=(GroupFileMode const &) = delete;

private:
    bool const m_wasEnciphered;
    QString const m_previousSuffix;
};

// The -1 defaults carry meaning in stage: a group without a subtype is only a fallback, and one
// without configurations is passed over.
struct FactoryGroup
{
    QString modelName;
    int modelSubtype = -1;
    int firstConfigurationId = -1;
};

// The model, its subtype and the first configuration of a factory copy, read on a scratch copy: opening a group may
// upgrade it. An enciphered group opens under its own suffix, with enciphered groups switched on meanwhile.
bool readFactoryGroup(QString const &factoryFile, FactoryGroup *read, QString *error)
{
    // The copy bears the stored name because its suffix decides how the group is opened; under
    // ".factory" it would be taken for an enciphered group. The name must end in the factory
    // suffix, which the filter in stage ensures.
    QString const stored = QFileInfo(factoryFile).fileName().chopped(FactorySuffix.size());
    QTemporaryDir scratch;
    QString const copy = scratch.filePath(stored);
    if (!scratch.isValid() || !QFile::copy(factoryFile, copy))
        return failed(error, QStringLiteral("cannot copy %1 to a scratch folder").arg(factoryFile));
    GroupFileMode const mode(stored);
    // Declared outside the block so that the result survives it. The block destroys the group
    // before the mode is restored and before the scratch folder is deleted.
    bool loaded = false;
    {
        ConfigurationGroup group;
        loaded = group.open(copy, AbstractDatabase::MustExist) && group.load();
        if (loaded) {
            read->modelName = group.modelName();
            ConfigurationGroupDatabase *database = group.database();
            database->loadSerializedSettings(-1);
            // Without this setting, or without the subtype in it, modelSubtype stays -1.
            if (SerializedSetting const *setting = database->serializedSetting(configdb::ConfigurationGroup))
                read->modelSubtype = setting->value(configdb::modelSubtype, -1).toInt();
            QList<int> ids;
            for (Configuration const *configuration : group.configurations())
                ids.append(configuration->id());
            // The lowest id counts as the first configuration, whatever order the group lists them
            // in: 7, 3, 5 gives 3.
            std::sort(ids.begin(), ids.end());
            read->firstConfigurationId = ids.isEmpty() ? -1 : ids.first();
        }
        // Closed on the failure path too, so that the scratch file is no longer in use when its
        // folder is removed.
        group.database()->close();
    }
    return loaded || failed(error, QStringLiteral("cannot open the configuration group of %1").arg(factoryFile));
}

using SlaveNumber = MultiMachines::BaseSlaveMachine::SlaveMachinesNumber;

// The planogram of the attached machines: snacks on the first (selections typed as two digits), drinks on the
// second (typed as 0 and two digits), at coin prices in cents.
struct AttachedSnack
{
    char const *name;
    SlaveNumber slave;
    // Unique only together with the slave number: 10 to 13 occur on both machines.
    int planogramId;
    int price;
    // A bare name; stagedPicture adds the folder and the ".png" extension.
    char const *picture;
};

// The order of the rows sets the selection numbers, counted through both machines: "Chocolate bar"
// gets 101, "Mineral water" 105 and "Iced tea" 108. A row inserted in the middle shifts all those
// after it.
AttachedSnack const AttachedSnacks[] = {
    { "Chocolate bar", MultiMachines::BaseSlaveMachine::FirstSlaveMachine, 10, 120, "snack-chocolatebar" },
    { "Cereal bar", MultiMachines::BaseSlaveMachine::FirstSlaveMachine, 11, 100, "snack-cerealbar" },
    { "Salted crisps", MultiMachines::BaseSlaveMachine::FirstSlaveMachine, 12, 110, "snack-crisps" },
    { "Salted peanuts", MultiMachines::BaseSlaveMachine::FirstSlaveMachine, 13, 90, "snack-peanuts" },
    { "Mineral water", MultiMachines::BaseSlaveMachine::SecondSlaveMachine, 10, 80, "drink-water" },
    { "Sparkling water", MultiMachines::BaseSlaveMachine::SecondSlaveMachine, 11, 80, "drink-sparkling" },
    { "Orange juice", MultiMachines::BaseSlaveMachine::SecondSlaveMachine, 12, 150, "drink-orangejuice" },
    { "Iced tea", MultiMachines::BaseSlaveMachine::SecondSlaveMachine, 13, 130, "drink-icedtea" },
};

// Selection numbers of the snacks, after the catalogue's beverages.
int const FirstSnackSelection = 101;

bool copyWhole(QString const &source, QString const &target, QString *error);

// A factory picture the build renders from its drawing (factory/pictures/), put in the root's res folder, where the
// loader reads image files from.
QUrl stagedPicture(QString const &name, QString *error)
{
    QString const rendered = QStringLiteral(ZT_FACTORY_PICTURES_DIR "/") + name + QStringLiteral(".png");
    // Relies on stage having initialised Path, and on the resource folder path ending in a slash.
    QString const file = Path::instance()->resFolderPath() + QStringLiteral("factory/") + name + QStringLiteral(".png");
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        failed(error, QStringLiteral("cannot make the folder of %1").arg(file));
        return QUrl();
    }
    // A picture already in the root is kept, not refreshed from the build's folder.
    if (!QFileInfo::exists(file) && !copyWhole(rendered, file, error))
        return QUrl();
    // Resolved only now because canonicalFilePath returns an empty string for a file that does not
    // exist. Callers recognise a failure by the empty URL.
    return QUrl::fromLocalFile(QFileInfo(file).canonicalFilePath());
}

Category *newCategory(QString const &title, Category::CategoryType type, QUrl const &picture, QObject *parent)
{
    auto *category = new Category(parent);
    category->setTitle(title);
    category->setImageSource(picture);
    category->setLogoSource(picture);
    category->setCategoryType(type);
    category->setIsDisplayed(true);
    // Three rows by two columns give six places, enough for the four products each attached
    // sub-category receives.
    category->setRows(3);
    category->setColumns(2);
    return category;
}

// The attached machines on: both positions typed as the simulated slaves, the planogram's snacks stored with
// their coin prices, and the snack and food group among the displayed categories with a sub-category per machine.
bool writeAttachedMachines(Configuration *configuration, QString *error)
{
    ConfigurationLoader *loader = configuration->loader();
    int const id = configuration->id();
    MultiMachines::SlaveMachinesSettings *settings = configuration->slaveMachinesSettings();
    // Types and the enabled flag are set on the object first, then stored by one save.
    settings->setSlaveMachineType(
        MultiMachines::BaseSlaveMachine::FirstSlaveMachine, MultiMachines::SlaveMachinesSettings::PirrelRQXX);
    settings->setSlaveMachineType(
        MultiMachines::BaseSlaveMachine::SecondSlaveMachine, MultiMachines::SlaveMachinesSettings::PirrelRQ6XX);
    settings->setEnabled(true);
    if (!loader->saveSlaveMachinesSettings(settings, id))
        return failed(error, QStringLiteral("cannot store the slave machines settings"));

    QUrl const groupPicture = stagedPicture(QStringLiteral("category-snacksanddrinks"), error);
    // Each picture is staged only if the one before it succeeded, so the error text keeps the
    // first failure and testing drinkPicture alone covers all three.
    QUrl const snackPicture = groupPicture.isEmpty() ? QUrl() : stagedPicture(QStringLiteral("category-snacks"), error);
    QUrl const drinkPicture = snackPicture.isEmpty() ? QUrl() : stagedPicture(QStringLiteral("category-drinks"), error);
    if (drinkPicture.isEmpty())
        return false;
    QList<int> snacks;
    QList<int> drinks;
    int selection = FirstSnackSelection;
    for (AttachedSnack const &entry : AttachedSnacks) {
        bool const first = entry.slave == MultiMachines::BaseSlaveMachine::FirstSlaveMachine;
        QUrl const picture = stagedPicture(QString::fromLatin1(entry.picture), error);
        if (picture.isEmpty())
            return false;
        auto *snack = new Snack(QString::fromLatin1(entry.name), picture, picture, configuration);
        // A new snack shows the default picture of the technician's editor, a resource of that editor.
        snack->setImage(picture);
        snack->setDispensingImage(picture);
        snack->setPlanogramId(entry.planogramId);
        snack->setSlaveMachineNumber(entry.slave);
        snack->setSelectionNumber(selection++);
        snack->setIsDisplayed(true);
        snack->setNutritionalImage(QUrl());
        snack->editablePrices()->setOrAddPrice(BeveragePrice::Price::Coin, 0, 0, 0, entry.price, 1, -1);
        // The snack has to be stored before its dbId() is read, since the categories refer to
        // their products by that id.
        if (!loader->saveSnack(snack, id))
            return failed(error, QStringLiteral("cannot store the snack %1").arg(snack->name()));
        (first ? snacks : drinks).append(snack->dbId());
    }

    int rows = 0;
    int columns = 0;
    // The grid size is read along with the categories and handed back unchanged when they are
    // saved.
    QList<Category *> categories = loader->loadDisplayedBeverageCategories(id, configuration, &rows, &columns);
    // The default category is left out of the list that is saved as displayed. Only the pointer is
    // dropped; the object itself is not deleted here.
    categories.erase(std::remove_if(categories.begin(), categories.end(),
                         [](Category const *category) { return category->isDefault(); }),
        categories.end());
    // The positions matter below: 1 receives the snacks and 2 the drinks, while the root at 0 gets
    // no products of its own.
    QList<Category *> const added { newCategory(QStringLiteral("Snacks and drinks"), Category::RootType, groupPicture,
                                        configuration),
        newCategory(QStringLiteral("Snacks"), Category::ColdProductType, snackPicture, configuration),
        newCategory(QStringLiteral("Cold drinks"), Category::ColdProductType, drinkPicture, configuration) };
    // The new categories are stored one by one before the displayed list that includes them is
    // saved.
    for (Category *category : added) {
        if (!loader->saveCategoryInfos(category))
            return failed(error, QStringLiteral("cannot store the category %1").arg(category->title()));
    }
    for (int product : qAsConst(snacks))
        added.at(1)->addProductId(product);
    for (int product : qAsConst(drinks))
        added.at(2)->addProductId(product);
    // Appended at the end, so the categories already displayed keep their order and places.
    categories << added;
    if (!loader->saveDisplayedCategories(id, categories, rows, columns, true))
        return failed(error, QStringLiteral("cannot store the displayed categories"));
    return true;
}

// Adds the attached machines to a configuration of a group file, which every write stores whole (enciphered, in
// one rename, when the group is).
bool addAttachedMachines(QString const &groupFile, int configurationId, QString *error)
{
    // Stays in force until after the block, so every write and the final close happen under the
    // file's own mode.
    GroupFileMode const mode(groupFile);
    QString reason;
    bool added = false;
    {
        ConfigurationGroup group;
        Configuration *configuration = nullptr;
        if (group.open(groupFile, AbstractDatabase::MustExist) && group.load()) {
            for (Configuration *candidate : group.configurations()) {
                if (candidate->id() == configurationId)
                    configuration = candidate;
            }
        }
        // A group that does not open, an id it does not hold and a configuration that fails to
        // load all end here with the same reason.
        if (!configuration || !configuration->load())
            reason = QStringLiteral("cannot load the configuration %1 of %2").arg(configurationId).arg(groupFile);
        else
            added = writeAttachedMachines(configuration, &reason);
        group.close();
        // No event loop runs here to carry out deleteLater, so pending deletions are delivered by
        // hand while the database is still open and the group still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        group.database()->close();
    }
    return added || failed(error, reason);
}

// A byte copy that replaces the target in one rename.
bool copyWhole(QString const &source, QString const &target, QString *error)
{
    QFile in(source);
    // QSaveFile writes to a temporary file and replaces the target only in commit(). On an early
    // return it is discarded, and an existing target keeps its content.
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly))
        return failed(error, QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
    if (!out.open(QIODevice::WriteOnly))
        return failed(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    QByteArray const bytes = in.readAll();
    // The size check catches a short write, and commit() reports errors that appear only when the
    // file is finished.
    if (out.write(bytes) != bytes.size() || !out.commit())
        return failed(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    return true;
}

} // namespace

bool FactoryGroupRoot::stage(QString const &root, QString *error)
{
    // Cleared first, so a failed call never leaves the results of an earlier one. They also stay
    // empty when the root was already staged: the call then returns true with no group file and
    // the id -1.
    m_groupFile.clear();
    m_configurationId = -1;
    // Everything below, including stagedPicture, takes its folders from this shared Path object,
    // so it must be initialised first.
    Path::instance()->init(QDir(root).filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
    // cleanPath drops a trailing slash if there is one, so adding one gives exactly one in either
    // case.
    QString const factoryFolder = QDir::cleanPath(Path::instance()->configurationsFactoryPath()) + QLatin1Char('/');
    QString const configurations = QDir::cleanPath(Path::instance()->configurationsPath()) + QLatin1Char('/');
    QString const initFile = configurations + QStringLiteral("init.ini");
    if (QFileInfo::exists(initFile))
        return true;

    // Sorted by name, so the choice does not depend on the order in which the file system lists
    // the files.
    QStringList const factoryFiles
        = QDir(factoryFolder).entryList({ QStringLiteral("*") + FactorySuffix }, QDir::Files, QDir::Name);
    QStringList models;
    QString chosen;
    FactoryGroup group;
    for (QString const &name : factoryFiles) {
        FactoryGroup read;
        QString reason;
        // An unreadable group does not end the search; its reason is kept for the message given
        // when nothing fits.
        if (!readFactoryGroup(factoryFolder + name, &read, &reason)) {
            models.append(name + QStringLiteral(": ") + reason);
            continue;
        }
        models.append(QStringLiteral("%1: model %2, subtype %3").arg(name, read.modelName).arg(read.modelSubtype));
        if (read.modelName != modelName || read.firstConfigurationId < 0)
            continue;
        // An exact subtype ends the search and replaces any fallback found earlier. With subtype 2
        // wanted, a first file without a subtype is held, then dropped when a later file has 2.
        if (read.modelSubtype == int(modelSubtype)) {
            chosen = name;
            group = read;
            break;
        }
        // Only the first group without a subtype is held as the fallback; a group with a different
        // subtype is never chosen.
        if (read.modelSubtype < 0 && chosen.isEmpty()) {
            chosen = name;
            group = read;
        }
    }
    if (chosen.isEmpty()) {
        return failed(error,
            QStringLiteral("no factory configuration group of the model %1, subtype %2 in %3 (%4)")
                .arg(modelName)
                .arg(int(modelSubtype))
                .arg(factoryFolder,
                    models.isEmpty() ? QStringLiteral("no factory file") : models.join(QStringLiteral("; "))));
    }

    QString const stored = chosen.chopped(FactorySuffix.size());
    if (!QDir().mkpath(configurations))
        return failed(error, QStringLiteral("cannot make %1").arg(configurations));
    // The machines are added to the copy, so the factory file stays as it was. If either step
    // fails, init.ini is not written, and the next call copies the group afresh instead of
    // accepting a half-prepared root.
    if (!copyWhole(factoryFolder + chosen, configurations + stored, error)
        || !addAttachedMachines(configurations + stored, group.firstConfigurationId, error))
        return false;
    // The keys the configuration manager writes when the group and then its configuration are chosen.
    QSettings init(initFile, QSettings::IniFormat);
    // The group is recorded by file name alone, without its folder.
    init.setValue(ConfigurationManager::ConfigurationGroupSetting, stored);
    init.setValue(ConfigurationManager::ConfigurationIdSetting, group.firstConfigurationId);
    // Forces the write now, so that status() can report a failure before the call claims success.
    init.sync();
    if (init.status() != QSettings::NoError)
        return failed(error, QStringLiteral("cannot write %1").arg(initFile));
    m_groupFile = configurations + stored;
    m_configurationId = group.firstConfigurationId;
    return true;
}
