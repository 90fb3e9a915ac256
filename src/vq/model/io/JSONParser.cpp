/*
 * Parses JSON text into a model within one transaction, checking the format version before it
 * reads the tree.
 */
#include <vq/model/io/JSONParser.hpp>
#include <vq/model/io/json/Document.hpp>
#include <vq/model/io/json/Format.hpp>
#include <vq/model/io/json/TreeReader.hpp>
#include <vq/model/io/json/ValueReader.hpp>

namespace rq::zero::io {

using namespace json;

namespace {

Node const& findRoot(Node const& top) {
    // The version comes first: another version may have other keys.
    Node const& version = require(expect(top, Node::Kind::OBJECT, "an object"), keys::version);
    // Compares spelling, not value: where `to_string` gives 1, a version written 1.0 is refused.
    if (expect(version, Node::Kind::NUMBER, "a number").text() != std::to_string(formatVersion))
        refuseAt<rq0::messages::UnknownFormatVersion>(version, std::string(version.text()), formatVersion);
    checkKeys(top, {keys::version, keys::root});
    return require(top, keys::root);
}

} // namespace

ModelElement JSONParser::parse(std::string_view text, Model const& model) const {
    // Stands outside the `try`, so an exception that leaves this method ends it uncommitted and
    // takes back the elements made so far.
    Transaction transaction(*model);
    Document const document(text);
    try {
        ModelElement root = TreeReader(model, document.countObjects()).read(findRoot(document.root()));
        transaction.commit();
        return root;
    } catch (Fault const& fault) {
        document.report(fault);
    }
}

} // namespace rq::zero::io
