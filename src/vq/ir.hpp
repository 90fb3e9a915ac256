#pragma once

/// The intermediate representation of state charts. This is the one header that a caller needs.

#include <vq/base/Utf.hpp>
#include <vq/ir/Classes.hpp>
#include <vq/ir/analysis/DeclarationQueries.hpp>
#include <vq/ir/analysis/GetParentVisitor.hpp>
#include <vq/ir/analysis/HierarchyQueries.hpp>
#include <vq/ir/analysis/LookupTable.hpp>
#include <vq/ir/analysis/TransitionQueries.hpp>
#include <vq/ir/meta/MetaPackageVq_ir.hpp>
#include <vq/ir/xform/EliminateBoxes.hpp>
#include <vq/ir/xform/SortContainers.hpp>
#include <vq/log/ChartToJSON.hpp>
#include <vq/log/Logger.hpp>
#include <vq/model/core/ModelObserver.hpp>
#include <vq/model/core/Visitor.hpp>
#include <vq/model/io/JSONParser.hpp>
#include <vq/model/io/JSONSerializer.hpp>
#include <vq/model/meta/Invoker.hpp>
#include <vq/model/meta/PropertySerializerRegistry.hpp>
#include <vq/model/query/Query.hpp>
#include <vq/model/values/EnumPropertySerializer.hpp>
#include <vq/model/values/PrimitiveSet.hpp>
