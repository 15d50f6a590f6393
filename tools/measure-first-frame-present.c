/* Preloaded by tools/measure-first-frame.sh into the game and its yardstick alike: the first
 * SDL_RenderPresent writes the wall clock (ms) to $MM_FIRST_PRESENT_FILE once it returns, so
 * the script can tell exec to first presented frame apart from the process's whole life.
 * Owns: nothing. Relies on: the dynamic loader (RTLD_NEXT) and SDL2's exported symbol. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*) = NULL;
  static int written = 0;
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (real) real(renderer);
  if (written) return;
  written = 1;
  const char* path = getenv("MM_FIRST_PRESENT_FILE");
  FILE* f = path ? fopen(path, "w") : NULL;
  if (!f) return;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  fprintf(f, "%lld\n", (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000);
  fclose(f);
}
