// GuiManager: the languages of the customer screens and of the technician menu.

#include "guimodule/GuiManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "LogModules.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guienvironment/GuiEnvironment.h"
#include "settings/GuiSettings.h"
#include "translation/Translator.h"
#include "userselection/UserSelectionManager.h"

#include <QHash>

#include <algorithm>
#include <climits>

namespace {

// Null as long as there is no core environment, so each caller checks the result before using it.
Configuration *configuration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// Prefers the GUI settings and falls back to the core settings. The result is null when neither
// environment can supply any, and callers then work with an empty language list or no limit.
AbstractSettings const *settings()
{
    if (gGuiEnv && gGuiEnv->guiSettings())
        return gGuiEnv->guiSettings();
    return gCoreEnv ? gCoreEnv->coreSettings() : nullptr;
}

// Both keys are looked up in whichever settings object settings() returns at the time of the call.
QString const MaximumLanguagesKey = QStringLiteral("gui/maximumPossibleLanguages");
QString const SupportedLanguagesKey = QStringLiteral("gui/languagesSupported");

// Maps a language id to the middle part of a flag file name. The keys are plain numbers compared
// with the int value of a QLocale::Language, so the compiler does not notice if the enum is
// numbered differently. Several ids may share an image: 5 and 140 both give "southafrica".
QHash<int, QString> const &flagStems()
{
    // Built once on the first call and kept until the program ends, which is why a reference can
    // be returned.
    static QHash<int, QString> const stems { { 5, QStringLiteral("southafrica") },
        { 140, QStringLiteral("southafrica") }, { 6, QStringLiteral("albania") }, { 8, QStringLiteral("arabic") },
        { 14, QStringLiteral("basque") }, { 20, QStringLiteral("bulgary") }, { 24, QStringLiteral("catalan") },
        { 25, QStringLiteral("china") }, { 27, QStringLiteral("croatia") }, { 28, QStringLiteral("czechrepublic") },
        { 29, QStringLiteral("denmark") }, { 30, QStringLiteral("netherlands") }, { 31, QStringLiteral("uk") },
        { 33, QStringLiteral("estonia") }, { 36, QStringLiteral("finland") }, { 37, QStringLiteral("france") },
        { 42, QStringLiteral("germany") }, { 43, QStringLiteral("greece") }, { 48, QStringLiteral("israel") },
        { 50, QStringLiteral("hungary") }, { 51, QStringLiteral("iceland") }, { 58, QStringLiteral("italy") },
        { 59, QStringLiteral("japan") }, { 66, QStringLiteral("korean") }, { 71, QStringLiteral("latvia") },
        { 73, QStringLiteral("lithuania") }, { 74, QStringLiteral("macedonian") }, { 85, QStringLiteral("norway") },
        { 89, QStringLiteral("iran") }, { 90, QStringLiteral("poland") }, { 91, QStringLiteral("portugal") },
        { 95, QStringLiteral("romanian") }, { 96, QStringLiteral("russia") }, { 100, QStringLiteral("serbian") },
        { 108, QStringLiteral("slovakia") }, { 109, QStringLiteral("slovenia") }, { 111, QStringLiteral("spain") },
        { 114, QStringLiteral("sweden") }, { 120, QStringLiteral("thai") }, { 125, QStringLiteral("turkey") },
        { 129, QStringLiteral("ukraine") }, { 135, QStringLiteral("senegal") }, { 142, QStringLiteral("bosnian") },
        { 167, QStringLiteral("switzerland") }, { 233, QStringLiteral("tc") }, { 308, QStringLiteral("canada") },
        { 309, QStringLiteral("portorico") }, { 310, QStringLiteral("australia") }, { 311, QStringLiteral("usa") },
        { 330, QStringLiteral("unitedarabemirates") }, { 332, QStringLiteral("montenegrin") },
        { 333, QStringLiteral("singapore") }, { 334, QStringLiteral("austria") }, { 335, QStringLiteral("bahrain") },
        { 336, QStringLiteral("brazil") }, { 337, QStringLiteral("egypt") }, { 338, QStringLiteral("kuwait") },
        { 339, QStringLiteral("qatar") } };
    return stems;
}

// The data pointer is the address of the list given when the property was created. The cast is not
// checked, so these two callbacks may only be used with a QList of GuiLanguage pointers.
int languageCount(QQmlListProperty<GuiLanguage> *property)
{
    return static_cast<QList<GuiLanguage *> *>(property->data)->size();
}

GuiLanguage *languageAt(QQmlListProperty<GuiLanguage> *property, int index)
{
    auto const *list = static_cast<QList<GuiLanguage *> *>(property->data);
    // An index outside the list gives null, because QList::at() requires a valid one and QML may
    // still ask with an old index after the list has become shorter.
    return index >= 0 && index < list->size() ? list->at(index) : nullptr;
}

// Compares ids and returns the first match, or null. It has to search by id because a rebuilt list
// holds new objects for the same languages.
GuiLanguage *findLanguage(QList<GuiLanguage *> const &list, int id)
{
    for (GuiLanguage *language : list) {
        if (language->language() == id)
            return language;
    }
    return nullptr;
}

} // namespace

