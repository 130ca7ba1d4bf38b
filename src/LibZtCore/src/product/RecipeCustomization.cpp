/*
 * Builds the row of choices for one recipe setting and keeps track of the selected one.
 * updateCustomizationChoices() makes the row from the type, step count, icon or slider type and
 * hundred-percent index, and setters such as setStepsCount() and setIconType() call it again.
 * Every rebuild replaces the choice objects and goes back to the default choice. Selecting by
 * index, default or forced index ends in setValue(), which marks the matching choice and sends the
 * signals. Prices are derived from the distance between the chosen step and the hundred-percent
 * step.
 */
#include "product/RecipeCustomization.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "configuration/CoreSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/CostVariationAdapter.h"

#include <QCoreApplication>

#include <cmath>

// With zero steps the row stays empty, so value() gives -1 until a step count is set.
RecipeCustomization::RecipeCustomization(QObject *parent)
    : RecipeCustomization(NoTypeCustomization, QString(), 0, 0, 0, 0, 0, DosageAdjustment, IconStrength, 0, 0, parent)
{
}

RecipeCustomization::RecipeCustomization(CustomizationType type, QString const &name, int stepsCount, int defaultValue,
    int hundredPercentIndex, float costVariation, int lineCostVariation, Parameter parameter, IconType iconType,
    int sliderType, int alternativeColumn, QObject *parent)
    : QObject(parent)
    , m_stepsCount(stepsCount)
    , m_defaultValue(defaultValue)
    , m_hundredPercentIndex(hundredPercentIndex)
    , m_costVariation(costVariation)
    , m_lineCostVariation(lineCostVariation)
    , m_name(name)
    , m_type(type)
    , m_iconType(iconType)
    , m_parameter(parameter)
    , m_sliderType(sliderType)
    , m_alternativeColumn(alternativeColumn)
{
    finishConstruction();
}

// The source must not be null. Its database id is taken over, but its current choice, forced index
// and availability are not: the copy builds choices of its own and starts at the default one.
RecipeCustomization::RecipeCustomization(RecipeCustomization const *other, QObject *parent)
    : QObject(parent)
    , m_dbId(other->m_dbId)
    , m_isEnabled(other->m_isEnabled)
    , m_isAdjustmentRequired(other->m_isAdjustmentRequired)
    , m_stepsCount(other->m_stepsCount)
    , m_defaultValue(other->m_defaultValue)
    , m_hundredPercentIndex(other->m_hundredPercentIndex)
    , m_costVariation(other->m_costVariation)
    , m_lineCostVariation(other->m_lineCostVariation)
    , m_name(other->m_name)
    , m_type(other->m_type)
    , m_iconType(other->m_iconType)
    , m_parameter(other->m_parameter)
    , m_dose(other->m_dose)
    , m_sliderType(other->m_sliderType)
    , m_alternativeColumn(other->m_alternativeColumn)
{
    finishConstruction();
}

RecipeCustomization::~RecipeCustomization() { clearChoices(); }

// Needs all members set, as the choices are built from them; both full constructors therefore call
// it last.
void RecipeCustomization::finishConstruction()
{
    updateCustomizationChoices();
    if (m_defaultValue >= 0 && m_defaultValue < m_choices.count())
        setValue(m_choices.at(m_defaultValue)->value());
    // Without a core environment (before start-up, tools) there is no translator to follow.
    if (gCoreEnv) {
        Translator *translator = gCoreEnv->translator();
        // The translated texts are made on each read, so a language change only has to announce
        // them for bindings to read them again.
        connect(translator, &Translator::languageChanged, this, &RecipeCustomization::translatedNameChanged);
        connect(translator, &Translator::languageChanged, this, &RecipeCustomization::sliderTypesChanged);
        connect(translator, &Translator::languageChanged, this, &RecipeCustomization::sliderDefaultValueChanged);
    }
}

