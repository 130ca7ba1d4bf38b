/*
 * Declares a product type that combines values for a slot in a slave machine with texts, images
 * and nutritional entries, and offers them both as Qt properties for QML and as item roles for
 * list models. Simple values are read by inline getters straight from the private fields, while
 * writes go through slots that each have a matching change signal. Nutritional entries are held as
 * pointers to objects, so adding, copying and clearing them are ownership operations as well as
 * list operations. The set of possible failures is kept in a field and handed out as it stands,
 * apart from the method that updates it.
 */
#pragma once

#include "DatabaseImage.h"
#include "multimachines/BaseSlaveMachine.h"
#include "product/NutritionalInformation.h"
#include "product/Product.h"
#include "ztcore_export.h"

#include <QList>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <QUrl>

// A product sold by an attached slave machine: its position there, line, code, label, bar code, texts,
// nutritional values and the failures that make it unsellable.
class ZTCORE_EXPORT Snack : public Product
{
    Q_OBJECT
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY nameChanged)
    Q_PROPERTY(int productLine READ productLine WRITE setProductLine NOTIFY productLineChanged)
    Q_PROPERTY(int erogationTime READ erogationTime WRITE setErogationTime NOTIFY erogationTimeChanged)
    Q_PROPERTY(QUrl nutritionalImage READ nutritionalImage WRITE setNutritionalImage NOTIFY nutritionalImageChanged)
    Q_PROPERTY(QString barCode READ barCode WRITE setBarCode NOTIFY barCodeChanged)
    Q_PROPERTY(int planogramId READ planogramId WRITE setPlanogramId NOTIFY planogramIdChanged)
    Q_PROPERTY(int defaultId READ defaultId WRITE setDefaultId NOTIFY defaultIdChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString ingredientsListString READ ingredientsListString WRITE setIngredientsListString NOTIFY
            ingredientsListStringChanged)
    Q_PROPERTY(QString allergenicsListString READ allergenicsListString WRITE setAllergenicsListString NOTIFY
            allergenicsListStringChanged)
    Q_PROPERTY(QQmlListProperty<NutritionalInformation> nutritionalInformations READ nutritionalInformations NOTIFY
            nutritionalInformationsChanged)
    Q_PROPERTY(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber READ slaveMachineNumber WRITE
            setSlaveMachineNumber NOTIFY slaveMachineNumberChanged)
    Q_PROPERTY(QStringList slaveMachinesModel READ slaveMachinesModel CONSTANT)

