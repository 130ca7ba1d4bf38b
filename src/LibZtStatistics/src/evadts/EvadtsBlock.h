#pragma once

#include "evadts/EvadtsDataElement.h"
#include "ztstatistics_export.h"

#include <QString>

#include <memory>
#include <vector>

// One EVA-DTS block (segment): a name, an optional number and its data elements in ascending id order.
class ZTSTATISTICS_EXPORT EvadtsBlock
{
public:
    static constexpr char Separator = '*';

    EvadtsBlock(QString const &name, int number);
    EvadtsBlock(char const *name, int number);
    ~EvadtsBlock();
    EvadtsBlock(EvadtsBlock const &) = delete;
    EvadtsBlock &operator=(EvadtsBlock const &) = delete;

    QString name() const { return m_name; }
    int number() const { return m_number; }
    std::vector<std::unique_ptr<EvadtsDataElement>> const &elements() const { return m_elements; }

    EvadtsDataElement *findDataElement(int id) const;
    // Inserts a new element before the first one with a greater id; an element with the same id may exist.
    EvadtsDataElement *addDataElement(int id);
    bool setDataElement(int id, QString const &value);

    // Elements examined by the element lookups of this thread so far: tests bound the work of a read with it.
    static quint64 lookupSteps();

    // Whether the line was rendered; the rendered line is kept and later element changes do not show.
    bool isRendered() const { return !m_text.isNull(); }
    // The line without its line end.
    QString toString();

private:
    QString m_name;
    int m_number;
    std::vector<std::unique_ptr<EvadtsDataElement>> m_elements;
    QString m_text;
};
