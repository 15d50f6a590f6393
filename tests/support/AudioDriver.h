// AudioDriver: sets SDL_AUDIODRIVER for one test and puts back what was there, so a test can
// open the sound on the silent driver (or on one that does not exist) without touching others.
// Owns: the variable for its lifetime. Relies on: the process environment.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace mm::test {

class AudioDriver {
 public:
  explicit AudioDriver(const char* _name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", _name, 1);
  }
  ~AudioDriver() {
    if (old_)
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace mm::test