// These names are fixed English and do not follow the language, unlike those of
// iconTypeToString(). A type without a name here gives an empty string.
QString RecipeCustomization::typeToString(CustomizationType type)
{
    switch (type) {
    case CoffeeStrength:
        return QStringLiteral("Coffee strength");
    case InstantPowderStrength:
        return QStringLiteral("Instant powder strength");
    case Milk:
        return QStringLiteral("Milk strength");
    case Sugar:
        return QStringLiteral("Sugar strength");
    case CoffeeWaterQuantity:
        return QStringLiteral("Coffee water quantity");
    case Chocolate:
        return QStringLiteral("Chocolate strength");
    case Soup:
        return QStringLiteral("Soup strength");
    case Tea:
        return QStringLiteral("Tea strength");
    case InstantCoffee:
        return QStringLiteral("Instant Coffee strength");
    case SyrupGeneric:
        return QStringLiteral("Syrup");
    case SyrupChoice:
        return QStringLiteral("Syrup Choice");
    case SyrupVanilla:
        return QStringLiteral("Vanilla Syrup");
    case SyrupCaramel:
        return QStringLiteral("Caramel Syrup");
    case SyrupHazelnut:
        return QStringLiteral("Hazelnut Syrup");
    case CupSize:
        return QStringLiteral("Cup Size");
    case NoCup:
        return QStringLiteral("No Cup Choice");
    case CupType:
        return QStringLiteral("Cup Type");
    case MilkFourSteps:
        return QStringLiteral("Milk strength four steps");
    case NoStirrer:
        return QStringLiteral("Stirrer");
    default:
        return QString();
    }
}

QString RecipeCustomization::iconTypeToString(IconType type)
{
    switch (type) {
    case IconStrength:
        return tr("Strength");
    case IconSugar:
        return tr("Sugar");
    case IconLevel:
        return tr("Level");
    case IconMilk:
        return tr("Milk");
    case IconCoffeeStrength:
        return tr("Coffee Strength");
    }
    return QString();
}

QString RecipeCustomization::translatedName() const
{
    QByteArray const source = m_name.toUtf8();
    // The name itself is the translation key; when no translation is found, it is returned
    // unchanged.
    return QCoreApplication::translate("RecipeCustomization", source.constData(), "$User:Customization");
}

// Returns -1 when nothing is selected. The lowest step of a row can have the value -1 too, so the
// result alone does not tell the two cases apart.
float RecipeCustomization::value() const
{
    if (m_currentChoiceIndex == -1) {
        LogFormatter(LogLevel::Debug).log(Log::Customization)
            << Q_FUNC_INFO << "@TODO: Value not found! RecipeCustomization named: " << m_name
            << " - currentChoiceIndex: " << m_currentChoiceIndex;
        return -1.0f;
    }
    if (m_currentChoiceIndex < 0 || m_currentChoiceIndex >= m_choices.count())
        return -1.0f;
    return m_choices.at(m_currentChoiceIndex)->value();
}

float RecipeCustomization::getValuefromIndex(int index) const
{
    // Callers pass an index within the choices; any other reads as no value.
    if (index < 0 || index >= m_choices.count())
        return -1.0f;
    return m_choices.at(index)->value();
}

QQmlListProperty<CustomizationChoice> RecipeCustomization::customizationChoices()
{
    // Hands QML the live list, not a copy, so customizationChoicesChanged has to follow each
    // rebuild.
    return QQmlListProperty<CustomizationChoice>(this, &m_choices);
}

