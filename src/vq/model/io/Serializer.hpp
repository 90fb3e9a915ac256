#pragma once

#include <vq/model/core/ModelElement.hpp>

#include <string>

namespace rq::zero::io {

/// Where a serializer puts its text.
class SerializationOutput {
public:
    /// Appends to `text`, which must outlive the output.
    static SerializationOutput forUTF8String(std::string& text) noexcept { return SerializationOutput(text); }

private:
    friend class Serializer;

    explicit SerializationOutput(std::string& text) noexcept : m_text(&text) {}

    std::string* m_text;
};

/// Writes elements as text, in the format of its subclass.
class Serializer {
public:
    virtual ~Serializer() = default;

    /// As in "rq.zero.io.JSONSerializer".
    virtual std::string getFullyQualifiedKopsTypeName() const = 0;

    /// Writes `root` with all that it contains. Like a getter, this resolves the proxies that it can.
    /// Raises `CannotSerializeElement` unless `root` is live. If it raises, the output is as it was.
    void serialize(ModelElement const& root, SerializationOutput const& output) const;

private:
    /// The whole text of `root`, which is live, in UTF-8.
    virtual std::string toText(ModelElement const& root) const = 0;
};

} // namespace rq::zero::io
