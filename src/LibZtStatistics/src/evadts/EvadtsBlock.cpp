#include "evadts/EvadtsBlock.h"

#include <algorithm>

namespace {

thread_local quint64 s_lookupSteps = 0;

} // namespace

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

quint64 EvadtsBlock::lookupSteps() { return s_lookupSteps; }

// The elements are in ascending id order: a lookup halves the range at each step.
EvadtsDataElement *EvadtsBlock::findDataElement(int id) const
{
    auto const position = std::lower_bound(
        m_elements.begin(), m_elements.end(), id, [](std::unique_ptr<EvadtsDataElement> const &element, int wanted) {
            ++s_lookupSteps;
            return element->id() < wanted;
        });
    return position != m_elements.end() && (*position)->id() == id ? position->get() : nullptr;
}

EvadtsDataElement *EvadtsBlock::addDataElement(int id)
{
    auto const position = std::upper_bound(
        m_elements.begin(), m_elements.end(), id, [](int wanted, std::unique_ptr<EvadtsDataElement> const &element) {
            ++s_lookupSteps;
            return wanted < element->id();
        });
    return m_elements.insert(position, std::make_unique<EvadtsDataElement>(id))->get();
}

bool EvadtsBlock::setDataElement(int id, QString const &value)
{
    // Elements set in ascending order, as a read sets them, go straight to the end.
    ++s_lookupSteps;
    EvadtsDataElement *element = nullptr;
    if (m_elements.empty() || m_elements.back()->id() < id) {
        m_elements.push_back(std::make_unique<EvadtsDataElement>(id));
        element = m_elements.back().get();
    } else {
        element = findDataElement(id);
        if (!element)
            element = addDataElement(id);
    }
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
