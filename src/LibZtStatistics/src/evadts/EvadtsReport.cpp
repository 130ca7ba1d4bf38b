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
        // The name is the identifier's first two characters, whatever they are.
        bool ok = false;
        int number = identifier.mid(2).toInt(&ok, 10);
        if (!ok)
            number = 0;
        m_blocks.append(new EvadtsBlock(identifier.left(2), number));
        EvadtsBlock *block = m_blocks.last();
        for (int j = 1; j < fields.size(); ++j)
            block->setDataElement(j, fields.at(j));
        m_index.insert(identifier, block);
    }
}

QList<EvadtsBlock *> EvadtsReport::getBlocks(QString const &identifier) const { return m_index.values(identifier); }

QString EvadtsReport::toString() const
{
    QString text;
    for (EvadtsBlock *block : m_blocks)
        text += block->toString() + QStringLiteral("\r\n");
    return text;
}

void EvadtsReport::clear()
{
    qDeleteAll(m_blocks);
    m_blocks.clear();
    m_index.clear();
}
