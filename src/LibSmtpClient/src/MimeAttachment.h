#pragma once

#include "MimePart.h"

class QFile;

// A file sent in base64, named after the file. The file is read when the message is written; the part owns it.
class ZTSMTPCLIENT_EXPORT MimeAttachment : public MimePart
{
public:
    explicit MimeAttachment(QFile *file);
    ~MimeAttachment() override;

    // False when the file could not be read at the last writing.
    bool isReadable() const { return m_readable; }

protected:
    void prepare() const override;

private:
    QFile *m_pFile;
    mutable bool m_readable { true };
};
