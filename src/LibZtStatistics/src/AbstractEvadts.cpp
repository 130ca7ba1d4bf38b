/*
 * Builds a report as an ordered list of blocks and renders it once, block by block, into a growing
 * text. Values come from extractors or direct calls and land in the current block; rendering turns
 * the blocks not yet visited into lines, and the length, bytes, checksum and file output all go
 * through it. A second copy of the text, guarded by a mutex, serves readers that hold the
 * safe-string lock. A chunked generation needs the owner lock first, and it reports progress as
 * the text crosses chunk boundaries. Received bytes take a separate path through their own buffer.
 */
#include "AbstractEvadts.h"

#include "LogFormatter.h"
#include "System.h"

#include <QMetaObject>
#include <QSaveFile>

#include <cstring>

AbstractEvadts::AbstractEvadts(QObject *parent)
    : QObject(parent)
{
}

AbstractEvadts::~AbstractEvadts() { clear(); }

QList<AbstractEvadtsExtr *> AbstractEvadts::allExtractors() { return {}; }

// With a chunk size, true means only that the walk was queued; its progress and end arrive through
// generationProgressChanged.
bool AbstractEvadts::generate(QObject *pOwner, int asyncGenerationBlockSize)
{
    if (asyncGenerationBlockSize == 0)
        return generate(pOwner);
    if (!checkIsOwner(pOwner)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Trying to use generate while not the owner !";
        return false;
    }
    // Starting from 0 makes the first completed chunk of this walk differ from the last reported
    // count, so append() announces it.
    m_chunksReported = 0;
    m_chunkSize = asyncGenerationBlockSize;
    m_chunkedGeneration = true;
    // The walk runs on the generator's thread.
    QMetaObject::invokeMethod(this, "onGenerateRequested", Qt::QueuedConnection);
    return true;
}

bool AbstractEvadts::onGenerateRequested()
{
    // The owner is read when the queued call runs, not when it was asked for, so an unlock() in
    // between passes null or the next owner to the walk.
    bool const generated = generate(owner());
    // A walk that was refused (its owner gave the lock back meanwhile) leaves no chunked generation behind. A
    // finished walk has ended its own: the flag may already belong to the next walk, asked for meanwhile.
    if (!generated)
        m_chunkedGeneration = false;
    return generated;
}

// Starts the report from nothing: clear() drops all earlier blocks, so this must run before any
// data block is added. Other header blocks than DXS and ST are passed over here.
void AbstractEvadts::generateTelemetryHeader()
{
    clear();
    for (AbstractEvadtsExtr *extractor : headerExtractors()) {
        QString const blockName = extractor->blockName();
        if (!blockName.startsWith(QLatin1String("DXS")) && !blockName.startsWith(QLatin1String("ST")))
            continue;
        // The generator must be set before toString(), because a method extractor invokes its
        // method on that object.
        extractor->setGenerator(this);
        append(extractor->toString(), blockName, extractor->blockId(), extractor->dataId(), QStringLiteral("0"));
    }
}

void AbstractEvadts::generateTrailer()
{
    for (AbstractEvadtsExtr *extractor : trailerExtractors()) {
        extractor->setGenerator(this);
        // The value is taken before its block opens: G85 covers the data before it, SE counts up to G85.
        QString const value = extractor->toString();
        append(value, extractor->blockName(), extractor->blockId(), extractor->dataId(), QStringLiteral("0"));
    }
}

// Only extractors whose customisation mode is Off are enabled here; a null extractor counts as
// disabled.
bool AbstractEvadts::isExtractorEnabled(AbstractEvadtsExtr const *extractor)
{
    return extractor && extractor->customizationMode() == BaseEvadtsCustomizationSettings::Off;
}

QString AbstractEvadts::toString()
{
    render();
    return m_text;
}

// Each block is visited once. Elements put into a block after its line was rendered do not reach
// the text, so a block must be complete before anything that renders is called.
int AbstractEvadts::render()
{
    for (; m_renderedBlocks < m_blocks.size(); ++m_renderedBlocks) {
        EvadtsBlock *block = m_blocks.at(m_renderedBlocks);
        // A block rendered before it was added is left out.
        if (block->isRendered())
            continue;
        // A caller that kept a copy of the text makes this append copy it.
        if (!m_text.isEmpty() && !m_text.isDetached())
            countCopied(m_text.size());
        QString const line = block->toString();
        m_text.append(line.constData(), line.size());
        m_text += QLatin1String("\r\n");
        countCopied(line.size() + 2);
    }
    int const length = m_text.size();
    // Comparing the safe copy's size as well matters after clear(): both lengths are then 0 while
    // the safe copy still holds the previous report, which has to be emptied below.
    if (m_safeLength == length && m_safeString.size() == length)
        return length;
    QMutexLocker locker(&m_stringMutex);
    // The safe copy is a buffer of its own that grows by the new characters only: sharing the text's buffer
    // would make the next block's append copy the whole text.
    if (m_safeLength == 0)
        m_safeString.truncate(0);
    else if (!m_safeString.isDetached())
        countCopied(m_safeString.size());
    // Only the tail is copied: with 800 characters already in the safe copy and a text of 1000,
    // the last 200 are added.
    m_safeString.append(m_text.constData() + m_safeLength, length - m_safeLength);
    countCopied(length - m_safeLength);
    m_safeLength = length;
    return length;
}

