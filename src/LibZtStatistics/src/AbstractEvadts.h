#pragma once

#include "AbstractEvadtsExtr.h"
#include "evadts/EvadtsBlock.h"
#include "evadts/EvadtsReport.h"
#include "ztstatistics_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>

// The base of the EVA-DTS report generator: keeps the blocks of the report being generated and renders them,
// frames the data with the transmission and transaction-set header and trailer, computes the G85 CRC and the
// SE segment count, and serialises its users through a non-blocking owner lock. The derived generator supplies
// the data walk. The report's bytes are its text as Latin-1, characters it cannot carry written as "?".
class ZTSTATISTICS_EXPORT AbstractEvadts : public QObject
{
    Q_OBJECT

public:
    explicit AbstractEvadts(QObject *parent = nullptr);
    ~AbstractEvadts() override;

    virtual QList<AbstractEvadtsExtr *> allExtractors();

public slots:
    // A chunk size of 0 runs the whole walk now, on the caller's thread; otherwise only the owner may start
    // it, and it runs in chunks on the generator's thread.
    virtual bool generate(QObject *pOwner, int asyncGenerationBlockSize);
    virtual bool generate(QObject *pOwner) = 0;
    virtual void generateTelemetryHeader();
    virtual void generateTrailer();

protected slots:
    virtual void onTransmitAuditReportDone(QDateTime dateTime, QString terminalId) = 0;

public:
    virtual QVector<AbstractEvadtsExtr *> headerExtractors() = 0;
    virtual QVector<AbstractEvadtsExtr *> trailerExtractors() = 0;
    virtual bool isExtractorEnabled(AbstractEvadtsExtr const *extractor);
    virtual void handleReceivedReport() = 0;
    // Renders the blocks not rendered yet and returns the whole text.
    virtual QString toString();

    bool setBlock(char const *name, int number = 0);
    bool setBlock(QString const &name, int number = 0);
    EvadtsBlock *addBlock(char const *name, int number);
    EvadtsBlock *addBlock(QString const &name, int number);
    void closeBlock();
    bool setDataElement(int id, QString value);
    bool setDataElement(int id, int value);
    // Writes one element, into the current block when it has this name and number, else into a new block.
    void append(QString const &value, QString const &blockName, int blockNumber, int elementId, QString defaultValue);
    void clear();

    // Null, after an Error line, when no extractor has the name.
    AbstractEvadtsExtr *getExtractor(QString name);
    void setupExtractors(QObject *source);

    int cStringLength();
    int generatedBlocksCount();
    // Characters written into the text and its safe copy since construction, a copy of a shared buffer
    // included.
    qint64 copiedCharacters() const { return m_copiedCharacters.load(std::memory_order_relaxed); }
    void lockSafeString();
    void unlockSafeString();
    // Under lockSafeString: the text as last rendered.
    QString const &safeString() const { return m_safeString; }
    // The report's bytes: the text as Latin-1.
    QByteArray toBytes();
    // Writes the report whole or not at all; the previous file stays when it fails.
    [[nodiscard]] bool writeToFile(QString const &path);

    QVector<EvadtsBlock *> const &blocks() const { return m_blocks; }
    EvadtsBlock *currentBlock() const { return m_currentBlock; }
    EvadtsReport const &receivedReport() const { return m_receivedReport; }
    int listNumber() const { return m_listNumber; }
    QObject *owner() const { return m_owner.load(); }

    // CRC-16/ARC.
    static quint16 computeCrc16(char const *data, unsigned int length);
    // The length of the first line of a zero-terminated buffer with its CR LF, 0 without CR LF.
    static int firstEvadtsBlockLengthInBuffer(char const *buffer);

    static QString eventNameFromId(QString const &id);
    static QString eventActivityString(QString const &activity);
    static bool dumpEvadtsBlockEvent(QString const &line);
    static bool dumpEvadtsBlock(char const *data, int length);
    static bool dumpEvadtsBuffer(char const *buffer, int length);

public slots:
    void appendBlock(EvadtsBlock *block);
    bool lock(QObject *pOwner);
    bool unlock(QObject *pOwner);
    bool checkIsOwner(QObject *pOwner);
    QString communicationId();
    const QString checksum();

protected slots:
    void resetReceiveBuffer(int listNumber);
    void appendToReceiveBuffer(QByteArray bytes);
    void parseReceiveBuffer();

signals:
    void generationProgressChanged(bool terminated, int filesize);
    void evadtsExportFinished(bool success);

protected:
    void setCommunicationId(QString const &id) { m_communicationId = id; }
    bool isChunkedGeneration() const { return m_chunkedGeneration; }
    // Ends a chunked walk: the last progress signal, then the text rendered whole.
    void finishChunkedGeneration();

private slots:
    bool onGenerateRequested();
    int dataBlocksCount();

private:
    // Renders the blocks not rendered yet, brings the safe copy up to date and returns the text's length.
    int render();
    void countCopied(qint64 characters) { m_copiedCharacters.fetch_add(characters, std::memory_order_relaxed); }

    EvadtsReport m_receivedReport;
    int m_listNumber = 0;
    QMutex m_stringMutex;
    QMutex m_ownerMutex;
    std::atomic<QObject *> m_owner { nullptr };
    QVector<EvadtsBlock *> m_blocks;
    EvadtsBlock *m_currentBlock = nullptr;
    bool m_chunkedGeneration = false;
    int m_chunksReported = 0;
    int m_chunkSize = 0;
    QString m_communicationId;
    QString m_text;
    QString m_safeString;
    QByteArray m_receiveBuffer;
    // Blocks before this index are in the text.
    int m_renderedBlocks = 0;
    // Characters of the text already in the safe copy; 0 after clear(), when the next rendering replaces it.
    int m_safeLength = 0;
    std::atomic<qint64> m_copiedCharacters { 0 };
};
