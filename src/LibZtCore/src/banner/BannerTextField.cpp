#include "banner/BannerTextField.h"

#include "banner/BannerEntity.h"

namespace core {
namespace banner {

BannerTextField::BannerTextField(int dbId, QString const &text, QColor color, bool bold, int fontSize, int width,
    QPoint offset, bool alignHCenter, QString const &fontFamilyName, BannerEntity *parent)
    : BannerDbObject(dbId, parent)
    , m_text(text)
    , m_color(color)
    , m_bold(bold)
    , m_fontSize(fontSize)
    , m_width(width)
    , m_offset(offset)
    , m_alignHCenter(alignHCenter)
    , m_fontFamilyName(fontFamilyName)
{
}

BannerEntity *BannerTextField::entity() const { return qobject_cast<BannerEntity *>(parentObject()); }

} // namespace banner
} // namespace core
