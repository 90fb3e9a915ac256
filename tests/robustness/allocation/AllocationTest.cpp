// Operations that run out of memory at each of their allocations in turn, and models that must free it all.

#include "Heap.hpp"

#include <map>
#include <new>
#include <support/ChartFixture.hpp>
#include <support/ModelState.hpp>
#include <support/RandomEditor.hpp>
#include <support/Soundness.hpp>

namespace vq_test {
namespace {

/// The usual chart with a box, a symbol and a history, and a second model that two transitions connect it
/// with. Each attempt gets a new one: a failed attempt may leave spare capacity, and the next would allocate
/// less.
struct Scene : ChartFixture {
    using ChartFixture::add, ChartFixture::busy, ChartFixture::chart, ChartFixture::connect,
        ChartFixture::idle, ChartFixture::model;
    using ChartFixture::proxyFor, ChartFixture::start, ChartFixture::top;

    Scene() {
        model->setUndoLimit(100);
        busy->setParent(box);
        box->createIntoSymbols(Data::Builder().setName(u"speed").setChart(chart), {});
        connect(box->getDefaultEntryPort(), busy->getDefaultInPort());
        connect(idle->getDefaultOutPort(), ContainerInPort::create(library, {}));
        Transition::create(library, {})->setDstPort(idle->getDefaultInPort());
    }

    void TestBody() override {}

    std::vector<Model> models() const { return library ? std::vector{model, library} : std::vector{model}; }

