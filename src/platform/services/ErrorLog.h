// The error log: faults worth knowing go to standard error and to error.log in the save
// folder. Thread-safe, append-only; the file is opened on first use after SetFile.
#pragma once
#include <cstdio>
#include <string>

namespace mm {

// Opens a log file for appending, created when missing: only a regular file, and never
// through a symbolic link (a log must not write into whatever a link points at). Null, with
// errno set, when it cannot.
FILE* OpenLogForAppend(const std::string& path);

class ErrorLog {
 public:
  // Where the log file lives; empty keeps the log on standard error only (tests).
  static void SetFile(const std::string& path);
  static void Write(const std::string& message);
  // A line for the log file only, not a fault (what was chosen at start-up): neither printed
  // nor counted.
  static void Note(const std::string& message);
  // Tests: the last message written, and a way to hear every message.
  static std::string Last();
  static int Count();
  static void ResetForTests();
};

}  // namespace mm
