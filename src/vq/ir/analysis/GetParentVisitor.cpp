/*
 * Maps an object to its container through one handler for each family of classes.
 */
#include <vq/ir/analysis/GetParentVisitor.hpp>

namespace VQ::ir {

GetParentVisitor::GetParentVisitor() {
    registerHandler<Container>(parentOfContainer);
    registerHandler<Transition>(parentOfTransition);
    registerHandler<Junction>(parentOfJunction);
    registerHandler<Symbol>(parentOfSymbol);
    registerHandler<Port>(parentOfPort);
}

Container GetParentVisitor::parentOfPort(Port const& port) {
    // A port on a junction lies where the junction lies; otherwise its own container is the
    // answer.
    Junction const junction = port->getParentJunction();
    return junction ? junction->getParent() : port->getParentContainer();
}

} // namespace VQ::ir
