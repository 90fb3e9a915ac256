/*
 * Tells whether a function's body is in the numeric language, through a visitor with one handler
 * for each kind of function, and whether a scope allows initial values from the workspace, through
 * fixed lists of scopes.
 */
#include <vq/ir/analysis/DeclarationQueries.hpp>
#include <vq/model/core/Visitor.hpp>

namespace VQ::ir {
namespace {

class OrlFunctionVisitor final : public rq::zero::Visitor<bool> {
public:
    OrlFunctionVisitor() {
        registerHandler<GraphicalFunction>(visitGraphicalFunction);
        registerHandler<NumbraFunction>(visitNumbraFunction);
        registerHandler<CorvaneFunction>(visitCorvaneFunction);
        registerHandler<TruthTableFunction>(visitTruthTableFunction);
    }

private:
    static bool visitGraphicalFunction(GraphicalFunction const&) { return false; }
    static bool visitNumbraFunction(NumbraFunction const&) { return true; }
    static bool visitCorvaneFunction(CorvaneFunction const&) { return false; }

    static bool visitTruthTableFunction(TruthTableFunction const& table) {
        // The other handlers answer from the class alone; a truth table has to be asked for its
        // language.
        return table->getActionLanguage() == ActionLanguage::NUMBRA;
    }
};

} // namespace

bool isOrlBased(Function const& function) {
    static OrlFunctionVisitor const visitor;
    // The handle is tested first, so the visitor is not called with a null one.
    return function && visitor.visit(function);
}

bool isScopeForInitFromWorkspace(DataScope scope) {
    using enum DataScope;
    // A scope that is not listed here, such as one added later, gives false.
    return scope == LOCAL || scope == INPUT || scope == OUTPUT || scope == WORKSPACE || scope == PARAMETER;
}

bool isScopeForInitFromWorkspace(MessageScope scope) {
    using enum MessageScope;
    return scope == LOCAL || scope == INPUT || scope == OUTPUT;
}

} // namespace VQ::ir