bool AbstractEvadts::setBlock(char const *name, int number) { return setBlock(QString::fromUtf8(name), number); }

// Unlike addBlock(), this makes the new block current, so later setDataElement() and append()
// calls write into it.
bool AbstractEvadts::setBlock(QString const &name, int number)
{
    m_blocks.append(new EvadtsBlock(name, number));
    m_currentBlock = m_blocks.last();
    return true;
}

EvadtsBlock *AbstractEvadts::addBlock(char const *name, int number)
{
    return addBlock(QString::fromUtf8(name), number);
}

// The current block stays as it was, and the caller fills the returned block itself. The list owns
// it: the pointer is good until clear().
EvadtsBlock *AbstractEvadts::addBlock(QString const &name, int number)
{
    m_blocks.append(new EvadtsBlock(name, number));
    return m_blocks.last();
}

// Takes ownership, since clear() deletes every block in the list. The block does not become the
// current one.
void AbstractEvadts::appendBlock(EvadtsBlock *block)
{
    if (block)
        m_blocks.append(block);
}

// After this, append() opens a new block even for the same name and number, and setDataElement()
// fails until a block is set.
void AbstractEvadts::closeBlock() { m_currentBlock = nullptr; }

bool AbstractEvadts::setDataElement(int id, QString value)
{
    if (!m_currentBlock) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "No block selected, can't add data";
        return false;
    }
    return m_currentBlock->setDataElement(id, value);
}

bool AbstractEvadts::setDataElement(int id, int value) { return setDataElement(id, QString::number(value)); }

void AbstractEvadts::append(
    QString const &value, QString const &blockName, int blockNumber, int elementId, QString defaultValue)
{
    if (!m_currentBlock || m_currentBlock->number() != blockNumber || m_currentBlock->name() != blockName) {
        if (m_chunkedGeneration) {
            // Every block before the new one is complete, so rendering here is safe.
            int const count = generatedBlocksCount();
            // Several boundaries crossed by one block give a single signal. With a chunk size of
            // 500, a text growing from 450 to 1100 characters moves the count from 0 to 2 and is
            // announced once.
            if (count != m_chunksReported) {
                m_chunksReported = count;
                emit generationProgressChanged(false, cStringLength());
            }
        }
        setBlock(blockName, blockNumber);
    }
    // The default replaces a null value only; an empty but non-null text is written as it is.
    m_currentBlock->setDataElement(elementId, value.isNull() ? defaultValue : value);
}

// Deletes the blocks, so pointers obtained from blocks(), currentBlock() or addBlock() are
// dangling afterwards. The safe copy is left alone until the next rendering, and its readers keep
// seeing the previous report.
void AbstractEvadts::clear()
{
    qDeleteAll(m_blocks);
    m_blocks.clear();
    m_currentBlock = nullptr;
    m_text = QString();
    m_renderedBlocks = 0;
    m_safeLength = 0;
}

// Compares whole names, case included, and returns the first match.
AbstractEvadtsExtr *AbstractEvadts::getExtractor(QString name)
{
    for (AbstractEvadtsExtr *extractor : allExtractors()) {
        if (extractor && extractor->name() == name)
            return extractor;
    }
    LogFormatter(LogLevel::Error).log(Log::Statistics)
        << Q_FUNC_INFO << ": Extractor with name" << name << "not found !";
    return nullptr;
}

void AbstractEvadts::setupExtractors(QObject *source)
{
    for (AbstractEvadtsExtr *extractor : allExtractors()) {
        if (extractor)
            extractor->setSource(source);
    }
}

int AbstractEvadts::cStringLength() { return render(); }

// Counts complete chunks only, by integer division: 1100 characters in chunks of 500 give 2. It
// stays 0 until a chunked generation has set a size.
int AbstractEvadts::generatedBlocksCount()
{
    if (m_chunkSize == 0)
        return 0;
    return render() / m_chunkSize;
}

// The mutex is not recursive: a thread holding it must not call toString(), cStringLength() or
// anything else that may render, or it can block on itself.
void AbstractEvadts::lockSafeString() { m_stringMutex.lock(); }

void AbstractEvadts::unlockSafeString() { m_stringMutex.unlock(); }

QByteArray AbstractEvadts::toBytes() { return toString().toLatin1(); }

