/*
 * Produces the text of one report element from a constant, a method called by name, a request or a
 * setting, the last two being left to derived classes. The constructor used fixes the kind of
 * source, and toString() dispatches on it and cuts the result to length. A method extractor needs
 * its generator set beforehand. The element's place in the report, meaning block name, block
 * number and element number, is parsed from its name on each call.
 */
#include "AbstractEvadtsExtr.h"

#include "LogFormatter.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <array>
#include <limits>

namespace {

// invokeMethod passes at most ten arguments.
constexpr int MaxInvokeArguments = 10;

// Accepts ASCII digits only, unlike QChar::isDigit(), so that blockId() may subtract '0' to get
// the digit's value.
bool isDecimalDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

// A translatable description is kept as bare pointers, so its source and disambiguation must
// outlive the extractor, as string literals do.
AbstractEvadtsExtr::AbstractEvadtsExtr(
    QString const &name, Description const &description, int maxLength, CustomizationMode mode)
    : m_name(name)
    , m_description(description)
    , m_maxLength(maxLength)
    , m_customizationMode(mode)
{
}

AbstractEvadtsExtr::AbstractEvadtsExtr(QString const &name, Type type, QString const &tableName,
    QString const &columnName, EvadtsReq const &request, Description const &description, int maxLength,
    CustomizationMode mode)
    : AbstractEvadtsExtr(name, description, maxLength, mode)
{
    m_type = ExtractorTypeRequest;
    m_request = request;
    m_tableName = tableName;
    m_columnName = columnName;
    // Set directly rather than through init(), which would put the request type back to
    // TypeDefault.
    m_requestType = type;
}

AbstractEvadtsExtr::AbstractEvadtsExtr(QString const &name, ExtractorType type, QString const &value,
    Description const &description, int maxLength, CustomizationMode mode)
    : AbstractEvadtsExtr(name, description, maxLength, mode)
{
    init(name, type, value);
}

AbstractEvadtsExtr::AbstractEvadtsExtr(QString const &name, ExtractorType type, QString const &value, int argument,
    Description const &description, int maxLength, CustomizationMode mode)
    : AbstractEvadtsExtr(name, description, maxLength, mode)
{
    // init() sets the argument kind to 0, so the argument and its kind have to follow it.
    init(name, type, value);
    m_methodArgument = argument;
    m_argumentKind = 1;
}

AbstractEvadtsExtr::AbstractEvadtsExtr(QString const &name, ExtractorType type, _JsonValueDesc const &descriptor,
    Description const &description, int maxLength, CustomizationMode mode)
    : AbstractEvadtsExtr(name, description, maxLength, mode)
{
    // Skips init(), which has room for the module name alone; the key and the default come from
    // the descriptor as well.
    m_type = type;
    m_settingsModuleName = descriptor.moduleName;
    m_settingsKey = descriptor.key;
    m_defaultValue = descriptor.defaultValue;
}

AbstractEvadtsExtr::AbstractEvadtsExtr(QString const &name, ExtractorType type, QString const &value,
    QVector<int> const &arguments, Description const &description, int maxLength, CustomizationMode mode)
    : AbstractEvadtsExtr(name, description, maxLength, mode)
{
    init(name, type, value);
    m_methodArguments = arguments;
    // -1 marks a list of arguments of any length, an empty one included, and sends toString() to
    // toStringFromMethodWithArgs().
    m_argumentKind = -1;
}

AbstractEvadtsExtr::~AbstractEvadtsExtr() = default;

// Stores the value in the one field that belongs to the type. A request does not fit into a single
// text, so that type ends in the error branch; it has a constructor of its own.
void AbstractEvadtsExtr::init(QString name, AbstractEvadtsExtr::ExtractorType type, QString value)
{
    m_argumentKind = 0;
    m_type = type;
    switch (type) {
    case ExtractorTypeMethod:
        m_methodName = value;
        break;
    case ExtractorTypeConstant:
        m_constant = value;
        break;
    case ExtractorTypeJson:
        m_settingsModuleName = value;
        break;
    default:
        // Spelled out: the compiler's signature leaves out the class of the enumeration.
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << "void AbstractEvadtsExtr::init(QString, AbstractEvadtsExtr::ExtractorType, QString)"
            << ": Bad extractor type !";
        break;
    }
    m_name = name;
    m_requestType = TypeDefault;
}

QString AbstractEvadtsExtr::toString()
{
    QString value;
    switch (m_type) {
    case ExtractorTypeRequest:
        value = toStringFromRequest();
        break;
    case ExtractorTypeMethod:
        value = m_argumentKind == -1 ? toStringFromMethodWithArgs() : toStringFromMethod();
        break;
    case ExtractorTypeConstant:
        value = toStringFromConstant();
        break;
    case ExtractorTypeJson:
        value = toStringFromJson();
        break;
    default:
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Invalid extractor type !";
        return QString();
    }
    // A maximum of 0 or less means no limit. The cut applies to the diagnostic texts of the method
    // extractors too: with a maximum of 9, "Undefined method x" becomes "Undefined".
    if (m_maxLength > 0 && value.size() > m_maxLength)
        value.truncate(m_maxLength);
    return value;
}

// Returns false and leaves the result untouched when the generator is unset or already destroyed,
// or when no invokable method matches the name, the arguments and one of the two return types.
bool AbstractEvadtsExtr::invoke(QString *result, QVector<int> const &arguments)
{
    QObject *target = m_generator.data();
    if (!target)
        return false;
    QByteArray const method = m_methodName.toUtf8();
    std::array<QGenericArgument, MaxInvokeArguments> args {};
    // Q_ARG keeps the address of the vector's element, not its value, so the vector must stay
    // unchanged through both calls below. The entries left default end the argument list.
    for (int i = 0; i < arguments.size() && i < MaxInvokeArguments; ++i)
        args[size_t(i)] = Q_ARG(qint32, arguments.at(i));
    QString text;
    // Direct, since a return value cannot come back from a queued call; the method runs on the
    // caller's thread. Qt refuses a mismatched return type before calling, so a method returning a
    // number is not run twice.
    if (QMetaObject::invokeMethod(target, method.constData(), Qt::DirectConnection, Q_RETURN_ARG(QString, text),
            args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8], args[9])) {
        *result = text;
        return true;
    }
    qint32 number = 0;
    if (QMetaObject::invokeMethod(target, method.constData(), Qt::DirectConnection, Q_RETURN_ARG(qint32, number),
            args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8], args[9])) {
        *result = QString::number(number);
        return true;
    }
    return false;
}

