#include "SimpleCrypt.h"

#include "RandomGenerator.h"
#include "ZtAssert.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

namespace {

// Source named in the assertion reports of this class.
char const kAssertSource[] = "..\\..\\..\\src\\LibZtTools\\src\\simplecrypt";

char const kSigEncrypt[] = "QByteArray SimpleCrypt::encryptToByteArray(const QByteArray&)";
char const kSigDecrypt[] = "QByteArray SimpleCrypt::decryptToByteArray(const QByteArray&)";
char const kSigMetadataSize[] = "qint64 SimpleCrypt::getMetadataSize(const QByteArray&)";
char const kSigMetadata[] = "QString SimpleCrypt::getMetadata(const QByteArray&)";
char const kSigEncryptSmart[] = "bool SimpleCrypt::encryptFileSmart(const QString&, const QString&)";
char const kSigDecryptSmart[] = "bool SimpleCrypt::decryptFileSmart(const QString&, const QString&)";
char const kSigMetadataFromFile[] = "QString SimpleCrypt::getMetadataFromFile(const QString&)";
char const kSigHeaderLength[] = "int SimpleCrypt::getHeaderLength(QString)";

// Stands in for the content digest in a complete-backup header.
char const kPlaceholderHashText[] = "not valid hash";
char const kCompleteBackupFirstByte = '0';

int const kMetadataOffset = 2 + SimpleCrypt::METADATA_HEADER_SIZE;
quint64 const kMaxInflateRatio = 1032;
// Bytes read to find the version, the flags and the metadata header.
int const kLeadingBytes = kMetadataOffset;

QByteArray sha1(QByteArray const &data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha1); }

// Written and flushed, so that a full disk shows at once.
[[nodiscard]] bool writeFully(QFileDevice &output, char const *data, qint64 size)
{
    return output.write(data, size) == size && output.flush();
}

QString quotedHex(QByteArray const &bytes) { return QStringLiteral("\"%1\"").arg(QString::fromLatin1(bytes.toHex())); }

// c[i] = b[i] ^ k[i mod 8] ^ c[i-1], with c[-1] = 0; the state carries over from one call to the next, so a
// stream can be processed in chunks.
class RunningXor
{
public:
    explicit RunningXor(std::vector<char> const &keyParts)
    {
        for (int i = 0; i < 8; ++i)
            m_key[i] = static_cast<unsigned char>(keyParts.at(std::size_t(i)));
    }

    // Byte by byte up to the next key boundary, then eight bytes at a time, whose key bytes are the key's
    // in order; the last bytes one by one again.
    void encipher(char *data, qint64 size)
    {
        auto *bytes = reinterpret_cast<unsigned char *>(data);
        unsigned char previous = m_previous;
        unsigned index = m_index;
        qint64 i = 0;
        auto const oneByte = [&] {
            previous = static_cast<unsigned char>(bytes[i] ^ m_key[index] ^ previous);
            bytes[i] = previous;
            index = (index + 1) & 7u;
            ++i;
        };
        while (i < size && index != 0)
            oneByte();
        quint64 const key = keyWord();
        for (; i + 8 <= size; i += 8) {
            // The running XOR of eight bytes is their prefix XOR, lowest byte first, over the previous
            // byte repeated in every lane.
            quint64 word = qFromLittleEndian<quint64>(bytes + i) ^ key;
            word ^= word << 8;
            word ^= word << 16;
            word ^= word << 32;
            word ^= quint64(previous) * Q_UINT64_C(0x0101010101010101);
            qToLittleEndian(word, bytes + i);
            previous = static_cast<unsigned char>(word >> 56);
        }
        while (i < size)
            oneByte();
        m_previous = previous;
        m_index = index;
    }

