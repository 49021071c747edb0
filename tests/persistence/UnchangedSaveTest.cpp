#include <gtest/gtest.h>

#include "persistence/SaveStoreFixture.h"
#include "platform/storage/SaveWriter.h"

namespace orb::test {
namespace {

using UnchangedSave = SaveStoreFixture;

uint64_t JobsSeen() {
    DataManager::instance().Flush();
    const SaveWriter::Stats stats = SaveWriter::Shared().stats();
    return stats.written + stats.unchanged + stats.failed;
}

// The same text again costs the writer nothing, until the file it was in is found damaged and set aside:
// then the value is written again, or the disk would keep nothing of it.
TEST_F(UnchangedSave, TheSameValueReachesTheWriterOnceUntilItsFileIsSetAside) {
    store().Save(5.0, "credits");
    const uint64_t afterFirst = JobsSeen();
    store().Save(5.0, "credits");
    EXPECT_EQ(JobsSeen(), afterFirst);
    store().Save(6.0, "credits");
    EXPECT_EQ(JobsSeen(), afterFirst + 1);

    WriteRaw("credits", "not a cipher");
    store().LoadOrRecover([] { return store().LoadDouble("credits"); });
    store().Save(6.0, "credits");
    EXPECT_EQ(Deciphered("credits"), "6");
}

}  // namespace
}  // namespace orb::test
