#pragma once

#include "database/DatabaseObject.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

namespace webview {

// One address of the web views: a protocol and a path relative to the host.
class ZTCORE_EXPORT HostRelativeUrl : public DatabaseObject
{
    Q_OBJECT
    Q_PROPERTY(ProtocolEnum protocol READ protocol WRITE setProtocol NOTIFY protocolChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)

public:
    enum ProtocolEnum
    {
        HTTPS = 0,
        HTTP = 1
    };
    Q_ENUM(ProtocolEnum)

    explicit HostRelativeUrl(QObject *parent = nullptr)
        : DatabaseObject(parent)
    {
    }

    static int protocolToInt(ProtocolEnum protocol) { return int(protocol); }

    ProtocolEnum protocol() const { return m_protocol; }
    void setProtocol(ProtocolEnum protocol)
    {
        if (protocol == m_protocol)
            return;
        m_protocol = protocol;
        emit protocolChanged();
    }
    QString path() const { return m_path; }
    void setPath(QString const &path)
    {
        if (path == m_path)
            return;
        m_path = path;
        emit pathChanged();
    }

signals:
    void protocolChanged();
    void pathChanged();

private:
    ProtocolEnum m_protocol = HTTPS;
    QString m_path;
};

} // namespace webview
