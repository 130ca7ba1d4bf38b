#include "evadts/EvadtsReport.h"

#include <QRegularExpression>
#include <QStringList>

EvadtsReport::EvadtsReport() = default;

EvadtsReport::~EvadtsReport() { clear(); }

void EvadtsReport::parseReport(QByteArray const &data)
{
    int const end = data.indexOf('\0');
    QString const text = QString::fromUtf8(end < 0 ? data : data.left(end));
    clear();
    static QRegularExpression const lineEnd(QStringLiteral("\n|\r\n|\r"));
    QStringList const lines = text.split(lineEnd, Qt::KeepEmptyParts);
    for (QString const &line : lines) {
        QStringList const fields = line.split(QLatin1Char(EvadtsBlock::Separator), Qt::KeepEmptyParts);
        QString const identifier = fields.first();
        // The name is the identifier's first two characters, whatever they are: a character outside the BMP
        // counts as one, its two halves are not parted.
        int cut = 0;
        for (int characters = 0; characters < 2 && cut < identifier.size(); ++characters) {
            bool const pair = identifier.at(cut).isHighSurrogate() && cut + 1 < identifier.size()
                && identifier.at(cut + 1).isLowSurrogate();
            cut += pair ? 2 : 1;
        }
        // A negative number is no block number: it would not be written back.
        bool ok = false;
        int number = identifier.mid(cut).toInt(&ok, 10);
        if (!ok || number < 0)
            number = 0;
        m_blocks.append(new EvadtsBlock(identifier.left(cut), number));
        EvadtsBlock *block = m_blocks.last();
        for (int j = 1; j < fields.size(); ++j)
            block->setDataElement(j, fields.at(j));
        m_index.insert(identifier, block);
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
