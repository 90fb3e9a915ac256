#pragma once

#include <vq/base/Exception.hpp>
#include <vq/base/Utf.hpp>

#include <string>
#include <utility>
#include <variant>

namespace vq_test {

/// The message that `action` is refused with, as in "NoSuchProperty(bias, ir.DataBounds)", or "no refusal".
template <class Action>
std::string refusalOf(Action const& action) {
    try {
        action();
    } catch (plinth::core::except::IMsgIDException const& refusal) {
        quarry::BaseMsgID const& message = refusal.GetBaseMsgIDObj();
        std::string text = message.getKey() + '(';
        char const* separator = "";
        for (auto const& argument : message.getArguments())
            text += std::exchange(separator, ", ") +
                    ux::i18n::ustring_to_utf8(std::get<std::u16string>(argument));
        return text + ')';
    }
    return "no refusal";
}

} // namespace vq_test
