#pragma once

#include "webview/HostRelativeUrl.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace webview {

// The web-view settings of one configuration: the switches, the screen-saver address and the page addresses,
// which it owns as copies. The technician menu edits them and saves them through the configuration.
class ZTCORE_EXPORT WebViews : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY enableChanged)
    Q_PROPERTY(bool isWebViewsErogationModuleVisible READ isWebViewsErogationModuleVisible WRITE
            setWebViewsErogationModuleVisible NOTIFY webViewsErogationModuleVisibleChanged)
    Q_PROPERTY(QQmlListProperty<webview::HostRelativeUrl> listUrls READ listUrls NOTIFY urlsChanged)
    Q_PROPERTY(QStringList listValidUrls READ listValidUrls NOTIFY urlsChanged)
    Q_PROPERTY(
        bool isScreenSaverEnabled READ isScreenSaverEnabled WRITE setScreenSaverEnabled NOTIFY enableScreenSaverChanged)
    Q_PROPERTY(QString urlScreenSaver READ urlScreenSaver WRITE setUrlScreenSaver NOTIFY urlScreenSaverChanged)
    Q_PROPERTY(bool reloaded READ reloaded WRITE setReloaded NOTIFY reloadedChanged)
    // The same switches under the names the root window reads.
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool webViewsErogationModuleVisible READ isWebViewsErogationModuleVisible WRITE
            setWebViewsErogationModuleVisible NOTIFY webViewsErogationModuleVisibleChanged)
    Q_PROPERTY(
        bool screenSaverEnabled READ isScreenSaverEnabled WRITE setScreenSaverEnabled NOTIFY screenSaverEnabledChanged)

public:
    using QObject::QObject;
    ~WebViews() override;

    QList<HostRelativeUrl *> urls() const { return m_urls; }
    // The addresses as a QML list that QML can read but not change.
    QQmlListProperty<HostRelativeUrl> listUrls();
    // Keeps copies of the given addresses, which stay the caller's (they may be the held ones), and deletes the
    // held ones.
    void setUrls(QList<HostRelativeUrl *> const &urls);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isWebViewsErogationModuleVisible() const { return m_erogationModuleVisible; }
    void setWebViewsErogationModuleVisible(bool visible);
    bool isScreenSaverEnabled() const { return m_screenSaverEnabled; }
    void setScreenSaverEnabled(bool enabled);
    QString urlScreenSaver() const { return m_urlScreenSaver; }
    void setUrlScreenSaver(QString const &url);

    // The full addresses (the protocol's prefix and the path) of the held addresses that make a valid address
    // with a host, in list order.
    QStringList listValidUrls() const;
    // Whether the shown page was reloaded once after a failed load; the customer pages set and clear it.
    bool reloaded() const { return m_reloaded; }
    void setReloaded(bool reloaded);

    // Writes the general settings with these addresses through the active configuration; false without one or
    // when the store fails, then nothing is announced.
    [[nodiscard]] Q_INVOKABLE bool save();
    // Edit one held address; an index outside the list or the value it has already changes nothing and logs.
    Q_INVOKABLE void setUrlProtocol(int index, HostRelativeUrl::ProtocolEnum protocol);
    Q_INVOKABLE void setUrlPath(int index, QString const &path);
    // The protocols' values in the order the technician chooses among them.
    Q_INVOKABLE QVariantList getSupportedProtocols() const;
    // Whether a full address may be shown: an "http", "https" or "ftp" scheme, an optional "user:password@", then a
    // public dotted IPv4 address (private, loop-back and link-local ranges refused) or a host name with a top-level
    // domain of two letters or more, an optional port and an optional path, query or fragment; case is ignored.
    Q_INVOKABLE static bool isValidAddress(QString const &address);

signals:
    void enableChanged();
    void enableScreenSaverChanged();
    void urlScreenSaverChanged();
    void reloadedChanged();
    void webViewsErogationModuleVisibleChanged();
    void urlsChanged();
    void enabledChanged();
    void screenSaverEnabledChanged();

private:
    HostRelativeUrl *editedUrl(char const *caller, int index) const;

    QList<HostRelativeUrl *> m_urls;
    bool m_enabled = false;
    bool m_erogationModuleVisible = false;
    bool m_screenSaverEnabled = false;
    QString m_urlScreenSaver;
    bool m_reloaded = false;
};

} // namespace webview
