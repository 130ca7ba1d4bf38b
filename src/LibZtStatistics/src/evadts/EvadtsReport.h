#pragma once

#include "evadts/EvadtsBlock.h"
#include "ztstatistics_export.h"

#include <QByteArray>
#include <QList>
#include <QMultiMap>
#include <QString>

// A parsed EVA-DTS report: its blocks in text order, looked up by their identifier as written.
class ZTSTATISTICS_EXPORT EvadtsReport
{
public:
    EvadtsReport();
    ~EvadtsReport();
    EvadtsReport(EvadtsReport const &) = delete;
    EvadtsReport &operator=(EvadtsReport const &) = delete;

    // Replaces the content with the lines of data, read as far as its first zero byte.
    void parseReport(QByteArray const &data);
    QList<EvadtsBlock *> getBlockList() const { return m_blocks; }
    // The blocks written with this identifier, the last one of the text first.
    QList<EvadtsBlock *> getBlocks(QString const &identifier) const;
    QString toString() const;
    void clear();

private:
    QList<EvadtsBlock *> m_blocks;
    QMultiMap<QString, EvadtsBlock *> m_index;
};