    void decipher(char *data, qint64 size)
    {
        auto *bytes = reinterpret_cast<unsigned char *>(data);
        unsigned char previous = m_previous;
        unsigned index = m_index;
        qint64 i = 0;
        auto const oneByte = [&] {
            unsigned char const cypher = bytes[i];
            bytes[i] = static_cast<unsigned char>(cypher ^ m_key[index] ^ previous);
            previous = cypher;
            index = (index + 1) & 7u;
            ++i;
        };
        while (i < size && index != 0)
            oneByte();
        quint64 const key = keyWord();
        for (; i + 8 <= size; i += 8) {
            quint64 const word = qFromLittleEndian<quint64>(bytes + i);
            qToLittleEndian(word ^ ((word << 8) | previous) ^ key, bytes + i);
            previous = static_cast<unsigned char>(word >> 56);
        }
        while (i < size)
            oneByte();
        m_previous = previous;
        m_index = index;
    }

private:
    quint64 keyWord() const
    {
        quint64 word = 0;
        for (int i = 0; i < 8; ++i)
            word |= quint64(m_key[i]) << (8 * i);
        return word;
    }

    unsigned char m_key[8] {};
    unsigned char m_previous = 0;
    unsigned m_index = 0;
};

} // namespace

SimpleCrypt::SimpleCrypt() = default;

SimpleCrypt::SimpleCrypt(quint64 key) { setKey(key); }

void SimpleCrypt::setKey(quint64 key)
{
    m_key = key;
    splitKey();
}

void SimpleCrypt::splitKey()
{
    m_keyParts.clear();
    m_keyParts.resize(8);
    for (int i = 0; i < 8; ++i)
        m_keyParts[std::size_t(i)] = static_cast<char>((m_key >> (8 * i)) & 0xFF);
}

void SimpleCrypt::setMetadata(QString metadata) { m_metadata = std::move(metadata); }

char SimpleCrypt::firstByte() const
{
    if (!m_randomFirstByte)
        return static_cast<char>(0xFF);
    return static_cast<char>(utils::randomTypeDistributed<int, 0, 127>());
}

QByteArray SimpleCrypt::metadataBlock() const { return getMetadataHeader(m_metadata) + m_metadata.toLocal8Bit(); }

QByteArray SimpleCrypt::headerBlock(char flags) const
{
    if (!m_metadata.isEmpty())
        flags |= CryptoFlagMetadata;
    if (m_clearContent)
        flags |= CryptoFlagClearContent;
    QByteArray header;
    header.append(CURRENT_VERSION);
    header.append(flags);
    if (!m_metadata.isEmpty())
        header.append(metadataBlock());
    return header;
}

QByteArray SimpleCrypt::encryptToByteArray(QByteArray const &plain)
{
    if (!checkKeySet(kSigEncrypt))
        return QByteArray();

    char flags = CryptoFlagNone;
    QByteArray payload;
    if (m_compressionMode == CompressionAlways) {
        payload = qCompress(plain, 9);
        flags |= CryptoFlagCompression;
    } else if (m_compressionMode == CompressionAuto) {
        payload = qCompress(plain, 9);
        if (payload.size() < plain.size())
            flags |= CryptoFlagCompression;
        else
            payload = plain;
    } else {
        payload = plain;
    }

    QByteArray integrity;
    if (m_protectionMode == ProtectionChecksum) {
        flags |= CryptoFlagChecksum;
        quint16 const crc = qChecksum(payload.constData(), uint(payload.size()), Qt::ChecksumIso3309);
        integrity.append(static_cast<char>(crc >> 8));
        integrity.append(static_cast<char>(crc & 0xFF));
    } else if (m_protectionMode == ProtectionHash) {
        flags |= CryptoFlagHash;
        integrity = sha1(payload);
    }

    QByteArray block;
    block.reserve(1 + integrity.size() + payload.size());
    block.append(firstByte());
    block.append(integrity);
    block.append(payload);
    if (!m_clearContent)
        RunningXor(m_keyParts).encipher(block.data(), block.size());

    QByteArray result = headerBlock(flags);
    result.append(block);
    m_lastError = ErrorNoError;
    return result;
}

QByteArray SimpleCrypt::encryptToByteArray(QString const &plain) { return encryptToByteArray(plain.toUtf8()); }

QString SimpleCrypt::encryptToString(QByteArray const &plain)
{
    return QString::fromLatin1(encryptToByteArray(plain).toBase64());
}

QString SimpleCrypt::encryptToString(QString const &plain) { return encryptToString(plain.toUtf8()); }

