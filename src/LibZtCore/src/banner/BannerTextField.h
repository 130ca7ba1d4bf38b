#pragma once

#include "banner/BannerDbObject.h"
#include "ztcore_export.h"

#include <QColor>
#include <QPoint>
#include <QString>

namespace core {
namespace banner {

class BannerEntity;

// A text drawn over a banner picture: its words, colour, font and place.
class ZTCORE_EXPORT BannerTextField : public BannerDbObject
{
    Q_OBJECT

public:
    BannerTextField(int dbId, QString const &text, QColor color, bool bold, int fontSize, int width, QPoint offset,
        bool alignHCenter, QString const &fontFamilyName, BannerEntity *parent);

    // The entity it belongs to; null when it has none.
    BannerEntity *entity() const;
    QString const &text() const { return m_text; }
    QColor color() const { return m_color; }
    bool bold() const { return m_bold; }
    int fontSize() const { return m_fontSize; }
    int width() const { return m_width; }
    QPoint offset() const { return m_offset; }
    bool alignHCenter() const { return m_alignHCenter; }
    QString const &fontFamilyName() const { return m_fontFamilyName; }

private:
    QString m_text;
    QColor m_color;
    bool m_bold;
    int m_fontSize;
    int m_width;
    QPoint m_offset;
    bool m_alignHCenter;
    QString m_fontFamilyName;
};

} // namespace banner
} // namespace core
