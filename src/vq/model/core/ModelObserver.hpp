#pragma once

#include <vq/model/core/ModelElement.hpp>
#include <vq/model/values/Value.hpp>

#include <boost/optional/optional.hpp>

namespace rq::zero {

/// Hears of the changes to a model as they are made.
///
/// An observer is the caller's code inside an operation (see `internal::CallerCode`): it may read the model,
/// but an attempt to change it raises `CannotModifyDuringNotice`, and proxies stay unresolved. One that
/// throws calls off the change that it heard about. Rollback, undo and redo give no notices. One that is
/// removed during a notice, and held by nothing else, dies once every observer has had that notice, and its
/// destructor is the caller's code too.
class ModelObserver {
public:
    virtual ~ModelObserver() = default;

    /// After the element has its values and references, and before it has children.
    virtual void onCreated(ModelElement const& /*element*/) {}

    /// Before the property changes.
    virtual void onModifying(ModelElement const& /*element*/, unsigned long /*propertyIndex*/) {}

    /// Before the element loses its contents and its references.
    virtual void onDestroying(ModelElement const& /*element*/) {}

    /// As the last act of each transaction that commits, nested ones included.
    virtual void onCommitted(boost::optional<Value> const& /*result*/) {}
};

} // namespace rq::zero
