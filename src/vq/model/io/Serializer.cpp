/*
 * Refuses a root that is not live, then has the subclass make the whole text before it touches the
 * output.
 */
#include <vq/model/io/Serializer.hpp>

namespace rq::zero::io {

void Serializer::serialize(ModelElement const& root, SerializationOutput const& output) const {
    if (!root.isLive())
        refuse<rq0::messages::CannotSerializeElement>();
    std::string text = toText(root);
    if (output.m_text->empty())
        *output.m_text = std::move(text);
    else
        *output.m_text += text;
}

} // namespace rq::zero::io
