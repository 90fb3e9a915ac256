/*
 * Turns elements and a model's notices into short texts that tests can compare and failures can
 * print. The observer methods append one text for each notice, so the log keeps the order in which
 * they came.
 */
#include "ChartFixture.hpp"

#include <vq/base/Utf.hpp>

namespace vq_test {

using ux::i18n::ustring_to_printable_utf8;

std::string describe(ModelElement const& element) {
    if (element.isNull())
        return "null";
    std::u16string text = element->getMetaClass()->getName();
    for (auto const* name : {u"name", u"label"}) {
        meta::Property const property = element->getMetaClass()->getProperty(name);
        // A class may lack either property, and a derived one is passed over, so the text shows
        // stored values.
        if (!property || property->getIsDerived())
            continue;
        if (auto const value = element->getPropertyValue(property).getValue<std::u16string>(); !value.empty())
            text += u' ' + value;
    }
    return ustring_to_printable_utf8(text);
}

void NoticeLog::onCreated(ModelElement const& element) {
    m_notices.push_back("create " + describe(element));
}

void NoticeLog::onModifying(ModelElement const& element, unsigned long index) {
    meta::Property const property = element->getPropertyByIndex(index);
    // An index may belong to no property, which is then written as "?".
    m_notices.push_back("modify " + describe(element) + '.' +
                        (property ? ustring_to_printable_utf8(property->getName()) : "?"));
}

void NoticeLog::onDestroying(ModelElement const& element) {
    m_notices.push_back("destroy " + describe(element));
}

void NoticeLog::onCommitted(boost::optional<Value> const&) {
    m_notices.emplace_back("commit");
}

} // namespace vq_test
