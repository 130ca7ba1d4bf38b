#include "evadts/EvadtsBlock.h"

#include <algorithm>

EvadtsBlock::EvadtsBlock(QString const &name, int number)
    : m_name(name)
    , m_number(number)
{
}

EvadtsBlock::EvadtsBlock(char const *name, int number)
    : EvadtsBlock(QString::fromUtf8(name), number)
{
}

EvadtsBlock::~EvadtsBlock() = default;

EvadtsDataElement *EvadtsBlock::findDataElement(int id) const
{
    for (auto const &element : m_elements) {
        if (element->id() == id)
            return element.get();
    }
    return nullptr;
}

EvadtsDataElement *EvadtsBlock::addDataElement(int id)
{
    auto const position = std::find_if(m_elements.begin(), m_elements.end(),
        [id](std::unique_ptr<EvadtsDataElement> const &element) { return element->id() > id; });
    return m_elements.insert(position, std::make_unique<EvadtsDataElement>(id))->get();
}

bool EvadtsBlock::setDataElement(int id, QString const &value)
{
    EvadtsDataElement *element = findDataElement(id);
    if (!element)
        element = addDataElement(id);
    element->setValue(value);
    return true;
}

QString EvadtsBlock::toString()
{
    if (!m_text.isNull())
        return m_text;
    QString text = m_name;
    if (m_number > 0)
        text += QString::number(m_number);
    text += QLatin1Char(Separator);
    // Each value lands in field number id; a missing element keeps its place as an empty field.
    int position = 1;
    bool first = true;
    for (auto const &element : m_elements) {
        if (!first)
            text += QLatin1Char(Separator);
        first = false;
        for (int gap = position; gap < element->id(); ++gap)
            text += QLatin1Char(Separator);
        text += element->value();
        position = std::max(position, element->id()) + 1;
    }
    m_text = text;
    return m_text;
}
