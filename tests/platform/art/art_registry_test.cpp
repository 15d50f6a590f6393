// The picture registry: installed sources fill the catalogue, a source installed twice lists its
// pictures once, a repeated id keeps its first drawing, and a source installed after the
// catalogue was built still shows up while the catalogue read before stays as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/art/Art.h"
#include "platform/art/ArtRegistry.h"

namespace mm::art {
namespace {

// variant is the colour, 0xRRGGBB, painted over the whole box.
void Paint(cairo_t* cr, double, double, int variant) {
  cairo_set_source_rgb(cr, ((variant >> 16) & 0xff) / 255.0, ((variant >> 8) & 0xff) / 255.0,
                       (variant & 0xff) / 255.0);
  cairo_paint(cr);
}

void TwinSource(std::vector<PictureDef>& out) {
  out.push_back({"test/twin/0", 1.0f, Paint, 0x00ff00});
  out.push_back({"test/twin/1", 2.0f, Paint, 0x00ff00});
}
void FirstOfSame(std::vector<PictureDef>& out) {
  out.push_back({"test/same", 1.0f, Paint, 0xff0000});
}
void SecondOfSame(std::vector<PictureDef>& out) {
  out.push_back({"test/same", 1.0f, Paint, 0x0000ff});
}
void LateSource(std::vector<PictureDef>& out) {
  out.push_back({"test/late", 1.0f, Paint, 0xff0000});
}

uint32_t CentrePixel(const std::string& id) {
  std::vector<uint32_t> px(8 * 8, 0);
  if (!Render(id, 8, 8, px.data(), 8 * 4)) return 0;
  return px[4 * 8 + 4];
}

int Count(const std::string& id) {
  int n = 0;
  for (const PictureInfo& p : Catalogue()) n += p.id == id;
  return n;
}

// The registry belongs to the whole process and the other tests of this program show its first
// picture, so each case runs in a child process of its own (gtest's death-test machinery) and
// reports through its exit code; a failed check prints what it was.
int failures = 0;
void Check(bool _ok, const char* _what) {
  if (_ok) return;
  std::fprintf(stderr, "failed: %s\n", _what);
  ++failures;
}

void InstallTwiceAndRepeatAnId() {
  AddPictureSource(&TwinSource);
  AddPictureSource(&TwinSource);
  AddPictureSource(nullptr);
  AddPictureSource(&FirstOfSame);
  AddPictureSource(&SecondOfSame);
  Check(Count("test/twin/0") == 1 && Count("test/twin/1") == 1, "each twin picture once");
  Check(Catalogue().front().id == "test/twin/0", "sources read in the order installed");
  Check(Aspect("test/twin/1") == 2.0f, "aspect kept");
  Check(CentrePixel("test/same") == 0xffff0000u, "repeated id keeps the first drawing (red)");
  std::exit(failures == 0 ? 0 : 1);
}

void InstallLate() {
  AddPictureSource(&TwinSource);
  const std::vector<PictureInfo>& before = Catalogue();  // builds the catalogue
  Check(before.size() == 2 && !Has("test/late"), "catalogue built from the early source");
  AddPictureSource(&LateSource);
  Check(before.size() == 2, "the catalogue handed out does not change under its reader");
  Check(Has("test/late") && Catalogue().size() == 3, "a late source shows up");
  Check(CentrePixel("test/late") == 0xffff0000u, "a late picture renders");
  std::exit(failures == 0 ? 0 : 1);
}

class ArtRegistryDeathTest : public ::testing::Test {
 protected:
  // Re-runs the program for the child rather than forking it: other tests leave threads behind.
  ArtRegistryDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ArtRegistryDeathTest, InstallingTwiceListsOnceAndARepeatedIdKeepsItsFirstDrawing) {
  EXPECT_EXIT(InstallTwiceAndRepeatAnId(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ArtRegistryDeathTest, ASourceInstalledLateStillShowsAndTheOldCatalogueStaysAsItWas) {
  EXPECT_EXIT(InstallLate(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace mm::art
