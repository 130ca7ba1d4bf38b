#pragma once

#include "zttools_export.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Symmetric cipher of stored byte arrays and files with a 64-bit key.
//
// Every result starts with a version byte (4) and a flags byte. With metadata, a clear header follows: the
// metadata length (LE int32), its complement, the SHA-1 of the metadata bytes and the metadata itself. Then the
// block: a random byte, the integrity field (CRC-16/X-25 big endian, or SHA-1) and the payload, optionally
// compressed, enciphered with a running XOR over the eight key bytes and the previous enciphered byte.
//
// The streaming ("smart") file form uses the same header and enciphers the file in chunks of 1 MiB; its
// integrity field is the SHA-1 of the whole input file and it is never compressed.
//
// The file operations write their output atomically: on any failure the output file is left as it was.
class ZTTOOLS_EXPORT SimpleCrypt
{
public:
    enum CompressionMode
    {
        CompressionAuto = 0, // compress when that makes the data strictly shorter
        CompressionAlways = 1,
        CompressionNever = 2
    };

    enum IntegrityProtectionMode
    {
        ProtectionNone = 0,
        ProtectionChecksum = 1,
        ProtectionHash = 2
    };

    enum Error
    {
        ErrorNoError = 0,
        ErrorNoKeySet = 1,
        ErrorUnknownVersion = 2, // unknown version, or not an enciphered result
        ErrorIntegrityFailed = 3,
        ErrorSmartCompressionNotAllowed = 4,
        ErrorSmartChecksumNotAllowed = 5,
        ErrorFileAccess = 6
    };

    enum CryptoFlag
    {
        CryptoFlagNone = 0x00,
        CryptoFlagCompression = 0x01,
        CryptoFlagChecksum = 0x02,
        CryptoFlagHash = 0x04,
        CryptoFlagMetadata = 0x08,
        CryptoFlagClearContent = 0x10
    };

    static constexpr int SHA1_SIZE = 20;
    // Version byte of every result written; 3 is still read.
    static constexpr char CURRENT_VERSION = 4;
    // Length field, its complement and the metadata digest.
    static constexpr int METADATA_HEADER_SIZE = 8 + SHA1_SIZE;
    static constexpr qint64 SMART_CHUNK_SIZE = 1048576;

    SimpleCrypt();
    explicit SimpleCrypt(quint64 key);

    void setKey(quint64 key);
    bool hasKey() const { return !m_keyParts.empty(); }

    void setCompressionMode(CompressionMode mode) { m_compressionMode = mode; }
    CompressionMode compressionMode() const { return m_compressionMode; }
    void setIntegrityProtectionMode(IntegrityProtectionMode mode) { m_protectionMode = mode; }
    IntegrityProtectionMode integrityProtectionMode() const { return m_protectionMode; }
    Error lastError() const { return m_lastError; }
    void setRandomFirstByte(bool random) { m_randomFirstByte = random; }
    bool randomFirstByte() const { return m_randomFirstByte; }
    void setMetadata(QString metadata);
    QString metadata() const { return m_metadata; }
    void setClearContent(bool clear) { m_clearContent = clear; }
    bool clearContent() const { return m_clearContent; }

    QByteArray encryptToByteArray(QByteArray const &plain);
    QByteArray encryptToByteArray(QString const &plain);
    // Base64 of the enciphered result.
    QString encryptToString(QByteArray const &plain);
    QString encryptToString(QString const &plain);

    QByteArray decryptToByteArray(QByteArray const &cypher);
    // The text is Base64.
    QByteArray decryptToByteArray(QString const &cypher);
    // The text is Base64; the result is decoded as UTF-8.
    QString decryptToString(QString const &cypher);
    // The bytes are the enciphered result itself; the result is decoded as UTF-8.
    QString decryptToString(QByteArray const &cypher);

    // Whole file in memory.
    bool encryptFile(QString const &inputFileName, QString const &outputFileName);
    bool decryptFile(QString const &inputFileName, QString const &outputFileName);
    // Streaming form, in chunks of SMART_CHUNK_SIZE.
    bool encryptFileSmart(QString const &inputFileName, QString const &outputFileName);
    bool decryptFileSmart(QString const &inputFileName, QString const &outputFileName);

    QByteArray getMetadataHeader(QString const &metadataStr) const;
    qint64 getMetadataSize(QByteArray const &data);
    QString getMetadata(QByteArray const &data);
    QString getMetadataFromFile(QString const &fileName);
    // Offset of the first content byte of a streaming-form file or a complete backup, or -1.
    int getHeaderLength(QString fileName);
    // Offset of the stored digest in a streaming-form file with metadata.
    int getDataHashOffset(QString fileName);
    // Header put in front of a complete backup, whose content follows in clear.
    QByteArray getHeaderForCompleteBackup();
    bool checkVersion(QByteArray const &data) const;

    static QByteArray convertInt32ToQByteArray(int value);
    // The array must hold at least 4 bytes.
    static int convertQByteArrayToInt32(QByteArray data);

private:
    void splitKey();
    char firstByte() const;
    QByteArray metadataBlock() const;

    quint64 m_key = 0;
    std::vector<char> m_keyParts;
    CompressionMode m_compressionMode = CompressionAuto;
    IntegrityProtectionMode m_protectionMode = ProtectionHash;
    Error m_lastError = ErrorNoError;
    bool m_randomFirstByte = true;
    QString m_metadata;
    bool m_clearContent = false;
};
