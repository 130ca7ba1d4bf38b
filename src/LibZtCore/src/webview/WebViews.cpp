/*
 * Holds the web-view switches, the screen-saver address and the page addresses, and offers them to
 * QML. The page list is replaced as a whole with owned copies, and each copy's change signals are
 * forwarded to urlsChanged, so editing one address also refreshes both lists bound to that signal.
 * The setters signal only real changes. Saving goes through the active configuration's general
 * settings.
 */
#include "webview/WebViews.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

#include <QQmlEngine>
#include <QRegularExpression>
#include <QUrl>

namespace webview {

namespace webviews {

// The data pointer is the address of m_urls given in listUrls; the cast here and in urlAt must
// match that type.
int countUrls(QQmlListProperty<HostRelativeUrl> *list)
{
    return static_cast<QList<HostRelativeUrl *> const *>(list->data)->count();
}

HostRelativeUrl *urlAt(QQmlListProperty<HostRelativeUrl> *list, int index)
{
    auto const *urls = static_cast<QList<HostRelativeUrl *> const *>(list->data);
    return index >= 0 && index < urls->count() ? urls->at(index) : nullptr;
}

} // namespace webviews

// The addresses are created without a parent, so nothing else deletes them with this object.
WebViews::~WebViews() { qDeleteAll(m_urls); }

QQmlListProperty<HostRelativeUrl> WebViews::listUrls()
{
    // Refers to the member list itself, not a snapshot, so it shows the new entries after setUrls
    // and must not outlive this object.
    return QQmlListProperty<HostRelativeUrl>(this, &m_urls, &webviews::countUrls, &webviews::urlAt);
}

void WebViews::setUrls(QList<HostRelativeUrl *> const &urls)
{
    // Copies first: the given objects may be the held ones.
    QList<HostRelativeUrl *> copies;
    for (HostRelativeUrl const *url : urls) {
        // Null entries are dropped, so later addresses move down and their index can differ from
        // the one in the given list.
        if (!url)
            continue;
        auto *copy = new HostRelativeUrl(*url);
        // An object without a parent could otherwise be claimed and collected by the QML engine
        // while m_urls still points to it.
        QQmlEngine::setObjectOwnership(copy, QQmlEngine::CppOwnership);
        // Edits of the held addresses change the valid list too.
        connect(copy, &HostRelativeUrl::protocolChanged, this, &WebViews::urlsChanged);
        connect(copy, &HostRelativeUrl::pathChanged, this, &WebViews::urlsChanged);
        copies.append(copy);
    }
    // The new list is in place before the old objects are deleted, and the signal comes last, so a
    // listener reads only live addresses.
    QList<HostRelativeUrl *> const old = m_urls;
    m_urls = copies;
    qDeleteAll(old);
    emit urlsChanged();
}

void WebViews::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // The switch is exposed under two property names with separate notify signals; bindings to
    // either name need their own. The screen-saver switch works the same way.
    emit enableChanged();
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
    emit enableScreenSaverChanged();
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
        QString const prefix = HostRelativeUrl::protocolToString(url->protocol());
        // An unknown protocol's bare path is no address to open.
        if (path.isEmpty() || prefix.isEmpty())
            continue;
        // Strict mode rejects malformed text, such as a space inside the path, where the tolerant
        // mode would repair it.
        QUrl const address(prefix + path, QUrl::StrictMode);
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

bool WebViews::save()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration || !configuration->saveGeneralSettings())
        return false;
    // Sent after a successful store even if no address changed, so the bound lists are read again.
    emit urlsChanged();
    return true;
}

// The caller's name is passed in so that the warning names the public method that got the bad
// index.
HostRelativeUrl *WebViews::editedUrl(char const *caller, int index) const
{
    if (index >= 0 && index < m_urls.count())
        return m_urls.at(index);
    LogFormatter(LogLevel::Warning).log(Log::Global) << caller << " index out of bounds!";
    return nullptr;
}

void WebViews::setUrlProtocol(int index, HostRelativeUrl::ProtocolEnum protocol)
{
    HostRelativeUrl *url = editedUrl(Q_FUNC_INFO, index);
    if (!url)
        return;
    // The address's own setter would ignore an equal value silently; this check adds the warning.
    if (url->protocol() == protocol) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << " protocol already set to provided value!";
        return;
    }
    url->setProtocol(protocol);
}

void WebViews::setUrlPath(int index, QString const &path)
{
    HostRelativeUrl *url = editedUrl(Q_FUNC_INFO, index);
    if (!url)
        return;
    if (url->path() == path) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << " path already set to provided value!";
        return;
    }
    // Stored as typed, spaces included; trimming happens only when the valid list is built.
    url->setPath(path);
}

QVariantList WebViews::getSupportedProtocols() const
{
    // Plain integers, since QML receives them as variants: 0 for HTTPS, then 1 for HTTP.
    static QVariantList const protocols { int(HostRelativeUrl::HTTPS), int(HostRelativeUrl::HTTP) };
    return protocols;
}

// Checks the text alone and is independent of listValidUrls. A host starting with 172.20 is
// refused by the private-range rule, while 172.32 goes on to the number checks. A refused numeric
// address cannot pass as a host name instead, because the last label there must be letters; a
// single-label name fails for lack of a top-level domain. The expression is built once and reused.
bool WebViews::isValidAddress(QString const &address)
{
    static QRegularExpression const rule(QStringLiteral("^(?:https?|ftp)://"
                                                        // user name and password
                                                        "(?:\\S+(?::\\S*)?@)?"
                                                        "(?:"
                                                        // the private and local ranges
                                                        "(?!(?:10|127)(?:\\.\\d{1,3}){3})"
                                                        "(?!(?:169\\.254|192\\.168)(?:\\.\\d{1,3}){2})"
                                                        "(?!172\\.(?:1[6-9]|2\\d|3[0-1])(?:\\.\\d{1,3}){2})"
                                                        // a public address: first part 1-223, last part 1-254
                                                        "(?:[1-9]\\d?|1\\d\\d|2[01]\\d|22[0-3])"
                                                        "(?:\\.(?:1?\\d{1,2}|2[0-4]\\d|25[0-5])){2}"
                                                        "(?:\\.(?:[1-9]\\d?|1\\d\\d|2[0-4]\\d|25[0-4]))"
                                                        "|"
                                                        // a host name with its top-level domain
                                                        "(?:(?:[a-z0-9]-*)*[a-z0-9]+)"
                                                        "(?:\\.(?:[a-z0-9]-*)*[a-z0-9]+)*"
                                                        "(?:\\.(?:[a-z]{2,}))\\.?"
                                                        ")"
                                                        "(?::\\d{2,5})?"
                                                        "(?:[/?#]\\S*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return rule.match(address).hasMatch();
}

} // namespace webview
