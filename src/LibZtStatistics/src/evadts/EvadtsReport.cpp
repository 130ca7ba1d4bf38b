#include "evadts/EvadtsReport.h"

EvadtsReport::EvadtsReport() = default;

EvadtsReport::~EvadtsReport() { clear(); }

void EvadtsReport::parseReport(QByteArray const &data)
{
    int const end = data.indexOf('\0');
    QString const text = QString::fromUtf8(end < 0 ? data : data.left(end));
    clear();
    // One pass over the text: a line ends at LF, CR LF or a lone CR, and every line is a block, the empty ones
    // too; its fields are the parts between separators.
    QChar const *const characters = text.constData();
    int const size = text.size();
    int start = 0;
    while (start <= size) {
        int lineEnd = start;
        while (lineEnd < size && characters[lineEnd] != QLatin1Char('\n') && characters[lineEnd] != QLatin1Char('\r'))
            ++lineEnd;
        int field = start;
        while (field < lineEnd && characters[field] != QLatin1Char(EvadtsBlock::Separator))
            ++field;
        QString const identifier = text.mid(start, field - start);
        // The name is the identifier's first two characters, whatever they are: a character outside the BMP
        // counts as one, its two halves are not parted.
        int cut = 0;
        for (int count = 0; count < 2 && cut < identifier.size(); ++count) {
            bool const pair = identifier.at(cut).isHighSurrogate() && cut + 1 < identifier.size()
                && identifier.at(cut + 1).isLowSurrogate();
            cut += pair ? 2 : 1;
        }
        // A negative number is no block number: it would not be written back.
        bool ok = false;
        int number = identifier.midRef(cut).toInt(&ok, 10);
        if (!ok || number < 0)
            number = 0;
        m_blocks.append(new EvadtsBlock(identifier.left(cut), number));
        EvadtsBlock *block = m_blocks.last();
        for (int id = 1; field < lineEnd; ++id) {
            int next = field + 1;
            while (next < lineEnd && characters[next] != QLatin1Char(EvadtsBlock::Separator))
                ++next;
            block->setDataElement(id, text.mid(field + 1, next - field - 1));
            field = next;
        }
        m_index.insert(identifier, block);
        if (lineEnd >= size)
            break;
        bool const crLf = characters[lineEnd] == QLatin1Char('\r') && lineEnd + 1 < size
            && characters[lineEnd + 1] == QLatin1Char('\n');
        start = lineEnd + (crLf ? 2 : 1);
    }
}

QList<EvadtsBlock *> EvadtsReport::getBlocks(QString const &identifier) const { return m_index.values(identifier); }

QString EvadtsReport::toString() const
{
    // The lines as they were read, separated by CR LF, so that the text reads as the same blocks again: the
    // empty line after a last line end gives that line end back, and a line without fields comes back without
    // the separator that would give it an empty one.
    QString text;
    for (int i = 0; i < m_blocks.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        EvadtsBlock *block = m_blocks.at(i);
        if (block->elements().empty())
            text += block->name() + (block->number() > 0 ? QString::number(block->number()) : QString());
        else
            text += block->toString();
    }
    return text;
}

void EvadtsReport::clear()
{
    qDeleteAll(m_blocks);
    m_blocks.clear();
    m_index.clear();
}
