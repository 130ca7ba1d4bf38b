/*
 * Renders a row of the input monitor as a value and an indicator image. value() fetches the
 * reading, narrows it to a bit where one is configured, and formats it by input type, leaving
 * two-state inputs to renderGeneric. Rendering also sets the image, so reading the value can emit
 * image signals. checkIfValueChanged renders again and announces a difference from the last
 * announced value.
 */
#include "machine/InputStatus.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/InputsCheck.h"
#include "machine/InputsReferenceTable.h"

#include <QCoreApplication>

namespace {

QString const LedGreen = QStringLiteral("qrc:/Zt/ServiceMenu/images/LedGreen.png");
QString const LedRed = QStringLiteral("qrc:/Zt/ServiceMenu/images/LedRed.png");
QString const DoorOpened = QStringLiteral("qrc:/Zt/ServiceMenu/images/door_Opened.png");
QString const DoorClosed = QStringLiteral("qrc:/Zt/ServiceMenu/images/door_Closed.png");
QString const BrewerIcon = QStringLiteral("qrc:/Zt/ServiceMenu/images/white/iconQ6100small.png");

// Tenths shown with up to six significant digits, trailing zeros dropped.
QString tenthsText(int value, QString const &unit) { return QString::number(value / 10.0, 'g', 6) + unit; }

} // namespace

QMap<InputStatus::InputStatusStates, QString> const InputStatus::inputStatusStatesMap
    = InputStatus::initInputStatusStatesMap();

// The texts are plain English here; isTranslatable tells the page that such a string is to be
// translated.
QMap<InputStatus::InputStatusStates, QString> InputStatus::initInputStatusStatesMap()
{
    return {
        { StatusFull, QStringLiteral("Full") },
        { StatusEmpty, QStringLiteral("Empty") },
        { StatusOpened, QStringLiteral("Opened") },
        { StatusClosed, QStringLiteral("Closed") },
        { StatusFalse, QStringLiteral("False") },
        { StatusTrue, QStringLiteral("True") },
    };
}

InputStatus::InputStatus(QObject *parent)
    : QObject(parent)
{
}

InputStatus::InputStatus(InputsCheck *ownerCheck, int type, int bit, int index, QObject *parent)
    : QObject(parent)
    , m_type(type)
    , m_bit(bit)
    , m_index(index)
    , m_ownerCheck(ownerCheck)
{
    initInputProperties();
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, &InputStatus::updateTranslation,
            Qt::UniqueConnection);
}

QString InputStatus::rowName() const
{
    // The monitor pointer may have been cleared and the index may lie outside its list; the name
    // is then empty.
    if (!m_ownerCheck || m_index < 0 || m_index >= m_ownerCheck->inputCount())
        return QString();
    return m_ownerCheck->inputReference(m_index)->name();
}

void InputStatus::initInputProperties()
{
    QByteArray const name = rowName().toUtf8();
    m_name += QCoreApplication::translate("InputsReferenceTable", name.constData());
    switch (m_type) {
    case InputsCheck::TypeESBoilerMeasuredTemp:
    case InputsCheck::TypeINBoilerMeasuredTemp:
    case InputsCheck::TypeCPUMeasuredTemp:
        // These temperatures highlight the cell when the indicator changes, for example on leaving
        // the green range, and not on each new tenth of a degree.
        m_animationMode = AnimationOnImageSourceChange;
        break;
    default:
        m_animationMode = AnimationOnValueChange;
        break;
    }
    emit nameChanged();
}

void InputStatus::updateTranslation()
{
    QByteArray const name = rowName().toUtf8();
    m_name = QCoreApplication::translate("InputsCheck", name.constData());
    emit nameChanged();
}

bool InputStatus::isTranslatable(QVariant const &value) const { return value.type() == QVariant::String; }

void InputStatus::checkIfValueChanged()
{
    // Refreshes the image as well, even if the text turns out unchanged. m_value starts as the
    // number 0, so a counter whose first reading is 0 announces nothing.
    QVariant const rendered = value();
    if (rendered != m_value) {
        m_value = rendered;
        emit valueChanged();
    }
}

void InputStatus::setImageSource(QUrl const &source)
{
    if (source == m_imageSource)
        return;
    m_imageSource = source;
    // Visibility follows the source, and an empty source hides the image. It is set before
    // imageSourceChanged, so slots on that signal see both up to date.
    setShowImage(!source.isEmpty());
    emit imageSourceChanged(source);
}

void InputStatus::setShowImage(bool show)
{
    if (show == m_showImage)
        return;
    m_showImage = show;
    emit showImageChanged();
}

