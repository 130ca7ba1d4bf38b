/*
 * Decides when a loyalty QR code is made and holds the settings behind that decision. A change of
 * the selection state leads to a check of the enabled flag and the dates, then to a look at the
 * selected beverage's recipe, and from there to a generated or a reset code. Dates are kept at
 * midnight and compared with today's midnight. The setters signal only when the incoming value
 * differs from the stored one.
 */
#include "loyalty/Manager.h"

#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "loyalty/DeploymentSettings.h"
#include "loyalty/Token.h"
#include "machine/LocalClock.h"
#include "product/Beverage.h"
#include "recipes/Recipe.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTime>

namespace core {
namespace loyalty {

namespace {

QDateTime todayAtMidnight() { return QDateTime(LocalClock::now().date(), QTime(0, 0)); }

// Stores the date-time at 00:00 of its day; true when it differed from the stored one.
bool storeDate(QDateTime &stored, QDateTime const &date)
{
    if (stored == date)
        return false;
    stored = date;
    // Dropping the time keeps a date valid for the whole of its day, since it is compared with
    // today at 00:00.
    stored.setTime(QTime(0, 0));
    return true;
}

QString translatedUserText(QString const &text, char const *disambiguation)
{
    // The user's own text is the lookup key, and translate() returns it unchanged when no
    // translation exists. The UTF-8 temporary lives until the call has returned.
    return QCoreApplication::translate(
        Manager::staticMetaObject.className(), text.toUtf8().constData(), disambiguation);
}

} // namespace

Manager::Manager(QObject *parent)
    : QObject(parent)
{
}

Manager::~Manager() = default;

void Manager::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void Manager::setEnabledForGrains(bool enabled)
{
    if (m_enabledForGrains == enabled)
        return;
    m_enabledForGrains = enabled;
    emit enabledForGrainsChanged();
}

void Manager::setUseTestEnvironment(bool use)
{
    // The comparison relies on Production having the value 0 and Test the value 1.
    if (int(use) == int(m_qrCode.environment()))
        return;
    m_qrCode.setEnvironment(use ? QrCode::Test : QrCode::Production);
    emit useTestEnvironmentChanged();
}

void Manager::setFirstLoyaltyDate(QDateTime const &date)
{
    if (storeDate(m_firstLoyaltyDate, date))
        emit firstLoyaltyDateChanged();
}

void Manager::setSecondLoyaltyDate(QDateTime const &date)
{
    if (storeDate(m_secondLoyaltyDate, date))
        emit secondLoyaltyDateChanged();
}

void Manager::setLoyaltyValidityText(QString const &text)
{
    if (m_loyaltyValidityText == text)
        return;
    m_loyaltyValidityText = text;
    emit loyaltyValidityTextChanged();
}

void Manager::setLoyaltyInfoText(QString const &text)
{
    if (m_loyaltyInfoText == text)
        return;
    m_loyaltyInfoText = text;
    emit loyaltyInfoTextChanged();
}

QString Manager::translatedLoyaltyValidityText() const
{
    return translatedUserText(m_loyaltyValidityText, "$User:Loyalty:ValidityText");
}

QString Manager::translatedLoyaltyInfoText() const
{
    return translatedUserText(m_loyaltyInfoText, "$User:Loyalty:InfoText");
}

// The first date wins until its day is over, then the second. With 1 and 10 March stored, 1 March
// gives the first, 5 March the second, and 11 March an invalid date-time.
QDateTime Manager::loyaltyDate() const
{
    QDateTime const today = todayAtMidnight();
    if (m_firstLoyaltyDate >= today)
        return m_firstLoyaltyDate;
    if (m_secondLoyaltyDate >= today)
        return m_secondLoyaltyDate;
    return QDateTime();
}

// Both comparisons are strict: on 10 May the pair 11 and 12 May is valid, but 10 and 12 May is
// not, nor are two equal dates.
bool Manager::loyaltyDatesValid(QDate primaryDate, QDate secondaryDate)
{
    return primaryDate < secondaryDate && LocalClock::now().date() < primaryDate;
}

// Only the second date counts, and its own day is not yet expired.
bool Manager::loyaltyDatesExpired() const { return m_secondLoyaltyDate < todayAtMidnight(); }

void Manager::generateQrCode(bool tossaniBrewer)
{
    // Both settings are checked before reporting, so one warning names everything that is absent.
    // It lists the setting names only, never their values.
    QStringList missing;
    if (deployment::signingKey().isEmpty())
        missing << QLatin1String(deployment::SigningKeyName);
    if (QrCode::environmentUrl(m_qrCode.environment()).isEmpty())
        missing << QLatin1String(QrCode::environmentUrlName(m_qrCode.environment()));
    if (!missing.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << Q_FUNC_INFO << "No loyalty QR code: settings missing or invalid:" << missing.join(QLatin1Char(' '));
        // Clears the code of an earlier selection, which would otherwise remain after this one
        // failed.
        m_qrCode.reset();
        return;
    }
    m_qrCode.generate(Token::generate(m_machineSerialNumber, tossaniBrewer ? Token::TossaniBrewer : Token::Grains));
}

void Manager::handleSelectionStateChanged(UserSelectionManager::CurrentState state)
{
    if (!m_enabled)
        return;
    if (loyaltyDatesExpired()) {
        LogFormatter(LogLevel::Info).log(Log::Erogation)
            << "Loyalty management is not available, QrCode is not displayed";
        return;
    }
    if (state == UserSelectionManager::ErogationState) {
        // Each link of the chain may be null; a null recipe skips both branches and ends in the
        // reset below.
        UserSelectionManager const *selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
        Beverage const *beverage = selection ? selection->beverageFromSelection() : nullptr;
        Recipe const *recipe = beverage ? beverage->recipe() : nullptr;
        // This step is tested first, so a recipe with both kinds gets the brewer's token. It does
        // not depend on the grains setting, which governs just the espresso branch.
        if (recipe && recipe->containsEspressoTossaniStep()) {
            generateQrCode(true);
            return;
        }
        if (recipe && recipe->containsEspressoStep() && m_enabledForGrains) {
            generateQrCode(false);
            return;
        }
    }
    // Reached in every other state, and during erogation when the recipe qualifies for no code.
    m_qrCode.reset();
}

} // namespace loyalty
} // namespace core