// Wraps the member list itself and not a copy, so QML sees its current content on each read. With
// only count and at callbacks given, QML can read the list but cannot change it. The next two
// readers work the same way.
QQmlListProperty<GuiLanguage> GuiManager::languagesProperty()
{
    return QQmlListProperty<GuiLanguage>(this, &m_languages, &languageCount, &languageAt);
}

QQmlListProperty<GuiLanguage> GuiManager::languagesNotSelectedProperty()
{
    return QQmlListProperty<GuiLanguage>(this, &m_languagesNotSelected, &languageCount, &languageAt);
}

QQmlListProperty<GuiLanguage> GuiManager::allLanguagesProperty()
{
    return QQmlListProperty<GuiLanguage>(this, &m_allLanguages, &languageCount, &languageAt);
}

// Id 58 gives "qrc:/qml/images/flags/flag_italy.png". An id without an entry gives
// flag_missing.png, so a new supported language needs a stem in flagStems() and an image of that
// name.
QString GuiManager::languageToImage(QLocale::Language language)
{
    QString const stem = flagStems().value(language, QStringLiteral("missing"));
    return QStringLiteral("qrc:/qml/images/flags/flag_") + stem + QStringLiteral(".png");
}

// Returns the layout name that createLanguagesList() stores in each entry. Ids 37 and 135 share
// "AZERTY", and an id that is not listed gets "QWERTY".
QString GuiManager::languageToKeyboardLayout(QLocale::Language language)
{
    switch (static_cast<int>(language)) {
    case 8:
    case 89:
    case 125:
    case 330:
    case 335:
    case 337:
    case 338:
    case 339:
        return QStringLiteral("ARABIC");
    case 37:
    case 135:
        return QStringLiteral("AZERTY");
    case 51:
        return QStringLiteral("ICELANDIC");
    case 74:
    case 100:
        return QStringLiteral("SERBIAN");
    case 96:
    case 129:
        return QStringLiteral("JCUKEN");
    case 142:
        return QStringLiteral("SOUTH_SLAVIC_LATIN");
    case 332:
        return QStringLiteral("SOUT_SLAVIC_LATIN");
    default:
        return QStringLiteral("QWERTY");
    }
}

// Sets the display name from the table, or from Qt's own name for the language if the id is not
// listed. Names are not unique, since 330, 335 and 337 all become "Arabic", so it is the id that
// tells such entries apart.
void GuiManager::adjustLanguageName(QLocale::Language id, GuiLanguage *language)
{
    if (!language)
        return;
    static QHash<int, QString> const names { { 85, QStringLiteral("Norwegian") }, { 135, QStringLiteral("French") },
        { 140, QStringLiteral("English") }, { 233, QStringLiteral("Chinese") },
        { 308, QStringLiteral("English Canada") }, { 309, QStringLiteral("Porto Rico") },
        { 310, QStringLiteral("English Australia") }, { 311, QStringLiteral("English USA") },
        { 330, QStringLiteral("Arabic") }, { 332, QStringLiteral("Montenegrin") }, { 333, QStringLiteral("Chinese") },
        { 334, QStringLiteral("German") }, { 335, QStringLiteral("Arabic") }, { 336, QStringLiteral("Portuguese") },
        { 337, QStringLiteral("Arabic") }, { 338, QStringLiteral("Arabic") }, { 339, QStringLiteral("Arabic") } };
    // Keeping the iterator saves a second look-up and does not add an entry for an unknown id.
    auto const found = names.constFind(id);
    language->setName(found != names.constEnd() ? *found : QLocale::languageToString(id));
}

