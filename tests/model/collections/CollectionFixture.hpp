#pragma once

#include <functional>
#include <support/ChartFixture.hpp>
#include <support/Soundness.hpp>

namespace vq_test {

using testing::UnorderedElementsAre;

/// The shared chart, with elements that belong nowhere yet, and properties for collections of a test's own.
class CollectionFixture : public ChartFixture {
protected:
    using ChartFixture::ChartFixture;

    State freeState(std::u16string const& name, unsigned pkid = 0) {
        ExclusiveState::Builder builder;
        builder.setName(name).setPkid(pkid).setModel(model);
        return cast<State>(builder.create({}));
    }

    tag::ObjectTag freeTag(tag::TypeEnum type) {
        tag::ObjectTag const made = tag::ObjectTag::create(model, {});
        made->setType(type);
        return made;
    }

    /// Creates the element that a dangling proxy stands for.
    template <class T>
    T createTargetOf(T const& proxy) {
        return T::create(model, proxy->getUuid());
    }

    /// The notices that `change` gives.
    std::vector<std::string> noticesOf(std::function<void()> const& change) {
        auto const log = listen();
        change();
        model->removeObserver(log);
        return log->take();
    }

    /// What `collection` holds, read so that no proxy is resolved.
    static std::vector<ModelElement> stored(ReferenceCollection const& collection) {
        return collection.getAllValuesAndProxies();
    }

    ElementSequence<Container>& children = top->getContainersMutable();
    ElementMap<unsigned, Object>& objects = chart->getObjectMapMutable();

    meta::Property const plain = Chart::Meta::objectMap(); ///< Of `chart`: one-way, and no containment.
    meta::Property const containment = Container::Meta::containers();
    meta::Property const arrivals = InPort::Meta::inTransitions(); ///< Two-way, and no containment.
};

} // namespace vq_test