public:
    using SlaveNumber = MultiMachines::BaseSlaveMachine::SlaveMachinesNumber;

    // Roles through which list models read and write a snack by number, next to the named
    // properties used by QML.
    enum Roles
    {
        // Numbering starts at the snack block of the product roles, and each following role is one
        // higher, so PlanogramIdRole is CustomSnackRoles + 1. A role inserted in the middle shifts
        // the ones after it; append new ones at the end.
        ProductLineRole = CustomSnackRoles,
        PlanogramIdRole,
        CodeRole,
        LabelETLRole,
        BarCodeRole,
        NutritionalImageRole,
        SlaveMachineNumberRole
    };
    Q_ENUM(Roles)

    // The nutritional kinds a snack carries.
    static QList<int> const NutritionalId;
    static QUrl const DefaultImage;

    explicit Snack(QObject *parent = nullptr);
    Snack(QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent = nullptr);
    // Takes a pointer because a QObject has no copy constructor. The parent has no default here,
    // so the caller must decide who owns the new object.
    Snack(Snack const *other, QObject *parent);
    ~Snack() override;

    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;
    QString translationRule() const override;
    bool customizationAvailable() const override;
    ProductType productType() const override { return SnackType; }
    // Returns the stored list without computing it, so the answer is only as fresh as the last
    // change to that list.
    QList<FailureCommonList::FailureID> possibleFailures() const override { return m_possibleFailures; }
    void updatePossibleFailures() override;
    void clear() override;
    int erogationTime() const override { return m_erogationTime; }
    bool findInvalidString() override;
    int itemNumberOffset() const override;
    bool possibleFailuresContainsThisId(FailureCommonList::FailureID id) const override;

    int productLine() const { return m_productLine; }
    QUrl nutritionalImage() const { return m_nutritionalImage.url(); }
    // Points at a member held by value: it is valid only as long as this snack lives and must not
    // be deleted by the caller.
    DatabaseImage *nutritionalImageHandler() { return &m_nutritionalImage; }
    QString barCode() const { return m_barCode; }
    int planogramId() const { return m_planogramId; }
    int defaultId() const { return m_defaultId; }
    QString code() const { return m_code; }
    QString label() const { return m_label; }
    QString ingredientsListString() const { return m_ingredientsListString; }
    QString allergenicsListString() const { return m_allergenicsListString; }
    SlaveNumber slaveMachineNumber() const { return m_slaveMachineNumber; }
    // The price last sent to the slave machine; -1 until one is sent, and never copied.
    int mirrorPrice() const { return m_mirrorPrice; }
    // A plain store: it emits no signal and does not touch the product's status, so nothing bound
    // to the snack reacts to it.
    void setMirrorPrice(int price) { m_mirrorPrice = price; }
    QStringList slaveMachinesModel() const;

    // The form in which QML reads the entries; C++ code gets the plain list from the next method.
    QQmlListProperty<NutritionalInformation> nutritionalInformations();
    // The list is a copy but its pointers are not: removing an element from the result leaves the
    // snack unchanged, while editing an entry through it changes the snack's own entry.
    QList<NutritionalInformation *> nutritionalInformationList() const { return m_nutritionalInformations; }
    // Takes ownership.
    void addNutritionalInformation(NutritionalInformation *information);
    // Appends copies after the items held; announces nothing.
    void copyNutritionalInformation(QList<NutritionalInformation *> const &informations);
    void clearNutritionalInformation();
    QUrl nutritionalImageFromDatabaseUrl() const;

    // Sorting by position in the slave machine.
    static bool planogramIdFromLeftToRight(Snack const *first, Snack const *second);

    using Product::copy;
    // Declaring this overload would hide the ones inherited from Product, which is why they are
    // brought in with the using line. The result must be looked at, or discarded explicitly, to
    // avoid a compiler warning.
    [[nodiscard]] bool copy(Snack const *other);

public slots:
    QString translatedName() const override;
    bool setProductLine(int productLine);
    bool setErogationTime(int erogationTime);
    bool setIngredientsListString(QString const &text);
    bool setAllergenicsListString(QString const &text);
    bool setBarCode(QString const &barCode);
    bool setPlanogramId(int planogramId);
    bool setNutritionalImage(QUrl const &url);
    // Returns nothing, unlike the other setters here, so a caller cannot learn the outcome from
    // the call.
    void setDefaultId(int defaultId);
    bool setCode(QString const &code);
    bool setLabel(QString const &label);
    bool setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);

signals:
    void productLineChanged();
    void erogationTimeChanged();
    void ingredientsListStringChanged();
    void allergenicsListStringChanged();
    void nutritionalInformationsChanged();
    void barCodeChanged(QString barCode);
    void planogramIdChanged(int planogramId);
    void nutritionalImageChanged(QUrl url);
    void defaultIdChanged(int defaultId);
    void codeChanged(QString code);
    void labelChanged(QString label);
    // The notifier of the read-only translatedName property: a QML binding reads the text again
    // only when this is emitted.
    void nameChanged(QString name);
    void slaveMachineNumberChanged(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);

private:
    void init();
    void connectSignals();

    // Starts at -1, as do the planogram id and the default id, so 0 can be told apart from a value
    // that was not set.
    int m_productLine = -1;
    // Returned as it is by erogationTime(); a new snack starts with 10 rather than with an unset
    // mark.
    int m_erogationTime = 10;
    DatabaseImage m_nutritionalImage;
    int m_planogramId = -1;
    QString m_barCode;
    QString m_ingredientsListString;
    QString m_allergenicsListString;
    // Raw pointers, which do not clear themselves: an entry deleted elsewhere would leave a
    // dangling element here.
    QList<NutritionalInformation *> m_nutritionalInformations;
    // Unlike the ids, this has no unset value: a snack starts out on the first slave machine.
    SlaveNumber m_slaveMachineNumber = MultiMachines::BaseSlaveMachine::FirstSlaveMachine;
    int m_mirrorPrice = -1;
    int m_defaultId = -1;
    QString m_code;
    QString m_label;
    // The list behind possibleFailures().
    QList<FailureCommonList::FailureID> m_possibleFailures;
};
