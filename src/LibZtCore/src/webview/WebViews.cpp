#include "webview/WebViews.h"

#include "webview/HostRelativeUrl.h"

#include <QUrl>

namespace webview {

void WebViews::setUrls(QList<HostRelativeUrl *> const &urls)
{
    qDeleteAll(m_urls);
    m_urls.clear();
    for (HostRelativeUrl const *url : urls) {
        if (!url)
            continue;
        auto *copy = new HostRelativeUrl(this);
        copy->setDbId(url->dbId());
        copy->setProtocol(url->protocol());
        copy->setPath(url->path());
        // Edits of the held addresses change the valid list too.
        connect(copy, &HostRelativeUrl::protocolChanged, this, &WebViews::urlsChanged);
        connect(copy, &HostRelativeUrl::pathChanged, this, &WebViews::urlsChanged);
        m_urls.append(copy);
    }
    emit urlsChanged();
}

void WebViews::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void WebViews::setWebViewsErogationModuleVisible(bool visible)
{
    if (visible == m_erogationModuleVisible)
        return;
    m_erogationModuleVisible = visible;
    emit webViewsErogationModuleVisibleChanged();
}

void WebViews::setScreenSaverEnabled(bool enabled)
{
    if (enabled == m_screenSaverEnabled)
        return;
    m_screenSaverEnabled = enabled;
    emit screenSaverEnabledChanged();
}

void WebViews::setUrlScreenSaver(QString const &url)
{
    if (url == m_urlScreenSaver)
        return;
    m_urlScreenSaver = url;
    emit urlScreenSaverChanged();
}

QStringList WebViews::listValidUrls() const
{
    QStringList valid;
    for (HostRelativeUrl const *url : m_urls) {
        QString const path = url->path().trimmed();
        if (path.isEmpty())
            continue;
        QString const scheme
            = url->protocol() == HostRelativeUrl::HTTP ? QStringLiteral("http://") : QStringLiteral("https://");
        QUrl const address(scheme + path, QUrl::StrictMode);
        if (address.isValid() && !address.host().isEmpty())
            valid.append(address.toString());
    }
    return valid;
}

void WebViews::setReloaded(bool reloaded)
{
    if (reloaded == m_reloaded)
        return;
    m_reloaded = reloaded;
    emit reloadedChanged();
}

} // namespace webview