QVariant InputStatus::updateValueAndImageForGenericBoolInput(
    bool state, QString const &trueText, QString const &trueImage, QString const &falseText, QString const &falseImage)
{
    // The image is set as a side effect; the return value is just the text.
    setImageSource(QUrl(state ? trueImage : falseImage));
    return state ? trueText : falseText;
}

QVariant InputStatus::renderGeneric(int type, int value)
{
    auto const text = [](InputStatusStates state) { return inputStatusStatesMap.value(state); };
    bool const set = value != 0;
    switch (type) {
    case InputsCheck::TypeDripTrayMeasuredLevel:
        return updateValueAndImageForGenericBoolInput(set, text(StatusFull), LedRed, text(StatusEmpty), LedGreen);
    case InputsCheck::TypeGenericFalseTrue:
        // In the generic types the first word of the type name is the text for a set input: here a
        // non-zero reading shows "False" in red, and zero shows "True" in green.
        return updateValueAndImageForGenericBoolInput(set, text(StatusFalse), LedRed, text(StatusTrue), LedGreen);
    case InputsCheck::TypeGenericEmptyFull:
        return updateValueAndImageForGenericBoolInput(set, text(StatusEmpty), LedRed, text(StatusFull), LedGreen);
    case InputsCheck::TypeGenericFullEmpty:
        return updateValueAndImageForGenericBoolInput(set, text(StatusFull), LedGreen, text(StatusEmpty), LedRed);
    case InputsCheck::TypeDOOR:
        return updateValueAndImageForGenericBoolInput(
            set, text(StatusOpened), DoorOpened, text(StatusClosed), DoorClosed);
    default:
        // Types without a case of their own end here, with set as "True" in green.
        return updateValueAndImageForGenericBoolInput(set, text(StatusTrue), LedGreen, text(StatusFalse), LedRed);
    }
}

QVariant InputStatus::value()
{
    // Without a monitor or a valid row the value is invalid and the image stays as it was.
    if (!m_ownerCheck || m_index < 0 || m_index >= m_ownerCheck->inputCount())
        return QVariant();
    int const reading = m_ownerCheck->refTableGetterFunction(m_index);
    bool const bitReading = m_bit >= 0 && m_bit <= 15;
    // Bits 0 to 15 pick one bit, other numbers pass the whole reading on. A reading of 10 gives 1
    // for bit 3 (10 & 8 = 8) and 0 for bit 2 (10 & 4 = 0).
    int const v = bitReading ? ((reading & (1 << m_bit)) > 0 ? 1 : 0) : reading;
    QString const degrees = QString(QChar(0x00B0)) + QLatin1Char('C');
    auto const led = [this](bool green) { setImageSource(QUrl(green ? LedGreen : LedRed)); };

    switch (m_type) {
    case InputsCheck::TypeEncoderTacho:
        setImageSource(QUrl(BrewerIcon));
        return v;
    case InputsCheck::TypeSteamInputLevel:
        if (bitReading) {
            // A single level bit is shown as 0 or 1, green either way; the limits below apply to
            // whole readings.
            led(true);
            return v;
        }
        // 179 is still green and 180 red; above 1023 the number gives way to "--", with the
        // indicator red.
        led(v <= 179);
        if (v > 1023)
            return QStringLiteral("--");
        return v;
    case InputsCheck::TypeSteamBoilerMeasuredTemp:
        // Readings are tenths of a degree: green from 15.0 to 145.0. 1500 shows as 150°C in red,
        // and anything above 2000 as "--".
        led(v >= 150 && v <= 1450);
        if (v > 2000)
            return QStringLiteral("--");
        return tenthsText(v, degrees);
    case InputsCheck::TypeCounterFanFlowSensor:
    case InputsCheck::TypeCounterGrinder1:
    case InputsCheck::TypeCounterGrinder2:
        // Counters are shown raw and leave the image alone.
        return v;
    case InputsCheck::TypeESBoilerMeasuredTemp:
    case InputsCheck::TypeINBoilerMeasuredTemp:
        // Green from 15.0 to 105.0 degrees, both ends included; 1055 shows as 105.5°C in red.
        led(v >= 150 && v <= 1050);
        return tenthsText(v, degrees);
    case InputsCheck::TypeCPUMeasuredTemp:
        led(v >= 300 && v <= 900);
        return tenthsText(v, degrees);
    case InputsCheck::TypeVacuumMeasuredPressure:
        return tenthsText(v, QStringLiteral(" bar"));
    case InputsCheck::TypeVacuumPressureStatus:
        // Status 0 and 2 show red, any other status green.
        led(v != 0 && v != 2);
        return QString::number(v);
    case InputsCheck::TypeVacuumFirstPressurizationStatus:
        led(v != 0);
        return v != 0 ? tr("OK") : tr("NOT OK");
    default:
        return renderGeneric(m_type, v);
    }
}