// Chooses the font by language id. setCurrentLanguage() calls it before it announces the new
// language.
void GuiManager::updateFont(QLocale::Language language)
{
    switch (static_cast<int>(language)) {
    case 8:
        m_applicationFontFamily = QStringLiteral("Noto Kufi Arabic");
        break;
    case 25:
        m_applicationFontFamily = QStringLiteral("Noto Sans CJK TC");
        break;
    case 59:
        m_applicationFontFamily = QStringLiteral("Noto Sans CJK JP");
        break;
    case 66:
        m_applicationFontFamily = QStringLiteral("Noto Sans CJK KR");
        break;
    case 120:
        m_applicationFontFamily = QStringLiteral("Garuda");
        break;
    default:
        // Needed to undo an earlier special font. Going from id 59 to 58, the family changes from
        // "Noto Sans CJK JP" back to the default and would otherwise stay.
        m_applicationFontFamily = m_defaultApplicationFontFamily;
        break;
    }
    LogFormatter(LogLevel::Debug).log(Log::Translation)
        << Q_FUNC_INFO << "new applicationFont: " << m_applicationFontFamily;
    // Emitted on each call, even if the family is the same as before.
    emit applicationFontChanged();
}

// Rebuilds the three lists from the supported ids. With 31, 58, 42 supported and 42, 31 selected,
// all languages are 31, 58, 42, the used ones 42, 31 and the unused one 58. A selected id that is
// not supported gets no entry. The current index and the default entries are not adjusted, so
// callers must set them afterwards, as applyLanguageConfiguration() and cancelLanguages() do.
void GuiManager::createLanguagesList(QList<QLocale::Language> selected)
{
    // An entry stands in the full list and in one of the others, so deleteLater() can be called on
    // it twice, but Qt deletes it once. Deletion waits for the event loop, so guarded pointers
    // still show the old entries when this function returns.
    for (QList<GuiLanguage *> *list : { &m_languages, &m_languagesNotSelected, &m_allLanguages }) {
        for (GuiLanguage *language : qAsConst(*list))
            language->deleteLater();
        list->clear();
    }
    // Without settings there are no supported ids, and all three lists stay empty.
    AbstractSettings const *modelSettings = settings();
    QList<int> const supported = modelSettings
        ? modelSettings->intListSetting(SupportedLanguagesKey, QStringLiteral("id"), nullptr, true)
        : QList<int>();
    for (int id : supported) {
        auto const language = static_cast<QLocale::Language>(id);
        // The manager is the parent, so entries that are not replaced by a rebuild are deleted
        // together with it.
        auto *item = new GuiLanguage(this);
        item->setLanguage(language);
        item->setSource(languageToImage(language));
        item->setKeyboardLanguage(languageToKeyboardLayout(language));
        adjustLanguageName(language, item);
        m_allLanguages.append(item);
        if (!selected.isEmpty() && selected.contains(language))
            m_languages.append(item);
        else
            m_languagesNotSelected.append(item);
    }
    // The loop added the entries in supported order, and this puts them in the order of the
    // selection. Each entry here is part of the selection, so indexOf() does not return -1. The
    // stable sort keeps entries with equal ids in their relative order.
    std::stable_sort(m_languages.begin(), m_languages.end(), [&selected](GuiLanguage *a, GuiLanguage *b) {
        return selected.indexOf(a->language()) < selected.indexOf(b->language());
    });
    // Emitted after the sort, so QML does not read a half-built or unsorted list.
    emit languagesChanged();
}

GuiLanguage *GuiManager::currentLanguage() const
{
    // The upper check is needed because the list can become shorter after the index was set.
    return m_currentLanguageIndex >= 0 && m_currentLanguageIndex < m_languages.size()
        ? m_languages.at(m_currentLanguageIndex)
        : nullptr;
}

