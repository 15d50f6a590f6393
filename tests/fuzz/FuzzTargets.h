// The fuzz targets: each takes any bytes and feeds them to one of the game's readers of text
// from outside (the save file, its packed strings, the save import, every data file, the
// settings, the script). A target may only crash through a fault of the reader; where a reader
// promises something checkable (an import reads back to itself, a packed write keeps the
// string's length) the target checks it and aborts when it does not hold.
// Owns: the table of targets. Relies on: the game's libraries, the services' test doubles.
#pragma once
#include <span>
#include <string_view>

namespace mm::fuzz {

struct FuzzTarget {
  const char* name;  // also the folder of its seeds: tests/fuzz/corpus/<name>/
  void (*run)(std::string_view _data);
};

std::span<const FuzzTarget> FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view _name);

}  // namespace mm::fuzz
