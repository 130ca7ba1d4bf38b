#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace webview {

class HostRelativeUrl;

// The web-view settings of the customer interface: the switches, the screen-saver address and the addresses
// it shows, which it keeps as copies.
class ZTCORE_EXPORT WebViews : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool webViewsErogationModuleVisible READ isWebViewsErogationModuleVisible WRITE
            setWebViewsErogationModuleVisible NOTIFY webViewsErogationModuleVisibleChanged)
    Q_PROPERTY(
        bool screenSaverEnabled READ isScreenSaverEnabled WRITE setScreenSaverEnabled NOTIFY screenSaverEnabledChanged)
    Q_PROPERTY(QString urlScreenSaver READ urlScreenSaver WRITE setUrlScreenSaver NOTIFY urlScreenSaverChanged)
    // The same switches under the names the customer pages read.
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool isWebViewsErogationModuleVisible READ isWebViewsErogationModuleVisible NOTIFY
            webViewsErogationModuleVisibleChanged)
    Q_PROPERTY(QStringList listValidUrls READ listValidUrls NOTIFY urlsChanged)
    Q_PROPERTY(bool reloaded READ reloaded WRITE setReloaded NOTIFY reloadedChanged)

public:
    using QObject::QObject;

    QList<HostRelativeUrl *> urls() const { return m_urls; }
    // Deletes the held addresses and keeps copies of the given ones, which stay the caller's.
    void setUrls(QList<HostRelativeUrl *> const &urls);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isWebViewsErogationModuleVisible() const { return m_erogationModuleVisible; }
    void setWebViewsErogationModuleVisible(bool visible);
    bool isScreenSaverEnabled() const { return m_screenSaverEnabled; }
    void setScreenSaverEnabled(bool enabled);
    QString urlScreenSaver() const { return m_urlScreenSaver; }
    void setUrlScreenSaver(QString const &url);

    // The full addresses ("https://" or "http://" and the path) of the held addresses that make a valid
    // address with a host, in list order.
    QStringList listValidUrls() const;
    // Whether the shown page was reloaded once after a failed load; the customer pages set and clear it.
    bool reloaded() const { return m_reloaded; }
    void setReloaded(bool reloaded);

signals:
    void urlsChanged();
    void enabledChanged();
    void webViewsErogationModuleVisibleChanged();
    void screenSaverEnabledChanged();
    void urlScreenSaverChanged();
    void reloadedChanged();

private:
    QList<HostRelativeUrl *> m_urls;
    bool m_enabled = false;
    bool m_erogationModuleVisible = false;
    bool m_screenSaverEnabled = false;
    QString m_urlScreenSaver;
    bool m_reloaded = false;
};

} // namespace webview
