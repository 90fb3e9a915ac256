/*
 * Serves callers that hold untyped elements and plain indexes by forwarding to the sequence behind
 * `collection()`. Methods that bring an element in pass it through `admit` first, and do nothing
 * if that yields a handle that tests false.
 */
#include <vq/model/collections/GenericSequence.hpp>

namespace rq::zero {

using GenericSequence = ElementSequenceBase::GenericSequence;

void GenericSequence::genericEnsureAt(ModelElement const& element, unsigned long index) {
    ElementSequenceBase& sequence = collection();
    ModelElement const admitted = sequence.admit(element);
    if (!admitted)
        return;
    Operation operation(sequence);
    std::size_t target = index;
    // `target` goes in by address so that the insertion can adjust it when members move down.
    std::size_t const position = sequence.insertAt(index, admitted, &target);
    // The bound is the size after the insertion: 4 if one was added to three. A raise here leaves
    // `commit` uncalled.
    checkPosition(target, sequence.size());
    sequence.swapPositions(position, target);
    operation.commit();
}

ModelElement GenericSequence::genericAt(unsigned long index) const {
    return collection().elementAt(index);
}

void GenericSequence::genericInsert(ModelElement const& element, unsigned long index) {
    if (ModelElement const admitted = collection().admit(element))
        collection().insertAt(index, admitted);
}

void GenericSequence::genericReplace(ModelElement const& element, unsigned long index) {
    if (ModelElement const admitted = collection().admit(element))
        collection().assignAt(index, admitted);
}

void GenericSequence::genericRemoveAt(unsigned long index) {
    collection().eraseAt(index);
}

int GenericSequence::genericIndexOf(ModelElement const& element) const {
    // The size stands for absence: in a list of three, 3 becomes -1. A null element gets it
    // without a search.
    std::size_t const position = element ? collection().findStored(element) : collection().size();
    return position == collection().size() ? -1 : static_cast<int>(position);
}

} // namespace rq::zero
