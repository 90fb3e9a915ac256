// Any text is either refused with the model untouched, or gives a sound model that writes and reads back to
// the same bytes.

#include "support/Soundness.hpp"

#include <vq/ir.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace rq::zero;

/// What is in the model before the text is read, for the text to clash with and for its proxies to find.
constexpr std::string_view residents = R"({"version":1,"root":
{"class":"ir.Context","uuid":"00000000-0000-0000-0000-0000000000f1","chart":
{"class":"ir.Chart","uuid":"00000000-0000-0000-0000-0000000000f2","topVirtualState":
{"class":"ir.ParallelState","uuid":"00000000-0000-0000-0000-0000000000f3","inPorts":[
{"class":"ir.ContainerInPort","uuid":"00000000-0000-0000-0000-0000000000f4"}]}}}}
)";

void require(bool holds, std::string const& otherwise) {
    if (!holds) {
        std::fprintf(stderr, "%s\n", otherwise.c_str());
        std::abort();
    }
}

std::string write(ModelElement const& root) {
    std::string text;
    io::JSONSerializer().serialize(root, io::SerializationOutput::forUTF8String(text));
    return text;
}

class InhabitedModel {
public:
    ModelElement read(std::string_view text) const { return io::JSONParser().parse(text, m_model); }

    void requireSound() const {
        for (std::string const& fault : vq_test::findFaults(m_model))
            require(false, fault);
    }

    void requireUntouched() const {
        require(m_model->getElements().size() == 4 && write(m_root) == residents,
                "A refusal changed the model.");
    }

private:
    Model m_model = Model::create();
    ModelElement m_root = read(residents);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    VQ::MetaPackageVq_ir::getInstance();
    InhabitedModel const first;
    ModelElement root;
    try {
        root = first.read({reinterpret_cast<char const*>(data), size});
    } catch (plinth::core::except::Exception<rq0::messages::InvalidJSON> const&) {
        first.requireUntouched();
        return 0;
    }
    first.requireSound();
    std::string const text = write(root);
    first.requireSound(); // Writing has resolved proxies.

    InhabitedModel const second;
    require(write(second.read(text)) == text, "This does not read back to the same bytes:\n" + text);
    return 0;
}
