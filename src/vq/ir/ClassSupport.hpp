#pragma once

// What the generated `Impl` classes and builders are made of.

#include <vq/ir/HandleSupport.hpp>
#include <vq/model/collections/ElementMap.hpp>
#include <vq/model/collections/ElementSequence.hpp>
#include <vq/model/collections/SubsettedElementSet.hpp>
#include <vq/model/collections/UnorderedElementSet.hpp>
#include <vq/model/core/Storage.hpp>
#include <vq/model/properties/BuilderLevel.hpp>
#include <vq/model/properties/Collection.hpp>
#include <vq/model/properties/ContainerReference.hpp>
#include <vq/model/properties/Reference.hpp>
#include <vq/model/values/PrimitiveSequence.hpp>
#include <vq/model/values/PrimitiveSet.hpp>
