#include "webview/WebViews.h"

#include "webview/HostRelativeUrl.h"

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

} // namespace webview
