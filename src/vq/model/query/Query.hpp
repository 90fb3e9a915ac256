#pragma once

#include <vq/model/core/Model.hpp>
#include <vq/model/query/Attachments.hpp>
#include <vq/model/query/Condition.hpp>

#include <vector>

namespace rq::zero::query {

/// All of a `Query` that does not depend on its class.
class AbstractQuery {
public:
    AbstractQuery(AbstractQuery const&) = delete;
    AbstractQuery& operator=(AbstractQuery const&) = delete;

protected:
    AbstractQuery(Model model, ClassMatch match) : m_model(std::move(model)), m_match(match) {}
    ~AbstractQuery() = default;

    void addCondition(Condition condition) { m_conditions.push_back(std::move(condition)); }
    std::vector<ModelElement> findElements() const;

private:
    Model m_model;
    ClassMatch m_match;
    std::vector<Condition> m_conditions;
};

/// Selects a model's live elements of class `T`. A query holds a handle to its model.
///
///     Query<State>(model).where(State::executionOrder() > 1u && State::name() != u"Idle").find();
template <class T>
class Query : public AbstractQuery {
public:
    explicit Query(Model const& model, SearchClassMatchMode mode = SearchClassMatchMode::INCLUDE_SUBCLASSES)
        : AbstractQuery(model, {T::metaClass(), mode}), m_terms(*this, T::metaClass(), mode) {}

    /// This query's own bundle of terms, which serve as well as the static ones.
    typename T::Constrainables const& constrainables() const noexcept { return m_terms; }

    /// Adds a condition; all of them must hold.
    Query& where(Condition condition) {
        addCondition(std::move(condition));
        return *this;
    }

    /// In order of creation. Each call looks at every element of the model anew. The conditions run as the
    /// caller's code inside an operation (see `internal::CallerCode`): they may read the model but not change
    /// it, and what they raise ends the call.
    std::vector<T> find() const {
        std::vector<T> found;
        for (ModelElement const& element : findElements())
            found.push_back(internal::knownAs<T>(element));
        return found;
    }

private:
    typename T::Constrainables m_terms;
};

} // namespace rq::zero::query
