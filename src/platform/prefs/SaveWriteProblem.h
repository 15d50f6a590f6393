// Why the save file is not taking the game's changes, in terms a player can be told.
// Owns: SaveWriteProblem. Relies on: nothing.
#pragma once

namespace mm {

enum class SaveWriteProblem {
  None,        // every change reaches the file (or will at the next commit)
  ReadOnly,    // the folder or the file refuses writes
  DiskFull,    // no room left on the disk (or over a file-size limit)
  InUse,       // another program holds the save's lock
  Unavailable  // the file cannot be opened or written for another reason
};

}  // namespace mm
