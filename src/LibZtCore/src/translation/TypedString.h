#pragma once

#include "ztcore_export.h"

#include <QLocale>
#include <QMap>
#include <QObject>
#include <QString>

// A configuration text of one kind, as typed in the configuration, with at most one translation per language.
class ZTCORE_EXPORT TypedString : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString originalString READ originalString WRITE setOriginalString NOTIFY originalStringChanged)
    Q_PROPERTY(int stringType READ stringType WRITE setStringType NOTIFY stringTypeChanged)
    Q_PROPERTY(bool isUsed READ isUsed WRITE setUsed NOTIFY usedChanged)

public:
    // Kinds of configuration text; the numbers are stored in the group database.
    enum StringType
    {
        BeveragesNames = 0,
        NutritionalInfos = 1,
        RecipesNames = 2,
        PreparationStep = 3,
        CanisterNames = 4,
        CustomizationNames = 5,
        CupTypeName = 6,
        CategoryTitle = 7,
        Allergenic = 8,
        Users = 9,
        SnacksNames = 10,
        CanisterProductsNames = 11,
        CanisterIngredient = 12,
        ProductFilterTitle = 13,
        PromotionsNames = 14,
        CategoryDescription = 15,
        CoffeeToGoNames = 16,
        UpsellingNames = 17,
        GlobalAllergens = 18,
        Questionnaire = 19,
        WebViewsNames = 20,
        PaymentNames = 21,
        CapsulesBannerText = 22,
        GrainsBannerText = 23,
        BioBannerText = 24,
        LoyaltyValidityText = 25,
        LoyaltyInfoText = 26
    };
    Q_ENUM(StringType)
    static constexpr int StringTypeCount = LoyaltyInfoText + 1;

    explicit TypedString(QObject *parent = nullptr);
    TypedString(QString const &originalString, TypedString::StringType type, bool used, QObject *parent = nullptr);

    QString originalString() const { return m_originalString; }
    int stringType() const { return m_stringType; }
    bool isUsed() const { return m_used; }
    QMap<QLocale::Language, QString> translations() const { return m_translations; }

    // The translation of the language; empty when there is none.
    QString getTranslation(QLocale::Language language) const;

public slots:
    void setOriginalString(QString const &text);
    void setStringType(int type);
    void setUsed(bool used);
    // Inserts or replaces the language's translation; translationsChanged goes out every time.
    void addTranslation(QLocale::Language language, QString const &translation);
    void addTranslation(int language, QString const &translation);
    QString getTranslation(int language) const;

signals:
    void originalStringChanged(QString const &text);
    void stringTypeChanged(TypedString::StringType type);
    void usedChanged(bool used);
    void translationsChanged();

private:
    QString m_originalString;
    int m_stringType = BeveragesNames;
    bool m_used = true;
    QMap<QLocale::Language, QString> m_translations;
};