// Makes an entry the active language if it is in the list of used ones. The match is by object and
// not by id, so an entry from before a rebuild is not found. Null is ignored.
void GuiManager::setCurrentLanguage(GuiLanguage *language)
{
    if (!language)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << language->name();
    int const index = m_languages.indexOf(language);
    if (index >= 0) {
        // Goes out before anything changes, so receivers can still read the old language.
        emit currentLanguageAboutToChange();
        m_currentLanguageIndex = index;
        updateFont(language->language());
        // The translator is switched before languagesChanged goes out, so bindings that read again
        // on that signal already get the new language.
        if (gCoreEnv)
            gCoreEnv->translator()->setLanguage(language->language(), false);
        emit languagesChanged();
        emit isLanguagesIsInitialStateChanged();
        return;
    }
    // An unused entry with the id of the technician default is not replaced by another one: the
    // active language stays as it is.
    if (language->language() == m_defaultLanguageTechUi) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << ": Failed to set default language";
        return;
    }
    LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << ": Failed to set language to" << language->name();
    // The repeated call ends after one round, because setCurrentLanguageFromId() passes on only
    // entries of m_languages and these are found at once.
    setCurrentLanguageFromId(m_defaultLanguageTechUi);
}

// Searches the used languages only. If the id is not among them the first used language becomes
// active, and with an empty list nothing changes.
void GuiManager::setCurrentLanguageFromId(int currentLanguage)
{
    LogFormatter(LogLevel::Debug).log(LogModules() | Log::Global | Log::Translation) << Q_FUNC_INFO << currentLanguage;
    if (GuiLanguage *language = findLanguage(m_languages, currentLanguage)) {
        setCurrentLanguage(language);
        return;
    }
    // Before the first language list (the constructor's look-up) there is nothing to find: no fault to report.
    LogFormatter(m_allLanguages.isEmpty() ? LogLevel::Debug : LogLevel::Warning)
            .log(LogModules() | Log::Global | Log::Translation)
        << Q_FUNC_INFO << currentLanguage << "not found";
    if (!m_languages.isEmpty())
        setCurrentLanguage(m_languages.first());
}

// Picks the default by what is on screen: the customer's while the user selection is visible, the
// technician's in any other case.
void GuiManager::setCurrentLanguageToDefaultLanguage()
{
    setCurrentLanguageFromId(m_userSelectionModule.visible() ? m_defaultLanguageUserUi : m_defaultLanguageTechUi);
}

// For callers that know which interface they mean, whatever module is visible at the moment.
void GuiManager::setCurrentLanguageToDefaultLanguage(bool isTechnical)
{
    setCurrentLanguageFromId(isTechnical ? m_defaultLanguageTechUi : m_defaultLanguageUserUi);
}

// Changes only the choice in the editor; the id in force follows in saveLanguages(). After a
// rebuild the entry for the same id is a new object, so the comparison fails as it must and QML
// gets the new pointer.
void GuiManager::setCurrentDefaultLanguageTechUi(GuiLanguage *arg)
{
    if (arg == m_currentDefaultLanguageTechUi)
        return;
    m_currentDefaultLanguageTechUi = arg;
    emit currentDefaultLanguageTechUiChanged(arg);
    emit isLanguagesIsInitialStateChanged();
}

// Works like the technician variant. saveLanguages() refuses to run while either of the two
// choices is null.
void GuiManager::setCurrentDefaultLanguageUserUi(GuiLanguage *arg)
{
    if (arg == m_currentDefaultLanguageUserUi)
        return;
    m_currentDefaultLanguageUserUi = arg;
    emit currentDefaultLanguageUserUiChanged(arg);
    emit isLanguagesIsInitialStateChanged();
}

// A default has to be one of the used languages, so only m_languages is searched. If the id is not
// there the first used language is taken, and with an empty list the old choice stays.
void GuiManager::setCurrentDefaultFromId(bool technical, QLocale::Language id)
{
    GuiLanguage *language = findLanguage(m_languages, id);
    if (!language) {
        // The message spells out the public slot, because Q_FUNC_INFO would print the name of this
        // helper for both callers.
        LogFormatter(LogLevel::Warning).log(LogModules() | Log::Global | Log::Translation)
            << (technical ? "void GuiManager::setCurrentDefaultLanguageTechUiFromId(QLocale::Language)"
                          : "void GuiManager::setCurrentDefaultLanguageUserUiFromId(QLocale::Language)")
            << int(id) << "not found";
        if (m_languages.isEmpty())
            return;
        // After this fallback the chosen entry has another id than the stored default.
        // isLanguagesIsInitialState() allows for that.
        language = m_languages.first();
    }
    if (technical)
        setCurrentDefaultLanguageTechUi(language);
    else
        setCurrentDefaultLanguageUserUi(language);
}

