#pragma once

#include "ztcore_export.h"

class Product;

// Makes an empty product of one kind, without a parent and owned by the native side for the QML engine.
class ZTCORE_EXPORT ProductFactory
{
public:
    // The argument is read by the factories whose kind has subkinds.
    virtual Product *createProduct(int subtype) const = 0;
};

class ZTCORE_EXPORT BeverageFactory : public ProductFactory
{
public:
    Product *createProduct(int subtype) const override;
};

class ZTCORE_EXPORT SnackFactory : public ProductFactory
{
public:
    Product *createProduct(int subtype) const override;
};

class ZTCORE_EXPORT SpecialProductFactory : public ProductFactory
{
public:
    Product *createProduct(int subtype) const override;
};

class ZTCORE_EXPORT PromotionFactory : public ProductFactory
{
public:
    Product *createProduct(int subtype) const override;
};

class ZTCORE_EXPORT CoffeeToGoFactory : public ProductFactory
{
public:
    Product *createProduct(int subtype) const override;
};

// The subtype is the AbstractUpsellingItem::UpsellingType; any other value makes a plain item.
class ZTCORE_EXPORT AbstractUpsellingItemFactory : public ProductFactory
{
public:
    Product *createProduct(int subtype) const override;
};
