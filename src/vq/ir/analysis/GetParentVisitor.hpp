#pragma once

#include <vq/ir/Classes.hpp>
#include <vq/model/core/Visitor.hpp>

namespace VQ::ir {

/// Finds the container that an object belongs to. `getRelevantContainer` is the short way to ask.
class GetParentVisitor final : public rq::zero::Visitor<Container> {
public:
    GetParentVisitor();

private:
    static Container parentOfContainer(Container const& container) { return container; }
    static Container parentOfTransition(Transition const& transition) { return transition->getParent(); }
    static Container parentOfJunction(Junction const& junction) { return junction->getParent(); }
    static Container parentOfSymbol(Symbol const& symbol) { return symbol->getParent(); }
    static Container parentOfPort(Port const& port);
};

} // namespace VQ::ir