void GuiManager::setCurrentDefaultLanguageTechUiFromId(QLocale::Language currentLanguage)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << int(currentLanguage);
    setCurrentDefaultFromId(true, currentLanguage);
}

void GuiManager::setCurrentDefaultLanguageUserUiFromId(QLocale::Language currentLanguage)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << int(currentLanguage);
    setCurrentDefaultFromId(false, currentLanguage);
}

// Unlike the look-up by id, this searches all languages, so the name of an unused one is accepted
// and moves it to the used list. An unknown name changes nothing and is not reported.
void GuiManager::setCurrentDefaultFromString(bool technical, QString const &name)
{
    for (GuiLanguage *language : qAsConst(m_allLanguages)) {
        if (language->name() != name)
            continue;
        if (technical)
            setCurrentDefaultLanguageTechUi(language);
        else
            setCurrentDefaultLanguageUserUi(language);
        auto const found = std::find_if(m_languagesNotSelected.begin(), m_languagesNotSelected.end(),
            [&name](GuiLanguage const *other) { return other->name() == name; });
        if (found != m_languagesNotSelected.end()) {
            // The pointer is copied first, because erase() makes the iterator invalid.
            GuiLanguage *moved = *found;
            m_languagesNotSelected.erase(found);
            // Appending leaves the positions of the other languages alone, so the current index
            // still points to the same entry.
            m_languages.append(moved);
            emitLanguageLists();
            return;
        }
    }
}

void GuiManager::setCurrentDefaultLanguageTechUiFromString(QString currentLanguage)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << currentLanguage;
    setCurrentDefaultFromString(true, currentLanguage);
}

void GuiManager::setCurrentDefaultLanguageUserUiFromString(QString currentLanguage)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << currentLanguage;
    setCurrentDefaultFromString(false, currentLanguage);
}

// Replaces only the id in force. The editor's choice, the active language and the translator keep
// their state until the caller updates them.
void GuiManager::setDefaultLanguageTechUi(QLocale::Language language)
{
    if (language == m_defaultLanguageTechUi)
        return;
    m_defaultLanguageTechUi = language;
    emit defaultLanguageChanged();
}

void GuiManager::setDefaultLanguageUserUi(QLocale::Language language)
{
    if (language == m_defaultLanguageUserUi)
        return;
    m_defaultLanguageUserUi = language;
    emit defaultLanguageChanged();
}

// Called once both lists are in their final state, so QML does not read an entry that is in
// neither list or in both.
void GuiManager::emitLanguageLists()
{
    emit languagesChanged();
    emit isLanguagesIsInitialStateChanged();
}

// Moves an entry to the end of the used languages. False means that nothing changed, because the
// entry was null or already in use.
bool GuiManager::selectLanguage(GuiLanguage *language)
{
    if (!language || m_languages.contains(language))
        return false;
    m_languagesNotSelected.removeAll(language);
    m_languages.append(language);
    emitLanguageLists();
    return true;
}

// Moves an entry to the unused ones without a message and without touching the defaults.
// removeLanguage() is the variant that keeps the last language and gives the defaults a new entry.
bool GuiManager::deselectLanguage(GuiLanguage *language)
{
    if (!language || m_languagesNotSelected.contains(language))
        return false;
    m_languages.removeAll(language);
    m_languagesNotSelected.append(language);
    emitLanguageLists();
    return true;
}

// The index is the position after the move. In a list A, B, C, moving A to 1 first leaves B, C and
// then gives B, A, C. An index of -1 puts A at the end, and so does 9, because it is cut to the
// size of the list.
bool GuiManager::moveSelectLanguage(GuiLanguage *currentLanguage, int index)
{
    if (!currentLanguage)
        return false;
    int const at = m_languages.indexOf(currentLanguage);
    // An entry that is already in its place causes no signals.
    if (at == index && at >= 0)
        return false;
    if (index == -1 && (at < 0 || m_languages.isEmpty()))
        return false;
    if (at >= 0)
        m_languages.removeAt(at);
    // The size is read after the removal, so the largest allowed position is the end of the
    // shortened list.
    m_languages.insert(
        std::max(0, std::min(index < 0 ? m_languages.size() : index, int(m_languages.size()))), currentLanguage);
    emitLanguageLists();
    return true;
}

