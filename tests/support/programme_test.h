#pragma once
// A programme over the scratch folder, with set files that name no pictures, and what
// the log tells of the sets read and put on show.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/random.h"
#include "show/choreography/image_set.h"
#include "support/show_test.h"

namespace korvelle_test {

using korvelle::TImageSet;

class ProgrammeTest : public ShowTest {
protected:
    void SetUp() override { LogToFile(); }

    void WriteSet(const std::string& path, const std::string& nextSets) {
        folder.Write(path, "\r\n\r\n1\r\n0\r\n" + nextSets + "\r\n0\r\n");
    }
    // Seeds the host so that its next draw from lo to hi gives `value`.
    void NextDrawGives(int lo, int hi, int value) {
        for (std::uint32_t seed = 1;; ++seed) {
            if (platform::TRandom(seed).Rand(lo, hi) != value) continue;
            host.random.Seed(seed);
            return;
        }
    }
    std::vector<std::string> SetNames() const {
        std::vector<std::string> names;
        for (const auto& set : state.program.SetList) names.push_back(set->name);
        return names;
    }
    std::vector<std::string> MessagesWith(const std::string& start) const {
        std::vector<std::string> found;
        for (const auto& message : Messages())
            if (message.rfind(start, 0) == 0) found.push_back(message);
        return found;
    }
    // The names of the sets put on show, in order.
    std::vector<std::string> Loaded() const {
        const std::string start = "Loading set display for: ";
        std::vector<std::string> names;
        for (const auto& message : MessagesWith(start)) names.push_back(message.substr(start.size()));
        return names;
    }

    InFolder in{folder.Path()};
};

}  // namespace korvelle_test
