#pragma once

#include "hierarchical/MutableChildlessHierarchicalDbObject.h"
#include "translation/TypedString.h"
#include "ztcore_export.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QVector>

#include <memory>

namespace core {
namespace banner {

class BannerEntity;

// A text drawn over a banner picture: its words, colour, font and place, with its translations into the
// other languages of the configuration.
class ZTCORE_EXPORT BannerTextField : public tools::MutableChildlessHierarchicalDbObject<BannerTextField>
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString translatedText READ translatedText WRITE setTranslatedText NOTIFY translatedTextChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool bold READ bold WRITE setBold NOTIFY boldChanged)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QPoint offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(bool alignHCenter READ alignHCenter WRITE setAlignHCenter NOTIFY alignHCenterChanged)
    Q_PROPERTY(QString fontFamilyName READ fontFamilyName WRITE setFontFamilyName NOTIFY fontFamilyNameChanged)

public:
    // The entity must not be null; an id of -1 makes a new field.
    BannerTextField(int dbId, QString const &text, QColor color, bool bold, int fontSize, int width, QPoint offset,
        bool alignHCenter, QString const &fontFamilyName, BannerEntity *parent);
    // The working copy: id and stored values, no parent, no translation kind, no connection.
    BannerTextField(BannerTextField const &other);
    ~BannerTextField() override;

    static QVector<void (BannerTextField::*)()> makeDbPropertyChangedSignals();

    // The entity it belongs to; null for a working copy.
    BannerEntity *entity() const;

    QString const &text() const { return m_text; }
    void setText(QString const &text);
    // The text in the current language, pending translations included.
    QString translatedText() const;
    // Records the wording for the current language in the group's translations, unsaved.
    void setTranslatedText(QString const &translation);
    QColor color() const { return m_color; }
    void setColor(QColor const &color);
    bool bold() const { return m_bold; }
    void setBold(bool bold);
    int fontSize() const { return m_fontSize; }
    void setFontSize(int fontSize);
    int width() const { return m_width; }
    void setWidth(int width);
    QPoint offset() const { return m_offset; }
    void setOffset(QPoint const &offset);
    bool alignHCenter() const { return m_alignHCenter; }
    void setAlignHCenter(bool alignHCenter);
    QString const &fontFamilyName() const { return m_fontFamilyName; }
    void setFontFamilyName(QString const &fontFamilyName);

    QString const &translationDisambiguation() const { return m_translationDisambiguation; }
    TypedString::StringType translationType() const { return m_translationType; }
    // A translation was set and is neither saved nor discarded yet.
    bool translationEdited() const { return m_translationEdited; }

    QString toString() const;

signals:
    void textChanged();
    void translatedTextChanged();
    void colorChanged();
    void boldChanged();
    void fontSizeChanged();
    void widthChanged();
    void offsetChanged();
    void alignHCenterChanged();
    void fontFamilyNameChanged();

protected:
    [[nodiscard]] int saveCurrentDbObject() override;
    [[nodiscard]] bool deleteCurrentDbObject() override;
    bool hasEqualDbValues(BannerTextField const &other) const override;
    void loadDbSavedValues(BannerTextField const &other) override;
    std::unique_ptr<BannerTextField> localDbValuesCopyObject() const override;

private:
    using tools::MutableHierarchicalDbObject<BannerTextField>::loadDbSavedValues;

    QString m_text;
    QString m_translationDisambiguation;
    TypedString::StringType m_translationType = TypedString::StringType(0);
    QColor m_color;
    bool m_bold;
    int m_fontSize;
    int m_width;
    QPoint m_offset;
    bool m_translationEdited = false;
    bool m_alignHCenter;
    QString m_fontFamilyName;
};

} // namespace banner
} // namespace core
