#pragma once

#include <vq/model/meta/Operation.hpp>
#include <vq/model/values/Value.hpp>

#include <boost/optional/optional.hpp>

#include <type_traits>
#include <vector>

namespace rq::zero::meta {

/// Calls one operation by reflection.
class AbstractMethodInvoker {
public:
    virtual ~AbstractMethodInvoker() = default;

    /// Raises `InvalidValue` for arguments that the operation does not take, and for a `self` that is not a
    /// valid element of its class.
    virtual boost::optional<Value> invoke(ModelElement const& self,
                                          std::vector<Value> const& arguments) const = 0;
};

/// Calls a member function of `Impl` that takes no argument.
template <class Result, class Impl, bool IsConst>
class InvokerImpl : public AbstractMethodInvoker {
public:
    using Method = std::conditional_t<IsConst, Result (Impl::*)() const, Result (Impl::*)()>;

    InvokerImpl(Operation const& operation, Method method) : m_operation(operation), m_method(method) {}

    boost::optional<Value> invoke(ModelElement const& self,
                                  std::vector<Value> const& arguments) const override {
        Impl* const target = self ? dynamic_cast<Impl*>(self.core()) : nullptr;
        if (!arguments.empty() || !target)
            refuse<rq0::messages::InvalidValue>();
        return Value::create<Result>(m_operation->getType(), (target->*m_method)());
    }

private:
    Operation m_operation;
    Method m_method;
};

template <class Result, class Target>
class ConstInvoker final : public InvokerImpl<Result, typename Target::Impl, true> {
public:
    using InvokerImpl<Result, typename Target::Impl, true>::InvokerImpl;
};

} // namespace rq::zero::meta
