#pragma once

#include <vq/model/core/ModelElement.hpp>

#include <functional>

namespace rq::zero::query {

/// A test of an element, made by comparing a term. Conditions combine with `&&`, `||` and `!`.
class Condition {
public:
    using Test = std::function<bool(ModelElement const&)>;

    explicit Condition(Test test) : m_test(std::move(test)) {}

    bool holdsFor(ModelElement const& element) const { return m_test(element); }

private:
    Test m_test;
};

Condition operator&&(Condition left, Condition right);
Condition operator||(Condition left, Condition right);
Condition operator!(Condition condition);

} // namespace rq::zero::query
