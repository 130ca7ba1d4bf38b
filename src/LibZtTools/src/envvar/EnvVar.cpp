#include "envvar/EnvVar.h"

#include "envvar/EnvVarStore.h"

#include <QMutexLocker>

#include <stdexcept>

namespace zttools::envvar {

QString typeToString(Type type)
{
    switch (type) {
    case Type::String:
        return QStringLiteral("String");
    case Type::Integer:
        return QStringLiteral("Integer");
    default:
        return QStringLiteral("Boolean");
    }
}

EnvVar::EnvVar(char const *name, char const *description, Category category, Flags flags, Type type)
    : m_name(QString::fromLatin1(name))
    , m_description(QString::fromLatin1(description))
    , m_category(category)
    , m_flags(flags)
    , m_declaredType(type)
{
    EnvVarStore::instance()->addEnvVar(this);
}

EnvVar::~EnvVar()
{
    // The store must not keep a pointer to a destroyed variable.
    EnvVarStore::instance()->removeEnvVar(this);
}

Flags EnvVar::flags() const
{
    QMutexLocker lock(&m_mutex);
    return m_flags;
}

void EnvVar::setFlag(Flag flag, bool on)
{
    {
        QMutexLocker lock(&m_mutex);
        m_flags.setFlag(flag, on);
    }
    emit changed();
}

optional<QString> EnvVar::stringValueOpt(ValueType valueType) const
{
    QMutexLocker lock(&m_mutex);
    auto const it = m_values.constFind(valueType);
    if (it == m_values.cend())
        return {};
    return *it;
}

optional<QString> EnvVar::stringValueOpt() const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_values.constFind(ValueType::Env);
    if (it == m_values.cend())
        it = m_values.constFind(ValueType::Define);
    if (it == m_values.cend())
        return {};
    return *it;
}

bool EnvVar::holdsLineBreakOrNul(QString const &text)
{
    for (QChar const c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return true;
    }
    return false;
}

void EnvVar::setStringValueOpt(ValueType valueType, optional<QString> const &value)
{
    if (value) {
        if (holdsLineBreakOrNul(*value)) {
            QString const message = QStringLiteral("Invalid value for variable %1: carriage return, line feed and NUL "
                                                   "characters are not allowed")
                                        .arg(m_name);
            throw std::invalid_argument(message.toUtf8().toStdString());
        }
        if (!isStringValueValid(*value)) {
            QString const message
                = QStringLiteral("Invalid value ") + *value + QStringLiteral(" for variable ") + m_name;
            throw std::invalid_argument(message.toUtf8().toStdString());
        }
    }
    storeValue(valueType, value);
}

void EnvVar::storeValue(ValueType valueType, optional<QString> const &value)
{
    {
        QMutexLocker lock(&m_mutex);
        if (value)
            m_values.insert(valueType, *value);
        else
            m_values.remove(valueType);
    }
    emit changed();
}

void EnvVar::update(char const *buildText)
{
    // A build text that does not suit the type is kept as it is: the build is trusted.
    if (!buildText || m_name == QLatin1String(buildText))
        storeValue(ValueType::Define, {});
    else
        storeValue(ValueType::Define, QString::fromLatin1(buildText));

    QByteArray const key = m_name.toLatin1();
    if (!qEnvironmentVariableIsSet(key.constData())) {
        setStringValueOpt(ValueType::Env, {});
        return;
    }
    QString value = qEnvironmentVariable(key.constData());
    if (value.isNull())
        value = QStringLiteral("");
    try {
        setStringValueOpt(ValueType::Env, value);
    } catch (std::invalid_argument const &) {
        setStringValueOpt(ValueType::Env, {});
    }
}

QString EnvVar::toString(int nameWidth) const
{
    QString label = QStringLiteral("unset");
    QString value;
    if (auto const env = stringValueOpt(ValueType::Env)) {
        label = QStringLiteral("(set from env)    :");
        value = *env;
    } else if (auto const define = stringValueOpt(ValueType::Define)) {
        label = QStringLiteral("(set from defines):");
        value = *define;
    }
    return m_name.leftJustified(nameWidth, QLatin1Char(' ')) + QLatin1Char(' ') + label + QLatin1Char(' ') + value;
}

} // namespace zttools::envvar