QByteArray SimpleCrypt::decryptToByteArray(QByteArray const &cypher)
{
    if (!checkKeySet(kSigDecrypt))
        return QByteArray();
    // Even an empty payload has a random byte after version and flags.
    if (cypher.size() <= 2) {
        qWarning().noquote() << kSigDecrypt << "Too few bytes";
        m_lastError = ErrorUnknownVersion;
        return QByteArray();
    }
    if (!checkVersion(cypher)) {
        qWarning().noquote() << kSigDecrypt << "Invalid version or not a cyphertext.";
        m_lastError = ErrorUnknownVersion;
        return QByteArray();
    }

    char const flags = cypher.at(1);
    qint64 const headerLength = headerLengthOf(cypher);
    if (headerLength <= 0) {
        m_lastError = ErrorUnknownVersion;
        return QByteArray();
    }
    if (cypher.size() <= headerLength) {
        qWarning().noquote() << kSigDecrypt << "Not enough bytes to remove.";
        m_lastError = ErrorIntegrityFailed;
        return QByteArray();
    }

    QByteArray block = cypher.mid(int(headerLength));
    if (!(flags & CryptoFlagClearContent))
        RunningXor(m_keyParts).decipher(block.data(), block.size());
    block.remove(0, 1);

    if (flags & CryptoFlagChecksum) {
        if (block.size() < 2) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        auto const stored = quint16((quint16(quint8(block.at(0))) << 8) | quint8(block.at(1)));
        block.remove(0, 2);
        if (stored != qChecksum(block.constData(), uint(block.size()), Qt::ChecksumIso3309)) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
    } else if (flags & CryptoFlagHash) {
        if (block.size() < SHA1_SIZE) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        QByteArray const stored = block.left(SHA1_SIZE);
        block.remove(0, SHA1_SIZE);
        if (stored != sha1(block)) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
    }

    if (flags & CryptoFlagCompression) {
        // The compressed form leads with the big-endian length of the data; an empty result for a non-zero
        // length means the stream was damaged.
        bool const expectsData = block.size() < 4 || qFromBigEndian<quint32>(block.constData()) != 0;
        // qUncompress() allocates the stated length up front: a few damaged bytes could ask for gigabytes.
        // zlib never expands more than 1032 to 1.
        if (block.size() >= 4
            && qFromBigEndian<quint32>(block.constData()) > quint64(block.size() - 4) * kMaxInflateRatio + 1024) {
            qWarning().noquote() << kSigDecrypt << "Compressed length larger than the data can hold.";
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        block = qUncompress(block);
        if (block.isEmpty() && expectsData) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
    }
    m_lastError = ErrorNoError;
    return block;
}

QByteArray SimpleCrypt::decryptToByteArray(QString const &cypher)
{
    return decryptToByteArray(QByteArray::fromBase64(cypher.toLatin1()));
}

QString SimpleCrypt::decryptToString(QString const &cypher)
{
    return QString::fromUtf8(decryptToByteArray(QByteArray::fromBase64(cypher.toLatin1())));
}

QString SimpleCrypt::decryptToString(QByteArray const &cypher) { return QString::fromUtf8(decryptToByteArray(cypher)); }

bool SimpleCrypt::checkKeySet(char const *signature)
{
    if (hasKey())
        return true;
    qWarning().noquote() << signature << "No key set.";
    m_lastError = ErrorNoKeySet;
    return false;
}

qint64 SimpleCrypt::headerLengthOf(QByteArray const &leading)
{
    if (!(leading.at(1) & CryptoFlagMetadata))
        return 2;
    qint64 const metadataSize = getMetadataSize(leading);
    return metadataSize <= 0 ? 0 : kMetadataOffset + metadataSize;
}

bool SimpleCrypt::transformFile(QString const &inputFileName, QString const &outputFileName,
    QByteArray (SimpleCrypt::*transform)(QByteArray const &))
{
    QFile input(inputFileName);
    QSaveFile output(outputFileName);
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly)) {
        m_lastError = ErrorFileAccess;
        return false;
    }
    QByteArray const data = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        m_lastError = ErrorFileAccess;
        return false;
    }
    QByteArray const result = (this->*transform)(data);
    if (m_lastError != ErrorNoError)
        return false;
    if (output.write(result) != result.size() || !output.commit()) {
        m_lastError = ErrorFileAccess;
        return false;
    }
    return true;
}