// The index counts in the unused list. It is checked first because takeAt() requires a valid
// position, and a wrong one is shown to the user as a toast.
bool GuiManager::moveSelectLanguageToUsed(int indexLanguage)
{
    if (indexLanguage < 0 || indexLanguage >= m_languagesNotSelected.size()) {
        displayToast(tr("Error, language unknown"));
        return false;
    }
    m_languages.append(m_languagesNotSelected.takeAt(indexLanguage));
    emitLanguageLists();
    return true;
}

// Moves a language to the unused ones and keeps both defaults on a used language. If 58, 42, 31
// are in use and 58 is the default of both interfaces, removing it makes 42 the default of both.
void GuiManager::removeLanguage(GuiLanguage *languageToDelete)
{
    if (!languageToDelete)
        return;
    if (m_languages.size() == 1) {
        displayToast(tr("You can't delete this language\nOne language is mandatory"));
        return;
    }
    // The removal comes before the defaults are checked, so first() below cannot return the entry
    // that is being removed.
    m_languages.removeAll(languageToDelete);
    m_languagesNotSelected.append(languageToDelete);
    if (languageToDelete == m_currentDefaultLanguageUserUi) {
        // first() must not be called on an empty list, so the default is left as it is in that
        // case.
        if (m_languages.isEmpty()) {
            emitLanguageLists();
            return;
        }
        setCurrentDefaultLanguageUserUi(m_languages.first());
    }
    if (languageToDelete == m_currentDefaultLanguageTechUi && !m_languages.isEmpty())
        setCurrentDefaultLanguageTechUi(m_languages.first());
    emitLanguageLists();
}

// Returns the first used language that is not the active one. If there is none, the result is the
// technician's default entry, which can be the active language itself or null.
GuiLanguage *GuiManager::firstNotDefaultlanguage() const
{
    GuiLanguage const *current = currentLanguage();
    for (GuiLanguage *language : m_languages) {
        if (language != current)
            return language;
    }
    return m_currentDefaultLanguageTechUi;
}

// INT_MAX means no limit and is returned when there are no settings or the key is not set. A text
// that is not a number gives 0, the result of toInt() on failure.
int GuiManager::maximumPossibleLanguages() const
{
    AbstractSettings const *modelSettings = settings();
    if (!modelSettings)
        return INT_MAX;
    bool found = false;
    QString const text = modelSettings->stringSetting(MaximumLanguagesKey, &found, false);
    if (!found)
        return INT_MAX;
    return text.toInt();
}

// Writes the used languages in their order, and both defaults, to the general settings and stores
// them. It returns false without writing anything if there is no configuration or a default is
// missing.
bool GuiManager::saveLanguages()
{
    Configuration *config = configuration();
    if (!config)
        return false;
    if (!m_currentDefaultLanguageUserUi || !m_currentDefaultLanguageTechUi) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "No default language to save";
        return false;
    }
    GeneralSettings *general = config->generalSettings();
    QList<QLocale::Language> selected;
    for (GuiLanguage const *language : qAsConst(m_languages))
        selected.append(language->language());
    // The ids are copied before the save, so the steps after it do not depend on the entries still
    // being there.
    QLocale::Language const userUi = m_currentDefaultLanguageUserUi->language();
    QLocale::Language const techUi = m_currentDefaultLanguageTechUi->language();
    general->setLanguages(selected);
    general->setDefaultLanguage(userUi);
    general->setDefaultTechnicianLanguage(techUi);
    bool const saved = config->saveGeneralSettings();
    // The new defaults come into force only after a successful save. They have to be set before
    // setCurrentLanguageToDefaultLanguage(), which reads them to choose the active language.
    if (saved) {
        setDefaultLanguageTechUi(techUi);
        setDefaultLanguageUserUi(userUi);
        setCurrentLanguageToDefaultLanguage();
    }
    // Also needed after a failed save, because the general settings have already been given the
    // new values and the state is compared with those.
    emit isLanguagesIsInitialStateChanged();
    return saved;
}

