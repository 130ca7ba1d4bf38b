/*
 * Keeps one web address as a protocol and a path, and tracks through its database status whether
 * it was edited. The setters ignore an equal value; a different one is stored, announced and then
 * marked as modified. Copying and assignment share one routine that uses the same setters.
 */
#include "webview/HostRelativeUrl.h"

namespace webview {

HostRelativeUrl::HostRelativeUrl(QObject *parent)
    : DatabaseObject(parent)
{
}

HostRelativeUrl::HostRelativeUrl(HostRelativeUrl const &source, QObject *parent)
    : DatabaseObject(parent)
{
    copyFrom(source);
}

HostRelativeUrl &HostRelativeUrl::operator=(HostRelativeUrl const &source)
{
    if (&source != this)
        copyFrom(source);
    return *this;
}

void HostRelativeUrl::copyFrom(HostRelativeUrl const &source)
{
    setDbId(source.dbId());
    setProtocol(source.protocol());
    setPath(source.path());
    // Must come last, because the setters above mark the object as modified whenever a value
    // differs.
    setStatus(NotModified);
}

QString HostRelativeUrl::protocolToString(HostRelativeUrl::ProtocolEnum protocol)
{
    switch (protocol) {
    case HTTPS:
        return QStringLiteral("https://");
    case HTTP:
        return QStringLiteral("http://");
    }
    return QString();
}

void HostRelativeUrl::setProtocol(ProtocolEnum protocol)
{
    if (protocol == m_protocol)
        return;
    m_protocol = protocol;
    emit protocolChanged();
    setStatus(Modified);
}

void HostRelativeUrl::setPath(QString const &path)
{
    if (path == m_path)
        return;
    m_path = path;
    emit pathChanged();
    setStatus(Modified);
}

} // namespace webview
