#pragma once

#include "AbstractEvadtsExtr.h"
#include "ztstatistics_export.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>

// The base of the EVA-DTS reports: the extractors of the data elements, looked up by element name.
class ZTSTATISTICS_EXPORT AbstractEvadts : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~AbstractEvadts() override;

    // Replaces an extractor of the same name.
    void addExtractor(std::unique_ptr<AbstractEvadtsExtr> extractor);
    // Null, after a log line, when no extractor has the name.
    AbstractEvadtsExtr *getExtractor(QString const &name) const;

private:
    std::map<QString, std::unique_ptr<AbstractEvadtsExtr>> m_extractors;
};