bool SimpleCrypt::encryptFile(QString const &inputFileName, QString const &outputFileName)
{
    return transformFile(inputFileName, outputFileName, &SimpleCrypt::encryptToByteArray);
}

bool SimpleCrypt::decryptFile(QString const &inputFileName, QString const &outputFileName)
{
    return transformFile(inputFileName, outputFileName, &SimpleCrypt::decryptToByteArray);
}

bool SimpleCrypt::encryptFileSmart(QString const &inputFileName, QString const &outputFileName)
{
    if (!checkKeySet(kSigEncryptSmart))
        return false;

    QFile input(inputFileName);
    QSaveFile output(outputFileName);
    Error error = ErrorNoError;
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        error = ErrorFileAccess;
    else if (m_compressionMode == CompressionAlways)
        error = ErrorSmartCompressionNotAllowed;

    QByteArray buffer(int(SMART_CHUNK_SIZE), Qt::Uninitialized);
    char flags = CryptoFlagNone;
    QByteArray digest;
    if (error == ErrorNoError) {
        if (m_protectionMode == ProtectionChecksum) {
            qWarning().noquote() << kSigEncryptSmart << "The computation of checksum is not allowed.";
            error = ErrorSmartChecksumNotAllowed;
        } else if (m_protectionMode == ProtectionHash) {
            QCryptographicHash hash(QCryptographicHash::Sha1);
            qint64 read;
            while ((read = input.read(buffer.data(), SMART_CHUNK_SIZE)) > 0)
                hash.addData(buffer.constData(), int(read));
            if (read < 0 || !input.seek(0))
                error = ErrorFileAccess;
            digest = hash.result();
            flags |= CryptoFlagHash;
        }
    }

    if (error == ErrorNoError) {
        QByteArray const header = headerBlock(flags);
        if (!writeFully(output, header.constData(), header.size()))
            error = ErrorFileAccess;
    }

    RunningXor cipher(m_keyParts);
    bool first = true;
    while (error == ErrorNoError) {
        qint64 const read = input.read(buffer.data(), SMART_CHUNK_SIZE);
        if (read < 0) {
            error = ErrorFileAccess;
            break;
        }
        char *data = buffer.data();
        qint64 size = read;
        QByteArray firstChunk;
        if (first) {
            first = false;
            // Without a digest an empty file is the header alone; with one, random byte and digest are
            // still written, so that the result deciphers and verifies.
            if (read == 0 && digest.isEmpty())
                break;
            firstChunk.reserve(1 + digest.size() + int(read));
            firstChunk.append(firstByte());
            firstChunk.append(digest);
            firstChunk.append(buffer.constData(), int(read));
            data = firstChunk.data();
            size = firstChunk.size();
        } else if (read == 0) {
            break;
        }
        if (!m_clearContent)
            cipher.encipher(data, size);
        if (!writeFully(output, data, size))
            error = ErrorFileAccess;
    }

    input.close();
    if (error == ErrorNoError && !output.commit())
        error = ErrorFileAccess;
    if (error != ErrorNoError) {
        output.cancelWriting();
        m_lastError = error;
        return false;
    }
    return true;
}

