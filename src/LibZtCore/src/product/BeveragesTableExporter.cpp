/*
 * Builds a semicolon-separated table of beverages and their recipe settings and writes it to one
 * file in two sections. exportBeveragesToCSV() checks the target folder, splits and sorts the
 * beverages, then calls writeListBeveragetoCSV() twice: the first call creates the file, the
 * second appends to it. From there control descends from beverage to recipe to step to ingredient,
 * and each level writes its rows straight into the same text stream. Table rows lay out six
 * columns: beverage, recipe, step or recipe-level label, setting, value and unit. A new row has to
 * keep its value in the fifth column and its unit in the sixth to stay aligned.
 */
#include "product/BeveragesTableExporter.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "filesystemutility/FileSystemUtility.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "recipes/AbstractPowderIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/TeapreparationStep.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace {

// A quoted label cell. Inner quotes are doubled, and a leading formula character is defused with an
// apostrophe, so that a spreadsheet reads the cell as the text it is.
QString label(QString const &text)
{
    QString cell = text;
    // Doubling comes before the outer quotes are added, otherwise those would be doubled too. For
    // example, =a"b first becomes =a""b, then gains the apostrophe, and ends as "'=a""b".
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    if (!cell.isEmpty() && QStringLiteral("=+-@").contains(cell.at(0)))
        cell.prepend(QLatin1Char('\''));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

// Formats through QTextStream's default notation, which has up to six significant digits, no
// trailing zeros and a point as decimal separator: 2.5f gives 2.5 and 3.0f gives 3.
QString real(float value)
{
    QString text;
    QTextStream(&text) << value;
    return text;
}

QString boolean(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// One row of a step's settings: three empty cells, the label, the value and the unit when there is one.
QString settingRow(QString const &name, QString const &value, QString const &unit = QString())
{
    // Only the name is quoted and escaped here; value and unit go in as they are, so callers must
    // pass text without semicolons, quotes or line breaks. "Mix time", 1.5 and s give ;;;"Mix
    // time";1.5;s, and a null unit ends the row after the value.
    QString row = QStringLiteral(";;;") + label(name) + QLatin1Char(';') + value;
    if (!unit.isNull())
        row += QLatin1Char(';') + unit;
    return row;
}

// The result can be null, so both callers test it before reading a setting.
HardwareSettings const *settings() { return hardwareSettings(); }

void writeInstantRows(QTextStream &stream, InstantPreparationStep const *step)
{
    HardwareSettings const *hardware = settings();
    // The flag changes only the unit of the mixer delay. A stored 25 is written as 2.5 in both
    // cases, once as ml and once as s; without hardware settings the unit is s.
    bool const sirko = hardware && hardware->hasActuatorBoardVeltaMiravelSirko();
    stream << settingRow(QStringLiteral("Mixer delay"), real(step->mixerDelay() / 10.0f),
        sirko ? QStringLiteral("ml") : QStringLiteral("s"))
           << '\n';
    stream << settingRow(QStringLiteral("Absolute mix time"), boolean(step->mixerAbsoluteMixTime())) << '\n';
    stream << settingRow(QStringLiteral("Mix time"), real(step->mixerTime() / 10.0f), QStringLiteral("s")) << '\n';
    stream << settingRow(QStringLiteral("Mixer speed"), InstantPreparationStep::mixerSpeedToString(step->mixerSpeed()))
           << '\n';
    // Without a core environment or machine the water queue row is still written; only a machine
    // that reports this particular boiler combination drops it.
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine || !machine->isTamberWithEsAndInstantBoiler())
        stream << settingRow(QStringLiteral("Water queue"), QString::number(step->waterQueue()), QStringLiteral("ml"))
               << '\n';
    // The written speed has a floor of 1, so a stored 0 appears as 1 while 4 stays 4.
    stream << settingRow(QStringLiteral("Water speed"), QString::number(qMax(1, step->water()->speed()))) << '\n';
}

void writeEspressoRows(QTextStream &stream, EspressoPreparationStep const *step)
{
    stream << settingRow(QStringLiteral("Squeeze enabled"), boolean(step->squeezeEnabled())) << '\n';
    stream << settingRow(
        QStringLiteral("Squeeze down force"), QString::number(step->squeezePwmDown()), QStringLiteral("%"))
           << '\n';
    stream << settingRow(
        QStringLiteral("Squeeze rest force"), QString::number(step->squeezePwmRest()), QStringLiteral("%"))
           << '\n';
    stream << settingRow(
        QStringLiteral("Pre infusion dose"), QString::number(step->preInfusionDose()), QStringLiteral("ml"))
           << '\n';
    stream << settingRow(
        QStringLiteral("Pre infusion time"), real(step->preInfusionTime() / 10.0f), QStringLiteral("s"))
           << '\n';
    // Kept in a variable because it serves twice: as the text of this row and as a condition for
    // the rows further down.
    int const profile = step->currentProfile();
    stream << settingRow(QStringLiteral("Current profile"), step->currentToStringWithEsOrFb(profile)) << '\n';

    HardwareSettings const *hardware = settings();
    // The remaining rows need all three conditions: FB support, a current mode above 2 and profile
    // 0. Mode 3 with profile 0 continues, while mode 2, or mode 3 with profile 1, ends the step's
    // settings here. Missing hardware settings count as no support.
    if (!hardware || !hardware->hasFBSupport() || hardware->espressoCurrentMode <= 2 || profile != 0)
        return;
    stream << settingRow(
        QStringLiteral("Squeeze start"), QString::number(step->squeezeStartPercent()), QStringLiteral("%"))
           << '\n';
    stream << settingRow(QStringLiteral("K conversion factor"), real(step->kPressure() / 10.0f)) << '\n';
    stream << settingRow(QStringLiteral("Valve open duty"), QString::number(step->kPressureDuty()), QStringLiteral("%"))
           << '\n';
    // This period is divided by 100, unlike the pre infusion time above, which is divided by 10: a
    // stored 150 is written as 1.5 s here but would be 15 s there.
    stream << settingRow(
        QStringLiteral("Valve open period"), real(step->kPressurePeriod() / 100.0f), QStringLiteral("s"))
           << '\n';
    stream << settingRow(QStringLiteral("Limit tacho value"), real(float(step->limitTachoValue()))) << '\n';
    stream << settingRow(
        QStringLiteral("Low pressure dose"), QString::number(step->lowPressureDose()), QStringLiteral("ml"))
           << '\n';
}

void writeIngredientRows(QTextStream &stream, AbstractPreparationStep const *step)
{
    // These two flags decide how much is written per powder: espresso steps get the powder speed
    // alone, instant steps get the speed and the cycle settings, and other steps get just the dose
    // row.
    bool const instantStep = step->type() == AbstractPreparationStep::InstantPreparation;
    bool const powderStep = instantStep || step->type() == AbstractPreparationStep::EspressoPreparation;
    for (AbstractIngredient const *ingredient : step->ingredients()) {
        if (!ingredient)
            continue;
        stream << settingRow(
            ingredient->name() + QStringLiteral(" ingredient"), real(ingredient->dose() / 10.0f), QStringLiteral("gr"))
               << '\n';
        // The cast yields null for an ingredient that is not a powder. Such an ingredient keeps
        // the dose row written above and gets no powder rows.
        auto const *powder = qobject_cast<AbstractPowderIngredient const *>(ingredient);
        if (!powder || ingredient->type() != AbstractIngredient::InstantPowder || !powderStep)
            continue;
        stream << settingRow(
            QStringLiteral("  Powder speed"), real(powder->powderSpeed() / 10.0f), QStringLiteral("g/s"))
               << '\n';
        if (!instantStep)
            continue;
        // A decaf cycle leaves out delay and steps, but its cycle row still follows, so the table
        // shows which cycle applies.
        if (powder->powderCycle() != AbstractPowderIngredient::CycleDecaf) {
            stream << settingRow(
                QStringLiteral("  Powder delay"), real(powder->powderDelay() / 100.0f), QStringLiteral("s"))
                   << '\n';
            stream << settingRow(QStringLiteral("  Powder steps"), QString::number(powder->powderSteps())) << '\n';
        }
        stream << settingRow(
            QStringLiteral("  Powder cycle"), AbstractPowderIngredient::powderCycleToString(powder->powderCycle()))
               << '\n';
    }
}

void writeStep(QTextStream &stream, AbstractPreparationStep const *step)
{
    // The step's first row carries its name in the third column and the water dose in the setting,
    // value and unit columns, so the rows from settingRow() line up below it.
    stream << QStringLiteral(";;") << label(step->description() + QStringLiteral(" step")) << ';'
           << label(QStringLiteral("Water dose")) << ';' << step->water()->dose() << ';'
           << AbstractPreparationStep::doseUnityToString(step->doseUnity()) << '\n';
    // A syrup step consists of the water dose row alone: neither the initial delay nor its
    // ingredients are written.
    if (step->type() == AbstractPreparationStep::SyrupPreparation)
        return;
    stream << settingRow(
        QStringLiteral("Initial delay"), QString::number(step->initialDelay() / 100), QStringLiteral("s"))
           << '\n';
    // The type picks the branch and the cast confirms the class. If the two disagree, the specific
    // rows are skipped, while the ingredient rows after the switch are still written.
    switch (step->type()) {
    case AbstractPreparationStep::InstantPreparation:
        if (auto const *instant = qobject_cast<InstantPreparationStep const *>(step))
            writeInstantRows(stream, instant);
        break;
    case AbstractPreparationStep::TeaBrewerPreparation:
        if (auto const *tea = qobject_cast<TeapreparationStep const *>(step))
            stream << settingRow(
                QStringLiteral(" Infusion Time "), real(tea->infusionTime() / 10.0f), QStringLiteral("s"))
                   << '\n';
        break;
    case AbstractPreparationStep::EspressoPreparation:
        if (auto const *espresso = qobject_cast<EspressoPreparationStep const *>(step))
            writeEspressoRows(stream, espresso);
        break;
    default:
        break;
    }
    writeIngredientRows(stream, step);
}

void writeBeverage(QTextStream &stream, Beverage const *beverage)
{
    // The row stays open after this cell; the first recipe with steps continues it on the same
    // line. Later rows start with a semicolon and so leave the beverage column empty.
    stream << label(beverage->name() + QStringLiteral(" beverage"));
    QList<Recipe *> recipes;
    if (beverage->recipe())
        recipes.append(beverage->recipe());
    std::sort(recipes.begin(), recipes.end(), recipeNameLessThan);
    bool rowEnded = false;
    for (Recipe const *recipe : qAsConst(recipes)) {
        QList<AbstractPreparationStep *> const steps = recipe->preparationStepsConst();
        // A recipe without steps writes nothing, not even its name, and leaves rowEnded untouched.
        if (steps.isEmpty())
            continue;
        // The label sits in the third column, and the doubled semicolon skips the setting column
        // so that the value lands in the fifth. A drip time of 250 is written as 2.5 s.
        stream << ';' << label(recipe->name() + QStringLiteral(" recipe")) << ';'
               << label(QStringLiteral("Dripping time")) << ";;" << real(recipe->dripTimeCS() / 100.0f) << ";s\n";
        rowEnded = true;
        if (!recipe->containsEspressoStep())
            stream << QStringLiteral(";;") << label(QStringLiteral("Beverage volume")) << ";;"
                   << real(float(recipe->volume())) << ";ml\n";
        for (AbstractPreparationStep const *step : steps) {
            if (step)
                writeStep(stream, step);
        }
    }
    // A beverage without steps ends its row, so that the next one starts its own.
    if (!rowEnded)
        stream << '\n';
}

} // namespace

