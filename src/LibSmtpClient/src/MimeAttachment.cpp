/*
 * Feeds a file's bytes to the MIME writing: the constructor fixes the part's headers, and
 * prepare() reloads the content each time the part is written.
 */
#include "MimeAttachment.h"

#include <QFile>
#include <QFileInfo>

MimeAttachment::MimeAttachment(QFile *file)
    : m_pFile(file)
{
    setContentType("application/octet-stream");
    setEncoding(EncodingBase64);
    setDisposition("attachment");
    if (m_pFile)
        setContentName(QFileInfo(m_pFile->fileName()).fileName());
}

MimeAttachment::~MimeAttachment() { delete m_pFile; }

void MimeAttachment::prepare() const
{
    m_readable = false;
    m_content.clear();
    if (!m_pFile)
        return;
    if (!m_pFile->isOpen() && !m_pFile->open(QIODevice::ReadOnly))
        return;
    // A file handed over already open may stand at any position.
    m_pFile->seek(0);
    m_content = m_pFile->readAll();
    m_readable = m_pFile->error() == QFileDevice::NoError;
    m_pFile->close();
}