bool SimpleCrypt::decryptFileSmart(QString const &inputFileName, QString const &outputFileName)
{
    if (!checkKeySet(kSigDecryptSmart))
        return false;

    QFile input(inputFileName);
    if (!input.open(QIODevice::ReadOnly)) {
        m_lastError = ErrorFileAccess;
        return false;
    }
    QByteArray const leading = input.read(kLeadingBytes);
    if (leading.size() < 2) {
        qWarning().noquote() << kSigDecryptSmart << "Too few bytes";
        m_lastError = ErrorFileAccess;
        return false;
    }
    if (!checkVersion(leading)) {
        m_lastError = ErrorUnknownVersion;
        qWarning().noquote() << kSigDecryptSmart << "Invalid version or not a cyphertext.";
        return false;
    }
    char const flags = leading.at(1);
    if ((flags & CryptoFlagMetadata) && leading.size() < kLeadingBytes) {
        qWarning().noquote() << kSigDecryptSmart << "Too few bytes";
        m_lastError = ErrorFileAccess;
        return false;
    }
    // Compressed or CRC-protected files are only written by the whole-file form.
    if (flags & (CryptoFlagCompression | CryptoFlagChecksum)) {
        input.close();
        return decryptFile(inputFileName, outputFileName);
    }

    qint64 const headerLength = headerLengthOf(leading);
    if (headerLength <= 0) {
        m_lastError = ErrorUnknownVersion;
        return false;
    }
    if (input.size() < headerLength || !input.seek(headerLength)) {
        qWarning().noquote() << kSigDecryptSmart << "Not enough bytes to remove metadata and header.";
        m_lastError = ErrorIntegrityFailed;
        return false;
    }

    QSaveFile output(outputFileName);
    if (!output.open(QIODevice::WriteOnly)) {
        m_lastError = ErrorFileAccess;
        return false;
    }

    bool const hashed = flags & CryptoFlagHash;
    int const prefixLength = hashed ? SHA1_SIZE + 1 : 1;
    qint64 remaining = input.size() - headerLength;
    QByteArray prefix;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    RunningXor cipher(m_keyParts);
    QByteArray buffer(int(SMART_CHUNK_SIZE), Qt::Uninitialized);
    while (remaining > 0) {
        qint64 const read = input.read(buffer.data(), std::min(remaining, SMART_CHUNK_SIZE));
        if (read < 0) {
            m_lastError = ErrorFileAccess;
            return false;
        }
        if (read == 0)
            break;
        remaining -= read;
        if (!(flags & CryptoFlagClearContent))
            cipher.decipher(buffer.data(), read);
        int const taken = int(std::min<qint64>(prefixLength - prefix.size(), read));
        prefix.append(buffer.constData(), taken);
        qint64 const contentSize = read - taken;
        if (contentSize == 0)
            continue;
        if (hashed)
            hash.addData(buffer.constData() + taken, int(contentSize));
        if (!writeFully(output, buffer.constData() + taken, contentSize)) {
            m_lastError = ErrorFileAccess;
            return false;
        }
    }

    if (hashed) {
        if (prefix.size() != SHA1_SIZE + 1)
            printAssertMsg(
                "randomCharAndIntegrity.size()==SHA1_SIZE+1", "Integrity field size not right", kAssertSource, 805);
        QByteArray const expected = prefix.mid(1);
        QByteArray const computed = hash.result();
        if (expected != computed) {
            qWarning().noquote() << kSigDecryptSmart << "hashExpected!=hash.result" << quotedHex(expected)
                                 << quotedHex(computed);
            m_lastError = ErrorIntegrityFailed;
            return false;
        }
    } else if (input.size() > headerLength && prefix.isEmpty()) {
        m_lastError = ErrorIntegrityFailed;
        return false;
    }
    if (!output.commit()) {
        m_lastError = ErrorFileAccess;
        return false;
    }
    m_lastError = ErrorNoError;
    return true;
}

QByteArray SimpleCrypt::getMetadataHeader(QString const &metadataStr) const
{
    if (metadataStr.size() <= 0)
        printAssertMsg("metadataStr.size()>0", "Empty string provided", kAssertSource, 461);
    QByteArray const bytes = metadataStr.toLocal8Bit();
    return convertInt32ToQByteArray(bytes.size()) + convertInt32ToQByteArray(~bytes.size()) + sha1(bytes);
}

qint64 SimpleCrypt::getMetadataSize(QByteArray const &data)
{
    if (data.isEmpty() || data.at(0) != CURRENT_VERSION) {
        m_lastError = ErrorUnknownVersion;
        qWarning().noquote() << kSigMetadataSize << "Invalid version or not a cyphertext.";
        return 0;
    }
    if (data.size() < 2 || !(data.at(1) & CryptoFlagMetadata))
        return 0;
    if (data.size() <= 9) {
        qWarning().noquote() << "Not enough bytes to get metadata size";
        return 0;
    }
    int const size = convertQByteArrayToInt32(data.mid(2, 4));
    int const complement = convertQByteArrayToInt32(data.mid(6, 4));
    if (complement != ~size) {
        qWarning().noquote() << "Metadata size is corrupted";
        return 0;
    }
    return qint64(size);
}