QString AbstractEvadtsExtr::toStringFromMethod()
{
    QVector<int> arguments;
    if (m_argumentKind == 1) {
        arguments.append(m_methodArgument);
    } else if (m_argumentKind != 0) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Bad number of arguments !";
        return QStringLiteral("Invalid args count for ") + m_methodName;
    }
    QString result;
    if (invoke(&result, arguments))
        return result;
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": Failed in invokeMethod !";
    // This text becomes the element's value: it is not null, so append() does not put the default
    // in its place.
    return QStringLiteral("Undefined method ") + m_methodName;
}

QString AbstractEvadtsExtr::toStringFromConstant() { return m_constant; }

// More than ten arguments are refused rather than trimmed, and the method is not called. The empty
// text returned is not null, so it is written instead of the default.
QString AbstractEvadtsExtr::toStringFromMethodWithArgs()
{
    if (m_methodArguments.size() > MaxInvokeArguments) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics).noquote()
            << Q_FUNC_INFO
            << QStringLiteral(
                   "Vector args size is larger than the maximum arguments supported by invokeMethod (size: %1)")
                   .arg(m_methodArguments.size());
        return QStringLiteral("");
    }
    QString result;
    if (invoke(&result, m_methodArguments))
        return result;
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": Failed in invokeMethod !";
    return QStringLiteral("Undefined method ") + m_methodName;
}

QString AbstractEvadtsExtr::blockName() const
{
    // Tested for null, not for emptiness: an empty override that is not null gives an empty block
    // name.
    if (!m_blockNameOverride.isNull())
        return m_blockNameOverride;
    for (int i = 0; i < m_name.size(); ++i) {
        if (isDecimalDigit(m_name.at(i)))
            return i == 0 ? QString() : m_name.left(i);
    }
    // A name without digits is its own block name.
    return m_name.isEmpty() ? QString() : m_name;
}

int AbstractEvadtsExtr::blockId() const
{
    // With three characters or fewer, nothing lies between the first one and the last two.
    if (m_name.size() < 4)
        return 0;
    // The digits between the name's first character and its last two, read as one number: none, or more
    // than an int holds, give 0.
    qint64 number = 0;
    // Starts at 1 because a block name has at least one character; further letters are skipped.
    // "PA101" gives 1, "DXS01" gives 0 and "G8501" gives 85. Digits separated by a letter are
    // joined, so "A1B201" gives 12.
    for (int i = 1; i < m_name.size() - 2; ++i) {
        QChar const c = m_name.at(i);
        if (!isDecimalDigit(c))
            continue;
        number = number * 10 + (c.unicode() - '0');
        // Checked after every digit: the number was within int before the step, so ten times it
        // plus nine still fits in 64 bits.
        if (number > std::numeric_limits<int>::max())
            return 0;
    }
    return int(number);
}

// "PA110" gives 10, while a name whose last two characters are not a number, such as "ST", gives
// 0.
int AbstractEvadtsExtr::dataId() const
{
    bool ok = false;
    int const id = m_name.rightRef(2).toInt(&ok, 10);
    return ok ? id : 0;
}

QString AbstractEvadtsExtr::description() const
{
    if (m_description.source)
        return QCoreApplication::translate("Evadts", m_description.source, m_description.disambiguation);
    // A description never set comes back as an empty text, not as null.
    return m_description.plain.isNull() ? QStringLiteral("") : m_description.plain;
}
