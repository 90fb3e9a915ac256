#pragma once

#include <vq/model/core/ChangeScope.hpp>
#include <vq/model/core/Model.hpp>
#include <vq/model/values/Value.hpp>

#include <boost/optional/optional.hpp>

namespace rq::zero {

/// A change to a model that happens whole or not at all.
///
/// Transactions nest. One that ends uncommitted puts back exactly what changed inside it, which cannot fail,
/// and the enclosing one goes on. The outermost is one step of history.
class [[nodiscard]] Transaction {
public:
    /// As `model.beginTransaction(isOutsideHistory)`: raises `ModelClosed` for a closed model.
    explicit Transaction(Model::Impl& model, bool isOutsideHistory = false)
        : m_scope(&openGroupOf(model), !isOutsideHistory), m_model(&model) {}

    /// Tells the model's observers, handing them `result`, and ends the transaction. Raises if it has
    /// ended already or an inner one is still open. If an observer raises, the transaction stays uncommitted.
    void commit(boost::optional<Value> const& result);
    void commit();

    bool isOpen() const noexcept { return m_scope.isOpen(); }

private:
    static internal::ModelGroup& openGroupOf(Model::Impl& model) {
        if (model.isClosed())
            refuse<rq0::messages::ModelClosed>();
        return model.group();
    }

    internal::ChangeScope m_scope;
    Model::Impl* m_model; ///< Stays open for as long as the scope does.
};

} // namespace rq::zero
