// The fuzz targets in the ordinary suite: every seed of the corpus and every input that once
// crashed a reader (regressions/<target>-*) runs through its target again, so a fault fixed
// stays fixed in every build, the sanitizer build included. Each target has seeds to start from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace mm::fuzz {
namespace {

std::string ReadFile(const fs::path& _path) {
  std::ifstream in(_path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FuzzCorpusTest, EveryTargetHasSeedsAndEverySeedRunsClean) {
  for (const FuzzTarget& target : FuzzTargets()) {
    SCOPED_TRACE(target.name);
    const fs::path seeds = fs::path(MM_FUZZ_DIR) / "corpus" / target.name;
    ASSERT_TRUE(fs::is_directory(seeds));
    EXPECT_FALSE(fs::is_empty(seeds));
    for (const auto& entry : fs::directory_iterator(seeds)) {
      SCOPED_TRACE(entry.path().filename().string());
      target.run(ReadFile(entry.path()));
    }
  }
}

TEST(FuzzCorpusTest, EveryInputThatOnceCrashedAReaderRunsCleanThroughItsTarget) {
  for (const auto& entry : fs::directory_iterator(fs::path(MM_FUZZ_DIR) / "regressions")) {
    const std::string name = entry.path().filename().string();
    if (name == "README.md") continue;
    SCOPED_TRACE(name);
    // <target>-<what it was>: the target is the longest name the file's name starts with.
    const FuzzTarget* found = nullptr;
    for (const FuzzTarget& target : FuzzTargets())
      if (name.starts_with(std::string(target.name) + "-") &&
          (!found || std::string_view(target.name).size() > std::string_view(found->name).size()))
        found = &target;
    ASSERT_NE(found, nullptr) << "no target for this file";
    found->run(ReadFile(entry.path()));
  }
}

}  // namespace
}  // namespace mm::fuzz