// Drops the edits by rebuilding the lists from the configuration. The active language and both
// choices are then looked up again, since they would otherwise refer to the replaced entries. The
// active language becomes the technician's default.
void GuiManager::cancelLanguages()
{
    if (Configuration *config = configuration())
        createLanguagesList(config->generalSettings()->languages());
    setCurrentLanguageFromId(m_defaultLanguageTechUi);
    setCurrentDefaultLanguageTechUiFromId(m_defaultLanguageTechUi);
    setCurrentDefaultLanguageUserUiFromId(m_defaultLanguageUserUi);
    emit isLanguagesIsInitialStateChanged();
}

// Tells whether the editor still matches the configuration. It compares the defaults, then the
// used languages with their order. With no configuration or a missing default there is nothing to
// compare, and the answer is true.
bool GuiManager::isLanguagesIsInitialState() const
{
    Configuration *config = configuration();
    if (!config || !m_currentDefaultLanguageTechUi || !m_currentDefaultLanguageUserUi)
        return true;
    GeneralSettings *general = config->generalSettings();
    // A stored default that is not among the used languages (none stored, or one left out) loads as the first
    // used language, which is then the unchanged state too.
    auto const unchanged = [this](GuiLanguage const *current, QLocale::Language stored) {
        if (current->language() == stored)
            return true;
        return !findLanguage(m_languages, stored) && !m_languages.isEmpty()
            && current->language() == m_languages.first()->language();
    };
    if (!unchanged(m_currentDefaultLanguageTechUi, general->defaultTechnicianLanguage())
        || !unchanged(m_currentDefaultLanguageUserUi, general->defaultLanguage()))
        return false;
    QList<QLocale::Language> configured = general->languages();
    // Entries with id 0 are left out of the comparison. A stored 31, 0, 58 thus matches the used
    // languages 31, 58, where the sizes would otherwise be 3 and 2.
    configured.removeAll(static_cast<QLocale::Language>(0));
    if (configured.size() != m_languages.size())
        return false;
    // The order counts, so 58, 31 is a change from 31, 58. The equal sizes checked before make the
    // index valid in both lists.
    for (int i = 0; i < configured.size(); ++i) {
        if (m_languages.at(i)->language() != configured.at(i))
            return false;
    }
    // An unused entry whose id is configured also counts as a change.
    for (GuiLanguage const *language : m_languagesNotSelected) {
        if (general->languages().contains(language->language()))
            return false;
    }
    return true;
}

// The order of the steps matters. The lists come first because the look-ups by id search them, and
// the default ids come before setCurrentLanguage(), which falls back to the technician's id.
void GuiManager::applyLanguageConfiguration(Configuration *config)
{
    GeneralSettings *general = config->generalSettings();
    createLanguagesList(general->languages());
    setDefaultLanguageTechUi(general->defaultTechnicianLanguage());
    setDefaultLanguageUserUi(general->defaultLanguage());
    setCurrentDefaultLanguageTechUiFromId(general->defaultTechnicianLanguage());
    setCurrentDefaultLanguageUserUiFromId(general->defaultLanguage());
    // Only a visible service menu selects the technician's language. When neither it nor the user
    // selection is shown, the customer's is used, unlike in setCurrentLanguageToDefaultLanguage().
    setCurrentLanguage(
        m_serviceMenuModule.visible() ? m_currentDefaultLanguageTechUi.data() : m_currentDefaultLanguageUserUi.data());
}

// Stores the flag and tells the readers of the property; the active language stays as it is.
void GuiManager::setLockLanguage(bool arg)
{
    if (arg == m_lockLanguage)
        return;
    m_lockLanguage = arg;
    emit lockLanguageChanged(arg);
}

// Returns the customer screens to their default language after a pause. Nothing happens during a
// delivery, so the language does not change under a waiting customer, or while another module is
// shown.
void GuiManager::onLanguageInactivityDetected()
{
    UserSelectionManager const *manager = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    if ((manager && manager->deliveryOngoing()) || !m_userSelectionModule.visible())
        return;
    // If the default is already active, returning here avoids a needless font update and reload of
    // the bindings.
    if (gCoreEnv && gCoreEnv->translator()->language() == m_defaultLanguageUserUi)
        return;
    // The user selection is known to be visible at this point, so this call picks the customer's
    // default.
    setCurrentLanguageToDefaultLanguage();
}
