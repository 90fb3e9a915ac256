#pragma once

#include <vq/ir.hpp>

#include <gmock/gmock.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

/// Expects `statement` to be refused with the message `rq0::messages::Key`.
#define EXPECT_REFUSED(statement, Key)                                                                       \
    EXPECT_THROW(statement, plinth::core::except::Exception<rq0::messages::Key>)

namespace vq_test {

using namespace rq::zero;
using namespace VQ::ir;
using testing::ElementsAre;
using testing::IsEmpty;

/// The class of `element`, and its name or label if it has one: "ExclusiveState idle".
std::string describe(ModelElement const& element);

/// Writes down a model's notices: "create Data", "modify ExclusiveState idle.name", "destroy Box", "commit".
class NoticeLog : public ModelObserver {
public:
    /// The notices since the last call.
    std::vector<std::string> take() { return std::exchange(m_notices, {}); }

private:
    void onCreated(ModelElement const& element) override;
    void onModifying(ModelElement const& element, unsigned long index) override;
    void onDestroying(ModelElement const& element) override;
    void onCommitted(boost::optional<Value> const&) override;

    std::vector<std::string> m_notices;
};

/// A chart whose top state holds the states `idle` and `busy`, with the transition `start` between them.
class ChartFixture : public testing::Test {
protected:
    ChartFixture() = default;
    explicit ChartFixture(std::u16string const& modelName) : model(Model::create(modelName)) {}

    /// A container in `parent` and in the object map, with a default in, out and entry port.
    template <class Kind = ExclusiveState>
    Kind add(Container const& parent, std::u16string const& name) {
        typename Kind::Builder builder;
        builder.setName(name).setPkid(++lastPkid).setChart(chart);
        builder.addInPorts(std::make_unique<ContainerInPort::Builder>())
            .addOutPorts(std::make_unique<ContainerOutPort::Builder>())
            .addEntryPorts(std::make_unique<ContainerEntryPort::Builder>());
        builder.setModel(model);
        auto const container =
            cast<Kind>(parent ? ModelElement(parent->createIntoContainers(builder, {})) : builder.create({}));
        chart->getObjectMapMutable().insert(container, CollisionResolution::REPORT_ERROR);
        return container;
    }

    /// A transition that `top` owns.
    Transition connect(OutPort const& from, InPort const& to, std::u16string const& label = {}) {
        return top->createIntoTransitions(
            Transition::Builder().setLabel(label).setChart(chart).setSrcPort(from).setDstPort(to), {});
    }

    /// Starts to write down the model's notices.
    std::shared_ptr<NoticeLog> listen() {
        auto log = std::make_shared<NoticeLog>();
        model->addObserver(log);
        return log;
    }

    /// A proxy in `model` for `element`, or for an element of its class that does not exist.
    template <class T>
    T proxyFor(T const& element) {
        return cast<T>(model->createProxy(element->getPersistentProxyId(element->getModel() != model)));
    }

    template <class T>
    T danglingProxy() {
        return cast<T>(model->createProxy(
            {T::metaClass()->getQualifiedName(), u"00000000-0000-0000-0000-00000000dead"}));
    }

    unsigned lastPkid = 0;
    Model model = Model::create();
    Chart chart = Chart::create(model, {});
    State top = addTop();
    State idle = add(top, u"idle");
    State busy = add(top, u"busy");
    Transition start = connect(idle->getDefaultOutPort(), busy->getDefaultInPort(), u"start");

private:
    State addTop() {
        State const state = add({}, u"top");
        chart->setTopVirtualState(state);
        return state;
    }
};

} // namespace vq_test

namespace rq::zero {

template <class T>
std::ostream& operator<<(std::ostream& out, ElementHandle<T> const& element) {
    return out << vq_test::describe(internal::knownAs<ModelElement>(element));
}

} // namespace rq::zero
