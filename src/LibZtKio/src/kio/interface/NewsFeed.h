#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace kio {
namespace interface {

// The rolling news texts and the web views.
class ZTKIO_EXPORT NewsFeed : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        struct UrlInfo
        {
            QString url;
            bool editable = false;
        };

        bool useRss = false; // false: the fixed texts are shown
        std::vector<UrlInfo> urls;
        std::vector<QString> fixedTexts;
        nonstd::optional_lite::optional<bool> dispensingModuleVisible;
        std::int32_t currentUrlIndex = 0;
    };

    struct WebViewsSettings
    {
        bool enabled = false;
        std::vector<QString> urls; // scheme and path, one per slot
        nonstd::optional_lite::optional<std::vector<QString>> tabNames;
        bool screensaverEnabled = false;
        bool dispensingModuleVisible = false;
        QString screensaverUrl;
    };

    struct RollingTextsSettings
    {
        Settings settings;
        nonstd::optional_lite::optional<WebViewsSettings> webViews;
    };

    explicit NewsFeed(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Settings settings() const = 0;
    virtual nonstd::optional_lite::optional<WebViewsSettings> webViewsSettings() const = 0;
    virtual RollingTextsSettings rollingTextsSettings() const = 0;
    virtual void setSettings(Settings const &settings) = 0;
    virtual void setWebViewsSettings(WebViewsSettings const &settings) = 0;
    virtual void setRollingTextsSettings(RollingTextsSettings const &settings) = 0;

signals:
    void settingsChanged();
    void allSettingsChanged();
};

} // namespace interface
} // namespace kio