// Compares UTF-16 code units, not by locale or ignoring case, so "Zebra" sorts before "apple".
// Both pointers must be non-null; exportBeveragesToCSV() filters out nulls before it sorts.
bool beverageNameOrder(Beverage const *left, Beverage const *right) { return left->name() < right->name(); }

bool recipeNameLessThan(Recipe const *left, Recipe const *right) { return left->name() < right->name(); }

BeveragesTableExporter::BeveragesTableExporter(QObject *parent)
    : QObject(parent)
{
}

BeveragesTableExporter::~BeveragesTableExporter() = default;

QString BeveragesTableExporter::exportFileName(QString const &folderPath, QString const &label, QDateTime const &now)
{
    QString safeLabel = label;
    // Replaces characters one for one, so the length stays the same: "Bar/1" becomes "Bar_1". Only
    // the label is treated; the folder path is used as given.
    for (QChar &character : safeLabel) {
        if (character == QLatin1Char('/') || character == QLatin1Char('\\')
            || character.category() == QChar::Other_Control)
            character = QLatin1Char('_');
    }
    return folderPath + QStringLiteral("/BeverageDoses-") + safeLabel + QLatin1Char('-')
        + now.toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss")) + QStringLiteral(".csv");
}

bool BeveragesTableExporter::exportBeveragesToCSV(QString folderPath)
{
    FileSystemUtility const *fileSystem = gCoreEnv ? gCoreEnv->fileSystemUtility() : nullptr;
    // The null test has to come first, because the folder lookup uses fileSystem. A non-null
    // fileSystem also proves that gCoreEnv is set, which the last condition relies on.
    if (!fileSystem || !FileSystemUtility::isInFolder(folderPath, fileSystem->folderPath(FileSystemUtility::USBFolder))
        || !gCoreEnv->hasConfiguration())
        return false;
    Configuration const *configuration = gCoreEnv->configuration();

    QList<Beverage *> displayed;
    QList<Beverage *> others;
    for (Beverage *beverage : configuration->availableBeverageList()) {
        // Null entries are dropped here, which the sort functions depend on, as they dereference
        // both arguments.
        if (beverage)
            (beverage->isDisplayed() ? displayed : others).append(beverage);
    }
    std::sort(displayed.begin(), displayed.end(), beverageNameOrder);
    std::sort(others.begin(), others.end(), beverageNameOrder);

    // The name is built once and used for both sections. It contains the current second, so
    // building it again for the second call could produce another file.
    QString const fileName = exportFileName(folderPath, configuration->label(), LocalClock::now());
    // The order matters: the first call empties the file and the second appends. If the first
    // fails, && keeps the second from running.
    return writeListBeveragetoCSV(fileName, true, displayed) && writeListBeveragetoCSV(fileName, false, others);
}

bool BeveragesTableExporter::writeListBeveragetoCSV(
    QString const &fileName, bool first, QList<Beverage *> const &beverages)
{
    QFile file(fileName);
    QIODevice::OpenMode const mode = QIODevice::Text | (first ? QIODevice::WriteOnly : QIODevice::Append);
    if (!file.open(mode))
        return false;
    QTextStream stream(&file);
    // Set before the first output, so that the headings and beverage names are all encoded the
    // same way.
    stream.setCodec("UTF-8");
    if (first)
        stream << label(QStringLiteral("Displayed Beverages")) << '\n';
    else
        stream << '\n' << label(QStringLiteral("Available Beverages")) << '\n';
    for (Beverage const *beverage : beverages) {
        if (beverage)
            writeBeverage(stream, beverage);
    }
    // Text passes through two buffers, the stream's and the file's. Both are flushed before the
    // errors are read, since a full or removed stick may only show up when the data is really
    // written.
    stream.flush();
    bool const written = stream.status() == QTextStream::Ok && file.flush() && file.error() == QFile::NoError;
    file.close();
    // The result before closing is kept in written because closing can change the file's error
    // state; the error is then read again to catch a failure of the close itself.
    return written && file.error() == QFile::NoError;
}
