#pragma once

#include <vq/ir/Classes.hpp>

// What a code generator asks about the functions and symbols that a chart declares.

namespace VQ::ir {

/// Whether the body is written in the numeric language: that of a `NumbraFunction` is, and that of a truth
/// table whose action language is `NUMBRA`. False for a handle that tests false.
bool isOrlBased(Function const& function);

/// Whether a symbol of this scope may take its initial value from the workspace.
bool isScopeForInitFromWorkspace(DataScope scope);
bool isScopeForInitFromWorkspace(MessageScope scope);

} // namespace VQ::ir
