#pragma once

#include "database/DatabaseObject.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

namespace webview {

// One address of the web views: a protocol and the rest of the address after its prefix (the path: the host and
// what follows it, as typed). Read-only from QML; the web views edit it.
class ZTCORE_EXPORT HostRelativeUrl : public DatabaseObject
{
    Q_OBJECT
    Q_PROPERTY(ProtocolEnum protocol READ protocol NOTIFY protocolChanged)
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)

public:
    enum ProtocolEnum : int
    {
        HTTPS = 0,
        HTTP = 1
    };
    Q_ENUM(ProtocolEnum)

    // HTTPS and an empty path; the creator sets the protocol it wants.
    explicit HostRelativeUrl(QObject *parent = nullptr);
    // The source's id, protocol and path, as not modified.
    HostRelativeUrl(HostRelativeUrl const &source, QObject *parent = nullptr);
    HostRelativeUrl &operator=(HostRelativeUrl const &source);

    Q_INVOKABLE static int protocolToInt(HostRelativeUrl::ProtocolEnum protocol) { return int(protocol); }
    // "https://", "http://", or empty for any other value.
    Q_INVOKABLE static QString protocolToString(HostRelativeUrl::ProtocolEnum protocol);

    ProtocolEnum protocol() const { return m_protocol; }
    // A different value is stored, announced and marks the address modified.
    void setProtocol(ProtocolEnum protocol);
    QString path() const { return m_path; }
    void setPath(QString const &path);

signals:
    void protocolChanged();
    void pathChanged();

private:
    void copyFrom(HostRelativeUrl const &source);

    ProtocolEnum m_protocol = HTTPS;
    QString m_path;
};

} // namespace webview
