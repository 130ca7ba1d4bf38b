#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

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

signals:
    void urlsChanged();
    void enabledChanged();
    void webViewsErogationModuleVisibleChanged();
    void screenSaverEnabledChanged();
    void urlScreenSaverChanged();

private:
    QList<HostRelativeUrl *> m_urls;
    bool m_enabled = false;
    bool m_erogationModuleVisible = false;
    bool m_screenSaverEnabled = false;
    QString m_urlScreenSaver;
};

} // namespace webview
