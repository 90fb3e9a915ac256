/*
 * Checks that a logger filters messages by level and hands the rest to a replaceable sink. The
 * fixture's sink turns messages into lines that the tests compare; a message logged while no sink
 * is set is dropped, not kept for later.
 */
#include <vq/log/Logger.hpp>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace vq_test {
namespace {

using plinth::log::Level;
using testing::ElementsAre;

class Logger : public testing::Test {
protected:
    void record() {
        logger.setSink([this](std::string const& channel, Level level, std::string_view text) {
            lines.push_back(channel + (level == Level::error ? "! " : ": ") + std::string(text));
        });
    }

    plinth::log::basic_diagnostic_logger<char> logger{"test"};
    std::vector<std::string> lines;
};

TEST_F(Logger, TheIrHasOneThatStartsSilent) {
    EXPECT_EQ(&VQ::log::ir(), &VQ::log::ir());
    EXPECT_EQ(VQ::log::ir().getChannel(), "vq:tavrel:ir");
    EXPECT_FALSE(VQ::log::ir().isEnabled(Level::error));
}

TEST_F(Logger, PassesOnWhatIsGraveEnoughWhileItHasASink) {
    logger.log(Level::error, "too early");
    record();
    // Before `setLevel` is called, the threshold lies above debug but no higher than info.
    logger.log(Level::debug, "too slight");
    logger.log(Level::info, "loaded");
    logger.setLevel(Level::error);
    EXPECT_FALSE(logger.isEnabled(Level::warning));
    EXPECT_TRUE(logger.isEnabled(Level::error));
    logger.log(Level::warning, "too slight now");
    logger.log(Level::error, "failed");
    logger.setSink({});
    logger.log(Level::error, "too late");

    EXPECT_THAT(lines, ElementsAre("test: loaded", "test! failed"));
}

TEST_F(Logger, ASinkMayReplaceItselfAndLog) {
    logger.setSink([this](std::string const&, Level level, std::string_view text) {
        // Replaces the sink that is running at this moment. The next line still reads the captured
        // `this`, so the logger must keep the old callable alive until it returns.
        record();
        logger.log(level, text);
    });
    logger.log(Level::info, "handed over");

    EXPECT_THAT(lines, ElementsAre("test: handed over"));
}

} // namespace
} // namespace vq_test
