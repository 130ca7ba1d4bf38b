#pragma once

class QObject;

namespace kio {
namespace priv {

// The factory of one interface. Callers pass a null pointer of the interface type as tag.
template <typename Interface> class AbstractFactoryImp
{
public:
    virtual Interface *createImp(Interface *tag, QObject *parent) = 0;
    virtual bool hasImp(Interface *tag) const = 0;
};

// The factory of one namespace: one AbstractFactoryImp per interface, in the listed order.
template <typename... Interfaces> class AbstractFactory : public AbstractFactoryImp<Interfaces>...
{
public:
    using AbstractFactoryImp<Interfaces>::createImp...;
    using AbstractFactoryImp<Interfaces>::hasImp...;

    virtual ~AbstractFactory() = default;
};

} // namespace priv
} // namespace kio
