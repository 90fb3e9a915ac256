/*
 * Follows a message from the moment it is reported until its exception is cloned and rethrown,
 * checking the catalog and key, the arguments, the formatted sentence and attached boost error
 * information. Three tests get their exception from one helper, which reports a message and
 * catches the result by type. The formatting test calls the message directly, without a throw.
 */
#include <boost/exception/get_error_info.hpp>
#include <boost/exception/info.hpp>

#include <support/ChartFixture.hpp>

namespace vq_test {
namespace {

using namespace rq0::messages;
using plinth::core::except::Exception;
using plinth::core::except::IMsgIDException;
using Argument = quarry::BaseMsgID::Argument;

template <class Message>
Exception<Message, std::exception, void> raised(Message const& message) {
    // The handler names one exact instance of the exception template, so an exception for another
    // message escapes and fails the calling test.
    try {
        reportException(message);
    } catch (Exception<Message, std::exception, void> const& exception) {
        return exception;
    }
}

TEST(Messages, CarryTheirCatalogKeyAndArguments) {
    auto const exception = raised(NoSuchProperty(u"bias\0hidden", std::u16string(u"ir.DataBounds")));
    quarry::BaseMsgID const& message = exception.GetBaseMsgIDObj();

    EXPECT_EQ(message.getCatalog(), "rq0:messages");
    EXPECT_EQ(message.getKey(), "NoSuchProperty");
    // The embedded null ends the first argument, so `hidden` is not part of it.
    EXPECT_THAT(message.getArguments(), ElementsAre(Argument(u"bias"), Argument(u"ir.DataBounds")));
    EXPECT_EQ(exception.GetID(), "rq0:messages:NoSuchProperty");
    EXPECT_THAT(CannotModifyProxy().getArguments(), IsEmpty());
}

TEST(Messages, ReadAsTheSameSentenceThroughEveryInterface) {
    auto const exception = raised(NoSuchType(u"Größe"));

    EXPECT_STREQ(static_cast<std::exception const&>(exception).what(), "There is no type named 'Größe'.");
    EXPECT_STREQ(static_cast<IMsgIDException const&>(exception).what(), "There is no type named 'Größe'.");
    EXPECT_EQ(exception.GetUnicodeMessageTxt(), u"There is no type named 'Größe'.");
}

TEST(Messages, FillInAnyArgumentOnce) {
    EXPECT_EQ(PositionOutOfRange(7, 2U).format(), "Position 7 lies outside a collection of size 2.");
    // Inserted text is not scanned again: the `{1}` that comes in as an argument stays as it is
    // instead of turning into `x`.
    EXPECT_EQ(NoSuchProperty(u"{1}", u"x").format(), "'{1}' is not a property of x.");
    EXPECT_EQ(NoSuchType(u"a\xD800").format(), "There is no type named 'a\uFFFD'.");
}

TEST(Messages, CloneAndRethrowAsTheirOwnTypeWithTheirErrorInformation) {
    using Line = boost::error_info<struct LineTag, int>;
    auto const original = raised(NoSuchType(u"X"));
    original << Line(12);
    std::unique_ptr<boost::exception_detail::clone_base const> const clone(original.clone());

    try {
        clone->rethrow();
        FAIL();
    } catch (Exception<NoSuchType> const& copy) {
        EXPECT_EQ(copy.GetID(), original.GetID());
        // Different addresses show that the clone has a message object of its own.
        EXPECT_NE(&copy.GetBaseMsgIDObj(), &original.GetBaseMsgIDObj());
        EXPECT_THAT(copy.GetBaseMsgIDObj().getArguments(), ElementsAre(Argument(u"X")));
        EXPECT_THAT(boost::get_error_info<Line>(copy), testing::Pointee(12));
    }
}

} // namespace
} // namespace vq_test
