// The output queue of a follow: what is printed is written in order on the queue's own thread,
// and a writer that waits on its reader, or fails, holds up no one who prints.

#include "app/cli/queued_output.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// A writer whose reader reads only once let.
struct HeldWriter {
    std::mutex mutex;
    std::condition_variable let;
    bool reading = false;
    std::string written;

    QueuedOutput::Writer Writer() {
        return [this](std::string_view bytes, std::string&) {
            std::unique_lock lock(mutex);
            let.wait(lock, [&] { return reading; });
            written.append(bytes);
            return true;
        };
    }
    void Read() {
        {
            const std::lock_guard lock(mutex);
            reading = true;
        }
        let.notify_all();
    }
};

TEST(QueuedOutput, AReaderThatDoesNotReadHoldsUpNoPrintAndAllIsWrittenInOrderOnceItReads) {
    HeldWriter reader;
    QueuedOutput output(reader.Writer());
    output.Print("first\n");
    output.Print("second\nthird\n");
    EXPECT_FALSE(output.WaitUntilWritten(50ms));
    EXPECT_EQ(output.UnwrittenLines(), 3);
    EXPECT_FALSE(output.Failure());

    reader.Read();
    EXPECT_TRUE(output.WaitUntilWritten(20s));
    EXPECT_EQ(output.UnwrittenLines(), 0);
    EXPECT_EQ(reader.written, "first\nsecond\nthird\n");
}

TEST(QueuedOutput, AWriteThatFailsGivesItsReasonAndDropsTheRest) {
    int writes = 0;
    QueuedOutput output([&](std::string_view, std::string& reason) {
        ++writes;
        reason = "Broken pipe";
        return false;
    });
    output.Print("lost\n");
    EXPECT_FALSE(output.WaitUntilWritten(20s));
    EXPECT_EQ(output.Failure(), "Broken pipe");
    output.Print("dropped\n");
    EXPECT_EQ(output.UnwrittenLines(), 0);
    EXPECT_FALSE(output.WaitUntilWritten(20s));
    EXPECT_EQ(writes, 1);
}

// Its end does not wait on a writer still waiting on its reader.
TEST(QueuedOutput, EndsWhileAWriteWaitsOnItsReader) {
    auto reader = std::make_shared<HeldWriter>();
    {
        // The writer keeps its reader: the write ends after this test.
        QueuedOutput output(
            [reader, write = reader->Writer()](std::string_view bytes, std::string& reason) {
                return write(bytes, reason);
            });
        output.Print("waiting\n");
    }
    reader->Read();
}

} // namespace
