#include "Heap.hpp"

#include <cstdlib>
#include <iostream>
#include <support/ChartFixture.hpp>
#include <support/Refusal.hpp>

namespace vq_test {
namespace {

using VQ::MetaPackageVq_ir;

/// Ends the process of a test that has one to itself, in a way that the parent reports.
void require(bool condition, char const* expectation) {
    if (!condition) {
        std::cerr << "Expected that " << expectation << ".\n";
        std::exit(EXIT_FAILURE);
    }
}

/// The metamodel is registered once in a process, so each of these tests starts another.
void expectOfFreshProcess(void (*test)()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((test(), std::exit(EXIT_SUCCESS)), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

bool isIrRegistered() {
    return bool(meta::MetaRegistry::getInstance()->getType(u"ir.Chart"));
}

/// Lets `attempt` get a little further each time before an allocation fails, until none does.
void retryThroughShortages(void (*attempt)()) {
    for (std::size_t granted = 0;; granted += 1 + granted / 32) {
        std::ptrdiff_t const blocksBefore = liveBlocks();
        try {
            MemoryShortage const shortage(granted, MemoryShortage::FROM_THEN_ON);
            attempt();
        } catch (std::bad_alloc const&) {
            require(liveBlocks() == blocksBefore, "a failed attempt leaves nothing behind");
            continue;
        }
        require(granted > 0, "the first attempt fails");
        return;
    }
}

TEST(Registration, WaitsForFirstUseAndHappensOnce) {
    expectOfFreshProcess([] {
        require(!meta::StandardTypes::booleanMeta, "loading does not even make the registry");
        Model const model = Model::create();
        require(!isIrRegistered(), "a model alone does not register the IR");
        Chart::create(model, {});
        require(isIrRegistered(), "creating an element does");

        MemoryShortage const shortage(0, MemoryShortage::FROM_THEN_ON);
        require(MetaPackageVq_ir::getInstance()->getMember(6) == Chart::metaClass(),
                "a later call finds the same objects");
    });
}

TEST(Registration, CanBeTriedAgainAfterMemoryRanOut) {
    expectOfFreshProcess([] {
        retryThroughShortages([] { meta::MetaRegistry::getInstance(); });
        retryThroughShortages([] { Chart::metaClass(); });

        Model const model = Model::create();
        Chart const chart = Chart::create(model, {});
        chart->createIntoTopVirtualState(ExclusiveState::Builder().setName(u"top"), {});
        require(chart->getPropertyValue(Chart::Meta::name()).getValue<std::u16string>() == u"top",
                "the metamodel works");
        require(meta::MetaRegistry::getInstance()->getRootPackages().size() == 2,
                "each root is registered once");
    });
}

/// Takes the place of the framework's own package, and has none of its types.
struct EmptyFramework : meta::AbstractMetaPackage {
    EmptyFramework() {
        meta::Package const root = createPackage(u"", u"");
        root->setUuid(ModelElement::metaClass()->getOwningPackage()->getUuid());
        registerRootPackage(root);
    }
};

TEST(Registration, IsRefusedEachTimeWhileAFrameworkTypeIsMissing) {
    expectOfFreshProcess([] {
        EmptyFramework const framework;
        for (int attempt = 0; attempt < 2; ++attempt)
            require(refusalOf(MetaPackageVq_ir::getInstance) == "NoSuchType(UInteger64)",
                    "the missing type is named");
        require(!isIrRegistered(), "nothing of the IR is registered");
    });
}

} // namespace
} // namespace vq_test
