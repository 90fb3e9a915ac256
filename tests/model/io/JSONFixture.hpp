#pragma once

#include "support/ChartFixture.hpp"
#include "support/Soundness.hpp"

namespace vq_test {

class JSONFixture : public ChartFixture {
protected:
    using ChartFixture::ChartFixture;

    static std::string write(ModelElement const& root) {
        std::string text;
        io::JSONSerializer().serialize(root, io::SerializationOutput::forUTF8String(text));
        return text;
    }

    /// A copy of `root` in `other`, which must be sound and give the same bytes.
    template <class T>
    T reload(T const& root) {
        std::string const text = write(root);
        T const copy = cast<T>(io::JSONParser().parse(text, other));
        EXPECT_THAT(findFaults(other), IsEmpty());
        EXPECT_EQ(write(copy), text);
        return copy;
    }

    /// The element of `other` with the UUID of `element`.
    template <class T>
    T twinOf(T const& element) const {
        return cast<T>(other->findElement(element->getUuid()));
    }

    Model other = Model::create();
};

} // namespace vq_test
