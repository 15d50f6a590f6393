// PicturePrewarm: the list of pictures asked for ahead (see the header).
#include "platform/draw/Prewarm.h"

#include "platform/runtime/StaticState.h"

namespace mm {

namespace {
std::vector<PicturePrewarm::Request>& Requests() {
  static std::vector<PicturePrewarm::Request> requests;
  return requests;
}
}  // namespace

MM_STATIC_STATE(PicturePrewarm::ResetForTests);

void PicturePrewarm::Ask(const std::vector<Request>& _requests) {
  auto& all = Requests();
  all.insert(all.end(), _requests.begin(), _requests.end());
}

std::vector<PicturePrewarm::Request> PicturePrewarm::Take() {
  std::vector<Request> out;
  out.swap(Requests());
  return out;
}

size_t PicturePrewarm::Pending() { return Requests().size(); }

void PicturePrewarm::ResetForTests() { Requests().clear(); }

}  // namespace mm
