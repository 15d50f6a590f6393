// PicturePrewarm: the list of pictures asked for ahead (see the header).
#include "platform/draw/Prewarm.h"

#include "platform/runtime/StaticState.h"

namespace mm {

namespace {
// Collects picture requests and camera sizes in two process-wide lists until the take calls empty
// them, each its own list. The lists are function-local statics, built on first use, so static
// initialization order does not matter. They have no lock, so callers must not use them from
// several threads at once.
std::vector<PicturePrewarm::Request>& Requests() {
  static std::vector<PicturePrewarm::Request> requests;
  return requests;
}
std::vector<float>& Cameras() {
  static std::vector<float> cameras;
  return cameras;
}
}  // namespace

MM_STATIC_STATE(PicturePrewarm::ResetForTests);

void PicturePrewarm::Ask(const std::vector<Request>& _requests) {
  auto& all = Requests();
  all.insert(all.end(), _requests.begin(), _requests.end());
}

void PicturePrewarm::AskCamera(float _orthographicSize) {
  if (_orthographicSize > 0) Cameras().push_back(_orthographicSize);
}

std::vector<float> PicturePrewarm::TakeCameras() {
  std::vector<float> out;
  out.swap(Cameras());
  return out;
}

std::vector<PicturePrewarm::Request> PicturePrewarm::Take() {
  std::vector<Request> out;
  // The swap hands over the whole list without copying and leaves the shared one empty.
  out.swap(Requests());
  return out;
}

size_t PicturePrewarm::Pending() { return Requests().size() + Cameras().size(); }

void PicturePrewarm::ResetForTests() {
  Requests().clear();
  Cameras().clear();
}

}  // namespace mm
