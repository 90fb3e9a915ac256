#include <support/ChartFixture.hpp>

namespace vq_test {
namespace {

using Terms = ChartFixture;

TEST_F(Terms, CompareAttributesOfEveryWidthByTheirValues) {
    idle->setExecutionOrder(2);
    busy->setExecutionOrder(7);
    Variable const variable = Variable::create(model, {});
    variable->setParamIndexForInitFromWorkspace(5'000'000'000);
    Data const data = Data::create(model, {});
    data->setScope(DataScope::OUTPUT);

    EXPECT_THAT(query::Query<State>(model).where(State::executionOrder() > 1u).find(),
                ElementsAre(idle, busy));
    EXPECT_THAT(query::Query<State>(model).where(State::executionOrder() == 7).find(), ElementsAre(busy));
    EXPECT_THAT(query::Query<State>(model).where(State::executionOrder() > -1).find(),
                ElementsAre(top, idle, busy));
    EXPECT_THAT(query::Query<State>(model).where(State::executionOrder() < 5'000'000'000).find().size(), 3u);
    EXPECT_THAT(query::Query<Object>(model).where(State::pkid() <= 2u).find(), ElementsAre(top, idle));
    EXPECT_THAT(query::Query<Variable>(model)
                    .where(Variable::paramIndexForInitFromWorkspace() >= 5'000'000'000)
                    .find(),
                ElementsAre(variable));
    EXPECT_THAT(query::Query<Data>(model).where(Data::scope() == DataScope::OUTPUT).find(),
                ElementsAre(data));
    EXPECT_THAT(query::Query<Chart>(model).where(Chart::timeResolution() < 1).find(), ElementsAre(chart));
}

TEST_F(Terms, BindAnInheritedPropertyToTheClassWhoseAccessorItIs) {
    EXPECT_EQ(&Chart::timeResolution(), &Chart::timeResolution());
    EXPECT_EQ(AtomicBox::pkid().property, Object::pkid().property);
    EXPECT_NE(static_cast<void const*>(&AtomicBox::pkid()), static_cast<void const*>(&Object::pkid()));

    EXPECT_THAT(query::Query<Object>(model).where(AtomicBox::pkid() > 0u).find(), IsEmpty());
    EXPECT_THAT(query::Query<Object>(model).where(ExclusiveState::parent() == top).find(),
                ElementsAre(idle, busy));
    EXPECT_THAT(query::Query<State>(model).where(State::containers().contains(busy)).find(),
                ElementsAre(top));
    EXPECT_THAT(query::Query<Chart>(model).where(Chart::objectMap().contains(idle)).find(),
                ElementsAre(chart));
}

TEST_F(Terms, OfABundleServeItsOwnQuery) {
    Data const data = Data::create(model, {});
    idle->getSymbolsMutable().add(data);

    query::Query<Data> query(model);
    Data::Constrainables const& terms = query.constrainables();
    EXPECT_THAT(query.where(terms.parent == idle && terms.scope == DataScope::LOCAL).find(),
                ElementsAre(data));

    query::Query<ExclusiveState> exact(model, query::SearchClassMatchMode::EXACT_CLASS);
    EXPECT_THAT(exact.where(exact.constrainables().name != u"top").find(), ElementsAre(idle, busy));
}

} // namespace
} // namespace vq_test
