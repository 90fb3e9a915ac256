// Seeded runs of random edits, checked after each one. Set VQ_IR_SEEDS to run more seeds than usual.

#include <cstdlib>
#include <map>
#include <support/ChartFixture.hpp>
#include <support/ModelState.hpp>
#include <support/RandomEditor.hpp>
#include <support/Soundness.hpp>

namespace vq_test {
namespace {

/// Throws at the notice that it is told to.
class Heckler : public ModelObserver {
public:
    struct Objection {};

    std::size_t noticesLeft = 0;

private:
    void onCreated(ModelElement const&) override { hear(); }
    void onModifying(ModelElement const&, unsigned long) override { hear(); }
    void onDestroying(ModelElement const&) override { hear(); }
    void onCommitted(boost::optional<Value> const&) override { hear(); }

    void hear() {
        if (noticesLeft > 0 && --noticesLeft == 0)
            throw Objection();
    }
};

/// Takes out of the object maps the proxies that stay unresolved only because their key is taken. If what
/// takes it lies outside the chart, it loads as a proxy and leaves the key free, so the copy would rightly
/// differ.
void dropProxiesWithoutRoom(Model const& model) {
    for (Chart const& chart : query::Query<Chart>(model).find()) {
        auto& objects = chart->getObjectMapMutable();
        for (ModelElement const& member : objects.getAllValuesAndProxies())
            if (member->isProxy() && objects.resolveProxy(member).isLive())
                objects.removeProxy(member);
    }
}

void expectToReadBack(Model const& model) {
    dropProxiesWithoutRoom(model);
    for (std::string const& text : toJson(model)) {
        Model const fresh = Model::create();
        EXPECT_EQ(toJson(io::JSONParser().parse(text, fresh)), text);
        EXPECT_THAT(findFaults(fresh), IsEmpty());
    }
}

/// An edit makes any number of steps of history, so each round starts by advancing a clock, which is a step
/// itself. Whenever redo brings the clock to a time, the models must be as they were at that time.
class RandomEdits : public ChartFixture, public testing::WithParamInterface<unsigned> {
protected:
    RandomEdits() {
        for (Model const& edited : models)
            edited->addObserver(heckler);
        model->setUndoLimit(isCalm ? unlimited : anyUndoLimit());
    }

    void playRound() {
        clock->setNumber(clock->getNumber() + 1);
        past.insert_or_assign(clock->getNumber(), ModelState(models));
        if (editor.oneIn(2))
            editor.read();
        editOrTransact(2, past.at(clock->getNumber()));
        if (isCalm)
            return;
        if (editor.oneIn(12))
            travel();
        if (editor.oneIn(40))
            model->setUndoLimit(anyUndoLimit());
        if (usesProxies && editor.oneIn(60))
            reopenLibrary();
    }

    /// Undoes `count` steps, or all that there are, and answers how many that was.
    std::size_t undo(std::size_t count) {
        std::size_t undone = 0;
        for (; undone < count && model->undo(); ++undone)
            look("undo");
        return undone;
    }

    void redo(std::size_t count) {
        for (; count > 0 && !HasFailure(); --count) {
            unsigned const time = clock->getNumber();
            ASSERT_TRUE(model->redo());
            if (auto const then = past.find(clock->getNumber());
                clock->getNumber() != time && then != past.end())
                expectAs(then->second, "redo");
            look("redo");
        }
    }

    void expectAs(ModelState const& before, std::string const& after) {
        EXPECT_EQ(ModelState(models).text, before.text) << "after " << after;
    }

    void expectSound(std::string const& after) {
        for (Model const& edited : models)
            EXPECT_THAT(findFaults(edited), IsEmpty()) << "after " << after;
    }

    static constexpr std::size_t unlimited = 100'000;

    /// A calm run keeps its whole history, and leaves it alone until the end.
    bool const isCalm = GetParam() % 2 == 0;
    bool const usesProxies = GetParam() % 6 >= 2;
    std::vector<Model> models{model, Model::createBeside(model, u"library")};
    RandomEditor editor{GetParam(), models, usesProxies};

private:
    /// `before` is how the models are, but for proxies that were resolved since.
    void editOrTransact(int depth, ModelState const& before) {
        if (depth > 0 && editor.oneIn(6))
            transact(depth - 1);
        else
            edit(before);
    }

    void edit(ModelState const& before) {
        heckler->noticesLeft = editor.oneIn(8) ? 1 + editor.below(6) : 0;
        bool isRefused = true;
        try {
            isRefused = !editor.tryToEdit();
        } catch (Heckler::Objection const&) {
            // As good as a refusal.
        }
        heckler->noticesLeft = 0;
        expectSound(editor.lastEdit());
        if (!isRefused)
            return;
        // Even a refused edit may have read something, and so have resolved it.
        if (ModelState const now(models); now.proxyCount >= before.proxyCount) {
            EXPECT_EQ(now.text, before.text) << "after a refused " << editor.lastEdit();
        }
    }

    void transact(int depth) {
        ModelState const before(models);
        bool const isOutsideHistory = !isCalm && editor.oneIn(4);
        {
            Transaction transaction = model->beginTransaction(isOutsideHistory);
            for (std::size_t count = 1 + editor.below(4); count > 0; --count) {
                editor.read();
                editOrTransact(depth, ModelState(models));
            }
            if (editor.oneIn(2)) {
                transaction.commit();
                if (isOutsideHistory)
                    past.clear();
                return;
            }
        }
        expectAs(before, "a rollback");
    }

    /// Goes back some steps, and not always all the way forward again.
    void travel() {
        std::size_t const undone = undo(editor.below(12));
        redo(editor.below(undone + 1));
    }

    /// Reading between two steps of history resolves proxies, which must not disturb the next one.
    void look(char const* after) {
        if (editor.oneIn(4)) {
            editor.read();
            expectSound(after);
        }
    }

    /// Drops the second model, and loads what it held into a new one of the same name.
    void reopenLibrary() {
        std::vector<std::string> const texts = toJson(models.back());
        models.pop_back();
        expectSound("dropping a model");
        models.push_back(Model::createBeside(model, u"library"));
        for (std::string const& text : texts)
            io::JSONParser().parse(text, models.back());
        expectSound("reloading a model");
    }

    std::size_t anyUndoLimit() { return editor.oneIn(2) ? unlimited : editor.below(6); }

    Model const clockModel = Model::createBeside(model, u"clock");
    Junction const clock = Junction::create(clockModel, {});
    std::map<unsigned, ModelState> past;
    std::shared_ptr<Heckler> const heckler = std::make_shared<Heckler>();
};

TEST_P(RandomEdits, LeaveTheModelsSoundAndCanBeUndoneAndRedone) {
    SCOPED_TRACE("seed " + std::to_string(GetParam()));
    ModelState const first(models);
    for (int round = 0; round < 100; ++round) {
        playRound();
        ASSERT_FALSE(HasFailure()) << "in round " << round;
    }

    std::size_t const undone = undo(unlimited);
    if (isCalm)
        expectAs(first, "undoing everything");
    redo(undone);
    for (Model const& edited : models)
        expectToReadBack(edited);
}

unsigned seedCount() {
    char const* const wanted = std::getenv("VQ_IR_SEEDS");
    return wanted ? static_cast<unsigned>(std::stoul(wanted)) : 6;
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomEdits, testing::Range(0u, seedCount()));

} // namespace
} // namespace vq_test
