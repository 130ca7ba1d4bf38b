/*
 * Answers requests and setting lookups from maps held in memory, so a test decides the values a
 * report will contain, and offers short builders for the common kinds of extractor.
 */
#include "TestExtractor.h"

#include <QVariantList>

QString TestExtractor::toStringFromRequest()
{
    ++m_requestCount;
    // An identifier of 0 counts as set. With filters 3 and 7 the answer under 7 is given, with 3
    // and -1 the one under 3; an identifier missing from the map gives a null string.
    int const id = secondId() >= 0 ? secondId() : firstId();
    return m_answers.value(id);
}

QString TestExtractor::toStringFromJson()
{
    QVariantMap const module = m_settings.value(settingsModuleName()).toMap();
    if (arrayIndex() < 0)
        return module.value(settingsKey(), defaultValue()).toString();
    // arrayIndex() is matched against each object's "Id", not its position in the list. The first
    // match wins, and defaultValue() plays no part here.
    for (QVariant const &item : module.value(QStringLiteral("array")).toList()) {
        QVariantMap const object = item.toMap();
        if (object.value(QStringLiteral("Id")).toInt() == arrayIndex())
            return object.value(settingsKey()).toString();
    }
    return QStringLiteral("");
}

std::unique_ptr<TestExtractor> requestExtractor(QString const &name, QMap<int, QString> answers, int maxLength)
{
    auto extractor = std::make_unique<TestExtractor>(name, AbstractEvadtsExtr::TypeDefault, QStringLiteral("Table"),
        QStringLiteral("Column"), EvadtsReq(), QString(), maxLength, BaseEvadtsCustomizationSettings::Off);
    extractor->setRequestAnswers(std::move(answers));
    return extractor;
}

std::unique_ptr<TestExtractor> constantExtractor(QString const &name, QString const &value, int maxLength,
    BaseEvadtsCustomizationSettings::EvadtsCustomizationMode mode)
{
    return std::make_unique<TestExtractor>(
        name, AbstractEvadtsExtr::ExtractorTypeConstant, value, QString(), maxLength, mode);
}

std::unique_ptr<TestExtractor> methodExtractor(QString const &name, QString const &method)
{
    return std::make_unique<TestExtractor>(
        name, AbstractEvadtsExtr::ExtractorTypeMethod, method, QString(), 0, BaseEvadtsCustomizationSettings::Off);
}