QString SimpleCrypt::getMetadata(QByteArray const &data)
{
    qint64 const size = getMetadataSize(data);
    if (data.size() < kMetadataOffset) {
        qWarning().noquote() << kSigMetadata << "not enough bytes to get hash of metadata";
        return QString();
    }
    QByteArray const stored = data.mid(2 + 8, SHA1_SIZE);
    QByteArray const bytes = data.mid(kMetadataOffset, int(std::max<qint64>(size, 0)));
    if (sha1(bytes) != stored) {
        qWarning().noquote() << kSigMetadata << "metadata hash check is not valid";
        return QString();
    }
    int const end = bytes.indexOf('\0');
    return QString::fromLatin1(bytes.constData(), end < 0 ? bytes.size() : end);
}

QString SimpleCrypt::getMetadataFromFile(QString const &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = ErrorFileAccess;
        qWarning().noquote() << kSigMetadataFromFile << "could not open file" << QStringLiteral("\"%1\"").arg(fileName);
        return QString();
    }
    QByteArray data = file.read(kLeadingBytes);
    if (data.size() < 2) {
        qWarning().noquote() << kSigMetadataFromFile << "File to small to get metadata";
        return QString();
    }
    if (!(data.at(1) & CryptoFlagMetadata)) {
        qWarning().noquote() << kSigMetadataFromFile << "This file has no metadata flag enabled";
        return QString();
    }
    qint64 const size = getMetadataSize(data);
    if (size <= 0) {
        qWarning().noquote() << kSigMetadataFromFile << "metadataSize is :" << size;
        return QString();
    }
    // read() reserves the size asked for: a damaged length must not make it reserve more than the file holds.
    if (size > file.size() - file.pos()) {
        qWarning().noquote() << kSigMetadataFromFile << "metadataSize is beyond the end of the file:" << size;
        return QString();
    }
    data.append(file.read(size));
    return getMetadata(data);
}

int SimpleCrypt::getHeaderLength(QString fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = ErrorFileAccess;
        qWarning().noquote() << kSigHeaderLength << "could not open file" << QStringLiteral("\"%1\"").arg(fileName);
        return -1;
    }
    QByteArray const data = file.read(kLeadingBytes);
    if (data.size() < 2) {
        qWarning().noquote() << kSigHeaderLength << "File to small to get metadata";
        return -1;
    }
    if (!checkVersion(data)) {
        qWarning().noquote() << kSigHeaderLength << "Invalid version or not a cyphertext.";
        return -1;
    }
    qint64 const length = headerLengthOf(data);
    if (length <= 0)
        return -1;
    return int(length + ((data.at(1) & CryptoFlagHash) ? SHA1_SIZE + 1 : 1));
}

int SimpleCrypt::getDataHashOffset(QString fileName)
{
    return getMetadataFromFile(fileName).size() + kMetadataOffset + 1;
}

QByteArray SimpleCrypt::getHeaderForCompleteBackup()
{
    char flags = CryptoFlagNone;
    QByteArray integrity;
    if (m_protectionMode == ProtectionChecksum) {
        printAssertMsg("", "ProtectionChecksum is not allowed in this mode", kAssertSource, 863);
    } else if (m_protectionMode == ProtectionHash) {
        flags |= CryptoFlagHash;
        integrity = sha1(QByteArray(kPlaceholderHashText));
    }
    QByteArray header = headerBlock(flags);
    if (m_metadata.isEmpty())
        getMetadataHeader(m_metadata); // reports the missing metadata
    header.append(kCompleteBackupFirstByte);
    header.append(integrity);
    return header;
}

bool SimpleCrypt::checkVersion(QByteArray const &data) const
{
    if (data.isEmpty()) {
        printAssertMsg("data.size()>0", "Data size to get version is empty", kAssertSource, 92);
        return false;
    }
    return data.at(0) == 3 || data.at(0) == CURRENT_VERSION;
}

QByteArray SimpleCrypt::convertInt32ToQByteArray(int value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

int SimpleCrypt::convertQByteArrayToInt32(QByteArray data)
{
    if (data.size() < 4)
        return 0;
    return qFromLittleEndian<qint32>(data.constData());
}
