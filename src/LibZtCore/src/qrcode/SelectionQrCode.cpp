/*
 * Builds a payment link from two sources: an address and id handed in from outside, and the
 * product values that generate() takes over from the current selection. The link is not stored;
 * data() puts it together from the fields at each call. The product values are a snapshot, so a
 * later change of product, price or level shows up only after another generate().
 */
#include "qrcode/SelectionQrCode.h"

#include "product/Beverage.h"
#include "product/Product.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

SelectionQrCode::SelectionQrCode(UserSelectionManager *selection, QObject *parent)
    : AbstractQrCode(parent)
    , m_pSelection(selection)
{
}

QString SelectionQrCode::data() const
{
    // The address is taken as it is: "?" follows it even when it holds one already.
    QString text = m_selectionUrl + QLatin1Char('?');
    // With address A, goods 12, id 3, price 150 and no levels the result is
    // "A?goodsID=12&deviceID=3&payMoney=150". Each level adds a pair such as "PreselID=1&Level=2".
    text += QStringLiteral("goodsID=%1&deviceID=%2&payMoney=%3&").arg(m_goodsId).arg(m_selectionId).arg(m_payMoney);
    for (auto pair = m_preselections.cbegin(); pair != m_preselections.cend(); ++pair)
        text += QStringLiteral("PreselID=%1&Level=%2&").arg(int(pair.key())).arg(pair.value());
    // Every piece ends in "&", so exactly one character is surplus, with or without levels.
    text.chop(1);
    return text;
}

// These two values are not part of the link, so dataChanged is not emitted here.
void SelectionQrCode::setMachineData(int id, QString const &url)
{
    if (id == m_machineId && url == m_machineUrl)
        return;
    m_machineId = id;
    m_machineUrl = url;
    emit machineDataChanged(m_machineId, m_machineUrl);
}

void SelectionQrCode::setSelectionData(int id, QString const &url)
{
    if (id == m_selectionId && url == m_selectionUrl)
        return;
    bool const wasValid = isValid();
    m_selectionId = id;
    m_selectionUrl = url;
    if (wasValid == isValid())
        return;
    emit selectionDataChanged(m_selectionId, m_selectionUrl);
    // QML shows the code and enables its confirm button by these two.
    emit isValidChanged(isValid());
    emit dataChanged(data());
}

void SelectionQrCode::generate()
{
    Product const *product
        = m_pSelection && m_pSelection->isProductSelected() ? m_pSelection->selectedProduct() : nullptr;
    // Without a selected product the values of the previous run stay in place.
    if (!product)
        return;
    m_goodsId = product->selectionNumber();
    m_payMoney = product->totalPrice();
    // Drops the levels of the previous product; a product that is not a beverage therefore gets a
    // link without any.
    m_preselections.clear();
    if (auto const *beverage = qobject_cast<Beverage const *>(product)) {
        Recipe const *recipe = beverage->recipe();
        if (!recipe)
            return;
        QList<RecipeCustomization *> const customizations = recipe->customizations();
        for (int type = QRCodePSPreselection::FirstType; type <= QRCodePSPreselection::LastType; ++type) {
            auto const preselection = QRCodePSPreselection::Type(type);
            // Types 5 and 10 both map to NoTypeCustomization, since 10 % 10 is entry 0, so an
            // untyped customisation is reported under both numbers.
            RecipeCustomization::CustomizationType const wanted = QRCodePSPreselection::preselectionData(preselection);
            for (RecipeCustomization const *customization : customizations) {
                if (customization && customization->type() == wanted) {
                    m_preselections.insert(preselection, customization->currentChoiceIndex());
                    // The first customisation of a kind counts; types without a match are left out
                    // of the link.
                    break;
                }
            }
        }
    }
    emit dataChanged(data());
}

void SelectionQrCode::reset()
{
    bool const wasValid = isValid();
    // Taken before the fields are cleared, so that the comparison below can tell whether the link
    // really changed. A second reset() in a row emits nothing.
    QString const before = data();
    m_selectionUrl.clear();
    m_machineUrl.clear();
    m_selectionId = -1;
    m_machineId = -1;
    m_goodsId = 0;
    // Announced, so that QML neither shows the old code nor enables its confirm button.
    if (wasValid)
        emit isValidChanged(false);
    QString const after = data();
    if (after != before)
        emit dataChanged(after);
}
