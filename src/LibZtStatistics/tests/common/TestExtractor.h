#pragma once

#include "AbstractEvadtsExtr.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

// A concrete extractor: requests answer from a map keyed by the first identifier filter (the second one when
// set), JSON values come from a map of setting modules, each a map of keys (an "array" list of objects with
// "Id" for array indexes).
class TestExtractor : public AbstractEvadtsExtr
{
public:
    using AbstractEvadtsExtr::AbstractEvadtsExtr;

    QString toStringFromRequest() override;
    QString toStringFromJson() override;

    void setRequestAnswers(QMap<int, QString> answers) { m_answers = std::move(answers); }
    void setJsonSettings(QVariantMap settings) { m_settings = std::move(settings); }
    int requestCount() const { return m_requestCount; }

private:
    QMap<int, QString> m_answers;
    QVariantMap m_settings;
    int m_requestCount = 0;
};

// A request extractor answering from the map.
std::unique_ptr<TestExtractor> requestExtractor(QString const &name, QMap<int, QString> answers, int maxLength = 0);
// A constant.
std::unique_ptr<TestExtractor> constantExtractor(QString const &name, QString const &value, int maxLength = 0,
    BaseEvadtsCustomizationSettings::EvadtsCustomizationMode mode = BaseEvadtsCustomizationSettings::Off);
// A method without arguments.
std::unique_ptr<TestExtractor> methodExtractor(QString const &name, QString const &method);