    Model library = Model::createBeside(model, u"library");
    Box box = add<Box>(top, u"box");
    std::string text;
};

/// The state of `scene` with its UUIDs numbered as they appear, which makes it equal to that of a twin.
std::string stateOf(Scene const& scene) {
    constexpr std::size_t uuidLength = 36;
    std::string const text = ModelState(scene.models()).text;
    std::map<std::string, std::size_t> numbers;
    std::string numbered;
    for (std::size_t at = 0; at < text.size();) {
        if (at + uuidLength <= text.size() && text[at + 8] == '-' && text[at + 13] == '-' &&
            text[at + 23] == '-') {
            numbered +=
                std::to_string(numbers.emplace(text.substr(at, uuidLength), numbers.size()).first->second);
            at += uuidLength;
        } else {
            numbered += text[at++];
        }
    }
    return numbered;
}

struct Operation {
    char const* name;
    void (*run)(Scene&);
    void (*prepare)(Scene&) = [](Scene&) {};
};

bool byName(Container const& left, Container const& right) {
    return left->getName() < right->getName();
}

void PrintTo(Operation const& operation, std::ostream* out) {
    *out << operation.name;
}

Operation const operations[] = {
    {"CreationFromNestedBuilders",
     [](Scene& scene) {
         auto data = std::make_unique<Data::Builder>();
         data->setVariable(std::make_unique<Variable::Builder>())
             .addTags(std::make_unique<tag::ObjectTag::Builder>());
         auto transition = std::make_unique<Transition::Builder>();
         transition->setSrcPort(scene.busy->getDefaultOutPort()).setDstPort(scene.busy->getDefaultInPort());
         ParallelState::Builder state;
         state.setName(u"a name too long to be held in place").setChart(scene.chart);
         state.addSymbols(std::move(data)).addTransitions(std::move(transition));
         scene.idle->createIntoContainers(state, boost::uuids::uuid{{1}});
     }},
    {"Move", [](Scene& scene) { scene.box->setParent(scene.idle); }},
    {"RepointedTransition", [](Scene& scene) { scene.start->setSrcPort(scene.busy->getDefaultOutPort()); }},
    {"ReplacementInTheObjectMap",
     [](Scene& scene) {
         Transaction transaction = scene.model->beginTransaction(false);
         Container const rival =
             scene.top->createIntoContainers(Box::Builder().setPkid(scene.idle->getPkid()), {});
         scene.chart->getObjectMapMutable().insert(rival, CollisionResolution::REPLACE_EXISTING);
         transaction.commit();
     }},
    {"Destruction", [](Scene& scene) { scene.chart->destroy(); }},
    {"BoxElimination",
     [](Scene& scene) {
         Transaction transaction = scene.model->beginTransaction(false);
         xform::EliminateBoxes(scene.chart).apply();
         transaction.commit();
     }},
    {"FirstSymbolLookup", [](Scene& scene) { lookupSymbol(scene.busy, u"speed"); }},
    {"ResolutionOfProxies", [](Scene& scene) { scene.start->getSrcPort(); },
     [](Scene& scene) {
         OutPort const port = scene.busy->getDefaultOutPort();
         port->getOutTransitionsMutable().add(scene.proxyFor(scene.start));
         scene.start->setSrcPort(scene.proxyFor(port));
     }},
    {"ArrivalInThePlaceOfTwoProxies",
     [](Scene& scene) { scene.top->createIntoContainers(AtomicBox::Builder(), boost::uuids::uuid{{2}}); },
     [](Scene& scene) {
         auto& children = scene.top->getContainersMutable();
         children.add(cast<Container>(scene.model->createProxy({u"ir.AtomicBox", boost::uuids::uuid{{2}}})));
         children.insert(children.begin(),
                         cast<Container>(scene.model->createProxy({u"ir.Box", boost::uuids::uuid{{2}}})));
     }},
    {"Sorting", [](Scene& scene) { scene.top->getContainersMutable().sort(byName); },
     [](Scene& scene) { scene.add(scene.top, u"active"); }},
    {"ReadingJson", [](Scene& scene) { io::JSONParser().parse(scene.text, scene.model); },
     [](Scene& scene) {
         scene.text = toJson(scene.busy);
         scene.busy->destroy();
     }},
    {"WritingJson", [](Scene& scene) { scene.text = toJson(scene.busy); }},
    {"Undo", [](Scene& scene) { scene.model->undo(); }, [](Scene& scene) { scene.chart->destroy(); }},
    {"Redo", [](Scene& scene) { scene.model->redo(); },
     [](Scene& scene) {
         scene.chart->destroy();
         scene.model->undo();
     }},
};

/// Runs `operation` on a new scene, short of memory at its first allocation, then at its second, and so on
/// until it has enough. `check` is given each scene afterwards, and whether the operation raised.
template <class Check>
void starve(Operation const& operation, Check const& check) {
    for (auto const length : {MemoryShortage::ONE_ALLOCATION, MemoryShortage::FROM_THEN_ON}) {
        bool wasFelt = true;
        for (std::size_t granted = 0; wasFelt && !testing::Test::HasFailure(); ++granted) {
            SCOPED_TRACE("Allocation " + std::to_string(granted) +
                         (length == MemoryShortage::ONE_ALLOCATION ? " fails." : " and all after it fail."));
            std::ptrdiff_t const blocksBefore = liveBlocks();
            {
                Scene scene;
                operation.prepare(scene);
                bool hasRaised = false;
                try {
                    MemoryShortage const shortage(granted, length);
                    operation.run(scene);
                    wasFelt = shortage.wasFelt();
                } catch (std::bad_alloc const&) {
                    hasRaised = true;
                }
                for (Model const& model : scene.models())
                    ASSERT_THAT(findFaults(model), IsEmpty());
                check(scene, hasRaised);
            }
            // A failure is kept on the heap, and would count as a leak.
            if (!testing::Test::HasFailure()) {
                EXPECT_EQ(liveBlocks(), blocksBefore) << "Memory leaked.";
            }
        }
    }
}

class OutOfMemory : public testing::TestWithParam<Operation> {};

TEST_P(OutOfMemory, LeavesTheModelsAsBeforeOrAsAfter) {
    Scene twin;
    GetParam().prepare(twin);
    std::string const before = stateOf(twin);
    GetParam().run(twin);
    std::string const after = stateOf(twin);

    starve(GetParam(), [&](Scene& scene, bool hasRaised) {
        if (hasRaised) {
            ASSERT_EQ(stateOf(scene), before);
            GetParam().run(scene);
        }
        ASSERT_EQ(stateOf(scene), after);
    });
}

INSTANTIATE_TEST_SUITE_P(In, OutOfMemory, testing::ValuesIn(operations), testing::PrintToStringParamName());

/// How many allocations sorting the top state's children asks for, in a transaction whose log already has
/// room for the sort's record.
std::size_t requestsToSort(bool isShuffled) {
    for (std::size_t granted = 0;; ++granted) {
        Scene scene; // The top state holds idle and then box.
        if (!isShuffled)
            scene.top->getContainersMutable().sort(byName);
        Transaction transaction = scene.model->beginTransaction(false);
        scene.idle->setExecutionOrder(3);
        MemoryShortage const shortage(granted, MemoryShortage::FROM_THEN_ON);
        try {
            scene.top->getContainersMutable().sort(byName);
        } catch (std::bad_alloc const&) {
            continue;
        }
        if (!shortage.wasFelt())
            return granted;
    }
}

TEST(Sorting, AllocatesACopyForHistoryAndAMergeBufferOrNothingForAListInOrder) {
    EXPECT_EQ(requestsToSort(true), 2u);
    EXPECT_EQ(requestsToSort(false), 0u);
}

TEST(DroppedModel, LeavesItsNeighbourSoundEvenWithoutMemoryForProxies) {
    Operation const drop{"Drop", [](Scene& scene) { scene.library = {}; }};
    Scene twin;
    drop.run(twin);
    ASSERT_EQ(ModelState(twin.models()).proxyCount, 2u);

    starve(drop, [](Scene&, bool hasRaised) { EXPECT_FALSE(hasRaised); });
}

TEST(DroppedModel, FreesEverythingWhateverWasDoneToIt) {
    auto const useAndDrop = [](unsigned seed) {
        Scene scene;
        std::vector<Model> const models = scene.models();
        lookupSymbol(scene.busy, u"speed");
        RandomEditor editor(seed, models, true);
        for (int count = 0; count < 300; ++count)
            editor.tryToEdit();
        for (int count = 0; count < 20; ++count)
            scene.model->undo();
    };

    // What is made on first use stays, so a run is only counted the second time.
    for (unsigned seed = 0; seed < 3; ++seed) {
        useAndDrop(seed);
        std::ptrdiff_t const blocksBefore = liveBlocks();
        useAndDrop(seed);
        EXPECT_EQ(liveBlocks(), blocksBefore) << "seed " << seed;
    }
}

} // namespace
} // namespace vq_test
