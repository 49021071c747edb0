#pragma once

#include <string>

#include "platform/services/LocalSocialSdk.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/TextFile.h"

namespace orb::test {

// The local analytics event file once the save writer has added every line queued so far.
inline std::string LoggedEvents() {
    SaveWriter::Shared().Flush();
    return TextFile::Read(LocalSocialSdk::EventsFilePath()).value_or("");
}

}  // namespace orb::test
