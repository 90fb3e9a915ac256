#pragma once

#include <vq/base/Message.hpp>

/// Every refusal of the library, with its text. A caller catches one as
/// `plinth::core::except::Exception<rq0::messages::CannotModifyProxy>`.
namespace rq0::messages {

// clang-format off

// Types and values

using NoSuchType = CatalogMessage<"NoSuchType",
    "There is no type named '{0}'.">;

using NoSuchProperty = CatalogMessage<"NoSuchProperty",
    "'{0}' is not a property of {1}.">;

using NoSuchOperation = CatalogMessage<"NoSuchOperation",
    "'{0}' is not an operation of {1}.">;

using InvalidValue = CatalogMessage<"InvalidValue",
    "The call was given a target or an argument that it cannot take.">;

using InvalidText = CatalogMessage<"InvalidText",
    "The text is not valid Unicode.">;

using CannotCastIncompatibleTypes = CatalogMessage<"CannotCastIncompatibleTypes",
    "A value of type '{0}' cannot be read as the type that was asked for.">;

using CannotModifyMetamodel = CatalogMessage<"CannotModifyMetamodel",
    "'{0}' belongs to a registered metamodel, which no longer changes.">;

// Elements and their properties

using NullHandle = CatalogMessage<"NullHandle",
    "A null handle was used where an object is needed.">;

using CannotModifyProxy = CatalogMessage<"CannotModifyProxy",
    "A proxy only stands for an element: it cannot be changed, and it has no contents.">;

using CannotModifyDestroyed = CatalogMessage<"CannotModifyDestroyed",
    "The element cannot be changed, because it was destroyed or its model is gone.">;

using CannotSetReadOnlyProperty = CatalogMessage<"CannotSetReadOnlyProperty",
    "The property {0} is read-only.">;

using CannotAssignCollection = CatalogMessage<"CannotAssignCollection",
    "The collection {0} cannot be assigned; read it, and change it through its own operations.">;

using CannotReflectProperty = CatalogMessage<"CannotReflectProperty",
    "The derived list {0} is not available by reflection; call its getter.">;

using CannotBuildProperty = CatalogMessage<"CannotBuildProperty",
    "A builder of {0} cannot take what was offered for the property {1}.">;

using BuilderWithoutModel = CatalogMessage<"BuilderWithoutModel",
    "The builder has no model to create its element in.">;

using NoSuchBuilder = CatalogMessage<"NoSuchBuilder",
    "An element of {0} cannot be created, because the class is abstract.">;

using ChartWithoutTopState = CatalogMessage<"ChartWithoutTopState",
    "The chart takes its name from its top state, and has none.">;

// Associations and containment

using CircularContainment = CatalogMessage<"CircularContainment",
    "An element cannot be put inside itself or inside an element that it contains.">;

using InvalidContainer = CatalogMessage<"InvalidContainer",
    "A container must be a live element, not a destroyed one or a proxy.">;

using CannotCreateCrossModelAssociation = CatalogMessage<"CannotCreateCrossModelAssociation",
    "The element belongs to another model, which this property cannot refer to.">;

// Collections

using UniquenessConstraint = CatalogMessage<"UniquenessConstraint",
    "Another element is already filed under this key.">;

using CannotAddIncompatibleTypes = CatalogMessage<"CannotAddIncompatibleTypes",
    "An element of {0} does not belong in a collection of {1}.">;

using CannotAddNonExistentObject = CatalogMessage<"CannotAddNonExistentObject",
    "A null or destroyed element cannot be stored here.">;

using CannotAddSecondObject = CatalogMessage<"CannotAddSecondObject",
    "The list already holds this element, and holds no element twice.">;

using CannotAddIncompatibleObjectSubset = CatalogMessage<"CannotAddIncompatibleObjectSubset",
    "The element does not meet the condition of the subset.">;

using CannotCopyIncompatibleCollection = CatalogMessage<"CannotCopyIncompatibleCollection",
    "A collection copies only from one of the same kind and element type.">;

using PositionOutOfRange = CatalogMessage<"PositionOutOfRange",
    "Position {0} lies outside a collection of size {1}.">;

using InvalidRange = CatalogMessage<"InvalidRange",
    "The positions do not mark a range of this collection.">;

// Models, transactions and history

using DuplicateUuid = CatalogMessage<"DuplicateUuid",
    "The model already has an element with the UUID {0}.">;

using InvalidUuid = CatalogMessage<"InvalidUuid",
    "'{0}' is not a UUID.">;

using DuplicateModelName = CatalogMessage<"DuplicateModelName",
    "One of the linked models is already named '{0}'.">;

using ModelClosed = CatalogMessage<"ModelClosed",
    "The model has closed, since its last handle went, and takes no transaction.">;

using CannotModifyDuringNotice = CatalogMessage<"CannotModifyDuringNotice",
    "The caller's code that runs inside an operation, such as an observer, a filter, a key function or an "
    "order, may read the model, but not change it.">;

using TransactionNotOpen = CatalogMessage<"TransactionNotOpen",
    "The transaction has already ended.">;

using InnerTransactionOpen = CatalogMessage<"InnerTransactionOpen",
    "The transaction cannot commit while one inside it is still open.">;

using HistoryInsideTransaction = CatalogMessage<"HistoryInsideTransaction",
    "Undo and redo are not possible while a transaction is open.">;

// Storing and loading

using CannotSerializeElement = CatalogMessage<"CannotSerializeElement",
    "Only a live element can be written, not a null handle, a destroyed element or a proxy.">;

using NestedTooDeeply = CatalogMessage<"NestedTooDeeply",
    "The nesting is deeper than the limit of {0} elements.">;

using EndsDisagree = CatalogMessage<"EndsDisagree",
    "{0} refers to an element whose {1} does not refer back.">;

using InvalidJSON = CatalogMessage<"InvalidJSON",
    "The text is refused at line {0}, column {1}. {2}">;

// The reasons that `InvalidJSON` gives, besides those above

using MalformedJSON = CatalogMessage<"MalformedJSON",
    "It is not well-formed JSON: {0}.">;

using UnknownFormatVersion = CatalogMessage<"UnknownFormatVersion",
    "Its format has the version {0}, and only version {1} can be read.">;

using UnexpectedJSONValue = CatalogMessage<"UnexpectedJSONValue",
    "Expected {0}.">;

using MissingJSONKey = CatalogMessage<"MissingJSONKey",
    "The object lacks the key '{0}'.">;

using UnknownJSONKey = CatalogMessage<"UnknownJSONKey",
    "The key '{0}' has no meaning here.">;

using RepeatedJSONKey = CatalogMessage<"RepeatedJSONKey",
    "The object has the key '{0}' twice.">;

using NoSuchClass = CatalogMessage<"NoSuchClass",
    "No registered metamodel has a class named '{0}'.">;

using NoSuchStoredProperty = CatalogMessage<"NoSuchStoredProperty",
    "'{0}' is not a property that a text can give to {1}.">;

using NoSuchLiteral = CatalogMessage<"NoSuchLiteral",
    "'{0}' is not a literal of {1}.">;

using WrongClassForProperty = CatalogMessage<"WrongClassForProperty",
    "An element of {0} does not belong in {1}.">;

using DanglingReference = CatalogMessage<"DanglingReference",
    "No element of the text has the UUID {0}.">;

using RepeatedMember = CatalogMessage<"RepeatedMember",
    "{0} is given one element twice.">;

// clang-format on

} // namespace rq0::messages
