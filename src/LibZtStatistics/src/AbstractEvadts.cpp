#include "AbstractEvadts.h"

#include "LogFormatter.h"

AbstractEvadts::~AbstractEvadts() = default;

void AbstractEvadts::addExtractor(std::unique_ptr<AbstractEvadtsExtr> extractor)
{
    if (!extractor)
        return;
    QString const name = extractor->name();
    m_extractors[name] = std::move(extractor);
}

AbstractEvadtsExtr *AbstractEvadts::getExtractor(QString const &name) const
{
    auto const found = m_extractors.find(name);
    if (found == m_extractors.end()) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << QStringLiteral(": Extractor with name %1 not found !").arg(name);
        return nullptr;
    }
    return found->second.get();
}