bool AbstractEvadts::writeToFile(QString const &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Failed to open file" << path << "for writting";
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << "        error :" << file.errorString();
        return false;
    }
    QByteArray const bytes = toBytes();
    // The flush hands Qt's buffered bytes to the system first, because the sync below works on the
    // file handle and knows nothing of that buffer.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Failed to write file" << path << file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!System::syncFile(file.handle())) {
        // The file named keeps its previous content.
        file.cancelWriting();
        return false;
    }
    // The data goes to a temporary file until here; the commit puts it in place of the named file.
    if (!file.commit()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Failed to write file" << path << file.errorString();
        return false;
    }
    return true;
}

// Never waits: a second user gets false at once. A repeated call by the owner returns true without
// nesting, so one unlock() releases it.
bool AbstractEvadts::lock(QObject *pOwner)
{
    QObject *const current = owner();
    if (current && current == pOwner) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Caller is already the owner !";
        return true;
    }
    if (!current && m_ownerMutex.tryLock()) {
        m_owner = pOwner;
        return true;
    }
    LogFormatter(LogLevel::Info).log(Log::Statistics) << Q_FUNC_INFO << "Already locked !";
    return false;
}

bool AbstractEvadts::unlock(QObject *pOwner)
{
    QObject *const current = owner();
    if (!current || current != pOwner)
        return false;
    // The owner is cleared before the mutex is released; in the other order, the next owner could
    // store itself and then be overwritten with null.
    m_owner = nullptr;
    m_ownerMutex.unlock();
    return true;
}

bool AbstractEvadts::checkIsOwner(QObject *pOwner)
{
    QObject *const current = owner();
    return current && current == pOwner;
}

QString AbstractEvadts::communicationId() { return m_communicationId; }

// Renders the blocks so far, then covers the bytes from "ST*" up to the line before G85, its CR LF
// included. In "DXS*A", "ST*1", "G85*", each line ended by CR LF, the ST line starts at 7 and G85
// at 13, so six bytes are summed. The result is four lowercase hexadecimal digits, zero-padded.
const QString AbstractEvadts::checksum()
{
    QByteArray const bytes = toBytes();
    int const transactionSet = bytes.indexOf("\r\nST*");
    if (transactionSet < 0) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << "can't compute checksum, no transaction set was found !";
        return QStringLiteral("");
    }
    // Skips the CR LF that the search matched. ST is therefore found only when another line stands
    // before it.
    int const start = transactionSet + 2;
    int const trailer = bytes.indexOf("\r\nG85*", start);
    int const end = trailer < 0 ? bytes.size() : trailer + 2;
    quint16 const crc = computeCrc16(bytes.constData() + start, static_cast<unsigned int>(end - start));
    return QString::asprintf("%04x", unsigned(crc));
}

// The DXS and DXE envelope is not counted: DXS, ST, ID1 and PA1 give 3.
int AbstractEvadts::dataBlocksCount()
{
    int count = 0;
    for (EvadtsBlock const *block : qAsConst(m_blocks)) {
        if (block->name() != QLatin1String("DXS") && block->name() != QLatin1String("DXE"))
            ++count;
    }
    return count;
}

// Begins a reception; the bytes of an earlier one are dropped so that they do not run into the new
// report.
void AbstractEvadts::resetReceiveBuffer(int listNumber)
{
    m_listNumber = listNumber;
    m_receiveBuffer.clear();
}

void AbstractEvadts::appendToReceiveBuffer(QByteArray bytes) { m_receiveBuffer.append(bytes); }

// The buffer keeps its bytes after parsing, until the next resetReceiveBuffer().
void AbstractEvadts::parseReceiveBuffer()
{
    m_receivedReport.parseReport(m_receiveBuffer);
    handleReceivedReport();
}

void AbstractEvadts::finishChunkedGeneration()
{
    // Ended before it is announced: a receiver may start the next walk at once.
    m_chunkedGeneration = false;
    // Renders the last block too, which append() leaves out because it renders only when another
    // block opens.
    int const length = cStringLength();
    emit generationProgressChanged(true, length);
}

// Works bit by bit from the lowest bit, starting at 0, so no data gives 0 and the single byte 0x01
// gives 0xC0C1.
quint16 AbstractEvadts::computeCrc16(char const *data, unsigned int length)
{
    quint16 crc = 0;
    for (unsigned int i = 0; i < length; ++i) {
        // The cast keeps a char above 0x7F from being sign-extended into the upper byte of the
        // CRC.
        crc ^= static_cast<quint8>(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0xA001) : static_cast<quint16>(crc >> 1);
    }
    return crc;
}

// For "DXS*A" followed by CR LF the result is 7; a null buffer gives 0.
int AbstractEvadts::firstEvadtsBlockLengthInBuffer(char const *buffer)
{
    if (!buffer)
        return 0;
    char const *lineEnd = std::strstr(buffer, "\r\n");
    return lineEnd ? static_cast<int>(lineEnd - buffer) + 2 : 0;
}
