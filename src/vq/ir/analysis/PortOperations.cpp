// The operations of `Port`, for each of its eight kinds.

#include <vq/ir/Classes.hpp>

namespace VQ::ir {
namespace {

/// Whether the parent of a labelled port answers with this very port when asked for its default one.
template <class P>
bool isChosenBy(P (Container::Impl::*defaultPort)() const, typename P::Impl const& port) {
    // A port that is in no container has a null parent and so is not the default one. This test
    // must come first, since the call after it goes through the parent's pointer.
    Container const parent = port.getParentContainer();
    // The port is known here only as its `Impl`, so the address behind the returned handle is
    // compared. Of two out ports in one state, the one that `getDefaultOutPort` returns says true
    // and the other false.
    return parent && (parent.get()->*defaultPort)().get() == &port;
}

} // namespace

// clang-format off
Container ContainerEntryPort::Impl::getParentContainer() const   { return getParent(); }
Container ContainerExitPort::Impl::getParentContainer() const    { return getParent(); }
Container ContainerInPort::Impl::getParentContainer() const      { return getParent(); }
Container ContainerOutPort::Impl::getParentContainer() const     { return getParent(); }
Container ContainerDuringPort::Impl::getParentContainer() const  { return getParent(); }
Container ContainerReentryPort::Impl::getParentContainer() const { return getParent(); }
// A junction port answers null here and does not raise, so code that holds some `Port` can ask for
// both parents without testing its kind first.
Container JunctionInPort::Impl::getParentContainer() const       { return {}; }
Container JunctionOutPort::Impl::getParentContainer() const      { return {}; }

Junction ContainerEntryPort::Impl::getParentJunction() const   { return {}; }
Junction ContainerExitPort::Impl::getParentJunction() const    { return {}; }
Junction ContainerInPort::Impl::getParentJunction() const      { return {}; }
Junction ContainerOutPort::Impl::getParentJunction() const     { return {}; }
Junction ContainerDuringPort::Impl::getParentJunction() const  { return {}; }
Junction ContainerReentryPort::Impl::getParentJunction() const { return {}; }
Junction JunctionInPort::Impl::getParentJunction() const       { return getParent(); }
Junction JunctionOutPort::Impl::getParentJunction() const      { return getParent(); }

// These four kinds read no flag of their own: the answer follows what the parent's getter returns
// at the time of the call.
bool ContainerEntryPort::Impl::isDefault() const   { return isChosenBy(&Container::Impl::getDefaultEntryPort, *this); }
bool ContainerExitPort::Impl::isDefault() const    { return isChosenBy(&Container::Impl::getDefaultExitPort, *this); }
bool ContainerInPort::Impl::isDefault() const      { return isChosenBy(&Container::Impl::getDefaultInPort, *this); }
bool ContainerOutPort::Impl::isDefault() const     { return isChosenBy(&Container::Impl::getDefaultOutPort, *this); }
// The other four kinds say true without asking a parent, so even a port that stands alone counts
// as a default one.
bool ContainerDuringPort::Impl::isDefault() const  { return true; }
bool ContainerReentryPort::Impl::isDefault() const { return true; }
bool JunctionInPort::Impl::isDefault() const       { return true; }
bool JunctionOutPort::Impl::isDefault() const      { return true; }
// clang-format on

} // namespace VQ::ir
