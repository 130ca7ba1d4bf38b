/*
 * Keeps the current language and answers the sample text that stands in for interface texts in
 * that language. setLanguage stores the language, and sampleTranslation later uses it as the key
 * into a table that is built on first use and shared by every instance. The sample mode is not
 * looked at here: whether a sample is shown at all is for the caller of sampleTranslation to
 * decide.
 */
#include "translation/CoreTranslator.h"

#include <QHash>

namespace {

// Language value to sample text, in UTF-8.
QHash<int, QString> const &sampleTexts()
{
    // Built once, at the first call, and only read afterwards. C++ makes the initialisation of a
    // function-local static thread-safe, so no lock is needed.
    static QHash<int, QString> const texts = [] {
        char const *arabic = "سلسلة طويلة عينة الترجمة";
        char const *dutch = "Een lange tekenreeks voor vertalingen";
        // The keys are looked up by int(m_language), so they have to be the QLocale::Language
        // values of the Qt in use. Several values may share one text, as 30 and 167 do.
        QList<QPair<int, char const *>> const rows {
            { 8, arabic },
            { 114, "ÅÄÖ åäö En lång översättningsprovsträng-" },
            { 100, "АаБбВвГгДдЂђЕеЖжЗзИиЈјКкЛлЉљМмНнЊњОоПпРрСсТтЋћУуФфХхЦцЧчЏџШш Дугачки низ узорака превода" },
            { 30, dutch },
            { 167, dutch },
            { 37, "ÀÁÂÆÇÈÉÊËÌÍÎÏÑÒÓÔŒÙÚÛÜÝŸàáâæçèéêëìíîïñòóôœùúûüýÿß Exemple de chaîne de traduction longue" },
            { 58, "Una lunga stringa di esempio di traduzione" },
            { 111, "Una larga cadena de muestra de traducción" },
            { 36, "ÅÄÖ åäö Pitkä käännösnäytteen merkkijono" },
            { 85, "ÆØÅ æøå En lang oversettelse prøve streng" },
            { 29, "ÆØÅ æøå En lang oversættelsesprøvestreng" },
            { 33, "ŠŽÕÄÖÜ šžõäöü Pikk tõlkeproovi string" },
            { 73, "ĄĘĖĮŲŪČŠŽ ąęėįųūčšž lga vertimo pavyzdžių eilutė" },
            { 90, "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż  Długi ciąg próbek tłumaczenia" },
            { 42, "ÄÖÜẞ äöüß Ein langer Übersetzungsbeispielstring" },
            { 28, "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ áčďéěíňóřšťúůýž Dlouhý příklad překladového řetězce" },
            { 25, "一个长的翻译样本字符串" },
            { 51, "ÁÐÉÍÓÚÝÞÆÖ áðéíóúýþæö A langur þýðingarsýni strengur" },
            { 59, "長い翻訳サンプル文字列" },
            { 66, "긴 번역 샘플 문자열" },
            { 120, "สตริงตัวอย่างการแปลที่ยาว" },
            { 91, "ÇÁÀÂÃÉÊÍÓÔÕÚ çáàâãéêíóôõú Uma longa string de amostra de tradução" },
            { 27, "ČĆĐŠŽ čćđšž Dugi niz uzoraka prijevoda" },
            { 96,
                "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя Длинный пример строки "
                "перевода" },
            { 43, "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ αβγδεζηθικλμνξοπρσςτυφχψω Μια σειρά συμβολοσειρών μακράς μετάφρασης" },
            { 50, "ÁÉÍÓÖŐÚÜŰ áéíóöőúüű Hosszú fordítási minta karakterlánc" },
            { 48, "מחרוזת מדגם תרגום ארוכה אבגדהוזחטיכךלמנסעפצקרשתםןףץ" },
            { 95, "ĂÂÎȘ ăâîș Un șir lung de șablon de traducere" },
            { 78, "ĊĠĦHĦŻ ċġħħż Linja twila tal-kampjun tat-traduzzjoni" },
            { 20, "ЙЪЬЮЯ йъьюя ълъг низ за пресяване" },
            { 125, "ÇĞÖŞÜ çğöşü Uzun bir çeviri örneği dizesi" },
            { 306, arabic },
            { 307, arabic },
            { 305, "Satu rentetan sampel terjemahan panjang" },
        };
        QHash<int, QString> table;
        // The literals are decoded as UTF-8 whatever the system's locale. Of two rows with the
        // same key the later one would stay.
        for (auto const &row : rows)
            table.insert(row.first, QString::fromUtf8(row.second));
        return table;
    }();
    return texts;
}

} // namespace

CoreTranslator::CoreTranslator(QObject *parent)
    : QTranslator(parent)
{
}

void CoreTranslator::setLanguage(QLocale::Language const &language, bool) { m_language = language; }

QString CoreTranslator::sampleTranslation(char const *, char const *sourceText, char const *, int) const
{
    if (m_language == QLocale::English || m_language == QLocale::C)
        return QString::fromUtf8(sourceText);
    auto const found = sampleTexts().constFind(int(m_language));
    if (found != sampleTexts().constEnd())
        return found.value();
    // A language without a row is made visible instead of left blank: value 200 gives "No sample
    // translation for language 200".
    return QStringLiteral("No sample translation for language %1").arg(int(m_language));
}