// Decides whether the editor may change the number of steps. Missing settings count as permission.
// For sugar and chocolate the two machine variants below are excluded even if the setting allows
// it; instant powder depends on its setting alone.
bool RecipeCustomization::isStepsCountSettable() const
{
    CoreSettings const *settings = coreSettings();
    switch (m_type) {
    case InstantPowderStrength:
        return !settings || settings->hasMultipleInstantPowderCustomization();
    case Sugar:
    case Chocolate: {
        bool const multiple = !settings
            || (m_type == Sugar ? settings->hasMultipleSugarCustomization()
                                : settings->hasMultipleChocolateCustomization());
        if (!multiple)
            return false;
        if (gHardwareEnv) {
            HardwareEnvironment::MachineModel const model = gHardwareEnv->machineModel();
            int const subtype = gHardwareEnv->modelSubtype();
            if ((model == HardwareEnvironment::VeltaMiravel && subtype == 6)
                || (model == HardwareEnvironment::NewFenzo && subtype == 12))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

QList<int> RecipeCustomization::stepsCountsAvailable() const
{
    // A fixed count is offered as the only entry, so the list is never empty.
    if (!isStepsCountSettable())
        return { m_stepsCount };
    if (m_type == Sugar)
        return { 4, 6 };
    return { 2, 3 };
}

QStringList RecipeCustomization::sliderTypes() const { return { tr("PAPER/PLASTIC"), tr("SMALL/BIG") }; }

QStringList RecipeCustomization::sliderDefaultValue() const
{
    // Slider types 0 and 1 share the paper and plastic labels; any other type gets small and big.
    if (m_sliderType == 0 || m_sliderType == 1)
        return { tr("PAPER"), tr("PLASTIC") };
    return { tr("SMALL"), tr("BIG") };
}

QVariantList RecipeCustomization::alternativeColumnsModel(int currentCol) const
{
    QVariantList columns;
    // A column of 0 or less has no alternatives. Column 3 gives 1, 2, 4 and 5.
    if (currentCol <= 0)
        return columns;
    for (int column = 1; column <= 5; ++column) {
        if (column != currentCol)
            columns.append(column);
    }
    return columns;
}

int RecipeCustomization::priceModificationForValue(
    core::product::CostVariationAdapter const &adapter, int index, float value) const
{
    // A syrup choice costs the same whichever one is taken; a negative value stands for no charge.
    if (m_type == SyrupChoice)
        return value >= 0 ? adapter.costVariation(*this) : 0;
    if (value == 0.0f)
        return 0;
    // Each step away from the hundred-percent step counts once, with its sign. With a variation of
    // 10 and the hundred-percent step at 2, index 4 adds 20 and index 0 takes off 20. A choice
    // with the value 0 has already returned without a change, whatever its index.
    return adapter.costVariation(*this) * (index - m_hundredPercentIndex);
}

void RecipeCustomization::setName(QString const &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged(m_name);
    emit translatedNameChanged();
    emit dataChanged();
}

void RecipeCustomization::setIsEnabled(bool enabled)
{
    if (m_isEnabled == enabled)
        return;
    m_isEnabled = enabled;
    emit isEnabledChanged(enabled);
    emit dataChanged();
}

void RecipeCustomization::setIsAvailable(bool available)
{
    if (m_isAvailable == available)
        return;
    m_isAvailable = available;
    emit isAvailableChanged(available);
    emit dataChanged();
}

void RecipeCustomization::setCostVariation(float variation)
{
    if (m_costVariation == variation)
        return;
    m_costVariation = variation;
    emit costVariationChanged(variation);
    emit dataChanged();
}

void RecipeCustomization::setLineCostVariation(float variation)
{
    // Lines are whole numbers, so the fraction is cut off before comparing: 1.9 is stored as 1,
    // and a following 1.2 counts as no change.
    int const lines = int(variation);
    if (m_lineCostVariation == lines)
        return;
    m_lineCostVariation = lines;
    emit lineCostVariationChanged(float(lines));
    emit dataChanged();
}

void RecipeCustomization::setDose(int dose)
{
    if (m_dose == dose)
        return;
    m_dose = dose;
    emit dataChanged();
}

void RecipeCustomization::setSliderType(int sliderType)
{
    if (m_sliderType == sliderType)
        return;
    m_sliderType = sliderType;
    emit sliderTypeChanged();
    emit dataChanged();
}

void RecipeCustomization::setAlternativeColumn(int column)
{
    if (m_alternativeColumn == column)
        return;
    m_alternativeColumn = column;
    emit alternativeColumnChanged();
    emit dataChanged();
}

void RecipeCustomization::setParameter(Parameter parameter)
{
    if (m_parameter == parameter)
        return;
    m_parameter = parameter;
    // The rebuild also drops the current selection in favour of the default choice.
    updateCustomizationChoices();
    emit parameterChanged();
    emit dataChanged();
}

void RecipeCustomization::setIconType(IconType iconType)
{
    if (m_iconType == iconType)
        return;
    m_iconType = iconType;
    // The icon paths are stored inside the choices, so a new icon type takes effect only through a
    // rebuild.
    updateCustomizationChoices();
    emit dataChanged();
}

void RecipeCustomization::setHundredPercentIndex(int index)
{
    if (m_hundredPercentIndex == index)
        return;
    m_hundredPercentIndex = index;
    updateCustomizationChoices();
    announceHundredPercentIndex();
}

// Stores and announces the index without rebuilding, for use inside updateCustomizationChoices().
// Calling setHundredPercentIndex() there would start a nested rebuild that fills the list, and the
// outer one would then append its choices to it a second time.
void RecipeCustomization::storeHundredPercentIndex(int index)
{
    if (m_hundredPercentIndex == index)
        return;
    m_hundredPercentIndex = index;
    announceHundredPercentIndex();
}

void RecipeCustomization::announceHundredPercentIndex()
{
    emit hundredPercentIndexChanged(m_hundredPercentIndex);
    // The default value is announced as well although it has not changed, so its listeners refresh
    // together with the index.
    emit defaultValueChanged(m_defaultValue);
    emit dataChanged();
}

void RecipeCustomization::setDefaultValue(int index)
{
    if (m_defaultValue == index)
        return;
    m_defaultValue = index;
    // A new default also becomes the current choice. An index outside the present choices is
    // stored without selecting anything, and the next rebuild tries it again.
    if (index >= 0 && index < m_choices.count())
        setValue(m_choices.at(index)->value());
    emit defaultValueChanged(index);
    emit dataChanged();
}

void RecipeCustomization::setForcedIndex(int index)
{
    if (m_forcedIndex == index)
        return;
    m_forcedIndex = index;
    // Selects the choice like a new default does, but leaves m_defaultValue alone, so a later
    // rebuild returns to the default.
    if (index >= 0 && index < m_choices.count())
        setValue(m_choices.at(index)->value());
    emit forcedIndexChanged();
}

void RecipeCustomization::setStepsCount(int count)
{
    if (m_stepsCount == count)
        return;
    m_stepsCount = count;
    // Both indexes are brought into range before the final rebuild, which selects the default only
    // if it exists. The hundred-percent step must also stay below the last one. Going from 5 steps
    // to 3 with default 4 and hundred-percent index 2 gives default 2 and index 1.
    if (m_defaultValue >= count)
        setDefaultValue(count - 1);
    if (m_hundredPercentIndex >= count - 1)
        setHundredPercentIndex(count - 2);
    updateCustomizationChoices();
    emit stepsCountChanged(count);
    emit dataChanged();
}

void RecipeCustomization::clearChoices()
{
    // The choices are created without a parent, so they have to be released here. Deletion is
    // deferred because bindings may still use them until the change of the list is announced.
    for (CustomizationChoice *choice : std::as_const(m_choices))
        choice->deleteLater();
    m_choices.clear();
}

void RecipeCustomization::updateCustomizationChoices()
{
    clearChoices();
    LogFormatter(LogLevel::Debug).log(Log::Customization)
        << Q_FUNC_INFO << " name:" << m_name << " customizationType:" << int(m_type);
    // Overrides whatever was stored or copied before: these two types require an adjustment after
    // each rebuild.
    if (m_type == CoffeeStrength || m_type == Sugar)
        m_isAdjustmentRequired = true;

    auto add = [this](float value, CustomizationChoice::Position position, QString const &selected,
                   QString const &unselected) {
        m_choices.append(new CustomizationChoice(value, position, selected, unselected));
    };
    // The test for the first step comes first, so a single step counts as First, not Last.
    auto positionOf = [this](int i) {
        if (i == 0)
            return CustomizationChoice::First;
        return i == m_stepsCount - 1 ? CustomizationChoice::Last : CustomizationChoice::Middle;
    };

    CoreSettings const *settings = coreSettings();
    switch (m_type) {
    case CupSize:
    case NoCup:
    case NoStirrer:
        add(0, CustomizationChoice::First, QString(), QString());
        add(1, CustomizationChoice::Last, QString(), QString());
        break;
    case CupType:
        // Slider type 3 gives the values 0 and -1, the other three 0 and 1. A type outside 0 to 3
        // leaves the row empty.
        if (m_sliderType >= 0 && m_sliderType <= 3) {
            add(0, CustomizationChoice::First, QString(), QString());
            add(m_sliderType == 3 ? -1 : 1, CustomizationChoice::Last, QString(), QString());
        }
        break;
    default:
        if (settings && settings->hasHundredPercentIndex()) {
            // Slider mode: the row runs from -1 to +1 through 0 at the hundred-percent step.
            if (m_stepsCount == 3)
                storeHundredPercentIndex(1);
            else if (m_stepsCount < 3)
                storeHundredPercentIndex(0);
            // The steps on either side of the hundred-percent step are spread evenly. Five steps
            // with index 1 give -1, 0, 0.33, 0.67 and 1; with index 2 they give -1, -0.5, 0, 0.5
            // and 1. The ends are set first, so neither division can have a zero divisor.
            int const h = m_hundredPercentIndex;
            for (int i = 0; i < m_stepsCount; ++i) {
                float value = 0;
                if (i == 0)
                    value = -1;
                else if (i == m_stepsCount - 1)
                    value = 1;
                else if (i > h)
                    value = float(i - h) / float(m_stepsCount - h - 1);
                else if (i < h)
                    value = float(i - h) / float(h);
                add(value, positionOf(i), QString(), QString());
            }
        } else {
            QString stem;
            switch (m_iconType) {
            case IconSugar:
                stem = QStringLiteral("qrc:/customSugar");
                break;
            case IconStrength:
                stem = QStringLiteral("qrc:/customStrength");
                break;
            case IconLevel:
                stem = QStringLiteral("qrc:/customLevel");
                break;
            case IconMilk:
                stem = QStringLiteral("qrc:/customMilk");
                break;
            default:
                stem = QStringLiteral("qrc:/customCoffeeStrenght");
                break;
            }
            // Says whether the icon numbers start at 1 or 0. Four sugar steps use customSugar1 to
            // customSugar4, and instant powder starts at 1 up to three steps but at 0 with more.
            bool const fromOne = m_type == Milk || m_type == Sugar || m_type == CoffeeWaterQuantity
                || m_type == Chocolate || m_type == Soup || m_type == Tea
                || (m_type == InstantPowderStrength && m_stepsCount <= 3);
            for (int i = 0; i < m_stepsCount; ++i) {
                QString const icon = stem + QString::number(fromOne ? i + 1 : i);
                // One step alone has no span: its value is 0.
                float const value = m_stepsCount > 1 ? 2.0f * float(i) / float(m_stepsCount - 1) - 1.0f : 0.0f;
                add(value, positionOf(i), icon + QStringLiteral("_on"), icon);
            }
        }
        break;
    }

    // A default that is out of range leaves the new choices unselected. With a single choice, the
    // value 0 finds it as the nearest one; with none, setValue() returns at once.
    if (m_choices.count() >= 2) {
        if (m_defaultValue >= 0 && m_defaultValue < m_choices.count())
            setValue(m_choices.at(m_defaultValue)->value());
    } else {
        setValue(0);
    }
    // Sent after the selection, so that whoever reads the new row finds its choice already marked.
    emit customizationChoicesChanged();
}

// The index must be valid, as it is used unchecked. Other choices are not deselected here;
// setValue() does that in its loop.
void RecipeCustomization::selectChoice(int index, char const *caller)
{
    LogFormatter(LogLevel::Debug).log(Log::Customization)
        << caller << " m_currentChoiceIndex changed from:" << m_currentChoiceIndex << " to:" << index;
    m_currentChoiceIndex = index;
    m_choices.at(index)->setIsSelected(true);
}

// Selects the choice with exactly this value, or else the nearest one no more than 1 away. Both
// signals are sent even if the same choice is selected again, and neither is sent if none is close
// enough.
void RecipeCustomization::setValue(float newValue)
{
    LogFormatter(LogLevel::Debug).log(Log::Customization)
        << Q_FUNC_INFO << " name:" << m_name << " newValue:" << newValue;
    if (m_choices.isEmpty())
        return;
    bool selected = false;
    float smallest = 1.0f;
    for (int i = 0; i < m_choices.count(); ++i) {
        CustomizationChoice *choice = m_choices.at(i);
        LogFormatter(LogLevel::Debug).log(Log::Customization)
            << Q_FUNC_INFO << " m_choices.count():" << m_choices.count() << " m_choices.at(" << i
            << ")->value():" << choice->value();
        float const difference = choice->value() - newValue;
        if (choice->value() == newValue) {
            selectChoice(i, Q_FUNC_INFO);
            selected = true;
        } else {
            choice->setIsSelected(false);
        }
        // The difference keeps its sign, and on a tie the later choice wins. For 0.5 among -1, 0
        // and 1, the choice 0 gives -0.5 and then 1 gives 0.5, so 1 is selected.
        if (std::fabs(difference) <= std::fabs(smallest))
            smallest = difference;
    }
    if (!selected) {
        for (int i = 0; i < m_choices.count(); ++i) {
            // Repeats the very subtraction that produced the smallest difference, which is why an
            // exact floating-point comparison works here.
            if (m_choices.at(i)->value() - newValue == smallest) {
                selectChoice(i, Q_FUNC_INFO);
                selected = true;
            }
        }
    }
    if (selected) {
        emit valueChanged(int(newValue));
        emit currentChoiceIndex(m_currentChoiceIndex);
    }
}

void RecipeCustomization::setCurrentChoiceIndex(int index)
{
    if (index == m_currentChoiceIndex)
        return;
    if (index >= 0 && index < m_choices.count()) {
        // Goes by the choice's value so that the previous choice is unmarked and the signals are
        // sent. An index out of range is only logged, and the selection stays as it was.
        setValue(m_choices.at(index)->value());
        return;
    }
    LogFormatter(LogLevel::Warning).log(Log::Customization)
        << Q_FUNC_INFO
        << qPrintable(QStringLiteral("Index %1 is out of bounds (%2)").arg(index).arg(m_choices.count()));
}
