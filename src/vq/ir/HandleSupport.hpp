#pragma once

// What the generated handle classes are made of.

#include <vq/ir/Types.hpp>
#include <vq/model/core/BuilderHandles.hpp>
#include <vq/model/core/Model.hpp>
#include <vq/model/query/Terms.hpp>
