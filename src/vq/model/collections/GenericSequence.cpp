#include <vq/model/collections/GenericSequence.hpp>

namespace rq::zero {

using GenericSequence = ElementSequenceBase::GenericSequence;

void GenericSequence::genericEnsureAt(ModelElement const& element, unsigned long index) {
    ElementSequenceBase& sequence = collection();
    if (!sequence.admits(element))
        return;
    Operation operation(sequence);
    std::size_t const position = sequence.insertAt(index, element);
    checkPosition(index, sequence.size());
    sequence.swapPositions(position, index);
    operation.commit();
}

ModelElement GenericSequence::genericAt(unsigned long index) const {
    return collection().elementAt(index);
}

void GenericSequence::genericInsert(ModelElement const& element, unsigned long index) {
    if (collection().admits(element))
        collection().insertAt(index, element);
}

void GenericSequence::genericReplace(ModelElement const& element, unsigned long index) {
    if (collection().admits(element))
        collection().assignAt(index, element);
}

void GenericSequence::genericRemoveAt(unsigned long index) {
    collection().eraseAt(index);
}

int GenericSequence::genericIndexOf(ModelElement const& element) const {
    std::size_t const position = element ? collection().findStored(element) : collection().size();
    return position == collection().size() ? -1 : static_cast<int>(position);
}

} // namespace rq::zero
