#pragma once

#include "kio/interface/NewsFeed.h"
#include "ztbridge_export.h"

#include <QPointer>

class Configuration;

namespace bridge {
namespace interface {

// The customer screen's rolling texts: the news feeds (an RSS address or fixed texts) through the GUI's news-feed
// service, and the web views of the loaded configuration with their translated names. settingsChanged follows
// every newly loaded configuration.
class ZTBRIDGE_EXPORT NewsFeed : public kio::interface::NewsFeed
{
    Q_OBJECT

public:
    explicit NewsFeed(QObject *parent);

    Settings settings() const override;
    nonstd::optional_lite::optional<WebViewsSettings> webViewsSettings() const override;
    RollingTextsSettings rollingTextsSettings() const override;
    void setSettings(Settings const &settings) override;
    void setWebViewsSettings(WebViewsSettings const &settings) override;
    void setRollingTextsSettings(RollingTextsSettings const &settings) override;

private slots:
    void onConfigurationChanged();

private:
    QPointer<Configuration> m_configuration;
};

} // namespace interface
} // namespace bridge
