#pragma once

#include "translation/TypedString.h"
#include "ztcore_export.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPair>
#include <QQmlListProperty>
#include <QSet>
#include <QString>

#include <array>

// The typed strings of one configuration group: the translations of the texts typed into its configurations,
// published per kind and as a search result to the translation page, and answered to the system's translator.
class ZTCORE_EXPORT TranslationsManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<TypedString> beveragesTypedStrings READ beveragesTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> nutritionalInfosTypedStrings READ nutritionalInfosTypedStrings NOTIFY
            modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> recipesTypedStrings READ recipesTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> preparationStepsTypedStrings READ preparationStepsTypedStrings NOTIFY
            modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> canistersTypedStrings READ canistersTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(
        QQmlListProperty<TypedString> customizationsTypedStrings READ customizationsTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> cupTypesTypedStrings READ cupTypesTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> categoryTypedStrings READ categoryTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> allergenicsTypedStrings READ allergenicsTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> usersTypedStrings READ usersTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> snacksTypedStrings READ snacksTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> canisterProductsTypedStrings READ canisterProductsTypedStrings NOTIFY
            modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> canisterIngredientsTypedStrings READ canisterIngredientsTypedStrings NOTIFY
            modelChanged)
    Q_PROPERTY(
        QQmlListProperty<TypedString> productFiltersTypedStrings READ productFiltersTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> promotionsTypedStrings READ promotionsTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> categoryDescriptionTypedStrings READ categoryDescriptionTypedStrings NOTIFY
            modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> coffeeToGoProductsTypedStrings READ coffeeToGoProductsTypedStrings NOTIFY
            modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> upsellingTypedStrings READ upsellingTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(
        QQmlListProperty<TypedString> globalAllergensTypedStrings READ globalAllergensTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(
        QQmlListProperty<TypedString> questionnaireTypedStrings READ questionnaireTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> webViewsTypedStrings READ webViewsTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> paymentTypedStrings READ paymentTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(
        QQmlListProperty<TypedString> bannerCapsulesTypedStrings READ bannerCapsulesTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> bannerGrainsTypedStrings READ bannerGrainsTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> bannerBioTypedStrings READ bannerBioTypedStrings NOTIFY modelChanged)
    Q_PROPERTY(
        QQmlListProperty<TypedString> loyaltyValidityTextStrings READ loyaltyValidityTextStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> loyaltyInfoTextStrings READ loyaltyInfoTextStrings NOTIFY modelChanged)
    Q_PROPERTY(QQmlListProperty<TypedString> searchedTypedStrings READ searchedTypedStrings NOTIFY searchStringChanged)
    Q_PROPERTY(QString searchString READ searchString WRITE setSearchString NOTIFY searchStringChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY searchStringChanged)

public:
    explicit TranslationsManager(QObject *parent = nullptr);
    ~TranslationsManager() override;

    // The translation of the first typed string of that text and kind: empty when it has none in the
    // language, null when no typed string matches.
    QString translate(QString const &original, QLocale::Language language, TypedString::StringType type) const;
    // A new list of the typed strings of the kind, sorted by their texts' code units.
    QList<TypedString *> typedStringsFromType(TypedString::StringType type) const;
    // Kind, then text, to the typed string; of two alike the later one in the list.
    QHash<int, QHash<QString, TypedString *>> typedStringsHierarchicHash() const;
    // Every typed string, in the order added.
    QList<TypedString *> typedStrings() const { return m_typedStrings; }
    // The first typed string of that text and kind in the order added, the one every look-up answers; null
    // when there is none.
    TypedString *typedString(QString const &original, int type) const { return find(original, type); }

    QString searchString() const { return m_searchString; }
    bool isSearching() const { return !m_searchString.isEmpty(); }
    int firstSearchLanguage() const { return m_firstSearchLanguage; }
    int secondSearchLanguage() const { return m_secondSearchLanguage; }

    QQmlListProperty<TypedString> beveragesTypedStrings();
    QQmlListProperty<TypedString> nutritionalInfosTypedStrings();
    QQmlListProperty<TypedString> recipesTypedStrings();
    QQmlListProperty<TypedString> preparationStepsTypedStrings();
    QQmlListProperty<TypedString> canistersTypedStrings();
    QQmlListProperty<TypedString> customizationsTypedStrings();
    QQmlListProperty<TypedString> cupTypesTypedStrings();
    QQmlListProperty<TypedString> categoryTypedStrings();
    QQmlListProperty<TypedString> allergenicsTypedStrings();
    QQmlListProperty<TypedString> usersTypedStrings();
    QQmlListProperty<TypedString> snacksTypedStrings();
    QQmlListProperty<TypedString> canisterProductsTypedStrings();
    QQmlListProperty<TypedString> canisterIngredientsTypedStrings();
    QQmlListProperty<TypedString> productFiltersTypedStrings();
    QQmlListProperty<TypedString> promotionsTypedStrings();
    QQmlListProperty<TypedString> categoryDescriptionTypedStrings();
    QQmlListProperty<TypedString> coffeeToGoProductsTypedStrings();
    QQmlListProperty<TypedString> upsellingTypedStrings();
    QQmlListProperty<TypedString> globalAllergensTypedStrings();
    QQmlListProperty<TypedString> questionnaireTypedStrings();
    QQmlListProperty<TypedString> webViewsTypedStrings();
    QQmlListProperty<TypedString> paymentTypedStrings();
    QQmlListProperty<TypedString> bannerCapsulesTypedStrings();
    QQmlListProperty<TypedString> bannerGrainsTypedStrings();
    QQmlListProperty<TypedString> bannerBioTypedStrings();
    QQmlListProperty<TypedString> loyaltyValidityTextStrings();
    QQmlListProperty<TypedString> loyaltyInfoTextStrings();
    QQmlListProperty<TypedString> searchedTypedStrings();

public slots:
    // The first typed string of the text and kind takes the translation; without one a new, unused typed
    // string is appended, and with emitSignal the model and the translator are refreshed.
    void addTranslation(QString const &original, TypedString::StringType type, QLocale::Language language,
        QString const &translation, bool emitSignal);
    void addTranslation(
        QString const &original, TypedString::StringType type, QLocale::Language language, QString const &translation);
    void removeTranslations(QString const &original, int type, bool emitSignal);
    // Marks which typed strings the current configuration still uses and adds its texts that have none.
    void addMissingStringFromConfiguration();
    // Stores the current group's translations; false without a group or when storing failed.
    [[nodiscard]] bool save();
    // Replaces the typed string of the text and kind by one holding these translations, in order (none: it is
    // only removed), and stores only that typed string's rows. A refused store puts the typed strings back as
    // they were and answers false; the translator reloads only after a stored change.
    bool replaceTranslations(QString const &original, TypedString::StringType type,
        QList<QPair<QLocale::Language, QString>> const &translations);
    // Drops every edit and reads the current group's stored translations again.
    bool discard();
    void setSearchString(QString const &text);
    void setFirstSearchLanguage(int language) { m_firstSearchLanguage = language; }
    void setSecondSearchLanguage(int language) { m_secondSearchLanguage = language; }

signals:
    void modelChanged();
    void searchStringChanged();

private:
    TypedString *find(QString const &original, int type) const;
    // Appends to the list, keeping the look-up index.
    void append(TypedString *typed);
    void forgetIndex() const { m_indexed = false; }
    QQmlListProperty<TypedString> listProperty(TypedString::StringType type);
    QQmlListProperty<TypedString> readOnlyList(QList<TypedString *> *list);
    // Marks the texts of the kind used, adding those without a typed string unless refused.
    void collect(QHash<int, QHash<QString, TypedString *>> &hash, TypedString::StringType type,
        QSet<QString> const &texts, QSet<QString> const &refused = QSet<QString>());
    void deleteTypedStrings();
    static void reloadTranslator();

    QList<TypedString *> m_typedStrings;
    // Kind and text to the first typed string of the list that has them; rebuilt at the first look-up after a
    // removal or after a typed string changed its text or kind.
    mutable QHash<QPair<int, QString>, TypedString *> m_index;
    mutable bool m_indexed = false;
    std::array<QList<TypedString *>, TypedString::StringTypeCount> m_typeLists;
    QList<TypedString *> m_searched;
    QString m_searchString;
    // No language until the translation page chooses them.
    int m_firstSearchLanguage = QLocale::AnyLanguage;
    int m_secondSearchLanguage = QLocale::AnyLanguage;
};
