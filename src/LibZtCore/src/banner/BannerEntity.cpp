/*
 * Keeps one slide's picture address and its list of text fields in step with QML and the
 * configuration database. Edits go through setters and list methods that emit change signals,
 * while the overrides let the base class compare, restore, save and delete the slide. Only the
 * picture counts as the slide's own stored value; the text fields are handed over as child
 * objects. Saving and deleting need a current loader and report failure without one.
 */
#include "banner/BannerEntity.h"

#include "StoredImageManager.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "banner/BannerStorage.h"
#include "banner/BannerTextField.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QPoint>
#include <QStringList>
#include <QVariant>

namespace core {
namespace banner {

namespace bannerentity {

QString disambiguationOf(BannerManager::Configuration conf)
{
    static QHash<int, QString> const table { { BannerManager::CAPSULES, QStringLiteral("$User:Banner:Capsules") },
        { BannerManager::GRAINS, QStringLiteral("$User:Banner:Grains") },
        { BannerManager::BIO, QStringLiteral("$User:Banner:Bio") } };
    // A configuration outside the table, NONE included, gives an empty string.
    return table.value(int(conf));
}



} // namespace bannerentity

BannerEntity::BannerEntity(QUrl const &image, BannerModel *parent)
    : BannerEntity(-1, parent)
{
    // Runs after the delegated constructor, when m_image already has its provider model. The id
    // stays -1 until the slide is saved.
    setImage(image);
}

BannerEntity::BannerEntity(int dbId, BannerModel *parent)
    : MutableHierarchicalDbObject(dbId, static_cast<tools::HierarchicalDbObject *>(parent))
    , m_translationDisambiguation(parent ? bannerentity::disambiguationOf(parent->getConf()) : QString())
    , m_image(DatabaseImageProviderModel::bannerEntityImageProviderModel(), this)
{
}

BannerEntity::BannerEntity(BannerEntity const &other)
    : MutableHierarchicalDbObject(other.dbId(), static_cast<QObject *>(nullptr))
    , m_image(DatabaseImageProviderModel::bannerEntityImageProviderModel(), this)
{
    // The copy builds its own DatabaseImage and takes over just the address, which is all that
    // hasEqualDbValues and loadDbSavedValues read from it.
    m_image.setUrl(other.imageUrl());
}

BannerEntity::~BannerEntity() = default;

QVector<void (BannerEntity::*)()> BannerEntity::makeDbPropertyChangedSignals()
{
    return { &BannerEntity::imageChanged, &BannerEntity::textFieldsChanged };
}

void BannerEntity::setImage(QUrl const &url)
{
    if (url == m_image.url())
        return;
    // The signal depends on the result of setUrl, so an address it does not accept causes no
    // notification.
    if (m_image.setUrl(url))
        emit imageChanged();
}

QQmlListProperty<BannerTextField> BannerEntity::textFieldsProperty()
{
    // The property points at m_textFields itself, not at a copy, so QML reads the live list and
    // the slide must outlive the property.
    return QQmlListProperty<BannerTextField>(this, &m_textFields);
}

void BannerEntity::addTextField(BannerTextField *textField)
{
    m_textFields.append(textField);
    emit textFieldsChanged();
}

void BannerEntity::removeTextField(BannerTextField *textField)
{
    // Null is tested first, and the message below tests it again before calling toString.
    if (!textField || !m_textFields.contains(textField)) {
        LogFormatter(LogLevel::Warning).log(Log::Banner)
            << Q_FUNC_INFO
            << qPrintable(QStringLiteral(": TextField not found! ")
                   + (textField ? textField->toString() : QStringLiteral("null")));
        return;
    }
    m_textFields.removeAll(textField);
    emit textFieldsChanged();
}

QSet<QString> BannerEntity::textTranslationBasenames() const
{
    QSet<QString> texts;
    for (BannerTextField const *field : m_textFields)
        texts.insert(field->text());
    return texts;
}

QString BannerEntity::toString() const
{
    QStringList texts;
    for (BannerTextField const *field : m_textFields)
        texts.append(field->text());
    // The two-string arg() fills %2 and %3 in one pass, so a sequence such as %1F inside the
    // address is not taken for a place marker.
    return QStringLiteral("BannerEntity: (dbId = %1) Image: %2 TextFields: [%3]")
        .arg(dbId())
        .arg(m_image.url().toString(), texts.join(QStringLiteral(", ")));
}

void BannerEntity::addEmptyQMLChild()
{
    // The slide becomes the field's parent, and the id -1 marks a field that has no row yet.
    addTextField(new BannerTextField(
        -1, QStringLiteral("New Text Field"), QColor(255, 0, 0), false, 20, 200, QPoint(0, 0), true, QString(), this));
}

QSet<tools::HierarchicalDbObject *> BannerEntity::currentlyVisibleChildren() const
{
    QSet<tools::HierarchicalDbObject *> children;
    for (BannerTextField *field : m_textFields)
        children.insert(field);
    return children;
}

void BannerEntity::restoreRemovedChildren(QSet<tools::HierarchicalDbObject *> const &children)
{
    for (tools::HierarchicalDbObject *child : children) {
        // Children arrive as the base type; one that is not a text field is skipped. addTextField
        // signals for each field put back.
        if (auto *field = qobject_cast<BannerTextField *>(child))
            addTextField(field);
    }
}

void BannerEntity::removeUnregisteredChildren(QSet<tools::HierarchicalDbObject *> const &children)
{
    for (tools::HierarchicalDbObject *child : children) {
        if (auto *field = qobject_cast<BannerTextField *>(child))
            m_textFields.removeAll(field);
        // The pointer leaves the list before the object goes. deleteLater waits for the event
        // loop, so slots of the signal below can still finish with the old object.
        child->deleteLater();
    }
    // One signal covers the whole set, and an empty set causes none.
    if (!children.isEmpty())
        emit textFieldsChanged();
}

// Texts are left out on purpose of this comparison: they are children with ids of their own, not
// values of the slide.
bool BannerEntity::hasEqualDbValues(BannerEntity const &other) const { return m_image.url() == other.imageUrl(); }

void BannerEntity::loadDbSavedValues(BannerEntity const &other) { setImage(other.imageUrl()); }

std::unique_ptr<BannerEntity> BannerEntity::localDbValuesCopyObject() const
{
    return std::make_unique<BannerEntity>(*this);
}

int BannerEntity::saveCurrentDbObject()
{
    ConfigurationLoader *loader = storage::currentLoader(Q_FUNC_INFO);
    if (!loader)
        return -1;
    // Both conditions are read before the first save, while the slide still counts as new.
    bool const copiesStoredPicture
        = isNewObject() && StoredImageManager::isImageInDatabase(m_image.url().toString(), m_image.model().prefix);
    int const id = loader->saveBannerEntity(this);
    // A failed first save or an ordinary picture ends here. Otherwise, if the first save returns
    // 12, the slide takes id 12 and the second save finds that row.
    if (id == -1 || !copiesStoredPicture)
        return id;
    // Another slide's stored picture is copied row to row, so it needs this slide's row first.
    setDbId(id);
    return loader->saveBannerEntity(this);
}

bool BannerEntity::deleteCurrentDbObject()
{
    ConfigurationLoader *loader = storage::currentLoader(Q_FUNC_INFO);
    if (!loader)
        return false;
    if (storage::deleteRow(loader, QStringLiteral("Banner_Entity"), QStringLiteral("id_entity"), dbId()))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Banner)
        << Q_FUNC_INFO << qPrintable(QStringLiteral(": Cannot delete ") + toString());
    return false;
}

} // namespace banner
} // namespace core
