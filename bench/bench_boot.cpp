// Cold start: a headless mergemill process with a fresh save, from exec to the first frame of
// the main scene (two frames of game time) and out through the quit path. The figure is an
// upper bound of "process start to first main-scene frame", since it includes the exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#ifndef MM_MERGEMILL_EXE
#define MM_MERGEMILL_EXE "mergemill"
#endif

static void BM_ColdStartHeadless(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path exe = fs::path(MM_MERGEMILL_EXE);
  int run = 0;
  for (auto _ : state) {
    fs::path save = fs::temp_directory_path() /
                    ("mm_boot_" + std::to_string(::getpid()) + "_" + std::to_string(run++));
    fs::remove_all(save);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      execl(exe.c_str(), exe.c_str(), "--headless", "--seconds", "0.067", "--save-dir",
            save.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("mergemill failed");
    fs::remove_all(save);
  }
}
BENCHMARK(BM_ColdStartHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
